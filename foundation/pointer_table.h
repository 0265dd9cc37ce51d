// A table from non-null pointers to values: open addressing with linear
// probing, at most half full, without a heap block per entry. Finding,
// adding and erasing take constant time on average.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class Value> class PointerTable {
public:
    // The value of the key, or none.
    Value* Find(const void* key) {
        if (slots_.empty() || !key) return nullptr;
        Slot& slot = slots_[SlotOf(key)];
        return slot.key ? &slot.value : nullptr;
    }
    const Value* Find(const void* key) const { return const_cast<PointerTable*>(this)->Find(key); }

    // Adds the key with its value; a key already there keeps its value.
    void Add(const void* key, Value value) {
        if (!key) return;
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Slot& slot = slots_[SlotOf(key)];
        if (slot.key) return;
        slot.key = key;
        slot.value = std::move(value);
        ++count_;
    }

    void Erase(const void* key) {
        if (slots_.empty() || !key) return;
        size_t index = SlotOf(key);
        if (!slots_[index].key) return;
        // Moves up the keys of the run that would no longer be reached.
        const size_t mask = slots_.size() - 1;
        size_t next = index;
        for (;;) {
            next = (next + 1) & mask;
            if (!slots_[next].key) break;
            const size_t home = HashOf(slots_[next].key) & mask;
            const bool stays = index <= next ? (index < home && home <= next) : (index < home || home <= next);
            if (stays) continue;
            slots_[index] = std::move(slots_[next]);
            index = next;
        }
        slots_[index] = Slot{};
        --count_;
    }

    void Clear() {
        slots_.clear();
        count_ = 0;
    }
    void Swap(PointerTable& other) noexcept {
        slots_.swap(other.slots_);
        std::swap(count_, other.count_);
    }
    size_t Size() const { return count_; }
    // Room for this many keys without growing again.
    void Reserve(size_t count) {
        size_t size = slots_.empty() ? 8 : slots_.size();
        while (count * 2 > size) size *= 2;
        if (size > slots_.size()) Rehash(size);
    }

private:
    struct Slot {
        const void* key = nullptr;
        Value value{};
    };

    static size_t HashOf(const void* key) {
        uint64_t x = reinterpret_cast<uintptr_t>(key);
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<size_t>(x);
    }

    // The key's slot, or the free slot ending its run.
    size_t SlotOf(const void* key) const {
        const size_t mask = slots_.size() - 1;
        size_t index = HashOf(key) & mask;
        while (slots_[index].key && slots_[index].key != key) index = (index + 1) & mask;
        return index;
    }

    void Grow() { Rehash(slots_.empty() ? 8 : slots_.size() * 2); }

    void Rehash(size_t size) {
        std::vector<Slot> old(size);
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (Slot& slot : old) {
            if (!slot.key) continue;
            size_t index = HashOf(slot.key) & mask;
            while (slots_[index].key) index = (index + 1) & mask;
            slots_[index] = std::move(slot);
        }
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};
