#include "codegen/slot_definition.h"

#include <algorithm>
#include <cctype>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "codegen/class_declaration.h"
#include "codegen/element_generation.h"
#include "codegen/generation_support.h"
#include "cpptext/comment_format.h"
#include "cpptext/cpp_scanner.h"
#include "cpptext/text_utils.h"
#include "model/class_types.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/element_stamp.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"

using codegen::Keyword;
using codegen::MacroText;

namespace {

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsSpaceChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string OwnerName(const Slot& slot) {
    ModelClass* owner = slot.GetOwnerClass();
    return owner ? owner->GetQualifiedName().GetStr() : "";
}

// The owner and the classes around it, the outermost first.
std::vector<ModelClass*> OwnerChain(const Slot& slot) {
    std::vector<ModelClass*> chain;
    for (ModelClass* cls = slot.GetOwnerClass(); cls; cls = cls->GetEnclosingClass()) chain.insert(chain.begin(), cls);
    return chain;
}

bool InTemplate(const Slot& slot) { return slot.GetOwnerClass() && slot.GetOwnerClass()->IsInTemplate(); }

std::string QualifiedOwner(const Slot& slot) {
    return slot.GetOwnerClass() ? slot.GetOwnerClass()->GetInstanceName() : std::string();
}

// The bases the model holds (their bodies were read) of the owner, with
// aroundToo of the classes around it too, and of those, to any depth; and
// whether a base it does not hold (a library class, its members unknown) is
// among the bases of any of them.
struct HeldBases {
    std::vector<ModelClass*> classes;
    bool unheld = false;
};

HeldBases BasesOf(ModelClass* owner, bool aroundToo) {
    HeldBases bases;
    for (ModelClass* cls = owner; cls; cls = aroundToo ? cls->GetEnclosingClass() : nullptr)
        for (ModelClass* base : cls->GetHeldBases(&bases.unheld))
            if (std::find(bases.classes.begin(), bases.classes.end(), base) == bases.classes.end())
                bases.classes.push_back(base);
    return bases;
}

// The links to the bases of the class that depend on a template parameter
// of it or of a class around it ('Base<Derived>').
std::set<InheritanceLink*> DependentBaseLinks(ModelClass* cls) {
    std::set<InheritanceLink*> links;
    if (!cls->IsInTemplate()) return links;
    std::vector<std::string> parameters;
    for (ModelClass* around = cls; around; around = around->GetEnclosingClass())
        if (around->IsTemplate())
            for (const std::string& name : codegen::TemplateParameterNamesOf(around->GetTemplateParameters().GetStr()))
                parameters.push_back(name);
    for (InheritanceLink* link : cls->GetSuperclassLinks().Items<InheritanceLink>()) {
        const char* arguments = link->GetTemplateParameters().GetStr();
        if (std::any_of(parameters.begin(), parameters.end(),
                        [arguments](const std::string& name) { return FindWord(arguments, name.c_str(), true) >= 0; }))
            links.insert(link);
    }
    return links;
}

// The bases the model holds in which a bare name in the class is looked up:
// a dependent base is not searched, nor are its own bases (the name is the
// one a scope around declares, in and out of the class).
std::vector<ModelClass*> SearchedBases(ModelClass* cls, const std::set<InheritanceLink*>& dependent) {
    if (dependent.empty()) return cls->GetHeldBases();
    return cls->GetHeldBases(nullptr, [&dependent](InheritanceLink* link) { return dependent.count(link) > 0; });
}

// The class whose name qualifies a type of that name out of the class, as
// C++ finds the name from the owner: the owner, or a base of it the model
// holds, then each class around it and its bases, the nearest first (a
// nested class, a local type, a type kept as written). A type a base
// declares is named through the class that has the base. In a template, a
// base class template's type gives way to one a class around declares: the
// bare name does not search a dependent base, and a template parameter of
// that name names the parameter ('template <class T> struct D : B<T>' with
// 'typedef T T;' in 'B': 'T' in 'D' is D's own), nothing to qualify.
ModelClass* DeclaringClass(const Slot& slot, const std::string& word) {
    for (ModelClass* cls = slot.GetOwnerClass(); cls; cls = cls->GetEnclosingClass()) {
        if (cls->DeclaresNestedType(word.c_str())) return cls;
        // A parameter of the class template: a base class template's type
        // does not hide it, nor does a class around.
        const std::vector<std::string> parameters =
            cls->IsTemplate() ? codegen::TemplateParameterNamesOf(cls->GetTemplateParameters().GetStr())
                              : std::vector<std::string>();
        const bool parameter = std::find(parameters.begin(), parameters.end(), word) != parameters.end();
        for (ModelClass* base : SearchedBases(cls, DependentBaseLinks(cls))) {
            if (!base->DeclaresNestedType(word.c_str()) || (parameter && base->IsInTemplate())) continue;
            ModelClass* around = cls->GetEnclosingClass();
            if (cls->IsInTemplate() && base->IsInTemplate() && around && around->FindTypeDeclaringClass(word.c_str()))
                break;
            return cls;
        }
        if (parameter) return nullptr;
    }
    return nullptr;
}

// The owner or a class around it, inside a template, that the text names
// at the position before '::', by its qualified or its own name
// ('Table::key_type' in a member of 'Table< K >::Iter'): out of the class the
// name needs the template's arguments. The deepest such class, end set to
// where its name ends; none when the text names none there.
ModelClass* TemplateScopeNamedAt(const Slot& slot, const std::string& text, size_t at, size_t& end) {
    ModelClass* found = nullptr;
    for (ModelClass* cls : OwnerChain(slot)) {
        if (!cls->IsInTemplate()) continue;
        for (const std::string& name : {std::string(cls->GetQualifiedNameText()), std::string(cls->GetOwnName().GetStr())}) {
            if (name.empty() || text.compare(at, name.size(), name) != 0 || text.compare(at + name.size(), 2, "::") != 0)
                continue;
            found = cls;
            end = at + name.size();
            break;
        }
    }
    return found;
}

// A nested type prefix written after the text: without its 'typename' when
// the text ends with one.
std::string PrefixAfter(const std::string& before, std::string prefix) {
    const size_t last = before.find_last_not_of(" \t");
    if (prefix.rfind("typename ", 0) == 0 && last != std::string::npos && last >= 7 &&
        before.compare(last - 7, 8, "typename") == 0 && (last == 7 || !IsWordChar(before[last - 8])))
        prefix.erase(0, 9);
    return prefix;
}

// A dependent class's prefix before a word that its template arguments
// follow: the member template takes 'template' ('typename C< T >::template
// In<false>').
std::string PrefixBefore(std::string prefix, const std::string& text, size_t wordEnd) {
    while (wordEnd < text.size() && IsSpaceChar(text[wordEnd])) ++wordEnd;
    if (wordEnd < text.size() && text[wordEnd] == '<' && prefix.rfind("typename ", 0) == 0) prefix += "template ";
    return prefix;
}

// The text with the declaring class before every word that names a type the
// owner or a class around it declares (not after '::', '.' or '->'); with
// insideArguments only inside template arguments.
std::string QualifyNestedTypeWords(const Slot& slot, const std::string& text, bool insideArguments) {
    std::string result;
    int depth = 0;
    size_t at = 0;
    while (at < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (!(std::isalpha(c) || c == '_')) {
            if (c == '<') ++depth;
            else if (c == '>' && depth > 0) --depth;
            result += text[at++];
            continue;
        }
        size_t end = at;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
        const std::string word = text.substr(at, end - at);
        const bool qualified = at >= 2 && text.compare(at - 2, 2, "::") == 0;
        const bool member = at >= 1 && (text[at - 1] == '.' || (at >= 2 && text.compare(at - 2, 2, "->") == 0));
        if ((depth > 0 || !insideArguments) && !qualified && !member) {
            size_t scopeEnd = end;
            if (ModelClass* scope = TemplateScopeNamedAt(slot, text, at, scopeEnd)) {
                result += PrefixAfter(result, scope->GetNestedTypePrefix());
                at = scopeEnd + 2;
                continue;
            }
            if (ModelClass* declaring = DeclaringClass(slot, word))
                result += PrefixAfter(result, PrefixBefore(declaring->GetNestedTypePrefix(), text, end));
        }
        result += word;
        at = end;
    }
    return result;
}

// Whether the owner, a class around it or a base of those the model holds
// declares a type of that name.
bool DeclaredInScope(const Slot& slot, const std::string& word) {
    ModelClass* owner = slot.GetOwnerClass();
    if (!owner) return false;
    if (owner->FindTypeDeclaringClass(word.c_str())) return true;
    for (ModelClass* base : BasesOf(owner, true).classes)
        if (base->DeclaresNestedType(word.c_str())) return true;
    return false;
}

// A member template one of whose own parameters is named like a type its
// class declares ('typedef int T;' 'template <typename T> C& add(const T&)'),
// or may be, the class having a base whose members the model does not hold:
// out of the class, after 'C::', g++ takes the class's type for the
// parameter, and no definition written there matches the declaration.
bool ParameterMayNameClassType(Slot& slot) {
    if (!slot.IsTemplateMethod()) return false;
    for (const std::string& name : codegen::TemplateParameterNamesOf(slot.GetValueClassTemplateParameters().GetStr()))
        if (DeclaredInScope(slot, name)) return true;
    return BasesOf(slot.GetOwnerClass(), true).unheld;
}

// A member template's own parameters out of the class: before the
// definition's 'C::' a nested type's bare name means nothing there.
std::string QualifiedTemplateParameters(const Slot& slot, const std::string& parameters) {
    if (InTemplate(slot)) return parameters;
    return QualifyNestedTypeWords(slot, parameters, false);
}

// A template header for each template class around the definition.
std::string TemplateLine(const Slot& slot) {
    std::string line;
    for (ModelClass* cls : OwnerChain(slot))
        if (cls->IsTemplate())
            line += std::string(Keyword(KeywordTemplate)) + " < " +
                    WithoutDefaults(NameTemplateParameters(cls->GetTemplateParameters().GetStr())) + " >\r\n";
    // A member template: its own header after the class's.
    if (slot.GetKind() == SlotMethod && slot.IsTemplateMethod())
        line += std::string(Keyword(KeywordTemplate)) + " < " +
                QualifiedTemplateParameters(slot, WithoutDefaults(slot.GetValueClassTemplateParameters().GetStr())) +
                " >\r\n";
    return line;
}

// A type with its type word qualified when it names a type the owner or a
// class around it declares: out of the class the bare name means nothing
// ('In get();' is defined as 'N::In N::get ()').
std::string QualifiedType(const Slot& slot, const std::string& type) {
    ModelClass* owner = slot.GetOwnerClass();
    if (!owner) return type;
    size_t at = 0;
    for (;;) {
        while (at < type.size() && IsSpaceChar(type[at])) ++at;
        size_t end = at;
        while (end < type.size() && (std::isalnum(static_cast<unsigned char>(type[end])) || type[end] == '_')) ++end;
        if (end == at) return type;
        const std::string word = type.substr(at, end - at);
        if (word == "const" || word == "volatile" || word == "struct" || word == "class" || word == "enum" ||
            word == "union") {
            at = end;
            continue;
        }
        if (type.compare(end, 2, "::") == 0) {
            const std::string before = type.substr(0, at);
            // A template's nested type: 'typename C< T >::N' out of the class.
            size_t scopeEnd = end;
            if (ModelClass* scope = TemplateScopeNamedAt(slot, type, at, scopeEnd))
                return before + PrefixAfter(before, scope->GetNestedTypePrefix()) + type.substr(scopeEnd + 2);
            // 'typename object_t::key_type', object_t a type of the class.
            if (ModelClass* declaring = DeclaringClass(slot, word))
                return before + PrefixAfter(before, declaring->GetNestedTypePrefix()) + type.substr(at);
            return type;
        }
        // A class template's own name alone ('B& operator=(...)') means
        // the instance: out of the class it needs its arguments, and a
        // member template of a template 'typename' and 'template'.
        if (owner->IsTemplate() && word == owner->GetOwnName().GetStr()) {
            size_t next = end;
            while (next < type.size() && IsSpaceChar(type[next])) ++next;
            if (next < type.size() && type[next] == '<') return type;
            const std::string before = type.substr(0, at);
            ModelClass* enclosing = owner->GetEnclosingClass();
            if (enclosing && enclosing->IsInTemplate())
                return before + PrefixAfter(before, "typename " + owner->GetInstanceTypeName()) + type.substr(end);
            return before + QualifiedOwner(slot) + type.substr(end);
        }
        // Also a type a base of the owner or of a class around it declares
        // ('using difference_type = ...;' in a base): through that class.
        if (ModelClass* declaring = DeclaringClass(slot, word))
            return type.substr(0, at) + PrefixBefore(declaring->GetNestedTypePrefix(), type, end) + type.substr(at);
        // A base class named by its own name ('I' of a base 'ns::I'): out of
        // the class by its qualified name.
        if (ModelClass* base = owner->FindQualifiedBaseByOwnName(word.c_str()))
            return type.substr(0, at) + base->GetQualifiedNameText() + type.substr(end);
        // Words before the type ('constexpr', macros): the type follows.
        size_t next = end;
        while (next < type.size() && IsSpaceChar(type[next])) ++next;
        if (next < type.size() && (std::isalpha(static_cast<unsigned char>(type[next])) || type[next] == '_')) {
            at = next;
            continue;
        }
        return type;
    }
}

// Inside template arguments too ('std::char_traits<char_type>::int_type'):
// every word naming a type the owner or a class around it declares is qualified.
std::string QualifiedTypeArguments(const Slot& slot, const std::string& type) {
    if (type.find('<') == std::string::npos) return type;
    return QualifyNestedTypeWords(slot, type, true);
}

std::string QualifiedReturnType(const Slot& slot) {
    return QualifiedTypeArguments(slot, QualifiedType(slot, slot.GetReturnType().GetStr()));
}

// The head of a method definition: template line, inline, the return type of
// an ordinary method, the user slot type, then Class::name.
std::string MethodHead(const Slot& slot, bool withReturnType) {
    std::string head = TemplateLine(slot);
    std::string type = withReturnType ? QualifiedReturnType(slot) : std::string();
    if (slot.IsInline()) head += codegen::TakeInlineHead(type, slot);
    head += type;
    if (slot.GetDeclaredKind() == SlotOfSlotType && slot.GetSlotType()) head += slot.GetSlotType()->GetName().GetStr();
    if (!head.empty()) head += " ";
    head += QualifiedOwner(slot) + "::" + slot.GetName().GetStr();
    return head;
}

std::string ThrowList(const Slot& slot) {
    if (!slot.HasThrowList()) return "";
    return std::string(" throw (") + slot.GetThrowList().GetStr() + ")";
}

std::string DefinitionParameters(const Slot& slot) {
    return WrapCommentText(slot.GetParameterTextNoDefaults().GetStr(), false, 150).GetStr();
}

// The implementation comment under a definition, or the end of its line.
void AppendImplementationComment(std::string& output, Slot& slot) {
    StringI comment = codegen::SlotComment(slot, true);
    if (comment.IsEmpty()) output += "\r\n";
    else FormatComment(output, comment.GetStr(), true, 1, true);
}

bool IsMapName(const StringI& name) {
    static const uint32_t texts[] = {1550, 2084, 1548};
    for (uint32_t id : texts) {
        StringI text = MacroText(id);
        if (!text.IsEmpty() && name == text) return true;
    }
    return name == "DECLARE_AUTOCLASS" || name == "DECLARE_AUTOAGGREGATE";
}

size_t CountCommas(const std::string& text) {
    size_t count = 0;
    for (char c : text)
        if (c == ',') ++count;
    return count;
}

// A constructor's initializer list from its ' : ' (the user's initializers,
// then those of the members with an initial value); empty without one.
std::string ConstructorInitializers(Slot& slot) {
    ModelClass* owner = slot.GetOwnerClass();
    const std::string userInitializers = slot.GetReturnType().GetStr();
    std::string list;
    if (!userInitializers.empty() || (owner && owner->HasInitializedDataSlots())) {
        // A list opening with a directive ('#ifndef ...'): the directive
        // keeps a line of its own.
        const size_t opening = userInitializers.find_first_not_of(" \t\r\n");
        list = opening != std::string::npos && userInitializers[opening] == '#' ? " :\r\n" : " : ";
        std::string separator;
        if (!userInitializers.empty()) {
            list += userInitializers;
            separator = ",\r\n";
        }
        bool first = true;
        if (owner) {
            for (Slot* member : owner->GetSlotList().Items<Slot>()) AddSlotInitializer(list, *member, separator, first);
        }
    }
    return list;
}

// ---- Whether a method's head means out of its class what it means in it

bool IsTypeKeyword(const std::string& word) {
    static const std::set<std::string> words = {"void",     "bool",     "char",  "wchar_t", "char8_t", "char16_t",
                                                "char32_t", "short",    "int",   "long",    "signed",  "unsigned",
                                                "float",    "double",   "auto",  "decltype", "__int64", "__int128"};
    return words.count(word) > 0;
}

// The keywords of C++ a head may hold besides the type's own.
bool IsHeadKeyword(const std::string& word) {
    static const std::set<std::string> words = {
        "const",    "volatile", "typename", "struct",      "class",        "union",     "enum",
        "constexpr", "consteval", "constinit", "static",   "inline",       "virtual",   "mutable",
        "friend",   "explicit", "extern",   "thread_local", "register",    "template",  "noexcept",
        "sizeof",   "alignof",  "alignas",  "true",        "false",        "nullptr",   "operator",
        "__attribute__", "__declspec", "__restrict", "__restrict__", "throw"};
    return IsTypeKeyword(word) || words.count(word) > 0;
}

bool IsClassKey(const std::string& word) {
    return word == "struct" || word == "class" || word == "union" || word == "enum";
}

// A word of a head and what stands around it.
struct HeadWord {
    std::string word;
    bool qualified = false;   // after '::', '.' or '->' (also '::template')
    bool elaborated = false;  // after a class key
    bool scope = false;       // before '::'
    bool arguments = false;   // before '<'
    int depth = 0;            // inside brackets of any kind
};

std::vector<HeadWord> HeadWordsOf(const std::string& text) {
    std::vector<HeadWord> words;
    int depth = 0;
    std::string previous;
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (IsSpaceChar(c)) {
            ++at;
            continue;
        }
        // A comment ('bool /* = is_infinite<R>() */') says nothing.
        if (text.compare(at, 2, "/*") == 0 || text.compare(at, 2, "//") == 0) {
            const size_t end = text[at + 1] == '*' ? text.find("*/", at + 2) : text.find('\n', at);
            at = end == std::string::npos ? text.size() : end + (text[at + 1] == '*' ? 2 : 1);
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t end = at + 1;
            while (end < text.size() && text[end] != c) end += text[end] == '\\' ? 2 : 1;
            at = end + 1;
            previous = "0";
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            while (at < text.size() && (IsWordChar(text[at]) || text[at] == '.')) ++at;
            previous = "0";
            continue;
        }
        if (IsWordChar(c)) {
            size_t end = at;
            while (end < text.size() && IsWordChar(text[end])) ++end;
            HeadWord word;
            word.word = text.substr(at, end - at);
            word.qualified = previous == "::" || previous == "." || previous == "->";
            word.elaborated = IsClassKey(previous);
            const size_t next = text.find_first_not_of(" \t\r\n", end);
            word.scope = next != std::string::npos && text.compare(next, 2, "::") == 0;
            word.arguments = next != std::string::npos && text[next] == '<';
            word.depth = depth;
            // 'X::template Y': Y is named through X as well.
            previous = word.qualified && word.word == "template" ? "::" : word.word;
            words.push_back(std::move(word));
            at = end;
            continue;
        }
        if (text.compare(at, 2, "::") == 0 || text.compare(at, 2, "->") == 0) {
            previous = text.substr(at, 2);
            at += 2;
            continue;
        }
        if (std::strchr("<([{", c)) ++depth;
        else if (std::strchr(">)]}", c) && depth > 0) --depth;
        previous = std::string(1, c);
        ++at;
    }
    return words;
}

