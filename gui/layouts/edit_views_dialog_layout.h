// The controls of the modeless dialog "Edit Views" (dialog resource 8968).
#pragma once

#include <cstdint>

#include "gui/drag_outline_list.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// This dialog has an OKButton but no CancelButton; the buttons other than OK and help are plain
// PushButton members.
class EditViewsDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 8968;
    explicit EditViewsDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                   bool freeResource = true);

protected:
    DragOutlineList dragOutlineList601;
    GroupBox groupBox1;
    OKButton okButton1;
    PushButton pushButton604;
    PushButton pushButton525;
    PushButton pushButton514;
    // Number 1 again, as in groupBox1 and okButton1: only the type makes the difference, so refer
    // to the member rather than the number.
    PushButton pushButton1;
    HelpButton helpButton324;
};
