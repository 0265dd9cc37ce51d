/*
 * Gives the generators their shared text pieces: indents, keywords, comments, datatypes and
 * directive lines. The larger part decides which words at the front of a method's type have to
 * stand before 'inline'. For that the '#define' lines of the object base are scanned into sets of
 * macro names, which MacrosOf keeps in one static cache and fills again when the object base, its
 * change count or its module count differs. LeadingAttributeMacros and NamesMacroBesideInline look
 * words up there, and TakeInlineHead joins the first of these with LeadingMacroWords, which goes
 * by spelling alone.
 */
#include "codegen/generation_support.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "codegen/element_generation.h"
#include "codegen/template_variables.h"
#include "cpptext/comment_format.h"
#include "cpptext/cpp_scanner.h"
#include "cpptext/text_utils.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/element_stamp.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "foundation/file_utils.h"
#include "platform/tools/direntry.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace codegen {

namespace {

// The names of the template parameters in the text ('class T, bool B =
// true', 'typename... Args'): the last word of each before its default,
// comments passed over.
void AddTemplateParameterNames(const std::string& text, std::vector<std::string>& names) {
    const std::string parameters = BlankedComments(text);
    int depth = 0;
    bool inDefault = false;
    std::string word, last;
    // A word counts at depth 0 and before the default, and a later one replaces it. From
    // 'template<class U> class C, int N = 4' come C and N: U lies inside the brackets and 4 behind
    // the '='.
    auto endWord = [&] {
        if (!word.empty() && !inDefault && depth == 0) last = word;
        word.clear();
    };
    // The added comma closes the last parameter as the others are closed. An empty text or a
    // trailing comma adds no name, since last is then empty.
    for (const char c : parameters + ",") {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += c;
            continue;
        }
        // The word ends before the depth changes, so the U of '<class U>' is still judged as
        // inside the brackets.
        endWord();
        if (c == '<' || c == '(' || c == '[' || c == '{') ++depth;
        else if ((c == '>' || c == ')' || c == ']' || c == '}') && depth > 0) --depth;
        else if (c == '=' && depth == 0) inDefault = true;
        else if (c == ',' && depth == 0) {
            if (!last.empty()) names.push_back(last);
            last.clear();
            inDefault = false;
        }
    }
}

}  // namespace

std::vector<std::string> TemplateParameterNamesOf(const std::string& parameters) {
    std::vector<std::string> names;
    AddTemplateParameterNames(parameters, names);
    return names;
}

std::vector<std::string> TemplateParameterNames(const Slot& slot) {
    std::vector<std::string> names;
    // Goes from the owner class outward, then to the method's own parameters. A name used at two
    // levels appears twice, which does no harm to a membership test such as the one in
    // LeadingMacroWords.
    for (const ModelClass* cls = slot.GetOwnerClass(); cls; cls = cls->GetEnclosingClass())
        if (cls->IsTemplate())
            AddTemplateParameterNames(NameTemplateParameters(cls->GetTemplateParameters().GetStr()), names);
    if (slot.IsTemplateMethod()) AddTemplateParameterNames(slot.GetValueClassTemplateParameters().GetStr(), names);
    return names;
}

