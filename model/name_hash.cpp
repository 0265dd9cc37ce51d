#include "model/name_hash.h"

void NameHash::Enter(void* item, const char* name) {
    if (!item) return;
    Remove(item);
    std::string_view text = name ? name : "";
    auto found = names_.find(text);
    if (found == names_.end()) found = names_.emplace(std::string(text), Items()).first;
    const uint64_t order = nextOrder_++;
    found->second.emplace(order, item);
    entries_.emplace(item, Entry{&*found, order});
}

void NameHash::Remove(const void* item) {
    auto it = entries_.find(item);
    if (it == entries_.end()) return;
    Names::value_type* name = it->second.name;
    name->second.erase(it->second.order);
    if (name->second.empty()) names_.erase(names_.find(name->first));
    entries_.erase(it);
}

void* NameHash::Find(const char* name) const {
    auto found = names_.find(std::string_view(name ? name : ""));
    if (found == names_.end() || found->second.empty()) return nullptr;
    return found->second.begin()->second;
}

bool NameHash::HasOther(const char* name, const void* except) const {
    auto found = names_.find(std::string_view(name ? name : ""));
    if (found == names_.end()) return false;
    const Items& items = found->second;
    return items.size() > 1 || (items.size() == 1 && items.begin()->second != except);
}

void NameHash::Clear() {
    entries_.clear();
    names_.clear();
}
