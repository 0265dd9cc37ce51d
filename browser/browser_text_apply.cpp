// An edited element text back into the model: the bracket check, the parse
// into a temporary module, and the parsed elements in the old one's place.
#include <string>
#include <vector>

#include "browser/browse_win.h"
#include "browser/browser_node.h"
#include "browser/text_apply_trial.h"
#include "cpptext/cpp_scanner.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "parser/parser_texts.h"
#include "parser/source_import.h"
#include "parser/source_parser.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

constexpr long TextUnbalanced = 11017;
constexpr uint32_t HelpUnbalanced = 3233;
constexpr long TextApplyRefused = 11023;
constexpr long TextSlotsDeleted = 11032;
constexpr long TextUntried = 11034;
constexpr long TextNoCopy = 11035;
constexpr long TextNotInCopy = 11036;
constexpr long TextOtherMember = 11037;
constexpr long TextWhichNewClass = 11038;
constexpr long TextBadClassName = 11039;
constexpr long TextNothingApplied = 11040;
constexpr long TextTooMany = 1433;
constexpr long TextClassNameTaken = 942;
constexpr uint32_t HelpClassNameTaken = 3017;
constexpr long TextClassNeedsName = 1106;
constexpr uint32_t HelpClassNeedsName = 3016;

bool IsOpener(TokenClass c) { return c == TokLParen || c == TokLBrace || c == TokLBracket; }
bool IsCloser(TokenClass c) { return c == TokRParen || c == TokRBrace || c == TokRBracket; }
TokenClass CloserOf(TokenClass opener) {
    return opener == TokLParen ? TokRParen : opener == TokLBrace ? TokRBrace : TokRBracket;
}

bool IsPlainElement(const ModuleElement* element) {
    const int kind = element->GetKind();
    return kind == ElementUserEntry || kind == ElementComment || kind == ElementMetaCommand ||
           kind == ElementPreprocessor || kind == ElementIncludeModule;
}

ModuleElement* FirstElementOfKind(Module* module, int kind) {
    for (ModuleElement* element : module->GetElements().Items<ModuleElement>())
        if (element->GetKind() == kind) return element;
    return nullptr;
}

}  // namespace

bool CheckBracketBalance(const char* text) {
    // On a line of its own, so that a closing line comment does not hide it.
    const std::string closed = std::string(text ? text : "") + "\n}";
    CppScanner scanner(closed.c_str(), closed.size());
    std::vector<TokenClass> open{TokLBrace};   // the brace the added one closes
    StringI token;
    for (;;) {
        const TokenClass c = scanner.ScanSignificantToken(token);
        if (c == TokEnd) return false;
        if (IsOpener(c)) {
            open.push_back(c);
        } else if (IsCloser(c)) {
            if (open.empty() || CloserOf(open.back()) != c) return false;
            open.pop_back();
            if (open.empty()) return scanner.ScanSignificantToken(token) == TokEnd && scanner.GetPos() >= closed.size();
        }
    }
}

bool BrowserNode::CheckText(const String& text) {
    if (CheckBracketBalance(text.Std().c_str())) return true;
    ErrorMessageBox box(GetBrowser(), MessageStyleYesNo | MessageStyleDefNo, LoadResString(TextUnbalanced));
    box.ChangeHelpId(HelpUnbalanced);
    return ShowMessageBox(&box) != MessageResultNo;
}

Module* BrowserNode::ParseText(const String& text) {
    ObjectBase* base = GetObjectBase();
    if (!base || !CheckText(text)) return nullptr;
    return ParseIntoTemporaryModule(*base, text.Std().c_str());
}

bool BrowserNode::Refuse(long textNumber, uint32_t helpId) {
    ErrorMessageBox box(GetBrowser(), MessageStyleOk, LoadResString(textNumber));
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
    return false;
}

bool BrowserNode::RefuseTrial(const ApplyTrial& trial) {
    String message;
    if (trial.Made()) {
        if (trial.takesOtherClass) return Refuse(TextClassNameTaken, HelpClassNameTaken);
        if (trial.TakesOver())
            message = LoadResStringWith(TextOtherMember, trial.otherSlot);
        else if (!trial.badClassName.empty())
            message = LoadResStringWith(TextBadClassName, trial.badClassName);
        else
            message = LoadResStringWith(TextWhichNewClass, trial.className);
    } else {
        std::string why;
        switch (trial.untried) {
        case ApplyTrial::Untried::TooMany: why = LoadResStringWith(TextTooMany, trial.tooMany).Std(); break;
        case ApplyTrial::Untried::NotInCopy: why = LoadResString(TextNotInCopy).Std(); break;
        default: why = LoadResString(TextNoCopy).Std(); break;
        }
        message = LoadResStringWith(TextUntried, why);
    }
    ErrorMessageBox box(GetBrowser(), MessageStyleOk, message);
    ShowMessageBox(&box);
    return false;
}

