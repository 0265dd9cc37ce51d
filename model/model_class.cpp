// The class: construction and destruction, naming, the change protocol, the
// module placement, the lookups and the class record of the object base file.
#include "model/model_class.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "cpptext/text_utils.h"
#include "foundation/file_primitives.h"
#include "model/class_types.h"
#include "model/class_walk.h"
#include "model/file_version.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_hooks.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/slot.h"

// ---------------------------------------------------------------------------
// Construction and destruction

ModelClass::ModelClass(ObjectBase* base) : ModelClass(base, nullptr) {}

// The object base's defaults come first and the name last. A new class has an empty name_, so
// EnterNameIndex turns it away and the class stays out of the name index until SetName or
// SetEnclosingSlot gives it a name.
ModelClass::ModelClass(ObjectBase* base, Slot* enclosingSlot)
    : enclosingSlot_(enclosingSlot), objectBase_(base), declarationElement_(this, nullptr) {
    if (base) {
        comment_ = base->GetDefaultClassComment();
        implementationComment_ = base->GetDefaultClassImplComment();
        classType_ = base->GetDefaultClassType();
        base->TouchClasses();
    }
    UpdateQualifiedName();
}

// While the whole object base is being destroyed, neighbouring classes may already be gone. Code
// that would notify others or follow links into other classes asks this first.
bool ModelClass::IsClosing() const { return objectBase_ && objectBase_->IsBeingDestroyed(); }

// The member is cleared before the window goes, so code that runs during DiscardWindow already
// finds a null pointer.
void ModelClass::DeleteDialog(ObjectBaseWindow*& dialog) {
    ObjectBaseWindow* open = dialog;
    dialog = nullptr;
    DiscardWindow(open);
}

// The order matters: closing is read once at the start, and dying_ is set before the teardown so
// that Changed, SlotChanged and UpdateAbstractFlag do not announce or recompute a half-destroyed
// class. The hierarchy is detached while the slots still exist, then slots, window, instances and
// view records go.
ModelClass::~ModelClass() {
    const bool closing = IsClosing();
    dying_ = true;
    // The index holds a bare pointer to this class, so the entry must go before the object does.
    LeaveNameIndex();
    DeleteDialog(infoDialog_);
    DeleteDialog(editDialog_);
    declarationElement_.SetModule(nullptr);

    // A nested class takes its enclosing slot with it. Both pointers are cut before the delete, so
    // the slot no longer names this class when its own destruction starts. GetEnclosingClass
    // returns null from here on.
    if (Slot* slot = enclosingSlot_) {
        enclosingSlot_ = nullptr;
        slot->SetNestedClass(nullptr);
        delete slot;
    }

    if (objectBase_) {
        if (!closing) {
            // Listeners are told while the class is still in the class list and still has its
            // slots, links and instances.
            objectBase_->NotifyClassChanged(this, true);
            if (auto& hook = GetModelHooks().removeClassFromViews) hook(objectBase_, this);
            if (auto& hook = GetModelHooks().onClassRemoved) hook(objectBase_, this);
            objectBase_->SetModified();
        }
        // Even while the object base goes, the class must leave the lists that
        // would otherwise delete it a second time.
        IndexedList& classes = objectBase_->GetClassList();
        if (classes.Seek(this)) classes.RemoveCurrent();
        IndexedRefList& created = objectBase_->GetCreatedClassList();
        if (created.Seek(this)) created.RemoveCurrent();
    }

    DetachFromHierarchy();
    // The class has just left the class list, so this pass visits the other classes and not the
    // slots about to be deleted below.
    if (!closing) DetachReferencesToThis();

    while (slots_.First()) delete slots_.RemoveCurrent();
    DeleteDialog(classWindow_);
    while (instances_.First()) {
        auto* instance = static_cast<Instance*>(instances_.RemoveCurrent());
        // The back pointer is cleared before the delete, so the instance does not refer to a
        // half-destroyed class while it goes.
        instance->SetClass(nullptr);
        delete instance;
    }
    viewRecords_.DeleteAll();
}

