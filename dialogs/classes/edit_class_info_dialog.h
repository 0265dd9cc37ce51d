// "Edit class information" (261): the class's description and implementation
// comment, with its creation and change stamps. Modeless, one per class; it
// is never refilled on activation, so it keeps the user's unsaved texts while
// the class changes elsewhere.
#pragma once

#include <cstdint>

#include "gui/element_dialog.h"
#include "gui/layouts/edit_class_info_dialog_layout.h"
#include "model/model_class.h"

class EditClassInfoDialog : public ElementDialog<EditClassInfoDialogLayout> {
public:
    // The parent is not used (the dialog belongs to the application window).
    EditClassInfoDialog(Window* parent, ModelClass* cls);

    ModelClass* GetClass() const { return class_; }

    void Refresh() override;
    // Never refilled.
    int32_t GetModelStamp() override { return 0; }
    // Writes both texts when the user may change the class.
    void Apply();

    long OnOk(void*);
    long OnCancel(void*);
    long OnDefaultComment(void*);
    long OnDefaultImplementationComment(void*);

private:
    ModelClass* class_;
};
