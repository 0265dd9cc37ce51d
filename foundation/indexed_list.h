// The main owning collection: a doubly linked list of Object pointers with one
// shared cursor and a map from element to node, positions counted from 1.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "foundation/object.h"

class IndexedListNode : public Object {
public:
    IndexedListNode() = default;
    explicit IndexedListNode(Object* e) : element(e) {}
    // Deletes an element still held; the list clears it before freeing a node.
    ~IndexedListNode() override { delete element; }

    IndexedListNode* next = nullptr;
    IndexedListNode* prev = nullptr;
    Object* element = nullptr;
};

namespace indexed_list_detail {

// The first parameter type of a function, function pointer or (non-generic) lambda.
template <class F> struct FirstArg : FirstArg<decltype(&F::operator())> {};
template <class R, class T, class... P> struct FirstArg<R (*)(T, P...)> { using type = T; };
template <class R, class T, class... P> struct FirstArg<R(T, P...)> { using type = T; };
template <class C, class R, class T, class... P> struct FirstArg<R (C::*)(T, P...)> { using type = T; };
template <class C, class R, class T, class... P> struct FirstArg<R (C::*)(T, P...) const> { using type = T; };

template <class T> T Downcast(Object* o) {
    if constexpr (std::is_convertible_v<Object*, T>) return o;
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

class IndexedList : public Object {
public:
    using Walker = std::function<int32_t(Object*)>;
    using Comparer = std::function<int32_t(Object*, Object*)>;

    IndexedList();
    IndexedList(const IndexedList& other);             // shares the other's elements
    IndexedList& operator=(const IndexedList& other);  // deletes own elements, then shares
    ~IndexedList() override;                           // deletes the remaining elements

    // Building. Append and Insert return 1, or 0 when no node could be made.
    int Append(Object* element);
    int Insert(Object* element);                       // before the current node, else at the tail
    // Inserts before the first element e with compare(element, e, args...) < 0,
    // else appends; returns 1 when appended. compare may be nullptr.
    template <class F, class... A> int InsertSorted(Object* element, F compare, A&&... args);
    int InsertSorted(Object* element, std::nullptr_t) { Append(element); return 1; }

    // Removing.
    Object* RemoveCurrent();                           // unlinks; the next node becomes current
    void DeleteCurrent();
    void Clear();                                      // deletes no element
    void DeleteAll();

    // Cursor and lookup.
    bool First();
    bool Last();
    bool Next();
    bool Prev();
    Object* Current() const { return current_ ? current_->element : nullptr; }
    bool HasCurrent() const { return current_ != nullptr; }
    IndexedListNode* CurrentNode() const { return current_; }
    IndexedListNode* NextNode() const { return current_ ? current_->next : nullptr; }
    void SetCurrentNode(IndexedListNode* node) { current_ = node; }
    bool Seek(const Object* element);
    Object* GetObject(int32_t n);                      // 1-based; n <= 1 gives the first
    int32_t GetPos(const Object* element);             // 1-based, 0 when absent
    int32_t Count() const { return count_; }
    int32_t GetCount() const { return count_; }

    // Calls fn(element, args...) from the head on, skipping null elements, until
    // fn returns non-zero; returns that value with the cursor on its node, else 0.
    // fn may remove or delete the element it is given. fn's first parameter may
    // be any class derived from Object.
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

private:
    IndexedListNode* NewNode(Object* element);
    void Unlink(IndexedListNode* node);
    void MapNode(IndexedListNode* node);
    void UnmapNode(IndexedListNode* node);
    void AppendAll(const IndexedList& other);

    IndexedListNode* head_ = nullptr;
    IndexedListNode* tail_ = nullptr;
    IndexedListNode* current_ = nullptr;
    int32_t count_ = 0;
    std::unordered_map<uintptr_t, IndexedListNode*> nodeMap_;   // full pointer width
};

// Walks a list from its head, moving the list's cursor along: inside the loop
// body the cursor stands on the element being handled, which the body may
// remove or delete (but not the element after it).
class IndexedListIter {
public:
    explicit IndexedListIter(IndexedList& list);
    bool IsValid() const { return current_ != nullptr; }
    Object* Current() const { return current_; }
    Object* Next();

private:
    Object* current_ = nullptr;
    IndexedListNode* next_ = nullptr;
    IndexedList* list_;
};

template <class F, class... A> int IndexedList::InsertSorted(Object* element, F compare, A&&... args) {
    if constexpr (std::is_pointer_v<F>) {
        if (!compare) return InsertSortedBy(element, nullptr);
    }
    return InsertSortedBy(element, [&](Object* a, Object* b) {
        return indexed_list_detail::CallTwo(compare, a, b, args...);
    });
}

template <class F, class... A> int32_t IndexedList::ForEach(F fn, A&&... args) {
    return Walk([&](Object* o) { return indexed_list_detail::CallOne(fn, o, args...); });
}

template <class F, class... A> void IndexedList::Sort(F compare, A&&... args) {
    SortBy([&](Object* a, Object* b) { return indexed_list_detail::CallTwo(compare, a, b, args...); });
}
