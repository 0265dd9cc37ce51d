// Inheritance links of a class and the walks over the class hierarchy.
#include <cstring>
#include <new>

#include "model/class_walk.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"

namespace {

ModelClass* FirstSuperclass(IndexedList& links) {
    // Positions in an IndexedList start at 1, and an empty list is asked for nothing.
    auto* link = static_cast<InheritanceLink*>(links.GetCount() ? links.GetObject(1) : nullptr);
    return link ? link->GetClass() : nullptr;
}

void RewriteCardinalities(IndexedList& slots, const char* const* from, size_t count, const char* to) {
    for (Slot* slot : slots.Items<Slot>()) {
        for (size_t i = 0; i < count; ++i) {
            if (slot->GetMaxCardinality() == from[i]) {
                slot->SetMaxCardinality(to);
                break;
            }
        }
    }
}

}  // namespace

void ModelClass::AddSuperclass(ModelClass* superclass, bool isVirtual, int32_t access,
                               const StringI& templateParameters, int32_t sqlMode) {
    // Records this class's side of the inheritance; the other side is a link that AddSubclassLink
    // puts into the superclass.
    auto* link = new InheritanceLink(superclass, isVirtual, access, templateParameters.GetStr());
    link->SetSqlMode(sqlMode);
    superclassLinks_.Append(link);
    SlotChanged(nullptr, false);
}

void ModelClass::AddSubclassLink(ModelClass* subclass, bool isVirtual, int32_t access,
                                 const StringI& templateParameters, int32_t sqlMode) {
    auto* link = new InheritanceLink(subclass, isVirtual, access, templateParameters.GetStr());
    link->SetSqlMode(sqlMode);
    subclassLinks_.Append(link);
}

// Climbs outward from other, so a class does not enclose itself and a null other gives false.
bool ModelClass::EnclosesClass(const ModelClass* other) const {
    // Nesting is finite; the bound guards a damaged model.
    for (int depth = 0; other && depth < 1000; ++depth) {
        other = other->GetEnclosingClass();
        if (other == this) return true;
    }
    return false;
}

// Superclasses come before the class's own slots, so inherited entries lead the list. GetPos gives
// 0 for a slot not yet listed, which keeps a slot reached along two paths from being entered
// twice.
void ModelClass::CollectTypeSlots(IndexedRefList& list) {
    ClassWalk walk(this, WalkTypeSlots);
    if (!walk.Entered()) return;
    for (InheritanceLink* link : superclassLinks_.Items<InheritanceLink>()) {
        ModelClass* super = link->GetClass();
        if (super) super->CollectTypeSlots(list);
    }
    for (Slot* slot : slots_.Items<Slot>()) {
        uint32_t kind = slot->GetKind();
        if ((kind == SlotNestedClass || kind == SlotDatatype) && !list.GetPos(slot)) list.Append(slot);
    }
}

// True if target is a subclass of this class, encloses it or is enclosed by it, directly or by way
// of nested classes and further subclasses. The direct subclasses are compared first, so a near
// match needs no deeper walk. Each step down to a subclass costs one unit of budget, which ends
// the walk even when the links form a circle.
bool ModelClass::Reaches(const ModelClass* target, int32_t budget, bool flag) const {
    if (budget <= 0 || !target) return false;
    for (InheritanceLink* link : subclassLinks_.Items<InheritanceLink>())
        if (link->GetClass() == target) return true;
    if (!flag && EnclosesClass(target)) return true;
    if (target->EnclosesClass(this)) return true;
    for (Slot* slot : slots_.Items<Slot>()) {
        ModelClass* nested = slot->GetNestedClass();
        // A nested class is walked with the same budget; the nesting is finite.
        if (nested && nested != this && nested->Reaches(target, budget, flag)) return true;
    }
    for (InheritanceLink* link : subclassLinks_.Items<InheritanceLink>()) {
        ModelClass* sub = link->GetClass();
        if (sub && sub->Reaches(target, budget - 1, false)) return true;
    }
    return false;
}

