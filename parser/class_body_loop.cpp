// The parts of a class declaration around its members (the base list, the
// body loop and the reconciliation of the class's slots afterwards) and the
// typedef and enum readers of both file level and class bodies.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cpptext/text_utils.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/method_signature.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "parser/parser_keywords.h"
#include "parser/parser_texts.h"
#include "parser/source_parser.h"

Datatype* SourceParser::KeepGlobalDatatype(Datatype* datatype) {
    // One the user may not change stays as it is, in the module where it is met.
    if (datatype && !datatype->MayModify() && !datatype->GetModuleElement().GetModule() && base_.currentModule)
        datatype->MoveToEnd(base_.currentModule);
    return datatype;
}

namespace {

// Removes every superclass link of the class, both halves.
void DropSuperclassLinks(ObjectBase& base, ModelClass* cls) {
    IndexedList& links = cls->GetSuperclassLinks();
    while (links.GetCount() > 0) {
        InheritanceLink* first = static_cast<InheritanceLink*>(links.GetObject(1));
        const int32_t before = links.GetCount();
        base.RemoveInheritance(first->GetClass(), cls, 1);
        if (links.GetCount() >= before) break;
    }
}

}  // namespace

int SourceParser::OpenConditionals(IndexedRefList& preprocessorState) {
    int open = 0;
    for (Slot* slot : preprocessorState.Items<Slot>()) {
        const std::string text = TrimText(slot->GetPreprocessorStatement().GetStr());
        if (text.rfind("if", 0) == 0) ++open;
        else if (text.rfind("endif", 0) == 0) --open;
    }
    return open;
}

void SourceParser::ReadClassHeadBases(StringI& token, CppScanner& scanner, ModelClass* cls, bool withList) {
    if (withList) {
        ParseBaseList(token, scanner, cls);
        return;
    }
    // A head without a list: the class derives from nothing (one the user
    // may not change keeps its links, as it keeps its slots).
    if (MayChange(cls)) DropSuperclassLinks(base_, cls);
}

TokenClass SourceParser::ParseBaseList(StringI& token, CppScanner& scanner, ModelClass* cls) {
    // A class the user may not change keeps its superclasses: the list is
    // read and left alone.
    const bool mayChange = MayChange(cls);
    // Each superclass the list names again keeps the class at its place
    // among its subclasses (the order the inheritance window shows).
    std::vector<std::pair<ModelClass*, int32_t>> places;
    if (mayChange) {
        IndexedList& links = cls->GetSuperclassLinks();
        for (InheritanceLink* link : links.Items<InheritanceLink>()) {
            ModelClass* super = link->GetClass();
            InheritanceLink* back = super ? super->FindSubclassLink(cls) : nullptr;
            if (back) places.emplace_back(super, super->GetSubclassLinks().GetPos(back));
        }
        DropSuperclassLinks(base_, cls);
    }
    TokenClass c;
    do {
        c = ParseBaseSpecifier(token, scanner, mayChange ? cls : nullptr);
    } while (c == TokOperator && TokenIs(token, ","));
    for (auto [super, place] : places) {
        if (!base_.GetClassList().Contains(super)) continue;
        IndexedList& subclasses = super->GetSubclassLinks();
        InheritanceLink* back = super->FindSubclassLink(cls);
        if (!back || subclasses.GetPos(back) == place) continue;
        subclasses.Remove(back);
        if (place <= subclasses.Count()) {
            subclasses.GetObject(place);
            subclasses.Insert(back);
        } else {
            subclasses.Append(back);
        }
    }
    while (c != TokLBrace && c != TokEnd) c = NextSignificantToken(scanner, token);
    return c;
}

