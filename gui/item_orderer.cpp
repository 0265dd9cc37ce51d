/*
 * Lets the user rearrange the objects of a list through an outline list, by move, sort and group
 * commands or by dragging. The work happens on a copy: order_ holds the objects and selected_
 * their marks, index for index, and both match the positions in the outline list. Commands read
 * the selection from the outline list and change only the copy; Refill then shows the result and
 * Apply writes it to the underlying list. Without a Refill between two commands, the second would
 * read marks from outdated positions.
 */
#include "gui/item_orderer.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/transfer_archive.h"
#include "gui/drag_outline_list.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/pointer.h"

ItemOrderer::ItemOrderer(ItemOrderDescriptor& descriptor, DragOutlineList& list)
    : descriptor_(&descriptor), count_(0), list_(&list) {
    if (descriptor.items)
        for (Object* item : descriptor.items->Items<Object>()) order_.push_back(item);
    count_ = int32_t(order_.size());
    selected_.assign(order_.size(), 0);
    list.ChangeStartDragHdl(Link(this, &ItemOrderer::StartDrag));
    list.ChangeQueryDropHdl(Link(this, &ItemOrderer::QueryDrop));
    list.ChangeDropHdl(Link(this, &ItemOrderer::Drop));
}

// Takes back the three handlers, which point to this object; the outline list must therefore
// outlive it.
ItemOrderer::~ItemOrderer() {
    list_->ChangeStartDragHdl(Link());
    list_->ChangeQueryDropHdl(Link());
    list_->ChangeDropHdl(Link());
}

void ItemOrderer::ReadSelection() {
    for (int32_t i = 0; i < count_; ++i) selected_[size_t(i)] = list_->IsItemPosSelected(uint16_t(i)) ? 1 : 0;
}

// Moves each selected item up one place and keeps the gaps between them: A [B] C [D] becomes [B] A
// [D] C. Going upwards through the indices, each item swaps with an unselected one, since a
// selected neighbour has already moved away. Returns false, with nothing moved, when the first
// selected item is at the top or none is selected.
bool ItemOrderer::StepUp() {
    const auto first = std::find(selected_.begin(), selected_.end(), 1);
    if (first == selected_.end() || first == selected_.begin()) return false;
    for (size_t i = size_t(first - selected_.begin()); i < selected_.size(); ++i)
        if (selected_[i]) {
            std::swap(order_[i], order_[i - 1]);
            std::swap(selected_[i], selected_[i - 1]);
        }
    return true;
}

bool ItemOrderer::StepDown() {
    const auto last = std::find(selected_.rbegin(), selected_.rend(), 1);
    if (last == selected_.rend() || last == selected_.rbegin()) return false;
    // Starts at the last selected item: with 5 items and index 2 selected last, the reverse
    // distance is 2, i starts at 3 and the body first sees 2. Running downwards keeps the place
    // below each selected item free.
    for (size_t i = selected_.size() - size_t(last - selected_.rbegin()); i-- > 0;)
        if (selected_[i]) {
            std::swap(order_[i], order_[i + 1]);
            std::swap(selected_[i], selected_[i + 1]);
        }
    return true;
}

void ItemOrderer::MoveUp() {
    ReadSelection();
    StepUp();
}

void ItemOrderer::MoveDown() {
    ReadSelection();
    StepDown();
}

// Steps until the first selected item is at the top, so gaps survive: selected positions 2 and 4
// end up at 0 and 2.
void ItemOrderer::MoveTop() {
    ReadSelection();
    while (StepUp()) {
    }
}

void ItemOrderer::MoveBottom() {
    ReadSelection();
    while (StepDown()) {
    }
}

// Sorts the selected items among the places they already occupy; the others stay put. With D at 1
// and B at 3 selected, B goes to 1 and D to 3. Equal items keep their order, and without a compare
// function nothing changes.
void ItemOrderer::SortSelected() {
    ReadSelection();
    std::vector<Object*> picked;
    for (size_t i = 0; i < order_.size(); ++i)
        if (selected_[i]) picked.push_back(order_[i]);
    if (descriptor_->compare)
        std::stable_sort(picked.begin(), picked.end(),
                         [this](Object* a, Object* b) { return descriptor_->compare(b, a, descriptor_->compareArg) > 0; });
    auto next = picked.begin();
    for (size_t i = 0; i < order_.size(); ++i)
        if (selected_[i]) order_[i] = *next++;
}

// Gathers the selected items behind the first run of them, keeping the order of both groups: A [B]
// C D [E] becomes A [B] [E] C D. Each pass lengthens that run by one, so the loop ends once no
// selected item follows it.
void ItemOrderer::GroupSelected() {
    ReadSelection();
    const size_t n = order_.size();
    for (;;) {
        size_t run = 0;
        while (run < n && !selected_[run]) ++run;
        while (run < n && selected_[run]) ++run;   // the gap after the first run
        size_t next = run;
        while (next < n && !selected_[next]) ++next;
        if (run >= n || next >= n) return;
        // The next selected item moves into the gap.
        std::rotate(order_.begin() + long(run), order_.begin() + long(next), order_.begin() + long(next) + 1);
        std::rotate(selected_.begin() + long(run), selected_.begin() + long(next), selected_.begin() + long(next) + 1);
    }
}

