// The working order of a model list while the user rearranges it in a drag
// outline list: the selected items move to the top, up, down or to the
// bottom, are sorted among their places or grouped into one block, or are
// dragged to another place. The model's list changes only in Apply.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/indexed_list.h"
#include "foundation/stringi.h"

class DragOutlineList;

struct ItemOrderDescriptor {
    // The list whose order is edited (not owned; its items are not deleted).
    IndexedListBase* items = nullptr;
    // The text shown for an item.
    std::function<StringI(Object*)> name;
    // Sort order: above 0 when the first item comes after the second.
    std::function<int(Object*, Object*, void*)> compare;
    void* compareArg = nullptr;
    // Called by Apply when the new order differs from the list's, so that the
    // owner marks its model changed.
    std::function<void()> changed;
    // Whether the list still lives. The dialog is modal, yet other windows
    // stay usable: they may delete the list's owner, or items of the list,
    // while it is up. None: the list outlives the dialog.
    std::function<bool()> listLives;
};

class ItemOrderer {
public:
    // Copies the list's items into the working order, nothing selected, and
    // takes over the list's drag start, drop query and drop handlers.
    ItemOrderer(ItemOrderDescriptor& descriptor, DragOutlineList& list);
    ~ItemOrderer();
    ItemOrderer(const ItemOrderer&) = delete;
    ItemOrderer& operator=(const ItemOrderer&) = delete;

    // The six buttons; each reads the list's selection first.
    void MoveTop();
    void MoveUp();
    void MoveDown();
    void MoveBottom();
    void SortSelected();
    void GroupSelected();
    // Fills the list in the working order, selecting the selected items.
    void Refill();
    // Catches up with the model's list after other windows changed it: items
    // that left it leave the working order (compared by address, never read),
    // items that joined it come last, and the list shows the result. False
    // when the list itself went: nothing may be ordered or written then.
    bool CatchUp();
    // Writes the working order into the model's list; true when it differed.
    bool Apply();

    const std::vector<Object*>& GetOrder() const { return order_; }
    const std::vector<int32_t>& GetSelected() const { return selected_; }

private:
    void ReadSelection();
    bool StepUp();
    bool StepDown();
    long StartDrag(DragOutlineList* list);
    long QueryDrop(DragOutlineList* list);
    long Drop(DragOutlineList* list);

    ItemOrderDescriptor* descriptor_;
    std::vector<int32_t> selected_;
    int32_t count_;
    std::vector<Object*> order_;
    DragOutlineList* list_;
};
