// A parsed method declaration or definition becomes a method slot: found
// again by name, const flag and parameter types, or made.
#include <algorithm>
#include <cstring>
#include <vector>

#include "cpptext/source_text.h"
#include "cpptext/text_utils.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/method_signature.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "parser/parser_support.h"
#include "parser/parser_texts.h"
#include "parser/source_parser.h"

namespace {

std::string Text(const char* text) { return TrimText(text ? text : ""); }

// Whether a white-space body holds a blank beyond the one tab that indents
// each of its lines.
bool HoldsBlank(const char* text) {
    bool lineStart = true;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\r' || *p == '\n') {
            lineStart = true;
            continue;
        }
        if (lineStart && *p == '\t') {
            lineStart = false;
            continue;
        }
        lineStart = false;
        if (*p == ' ' || *p == '\t') return true;
    }
    return false;
}

bool IsMethodSlot(Slot* slot) { return slot->GetKind() == SlotMethod; }

// Whether the class is a template or a member class of one.
bool InTemplate(const ModelClass* cls) {
    for (; cls; cls = cls->GetEnclosingClass())
        if (cls->IsTemplate()) return true;
    return false;
}

// A definition out of a template names the owner's nested type as the
// generator writes it, 'typename C< T >::N' or 'typename C< T >::In::N': the
// class holds it as 'C::N', 'C::In::N'.
void UnqualifyTemplateOwner(std::string& type, ModelClass* cls) {
    std::vector<ModelClass*> chain;
    for (ModelClass* each = cls; each; each = each->GetEnclosingClass()) chain.insert(chain.begin(), each);
    const std::string head = std::string("typename ") + chain.front()->GetQualifiedNameText();
    const size_t at = type.find(head);
    if (at == std::string::npos) return;
    auto skipBlanks = [&](size_t from) {
        const size_t next = type.find_first_not_of(" \t", from);
        return next == std::string::npos ? type.size() : next;
    };
    size_t end = at + head.size();
    for (size_t i = 0; i < chain.size(); ++i) {
        if (i > 0) {
            end = skipBlanks(end);
            if (type.compare(end, 2, "::") != 0) return;
            end = skipBlanks(end + 2);
            const std::string name = chain[i]->GetOwnName().GetStr();
            if (type.compare(end, name.size(), name) != 0) return;
            end += name.size();
        }
        if (!chain[i]->IsTemplate()) continue;
        end = skipBlanks(end);
        if (end >= type.size() || type[end] != '<') return;
        int depth = 0;
        for (; end < type.size(); ++end) {
            if (type[end] == '<') ++depth;
            else if (type[end] == '>' && --depth == 0) break;
        }
        if (end < type.size()) ++end;
    }
    const size_t colons = skipBlanks(end);
    if (type.compare(colons, 2, "::") != 0) return;
    type = type.substr(0, at) + cls->GetQualifiedNameText() + type.substr(colons);
}

// Whether a whole (qualified) name starts at the position: no word
// character nor ':' before it.
bool NameStartsAt(const std::string& text, size_t at) {
    return at == 0 || !(CppScanner::IsWordChar(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == ':');
}

std::string WithoutBlanks(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; }), text.end());
    return text;
}

// The text with every qualifier gone ('const Y::Node&' gives 'const Node&').
std::string WithoutQualifiers(const std::string& text) {
    std::string result;
    size_t word = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, "::") == 0) {
            result.erase(word);
            ++at;
            continue;
        }
        if (!CppScanner::IsWordChar(static_cast<unsigned char>(text[at]))) word = result.size() + 1;
        else if (at == 0 || !CppScanner::IsWordChar(static_cast<unsigned char>(text[at - 1]))) word = result.size();
        result += text[at];
    }
    return result;
}

// The text without the first 'const' among the words that open it, before
// any other token ('INL const T&' and 'const INL T&' give 'INL T&'): there
// it may stand before or after the others.
std::string WithoutLeadingConst(const std::string& text) {
    CppScanner scanner(text.c_str(), text.size());
    StringI token;
    for (;;) {
        const uint32_t at = scanner.GetPos();
        if (scanner.ScanSignificantToken(token) != TokWord) break;
        if (std::strcmp(token.GetStr(), "const") != 0) continue;
        return text.substr(0, at) + text.substr(scanner.GetPos());
    }
    return text;
}

// The text without the template arguments of the scopes it names and
// without 'typename' ('typename qua< T, Q >::length_type' gives
// 'qua::length_type').
std::string WithoutScopeArguments(const std::string& text) {
    std::string result;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '<') {
            int depth = 0;
            size_t end = at;
            for (; end < text.size(); ++end) {
                if (text[end] == '<') ++depth;
                else if (text[end] == '>' && --depth == 0) break;
            }
            const size_t next = end < text.size() ? text.find_first_not_of(" \t", end + 1) : std::string::npos;
            if (next != std::string::npos && text.compare(next, 2, "::") == 0) {
                at = next - 1;
                continue;
            }
        }
        if (text.compare(at, 9, "typename ") == 0 && NameStartsAt(text, at)) {
            at += 8;
            continue;
        }
        result += text[at];
    }
    return result;
}

// The class key of an elaborated type specifier in the text ('struct' of
// 'const struct Data& d') and where it starts; empty when there is none.
std::string ClassKeyIn(const std::string& text, size_t* at = nullptr) {
    for (const char* key : {"struct", "class", "union", "enum"}) {
        const long found = FindWord(text.c_str(), key, true);
        if (found < 0) continue;
        if (at) *at = static_cast<size_t>(found);
        return key;
    }
    return std::string();
}

// The text without the class keys of elaborated type specifiers.
std::string WithoutClassKeys(std::string text) {
    size_t at = 0;
    for (std::string key = ClassKeyIn(text, &at); !key.empty(); key = ClassKeyIn(text, &at)) {
        const size_t end = text.find_first_not_of(" \t", at + key.size());
        text.erase(at, (end == std::string::npos ? text.size() : end) - at);
    }
    return text;
}

