// Lists of Object pointers: a doubly linked list with one shared cursor and a
// map from element to node, positions counted from 1.
//
//   IndexedList                 owns its elements: its destructor deletes those left.
//   IndexedRefList              refers to elements owned elsewhere; it never deletes one.
//   OwningList<T>, RefList<T>   the same with the element type in the type.
//
// No list can be copied; lists can be moved. Clear() never deletes an element;
// only owning lists have DeleteCurrent, Delete and DeleteAll.
//
// Walks. list.Items<T>() (Items() on the typed lists) is a range for range-for,
//     for (Module* m : modules.Items<Module>()) ...
// that hands out the elements from the head on as T*, skipping null elements.
// It walks with a node of its own: no cursor moves, a const list can be
// walked, walks nest. While any walk of a list is under way (such a range, an
// IndexedListIter or a ForEach), a node taken out of the list is kept, marked
// removed, until the last walk ends. So the body of a walk may remove or delete
// any element, the one it was handed included: a removed element is not handed
// out afterwards, and the walk goes on with the elements that followed the
// handed one and are still listed. Clear, DeleteAll and Sort take every node
// out, so the walk ends after them. Elements added during a walk may or may not
// be handed out. When the body destroys or moves the list, the walk ends there.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/object.h"
#include "foundation/pointer_table.h"

class IndexedListNode : public Object {
public:
    IndexedListNode() = default;
    explicit IndexedListNode(Object* e) : element(e) {}
    // Deletes an element still held; the list clears it before freeing a node.
    ~IndexedListNode() override { delete element; }

    // A removed node kept for a walk holds no element; its next is the node that
    // followed it when it left, and prev chains the kept nodes.
    IndexedListNode* next = nullptr;
    IndexedListNode* prev = nullptr;
    Object* element = nullptr;
    bool removed = false;
};

namespace indexed_list_detail {

// The one place where a list element becomes the type the caller knows it has.
template <class T> T* ElementAs(Object* o) {
    static_assert(std::is_base_of_v<Object, T>, "list elements are Objects");
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Object>) {
        return o;
    } else {
        assert(!o || dynamic_cast<T*>(o));
        return static_cast<T*>(o);
    }
}

// The first node from n on that is still in its list.
inline IndexedListNode* Listed(IndexedListNode* n) {
    while (n && n->removed) n = n->next;
    return n;
}

// The first node from n on that is still in its list and holds an element.
inline IndexedListNode* ListedWithElement(IndexedListNode* n) {
    while (n && (n->removed || !n->element)) n = n->next;
    return n;
}

// The first parameter type of a function, function pointer or (non-generic) lambda.
template <class F> struct FirstArg : FirstArg<decltype(&F::operator())> {};
template <class R, class T, class... P> struct FirstArg<R (*)(T, P...)> { using type = T; };
template <class R, class T, class... P> struct FirstArg<R(T, P...)> { using type = T; };
template <class C, class R, class T, class... P> struct FirstArg<R (C::*)(T, P...)> { using type = T; };
template <class C, class R, class T, class... P> struct FirstArg<R (C::*)(T, P...) const> { using type = T; };

template <class T> T Downcast(Object* o) {
    if constexpr (std::is_convertible_v<Object*, T>) return o;
    else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>)
        return ElementAs<std::remove_pointer_t<T>>(o);
    else return static_cast<T>(o);
}

template <class R> int32_t ToResult(R&& r) { return static_cast<int32_t>(r); }

// Calls fn(element, args...) with the element cast to fn's first parameter type.
template <class F, class... A> int32_t CallOne(F& fn, Object* o, A&... args) {
    using T = typename FirstArg<std::remove_cvref_t<std::remove_pointer_t<std::decay_t<F>>>>::type;
    if constexpr (std::is_void_v<std::invoke_result_t<F&, T, A&...>>) {
        fn(Downcast<T>(o), args...);
        return 0;
    } else {
        return ToResult(fn(Downcast<T>(o), args...));
    }
}

