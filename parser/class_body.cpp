// One member declaration of a class body: a token accumulator that collects
// words into a type, a last word and flags until a token ends or shapes the
// declaration, then makes the slot, nested class or raw member.
#include <algorithm>
#include <cstring>

#include "cpptext/source_text.h"
#include "cpptext/text_utils.h"
#include "model/class_types.h"
#include "model/method_signature.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "parser/parser_keywords.h"
#include "parser/parser_texts.h"
#include "parser/source_parser.h"

namespace {

struct MemberDeclaration {
    std::string name, type, lastWord, templateParameters, valueClassArguments, arrayBounds;
    std::string minCardinality = "1";
    bool isStatic = false, isVirtual = false, isInline = false, isConst = false, isAfxMsg = false;
    bool isTemplate = false;
    // The words read before a leading 'const' ('LIB_API const char* f()').
    size_t wordsBeforeConst = 0;
    bool argumentsOfLastWord = false;   // the waiting template arguments follow lastWord
    bool operatorPending = false, operatorWordPending = false;
    bool classKeyPending = false;
    bool listGoesOn = false;   // an earlier declarator of the list became a member
    ClassTypeRecord* classType = nullptr;
    bool poetDepend = false, poetTransient = false;
    uint16_t poetPersistence = 0;

    // Template arguments waiting after a type word go into the type.
    void FoldArguments() {
        if (!valueClassArguments.empty() && !type.empty()) {
            type += "<" + valueClassArguments + ">";
            valueClassArguments.clear();
        }
    }
    // The word read last goes into the type; template arguments read after
    // it stay with it ('static INL std::tuple<A, B> f()').
    void FoldLastWord() {
        if (argumentsOfLastWord && !type.empty()) {
            AppendToken(type, lastWord);
            type += "<" + valueClassArguments + ">";
            valueClassArguments.clear();
        } else {
            FoldArguments();
            AppendToken(type, lastWord);
        }
        argumentsOfLastWord = false;
    }
};

// Whether the word is a framework's map macro, which the model holds as a
// method slot of its name ('DECLARE_MESSAGE_MAP()').
bool NamesFrameworkMacroSlot(const std::string& n) {
    return n == ParserText(TextDeclareMessageMap) || n == ParserText(TextDeclareDispatchMap) ||
           n == ParserText(TextDeclareResponseTable) || n == "DECLARE_AUTOCLASS" || n == "DECLARE_AUTOAGGREGATE";
}

// Whether the map slot of a framework's declaration macro gives back the call
// as written: the generator writes a message or dispatch map's without
// arguments, a response table's or an auto class's with the class's name
// only under OWL support (MFC's macros go first; otherwise the slot's
// parameters, which the definition's arguments fill), and a ';' after it
// unless the macro is configured without one.
bool MapSlotWritesCall(const ObjectBase& base, const ModelClass& cls, const std::string& name,
                       const std::string& arguments, bool semicolon) {
    const CppMacro* configured = CppScanner::FindConfiguredMacro(String(name));
    if (semicolon != (!configured || configured->endsWithSemicolon != 0)) return false;
    const std::string written = TrimText(arguments);
    if (name == ParserText(TextDeclareMessageMap) || name == ParserText(TextDeclareDispatchMap))
        return written.empty();
    return base.HasOwlSupport() && !base.HasMfcSupport() && written == cls.GetName().GetStr();
}

// Whether the text calls a macro: a word in capitals followed by '('.
bool CallsMacro(const std::string& text) {
    CppScanner scanner(text.c_str(), text.size());
    StringI token;
    bool capitals = false;
    for (TokenClass c = scanner.ScanSignificantToken(token); c != TokEnd; c = scanner.ScanSignificantToken(token)) {
        if (c == TokLParen && capitals) return true;
        capitals = c == TokWord && IsCapitalsWord(token.GetStr());
    }
    return false;
}

// Whether a parameter holds a word after its type and name ('const String&
// group GROUP_INIT', 'int group GROUP_INIT'): a macro whose meaning the
// import cannot tell, which may give a default a definition out of the class
// must not repeat. Outside brackets a parameter names at most a type ('a::b'
// one name; none where built-in words make it) and itself.
bool NamesWordAfterParameter(const std::string& parameters) {
    static const char* const qualifiers[] = {"const", "volatile", "struct", "class",
                                             "union", "enum",     "typename", "register"};
    auto qualifier = [](const std::string& word) {
        return std::find_if(std::begin(qualifiers), std::end(qualifiers),
                            [&](const char* q) { return word == q; }) != std::end(qualifiers);
    };
    auto builtin = [](const std::string& word) {
        return IsBuiltinTypeName(word.c_str()) || word == "signed" || word == "bool" || word == "auto" ||
               word == "wchar_t" || word == "char8_t" || word == "char16_t" || word == "char32_t";
    };
    CppScanner scanner(parameters.c_str(), parameters.size());
    StringI token;
    int depth = 0, names = 0;
    bool qualified = false, inDefault = false, builtinType = false;
    for (TokenClass c = scanner.ScanSignificantToken(token); c != TokEnd; c = scanner.ScanSignificantToken(token)) {
        const std::string text = token.GetStr();
        if (text == "(" || text == "[" || text == "{" || text == "<") ++depth;
        else if ((text == ")" || text == "]" || text == "}" || text == ">") && depth > 0) --depth;
        else if (text == ">>" && depth > 0) depth = std::max(0, depth - 2);
        else if (depth == 0 && text == ",") names = 0, inDefault = builtinType = false;
        else if (depth == 0 && text == "=") inDefault = true;
        if (depth > 0 || inDefault) continue;
        if (c == TokWord && builtin(text)) builtinType = true;
        else if (c == TokWord && !qualified && !qualifier(text) && ++names > (builtinType ? 1 : 2)) return true;
        qualified = text == "::";
    }
    return false;
}

// Whether a macro's arguments hold a declarator ('keys_end(int = 0) const',
// 'void reset()'): before its first '=' or ',' a name, no word in capitals
// nor one of the words that take parentheses in a type, directly followed by
// parentheses that hold no pointer's declarator.
bool HoldsDeclarator(const std::string& arguments) {
    CppScanner scanner(arguments.c_str(), arguments.size());
    StringI token;
    std::string word;
    for (TokenClass c = scanner.ScanSignificantToken(token); c != TokEnd; c = scanner.ScanSignificantToken(token)) {
        if (c == TokWord && TokenIs(token, "operator")) {
            // An operator function's name ('operator==', 'operator()',
            // 'operator const char *'), then its parameters.
            c = scanner.ScanSignificantToken(token);
            if (c == TokLParen || c == TokLBracket) {
                StringI name;
                scanner.ScanBalanced(name, c == TokLParen ? TokRParen : TokRBracket);
                c = scanner.ScanSignificantToken(token);
            }
            while (c != TokEnd && c != TokLParen && c != TokSemicolon) c = scanner.ScanSignificantToken(token);
            return c == TokLParen;
        }
        if (c == TokLParen && !word.empty()) {
            static const char* const typeWords[] = {"decltype", "sizeof", "alignof", "alignas", "__attribute__",
                                                    "__declspec", "noexcept", "throw", "typeof", "__typeof__",
                                                    "operator"};
            bool typeWord = IsCapitalsWord(word);
            for (const char* w : typeWords) typeWord = typeWord || word == w;
            StringI inner;
            scanner.ScanBalanced(inner, TokRParen);
            const std::string text = TrimText(inner.GetStr());
            if (!typeWord && !IsPointerDeclarator(text) && (text.empty() || (text[0] != '&' && text[0] != '^')))
                return true;
            word.clear();
            continue;
        }
        if (c == TokLParen || c == TokLBracket || c == TokLBrace) {
            StringI skipped;
            scanner.ScanBalanced(skipped, c == TokLParen ? TokRParen : c == TokLBracket ? TokRBracket : TokRBrace);
        }
        if (c == TokSemicolon || (c == TokOperator && (TokenIs(token, "=") || TokenIs(token, ",")))) return false;
        word = c == TokWord ? token.GetStr() : "";
    }
    return false;
}

}  // namespace