// Each edge is stored twice, as a superclass link in the derived class and a subclass link in the
// base. This empties both lists of this class and deletes the matching half in the neighbour,
// which it finds by asking for the link that leads back here. During closing the neighbours are
// not touched.
void ModelClass::DetachFromHierarchy() {
    const bool closing = IsClosing();
    // Both halves of every inheritance edge go: a link left in the other
    // class would name a class that no longer exists.
    while (superclassLinks_.First()) {
        // The link leaves the list before it is deleted, and its class pointer is read in between,
        // since the link is needed to find the mirror.
        auto* link = static_cast<InheritanceLink*>(superclassLinks_.RemoveCurrent());
        ModelClass* super = link->GetClass();
        if (!closing && super) {
            InheritanceLink* mirror = super->FindSubclassLink(this);
            if (mirror && super->subclassLinks_.Seek(mirror)) super->subclassLinks_.DeleteCurrent();
        }
        delete link;
    }
    while (subclassLinks_.First()) {
        auto* link = static_cast<InheritanceLink*>(subclassLinks_.RemoveCurrent());
        ModelClass* sub = link->GetClass();
        delete link;
        if (closing || !sub) continue;
        InheritanceLink* mirror = sub->FindSuperclassLink(this);
        if (mirror && sub->superclassLinks_.Seek(mirror)) sub->superclassLinks_.DeleteCurrent();
        // The former subclass has lost inherited members, so its window and those below it are
        // refreshed. A null slot does not make SlotChanged recompute the abstract flag, hence the
        // separate call. Both must follow the removal of the mirror link, or the pure virtual
        // methods of this class would still be counted.
        sub->SlotChanged(nullptr, false);
        sub->UpdateAbstractFlag();
    }
}

// Clears the value class of slots in other classes that are typed by this class. It costs a pass
// over the slots of the whole class list.
void ModelClass::DetachReferencesToThis() {
    if (!objectBase_) return;
    for (ModelClass* cls : objectBase_->GetClassList().Items<ModelClass>()) {
        for (Slot* slot : cls->slots_.Items<Slot>()) {
            // Read the field itself: the class has already left the class list.
            if (slot->GetValueClassUnchecked() == this) slot->SetValueClass(nullptr);
        }
    }
}

// ---------------------------------------------------------------------------
// Naming

void ModelClass::EnterNameIndex() {
    // An unnamed class is in no index, also when nested.
    if (!objectBase_ || name_.IsEmpty()) return;
    // The key is the qualified name, so a nested class is entered as "Outer::Inner" and not as
    // "Inner".
    objectBase_->GetClassHash().Enter(static_cast<void*>(this), qualifiedName_.GetStr());
    inNameIndex_ = true;
}

// inNameIndex_ records whether an entry exists, so a second call, or one for an unnamed class,
// does nothing.
void ModelClass::LeaveNameIndex() {
    if (!inNameIndex_) return;
    if (objectBase_) objectBase_->GetClassHash().Remove(static_cast<void*>(this));
    inNameIndex_ = false;
}

// Rebuilds the qualified name from the enclosing class's stored one: outer "A::B" and name "C"
// give "A::B::C". The outer class must therefore be up to date first. The old entry leaves the
// index before qualifiedName_ changes, and the new one is entered afterwards.
void ModelClass::UpdateQualifiedName() {
    ModelClass* outer = GetEnclosingClass();
    StringI nested;
    if (outer) {
        nested = outer->GetQualifiedName();
        nested += "::";
        nested += name_;
    }
    const StringI& qualified = outer ? nested : name_;
    // The same name again: the class only becomes the latest of its name.
    if (inNameIndex_ && objectBase_ && !name_.IsEmpty() && qualifiedName_ == qualified) {
        objectBase_->GetClassHash().Requeue(this);
        return;
    }
    LeaveNameIndex();
    qualifiedName_ = qualified;
    EnterNameIndex();
}

ModelClass* ModelClass::GetEnclosingClass() const {
    return enclosingSlot_ ? enclosingSlot_->GetOwnerClass() : nullptr;
}

// For a nested class the slot's name is the one that counts; name_ is a copy kept for building the
// qualified name.
StringI ModelClass::GetName() const { return enclosingSlot_ ? enclosingSlot_->GetName() : name_; }

// Sets the name here and in the enclosing slot, then rebuilds the qualified names from this class
// downwards. The walk guard makes a call that leads back to this class during the renaming return
// at once.
void ModelClass::SetName(const StringI& name) {
    ClassWalk walk(this, WalkNaming);
    if (!walk.Entered()) return;
    const bool hadName = !name_.IsEmpty();
    name_ = name;
    if (enclosingSlot_) enclosingSlot_->SetName(name);
    // Only the first naming of a top-level class places it in a module. "Shape" goes into "Shape
    // header", which is looked up first and otherwise made from the default module. Later
    // renamings keep the module they find, and without a default module the class stays unplaced.
    if (!hadName && !name.IsEmpty() && !IsNested() && objectBase_ && !GetHeaderModule(false)) {
        StringI moduleName(name);
        moduleName += " header";
        Module* module = objectBase_->FindModule(moduleName.GetStr());
        if (!module) {
            if (Module* pattern = objectBase_->GetDefaultModule()) {
                module = new (std::nothrow) Module(*pattern, moduleName);
                if (module) {
                    module->SetHeader(true);
                    module->SetFileName(module->MakeDefaultFileName().GetStr());
                }
            }
        }
        if (module) declarationElement_.SetModule(module);
    }
    UpdateQualifiedName();
    // Giving each nested class its own name again looks idle, but it rebuilds the qualified name:
    // after A becomes X, "A::B" becomes "X::B", and the call recurses into deeper levels. It must
    // come after UpdateQualifiedName, because the nested class reads this class's new qualified
    // name.
    for (Slot* slot : slots_.Items<Slot>()) {
        if (slot->GetKind() != SlotNestedClass) continue;
        if (ModelClass* nested = slot->GetNestedClass()) nested->SetName(nested->GetName());
    }
}

