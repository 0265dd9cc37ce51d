// The root's operations over classes, slots, datatypes and instances, as free
// functions of the object base; the root's own operations of these names
// forward to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/object_base_root.h"

class Datatype;
class Instance;
class ModelClass;
class Module;
class ObjectBase;
class Slot;

// The local datatype (slot of kind 17) of that name in the class.
Datatype* FindLocalDatatypeOf(ModelClass* cls, const char* name);
// The global datatype of that name.
Datatype* FindGlobalDatatypeIn(ObjectBase* base, const char* name);

// Entries of the list controls (names of at most 199 characters where they are
// copied out).
std::vector<ControlEntry> CollectClassEntriesOf(ObjectBase* base, bool onlyChangeable);
std::vector<ControlEntry> CollectInstanceEntriesOf(ObjectBase* base, bool onlyChangeable);
std::vector<ControlEntry> CollectDatatypeEntriesOf(ObjectBase* base, bool onlyChangeable, bool sorted);
std::vector<ControlEntry> CollectLocalDatatypeEntriesOf(ObjectBase* base);

// A module goes: every class implemented in it loses it (and is touched), and
// include slots naming it name none.
void ForgetModuleInClasses(ObjectBase* base, Module* module);
// Rename propagation over every class and then every global datatype.
void ReplaceTextInModel(ObjectBase* base, const char* find, const char* replacement, bool wholeWords, bool option);
// Every slot of every class whose maximum cardinality is one of the texts
// gets the new one.
void RewriteCardinalities(ObjectBase* base, const char* const* from, size_t count, const char* to);
// Every class of persistence choice `from` gets `to`.
void RewritePersistence(ObjectBase* base, int16_t from, int16_t to);
// The element list reader: the element of the named class (kind 2), of the
// slot at the 1-based position of the named class (3), of the named instance
// (4 declaration, 5 definition) or datatype (9) moves to the end of the
// module. Unknown names and positions are skipped.
void AttachModelElementByName(ObjectBase* base, int kind, const char* name, int32_t position, Module* module);
