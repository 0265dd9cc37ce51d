// The controls of the modal dialog "Edit group" (dialog resource 283).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// The spin button is a separate member from both edit fields, and nothing in this class links it
// to one of them.
class EditGroupDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 283;
    // The constructor is explicit, so a Window pointer doesn't turn into a dialog by implicit
    // conversion.
    explicit EditGroupDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                   bool freeResource = true);

protected:
    FixedText fixedText104;
    Edit edit508;
    FixedText fixedText105;
    Edit edit517;
    SpinButton spinButton1380;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox106;
};
