// The controls of the modal dialog "Goto line" (dialog resource 4102).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// The derived dialog reads the entered text from edit2 and attaches its handlers to okButton3 and
// cancelButton4. fixedText1 and groupBox1 share number 1, which is possible because they are
// different kinds of control.
class GotoLineDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 4102;
    explicit GotoLineDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                  bool freeResource = true);

protected:
    FixedText fixedText1;
    Edit edit2;
    OKButton okButton3;
    CancelButton cancelButton4;
    HelpButton helpButton324;
    GroupBox groupBox1;
};
