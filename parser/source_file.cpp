// The file-level parser: one call per significant token of a header or
// source file. Declarations are collected across calls in this parse's own
// state; what cannot be placed in the model is kept verbatim.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>

#include "cpptext/source_text.h"
#include "cpptext/text_utils.h"
#include "model/class_types.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "parser/parser_keywords.h"
#include "parser/parser_support.h"
#include "parser/parser_texts.h"
#include "parser/source_parser.h"
#include "services/text_loader.h"

namespace {

std::string AfterMarker(const std::string& text, const char* marker) {
    const size_t at = text.find(marker);
    return TrimText(text.substr(at + std::strlen(marker)));
}

// Calls visit(position, length) for each word of the text that names
// something in the text's scope: its first part ('g' of 'g.first', 'Ts' of
// 'Ts...'), not one after '::' or '->', nor words in strings and comments.
template <class Visit>
void ForEachScopeWord(const std::string& text, Visit visit) {
    CppScanner scanner(text.c_str(), text.size());
    StringI token;
    std::string previous;
    for (;;) {
        const uint32_t at = scanner.GetPos();
        const TokenClass c = scanner.ScanToken(token);
        if (c == TokEnd) break;
        if (c == TokSpace || c == TokComment) continue;
        const std::string word = token.GetStr();
        if (c == TokWord && previous != "::" && previous != "->" && previous != ".") {
            const size_t start = word[0] == '~' ? 1 : 0;
            const size_t end = std::min(word.find('.', start), word.size());
            if (end > start) visit(at + start, end - start);
        }
        previous = word;
    }
}

// The text with the words the map names renamed, all in one pass.
std::string RenameScopeWords(const std::string& text, const std::map<std::string, std::string>& names) {
    std::vector<std::pair<size_t, size_t>> found;
    ForEachScopeWord(text, [&](size_t at, size_t length) {
        if (names.count(text.substr(at, length))) found.emplace_back(at, length);
    });
    std::string result = text;
    for (auto each = found.rbegin(); each != found.rend(); ++each)
        result.replace(each->first, each->second, names.at(text.substr(each->first, each->second)));
    return result;
}

// The number of words of the text when it holds nothing but words, else 0.
size_t CountWords(const std::string& text) {
    CppScanner scanner(text.c_str(), text.size());
    StringI token;
    size_t words = 0;
    for (TokenClass c = scanner.ScanSignificantToken(token); c != TokEnd; c = scanner.ScanSignificantToken(token)) {
        if (c != TokWord) return 0;
        ++words;
    }
    return words;
}

// The member's own name of a qualified name ('f' of 'C::f', '~C' of 'C::~C').
std::string MemberName(const std::string& qualifiedName) {
    const size_t cut = qualifiedName.rfind("::");
    return TrimText(cut == std::string::npos ? qualifiedName : qualifiedName.substr(cut + 2));
}

// The names of a template header's parameters, or of template arguments,
// in order, without a pack's dots.
std::vector<std::string> ParameterNames(const std::string& list) {
    std::vector<std::string> names;
    for (std::string name : SplitTopLevel(list)) {
        name = TrimText(name);
        while (!name.empty() && name.back() == '.') name.pop_back();
        names.push_back(TrimText(name));
    }
    return names;
}

}  // namespace

// ---------------------------------------------------------------------------
// Resets

void SourceParser::FullReset() {
    FileDeclaration fresh;
    fresh.inIncludeSection = decl_.inIncludeSection;
    fresh.inForwardSection = decl_.inForwardSection;
    decl_ = fresh;
}

void SourceParser::ListReset() {
    decl_.lastWord.clear();
    decl_.wordArguments.clear();
    decl_.name.clear();
    decl_.initializer.clear();
    decl_.scopeName.clear();
    decl_.arrayBounds.clear();
    decl_.operatorPending = false;
    decl_.isInline = false;
    decl_.wordsBeforeInline = 0;
    decl_.declaratorsBefore = true;
    ReduceToBaseType(decl_.type);
    decl_.listType = decl_.type;
}

void SourceParser::LineReset() {
    decl_.type.clear();
    decl_.name.clear();
    decl_.lastWord.clear();
    decl_.wordArguments.clear();
    decl_.initializer.clear();
    decl_.scopeName.clear();
    decl_.operatorPending = false;
    decl_.poetDepend = decl_.poetTransient = false;
    decl_.poetPersistence = 0;
}

void SourceParser::InsertPendingArguments() {
    InsertTemplateArguments(decl_.type, decl_.valueClassArguments, decl_.argumentPosition);
}

// 'typename C< T >::In< U >::N': the arguments of a class before the '::'
// belong inside the qualified word read since, which names a type ('typename'
// before it), not the declaration's scope.
void SourceParser::InsertArgumentsIntoTypenameWord() {
    if (decl_.valueClassArguments.empty() || decl_.argumentPosition <= decl_.type.size()) return;
    const size_t last = decl_.type.find_last_not_of(' ');
    if (last == std::string::npos || last < 7 || decl_.type.compare(last - 7, 8, "typename") != 0 ||
        (last > 7 && EndsWithWord(decl_.type.substr(0, last - 7))))
        return;
    std::string copy = decl_.type;
    AppendToken(copy, decl_.lastWord);
    const size_t wordStart = copy.size() - decl_.lastWord.size();
    if (decl_.argumentPosition < wordStart || decl_.argumentPosition > copy.size()) return;
    decl_.lastWord.insert(decl_.argumentPosition - wordStart, "<" + decl_.valueClassArguments + ">");
    decl_.valueClassArguments.clear();
    decl_.argumentPosition = 0;
}

void SourceParser::KeepArgumentsInsideLastWord() {
    if (decl_.valueClassArguments.empty() || decl_.argumentPosition <= decl_.type.size()) return;
    std::string copy = decl_.type;
    AppendToken(copy, decl_.lastWord);
    const size_t wordStart = copy.size() - decl_.lastWord.size();
    if (decl_.argumentPosition < wordStart || decl_.argumentPosition >= copy.size()) return;
    if (decl_.lastWord.compare(0, decl_.argumentsWord.size(), decl_.argumentsWord) != 0) decl_.wordArguments.clear();
    decl_.argumentsWord = decl_.lastWord;
    decl_.wordArguments.emplace_back(decl_.argumentPosition - wordStart, decl_.valueClassArguments);
    decl_.valueClassArguments.clear();
    decl_.argumentPosition = 0;
}

std::string SourceParser::LastWordWithArguments() {
    std::string word = decl_.lastWord;
    if (!decl_.wordArguments.empty() && word.compare(0, decl_.argumentsWord.size(), decl_.argumentsWord) == 0) {
        size_t inserted = 0;
        for (auto each = decl_.wordArguments.rbegin(); each != decl_.wordArguments.rend(); ++each) {
            word.insert(each->first, "<" + each->second + ">");
            inserted += each->second.size() + 2;
        }
        // Arguments still pending after the word moved with it.
        if (!decl_.valueClassArguments.empty() && decl_.argumentPosition > decl_.type.size())
            decl_.argumentPosition += inserted;
    }
    decl_.wordArguments.clear();
    decl_.argumentsWord.clear();
    return word;
}

// A leading 'const' goes before the type, after the macros standing for a
// linkage or an attribute that open it, or after the untold words it
// followed; template arguments still to be inserted keep their place after
// the template's name.
void SourceParser::TakePendingConst() {
    if (!decl_.isConst) return;
    size_t at = LeadingLinkageAndAttributeMacros(decl_.type);
    if (at == 0) at = LeadingUntoldWords(decl_.type, decl_.wordsBeforeConst);
    decl_.type.insert(at, at == 0 ? "const " : " const");
    if (!decl_.valueClassArguments.empty() && decl_.argumentPosition >= at) decl_.argumentPosition += 6;
    decl_.isConst = false;
}

void SourceParser::PlainWord(const StringI& token) {
    if (!decl_.operatorPending) {
        // A qualified word that becomes part of the type ('std::string f()')
        // names no scope of the declaration.
        if (!decl_.lastWord.empty()) decl_.scopeName.clear();
        AppendToken(decl_.type, LastWordWithArguments());
    } else {
        if (decl_.operatorWordPending) AppendWord(decl_.name, decl_.lastWord);
        else AppendNamePart(decl_.name, decl_.lastWord);
        decl_.operatorWordPending = false;
    }
    decl_.lastWord = token.GetStr();
}

bool SourceParser::NameCarriesArguments() const {
    if (!decl_.started || decl_.valueClassArguments.empty() || !decl_.name.empty() || decl_.lastWord.empty() ||
        !decl_.scopeName.empty() || decl_.operatorPending || decl_.classKeyPending || !decl_.arrayBounds.empty())
        return false;
    std::string declared = decl_.type;
    AppendToken(declared, decl_.lastWord);
    return decl_.argumentPosition == declared.size();
}

bool SourceParser::KeepPendingWords(bool macroOnly) {
    if (decl_.classKeyPending || decl_.operatorPending || decl_.isTemplate || decl_.isExtern ||
        !decl_.name.empty() || (decl_.type.empty() && decl_.lastWord.empty()))
        return false;
    if (macroOnly) {
        // Words in capitals only ('NS_BEGIN EXPORT_BEGIN'), each a macro.
        for (const char c : decl_.type + " " + decl_.lastWord)
            if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_' ||
                  c == ' '))
                return false;
    }
    std::string text = decl_.isInline ? "inline " : "";
    text += decl_.type;
    AppendWord(text, decl_.lastWord);
    AddUserEntryElement(text.c_str(), false);
    FullReset();
    return true;
}

void SourceParser::KeepEarlierIncludes(Module& module) {
    earlierIncludes_.clear();
    for (ModuleElement* element : module.GetElements().Items<ModuleElement>())
        if (element->GetKind() == ElementIncludeModule)
            if (Module* included = static_cast<IncludeModuleElement*>(element)->GetIncludedModule())
                earlierIncludes_.push_back(included);
}

bool IsUnnamedClassName(const std::string& name, const std::string& unnamed) {
    return IsBaseOrSuffixedName(name, unnamed);
}

// ---------------------------------------------------------------------------
// Dispatch

