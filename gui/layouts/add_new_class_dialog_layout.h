// The controls of the modal dialog "Add new class" (dialog resource 302).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Gives a derived dialog one edit field and the closing buttons. edit484 is declared last and so
// constructed last; moving it changes the order in which the child windows are created.
class AddNewClassDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 302;
    explicit AddNewClassDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                     bool freeResource = true);

protected:
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox326;
    Edit edit484;
};