TokenClass SourceParser::ParseBaseSpecifier(StringI& token, CppScanner& scanner, ModelClass* cls) {
    // Without an access word a struct's or union's base is public, a class's private.
    int32_t access = cls && cls->GetClassType() && cls->GetClassType()->GetKind() != ClassTypeClass ? 1 : 0;
    bool isVirtual = false, withArguments = false;
    std::string name, arguments;
    TokenClass c;
    for (;;) {
        c = NextSignificantToken(scanner, token);
        if (c == TokWord) {
            if (TokenIs(token, "private")) access = 0;
            else if (TokenIs(token, "public")) access = 1;
            else if (TokenIs(token, "protected")) access = 2;
            else if (TokenIs(token, "virtual")) isVirtual = true;
            else name = token.GetStr();
            continue;
        }
        if (c == TokOperator && TokenIs(token, "<")) {
            ReadAngleBrackets(scanner, arguments);
            withArguments = true;
            continue;
        }
        if (c == TokOperator && TokenIs(token, "::")) {
            if (withArguments) {
                name += "<" + arguments + ">";
                arguments.clear();
                withArguments = false;
            }
            name += "::";
            if (NextSignificantToken(scanner, token) == TokEnd) return TokEnd;
            name += token.GetStr();
            continue;
        }
        break;
    }
    // The generator sets the arguments off with a blank each side: read back
    // without them. An empty list ('node<>') is held as a blank.
    std::string held = TrimText(arguments);
    if (held.empty() && withArguments) held = " ";
    if (!name.empty() && cls) base_.FindOrCreateQualifiedClass(cls, name.c_str(), isVirtual, access, held.c_str());
    return c;
}

bool SourceParser::FollowsAccessMacro(ModelClass* cls) {
    Slot* last = static_cast<Slot*>(cls->GetSlotList().Last() ? cls->GetSlotList().Current() : nullptr);
    if (!last || last->GetKind() != SlotUserEntry) return false;
    const std::string text = TrimText(last->GetUserEntryText().GetStr());
    if (text.size() > 1 && text.back() == ':' && IsCapitalsWord(TrimText(text.substr(0, text.size() - 1)))) return true;
    // A macro's word or call of its own ('Q_OBJECT', 'DECLARE_PRIVATE(W)'),
    // which may end in a label of its own.
    CppScanner scanner(text.c_str(), text.size());
    StringI token;
    if (scanner.ScanSignificantToken(token) != TokWord || CppScanner::LookupKeyword(token.GetStr()) != 0) return false;
    TokenClass c = scanner.ScanSignificantToken(token);
    if (c == TokEnd) return true;
    if (c != TokLParen) return false;
    StringI arguments;
    return scanner.ScanBalanced(arguments, TokRParen) == TokRParen && scanner.ScanSignificantToken(token) == TokEnd;
}

void SourceParser::ForgetDeletedOldSlots(ModelClass* cls, IndexedRefList& oldSlots) {
    // Only pointers are compared: a deleted slot is never looked at.
    std::unordered_set<const Object*> live;
    for (Object* slot : cls->GetSlotList().Items<Object>()) live.insert(slot);
    std::vector<Object*> gone;
    for (Object* slot : oldSlots.Items<Object>())
        if (!live.count(slot)) gone.push_back(slot);
    for (Object* slot : gone) oldSlots.Remove(slot);
}

