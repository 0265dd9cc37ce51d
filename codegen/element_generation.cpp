/*
 * Turns the elements of a module into source text, appended to a string with CR LF line ends.
 * GenerateElement picks the writer by the element's kind; GenerateElementInClassBody first settles
 * what cannot stand inside a class and passes the rest on to it. The writers near the end take
 * plain sources of strings and flags, which the element functions fill from the model, so layout
 * is kept apart from model lookups. A true result means the element was dealt with, even when it
 * wrote nothing. Blocks opened with a "// @@" marker are closed with "// @@End".
 */
#include "codegen/element_generation.h"

#include <vector>

#include "codegen/class_declaration.h"
#include "codegen/generation_support.h"
#include "codegen/slot_definition.h"
#include "codegen/template_variables.h"
#include "cpptext/comment_format.h"
#include "cpptext/text_utils.h"
#include "foundation/indexed_list.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "services/text_loader.h"

namespace {

using codegen::GuardEndMarkers;
using codegen::ReplacesCommentVariables;
using codegen::SmartIncludes;
using codegen::Tabs;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text without blanks, tabs, CR and LF at both ends.
std::string Trimmed(const char* text) {
    // A null pointer becomes an empty text here, since a string_view must not be built from null.
    std::string_view v(text ? text : "");
    while (!v.empty() && IsBlank(v.front())) v.remove_prefix(1);
    while (!v.empty() && IsBlank(v.back())) v.remove_suffix(1);
    return std::string(v);
}

bool GenerateUserEntry(const UserEntryElement& element, std::string& output) {
    const bool marked = element.IsMarked();
    if (marked) output += "// @@UserEntry\r\n";
    std::string text = Trimmed(element.GetText().GetStr());
    // Text between markers goes through GuardEndMarkers, because the "// @@End" written below has
    // to be the line that closes the block. Unmarked text has no such line and is written as it
    // is.
    output += marked ? GuardEndMarkers(text) : text;
    output += "\r\n";
    if (marked) output += "// @@End\r\n";
    return true;
}

bool GenerateComment(const CommentElement& element, std::string& output) {
    const char* text = element.GetText().GetStr();
    // A block comment would end at a "*/" of its own text.
    if (element.IsLineComment() || std::strstr(text, "*/")) {
        FormatComment(output, text, false, 0, false);
        return true;
    }
    output += "/* ";
    output += WrapCommentText(text, true, CommentWidth).GetStr();
    output += " */\r\n";
    return true;
}

// An unknown command gives false, while a known one gives true even if its block stays empty.
bool GenerateMetaCommand(const MetaCommandElement& element, std::string& output) {
    switch (element.GetCommand()) {
        case MetaModuleComment: GenerateModuleComment(element, output); return true;
        case MetaIncludes: GenerateIncludes(element, output); return true;
        case MetaDatatypeInclude: GenerateDatatypeInclude(element, output); return true;
        case MetaForwards: GenerateForwards(element, output, false); return true;
        case MetaPoetForwards: GenerateForwards(element, output, true); return true;
        default: return false;
    }
}

bool GeneratePreprocessor(const PreprocessorElement& element, std::string& output) {
    output += codegen::DirectiveLines(element.GetStatement().GetStr());
    return true;
}

bool GenerateInclude(const IncludeModuleElement& element, std::string& output) {
    Module* included = element.GetIncludedModule();
    // An include without a module writes nothing and still counts as done.
    if (!included) return true;
    GenerateIncludeLines(output, included, element.GetModule(), element.IsLibraryInclude(),
                         SmartIncludes(element.GetObjectBase()), element.GetWrittenName());
    return true;
}

// An instance's declaration or definition; false without a class.
bool GenerateInstance(std::string& output, Instance* instance, ObjectBase* base, bool definition) {
    ModelClass* cls = instance ? instance->GetClass() : nullptr;
    if (!cls) return false;
    InstanceTextSource source;
    source.className = cls->GetQualifiedName().GetStr();
    source.isTemplate = cls->IsTemplate();
    source.templateArguments = instance->GetTemplateParameters().GetStr();
    source.name = instance->GetName().GetStr();
    source.constructorArguments = instance->GetConstructorParameters().GetStr();
    StringI comment(instance->GetComment());
    // The variables are expanded in the local string, just before it goes into the source.
    if (!comment.IsEmpty() && ReplacesCommentVariables(base)) ExpandTemplateForInstance(comment, instance);
    source.comment = comment.GetStr();
    GenerateInstanceText(output, source, definition);
    return true;
}

bool GenerateDatatype(const DatatypeElement& element, std::string& output) {
    Datatype* datatype = element.GetDatatype();
    // A missing datatype or a library type needs no text here, which is not a failure.
    if (!datatype || datatype->IsLibraryType()) return true;
    codegen::AppendDatatype(output, *datatype, 0, datatype->GetName().GetStr());
    return true;
}

}  // namespace