bool IsClassReachable(const ModelClass* from, const ModelClass* to, bool flag) {
    if (!from || !to) return false;
    if (from == to) return true;
    ObjectBase* base = from->GetObjectBase();
    // A path that visits no class twice has fewer steps than there are classes, so the class count
    // is budget enough. Without an object base the budget is 0, and a class then reaches nothing
    // but itself.
    int32_t budget = base ? base->GetClassList().GetCount() : 0;
    return from->Reaches(to, budget, flag);
}

// The class's own setting decides at once; otherwise one persistent superclass is enough.
bool ModelClass::IsPersistent() const {
    if (persistence_ != 0) return true;
    ClassWalk walk(this, WalkPersistent);
    if (!walk.Entered()) return false;
    for (InheritanceLink* link : superclassLinks_.Items<InheritanceLink>())
        if (SuperclassIsPersistent(link)) return true;
    return false;
}

// ---------------------------------------------------------------------------
// ObjectStore back pointers

namespace {

constexpr const char* BackPointerTypeText = "os_backptr";
constexpr size_t TypeTextSize = 200;

StringI DefaultBackPointerName(ObjectBase* base) {
    if (base && !base->GetBackPointerName().IsEmpty()) return base->GetBackPointerName();
    return StringI("os_bptr");
}

}  // namespace

Slot* ModelClass::FindBackPointerSlot() {
    ClassWalk walk(this, WalkBackPointer);
    if (!walk.Entered()) return nullptr;
    char type[TypeTextSize];
    for (Slot* slot : slots_.Items<Slot>()) {
        slot->CopyTypeText(type, sizeof type);
        if (std::strcmp(type, BackPointerTypeText) == 0) return slot;
    }
    // The search follows the first superclass alone, as FindIndexedRoot does, so both walk the
    // same chain.
    ModelClass* super = FirstSuperclass(superclassLinks_);
    return super ? super->FindBackPointerSlot() : nullptr;
}

ModelClass* ModelClass::FindIndexedRoot() {
    ClassWalk walk(this, WalkIndexedRoot);
    if (!walk.Entered()) return nullptr;
    // Asked before the class's own slots, so the topmost class wins: if B derives from A and C
    // from B, and B and C have indexable slots, C gets B.
    if (ModelClass* super = FirstSuperclass(superclassLinks_)) {
        if (ModelClass* root = super->FindIndexedRoot()) return root;
    }
    for (Slot* slot : slots_.Items<Slot>())
        if (slot->IsIndexable()) return this;
    return nullptr;
}

bool ModelClass::NeedsBackPointer(StringI& backPointerName) {
    if (FindBackPointerSlot()) return false;
    // The root alone gets the slot; classes derived from it find it through FindBackPointerSlot.
    if (FindIndexedRoot() != this) return false;
    backPointerName = DefaultBackPointerName(objectBase_);
    return true;
}

// Gives the existing slot and its owner, or else the name and class that a back pointer would get.
void ModelClass::GetBackPointer(StringI& className, StringI& slotName) {
    if (Slot* slot = FindBackPointerSlot()) {
        slotName = slot->GetName();
        className = slot->GetOwnerClass() ? slot->GetOwnerClass()->GetName() : StringI();
        return;
    }
    slotName = DefaultBackPointerName(objectBase_);
    ModelClass* root = FindIndexedRoot();
    className = root ? root->GetName() : GetName();
}

// ---------------------------------------------------------------------------
// Cardinalities of the database flavours

void ModelClass::MapCardinalitiesToObjectStore() {
    static const char* const From[] = {"h", "l", "c"};
    // h, l and c become m, and other values stay. The three are no longer told apart, so a mapping
    // to Poet afterwards turns them all into l.
    RewriteCardinalities(slots_, From, 3, "m");
}

void ModelClass::MapCardinalitiesToPoet() {
    static const char* const From[] = {"m", "b", "s"};
    RewriteCardinalities(slots_, From, 3, "l");
}
