// A name table of non-owned items, found by exact, byte-wise comparison of
// their names. Each entry keeps a copy of the name it was entered under, so a
// table stays ordered whatever happens to the item's own name; an item leaves
// the table before its name changes and enters it again afterwards.
//
// Several items may carry one name: Find returns one of them, and Remove takes
// out exactly the entry of the item it is given.
#pragma once

#include <memory>
#include <unordered_map>

#include "foundation/keyed_tree.h"
#include "foundation/stringi.h"

class NameHash {
public:
    NameHash();
    ~NameHash();
    NameHash(const NameHash&) = delete;
    NameHash& operator=(const NameHash&) = delete;

    // Enters the item under the name; an item already entered is moved to it.
    void Enter(void* item, const char* name);
    void Remove(const void* item);
    // An item entered under exactly this name, or none.
    void* Find(const char* name) const;
    bool Contains(const void* item) const { return entries_.count(item) != 0; }
    // Forgets every entry; the items are not touched.
    void Clear();
    size_t GetCount() const { return entries_.size(); }

private:
    struct Entry {
        StringI name;
        void* item = nullptr;
        bool probe = false;     // a search key: equal to every entry of its name
    };
    static const void* KeyOf(const void* entry);
    static int Compare(const void* a, const void* b);

    KeyedTree tree_;
    std::unordered_map<const void*, std::unique_ptr<Entry>> entries_;
};
