// The import actions: what the parsers recognised becomes slots, module
// elements, modules and instances, or updates the ones an earlier import made.
// Every action on a class first asks whether the class may be changed and
// does nothing when it may not. A slot met again leaves the class's old slots
// and moves to the end of the class, so that the slot order follows the source.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "cpptext/source_text.h"
#include "cpptext/text_utils.h"
#include "model/container_class.h"
#include "model/inheritance_link.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "parser/parser_keywords.h"
#include "parser/parser_texts.h"
#include "parser/parser_support.h"
#include "parser/source_parser.h"
#include "platform/tools/direntry.h"

namespace {

const char UnnamedSlot[] = "unnamed";

bool SameText(const StringI& a, const std::string& b) { return std::strcmp(a.GetStr(), b.c_str()) == 0; }

// The first two significant tokens of a preprocessor statement.
void StatementWords(const std::string& statement, std::string& first, std::string& second) {
    CppScanner scanner(statement.c_str(), statement.size());
    StringI token;
    first.clear();
    second.clear();
    if (scanner.ScanSignificantToken(token) == TokEnd) return;
    first = token.GetStr();
    if (scanner.ScanSignificantToken(token) != TokEnd) second = token.GetStr();
}

bool BeginsWith(const std::string& text, const char* word) { return text.rfind(word, 0) == 0; }

// Whether the type text is a name of the kind that is not the C++ written
// for it: the kind's display name, or 'reference' and 'method'.
bool NamesKindByModelWord(const std::string& type, uint32_t kind) {
    const std::string text = TrimText(type);
    if (text == SlotKindCppName(kind)) return kind == SlotReference || kind == SlotMethod;
    return text == SlotKindDisplayName(kind);
}

// "ifndef" and the include blocker of the module.
bool IsIncludeGuardOpening(const char* statement, Module* included) {
    if (!included) return false;
    std::string first, second;
    StatementWords(statement, first, second);
    if (first != "ifndef" || second.empty()) return false;
    if (second == included->GetIncludeBlockerName().GetStr()) return true;
    // A module still being read (it includes this file) has not taken its
    // guard over yet.
    return included->GetIncludeBlockerSetting().IsEmpty() && second == included->GetOpeningGuard().GetStr();
}

// The preprocessor statement (without '#') of an include written so.
std::string IncludeStatement(const std::string& written, bool library) {
    return library ? "include <" + written + ">" : "include \"" + written + "\"";
}

}  // namespace

// ---------------------------------------------------------------------------
// Slots of a class

Slot* SourceParser::AddMacroMethodSlot(ModelClass* cls, uint32_t access, IndexedRefList* oldSlots,
                                       const char* macroName) {
    if (!MayChange(cls)) return nullptr;
    Slot* slot = parser_support::TakeOldSlot(oldSlots, [&](Slot* s) {
        return s->GetKind() == SlotMethod && std::strcmp(s->GetName().GetStr(), macroName) == 0;
    });
    if (!slot) slot = cls->FindMethod(macroName);
    if (slot) {
        parser_support::MoveSlotToEnd(cls, slot);
    } else {
        slot = new Slot(cls);
        slot->SetKind(SlotMethod);
        slot->SetName(macroName);
    }
    if (slot->MayModify()) slot->SetAccess(access);
    parser_support::ForgetOldSlot(oldSlots, slot);
    slot->Changed(true);
    return slot;
}

static Slot* AddMarkerSlot(ModelClass* cls, uint32_t access, IndexedRefList* oldSlots, uint32_t kind,
                           const char* name) {
    Slot* slot = kind == SlotAfxMsgBegin ? cls->FindAfxMsgBeginSlot() : cls->FindAfxMsgEndSlot();
    if (slot) {
        parser_support::MoveSlotToEnd(cls, slot);
    } else {
        slot = new Slot(cls);
        slot->SetKind(kind);
        slot->SetName(name);
    }
    slot->SetAccess(access);
    parser_support::ForgetOldSlot(oldSlots, slot);
    slot->Changed(true);
    return slot;
}

Slot* SourceParser::AddAfxMsgBegin(ModelClass* cls, uint32_t access, IndexedRefList* oldSlots) {
    return MayChange(cls) ? AddMarkerSlot(cls, access, oldSlots, SlotAfxMsgBegin, "AfxMsgBegin") : nullptr;
}

Slot* SourceParser::AddAfxMsgEnd(ModelClass* cls, uint32_t access, IndexedRefList* oldSlots) {
    return MayChange(cls) ? AddMarkerSlot(cls, access, oldSlots, SlotAfxMsgEnd, "AfxMsgEnd") : nullptr;
}

Slot* SourceParser::AddCommentSlot(const char* comment, ModelClass* cls, uint32_t access, IndexedRefList* oldSlots) {
    if (!MayChange(cls)) return nullptr;
    std::string stripped = comment ? comment : "";
    const CommentLineKind kind = ClassifyCommentLine(stripped.data());
    stripped.resize(std::strlen(stripped.c_str()));
    // A block comment's last blanks would not come back from the line
    // comments the class is generated with.
    if (kind == CommentBlock)
        while (!stripped.empty() && std::strchr(" \t\r\n", stripped.back())) stripped.pop_back();
    // Only a slot not met yet in this body is taken again, so two equal
    // comments stay two slots.
    Slot* slot = parser_support::TakeOldSlot(oldSlots, [&](Slot* s) {
        return s->GetKind() == SlotComment && SameText(s->GetComment(), stripped);
    });
    if (slot) {
        parser_support::MoveSlotToEnd(cls, slot);
    } else {
        slot = new Slot(cls);
        slot->SetKind(SlotComment);
        slot->SetName(UnnamedSlot);
    }
    slot->SetComment(stripped.c_str());
    slot->SetAccess(access);
    slot->Changed(true);
    return slot;
}

