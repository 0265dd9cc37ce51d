// The controls of the modal dialog "Edit default comments" (dialog resource 305).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "editor/editor_control.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// The base class and the resource type in the default argument belong together: DialogBase goes
// with RSC_MODALDIALOG, ModelessDialogBase with RSC_MODELESSDIALOG. Change both if the kind of
// dialog changes.
class EditDefaultCommentsDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 305;
    explicit EditDefaultCommentsDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                             bool freeResource = true);

protected:
    RadioButton radioButton396;
    RadioButton radioButton398;
    RadioButton radioButton399;
    RadioButton radioButton400;
    RadioButton radioButton401;
    // Declared after 401 although its number is lower; construction follows the declarations, not
    // the numbers.
    RadioButton radioButton391;
    EditorControl editorControl481;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox346;
    GroupBox groupBox345;
};
