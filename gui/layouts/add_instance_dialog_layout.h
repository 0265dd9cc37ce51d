// The controls of the modal dialog "Add instance" (dialog resource 299).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Gives a derived dialog an edit field with OK, Cancel and Help buttons. The members are destroyed
// before the DialogBase part, so the controls go while their parent window still exists.
class AddInstanceDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 299;
    explicit AddInstanceDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                     bool freeResource = true);

protected:
    Edit edit500;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox101;
};