void SourceParser::ParseDeclaration(StringI& token, CppScanner& scanner, TokenClass tokenClass) {
    switch (tokenClass) {
    case TokSpace: return;
    case TokString:
    case TokChar:
        // 'operator "" _x': a literal operator, as written.
        if (decl_.operatorPending && tokenClass == TokString) {
            KeepDeclarationAsWritten(scanner, scanner.GetPos());
            return;
        }
        AddUserEntryElement(token.GetStr(), false);
        return;
    case TokWord:
        if (!decl_.arrayBounds.empty() && decl_.started && !decl_.operatorPending) {
            // 'T a[] INITIALIZER_MACRO;': as written.
            KeepDeclarationAsWritten(scanner, scanner.GetPos());
            return;
        }
        FileWord(token, scanner);
        return;
    case TokHash: FileHash(token, scanner); return;
    case TokOperator:
    case TokLBracket: FileOperator(token, scanner, tokenClass); return;
    case TokLParen: FileParenthesis(token, scanner); return;
    case TokSemicolon:
        if (DeclaresVariablesOfClass()) {
            decl_.type = std::string(decl_.classType->GetName().GetStr()) + " " + decl_.type;
            decl_.classKeyPending = false;
            FileDeclarationEnd(false);
        } else if (NameCarriesArguments()) {
            // 'TEMPLATE_CLASS Holder<int>;' (a macro giving 'template class'):
            // no variable has arguments after its name; as written.
            KeepDeclarationAsWritten(scanner, TokenStart(scanner, token));
            return;
        } else if (decl_.classKeyPending &&
                   (((decl_.wordsBeforeClassKey || decl_.isExtern) && decl_.started) || decl_.lastWord.empty())) {
            // 'static struct S s;', 'extern "C" struct S;': as written; so is
            // a class key without a name.
            KeepDeclarationAsWritten(scanner, TokenStart(scanner, token));
            return;
        } else if (decl_.classKeyPending) {
            ModelClass* cls = base_.AddParsedClass(decl_.lastWord.c_str(), decl_.classType, decl_.isTemplate,
                                                   decl_.templateParameters.c_str(), 0, decl_.inForwardSection,
                                                   decl_.poetPersistence, decl_.type.c_str());
            if (cls && base_.HasPoetSupport() && decl_.poetPersistence) cls->SetPersistence(decl_.poetPersistence);
        } else if (ModelClass* owner = decl_.scopeName.empty() ? nullptr : base_.FindClass(decl_.scopeName.c_str());
                   decl_.started && owner &&
                   (ScopeIsSpecialization() || ScopeNamesAnotherClass(owner) ||
                    !TakeClassParameterNames(owner, {&decl_.type, &decl_.arrayBounds}))) {
            // 'constexpr Fixed<N...> Cache<Fixed<N...>, F>::shape;': a static
            // member of a specialization, or of a class of that name in
            // another namespace; 'Node* Walker<C, N>::root;' with 'Node'
            // standing for something else: as written. Otherwise the texts
            // now name the class's parameters.
            KeepDeclarationAsWritten(scanner, TokenStart(scanner, token));
            return;
        } else if (ModelClass* scope = decl_.scopeName.empty() ? nullptr : base_.FindClass(decl_.scopeName.c_str());
                   decl_.started && scope && MayChange(scope) &&
                   KeepsDataMemberAsWritten(scope, decl_.name.empty() ? decl_.lastWord : decl_.name)) {
            // The definition of a static member the class keeps as written.
            StringI text;
            scanner.CopyRange(decl_.start, scanner.GetPos(), text);
            AddUserEntryElement(std::string(text.GetStr(), text.Length()).c_str(), false);
        } else if (ModelClass* scope = decl_.scopeName.empty() ? nullptr : base_.FindClass(decl_.scopeName.c_str());
                   decl_.started && scope && MayChange(scope) && HoldsDeclarations(scope) &&
                   !RestatesDataMember(scope)) {
            // 'int Names::total;' of a member the class does not declare, or
            // one that spells the member otherwise ('int Table::cells[4];'
            // for 'static int cells[];'): as written.
            KeepDeclarationAsWritten(scanner, TokenStart(scanner, token));
            return;
        } else if (ModelClass* scope = decl_.scopeName.empty() ? nullptr : base_.FindClass(decl_.scopeName.c_str());
                   decl_.started && scope && MayChange(scope) &&
                   DefinedElsewhere(decl_.name.empty() ? decl_.lastWord : decl_.name,
                                    parser_support::FindDataMember(
                                        scope, MemberName(decl_.name.empty() ? decl_.lastWord : decl_.name)))) {
            // One of several definitions of a static member: as written.
            KeepDeclarationAsWritten(scanner, TokenStart(scanner, token));
            return;
        } else if (decl_.started && !decl_.scopeName.empty() && !decl_.valueClassArguments.empty() &&
                   decl_.argumentPosition > decl_.type.size() && !base_.FindClass(decl_.scopeName.c_str())) {
            // 'constexpr bool limits<X>::is_signed;': a member of a class the
            // model does not hold, named with its arguments: as written.
            KeepDeclarationAsWritten(scanner, TokenStart(scanner, token));
            return;
        } else {
            FileDeclarationEnd(false);
        }
        FullReset();
        return;
    case TokLBrace:
        if (decl_.classKeyPending && !ClassHeadNamedByLastWord(decl_.type, decl_.lastWord) && decl_.started) {
            // The model has no final class, nor one whose name it cannot
            // tell ('class LIB_API Pointer LIB_FINAL {'): as written.
            KeepDeclarationAsWritten(scanner, TokenStart(scanner, token));
        } else if (decl_.classKeyPending) {
            FileClassDefinition(token, scanner, false);
        } else if (!decl_.lastWord.empty() && decl_.started && !decl_.operatorPending) {
            // 'constexpr int n{1};': a braced initializer, as written.
            KeepDeclarationAsWritten(scanner, TokenStart(scanner, token));
        } else {
            PlainWord(token);
        }
        return;
    case TokRBrace: {
        if (!openBlocks_.empty() || base_.inExternBlock) KeepPendingWords(false);
        // A ';' right after the brace stays with it ('};' ending a class a
        // macro opened, or a namespace so written).
        const auto closing = [&scanner]() {
            const uint32_t before = scanner.GetPos();
            StringI next;
            TokenClass c = TokSpace;
            do c = scanner.ScanToken(next);
            while (c == TokSpace);
            if (c == TokSemicolon) return "};";
            scanner.SetPos(before);
            return "}";
        };
        if (!openBlocks_.empty() && openBlocks_.back() == 'n') {
            openBlocks_.pop_back();
            if (!base_.openNamespaces.empty()) base_.openNamespaces.pop_back();
            std::erase_if(base_.usingDirectives, [this](const auto& directive) {
                return directive.first > base_.openNamespaces.size();
            });
            AddUserEntryElement(closing(), false);
            FullReset();
        } else if (base_.inExternBlock) {
            if (!openBlocks_.empty()) openBlocks_.pop_back();
            AddUserEntryElement(closing(), false);
            base_.inExternBlock = 0;
        } else if (!DeclarationPending()) {
            // The end of a block a macro opened ('NS_BEGIN' ... '}'): as written.
            AddUserEntryElement(closing(), false);
            FullReset();
        } else {
            PlainWord(token);
        }
        return;
    }
    case TokComment: FileComment(token); return;
    case TokUserEntry: AddUserEntryElement(token.GetStr(), true); return;
    case TokMarker: FileMarker(token); return;
    case TokEndMarker:
        decl_.inIncludeSection = false;
        decl_.inForwardSection = false;
        return;
    default: PlainWord(token); return;
    }
}

void SourceParser::FileWord(StringI& token, CppScanner& scanner) {
    const bool poet = base_.HasPoetSupport();
    const uint32_t code = CppScanner::LookupKeyword(token.GetStr());
    if (code == 0 && !DeclarationPending() && NamesKeywordMacro(token.GetStr(), "block") &&
        !MacroWordFollows(scanner)) {
        // 'NS_BEGIN' ('#define NS_BEGIN namespace ns {') or 'NS_END' opening
        // a declaration: a line of its own, as written; the declaration
        // starts after it. Words in capitals after it join it, as macro
        // lines do.
        AddUserEntryElement(token.GetStr(), false);
        FullReset();
        return;
    }
    // 'operator struct rec_info *()': the key stays in the conversion's type.
    if (code == 0 && !decl_.operatorPending) {
        if (ClassTypeRecord* record = base_.FindClassType(token.GetStr())) {
            // 'EXPORT_BEGIN' on a line before: the macro's call stands alone,
            // the declaration starts again here.
            // One standing for a template header ('#define TPL template
            // <...>') makes the class a template the model cannot hold: the
            // words stay before the key, so that the class is kept as written.
            if (const uint32_t start = TokenStart(scanner, token);
                StartsLine(scanner, start) && !NamesKeywordMacro(decl_.type + " " + decl_.lastWord, "template") &&
                KeepPendingWords(true)) {
                decl_.started = true;
                decl_.start = start;
            }
            decl_.wordsBeforeClassKey = !decl_.type.empty() || !decl_.lastWord.empty() || decl_.isConst;
            decl_.classKeyPending = true;
            decl_.classType = record;
            base_.pendingComment = "";
            base_.commentTarget = &base_.pendingComment;
            return;
        }
    }
    switch (code) {
    case KwTypedef: {
        const uint32_t start = TokenStart(scanner, token);
        // 'END_NS' on a line before: the macro's call stands alone.
        if (StartsLine(scanner, start)) KeepPendingWords(true);
        // '__extension__ typedef long long i64;': the datatype has no place
        // for the words before the keyword; kept as written.
        if (decl_.started && decl_.start < start) {
            KeepDeclarationAsWritten(scanner, start);
            return;
        }
        ParseTypedef(nullptr, AccessFileLevel, token, scanner, nullptr);
        return;
    }
    case KwEnum:
        // 'END_NS' on a line before: the macro's call stands alone.
        if (StartsLine(scanner, TokenStart(scanner, token))) KeepPendingWords(true);
        // 'enum Color c;' defines nothing: the word stays part of the type.
        switch (ParseEnum(nullptr, AccessFileLevel, token, scanner, nullptr)) {
        case 0: PlainWord(StringI("enum")); break;
        case 2: PlainWord(token); break;   // 'enum E { ... } e;': E is the type of what follows
        default: break;
        }
        return;
    case KwInline:
        decl_.isInline = true;
        decl_.wordsBeforeInline = CountWords(decl_.type + " " + decl_.lastWord);
        return;
    case KwConst:
        if (decl_.operatorPending || !decl_.type.empty()) {
            PlainWord(token);
        } else {
            decl_.isConst = true;
            decl_.wordsBeforeConst = decl_.lastWord.empty() ? 0 : 1;
        }
        return;
    case KwTemplate: {
        const uint32_t start = TokenStart(scanner, token);
        // 'END_NS' on a line before: the macro's call stands alone.
        if (StartsLine(scanner, start) && KeepPendingWords(true)) {
            // The declaration starts again here, with its template header.
            decl_.started = true;
            decl_.start = start;
        }
        const uint32_t afterKeyword = scanner.GetPos();
        StringI peek;
        const TokenClass next = scanner.ScanSignificantToken(peek);
        scanner.SetPos(afterKeyword);
        // 'template class X<int>;', 'extern template ...': an explicit
        // instantiation, as written with what came before it. So is a
        // template after an untold word ('LIB_API template <class T> ...'):
        // its header would go before the word.
        if (next != TokOperator || !TokenIs(peek, "<") ||
            HoldsUntoldWord(decl_.type + " " + decl_.lastWord)) {
            KeepDeclarationAsWritten(scanner, start);
            return;
        }
        NextSignificantToken(scanner, token);
        if (decl_.isTemplate) {
            if (!decl_.outerTemplateParameters.empty()) decl_.outerTemplateParameters += ", ";
            decl_.outerTemplateParameters += decl_.templateParameters;
        }
        decl_.isTemplate = true;
        ++decl_.templateHeaders;
        decl_.templateParameters.clear();
        ReadAngleBrackets(scanner, decl_.templateParameters);
        return;
    }
    case KwExtern: {
        // 'LIB_API extern int x;': 'extern' would go before the untold word;
        // as written.
        if (!decl_.operatorPending && HoldsUntoldWord(decl_.type + " " + decl_.lastWord)) {
            const uint32_t after = scanner.GetPos();
            StringI next;
            const TokenClass following = scanner.ScanSignificantToken(next);
            scanner.SetPos(after);
            if (following != TokString) {
                KeepDeclarationAsWritten(scanner, after);
                return;
            }
        }
        // A run of 'extern' (with or without linkage) is read in a loop, not
        // by calling back for each word.
        TokenClass c = TokWord;
        for (;;) {
            decl_.isExtern = true;
            c = NextSignificantToken(scanner, token);
            if (c == TokString) {
                decl_.linkage = token.GetStr();
                c = NextSignificantToken(scanner, token);
                if (c == TokLBrace) {
                    openBlocks_.push_back('e');
                    base_.inExternBlock = 1;
                    AddUserEntryElement(("extern " + decl_.linkage + " {").c_str(), false);
                    decl_.isExtern = false;
                    decl_.linkage.clear();
                    return;
                }
            } else {
                decl_.linkage.clear();
            }
            if (c != TokWord || CppScanner::LookupKeyword(token.GetStr()) != KwExtern) break;
        }
        // The token after extern (and its linkage) goes on as any other.
        ParseDeclaration(token, scanner, c);
        return;
    }
    case KwOperator:
        decl_.operatorPending = decl_.operatorWordPending = true;
        // 'typename C<T>::col_type operator*(...)': the qualified word is the
        // return type's, no scope of the declaration.
        if (!decl_.lastWord.empty()) decl_.scopeName.clear();
        AppendToken(decl_.type, LastWordWithArguments());
        decl_.lastWord = token.GetStr();
        return;
    case KwBeginMessageMap:
    case KwBeginDispatchMap:
    case KwDefineResponseTable:
    case KwDefineAutoEnum:
    case KwDefineAutoClass:
    case KwDefineAutoAggregate:
    case KwBeginRegistration: FileFrameworkDefinition(token, scanner, code); return;
    default: break;
    }
    if (poet) {
        switch (code) {
        case KwPoetDepend: decl_.poetDepend = true; return;
        case KwPoetTransient: decl_.poetTransient = true; return;
        case KwPoetPersistent: decl_.poetPersistence = 1; return;
        case KwPoetUnderscorePersistent: decl_.poetPersistence = 2; return;
        default: break;
        }
    }
    if (base_.HasObjectStoreSupport()) {
        if (code >= KwRelationshipBodyFirst && code <= KwRelationshipBodyLast) {
            ParseRelationshipBody(scanner, code);
            decl_.lastWord.clear();
            return;
        }
        if (code == KwIndexableBody) {
            ParseIndexableBody(scanner, token);
            decl_.lastWord.clear();
            return;
        }
    }
    if (poet && decl_.classKeyPending && TokenIs(token, "of")) {
        FileClassDefinition(token, scanner, true);
        return;
    }
    if (TokenIs(token, "namespace") && FileNamespace(token, scanner)) return;
    if (TokenIs(token, "static_assert") && decl_.type.empty() && decl_.lastWord.empty() && !decl_.classKeyPending &&
        !decl_.isTemplate) {
        const uint32_t start = TokenStart(scanner, token);
        AddUserEntryElement(ReadDeclarationFrom(scanner, start).c_str(), false);
        FullReset();
        return;
    }
    if (TokenIs(token, "using") && decl_.type.empty() && decl_.lastWord.empty() && !decl_.classKeyPending) {
        // 'using X = ...;', 'using namespace N;', 'using N::x;': as written,
        // an alias template with its head.
        const uint32_t start = TokenStart(scanner, token);
        std::string text;
        if (decl_.isTemplate) text = "template <" + TrimText(decl_.templateParameters) + "> ";
        text += ReadDeclarationFrom(scanner, start);
        NoteUsingDirective(text);
        AddUserEntryElement(text.c_str(), false);
        FullReset();
        return;
    }
    if (TokenIs(token, "using") && !decl_.classKeyPending && decl_.started) {
        // 'API template <class T> using V = ...;': as written with the words before it.
        KeepDeclarationAsWritten(scanner, TokenStart(scanner, token));
        return;
    }
    PlainWord(token);
}

