// The tables a transfer of slots and classes shares between its records: the
// archives that receive local datatypes and nested classes, the numbers of the
// classes carried (writing) and the prepared classes of those numbers with the
// running class counter (reading).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class ModelClass;
class TransferArchive;

class SlotTransferTables {
public:
    TransferArchive* datatypeArchive = nullptr;
    TransferArchive* classArchive = nullptr;
    // Writing: the number of each class carried, from 1.
    std::unordered_map<const ModelClass*, int32_t> classNumbers;
    // Reading: the class of number n is preparedClasses[n - 1].
    std::vector<ModelClass*> preparedClasses;
    int32_t classCounter = 0;

    // 0 for a class that is not carried.
    int32_t NumberOf(const ModelClass* cls) const;
    // None for a number outside 1 .. the count of prepared classes.
    ModelClass* PreparedClass(int32_t number) const;
};
