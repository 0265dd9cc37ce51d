// "Change order of items" (dialog resource 314): the items of a list in a drag
// outline list, rearranged by the buttons Top, Up, Down, Bottom, Sort and Group
// or by dragging; OK writes the new order into the list and ends with 1,
// Cancel ends with 0 and leaves the list alone.
#pragma once

#include <memory>

#include "gui/item_orderer.h"
#include "gui/layouts/order_items_dialog_layout.h"

class OrderItemsDialog : public OrderItemsDialogLayout {
public:
    OrderItemsDialog(Window* parent, ItemOrderDescriptor& request);
    ~OrderItemsDialog() override;

    ItemOrderer& GetOrderer() { return *orderer_; }
    DragOutlineList& GetList() { return dragOutlineList524; }

    // Back from the windows beside it, the dialog shows what its list holds now.
    void Activate() override;

private:
    // The orderer caught up with the model's list (other windows stay usable
    // while the dialog is up); false, and the dialog ends, when the list went.
    bool CaughtUp();
    long Rearrange(void (ItemOrderer::*step)());
    long OnOk(OKButton*);
    long OnTop(PushButton*);
    long OnUp(PushButton*);
    long OnDown(PushButton*);
    long OnBottom(PushButton*);
    long OnSort(PushButton*);
    long OnGroup(PushButton*);

    std::unique_ptr<ItemOrderer> orderer_;
};
