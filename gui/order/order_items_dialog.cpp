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

OrderItemsDialog::~OrderItemsDialog() { orderer_.reset(); }

void OrderItemsDialog::Activate() {
    CaughtUp();
    OrderItemsDialogLayout::Activate();
}

bool OrderItemsDialog::CaughtUp() {
    if (orderer_->CatchUp()) return true;
    // The list went with its owner while the dialog was up: nothing to order.
    EndDialog(0);
    return false;
}

long OrderItemsDialog::OnOk(OKButton*) {
    if (!CaughtUp()) return 0;
    orderer_->Apply();
    EndDialog(1);
    return 0;
}

long OrderItemsDialog::OnTop(PushButton*) {
    if (!CaughtUp()) return 0;
    orderer_->MoveTop();
    orderer_->Refill();
    return 0;
}

long OrderItemsDialog::OnUp(PushButton*) {
    if (!CaughtUp()) return 0;
    orderer_->MoveUp();
    orderer_->Refill();
    return 0;
}

long OrderItemsDialog::OnDown(PushButton*) {
    if (!CaughtUp()) return 0;
    orderer_->MoveDown();
    orderer_->Refill();
    return 0;
}

long OrderItemsDialog::OnBottom(PushButton*) {
    if (!CaughtUp()) return 0;
    orderer_->MoveBottom();
    orderer_->Refill();
    return 0;
}

long OrderItemsDialog::OnSort(PushButton*) {
    if (!CaughtUp()) return 0;
    orderer_->SortSelected();
    orderer_->Refill();
    return 0;
}

long OrderItemsDialog::OnGroup(PushButton*) {
    if (!CaughtUp()) return 0;
    orderer_->GroupSelected();
    orderer_->Refill();
    return 0;
}

int RunOrderItemsDialog(Window* parent, ItemOrderDescriptor& request) {
    OrderItemsDialog dialog(parent, request);
    return RunModal(&dialog);
}
