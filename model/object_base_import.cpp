// What the source parser hands the object base outside class bodies:
// typedefs and enumerations, static member definitions, free functions and
// objects. All go into the module being imported (currentModule).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/datatype.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "platform/tools/direntry.h"

namespace {

// Null and all-blank texts both give an empty string. For two blanks, "int" and a line end, first
// is 2 and the last non-blank is 4, so 4 - 2 + 1 = 3 characters are kept.
std::string Trimmed(const char* text) {
    std::string s = text ? text : "";
    const char* blanks = " \t\r\n";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Cuts after the last "::", so Outer::Shape::Kind gives Kind.
std::string WithoutQualifier(const std::string& name) {
    const size_t cut = name.rfind("::");
    return cut == std::string::npos ? name : Trimmed(name.substr(cut + 2).c_str());
}

// The enumerators of an enumeration body: split at the commas outside
// brackets, each trimmed; empty ones (a trailing comma) are left out.
void SetEnumerators(Datatype& datatype, const char* elements) {
    // The new list replaces the old one, so importing an enumeration again does not double its
    // enumerators.
    datatype.GetElements().DeleteAll();
    const std::string text = elements ? elements : "";
    // The enumerators split at the commas outside brackets, comments and
    // literals; a line comment after a comma, on the same line, stays with
    // the enumerator before it.
    std::vector<std::string> parts;
    // Commas split only at depth 0: in A = F(1, 2), B the first comma is at depth 1 and stays in
    // the text, the second ends the enumerator.
    int depth = 0;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            const bool line = text[i + 1] == '/';
            size_t end = line ? text.find('\n', i) : text.find("*/", i + 2);
            // An unclosed comment runs to the end of the text. A line comment stops before its
            // line break, which is then read as an ordinary character; a block comment takes its
            // closing mark along.
            end = end == std::string::npos ? text.size() : (line ? end : end + 2);
            current += text.substr(i, end - i);
            // The loop's own increment then lands on the first character after the comment.
            i = end - 1;
            continue;
        }
        if (c == '"' || c == '\'') {
            // A backslash skips the character after it, so an escaped quote does not end the
            // literal. That step can pass the end of the text, which the min below puts right. A
            // line break ends an unclosed literal.
            size_t end = i + 1;
            while (end < text.size() && text[end] != c && text[end] != '\n') end += text[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, text.size());
            current += text.substr(i, end - i);
            i = end - 1;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') ++depth;
        // A stray closing bracket must not take the depth below 0, or the commas after it would no
        // longer split.
        if ((c == ')' || c == ']' || c == '}') && depth > 0) --depth;
        if (c == ',' && depth == 0) {
            parts.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    // The last enumerator has no comma after it.
    parts.push_back(current);
    // Splitting "A, // first" and "B" on the next line gives the parts "A" and "// first", line
    // break, "B". The comment moves back, leaving "A // first" and "B". After a trailing comma the
    // part becomes empty and is dropped below.
    for (size_t i = 1; i < parts.size(); ++i) {
        std::string& part = parts[i];
        const size_t first = part.find_first_not_of(" \t");
        if (first == std::string::npos || part.compare(first, 2, "//") != 0) continue;
        const size_t end = part.find('\n', first);
        std::string comment = part.substr(first, end == std::string::npos ? std::string::npos : end - first);
        while (!comment.empty() && (comment.back() == '\r' || comment.back() == ' ')) comment.pop_back();
        parts[i - 1] = Trimmed(parts[i - 1].c_str()) + " " + comment;
        part = end == std::string::npos ? std::string() : part.substr(end + 1);
    }
    for (const std::string& part : parts) {
        const std::string name = Trimmed(part.c_str());
        if (!name.empty()) datatype.AppendElement(name.c_str());
    }
}

// The kind-17 slot of that name still waiting in the old slots, taken out of
// them and moved to the end of its class.
Slot* TakeOldLocalDatatypeSlot(ModelClass* cls, const std::string& name, IndexedRefList* oldSlots) {
    // Null means there is no earlier state of the class to reuse, and the caller makes a new slot.
    if (!oldSlots) return nullptr;
    for (Slot* slot : oldSlots->Items<Slot>()) {
        if (slot->GetKind() != SlotDatatype || std::strcmp(slot->GetName().GetStr(), name.c_str()) != 0) continue;
        // Changes the list being walked, which is allowed only because the function returns
        // without taking another step.
        oldSlots->Remove(slot);
        IndexedList& slots = cls->GetSlotList();
        // Seek makes the slot the current entry, which RemoveCurrent then takes out. Appending it
        // again makes the slots follow the order in which the declarations are read, while the
        // slot object itself stays the same.
        if (slots.Seek(slot)) {
            slots.RemoveCurrent();
            slots.Append(slot);
        }
        return slot;
    }
    return nullptr;
}

}  // namespace

// Makes the typedef or updates the datatype already found under that name, whatever its kind was.
// Returns null only for an empty name; a datatype that may not be modified comes back unchanged,
// so a result does not prove that the definition was taken over.
Datatype* ObjectBaseRoot::ImportTypedef(const char* definition, const char* name) {
    const std::string n = Trimmed(name);
    const std::string d = Trimmed(definition);
    if (n.empty()) return nullptr;
    Datatype* datatype = FindDatatype(n.c_str());
    if (!datatype) {
        datatype = new Datatype(AsObjectBase(), currentModule);
        datatype->SetKind(DatatypeTypedef);
        datatype->SetDefinition(d.c_str());
        // Only a new datatype takes the library mark; an existing one keeps the mark it has.
        datatype->SetLibraryType(ObjectBaseParser::IsImportAsLibrary());
        GetDatatypeList().Append(datatype);
        datatype->SetName(n.c_str());
        AsObjectBase()->NotifyDatatypeChanged(datatype, false);
        return datatype;
    }
    if (!datatype->MayModify()) return datatype;
    datatype->SetKind(DatatypeTypedef);
    // The datatype may have been an enumeration until now, and a typedef must not keep its
    // enumerators.
    datatype->GetElements().DeleteAll();
    datatype->SetDefinition(d.c_str());
    datatype->SetName(n.c_str());
    if (currentModule) datatype->MoveToEnd(currentModule);
    datatype->Touch();
    return datatype;
}

// Follows the same path as ImportTypedef, with the enumerators in place of the definition: null
// for an empty name, the unchanged datatype when it may not be modified.
Datatype* ObjectBaseRoot::ImportEnumeration(const char* name, const char* elements) {
    const std::string n = Trimmed(name);
    if (n.empty()) return nullptr;
    Datatype* datatype = FindDatatype(n.c_str());
    if (!datatype) {
        datatype = new Datatype(AsObjectBase(), currentModule);
        datatype->SetKind(DatatypeEnumeration);
        SetEnumerators(*datatype, elements);
        datatype->SetLibraryType(ObjectBaseParser::IsImportAsLibrary());
        GetDatatypeList().Append(datatype);
        datatype->SetName(n.c_str());
        AsObjectBase()->NotifyDatatypeChanged(datatype, false);
        return datatype;
    }
    if (!datatype->MayModify()) return datatype;
    datatype->SetKind(DatatypeEnumeration);
    // Clears what a former typedef of this name left behind.
    datatype->SetDefinition("");
    SetEnumerators(*datatype, elements);
    datatype->SetName(n.c_str());
    if (currentModule) datatype->MoveToEnd(currentModule);
    datatype->Touch();
    return datatype;
}

// The typedef lives in a slot of the class rather than in the global list. Unlike ImportTypedef it
// returns null when modification is not allowed, here judged by the class. A slot still in
// oldSlots is reused and taken out of that list, so a second declaration of the name cannot take
// it again.
Datatype* ObjectBaseRoot::ImportLocalTypedef(ModelClass* cls, uint32_t access, const char* definition,
                                             const char* name, IndexedRefList* oldSlots) {
    const std::string n = WithoutQualifier(Trimmed(name));
    if (!cls || n.empty() || !cls->MayModify()) return nullptr;
    Slot* slot = TakeOldLocalDatatypeSlot(cls, n, oldSlots);
    if (!slot) slot = new Slot(cls);
    slot->SetKind(SlotDatatype);
    slot->SetName(n.c_str());
    slot->SetAccess(access);
    Datatype* datatype = slot->GetLocalDatatype();
    if (!datatype) return nullptr;
    datatype->SetKind(DatatypeTypedef);
    datatype->GetElements().DeleteAll();
    datatype->SetDefinition(Trimmed(definition).c_str());
    datatype->SetName(n.c_str());
    slot->Changed(true);
    return datatype;
}

// Works as ImportLocalTypedef does, slot reuse included, but fills in enumerators and empties the
// definition.
Datatype* ObjectBaseRoot::ImportLocalEnumeration(ModelClass* cls, uint32_t access, const char* name,
                                                 const char* elements, IndexedRefList* oldSlots) {
    const std::string n = WithoutQualifier(Trimmed(name));
    if (!cls || n.empty() || !cls->MayModify()) return nullptr;
    Slot* slot = TakeOldLocalDatatypeSlot(cls, n, oldSlots);
    if (!slot) slot = new Slot(cls);
    slot->SetKind(SlotDatatype);
    slot->SetName(n.c_str());
    slot->SetAccess(access);
    Datatype* datatype = slot->GetLocalDatatype();
    if (!datatype) return nullptr;
    datatype->SetKind(DatatypeEnumeration);
    datatype->SetDefinition("");
    SetEnumerators(*datatype, elements);
    datatype->SetName(n.c_str());
    slot->Changed(true);
    return datatype;
}

// For "int Counter::total = 5;" this finds the class Counter, then its data slot total, and stores
// "5". The slot must exist already from the class body: null tells the caller that nothing was
// stored, because the class or slot is unknown or the class may not be modified.
Slot* ObjectBaseRoot::ImportStaticMemberDefinition(const char* className, const char* memberName,
                                                   const char* initialValue) {
    const std::string member = WithoutQualifier(Trimmed(memberName));
    ModelClass* cls = FindClass(Trimmed(className).c_str());
    if (!cls || !cls->MayModify()) return nullptr;
    Slot* slot = cls->FindDataSlot(member.c_str());
    if (!slot) return nullptr;
    slot->SetInitialValue(Trimmed(initialValue).c_str(), false);
    // The module that defines a static member also becomes the source module of the class.
    if (currentModule) {
        slot->MoveDefinition(currentModule);
        cls->SetSourceModule(currentModule);
    }
    return slot;
}

// Stores the declaration as text in the current module, rebuilt from its parsed pieces. False
// means one thing only: it is really an object definition, and nothing was stored. True is also
// the answer without a current module, where nothing is stored either.
bool ObjectBaseRoot::ImportFreeDeclaration(const char* name, const char* type, const char* parameters,
                                           const char* body, bool isExtern, const char* linkage, bool isInline,
                                           bool isTemplate, const char* templateParameters,
                                           const char* classTemplateArguments, bool hasThrow,
                                           const char* throwList, bool isConst, bool hasSemicolon) {
    const std::string n = Trimmed(name);
    const std::string t = Trimmed(type);
    const std::string b = Trimmed(body);
    if (!currentModule) return true;
    // A bodiless declaration in a source module whose type is a class defines
    // an object of the class.
    if (b.empty() && FindClass(t.c_str())) {
        // "Shape s(3);" in a .cpp file is an object and gives false. In files whose extension
        // starts with h, in either case, the same text is taken as a function declaration.
        const String extension = DirEntry(currentModule->GetFileName().AsString()).GetExtension().Lower();
        if (extension.GetChar(0) != 'h') return false;
    }
    std::string typePart = isInline ? "inline " : "";
    typePart += t;
    const std::string arguments = Trimmed(classTemplateArguments);
    if (!arguments.empty()) typePart += "<" + arguments + ">";
    // Without a return type, "inline " would otherwise bring a second blank before the name.
    typePart = Trimmed(typePart.c_str());
    std::string text;
    if (isExtern) {
        text += "extern ";
        const std::string l = Trimmed(linkage);
        if (!l.empty()) text += l + " ";
    }
    if (isTemplate) text += "template <" + Trimmed(templateParameters) + "> ";
    if (!typePart.empty()) text += typePart + " ";
    // The pieces must be added in C++ order. An extern int f with parameter "int a" and a
    // semicolon becomes "extern int f(int a);" and a line end.
    text += n + "(" + Trimmed(parameters) + ")";
    if (isConst) text += " const";
    if (hasThrow) text += " throw(" + Trimmed(throwList) + ")";
    // An empty body ('{}') is a body still: only none makes a declaration.
    if (!body || !*body) {
        if (hasSemicolon) text += ";";
        text += "\r\n";
    } else {
        text += "\r\n{\r\n" + b + "\r\n}\r\n";
    }
    auto* element = new UserEntryElement(currentModule);
    element->SetText(text.c_str());
    element->SetMarked(false);
    return true;
}
