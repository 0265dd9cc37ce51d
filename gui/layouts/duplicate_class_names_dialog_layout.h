// The layout of the dialog "Duplicate class names" (modal dialog resource 1388).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Has no OKButton or CancelButton member; apart from the help button its buttons are PushButton
// members, open to derived classes.
class DuplicateClassNamesDialogLayout : public DialogBase {
public:
    // Being constexpr, the number can serve in the default argument below and as a constant in the
    // kBuilders table.
    static constexpr uint16_t ResourceId = 1388;
    explicit DuplicateClassNamesDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                             bool freeResource = true);

protected:
    FixedText fixedText332;
    FixedText fixedText333;
    Edit edit484;
    FixedText fixedText335;
    Edit edit1389;
    PushButton pushButton6;
    PushButton pushButton7;
    PushButton pushButton450;
    PushButton pushButton449;
    HelpButton helpButton324;
    GroupBox groupBox345;
    GroupBox groupBox346;
};