// Steps over words in capitals, with end just behind the last one and its blank. For 'FMT_NORETURN
// void' the first word ends at 12, end becomes 13, 'v' stops the loop and 13 is returned. For
// 'DWORD WINAPI' end is 6, but no lower-case letter follows, so the result is 0.
size_t LeadingMacroWords(const std::string& type, const std::vector<std::string>& typeNames) {
    size_t at = 0, end = 0;
    for (;;) {
        size_t wordEnd = at;
        bool letter = false;
        while (wordEnd < type.size() && (std::isupper(static_cast<unsigned char>(type[wordEnd])) ||
                                         std::isdigit(static_cast<unsigned char>(type[wordEnd])) || type[wordEnd] == '_')) {
            // Digits and underscores alone do not make a macro word; at least one capital letter
            // is needed.
            letter = letter || std::isupper(static_cast<unsigned char>(type[wordEnd]));
            ++wordEnd;
        }
        if (wordEnd == at || !letter) break;
        // Tested from the second word on, because a macro has to come before the type name. In
        // 'NODISCARD T' with T among typeNames, 10 is returned and T stays in the type. A capital
        // run that goes on in other letters, as in 'API Foo', is no whole word and is left to the
        // check at the end.
        if (end > 0 && (wordEnd >= type.size() || !std::isalnum(static_cast<unsigned char>(type[wordEnd])))) {
            const std::string word = type.substr(at, wordEnd - at);
            const size_t next = type.find_first_not_of(' ', wordEnd);
            if (std::find(typeNames.begin(), typeNames.end(), word) != typeNames.end() ||
                (next != std::string::npos && std::strchr("*&<:", type[next])))
                return end;
        }
        if (wordEnd >= type.size() || type[wordEnd] != ' ') break;
        at = wordEnd + 1;
        end = at;
    }
    // Only before a word of another kind: 'DWORD WINAPI' stays as it is.
    if (end == 0 || end >= type.size() || !(std::isalpha(static_cast<unsigned char>(type[end])) || type[end] == '_'))
        return 0;
    // One lower-case letter anywhere in the following word marks it as a word of another kind:
    // 'API Foo' gives 4, 'API HWND' gives 0.
    size_t next = end;
    bool lower = false;
    for (; next < type.size() && (std::isalnum(static_cast<unsigned char>(type[next])) || type[next] == '_'); ++next)
        if (std::islower(static_cast<unsigned char>(type[next]))) lower = true;
    return lower ? end : 0;
}