void SourceParser::ParsePreprocessorLine(const std::string& raw, ModelClass* cls, uint32_t access,
                                         IndexedRefList* oldSlots, IndexedRefList& preprocessorState,
                                         CppScanner& scanner) {
    FollowConditional(TrimText(raw));
    if (!MayChange(cls)) {
        // The conditional's rest is read all the same, so the class ends where it ends.
        const std::string statement = TrimText(raw);
        if (!BeginsWith(statement, "else") && !BeginsWith(statement, "elif")) return;
    }
    std::string statement = TrimText(raw);
    NoteMacroDefinition(statement);
    if (MayChange(cls) && BeginsWith(statement, "endif")) {
        Slot* last = static_cast<Slot*>(cls->GetSlotList().Last() ? cls->GetSlotList().Current() : nullptr);
        Slot* before = last && cls->GetSlotList().Prev() ? static_cast<Slot*>(cls->GetSlotList().Current()) : nullptr;
        if (last && before && last->GetKind() == SlotInclude && before->GetKind() == SlotPreprocessor &&
            IsIncludeGuardOpening(before->GetPreprocessorStatement().GetStr(), last->GetIncludeModule())) {
            preprocessorState.Remove(before);
            parser_support::ForgetOldSlot(oldSlots, before);
            cls->DeleteSlot(before);
            return;
        }
    }
    if (BeginsWith(statement, "else") || BeginsWith(statement, "elif")) {
        if (OpenConditionals(preprocessorState) <= 0) {
            // The conditional was opened outside this body: its rest, up to and
            // including its #endif line, belongs to this statement.
            statement = raw;
            while (!statement.empty() && (statement.back() == ' ' || statement.back() == '\t')) statement.pop_back();
            int depth = 0;
            StringI token;
            for (;;) {
                TokenClass c = scanner.ScanToken(token);
                if (c == TokEnd) break;
                statement += token.GetStr();
                if (c != TokHash) continue;
                c = scanner.ScanToken(token);
                if (c == TokEnd) break;
                statement += token.GetStr();
                const std::string word = token.GetStr();
                if (word == "if" || word == "ifdef" || word == "ifndef") {
                    ++depth;
                } else if (word == "endif" && --depth < 0) {
                    ReadRestOfLine(scanner, statement);
                    break;
                }
            }
            statement = TrimText(statement);
        }
    }
    if (!MayChange(cls)) return;
    Slot* slot = parser_support::TakeOldSlot(oldSlots, [&](Slot* s) {
        return s->GetKind() == SlotPreprocessor && SameText(s->GetPreprocessorStatement(), statement);
    });
    if (slot) {
        parser_support::MoveSlotToEnd(cls, slot);
    } else {
        slot = new Slot(cls);
    }
    slot->SetPreprocessorStatement(statement.c_str());
    slot->SetName(UnnamedSlot);
    slot->SetKind(SlotPreprocessor);
    slot->SetAccess(access);
    preprocessorState.Append(slot);
    slot->Changed(true);
}

Slot* SourceParser::AddIncludeSlot(const char* fileName, bool library, ModelClass* cls, uint32_t access,
                                   IndexedRefList* oldSlots) {
    if (!MayChange(cls)) return nullptr;
    Module* module = FindIncludedModule(fileName, library);
    std::string written = TrimText(fileName ? fileName : "");
    if (base_.HasPoetSupport()) written = parser_support::PoetHeaderName(written);
    // The slot of this include an earlier import made, also one kept as written.
    const std::string statement = IncludeStatement(written, library);
    Slot* slot = parser_support::TakeOldSlot(oldSlots, [&](Slot* s) {
        return (s->GetKind() == SlotInclude && s->GetIncludeModule() == module) ||
               (s->GetKind() == SlotPreprocessor && SameText(s->GetPreprocessorStatement(), statement));
    });
    if (slot) parser_support::MoveSlotToEnd(cls, slot);
    else slot = new Slot(cls);
    slot->SetPreprocessorStatement("");
    slot->SetIncludeModule(module);
    slot->SetIncludeWrittenName(std::move(written));
    slot->SetLibraryInclude(library);
    slot->SetName(UnnamedSlot);
    slot->SetKind(SlotInclude);
    slot->SetAccess(access);
    slot->Changed(true);
    return slot;
}

void SourceParser::KeepIncludeSlotAsWritten(ModelClass* cls, Slot* slot) {
    // The file read may have changed the class meanwhile.
    if (!slot || !cls->GetSlotList().Contains(slot) || slot->GetKind() != SlotInclude || !base_.currentModule) return;
    Module* module = slot->GetIncludeModule();
    if (!module) return;
    const std::string written = slot->GetIncludeWrittenName();
    const bool library = slot->IsLibraryInclude();
    // The object base file holds no written name: after a save the model
    // names the file itself. Where that name would be another, or name
    // another file, the include stays as written. A module generated for
    // its place in the class body stays so only where the text as written
    // leads the generator back to it.
    if (IncludeNamesItsModule(module, written, library)) return;
    if (!module->IsLibrary() && ModuleIncludedAs(base_, cls->GetHeaderModule(true), written, library) != module)
        return;
    slot->SetIncludeModule(nullptr);
    slot->SetLibraryInclude(false);
    slot->SetPreprocessorStatement(IncludeStatement(written, library).c_str());
    slot->SetKind(SlotPreprocessor);
}

Slot* SourceParser::AddUserEntrySlot(const char* text, ModelClass* cls, uint32_t access, IndexedRefList* oldSlots,
                                     bool marked) {
    if (!MayChange(cls)) return nullptr;
    std::string entry = text ? text : "";
    UnindentText(entry.data());
    entry = TrimText(entry.c_str());
    Slot* slot = parser_support::TakeOldSlot(oldSlots, [&](Slot* s) {
        return s->GetKind() == SlotUserEntry && SameText(s->GetUserEntryText(), entry);
    });
    if (slot) parser_support::MoveSlotToEnd(cls, slot);
    else slot = new Slot(cls);
    slot->SetUserEntryText(entry.c_str());
    slot->SetUserEntryMarked(marked);
    slot->SetName(UnnamedSlot);
    slot->SetKind(SlotUserEntry);
    slot->SetAccess(access);
    slot->Changed(true);
    return slot;
}

Slot* SourceParser::AddNestedClassSlot(ModelClass* nested, ModelClass* cls, uint32_t access,
                                       IndexedRefList* oldSlots) {
    if (!nested || !MayChange(cls)) return nullptr;
    // A class that is another class's member stays that class's: one class
    // in two enclosing slots would be deleted twice.
    if (Slot* enclosing = nested->GetEnclosingSlot(); enclosing && enclosing->GetOwnerClass() != cls) return nullptr;
    Slot* slot = cls->FindNestedClassSlot(nested);
    if (slot) {
        parser_support::MoveSlotToEnd(cls, slot);
    } else {
        slot = new Slot(cls);
        slot->SetKind(SlotNestedClass);
    }
    slot->SetName(nested->GetOwnName());
    slot->SetAccess(access);
    nested->SetEnclosingSlot(slot);
    slot->SetNestedClass(nested);
    parser_support::ForgetOldSlot(oldSlots, slot);
    slot->Changed(true);
    return slot;
}

