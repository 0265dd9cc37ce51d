// Ordered list of pointers with a cursor. Positions are 0-based; the container never
// owns or deletes what it holds.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr uint32_t CONTAINER_ENTRY_NOTFOUND = 0xFFFFFFFF;
inline constexpr uint32_t CONTAINER_APPEND = 0xFFFFFFFF;
inline constexpr uint32_t CONTAINER_MAXBLOCKSIZE = 0xFFFFFFFE;   // largest count

class Container {
public:
    // The sizes are capacity hints only.
    explicit Container(uint32_t blockSize = 16, uint32_t initSize = 16, uint32_t reSize = 16);

    // Inserts at `pos`; CONTAINER_APPEND or a position past the end appends. The new
    // entry becomes the current one. Returns false only when the container is full.
    bool Insert(void* p, uint32_t pos = CONTAINER_APPEND);

    // Removes and returns the entry (null when the position is invalid). When the current
    // entry is removed, the one that followed it becomes current (the one before it when
    // it was the last); removing an entry before the current one keeps the current entry.
    void* Remove(uint32_t pos);
    void* Remove();                          // the current entry
    void* Remove(const void* p);             // the first entry equal to p; returns p or null

    // Puts p at `pos` and returns what was there (null and no change when invalid).
    void* Replace(void* p, uint32_t pos);
    void* Replace(void* p);                  // at the current position

    void* GetObject(uint32_t pos) const;     // null when the position is invalid
    uint32_t GetPos(const void* p) const;    // first position of p or CONTAINER_ENTRY_NOTFOUND
    // First position of p at or after `start` (forward) or at or before it (backward).
    uint32_t GetPos(const void* p, uint32_t start, bool forward = true) const;
    bool IsInContainer(const void* p) const { return GetPos(p) != CONTAINER_ENTRY_NOTFOUND; }

    uint32_t Count() const { return static_cast<uint32_t>(items_.size()); }

    // Cursor moves; each returns the new current entry, or null (and no current entry)
    // when it runs off either end.
    void* First();
    void* Last();
    void* Next();
    void* Prev();
    void* Seek(uint32_t pos);                // makes `pos` current
    void* Seek(const void* p);               // makes the first entry equal to p current
    void* GetCurObject() const;
    uint32_t GetCurPos() const { return cur_; }   // CONTAINER_ENTRY_NOTFOUND when none

    void Clear();

    friend bool operator==(const Container& a, const Container& b) { return a.items_ == b.items_; }

private:
    std::vector<void*> items_;
    uint32_t cur_ = CONTAINER_ENTRY_NOTFOUND;
};
