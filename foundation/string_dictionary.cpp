/*
 * Holds each key and value in a heap-made DictionaryEntry that the tree finds by key text, while
 * the inherited list receives the bare values in order of arrival. Add feeds both; Lookup and
 * Contains ask only the tree.
 */
#include "foundation/string_dictionary.h"

#include <cstring>
#include <new>

namespace {
const void* EntryKey(const void* item) { return static_cast<const DictionaryEntry*>(item)->key.GetStr(); }
int CompareKeys(const void* a, const void* b) {
    return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
}
}  // namespace

StringDictionary::StringDictionary() {
    tree_.SetKeyOf(EntryKey);
    tree_.SetCompare(CompareKeys);
}

StringDictionary::~StringDictionary() {
    while (!tree_.IsEmpty()) {
        auto* entry = static_cast<DictionaryEntry*>(const_cast<void*>(tree_.RootItem()));
        // The entry leaves the tree before it is deleted, because EntryKey reads the text inside
        // it.
        tree_.Remove(entry);
        delete entry;
    }
}

bool StringDictionary::Add(const StringI& key, intptr_t value) {
    if (tree_.Find(key.GetStr())) return false;
    auto* entry = new (std::nothrow) DictionaryEntry(key, value);
    if (!entry) return false;
    if (!tree_.Insert(entry)) {
        delete entry;
        return false;
    }
    Append(reinterpret_cast<Object*>(value));
    return true;
}

intptr_t StringDictionary::Lookup(const StringI& key) const {
    auto* entry = static_cast<const DictionaryEntry*>(tree_.Find(key.GetStr()));
    // A stored 0 looks like an absent key here; Contains tells them apart.
    return entry ? entry->value : 0;
}

bool StringDictionary::Contains(const StringI& key) const { return tree_.Find(key.GetStr()) != nullptr; }
