// The layout of the dialog "Edit data slot" (modeless dialog resource 8604).
#pragma once

#include <cstdint>

#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Being modeless, the dialog object must outlive the call that shows it, since its controls are
// members and go away with it.
class OsDataSlotDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 8604;
    explicit OsDataSlotDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                    bool freeResource = true);

protected:
    // The label numbers 1 to 3 are resource ids and match the labels' order here, while the other
    // suffixes follow no sequence.
    FixedText fixedText1;
    ObjectComboBox objectComboBox498;
    CheckBox checkBox598;
    FixedText fixedText2;
    ObjectComboBox objectComboBox499;
    FixedText fixedText3;
    EditorControl editorControl480;
    CheckBox checkBox7905;
    CheckBox checkBox8607;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox1;
};