bool SourceParser::FileNamespace(StringI& token, CppScanner& scanner) {
    // Words before it are a macro's call ('BEGIN_NS namespace detail {').
    const bool isInline = decl_.isInline && decl_.type.empty() && decl_.lastWord.empty();
    if (!isInline) KeepPendingWords(false);
    if (!decl_.type.empty() || !decl_.lastWord.empty() || decl_.classKeyPending) return false;
    const uint32_t start = TokenStart(scanner, token);
    std::string text = isInline ? "inline namespace" : "namespace";
    // Its name, which the classes read in it carry: none for an inline or
    // unnamed one, whose members belong to the namespace around as well.
    std::string name;
    for (;;) {
        const uint32_t before = scanner.GetPos();
        const TokenClass c = NextSignificantToken(scanner, token);
        if (c == TokLBrace) {
            AddUserEntryElement((text + " {").c_str(), false);
            openBlocks_.push_back('n');
            base_.openNamespaces.push_back(isInline ? std::string() : name);
            FullReset();
            return true;
        }
        if (c == TokWord || (c == TokOperator && TokenIs(token, "::"))) {
            AppendToken(text, token.GetStr());
            // 'namespace a::inline b {'
            if (!TokenIs(token, "inline")) name += token.GetStr();
            continue;
        }
        // An alias ('namespace fs = std::filesystem;') or what else: as written.
        scanner.SetPos(before);
        AddUserEntryElement(ReadDeclarationFrom(scanner, start).c_str(), false);
        FullReset();
        return true;
    }
}

bool SourceParser::DeclaresVariablesOfClass() const {
    return decl_.classKeyPending && decl_.classType && decl_.isExtern && !decl_.wordsBeforeClassKey &&
           !decl_.type.empty() && !decl_.lastWord.empty();
}

void SourceParser::FileHash(StringI& token, CppScanner& scanner) {
    if (std::string comment; NullDirective(scanner, comment)) {
        // '#' alone on its line (or with a comment): it never takes the next
        // line's words.
        if (!decl_.inIncludeSection) AddPreprocessorElement(comment.empty() ? "" : (" " + comment).c_str());
        LineReset();
        return;
    }
    const uint32_t afterHash = scanner.GetPos();
    NextSignificantToken(scanner, token);
    std::string directive = token.GetStr();
    if ((directive == "if" || directive == "ifdef" || directive == "ifndef") && OpensSharedBody(scanner)) {
        // One body after an opening line written in each branch: the
        // declaration is kept as written, with the conditional.
        const uint32_t hash = afterHash - 1;
        const uint32_t from = decl_.started ? hash : LineStartBefore(scanner, hash);
        if (!decl_.started) {
            decl_.started = true;
            decl_.start = from;
        }
        KeepDeclarationAsWritten(scanner, hash);
        return;
    }
    if (directive != "include" && decl_.started && DeclarationPending()) {
        // A directive inside a declaration ('class C\n#if X\n : public B\n#endif\n{...};'):
        // the declaration is kept as written, the directive in its place.
        KeepDeclarationAsWritten(scanner, afterHash);
        return;
    }
    if (directive == "include") {
        const TokenClass c = NextSignificantToken(scanner, token);
        std::string file;
        bool library = false;
        if (c == TokString) {
            file = token.GetStr();
            if (file.size() >= 2) file = file.substr(1, file.size() - 2);
        } else if (c == TokOperator && TokenIs(token, "<")) {
            ReadAngleBrackets(scanner, file);
            file = TrimText(file);
            library = true;
        } else {
            directive = std::string("include ") + token.GetStr();
            ReadRestOfLine(scanner, directive);
            if (!decl_.inIncludeSection) AddPreprocessorElement(directive.c_str());
            LineReset();
            return;
        }
        AddIncludeElement(file.c_str(), library, decl_.inIncludeSection);
        const bool inIncludeSection = decl_.inIncludeSection;
        decl_.inIncludeSection = false;
        const std::string beside = BesideIncluder(file, library);
        ImportFile(beside.empty() ? file.c_str() : beside.c_str(), false);
        decl_.inIncludeSection = inIncludeSection;
        return;
    }
    const bool opensConditional = directive == "if" || directive == "ifdef" || directive == "ifndef";
    ReadRestOfLine(scanner, directive);
    FollowConditional(directive);
    if (opensConditional) NoteBranchDefinitions(scanner);
    NoteMacroDefinition(directive);
    if (!decl_.inIncludeSection) AddPreprocessorElement(directive.c_str());
    LineReset();
}

void SourceParser::NoteBranchDefinitions(CppScanner& scanner) {
    if (conditionals_.empty()) return;
    const uint32_t at = scanner.GetPos(), line = scanner.GetLine();
    // One read inside a conditional read before.
    if (const auto found = nestedDefinitions_.find(at); found != nestedDefinitions_.end()) {
        conditionals_.back().definitions = std::move(found->second);
        nestedDefinitions_.erase(found);
        return;
    }
    // Where the words stand. Each branch starts where its conditional
    // opened. A namespace's or linkage block's braces leave the words at
    // file level; other braces, parentheses and an initializer hold no
    // definition's name.
    struct Place {
        std::vector<bool> blocks;  // per brace open: whether it is such a block
        int inside = 0, parentheses = 0;
        bool block = false, initializer = false, scoped = false;
        std::vector<std::string> name;  // the parts of a qualified name read
    } place;
    // The conditionals open in the scan, this one first: where each one
    // opened, where it starts, and each branch's definitions (a nested
    // conditional's count in its branch of the one around it).
    struct Opened {
        uint32_t at;
        Place start;
        std::vector<std::set<std::string>> branches;
    };
    std::vector<Opened> opened{{at, place, {{}}}};
    StringI token;
    auto record = [&] {
        const std::vector<std::string>& name = place.name;
        if (name.size() >= 2 && !place.scoped)
            opened.back().branches.back().insert(DefinitionKey(name[name.size() - 2], name.back()));
    };
    while (!opened.empty()) {
        TokenClass c = scanner.ScanToken(token);
        if (c == TokEnd) break;
        if (c == TokSpace || c == TokComment || c == TokMarker || c == TokEndMarker || c == TokUserEntry) continue;
        if (c == TokHash) {
            const TokenClass w = scanner.ScanSignificantToken(token);
            const std::string word = w == TokWord ? token.GetStr() : "";
            std::string rest;
            if (w != TokEnd) ReadRestOfLine(scanner, rest);
            if (word == "if" || word == "ifdef" || word == "ifndef") {
                opened.push_back({scanner.GetPos(), place, {{}}});
            } else if (word == "else" || word == "elif") {
                opened.back().branches.emplace_back();
                place = opened.back().start;
            } else if (word == "endif") {
                Opened closed = std::move(opened.back());
                opened.pop_back();
                if (opened.empty()) {
                    opened.push_back(std::move(closed));
                    break;
                }
                for (const std::set<std::string>& branch : closed.branches)
                    opened.back().branches.back().insert(branch.begin(), branch.end());
                if (closed.branches.size() < 2) closed.branches.clear();
                nestedDefinitions_[closed.at] = std::move(closed.branches);
            }
            continue;
        }
        const std::string text = token.GetStr();
        if (c == TokLBrace) {
            record();
            place.blocks.push_back(place.block && !place.initializer && place.parentheses == 0);
            if (!place.blocks.back()) ++place.inside;
            place.block = false;
            place.name.clear();
            continue;
        }
        if (c == TokRBrace) {
            if (!place.blocks.empty()) {
                if (!place.blocks.back()) --place.inside;
                place.blocks.pop_back();
            }
            place.name.clear();
            continue;
        }
        if (place.inside > 0) continue;
        if (c == TokLParen || c == TokLBracket) {
            if (place.parentheses == 0 && !place.initializer) record();
            ++place.parentheses;
            place.name.clear();
            continue;
        }
        if (c == TokRParen || c == TokRBracket) {
            if (place.parentheses > 0) --place.parentheses;
            continue;
        }
        if (place.parentheses > 0) continue;
        if (c == TokSemicolon) {
            if (!place.initializer) record();
            place.initializer = place.block = false;
            place.name.clear();
            continue;
        }
        if (place.initializer) continue;
        if (c == TokWord && text == "operator" && place.scoped && !place.name.empty()) {
            // 'Clock::operator==', 'Clock::operator()': the name runs to its '('.
            std::string op = text;
            const uint32_t before = scanner.GetPos();
            if (scanner.ScanSignificantToken(token) == TokLParen && scanner.ScanSignificantToken(token) == TokRParen)
                op += "()";
            else
                scanner.SetPos(before);
            for (;;) {
                const uint32_t from = scanner.GetPos();
                const TokenClass o = scanner.ScanSignificantToken(token);
                if (o == TokEnd || o == TokLParen || o == TokSemicolon || o == TokLBrace || o == TokHash) {
                    scanner.SetPos(from);
                    break;
                }
                op += token.GetStr();
            }
            place.name.push_back(op);
            place.scoped = false;
            continue;
        }
        if (c == TokWord) {
            // 'extern "C" int f() {': a body, no linkage block.
            if (place.block && place.name.size() == 1 && place.name.front() == "extern") place.block = false;
            if (text == "namespace" || text == "extern") place.block = true;
            if (!place.scoped) place.name.clear();
            place.name.push_back(text);
            place.scoped = false;
            continue;
        }
        if (c == TokString && place.block) continue;  // extern "C"
        if (c == TokOperator && text == "::") {
            place.scoped = true;
            continue;
        }
        if (c == TokOperator && text == "~" && place.scoped) {
            // 'Clock::~Clock'.
            if (scanner.ScanSignificantToken(token) == TokWord) place.name.push_back("~" + std::string(token.GetStr()));
            place.scoped = false;
            continue;
        }
        if (c == TokOperator && text == "<" && !place.name.empty() && !place.scoped) {
            // A template's arguments ('Box<T>::put'): the name goes on after them.
            int angles = 1, depth = 0;
            while (angles > 0) {
                const uint32_t from = scanner.GetPos();
                const TokenClass a = scanner.ScanSignificantToken(token);
                if (a == TokEnd || a == TokSemicolon || a == TokLBrace || a == TokHash) {
                    scanner.SetPos(from);
                    break;
                }
                const std::string t = token.GetStr();
                if (a == TokLParen || a == TokLBracket) ++depth;
                else if ((a == TokRParen || a == TokRBracket) && depth > 0) --depth;
                else if (depth == 0 && t == "<") ++angles;
                else if (depth == 0 && t == ">") --angles;
                else if (depth == 0 && t == ">>") angles -= 2;
            }
            continue;
        }
        if (c == TokOperator && text == "=") {
            record();
            place.initializer = true;
        }
        place.name.clear();
        place.scoped = false;
    }
    scanner.SetPos(at);
    scanner.SetLine(line);
    if (!opened.empty() && opened.front().branches.size() > 1)
        conditionals_.back().definitions = std::move(opened.front().branches);
}

std::string SourceParser::DefinitionKey(const std::string& scope, const std::string& member) {
    std::string owner = scope;
    if (const size_t cut = owner.rfind("::"); cut != std::string::npos) owner.erase(0, cut + 2);
    if (const size_t open = owner.find('<'); open != std::string::npos) owner.erase(open);
    std::string key = owner + "::" + member;
    std::erase_if(key, [](char c) { return c == ' ' || c == '\t'; });
    return key;
}