template <class F, class... A> int32_t CallTwo(F& fn, Object* a, Object* b, A&... args) {
    using T = typename FirstArg<std::remove_cvref_t<std::remove_pointer_t<std::decay_t<F>>>>::type;
    return ToResult(fn(Downcast<T>(a), Downcast<T>(b), args...));
}

}  // namespace indexed_list_detail

class IndexedListBase;
template <class T> class IndexedListItems;

// One walk under way over a list. While a list has walks, the nodes it removes
// are kept; the list's destruction or move ends them.
class IndexedListWalk {
public:
    explicit IndexedListWalk(const IndexedListBase& list);
    ~IndexedListWalk();
    IndexedListWalk(const IndexedListWalk&) = delete;
    IndexedListWalk& operator=(const IndexedListWalk&) = delete;

    // The list walked; null once it was destroyed or moved.
    const IndexedListBase* List() const { return list_; }

private:
    friend class IndexedListBase;
    const IndexedListBase* list_;
    IndexedListWalk* before_ = nullptr;
    IndexedListWalk* after_ = nullptr;
};

// What the owning and the non-owning lists share: everything but deleting.
class IndexedListBase : public Object {
public:
    using Walker = std::function<int32_t(Object*)>;
    using Comparer = std::function<int32_t(Object*, Object*)>;

    IndexedListBase(const IndexedListBase&) = delete;
    IndexedListBase& operator=(const IndexedListBase&) = delete;

    // Building. Append and Insert return 1, or 0 when no node could be made.
    int Append(Object* element);
    int Insert(Object* element);                       // before the current node, else at the tail
    // Inserts before the first element e with compare(element, e, args...) < 0,
    // else appends; returns 1 when appended. compare may be nullptr.
    template <class F, class... A> int InsertSorted(Object* element, F compare, A&&... args);
    int InsertSorted(Object* element, std::nullptr_t) { Append(element); return 1; }

    // Removing; nothing here deletes an element.
    Object* RemoveCurrent();                           // unlinks; the next node becomes current
    // Takes the element's node out without moving the cursor, unless the cursor
    // stood on it (then the next node becomes current). False when absent.
    bool Remove(const Object* element);
    void Clear();

    // Cursor and lookup.
    bool First();
    bool Last();
    bool Next();
    bool Prev();
    Object* Current() const { return current_ ? current_->element : nullptr; }
    bool HasCurrent() const { return current_ != nullptr; }
    IndexedListNode* CurrentNode() const { return current_; }
    IndexedListNode* NextNode() const { return current_ ? current_->next : nullptr; }
    void SetCurrentNode(IndexedListNode* node) { current_ = indexed_list_detail::Listed(node); }
    bool Seek(const Object* element);
    bool Contains(const Object* element) const;        // as Seek, without moving the cursor
    Object* GetObject(int32_t n);                      // 1-based; n <= 1 gives the first
    int32_t GetPos(const Object* element);             // 1-based, 0 when absent
    int32_t Count() const { return count_; }
    int32_t GetCount() const { return count_; }
    // How often elements were added or taken out (or the list taken over), and
    // how many of those were appends: an index kept beside the list knows from
    // these whether only appends happened since it looked.
    uint64_t GetChangeCount() const { return changes_; }
    uint64_t GetAppendCount() const { return appends_; }
    // The last n elements (fewer when the list is shorter), in list order;
    // the cursor does not move.
    template <class T> std::vector<T*> LastItems(int32_t n) const {
        std::vector<T*> items;
        for (IndexedListNode* node = tail_; node && n > 0; node = node->prev, --n)
            items.push_back(indexed_list_detail::ElementAs<T>(node->element));
        return std::vector<T*>(items.rbegin(), items.rend());
    }

    // The elements as T*, for range-for; see the walks at the top of this file.
    template <class T> IndexedListItems<T> Items() const { return IndexedListItems<T>(*this); }