void SourceParser::ReduceToBaseType(std::string& type) {
    // The pointer and reference marks belong to the declarator that was read:
    // the next one of the list gets the type before them ('std::mutex *a, b').
    CppScanner scanner(type.c_str(), type.size());
    StringI token;
    int depth = 0;
    size_t end = type.size();
    for (;;) {
        const uint32_t at = scanner.GetPos();
        const TokenClass cls = scanner.ScanSignificantToken(token);
        if (cls == TokEnd) break;
        if (cls != TokOperator) continue;
        const char* text = token.GetStr();
        if (text[0] == '<') {
            ++depth;
        } else if (text[0] == '>') {
            depth -= static_cast<int>(std::strspn(text, ">"));
        } else if (depth <= 0 && (text[0] == '*' || text[0] == '&')) {
            end = at;
            break;
        }
    }
    type = TrimText(type.substr(0, end));
}

bool SourceParser::MacroStandsAlone(CppScanner& scanner, uint32_t start, const std::string& word) {
    const uint32_t at = scanner.GetPos();
    const uint32_t line = scanner.GetLine();
    StringI token;
    bool lineEnds = false, commentAfter = false;
    TokenClass c;
    for (;;) {
        c = scanner.ScanToken(token);
        if (c == TokSpace) {
            lineEnds = lineEnds || std::strchr(token.GetStr(), '\n') != nullptr;
        } else if (c == TokComment) {
            commentAfter = commentAfter || lineEnds;
            lineEnds = lineEnds || std::strncmp(token.GetStr(), "//", 2) == 0;
        } else {
            break;
        }
    }
    const uint32_t code = c == TokWord ? CppScanner::LookupKeyword(token.GetStr()) : 0;
    const bool label = (code == KwPublic || code == KwProtected || code == KwPrivate) &&
                       scanner.ScanSignificantToken(token) == TokOperator && TokenIs(token, ":");
    scanner.SetPos(at);
    scanner.SetLine(line);
    // No declaration has a word before an access label.
    if (label) return true;
    // Otherwise only a word alone on its line (not a call: 'M' '(x)'); it
    // may open the declaration on the next line ('LIB_API' 'void f();').
    if (c == TokLParen || !lineEnds || !StartsLine(scanner, start)) return false;
    // It stands alone when its '#define' is a '_Pragma(...)', or when words
    // in capitals come before a comment, a template or an enumeration.
    return NamesKeywordMacro(word, "_Pragma") ||
           (IsCapitalsWord(word) && (commentAfter || code == KwTemplate || code == KwEnum));
}