// Nesting takes the class out of its own header module and adopts the slot's name. A null slot
// recomputes the qualified name only when it ends the pending state; otherwise the old qualified
// name and its index entry stay.
void ModelClass::SetEnclosingSlot(Slot* slot) {
    const bool wasPending = enclosingPending_;
    enclosingSlot_ = slot;
    enclosingPending_ = false;
    if (slot) {
        declarationElement_.SetModule(nullptr);
        name_ = slot->GetName();
    }
    if (slot || wasPending) UpdateQualifiedName();
}

// Marks a class that will be nested but whose slot is not yet known. Until SetEnclosingSlot ends
// this state, the qualified name is the plain name and GetSourceModule makes no module.
void ModelClass::SetEnclosingSlotPending() {
    enclosingSlot_ = nullptr;
    enclosingPending_ = true;
    declarationElement_.SetModule(nullptr);
    UpdateQualifiedName();
}

// ---------------------------------------------------------------------------
// Change protocol

bool ModelClass::MayModify() const {
    // The container decides together with the class's own stamp: the header module if there is
    // one, else the enclosing slot. A class with neither depends on its stamp alone.
    if (Module* module = declarationElement_.GetModule()) return module->MayModify() && ElementStamp::MayModify();
    if (enclosingSlot_) return enclosingSlot_->MayModify() && ElementStamp::MayModify();
    return ElementStamp::MayModify();
}

// The stamp and the declaration element are marked in every case. The object base is told only
// when neither it nor this class is going away; without notifyObjectBase it is still marked
// modified, but windows and listeners hear nothing.
void ModelClass::Changed(bool notifyObjectBase) {
    Touch();
    if (objectBase_ && !IsClosing() && !dying_) {
        if (notifyObjectBase) {
            objectBase_->UpdateWindows(0, this, nullptr);
            objectBase_->NotifyClassChanged(this, false);
        }
        objectBase_->SetModified();
        objectBase_->TouchClasses();
    }
    declarationElement_.MarkChanged();
}

// Passes a slot change down to the subclasses, since they show inherited members too. The walk
// guard turns back a repeated entry, so a ring of inheritance links cannot recurse without end.
void ModelClass::SlotChanged(Slot* slot, bool removed) {
    if (IsClosing() || dying_) return;
    ClassWalk walk(this, WalkSlotChanged);
    if (!walk.Entered()) return;
    if (classWindow_) classWindow_->UpdateSlot(this, slot, removed);
    for (InheritanceLink* link : subclassLinks_.Items<InheritanceLink>()) {
        ModelClass* sub = link->GetClass();
        if (sub) sub->SlotChanged(slot, removed);
    }
    // Only methods can be pure virtual or implement one, so other slot kinds leave the abstract
    // flag alone.
    if (slot && slot->GetKind() == SlotMethod) UpdateAbstractFlag();
}

// ---------------------------------------------------------------------------
// Abstract flag

namespace {

// Makes return types comparable despite different spacing: "char *" and "char*" both become
// "char*". Tabs and line ends are kept.
StringI WithoutBlanks(const StringI& text) {
    StringI result;
    for (const char* p = text.GetStr(); *p; ++p)
        if (*p != ' ') result += *p;
    return result;
}

}  // namespace

