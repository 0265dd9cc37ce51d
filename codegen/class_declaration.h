// The C++ declaration of a model class as its header holds it: template line,
// head with base list, comment, braces, access labels and one declaration per
// slot, nested classes at a deeper indent. Every line ends with CR LF.
#pragma once

#include <string>

class InheritanceLink;
class ModelClass;
class Module;
class Slot;

// The class at `level` tabs; a library class writes nothing. Always true.
// With bodiesOf (the module of a file included inside a class body), the
// methods whose definitions that module holds are defined in the class body:
// a class nested in another cannot have them at the file's level.
bool GenerateClassDeclaration(std::string& output, ModelClass& cls, int level, const Module* bodiesOf = nullptr);
// One slot of a class body at `level` tabs.
bool GenerateSlotDeclaration(std::string& output, Slot& slot, int level, const Module* bodiesOf = nullptr);
// One entry of the base list ("public virtual Base< T >").
bool GenerateBaseClassEntry(std::string& output, const ModelClass& cls, const InheritanceLink& link);
// The slot's local datatype at `level` under the slot's name.
void GenerateLocalDatatype(std::string& output, Slot& slot, int level);
// The ObjectStore relationship macro of a slot with an inverse slot: the
// member declaration (indented), or with bodyOptions the body macro of the
// source file.
bool WriteObjectStoreRelationship(std::string& output, Slot& slot, bool bodyOptions, int level);

// The argument text of a framework macro method (DECLARE_DYNCREATE and its
// kin) under the object base's MFC or OWL support; false when the method is
// no such macro.
bool GetFrameworkMacroArguments(const Slot& slot, std::string& arguments);