void SourceParser::ParseClassBody(StringI& token, CppScanner& scanner, ModelClass* cls, ClassTypeRecord* classType) {
    const bool mayChange = MayChange(cls);
    const bool objectStore = base_.HasObjectStoreSupport();
    // 1. The default access.
    uint32_t access = 0;
    if (classType && classType->GetKind() != ClassTypeClass) access = 1;
    // 2. The declaration goes where the body is. A class the user may not
    // change keeps its place, but one the re-import of its module let go of
    // is put back there.
    if (base_.currentModule && (mayChange || !cls->GetHeaderModule(false))) cls->MoveDeclaration(base_.currentModule);
    // 3. The old slots.
    IndexedRefList oldSlots;
    for (Slot* slot : cls->GetSlotList().Items<Slot>()) oldSlots.Append(slot);
    IndexedRefList preprocessorState;

    // 4. The members; first a look at the '#undef' lines of the body.
    {
        const uint32_t at = scanner.GetPos();
        const uint32_t line = scanner.GetLine();
        StringI body;
        scanner.ScanBalanced(body, TokRBrace);
        scanner.SetPos(at);
        scanner.SetLine(line);
        std::vector<std::string> undefined;
        CppScanner lines(body.GetStr(), body.Length());
        StringI word;
        for (TokenClass t = lines.ScanToken(word); t != TokEnd; t = lines.ScanToken(word)) {
            if (t != TokHash) continue;
            if (lines.ScanSignificantToken(word) == TokWord && TokenIs(word, "undef") &&
                lines.ScanSignificantToken(word) == TokWord)
                undefined.push_back(word.GetStr());
        }
        undefinedInBodies_.push_back(std::move(undefined));
    }
    bool afterAccessMacro = false;
    // The access was last set by a label in a branch of a conditional.
    bool accessFromBranch = false;
    ++classDepth_;
    ++nestedBodies_;
    for (;;) {
        TokenClass c = NextMemberToken(scanner, token, cls, access, &oldSlots);
        if (c == TokEnd || c == TokRBrace) break;
        if (c == TokSemicolon) continue;
        if (c == TokUserEntry) {
            AddUserEntrySlot(token.GetStr(), cls, access, &oldSlots, true);
            continue;
        }
        uint32_t code = 0;
        if (c == TokWord && objectStore && TokenIs(token, "os_backptr")) {
            // The back pointer is written for every class; it is no member.
            while (c != TokSemicolon && c != TokEnd && c != TokRBrace) c = NextMemberToken(scanner, token, cls, access, &oldSlots);
            if (c == TokRBrace) break;
            continue;
        }
        if (c == TokWord) {
            code = CppScanner::LookupKeyword(token.GetStr());
            if (code == KwTypedef) {
                ParseTypedef(cls, access, token, scanner, &oldSlots);
                ForgetDeletedOldSlots(cls, oldSlots);
                continue;
            }
            if (code == KwEnum) {
                if (ParseEnum(cls, access, token, scanner, &oldSlots) == 2)
                    ParseMember(token, TokWord, 0, scanner, cls, access, &oldSlots, preprocessorState);
                ForgetDeletedOldSlots(cls, oldSlots);
                continue;
            }
            if (code == KwPublic || code == KwProtected || code == KwPrivate) {
                const uint32_t label = code == KwPublic ? 1 : code == KwProtected ? 2 : 0;
                // 'PRIVATE_MACRO:' ... 'public:': the model's access did not
                // change at the macro, so the label would not be written
                // again: as written. So is a label in a branch of a
                // conditional ('#ifdef A private: ... #endif #ifdef B
                // private:'), which the other branches do not see.
                // So is one after a conditional in a branch of which the
                // access changed ('#else' 'protected:' ... '#endif'
                // 'protected:'): without that branch it changes it.
                const bool inBranch = OpenConditionals(preprocessorState) > 0;
                if (label == access && (afterAccessMacro || inBranch || accessFromBranch)) {
                    std::string text = token.GetStr();
                    AddUserEntrySlot((text + ":").c_str(), cls, access, &oldSlots, false);
                }
                afterAccessMacro = false;
                if (!inBranch) accessFromBranch = false;
                else if (label != access) accessFromBranch = true;
                access = label;
                const uint32_t before = scanner.GetPos();
                if (NextSignificantToken(scanner, token) != TokOperator || !TokenIs(token, ":")) scanner.SetPos(before);
                continue;
            }
        }
        const int32_t slotsBefore = nestedBodies_;
        ParseMember(token, c, code, scanner, cls, access, &oldSlots, preprocessorState);
        if (FollowsAccessMacro(cls)) afterAccessMacro = true;
        // A member class's body can delete slots (its own, and with them
        // classes it held): none of them stays in this body's list.
        if (nestedBodies_ != slotsBefore) ForgetDeletedOldSlots(cls, oldSlots);
    }

    --classDepth_;
    undefinedInBodies_.pop_back();
    // 5. The members' values of the constructors read with their bodies.
    TakeBodyInitialValues(cls);
    // 6.
    token = "";
    base_.commentTarget = nullptr;
    preprocessorState.Clear();
    if (!mayChange) return;
    // 7. Members the source no longer declares leave the model.
    // Deleting one (a nested class) can take others with it: each is looked
    // for in the class before it is touched.
    std::vector<Slot*> lost;
    for (Slot* slot : oldSlots.Items<Slot>()) lost.push_back(slot);
    oldSlots.Clear();
    for (Slot* slot : lost) {
        if (!cls->GetSlotList().Contains(slot) || !slot->MayModify()) continue;
        cls->DeleteSlot(slot);
    }
    // 8. The library mark.
    if (ObjectBaseParser::IsImportAsLibrary()) cls->SetLibraryClass(true);
    else if (base_.GetCreatedClassList().Contains(cls)) cls->SetLibraryClass(false);
    // 9.
    cls->UpdateAbstractFlag();
}

