// The diagram side of the object base's diagram operations, installed into
// the model at start, and the qualified class lookup they include.
#pragma once

#include <cstdint>

class ModelClass;
class ObjectBase;

// Installs the diagram operations into the model and the graph label records
// into the object base file (idempotent).
void InstallDiagrams();
// Takes them out again (tests).
void UninstallDiagrams();

// The class of a possibly qualified name ("A::B", "::A", "T<int>"), missing
// classes created on the way as library classes (nested ones through a public
// slot of kind 25); with a subclass the inheritance is added when the result
// may be modified.
ModelClass* FindOrCreateQualifiedClass(ObjectBase* base, ModelClass* subclass, const char* name, bool isVirtual,
                                       int32_t access, const char* templateArguments);