// Works from the bases down on one shared list. The superclasses add their open pure virtual
// methods, this class strikes out those it implements, then adds its own pure ones. With a pure
// f() in Base and an ordinary f() in Derived, the list holds f after Base and is empty after
// Derived, so Derived is not abstract.
bool ModelClass::CollectUnimplementedPureVirtuals(IndexedRefList& list) {
    ClassWalk walk(this, WalkPureVirtuals);
    // On a repeated entry nothing is added or struck out; the answer reflects what the list holds
    // so far.
    if (!walk.Entered()) return list.Count() > 0;
    for (InheritanceLink* link : superclassLinks_.Items<InheritanceLink>()) {
        ModelClass* super = link->GetClass();
        if (super) super->CollectUnimplementedPureVirtuals(list);
    }
    for (Slot* method : list.Items<Slot>()) {
        StringI returnType = WithoutBlanks(method->GetReturnType());
        for (Slot* own : slots_.Items<Slot>()) {
            // An implementation must agree in name, kind, parameter types and return type and must
            // not be pure itself. A method redeclared as pure leaves the inherited entry in the
            // list.
            if (own->GetName() == method->GetName() && own->GetKind() == method->GetKind() &&
                own->HasSameParameterTypes(method->GetParameterList()) &&
                WithoutBlanks(own->GetReturnType()) == returnType && !own->IsPureVirtual()) {
                list.Remove(method);
                break;
            }
        }
    }
    for (Slot* own : slots_.Items<Slot>()) {
        // A method met twice (two ways up to one base class) is listed once.
        if (own->IsPureVirtual() && !list.GetPos(own)) list.Append(own);
    }
    return list.Count() > 0;
}

void ModelClass::UpdateAbstractFlag() {
    if (!objectBase_ || IsClosing() || dying_) return;
    // Terminates without a guard: it goes on down only where a flag changed.
    const bool old = abstract_;
    IndexedRefList list;
    abstract_ = CollectUnimplementedPureVirtuals(list);
    if (abstract_ == old) return;
    objectBase_->UpdateWindows(0, this, nullptr);
    for (InheritanceLink* link : subclassLinks_.Items<InheritanceLink>()) {
        ModelClass* sub = link->GetClass();
        if (sub) sub->UpdateAbstractFlag();
    }
}

// ---------------------------------------------------------------------------
// Modules

Module* ModelClass::GetHeaderModule(bool outermost) const {
    // A nested class has no header module of its own, so callers who want the module that really
    // holds its declaration pass outermost as true.
    const ModelClass* cls = this;
    if (outermost) {
        // Nesting is finite; the bound guards a damaged model.
        for (int depth = 0; depth < 1000; ++depth) {
            ModelClass* outer = cls->GetEnclosingClass();
            if (!outer) break;
            cls = outer;
        }
    }
    return cls->declarationElement_.GetModule();
}

// Keeps the rule that a nested class is placed through its outermost class: whatever module is
// passed for it, none is stored.
void ModelClass::SetHeaderModule(Module* module) {
    if (IsNested()) {
        declarationElement_.SetModule(nullptr);
        return;
    }
    declarationElement_.SetModule(module);
}

void ModelClass::MoveDeclaration(Module* module) {
    if (IsNested()) return;
    declarationElement_.MoveToEnd(module);
}

// Without create this merely reports the stored module. With it, a nested class takes over the
// source module of its enclosing class, which is made on the way if needed, so the nested levels
// end up sharing one. A top-level class "Shape" gets a new "Shape source" copied from the default
// module.
Module* ModelClass::GetSourceModule(bool create) {
    if (sourceModule_ || !create || !objectBase_) return sourceModule_;
    if (enclosingSlot_) {
        ModelClass* outer = GetEnclosingClass();
        ClassWalk walk(this, WalkSourceModule);
        if (outer && walk.Entered()) {
            sourceModule_ = outer->GetSourceModule(true);
            NoteClassSourceModuleChange();
        }
        return sourceModule_;
    }
    // The enclosing class is still unknown, and a module made now would belong to a class that is
    // about to be nested.
    if (enclosingPending_) return nullptr;
    Module* pattern = objectBase_->GetDefaultModule();
    if (!pattern) return nullptr;
    StringI moduleName(name_);
    moduleName += " source";
    Module* module = new (std::nothrow) Module(*pattern, moduleName);
    if (!module) return nullptr;
    module->SetFileName(module->MakeDefaultFileName().GetStr());
    sourceModule_ = module;
    NoteClassSourceModuleChange();
    return module;
}

void ModelClass::SetSourceModule(Module* module) {
    // An ordinary class may not use its header module as source module, and such a request is
    // ignored. A template may, as its method bodies can live in the header. Null passes and clears
    // the module.
    if (!template_ && module && module == GetHeaderModule(false)) return;
    sourceModule_ = module;
    NoteClassSourceModuleChange();
}

// Drops the pointers this class holds to the module as source module and in its include slots.
void ModelClass::ForgetModule(Module* module) {
    if (!module) return;
    if (sourceModule_ == module) {
        sourceModule_ = nullptr;
        NoteClassSourceModuleChange();
    }
    for (Slot* slot : slots_.Items<Slot>()) {
        if (slot->GetIncludeModule() == module) slot->SetIncludeModule(nullptr);
    }
}