// The definition's parameters with the class keys that the declaration's
// have and theirs lack ('void load(struct Data& d);' declared before Data
// is, defined 'load(Data& d)'): the declaration keeps naming Data so.
std::string WithDeclaredClassKeys(const MethodSignature& declared, const std::string& defined) {
    const std::vector<std::string> pieces = SplitTopLevel(defined);
    if (static_cast<int32_t>(pieces.size()) != declared.GetCount()) return defined;
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string piece = pieces[i];
        const std::string type = declared.GetParameter(static_cast<int32_t>(i))->GetType().GetStr();
        size_t at = 0;
        const std::string key = ClassKeyIn(type, &at);
        if (!key.empty() && ClassKeyIn(piece).empty()) {
            const size_t start = type.find_first_not_of(" \t", at + key.size());
            size_t end = start;
            while (end < type.size() && CppScanner::IsWordChar(static_cast<unsigned char>(type[end]))) ++end;
            const long where = start == std::string::npos
                                   ? -1
                                   : FindWord(piece.c_str(), type.substr(start, end - start).c_str(), true);
            if (where >= 0) piece.insert(static_cast<size_t>(where), key + " ");
        }
        if (i > 0) text += ",";
        text += piece;
    }
    return text;
}

// Whether a parameter's declaration (without its default) names no
// parameter: its last word is part of its type ('const char* const', 'const
// T', 'struct Data'), where Parameter::GetType takes it for the name, or it
// ends with a type's '*', '&' or '>' ('const Foo&', 'char*').
bool DeclaresNoName(const std::string& declaration) {
    CppScanner scanner(declaration.c_str(), declaration.size());
    StringI token;
    std::vector<std::pair<TokenClass, std::string>> tokens;
    for (TokenClass c = scanner.ScanSignificantToken(token); c != TokEnd; c = scanner.ScanSignificantToken(token))
        tokens.emplace_back(c, token.GetStr());
    if (tokens.empty()) return false;
    if (tokens.back().first == TokOperator)
        return tokens.back().second == "*" || tokens.back().second == "&" || tokens.back().second == ">";
    if (tokens.back().first != TokWord) return false;
    auto specifier = [](const std::string& word) {
        return word == "const" || word == "volatile" || word == "struct" || word == "class" || word == "union" ||
               word == "enum" || word == "typename";
    };
    const std::string& last = tokens.back().second;
    if (last == "const" || last == "volatile" || IsBuiltinTypeName(last.c_str())) return true;
    if (tokens.size() >= 2 && tokens[tokens.size() - 2].second == "::") return true;
    // A name follows a type: a word that is no specifier, or punctuation
    // other than '::' ('*', '&', '>').
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        const auto& [c, text] = tokens[i];
        if (c == TokWord ? !specifier(text) : text != "::") return false;
    }
    return true;
}

// A parameter's type as a definition and its declaration are compared: a
// declaration that names no parameter is its type whole.
std::string ComparableType(const std::string& piece) {
    const Parameter parameter(piece.c_str());
    const std::string declaration = parameter.GetDeclaration().GetStr();
    return DeclaresNoName(declaration) ? declaration : std::string(parameter.GetType().GetStr());
}

// A parameter declared as an array ('const T in[4]', 'int m[][8]'): the
// declaration before its first bound, and the bounds. False for other
// declarations, and where parentheses come first ('int (&a)[4]').
bool SplitArrayDeclarator(const std::string& declaration, std::string& head, std::string& bounds) {
    int depth = 0;
    for (size_t at = 0; at < declaration.size(); ++at) {
        const char c = declaration[at];
        if (c == '(') return false;
        if (c == '<') ++depth;
        else if (c == '>' && depth > 0) --depth;
        else if (c == '[' && depth == 0) {
            head = TrimText(declaration.substr(0, at));
            bounds = TrimText(declaration.substr(at));
            return !head.empty();
        }
    }
    return false;
}

// A parameter's type as ComparableType gives it; one declared as an array
// as C++ adjusts it: its first bound, which C++ ignores, is a pointer
// ('const T in[4]' and 'const T in[]' give 'const T*', 'int m[2][8]' gives
// 'int*[8]').
std::string AdjustedArrayType(const std::string& piece) {
    std::string head, bounds;
    if (!SplitArrayDeclarator(Parameter(piece.c_str()).GetDeclaration().GetStr(), head, bounds))
        return ComparableType(piece);
    const size_t close = bounds.find(']');
    if (close == std::string::npos) return ComparableType(piece);
    return ComparableType(head) + "*" + bounds.substr(close + 1);
}

// The definition's parameters with the names of the declaration's where the
// definition gives none ('characters(const char* const, ...)' defined for
// 'characters(const char* const chars, ...)'), unless the body uses the name.
std::string WithDeclaredNames(const MethodSignature& declared, const std::string& defined, const std::string& body) {
    const std::vector<std::string> pieces = SplitTopLevel(defined);
    if (static_cast<int32_t>(pieces.size()) != declared.GetCount()) return defined;
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string piece = pieces[i];
        const Parameter* declaration = declared.GetParameter(static_cast<int32_t>(i));
        const std::string named = declaration->GetDeclaration().GetStr();
        if (DeclaresNoName(Parameter(piece.c_str()).GetDeclaration().GetStr()) && !DeclaresNoName(named)) {
            CppScanner words(named.c_str(), named.size());
            StringI word, name;
            for (TokenClass c = words.ScanSignificantToken(word); c != TokEnd; c = words.ScanSignificantToken(word))
                name = c == TokWord ? word : StringI();
            if (!name.IsEmpty() && FindWord(body.c_str(), name.GetStr(), true) < 0) piece = " " + named;
        }
        if (i > 0) text += ",";
        text += piece;
    }
    return text;
}