Slot* SourceParser::AddDataSlot(ModelClass* cls, const char* nameText, uint32_t access, bool isStatic,
                                const char* typeText, const char* minCardinality, const char* maxCardinality,
                                const char* templateArguments, bool isConst, IndexedRefList* oldSlots) {
    if (!MayChange(cls)) return nullptr;
    std::string name = TrimText(nameText ? nameText : "");
    const size_t qualifier = name.rfind("::");
    if (qualifier != std::string::npos) name = TrimText(name.substr(qualifier + 2));
    std::string type = TrimText(typeText ? typeText : "");
    std::string arguments = TrimText(templateArguments ? templateArguments : "");
    // 'std::less<> c;': an empty list is held as a blank.
    if (arguments.empty() && templateArguments && *templateArguments) arguments = " ";
    std::string maximum = TrimText(maxCardinality ? maxCardinality : "");
    // 'static const char name[];': a bound left out is held as a blank.
    if (maximum.empty() && maxCardinality && *maxCardinality) maximum = " ";
    const bool poet = base_.HasPoetSupport();

    // In a class body only a member not met yet in this body is taken again:
    // 'int a;' in '#if' and 'long a;' in '#else' stay two members.
    Slot* slot = parser_support::FindDataMember(cls, name);
    if (slot && oldSlots && !oldSlots->Contains(slot)) slot = nullptr;
    if (slot) {
        if (access != AccessFileLevel) parser_support::MoveSlotToEnd(cls, slot);
    } else {
        slot = new Slot(cls);
    }
    slot->SetName(name.c_str());

    bool onDemand = false;
    if ((maximum.empty() || maximum == "1") && base_.FindContainerClassByClassName(type.c_str())) {
        maximum = base_.FindContainerClassByClassName(type.c_str())->GetCardinalityName().GetStr();
        type = arguments;
        arguments.clear();
        if (poet) {
            CppScanner scanner(type.c_str(), type.size());
            StringI token;
            if (scanner.ScanSignificantToken(token) == TokWord && std::strcmp(token.GetStr(), "ondemand") == 0) {
                onDemand = true;
                if (scanner.ScanSignificantToken(token) == TokOperator && std::strcmp(token.GetStr(), "<") == 0) {
                    std::string inner;
                    ReadAngleBrackets(scanner, inner);
                    type = TrimText(inner);
                }
                type += "*";
            }
        }
    }
    if (poet && type == "ondemand") {
        // 'ondemand<Part> owner;' refers to a Part: a reference, as the
        // generator writes one.
        type = TrimText(arguments);
        if (!type.empty() && type.back() != '*') type += "*";
        arguments.clear();
        onDemand = true;
    }

    bool reference = false;
    StringI classArguments;
    uint32_t kind = base_.ClassifySlotType(type.c_str(), reference, classArguments);
    // A type named like a kind that holds no data ('comment c;', 'method m;')
    // is a user type: the member stays a data member.
    if (kind == SlotMethod || kind == SlotDatatype || kind >= SlotAfxMsgBegin) kind = SlotUserDefined;
    if (reference) {
        type = TrimText(type);
        if (!type.empty() && type.back() == '&') type = TrimText(type.substr(0, type.size() - 1));
    }
    // A type read by the model's word for a kind rather than by the C++ the
    // kind is written as ('reference r;', 'integer i;'): a user type.
    if (NamesKindByModelWord(type, kind)) kind = SlotUserDefined;
    slot->SetKind(kind);
    slot->SetCppReference(reference);
    if (poet) slot->SetOnDemand(onDemand);
    slot->SetValueClass(nullptr);
    slot->SetSlotType(nullptr);
    switch (slot->GetDeclaredKind()) {
    case SlotUserDefined:
        if (BeginsWith(type, "friend") && !arguments.empty()) {
            name += "<" + arguments + ">";
            slot->SetName(name.c_str());
            arguments.clear();
        }
        slot->SetUserTypeText(type.c_str());
        break;
    case SlotReference:
    case SlotMemberClass: {
        std::string className = type;
        if (kind == SlotReference) {
            CppScanner scanner(type.c_str(), type.size());
            StringI token;
            scanner.ScanSignificantToken(token);
            className = token.GetStr();
            if (arguments.empty()) arguments = classArguments.GetStr();
            // 'null<> *p;': an empty list is held as a blank.
            if (TrimText(arguments).empty() && scanner.ScanSignificantToken(token) == TokOperator && TokenIs(token, "<"))
                arguments = " ";
        }
        slot->SetValueClassByName(TrimText(className).c_str());
        if (!arguments.empty()) {
            ModelClass* valueClass = slot->GetValueClass();
            if (valueClass && valueClass->MayModify()) valueClass->SetTemplate(true);
            slot->SetValueClassTemplateParameters(arguments.c_str());
            arguments.clear();
        } else {
            slot->SetValueClassTemplateParameters("");
        }
        break;
    }
    case SlotOfSlotType:
        slot->SetSlotType(base_.FindSlotTypeRecord(type.c_str()));
        break;
    default:
        break;
    }
    if (!arguments.empty()) {
        std::string typeName = slot->GetUserTypeName().GetStr();
        typeName += "<" + arguments + ">";
        slot->SetUserTypeText(typeName.c_str());
    }
    slot->SetMinCardinality(minCardinality ? static_cast<uint32_t>(std::strtoul(minCardinality, nullptr, 10)) : 0);
    slot->SetMaxCardinality(maximum.empty() ? "1" : maximum.c_str());
    if (access != AccessFileLevel) {
        slot->SetAccess(access);
        slot->SetStatic(isStatic);
        slot->SetConst(isConst);
    } else if (isStatic && base_.currentModule) {
        slot->MoveDefinition(base_.currentModule);
    }
    parser_support::ForgetOldSlot(oldSlots, slot);
    slot->Changed(true);
    return slot;
}

