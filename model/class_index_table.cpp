/*
 * Turns class pointers into numbers through a hash map, and numbers back into classes through a
 * bounds-checked vector in which number n sits at element n - 1.
 */
#include "model/class_index_table.h"

#include "foundation/indexed_list.h"
#include "model/model_class.h"

ClassIndexTable::ClassIndexTable(const IndexedList& classes) {
    for (const ModelClass* cls : classes.Items<ModelClass>()) {
        // A class listed twice keeps its first number, while the count still rises.
        positions_.emplace(cls, ++count_);
    }
}

uint32_t ClassIndexTable::Lookup(const ModelClass* cls) const {
    auto found = positions_.find(cls);
    return found != positions_.end() ? found->second : count_ + 1;
}

ModelClass* FileClassTable::Get(uint32_t index) const {
    return index >= 1 && index <= classes_.size() ? classes_[index - 1] : nullptr;
}

void FileClassTable::Set(uint32_t index, ModelClass* cls) {
    if (index >= 1 && index <= classes_.size()) classes_[index - 1] = cls;
}