// Whether a word the import cannot tell (no keyword, no macro the object
// base defines as attributes, 'constexpr' or nothing) stands among the
// return type's specifiers of an inline method: beside the type's name, or beside type keywords
// ('LIB_FORCE_INLINE unsigned short'). Out of the class the definition adds
// 'inline' beside it, which the word may hold.
bool HasUntoldSpecifier(const Slot& slot) {
    if (!slot.IsInline()) return false;
    std::vector<std::string> names;
    bool typeKeyword = false;
    for (const HeadWord& word : HeadWordsOf(slot.GetReturnType().GetStr())) {
        if (word.depth > 0 || word.qualified) continue;
        if (IsTypeKeyword(word.word)) typeKeyword = true;
        else if (!IsHeadKeyword(word.word)) names.push_back(word.word);
    }
    const size_t allowed = typeKeyword ? 0 : 1;
    if (names.size() <= allowed) return false;
    ObjectBase* base = slot.GetObjectBase();
    std::erase_if(names, [base](const std::string& word) { return codegen::NamesMacroBesideInline(base, word); });
    return names.size() > allowed;
}

// The names a member kept as written declares: a type ('using W = ...;',
// 'typedef ... W;', 'struct W {', a member template 'template <class T>
// struct W;'), the enumerators of an enumeration without 'class', the
// declarators of a data member or function ('static const int N = 4;').
void AddKeptMemberNames(const std::string& text, std::set<std::string>& names, std::set<std::string>& types) {
    std::vector<std::string> tokens;
    CppScanner scanner(text.c_str(), text.size());
    StringI token;
    for (TokenClass c = scanner.ScanSignificantToken(token); c != TokEnd; c = scanner.ScanSignificantToken(token))
        tokens.push_back(token.GetStr());
    auto isName = [](const std::string& word) {
        return !word.empty() && (std::isalpha(static_cast<unsigned char>(word[0])) || word[0] == '_') &&
               !IsHeadKeyword(word);
    };
    auto add = [&](const std::string& word, bool type) {
        if (!isName(word)) return;
        names.insert(word);
        if (type) types.insert(word);
    };
    size_t i = 0;
    // Template headers.
    while (i < tokens.size() && tokens[i] == "template") {
        ++i;
        for (int depth = 0; i < tokens.size(); ++i) {
            if (tokens[i] == "<") ++depth;
            else if (tokens[i] == ">" || tokens[i] == ">>") depth -= static_cast<int>(tokens[i].size());
            if (depth <= 0) {
                ++i;
                break;
            }
        }
    }
    if (i >= tokens.size() || tokens[i] == "friend") return;
    auto at = [&](size_t k) { return k < tokens.size() ? tokens[k] : std::string(); };
    // Declarators after a body's '}' ('struct {...} x;', 'enum {...} e;').
    auto addDeclaratorsAfterBody = [&](size_t from) {
        int depth = 0;
        for (size_t k = from; k < tokens.size(); ++k) {
            if (tokens[k] == "{") ++depth;
            else if (tokens[k] == "}" && --depth == 0) {
                for (size_t d = k + 1; d + 1 < tokens.size(); ++d)
                    if (tokens[d + 1] == ";" || tokens[d + 1] == "," || tokens[d + 1] == "[" || tokens[d + 1] == "=")
                        add(tokens[d], false);
                return;
            }
        }
    };
    const std::string& first = tokens[i];
    if (first == "using") {
        if (at(i + 1) == "namespace") return;
        if (at(i + 2) == "=") return add(at(i + 1), true);
        // 'using B::W;': W, not a base's constructors ('using B::B;').
        size_t last = tokens.size();
        while (last > i && !isName(tokens[last - 1])) --last;
        if (last <= i + 1 || at(last - 2) != "::") return;
        size_t scope = last - 3;
        if (at(scope) == ">")
            for (int depth = 0; scope > i; --scope) {
                if (tokens[scope] == ">") ++depth;
                else if (tokens[scope] == "<" && --depth == 0) {
                    --scope;
                    break;
                }
            }
        if (at(scope) != tokens[last - 1]) add(tokens[last - 1], true);
        return;
    }
    if (first == "typedef") {
        for (size_t k = i + 1; k + 1 < tokens.size(); ++k)
            if (tokens[k + 1] == ";" || tokens[k + 1] == "," || tokens[k + 1] == ")" || tokens[k + 1] == "[")
                add(tokens[k], true);
        return;
    }
    if (first == "enum") {
        size_t k = i + 1;
        const bool scoped = at(k) == "class" || at(k) == "struct";
        if (scoped) ++k;
        if (at(k) != "{") add(at(k), true);
        if (!scoped) {
            while (k < tokens.size() && tokens[k] != "{") ++k;
            int depth = 0;
            for (bool expect = true; k < tokens.size(); ++k) {
                const std::string& t = tokens[k];
                if (t == "{" || t == "(" || t == "[") {
                    if (++depth == 1) expect = true;
                    continue;
                }
                if (t == "}" || t == ")" || t == "]") {
                    if (--depth == 0) break;
                    continue;
                }
                if (depth == 1 && t == ",") expect = true;
                else if (depth == 1 && expect) {
                    add(t, false);
                    expect = false;
                }
            }
        }
        addDeclaratorsAfterBody(i);
        return;
    }
    if (IsClassKey(first)) {
        const std::string& next = at(i + 2);
        if (isName(at(i + 1)) && (next == "{" || next == ";" || next == ":" || next == "final" || next.empty()))
            add(at(i + 1), true);
        addDeclaratorsAfterBody(i);
        return;
    }
    // A data member or function: the word before its declarator's end.
    int depth = 0;
    bool initializer = false;
    for (size_t k = i; k < tokens.size(); ++k) {
        const std::string& t = tokens[k];
        const std::string before = k > i ? tokens[k - 1] : std::string();
        if (t == "(" || t == "[" || t == "{" || t == "<") {
            if (depth == 0 && !initializer && t != "<") add(before, false);
            ++depth;
        } else if (t == ")" || t == "]" || t == "}" || t == ">" || t == ">>") {
            depth = std::max(0, depth - (t == ">>" ? 2 : 1));
        } else if (depth == 0 && (t == "=" || t == ";" || t == "," || t == ":")) {
            if (!initializer) add(before, false);
            initializer = t == "=";
        }
    }
}

