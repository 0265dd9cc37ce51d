// A stack of pointers; it owns its nodes, never the pointers.
#pragma once

class PtrStack {
public:
    PtrStack() = default;
    ~PtrStack() { Clear(); }
    PtrStack(const PtrStack&) = delete;
    PtrStack& operator=(const PtrStack&) = delete;

    int Push(void* pointer);          // 0, or -1 when no node could be made
    int Pop(void*& pointer);          // 0; null when empty
    int IsEmpty(bool& empty) const;   // 0
    bool IsEmpty() const { return top_ == nullptr; }
    void Clear();

private:
    struct Node {
        void* pointer;
        Node* below;
    };
    Node* top_ = nullptr;
};