namespace {

// Calls read(name, scanner) for each '#define' line of the object base, the
// scanner after the macro's name; a null scanner for a macro with parameters.
template <class Read>
void ForEachMacroDefinition(ObjectBase& base, Read read) {
    for (Module* module : base.GetModuleList().Items<Module>())
        for (ModuleElement* element : module->GetElements().Items<ModuleElement>()) {
            if (element->GetKind() != ElementPreprocessor) continue;
            const StringI& statement = static_cast<PreprocessorElement*>(element)->GetStatement();
            CppScanner scanner(statement.GetStr(), statement.Length());
            StringI token;
            // The statement is held without its '#', so 'define' is its first word; other
            // directives are passed over here.
            if (scanner.ScanSignificantToken(token) != TokWord || !(token == "define")) continue;
            if (scanner.ScanSignificantToken(token) != TokWord) continue;
            const std::string name = token.GetStr();
            // A macro takes parameters when '(' follows its name without a blank, so the next raw
            // character is looked at and not the next token. 'F(x)' has parameters, while 'F (x)'
            // has a body that begins with '('.
            const int next = scanner.GetChar();
            if (next == '(') {
                read(name, nullptr);
                continue;
            }
            // The character belongs to the body and has to be there for the reader; at the end of
            // the statement there is nothing to put back.
            if (next != -1) scanner.UngetChar();
            read(name, &scanner);
        }
}

// The object-like macros the object base's '#define' lines make attributes,
// as the import reads them: at least one definition is attributes, every
// part of it '[[...]]', '__attribute__((...))', '__declspec(...)' or such a
// macro, and every other definition is so too or empty. A macro that one
// definition makes anything else ('__host__ __device__', 'inline') stands
// for nothing the import can tell.
std::set<std::string> CollectAttributeMacros(ObjectBase& base) {
    // Sums up the definitions of one name across the modules. A single one of another kind rules
    // the name out, whatever the rest say.
    struct Definitions {
        bool other = false;               // a definition of another kind
        bool attribute = false;           // a definition of attributes
        std::vector<std::string> macros;  // the words their parts name
    };
    std::map<std::string, Definitions> defined;
    ForEachMacroDefinition(base, [&defined](const std::string& name, CppScanner* body) {
        Definitions& definitions = defined[name];
        if (!body) {   // a macro with parameters
            definitions.other = true;
            return;
        }
        CppScanner& scanner = *body;
        StringI token;
        // An empty body leaves both flags false, so it neither makes the macro an attribute nor
        // keeps it from being one.
        bool parts = false, other = false;
        for (TokenClass c = scanner.ScanSignificantToken(token); c != TokEnd && !other;
             c = scanner.ScanSignificantToken(token)) {
            StringI inside;
            if (c == TokLBracket && scanner.ScanSignificantToken(token) == TokLBracket) {
                // Two '[' have been read, so the balanced scan has to end at one ']' and the next
                // token has to be the second.
                other = scanner.ScanBalanced(inside, TokRBracket) != TokRBracket ||
                        scanner.ScanSignificantToken(token) != TokRBracket;
            } else if (c == TokWord && (token == "__attribute__" || token == "__declspec")) {
                other = scanner.ScanSignificantToken(token) != TokLParen ||
                        scanner.ScanBalanced(inside, TokRParen) != TokRParen;
            } else if (c == TokWord) {
                // Whether this word is an attribute macro cannot be told yet, since its own
                // definition may come later; the passes after the scan settle it.
                definitions.macros.push_back(token.GetStr());
            } else {
                other = true;
            }
            parts = true;
        }
        definitions.other = definitions.other || other;
        definitions.attribute = definitions.attribute || (parts && !other);
    });
    // The words a definition names are attribute macros too, to any depth.
    std::set<std::string> attributes;
    // Repeats until a pass adds nothing. With A defined as B and B as '[[nodiscard]]', the first
    // pass meets A too early and adds B, the second adds A, the third ends the loop. Two macros
    // that name each other stay out, as neither can come first.
    for (bool added = true; added;) {
        added = false;
        for (const auto& [name, definitions] : defined) {
            if (attributes.count(name) || definitions.other || !definitions.attribute) continue;
            if (std::all_of(definitions.macros.begin(), definitions.macros.end(),
                            [&](const std::string& word) { return attributes.count(word) > 0; })) {
                attributes.insert(name);
                added = true;
            }
        }
    }
    return attributes;
}

// The object-like macros one of the object base's '#define' lines makes
// attributes: defined as '[[...]]', '__attribute__((...))', '__declspec(...)'
// or as another such macro (in any of their definitions). Beside an
// 'inline' out of a class they stand as in it.
std::set<std::string> CollectSometimesAttributeMacros(ObjectBase& base) {
    // The start of a body decides here, and what follows it is not looked at. One fitting
    // definition is enough, unlike in CollectAttributeMacros, where one of another kind rules the
    // name out.
    std::map<std::string, std::vector<std::string>> firstWords;   // name -> first word of each body
    std::set<std::string> attributes;
    ForEachMacroDefinition(base, [&](const std::string& name, CppScanner* body) {
        if (!body) return;  // a macro with parameters
        StringI token;
        const TokenClass first = body->ScanSignificantToken(token);
        if (first == TokLBracket && body->ScanSignificantToken(token) == TokLBracket) attributes.insert(name);
        else if (first == TokWord && (token == "__attribute__" || token == "__declspec")) attributes.insert(name);
        else if (first == TokWord) firstWords[name].push_back(token.GetStr());
    });
    // A macro defined as an attribute macro, to any depth.
    for (bool added = true; added;) {
        added = false;
        for (const auto& [name, words] : firstWords) {
            if (attributes.count(name)) continue;
            // The macro is taken as soon as one of its definitions begins with a known attribute
            // macro; its other definitions do not matter.
            for (const std::string& word : words)
                if (attributes.count(word)) {
                    attributes.insert(name);
                    added = true;
                    break;
                }
        }
    }
    return attributes;
}

// The object-like macros every '#define' line of which the object base holds
// stands for nothing but words that may stand beside an 'inline' out of a
// class: 'constexpr', 'consteval', attributes ('[[...]]',
// '__attribute__((...))', '__declspec(...)', 'alignas(...)') and such
// macros; an empty definition too.
std::set<std::string> CollectInlineNeighbourMacros(ObjectBase& base, const std::set<std::string>& attributes) {
    struct Definitions {
        bool plain = true;               // no word of another kind in any of them
        std::vector<std::string> macros;  // the macros they name
    };
    // Definitions of the same name share one entry, so once one of them clears plain, the loop
    // below reads no further bodies for that name.
    std::map<std::string, Definitions> defined;
    ForEachMacroDefinition(base, [&defined](const std::string& name, CppScanner* body) {
        Definitions& definitions = defined[name];
        if (!body) {   // a macro with parameters
            definitions.plain = false;
            return;
        }
        CppScanner& scanner = *body;
        StringI token;
        for (TokenClass c = scanner.ScanSignificantToken(token); c != TokEnd && definitions.plain;
             c = scanner.ScanSignificantToken(token)) {
            if (c == TokLBracket) {
                StringI inside;
                // One '[' has been read, so the scan to its matching ']' takes in the inner pair
                // of '[[...]]' too.
                scanner.ScanBalanced(inside, TokRBracket);
            } else if (c == TokWord && (token == "__attribute__" || token == "__declspec" || token == "alignas")) {
                StringI inside;
                if (scanner.ScanSignificantToken(token) == TokLParen) scanner.ScanBalanced(inside, TokRParen);
                else definitions.plain = false;
            } else if (c == TokWord && (token == "constexpr" || token == "consteval")) {
            } else if (c == TokWord && CppScanner::LookupKeyword(token.GetStr()) == 0) {
                // A word that is no keyword may be a macro, so it is noted and settled in the
                // passes below. Keywords other than those named above clear plain.
                definitions.macros.push_back(token.GetStr());
            } else {
                definitions.plain = false;
            }
        }
    });
    // The names handed in are members from the start, even where another of their definitions is
    // not plain. A macro with nothing but empty definitions joins in the first pass, because it
    // names no macro that could be missing.
    std::set<std::string> macros(attributes);
    for (bool added = true; added;) {
        added = false;
        for (const auto& [name, definitions] : defined) {
            if (macros.count(name) || !definitions.plain) continue;
            if (std::all_of(definitions.macros.begin(), definitions.macros.end(),
                            [&](const std::string& word) { return macros.count(word) > 0; })) {
                macros.insert(name);
                added = true;
            }
        }
    }
    return macros;
}

// The attribute macros of the object base (as the import reads them) and
// those that may stand beside an 'inline', collected again after a change of
// the model.
struct KnownMacros {
    // The first three fields are the key the sets were collected under. The module count starts at
    // -1, which no real list has, so the first lookup fills the sets.
    ObjectBase* base = nullptr;
    uint32_t changes = 0;
    int32_t modules = -1;
    std::set<std::string> attributes;
    std::set<std::string> besideInline;
};

// One cache serves all object bases, so switching between two of them collects anew each time. The
// reference leads to the shared sets, which a later call may refill; look words up at once and do
// not keep iterators into them.
const KnownMacros& MacrosOf(ObjectBase* base) {
    static KnownMacros known;
    // Without an object base there are no macros, and the cache is left as it is.
    if (!base) {
        static const KnownMacros none;
        return none;
    }
    const int32_t modules = base->GetModuleList().Count();
    if (known.base != base || known.changes != ModelChangeCount() || known.modules != modules) {
        known.attributes = CollectAttributeMacros(*base);
        // The wider set of names that are attributes in at least one definition is the seed here,
        // not known.attributes.
        known.besideInline = CollectInlineNeighbourMacros(*base, CollectSometimesAttributeMacros(*base));
        known.base = base;
        known.changes = ModelChangeCount();
        known.modules = modules;
    }
    return known;
}

bool IsAttributeMacro(ObjectBase* base, const std::string& word) { return MacrosOf(base).attributes.count(word) > 0; }

}  // namespace