bool BrowserNode::ApproveApply(ObjectBase& base, ModuleElement& oldElement, const String& text,
                               std::string& newClassName) {
    ApplyTrial trial = TryApplyOnCopy(*this, base, oldElement, text);
    // An apply that cannot be tried, that takes over another class or slot,
    // adds a class of no usable name, or renames its class to one of several
    // new ones, is not made; nor one that gives nothing in the element's place.
    if (trial.Refused()) return RefuseTrial(trial);
    // A class text whose class has no name: the import keeps it as written.
    if (trial.namesNewClass && trial.className.empty()) return Refuse(TextClassNeedsName, HelpClassNeedsName);
    if (!trial.applies) return Refuse(TextNothingApplied, 0);
    if (trial.namesNewClass) {
        // A new name in a class's text renames the class, checked as the class editor checks it.
        auto* cls = static_cast<ClassDeclarationElement&>(oldElement).GetClass();
        const std::string unnamed = ParserText(ParserTextId::TextUnnamed);
        const bool wasUnnamed = IsUnnamedClassName(cls->GetName().GetStr(), unnamed);
        if (!(wasUnnamed && IsUnnamedClassName(trial.className, unnamed))) {
            if (trial.className.empty() || IsUnnamedClassName(trial.className, unnamed))
                return Refuse(TextClassNeedsName, HelpClassNeedsName);
            if (base.FindClass(trial.className.c_str())) return Refuse(TextClassNameTaken, HelpClassNameTaken);
            newClassName = trial.className;
            trial = TryApplyOnCopy(*this, base, oldElement, text, newClassName.c_str());
            if (trial.Refused()) return RefuseTrial(trial);
            if (trial.namesNewClass || !trial.applies) return Refuse(TextNothingApplied, 0);
        }
    }
    if (trial.deletedSlots > 0) {
        QueryMessageBox box(GetBrowser(), MessageStyleYesNo | MessageStyleDefNo,
                            LoadResStringWith(TextSlotsDeleted, std::to_string(trial.deletedSlots)));
        if (ShowMessageBox(&box) != MessageResultYes) return false;
    }
    return true;
}

bool BrowserNode::ReplaceElementText(const String& text, ModuleElement* oldElement) {
    BrowseWin::Guard guard(*GetBrowser());
    Module* module = oldElement ? oldElement->GetModule() : nullptr;
    ObjectBase* base = GetObjectBase();
    if (!module || !base) return false;
    if (!BrowserElementMayModify(*oldElement)) {
        ErrorMessageBox box(GetBrowser(), MessageStyleOk, LoadResString(TextApplyRefused));
        ShowMessageBox(&box);
        return false;
    }
    // The questions below leave the other windows usable: the element (with
    // its class, slot, datatype or module) may go while one is up. It is
    // found again by its identity after each; gone, nothing is applied.
    const uint32_t id = oldElement->GetRegistryId();
    const auto stillThere = [&] { return base->GetModuleElementList().Find(id) == oldElement; };
    if (!CheckText(text) || !stillThere()) return false;
    // What the apply would do is tried on a copy first: the model changes
    // only when the apply succeeds there (and the user agreed to what it deletes).
    std::string newClassName;
    if (!ApproveApply(*base, *oldElement, text, newClassName) || !stillThere()) return false;
    module = oldElement->GetModule();
    if (!module) return false;
    if (!newClassName.empty()) {
        // The class itself takes the new name, so that the parse finds it and
        // everything that points at it stays.
        ModelClass* cls = static_cast<ClassDeclarationElement*>(oldElement)->GetClass();
        cls->SetName(newClassName.c_str());
        base->TouchClasses();
        cls->Changed(true);
    }
    int32_t position = module->GetElements().GetPos(oldElement);
    Module* parsed = ParseIntoTemporaryModule(*base, text.Std().c_str());
    const bool replaced = ReplaceWithParsed(*this, text, *module, oldElement, parsed);
    // The parsed elements take the old one's place, in parsed order. After a
    // refusal only what stands for a model item is kept: the parser may have
    // moved an existing item's element here.
    std::vector<ModuleElement*> moving;
    for (ModuleElement* element : parsed->GetElements().Items<ModuleElement>()) moving.push_back(element);
    for (ModuleElement* element : moving) {
        if (!replaced && IsPlainElement(element)) {
            element->Delete();
            continue;
        }
        element->InsertIntoModule(module, position++);
    }
    const std::string parsedName = parsed->GetName().GetStr();
    if (replaced && parsedName != ParserModuleName) {
        // The module's own name comes back with "_" added (the parser keeps
        // names unique, and the module itself holds it): no rename then.
        const std::string own = module->GetName().GetStr();
        const bool ownName = parsedName.compare(0, own.size(), own) == 0 &&
                             parsedName.find_first_not_of('_', own.size()) == std::string::npos;
        if (!ownName) module->Rename(parsedName.c_str());
        module->SetComment(parsed->GetOwnComment().GetStr());
    }
    // What the parse pointed at the temporary module points at the old one.
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>())
        if (cls->GetSourceModule(false) == parsed) cls->SetSourceModule(module);
    for (ContainerClass* container : base->GetContainerClassList().Items<ContainerClass>())
        if (container->GetIncludeModule() == parsed) container->SetIncludeModule(module);
    delete parsed;
    return replaced;
}