// The names the members of a class declare (its methods but its
// constructors, destructor and operators); types holds those naming types.
struct MemberNames {
    std::set<std::string> names, types;
};

void AddMemberNames(ModelClass& cls, std::set<std::string>& names, std::set<std::string>& types) {
    for (Slot* member : cls.GetSlotList().Items<Slot>()) {
        const std::string name = member->GetName().GetStr();
        switch (member->GetKind()) {
            case SlotComment:
            case SlotPreprocessor:
            case SlotInclude:
            case SlotAfxMsgBegin:
            case SlotAfxMsgEnd: break;
            case SlotUserEntry: AddKeptMemberNames(member->GetUserEntryText().GetStr(), names, types); break;
            case SlotNestedClass:
                names.insert(name);
                types.insert(name);
                break;
            case SlotDatatype:
                names.insert(name);
                types.insert(name);
                if (Datatype* datatype = member->GetLocalDatatype())
                    for (EnumerationElement* enumerator : datatype->GetElements().Items<EnumerationElement>()) {
                        const std::string text = enumerator->GetName().GetStr();
                        const size_t begin = text.find_first_not_of(" \t\r\n");
                        size_t end = begin;
                        while (end < text.size() && IsWordChar(text[end])) ++end;
                        if (begin != std::string::npos && end > begin) names.insert(text.substr(begin, end - begin));
                    }
                break;
            case SlotMethod:
                if (!member->IsConstructor() && !member->IsDestructor() && name.rfind("operator", 0) != 0)
                    names.insert(name);
                break;
            default: names.insert(name); break;
        }
    }
    // A constructor kept as written ('C(const C&) = delete;') names no member.
    names.erase(cls.GetOwnName().GetStr());
}