bool NamesMacroBesideInline(ObjectBase* base, const std::string& word) {
    return MacrosOf(base).besideInline.count(word) > 0;
}

size_t LeadingAttributeMacros(const std::string& type, ObjectBase* base) {
    size_t at = 0, end = 0;
    for (;;) {
        while (at < type.size() && (type[at] == ' ' || type[at] == '\t')) ++at;
        size_t wordEnd = at;
        while (wordEnd < type.size() && CppScanner::IsWordChar(static_cast<unsigned char>(type[wordEnd]))) ++wordEnd;
        // A word counts when a blank follows it, so the last word and one directly before '::' or
        // '*' stay with the type.
        if (wordEnd == at || wordEnd >= type.size() || (type[wordEnd] != ' ' && type[wordEnd] != '\t')) break;
        if (!IsAttributeMacro(base, type.substr(at, wordEnd - at))) break;
        // Moves end past an accepted macro and one blank. With NODISCARD an attribute macro,
        // 'NODISCARD int' gives 10.
        at = end = wordEnd + 1;
    }
    // A type follows them.
    return type.find_first_not_of(" \t", end) == std::string::npos ? 0 : end;
}

// Changes type as well as returning the head: 'FMT_NORETURN void' leaves 'void' and gives
// 'FMT_NORETURN ', the inline keyword and a blank. Attribute macros of any spelling are measured
// first; the words in capitals are then counted from where those end, so the two lengths add up.
std::string TakeInlineHead(std::string& type, const Slot& slot) {
    const size_t attributes = LeadingAttributeMacros(type, slot.GetObjectBase());
    const size_t macros =
        attributes + LeadingMacroWords(type.substr(attributes), TemplateParameterNames(slot));
    std::string head = type.substr(0, macros) + Keyword(KeywordInline) + " ";
    type.erase(0, macros);
    return head;
}