bool SourceParser::DefinedElsewhere(const std::string& qualifiedName, Slot* member) const {
    // The file's module lets go of the definitions when its reading starts:
    // one there now was read before in the file.
    if (member && base_.currentModule && member->GetDefinitionModule(false) == base_.currentModule) return true;
    std::string name = qualifiedName;
    if (name.compare(0, decl_.scopeName.size() + 2, decl_.scopeName + "::") == 0)
        name.erase(0, decl_.scopeName.size() + 2);
    else
        name = MemberName(name);
    return DefinedInAnotherBranch(DefinitionKey(decl_.scopeName, name));
}

bool SourceParser::DefinedInAnotherBranch(const std::string& key) const {
    for (const ConditionalBranch& conditional : conditionals_)
        for (size_t each = 0; each < conditional.definitions.size(); ++each)
            if (each != conditional.branch && conditional.definitions[each].count(key)) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Operators, declarator ends

void SourceParser::FileDeclarationEnd(bool /*listGoesOn*/) {
    if (!decl_.name.empty()) AppendToken(decl_.type, decl_.lastWord);
    else decl_.name = decl_.lastWord;
    InsertPendingArguments();
    ModelClass* scope = decl_.scopeName.empty() ? nullptr : base_.FindClass(decl_.scopeName.c_str());
    if (decl_.name.empty()) return;
    if (scope && !MayChange(scope)) KeepProtectedDefinition(scope, decl_.name, false);
    if (scope) {
        // Arguments still pending follow the type: they are the class's
        // ('std::locale::id Punct<C>::id;'), not the member type's.
        // A member the class declares (RestatesDataMember) keeps its
        // declaration: the definition only takes its place.
        Slot* slot = nullptr;
        if (MayChange(scope) && HoldsDeclarations(scope)) {
            slot = parser_support::FindDataMember(scope, MemberName(decl_.name));
            if (slot && base_.currentModule) slot->MoveDefinition(base_.currentModule);
        } else {
            slot = AddDataSlot(scope, decl_.name.c_str(), AccessFileLevel, true, decl_.type.c_str(), "",
                               decl_.arrayBounds.c_str(), "", decl_.isConst, nullptr);
        }
        if (slot) {
            slot->SetTransient(decl_.poetTransient);
            slot->SetDepend(decl_.poetDepend);
        }
        return;
    }
    TakePendingConst();
    AddInstance(decl_.name.c_str(), decl_.type.c_str(), decl_.arrayBounds.c_str(), decl_.initializer.c_str(),
                decl_.isExtern, decl_.linkage.c_str(), decl_.valueClassArguments.c_str());
}

void SourceParser::FileOperator(StringI& token, CppScanner& scanner, TokenClass tokenClass) {
    if (tokenClass == TokLBracket) {
        if (decl_.operatorPending) {
            if (!decl_.name.empty()) {
                PlainWord(token);
            } else {
                // 'Shape::operator[]': the operator word is in the name now.
                decl_.name = decl_.lastWord;
                decl_.lastWord = token.GetStr();
                decl_.operatorWordPending = false;
            }
            return;
        }
        if (OpensAttribute(scanner)) {
            // '[[noreturn]] void f();': the model has no place for attributes.
            KeepDeclarationAsWritten(scanner, scanner.GetPos() - 1);
            return;
        }
        if (decl_.name.empty() && !decl_.lastWord.empty()) decl_.name = decl_.lastWord;
        std::string bounds;
        ReadBalanced(scanner, bounds, TokRBracket);
        if (HoldsLineComment(bounds)) {
            // A bound over lines that end in comments: as written.
            KeepDeclarationAsWritten(scanner, scanner.GetPos());
            return;
        }
        if (bounds.empty()) bounds = " ";
        decl_.arrayBounds = decl_.arrayBounds.empty() ? bounds : decl_.arrayBounds + "][" + bounds;
        decl_.lastWord.clear();
        return;
    }
    if (TokenIs(token, "::")) {
        // 'C::operator const std::locale&': the type's scope is no scope of
        // the declaration.
        if (!decl_.operatorPending) decl_.scopeName = decl_.lastWord;
        NextSignificantToken(scanner, token);
        decl_.lastWord += "::";
        decl_.lastWord += token.GetStr();
        if (TokenIs(token, "operator")) decl_.operatorPending = decl_.operatorWordPending = true;
        base_.pendingComment = "";
        base_.commentTarget = &base_.pendingComment;
        return;
    }
    if (TokenIs(token, ",") && decl_.operatorPending && decl_.operatorWordPending) {
        // 'C::operator,(...)': the operator's symbol, no list.
        PlainWord(token);
        return;
    }
    if (TokenIs(token, ",")) {
        if (DeclaresVariablesOfClass()) {
            decl_.type = std::string(decl_.classType->GetName().GetStr()) + " " + decl_.type;
            decl_.classKeyPending = false;
            FileDeclarationEnd(true);
            ListReset();
            decl_.declaratorStart = scanner.GetPos();
            return;
        }
        if (decl_.classKeyPending && ((decl_.wordsBeforeClassKey && decl_.started) || decl_.lastWord.empty())) {
            KeepDeclarationAsWritten(scanner, TokenStart(scanner, token));
            return;
        }
        if (ModelClass* scope = decl_.scopeName.empty() ? nullptr : base_.FindClass(decl_.scopeName.c_str());
            !decl_.classKeyPending && decl_.started && scope && MayChange(scope) && HoldsDeclarations(scope)) {
            // 'int Names::a, Names::b;': the definitions of a list, as written.
            KeepDeclarationAsWritten(scanner, TokenStart(scanner, token));
            return;
        }
        if (decl_.classKeyPending) {
            ModelClass* cls = base_.AddParsedClass(decl_.lastWord.c_str(), decl_.classType, decl_.isTemplate,
                                                   decl_.templateParameters.c_str(), 0, decl_.inForwardSection,
                                                   decl_.poetPersistence, decl_.type.c_str());
            if (cls && base_.HasPoetSupport() && decl_.poetPersistence) cls->SetPersistence(decl_.poetPersistence);
        } else {
            FileDeclarationEnd(true);
        }
        ListReset();
        decl_.declaratorStart = scanner.GetPos();
        return;
    }
    if (TokenIs(token, "=") && !decl_.operatorPending) {
        const uint32_t atEquals = TokenStart(scanner, token);
        if (decl_.classKeyPending && decl_.wordsBeforeClassKey && decl_.started) {
            // 'const struct S s = {1};': as written.
            KeepDeclarationAsWritten(scanner, atEquals);
            return;
        }
        if (!decl_.name.empty()) AppendToken(decl_.type, decl_.lastWord);
        else decl_.name = decl_.lastWord;
        InsertPendingArguments();
        ReadBalanced(scanner, decl_.initializer, TokSemicolon);
        decl_.initializer = TrimText(decl_.initializer);
        if (ModelClass* owner = decl_.scopeName.empty() ? nullptr : base_.FindClass(decl_.scopeName.c_str());
            decl_.started && owner &&
            (ScopeIsSpecialization() || ScopeNamesAnotherClass(owner) ||
             !TakeClassParameterNames(owner, {&decl_.type, &decl_.arrayBounds, &decl_.initializer}))) {
            // 'int Cache<Fixed<N...>, F>::hits = 1;': a static member of a
            // specialization, not of the class template, or of a class of
            // that name in another namespace, or naming a class's parameter
            // for something else: as written.
            KeepDeclarationAsWritten(scanner, atEquals);
            return;
        }
        if (ModelClass* owner = decl_.scopeName.empty() ? nullptr : base_.FindClass(decl_.scopeName.c_str());
            decl_.started && owner && MayChange(owner) &&
            DefinedElsewhere(decl_.name, parser_support::FindDataMember(owner, MemberName(decl_.name)))) {
            // One of several definitions of a static member (in the
            // branches of a conditional): as written, the value left.
            KeepDeclarationAsWritten(scanner, atEquals);
            return;
        }
        Slot* slot = nullptr;
        if (ModelClass* owner = decl_.scopeName.empty() ? nullptr : base_.FindClass(decl_.scopeName.c_str());
            owner && !MayChange(owner))
            KeepProtectedDefinition(owner, decl_.name, false);
        if (!decl_.scopeName.empty())
            slot = base_.DefineStaticMember(decl_.scopeName.c_str(), decl_.name.c_str(), decl_.initializer.c_str());
        if (slot) {
            if (base_.keepComments) {
                slot->SetComment(base_.pendingComment.GetStr());
                base_.commentTarget = &slot->GetComment();
            }
        } else if ((decl_.isTemplate || !decl_.scopeName.empty()) && decl_.started) {
            // 'template <class T> T* C<T&>::p = nullptr;': a member of a
            // specialization the model has no class for; 'int
            // Names::total = 1;' of a member the class does not declare, or
            // of a namespace: as written, no object of that name.
            KeepDeclarationAsWritten(scanner, atEquals);
            return;
        } else {
            TakePendingConst();
            // The '=' stays: in parentheses 'T()' would declare a function.
            AddInstance(decl_.name.c_str(), decl_.type.c_str(), decl_.arrayBounds.c_str(),
                        ("= " + decl_.initializer).c_str(), decl_.isExtern, decl_.linkage.c_str(),
                        decl_.valueClassArguments.c_str());
        }
        FullReset();
        return;
    }
    if (TokenIs(token, ":")) {
        if (decl_.classKeyPending && !ClassHeadNamedByLastWord(decl_.type, decl_.lastWord) && decl_.started) {
            KeepDeclarationAsWritten(scanner, scanner.GetPos());
            return;
        }
        if (decl_.classKeyPending) FileClassDefinition(token, scanner, true);
        else PlainWord(token);
        return;
    }
    if (TokenIs(token, "<") && !decl_.operatorPending && decl_.classKeyPending && !decl_.lastWord.empty() &&
        decl_.classType) {
        // A specialization ('template <> struct S<int> {...};') or an
        // explicit instantiation: the model has no class for it, so it is
        // kept as written.
        KeepDeclarationAsWritten(scanner, scanner.GetPos());
        return;
    }
    if (TokenIs(token, "<") && decl_.operatorPending && !decl_.operatorWordPending && EndsWithWord(decl_.lastWord)) {
        // 'C::operator Vec<N, T>()': the arguments of the type a conversion
        // gives.
        std::string arguments;
        ReadAngleBrackets(scanner, arguments);
        decl_.lastWord += "<" + TrimText(arguments) + ">";
        return;
    }
    if (TokenIs(token, "<") && !decl_.operatorPending) {
        const uint32_t atAngle = TokenStart(scanner, token);
        InsertArgumentsIntoTypenameWord();
        KeepArgumentsInsideLastWord();
        InsertPendingArguments();
        const TokenClass end = ReadAngleBrackets(scanner, decl_.valueClassArguments);
        if (end == TokSemicolon || end == TokLBrace || end == TokRBrace) {
            // Arguments that never close: the declaration as written.
            KeepDeclarationAsWritten(scanner, atAngle);
            return;
        }
        if (!DirectiveWords(SourceBetween(scanner, atAngle, scanner.GetPos())).empty()) {
            // A directive line inside the arguments: as written, the line in its place.
            KeepDeclarationAsWritten(scanner, scanner.GetPos());
            return;
        }
        // 'null<>': an empty list is held as a blank.
        if (TrimText(decl_.valueClassArguments).empty()) decl_.valueClassArguments = " ";
        std::string copy = decl_.type;
        AppendToken(copy, decl_.lastWord);
        decl_.argumentPosition = copy.size();
        return;
    }
    if (TokenIs(token, "~") && !decl_.operatorPending) {
        AppendToken(decl_.type, decl_.lastWord);
        InsertPendingArguments();
        NextSignificantToken(scanner, token);
        decl_.name = std::string("~") + token.GetStr();
        token = "";
        decl_.lastWord.clear();
        return;
    }
    PlainWord(token);
}

// ---------------------------------------------------------------------------
// Functions and methods

void SourceParser::FileParenthesis(StringI& token, CppScanner& scanner) {
    if (!decl_.operatorPending && decl_.lastWord == "decltype") {
        // 'decltype(auto) f()': one word of the type.
        std::string inner;
        ReadBalancedTokens(scanner, inner, TokRParen);
        decl_.lastWord += "(" + TrimText(inner) + ")";
        return;
    }
    if (decl_.classKeyPending && !decl_.operatorPending && (decl_.type.empty() || decl_.type.back() == ')') &&
        (IsAttributeWord(decl_.lastWord) || IsUntoldWord(decl_.lastWord))) {
        // 'struct __attribute__((unused)) S', 'class ATTRIBUTE(x) C',
        // 'class libDEPRECATED("...") C': the call is one word of the
        // class's head; no name has arguments.
        std::string arguments;
        ReadBalancedTokens(scanner, arguments, TokRParen);
        decl_.lastWord += "(" + TrimText(arguments) + ")";
        return;
    }
    if (decl_.operatorPending && decl_.operatorWordPending) {
        AppendWord(decl_.name, decl_.lastWord);
        decl_.lastWord = "(";
        NextSignificantToken(scanner, token);
        decl_.name += decl_.lastWord;
        decl_.lastWord = ")";
        decl_.operatorWordPending = false;
        return;
    }
    AppendNamePart(decl_.name, decl_.lastWord);
    // 'struct tm* now()': the class key stays in the return type.
    if (decl_.classKeyPending && decl_.classType && !decl_.type.empty()) {
        decl_.type = std::string(decl_.classType->GetName().GetStr()) + " " + decl_.type;
        decl_.classKeyPending = false;
    }
    std::string parameters, body, initializerList, throwList;
    bool hasThrow = false;
    ReadBalancedTokens(scanner, parameters, TokRParen);
    if (decl_.isTemplate && decl_.started && TrimText(decl_.templateParameters).empty()) {
        // 'template <> void f<wchar_t>(...)': an explicit specialization, as written.
        KeepDeclarationAsWritten(scanner, scanner.GetPos());
        token = "";
        return;
    }
    if (decl_.started && !DirectiveWords(SourceBetween(scanner, decl_.start, scanner.GetPos())).empty()) {
        // A preprocessor line inside the parameters: as written, the line in its place.
        KeepDeclarationAsWritten(scanner, scanner.GetPos());
        token = "";
        return;
    }
    const std::string trimmedParameters = TrimText(parameters);
    if (IsGroupedDeclarator(trimmedParameters)) {
        // 'void (*f)();', 'char (&f(tag))[2];': the model has no element for
        // it. As written; after declarators of its list given before, with
        // the list's words.
        if (!decl_.declaratorsBefore) {
            KeepDeclarationAsWritten(scanner, scanner.GetPos());
            token = "";
            return;
        }
        std::string text = decl_.isExtern ? "extern " : "";
        if (decl_.isExtern && !decl_.linkage.empty()) text += decl_.linkage + " ";
        AppendWord(decl_.name, "(");
        AppendWord(decl_.name, trimmedParameters);
        decl_.name += ")";
        std::string rest;
        ReadBalancedTokens(scanner, rest, TokSemicolon);
        AppendWord(decl_.name, TrimText(rest));
        decl_.name += ";";
        AddUserEntryElement((text + decl_.type + " " + decl_.name).c_str(), false);
        FullReset();
        return;
    }
    TakePendingConst();
    // Only a configured macro makes the call one here: what the import
    // guessed of the word before (in this file or another) does not change
    // how it is read.
    CppMacro* macro = CppScanner::FindConfiguredMacro(String(decl_.name));
    if (macro && decl_.isTemplate && decl_.type.empty() && decl_.scopeName.empty()) {
        // A macro's call after a template header belongs to the declaration after it.
        KeepDeclarationAsWritten(scanner, scanner.GetPos());
        token = "";
        return;
    }
    // Whether the declaration's own ';' closed it.
    bool hasSemicolon = false;
    TokenClass following = TokEnd;
    if (macro) {
        // A look ahead: a comment there is taken once, when read.
        const uint32_t afterParameters = scanner.GetPos(), line = scanner.GetLine();
        StringI next;
        following = scanner.ScanSignificantToken(next);
        scanner.SetPos(afterParameters);
        scanner.SetLine(line);
    }
    // A call closed by its own ';' that a declaration follows instead
    // stands alone too: the declaration is no part of it.
    if (macro && (!macro->endsWithSemicolon || (decl_.type.empty() && decl_.scopeName.empty() &&
                                                (following == TokWord || following == TokSemicolon)))) {
        // A ';' written after the call stays with it.
        if (following == TokSemicolon) {
            NextSignificantToken(scanner, token);
            hasSemicolon = true;
        }
    } else {
        const uint32_t afterParameters = scanner.GetPos();
        for (;;) {
            const TokenClass c = NextSignificantToken(scanner, token);
            if (c == TokWord && TokenIs(token, "const")) {
                decl_.isConst = true;
                continue;
            }
            // Words read before the call ('inline FOO(x)') are no call's:
            // the declaration is kept as written with them.
            const bool wordsBefore = decl_.isInline || decl_.isConst || decl_.classKeyPending || decl_.isExtern;
            if (decl_.type.empty() && decl_.scopeName.empty() && !decl_.isTemplate && !wordsBefore &&
                (c == TokEnd || (c == TokWord && !macro && !TokenIs(token, "noexcept") &&
                                 !TokenIs(token, "override") && !TokenIs(token, "final")))) {
                // 'FOO(x)' and a declaration after it, or last in the text
                // without ';' (a list of calls a file includes where a macro
                // makes them entries): the call stands alone, as written;
                // what follows is read on its own, its comments again.
                TakeBackCommentsFrom(afterParameters);
                scanner.SetPos(afterParameters);
                AddUserEntryElement((decl_.name + "(" + TrimText(parameters) + ")").c_str(), false);
                FullReset();
                token = "";
                return;
            }
            if (c == TokEnd) break;
            if ((c == TokLBrace || (c == TokOperator && TokenIs(token, ":"))) && !decl_.scopeName.empty()) {
                // The definition of a member the class keeps as written, or
                // of a scope the model has no class for ('ns::C<T>::f').
                // An explicit specialization ('template <> void C::f<int>()')
                // neither: the class declares no such member.
                ModelClass* scope = base_.FindClass(decl_.scopeName.c_str());
                const bool specialization = decl_.isTemplate && TrimText(decl_.templateParameters).empty();
                const bool ofSpecialization = scope && ScopeIsSpecialization();
                // A scope whose body no file gave ('void detail::f() {...}',
                // detail a namespace a base list named): its class is a
                // library class, which generation leaves out with its
                // definitions.
                const bool undeclared =
                    scope && scope->IsLibraryClass() && !ObjectBaseParser::IsImportAsLibrary();
                // 'LIB_INLINE C::C ()': the model holds no words before a
                // constructor's or destructor's name.
                const bool wordsBeforeConstructor =
                    scope && !TrimText(decl_.type).empty() && NamesConstructorOf(scope, decl_.name);
                // A class of that name in another namespace than the model's
                // ('Event::type' in 'dom' for the model's 'Event'): as written.
                if (!scope || specialization || ofSpecialization || undeclared || ScopeNamesAnotherClass(scope) ||
                    (MayChange(scope) && (wordsBeforeConstructor ||
                                          NamesParameterThroughMacro(scope, decl_.name, parameters, decl_.isConst) ||
                                          KeepsMemberAsWritten(scope, decl_.name, parameters, decl_.isConst)))) {
                    KeepDeclarationAsWritten(scanner, afterParameters);
                    token = "";
                    return;
                }
            }
            if (c == TokLBrace) {
                ReadBalanced(scanner, body, TokRBrace);
                if (body.empty()) body = " ";
                token = "";
                break;
            }
            if (c == TokLParen && !decl_.type.empty()) {
                // 'void f() noexcept(true);', '__attribute__((...))': kept as written.
                KeepDeclarationAsWritten(scanner, afterParameters);
                token = "";
                return;
            }
            if (c == TokWord && decl_.type.empty() && decl_.scopeName.empty() && decl_.isTemplate) {
                // 'template <class T>' 'ATTRIBUTE_MACRO(2)' 'bool f(T);': the
                // call belongs to the declaration after it, as written.
                KeepDeclarationAsWritten(scanner, afterParameters);
                token = "";
                return;
            }
            // 'noexcept', a macro, '-> T', '= default', '&': the model has no
            // place for them, so the definition is kept as written.
            if ((c == TokWord && !TokenIs(token, "throw") && (!macro || !decl_.type.empty())) ||
                (c == TokOperator && !TokenIs(token, ":") && !TokenIs(token, ","))) {
                KeepDeclarationAsWritten(scanner, afterParameters);
                token = "";
                return;
            }
            if (c == TokLParen || c == TokRBrace) {
                TakeBackCommentsFrom(afterParameters);
                scanner.SetPos(afterParameters);
                token = ";";
                CppScanner::LearnMacro(String(decl_.name));
                macro = CppScanner::FindMacro(String(decl_.name));
                break;
            }
            if (c == TokOperator && TokenIs(token, ":") && decl_.scopeName.empty()) {
                // An initializer list after a name without a class
                // ('explicit _name(T v) : base(v) {}' in a class a macro
                // opened): no function of the file has one; as written.
                KeepDeclarationAsWritten(scanner, afterParameters);
                token = "";
                return;
            }
            if (c == TokOperator && TokenIs(token, ":")) {
                ReadInitializerList(scanner, initializerList);
                ReadBalanced(scanner, body, TokRBrace);
                if (body.empty()) body = " ";
                token = "";
                break;
            }
            if (c == TokSemicolon) {
                hasSemicolon = true;
                token = "";
                break;
            }
            if (c == TokWord && TokenIs(token, "throw")) {
                hasThrow = true;
                if (NextSignificantToken(scanner, token) == TokLParen) ReadBalanced(scanner, throwList, TokRParen);
                continue;
            }
        }
    }
    InsertPendingArguments();
    ModelClass* scope = decl_.scopeName.empty() ? nullptr : base_.FindClass(decl_.scopeName.c_str());
    if (scope && decl_.started && MayChange(scope))
        TakeMemberTemplateParameterNames(scope, parameters,
                                         {&decl_.type, &parameters, &initializerList, &body, &throwList});
    bool asWritten = false;
    if (scope && decl_.started) {
        asWritten = !TakeClassParameterNames(
            scope, {&decl_.type, &decl_.name, &parameters, &initializerList, &body, &throwList});
        if (!asWritten && MayChange(scope)) {
            Slot* declaration = DeclarationDefined(scope, parameters, decl_.templateParameters);
            asWritten = (HoldsDeclarations(scope) && !DefinitionFitsDeclaration(scope, declaration, parameters)) ||
                        DefinedElsewhere(decl_.name, declaration) || (declaration && declaration->IsPureVirtual());
        }
    }
    if (asWritten) {
        // A class's parameter name standing for something else in the
        // definition, or a definition that matches no declaration of its
        // class ('void* Ring::Next(void*& c)' for 'Next(Handle& c)') or
        // spells it otherwise than the model can hold ('Text::size_type
        // Text::size()' for 'int size()'), or one of several of a member (in
        // the branches of a conditional), or the definition of a pure
        // virtual member (the model holds its '= 0' as its body): as
        // written, adding no member and leaving the member's body and
        // declaration.
        TakeBackCommentsFrom(decl_.start);
        AddUserEntryElement(SourceBetween(scanner, decl_.start, scanner.GetPos()).c_str(), false);
        FullReset();
        token = "";
        return;
    }
    if (scope && !MayChange(scope)) KeepProtectedDefinition(scope, decl_.name, true);
    if (scope) {
        Slot* slot = AddParsedSlot(scope, decl_.name.c_str(), AccessFileLevel, false, false, decl_.type.c_str(),
                                   parameters.c_str(), body.c_str(), decl_.isConst, decl_.isInline,
                                   decl_.isTemplate, decl_.templateParameters.c_str(),
                                   decl_.valueClassArguments.c_str(), initializerList.c_str(), "", false, hasThrow,
                                   throwList.c_str(), nullptr);
        if (slot && base_.keepComments) {
            if (!base_.pendingComment.IsEmpty()) slot->SetImplementationComment(base_.pendingComment.GetStr());
            base_.commentTarget = &slot->GetImplementationComment();
        }
    } else if (PlaceCastableDefinition(parameters)) {
        // The definition of a class's castable declaration.
    } else {
        // 'inline' after the linkage and attribute macros that open the
        // type, and after the untold words it followed.
        size_t at = LeadingLinkageAndAttributeMacros(decl_.type);
        if (at == 0) at = LeadingUntoldWords(decl_.type, decl_.wordsBeforeInline);
        if (decl_.isInline && at > 0) {
            decl_.type.insert(at, " inline");
            decl_.isInline = false;
        }
        const bool kept = base_.AddFunctionElement(
            decl_.name.c_str(), decl_.type.c_str(), parameters.c_str(), body.c_str(), decl_.isExtern,
            decl_.linkage.c_str(), decl_.isInline, decl_.isTemplate, decl_.templateParameters.c_str(),
            decl_.valueClassArguments.c_str(), hasThrow, throwList.c_str(), decl_.isConst, hasSemicolon);
        if (!kept) {
            // The definition of an object of a class: 'Circle theCircle(1, 2);'.
            AddInstance(decl_.name.c_str(), decl_.type.c_str(), "", parameters.c_str(), decl_.isExtern,
                        decl_.linkage.c_str(), decl_.valueClassArguments.c_str());
        }
    }
    FullReset();
    token = "";
}

bool SourceParser::ScopeIsSpecialization() const {
    // 'In Utf<8>::decode(...)', 'vec<1, T, Q>::vec()': a member of a class
    // template's specialization, which the model has no class for: an
    // argument after the scope's name is not one of the definition's
    // template parameters.
    if (decl_.valueClassArguments.empty() || decl_.argumentPosition <= decl_.type.size()) return false;
    std::set<std::string> parameters;
    // The class's header may come before a member template's.
    const std::string headers = decl_.outerTemplateParameters + ", " + decl_.templateParameters;
    CppScanner words(headers.c_str(), headers.size());
    StringI word;
    for (TokenClass t = words.ScanSignificantToken(word); t != TokEnd; t = words.ScanSignificantToken(word)) {
        // 'char...Cs' is one word to the scanner.
        const std::string text = word.GetStr();
        for (size_t at = 0; at <= text.size();) {
            const size_t dots = std::min(text.find("...", at), text.size());
            if (dots > at) parameters.insert(text.substr(at, dots - at));
            at = dots + 3;
        }
    }
    for (std::string argument : SplitTopLevel(decl_.valueClassArguments)) {
        // 'T...': a pack (a word runs on over dots).
        argument = TrimText(argument);
        while (!argument.empty() && argument.back() == '.') argument.pop_back();
        if (!parameters.count(argument)) return true;
    }
    return false;
}

bool SourceParser::TakeClassParameterNames(ModelClass* scope, const std::vector<std::string*>& texts) {
    if (!scope || !decl_.isTemplate || !decl_.outerTemplateParameters.empty()) return true;
    // One header: the class's, or that of the one template around it.
    ModelClass* templateClass = nullptr;
    for (ModelClass* each = scope; each; each = each->GetEnclosingClass()) {
        if (!each->IsTemplate()) continue;
        if (templateClass) return true;
        templateClass = each;
    }
    if (!templateClass) return true;
    const std::vector<std::string> defined =
        ParameterNames(ModelClass::TemplateArgumentListOf(decl_.templateParameters.c_str()).GetStr());
    const std::vector<std::string> declared = ParameterNames(templateClass->GetTemplateArgumentList().GetStr());
    // The scope's arguments are the definition's parameters in order: the
    // class template itself, whose parameters they stand for one by one.
    if (defined.size() != declared.size() || ParameterNames(decl_.valueClassArguments) != defined) return true;
    std::map<std::string, std::string> names;
    for (size_t i = 0; i < defined.size(); ++i)
        if (defined[i] != declared[i] && !defined[i].empty() && !declared[i].empty()) names[defined[i]] = declared[i];
    if (names.empty()) return true;
    // In the class's scope a member hides a template parameter of the
    // definition of the same name: which one a word there means, and so the
    // member the definition is, cannot be told.
    for (ModelClass* each = scope; each; each = each == templateClass ? nullptr : each->GetEnclosingClass())
        for (const Slot* slot : each->GetSlotList().Items<Slot>())
            if (names.count(slot->GetName().GetStr())) return false;
    // A class's name the definition uses for something else would be taken.
    std::set<std::string> renamed;
    for (const auto& [from, to] : names) renamed.insert(to);
    for (const std::string* text : texts) {
        bool taken = false;
        ForEachScopeWord(*text, [&](size_t at, size_t length) {
            const std::string word = text->substr(at, length);
            if (renamed.count(word) && !names.count(word)) taken = true;
        });
        if (taken) return false;
    }
    for (std::string* text : texts) *text = RenameScopeWords(*text, names);
    decl_.templateParameters = RenameScopeWords(decl_.templateParameters, names);
    decl_.valueClassArguments = RenameScopeWords(decl_.valueClassArguments, names);
    return true;
}

bool SourceParser::TakeMemberTemplateParameterNames(ModelClass* scope, const std::string& parameters,
                                                    const std::vector<std::string*>& texts) {
    if (!decl_.isTemplate || !decl_.outerTemplateParameters.empty() || !HoldsDeclarations(scope)) return false;
    for (const ModelClass* each = scope; each; each = each->GetEnclosingClass())
        if (each->IsTemplate()) return false;
    const std::string name = MemberName(decl_.name);
    const std::vector<std::string> defined =
        ParameterNames(ModelClass::TemplateArgumentListOf(decl_.templateParameters.c_str()).GetStr());
    // A header with its parameters' names in place of position marks, its
    // defaults left out, 'typename' a parameter's 'class'.
    auto shape = [](const std::string& header, const std::vector<std::string>& names) {
        std::map<std::string, std::string> marks;
        for (size_t i = 0; i < names.size(); ++i) marks[names[i]] = "$" + std::to_string(i);
        std::string text;
        for (std::string piece : SplitTopLevel(WithoutDefaults(header))) {
            piece = TrimText(RenameScopeWords(piece, marks));
            if (piece.compare(0, 9, "typename ") == 0) piece = "class " + piece.substr(9);
            std::erase_if(piece, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
            text += piece + ",";
        }
        return text;
    };
    for (Slot* slot : scope->GetSlotList().Items<Slot>()) {
        if (slot->GetKind() != SlotMethod || !slot->IsTemplateMethod() || slot->IsConst() != decl_.isConst ||
            name != slot->GetName().GetStr())
            continue;
        const std::string header = slot->GetValueClassTemplateParameters().GetStr();
        const std::vector<std::string> declared =
            ParameterNames(ModelClass::TemplateArgumentListOf(header.c_str()).GetStr());
        if (declared.size() != defined.size() || shape(header, declared) != shape(decl_.templateParameters, defined))
            continue;
        std::map<std::string, std::string> names;
        for (size_t i = 0; i < defined.size(); ++i)
            if (defined[i] != declared[i] && !defined[i].empty() && !declared[i].empty())
                names[defined[i]] = declared[i];
        if (names.empty()) continue;
        auto renamedTo = [&names](const std::string& word) {
            return std::any_of(names.begin(), names.end(), [&word](const auto& each) { return each.second == word; });
        };
        // A member of the class (or of one around it) named like one of
        // them: which one a word means, out of the class, cannot be told.
        bool member = false;
        for (ModelClass* each = scope; each && !member; each = each->GetEnclosingClass()) {
            for (const Slot* other : each->GetSlotList().Items<Slot>())
                member = member || names.count(other->GetName().GetStr()) || renamedTo(other->GetName().GetStr());
            for (const auto& [from, to] : names)
                member = member || each->DeclaresNestedType(from.c_str()) || each->DeclaresNestedType(to.c_str());
        }
        if (member) continue;
        // A declaration's name the definition uses for something else would be taken.
        bool taken = false;
        for (const std::string* text : texts)
            ForEachScopeWord(*text, [&](size_t at, size_t length) {
                const std::string word = text->substr(at, length);
                if (renamedTo(word) && !names.count(word)) taken = true;
            });
        if (taken) continue;
        const std::string ownHeader = RenameScopeWords(decl_.templateParameters, names);
        if (DeclarationDefined(scope, RenameScopeWords(parameters, names), ownHeader) != slot) continue;
        for (std::string* text : texts) *text = RenameScopeWords(*text, names);
        decl_.templateParameters = ownHeader;
        return true;
    }
    return false;
}

void SourceParser::KeepDeclarationAsWritten(CppScanner& scanner, uint32_t from) {
    if (decl_.declaratorsBefore && decl_.started && decl_.start < decl_.declaratorStart &&
        decl_.declaratorStart <= from && !decl_.classKeyPending) {
        // Declarators of its list were taken before ('int a, b[2] LIB_DEPRECATED;'):
        // this one and the rest as written, after the list's words.
        std::string text = decl_.isExtern ? "extern " : "";
        if (decl_.isExtern && !decl_.linkage.empty()) text += decl_.linkage + " ";
        text += decl_.listType;
        scanner.SetPos(from);
        const std::string rest = ReadDeclarationFrom(scanner, decl_.declaratorStart);
        const size_t first = rest.find_first_not_of(" \t\r\n");
        if (first != std::string::npos) text += " " + rest.substr(first);
        AddUserEntryElement(text.c_str(), false);
        FullReset();
        return;
    }
    const uint32_t start = decl_.started && decl_.start <= from ? decl_.start : from;
    scanner.SetPos(from);
    AddUserEntryElement(ReadDeclarationFrom(scanner, start).c_str(), false);
    FullReset();
}

bool SourceParser::HoldsDeclarations(const ModelClass* cls) const {
    if (!cls->IsLibraryClass()) return true;
    // Imported as a library: a class whose body this run read, or a class
    // inside one.
    for (const ModelClass* each = cls; each; each = each->GetEnclosingClass())
        if (base_.classNamespacesInRun.count(each->GetQualifiedNameText())) return true;
    return false;
}

bool SourceParser::IncludesMembers(ModelClass* cls) {
    for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
        if (slot->GetKind() == SlotInclude) return true;
        // An include kept as written.
        if (slot->GetKind() != SlotPreprocessor) continue;
        const StringI& statement = slot->GetPreprocessorStatement();
        CppScanner scanner(statement.GetStr(), statement.Length());
        StringI word;
        if (scanner.ScanSignificantToken(word) == TokWord && std::strcmp(word.GetStr(), "include") == 0) return true;
    }
    return false;
}

bool SourceParser::HoldsMacroCall(ModelClass* cls) const {
    for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
        if (slot->GetKind() != SlotUserEntry) continue;
        const StringI& text = slot->GetUserEntryText();
        CppScanner scanner(text.GetStr(), text.Length());
        StringI token;
        std::string word;
        TokenClass c = scanner.ScanSignificantToken(token);
        // Specifiers and words in capitals, then the macro's name.
        for (; c == TokWord; c = scanner.ScanSignificantToken(token)) {
            if (!word.empty() && !IsCapitalsWord(word) && word != "static" && word != "virtual" && word != "inline" &&
                word != "const" && word != "friend")
                break;
            word = token.GetStr();
        }
        // A word in capitals or any other the import cannot tell, or a macro
        // read or configured: what its call declares cannot be told.
        if (word.empty() || !(IsCapitalsWord(word) || IsUntoldWord(word) ||
                              CppScanner::FindConfiguredMacro(String(word.c_str())) || base_.functionMacros.count(word)))
            continue;
        if (c == TokLParen) {
            StringI arguments;
            if (scanner.ScanBalanced(arguments, TokRParen) != TokRParen) continue;
            c = scanner.ScanSignificantToken(token);
        }
        if (c == TokSemicolon) c = scanner.ScanSignificantToken(token);
        if (c == TokEnd) return true;
    }
    return false;
}

