#include "browser/text_apply_trial.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "browser/browser_node.h"
#include "cpptext/cpp_scanner.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/slot.h"
#include "objectbase/object_base_file.h"
#include "parser/parser_texts.h"
#include "parser/source_import.h"
#include "parser/source_parser.h"

namespace {

bool HasVisibleText(const String& text) {
    for (char c : text.Std())
        if (static_cast<unsigned char>(c) > ' ') return true;
    return false;
}

// The classes and slots that were in the object base when it was made and
// are still there (nothing deleted meanwhile counts, nor whatever is made at
// its address later), and how many of those slots were deleted, one by one or
// with their class.
class TrialWatch : public ObjectBaseWindow {
public:
    explicit TrialWatch(ObjectBase& base) {
        for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) {
            classes_.insert(cls);
            for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
                slots_.insert(slot);
                slotsOf_[cls].push_back(slot);
            }
        }
    }
    int GetWindowType() const override { return WindowBrowser; }
    void UpdateSlot(ModelClass*, Slot* slot, bool removed) override {
        if (removed) Forget(slot);
    }
    void UpdateClass(ModelClass* cls, bool removed) override {
        if (!removed) return;
        classes_.erase(cls);
        auto found = slotsOf_.find(cls);
        if (found == slotsOf_.end()) return;
        for (const Slot* slot : found->second) Forget(slot);
        slotsOf_.erase(found);
    }
    bool HadClass(const ModelClass* cls) const { return classes_.count(cls) != 0; }
    bool HadSlot(const Slot* slot) const { return slots_.count(slot) != 0; }
    int32_t GetDeletedSlots() const { return deleted_; }

private:
    void Forget(const Slot* slot) {
        if (slots_.erase(slot)) ++deleted_;
    }
    std::unordered_set<const ModelClass*> classes_;
    std::unordered_set<const Slot*> slots_;
    std::map<const ModelClass*, std::vector<const Slot*>> slotsOf_;
    int32_t deleted_ = 0;
};

bool NestedIn(const ModelClass* cls, const ModelClass* outer) {
    if (!outer) return false;
    for (const ModelClass* at = cls->GetEnclosingClass(); at; at = at->GetEnclosingClass())
        if (at == outer) return true;
    return false;
}

// Whether the text of the edited class or slot may define the slot: a
// slot's text the edited slot, or a new slot of its class (the edited one
// renamed); a class's text a slot of the class or of a class nested in it,
// or a new slot of a new class.
bool MayDefine(const TrialWatch& watch, const Slot& slot, const ModelClass* edited, const Slot* editedSlot) {
    const ModelClass* owner = slot.GetOwnerClass();
    const bool had = watch.HadSlot(&slot);
    if (editedSlot) return had ? &slot == editedSlot : owner == editedSlot->GetOwnerClass();
    if (!owner) return !had;
    return owner == edited || NestedIn(owner, edited) || (!had && !watch.HadClass(owner));
}

// A name the class may carry: a C++ identifier (letters, digits and "_",
// no digit first), or the parser's name of an unnamed class.
bool IsClassName(const std::string& name) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    const auto inName = [&](char c) { return letter(c) || (c >= '0' && c <= '9'); };
    const bool identifier = !name.empty() && letter(name[0]) && std::all_of(name.begin(), name.end(), inName);
    return identifier || IsUnnamedClassName(name, ParserText(ParserTextId::TextUnnamed));
}

// Passes over a template's argument list, the "<" read already; stops
// before a ";" or "{" that an unclosed list runs into.
void SkipAngles(CppScanner& scanner) {
    StringI token;
    for (int open = 1; open > 0;) {
        const uint32_t at = scanner.GetPos();
        const TokenClass c = scanner.ScanSignificantToken(token);
        if (c == TokEnd) return;
        if (c == TokSemicolon || c == TokLBrace) {
            scanner.SetPos(at);
            return;
        }
        const std::string t = token.GetStr();
        if (t == "<") ++open;
        if (t == ">") --open;
        if (t == ">>") open -= 2;
    }
}

// Whether the text defines, at its top level, a class without a name
// ('class { ... };'): the import keeps such a class as written.
bool DefinesUnnamedClass(const std::string& text) {
    CppScanner scanner(text.c_str(), text.size());
    StringI token;
    int depth = 0;
    bool classKey = false;
    for (TokenClass c = scanner.ScanSignificantToken(token); c != TokEnd; c = scanner.ScanSignificantToken(token)) {
        if (c == TokLBrace && classKey && depth == 0) return true;
        if (c == TokLParen || c == TokLBrace || c == TokLBracket) ++depth;
        if ((c == TokRParen || c == TokRBrace || c == TokRBracket) && depth > 0) --depth;
        const std::string t(token.GetStr(), token.Length());
        classKey = c == TokWord && (t == "class" || t == "struct" || t == "union");
    }
    return false;
}