// The macros a '#define' or '#undef' in the class body defines or undefines,
// or in the body of a class it holds.
void AddDirectiveMacros(ModelClass& cls, std::set<std::string>& macros) {
    for (Slot* member : cls.GetSlotList().Items<Slot>()) {
        if (member->GetKind() == SlotNestedClass && member->GetNestedClass())
            AddDirectiveMacros(*member->GetNestedClass(), macros);
        if (member->GetKind() != SlotPreprocessor) continue;
        const std::vector<HeadWord> words = HeadWordsOf(member->GetPreprocessorStatement().GetStr());
        if (words.size() >= 2 && (words[0].word == "define" || words[0].word == "undef")) macros.insert(words[1].word);
    }
}

// What the members of a class declare and the macros its body's directives
// name, kept until the model changes: the methods of a module ask for the
// same classes again and again.
struct ClassNames {
    MemberNames members;
    std::set<std::string> macros;
};

const ClassNames& NamesOf(ModelClass& cls) {
    struct Known {
        ObjectBase* base = nullptr;
        uint32_t changes = 0;
        int32_t modules = -1;
        std::map<const ModelClass*, ClassNames> classes;
    };
    static Known known;
    ObjectBase* base = cls.GetObjectBase();
    const int32_t modules = base ? base->GetModuleList().Count() : -1;
    if (known.base != base || known.changes != ModelChangeCount() || known.modules != modules) {
        known.classes.clear();
        known.base = base;
        known.changes = ModelChangeCount();
        known.modules = modules;
    }
    auto [at, made] = known.classes.try_emplace(&cls);
    if (made) {
        AddMemberNames(cls, at->second.members.names, at->second.members.types);
        AddDirectiveMacros(cls, at->second.macros);
    }
    return at->second;
}