bool SourceParser::SetMessageMapBody(ModelClass* cls, const char* bodyText, const char* mapMacro) {
    if (!MayChange(cls)) return true;
    std::string body = bodyText ? bodyText : "";
    UnindentText(body.data());
    body.resize(std::strlen(body.c_str()));
    const std::string& name = std::strcmp(mapMacro, ParserText(TextBeginMessageMap).c_str()) == 0
                                  ? ParserText(TextDeclareMessageMap)
                                  : ParserText(TextDeclareDispatchMap);
    Slot* slot = cls->FindMethod(name.c_str());
    // A map of a class whose declarations the model holds declares no map.
    if (!slot && HoldsDeclarations(cls)) return false;
    if (!slot) {
        slot = new Slot(cls);
        slot->SetKind(SlotMethod);
        slot->SetName(name.c_str());
        slot->SetAccess(AccessPrivate);
    }
    slot->SetBody(body.c_str());
    if (base_.currentModule) slot->MoveDefinition(base_.currentModule);
    slot->Changed(true);
    return true;
}

bool SourceParser::SetResponseTableBody(ModelClass* cls, const char* bodyText, const char* argumentText,
                                        const char* defineMacro, const char* endText) {
    if (!MayChange(cls)) return true;
    std::string body = bodyText ? bodyText : "";
    UnindentText(body.data());
    body.resize(std::strlen(body.c_str()));
    const std::string arguments = TrimText(argumentText ? argumentText : "");
    const bool responseTable = std::strcmp(defineMacro, ParserText(TextDefineResponseTable).c_str()) == 0;
    std::string name;
    if (responseTable) name = ParserText(TextDeclareResponseTable);
    else if (std::strcmp(defineMacro, "DEFINE_AUTOCLASS") == 0) name = "DECLARE_AUTOCLASS";
    else name = "DECLARE_AUTOAGGREGATE";
    Slot* slot = cls->FindMethod(name.c_str());
    // A table of a class whose declarations the model holds declares none.
    if (!slot && HoldsDeclarations(cls)) return false;
    if (!slot) {
        slot = new Slot(cls);
        slot->SetKind(SlotMethod);
        slot->SetName(name.c_str());
        slot->SetAccess(AccessPrivate);
    }
    if (responseTable) {
        const std::string candidate = arguments.empty() ? "-" : arguments;
        int count = 1;
        for (char c : candidate) count += c == ',';
        std::string parameters = candidate;
        if (count == cls->GetSuperclassLinks().GetCount()) {
            // Arguments that name the superclasses in order are left to the generator.
            CppScanner scanner(candidate.c_str(), candidate.size());
            StringI token;
            bool same = true;
            auto links = cls->GetSuperclassLinks().Items<InheritanceLink>();
            auto link = links.begin();
            for (;;) {
                const TokenClass c = scanner.ScanSignificantToken(token);
                if (c == TokEnd) break;
                if (c == TokOperator && std::strcmp(token.GetStr(), ",") == 0) continue;
                if (link == links.end() || !parser_support::LinkNames(*link, token.GetStr())) {
                    same = false;
                    break;
                }
                ++link;
            }
            if (same) parameters.clear();
        }
        slot->SetParameters(parameters.c_str());
    } else {
        slot->SetParameters(arguments.c_str());
    }
    slot->SetReturnType(TrimText(endText ? endText : "").c_str());
    slot->SetBody(body.c_str());
    if (base_.currentModule) slot->MoveDefinition(base_.currentModule);
    slot->Changed(true);
    return true;
}

// ---------------------------------------------------------------------------
// Elements of the current module

void SourceParser::AddCommentElement(const char* comment) {
    if (!base_.currentModule) return;
    std::string stripped = comment ? comment : "";
    const CommentLineKind kind = ClassifyCommentLine(stripped.data());
    stripped.resize(std::strlen(stripped.c_str()));
    // The generator sets a block comment's text off with a blank each side.
    if (kind == CommentBlock) stripped = TrimText(stripped);
    auto* element = new CommentElement(base_.currentModule);
    element->SetText(stripped.c_str());
    element->SetLineComment(comment && std::strncmp(comment, "//", 2) == 0);
    // Only the latest matter: a declaration is kept soon after it starts.
    if (commentsRead_.size() >= 256) commentsRead_.erase(commentsRead_.begin(), commentsRead_.begin() + 128);
    commentsRead_.push_back({lastCommentEnd_, element});
}

void SourceParser::AddPreprocessorElement(const char* statementText) {
    Module* module = base_.currentModule;
    if (!module) return;
    const std::string statement = TrimText(statementText ? statementText : "");
    if (statement == "endif" || BeginsWith(statement, "endif ") || BeginsWith(statement, "endif\t")) {
        IndexedRefList& elements = module->GetElements();
        auto* last = elements.Last() ? static_cast<ModuleElement*>(elements.Current()) : nullptr;
        auto* before = last && elements.Prev() ? static_cast<ModuleElement*>(elements.Current()) : nullptr;
        if (last && before && last->GetKind() == ElementIncludeModule && before->GetKind() == ElementPreprocessor &&
            IsIncludeGuardOpening(static_cast<PreprocessorElement*>(before)->GetStatement().GetStr(),
                                  static_cast<IncludeModuleElement*>(last)->GetIncludedModule())) {
            before->Delete();
            return;
        }
    }
    auto* element = new PreprocessorElement(module);
    element->SetStatement(statement.c_str());
}