    // Calls fn(element, args...) from the head on, skipping null elements, until
    // fn returns non-zero; returns that value with the cursor on its node, else 0.
    // The cursor moves along; fn may change the list as a walk's body may.
    // fn's first parameter may be any class derived from Object.
    template <class F, class... A> int32_t ForEach(F fn, A&&... args);
    template <class F, class... A> int32_t FirstThat(F fn, A&&... args) {
        return ForEach(std::move(fn), std::forward<A>(args)...);
    }
    template <class F, class... A> int32_t ForEachV(F fn, A&&... args) {
        return ForEach(std::move(fn), std::forward<A>(args)...);
    }

    // Shell sort: a is placed after b whenever compare(a, b, args...) > 0; not
    // stable. The cursor ends on the last element.
    template <class F, class... A> void Sort(F compare, A&&... args);

    int32_t Walk(const Walker& fn);
    int InsertSortedBy(Object* element, const Comparer& compare);
    void SortBy(const Comparer& compare);

protected:
    IndexedListBase();
    ~IndexedListBase() override;                       // frees the nodes, deletes no element
    // Takes over other's nodes (this list being empty); the walks of both end.
    void TakeFrom(IndexedListBase& other) noexcept;
    // Appends every listed element of other, nulls included.
    void AppendAllOf(const IndexedListBase& other);

private:
    friend class IndexedListWalk;
    template <class T> friend class IndexedListItems;

    // Short lists find their elements by walking. A list of this many
    // elements or more makes a map from element to node when it is first
    // searched, and keeps it from then on.
    static constexpr int32_t MapFrom = 9;

    IndexedListNode* NewNode(Object* element);
    void Unlink(IndexedListNode* node);
    void MapNode(IndexedListNode* node);
    void MapAll() const;
    void UnmapNode(IndexedListNode* node);
    IndexedListNode* FindNode(const Object* element) const;
    void EndWalk(IndexedListWalk* walk) const;
    void EndAllWalks() const;
    void FreeRemoved() const;

    IndexedListNode* head_ = nullptr;
    IndexedListNode* tail_ = nullptr;
    IndexedListNode* current_ = nullptr;
    // Made once a long list was searched (most lists never are).
    mutable std::unique_ptr<PointerTable<IndexedListNode*>> nodeMap_;
    mutable IndexedListWalk* walks_ = nullptr;     // the walks under way, latest first
    mutable IndexedListNode* removed_ = nullptr;   // nodes kept for them, chained by prev
    int32_t count_ = 0;
    uint64_t changes_ = 0;
    uint64_t appends_ = 0;
    mutable bool mappedTwice_ = false;             // an element was mapped while already listed
};

// Owns its elements: the destructor deletes those still listed.
class IndexedList : public IndexedListBase {
public:
    IndexedList() = default;
    IndexedList(IndexedList&& other) noexcept { TakeFrom(other); }
    IndexedList& operator=(IndexedList&& other) noexcept;   // deletes own elements, then takes
    ~IndexedList() override;

    void DeleteCurrent();
    bool Delete(Object* element);                      // Remove, then delete; false when absent
    // An element's destructor may change this list: each leaves it before it goes.
    void DeleteAll();
};

// Refers to elements others own: neither the destructor nor Clear deletes one.
class IndexedRefList : public IndexedListBase {
public:
    IndexedRefList() = default;
    IndexedRefList(IndexedRefList&& other) noexcept { TakeFrom(other); }
    IndexedRefList& operator=(IndexedRefList&& other) noexcept;
    ~IndexedRefList() override = default;

    // Appends every element of other (nulls included), which keeps owning them.
    void AppendRefs(const IndexedListBase& other) { AppendAllOf(other); }
};

