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
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/pointer_table.h"

class NameHash {
public:
    NameHash() = default;
    ~NameHash();
    NameHash(const NameHash&) = delete;
    NameHash& operator=(const NameHash&) = delete;

    // Enters the item under the name; an item already entered is moved to it
    // (under the same name it keeps its place).
    void Enter(void* item, const char* name);
    void Remove(const void* item);
    // As Remove and Enter under the item's present name: the item becomes the
    // latest of its name. Cheap when the item is alone under its name.
    void Requeue(const void* item);
    // The item entered first under exactly this name, or none.
    void* Find(const char* name) const;
    // Whether an item other than `except` is entered under exactly this name.
    bool HasOther(const char* name, const void* except) const;
    bool Contains(const void* item) const { return entries_.Find(item) != nullptr; }
    // Forgets every entry; the items are not touched.
    void Clear();
    size_t GetCount() const { return entries_.Size(); }
    // Room for this many names and items without growing again.
    void Reserve(size_t count);

private:
    // The items of one name: the one entered first, and the others by the
    // order of their entry (mostly none).
    // One heap block: the fields, then the text and its NUL.
    struct Name {
        uint64_t order;
        void* item;
        std::unique_ptr<std::map<uint64_t, void*>> more;
        size_t length;
        size_t hash = 0;
        Name* older = nullptr;   // the names by the order they were made
        Name* newer = nullptr;
        size_t newerHash = 0;    // the newer one's hash, so that it is read only when it may match

        std::string_view Text() const { return {reinterpret_cast<const char*>(this + 1), length}; }
        static Name* Make(std::string_view text, uint64_t order, void* item);
        static void Free(Name* name);
    };
    struct Entry {
        Name* name = nullptr;
        uint64_t order = 0;
    };
    // The names in an open-addressed table (linear probing, at most half
    // full) that keeps each name's hash beside it, so that a look-up mostly
    // touches one slot and the name it finds.
    struct Slot {
        size_t hash = 0;
        Name* name = nullptr;
    };

    static size_t HashOf(std::string_view text) { return std::hash<std::string_view>()(text); }
    size_t SlotOf(std::string_view text, size_t hash) const;   // the name's slot or the free one ending its run
    void Grow();
    void Rehash(size_t size);
    void EraseSlot(size_t index);

    // Look-ups mostly follow the order in which the names were made (a file
    // is read in the order it was written), or repeat a recent one: the
    // names after the last two found are tried before the table.
    const Name* Recent(std::string_view text, size_t hash) const;
    void Remember(const Name* name) const;
    void Link(Name* name);
    void Unlink(Name* name);

    std::vector<Slot> slots_;
    Name* newest_ = nullptr;
    mutable const Name* found_[2] = {nullptr, nullptr};
    size_t names_ = 0;
    PointerTable<Entry> entries_;
    uint64_t nextOrder_ = 0;
};