bool SourceParser::KeepsMemberAsWritten(ModelClass* cls, const std::string& qualifiedName,
                                        const std::string& parameters, bool isConst) const {
    const std::string name = MemberName(qualifiedName);
    if (name.empty()) return false;
    const MethodSignature signature(parameters.c_str());
    const bool memberTemplate = DefinesMemberTemplate(cls, decl_.isTemplate);
    for (Slot* slot : cls->GetSlotList().Items<Slot>())
        if (slot->GetKind() == SlotMethod && slot->IsConst() == isConst && slot->GetName() == name.c_str() &&
            slot->HasSameParameterTypes(signature) && slot->IsTemplateMethod() == memberTemplate)
            return false;
    if (IncludesMembers(cls) || HoldsMacroCall(cls)) return true;
    for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
        if (slot->GetKind() != SlotUserEntry) continue;
        const std::string text = slot->GetUserEntryText().GetStr();
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const bool wordStart = at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) ||
                                                text[at - 1] == '_' || text[at - 1] == '~');
            const size_t next = text.find_first_not_of(" \t", at + name.size());
            if (wordStart && next != std::string::npos && text[next] == '(') return true;
        }
    }
    return false;
}

bool SourceParser::MacroWordFollows(CppScanner& scanner) {
    const uint32_t at = scanner.GetPos();
    StringI token;
    const TokenClass c = scanner.ScanSignificantToken(token);
    scanner.SetPos(at);
    if (c != TokWord || CppScanner::LookupKeyword(token.GetStr()) != 0) return false;
    return IsCapitalsWord(token.GetStr());
}