// Whether every word of the head a definition out of the class writes
// before 'C::name' means there what it means in the class: the template
// headers of the classes inside the outermost and the member template's own,
// and the return type with its specifiers, each as the definition writes
// them. A word does not when it names a member of the class, a class around
// it or a base the model holds that the definition leaves unqualified, when
// a directive in the class defines or undefines it, when it is a word the
// import cannot tell among the specifiers, or, in a class with a base whose
// members the model does not hold, when the model cannot tell what it names.
bool HeadMeansTheSameOutOfClass(Slot& slot) {
    ModelClass* owner = slot.GetOwnerClass();
    ObjectBase* base = slot.GetObjectBase();
    if (!owner) return true;
    const bool special = slot.GetSpecialMethodKind() != 0;
    if (!special && HasUntoldSpecifier(slot)) return false;
    const std::vector<ModelClass*> chain = OwnerChain(slot);
    const HeldBases bases = BasesOf(owner, true);
    std::vector<const MemberNames*> members;
    for (ModelClass* cls : chain) members.push_back(&NamesOf(*cls).members);
    for (ModelClass* cls : bases.classes) members.push_back(&NamesOf(*cls).members);
    const std::set<std::string>& macros = NamesOf(*chain.front()).macros;
    const std::vector<std::string> parameters = codegen::TemplateParameterNames(slot);
    auto member = [&members](const HeadWord& word) {
        for (const MemberNames* each : members)
            if ((word.elaborated ? each->types : each->names).count(word.word)) return true;
        return false;
    };
    // A word the model tells out of the class.
    auto known = [&](const HeadWord& word) {
        if (!base) return false;
        const char* text = word.word.c_str();
        if (base->FindClass(text) || base->FindGlobalDatatypeByName(text)) return true;
        if (!word.scope) return false;
        if (word.word == "std") return true;
        const std::string scope = word.word + "::";
        for (ModelClass* cls : base->GetClassList().Items<ModelClass>())
            if (std::strncmp(cls->GetQualifiedNameText(), scope.c_str(), scope.size()) == 0) return true;
        return false;
    };
    auto means = [&](const std::string& head) {
        for (const HeadWord& word : HeadWordsOf(head)) {
            if (word.qualified || IsHeadKeyword(word.word)) continue;
            if (macros.count(word.word)) return false;
            // A class template's own name without arguments names the class
            // inside it, the template out of it.
            for (ModelClass* cls : chain)
                if (!word.arguments && cls->IsTemplate() && word.word == cls->GetOwnName().GetStr()) return false;
            if (std::find(parameters.begin(), parameters.end(), word.word) != parameters.end()) continue;
            if (member(word) || (bases.unheld && !known(word))) return false;
        }
        return true;
    };
    // The head as the class holds it: where none of its words may mean
    // otherwise, neither does the one the definition writes.
    std::string templates;
    for (size_t i = 1; i < chain.size(); ++i)
        if (chain[i]->IsTemplate())
            templates += WithoutDefaults(NameTemplateParameters(chain[i]->GetTemplateParameters().GetStr())) + " ";
    const std::string own =
        slot.IsTemplateMethod() ? WithoutDefaults(slot.GetValueClassTemplateParameters().GetStr()) : std::string();
    if (means(templates + own + " " + (special ? "" : slot.GetReturnType().GetStr()))) return true;
    // In a template with a dependent base, a type a base that is no template
    // declares does not depend on the parameters; through the template's
    // name it would (the dependent base may declare one too).
    if (!special) {
        std::vector<ModelClass*> plainBases;
        for (ModelClass* cls = owner; cls; cls = cls->GetEnclosingClass())
            if (const std::set<InheritanceLink*> dependent = DependentBaseLinks(cls); !dependent.empty())
                for (ModelClass* base : SearchedBases(cls, dependent))
                    if (!base->IsInTemplate()) plainBases.push_back(base);
        for (const HeadWord& word : HeadWordsOf(slot.GetReturnType().GetStr())) {
            if (word.qualified || owner->FindTypeDeclaringClass(word.word.c_str())) continue;
            for (ModelClass* base : plainBases)
                if (base->DeclaresNestedType(word.word.c_str())) return false;
        }
    }
    // The head as the definition writes it; a member template it names
    // through the dependent class ('typename C< T >::template In<false>'),
    // other than the owner or a class around it, is no type the
    // definition's reader takes.
    const std::string written = special ? std::string() : QualifiedReturnType(slot);
    static const std::string kTemplateWord = "::template ";
    for (size_t at = written.find(kTemplateWord); at != std::string::npos; at = written.find(kTemplateWord, at + 1)) {
        const size_t start = at + kTemplateWord.size();
        size_t end = start;
        while (end < written.size() && IsWordChar(written[end])) ++end;
        const std::string word = written.substr(start, end - start);
        if (std::none_of(chain.begin(), chain.end(), [&word](ModelClass* cls) { return word == cls->GetOwnName().GetStr(); }))
            return false;
    }
    return means(templates + QualifiedTemplateParameters(slot, own) + " " + written);
}

