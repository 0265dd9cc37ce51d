// A list of untyped pointers over the tools library's Container. The list never
// deletes what it holds; the owner deletes the pointees first.
#pragma once

#include "platform/tools/container.h"

class PtrList : public Container {
public:
    PtrList() : Container(16, 16, 16) {}

    // The end when the position is CONTAINER_APPEND (or past the end).
    bool Insert(void* p, uint32_t pos = CONTAINER_APPEND) { return Container::Insert(p, pos); }
    bool Append(void* p) { return Container::Insert(p, CONTAINER_APPEND); }

    // Removes the pointer at a position, or the current one; nothing is deleted.
    void* Remove(uint32_t pos) { return Container::Remove(pos); }
    void* Remove() { return Container::Remove(); }
    void* RemoveCurrent() { return Container::Remove(); }
};