bool SourceParser::NamesParameterThroughMacro(ModelClass* cls, const std::string& qualifiedName,
                                              const std::string& parameters, bool isConst) const {
    const std::string name = MemberName(qualifiedName);
    if (name.empty() || cls->FindMethodBySignature(name.c_str(), MethodSignature(parameters.c_str()), isConst))
        return false;
    for (const std::string& piece : SplitTopLevel(parameters)) {
        // 'T M (x)', 'T M (x) = v': a word before it, M a macro with
        // parameters (or a word in capitals, its definition not read).
        CppScanner scanner(piece.c_str(), piece.size());
        StringI token;
        std::vector<std::pair<TokenClass, std::string>> tokens;
        for (TokenClass c = scanner.ScanSignificantToken(token); c != TokEnd; c = scanner.ScanSignificantToken(token)) {
            if (c == TokOperator && TokenIs(token, "=")) break;
            tokens.emplace_back(c, token.GetStr());
        }
        const size_t n = tokens.size();
        if (n >= 5 && tokens[n - 5].first == TokWord && tokens[n - 4].first == TokWord &&
            (base_.functionMacros.count(tokens[n - 4].second) || IsCapitalsWord(tokens[n - 4].second)) &&
            tokens[n - 3].first == TokLParen &&
            tokens[n - 2].first == TokWord && tokens[n - 1].first == TokRParen)
            return true;
    }
    return false;
}

