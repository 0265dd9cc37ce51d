// A set of text keys (compared byte-wise) with one value each. The values are
// also kept, in the order their keys arrived, in the dictionary's own list,
// which refers to them only.
#pragma once

#include <cstdint>

#include "foundation/indexed_list.h"
#include "foundation/keyed_tree.h"
#include "foundation/stringi.h"

class DictionaryEntry {
public:
    DictionaryEntry(const StringI& k, intptr_t v) : key(k), value(v) {}
    StringI key;
    intptr_t value;
};

class StringDictionary : public IndexedRefList {
public:
    StringDictionary();
    ~StringDictionary() override;   // deletes the entries, never the values
    StringDictionary(const StringDictionary&) = delete;
    StringDictionary& operator=(const StringDictionary&) = delete;

    // False (nothing changes) when the key is already present.
    bool Add(const StringI& key, intptr_t value);
    // The value stored with the key; 0 when absent.
    intptr_t Lookup(const StringI& key) const;
    bool Contains(const StringI& key) const;

private:
    KeyedTree tree_;
};
