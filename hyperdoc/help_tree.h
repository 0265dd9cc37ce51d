// The sorted, owning containers of a help document: topics by context id,
// styles by name, index entries by keyword. Equal keys are all kept, in the
// order they were inserted; Find returns the first of them.
#pragma once

#include <cstddef>
#include <set>

#include "platform/tools/string.h"

// KeyOf gives an element's key (a String); Less orders two keys.
template <class T, class KeyOf, class Less>
class HelpTree {
    struct Order {
        using is_transparent = void;
        bool operator()(const T* a, const T* b) const { return Less()(KeyOf()(*a), KeyOf()(*b)); }
        bool operator()(const T* a, const String& k) const { return Less()(KeyOf()(*a), k); }
        bool operator()(const String& k, const T* b) const { return Less()(k, KeyOf()(*b)); }
    };
    using Set = std::multiset<T*, Order>;

public:
    using const_iterator = typename Set::const_iterator;

    HelpTree() = default;
    ~HelpTree() { DeleteAll(); }
    HelpTree(const HelpTree&) = delete;
    HelpTree& operator=(const HelpTree&) = delete;

    // Takes ownership; the element's key must not change while it is held.
    void Insert(T* element) { set_.insert(element); }

    T* Find(const String& key) const {
        auto it = set_.lower_bound(key);
        return it != set_.end() && !Less()(key, KeyOf()(**it)) ? *it : nullptr;
    }

    T* First() const { return set_.empty() ? nullptr : *set_.begin(); }
    T* Last() const { return set_.empty() ? nullptr : *set_.rbegin(); }
    T* Next(const T* element) const {
        auto it = Locate(element);
        if (it == set_.end() || ++it == set_.end()) return nullptr;
        return *it;
    }
    T* Prev(const T* element) const {
        auto it = Locate(element);
        if (it == set_.end() || it == set_.begin()) return nullptr;
        return *--it;
    }

    // Takes the element out without deleting it; false when it is not held.
    bool Remove(const T* element) {
        auto it = Locate(element);
        if (it == set_.end()) return false;
        set_.erase(it);
        return true;
    }
    // Deletes every element of the key; their number.
    size_t DeleteKey(const String& key) {
        auto [from, to] = set_.equal_range(key);
        size_t n = 0;
        for (auto it = from; it != to; ++it, ++n) delete *it;
        set_.erase(from, to);
        return n;
    }
    void DeleteAll() {
        for (T* element : set_) delete element;
        set_.clear();
    }

    size_t Count() const { return set_.size(); }
    const_iterator begin() const { return set_.begin(); }
    const_iterator end() const { return set_.end(); }

private:
    const_iterator Locate(const T* element) const {
        if (!element) return set_.end();
        auto [from, to] = set_.equal_range(KeyOf()(*element));
        for (auto it = from; it != to; ++it)
            if (*it == element) return it;
        return set_.end();
    }

    Set set_;
};

struct HelpKeyLess {
    bool operator()(const String& a, const String& b) const { return a.Compare(b) < 0; }
};
struct HelpKeyLessIgnoreCase {
    bool operator()(const String& a, const String& b) const { return a.CompareIgnoreCase(b) < 0; }
};