// The qualified name of the first member that the text defines (or
// declares) at its top level in a scope `outside` takes, given the scope's
// qualified name: 'void Node::Fill (int d) { ... }' and 'int Node::count =
// 0;' name a member of Node. Only the name before a declaration's
// parameters, initializer or end counts; parameters, bodies, template
// arguments and preprocessor lines are passed over. Empty when there is none.
template <class Outside>
std::string MemberDefinedOutside(const std::string& text, Outside outside) {
    CppScanner scanner(text.c_str(), text.size());
    StringI token;
    int depth = 0;
    bool directive = false;
    bool decided = false;      // the declaration's name was taken: the rest of it is passed over
    bool afterScope = false;   // a "::" (and perhaps a "~") ends the name so far
    bool inOperator = false;   // the name is an operator function's
    std::string name;
    size_t scopeEnd = std::string::npos;   // the last "::" of the name before "operator"
    std::string found;
    const auto reset = [&] {
        decided = afterScope = inOperator = false;
        name.clear();
        scopeEnd = std::string::npos;
    };
    const auto decide = [&] {
        decided = true;
        if (scopeEnd == std::string::npos || !found.empty()) return;
        std::string owner = name.substr(0, scopeEnd);
        if (owner.compare(0, 2, "::") == 0) owner.erase(0, 2);
        std::string member = name.compare(0, 2, "::") == 0 ? name.substr(2) : name;
        if (!owner.empty() && outside(owner)) found = member;
    };
    for (;;) {
        const TokenClass c = scanner.ScanToken(token);
        if (c == TokEnd || !found.empty()) break;
        const std::string t(token.GetStr(), token.Length());
        if (c == TokSpace || c == TokComment || c == TokMarker || c == TokEndMarker || c == TokUserEntry) {
            if (directive && (t.find('\n') != std::string::npos || t.compare(0, 2, "//") == 0)) directive = false;
            continue;
        }
        if (directive) continue;
        if (c == TokHash) {
            directive = true;
            continue;
        }
        const bool opener = c == TokLParen || c == TokLBrace || c == TokLBracket;
        const bool closer = c == TokRParen || c == TokRBrace || c == TokRBracket;
        if (depth == 0 && !decided && inOperator && (c == TokLParen || c == TokLBracket)) {
            // 'operator()', 'operator[]': the brackets belong to the name.
            const uint32_t at = scanner.GetPos();
            StringI next;
            if (scanner.ScanSignificantToken(next) == (c == TokLParen ? TokRParen : TokRBracket)) {
                name += c == TokLParen ? "()" : "[]";
                continue;
            }
            scanner.SetPos(at);
        }
        if (opener) {
            if (depth == 0 && !decided && c != TokLBracket) decide();
            ++depth;
            continue;
        }
        if (closer) {
            if (depth > 0 && --depth == 0 && c == TokRBrace) reset();
            continue;
        }
        if (depth > 0) continue;
        if (c == TokSemicolon) {
            if (!decided) decide();
            reset();
            continue;
        }
        if (decided) continue;
        if (c == TokWord) {
            if (!afterScope && !inOperator) {
                name.clear();
                scopeEnd = std::string::npos;
            }
            name += t;
            afterScope = false;
            if (t == "operator") inOperator = true;
            continue;
        }
        if (c == TokOperator) {
            if (inOperator) {
                name += t;
            } else if (t == "::") {
                scopeEnd = name.size();
                name += t;
                afterScope = true;
            } else if (t == "~" && afterScope) {
                name += t;
            } else if (t == "<") {
                SkipAngles(scanner);
            } else if (t == "=") {
                decide();
            } else {
                name.clear();
                scopeEnd = std::string::npos;
                afterScope = false;
            }
            continue;
        }
        name.clear();
        scopeEnd = std::string::npos;
        afterScope = false;
    }
    return found;
}

ModelClass* ClassInCopy(ObjectBase& copy, const ModelClass* cls) {
    return cls ? copy.FindClass(cls->GetQualifiedNameText()) : nullptr;
}

// The n-th item of the list that `same` accepts, where `item` is one of them
// in `list`; the same n-th in `other`.
template <class T, class List, class Same>
T* Corresponding(List& list, const T* item, List& other, Same same) {
    int32_t n = 0;
    bool found = false;
    for (T* at : list.template Items<T>()) {
        if (!same(at)) continue;
        ++n;
        if (at == item) {
            found = true;
            break;
        }
    }
    if (!found) return nullptr;
    for (T* at : other.template Items<T>())
        if (same(at) && --n == 0) return at;
    return nullptr;
}