// The aliases the class declares for its own type ('using self_type =
// Cursor<T>;', 'typedef Cursor<T> self_type;', 'typedef Cursor self_type;').
std::vector<std::string> OwnTypeAliases(ModelClass* cls) {
    std::vector<std::string> aliases;
    if (!cls) return aliases;
    const std::string own = cls->GetOwnName().GetStr();
    const std::string instance = WithoutBlanks(own + "<" + cls->GetTemplateArgumentList().GetStr() + ">");
    auto namesOwn = [&](const std::string& type) {
        const std::string compact = WithoutBlanks(WithoutClassKeys(TrimText(type)));
        return compact == own || (cls->IsTemplate() && compact == instance);
    };
    for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
        std::string name, type;
        if (slot->GetKind() == SlotDatatype) {
            const Datatype* datatype = slot->GetLocalDatatype();
            if (!datatype || !datatype->IsTypedef()) continue;
            name = datatype->GetName().GetStr();
            // The definition ends with the name ('Cursor<T> self_type').
            type = TrimText(datatype->GetDefinition().GetStr());
            if (type.size() > name.size() && type.compare(type.size() - name.size(), name.size(), name) == 0 &&
                !CppScanner::IsWordChar(static_cast<unsigned char>(type[type.size() - name.size() - 1])))
                type.erase(type.size() - name.size());
        } else if (slot->GetKind() == SlotUserEntry) {
            std::string text = TrimText(slot->GetUserEntryText().GetStr());
            if (text.empty() || text.back() != ';') continue;
            text.pop_back();
            const bool alias = text.compare(0, 6, "using ") == 0 && text.find('=') != std::string::npos;
            const bool typedefined = text.compare(0, 8, "typedef ") == 0;
            if (alias) {
                name = TrimText(text.substr(6, text.find('=') - 6));
                type = text.substr(text.find('=') + 1);
            } else if (typedefined) {
                const size_t end = text.find_last_not_of(" \t");
                size_t start = end + 1;
                while (start > 0 && CppScanner::IsWordChar(static_cast<unsigned char>(text[start - 1]))) --start;
                name = text.substr(start, end + 1 - start);
                type = text.substr(8, start - 8);
            }
        }
        if (!name.empty() && name != own && CppScanner::IsWordChar(static_cast<unsigned char>(name[0])) &&
            name.find_first_of(" \t<(") == std::string::npos && namesOwn(type))
            aliases.push_back(name);
    }
    return aliases;
}

// The type with the class's own type named by its name alone: with the
// class's own arguments ('Cursor<T>', the injected name 'Cursor' stands for
// it) or by an alias of the class ('self_type').
std::string WithOwnTypeByName(const std::string& type, ModelClass* cls, const std::vector<std::string>& aliases) {
    if (!cls) return type;
    const std::string own = cls->GetOwnName().GetStr();
    const std::string arguments = WithoutBlanks(cls->GetTemplateArgumentList().GetStr());
    std::string text = type;
    for (size_t at = 0; at < text.size(); ++at) {
        if (!CppScanner::IsWordChar(static_cast<unsigned char>(text[at])) || !NameStartsAt(text, at)) continue;
        size_t end = at;
        while (end < text.size() && CppScanner::IsWordChar(static_cast<unsigned char>(text[end]))) ++end;
        const std::string word = text.substr(at, end - at);
        if (std::find(aliases.begin(), aliases.end(), word) != aliases.end()) {
            text.replace(at, word.size(), own);
            end = at + own.size();
        } else if (word == own && cls->IsTemplate()) {
            const size_t open = text.find_first_not_of(" \t", end);
            if (open != std::string::npos && text[open] == '<') {
                int depth = 0;
                size_t close = open;
                for (; close < text.size(); ++close) {
                    if (text[close] == '<') ++depth;
                    else if (text[close] == '>' && --depth == 0) break;
                }
                if (close < text.size() && WithoutBlanks(text.substr(open + 1, close - open - 1)) == arguments)
                    text.erase(end, close + 1 - end);
            }
        }
        at = end - 1;
    }
    return text;
}

// The parameters' types as a definition and its declaration are compared:
// split at the commas outside brackets, template arguments included
// ('qua<T, Q>::size i' is one parameter); without qualifiers ('void
// reset(const Node&)' defined as 'reset(const Y::Node&)', 'size' as
// 'typename C< T >::size'); without class keys ('load(struct Data&)'
// defined as 'load(Data&)'); without a top-level 'const': that of a
// parameter passed by value ('const char d' declared, 'char d' defined) and
// one after the last '*' ('const char* const name' declared, 'const char*'
// defined).
// With a class: its own type named alike however it is spelled (its
// aliases, its name with or without its own arguments); '(void)' is '()';
// an array's first bound left out, as C++ leaves it ('T in[4]' is 'T* in').
std::vector<std::string> ComparableParameterTypes(const MethodSignature& signature, ModelClass* cls = nullptr) {
    const std::vector<std::string> pieces = SplitTopLevel(signature.GetText(false).GetStr());
    const std::vector<std::string> aliases = OwnTypeAliases(cls);
    std::vector<std::string> types;
    for (const std::string& piece : pieces) {
        if ((TrimText(piece).empty() || (cls && TrimText(piece) == "void")) && pieces.size() == 1) break;
        const std::string compared = cls ? AdjustedArrayType(piece) : ComparableType(piece);
        std::string type = TrimText(
            WithoutClassKeys(WithoutQualifiers(WithoutScopeArguments(WithOwnTypeByName(compared, cls, aliases)))));
        if (type.compare(0, 6, "const ") == 0 && type.find_first_of("*&") == std::string::npos) type.erase(0, 6);
        for (;;) {
            const size_t cut = type.size() >= 5 ? type.size() - 5 : std::string::npos;
            if (cut == std::string::npos || cut == 0 || type.compare(cut, 5, "const") != 0 ||
                CppScanner::IsWordChar(static_cast<unsigned char>(type[cut - 1])) || type.find('&') != std::string::npos)
                break;
            type = TrimText(type.substr(0, cut));
        }
        types.push_back(WithoutBlanks(type));
    }
    return types;
}

