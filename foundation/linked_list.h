// Doubly linked list with a cursor; each node records whether the list owns
// its element (an owned element is deleted with its node).
#pragma once

#include <cstdint>
#include <new>

template <class T> struct LinkedListNode {
    explicit LinkedListNode(T* e, bool own) : element(e), owns(own) {}
    ~LinkedListNode() {
        if (owns) delete element;
    }
    LinkedListNode(const LinkedListNode&) = delete;
    LinkedListNode& operator=(const LinkedListNode&) = delete;

    T* element;
    LinkedListNode* next = nullptr;
    LinkedListNode* prev = nullptr;
    bool owns;
};

template <class T> class LinkedList {
public:
    using Node = LinkedListNode<T>;

    LinkedList() = default;
    ~LinkedList() { Clear(); }
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;

    // A new node at the end, made current. False (no node current) when the
    // node cannot be allocated.
    bool Append(T* element, bool owns) {
        Node* node = new (std::nothrow) Node(element, owns);
        if (!node) {
            current_ = nullptr;
            return false;
        }
        node->prev = last_;
        if (last_) last_->next = node;
        else first_ = node;
        last_ = node;
        ++count_;
        current_ = node;
        return true;
    }

    T* First() { return Select(first_); }
    T* Last() { return Select(last_); }
    T* Next() { return Select(current_ ? current_->next : nullptr); }
    T* Prev() { return Select(current_ ? current_->prev : nullptr); }
    T* Current() const { return current_ ? current_->element : nullptr; }
    int32_t Count() const { return count_; }

    // 1 when the element is in the list (its node current), else 0 (no node current).
    int Find(const T* element) {
        for (current_ = first_; current_; current_ = current_->next)
            if (current_->element == element) return 1;
        return 0;
    }

    // Unlinks the element's node without deleting the element.
    int Remove(const T* element) {
        if (!Find(element)) return 0;
        DetachCurrent();
        return 1;
    }

    // Unlinks the current node without deleting its element.
    void DetachCurrent() {
        Node* node = current_;
        if (!node) return;
        current_ = node->next;
        Unlink(node);
        node->element = nullptr;
        delete node;
    }

    // Unlinks the current node; an owned element is deleted with it. The
    // following node becomes current (also when the element's destructor used
    // this list meanwhile, as long as that node is still in it).
    void RemoveCurrent() {
        Node* node = current_;
        if (!node) return;
        Node* following = node->next;
        Unlink(node);
        delete node;
        current_ = nullptr;
        for (Node* n = first_; n; n = n->next)
            if (n == following) current_ = n;
    }

    // Detaches every node from the last on; no element is deleted.
    void RemoveAll() {
        while (last_) {
            current_ = last_;
            DetachCurrent();
        }
        current_ = nullptr;
    }

    // Removes every node from the last on; owned elements are deleted. A node is
    // unlinked before its element goes, so an element's destructor may take
    // itself (or others) out of this list.
    void Clear() {
        while (last_) {
            Node* node = last_;
            Unlink(node);
            if (current_ == node) current_ = nullptr;
            delete node;
        }
        current_ = nullptr;
    }

private:
    T* Select(Node* node) {
        current_ = node;
        return Current();
    }

    void Unlink(Node* node) {
        if (node->prev) node->prev->next = node->next;
        else first_ = node->next;
        if (node->next) node->next->prev = node->prev;
        else last_ = node->prev;
        node->next = node->prev = nullptr;
        --count_;
    }

    int32_t count_ = 0;
    Node* first_ = nullptr;
    Node* current_ = nullptr;
    Node* last_ = nullptr;
};