// The same contents, an included module compared by its name.
bool SameContents(const ModuleElement& a, const ModuleElement& b) {
    if (a.GetKind() != ElementIncludeModule) return a.IsEqual(&b);
    const auto& includeA = static_cast<const IncludeModuleElement&>(a);
    const auto& includeB = static_cast<const IncludeModuleElement&>(b);
    const Module* moduleA = includeA.GetIncludedModule();
    const Module* moduleB = includeB.GetIncludedModule();
    return includeA.IsLibraryInclude() == includeB.IsLibraryInclude() && !moduleA == !moduleB &&
           (!moduleA || moduleA->GetName() == moduleB->GetName());
}

// The element of the copy's module that stands for the original (see
// FindElementInCopy), not yet checked for its kind and module.
ModuleElement* ElementInCopy(ObjectBase& copy, ModuleElement& original, Module& module, Module& copyModule) {
    const int kind = original.GetKind();
    switch (kind) {
    case ElementClassDeclaration: {
        ModelClass* cls = ClassInCopy(copy, static_cast<ClassDeclarationElement&>(original).GetClass());
        return cls ? &cls->GetDeclarationElement() : nullptr;
    }
    case ElementSlotDefinition: {
        Slot* slot = static_cast<SlotDefinitionElement&>(original).GetSlot();
        ModelClass* owner = slot ? slot->GetOwnerClass() : nullptr;
        ModelClass* cls = ClassInCopy(copy, owner);
        if (!cls) return nullptr;
        const int32_t place = owner->GetSlotList().GetPos(slot);
        if (place < 1 || place > cls->GetSlotList().Count()) return nullptr;
        auto* same = static_cast<Slot*>(cls->GetSlotList().GetObject(place));
        if (same->GetKind() != slot->GetKind() || same->GetName() != slot->GetName()) return nullptr;
        return &same->GetDefinitionElement();
    }
    case ElementInstanceDeclaration:
    case ElementInstanceDefinition: {
        Instance* instance = kind == ElementInstanceDeclaration
                                 ? static_cast<InstanceDeclarationElement&>(original).GetInstance()
                                 : static_cast<InstanceDefinitionElement&>(original).GetInstance();
        ModelClass* owner = instance ? instance->GetClass() : nullptr;
        ModelClass* cls = ClassInCopy(copy, owner);
        if (!cls) return nullptr;
        Instance* same = Corresponding(owner->GetInstanceList(), instance, cls->GetInstanceList(),
                                       [&](Instance* at) { return at->GetName() == instance->GetName(); });
        if (!same) return nullptr;
        if (kind == ElementInstanceDeclaration) return &same->GetDeclarationElement();
        return &same->GetDefinitionElement();
    }
    case ElementDatatype: {
        Datatype* datatype = static_cast<DatatypeElement&>(original).GetDatatype();
        ObjectBase* base = original.GetObjectBase();
        if (!datatype || !base || datatype->IsLocal()) return nullptr;
        Datatype* same = Corresponding(base->GetDatatypeList(), datatype, copy.GetDatatypeList(),
                                       [&](Datatype* at) { return at->GetName() == datatype->GetName(); });
        return same ? &same->GetModuleElement() : nullptr;
    }
    default: {
        // Elements of no model item come back in their order.
        ModuleElement* same = Corresponding(module.GetElements(), &original, copyModule.GetElements(),
                                            [kind](ModuleElement* at) { return at->GetKind() == kind; });
        return same && SameContents(original, *same) ? same : nullptr;
    }
    }
}

}  // namespace

ModuleElement* FindElementInCopy(ObjectBase& copy, ModuleElement& original) {
    Module* module = original.GetModule();
    Module* copyModule = module ? copy.FindModule(module->GetName().GetStr()) : nullptr;
    if (!copyModule) return nullptr;
    ModuleElement* element = ElementInCopy(copy, original, *module, *copyModule);
    if (!element || element->GetKind() != original.GetKind() || element->GetModule() != copyModule) return nullptr;
    return element;
}

Module* ParseIntoTemporaryModule(ObjectBase& base, const char* text) {
    auto* module = new Module(&base, StringI(ParserModuleName));
    ::ParseText(base, module, text);
    // The parser's state must not name the module once it is gone.
    base.currentModule = nullptr;
    base.currentFile = "";
    return module;
}

bool ReplaceWithParsed(BrowserNode& node, const String& text, Module& module, ModuleElement* oldElement,
                       Module* parsed) {
    // A text with something in it of which nothing was understood gives nothing.
    if (HasVisibleText(text) && parsed->GetElements().Count() == 0) return false;
    // The parse may have taken the element into the parsed module already.
    if (!module.GetElements().Contains(oldElement)) return true;
    return node.ReplaceElement(oldElement, parsed);
}