// A range over a list's elements as T*; made by IndexedListBase::Items.
template <class T> class IndexedListItems {
public:
    class Iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        T* operator*() const { return indexed_list_detail::ElementAs<T>(node_->element); }
        // The node handed out may have left the list meanwhile: it was kept.
        Iterator& operator++() {
            node_ = walk_->List() ? indexed_list_detail::ListedWithElement(node_->next) : nullptr;
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return node_ == nullptr; }

    private:
        friend class IndexedListItems;
        Iterator(const IndexedListWalk* walk, IndexedListNode* node) : walk_(walk), node_(node) {}
        const IndexedListWalk* walk_ = nullptr;
        IndexedListNode* node_ = nullptr;
    };

    explicit IndexedListItems(const IndexedListBase& list) : walk_(list) {}
    IndexedListItems(const IndexedListItems&) = delete;
    IndexedListItems& operator=(const IndexedListItems&) = delete;

    // Only on a range that outlives its iterators, as range-for keeps it.
    Iterator begin() & {
        const IndexedListBase* list = walk_.List();
        return Iterator(&walk_, list ? indexed_list_detail::ListedWithElement(list->head_) : nullptr);
    }
    Iterator begin() && = delete;
    std::default_sentinel_t end() const { return {}; }

private:
    IndexedListWalk walk_;
};

// An owning list of T.
template <class T> class OwningList : public IndexedList {
public:
    int Append(T* element) { return IndexedList::Append(element); }
    int Insert(T* element) { return IndexedList::Insert(element); }
    T* RemoveCurrent() { return indexed_list_detail::ElementAs<T>(IndexedList::RemoveCurrent()); }
    T* Current() const { return indexed_list_detail::ElementAs<T>(IndexedList::Current()); }
    T* GetObject(int32_t n) { return indexed_list_detail::ElementAs<T>(IndexedList::GetObject(n)); }
    IndexedListItems<T> Items() const { return IndexedListItems<T>(*this); }
};

// A non-owning list of T.
template <class T> class RefList : public IndexedRefList {
public:
    int Append(T* element) { return IndexedRefList::Append(element); }
    int Insert(T* element) { return IndexedRefList::Insert(element); }
    T* RemoveCurrent() { return indexed_list_detail::ElementAs<T>(IndexedRefList::RemoveCurrent()); }
    T* Current() const { return indexed_list_detail::ElementAs<T>(IndexedRefList::Current()); }
    T* GetObject(int32_t n) { return indexed_list_detail::ElementAs<T>(IndexedRefList::GetObject(n)); }
    IndexedListItems<T> Items() const { return IndexedListItems<T>(*this); }
};

// Walks a list from its head, moving the list's cursor along: inside the loop
// body the cursor stands on the element being handled. It stops at the first
// null element. The body may change the list as a walk's body may (see the top
// of this file).
class IndexedListIter {
public:
    explicit IndexedListIter(IndexedListBase& list);
    IndexedListIter(const IndexedListIter&) = delete;
    IndexedListIter& operator=(const IndexedListIter&) = delete;
    bool IsValid() const { return current_ != nullptr; }
    Object* Current() const { return current_; }
    Object* Next();

private:
    IndexedListWalk walk_;
    IndexedListBase* list_;
    Object* current_ = nullptr;
    IndexedListNode* next_ = nullptr;
};

template <class F, class... A> int IndexedListBase::InsertSorted(Object* element, F compare, A&&... args) {
    if constexpr (std::is_pointer_v<F>) {
        if (!compare) return InsertSortedBy(element, nullptr);
    }
    return InsertSortedBy(element, [&](Object* a, Object* b) {
        return indexed_list_detail::CallTwo(compare, a, b, args...);
    });
}

template <class F, class... A> int32_t IndexedListBase::ForEach(F fn, A&&... args) {
    return Walk([&](Object* o) { return indexed_list_detail::CallOne(fn, o, args...); });
}

template <class F, class... A> void IndexedListBase::Sort(F compare, A&&... args) {
    SortBy([&](Object* a, Object* b) { return indexed_list_detail::CallTwo(compare, a, b, args...); });
}