// The definition's parameters with the declaration's spelling of each type
// the definition writes otherwise ('const self_type& other' declared, 'const
// Cursor& rhs' defined gives 'const self_type& rhs'; 'size_type n' for
// 'Text::size_type n'; the declaration's array bounds), and with '(void)'
// when the declaration has it: the class keeps its declaration, the
// definition its names. Out of the class the parameters are in the class's
// scope, so the declaration's words mean the same there.
std::string WithDeclaredTypeSpelling(const MethodSignature& declared, const std::string& defined) {
    if (declared.GetCount() == 1 && TrimText(declared.GetText(false).GetStr()) == "void" && TrimText(defined).empty())
        return "void";
    if (declared.GetCount() == 0 && TrimText(defined) == "void") return "";
    const std::vector<std::string> pieces = SplitTopLevel(defined);
    if (static_cast<int32_t>(pieces.size()) != declared.GetCount()) return defined;
    // The name a declaration ends with, empty when it names none or does
    // not end with it ('int (*f)(int)').
    auto nameOf = [](const std::string& declaration) {
        if (DeclaresNoName(declaration)) return std::string();
        size_t start = declaration.size();
        while (start > 0 && CppScanner::IsWordChar(static_cast<unsigned char>(declaration[start - 1]))) --start;
        return declaration.substr(start);
    };
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string piece = pieces[i];
        const std::string own = declared.GetParameter(static_cast<int32_t>(i))->GetDeclaration().GetStr();
        const Parameter parameter(piece.c_str());
        const std::string written = parameter.GetDeclaration().GetStr();
        // An array's name stands before its bounds, which the declaration
        // keeps ('const T in[4]' for 'const T in[9]').
        std::string ownHead, ownBounds, writtenHead, writtenBounds;
        if (!SplitArrayDeclarator(own, ownHead, ownBounds)) {
            ownHead = own;
            ownBounds.clear();
        }
        if (!SplitArrayDeclarator(written, writtenHead, writtenBounds)) writtenHead = written;
        const std::string ownName = nameOf(ownHead);
        const std::string name = nameOf(writtenHead);
        const std::string type = TrimText(ownHead.substr(0, ownHead.size() - ownName.size()));
        const std::string writtenType = TrimText(writtenHead.substr(0, writtenHead.size() - name.size()));
        if (WithoutBlanks(type + ownBounds) != WithoutBlanks(writtenType + writtenBounds)) {
            const bool plain = (ownName.empty() ? DeclaresNoName(ownHead) : !type.empty()) &&
                               (!name.empty() || DeclaresNoName(writtenHead));
            if (plain) {
                piece = " " + type + (name.empty() ? "" : " " + name) + ownBounds;
                if (!parameter.GetDefaultValue().IsEmpty())
                    piece += std::string(" = ") + parameter.GetDefaultValue().GetStr();
            }
        }
        if (i > 0) text += ",";
        text += piece;
    }
    return text;
}

// The text with blanks only between two words, so that word ends still show.
std::string CompactBlanks(const std::string& type) {
    std::string text;
    for (size_t at = 0; at < type.size(); ++at) {
        if (type[at] != ' ' && type[at] != '\t') {
            text += type[at];
            continue;
        }
        const size_t next = type.find_first_not_of(" \t", at);
        if (next != std::string::npos && !text.empty() && CppScanner::IsWordChar(static_cast<unsigned char>(text.back())) &&
            CppScanner::IsWordChar(static_cast<unsigned char>(type[next])))
            text += ' ';
        at = next == std::string::npos ? type.size() : next - 1;
    }
    return text;
}

// The type without blanks and without the word 'typename'.
std::string WithoutTypename(const std::string& type) {
    std::string text = CompactBlanks(type);
    for (size_t at = text.find("typename "); at != std::string::npos; at = text.find("typename ", at))
        if (NameStartsAt(text, at)) text.erase(at, 9);
        else ++at;
    return WithoutBlanks(text);
}

// The type as WithoutTypename gives it, also without the qualifiers the
// generator puts before the types the class or a class around it declares,
// itself or through a base the model holds ('Outer::Node', 'typename Outer<
// T >::Node'), and without a class
// template's own name before them ('Outer::Node' inside 'Outer< T >').
std::string WithoutNestedTypePrefixes(const std::string& type, ModelClass* cls) {
    std::string text = CompactBlanks(type);
    for (ModelClass* each = cls; each; each = each->GetEnclosingClass()) {
        // A template's definition read back names it without its arguments ('V::M').
        std::vector<std::string> prefixes{CompactBlanks(each->GetInstanceName() + "::"),
                                          CompactBlanks(each->GetInstanceTypeName() + "::"),
                                          std::string(each->GetQualifiedNameText()) + "::"};
        if (each->IsInTemplate()) prefixes.push_back(std::string(each->GetOwnName().GetStr()) + "::");
        for (const std::string& prefix : prefixes) {
            for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
                size_t end = at + prefix.size();
                while (end < text.size() && CppScanner::IsWordChar(static_cast<unsigned char>(text[end]))) ++end;
                if (NameStartsAt(text, at) &&
                    each->DeclaresTypeThroughBases(text.substr(at + prefix.size(), end - at - prefix.size()).c_str()))
                    text.erase(at, prefix.size());
            }
        }
    }
    return WithoutTypename(text);
}

// The type with a base class the definition names by its qualified name
// ('ns::I') named by its own name, as the class's declaration does.
std::string WithBaseOwnNames(const std::string& type, ModelClass* cls) {
    std::string text = CompactBlanks(type);
    if (!cls) return text;
    for (size_t at = 0; at < text.size(); ++at) {
        if (!NameStartsAt(text, at) || !CppScanner::IsWordChar(static_cast<unsigned char>(text[at]))) continue;
        size_t end = at;
        while (end < text.size() && (CppScanner::IsWordChar(static_cast<unsigned char>(text[end])) ||
                                     text.compare(end, 2, "::") == 0))
            end += text.compare(end, 2, "::") == 0 ? 2 : 1;
        const std::string name = text.substr(at, end - at);
        const size_t cut = name.rfind("::");
        if (cut != std::string::npos && cut + 2 < name.size()) {
            const std::string own = name.substr(cut + 2);
            ModelClass* base = cls->FindQualifiedBaseByOwnName(own.c_str());
            if (base && name == base->GetQualifiedNameText()) {
                text.replace(at, name.size(), own);
                end = at + own.size();
            }
        }
        at = end - 1;
    }
    return text;
}

