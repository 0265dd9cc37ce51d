// The definitions a source module holds for the slots of a class: method,
// constructor and destructor bodies, the bodies of message maps, dispatch maps,
// response tables and auto-class blocks, static data members, and the
// ObjectStore and OWL members that need a definition. Every line ends with CR LF.
#pragma once

#include <string>

class Slot;

// The slot's definition by the dispatch on its kind; slots that need none
// (pure and friend methods, ordinary data members, every slot of a library
// class) write nothing. Always true.
bool GenerateSlotDefinition(std::string& output, Slot& slot);

bool GenerateMethodDefinition(std::string& output, Slot& slot);
bool GenerateMapDefinition(std::string& output, Slot& slot);
bool GenerateOrdinaryMethod(std::string& output, Slot& slot);
bool GenerateConstructor(std::string& output, Slot& slot);
bool GenerateDestructor(std::string& output, Slot& slot);
bool GenerateDataDefinition(std::string& output, Slot& slot);

// Whether the slot's definition is a method's body (an ordinary method, a
// constructor or a destructor), which may stand in the class body instead.
bool DefinesMethodBody(const Slot& slot);
// Whether a method defined in its class's header has its body written in
// the class body: out of the class a word of its head would mean something
// else (a member template's parameter named like a type of its class; for a
// definition that follows its class with nothing but the class's member
// definitions between, a member the definition leaves unqualified, a macro a
// directive in the class defines or undefines, a word not read among the
// specifiers of an inline method) or a word the model cannot tell is found
// there (in a class with a base whose members it does not hold).
bool StaysInClass(Slot& slot);
// After a method's declaration without its ';' in the class body at `level`
// tabs: a constructor's initializer list and the body in its braces.
void WriteMethodBodyInClass(std::string& output, Slot& slot, int level);

// Adds the member initializer of a data slot with an initial value to the
// constructor's initializer list (nothing when the list initializes the member
// already); the first one generated is preceded by the marker line.
void AddSlotInitializer(std::string& list, Slot& slot, std::string& separator, bool& first);
// "IMPLEMENT_CASTABLE1( Shape, Object );" and its kin for the slot's class.
bool WriteImplementMacro(std::string& output, Slot& slot, const char* macro, bool withCount);
// The body between the body braces, indented by one tab.
void WriteMethodBody(std::string& output, const char* body);

// Whether the initializer list initializes the member: some whole-word
// occurrence of the name is followed (after white space) by '(' or '{'.
bool InitializesMember(const std::string& list, const char* name);
// The initial value as a member initializer takes it: a value given with its
// leading '=' loses it.
std::string InitializerValue(const char* initialValue);