// Whether the definition follows its outermost class in the module with
// only definitions of that class's members between: what a body written
// after other declarations may use stands there too in the class. A body
// read in the class is placed so.
bool FollowsItsClass(Slot& slot) {
    ModelClass* outermost = OwnerChain(slot).front();
    Module* module = slot.GetDefinitionModule(false);
    if (!module || outermost->GetDeclarationElement().GetModule() != module) return false;
    // The module's elements in their order, kept until the model changes.
    struct Known {
        const Module* module = nullptr;
        uint32_t changes = 0;
        std::vector<ModuleElement*> elements;
        std::map<const ModuleElement*, size_t> places;
    };
    static Known known;
    if (known.module != module || known.changes != ModelChangeCount()) {
        known.module = module;
        known.changes = ModelChangeCount();
        known.elements.clear();
        known.places.clear();
        for (ModuleElement* element : module->GetElements().Items<ModuleElement>()) {
            known.places[element] = known.elements.size();
            known.elements.push_back(element);
        }
    }
    const auto declaration = known.places.find(&outermost->GetDeclarationElement());
    const auto definition = known.places.find(&slot.GetDefinitionElement());
    if (declaration == known.places.end() || definition == known.places.end() || declaration->second > definition->second)
        return false;
    for (size_t at = declaration->second + 1; at < definition->second; ++at) {
        ModuleElement* element = known.elements[at];
        // A comment declares nothing a body could use (one read between a
        // member's head and its body comes before its definition).
        if (element->GetKind() == ElementComment) continue;
        if (element->GetKind() != ElementSlotDefinition) {
            // One that writes nothing (a library class the import made).
            if (!GetGeneratedText(*element).empty()) return false;
            continue;
        }
        const Slot* other = static_cast<const SlotDefinitionElement*>(element)->GetSlot();
        if (!other || !other->GetOwnerClass() || OwnerChain(*other).front() != outermost) return false;
    }
    return true;
}

}  // namespace

