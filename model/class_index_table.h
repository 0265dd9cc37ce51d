// The class numbers of the object base file. A writer numbers the classes from
// 1 in class-list order (ClassIndexTable); a reader keeps the class it made
// for each number of the file (FileClassTable). Slot records refer to classes
// through them.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class IndexedList;
class ModelClass;

class ClassIndexTable {
public:
    // Numbers the classes of the list (ModelClass entries) in order.
    explicit ClassIndexTable(const IndexedList& classes);
    ClassIndexTable(const ClassIndexTable&) = delete;
    ClassIndexTable& operator=(const ClassIndexTable&) = delete;

    // The 1-based position; count + 1 for a class that is not in the list.
    uint32_t Lookup(const ModelClass* cls) const;
    uint32_t GetCount() const { return count_; }

private:
    std::unordered_map<const ModelClass*, uint32_t> positions_;
    uint32_t count_ = 0;
};

class FileClassTable {
public:
    // Positions 1 to count, all empty.
    explicit FileClassTable(uint32_t count = 0) : classes_(count, nullptr) {}

    uint32_t GetCount() const { return static_cast<uint32_t>(classes_.size()); }
    void SetCount(uint32_t count) { classes_.assign(count, nullptr); }
    // The class of a position; none outside 1 to count or for an empty one.
    ModelClass* Get(uint32_t index) const;
    void Set(uint32_t index, ModelClass* cls);

    // Readers that find the file inconsistent beyond what the format
    // tolerates report it here; the open then refuses the file.
    void MarkDamaged() { damaged_ = true; }
    bool IsDamaged() const { return damaged_; }

private:
    std::vector<ModelClass*> classes_;
    bool damaged_ = false;
};
