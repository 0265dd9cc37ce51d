#include "foundation/indexed_list.h"

#include <new>
#include <vector>

namespace {
uintptr_t Key(const Object* element) { return reinterpret_cast<uintptr_t>(element); }
}  // namespace

IndexedList::IndexedList() { nodeMap_.reserve(16); }

IndexedList::IndexedList(const IndexedList& other) : Object() {
    nodeMap_.reserve(16);
    AppendAll(other);
}

IndexedList& IndexedList::operator=(const IndexedList& other) {
    if (this == &other) return *this;
    DeleteAll();
    AppendAll(other);
    return *this;
}

IndexedList::~IndexedList() { DeleteAll(); }

void IndexedList::AppendAll(const IndexedList& other) {
    for (IndexedListNode* n = other.head_; n; n = n->next) Append(n->element);
}

IndexedListNode* IndexedList::NewNode(Object* element) {
    return new (std::nothrow) IndexedListNode(element);
}

void IndexedList::MapNode(IndexedListNode* node) {
    if (node->element) nodeMap_.emplace(Key(node->element), node);   // keeps an existing entry
}

void IndexedList::UnmapNode(IndexedListNode* node) {
    if (!node->element) return;
    auto it = nodeMap_.find(Key(node->element));
    if (it != nodeMap_.end() && it->second == node) nodeMap_.erase(it);
}

void IndexedList::Unlink(IndexedListNode* node) {
    if (node->prev) node->prev->next = node->next;
    else head_ = node->next;
    if (node->next) node->next->prev = node->prev;
    else tail_ = node->prev;
    node->next = node->prev = nullptr;
    --count_;
}

int IndexedList::Append(Object* element) {
    IndexedListNode* node = NewNode(element);
    if (!node) return 0;
    node->prev = tail_;
    if (tail_) tail_->next = node;
    else head_ = node;
    tail_ = node;
    ++count_;
    MapNode(node);
    current_ = node;
    return 1;
}

int IndexedList::Insert(Object* element) {
    if (!current_) return Append(element);
    IndexedListNode* node = NewNode(element);
    if (!node) return 0;
    node->next = current_;
    node->prev = current_->prev;
    if (current_->prev) current_->prev->next = node;
    else head_ = node;
    current_->prev = node;
    ++count_;
    MapNode(node);
    current_ = node;
    return 1;
}

int IndexedList::InsertSortedBy(Object* element, const Comparer& compare) {
    if (compare) {
        for (IndexedListNode* n = head_; n; n = n->next) {
            if (compare(element, n->element) < 0) {
                current_ = n;
                Insert(element);
                return 0;
            }
        }
    }
    Append(element);
    return 1;
}

Object* IndexedList::RemoveCurrent() {
    IndexedListNode* node = current_;
    if (!node) return nullptr;
    current_ = node->next;
    UnmapNode(node);
    Unlink(node);
    Object* element = node->element;
    node->element = nullptr;
    delete node;
    return element;
}

void IndexedList::DeleteCurrent() {
    if (!current_) return;
    delete RemoveCurrent();
}

void IndexedList::Clear() {
    while (head_) {
        current_ = head_;
        RemoveCurrent();
    }
    current_ = nullptr;
}

void IndexedList::DeleteAll() {
    // An element's destructor may change this list; start from the head each time.
    while (head_) {
        current_ = head_;
        DeleteCurrent();
    }
    current_ = nullptr;
}

bool IndexedList::First() {
    current_ = head_;
    return current_ != nullptr;
}

bool IndexedList::Last() {
    current_ = tail_;
    return current_ != nullptr;
}

bool IndexedList::Next() {
    if (current_) current_ = current_->next;
    return current_ != nullptr;
}

bool IndexedList::Prev() {
    if (current_) current_ = current_->prev;
    return current_ != nullptr;
}

bool IndexedList::Seek(const Object* element) {
    auto it = element ? nodeMap_.find(Key(element)) : nodeMap_.end();
    current_ = it != nodeMap_.end() ? it->second : nullptr;
    return current_ != nullptr;
}

Object* IndexedList::GetObject(int32_t n) {
    current_ = head_;
    for (int32_t i = 1; current_ && i < n; ++i) current_ = current_->next;
    return Current();
}

int32_t IndexedList::GetPos(const Object* element) {
    int32_t pos = 1;
    for (current_ = head_; current_; current_ = current_->next, ++pos)
        if (current_->element == element) return pos;
    return 0;
}

int32_t IndexedList::Walk(const Walker& fn) {
    current_ = head_;
    int32_t result = 0;
    while (current_) {
        IndexedListNode* next = current_->next;
        if (Object* element = current_->element) {
            result = fn(element);
            if (result != 0) return result;
        }
        current_ = next;
    }
    return result;
}

void IndexedList::SortBy(const Comparer& compare) {
    if (count_ <= 0) return;
    std::vector<Object*> a;
    a.reserve(static_cast<size_t>(count_));
    for (IndexedListNode* n = head_; n; n = n->next) a.push_back(n->element);
    const long last = static_cast<long>(a.size()) - 1;
    long gap = static_cast<long>(a.size());
    while (gap > 1) {
        gap = gap < 5 ? 1 : (5 * gap - 1) / 11;
        for (long i = last - gap; i >= 0; --i) {
            Object* t = a[static_cast<size_t>(i)];
            long j = i + gap;
            while (j <= last && compare(t, a[static_cast<size_t>(j)]) > 0) {
                a[static_cast<size_t>(j - gap)] = a[static_cast<size_t>(j)];
                j += gap;
            }
            a[static_cast<size_t>(j - gap)] = t;
        }
    }
    Clear();
    for (Object* e : a) Append(e);
}

IndexedListIter::IndexedListIter(IndexedList& list) : list_(&list) {
    list.First();
    current_ = list.Current();
    next_ = list.NextNode();
}

Object* IndexedListIter::Next() {
    Object* before = current_;
    list_->SetCurrentNode(next_);
    current_ = next_ ? next_->element : nullptr;
    next_ = list_->NextNode();
    return before;
}
