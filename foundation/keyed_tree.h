// Unbalanced binary search tree of item pointers with caller-supplied key and
// compare functions. It owns its nodes, never its items. Equal keys may occur;
// an inserted key equal to a present one goes to the left.
#pragma once

class KeyedTree {
public:
    using KeyOf = const void* (*)(const void* item);
    using Compare = int (*)(const void* keyA, const void* keyB);   // <0, 0, >0

    KeyedTree() = default;
    ~KeyedTree() { Clear(); }
    KeyedTree(const KeyedTree&) = delete;
    KeyedTree& operator=(const KeyedTree&) = delete;

    void SetCompare(Compare compare) { compare_ = compare; }
    void SetKeyOf(KeyOf keyOf) { keyOf_ = keyOf; }

    bool Insert(void* item);                          // always adds (false only without memory)
    void* Find(const void* key) const;                // the item found first on the path, or null
    bool Find(const void* key, void*& item) const;
    void Remove(const void* item);                    // one node with the item's key
    void Clear();                                     // frees every node, without recursion

    bool IsEmpty() const { return root_ == nullptr; }
    // The item at the root and at its children, for inspecting the shape.
    const void* RootItem() const { return root_ ? root_->item : nullptr; }
    const void* LeftItem(const void* item) const;
    const void* RightItem(const void* item) const;

private:
    struct Node {
        void* item;
        Node* left = nullptr;
        Node* right = nullptr;
    };
    Node** LinkFor(Node** from, const void* key) const;   // the empty link the insertion rule leads to
    const Node* FindNode(const void* key) const;

    Node* root_ = nullptr;
    Compare compare_ = nullptr;
    KeyOf keyOf_ = nullptr;
};