// The casts are unchecked, so an element's GetKind must agree with its real type. A class or slot
// element that has lost its class or slot gives false.
bool GenerateElement(ModuleElement& element, std::string& output) {
    switch (element.GetKind()) {
        case ElementUserEntry: return GenerateUserEntry(static_cast<UserEntryElement&>(element), output);
        case ElementComment: return GenerateComment(static_cast<CommentElement&>(element), output);
        case ElementMetaCommand: return GenerateMetaCommand(static_cast<MetaCommandElement&>(element), output);
        case ElementPreprocessor: return GeneratePreprocessor(static_cast<PreprocessorElement&>(element), output);
        case ElementIncludeModule: return GenerateInclude(static_cast<IncludeModuleElement&>(element), output);
        case ElementInstanceDeclaration:
            return GenerateInstance(output, static_cast<InstanceDeclarationElement&>(element).GetInstance(),
                                    element.GetObjectBase(), false);
        case ElementInstanceDefinition:
            return GenerateInstance(output, static_cast<InstanceDefinitionElement&>(element).GetInstance(),
                                    element.GetObjectBase(), true);
        case ElementDatatype: return GenerateDatatype(static_cast<DatatypeElement&>(element), output);
        case ElementClassDeclaration: {
            ModelClass* cls = static_cast<ClassDeclarationElement&>(element).GetClass();
            return cls && GenerateClassDeclaration(output, *cls, 0);
        }
        case ElementSlotDefinition: {
            Slot* slot = static_cast<SlotDefinitionElement&>(element).GetSlot();
            return slot && GenerateSlotDefinition(output, *slot);
        }
        default: return false;
    }
}

// Writes an element of a file that is included inside a class body. False means that the element
// has no valid form there; nothing has been added to the output in the cases refused here.
bool GenerateElementInClassBody(ModuleElement& element, std::string& output) {
    Module* module = element.GetModule();
    switch (element.GetKind()) {
        case ElementInstanceDeclaration:
        // At class scope "extern" is not allowed, and a definition would turn into a data member.
        case ElementInstanceDefinition: return false;
        case ElementMetaCommand: {
            const uint32_t command = static_cast<MetaCommandElement&>(element).GetCommand();
            // Inside a class body "class A;" would declare a nested class A instead of naming the
            // one outside.
            if (command == MetaForwards || command == MetaPoetForwards) return false;
            break;
        }
        case ElementClassDeclaration: {
            ModelClass* cls = static_cast<ClassDeclarationElement&>(element).GetClass();
            // Passing the module makes the declaration write the bodies of the methods defined in
            // this file, which the slot definitions below rely on.
            return cls && GenerateClassDeclaration(output, *cls, 0, module);
        }
        case ElementSlotDefinition: {
            // A method body of a class declared here is in the class; a
            // definition that writes nothing stays so.
            Slot* slot = static_cast<SlotDefinitionElement&>(element).GetSlot();
            ModelClass* owner = slot ? slot->GetOwnerClass() : nullptr;
            // True without any output: the body is already in the class declaration, and writing
            // it again would define the method twice.
            if (owner && owner->GetHeaderModule(true) == module && DefinesMethodBody(*slot)) return true;
            // The text is generated just to see whether there is any. A slot definition that would
            // write something cannot stand here, so it gives false and the text is dropped.
            return slot && GetGeneratedText(element).empty();
        }
        default: break;
    }
    return GenerateElement(element, output);
}

// The result of GenerateElement is ignored, so an empty string can mean either a failure or an
// element with nothing to write.
std::string GetGeneratedText(ModuleElement& element) {
    std::string text;
    GenerateElement(element, text);
    return text;
}

// Writes the heading with the module's name, the module's comment, the comments of the classes
// implemented in it and then an empty line. Without a module nothing is written.
void GenerateModuleComment(const MetaCommandElement& element, std::string& output) {
    Module* module = element.GetModule();
    if (!module) return;
    ObjectBase* base = element.GetObjectBase();
    StringI heading("MODULE: ");
    heading += module->GetName();
    FormatComment(output, heading.GetStr(), false, 0, false);
    StringI comment(module->GetComment());
    // A blank stands in for a missing comment, so that the steps below start from a text that is
    // not empty.
    if (comment.IsEmpty()) comment = " ";
    if (ReplacesCommentVariables(base)) ExpandTemplateForModule(comment, module);
    FormatComment(output, comment.GetStr(), true, 0, false);
    if (base) AppendImplementationClassComments(output, *base, module);
    output += "\r\n";
}

