/*
 * Keeps pointers in a vector, with a cursor that is either a valid index or
 * CONTAINER_ENTRY_NOTFOUND. Insert, Remove and Clear adjust the cursor along with the vector, and
 * GetCurObject relies on that when it indexes without a range check. First, Last, Next and Prev
 * move through Seek, which turns a position past the end into no current entry.
 */
#include "platform/tools/container.h"

#include <algorithm>

Container::Container(uint32_t /*blockSize*/, uint32_t initSize, uint32_t /*reSize*/) {
    // The cap limits only the memory reserved up front; the list can still grow beyond 4096.
    items_.reserve(std::min<uint32_t>(initSize, 4096));
}

bool Container::Insert(void* p, uint32_t pos) {
    if (items_.size() >= CONTAINER_MAXBLOCKSIZE) return false;
    // CONTAINER_APPEND is the largest uint32_t, so the minimum turns it into Count().
    const uint32_t at = std::min<uint32_t>(pos, Count());
    items_.insert(items_.begin() + at, p);
    cur_ = at;
    return true;
}

void* Container::Remove(uint32_t pos) {
    if (pos >= Count()) return nullptr;
    void* p = items_[pos];
    items_.erase(items_.begin() + pos);
    // With the cursor at 3, removing position 1 moves it to 2, still on the same entry. Removing
    // position 3 of four entries leaves three, so it drops to 2, the new last one.
    if (cur_ != CONTAINER_ENTRY_NOTFOUND) {
        if (items_.empty()) {
            cur_ = CONTAINER_ENTRY_NOTFOUND;
        } else if (pos < cur_) {
            --cur_;
        } else if (cur_ >= Count()) {
            cur_ = Count() - 1;
        }
    }
    return p;
}

void* Container::Remove() {
    return cur_ == CONTAINER_ENTRY_NOTFOUND ? nullptr : Remove(cur_);
}

void* Container::Remove(const void* p) {
    const uint32_t pos = GetPos(p);
    if (pos == CONTAINER_ENTRY_NOTFOUND) return nullptr;
    return Remove(pos);
}

void* Container::Replace(void* p, uint32_t pos) {
    if (pos >= Count()) return nullptr;
    void* old = items_[pos];
    items_[pos] = p;
    return old;
}

void* Container::Replace(void* p) {
    return cur_ == CONTAINER_ENTRY_NOTFOUND ? nullptr : Replace(p, cur_);
}

void* Container::GetObject(uint32_t pos) const {
    return pos < Count() ? items_[pos] : nullptr;
}

uint32_t Container::GetPos(const void* p) const {
    const auto it = std::find(items_.begin(), items_.end(), p);
    return it == items_.end() ? CONTAINER_ENTRY_NOTFOUND : static_cast<uint32_t>(it - items_.begin());
}

uint32_t Container::GetPos(const void* p, uint32_t start, bool forward) const {
    if (items_.empty()) return CONTAINER_ENTRY_NOTFOUND;
    if (forward) {
        for (uint32_t i = start; i < Count(); ++i) {
            if (items_[i] == p) return i;
        }
    } else {
        // The start is clamped before 1 is added, so 0xFFFFFFFF cannot wrap to 0. A start of 2
        // visits 2, 1 and 0, as i is lowered before the body runs.
        for (uint32_t i = std::min(start, Count() - 1) + 1; i-- > 0;) {
            if (items_[i] == p) return i;
        }
    }
    return CONTAINER_ENTRY_NOTFOUND;
}

void* Container::First() {
    return Seek(0u);
}

void* Container::Last() {
    return items_.empty() ? Seek(CONTAINER_ENTRY_NOTFOUND) : Seek(Count() - 1);
}

void* Container::Next() {
    // Without this test CONTAINER_ENTRY_NOTFOUND + 1 would wrap to 0 and restart the list, and a
    // loop over Next would not end.
    if (cur_ == CONTAINER_ENTRY_NOTFOUND) return nullptr;
    return Seek(cur_ + 1);
}

void* Container::Prev() {
    if (cur_ == CONTAINER_ENTRY_NOTFOUND || cur_ == 0) {
        cur_ = CONTAINER_ENTRY_NOTFOUND;
        return nullptr;
    }
    return Seek(cur_ - 1);
}

void* Container::Seek(uint32_t pos) {
    cur_ = pos < Count() ? pos : CONTAINER_ENTRY_NOTFOUND;
    return GetCurObject();
}

void* Container::Seek(const void* p) {
    return Seek(GetPos(p));
}

void* Container::GetCurObject() const {
    return cur_ == CONTAINER_ENTRY_NOTFOUND ? nullptr : items_[cur_];
}

void Container::Clear() {
    items_.clear();
    cur_ = CONTAINER_ENTRY_NOTFOUND;
}