bool InitializesMember(const std::string& list, const char* name) {
    const size_t length = name ? std::strlen(name) : 0;
    if (length == 0) return false;
    for (size_t pos = list.find(name); pos != std::string::npos; pos = list.find(name, pos + 1)) {
        if (pos > 0 && IsWordChar(list[pos - 1])) continue;
        size_t next = pos + length;
        while (next < list.size() && IsSpaceChar(list[next])) ++next;
        if (next < list.size() && (list[next] == '(' || list[next] == '{')) return true;
    }
    return false;
}

std::string InitializerValue(const char* initialValue) {
    std::string value = initialValue ? initialValue : "";
    size_t begin = 0;
    while (begin < value.size() && IsSpaceChar(value[begin])) ++begin;
    if (begin < value.size() && value[begin] == '=' && (begin + 1 >= value.size() || value[begin + 1] != '=')) {
        ++begin;
        while (begin < value.size() && IsSpaceChar(value[begin])) ++begin;
        size_t end = value.size();
        while (end > begin && IsSpaceChar(value[end - 1])) --end;
        return value.substr(begin, end - begin);
    }
    return value;
}

void WriteMethodBody(std::string& output, const char* body) {
    output += Keyword(KeywordBeginBody);
    output += "\r\n";
    IndentText(output, body ? body : "", 1, true);
    output += "\r\n";
    output += Keyword(KeywordEndBody);
    output += "\r\n\r\n";
}

bool WriteImplementMacro(std::string& output, Slot& slot, const char* macro, bool withCount) {
    ModelClass* owner = slot.GetOwnerClass();
    output += macro ? macro : "";
    int32_t count = owner ? owner->GetSuperclassLinks().GetCount() : 0;
    if (withCount && count > 0) output += std::to_string(count);
    output += "( " + OwnerName(slot);
    if (withCount && owner) {
        for (InheritanceLink* link : owner->GetSuperclassLinks().Items<InheritanceLink>())
            output += std::string(", ") + (link->GetClass() ? link->GetClass()->GetQualifiedName().GetStr() : "");
    }
    output += " );\r\n";
    return true;
}

void AddSlotInitializer(std::string& list, Slot& slot, std::string& separator, bool& first) {
    if (slot.GetKind() == SlotMethod || slot.IsStatic()) return;
    if (InitializesMember(list, slot.GetName().GetStr())) return;
    std::string value = InitializerValue(slot.GetInitialValue().GetStr());
    if (value.empty()) return;
    list += separator;
    if (first) {
        list += "// @@ZUB generated\r\n";
        first = false;
    }
    separator = ",\r\n";
    list += std::string(slot.GetName().GetStr()) + "(" + value + ")";
}

bool GenerateOrdinaryMethod(std::string& output, Slot& slot) {
    std::string head = MethodHead(slot, true) + " (";
    if (!slot.IsDestructor()) head += DefinitionParameters(slot);
    head += ")";
    if (slot.IsConst()) head += std::string(" ") + Keyword(KeywordConst) + " ";
    head += ThrowList(slot);
    output += head;
    AppendImplementationComment(output, slot);
    WriteMethodBody(output, slot.GetBody().GetStr());
    return true;
}

bool GenerateConstructor(std::string& output, Slot& slot) {
    output += MethodHead(slot, false) + " (" + DefinitionParameters(slot) + ")" + ThrowList(slot);
    const std::string initializers = ConstructorInitializers(slot);
    AppendImplementationComment(output, slot);
    if (!initializers.empty()) output += "\r\n" + initializers;
    output += "\r\n";
    WriteMethodBody(output, slot.GetBody().GetStr());
    return true;
}

bool GenerateDestructor(std::string& output, Slot& slot) {
    output += MethodHead(slot, false) + " ()" + ThrowList(slot);
    AppendImplementationComment(output, slot);
    WriteMethodBody(output, slot.GetBody().GetStr());
    return true;
}

bool GenerateMapDefinition(std::string& output, Slot& slot) {
    ModelClass* owner = slot.GetOwnerClass();
    ObjectBase* base = slot.GetObjectBase();
    const std::string className = OwnerName(slot);
    std::vector<std::string> superclasses;
    if (owner) {
        for (InheritanceLink* link : owner->GetSuperclassLinks().Items<InheritanceLink>())
            superclasses.emplace_back(link->GetClass() ? link->GetClass()->GetQualifiedName().GetStr() : "");
    }
    const StringI& name = slot.GetName();
    std::string opening;
    std::string closing;
    if (base && base->HasMfcSupport()) {
        const bool messageMap = name == MacroText(1550);
        opening = (messageMap ? MacroText(1551) : MacroText(2087)).GetStr();
        closing = messageMap ? "\r\nEND_MESSAGE_MAP()\r\n\r\n" : "\r\nEND_DISPATCH_MAP()\r\n\r\n";
        opening += "( " + className + ", " + (superclasses.empty() ? std::string("???") : superclasses.front()) +
                   " )\r\n";
    } else {
        const std::string returnType = slot.GetReturnType().GetStr();
        const bool responseTable = name == MacroText(1548);
        if (responseTable) {
            opening = MacroText(1547).GetStr();
            closing = "\r\nEND_RESPONSE_TABLE;\r\n\r\n";
        } else if (name == "DECLARE_AUTOCLASS") {
            opening = "DEFINE_AUTOCLASS";
            closing = "\r\nEND_AUTOCLASS(" + returnType + ")\r\n\r\n";
        } else {
            opening = "DEFINE_AUTOAGGREGATE";
            closing = "\r\nEND_AUTOAGGREGATE(" + returnType + ")\r\n\r\n";
        }
        const std::string parameters = slot.GetParameterText().GetStr();
        if (parameters.empty()) {
            if (responseTable) {
                opening += std::to_string(superclasses.size()) + "( " + className;
                for (const std::string& super : superclasses) opening += ", " + super;
                opening += " )\r\n";
            } else {
                opening += "( " + className + " )\r\n";
            }
        } else if (parameters == "-") {
            opening += "( " + className + " )\r\n";
        } else {
            const std::string arguments = className + ", " + parameters;
            if (responseTable) opening += std::to_string(CountCommas(arguments));
            opening += "( " + arguments + " )\r\n";
        }
    }
    output += opening;
    IndentText(output, slot.GetBody().GetStr(), 1, true);
    output += closing;
    return true;
}

