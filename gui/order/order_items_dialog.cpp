/*
 * Connects the buttons of the ordering dialog to an ItemOrderer, which holds the working order and
 * fills the list control. Each button first makes the orderer catch up with the real list, then
 * changes the working order and refills the control; only OK applies it.
 */
#include "gui/order/order_items_dialog.h"

#include "gui/dialog_base.h"
#include "gui/order/item_order_dialogs.h"

OrderItemsDialog::OrderItemsDialog(Window* parent, ItemOrderDescriptor& request) : OrderItemsDialogLayout(parent) {
    orderer_ = std::make_unique<ItemOrderer>(request, dragOutlineList524);
    okButton1.ChangeClickHdl(Link(this, &OrderItemsDialog::OnOk));
    pushButton611.ChangeClickHdl(Link(this, &OrderItemsDialog::OnTop));
    pushButton541.ChangeClickHdl(Link(this, &OrderItemsDialog::OnUp));
    pushButton612.ChangeClickHdl(Link(this, &OrderItemsDialog::OnDown));
    pushButton613.ChangeClickHdl(Link(this, &OrderItemsDialog::OnBottom));
    pushButton614.ChangeClickHdl(Link(this, &OrderItemsDialog::OnSort));
    pushButton615.ChangeClickHdl(Link(this, &OrderItemsDialog::OnGroup));
    orderer_->Refill();
}

// Released here, while the list control it was given still exists.
OrderItemsDialog::~OrderItemsDialog() { orderer_.reset(); }

void OrderItemsDialog::Activate() {
    CaughtUp();
    OrderItemsDialogLayout::Activate();
}

// Callers must stop on false: the dialog has then been ended with 0, the same result as Cancel,
// and the orderer has no list to work on.
bool OrderItemsDialog::CaughtUp() {
    if (orderer_->CatchUp()) return true;
    // The list went with its owner while the dialog was up: nothing to order.
    EndDialog(0);
    return false;
}

long OrderItemsDialog::OnOk(OKButton*) {
    if (!CaughtUp()) return 0;
    // Applied before the dialog ends, so that the list has its new order when the caller sees 1.
    orderer_->Apply();
    EndDialog(1);
    return 0;
}

// A button's step on the working order, shown in the list.
long OrderItemsDialog::Rearrange(void (ItemOrderer::*step)()) {
    // The list may have changed since the last click, so the step must not run on an outdated
    // working order.
    if (!CaughtUp()) return 0;
    ((*orderer_).*step)();
    orderer_->Refill();
    return 0;
}

long OrderItemsDialog::OnTop(PushButton*) { return Rearrange(&ItemOrderer::MoveTop); }
long OrderItemsDialog::OnUp(PushButton*) { return Rearrange(&ItemOrderer::MoveUp); }
long OrderItemsDialog::OnDown(PushButton*) { return Rearrange(&ItemOrderer::MoveDown); }
long OrderItemsDialog::OnBottom(PushButton*) { return Rearrange(&ItemOrderer::MoveBottom); }
long OrderItemsDialog::OnSort(PushButton*) { return Rearrange(&ItemOrderer::SortSelected); }
long OrderItemsDialog::OnGroup(PushButton*) { return Rearrange(&ItemOrderer::GroupSelected); }

int RunOrderItemsDialog(Window* parent, ItemOrderDescriptor& request) {
    OrderItemsDialog dialog(parent, request);
    return RunModal(&dialog);
}