// A module found by name is returned as it is; the header flag is applied only to a newly made
// one. The result is null without an object base, or when nothing is found and there is no default
// module to copy.
Module* ModelClass::FindOrMakeModule(const StringI& name, bool header) {
    if (!objectBase_) return nullptr;
    if (Module* module = objectBase_->FindModule(name.GetStr())) return module;
    Module* pattern = objectBase_->GetDefaultModule();
    if (!pattern) return nullptr;
    Module* module = new (std::nothrow) Module(*pattern, name);
    if (module) module->SetHeader(header);
    return module;
}

// ---------------------------------------------------------------------------
// Lookups

Slot* ModelClass::FindMethod(const char* name) {
    // With overloads, the first one in slot order wins; FindMethodBySignature tells them apart.
    for (Slot* slot : slots_.Items<Slot>()) {
        if (slot->GetKind() == SlotMethod && name && slot->GetName() == name) return slot;
    }
    return nullptr;
}

// Constness is part of the match, so f() and f() const are different methods here, while the
// return type plays no part.
Slot* ModelClass::FindMethodBySignature(const char* name, const MethodSignature& signature, bool isConst) {
    for (Slot* slot : slots_.Items<Slot>()) {
        if (slot->GetKind() == SlotMethod && slot->IsConst() == isConst && name && slot->GetName() == name &&
            slot->HasSameParameterTypes(signature))
            return slot;
    }
    return nullptr;
}

// Everything that is neither a method nor a nested class counts, so slots of special kinds can be
// found by name as well.
Slot* ModelClass::FindDataSlot(const char* name) {
    for (Slot* slot : slots_.Items<Slot>()) {
        uint32_t kind = slot->GetKind();
        if (kind != SlotMethod && kind != SlotNestedClass && name && slot->GetName() == name) return slot;
    }
    return nullptr;
}

namespace {

Slot* FirstSlotOfKind(IndexedList& slots, uint32_t kind) {
    for (Slot* slot : slots.Items<Slot>()) {
        if (slot->GetKind() == kind) return slot;
    }
    return nullptr;
}

}  // namespace

Slot* ModelClass::FindAfxMsgBeginSlot() { return FirstSlotOfKind(slots_, SlotAfxMsgBegin); }
Slot* ModelClass::FindAfxMsgEndSlot() { return FirstSlotOfKind(slots_, SlotAfxMsgEnd); }

Slot* ModelClass::FindIncludeSlot(Module* module) {
    for (Slot* slot : slots_.Items<Slot>()) {
        if (slot->GetKind() == SlotInclude && slot->GetIncludeModule() == module) return slot;
    }
    return nullptr;
}

Slot* ModelClass::FindNestedClassSlot(ModelClass* cls) {
    for (Slot* slot : slots_.Items<Slot>()) {
        if (slot->GetKind() == SlotNestedClass && slot->GetNestedClass() == cls) return slot;
    }
    return nullptr;
}

// A type can be declared by a nested class slot, by a datatype slot, or inside the free text of a
// user entry, which has to be searched for the word.
bool ModelClass::DeclaresNestedType(const char* word) {
    if (!word || !*word) return false;
    for (Slot* member : slots_.Items<Slot>()) {
        if ((member->GetKind() == SlotNestedClass || member->GetKind() == SlotDatatype) && member->GetName() == word)
            return true;
        if (member->GetKind() == SlotUserEntry && DeclaresTypeName(member->GetUserEntryText().GetStr(), word)) return true;
    }
    return false;
}

// Searches from the inside outwards, so an inner declaration hides an outer one of the same name.
// Base classes are not consulted.
ModelClass* ModelClass::FindTypeDeclaringClass(const char* word) {
    for (ModelClass* cls = this; cls; cls = cls->GetEnclosingClass())
        if (cls->DeclaresNestedType(word)) return cls;
    return nullptr;
}