bool GenerateMethodDefinition(std::string& output, Slot& slot) {
    if (IsMapName(slot.GetName())) return GenerateMapDefinition(output, slot);
    // The framework's declaration macros and the user's macros are calls in
    // the class body; the source gets no definition for them.
    std::string arguments;
    if (GetFrameworkMacroArguments(slot, arguments) || CppScanner::FindConfiguredMacro(slot.GetName().AsString()))
        return true;
    // Its body is in the class.
    if (StaysInClass(slot)) return true;
    switch (slot.GetSpecialMethodKind()) {
        case 1: return GenerateConstructor(output, slot);
        case 2: return GenerateDestructor(output, slot);
        default: return GenerateOrdinaryMethod(output, slot);
    }
}

bool StaysInClass(Slot& slot) {
    ModelClass* owner = slot.GetOwnerClass();
    Module* header = owner ? owner->GetHeaderModule(true) : nullptr;
    if (!header || !DefinesMethodBody(slot) || slot.GetDefinitionModule(false) != header) return false;
    // A definition after other declarations may use them: it stays there.
    if (!FollowsItsClass(slot)) return false;
    return ParameterMayNameClassType(slot) || !HeadMeansTheSameOutOfClass(slot);
}

bool DefinesMethodBody(const Slot& slot) {
    const ModelClass* owner = slot.GetOwnerClass();
    if (slot.GetKind() != SlotMethod || (owner && owner->IsLibraryClass())) return false;
    if (slot.IsPureVirtual() || slot.IsFriend() || IsMapName(slot.GetName())) return false;
    std::string arguments;
    return !GetFrameworkMacroArguments(slot, arguments) && !CppScanner::FindConfiguredMacro(slot.GetName().AsString());
}

void WriteMethodBodyInClass(std::string& output, Slot& slot, int level) {
    const std::string indent = codegen::Tabs(level);
    if (slot.GetSpecialMethodKind() == 1) {
        const std::string initializers = ConstructorInitializers(slot);
        if (!initializers.empty()) output += indent + initializers + "\r\n";
    }
    output += indent + Keyword(KeywordBeginBody) + "\r\n";
    // A body without text reads back as a blank in the class: so written,
    // it comes back the same.
    IndentText(output, slot.GetBody().IsEmpty() ? " " : slot.GetBody().GetStr(), level + 1, true);
    output += "\r\n" + indent + Keyword(KeywordEndBody) + "\r\n";
}

bool GenerateDataDefinition(std::string& output, Slot& slot) {
    ObjectBase* base = slot.GetObjectBase();
    const bool poet = base && base->HasPoetSupport();
    const uint32_t kind = slot.GetKind();
    output += TemplateLine(slot);

    std::string type;
    if (kind == SlotReference) type = std::string(slot.GetValueClassText().GetStr()) + "*";
    else if (kind == SlotMemberClass) type = slot.GetValueClassText().GetStr();
    else if (kind == SlotUserDefined) type = slot.GetUserTypeName().GetStr();
    else type = SlotKindCppName(kind);
    if (poet && slot.IsOnDemand()) type = "ondemand< " + type.substr(0, type.find('*')) + " >";
    if (ContainerClass* container = base ? base->FindContainerClass(slot.GetMaxCardinality().GetStr()) : nullptr) {
        std::string containerName = container->GetContainerClassName().GetStr();
        type = container->IsTemplate() ? containerName + "< " + type + " >" : containerName + " /*<" + type + ">*/";
    }
    if (slot.IsCppReference()) type += "&";
    // A static member of a nested type: 'Outer::In Outer::member'.
    if (!slot.IsIndexable()) type = QualifiedType(slot, type);
    if (!type.empty()) type += " ";

    std::string name = slot.GetName().GetStr();
    if (slot.HasFixedArrayCardinality()) name += std::string("[") + slot.GetMaxCardinality().GetStr() + "]";

    if (slot.IsIndexable()) {
        StringI className, member;
        if (ModelClass* owner = slot.GetOwnerClass()) owner->GetBackPointerMember(className, member);
        output += "os_indexable_body(" + OwnerName(slot) + "," + slot.GetName().GetStr() + "," + type + ",os_index(" +
                  className.GetStr() + "," + member.GetStr() + "))";
    } else {
        // Attribute macros opening the type stand before 'const'.
        const size_t attributes = codegen::LeadingAttributeMacros(type, base);
        output += type.substr(0, attributes);
        type.erase(0, attributes);
        if (kind != SlotMethod && slot.IsConst()) output += std::string(Keyword(KeywordConst)) + " ";
        output += type + QualifiedOwner(slot) + "::" + name;
    }
    if (!slot.GetInitialValue().IsEmpty()) output += std::string(" = ") + slot.GetInitialValue().GetStr();
    output += ";";
    AppendImplementationComment(output, slot);
    return true;
}

bool GenerateSlotDefinition(std::string& output, Slot& slot) {
    ModelClass* owner = slot.GetOwnerClass();
    if (owner && owner->IsLibraryClass()) return true;
    ObjectBase* base = slot.GetObjectBase();
    if (slot.GetKind() == SlotMethod) {
        if (slot.IsPureVirtual() || slot.IsFriend()) return true;
        return GenerateMethodDefinition(output, slot);
    }
    if (slot.IsStatic()) return GenerateDataDefinition(output, slot);
    if (base && base->HasObjectStoreSupport()) {
        Slot* inverse = slot.GetInverseSlot();
        if (inverse && !slot.HasFixedArrayCardinality() && !inverse->HasFixedArrayCardinality())
            return WriteObjectStoreRelationship(output, slot, true, 0);
        if (slot.IsIndexable()) return GenerateDataDefinition(output, slot);
        return true;
    }
    if (base && base->HasOwlSupport()) {
        StringI castable = MacroText(1572);
        if (!castable.IsEmpty() && slot.GetName() == castable)
            return WriteImplementMacro(output, slot, MacroText(1573).GetStr(), true);
    }
    return true;
}
