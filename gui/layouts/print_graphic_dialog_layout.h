// The controls of the modal dialog "Print Graphic" (dialog resource 9103).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Exposes the print controls to a derived dialog, which supplies what the buttons do. There is no
// OKButton member, so the actions hang on the plain push buttons.
class PrintGraphicDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 9103;
    explicit PrintGraphicDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                      bool freeResource = true);

protected:
    FixedText fixedText3;
    PushButton pushButton1;
    PushButton pushButton2;
    PushButton pushButton10;
    FixedText fixedText8;
    FixedText fixedText335;
    PushButton pushButton4;
    PushButton pushButton5;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    FixedText fixedText337;
    FixedText fixedText1;
    // The two radio buttons are separate members, and the current choice is not stored anywhere
    // else in this class.
    RadioButton radioButton11;
    RadioButton radioButton12;
    Edit edit3;
    FixedText fixedText333;
    Edit edit584;
    GroupBox groupBox1;
    GroupBox groupBox346;
};