ApplyTrial TryApplyOnCopy(BrowserNode& node, ObjectBase& base, ModuleElement& oldElement, const String& text,
                          const char* renameTo) {
    ApplyTrial trial;
    String tooMany;
    std::unique_ptr<ObjectBase> copy = CopyObjectBase(base, &tooMany);
    if (!copy) {
        trial.untried = tooMany.IsEmpty() ? ApplyTrial::Untried::NoCopy : ApplyTrial::Untried::TooMany;
        trial.tooMany = tooMany.Std();
        return trial;
    }
    ModuleElement* element = FindElementInCopy(*copy, oldElement);
    if (!element) {
        trial.untried = ApplyTrial::Untried::NotInCopy;
        return trial;
    }
    Module* copyModule = element->GetModule();
    ModelClass* edited = element->GetKind() == ElementClassDeclaration
                             ? static_cast<ClassDeclarationElement*>(element)->GetClass()
                             : nullptr;
    Slot* editedSlot = element->GetKind() == ElementSlotDefinition
                           ? static_cast<SlotDefinitionElement*>(element)->GetSlot()
                           : nullptr;
    if (edited && renameTo) edited->SetName(renameTo);

    TrialWatch watch(*copy);
    copy->AddBrowser(&watch);
    Module* parsed = ParseIntoTemporaryModule(*copy, text.Std().c_str());
    bool declaresEdited = false;
    std::vector<ModelClass*> newClasses;
    for (ModuleElement* declared : parsed->GetElements().Items<ModuleElement>()) {
        if (declared->GetKind() == ElementClassDeclaration) {
            ModelClass* cls = static_cast<ClassDeclarationElement*>(declared)->GetClass();
            if (!cls) continue;
            if (cls == edited) {
                declaresEdited = true;
            } else if (!watch.HadClass(cls)) {
                newClasses.push_back(cls);
            } else if (!NestedIn(cls, edited)) {
                trial.takesOtherClass = true;
            }
        } else if (declared->GetKind() == ElementSlotDefinition) {
            Slot* slot = static_cast<SlotDefinitionElement*>(declared)->GetSlot();
            if (!slot || !trial.otherSlot.empty() || MayDefine(watch, *slot, edited, editedSlot)) continue;
            ModelClass* owner = slot->GetOwnerClass();
            trial.otherSlot = owner ? std::string(owner->GetQualifiedNameText()) + "::" : std::string();
            trial.otherSlot += slot->GetName().GetStr();
        }
    }
    // A method text that defines a member of another class, even one the
    // parse kept as written or left out (a class the user may not change).
    if (editedSlot && trial.otherSlot.empty() && editedSlot->GetOwnerClass()) {
        const std::string scope = editedSlot->GetOwnerClass()->GetQualifiedNameText();
        trial.otherSlot = MemberDefinedOutside(text.Std(), [&scope](const std::string& owner) { return owner != scope; });
    }
    // A class text the same, for a member of a class the object base had
    // that is neither the class nor one inside it.
    if (edited && trial.otherSlot.empty())
        trial.otherSlot = MemberDefinedOutside(text.Std(), [&](const std::string& owner) {
            ModelClass* cls = copy->FindClass(owner.c_str());
            return cls && cls != edited && !NestedIn(cls, edited) && watch.HadClass(cls);
        });
    // Every class the text adds has a name a class can carry.
    for (ModelClass* cls : copy->GetClassList().Items<ModelClass>()) {
        if (watch.HadClass(cls) || IsClassName(cls->GetOwnName().GetStr())) continue;
        trial.badClassName = cls->GetOwnName().GetStr();
        break;
    }
    // A class text that declares its class under a new name (and none under
    // the old) renames it; with more new classes it is not told which.
    if (edited && !declaresEdited && newClasses.empty() && DefinesUnnamedClass(text.Std())) {
        // A class text whose class lost its name: a new class of no name.
        trial.namesNewClass = true;
    } else if (edited && !declaresEdited && !newClasses.empty()) {
        trial.namesNewClass = true;
        for (ModelClass* cls : newClasses) {
            if (!trial.className.empty()) trial.className += ", ";
            trial.className += cls->GetName().GetStr();
        }
        trial.ambiguousRename = newClasses.size() > 1;
    }
    if (!trial.TakesOver())
        trial.applies = ReplaceWithParsed(node, text, *copyModule, element, parsed);
    copy->RemoveBrowser(&watch);
    trial.deletedSlots = watch.GetDeletedSlots();
    return trial;
}
