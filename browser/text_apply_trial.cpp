#include "browser/text_apply_trial.h"

#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "browser/browser_node.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/slot.h"
#include "objectbase/object_base_file.h"
#include "parser/source_import.h"

namespace {

constexpr const char* ParserModuleName = "InternalParserModule";

bool HasVisibleText(const String& text) {
    for (char c : text.Std())
        if (static_cast<unsigned char>(c) > ' ') return true;
    return false;
}

// Counts the slots that were in the object base when it was made and are
// deleted afterwards, one by one or with their class.
class DeletedSlots : public ObjectBaseWindow {
public:
    explicit DeletedSlots(ObjectBase& base) {
        for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) {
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
        auto found = slotsOf_.find(cls);
        if (found == slotsOf_.end()) return;
        for (const Slot* slot : found->second) Forget(slot);
        slotsOf_.erase(found);
    }
    int32_t GetCount() const { return count_; }

private:
    void Forget(const Slot* slot) {
        if (slots_.erase(slot)) ++count_;
    }
    std::unordered_set<const Slot*> slots_;
    std::map<const ModelClass*, std::vector<const Slot*>> slotsOf_;
    int32_t count_ = 0;
};

bool NestedIn(const ModelClass* cls, const ModelClass* outer) {
    if (!outer) return false;
    for (const ModelClass* at = cls->GetEnclosingClass(); at; at = at->GetEnclosingClass())
        if (at == outer) return true;
    return false;
}

}  // namespace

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
    Module* module = oldElement.GetModule();
    if (!module) return trial;
    std::unique_ptr<ObjectBase> copy = CopyObjectBase(base);
    if (!copy) return trial;
    // The element in the copy: at its place in the module of its name.
    Module* copyModule = copy->FindModule(module->GetName().GetStr());
    const int32_t place = module->GetElements().GetPos(&oldElement);
    if (!copyModule || place <= 0 || place > copyModule->GetElements().Count()) return trial;
    auto* element = static_cast<ModuleElement*>(copyModule->GetElements().GetObject(place));
    if (!element || element->GetKind() != oldElement.GetKind()) return trial;
    ModelClass* edited = element->GetKind() == ElementClassDeclaration
                             ? static_cast<ClassDeclarationElement*>(element)->GetClass()
                             : nullptr;
    if (edited && renameTo) edited->SetName(renameTo);
    trial.made = true;

    std::unordered_set<const ModelClass*> classesBefore;
    for (ModelClass* cls : copy->GetClassList().Items<ModelClass>()) classesBefore.insert(cls);
    DeletedSlots deleted(*copy);
    copy->AddBrowser(&deleted);
    Module* parsed = ParseIntoTemporaryModule(*copy, text.Std().c_str());
    bool first = true;
    for (ModuleElement* declared : parsed->GetElements().Items<ModuleElement>()) {
        if (declared->GetKind() != ElementClassDeclaration) continue;
        ModelClass* cls = static_cast<ClassDeclarationElement*>(declared)->GetClass();
        if (!cls) continue;
        if (!classesBefore.count(cls)) {
            // The class a class text gives stands in its place.
            if (first && edited) {
                trial.namesNewClass = true;
                trial.className = cls->GetName().GetStr();
            }
        } else if (cls != edited && !NestedIn(cls, edited)) {
            trial.takesOtherClass = true;
        }
        first = false;
    }
    if (!trial.takesOtherClass) trial.applies = ReplaceWithParsed(node, text, *copyModule, element, parsed);
    copy->RemoveBrowser(&deleted);
    trial.deletedSlots = deleted.GetCount();
    return trial;
}
