#include "model/name_hash.h"

void NameHash::Enter(void* item, const char* name) {
    if (!item) return;
    std::string_view text = name ? name : "";
    auto entered = entries_.find(item);
    if (entered != entries_.end()) {
        if (entered->second.name->first == text) return;
        Remove(item);
    }
    const uint64_t order = nextOrder_++;
    auto found = names_.find(text);
    if (found == names_.end()) found = names_.emplace(std::string(text), Items{order, item, {}}).first;
    else found->second.more.emplace(order, item);
    entries_.emplace(item, Entry{&*found, order});
}

void NameHash::Remove(const void* item) {
    auto it = entries_.find(item);
    if (it == entries_.end()) return;
    Names::value_type* name = it->second.name;
    Items& items = name->second;
    const uint64_t order = it->second.order;
    entries_.erase(it);
    if (order != items.order) {
        items.more.erase(order);
    } else if (items.more.empty()) {
        names_.erase(names_.find(name->first));
    } else {
        auto next = items.more.begin();
        items.order = next->first;
        items.item = next->second;
        items.more.erase(next);
    }
}

void* NameHash::Find(const char* name) const {
    auto found = names_.find(std::string_view(name ? name : ""));
    return found != names_.end() ? found->second.item : nullptr;
}

bool NameHash::HasOther(const char* name, const void* except) const {
    auto found = names_.find(std::string_view(name ? name : ""));
    if (found == names_.end()) return false;
    return found->second.item != except || !found->second.more.empty();
}

void NameHash::Clear() {
    entries_.clear();
    names_.clear();
}