TokenClass SourceParser::ReadTypeSpecifier(StringI& token, CppScanner& scanner, std::string& type) {
    TokenClass c = NextSignificantToken(scanner, token);
    if (c == TokWord && TokenIs(token, "struct")) return static_cast<TokenClass>(8);
    if (c == TokWord && (TokenIs(token, "union") || TokenIs(token, "enum") || TokenIs(token, "class")))
        return static_cast<TokenClass>(7);
    // '::std::map<...>': a type named from the global scope.
    std::string lead;
    if (c == TokOperator && TokenIs(token, "::")) {
        lead = "::";
        c = NextSignificantToken(scanner, token);
    }
    if (c != TokWord) return c;
    std::string kept = lead + token.GetStr();
    uint32_t keptStart = TokenStart(scanner, token);
    for (;;) {
        c = NextSignificantToken(scanner, token);
        if (c == TokLParen) {
            AppendToken(type, kept);
            return TokLParen;
        }
        if (c == TokLBracket || c == TokSemicolon) {
            // The kept word is the declarator's name: read it again.
            scanner.SetPos(keptStart);
            return NextSignificantToken(scanner, token);
        }
        if (c == TokEnd) {
            AppendToken(type, kept);
            return TokEnd;
        }
        if (c == TokOperator && TokenIs(token, "<")) {
            std::string arguments;
            ReadAngleBrackets(scanner, arguments);
            kept += "<" + arguments + ">";
            continue;
        }
        AppendToken(type, kept);
        kept = token.GetStr();
        keptStart = scanner.GetPos() - static_cast<uint32_t>(kept.size());
    }
}

TokenClass SourceParser::ReadDeclarator(StringI& token, CppScanner& scanner, std::string& declarator,
                                        std::string& name) {
    TokenClass c = token.IsEmpty() ? NextSignificantToken(scanner, token)
                                   : (TokenIs(token, "(") ? TokLParen
                                      : TokenIs(token, ";") ? TokSemicolon
                                      : TokenIs(token, "[") ? TokLBracket
                                                       : (CppScanner::IsWordStart(static_cast<unsigned char>(
                                                              token.GetStr()[0]))
                                                              ? TokWord
                                                              : TokOperator));
    for (;;) {
        if (c == TokLParen) {
            AppendToken(declarator, "(");
            for (;;) {
                c = NextToken(scanner, token);
                if (c == TokEnd || c == TokSemicolon) break;
                if (c == TokSpace || c == TokComment) continue;
                if (c == TokWord) name = token.GetStr();
                AppendToken(declarator, token.GetStr());
                if (c == TokRParen) break;
            }
            if (c == TokSemicolon || c == TokEnd) return c;
            std::string rest;
            c = ReadBalanced(scanner, rest, TokSemicolon);
            rest = TrimText(rest);
            // 'MACRO(A, B) T': the parentheses held a call's arguments, the
            // name follows them.
            if (!rest.empty() && CppScanner::IsWordStart(static_cast<unsigned char>(rest[0])) &&
                std::all_of(rest.begin(), rest.end(), [](char ch) {
                    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
                })) {
                name = rest;
                declarator += " ";
            }
            declarator += rest;
            return c;
        }
        if (c == TokOperator && (TokenIs(token, "*") || TokenIs(token, "&"))) {
            AppendToken(declarator, token.GetStr());
            c = NextSignificantToken(scanner, token);
            if (c == TokWord && TokenIs(token, "const")) {
                AppendToken(declarator, "const");
                c = NextSignificantToken(scanner, token);
            }
            continue;
        }
        if (c == TokSemicolon || c == TokEnd) return c;
        if (c == TokWord) name = token.GetStr();
        AppendToken(declarator, token.GetStr());
        std::string rest;
        c = ReadBalanced(scanner, rest, TokSemicolon);
        rest = TrimText(rest);
        if (!rest.empty()) AppendToken(declarator, rest);
        return c;
    }
}