TokenClass SourceParser::ParseMember(StringI& token, TokenClass tokenClass, uint32_t keywordCode, CppScanner& scanner,
                                     ModelClass* cls, uint32_t access, IndexedRefList* oldSlots,
                                     IndexedRefList& preprocessorState) {
    const bool poet = base_.HasPoetSupport();
    const bool objectStore = base_.HasObjectStoreSupport();
    MemberDeclaration d;
    // Where the declaration's source begins, for one that is kept as written.
    const uint32_t memberStart = scanner.GetPos() - std::min<uint32_t>(scanner.GetPos(), token.Length());

    // 1. The comment target is the pending comment until an element is made.
    base_.pendingComment = "";
    base_.commentTarget = &base_.pendingComment;

    auto attachComments = [&](Slot* slot) {
        if (!slot || !base_.keepComments) return;
        slot->SetComment(base_.pendingComment.GetStr());
        base_.commentTarget = &slot->GetComment();
    };
    auto addData = [&](const std::string& name, const std::string& written, const std::string& arguments) {
        // A leading 'const' stays after the untold words it followed.
        std::string type = written;
        bool isConst = d.isConst;
        if (isConst && LeadingLinkageAndAttributeMacros(type) == 0)
            if (const size_t at = LeadingUntoldWords(type, d.wordsBeforeConst); at > 0) {
                type.insert(at, " const");
                isConst = false;
            }
        Slot* slot = AddDataSlot(cls, name.c_str(), access, d.isStatic, type.c_str(), d.minCardinality.c_str(),
                                 d.arrayBounds.c_str(), arguments.c_str(), isConst, oldSlots);
        // Retyping a member can take slots of this class away (with the
        // classes they named): none of them stays in the list of old slots.
        if (oldSlots && oldSlots->Count() > 0) ForgetDeletedOldSlots(cls, *oldSlots);
        if (slot) {
            slot->SetTransient(d.poetTransient);
            slot->SetDepend(d.poetDepend);
        }
        attachComments(slot);
        return slot;
    };
    // A declaration that cannot be placed as a slot: kept as it was written.
    auto rawMember = [&](const std::string& text) { AddUserEntrySlot(text.c_str(), cls, access, oldSlots, false); };
    // The declarator read so far as its words: specifiers, type, name.
    auto declaratorText = [&]() {
        std::string text;
        if (d.isStatic) AppendWord(text, "static");
        if (d.isConst) AppendWord(text, "const");
        d.FoldArguments();
        if (!d.type.empty()) AppendWord(text, d.type);
        if (d.classKeyPending && d.classType) AppendWord(text, d.classType->GetName().GetStr());
        AppendWord(text, d.lastWord);
        return text;
    };
    // Whether a conditional ('#if' ... '#endif') opened in this body, or in
    // one around it, is open.
    auto inConditional = [&]() {
        return conditionalBodies_ > 0 || OpenConditionals(preprocessorState) > 0;
    };
    // A declaration the model has no element for, kept as the source has it.
    auto verbatimMember = [&]() {
        // From the start of the first line, so that the lines lose only the
        // indentation they share.
        const std::string text = ReadDeclarationFrom(scanner, LineStartBefore(scanner, memberStart));
        rawMember(text);
        // An '#endif' inside it closes a conditional the body opened before.
        int opened = 0;
        for (const std::string& word : DirectiveWords(text)) {
            if (word == "if" || word == "ifdef" || word == "ifndef") ++opened;
            else if (word == "endif" && opened > 0) --opened;
            else if (word == "endif") {
                for (Slot* open : preprocessorState.Items<Slot>())
                    if (TrimText(open->GetPreprocessorStatement().GetStr()).rfind("if", 0) == 0) {
                        preprocessorState.Remove(open);
                        break;
                    }
            }
        }
        return TokSpace;
    };
    // Whether the text names a macro a class body being read undefines.
    auto usesClassMacro = [&](const std::string& text) {
        for (const std::vector<std::string>& undefined : undefinedInBodies_)
            for (const std::string& name : undefined)
                if (FindWord(text.c_str(), name.c_str(), true) >= 0) return true;
        return false;
    };
    // A friend function defined in the class is found through its
    // arguments and names the class's types unqualified: it stays in the
    // class as written.
    auto friendFunction = [&]() { return FindWord(d.type.c_str(), "friend", true) >= 0; };
    // Whether the template header of the class or of one around it holds a
    // directive line ('#if N > 2' ', class C' '#endif'): out of the class a
    // definition would need the conditional in its header and arguments.
    auto conditionalTemplateHeader = [&]() {
        for (const ModelClass* each = cls; each; each = each->GetEnclosingClass())
            if (each->IsTemplate() && !DirectiveWords(each->GetTemplateParameters().GetStr()).empty()) return true;
        return false;
    };
    // The token after the scanner's position, comments passed over, and
    // whether it opens an access label; the scanner stays where it was.
    auto peekFollowing = [&](bool& label) {
        const uint32_t at = scanner.GetPos(), line = scanner.GetLine();
        StringI next;
        const TokenClass c = scanner.ScanSignificantToken(next);
        const uint32_t code = c == TokWord ? CppScanner::LookupKeyword(next.GetStr()) : 0;
        label = (code == KwPublic || code == KwProtected || code == KwPrivate) &&
                scanner.ScanSignificantToken(next) == TokOperator && TokenIs(next, ":");
        scanner.SetPos(at);
        scanner.SetLine(line);
        return c;
    };
    // A preprocessor line between the words of the declaration: the
    // declaration is kept as written, the line in its place.
    auto holdsDirective = [&]() {
        return !DirectiveWords(SourceBetween(scanner, memberStart, scanner.GetPos())).empty();
    };

    // 2. The first token.
    switch (keywordCode) {
    case KwInline: d.isInline = true; break;
    case KwTemplate: {
        const uint32_t afterKeyword = scanner.GetPos();
        StringI peek;
        const TokenClass next = scanner.ScanSignificantToken(peek);
        scanner.SetPos(afterKeyword);
        if (next != TokOperator || !TokenIs(peek, "<")) return verbatimMember();
        NextSignificantToken(scanner, token);
        d.isTemplate = true;
        ReadAngleBrackets(scanner, d.templateParameters);
        break;
    }
    case KwOperator:
        d.lastWord = token.GetStr();
        d.operatorPending = d.operatorWordPending = true;
        break;
    case KwPoetDepend:
        if (poet) d.poetDepend = true;
        else d.lastWord = token.GetStr();
        break;
    case KwPoetPersistent:
    case KwPoetUnderscorePersistent:
        if (poet) d.poetPersistence = keywordCode == KwPoetPersistent ? 1 : 2;
        else d.lastWord = token.GetStr();
        break;
    case KwPoetTransient:
        if (poet) d.poetTransient = true;
        else d.lastWord = token.GetStr();
        break;
    case KwStatic: d.isStatic = true; break;
    case KwVirtual: d.isVirtual = true; break;
    case KwAfxMsg: d.isAfxMsg = true; break;
    case KwConst: d.isConst = true; break;
    default:
        if (keywordCode >= KwRelationship11 && keywordCode <= KwRelationshipMM) {
            if (objectStore) {
                ParseRelationshipMember(scanner, keywordCode, cls, access, oldSlots);
                return TokSpace;
            }
            d.lastWord = token.GetStr();
            break;
        }
        if (keywordCode == KwIndexableMember) {
            if (objectStore) {
                ParseIndexableMember(scanner, token, cls, access, false, false, oldSlots);
                return TokSpace;
            }
            d.lastWord = token.GetStr();
            break;
        }
        if (tokenClass == TokWord) {
            // 'explicit': the model's methods have no place for it.
            if (TokenIs(token, "using") || TokenIs(token, "static_assert") || TokenIs(token, "explicit"))
                return verbatimMember();
            if (ClassTypeRecord* record = base_.FindClassType(token.GetStr())) {
                d.classKeyPending = true;
                d.classType = record;
            } else if (keywordCode == 0 && MacroStandsAlone(scanner, memberStart, token.GetStr())) {
                rawMember(token.GetStr());
                return TokSpace;
            } else {
                d.lastWord = token.GetStr();
            }
        } else if (tokenClass == TokHash) {
            // 3. A preprocessor line ('#' alone stays alone).
            if (std::string comment; NullDirective(scanner, comment)) {
                ParsePreprocessorLine(comment.empty() ? "" : (" " + comment).c_str(), cls, access, oldSlots,
                                      preprocessorState, scanner);
                return TokSpace;
            }
            const TokenClass directiveClass = NextSignificantToken(scanner, token);
            std::string directive = token.GetStr();
            if ((directive == "if" || directive == "ifdef" || directive == "ifndef") && OpensSharedBody(scanner)) {
                // One body after an opening line written in each branch:
                // kept as written, with the conditional.
                scanner.SetPos(memberStart);
                return verbatimMember();
            }
            if (directive != "include") {
                ReadRestOfLine(scanner, directive);
                ParsePreprocessorLine(directive, cls, access, oldSlots, preprocessorState, scanner);
                return TokSpace;
            }
            (void)directiveClass;
            const TokenClass c = NextSignificantToken(scanner, token);
            if (c == TokString) {
                std::string file = token.GetStr();
                if (file.size() >= 2) file = file.substr(1, file.size() - 2);
                Slot* slot = AddIncludeSlot(file.c_str(), false, cls, access, oldSlots);
                const std::string beside = BesideIncluder(file, false);
                ImportFile(beside.empty() ? file.c_str() : beside.c_str(), false);
                KeepIncludeSlotAsWritten(cls, slot);
                return TokSpace;
            }
            if (c == TokOperator && TokenIs(token, "<")) {
                std::string file;
                ReadAngleBrackets(scanner, file);
                file = TrimText(file);
                Slot* slot = AddIncludeSlot(file.c_str(), true, cls, access, oldSlots);
                ImportFile(file.c_str(), false);
                KeepIncludeSlotAsWritten(cls, slot);
                return TokSpace;
            }
            std::string line = token.GetStr();
            ReadRestOfLine(scanner, line);
            ParsePreprocessorLine("include " + line, cls, access, oldSlots, preprocessorState, scanner);
            return TokSpace;
        } else if (tokenClass == TokLBracket && OpensAttribute(scanner)) {
            // '[[nodiscard]] int f();': as written.
            scanner.SetPos(memberStart);
            return verbatimMember();
        } else {
            d.lastWord = token.GetStr();
        }
        break;
    }

    // 4. The token loop.
    for (;;) {
        const uint32_t resumePosition = scanner.GetPos();
        TokenClass c;
        for (;;) {
            c = NextToken(scanner, token);
            if (c == TokSpace) continue;
            if (c != TokComment) break;
            std::string stripped = token.GetStr();
            const CommentLineKind kind = ClassifyCommentLine(stripped.data());
            stripped.resize(std::strlen(stripped.c_str()));
            if (kind == CommentFirstLine && base_.keepComments && base_.commentTarget) {
                *base_.commentTarget = stripped.c_str();
                base_.commentTarget = nullptr;
            } else if (kind == CommentBlock && !stripped.empty() && stripped[0] == '<') {
                if (stripped.size() >= 2 && stripped.back() == '>')
                    d.valueClassArguments = stripped.substr(1, stripped.size() - 2);
            } else {
                AddCommentElement(token.GetStr());
            }
        }

        bool plainWord = false;
        switch (c) {
        case TokEnd: return TokEnd;
        case TokWord: {
            // 5. A word.
            const uint32_t code = CppScanner::LookupKeyword(token.GetStr());
            switch (code) {
            case KwEnum:
                switch (ParseEnum(cls, access, token, scanner, oldSlots, memberStart)) {
                case 0:
                    token = "enum";
                    plainWord = true;
                    break;
                case 2: plainWord = true; break;   // the token holds the enumeration's name
                default: return TokSpace;          // read with its ';'
                }
                break;
            case KwInline: {
                // Generation writes words in capitals before 'inline', no
                // other untold word: as written.
                const std::string before = d.type + " " + d.lastWord;
                CppScanner words(before.c_str(), before.size());
                StringI word;
                for (TokenClass w = words.ScanSignificantToken(word); w != TokEnd; w = words.ScanSignificantToken(word))
                    if (w == TokWord && IsUntoldWord(word.GetStr()) && !IsCapitalsWord(word.GetStr()))
                        return verbatimMember();
                d.isInline = true;
                break;
            }
            case KwTemplate:
                // 'LIB_API template <class T> void f(T);': the header
                // would go before the untold word; as written.
                if (HoldsUntoldWord(d.type + " " + d.lastWord)) return verbatimMember();
                d.isTemplate = true;
                NextSignificantToken(scanner, token);
                ReadAngleBrackets(scanner, d.templateParameters);
                break;
            case KwOperator:
                d.FoldLastWord();
                d.lastWord = token.GetStr();
                d.operatorPending = d.operatorWordPending = true;
                break;
            case KwPoetDepend:
            case KwPoetPersistent:
            case KwPoetUnderscorePersistent:
            case KwPoetTransient:
                if (!poet) plainWord = true;
                else if (code == KwPoetDepend) d.poetDepend = true;
                else if (code == KwPoetTransient) d.poetTransient = true;
                else d.poetPersistence = code == KwPoetPersistent ? 1 : 2;
                break;
            case KwIndexableMember:
                if (objectStore) {
                    ParseIndexableMember(scanner, token, cls, access, d.isStatic, d.isConst, oldSlots);
                    return TokSpace;
                }
                plainWord = true;
                break;
            case KwStatic:
            case KwVirtual:
                // 'LIB_API static int f();': generation writes the keyword
                // first, across the untold word; as written.
                if (HoldsUntoldWord(d.type + " " + d.lastWord)) return verbatimMember();
                (code == KwStatic ? d.isStatic : d.isVirtual) = true;
                break;
            case KwConst:
                if (d.operatorPending || !d.type.empty()) {
                    plainWord = true;
                } else {
                    d.isConst = true;
                    d.wordsBeforeConst = d.lastWord.empty() ? 0 : 1;
                }
                break;
            default: {
                ClassTypeRecord* record = nullptr;
                // 'constexpr explicit operator T()': no method has a place for it.
                if (TokenIs(token, "explicit") && !d.operatorPending) return verbatimMember();
                if ((TokenIs(token, "using") || TokenIs(token, "static_assert")) && d.type.empty() &&
                    d.lastWord.empty() && !d.classKeyPending && !d.operatorPending) {
                    // 'using X = ...;', 'using Base::f;', with a template head: as written.
                    return verbatimMember();
                }
                if (poet && d.classKeyPending && TokenIs(token, "of")) {
                    goto nestedClassWithBases;
                }
                if (TokenIs(token, "~")) {
                    if (d.operatorPending) {
                        plainWord = true;
                        break;
                    }
                    d.FoldLastWord();
                    d.name = "~";
                    NextSignificantToken(scanner, token);
                    d.name += token.GetStr();
                    token = "";
                    d.lastWord.clear();
                    break;
                }
                // 'operator struct rec_info *()': the key stays in the
                // conversion's type, which names the class by it.
                record = d.operatorPending ? nullptr : base_.FindClassType(token.GetStr());
                // 'friend MACRO class X& operator<<(...)': the model writes
                // the key before the words read before it; as written.
                if (record && record->GetKind() != ClassTypeIndex && friendFunction() && !d.lastWord.empty()) {
                    scanner.SetPos(memberStart);
                    return verbatimMember();
                }
                if (record && record->GetKind() != ClassTypeIndex) {
                    d.classKeyPending = true;
                    d.classType = record;
                    base_.pendingComment = "";
                    base_.commentTarget = &base_.pendingComment;
                    if (d.lastWord == "friend" && d.isTemplate) return verbatimMember();
                    if (d.lastWord == "friend") {
                        d.lastWord = std::string("friend ") + token.GetStr();
                        d.classKeyPending = false;
                        d.classType = nullptr;
                    }
                    break;
                }
                plainWord = true;
                break;
            }
            }
            break;
        }
        case TokOperator:
        case TokLBracket: {
            // 6. Operators and '['.
            if (c == TokLBracket) {
                if (d.operatorPending) {
                    plainWord = true;
                    break;
                }
                // '[[nodiscard]] int f();': as written.
                if (OpensAttribute(scanner)) {
                    scanner.SetPos(scanner.GetPos() - 1);
                    return verbatimMember();
                }
                std::string bounds;
                ReadBalanced(scanner, bounds, TokRBracket);
                // A bound over lines that end in comments: on one line its
                // ']' would be commented out; as written.
                if (HoldsLineComment(bounds)) return verbatimMember();
                // 'Ch text[1];': a bound of 1 alone is no array to the
                // model; as written.
                if (d.arrayBounds.empty() && TrimText(bounds) == "1") {
                    const uint32_t afterBound = scanner.GetPos(), line = scanner.GetLine();
                    StringI next;
                    const TokenClass following = scanner.ScanSignificantToken(next);
                    scanner.SetPos(afterBound);
                    scanner.SetLine(line);
                    if (following != TokLBracket) {
                        if (!d.listGoesOn) return verbatimMember();
                        std::string rest;
                        ReadBalanced(scanner, rest, TokSemicolon);
                        rawMember(declaratorText() + "[1]" + TrimText(rest) + ";");
                        return TokSpace;
                    }
                }
                if (bounds.empty()) bounds = " ";
                d.arrayBounds = d.arrayBounds.empty() ? bounds : d.arrayBounds + "][" + bounds;
                break;
            }
            if (TokenIs(token, ",")) {
                if (d.operatorPending) {
                    AppendNamePart(d.name, d.lastWord);
                    d.lastWord = ",";
                    d.operatorPending = false;
                    break;
                }
                d.name = d.lastWord;
                addData(d.name,
                        d.classKeyPending && d.classType ? std::string(d.classType->GetName().GetStr()) + " " + d.type
                                                         : d.type,
                        d.valueClassArguments);
                d.listGoesOn = true;
                d.arrayBounds.clear();
                d.lastWord.clear();
                d.name.clear();
                ReduceToBaseType(d.type);
                break;
            }
            if (TokenIs(token, "<")) {
                if (d.operatorPending && !d.operatorWordPending && EndsWithWord(d.lastWord)) {
                    // 'operator Vec<N, T>()': the arguments of the type a
                    // conversion gives.
                    std::string arguments;
                    ReadAngleBrackets(scanner, arguments);
                    d.lastWord += "<" + TrimText(arguments) + ">";
                    break;
                }
                if (d.operatorPending) {
                    plainWord = true;
                    break;
                }
                // A nested specialization: no class of the model, as written.
                if (d.classKeyPending && !d.lastWord.empty()) return verbatimMember();
                d.FoldArguments();
                ReadAngleBrackets(scanner, d.valueClassArguments);
                // A directive line inside the arguments: as written, the
                // line in its place.
                if (holdsDirective()) return verbatimMember();
                // 'null<>': an empty list is held as a blank.
                if (TrimText(d.valueClassArguments).empty()) d.valueClassArguments = " ";
                d.argumentsOfLastWord = !d.lastWord.empty();
                break;
            }
            if (TokenIs(token, ":")) {
                if (d.classKeyPending && !ClassHeadNamedByLastWord(d.type, d.lastWord)) return verbatimMember();
                if (d.classKeyPending) goto nestedClassWithBases;
                if (d.type.empty() && !d.lastWord.empty() && !d.isStatic && !d.isConst &&
                    d.valueClassArguments.empty() && d.lastWord.find("::") == std::string::npos) {
                    // 'ACCESS_MACRO:' (a bit-field has a type): as written.
                    rawMember(d.lastWord + ":");
                    return TokSpace;
                }
                // A bit-field.
                std::string width;
                ReadBalanced(scanner, width, TokSemicolon);
                addData(d.lastWord + ":" + width, d.type, d.valueClassArguments);
                return TokSpace;
            }
            if (TokenIs(token, "::")) {
                // 'friend class ::n::C;', 'friend ::n::C<T>;', 'friend n::C;': as written.
                if (d.lastWord.rfind("friend ", 0) == 0 || d.lastWord == "friend" || d.type == "friend" ||
                    d.type.rfind("friend ", 0) == 0)
                    return verbatimMember();
                NextSignificantToken(scanner, token);
                if (d.argumentsOfLastWord) {
                    // 'Base<T>::type': the arguments stay inside the name.
                    d.lastWord += "<" + d.valueClassArguments + ">";
                    d.valueClassArguments.clear();
                    d.argumentsOfLastWord = false;
                }
                d.lastWord += "::";
                d.lastWord += token.GetStr();
                if (TokenIs(token, "operator")) d.operatorPending = d.operatorWordPending = true;
                break;
            }
            if (TokenIs(token, "=") && !d.operatorPending) {
                // A declarator with an initializer ('static const int N = 5;',
                // 'int x = 0;') is kept whole as written, never taken apart
                // into a slot named after its value; alone, from the start
                // of its line, so that its lines lose only the indentation
                // they share.
                if (!d.listGoesOn) return verbatimMember();
                std::string rest;
                ReadBalanced(scanner, rest, TokSemicolon);
                std::string text = declaratorText();
                if (!d.arrayBounds.empty()) text += "[" + d.arrayBounds + "]";
                text += " = " + TrimText(rest) + ";";
                rawMember(text);
                return TokSpace;
            }
            plainWord = true;
            break;
        }
        case TokLParen: {
            if (!d.operatorPending && d.lastWord == "decltype") {
                // 'decltype(auto) f()': one word of the type.
                std::string inner;
                ReadBalancedTokens(scanner, inner, TokRParen);
                d.lastWord += "(" + TrimText(inner) + ")";
                break;
            }
            if (d.classKeyPending && !d.operatorPending && (d.type.empty() || d.type.back() == ')') &&
                (IsAttributeWord(d.lastWord) || IsUntoldWord(d.lastWord))) {
                // 'struct __attribute__((unused)) S', 'class libDEPRECATED("...")
                // S': one word of the class's head; no name has arguments.
                std::string arguments;
                ReadBalancedTokens(scanner, arguments, TokRParen);
                d.lastWord += "(" + TrimText(arguments) + ")";
                break;
            }
            // 7. A method, constructor, destructor, operator, macro call or
            // function-pointer member.
            if (d.operatorPending && d.operatorWordPending) {
                AppendWord(d.name, d.lastWord);
                d.lastWord = "(";
                NextSignificantToken(scanner, token);
                d.name += d.lastWord;
                d.lastWord = ")";
                d.operatorWordPending = false;
                break;
            }
            AppendNamePart(d.name, d.lastWord);
            // A method's return type keeps its template arguments.
            d.FoldArguments();
            // 'virtual class W* as_w()': the class key stays in the return
            // type, where it may declare the class.
            if (d.classKeyPending && d.classType && !d.type.empty()) {
                d.type = std::string(d.classType->GetName().GetStr()) + " " + d.type;
                d.classKeyPending = false;
                d.classType = nullptr;
            }
            std::string parameters, body, initializerList, dispatchIndex, throwList;
            bool hasThrow = false;
            ReadBalancedTokens(scanner, parameters, TokRParen);
            const uint32_t callEnd = scanner.GetPos();
            if (holdsDirective()) return verbatimMember();
            // 'Iter NOTHROW(keys_end(int = 0) const) {...}': a macro around
            // the member's whole declarator; what it declares the model
            // cannot tell, so it stays as written in its class.
            if (!d.operatorPending && d.name != cls->GetOwnName().GetStr() &&
                (base_.functionMacros.count(d.name) || IsCapitalsWord(d.name)) && HoldsDeclarator(parameters))
                return verbatimMember();
            // 'STATIC_ASSERT(sizeof(T) >= 2);' calls a macro the import saw
            // defined with parameters: as written. Without its ';' the call
            // stands alone where its definitions end a declaration, and
            // before an access label or the end of the class.
            if (TrimText(d.type).empty() && !d.operatorPending && base_.functionMacros.count(d.name)) {
                bool label = false;
                const TokenClass next = peekFollowing(label);
                const bool alone = next != TokSemicolon && (label || next == TokRBrace || next == TokEnd ||
                                                            CallStandsAlone(d.name));
                if (alone && !d.isStatic && !d.isVirtual && !d.isInline && !d.isConst && !d.isTemplate) {
                    const uint32_t from = LineStartBefore(scanner, memberStart);
                    rawMember(SourceBetween(scanner, from, scanner.GetPos()));
                    TakeBackCommentsFrom(from);
                    return TokSpace;
                }
                return verbatimMember();
            }
            // 'constexpr C(int)', 'API ~C()': a constructor or destructor has
            // no place for words before its name.
            if (!TrimText(d.type).empty() && !d.operatorPending &&
                (d.name == cls->GetOwnName().GetStr() || (!d.name.empty() && d.name[0] == '~')))
                return verbatimMember();
            // A member template of a class template: the model keeps one
            // template head per method, so it stays as written.
            if (d.isTemplate && cls->IsTemplate()) return verbatimMember();
            {
                // 'auto (check)(int) -> T;': a name in parentheses, as written.
                const uint32_t afterParameters = scanner.GetPos();
                StringI next;
                // Looked at without taking comments.
                const TokenClass n = scanner.ScanSignificantToken(next);
                scanner.SetPos(afterParameters);
                const std::string inner = TrimText(parameters);
                if (n == TokLParen && !inner.empty() && !IsGroupedDeclarator(inner))
                    return verbatimMember();
            }
            const std::string trimmedParameters = TrimText(parameters);
            // 'char (&f(int))[2];', 'int (&r)[3];' too.
            if (IsGroupedDeclarator(trimmedParameters)) {
                AppendWord(d.name, "(");
                AppendWord(d.name, trimmedParameters);
                d.name += ")";
                std::string rest;
                ReadBalancedTokens(scanner, rest, TokSemicolon);
                AppendWord(d.name, TrimText(rest));
                d.name += ";";
                std::string text;
                if (d.isStatic) AppendWord(text, "static");
                if (d.isConst) AppendWord(text, "const");
                if (!TrimText(d.type).empty()) AppendWord(text, TrimText(d.type));
                AppendWord(text, d.name);
                rawMember(text);
                return TokSpace;
            }
            // Only a configured macro makes the call one here: what the import
            // guessed of the word elsewhere does not change how it is read.
            CppMacro* macro = CppScanner::FindConfiguredMacro(String(d.name));
            TokenClass decider = c;
            // 'template <class T>' 'ATTRIBUTE_MACRO(2)' 'void f(T);': the
            // call belongs to the declaration after it, as written.
            if (macro && d.isTemplate && d.type.empty()) return verbatimMember();
            // A call closed by its own ';' that has none stands alone too:
            // what follows is no part of it.
            bool labelAfter = false;
            const bool alone = macro && TrimText(d.type).empty() && !d.operatorPending;
            const bool semicolonAfter = alone && peekFollowing(labelAfter) == TokSemicolon;
            const bool withoutSemicolon = alone && !semicolonAfter;
            // Whether a ';' written after the call closes it.
            bool closedBySemicolon = false;
            if (macro && (!macro->endsWithSemicolon || withoutSemicolon)) {
                // A ';' written after the call stays with it.
                if (semicolonAfter) {
                    NextSignificantToken(scanner, token);
                    closedBySemicolon = true;
                }
                token = ";";
                decider = TokSemicolon;
            } else {
                const uint32_t afterParameters = scanner.GetPos();
                if (d.isConst) {
                    // After the attribute macros that open the type, or the
                    // untold words it followed.
                    size_t at = LeadingLinkageAndAttributeMacros(d.type);
                    if (at == 0) at = LeadingUntoldWords(d.type, d.wordsBeforeConst);
                    d.type.insert(at, at == 0 ? "const " : " const");
                    d.isConst = false;
                }
                uint32_t beforeDecider = scanner.GetPos();
                for (;;) {
                    beforeDecider = scanner.GetPos();
                    decider = NextSignificantToken(scanner, token);
                    if (decider == TokWord && TokenIs(token, "const")) {
                        d.isConst = true;
                        continue;
                    }
                    if (decider == TokWord && TokenIs(token, "throw")) {
                        hasThrow = true;
                        decider = NextSignificantToken(scanner, token);
                        if (decider == TokLParen) ReadBalancedTokens(scanner, throwList, TokRParen);
                        if (decider == TokEnd) break;
                        continue;
                    }
                    if (decider == TokLParen && (!d.type.empty() || d.name == cls->GetOwnName().GetStr() ||
                                                 (!d.name.empty() && d.name[0] == '~'))) {
                        // 'void f() noexcept(true);', '__attribute__((...))': a
                        // declaration, no macro call; kept as written.
                        scanner.SetPos(afterParameters);
                        return verbatimMember();
                    }
                    const bool special = !d.name.empty() && (d.name == cls->GetOwnName().GetStr() ||
                                                             d.name[0] == '~' || d.operatorPending);
                    if (decider == TokWord && !macro && d.type.empty() && !special && !TokenIs(token, "noexcept") &&
                        !TokenIs(token, "override") && !TokenIs(token, "final") && !TokenIs(token, "volatile")) {
                        // 'REGISTER(A)' and a member after it ('int x;'): the
                        // call stands alone, as a macro's does. 'TYPE(A) name;'
                        // declares name.
                        const uint32_t afterWord = scanner.GetPos(), line = scanner.GetLine();
                        StringI next;
                        // A look ahead: a comment there is taken once, when read.
                        const TokenClass n = scanner.ScanSignificantToken(next);
                        scanner.SetPos(afterWord);
                        scanner.SetLine(line);
                        // So does one before an access label ('private:')
                        // and one before an unnamed enumeration ('enum {').
                        const uint32_t code = CppScanner::LookupKeyword(token.GetStr());
                        const bool label = (code == KwPublic || code == KwProtected || code == KwPrivate) &&
                                           n == TokOperator && TokenIs(next, ":");
                        const bool unnamedEnum = code == KwEnum && n == TokLBrace;
                        if (n == TokWord || n == TokLParen || label || unnamedEnum ||
                            (n == TokOperator && (TokenIs(next, "*") || TokenIs(next, "&") || TokenIs(next, "<") ||
                                                  TokenIs(next, "::") || TokenIs(next, "~"))))
                            decider = TokLParen;
                    }
                    // 'noexcept', 'override', 'final', a macro or a trailing
                    // return type: the model has no place for them, so the
                    // declaration is kept as written.
                    if ((decider == TokWord && !(poet && TokenIs(token, "of")) && (!macro || !d.type.empty())) ||
                        (decider == TokOperator && !TokenIs(token, "=") && !TokenIs(token, ",") &&
                         !TokenIs(token, ":"))) {
                        scanner.SetPos(afterParameters);
                        return verbatimMember();
                    }
                    if ((decider == TokLParen || decider == TokRBrace) && d.isTemplate) {
                        scanner.SetPos(afterParameters);
                        return verbatimMember();
                    }
                    if (decider == TokLParen || decider == TokRBrace) {
                        // What follows the call is read again, its comments too.
                        TakeBackCommentsFrom(afterParameters);
                        scanner.SetPos(afterParameters);
                        token = ";";
                        decider = TokSemicolon;
                        CppScanner::LearnMacro(String(d.name));
                        macro = CppScanner::FindMacro(String(d.name));
                        break;
                    }
                    closedBySemicolon = decider == TokSemicolon;
                    if (decider == TokLBrace || decider == TokSemicolon || decider == TokEnd) break;
                    if (decider == TokOperator && (TokenIs(token, "=") || TokenIs(token, ",") || TokenIs(token, ":"))) break;
                    if (poet && decider == TokWord && TokenIs(token, "of")) break;
                }
                // 'META_ATTR(gfx, Fog, FOG);': the call of a word the import
                // cannot tell, alone before its ';', is kept as written with it.
                if (decider == TokSemicolon && !macro && TrimText(d.type).empty() && !d.operatorPending &&
                    !d.isStatic && !d.isVirtual && !d.isInline && !d.isConst && !d.isTemplate && !d.isAfxMsg &&
                    !hasThrow && d.valueClassArguments.empty() && d.name != cls->GetOwnName().GetStr() &&
                    IsUntoldWord(d.name) && !NamesFrameworkMacroSlot(d.name)) {
                    scanner.SetPos(callEnd);
                    return verbatimMember();
                }
                // A body inside a conditional of the class stays there as
                // written: written out of the class it would hold in every
                // branch. So does one in a class whose template header holds
                // a directive line, one after a macro that stands for
                // 'inline' (out of the class it would say 'inline' twice)
                // or 'static' (which a definition out of the class must not
                // say), a friend function's, and a member template's whose
                // header calls a macro, or a member's with a word after a
                // parameter (either may give a default the definition must
                // not repeat). So does one another branch of a conditional
                // around the class defines out of it.
                if ((decider == TokLBrace || (decider == TokOperator && TokenIs(token, ":"))) &&
                    (inConditional() || DefinedInAnotherBranch(DefinitionKey(cls->GetOwnName().GetStr(), d.name)) ||
                     conditionalTemplateHeader() || NamesKeywordMacro(d.type, "inline") ||
                     NamesKeywordMacro(d.type, "static") || friendFunction() || CallsMacro(d.templateParameters) ||
                     NamesWordAfterParameter(parameters))) {
                    scanner.SetPos(beforeDecider);
                    return verbatimMember();
                }
                // 7.7 The body forms.
                if (decider == TokLBrace) {
                    ReadBalanced(scanner, body, TokRBrace);
                    // A body using a macro the class body undefines stays
                    // there as written.
                    if (usesClassMacro(body)) {
                        scanner.SetPos(beforeDecider);
                        return verbatimMember();
                    }
                    if (body.empty()) body = " ";
                    d.isInline = true;
                } else if (decider == TokOperator && TokenIs(token, "=")) {
                    const TokenClass n = NextSignificantToken(scanner, token);
                    if (n == TokLBracket) {
                        ReadBalanced(scanner, dispatchIndex, TokRBracket);
                        decider = NextSignificantToken(scanner, token);
                        if (decider == TokLBrace) {
                            ReadBalanced(scanner, body, TokRBrace);
                            if (body.empty()) body = " ";
                            d.isInline = true;
                        }
                    } else if (n == TokWord && (TokenIs(token, "default") || TokenIs(token, "delete"))) {
                        return verbatimMember();
                    } else if (n != TokEnd && !d.isVirtual) {
                        // 'void f() const = 0;' overriding a virtual member:
                        // the model's pure member says 'virtual', so it stays
                        // as written.
                        return verbatimMember();
                    } else if (n != TokEnd) {
                        body = "=0";
                        decider = NextSignificantToken(scanner, token);
                    } else {
                        decider = TokEnd;
                    }
                } else if (decider == TokOperator && TokenIs(token, ":")) {
                    ReadInitializerList(scanner, initializerList);
                    ReadBalanced(scanner, body, TokRBrace);
                    if (usesClassMacro(initializerList + " " + body)) {
                        scanner.SetPos(beforeDecider);
                        return verbatimMember();
                    }
                    if (body.empty()) body = " ";
                    d.isInline = true;
                }
            }
            // 7.8 The member.
            Slot* slot = nullptr;
            const std::string& n = d.name;
            // A call of a framework's map macro is its map slot only where
            // the slot gives it back as written.
            const bool specifiers = d.isStatic || d.isVirtual || d.isInline || d.isConst || d.isTemplate;
            const bool call = (macro || NamesFrameworkMacroSlot(n)) && d.type.empty() && body.empty();
            if (NamesFrameworkMacroSlot(n) &&
                (!call || (!specifiers && MapSlotWritesCall(base_, *cls, n, parameters, closedBySemicolon)))) {
                slot = AddMacroMethodSlot(cls, access, oldSlots, n.c_str());
            } else if (call) {
                std::string text = n + "(" + parameters + ")";
                // Words before the call stay with it ('static M(x)').
                if (specifiers) text = TrimText(SourceBetween(scanner, memberStart, callEnd));
                if (closedBySemicolon) text += ";";
                rawMember(text);
            } else {
                slot = AddParsedSlot(cls, n.c_str(), static_cast<int32_t>(access), d.isStatic, d.isVirtual,
                                     d.type.c_str(), parameters.c_str(), body.c_str(), d.isConst, d.isInline,
                                     d.isTemplate, d.templateParameters.c_str(), d.valueClassArguments.c_str(),
                                     initializerList.c_str(), dispatchIndex.c_str(), d.isAfxMsg, hasThrow,
                                     throwList.c_str(), oldSlots);
            }
            attachComments(slot);
            if (!(decider == TokOperator && TokenIs(token, ","))) return decider;
            // 7.10 Another declarator of the same list.
            const size_t star = d.type.find('*');
            if (star != std::string::npos) d.type.resize(star);
            d.type = TrimText(d.type);
            d.name.clear();
            d.lastWord.clear();
            token = "";
            break;
        }
        case TokSemicolon: {
            // 8. The end of a data member.
            if (d.classKeyPending && d.classType) {
                const std::string key = d.classType->GetName().GetStr();
                if (!d.type.empty()) {
                    addData(d.lastWord, key + " " + d.type, d.templateParameters);
                } else {
                    // 'template <class I> class Impl;': with its header.
                    std::string head = d.isTemplate ? "template <" + TrimText(d.templateParameters) + "> " : "";
                    rawMember(head + key + " " + d.lastWord + ";");
                }
            } else {
                addData(d.lastWord, d.type, d.valueClassArguments);
            }
            return TokSemicolon;
        }
        case TokLBrace:
            if (d.classKeyPending && !ClassHeadNamedByLastWord(d.type, d.lastWord)) {
                // The model has no final class, nor one whose name it
                // cannot tell: as written.
                scanner.SetPos(resumePosition);
                return verbatimMember();
            }
            if (d.classKeyPending) goto nestedClassBody;
            if (!d.lastWord.empty() && !d.operatorPending) {
                // 'int x{0};': a brace initializer, kept as written.
                scanner.SetPos(resumePosition);
                return verbatimMember();
            }
            break;
        case TokRBrace:
            scanner.SetPos(resumePosition);
            // Words before the class's '}' without a ';' (a macro's word
            // 'MAKE_HELPERS' last in the body): as written.
            if (!TrimText(SourceBetween(scanner, memberStart, resumePosition)).empty()) return verbatimMember();
            return TokSpace;
        case TokHash:
            scanner.SetPos(resumePosition);
            return verbatimMember();
        default: plainWord = true; break;
        }

        if (plainWord) {
            // 10. Accumulation.
            if (d.operatorPending) {
                if (d.operatorWordPending) AppendWord(d.name, d.lastWord);
                else AppendNamePart(d.name, d.lastWord);
                d.operatorWordPending = false;
            } else {
                d.FoldLastWord();
            }
            d.argumentsOfLastWord = false;
            d.lastWord = token.GetStr();
        }
        continue;

    nestedClassWithBases:
    nestedClassBody : {
        // 9. A nested class. Past the nesting the import follows, the class
        // is kept as written.
        // A qualified name ('class ::l {', 'class A::B {') or the class's own
        // name names no member class of this one: kept as written too. So is
        // a class without a name ('union { ... };', 'struct { ... } pos;'):
        // the model's class would have one.
        if (classDepth_ >= MaxClassNesting || d.lastWord.empty() || d.lastWord.find("::") != std::string::npos ||
            d.lastWord == cls->GetOwnName().GetStr()) {
            scanner.SetPos(resumePosition);
            return verbatimMember();
        }
        const bool withBases = c != TokLBrace;
        // A base that names no class ('decltype(...)', another instance of
        // the template itself) or a preprocessor line among the bases: the
        // model holds no such list.
        if (withBases && (BaseListNamesNoClass(scanner, d.isTemplate, d.lastWord) || BaseListHoldsDirective(scanner))) {
            scanner.SetPos(resumePosition);
            return verbatimMember();
        }
        std::string prefix = cls->GetQualifiedNameText();
        const std::string qualified = prefix + "::" + d.lastWord;
        // A second definition in this body ('#if A struct I {...}; #else
        // struct I {...}; #endif'): the model has one class of a name, the
        // first; this one is kept as written.
        if (ModelClass* earlier = base_.FindClass(qualified.c_str())) {
            Slot* enclosing = earlier->GetEnclosingSlot();
            if (enclosing && enclosing->GetOwnerClass() == cls && oldSlots && !oldSlots->Contains(enclosing)) {
                scanner.SetPos(resumePosition);
                return verbatimMember();
            }
        }
        ModelClass* nested = base_.AddParsedClass(qualified.c_str(), d.classType, d.isTemplate,
                                                  d.templateParameters.c_str(), 1, false, d.poetPersistence,
                                                  d.type.c_str());
        // Never the class itself or one that encloses it, nor a member class
        // of another class.
        for (ModelClass* outer = cls; nested && outer; outer = outer->GetEnclosingClass())
            if (outer == nested) nested = nullptr;
        if (nested && nested->GetEnclosingSlot() && nested->GetEnclosingSlot()->GetOwnerClass() != cls) nested = nullptr;
        if (nested && poet) nested->SetPersistence(d.poetPersistence);
        if (nested && base_.keepComments) {
            if (!base_.pendingComment.IsEmpty()) nested->SetComment(base_.pendingComment.GetStr());
            base_.commentTarget = &nested->GetComment();
        }
        if (nested) ReadClassHeadBases(token, scanner, nested, withBases);
        if (nested) {
            AddNestedClassSlot(nested, cls, access, oldSlots);
            const int conditional = inConditional() ? 1 : 0;
            conditionalBodies_ += conditional;
            ParseClassBody(token, scanner, nested, d.classType);
            conditionalBodies_ -= conditional;
            TakeTrailingAttributeMacros(scanner, nested);
        } else {
            // A nested class the model refuses: its body is passed over.
            if (withBases) {
                while (true) {
                    const TokenClass k = NextSignificantToken(scanner, token);
                    if (k == TokLBrace || k == TokEnd) break;
                }
            }
            std::string skipped;
            ReadBalanced(scanner, skipped, TokRBrace);
        }
        const TokenClass after = NextSignificantToken(scanner, token);
        if (after == TokSemicolon) return TokSpace;
        if (after == TokEnd) return TokEnd;
        // 9.8 A declarator of the nested type.
        const std::string nestedType = nested ? nested->GetQualifiedNameText() : qualified;
        d = MemberDeclaration();
        d.type = nestedType;
        d.lastWord = token.GetStr();
        if (after == TokRBrace) {
            scanner.SetPos(scanner.GetPos() - 1);
            return TokSpace;
        }
        continue;
    }
    }
}
