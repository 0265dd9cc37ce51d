/*
 * Builds the dialog around one draggable outline list and a set of buttons, then hands it to the
 * shared finishing step.
 */
#include "gui/layouts/order_items_dialog_layout.h"

#include "gui/dialog_layout.h"

OrderItemsDialogLayout::OrderItemsDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      dragOutlineList524(this, ResId(524)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      pushButton611(this, ResId(611)),
      pushButton541(this, ResId(541)),
      pushButton612(this, ResId(612)),
      pushButton613(this, ResId(613)),
      pushButton614(this, ResId(614)),
      pushButton615(this, ResId(615)),
      helpButton324(this, ResId(324)),
      groupBox345(this, ResId(345)) {
    // The base constructor does not receive freeResource; this call is where the flag takes
    // effect.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
