#include "model/name_hash.h"

#include <cstring>
#include <functional>

NameHash::NameHash() {
    tree_.SetCompare(&NameHash::Compare);
    tree_.SetKeyOf(&NameHash::KeyOf);
}

NameHash::~NameHash() { Clear(); }

const void* NameHash::KeyOf(const void* entry) { return entry; }

// Names byte-wise; entries of one name in address order, so that every entry
// has a place of its own. A probe matches any entry of its name.
int NameHash::Compare(const void* a, const void* b) {
    auto* x = static_cast<const Entry*>(a);
    auto* y = static_cast<const Entry*>(b);
    int c = std::strcmp(x->name.GetStr(), y->name.GetStr());
    if (c != 0) return c < 0 ? -1 : 1;
    if (x->probe || y->probe || x == y) return 0;
    return std::less<const Entry*>()(x, y) ? -1 : 1;
}

void NameHash::Enter(void* item, const char* name) {
    if (!item) return;
    Remove(item);
    auto entry = std::make_unique<Entry>();
    entry->name = name ? name : "";
    entry->item = item;
    if (!tree_.Insert(entry.get())) return;
    entries_[item] = std::move(entry);
}

void NameHash::Remove(const void* item) {
    auto it = entries_.find(item);
    if (it == entries_.end()) return;
    tree_.Remove(it->second.get());
    entries_.erase(it);
}

void* NameHash::Find(const char* name) const {
    Entry probe;
    probe.name = name ? name : "";
    probe.probe = true;
    auto* entry = static_cast<const Entry*>(tree_.Find(&probe));
    return entry ? entry->item : nullptr;
}

void NameHash::Clear() {
    tree_.Clear();
    entries_.clear();
}
