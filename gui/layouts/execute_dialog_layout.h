// The controls of the modal dialog "Execute..." (dialog resource 289).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// The members are destroyed in reverse order, from groupBox102 back to edit534, and only then the
// DialogBase part, so the parent object outlives its controls.
class ExecuteDialogLayout : public DialogBase {
public:
    // Also the number that FinishDialogLayout gets.
    static constexpr uint16_t ResourceId = 289;
    explicit ExecuteDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                 bool freeResource = true);

protected:
    Edit edit534;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox102;
};
