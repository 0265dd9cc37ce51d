// The controls of the modal dialog "Select view" (dialog resource 316).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Makes the view list, a check box and the buttons available to a derived dialog, which fills the
// list and reads the selection.
class SelectViewDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 316;
    explicit SelectViewDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                    bool freeResource = true);

protected:
    ObjectListBox objectListBox601;
    // The check box state lives in the control alone; copy it before the dialog is destroyed.
    CheckBox checkBox602;
    OKButton okButton1;
    CancelButton cancelButton2;
    PushButton pushButton525;
    HelpButton helpButton324;
    GroupBox groupBox345;
    GroupBox groupBox346;
};
