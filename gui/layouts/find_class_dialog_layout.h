// The controls of the modal dialog "Find class" (dialog resource 9109).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Protected controls leave access to edit484 to derived classes; outside code cannot read it
// directly.
class FindClassDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 9109;
    // resId defaults to number 9109 with the modal type, which fits the DialogBase parent class.
    explicit FindClassDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                   bool freeResource = true);

protected:
    FixedText fixedText1;
    Edit edit484;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
};
