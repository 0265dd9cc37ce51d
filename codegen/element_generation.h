// The C++ text of module elements: each element kind's piece of the generated
// file, with "\r\n" line ends. The elements themselves are object base data
// (model/module_element.h); what they generate is decided here by their kind.
#pragma once

#include <string>
#include <vector>

class MetaCommandElement;
class Module;
class ModuleElement;
class ObjectBase;

// Appends the element's text; false when it cannot be generated (a meta
// command outside 0 to 4, an instance without a class, a class declaration
// or slot definition without its class or slot).
bool GenerateElement(ModuleElement& element, std::string& output);
// What GenerateElement appends to an empty text.
std::string GetGeneratedText(ModuleElement& element);
// The element as a file included inside a class body holds it: its module's
// classes with their methods defined in them (their definitions are written
// there, not after them). False for what cannot stand in a class body:
// other definitions of members, instances and forward declarations.
bool GenerateElementInClassBody(ModuleElement& element, std::string& output);

// The meta commands: module comment, automatic includes, the datatype include
// and the forward declarations (plain or for POET).
void GenerateModuleComment(const MetaCommandElement& element, std::string& output);
void GenerateIncludes(const MetaCommandElement& element, std::string& output);
void GenerateDatatypeInclude(const MetaCommandElement& element, std::string& output);
void GenerateForwards(const MetaCommandElement& element, std::string& output, bool poet);

// A datatype as its text is made from it.
struct DatatypeTextSource {
    bool isTypedef = true;
    std::string definition;                 // typedef: the definition text
    std::string comment;                    // already expanded when the option asks for it
    std::vector<std::string> enumerators;   // enumeration: the element names in order
};
// The datatype's declaration at `level` tabs; an enumeration whose name is
// the name of unnamed elements (text 1132), alone or with a "_1", "_2", ...
// ending, is written without a name.
void GenerateDatatypeText(std::string& output, const DatatypeTextSource& datatype, int level, const char* name);

// An instance as its declaration and definition are made from it.
struct InstanceTextSource {
    std::string className;             // the class's qualified name
    bool isTemplate = false;
    std::string templateArguments;
    std::string name;
    std::string constructorArguments;  // definition only
    std::string comment;               // already expanded when the option asks for it
};
// "extern " (declaration only), class, "< args >" for a template, the name,
// " ( args )" for a definition with arguments (" = value" for arguments
// that begin with '='), ";" and the comment.
void GenerateInstanceText(std::string& output, const InstanceTextSource& instance, bool definition);

// The classes' parts of the meta commands: the "IMPLEMENTATION CLASS"
// comments of the classes implemented in the module (module comment), and the
// forward declarations of all classes in class-list order.
void AppendImplementationClassComments(std::string& output, ObjectBase& base, Module* module);
void AppendForwardDeclarations(std::string& output, ObjectBase& base, bool poet);

// One include line of a module (with "#ifndef"/"#endif" around it under smart
// includes); an include written with a name keeps it where it leads to the file.
void GenerateIncludeLines(std::string& output, const Module* included, const Module* includer, bool library,
                          bool smartIncludes, const std::string& written = std::string());
