// Module elements dragged between module editors, also of other open object
// bases: the payload "ZubModuleElement" names the elements by their registry
// ids (never by address), and a process-wide drag record says which object
// base they belong to while a drag runs. Outside a drag nothing is accepted.
//
// Payload (little-endian, behind the transfer's length word): the element
// count n, the source module's identity (its 1-based place in the object
// base's module list; not used by a drop), then n element ids; zeros pad it
// to the size of its transfer.
#pragma once

#include <cstdint>
#include <vector>

class Module;
class ModuleElement;
class ObjectBase;
class TransferArchive;

// What the running drag of module elements carries beside its payload.
struct ModuleElementDragRecord {
    ObjectBase* base = nullptr;   // the dragged elements' object base; none outside a drag
    bool copyable = false;        // every dragged element may be copied
};
ModuleElementDragRecord& GetModuleElementDragRecord();

// Sets the record for the length of a drag and clears its object base again.
class ModuleElementDragScope {
public:
    ModuleElementDragScope(ObjectBase* base, bool copyable);
    ~ModuleElementDragScope();
    ModuleElementDragScope(const ModuleElementDragScope&) = delete;
    ModuleElementDragScope& operator=(const ModuleElementDragScope&) = delete;
};

// Only user entries, comments, meta commands and preprocessor statements can
// be copied; classes, slots, instances, includes and datatypes cannot.
bool IsCopyableElementKind(int kind);

// Writes the payload of the elements of the source module; copyable tells
// whether every element may be copied. False (nothing to drag) for no
// elements or an element outside the source's object base registry.
bool WriteModuleElementPayload(const Module& source, const std::vector<ModuleElement*>& elements,
                               TransferArchive& archive, bool& copyable);

// Reads a whole payload against the object base the elements come from: the
// elements in payload order. False, with no elements, when the payload is
// damaged (counts that the bytes cannot hold, data after the ids), names an id
// twice, or names an id that is not a living element of a module of that
// object base.
bool ReadModuleElementPayload(TransferArchive& archive, ObjectBase& source, std::vector<ModuleElement*>& elements);

// The drop decision for a module of the target object base: a drag of module
// elements must be running (hasFormat: the drag server holds the format);
// a copy needs copyable elements; elements of another object base can only
// be copied (also by a moving drop, which copies and deletes the sources).
bool AcceptModuleElementDrop(bool hasFormat, const ModuleElementDragRecord& record, const ObjectBase* target,
                             uint16_t action);
// The same with the drag server and the process-wide record.
bool AcceptModuleElementDrop(const ObjectBase* target, uint16_t action);