// Gathers direct and indirect bases with a stack instead of recursion. The seen list stops
// repeated work on shared bases and rings. skipDirect filters only the links of this class, not
// those further up. unheld is only ever set to true, so the caller must initialise it.
std::vector<ModelClass*> ModelClass::GetHeldBases(bool* unheld,
                                                 const std::function<bool(InheritanceLink*)>& skipDirect) {
    std::vector<ModelClass*> bases, pending{this}, seen;
    while (!pending.empty()) {
        ModelClass* cls = pending.back();
        pending.pop_back();
        if (std::find(seen.begin(), seen.end(), cls) != seen.end()) continue;
        seen.push_back(cls);
        for (InheritanceLink* link : cls->GetSuperclassLinks().Items<InheritanceLink>()) {
            ModelClass* super = link->GetClass();
            if (!super || (cls == this && skipDirect && skipDirect(link))) continue;
            if (super->IsLibraryClass()) {
                // 'ns::Base': made on the fly with 'ns' around it.
                bool scoped = super->GetEnclosingClass() != nullptr;
                // One enclosing class that is not a library class is enough to rule out the
                // replacement.
                for (ModelClass* around = super->GetEnclosingClass(); around; around = around->GetEnclosingClass())
                    scoped = scoped && around->IsLibraryClass();
                ModelClass* held = scoped && super->GetObjectBase()
                                       ? super->GetObjectBase()->FindClass(super->GetOwnName().GetStr())
                                       : nullptr;
                // No usable class was found. The base is reported through unheld and the search
                // does not go on above it.
                if (!held || held->IsLibraryClass()) {
                    if (unheld) *unheld = true;
                    continue;
                }
                super = held;
            }
            if (std::find(bases.begin(), bases.end(), super) == bases.end()) bases.push_back(super);
            pending.push_back(super);
        }
    }
    return bases;
}

bool ModelClass::DeclaresTypeThroughBases(const char* word) {
    if (DeclaresNestedType(word)) return true;
    for (ModelClass* base : GetHeldBases())
        if (base->DeclaresNestedType(word)) return true;
    return false;
}

// Finds a base that can be written by its short name although its full name is longer: the word
// "Base" finds "ns::Base" but not a top-level "Base". Links with template parameters are neither
// matched nor followed upwards.
ModelClass* ModelClass::FindQualifiedBaseByOwnName(const char* word) {
    std::vector<ModelClass*> pending{this}, seen;
    while (!pending.empty()) {
        ModelClass* cls = pending.back();
        pending.pop_back();
        if (std::find(seen.begin(), seen.end(), cls) != seen.end()) continue;
        seen.push_back(cls);
        for (InheritanceLink* link : cls->GetSuperclassLinks().Items<InheritanceLink>()) {
            ModelClass* super = link->GetClass();
            if (!super || !link->GetTemplateParameters().IsEmpty()) continue;
            if (super->GetOwnName() == word && std::strcmp(super->GetQualifiedNameText(), word) != 0) return super;
            pending.push_back(super);
        }
    }
    return nullptr;
}

bool ModelClass::IsInTemplate() const {
    for (const ModelClass* cls = this; cls; cls = cls->GetEnclosingClass())
        if (cls->IsTemplate()) return true;
    return false;
}

namespace {

// Spells the class with template arguments at each template level, outermost first. For a template
// Outer with argument T around a template Inner with argument U, the result is "Outer< T >::Inner<
// U >", or as a type "Outer< T >::template Inner< U >". A class in no template gets its plain
// qualified name.
std::string InstanceName(const ModelClass& last, bool asType) {
    if (!last.IsInTemplate()) return last.GetQualifiedNameText();
    std::vector<const ModelClass*> chain;
    for (const ModelClass* cls = &last; cls; cls = cls->GetEnclosingClass()) chain.insert(chain.begin(), cls);
    std::string text;
    bool dependent = false;
    for (const ModelClass* cls : chain) {
        if (text.empty()) text = cls->GetQualifiedNameText();
        else text += std::string(asType && dependent && cls->IsTemplate() ? "::template " : "::") + cls->GetOwnName().GetStr();
        if (cls->IsTemplate()) text += std::string("< ") + cls->GetTemplateArgumentList().GetStr() + " >";
        // Updated after the level's text is written, so "template" appears only behind an
        // enclosing template and not before the first one.
        dependent = dependent || cls->IsTemplate();
    }
    return text;
}

}  // namespace

std::string ModelClass::GetInstanceName() const { return InstanceName(*this, false); }

std::string ModelClass::GetInstanceTypeName() const { return InstanceName(*this, true); }

// C++ demands "typename" before a type named through a dependent class: a template Box with
// argument T gives "typename Box< T >::", an ordinary class Box gives "Box::".
std::string ModelClass::GetNestedTypePrefix() const {
    return IsInTemplate() ? "typename " + GetInstanceTypeName() + "::" : std::string(GetQualifiedNameText()) + "::";
}

Instance* ModelClass::FindInstance(const char* name) {
    for (Instance* instance : instances_.Items<Instance>()) {
        if (Instance* found = InstanceHasName(instance, name)) return found;
    }
    return nullptr;
}