void SourceParser::NoteMacroDefinition(const std::string& statement) {
    CppScanner scanner(statement.c_str(), statement.size());
    StringI token;
    if (scanner.ScanSignificantToken(token) != TokWord || !TokenIs(token, "define")) return;
    if (scanner.ScanSignificantToken(token) != TokWord) return;
    const std::string name = token.GetStr();
    // A macro with parameters stands for no keyword.
    if (scanner.GetChar() == '(') {
        base_.functionMacros.insert(name);
        if (InCOnlyBranch()) return;
        StringI parameters;
        scanner.ScanBalanced(parameters, TokRParen);
        std::vector<std::string>& bodies = base_.functionMacroBodies[name];
        const std::string body = TrimText(statement.substr(std::min<size_t>(scanner.GetPos(), statement.size())));
        if (bodies.size() < 16 && std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.push_back(body);
        return;
    }
    scanner.UngetChar();
    const uint32_t bodyStart = scanner.GetPos();
    TokenClass c = scanner.ScanSignificantToken(token);
    if (c == TokWord && TokenIs(token, "template")) {
        base_.keywordMacros[name] = token.GetStr();
        return;
    }
    // 'inline', or a macro standing for it, among the words of the
    // definition ('#define QUAL CUDA_DEF INL' with '#define INL inline')
    // makes the macro stand for 'inline'; a brace, ';' or '=' ends the
    // specifiers. Without 'inline', 'static' makes it stand for 'static'
    // ('#define STATIC_CX static constexpr').
    bool isStatic = false, ended = false;
    for (; c != TokEnd; c = scanner.ScanSignificantToken(token)) {
        if (c == TokLBrace || c == TokRBrace || c == TokSemicolon || (c == TokOperator && TokenIs(token, "="))) {
            ended = true;
            break;
        }
        if (c != TokWord) continue;
        const auto found = base_.keywordMacros.find(token.GetStr());
        const std::string stands = found != base_.keywordMacros.end() ? found->second : std::string();
        if (TokenIs(token, "inline") || stands == "inline") {
            base_.keywordMacros[name] = "inline";
            return;
        }
        isStatic = isStatic || TokenIs(token, "static") || stands == "static";
    }
    if (isStatic && !ended) {
        base_.keywordMacros[name] = "static";
        return;
    }
    // A definition C++ never reads says nothing of the macro.
    if (InCOnlyBranch()) return;
    const std::string body = statement.substr(std::min<size_t>(bodyStart, statement.size()));
    const std::string kind = MacroBodyKind(body);
    StringI first;
    const bool empty = CppScanner(body.c_str(), body.size()).ScanSignificantToken(first) == TokEnd;
    const auto found = base_.keywordMacros.find(name);
    const std::string was = found != base_.keywordMacros.end() ? found->second : std::string();
    if (was == "inline" || was == "static" || was == "template") {
        if (!kind.empty()) base_.keywordMacros[name] = kind;
        return;
    }
    // Definitions under other conditions (or after an '#undef') are
    // alternatives: the macro stands for what all of them stand for, an
    // empty one standing for anything; where they differ it stands for
    // nothing ("undecided"), whatever definition comes later.
    if (empty || kind == was) return;
    const auto placing = [](const std::string& k) { return k == "extern" || k == "attribute"; };
    if (was.empty() && !kind.empty()) base_.keywordMacros[name] = kind;
    else if (placing(was) && placing(kind)) base_.keywordMacros[name] = "attribute";
    else base_.keywordMacros[name] = "undecided";
}

bool SourceParser::CallStandsAlone(const std::string& name, int depth) const {
    const auto found = base_.functionMacroBodies.find(name);
    if (found == base_.functionMacroBodies.end() || found->second.empty() || depth > 8) return false;
    for (const std::string& body : found->second) {
        CppScanner scanner(body.c_str(), body.size());
        StringI token;
        std::vector<std::pair<TokenClass, std::string>> tokens;
        for (TokenClass c = scanner.ScanSignificantToken(token); c != TokEnd; c = scanner.ScanSignificantToken(token))
            tokens.emplace_back(c, token.GetStr());
        if (tokens.empty()) continue;
        const auto& [lastClass, lastText] = tokens.back();
        if (lastClass == TokSemicolon || lastClass == TokRBrace) continue;
        // 'public:' at its end.
        if (lastClass == TokOperator && lastText == ":" && tokens.size() >= 2) {
            const std::string& word = tokens[tokens.size() - 2].second;
            if (word == "public" || word == "protected" || word == "private") continue;
        }
        // The call of another such macro ('M(x)' defined as 'M_IMPL(x, 1)'),
        // of one in capitals whose definition was not read, which ends at
        // its ')', or of '_Pragma'.
        if (tokens.size() >= 3 && tokens[0].first == TokWord && tokens[1].first == TokLParen &&
            lastClass == TokRParen) {
            int open = 0;
            size_t closes = 0;
            for (size_t i = 1; i < tokens.size(); ++i) {
                if (tokens[i].first == TokLParen) ++open;
                else if (tokens[i].first == TokRParen && --open == 0) {
                    closes = i;
                    break;
                }
            }
            const std::string& called = tokens[0].second;
            const bool alone = base_.functionMacros.count(called) ? CallStandsAlone(called, depth + 1)
                                                                  : called == "_Pragma" || IsCapitalsWord(called);
            if (closes + 1 == tokens.size() && alone) continue;
        }
        return false;
    }
    return true;
}

void SourceParser::FollowConditional(const std::string& statement) {
    CppScanner scanner(statement.c_str(), statement.size());
    StringI token;
    if (scanner.ScanSignificantToken(token) != TokWord) return;
    const std::string directive = token.GetStr();
    if (directive == "if" || directive == "ifdef" || directive == "ifndef") {
        // The condition's tokens, one blank between them.
        std::string condition;
        for (TokenClass c = scanner.ScanSignificantToken(token); c != TokEnd; c = scanner.ScanSignificantToken(token))
            condition += (condition.empty() ? "" : " ") + std::string(token.GetStr());
        ConditionalBranch branch;
        if (condition == "__cplusplus" && directive != "if")
            branch.state = directive == "ifdef" ? BranchCpp : BranchCOnly;
        else if (directive == "if" && (condition == "__cplusplus" || condition == "defined __cplusplus" ||
                                       condition == "defined ( __cplusplus )"))
            branch.state = BranchCpp;
        else if (directive == "if" && (condition == "! __cplusplus" || condition == "! defined __cplusplus" ||
                                       condition == "! defined ( __cplusplus )"))
            branch.state = BranchCOnly;
        branch.cppPassed = branch.state == BranchCpp;
        branch.elseIsCpp = branch.state == BranchCOnly;
        conditionals_.push_back(branch);
        return;
    }
    if (directive != "elif" && directive != "else" && directive != "endif") return;
    // One not seen opened (read inside text kept as written): nothing to close.
    if (conditionals_.empty()) return;
    ConditionalBranch& branch = conditionals_.back();
    if (directive == "endif") {
        conditionals_.pop_back();
        return;
    }
    ++branch.branch;
    if (directive == "elif") {
        // After a branch C++ always takes, no other is read.
        branch.state = branch.cppPassed ? BranchCOnly : BranchOther;
        branch.elseIsCpp = false;
    } else {
        branch.state = branch.cppPassed ? BranchCOnly : branch.elseIsCpp ? BranchCpp : BranchOther;
        branch.cppPassed = branch.cppPassed || branch.state == BranchCpp;
    }
}

bool SourceParser::InCOnlyBranch() const {
    return std::any_of(conditionals_.begin(), conditionals_.end(),
                       [](const ConditionalBranch& b) { return b.state == BranchCOnly; });
}

std::string SourceParser::MacroBodyKind(const std::string& body) const {
    CppScanner scanner(body.c_str(), body.size());
    StringI token;
    TokenClass c = scanner.ScanSignificantToken(token);
    const auto stands = [&](const StringI& word) {
        const auto found = base_.keywordMacros.find(word.GetStr());
        return found != base_.keywordMacros.end() ? found->second : std::string();
    };
    // Opens or closes a block: 'namespace N {', 'extern "C" {', '}'.
    if (OpensOrClosesBlock(body)) return "block";
    // 'final', or a macro standing for it, alone.
    if (c == TokWord && (TokenIs(token, "final") || stands(token) == "final"))
        return scanner.ScanSignificantToken(token) == TokEnd ? "final" : "";
    // A linkage ('extern "C"', or a macro standing for it) first, or
    // attributes ('[[...]]', '__attribute__((...))', '__declspec(...)' or
    // such macros), each part whole. A linkage stands before every other
    // word, whatever words follow it ('#define CAPI CFUNC EXPORT'); no
    // brace, semicolon or other token.
    const bool opensAttribute = c == TokLBracket || (c == TokWord && (TokenIs(token, "__attribute__") ||
                                                                      TokenIs(token, "__declspec") ||
                                                                      stands(token) == "attribute"));
    const bool opensLinkage = c == TokWord && (TokenIs(token, "extern") || stands(token) == "extern");
    if (opensAttribute || opensLinkage) {
        bool linkage = false;
        for (bool first = true; c != TokEnd; c = scanner.ScanSignificantToken(token), first = false) {
            StringI inner;
            if (c == TokLBracket) {
                if (!OpensAttribute(scanner) || scanner.ScanBalanced(inner, TokRBracket) != TokRBracket) return "";
            } else if (c != TokWord) {
                return "";
            } else if (TokenIs(token, "extern")) {
                if (!first || scanner.ScanSignificantToken(token) != TokString) return "";
                linkage = true;
            } else if (TokenIs(token, "__attribute__") || TokenIs(token, "__declspec")) {
                if (scanner.ScanSignificantToken(token) != TokLParen || scanner.ScanBalanced(inner, TokRParen) != TokRParen)
                    return "";
            } else if (stands(token) == "extern" && first) {
                linkage = true;
            } else if (stands(token) != "attribute" && !linkage) {
                return "";
            }
        }
        return linkage ? "extern" : "attribute";
    }
    // Only '_Pragma(...)' calls (or such macros): a line of its own wherever it stands.
    bool pragma = false;
    for (; c != TokEnd; c = scanner.ScanSignificantToken(token)) {
        if (c == TokWord && stands(token) == "_Pragma") {
            pragma = true;
            continue;
        }
        if (c != TokWord || !(TokenIs(token, "_Pragma") || TokenIs(token, "__pragma"))) return "";
        if (scanner.ScanSignificantToken(token) != TokLParen) return "";
        StringI inner;
        if (scanner.ScanBalanced(inner, TokRParen) != TokRParen) return "";
        pragma = true;
    }
    return pragma ? "_Pragma" : "";
}

bool SourceParser::OpensOrClosesBlock(const std::string& body) {
    CppScanner scanner(body.c_str(), body.size());
    StringI token;
    TokenClass c = scanner.ScanSignificantToken(token);
    if (c == TokRBrace) {
        while (c == TokRBrace) c = scanner.ScanSignificantToken(token);
        return c == TokEnd;
    }
    if (c == TokWord && TokenIs(token, "extern")) {
        if (scanner.ScanSignificantToken(token) != TokString) return false;
    } else {
        if (c == TokWord && TokenIs(token, "inline")) c = scanner.ScanSignificantToken(token);
        if (c != TokWord || !TokenIs(token, "namespace")) return false;
        for (c = scanner.ScanSignificantToken(token); c == TokWord || (c == TokOperator && TokenIs(token, "::"));)
            c = scanner.ScanSignificantToken(token);
        if (c != TokLBrace) return false;
        return scanner.ScanSignificantToken(token) == TokEnd;
    }
    return scanner.ScanSignificantToken(token) == TokLBrace && scanner.ScanSignificantToken(token) == TokEnd;
}

bool SourceParser::NamesKeywordMacro(const std::string& text, const char* keyword) const {
    if (base_.keywordMacros.empty()) return false;
    CppScanner scanner(text.c_str(), text.size());
    StringI token;
    for (TokenClass c = scanner.ScanSignificantToken(token); c != TokEnd; c = scanner.ScanSignificantToken(token)) {
        if (c != TokWord) continue;
        const auto found = base_.keywordMacros.find(token.GetStr());
        if (found != base_.keywordMacros.end() && found->second == keyword) return true;
    }
    return false;
}

size_t SourceParser::LeadingLinkageAndAttributeMacros(const std::string& type) const {
    size_t end = 0;
    for (size_t at = 0;;) {
        while (at < type.size() && (type[at] == ' ' || type[at] == '\t')) ++at;
        size_t wordEnd = at;
        while (wordEnd < type.size() && CppScanner::IsWordChar(static_cast<unsigned char>(type[wordEnd]))) ++wordEnd;
        if (wordEnd == at) break;
        const auto found = base_.keywordMacros.find(type.substr(at, wordEnd - at));
        if (found == base_.keywordMacros.end() || (found->second != "extern" && found->second != "attribute")) break;
        at = end = wordEnd;
    }
    // A type follows them.
    return type.find_first_not_of(" \t", end) == std::string::npos ? 0 : end;
}

bool SourceParser::ClassHeadNamedByLastWord(const std::string& before, const std::string& last) const {
    // The head's words, a call's arguments with its word.
    enum Place { Before, After, Anywhere, NameOrAnywhere };
    std::vector<std::pair<std::string, Place>> words;
    const std::string head = before + " " + last;
    CppScanner scanner(head.c_str(), head.size());
    StringI token;
    for (TokenClass c = scanner.ScanSignificantToken(token); c != TokEnd;) {
        if (c != TokWord) return true;   // not a head of words: read as before
        const std::string word = token.GetStr();
        c = scanner.ScanSignificantToken(token);
        if (c == TokLParen) {
            StringI inside;
            if (scanner.ScanBalanced(inside, TokRParen) != TokRParen) return true;
            words.emplace_back(word, Before);
            c = scanner.ScanSignificantToken(token);
            continue;
        }
        const auto found = base_.keywordMacros.find(word);
        const std::string stands = found != base_.keywordMacros.end() ? found->second : std::string();
        if (word == "final" || stands == "final") words.emplace_back(word, After);
        else if (stands == "attribute" || stands == "extern") words.emplace_back(word, Before);
        else if (!stands.empty()) words.emplace_back(word, Anywhere);
        else if (IsCppKeyword(word)) return true;
        else words.emplace_back(word, NameOrAnywhere);
    }
    const size_t n = words.size();
    if (n < 2) return n == 0 || words[0].second == NameOrAnywhere;
    // The name: a word after which stands one word at most, not one of
    // attributes, and before which none stands that only follows a name.
    std::vector<size_t> names;
    for (size_t at = n - 2; at < n; ++at) {
        if (words[at].second != NameOrAnywhere) continue;
        if (at == n - 2 && words[n - 1].second == Before) continue;
        bool fits = true;
        for (size_t each = 0; each < at; ++each) fits = fits && words[each].second != After;
        if (fits) names.push_back(at);
    }
    if (names.size() == 1) return names[0] == n - 1;
    if (names.empty()) return false;
    const bool capitalsFirst = IsCapitalsWord(words[n - 2].first), capitalsLast = IsCapitalsWord(words[n - 1].first);
    if (capitalsFirst != capitalsLast) return capitalsFirst;
    return n == 2;
}

bool SourceParser::IsUntoldWord(const std::string& word) const {
    if (word.empty() || IsCppKeyword(word)) return false;
    for (const char c : word)
        if (!CppScanner::IsWordChar(static_cast<unsigned char>(c))) return false;
    const auto found = base_.keywordMacros.find(word);
    return found == base_.keywordMacros.end() || (found->second != "extern" && found->second != "attribute");
}

bool SourceParser::HoldsUntoldWord(const std::string& text) const {
    CppScanner scanner(text.c_str(), text.size());
    StringI token;
    for (TokenClass c = scanner.ScanSignificantToken(token); c != TokEnd; c = scanner.ScanSignificantToken(token))
        if (c == TokWord && IsUntoldWord(token.GetStr())) return true;
    return false;
}

size_t SourceParser::LeadingUntoldWords(const std::string& type, size_t words) const {
    size_t at = 0, end = 0;
    bool untold = false;
    for (size_t word = 0; word < words; ++word) {
        while (at < type.size() && (type[at] == ' ' || type[at] == '\t')) ++at;
        size_t wordEnd = at;
        while (wordEnd < type.size() && CppScanner::IsWordChar(static_cast<unsigned char>(type[wordEnd]))) ++wordEnd;
        if (wordEnd == at || (wordEnd < type.size() && type[wordEnd] != ' ' && type[wordEnd] != '\t')) return 0;
        untold = untold || IsUntoldWord(type.substr(at, wordEnd - at));
        at = end = wordEnd;
    }
    // A type follows them: a word, not a '*' or '&' of a type they would be.
    while (at < type.size() && (type[at] == ' ' || type[at] == '\t')) ++at;
    if (!untold || at >= type.size() || !CppScanner::IsWordChar(static_cast<unsigned char>(type[at]))) return 0;
    return end;
}

void SourceParser::AddUserEntryElement(const char* text, bool marked) {
    if (!base_.currentModule) return;
    auto* element = new UserEntryElement(base_.currentModule);
    element->SetText(TrimText(text ? text : "").c_str());
    element->SetMarked(marked);
}

void SourceParser::AddMetaCommandElement(int32_t command) {
    if (base_.currentModule) new MetaCommandElement(base_.currentModule, command);
}

std::string SourceParser::BesideIncluder(const std::string& written, bool library) const {
    if (library || written.empty() || written[0] == '/' || written[0] == '\\') return std::string();
    const std::string includer = base_.currentFile.GetStr();
    const size_t slash = includer.find_last_of('/');
    if (includer.empty() || includer[0] != '/' || slash == std::string::npos) return std::string();
    DirEntry beside{String(includer.substr(0, slash + 1) + written)};
    if (!beside.Exists()) return std::string();
    return beside.GetFull().Std();
}

bool SourceParser::IncludeNamesItsModule(Module* module, const std::string& written, bool library) const {
    Module* includer = base_.currentModule;
    if (module->GetIncludeName(includer, std::string(), library).GetStr() != written) return false;
    // A library include names a file of the compiler's path as written.
    if (library) return true;
    const String path = module->GetFullPath().AsString();
    const String folder = DirEntry(includer->GetFullPath().AsString()).GetPath().GetFull();
    const DirEntry beside{folder + "/" + written.c_str()};
    if (beside.GetFull().EqualsIgnoreCase(path)) return true;
    // Along a search folder: a file the import found, which none beside
    // the includer hides.
    return !beside.Exists() && DirEntry(path).Exists();
}

Module* SourceParser::FindIncludedModule(const char* fileName, bool library) {
    std::string written = TrimText(fileName ? fileName : "");
    // A quoted name beside the file being read, else along the include path,
    // then in the object base's directory; a file found is named relative to
    // that directory.
    std::string name = written;
    const String directory = base_.GetDirectory().AsString();
    DirEntry entry{String(written.c_str())};
    const std::string beside = BesideIncluder(written, library);
    String found;
    if (!beside.empty()) {
        found = String(beside.c_str());
        name = parser_support::RelativeTo(found, directory).Std();
    } else {
        // '<fmt/chrono.h>' read in '.../spdlog/fmt/chrono.h' names another
        // file of that name further along the compiler's path, never the
        // file itself.
        auto foundIn = [&](const String& path) {
            DirEntry candidate{String(written.c_str())};
            if (!candidate.Find(path)) return false;
            if (library && candidate.GetFull().Std() == base_.currentFile.GetStr()) return false;
            entry = candidate;
            return true;
        };
        if (foundIn(base_.GetIncludePath().AsString()) || (!directory.IsEmpty() && foundIn(directory))) {
            found = entry.GetFull();
            name = parser_support::RelativeTo(found, directory).Std();
        }
    }
    if (base_.HasPoetSupport()) name = parser_support::PoetHeaderName(name);
    // A library include names its file exactly, as the include path found it
    // or as written: '<filesystem>' is not '<experimental/filesystem>',
    // '<types.h>' not '<sys/types.h>', '<dirent.h>' not a file
    // 'mylib/dirent.h' of the run, '<semaphore.h>' not 'Semaphore.h'. A
    // quoted name takes the module whose file name ends like it, but not the
    // module of a library include that stands for another file ('<uchar.h>'
    // is not '"unicode/uchar.h"').
    auto moduleOf = [&](const std::string& file) -> Module* {
        if (!library)
            return parser_support::FindModuleOfFile(base_, file, [&](Module* each) {
                return found.IsEmpty() || !parser_support::StandsForAnotherFile(base_, *each, found);
            });
        const std::string full = MakeFullPath(String(file)).Std();
        Module* exact = parser_support::FindModuleOfFile(
            base_, file, [&](Module* each) { return MakeFullPath(each->GetFileName().AsString()).Std() == full; });
        if (exact) return exact;
        // What the file read included under that name before (a module that
        // took over the file an include named when it was read): a second
        // import reads the includes as the first did.
        for (Module* each : earlierIncludes_)
            if (!parser_support::LeftOutDirectory(each->GetFullPath().GetStr(), file).empty() &&
                base_.GetModuleList().Contains(each))
                return each;
        return nullptr;
    };
    Module* module = moduleOf(name);
    // A library file found along the include path that has no module yet:
    // the module an earlier include of the written name took stays (the
    // include path grows while files are read; a second import reads the
    // includes as the first did).
    if (!module && library && name != written) module = moduleOf(written);
    if (module) return module;
    StringI moduleName(DirEntry(String(name.c_str())).GetName());
    while (base_.FindModule(moduleName.GetStr())) IncrementNameSuffix(moduleName);
    Module* pattern = base_.GetDefaultModule();
    module = pattern ? new Module(*pattern, moduleName) : new Module(&base_, moduleName);
    module->SetFileName(name.c_str());
    module->SetLibrary(true);
    module->SetHeader(parser_support::HasHeaderExtension(name));
    IndexedRefList& includeModules = base_.GetIncludeModuleList();
    if (!includeModules.Contains(module)) includeModules.Append(module);
    return module;
}

void SourceParser::AddIncludeElement(const char* fileName, bool library, bool noElement) {
    Module* module = FindIncludedModule(fileName, library);
    if (!module) return;
    // The directory the written name leaves out joins the include path; not
    // that of a file beside the includer, which a quoted name finds without
    // it ('"msinttypes/stdint.h"' puts no directory where '<stdint.h>' would
    // find that file).
    std::string written = TrimText(fileName ? fileName : "");
    if (base_.HasPoetSupport()) written = parser_support::PoetHeaderName(written);
    const std::string missing =
        BesideIncluder(written, library).empty()
            ? parser_support::LeftOutDirectory(module->GetIncludeName(nullptr).GetStr(), written)
            : std::string();
    if (!missing.empty()) {
        const String relative = parser_support::RelativeTo(String(missing.c_str()), DirEntry::GetCWD().GetFull());
        if (!relative.IsEmpty() && relative != ".") {
            std::string path = base_.GetIncludePath().GetStr();
            if (!parser_support::PathListHas(path, relative.Std())) {
                if (!path.empty() && path.back() != ';') path += ";";
                path += relative.Std();
                base_.SetIncludePath(path.c_str());
            }
        }
    }
    if (noElement || !base_.currentModule) return;
    // The object base file holds no written name: after a save the model
    // names the file itself. Where that name would be another, or name
    // another file, the include stays as written.
    if (!IncludeNamesItsModule(module, written, library)) {
        AddPreprocessorElement(IncludeStatement(written, library).c_str());
        return;
    }
    auto* element = new IncludeModuleElement(base_.currentModule, module, library);
    element->SetWrittenName(written);
}

void SourceParser::AddInstance(const char* nameText, const char* classText, const char* arraySize,
                               const char* initializerText, bool isExtern, const char* linkageText,
                               const char* templateArguments) {
    const std::string className = TrimText(classText ? classText : "");
    const std::string name = TrimText(nameText ? nameText : "");
    const std::string initializer = TrimText(initializerText ? initializerText : "");
    const std::string arguments = TrimText(templateArguments ? templateArguments : "");
    const std::string size = arraySize ? arraySize : "";
    if (className.empty() && name.empty() && initializer.empty()) return;
    ModelClass* cls = base_.FindClass(className.c_str());
    Instance* instance = cls ? cls->FindInstance(name.c_str()) : nullptr;
    Module* module = base_.currentModule;
    const std::string linkage = isExtern ? TrimText(linkageText ? linkageText : "") : std::string();
    // An instance has no place for an array's bounds, a linkage, nor an
    // extern declaration's initializer (it makes it a definition).
    const bool unheld = !size.empty() || !linkage.empty() || (isExtern && !initializer.empty());
    if (!cls || (!instance && !MayChange(cls)) || !module || unheld) {
        // Kept as text.
        std::string text = isExtern ? "extern " : "";
        if (!linkage.empty()) text += linkage + " ";
        text += className;
        if (!arguments.empty()) text += "<" + arguments + ">";
        text += " " + name;
        if (!size.empty()) text += "[" + size + "]";
        if (initializer[0] == '=') text += " " + initializer;
        else if (!initializer.empty()) text += "(" + initializer + ")";
        text += ";\r\n";
        AddUserEntryElement(text.c_str(), false);
        return;
    }
    if (!instance) {
        // Only what the source has: an extern declaration stays one, a
        // definition gets no declaration.
        instance = new Instance(name.c_str());
        cls->AddInstance(instance);
    }
    if (isExtern) instance->MoveDeclaration(module);
    else instance->MoveDefinition(module);
    if (!MayChange(cls) || !instance->MayModify()) return;
    // A definition has exactly the initializer it is written with, none
    // too; an extern declaration (without one, else kept above) leaves the
    // definition's.
    if (!isExtern) instance->SetConstructorParameters(initializer.c_str());
    instance->SetTemplateParameters(arguments.c_str());
    instance->SetComment("");
    instance->Touch();
    base_.commentTarget = &instance->GetComment();
}
