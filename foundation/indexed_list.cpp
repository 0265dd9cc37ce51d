/*
 * Keeps object pointers in a doubly linked list with one cursor, current_, which inserting,
 * removing, searching and stepping all move or use. Lookups by element scan a short list and go
 * through a pointer map once the list is long enough, so each change of the links has to keep that
 * map in step. Walks register with the list; while one is registered, removed nodes are parked
 * instead of deleted, and the end of the last walk frees them. The base class handles nodes only,
 * whereas IndexedList also deletes the elements.
 */
#include "foundation/indexed_list.h"

#include <new>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------
// Lists

IndexedListBase::IndexedListBase() = default;

IndexedListBase::~IndexedListBase() {
    // Clear comes first: with walks registered it parks the nodes, and ending the walks then frees
    // them and tells each walk that its list is gone.
    Clear();
    EndAllWalks();
}

void IndexedListBase::TakeFrom(IndexedListBase& other) noexcept {
    // Walks of both lists end, since their nodes are about to change owner or belong to the old
    // content. This list must already be empty, as its head is simply overwritten; the assignments
    // see to that.
    EndAllWalks();
    other.EndAllWalks();
    head_ = std::exchange(other.head_, nullptr);
    tail_ = std::exchange(other.tail_, nullptr);
    current_ = std::exchange(other.current_, nullptr);
    count_ = std::exchange(other.count_, 0);
    ++changes_;
    ++other.changes_;
    // The map can move along unchanged because the nodes keep their addresses.
    nodeMap_ = std::move(other.nodeMap_);
    mappedTwice_ = std::exchange(other.mappedTwice_, false);
}

void IndexedListBase::AppendAllOf(const IndexedListBase& other) {
    // Up to the tail it had at the start, so that a list can append its own.
    IndexedListNode* last = other.tail_;
    for (IndexedListNode* n = other.head_; n; n = n->next) {
        Append(n->element);
        if (n == last) break;
    }
}

IndexedList& IndexedList::operator=(IndexedList&& other) noexcept {
    if (this != &other) {
        DeleteAll();
        TakeFrom(other);
    }
    return *this;
}

IndexedList::~IndexedList() { DeleteAll(); }

IndexedRefList& IndexedRefList::operator=(IndexedRefList&& other) noexcept {
    if (this != &other) {
        Clear();
        TakeFrom(other);
    }
    return *this;
}

// ---------------------------------------------------------------------------
// Walks

IndexedListWalk::IndexedListWalk(const IndexedListBase& list) : list_(&list) {
    // Walks form a chain of their own, newest first, so that any one can leave it without a
    // search.
    after_ = list.walks_;
    if (after_) after_->before_ = this;
    list.walks_ = this;
}

IndexedListWalk::~IndexedListWalk() {
    if (list_) list_->EndWalk(this);
}

void IndexedListBase::EndWalk(IndexedListWalk* walk) const {
    if (walk->before_) walk->before_->after_ = walk->after_;
    else walks_ = walk->after_;
    if (walk->after_) walk->after_->before_ = walk->before_;
    // A null list_ is how a walk learns that it has ended, and it keeps the walk's destructor from
    // ending it again.
    walk->list_ = nullptr;
    walk->before_ = walk->after_ = nullptr;
    if (!walks_) FreeRemoved();
}

void IndexedListBase::EndAllWalks() const {
    while (walks_) EndWalk(walks_);
    FreeRemoved();
}

void IndexedListBase::FreeRemoved() const {
    while (IndexedListNode* node = removed_) {
        // Parked nodes are chained through prev, because next must go on leading a walk back into
        // the list.
        removed_ = node->prev;
        delete node;
    }
}

IndexedListNode* IndexedListBase::NewNode(Object* element) {
    return new (std::nothrow) IndexedListNode(element);
}

void IndexedListBase::MapAll() const {
    nodeMap_ = std::make_unique<PointerTable<IndexedListNode*>>();
    for (IndexedListNode* n = head_; n; n = n->next) {
        if (!n->element) continue;
        // Keeping the first node gives the same answer as the scan from the head in FindNode.
        if (nodeMap_->Find(n->element)) mappedTwice_ = true;   // the first node keeps the entry
        else nodeMap_->Add(n->element, n);
    }
}