void ItemOrderer::Refill() {
    list_->Clear();
    for (size_t i = 0; i < order_.size(); ++i) {
        const StringI text = descriptor_->name ? descriptor_->name(order_[i]) : StringI();
        list_->InsertItem(order_[i], String(text.GetStr()));
        if (selected_[i]) list_->SelectItemPos(uint16_t(i));
    }
}

// Brings the copy in line with objects added to or removed from the underlying list. Only
// membership counts, so a different order there does not undo the user's moves: with C A B here
// and B C D there, the result is C B D. Returns false only when the underlying list no longer
// lives.
bool ItemOrderer::CatchUp() {
    if (descriptor_->listLives && !descriptor_->listLives()) return false;
    IndexedListBase* items = descriptor_->items;
    if (!items) return true;
    std::vector<Object*> listed;
    for (Object* item : items->Items<Object>()) listed.push_back(item);
    const std::unordered_set<Object*> inList(listed.begin(), listed.end());
    const bool same = listed.size() == order_.size() &&
                      std::all_of(order_.begin(), order_.end(), [&](Object* item) { return inList.count(item) != 0; });
    if (same) return true;
    const std::unordered_set<Object*> inOrder(order_.begin(), order_.end());
    // Must run while order_ still matches the outline list's positions; the marks are then carried
    // over with their objects.
    ReadSelection();
    std::vector<Object*> order;
    std::vector<int32_t> selected;
    for (size_t i = 0; i < order_.size(); ++i) {
        if (!inList.count(order_[i])) continue;
        order.push_back(order_[i]);
        selected.push_back(selected_[i]);
    }
    for (Object* item : listed) {
        if (inOrder.count(item)) continue;
        order.push_back(item);
        selected.push_back(0);
    }
    order_ = std::move(order);
    selected_ = std::move(selected);
    count_ = int32_t(order_.size());
    Refill();
    return true;
}

bool ItemOrderer::Apply() {
    IndexedListBase* items = descriptor_->items;
    // CatchUp comes before the first access to the list, because it asks whether the list still
    // lives. It also takes in new objects, which the rewrite below would otherwise drop.
    if (!items || !CatchUp()) return false;
    bool differs = items->Count() != count_;
    int32_t i = 0;
    for (Object* item : items->Items<Object>())
        if (i >= count_ || order_[size_t(i++)] != item) differs = true;
    items->Clear();
    for (Object* item : order_) items->Append(item);
    if (differs && descriptor_->changed) descriptor_->changed();
    return differs;
}

long ItemOrderer::StartDrag(DragOutlineList* list) {
    const uint16_t n = list->GetSelectCount();
    if (n == 0) return 0;
    TransferArchive archive;
    archive.BeginWrite();
    // The count comes first, then the positions: rows 2 and 5 are written as 2, 2, 5.
    archive.WriteLong(n);
    for (uint16_t k = 0; k < n; ++k) archive.WriteLong(list->GetSelectPos(k));
    const uint32_t format = GetSortListFormat();
    if (!archive.IsOk() || format == 0) return 0;
    DragServer::Clear();
    if (!archive.CopyToDragServer(format)) return 0;
    if (n == 1)
        list->ExecuteDrag(Pointer(POINTER_MOVEDATA), Pointer(POINTER_COPYDATA), DRAG_ALL);
    else
        list->ExecuteDrag(Pointer(POINTER_MOVEFILES), Pointer(POINTER_COPYFILES), DRAG_ALL);
    return 1;
}

long ItemOrderer::QueryDrop(DragOutlineList*) {
    const uint32_t format = GetSortListFormat();
    return format != 0 && DragServer::HasFormat(0, format);
}

// Moves the selected items as one block to the drop position. That position counts them too, so
// those above it are subtracted: in A [B] C [D] E with a drop at 4, the target among A C E is 2,
// giving A C [B] [D] E. The moved items come from the outline list's selection, not from the
// dragged archive.
long ItemOrderer::Drop(DragOutlineList* list) {
    if (!QueryDrop(list) || !CatchUp()) return 0;
    uint16_t at = list->GetDropPos();
    if (at == OutlineList::NoPos || at > count_) at = uint16_t(count_);
    ReadSelection();
    int32_t above = 0;
    for (int32_t i = 0; i < at; ++i) above += selected_[size_t(i)];
    const int32_t target = at - above;
    std::vector<Object*> kept, moved;
    for (size_t i = 0; i < order_.size(); ++i) (selected_[i] ? moved : kept).push_back(order_[i]);
    order_.assign(kept.begin(), kept.begin() + target);
    order_.insert(order_.end(), moved.begin(), moved.end());
    order_.insert(order_.end(), kept.begin() + target, kept.end());
    std::fill(selected_.begin(), selected_.end(), 0);
    std::fill(selected_.begin() + target, selected_.begin() + target + long(moved.size()), 1);
    Refill();
    return 1;
}
