/*
 * Implements a binary search tree over caller-supplied key and compare functions, plus the pointer
 * stack that lets the tree be freed without recursion. Insertion and removal work on links, the
 * addresses of child pointers, so the root needs no special case. Both functions must be set
 * before the first insert, and an item's key must not change while it is in the tree.
 */
#include "foundation/keyed_tree.h"

#include <new>

#include "foundation/ptr_stack.h"

// ---------------------------------------------------------------------------
// PtrStack

int PtrStack::Push(void* pointer) {
    Node* node = new (std::nothrow) Node{pointer, top_};
    if (!node) return -1;
    top_ = node;
    return 0;
}

// An empty stack also returns 0 and yields null, so only IsEmpty tells it from a stored null.
int PtrStack::Pop(void*& pointer) {
    pointer = nullptr;
    if (Node* node = top_) {
        pointer = node->pointer;
        top_ = node->below;
        delete node;
    }
    return 0;
}

int PtrStack::IsEmpty(bool& empty) const {
    empty = top_ == nullptr;
    return 0;
}

void PtrStack::Clear() {
    void* p;
    while (top_) Pop(p);
}

// ---------------------------------------------------------------------------
// KeyedTree

KeyedTree::Node** KeyedTree::LinkFor(Node** link, const void* key) const {
    while (*link) {
        Node* n = *link;
        // Equal keys go left, the side FindNode and Remove also rely on.
        link = compare_(keyOf_(n->item), key) < 0 ? &n->right : &n->left;
    }
    return link;
}

bool KeyedTree::Insert(void* item) {
    Node* node = new (std::nothrow) Node{item};
    if (!node) return false;
    *LinkFor(&root_, keyOf_(item)) = node;
    return true;
}

const KeyedTree::Node* KeyedTree::FindNode(const void* key) const {
    const Node* n = root_;
    while (n) {
        int c = compare_(key, keyOf_(n->item));
        if (c == 0) return n;
        n = c > 0 ? n->right : n->left;
    }
    return nullptr;
}

void* KeyedTree::Find(const void* key) const {
    const Node* n = FindNode(key);
    return n ? n->item : nullptr;
}

bool KeyedTree::Find(const void* key, void*& item) const {
    item = Find(key);
    return item != nullptr;
}

void KeyedTree::Remove(const void* item) {
    const void* key = keyOf_(item);
    Node** link = &root_;
    while (*link) {
        Node* n = *link;
        int c = compare_(key, keyOf_(n->item));
        if (c == 0) {
            if (n->left) {
                *link = n->left;
                // The right subtree's keys all exceed those on the left, so it lands at the left
                // subtree's rightmost end. Removing 5 with left child 3 (right child 4) and right
                // child 8 puts 3 in its place and 8 to the right of 4.
                if (n->right) *LinkFor(link, keyOf_(n->right->item)) = n->right;
            } else {
                *link = n->right;
            }
            delete n;
            return;
        }
        link = c > 0 ? &n->right : &n->left;
    }
}

void KeyedTree::Clear() {
    PtrStack stack;
    Node* n = root_;
    root_ = nullptr;
    for (;;) {
        while (n) {
            if (stack.Push(n) != 0) {
                // No memory for the walk: free this node's subtree the slow way.
                while (n) {
                    Node* left = n->left;
                    if (left) {
                        // Rotates the left child above n, needing no extra memory; once no left
                        // child remains, the node is freed and its right side follows.
                        n->left = left->right;
                        left->right = n;
                        n = left;
                    } else {
                        Node* right = n->right;
                        delete n;
                        n = right;
                    }
                }
                break;
            }
            n = n->left;
        }
        bool empty;
        stack.IsEmpty(empty);
        if (empty) break;
        void* p;
        stack.Pop(p);
        Node* popped = static_cast<Node*>(p);
        // Read before the delete; the left subtree is already gone.
        n = popped->right;
        delete popped;
    }
}

// Looks up by key, so among equal keys the node nearest the root answers.
const void* KeyedTree::LeftItem(const void* item) const {
    const Node* n = item ? FindNode(keyOf_(item)) : nullptr;
    return n && n->left ? n->left->item : nullptr;
}

const void* KeyedTree::RightItem(const void* item) const {
    const Node* n = item ? FindNode(keyOf_(item)) : nullptr;
    return n && n->right ? n->right->item : nullptr;
}