void IndexedListBase::MapNode(IndexedListNode* node) {
    if (!nodeMap_ || !node->element) return;
    if (nodeMap_->Find(node->element)) mappedTwice_ = true;   // keeps the existing entry
    else nodeMap_->Add(node->element, node);
}

void IndexedListBase::UnmapNode(IndexedListNode* node) {
    if (!nodeMap_ || !node->element) return;
    IndexedListNode** mapped = nodeMap_->Find(node->element);
    // The entry belongs to another node with the same element, so it stays.
    if (!mapped || *mapped != node) return;
    nodeMap_->Erase(node->element);
    // An element listed twice stays findable through its other node.
    if (mappedTwice_) {
        for (IndexedListNode* n = head_; n; n = n->next) {
            // The node is still linked at this point and has to be passed over. mappedTwice_ saves
            // this scan while no element has been met twice.
            if (n != node && n->element == node->element) {
                nodeMap_->Add(n->element, n);
                break;
            }
        }
    }
}

void IndexedListBase::Unlink(IndexedListNode* node) {
    if (node->prev) node->prev->next = node->next;
    else head_ = node->next;
    if (node->next) node->next->prev = node->prev;
    else tail_ = node->prev;
    node->next = node->prev = nullptr;
    --count_;
}

int IndexedListBase::Append(Object* element) {
    IndexedListNode* node = NewNode(element);
    if (!node) return 0;
    node->prev = tail_;
    if (tail_) tail_->next = node;
    else head_ = node;
    tail_ = node;
    ++count_;
    ++changes_;
    ++appends_;
    MapNode(node);
    // The new element becomes the current one, here and in Insert, so inserting several in a row
    // puts each before the previous one.
    current_ = node;
    return 1;
}

int IndexedListBase::Insert(Object* element) {
    // Without a current node there is nothing to insert before, so the element goes to the end.
    if (!current_) return Append(element);
    IndexedListNode* node = NewNode(element);
    if (!node) return 0;
    node->next = current_;
    node->prev = current_->prev;
    if (current_->prev) current_->prev->next = node;
    else head_ = node;
    current_->prev = node;
    ++count_;
    ++changes_;
    MapNode(node);
    current_ = node;
    return 1;
}