TokenClass SourceParser::ParseTypedef(ModelClass* cls, uint32_t access, StringI& token, CppScanner& scanner,
                                      IndexedRefList* oldSlots) {
    const uint32_t start = TokenStart(scanner, token);
    base_.pendingComment = "";
    base_.commentTarget = &base_.pendingComment;
    std::string declaration, name;
    TokenClass c = ReadTypeSpecifier(token, scanner, declaration);
    bool createNothing = false;
    if (c == 8 || c == 7) {
        declaration = token.GetStr();
        c = NextSignificantToken(scanner, token);
        if (c == TokWord) {
            name = token.GetStr();
            AppendToken(declaration, name);
            c = NextSignificantToken(scanner, token);
        }
        if (c == TokLBrace) {
            std::string body;
            ReadBalanced(scanner, body, TokRBrace);
            AppendToken(declaration, "{");
            declaration += body;
            declaration += "}";
            for (;;) {
                c = NextSignificantToken(scanner, token);
                if (c == TokSemicolon || c == TokEnd) break;
                if (c == TokWord) name = token.GetStr();
                AppendToken(declaration, token.GetStr());
            }
        } else if (c == TokSemicolon) {
            createNothing = true;
        } else {
            std::string declarator;
            ReadDeclarator(token, scanner, declarator, name);
            AppendToken(declaration, declarator);
        }
    } else if (c == TokSemicolon) {
        // 'typedef A B;': the name is the last word.
        CppScanner words(declaration.c_str(), declaration.size());
        StringI w;
        for (TokenClass k = words.ScanSignificantToken(w); k != TokEnd; k = words.ScanSignificantToken(w))
            if (k == TokWord) name = w.GetStr();
    } else {
        std::string declarator;
        if (c == TokEnd) token = "";
        // The type ends in a word ('BZ_PROMOTE'), not in '>' or '*'.
        const bool afterWord = !declaration.empty() &&
                               (std::isalnum(static_cast<unsigned char>(declaration.back())) || declaration.back() == '_');
        ReadDeclarator(token, scanner, declarator, name);
        const size_t close = declarator.rfind(')');
        if (afterWord && !declarator.empty() && declarator[0] == '(' && close != std::string::npos &&
            TrimText(declarator.substr(close + 1)) == name) {
            // 'typedef BZ_PROMOTE(A, B) T;': a macro's call ends the type;
            // the declaration as written.
            std::string text = SourceBetween(scanner, start, scanner.GetPos());
            if (text.compare(0, 7, "typedef") == 0) text.erase(0, 7);
            if (const size_t semicolon = text.rfind(';'); semicolon != std::string::npos) text.erase(semicolon);
            declaration = TrimText(text);
        } else {
            AppendToken(declaration, declarator);
        }
    }

    if (!DirectiveWords(SourceBetween(scanner, start, scanner.GetPos())).empty()) {
        // A directive line between its words or inside its template
        // arguments: as written, each line in its place.
        scanner.SetPos(start);
        if (cls) {
            const std::string text = ReadDeclarationFrom(scanner, LineStartBefore(scanner, start));
            AddUserEntrySlot(text.c_str(), cls, access, oldSlots, false);
        } else {
            AddUserEntryElement(ReadDeclarationFrom(scanner, start).c_str(), false);
        }
        token = ";";
        return TokSemicolon;
    }
    Datatype* datatype = nullptr;
    if (!createNothing && !name.empty()) {
        declaration = TrimText(declaration);
        if (!cls && (!fileTypedefs_.insert(name).second || DatatypeDefinedByAnotherFileOfTheRun(name))) {
            // A second definition of the name in the same file ('#if A
            // typedef x T; #else typedef y T; #endif'), or in another file
            // of the run (in another namespace, say): the model has one
            // datatype of a name, so this one is kept as written.
            AddUserEntryElement(("typedef " + declaration + ";").c_str(), false);
            token = ";";
            return TokSemicolon;
        }
        if (!cls) {
            datatype = KeepGlobalDatatype(base_.AddParsedGlobalDatatype(declaration.c_str(), name.c_str()));
            base_.datatypesDefinedInRun.emplace(name, base_.currentModule);
        } else {
            datatype = base_.AddParsedLocalDatatype(cls, access, declaration.c_str(), name.c_str(), oldSlots);
        }
    }
    if (datatype && !datatype->MayModify()) datatype = nullptr;
    if (datatype && base_.keepComments) {
        if (!base_.pendingComment.IsEmpty()) datatype->SetComment(base_.pendingComment.GetStr());
        if (base_.commentTarget) base_.commentTarget = &datatype->GetComment();
    }
    // The declaration ended at its ';': what follows ('// note', the class's
    // '}') is the caller's.
    token = ";";
    return TokSemicolon;
}