std::string BracketedText(const std::string& text) {
    std::string out;
    size_t lineStart = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') {
            // A bare line feed gets its CR, and one that already has it is not given a second.
            if (at == 0 || text[at - 1] != '\r') out += '\r';
            lineStart = at + 1;
        }
        out += text[at];
    }
    // Looks at the last line, and only if there is more than one. 'int N\n#endif' ends with a line
    // end added, so that the closing ' >' does not land on the directive.
    const size_t first = text.find_first_not_of(" \t", lineStart);
    if (lineStart > 0 && first != std::string::npos && text[first] == '#') out += "\r\n";
    return out;
}

std::string Tabs(int level) {
    // Clamped before the cast, since a negative level would turn into a huge count.
    if (level < 0) level = 0;
    if (level > MaxIndentTabs) level = MaxIndentTabs;
    return std::string(static_cast<size_t>(level), '\t');
}

const char* Keyword(int kind) { return GetKeywordMacroTable().GetText(kind); }

std::string DirectiveLines(const char* statement) {
    std::string lines = std::string("#") + (statement ? statement : "") + "\r\n";
    // The character before the CR LF is the statement's last one. A backslash there would draw the
    // next generated line into the directive; the empty line takes its place.
    if (lines.size() >= 3 && lines[lines.size() - 3] == '\\') lines += "\r\n";
    return lines;
}

const char* AccessKeyword(uint32_t access) {
    if (access == 1) return Keyword(KeywordPublic);
    if (access == 2) return Keyword(KeywordProtected);
    return Keyword(KeywordPrivate);
}

bool ReplacesCommentVariables(const ObjectBase* base) { return base && base->GetReplaceCommentVariables(); }

bool SmartIncludes(const ObjectBase* base) { return base && base->GetSmartIncludes(); }