int IndexedListBase::InsertSortedBy(Object* element, const Comparer& compare) {
    if (compare) {
        for (IndexedListNode* n = head_; n; n = n->next) {
            // Strictly less, so a new element goes behind its equals: a 4 put into 2, 4, 4, 6
            // lands just before the 6. The result is 0 for a place before another element and 1
            // for the end.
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

Object* IndexedListBase::RemoveCurrent() {
    IndexedListNode* node = current_;
    if (!node) return nullptr;
    IndexedListNode* following = node->next;
    current_ = following;
    ++changes_;
    // Before Unlink and before the element is cleared, since UnmapNode looks the node up by its
    // element.
    UnmapNode(node);
    Unlink(node);
    Object* element = node->element;
    node->element = nullptr;
    if (walks_) {
        // A walk may stand on this node or hold it as the next one: keep it,
        // leading on to where it was.
        node->removed = true;
        // Unlink has cleared next, so it is set again from the saved pointer.
        node->next = following;
        node->prev = removed_;
        removed_ = node;
    } else {
        delete node;
    }
    // The element itself is not deleted; it passes to the caller.
    return element;
}

bool IndexedListBase::Remove(const Object* element) {
    IndexedListNode* node = FindNode(element);
    if (!node) return false;
    if (current_ == node) {
        RemoveCurrent();
    } else {
        // The cursor is borrowed for the removal and put back, so removing some other element does
        // not move it.
        IndexedListNode* cursor = current_;
        current_ = node;
        RemoveCurrent();
        current_ = cursor;
    }
    return true;
}

void IndexedList::DeleteCurrent() {
    if (!HasCurrent()) return;
    // Taken out before it is deleted, so the element's destructor already sees the list without
    // it.
    delete RemoveCurrent();
}

bool IndexedList::Delete(Object* element) {
    if (!Remove(element)) return false;
    delete element;
    return true;
}

void IndexedListBase::Clear() {
    while (head_) {
        current_ = head_;
        RemoveCurrent();
    }
    current_ = nullptr;
}

void IndexedList::DeleteAll() {
    // An element's destructor may change this list; start from the head each time.
    while (First()) DeleteCurrent();
}

bool IndexedListBase::First() {
    current_ = head_;
    return current_ != nullptr;
}

bool IndexedListBase::Last() {
    current_ = tail_;
    return current_ != nullptr;
}

bool IndexedListBase::Next() {
    // Stepping past the end leaves no current node; Prev does not lead back from there, and Insert
    // would then append.
    if (current_) current_ = current_->next;
    return current_ != nullptr;
}

bool IndexedListBase::Prev() {
    if (current_) current_ = current_->prev;
    return current_ != nullptr;
}

IndexedListNode* IndexedListBase::FindNode(const Object* element) const {
    if (!element) return nullptr;
    if (!nodeMap_) {
        // Built at the first lookup that finds the list long enough. From then on the map is used
        // even if the list shrinks again.
        if (count_ >= MapFrom) {
            MapAll();
        } else {
            for (IndexedListNode* n = head_; n; n = n->next) {
                if (n->element == element) return n;
            }
            return nullptr;
        }
    }
    IndexedListNode* const* mapped = nodeMap_->Find(element);
    return mapped ? *mapped : nullptr;
}

bool IndexedListBase::Seek(const Object* element) {
    current_ = FindNode(element);
    return current_ != nullptr;
}

bool IndexedListBase::Contains(const Object* element) const { return FindNode(element) != nullptr; }

Object* IndexedListBase::GetObject(int32_t n) {
    current_ = head_;
    // Positions start at 1: n = 3 takes two steps. An n below 1 gives the first element, one
    // beyond the end leaves no current node.
    for (int32_t i = 1; current_ && i < n; ++i) current_ = current_->next;
    return Current();
}

int32_t IndexedListBase::GetPos(const Object* element) {
    int32_t pos = 1;
    // Moves the cursor to the element found, or to none when it is absent and the result is 0.
    for (current_ = head_; current_; current_ = current_->next, ++pos)
        if (current_->element == element) return pos;
    return 0;
}

int32_t IndexedListBase::Walk(const Walker& fn) {
    IndexedListWalk walk(*this);
    current_ = head_;
    int32_t result = 0;
    while (current_) {
        // Taken before fn runs, so fn may remove the element it is given. Something appended while
        // fn has the last element is not visited, as next is already null.
        IndexedListNode* next = current_->next;
        if (Object* element = current_->element) {
            result = fn(element);
            if (!walk.List()) return result;   // fn destroyed or moved the list
            if (result != 0) return result;
        }
        // fn may also have removed next. In A, B, C with B removed during the visit of A, the
        // parked B still leads on to C.
        current_ = indexed_list_detail::Listed(next);
    }
    return result;
}

void IndexedListBase::SortBy(const Comparer& compare) {
    if (count_ <= 0) return;
    std::vector<Object*> a;
    a.reserve(static_cast<size_t>(count_));
    for (IndexedListNode* n = head_; n; n = n->next) a.push_back(n->element);
    const long last = static_cast<long>(a.size()) - 1;
    long gap = static_cast<long>(a.size());
    while (gap > 1) {
        // Insertion sort over shrinking gaps: 20 elements are sorted with the gaps 9, 4 and 1. The
        // last pass always has gap 1, which completes the order. Equal elements may change places
        // in the wider passes.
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
    // The nodes are built anew, so the cursor ends on the last element.
    Clear();
    for (Object* e : a) Append(e);
}

IndexedListIter::IndexedListIter(IndexedListBase& list) : walk_(list), list_(&list) {
    // Uses the list's own cursor, so whatever position the list had before is lost.
    list.First();
    current_ = list.Current();
    next_ = list.NextNode();
}

Object* IndexedListIter::Next() {
    Object* before = current_;
    IndexedListNode* node = walk_.List() ? indexed_list_detail::Listed(next_) : nullptr;
    // The list's cursor runs one ahead of the result: in A, B, C the first call returns A and
    // leaves the cursor on B. If the list is gone, the element already fetched is still returned,
    // and null after it.
    if (walk_.List()) list_->SetCurrentNode(node);
    current_ = node ? node->element : nullptr;
    next_ = node ? node->next : nullptr;
    return before;
}