bool SourceParser::NamesConstructorOf(const ModelClass* cls, const std::string& qualifiedName) {
    std::string name = MemberName(qualifiedName);
    if (!name.empty() && name[0] == '~') name = TrimText(name.substr(1));
    return !name.empty() && name == cls->GetOwnName().GetStr();
}

bool SourceParser::DefinesMemberTemplate(const ModelClass* scope, bool isTemplate) const {
    if (!isTemplate) return false;
    int templates = 0;
    for (const ModelClass* each = scope; each; each = each->GetEnclosingClass())
        if (each->IsTemplate()) ++templates;
    // A definition given without the file-level reading has one header.
    return std::max(decl_.templateHeaders, 1) > templates;
}

bool SourceParser::KeepsDataMemberAsWritten(ModelClass* cls, const std::string& qualifiedName) const {
    const std::string name = MemberName(qualifiedName);
    if (name.empty() || parser_support::FindDataMember(cls, name)) return false;
    if (IncludesMembers(cls) || HoldsMacroCall(cls)) return true;
    for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
        if (slot->GetKind() != SlotUserEntry) continue;
        const std::string text = slot->GetUserEntryText().GetStr();
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const size_t end = at + name.size();
            const bool wordStart = at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) ||
                                                text[at - 1] == '_' || text[at - 1] == '~' || text[at - 1] == ':');
            const bool wordEnd = end >= text.size() || !(std::isalnum(static_cast<unsigned char>(text[end])) ||
                                                         text[end] == '_');
            const size_t next = text.find_first_not_of(" \t", end);
            if (wordStart && wordEnd && next != std::string::npos && text[next] != '(') return true;
        }
    }
    return false;
}

void SourceParser::KeepProtectedDefinition(ModelClass* cls, const std::string& qualifiedName, bool method) {
    if (!cls || !base_.currentModule) return;
    const std::string name = MemberName(qualifiedName);
    for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
        if ((slot->GetKind() == SlotMethod) != method || std::strcmp(slot->GetName().GetStr(), name.c_str()) != 0)
            continue;
        if (slot->HasDefinition() && !slot->GetDefinitionModule(false)) slot->MoveDefinition(base_.currentModule);
    }
}

bool SourceParser::PlaceCastableDefinition(const std::string& parameters) {
    const std::string& macro = ParserText(TextImplementCastable);
    if (!base_.HasOwlSupport() || !decl_.type.empty() || decl_.name.compare(0, macro.size(), macro) != 0) return false;
    const std::string className = TrimText(parameters.substr(0, parameters.find(',')));
    ModelClass* cls = base_.FindClass(className.c_str());
    Slot* slot = cls ? cls->FindDataSlot(LoadResText(1572).GetStr()) : nullptr;
    if (!slot || !slot->MayModify() || !base_.currentModule) return false;
    slot->MoveDefinition(base_.currentModule);
    return true;
}

// ---------------------------------------------------------------------------
// Classes and framework definitions

void SourceParser::FileClassDefinition(StringI& token, CppScanner& scanner, bool withBaseList) {
    // 'static constexpr struct { ... } table[] = {...};': the words before
    // the class key belong to the variables, which the model has no place
    // for: as written. So is a class without a name ('struct { ... } pos;'):
    // the model's class would have one.
    if ((decl_.wordsBeforeClassKey && decl_.started) || decl_.lastWord.empty()) {
        KeepDeclarationAsWritten(scanner, TokenStart(scanner, token));
        return;
    }
    // A class this file defined already, in the other branch of an '#if':
    // the model holds one, the second stays as written.
    if (ModelClass* earlier = decl_.lastWord.empty() ? nullptr : base_.FindClass(decl_.lastWord.c_str());
        earlier && decl_.started && (classBodiesRead_.count(earlier) || DefinedByAnotherFileOfTheRun(earlier))) {
        NoteClassBodyOfRun(decl_.lastWord, nullptr);
        KeepDeclarationAsWritten(scanner, TokenStart(scanner, token));
        return;
    }
    // 'struct ns::S {...}' defines a class of a namespace (or of a class the
    // model does not hold), 'class Frame::Header {...}' a member class after
    // its class, which the model would write inside it: the model has no
    // place for either, as written.
    if (const size_t cut = decl_.lastWord.rfind("::"); cut != std::string::npos && cut > 0 && decl_.started) {
        KeepDeclarationAsWritten(scanner, TokenStart(scanner, token));
        return;
    }
    if (withBaseList && decl_.started && BaseListNamesNoClass(scanner, decl_.isTemplate, decl_.lastWord)) {
        // ': public decltype(...)': no class of the model can be the base;
        // nor, in a template, the class itself ('struct F : F<T, Rest...>',
        // another instance of it): the model holds no cycle.
        KeepDeclarationAsWritten(scanner, TokenStart(scanner, token));
        return;
    }
    if (withBaseList && decl_.started && BaseListHoldsDirective(scanner)) {
        // A conditional or another preprocessor line among the bases: the
        // model holds no base list but the one it writes.
        KeepDeclarationAsWritten(scanner, TokenStart(scanner, token));
        return;
    }
    ModelClass* cls = base_.AddParsedClass(decl_.lastWord.c_str(), decl_.classType, decl_.isTemplate,
                                           decl_.templateParameters.c_str(), 1, decl_.inForwardSection,
                                           decl_.poetPersistence, decl_.type.c_str());
    if (cls && base_.HasPoetSupport()) cls->SetPersistence(decl_.poetPersistence);
    if (cls) {
        ReadClassHeadBases(token, scanner, cls, withBaseList);
    } else if (withBaseList) {
        while (true) {
            const TokenClass c = NextSignificantToken(scanner, token);
            if (c == TokLBrace || c == TokEnd) break;
        }
    }
    if (cls && base_.keepComments) {
        if (!base_.pendingComment.IsEmpty()) cls->SetComment(base_.pendingComment.GetStr());
        base_.commentTarget = nullptr;
    }
    if (cls) {
        classBodiesRead_.insert(cls);
        base_.classesDefinedInRun.emplace(cls->GetQualifiedNameText(), base_.currentModule);
        NoteClassBodyOfRun(cls->GetQualifiedNameText(), cls);
        ParseClassBody(token, scanner, cls, decl_.classType);
        TakeTrailingAttributeMacros(scanner, cls);
    } else {
        std::string skipped;
        ReadBalanced(scanner, skipped, TokRBrace);
    }
    const bool isExtern = decl_.isExtern;
    const std::string linkage = decl_.linkage;
    FullReset();
    if (!cls) return;
    // 'struct S {...} s, *p;': the class is the type of what follows, which
    // is extern when the declaration is.
    const uint32_t after = scanner.GetPos();
    StringI next;
    const TokenClass c = scanner.ScanSignificantToken(next);
    scanner.SetPos(after);
    if (c == TokWord || (c == TokOperator && (TokenIs(next, "*") || TokenIs(next, "&")))) {
        decl_.isExtern = isExtern;
        decl_.linkage = linkage;
        PlainWord(StringI(cls->GetQualifiedNameText()));
    }
}

bool SourceParser::DefinedByAnotherFileOfTheRun(ModelClass* cls) const {
    const auto found = base_.classesDefinedInRun.find(cls->GetQualifiedNameText());
    return found != base_.classesDefinedInRun.end() && found->second != base_.currentModule;
}

bool SourceParser::DatatypeDefinedByAnotherFileOfTheRun(const std::string& name) const {
    const auto found = base_.datatypesDefinedInRun.find(name);
    return found != base_.datatypesDefinedInRun.end() && found->second != base_.currentModule;
}

namespace {

std::string JoinScope(const std::string& scope, const std::string& name) {
    if (scope.empty()) return name;
    return name.empty() ? scope : scope + "::" + name;
}

// The namespaces open, each with those around it: "" (the global one), "a",
// "a::b", ...
std::vector<std::string> NamespaceLevels(const std::vector<std::string>& open) {
    std::vector<std::string> levels{std::string()};
    for (const std::string& name : open) levels.push_back(JoinScope(levels.back(), name));
    return levels;
}

}  // namespace

void SourceParser::NoteClassBodyOfRun(const std::string& name, ModelClass* held) {
    const std::string scope = NamespaceLevels(base_.openNamespaces).back();
    base_.classFullNamesInRun.insert(JoinScope(scope, name));
    if (held) base_.classNamespacesInRun[held->GetQualifiedNameText()] = scope;
    else classBodiesKept_.insert(JoinScope(scope, name));
}

void SourceParser::NoteUsingDirective(const std::string& text) {
    CppScanner words(text.c_str(), text.size());
    StringI word;
    if (words.ScanSignificantToken(word) != TokWord || !TokenIs(word, "using")) return;
    if (words.ScanSignificantToken(word) != TokWord || !TokenIs(word, "namespace")) return;
    std::string name;
    for (TokenClass c = words.ScanSignificantToken(word); c != TokSemicolon; c = words.ScanSignificantToken(word)) {
        if (c != TokWord && !(c == TokOperator && TokenIs(word, "::"))) return;
        name += word.GetStr();
    }
    if (!name.empty()) base_.usingDirectives.emplace_back(base_.openNamespaces.size(), name);
}

bool SourceParser::ScopeNamesAnotherClass(const ModelClass* scope) const {
    const std::string qualified = scope->GetQualifiedNameText();
    // A class this file defines as written: its members' definitions here
    // are of that class, not of the model's.
    if (!classBodiesKept_.empty()) {
        const std::string written = JoinScope(NamespaceLevels(base_.openNamespaces).back(), decl_.scopeName);
        for (size_t at = written.find("::");; at = written.find("::", at + 2)) {
            if (classBodiesKept_.count(written.substr(0, at))) return true;
            if (at == std::string::npos) break;
        }
    }
    const auto read = base_.classNamespacesInRun.find(qualified.substr(0, qualified.find("::")));
    // A class whose body the run did not read: the model's is all there is to name.
    if (read == base_.classNamespacesInRun.end()) return false;
    const std::string& held = read->second;
    const std::vector<std::string> levels = NamespaceLevels(base_.openNamespaces);
    const std::string& here = levels.back();
    // A member is defined in its class's namespace, or in one around it that
    // a directive in force makes name the class; a class found further out
    // is no class the definition can be of (the one it names was not read
    // yet, say).
    if (held == here) return false;
    if (!here.empty() && held.compare(0, here.size() + 2, here + "::") != 0) return true;
    // Another class of the run (or a member class of one) of that name here.
    const std::string written = JoinScope(here, decl_.scopeName);
    for (size_t at = written.find("::");; at = written.find("::", at + 2)) {
        if (base_.classFullNamesInRun.count(written.substr(0, at))) return true;
        if (at == std::string::npos) break;
    }
    for (const auto& [depth, nominated] : base_.usingDirectives) {
        const bool global = nominated.compare(0, 2, "::") == 0;
        const std::string name = global ? nominated.substr(2) : nominated;
        for (size_t i = global ? 1 : std::min(depth, levels.size() - 1) + 1; i-- > 0;)
            if (JoinScope(levels[i], name) == held) return false;
    }
    return true;
}