// Builds the include block from what the elements themselves ask for. The markers are written even
// if no include is needed.
void GenerateIncludes(const MetaCommandElement& element, std::string& output) {
    output += "// @@Includes\r\n";
    if (Module* module = element.GetModule()) {
        ObjectBase* base = element.GetObjectBase();
        IndexedRefList needed;
        // Each element adds the modules it needs to one shared list, which is complete before the
        // first line is written.
        for (ModuleElement* e : module->GetElements().Items<ModuleElement>()) e->CollectIncludeModules(needed);
        // HasGlobalTypesModule is asked first because GetGlobalTypesModule makes the module when
        // there is none, and writing includes must not do that.
        Module* globalTypes = base && base->HasGlobalTypesModule() ? base->GetGlobalTypesModule() : nullptr;
        for (Module* included : needed.Items<Module>()) {
            // A module does not include itself, and the global types module has a block of its
            // own, written by GenerateDatatypeInclude.
            if (included == module || included == globalTypes) continue;
            GenerateIncludeLines(output, included, module, included->IsLibrary(), SmartIncludes(base));
        }
    }
    output += "// @@End\r\n";
}

void GenerateDatatypeInclude(const MetaCommandElement& element, std::string& output) {
    output += "// @@DatatypeInclude\r\n";
    if (ObjectBase* base = element.GetObjectBase()) {
        // Here the module may be made by the call. GenerateCode has it made before listing the
        // files, so that the file named in this include is offered as well.
        if (Module* globalTypes = base->GetGlobalTypesModule())
            GenerateIncludeLines(output, globalTypes, element.GetModule(), globalTypes->IsLibrary(),
                                 SmartIncludes(base));
    }
    output += "// @@End\r\n";
}

void GenerateForwards(const MetaCommandElement& element, std::string& output, bool poet) {
    output += poet ? "// @@POETForwards\r\n" : "// @@Forwards\r\n";
    if (ObjectBase* base = element.GetObjectBase()) AppendForwardDeclarations(output, *base, poet);
    output += "// @@End\r\n";
}

namespace {

// Where the line comment of the text begins (outside literals), or npos.
size_t LineCommentAt(const std::string& text) {
    // Scans from left to right and jumps over literals and block comments. In B = '"' // q the
    // literal covers positions 4 to 6, so the quote inside it opens nothing and the result is 8.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. A literal that is not closed runs to the end of the text, and the result is
            // npos.
            size_t end = i + 1;
            while (end < text.size() && text[end] != c) end += text[end] == '\\' ? 2 : 1;
            i = end;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            if (end == std::string::npos) return std::string::npos;
            i = end + 1;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') return i;
    }
    return std::string::npos;
}

// An enumerator's text without lines after its code.
void SplitEnumeratorCode(const std::string& text, std::string& before, std::string& code, std::string& comment) {
    // Only the last line is split into code and comment; earlier lines go to before unchanged.
    // From "// one", a line break and "A = 1 // x" come before "// one" with its line break, code
    // "A = 1" and comment "// x". The strings before and comment are set only when found, so the
    // caller must pass them empty.
    std::string lastLine = text;
    const size_t lineBreak = text.rfind('\n');
    if (lineBreak != std::string::npos) {
        before = text.substr(0, lineBreak + 1);
        lastLine = text.substr(lineBreak + 1);
    }
    const size_t at = LineCommentAt(lastLine);
    code = lastLine.substr(0, at);
    if (at != std::string::npos) comment = lastLine.substr(at);
    while (!code.empty() && (code.back() == ' ' || code.back() == '\t' || code.back() == '\r')) code.pop_back();
    code.erase(0, code.find_first_not_of(" \t"));
    while (!comment.empty() && (comment.back() == ' ' || comment.back() == '\r')) comment.pop_back();
}

// Whether the line holds a preprocessor directive, or only a comment.
bool DirectiveOrCommentLine(const std::string& line) {
    // A blank line counts as well, and SplitEnumerator sorts those out with its own test. A line
    // that starts with a block comment is taken as code.
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#' || LineCommentAt(line) == first;
}