// Together with FindSubclassLink this finds the two halves of an inheritance edge, each in the
// list of one of the two classes.
InheritanceLink* ModelClass::FindSuperclassLink(const ModelClass* cls) {
    for (InheritanceLink* link : superclassLinks_.Items<InheritanceLink>()) {
        if (LinkLeadsToClass(link, cls)) return link;
    }
    return nullptr;
}

InheritanceLink* ModelClass::FindSubclassLink(const ModelClass* cls) {
    for (InheritanceLink* link : subclassLinks_.Items<InheritanceLink>()) {
        if (LinkLeadsToClass(link, cls)) return link;
    }
    return nullptr;
}

ClassViewRecord* ModelClass::FindViewRecord(View* view) {
    for (ClassViewRecord* record : viewRecords_.Items<ClassViewRecord>())
        if (record->GetView() == view) return record;
    return nullptr;
}

// A slot that is not in this class's list is left alone. The slot leaves the list before its
// deletion, so the list does not hold a dying slot.
void ModelClass::DeleteSlot(Slot* slot) {
    if (!slot || !slots_.Seek(slot)) return;
    slots_.RemoveCurrent();
    delete slot;
}

// Puts the instance in front of the first one that has to follow it, or at the end. Despite its
// name, InstanceSortsBefore(a, b) is used here as "b belongs before a"; KeepInstanceInOrder relies
// on the same reading.
void ModelClass::AddInstance(Instance* instance) {
    if (!instance) return;
    instance->SetClass(this);
    if (instances_.First()) {
        do {
            if (InstanceSortsBefore(static_cast<Instance*>(instances_.Current()), instance)) {
                instances_.Insert(instance);
                return;
            }
        } while (instances_.Next());
    }
    instances_.Append(instance);
}

std::vector<ElementRef<Instance>> ModelClass::InstanceRefs() const {
    std::vector<ElementRef<Instance>> refs;
    refs.reserve(static_cast<size_t>(instances_.Count()));
    for (Instance* instance : instances_.Items<Instance>()) refs.emplace_back(instance);
    return refs;
}

// Moves an instance whose sort position may have changed. It compares the instance with its two
// neighbours, which is enough if the rest of the list is in order; at either end the missing
// neighbour is passed as null.
void ModelClass::KeepInstanceInOrder(Instance* instance) {
    if (!instance || !instances_.Seek(instance)) return;
    auto* previous = instances_.Prev() ? static_cast<Instance*>(instances_.Current()) : nullptr;
    // Prev has moved the list's current position, so the instance must be sought again before
    // Next.
    instances_.Seek(instance);
    auto* next = instances_.Next() ? static_cast<Instance*>(instances_.Current()) : nullptr;
    if (!InstanceSortsBefore(previous, instance) && !InstanceSortsBefore(instance, next)) return;
    instances_.Remove(instance);
    AddInstance(instance);
}

// ---------------------------------------------------------------------------
// Plain copies into buffers

void ModelClass::CopyComment(char* buffer, size_t size) const {
    // With a null buffer or a size of 0 nothing is written, not even a terminator.
    if (buffer && size) CopyCString(buffer, comment_.GetStr(), size);
}

void ModelClass::CopyImplementationComment(char* buffer, size_t size) const {
    if (buffer && size) CopyCString(buffer, implementationComment_.GetStr(), size);
}

// ---------------------------------------------------------------------------
// The class record of the object base file

namespace {

// File names of old records were read into buffers of this size.
constexpr size_t OldFileNameSize = 128;


}  // namespace

// The field order must agree with the newest branches of Read. Modules and the class type are
// stored by name, so a rename between writing and reading would break the connection. The class's
// own name is not part of this record.
void ModelClass::Write(FILE* file) const {
    StoreStringI(file, comment_);
    StoreStringI(file, ModuleNameOf(declarationElement_.GetModule()));
    StoreStringI(file, ModuleNameOf(sourceModule_));
    StoreShort(file, persistence_);
    StoreBool(file, libraryClass_);
    ElementStamp::Write(file);
    StoreBool(file, template_);
    StoreStringI(file, templateParameters_);
    StoreStringI(file, classType_ ? classType_->GetName() : StringI());
    StoreStringI(file, implementationComment_);
    StoreBool(file, showSlots_);
    StoreBool(file, hideSubclasses_);
    StoreShort(file, abstract_ ? 1 : 0);
    StoreStringI(file, modifier_);
    StoreStringI(file, sqlTableConstraints_);
}