void SourceParser::TakeTrailingAttributeMacros(CppScanner& scanner, ModelClass* cls) {
    const uint32_t after = scanner.GetPos();
    std::string words;
    StringI token;
    TokenClass c;
    for (;;) {
        c = scanner.ScanToken(token);
        if (c == TokSpace) continue;
        if (c != TokWord || !(IsCapitalsWord(token.GetStr()) || TokenIs(token, "__attribute__"))) break;
        // With its arguments: 'ATTRIBUTE_PRINTF_(2, 3)', '__attribute__((unused))'.
        std::string word = token.GetStr();
        const uint32_t afterWord = scanner.GetPos();
        if (scanner.ScanSignificantToken(token) == TokLParen) {
            StringI inside;
            if (scanner.ScanBalanced(inside, TokRParen) == TokEnd) break;
            word += "(" + std::string(inside.GetStr()) + ")";
        } else {
            scanner.SetPos(afterWord);
        }
        AppendWord(words, word);
    }
    if (words.empty() || c != TokSemicolon || !MayChange(cls)) {
        scanner.SetPos(after);
        return;
    }
    // '} GTEST_ATTRIBUTE_UNUSED_;': an attribute of the class, which stands
    // after the class key as well.
    std::string modifier = cls->GetModifier().GetStr();
    AppendWord(modifier, words);
    cls->SetModifier(modifier.c_str());
    scanner.SetPos(scanner.GetPos() - 1);
}

bool SourceParser::StartsLine(CppScanner& scanner, uint32_t position) {
    StringI before;
    scanner.CopyRange(position - std::min<uint32_t>(position, 256), position, before);
    const std::string lead(before.GetStr(), before.Length());
    const size_t last = lead.find_last_not_of(" \t");
    return last == std::string::npos || lead[last] == '\n' || lead[last] == '\r';
}

bool SourceParser::BaseListNamesNoClass(CppScanner& scanner, bool inTemplate, const std::string& own) {
    const uint32_t at = scanner.GetPos();
    StringI token;
    bool found = false;
    // 'Base<T>::type', 'Base<int>::type': a member of an instance, no class
    // the model holds either.
    int angles = 0;
    bool afterArguments = false;
    // A class named twice ('private Symbol<0>, private Symbol<1>'): the
    // model links a class to a base once.
    std::set<std::string> names;
    std::string name;
    auto endOfBase = [&] {
        if (!name.empty() && !names.insert(name).second) found = true;
        name.clear();
    };
    for (;;) {
        const TokenClass c = scanner.ScanSignificantToken(token);
        if (angles == 0) {
            if (c == TokWord && !TokenIs(token, "public") && !TokenIs(token, "protected") &&
                !TokenIs(token, "private") && !TokenIs(token, "virtual"))
                name = name.size() >= 2 && name.compare(name.size() - 2, 2, "::") == 0 ? name + token.GetStr()
                                                                                          : std::string(token.GetStr());
            else if (TokenIs(token, "::"))
                name += "::";
            else if (TokenIs(token, ","))
                endOfBase();
            if (found) break;
        }
        // A brace inside template arguments that an operator or a closer
        // follows is a value's ('B<is_enum<T>{}>').
        if (c == TokLBrace && angles > 0) {
            StringI value;
            if (scanner.ScanBalanced(value, TokRBrace) == TokEnd) break;
            const uint32_t afterValue = scanner.GetPos();
            const TokenClass next = scanner.ScanSignificantToken(value);
            scanner.SetPos(afterValue);
            if (next == TokOperator || next == TokRParen || next == TokRBracket) continue;
            break;
        }
        if (c == TokEnd || c == TokLBrace || c == TokSemicolon) break;
        // 'public _OMNI_NS(proxyObjectFactory)': a macro's call names the base.
        if ((c == TokWord && TokenIs(token, "decltype")) || (afterArguments && TokenIs(token, "::")) ||
            (c == TokLParen && angles == 0) ||
            (inTemplate && c == TokWord && angles == 0 && !own.empty() && own == token.GetStr())) {
            found = true;
            break;
        }
        afterArguments = false;
        if (TokenIs(token, "<")) {
            ++angles;
        } else if (TokenIs(token, ">") && angles > 0) {
            afterArguments = --angles == 0;
        } else if (TokenIs(token, ">>") && angles > 0) {
            angles = angles > 1 ? angles - 2 : 0;
            afterArguments = angles == 0;
        }
    }
    if (!found) endOfBase();
    scanner.SetPos(at);
    return found;
}

bool SourceParser::BaseListHoldsDirective(CppScanner& scanner) {
    const uint32_t at = scanner.GetPos(), line = scanner.GetLine();
    StringI token;
    bool found = false;
    for (;;) {
        const TokenClass c = scanner.ScanSignificantToken(token);
        if (c == TokHash) {
            found = true;
            break;
        }
        if (c == TokEnd || c == TokSemicolon || c == TokLBrace) break;
        // Template arguments are read as a base's are: the directive lines
        // inside them stay with them.
        if (c == TokOperator && TokenIs(token, "<")) {
            std::string arguments;
            if (ReadAngleBrackets(scanner, arguments) == TokEnd) break;
            continue;
        }
        if (c == TokLParen) {
            StringI inside;
            if (scanner.ScanBalanced(inside, TokRParen) == TokEnd) break;
            if (!DirectiveWords(inside.GetStr()).empty()) {
                found = true;
                break;
            }
        }
    }
    scanner.SetPos(at);
    scanner.SetLine(line);
    return found;
}

std::string SourceParser::ReadMacroClassName(CppScanner& scanner, StringI& token, TokenClass& last) {
    NextSignificantToken(scanner, token);
    NextSignificantToken(scanner, token);
    std::string name = token.GetStr();
    last = NextSignificantToken(scanner, token);
    while (last == TokOperator && TokenIs(token, "::")) {
        NextSignificantToken(scanner, token);
        name += "::";
        name += token.GetStr();
        last = NextSignificantToken(scanner, token);
    }
    return name;
}

void SourceParser::FileFrameworkDefinition(StringI& token, CppScanner& scanner, uint32_t code) {
    const std::string macroWord = token.GetStr();
    TokenClass last = TokEnd;
    if (code == KwBeginMessageMap || code == KwBeginDispatchMap) {
        const std::string className = ReadMacroClassName(scanner, token, last);
        NextSignificantToken(scanner, token);
        const std::string baseName = token.GetStr();
        NextSignificantToken(scanner, token);
        const std::string& endWord =
            code == KwBeginMessageMap ? ParserText(TextEndMessageMap) : ParserText(TextEndDispatchMap);
        std::string body;
        ReadUntilText(scanner, body, endWord.c_str());
        NextSignificantToken(scanner, token);
        NextSignificantToken(scanner, token);
        decl_.lastWord.clear();
        if (ModelClass* cls = base_.FindClass(className.c_str());
            cls && SetMessageMapBody(cls, body.c_str(), macroWord.c_str())) {
            // The body of the class's map.
        } else {
            AddUserEntryElement(
                (macroWord + "(" + className + "," + baseName + ")\r\n" + body + endWord + "()").c_str(), false);
        }
        return;
    }
    if (code == KwDefineResponseTable || code == KwDefineAutoClass || code == KwDefineAutoAggregate) {
        const std::string className = ReadMacroClassName(scanner, token, last);
        std::string arguments;
        if (last != TokRParen && last != TokEnd) ReadBalanced(scanner, arguments, TokRParen);
        const char* endWord = code == KwDefineResponseTable ? ParserText(TextEndResponseTable).c_str()
                              : code == KwDefineAutoClass    ? "END_AUTOCLASS"
                                                             : "END_AUTOAGGREGATE";
        std::string body;
        ReadUntilText(scanner, body, endWord);
        std::string endArguments;
        if (code != KwDefineResponseTable) {
            for (;;) {
                const TokenClass c = NextToken(scanner, token);
                if (c == TokEnd || c == TokLParen) break;
            }
            ReadBalanced(scanner, endArguments, TokRParen);
        }
        decl_.lastWord.clear();
        if (ModelClass* cls = base_.FindClass(className.c_str());
            cls && SetResponseTableBody(cls, body.c_str(), arguments.c_str(),
                                        code == KwDefineResponseTable ? ParserText(TextDefineResponseTable).c_str()
                                                                      : macroWord.c_str(),
                                        endArguments.c_str())) {
            // The body of the class's table.
        } else {
            std::string text = macroWord + "(" + className;
            if (!arguments.empty()) text += "," + arguments;
            text += ")\r\n" + body + endWord;
            if (code != KwDefineResponseTable) text += "(" + endArguments + ")";
            AddUserEntryElement(text.c_str(), false);
        }
        return;
    }
    if (code == KwDefineAutoEnum) {
        std::string text = macroWord, part;
        TokenClass c = ReadUntilText(scanner, part, "END_AUTOENUM");
        text += part;
        if (c != TokEnd) {
            text += "END_AUTOENUM";
            for (;;) {
                c = NextToken(scanner, token);
                if (c == TokEnd) break;
                text += token.GetStr();
                if (c == TokLParen) break;
            }
            if (c != TokEnd) {
                std::string inner;
                c = ReadBalanced(scanner, inner, TokRParen);
                text += inner;
                if (c != TokEnd) text += ")";
            }
        }
        AddUserEntryElement(text.c_str(), false);
        decl_.lastWord.clear();
        return;
    }
    // BEGIN_REGISTRATION ... END_REGISTRATION
    std::string part;
    const TokenClass c = ReadUntilText(scanner, part, "END_REGISTRATION");
    std::string text = macroWord + part;
    if (c != TokEnd) text += "END_REGISTRATION";
    AddUserEntryElement(text.c_str(), false);
    decl_.lastWord.clear();
}

// ---------------------------------------------------------------------------
// Comments and markers

void SourceParser::FileComment(StringI& token) {
    const std::string text = token.GetStr();
    if (text.find("MODULE: ") != std::string::npos && base_.currentModule) {
        Module* module = base_.currentModule;
        std::string name;
        if (text.find("SPECIFICATION MODULE: ") != std::string::npos) {
            name = AfterMarker(text, "SPECIFICATION MODULE: ") + " header";
        } else if (text.find("IMPLEMENTATION MODULE: ") != std::string::npos) {
            name = AfterMarker(text, "IMPLEMENTATION MODULE: ") + " source";
        } else {
            name = AfterMarker(text, "MODULE: ");
            for (;;) {
                Module* other = base_.FindModule(name.c_str());
                if (!other || other == module) break;
                name += "_";
            }
        }
        if (module->MayModify()) {
            module->Rename(name.c_str());
            module->GetComment() = "";
            base_.commentTarget = &module->GetComment();
        } else {
            base_.commentTarget = nullptr;
        }
        AddMetaCommandElement(0);
        return;
    }
    if (text.find("IMPLEMENTATION CLASS: ") != std::string::npos) {
        const std::string name = AfterMarker(text, "IMPLEMENTATION CLASS: ");
        ModelClass* cls = base_.FindClass(name.c_str());
        if (!cls) cls = base_.AddParsedClass(name.c_str(), base_.GetDefaultClassType(), false, "", 0, true, 0, "");
        if (cls && cls->MayModify()) {
            cls->GetImplementationComment() = "";
            base_.commentTarget = &cls->GetImplementationComment();
        } else {
            base_.commentTarget = nullptr;
        }
        return;
    }
    std::string stripped = text;
    const CommentLineKind kind = ClassifyCommentLine(stripped.data());
    stripped.resize(std::strlen(stripped.c_str()));
    if (kind == CommentBlock && !stripped.empty() && stripped[0] == '<') {
        if (stripped.size() >= 2 && stripped.back() == '>') {
            InsertPendingArguments();
            decl_.valueClassArguments = stripped.substr(1, stripped.size() - 2);
            std::string copy = decl_.type;
            AppendToken(copy, decl_.lastWord);
            decl_.argumentPosition = copy.size();
        }
        return;
    }
    if (kind == CommentFirstLine && base_.keepComments && base_.commentTarget) {
        *base_.commentTarget = stripped.c_str();
        base_.commentTarget = nullptr;
        return;
    }
    AddCommentElement(token.GetStr());
}

void SourceParser::FileMarker(const StringI& token) {
    const std::string text = TrimText(token.GetStr());
    if (text == ParserText(TextIncludesMarker)) {
        AddMetaCommandElement(1);
        decl_.inIncludeSection = true;
    } else if (text == ParserText(TextDatatypeIncludeMarker)) {
        AddMetaCommandElement(2);
        decl_.inIncludeSection = true;
    } else if (text == ParserText(TextForwardsMarker)) {
        AddMetaCommandElement(3);
        decl_.inForwardSection = true;
    } else if (text == ParserText(TextPoetForwardsMarker)) {
        AddMetaCommandElement(4);
        decl_.inForwardSection = true;
    }
}