bool BrowserNode::ReplaceElement(ModuleElement* oldElement, Module*) {
    oldElement->Delete();
    return true;
}

namespace {

bool ReplaceClassElement(ModuleElement* oldElement, Module* parsed) {
    ModelClass* oldClass = static_cast<ClassDeclarationElement*>(oldElement)->GetClass();
    auto* declaration = static_cast<ClassDeclarationElement*>(FirstElementOfKind(parsed, ElementClassDeclaration));
    ModelClass* parsedClass = declaration ? declaration->GetClass() : nullptr;
    // A text without a class keeps the class.
    if (!parsedClass) return false;
    if (parsedClass == oldClass) return true;
    parsedClass->TakeOverFrom(*oldClass);
    parsedClass->Changed(true);
    oldElement->Delete();
    return true;
}

bool ReplaceSlotElement(ModuleElement* oldElement, Module* parsed) {
    Slot* oldSlot = static_cast<SlotDefinitionElement*>(oldElement)->GetSlot();
    auto* definition = static_cast<SlotDefinitionElement*>(FirstElementOfKind(parsed, ElementSlotDefinition));
    Slot* parsedSlot = definition ? definition->GetSlot() : nullptr;
    if (!parsedSlot) return false;
    if (parsedSlot == oldSlot) return true;
    oldSlot->TakeOverFrom(*parsedSlot, true);
    oldSlot->Changed(true);
    delete parsedSlot;
    return true;
}

// The parser names an unnamed enumeration after the text 1132, with "_n"
// added while the old datatype still holds that name: the replacement
// takes the old name back once the old datatype is gone.
bool ReplaceDatatypeElement(ModuleElement* oldElement, Module* parsed) {
    Datatype* oldType = static_cast<DatatypeElement*>(oldElement)->GetDatatype();
    const std::string oldName = oldType ? oldType->GetName().GetStr() : "";
    auto* element = static_cast<DatatypeElement*>(FirstElementOfKind(parsed, ElementDatatype));
    Datatype* parsedType = element ? element->GetDatatype() : nullptr;
    // A text without a datatype keeps the datatype.
    if (!parsedType) return false;
    if (parsedType == oldType) return true;
    oldElement->Delete();
    const std::string name = parsedType->GetName().GetStr();
    const bool suffixed = name.size() > oldName.size() + 1 && name.compare(0, oldName.size(), oldName) == 0 &&
                          name[oldName.size()] == '_' &&
                          name.find_first_not_of("0123456789", oldName.size() + 1) == std::string::npos;
    if (suffixed) parsedType->SetName(oldName.c_str());
    return true;
}

}  // namespace

bool BrowserDatatypeNode::ReplaceElement(ModuleElement* oldElement, Module* parsed) {
    return ReplaceDatatypeElement(oldElement, parsed);
}

bool BrowserClassNode::ReplaceElement(ModuleElement* oldElement, Module* parsed) {
    return ReplaceClassElement(oldElement, parsed);
}

bool BrowserSlotNode::ReplaceElement(ModuleElement* oldElement, Module* parsed) {
    return ReplaceSlotElement(oldElement, parsed);
}

bool BrowserElementNode::ReplaceElement(ModuleElement* oldElement, Module* parsed) {
    switch (oldElement->GetKind()) {
    case ElementClassDeclaration: return ReplaceClassElement(oldElement, parsed);
    case ElementSlotDefinition: return ReplaceSlotElement(oldElement, parsed);
    case ElementDatatype: return ReplaceDatatypeElement(oldElement, parsed);
    default: return BrowserNode::ReplaceElement(oldElement, parsed);
    }
}
