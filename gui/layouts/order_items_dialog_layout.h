// The controls of the modal dialog "Change order of items" (dialog resource 314).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/drag_outline_list.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Provides the list and its buttons to a derived dialog. The layout does not connect them, so any
// reordering by button is up to the derived class.
class OrderItemsDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 314;
    explicit OrderItemsDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                    bool freeResource = true);

protected:
    DragOutlineList dragOutlineList524;
    OKButton okButton1;
    CancelButton cancelButton2;
    // The plain buttons run from 611 to 615 except that 541 comes second, so the ids are not one
    // unbroken range.
    PushButton pushButton611;
    PushButton pushButton541;
    PushButton pushButton612;
    PushButton pushButton613;
    PushButton pushButton614;
    PushButton pushButton615;
    HelpButton helpButton324;
    GroupBox groupBox345;
};