// An enumerator as imported: the lines before its last (comment lines), the
// code of its last line and that line's comment. Directive and comment lines
// on their own after the code ('B' '#if X' of 'A , B' '#if X' ', C' '#endif',
// 'B' '// note' of ', B' '// note' ', C') come after its comma, a directive
// with the lines its backslashes continue.
void SplitEnumerator(const std::string& text, std::string& before, std::string& code, std::string& comment,
                     std::string& after) {
    // For "B", a line break and "// note", the first line sets codeEnd to 1 and the second sets
    // own, so rest becomes "B" and after becomes "// note".
    size_t codeEnd = 0;   // the line end after the last line of code
    bool own = false;     // a directive or comment line after the code
    bool continued = false;
    for (size_t from = 0; from < text.size();) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        while (!line.empty() && line.back() == '\r') line.pop_back();
        const bool blank = line.find_first_not_of(" \t") == std::string::npos;
        const bool ownLine = continued || DirectiveOrCommentLine(line);
        // A line ending in a backslash carries on into the next, which then belongs to it even if
        // it looks like code. The test for blank also keeps back() off an empty line.
        continued = ownLine && !blank && line.back() == '\\';
        if (!ownLine) {
            codeEnd = end;
            // Code after a directive takes that directive back: in "A", "#if X", "B" the first two
            // lines end up in before, and after stays empty.
            own = false;
        } else if (!blank) {
            own = true;
        }
        from = end + 1;
    }
    std::string rest = text;
    // A line of code has at least one character, so codeEnd is 0 only when there was none. Such a
    // text stays whole, and a closing "#endif" then comes out as the code, which the inline form
    // of GenerateDatatypeText looks for.
    if (own && codeEnd > 0) {
        after = text.substr(codeEnd + 1);
        rest = text.substr(0, codeEnd);
    }
    SplitEnumeratorCode(rest, before, code, comment);
}

// Each line of the text trimmed and written with the indent, CR LF after it.
std::string IndentLines(const std::string& text, const std::string& indent) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        const size_t first = line.find_first_not_of(" \t\r");
        const size_t last = line.find_last_not_of(" \t\r");
        if (first != std::string::npos) out += indent + line.substr(first, last - first + 1) + "\r\n";
        at = end + 1;
    }
    return out;
}

}  // namespace

// Writes a typedef, a named enumeration with one enumerator to a line, or an unnamed one in a
// single line as far as comments and directives allow. A null name is taken as empty.
void GenerateDatatypeText(std::string& output, const DatatypeTextSource& datatype, int level, const char* name) {
    std::string indent = Tabs(level);
    KeywordMacroTable& keywords = GetKeywordMacroTable();
    const char* typeName = name ? name : "";
    // The definition is written as it stands after the keyword, so the name passed in plays no
    // part in this form.
    if (datatype.isTypedef) {
        output += indent;
        output += keywords.GetText(KeywordTypedef);
        output += " ";
        output += datatype.definition;
        output += ";";
        if (!datatype.comment.empty()) {
            output += " ";
            FormatComment(output, datatype.comment.c_str(), true, level + 1, true);
        } else {
            output += "\r\n\r\n";
        }
        return;
    }
    // The import names enumerations without a name text 1132, made unique
    // with "_1", "_2", ...: none of these names is written.
    const bool named = !IsBaseOrSuffixedName(typeName, LoadResText(1132).GetStr());
    output += indent;
    output += keywords.GetText(KeywordEnum);
    if (named) {
        output += " ";
        output += typeName;
    }
    if (!datatype.comment.empty()) {
        output += " ";
        FormatComment(output, datatype.comment.c_str(), true, level + 1, true);
    } else {
        output += named ? "\r\n" : " ";
    }
    // With "enum" as the keyword text and the enumerators A and B, the inline form gives "enum {
    // A, B };". The named form opens its brace on a line of its own.
    if (named) output += indent + "{\r\n";
    else output += "{";
    size_t count = datatype.enumerators.size();
    bool lineOpen = false;   // the inline form's line ends in a line comment
    for (size_t i = 0; i < count; ++i) {
        // The last entry gets no comma, whether it is an enumerator or just directive lines.
        bool last = i + 1 == count;
        // An enumerator's own comment lines come first, its trailing line
        // comment after its comma, so neither swallows code.
        std::string code, comment, before, after;
        SplitEnumerator(datatype.enumerators[i], before, code, comment, after);
        if (named) {
            output += before.empty() ? std::string() : IndentLines(before, indent + "\t");
            // The comma goes between code and comment: "A = 1 // one" becomes "A = 1, // one". Put
            // after the comment, it would be part of it.
            output += indent + "\t" + code + (last ? "" : ",");
            output += comment.empty() ? "\r\n" : " " + comment + "\r\n";
            output += IndentLines(after, indent + "\t");
        } else {
            // Directive lines with no enumerator after them ('A,' '#endif'
            // '}'): on lines of their own.
            if (code.rfind("#", 0) == 0) {
                if (!lineOpen) output += "\r\n";
                else output.resize(output.size() - indent.size());
                output += IndentLines(before + code + (comment.empty() ? "" : " " + comment), indent + "\t");
                lineOpen = true;
                continue;
            }
            // Lines before the enumerator may be directives or line comments, so the current line
            // is ended first and the code starts on a fresh one.
            if (!before.empty()) {
                output += "\r\n" + IndentLines(before, indent + "\t");
                lineOpen = false;
            }
            output += " " + code;
            if (!last) output += ",";
            // The line has to end after a line comment, or the next enumerator or the closing
            // brace would be commented out.
            if (!comment.empty()) output += " " + comment + "\r\n" + indent;
            lineOpen = !comment.empty();
            // Directive lines after it: on lines of their own, as those
            // before an enumerator are.
            if (!after.empty()) {
                if (!lineOpen) output += "\r\n";
                else output.resize(output.size() - indent.size());
                output += IndentLines(after, indent + "\t");
                lineOpen = true;
            }
        }
    }
    // After a line end the closing brace needs the indent of its level. Where the output already
    // ends in that indent, the test fails and it is not added twice.
    if (!named && output.size() >= 2 && output.compare(output.size() - 2, 2, "\r\n") == 0) output += indent;
    output += named ? indent + "};\r\n" : std::string(lineOpen ? "};\r\n\r\n" : " };\r\n\r\n");
}