// A constructor's initializer list read back: the user's part up to the
// generated marker (without slot, only the values), and the members' initial
// values after it. Whether it has the marker.
bool SplitInitializerList(Slot* slot, ModelClass& cls, const std::string& list) {
    CppScanner scanner(list.c_str(), list.size());
    const std::string& marker = ParserText(TextGeneratedMarker);
    std::string own;
    StringI token;
    bool generated = false;
    std::string lastWord;
    for (;;) {
        const TokenClass c = scanner.ScanToken(token);
        if (c == TokEnd) break;
        if (!generated) {
            if ((c == TokMarker || c == TokComment) && TrimText(token.GetStr()) == marker) {
                generated = true;
                continue;
            }
            own += token.GetStr();
            continue;
        }
        if (c == TokWord) {
            lastWord = token.GetStr();
        } else if (c == TokLParen && !lastWord.empty()) {
            StringI value;
            scanner.ScanBalanced(value, TokRParen);
            if (Slot* member = parser_support::FindDataMember(&cls, lastWord)) {
                if (member->MayModify()) member->SetInitialValue(value.GetStr());
            }
            lastWord.clear();
        } else if (c != TokSpace && c != TokComment) {
            lastWord.clear();
        }
    }
    if (!slot) return generated;
    own = TrimText(own);
    if (!own.empty() && own.back() == ',') own = TrimText(own.substr(0, own.size() - 1));
    slot->SetReturnType(own.c_str());
    return generated;
}

std::string NormaliseTypeBlanks(const std::string& type) {
    std::string result;
    for (size_t at = 0; at < type.size(); ++at) {
        const char c = type[at];
        if ((c == ' ' || c == '\t') && !result.empty()) {
            size_t next = type.find_first_not_of(" \t", at);
            if (next == std::string::npos) break;
            const bool afterScope = result.size() >= 2 && result.compare(result.size() - 2, 2, "::") == 0;
            const bool pointerAfterArguments = result.back() == '>' && (type[next] == '&' || type[next] == '*');
            if (afterScope || pointerAfterArguments) {
                at = next - 1;
                continue;
            }
        }
        result += c;
    }
    return result;
}

// The member's name a definition or declaration gives (nameText): a
// qualifier naming the class itself goes ('C::f', 'C::operator const
// std::string&': the qualifier stands before 'operator').
std::string MethodNameIn(const ModelClass* cls, const char* nameText) {
    const std::string fullName = Text(nameText);
    std::string name = fullName;
    size_t cut = fullName.rfind("::");
    for (size_t op = fullName.find("operator"); op != std::string::npos; op = fullName.find("operator", op + 1)) {
        const bool wordStart = op == 0 || !CppScanner::IsWordChar(static_cast<unsigned char>(fullName[op - 1]));
        const size_t end = op + 8;
        const bool wordEnd = end >= fullName.size() || !CppScanner::IsWordChar(static_cast<unsigned char>(fullName[end]));
        if (!wordStart || !wordEnd) continue;
        cut = op >= 2 ? fullName.rfind("::", op - 2) : std::string::npos;
        break;
    }
    if (cls && cut != std::string::npos) {
        const std::string qualifier = TrimText(fullName.substr(0, cut));
        const std::string simple = TrimText(fullName.substr(cut + 2));
        if (qualifier.empty() || qualifier == cls->GetOwnName().GetStr() || qualifier == cls->GetQualifiedNameText())
            name = simple;
        else
            name = qualifier + "::" + simple;
    }
    return name;
}

// A definition's return type as the class holds it. A template's
// definition names its nested type 'typename C< T >::N': the class holds it
// as 'C::N'. The class body and the file level join a type's tokens alike:
// no blank after '::' nor between template arguments and '&' or '*'.
std::string DefinedReturnType(ModelClass* cls, const char* typeText) {
    std::string returnType = NormaliseTypeBlanks(Text(typeText));
    if (cls && InTemplate(cls)) {
        // Every 'typename C< T >::N', also inside template arguments.
        for (std::string before; before != returnType;) {
            before = returnType;
            UnqualifyTemplateOwner(returnType, cls);
        }
    }
    // A definition names a type the class keeps as written 'C::W': the class
    // holds 'W', which the generator qualifies again.
    if (cls) {
        const std::string owner = std::string(cls->GetQualifiedNameText()) + "::";
        size_t at = 0;
        for (;;) {
            at = returnType.find_first_not_of(" \t", at);
            if (at == std::string::npos) break;
            if (returnType.compare(at, 6, "const ") == 0 || returnType.compare(at, 9, "volatile ") == 0 ||
                returnType.compare(at, 9, "typename ") == 0) {
                at = returnType.find(' ', at);
                continue;
            }
            if (returnType.compare(at, owner.size(), owner) != 0) break;
            size_t end = at + owner.size();
            while (end < returnType.size() && CppScanner::IsWordChar(static_cast<unsigned char>(returnType[end]))) ++end;
            const std::string word = returnType.substr(at + owner.size(), end - at - owner.size());
            bool declared = false;
            for (Slot* member : cls->GetSlotList().Items<Slot>())
                declared = declared || (member->GetKind() == SlotUserEntry &&
                                        DeclaresTypeName(member->GetUserEntryText().GetStr(), word.c_str()));
            // Or a base the model holds declares it ('using W = ...;').
            for (ModelClass* held : cls->GetHeldBases()) declared = declared || held->DeclaresNestedType(word.c_str());
            if (declared) {
                size_t from = at;
                // 'typename' goes with the qualification.
                if (from >= 9 && returnType.compare(from - 9, 9, "typename ") == 0) from -= 9;
                returnType = returnType.substr(0, from) + returnType.substr(at + owner.size());
            }
            break;
        }
        // Inside template arguments ('std::char_traits<C::char_type>') the
        // generator qualified every type the class declares.
        int depth = 0;
        for (size_t at = 0; at < returnType.size(); ++at) {
            const char c = returnType[at];
            if (c == '<') ++depth;
            else if (c == '>' && depth > 0) --depth;
            if (depth == 0 || returnType.compare(at, owner.size(), owner) != 0) continue;
            if (!NameStartsAt(returnType, at)) continue;
            size_t end = at + owner.size();
            while (end < returnType.size() && CppScanner::IsWordChar(static_cast<unsigned char>(returnType[end]))) ++end;
            if (cls->DeclaresNestedType(returnType.substr(at + owner.size(), end - at - owner.size()).c_str()))
                returnType.erase(at, owner.size());
        }
    }
    return returnType;
}