StringI ClassComment(ModelClass& cls, bool implementation) {
    StringI text(implementation ? cls.GetImplementationComment() : cls.GetComment());
    // The option is asked at each call, so a change to it shows in the next text generated.
    if (!text.IsEmpty() && ReplacesCommentVariables(cls.GetObjectBase())) ExpandTemplateForClass(text, &cls);
    return text;
}

StringI SlotComment(Slot& slot, bool implementation) {
    StringI text(implementation ? slot.GetImplementationComment() : slot.GetComment());
    if (!text.IsEmpty() && ReplacesCommentVariables(slot.GetObjectBase())) ExpandTemplateForSlot(text, &slot);
    return text;
}

void AppendDatatype(std::string& output, Datatype& datatype, int level, const char* name) {
    DatatypeTextSource source;
    source.isTypedef = datatype.IsTypedef();
    source.definition = datatype.GetDefinition().GetStr();
    StringI comment(datatype.GetComment());
    if (!comment.IsEmpty() && ReplacesCommentVariables(datatype.GetObjectBase()))
        ExpandTemplateForDatatype(comment, &datatype);
    source.comment = comment.GetStr();
    for (EnumerationElement* enumerator : datatype.GetElements().Items<EnumerationElement>())
        source.enumerators.emplace_back(enumerator->GetName().GetStr());
    // A null name is treated like an empty one: the datatype's own name is used.
    GenerateDatatypeText(output, source, level, name && *name ? name : datatype.GetName().GetStr());
}

StringI MacroText(uint32_t textId) { return LoadResText(textId); }

// '// @@End x' becomes '//  @@End x'. The result no longer matches the marker, so guarding a text
// twice adds no second blank. Blanks before the '//' are kept, and so is a CR, which stays at the
// end of its line.
std::string GuardEndMarkers(const std::string& text) {
    static const char marker[] = "// @@End";
    std::string out;
    size_t pos = 0;
    // The '<=' lets an empty text, or the empty rest behind a final line feed, pass through once
    // as a line without a line feed, so the line ends come out as they went in.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line.compare(first, sizeof(marker) - 1, marker) == 0) {
            out.append(line, 0, first + 2);
            out += ' ';
            out.append(line, first + 2, std::string::npos);
        } else {
            out += line;
        }
        if (end == std::string::npos) break;
        out += '\n';
        pos = end + 1;
    }
    return out;
}

String ResolveBaseFile(const ObjectBase& base, const String& name) {
    DirEntry entry(name);
    // An absolute name, an empty one, or an object base without a directory skips the join and
    // goes to GetFull as it stands.
    if (!name.IsEmpty() && name.GetChar(0) != '/' && !base.GetDirectory().IsEmpty())
        entry = DirEntry(base.GetDirectory().AsString()) + entry;
    return entry.GetFull();
}

void ReadSchemePieces(FILE* scheme, const std::function<void(const std::string&)>& piece) {
    if (!scheme) return;
    // A line longer than the limit reaches the callback in several calls, so a piece need not
    // begin at a line start. The scheme stays open; closing it is left to the caller.
    char buffer[256];
    while (ReadLine(buffer, 255, scheme)) piece(buffer);
}

bool BeginsWithMarker(const std::string& piece, const char* marker) {
    // A piece shorter than the marker does not match, and neither does a null marker; an empty
    // marker matches every piece.
    return marker && piece.compare(0, std::strlen(marker), marker) == 0;
}

int ShowErrorBox(Window* parent, const String& text, uint32_t helpId, bool withCancel) {
    ErrorMessageBox box(parent, withCancel ? MessageStyleOkCancel : MessageStyleOk, text);
    // The help id has to be set before the box is shown, since ShowMessageBox returns with the
    // answer.
    box.ChangeHelpId(helpId);
    return ShowMessageBox(&box);
}

}  // namespace codegen
