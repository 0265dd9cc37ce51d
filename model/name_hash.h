// A name table of non-owned items, found by exact, byte-wise comparison of
// their names. Each entry keeps a copy of the name it was entered under, so
// the table stays right whatever happens to the item's own name; an item
// leaves the table before its name changes and enters it again afterwards.
//
// Entering, removing and finding take constant time on average, whatever the
// order in which names arrive or change.
//
// Several items may carry one name: Find returns the one entered first of
// those still present, and Remove takes out exactly the entry of the item it
// is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

class NameHash {
public:
    NameHash() = default;
    ~NameHash() = default;
    NameHash(const NameHash&) = delete;
    NameHash& operator=(const NameHash&) = delete;

    // Enters the item under the name; an item already entered is moved to it
    // (under the same name it keeps its place).
    void Enter(void* item, const char* name);
    void Remove(const void* item);
    // The item entered first under exactly this name, or none.
    void* Find(const char* name) const;
    // Whether an item other than `except` is entered under exactly this name.
    bool HasOther(const char* name, const void* except) const;
    bool Contains(const void* item) const { return entries_.count(item) != 0; }
    // Forgets every entry; the items are not touched.
    void Clear();
    size_t GetCount() const { return entries_.size(); }

private:
    struct NameKey {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    };
    // The items of one name: the one entered first, and the others by the
    // order of their entry (mostly none).
    struct Items {
        uint64_t order;
        void* item;
        std::map<uint64_t, void*> more;
    };
    using Names = std::unordered_map<std::string, Items, NameKey, NameKey>;
    struct Entry {
        Names::value_type* name;   // nodes of an unordered_map stay where they are
        uint64_t order;
    };

    Names names_;
    std::unordered_map<const void*, Entry> entries_;
    uint64_t nextOrder_ = 0;
};
