// The controls of the modeless dialog "printing document..." (dialog resource 1390).
#pragma once

#include <cstdint>

#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Holds the progress texts as members, so a derived class can update them while printing goes on,
// as long as the object exists.
class PrintProgressDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 1390;
    explicit PrintProgressDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                       bool freeResource = true);

protected:
    FixedText fixedText332;
    FixedText fixedText334;
    FixedText fixedText1391;
    FixedText fixedText335;
    FixedText fixedText1392;
    FixedText fixedText333;
    FixedText fixedText1393;
    FixedText fixedText336;
    FixedText fixedText1394;
    // Cancel is the sole button; no OKButton or HelpButton is declared.
    CancelButton cancelButton2;
    GroupBox groupBox345;
};
