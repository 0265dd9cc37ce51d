/*
 * Keeps two ways to the same Name blocks: slots_ leads there from a text, entries_ from an item.
 * Enter and Remove must change both together, and the order number in an Entry must match the one
 * kept with its item in the Name. A Name lives as long as it has an item; the last Remove takes it
 * out of the table and the chain of names before freeing it. Find tries that chain first and
 * probes the table when it gives no match.
 */
#include "model/name_hash.h"

#include <cstring>
#include <new>

NameHash::~NameHash() { Clear(); }

// Text and NUL lie straight behind the fields: "abc" takes sizeof(Name) + 4 bytes.
NameHash::Name* NameHash::Name::Make(std::string_view text, uint64_t order, void* item) {
    void* block = ::operator new(sizeof(Name) + text.size() + 1);
    auto* name = new (block) Name{order, item, nullptr, text.size()};
    char* copy = reinterpret_cast<char*>(name + 1);
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return name;
}

// Counterpart of the placement new in Make: the destructor releases `more`, then the raw block
// goes.
void NameHash::Name::Free(Name* name) {
    if (!name) return;
    name->~Name();
    ::operator delete(name);
}

// Needs a table that isn't empty, a size that is a power of two, and a free slot to end the loop.
// With 16 slots, hash 35 starts at 35 & 15 = 3 and goes on to 4 if 3 holds another name.
size_t NameHash::SlotOf(std::string_view text, size_t hash) const {
    const size_t mask = slots_.size() - 1;
    size_t index = hash & mask;
    while (const Name* name = slots_[index].name) {
        if (slots_[index].hash == hash && name->Text() == text) break;
        index = (index + 1) & mask;
    }
    return index;
}

void NameHash::Grow() { Rehash(slots_.empty() ? 16 : slots_.size() * 2); }

// Never shrinks. From an empty table, a count of 20 needs 40 slots and gets 64.
void NameHash::Reserve(size_t count) {
    size_t size = slots_.empty() ? 16 : slots_.size();
    while (count * 2 > size) size *= 2;
    if (size > slots_.size()) Rehash(size);
    entries_.Reserve(count);
}

void NameHash::Rehash(size_t size) {
    std::vector<Slot> old(size);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (!slot.name) continue;
        size_t index = slot.hash & mask;
        while (slots_[index].name) index = (index + 1) & mask;
        slots_[index] = slot;
    }
}

// Empties a slot and moves up the names of its run that would no longer be
// reached past it.
void NameHash::EraseSlot(size_t index) {
    const size_t mask = slots_.size() - 1;
    size_t next = index;
    for (;;) {
        next = (next + 1) & mask;
        if (!slots_[next].name) break;
        // With 16 slots and the hole at 14, a name at 15 with home 14 moves into 14; the hole is
        // now 15, and a name at 0 with home 0 stays.
        const size_t home = slots_[next].hash & mask;
        // The name at `next` stays when its home lies cyclically in (index, next].
        const bool stays = index <= next ? (index < home && home <= next) : (index < home || home <= next);
        if (stays) continue;
        slots_[index] = slots_[next];
        index = next;
    }
    slots_[index] = Slot{};
}

// The name's hash must be set before this, as the older neighbour keeps a copy of it.
void NameHash::Link(Name* name) {
    name->older = newest_;
    if (newest_) {
        newest_->newer = name;
        newest_->newerHash = name->hash;
    }
    newest_ = name;
}

void NameHash::Unlink(Name* name) {
    if (name->older) {
        name->older->newer = name->newer;
        name->older->newerHash = name->newerHash;
    }
    if (name->newer) name->newer->older = name->older;
    else newest_ = name->older;
    // Recent reads these pointers, so none may be left to a name about to be freed.
    for (const Name*& found : found_) {
        if (found == name) found = nullptr;
    }
}

// After a find of the first of two names made in turn, the second is reached through `newer`
// without probing.
const NameHash::Name* NameHash::Recent(std::string_view text, size_t hash) const {
    for (const Name* found : found_) {
        if (!found) continue;
        if (found->hash == hash && found->Text() == text) return found;
        if (found->newer && found->newerHash == hash && found->newer->Text() == text) return found->newer;
    }
    return nullptr;
}

void NameHash::Remember(const Name* name) const {
    if (found_[0] == name) return;
    found_[1] = found_[0];
    found_[0] = name;
}

void NameHash::Enter(void* item, const char* name) {
    if (!item) return;
    std::string_view text = name ? name : "";
    if (const Entry* entered = entries_.Find(item)) {
        if (entered->name->Text() == text) return;
        Remove(item);
    }
    // Grown before the slot is taken, since Rehash would invalidate the reference. The ninth name
    // makes 18 > 16 and doubles 16 slots to 32.
    if ((names_ + 1) * 2 > slots_.size()) Grow();
    const uint64_t order = nextOrder_++;
    const size_t hash = HashOf(text);
    Slot& slot = slots_[SlotOf(text, hash)];
    if (!slot.name) {
        slot.hash = hash;
        slot.name = Name::Make(text, order, item);
        slot.name->hash = hash;
        Link(slot.name);
        ++names_;
    } else {
        if (!slot.name->more) slot.name->more = std::make_unique<std::map<uint64_t, void*>>();
        slot.name->more->emplace(order, item);
    }
    entries_.Add(item, Entry{slot.name, order});
}

void NameHash::Remove(const void* item) {
    const Entry* entry = entries_.Find(item);
    if (!entry) return;
    Name* name = entry->name;
    const uint64_t order = entry->order;
    entries_.Erase(item);
    const bool alone = !name->more || name->more->empty();
    // Equal orders mean the item sits in the Name itself, otherwise in `more`.
    if (order != name->order) {
        name->more->erase(order);
    } else if (alone) {
        EraseSlot(SlotOf(name->Text(), name->hash));
        --names_;
        Unlink(name);
        Name::Free(name);
    } else {
        // The lowest order moves up: of 4, 7 and 9, removing 4 puts 7 in the Name and leaves 9.
        auto next = name->more->begin();
        name->order = next->first;
        name->item = next->second;
        name->more->erase(next);
    }
}

void NameHash::Requeue(const void* item) {
    Entry* entry = entries_.Find(item);
    if (!entry) return;
    Name* name = entry->name;
    if (!name->more || name->more->empty()) {
        // Both orders change together, because Remove compares them.
        name->order = entry->order = nextOrder_++;
        return;
    }
    const std::string text(name->Text());
    Remove(item);
    Enter(const_cast<void*>(item), text.c_str());
}

void* NameHash::Find(const char* name) const {
    if (slots_.empty()) return nullptr;
    std::string_view text = name ? name : "";
    const size_t hash = HashOf(text);
    const Name* found = Recent(text, hash);
    if (!found) found = slots_[SlotOf(text, hash)].name;
    if (!found) return nullptr;
    Remember(found);
    return found->item;
}

bool NameHash::HasOther(const char* name, const void* except) const {
    if (slots_.empty()) return false;
    std::string_view text = name ? name : "";
    const Name* found = slots_[SlotOf(text, HashOf(text))].name;
    if (!found) return false;
    // If the first item is `except`, another exists only in `more`.
    return found->item != except || (found->more && !found->more->empty());
}

void NameHash::Clear() {
    // nextOrder_ runs on, and the next Enter starts a table of 16 slots.
    entries_.Clear();
    for (Slot& slot : slots_) Name::Free(slot.name);
    slots_.clear();
    names_ = 0;
    newest_ = nullptr;
    found_[0] = found_[1] = nullptr;
}