// Whether a definition's return type (as DefinedReturnType gives it) names
// the declaration's type in words the class takes for it: the same but for
// blanks, or fewer qualifiers ('Mark' for the declaration's 'YAML::Mark':
// inside the class's scope both name it), or the qualifiers the generator
// writes out of the class, or the class's own type named otherwise, or the
// place of a leading 'const'. Then the declaration keeps its words.
bool NamesDeclaredReturnType(ModelClass* cls, const std::string& declared, const std::string& returnType) {
    // A class template's definition names the class with its arguments
    // ('B< T >& B< T >::operator=') where the declaration has its name alone.
    // So does a member class of a template ('Out< K >::In< B >&' for 'In&').
    auto withoutOwnArguments = [cls](const std::string& type) {
        std::string text = CompactBlanks(type);
        if (!cls || !cls->IsTemplate()) return WithoutBlanks(text);
        const std::string own = cls->GetOwnName().GetStr();
        // 'typename Out< K >::template In< B >&' names it too.
        const std::string asType = CompactBlanks("typename " + cls->GetInstanceTypeName());
        for (size_t at = text.find(asType); at != std::string::npos; at = text.find(asType, at + 1))
            if (NameStartsAt(text, at)) text.replace(at, asType.size(), WithoutBlanks(cls->GetInstanceName()));
        for (const std::string& written : {WithoutBlanks(own + "<" + cls->GetTemplateArgumentList().GetStr() + ">"),
                                           WithoutBlanks(cls->GetInstanceName())}) {
            for (size_t at = text.find(written); at != std::string::npos; at = text.find(written, at + 1)) {
                if (!NameStartsAt(text, at)) continue;
                if (text.compare(at + written.size(), 2, "::") == 0) continue;
                text.replace(at, written.size(), own);
            }
        }
        return WithoutBlanks(text);
    };
    return WithoutBlanks(declared) == WithoutBlanks(returnType) ||
           withoutOwnArguments(declared) == withoutOwnArguments(returnType) ||
           (WithoutBlanks(declared).size() > WithoutBlanks(returnType).size() &&
            WithoutBlanks(WithoutQualifiers(declared)) == WithoutBlanks(WithoutQualifiers(returnType))) ||
           WithoutNestedTypePrefixes(declared, cls) == WithoutNestedTypePrefixes(returnType, cls) ||
           WithoutBlanks(WithoutLeadingConst(declared)) == WithoutBlanks(WithoutLeadingConst(returnType)) ||
           [&] {
               const std::vector<std::string> aliases = OwnTypeAliases(cls);
               return WithoutBlanks(WithOwnTypeByName(declared, cls, aliases)) ==
                      WithoutBlanks(WithOwnTypeByName(returnType, cls, aliases));
           }() ||
           WithoutBlanks(declared) == WithoutBlanks(WithBaseOwnNames(returnType, cls));
}

// The user slot type of methods the return type names, taken out of it;
// none when it names none.
SlotTypeRecord* TakeSlotType(ObjectBase& base, std::string& returnType) {
    for (SlotTypeRecord* record : base.GetSlotTypeList().Items<SlotTypeRecord>()) {
        if (record->GetKind() != SlotMethod || record->GetName().IsEmpty()) continue;
        if (FindWord(returnType.c_str(), record->GetName().GetStr(), true) < 0) continue;
        StringI stripped(returnType.c_str());
        ReplaceInString(stripped, record->GetName().GetStr(), "", true);
        returnType = TrimText(stripped.GetStr());
        return record;
    }
    return nullptr;
}

// Whether a parameter's type is 'const' itself, not what it points or
// refers to ('const int', 'char* const', 'const T'; not 'const char*',
// 'const Foo&', nor an array's elements).
bool HasTopLevelConst(const std::string& piece) {
    std::string type;
    int depth = 0;
    for (const char c : TrimText(AdjustedArrayType(piece))) {
        if (c == '<') ++depth;
        else if (c == '>' && depth > 0) --depth;
        else if (depth == 0) type += c;
    }
    type = TrimText(type);
    if (type.find('&') != std::string::npos) return false;
    if (type.compare(0, 6, "const ") == 0 && type.find('*') == std::string::npos) return true;
    const size_t cut = type.size() > 5 ? type.size() - 5 : std::string::npos;
    return cut != std::string::npos && type.compare(cut, 5, "const") == 0 &&
           !CppScanner::IsWordChar(static_cast<unsigned char>(type[cut - 1]));
}

// Whether the definition names a parameter without the top-level 'const'
// its declaration gives it ('void h(char* const buffer);' defined 'h(char*
// buffer)'): the body may change it, so the definition cannot be written
// with the declaration's type, which the class keeps.
bool DropsDeclaredConst(const MethodSignature& declared, const std::string& defined) {
    const std::vector<std::string> pieces = SplitTopLevel(defined);
    if (static_cast<int32_t>(pieces.size()) != declared.GetCount()) return false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string own = declared.GetParameter(static_cast<int32_t>(i))->GetDeclaration().GetStr();
        const std::string written = Parameter(pieces[i].c_str()).GetDeclaration().GetStr();
        if (!DeclaresNoName(written) && HasTopLevelConst(own) && !HasTopLevelConst(written)) return true;
    }
    return false;
}

}  // namespace

