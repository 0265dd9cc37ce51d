// Map from a pointer-wide key to a pointer, walked in ascending key order. The table
// never owns or deletes what it holds.
#pragma once

#include <cstdint>
#include <map>

class Table {
public:
    // The sizes are capacity hints only.
    explicit Table(uint32_t initSize = 16, uint32_t reSize = 16);

    // False (and the old value kept) when the key is present.
    bool Insert(uintptr_t key, void* p);
    void* Get(uintptr_t key) const;                    // null when absent
    void* Remove(uintptr_t key);                       // the removed value, null when absent
    // Sets the value of a present key and returns the old one; null and no change when absent.
    void* Replace(uintptr_t key, void* p);
    bool IsKeyValid(uintptr_t key) const { return map_.count(key) != 0; }
    uint32_t Count() const { return static_cast<uint32_t>(map_.size()); }
    void Clear();

    // The walk has its own cursor and survives the removal of the current entry (Next
    // and Prev go on from its key; GetCurObject is null until the walk moves on).
    // Each returns the value of the new current entry, null when there is none.
    void* First();
    void* Last();
    void* Next();
    void* Prev();
    void* Seek(uintptr_t key);                         // makes a present key current
    void* GetCurObject() const;
    uintptr_t GetCurKey() const { return hasCur_ ? curKey_ : 0; }
    bool HasCurrent() const { return hasCur_; }

    // By position in key order (null / 0 when invalid).
    void* GetObject(uint32_t pos) const;
    uintptr_t GetKey(uint32_t pos) const;

private:
    void* SetCur(std::map<uintptr_t, void*>::const_iterator it);

    std::map<uintptr_t, void*> map_;
    uintptr_t curKey_ = 0;
    bool hasCur_ = false;
};