// Constructor arguments are written for a definition only. With class Counter, name c and
// arguments 5, the declaration is "extern Counter c;" and the definition "Counter c ( 5 );".
void GenerateInstanceText(std::string& output, const InstanceTextSource& instance, bool definition) {
    if (!definition) output += "extern ";
    output += instance.className;
    // The blank before ">" keeps arguments that end in ">" themselves from forming ">>", which
    // older compilers read as a shift.
    if (instance.isTemplate) output += "< " + instance.templateArguments + " >";
    output += " " + instance.name;
    // An initializer written with its '=' ("= T()") stands as it is.
    const std::string& arguments = instance.constructorArguments;
    // Reading the first character of an empty string is defined and gives a null character, so the
    // test for empty can come second. Without arguments no parentheses are written, as "T x ( );"
    // would declare a function.
    if (definition && arguments[0] == '=') output += " " + arguments;
    else if (definition && !arguments.empty()) output += " ( " + arguments + " )";
    output += ";";
    if (!instance.comment.empty()) FormatComment(output, instance.comment.c_str(), true, 1, true);
    else output += "\r\n";
}

void GenerateIncludeLines(std::string& output, const Module* included, const Module* includer, bool library,
                          bool smartIncludes, const std::string& written) {
    // Without a module nothing is written, not even the guard lines.
    if (!included) return;
    // The test around the include spares the compiler from opening the file again. It works as
    // long as the included file defines the name given by GetIncludeBlockerName.
    if (smartIncludes) {
        output += "#ifndef ";
        output += included->GetIncludeBlockerName().GetStr();
        output += "\r\n";
    }
    output += library ? "#include <" : "#include \"";
    // The library flag chooses the delimiters and is also passed on to the name lookup, so both
    // follow the same form.
    output += included->GetIncludeName(includer, written, library).GetStr();
    output += library ? ">\r\n" : "\"\r\n";
    if (smartIncludes) output += "#endif\r\n";
}

void AppendImplementationClassComments(std::string& output, ObjectBase& base, Module* module) {
    // A copy: expanding a comment may give other classes modules.
    const std::vector<ModelClass*> classes = base.ClassesImplementedIn(module);
    for (ModelClass* cls : classes) {
        // Checked again for each class, because the list was taken before the loop and an
        // expansion in an earlier round may have changed which module a class belongs to.
        if (cls->GetSourceModule(false) != module) continue;
        StringI heading("IMPLEMENTATION CLASS: ");
        heading += cls->GetQualifiedName();
        FormatComment(output, heading.GetStr(), true, 0, false);
        StringI comment(cls->GetImplementationComment());
        if (comment.IsEmpty()) comment = " ";
        if (base.GetReplaceCommentVariables()) ExpandTemplateForClass(comment, cls);
        FormatComment(output, comment.GetStr(), true, 0, false);
    }
}

// Goes through the base's whole class list in its order, not just the classes a module uses. A
// class whose forward declaration is empty adds nothing.
void AppendForwardDeclarations(std::string& output, ObjectBase& base, bool poet) {
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>())
        output += cls->GetForwardDeclaration(poet).GetStr();
}