Slot* SourceParser::FindDefinedMethod(ModelClass* cls, std::string& name, const MethodSignature& signature,
                                      bool isConst, bool isTemplate, const char* templateParameters) const {
    // A friend the class declares is no member of it: 'C::f' defines none.
    auto member = [isConst](Slot* s) { return s->GetKind() == SlotMethod && s->IsConst() == isConst && !s->IsFriend(); };
    Slot* slot = nullptr;
    for (Slot* s : cls->GetSlotList().Items<Slot>())
        if (member(s) && s->GetName() == name.c_str() && s->HasSameParameterTypes(signature)) {
            slot = s;
            break;
        }
    // 'operator T' defined as 'C::operator C::T', T a type of the class:
    // the declaration's name stays.
    if (!slot && name.rfind("operator ", 0) == 0) {
        const std::string defined = WithoutNestedTypePrefixes(name, cls);
        for (Slot* s : cls->GetSlotList().Items<Slot>()) {
            if (member(s) && s->HasSameParameterTypes(signature) &&
                WithoutNestedTypePrefixes(s->GetName().GetStr(), cls) == defined) {
                slot = s;
                name = s->GetName().GetStr();
                break;
            }
        }
    }
    // 'void reset(const Node&)' defined as 'Node::reset(const Y::Node&)';
    // then 'index(void)' defined as 'index()', 'f(const self_type&)' as
    // 'f(const Cursor<T>&)': one function.
    if (!slot) {
        const std::vector<std::string> defined = ComparableParameterTypes(signature);
        for (Slot* s : cls->GetSlotList().Items<Slot>()) {
            if (!member(s) || !(s->GetName() == name.c_str())) continue;
            if (ComparableParameterTypes(s->GetParameterList()) == defined) {
                slot = s;
                break;
            }
        }
    }
    if (!slot) {
        const std::vector<std::string> defined = ComparableParameterTypes(signature, cls);
        for (Slot* s : cls->GetSlotList().Items<Slot>()) {
            if (!member(s) || !(s->GetName() == name.c_str())) continue;
            if (ComparableParameterTypes(s->GetParameterList(), cls) == defined) {
                slot = s;
                break;
            }
        }
    }
    // Member templates that differ only in their template parameters:
    // the one whose header the definition repeats.
    if (slot && isTemplate && slot->IsTemplateMethod()) {
        // The definition names the class's nested types with the class's
        // name before them ('C::Sink'): compared without it.
        const std::string owner = std::string(cls->GetQualifiedNameText()) + "::";
        auto header = [&owner](const std::string& text) {
            std::string compact = WithoutDefaults(text);
            std::erase_if(compact, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
            for (size_t at = compact.find(owner); at != std::string::npos; at = compact.find(owner, at)) {
                if (!NameStartsAt(compact, at))
                    at += owner.size();
                else
                    compact.erase(at, owner.size());
            }
            return compact;
        };
        const std::string wanted = header(Text(templateParameters));
        for (Slot* s : cls->GetSlotList().Items<Slot>()) {
            if (member(s) && s->GetName() == name.c_str() &&
                s->HasSameParameterTypes(signature) && s->IsTemplateMethod() &&
                header(s->GetValueClassTemplateParameters().GetStr()) == wanted) {
                slot = s;
                break;
            }
        }
    }
    // A member template and a function of the same name, parameters and
    // const are two overloads: the definition is the one of its kind.
    const bool memberTemplate = DefinesMemberTemplate(cls, isTemplate);
    if (slot && slot->IsTemplateMethod() != memberTemplate) {
        const std::vector<std::string> defined = ComparableParameterTypes(signature, cls);
        for (Slot* s : cls->GetSlotList().Items<Slot>()) {
            if (member(s) && s->GetName() == name.c_str() &&
                s->IsTemplateMethod() == memberTemplate &&
                ComparableParameterTypes(s->GetParameterList(), cls) == defined) {
                slot = s;
                break;
            }
        }
    }
    return slot;
}

Slot* SourceParser::DeclarationDefined(ModelClass* scope, const std::string& parameters,
                                       const std::string& templateParameters) const {
    std::string name = MethodNameIn(scope, decl_.name.c_str());
    return FindDefinedMethod(scope, name, MethodSignature(TrimText(parameters).c_str()), decl_.isConst,
                             decl_.isTemplate, templateParameters.c_str());
}

bool SourceParser::DefinitionFitsDeclaration(ModelClass* scope, Slot* slot, const std::string& parameters) const {
    if (!slot) return false;
    // The return type as the class takes it; a constructor's field holds
    // its initializers.
    if (!slot->IsConstructor()) {
        std::string returnType = DefinedReturnType(scope, decl_.type.c_str());
        SlotTypeRecord* slotType = TakeSlotType(base_, returnType);
        if (slotType != slot->GetSlotType() ||
            !NamesDeclaredReturnType(scope, slot->GetReturnType().GetStr(), returnType))
            return false;
    }
    return !DropsDeclaredConst(slot->GetParameterList(), TrimText(parameters));
}

bool SourceParser::RestatesDataMember(ModelClass* scope) const {
    // The name and type as FileDeclarationEnd takes them; arguments still
    // pending are the class's.
    std::string type = decl_.type, name = decl_.name;
    if (!name.empty()) AppendToken(type, decl_.lastWord);
    else name = decl_.lastWord;
    std::string arguments = decl_.valueClassArguments;
    size_t position = decl_.argumentPosition;
    InsertTemplateArguments(type, arguments, position);
    const size_t cut = name.rfind("::");
    Slot* member =
        parser_support::FindDataMember(scope, TrimText(cut == std::string::npos ? name : name.substr(cut + 2)));
    if (!member || !member->IsStatic()) return false;
    // The type as the class declares it and as the generator writes it in
    // the definition (the class before the types it declares).
    const std::string declared =
        (member->IsConst() ? "const " : "") + std::string(member->GetCppTypeText().GetStr());
    const std::string defined = (decl_.isConst ? "const " : "") + type;
    if (WithoutNestedTypePrefixes(declared, scope) != WithoutNestedTypePrefixes(defined, scope)) return false;
    const std::string maximum = WithoutBlanks(member->GetMaxCardinality().GetStr());
    const std::string bounds = WithoutBlanks(decl_.arrayBounds);
    return bounds.empty() ? maximum.empty() || maximum == "1" : maximum == bounds;
}

Slot* SourceParser::AddParsedSlot(ModelClass* cls, const char* nameText, int32_t access, bool isStatic,
                                  bool isVirtual, const char* typeText, const char* parameterText,
                                  const char* bodyText, bool isConst, bool isInline, bool isTemplate,
                                  const char* templateParameters, const char* valueClassArguments,
                                  const char* initializerText, const char* dispatchIndex, bool isAfxMsg,
                                  bool hasThrow, const char* throwListText, IndexedRefList* oldSlots) {
    // 1. The name: a qualifier naming the class itself goes.
    std::string name = MethodNameIn(cls, nameText);
    // 2. The texts.
    std::string returnType = access == static_cast<int32_t>(AccessFileLevel)
                                 ? DefinedReturnType(cls, typeText)
                                 : NormaliseTypeBlanks(Text(typeText));
    const std::string parameters = Text(parameterText);
    const MethodSignature signature(parameters.c_str());
    const std::string dispatch = Text(dispatchIndex);
    const std::string initializerList = Text(initializerText);
    const std::string throwList = Text(throwListText);
    // 3. A user slot type of methods named in the return type.
    SlotTypeRecord* slotType = TakeSlotType(base_, returnType);
    const uint32_t kind = slotType ? SlotOfSlotType : SlotMethod;
    // 4. A missing class or one that refuses the change.
    if (!MayChange(cls)) return nullptr;
    // 5. The slot: in a class body one not met yet in this body; a second
    // declaration of the same signature keeps a slot of its own.
    Slot* slot = nullptr;
    if (access != static_cast<int32_t>(AccessFileLevel)) {
        slot = parser_support::TakeOldSlot(oldSlots, [&](Slot* s) {
            return IsMethodSlot(s) && s->IsConst() == isConst && std::strcmp(s->GetName().GetStr(), name.c_str()) == 0 &&
                   s->HasSameParameterTypes(signature);
        });
        if (!slot && !oldSlots) slot = cls->FindMethodBySignature(name.c_str(), signature, isConst);
        if (slot) parser_support::MoveSlotToEnd(cls, slot);
    } else {
        // None is found only where the model does not hold the class's
        // declarations: elsewhere FileParenthesis keeps such a definition
        // as written.
        slot = FindDefinedMethod(cls, name, signature, isConst, isTemplate, templateParameters);
    }
    const bool reused = slot != nullptr;
    if (!slot) slot = new Slot(cls);
    // 6. Facts written always.
    slot->SetName(name.c_str());
    slot->SetCppReference(false);
    slot->SetKind(kind);
    slot->SetSlotType(slotType);
    slot->SetHasThrowList(hasThrow);
    slot->SetThrowList(throwList.c_str());
    slot->SetInline(isInline);
    // 7. Facts of the declaration.
    if (access != static_cast<int32_t>(AccessFileLevel)) {
        slot->SetAccess(static_cast<uint32_t>(access));
        slot->SetStatic(isStatic);
        slot->SetVirtual(isVirtual);
        slot->SetConst(isConst);
        slot->SetDdvtIndex(dispatch.c_str());
        slot->SetAfxMsg(isAfxMsg);
    } else if (!reused) {
        // A definition no declaration was found for: its const is part of
        // what it defines.
        slot->SetConst(isConst);
    }
    // 8. Return type, or a constructor's initializers.
    std::string body = bodyText ? bodyText : "";
    const bool sameType = reused && access == static_cast<int32_t>(AccessFileLevel) &&
                          NamesDeclaredReturnType(cls, slot->GetReturnType().GetStr(), returnType);
    if (!slot->IsConstructor()) {
        if (!sameType) slot->SetReturnType(returnType.c_str());
    } else if (!body.empty()) {
        // In the class body the members may follow: their values are taken
        // again once the body is read.
        if (SplitInitializerList(slot, *cls, initializerList) && access != static_cast<int32_t>(AccessFileLevel))
            bodyInitializers_.emplace_back(cls, initializerList);
    }
    // 9. The body; a definition goes into the module being read.
    if (!body.empty()) {
        TrimTrailingWhiteSpace(body.data());
        UnindentText(body.data());
        body.resize(std::strlen(body.c_str()));
        // An empty body is " ", except a definition outside the class whose
        // lines hold nothing but their indentation: the generator writes
        // that for a method without body text, which it stays.
        if (body.empty() && (access != static_cast<int32_t>(AccessFileLevel) || HoldsBlank(bodyText))) body = " ";
        slot->SetBody(body.c_str());
        if (body != "=0" && base_.currentModule) {
            slot->MoveDefinition(base_.currentModule);
            if (!isInline) cls->SetSourceModule(base_.currentModule);
        }
    }
    // 10. Parameters: a definition's names win, a declaration's defaults.
    if (!reused) slot->SetSignature(signature);
    else if (!bodyText || !*bodyText) slot->TakeSignatureDefaults(signature);
    else slot->ReplaceSignatureKeepDefaults(MethodSignature(
        WithDeclaredNames(slot->GetParameterList(),
                          WithDeclaredClassKeys(slot->GetParameterList(),
                                                access == static_cast<int32_t>(AccessFileLevel)
                                                    ? WithDeclaredTypeSpelling(slot->GetParameterList(), parameters)
                                                    : parameters),
                          body)
            .c_str()));
    // 11. A member template of a class that is no template. Out of the class,
    // a member class of a template has the template's header: the
    // declaration tells.
    if (isTemplate && !cls->IsTemplate() &&
        !(access == static_cast<int32_t>(AccessFileLevel) && InTemplate(cls->GetEnclosingClass()))) {
        slot->SetTemplateMethod(true);
        // A definition out of the class repeats no defaults: the
        // declaration's parameters stay.
        if (!reused || access != static_cast<int32_t>(AccessFileLevel) ||
            slot->GetValueClassTemplateParameters().IsEmpty())
            slot->SetValueClassTemplateParameters(Text(templateParameters).c_str());
    }
    // 12, 13.
    parser_support::ForgetOldSlot(oldSlots, slot);
    slot->Changed(true);
    // 14. An inline friend defined in the class is also a function of the
    // module, there without the friend keyword.
    if (slot->IsFriend() && isInline && !body.empty() && body != "=0" &&
        access != static_cast<int32_t>(AccessFileLevel)) {
        std::string functionType = returnType;
        const char* keyword = GetKeywordMacroTable().GetText(KeywordFriend);
        const long at = FindWord(functionType.c_str(), keyword, true);
        if (at >= 0) {
            const size_t end = functionType.find_first_not_of(" \t", static_cast<size_t>(at) + std::strlen(keyword));
            functionType.erase(static_cast<size_t>(at), end == std::string::npos ? std::string::npos : end - at);
        }
        base_.AddFunctionElement(name.c_str(), TrimText(functionType).c_str(), parameters.c_str(), body.c_str(),
                                 false, "", isInline, isTemplate, templateParameters, valueClassArguments, hasThrow,
                                 throwList.c_str(), isConst, false);
    }
    return slot;
}

void SourceParser::TakeBodyInitialValues(ModelClass* cls) {
    for (auto at = bodyInitializers_.begin(); at != bodyInitializers_.end();) {
        if (at->first != cls) {
            ++at;
            continue;
        }
        SplitInitializerList(nullptr, *cls, at->second);
        at = bodyInitializers_.erase(at);
    }
}