// Consumes the fields in the order the given version wrote them; skipping one would shift
// everything after it. The class must already be named, as the older branches derive module names
// from it, and the modules and class types must already be in the object base to be found.
void ModelClass::Read(FILE* file, const FileFormat& format) {
    const int32_t version = format.version;
    LoadStringI(file, comment_);
    if (version >= 10 && version <= 24) {
        // These records hold file names instead of module names. The modules are therefore found
        // or made from the class name, "Shape header" and "Shape source", and then receive the two
        // file names.
        StringI base = GetName();
        if (!GetHeaderModule(false) && !IsNested()) {
            StringI name(base);
            name += " header";
            if (Module* module = FindOrMakeModule(name, true)) declarationElement_.SetModule(module);
        }
        if (!sourceModule_) {
            StringI name(base);
            name += " source";
            sourceModule_ = FindOrMakeModule(name, false);
            NoteClassSourceModuleChange();
        }
        char headerFile[OldFileNameSize] = "";
        char sourceFile[OldFileNameSize] = "";
        LoadCStr(file, headerFile, sizeof headerFile);
        LoadCStr(file, sourceFile, sizeof sourceFile);
        if (Module* header = declarationElement_.GetModule()) header->SetFileName(headerFile);
        if (sourceModule_) sourceModule_->SetFileName(sourceFile);
    } else if (version >= 25 && version <= 35) {
        StringI stored;
        LoadStringI(file, stored);
        // The stored string lacks the suffix, so it is added before the lookup. The source module
        // is looked up by the class's own name instead. This branch makes no modules, so one that
        // is not found stays null.
        stored += " header";
        Module* header = objectBase_ ? objectBase_->FindModule(stored.GetStr()) : nullptr;
        SetHeaderModule(header);
        StringI sourceName = GetName();
        sourceName += " source";
        sourceModule_ = objectBase_ ? objectBase_->FindModule(sourceName.GetStr()) : nullptr;
        NoteClassSourceModuleChange();
        // These strings have no use any more but must be read to reach the fields behind them.
        StringI dropped;
        LoadStringI(file, dropped);
        LoadStringI(file, dropped);
        int16_t persistence = 0;
        LoadShort(file, persistence);
        // The value is read as signed 16 bits and turned back into the unsigned field, so a stored
        // 65535 arrives as -1 and ends as 65535 again.
        persistence_ = static_cast<uint16_t>(persistence);
        LoadStringI(file, dropped);
        LoadBool(file, libraryClass_);
    } else if (version >= 36) {
        // The module names are looked up where they lie in the stream.
        StringI spare;
        // Both calls are handed the same spare string, so the header name is used up in its lookup
        // before the source name is loaded. An empty name means no module.
        const char* headerName = LoadTextInPlace(file, spare);
        SetHeaderModule(objectBase_ && *headerName ? objectBase_->FindModule(headerName) : nullptr);
        const char* sourceName = LoadTextInPlace(file, spare);
        sourceModule_ = objectBase_ && *sourceName ? objectBase_->FindModule(sourceName) : nullptr;
        NoteClassSourceModuleChange();
        int16_t persistence = 0;
        LoadShort(file, persistence);
        persistence_ = static_cast<uint16_t>(persistence);
        LoadBool(file, libraryClass_);
    }
    if (version <= 24) {
        // These versions have no library flag in the class record; the flag the class already has
        // is passed on to its header module.
        if (Module* header = declarationElement_.GetModule()) header->SetLibrary(libraryClass_);
    }
    ElementStamp::Read(file);
    if (version >= 19) {
        LoadBool(file, template_);
        LoadStringI(file, templateParameters_);
        StringI spare;
        const char* typeName = LoadTextInPlace(file, spare);
        ClassTypeRecord* type = objectBase_ ? objectBase_->FindClassType(typeName) : nullptr;
        // An unknown type name falls back to the default class type instead of leaving the class
        // without one.
        classType_ = type ? type : (objectBase_ ? objectBase_->GetDefaultClassType() : nullptr);
    }
    while (slots_.First()) delete slots_.RemoveCurrent();
    if (version >= 23) LoadStringI(file, implementationComment_);
    if (version >= 24) {
        LoadBool(file, showSlots_);
        LoadBool(file, hideSubclasses_);
    }
    if (version >= 39) {
        int16_t flag = 0;
        LoadShort(file, flag);
        // Only the low byte decides: 0x0001 means abstract, 0x0100 does not. Write stores 0 or 1.
        abstract_ = (flag & 0xFF) != 0;
        LoadStringI(file, modifier_);
    } else {
        // Older records carry no flag, so the class counts as not abstract until
        // UpdateAbstractFlag works it out from the slots.
        abstract_ = false;
        modifier_ = "";
    }
    if (version >= 46) LoadStringI(file, sqlTableConstraints_);
    else sqlTableConstraints_ = "";
}
