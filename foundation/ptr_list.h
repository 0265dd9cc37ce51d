// A list of untyped pointers over the tools library's Container, positions from
// 0. It refers to what it holds and never deletes any of it, not even in its
// destructor or Clear: the owner deletes the pointees. It cannot be copied.
#pragma once

#include "platform/tools/container.h"

class PtrList : public Container {
public:
    PtrList() : Container(16, 16, 16) {}
    PtrList(const PtrList&) = delete;
    PtrList& operator=(const PtrList&) = delete;

    // The end when the position is CONTAINER_APPEND (or past the end).
    bool Insert(void* p, uint32_t pos = CONTAINER_APPEND) { return Container::Insert(p, pos); }
    bool Append(void* p) { return Container::Insert(p, CONTAINER_APPEND); }

    // Removes the pointer at a position, or the current one; nothing is deleted.
    void* Remove(uint32_t pos) { return Container::Remove(pos); }
    void* Remove() { return Container::Remove(); }
    void* RemoveCurrent() { return Container::Remove(); }
};