int SourceParser::ParseEnum(ModelClass* cls, uint32_t access, StringI& token, CppScanner& scanner,
                            IndexedRefList* oldSlots, uint32_t memberStart) {
    const uint32_t start = scanner.GetPos();
    // Where a definition kept as written begins in a class: its line, or
    // that of the words before 'enum'.
    const uint32_t keywordStart = std::min(start - std::min<uint32_t>(start, 4), memberStart);
    base_.pendingComment = "";
    base_.commentTarget = &base_.pendingComment;
    TokenClass c = NextSignificantToken(scanner, token);
    std::string name;
    {
        // 'enum class E', 'enum E : int': the model's enumerations have neither
        // scope nor underlying type; the definition is kept as written.
        bool scoped = c == TokWord && (TokenIs(token, "class") || TokenIs(token, "struct"));
        if (!scoped && c == TokWord) {
            const uint32_t afterName = scanner.GetPos(), line = scanner.GetLine();
            StringI next;
            // A look ahead: a comment there is taken once, when read.
            const TokenClass after = scanner.ScanSignificantToken(next);
            scoped = after == TokOperator && TokenIs(next, ":");
            // 'enum Unnamed_1 {': the name the model gives an enumeration
            // without one, which generation does not write; as written.
            if (after == TokLBrace && IsUnnamedClassName(token.GetStr(), ParserText(TextUnnamed))) scoped = true;
            // 'enum E UNDERLYING(char) {': a macro gives the underlying type;
            // 'enum LIB_EXPORT_ENUM E {': a macro word before the name.
            if (after == TokWord) {
                const TokenClass third = scanner.ScanSignificantToken(next);
                scoped = third == TokLParen || third == TokLBrace;
            }
            scanner.SetPos(afterName);
            scanner.SetLine(line);
        } else if (!scoped && c == TokOperator && TokenIs(token, ":")) {
            scoped = true;
        }
        if (scoped) {
            uint32_t keyword = start - std::min<uint32_t>(start, 4);
            // In a class from the start of its line, so that its lines lose
            // only the indentation they share.
            if (cls) keyword = LineStartBefore(scanner, keywordStart);
            scanner.SetPos(start);
            // Only a definition ('{' before ';') is kept; 'enum class E;' too.
            const std::string text = ReadDeclarationFrom(scanner, keyword);
            if (cls) AddUserEntrySlot(text.c_str(), cls, access, oldSlots, false);
            else AddUserEntryElement(text.c_str(), false);
            token = ";";
            return 1;
        }
    }
    const bool named = c != TokLBrace;
    if (named) {
        name = token.GetStr();
        c = NextSignificantToken(scanner, token);
    } else {
        StringI candidate = ParserText(TextUnnamed).c_str();
        auto taken = [&](const char* n) {
            if (cls) {
                // A local enumeration of an earlier import, not met again
                // yet, is this one.
                for (Slot* slot : cls->GetSlotList().Items<Slot>())
                    if (slot->GetKind() == SlotDatatype && std::strcmp(slot->GetName().GetStr(), n) == 0 &&
                        !(oldSlots && oldSlots->Contains(slot)))
                        return true;
                return false;
            }
            // An unnamed enumeration the re-import of this module let go of
            // is this one.
            // (Its element's module: GetModule would give it the global
            // types module.)
            Datatype* earlier = base_.FindDatatype(n);
            return earlier != nullptr && !(earlier->GetModuleElement().GetModule() == nullptr && base_.currentModule);
        };
        while (taken(candidate.GetStr())) IncrementNameSuffix(candidate);
        name = candidate.GetStr();
    }
    if (c != TokLBrace) {
        scanner.SetPos(start);
        return 0;
    }
    std::string enumerators;
    ReadBalanced(scanner, enumerators, TokRBrace);
    if (!named) {
        // 'enum { a, b } mode;': the model's member would be typed by the
        // name the enumeration lacks; kept as written.
        const uint32_t afterBody = scanner.GetPos();
        StringI next;
        const TokenClass after = scanner.ScanSignificantToken(next);
        scanner.SetPos(afterBody);
        if (after != TokSemicolon && after != TokEnd && after != TokRBrace) {
            if (cls) {
                const std::string text = ReadDeclarationFrom(scanner, LineStartBefore(scanner, keywordStart));
                AddUserEntrySlot(text.c_str(), cls, access, oldSlots, false);
            } else {
                // With the words before 'enum' ('static enum {...} s;').
                KeepDeclarationAsWritten(scanner, afterBody);
            }
            token = ";";
            return 1;
        }
    }
    if (!cls && named && (fileTypedefs_.count(name) || DatatypeDefinedByAnotherFileOfTheRun(name))) {
        // A second definition of the name in the file or the run (in another
        // branch or namespace): kept as written, as such a typedef is.
        const uint32_t afterBody = scanner.GetPos();
        if (NextSignificantToken(scanner, token) == TokSemicolon) {
            scanner.SetPos(start);
            AddUserEntryElement(ReadDeclarationFrom(scanner, start - std::min<uint32_t>(start, 4)).c_str(), false);
            token = ";";
            return 1;
        }
        scanner.SetPos(afterBody);
    }
    Datatype* datatype = nullptr;
    if (!cls) {
        datatype = KeepGlobalDatatype(base_.AddParsedGlobalEnum(name.c_str(), enumerators.c_str()));
        if (named) {
            fileTypedefs_.insert(name);
            base_.datatypesDefinedInRun.emplace(name, base_.currentModule);
        }
    } else {
        datatype = base_.AddParsedLocalEnum(cls, access, name.c_str(), enumerators.c_str(), oldSlots);
    }
    if (datatype && !datatype->MayModify()) datatype = nullptr;
    if (datatype && base_.keepComments) {
        datatype->SetComment(base_.pendingComment.GetStr());
        if (base_.commentTarget) base_.commentTarget = &datatype->GetComment();
    }
    // 'enum E { ... } e;': the declarators are the caller's, with the
    // enumeration's name as their type (in the token).
    const uint32_t afterBody = scanner.GetPos();
    if (NextSignificantToken(scanner, token) == TokSemicolon) return 1;
    scanner.SetPos(afterBody);
    token = name.c_str();
    return 2;
}
