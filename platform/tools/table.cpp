/*
 * Remembers the walk's position as a key rather than a map iterator, so erasing the current entry
 * leaves nothing dangling. Each step looks up its neighbour by that key and hands the result to
 * SetCur, which records the new key or drops the cursor at the end. A stored null pointer reads
 * back the same as an absent key.
 */
#include "platform/tools/table.h"

#include <iterator>

Table::Table(uint32_t /*initSize*/, uint32_t /*reSize*/) {}

bool Table::Insert(uintptr_t key, void* p) {
    return map_.emplace(key, p).second;
}

void* Table::Get(uintptr_t key) const {
    const auto it = map_.find(key);
    return it == map_.end() ? nullptr : it->second;
}

void* Table::Remove(uintptr_t key) {
    const auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    void* p = it->second;
    map_.erase(it);
    return p;
}

void* Table::Replace(uintptr_t key, void* p) {
    const auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    void* old = it->second;
    it->second = p;
    return old;
}

void Table::Clear() {
    map_.clear();
    hasCur_ = false;
}

void* Table::SetCur(std::map<uintptr_t, void*>::const_iterator it) {
    hasCur_ = it != map_.end();
    curKey_ = hasCur_ ? it->first : 0;
    return hasCur_ ? it->second : nullptr;
}

void* Table::First() {
    return SetCur(map_.begin());
}

void* Table::Last() {
    // Stepping back from end() is undefined on an empty map, hence the separate case.
    return map_.empty() ? SetCur(map_.end()) : SetCur(std::prev(map_.end()));
}

void* Table::Next() {
    if (!hasCur_) return nullptr;
    // With keys 10, 20, 30 and 20 current, this finds 30 whether or not 20 has been removed.
    return SetCur(map_.upper_bound(curKey_));
}

void* Table::Prev() {
    if (!hasCur_) return nullptr;
    const auto it = map_.lower_bound(curKey_);
    return it == map_.begin() ? SetCur(map_.end()) : SetCur(std::prev(it));
}

void* Table::Seek(uintptr_t key) {
    return SetCur(map_.find(key));
}

void* Table::GetCurObject() const {
    return hasCur_ ? Get(curKey_) : nullptr;
}

void* Table::GetObject(uint32_t pos) const {
    // The position is reached by stepping node by node, so the cost grows with pos.
    if (pos >= map_.size()) return nullptr;
    return std::next(map_.begin(), pos)->second;
}

uintptr_t Table::GetKey(uint32_t pos) const {
    if (pos >= map_.size()) return 0;
    return std::next(map_.begin(), pos)->first;
}
