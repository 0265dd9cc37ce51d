// The relationship level of the object base: the list of relationships kept in
// step with the slots, inheritance links and classes, the relationship types,
// and the editing commands of the relationship diagram.
#include "model/object_base_relations.h"

#include <vector>

#include "cpptext/text_utils.h"
#include "model/element_ref.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/relationship.h"
#include "model/relationship_type.h"
#include "model/slot.h"
#include "model/view.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

// Keeps the relationship list of an object base in step with the slots, inheritance links and
// classes behind it, and carries out the edits of the relationship diagram. The constructor
// installs hooks through which class and slot changes come back as OnClassRemoved, OnSlotChanged
// and OnSlotRemoved; these add, retarget or delete relationships and have the windows updated. A
// listed relationship may carry an inverse half, which is reached through it and need not be
// listed itself. Deleting a slot can lead back into this code, so pointers held across such a call
// are checked against the list first. Dialogs and diagram access come from one shared, replaceable
// set of services.
RelationsServices& GetRelationsServices() {
    static RelationsServices services;
    return services;
}

// The same static object is assigned anew, so references taken earlier stay valid but see the
// default services from now on.
void ResetRelationsServices() { GetRelationsServices() = RelationsServices(); }

namespace {

// What the classes, slots and views tell this level.
void InstallModelHooks() {
    // One set of hooks serves all object bases, as the base concerned comes in as an argument.
    // Installing them again with the next object base changes nothing.
    ModelHooks& hooks = GetModelHooks();
    hooks.onClassRemoved = [](ObjectBase* base, ModelClass* cls) {
        if (base) base->OnClassRemoved(cls);
    };
    hooks.onSlotChanged = [](ObjectBase* base, ModelClass* cls, Slot* slot) {
        if (base) base->OnSlotChanged(cls, slot);
    };
    hooks.onSlotRemoved = [](ObjectBase* base, ModelClass* cls, Slot* slot) {
        if (base) base->OnSlotRemoved(cls, slot);
    };
    hooks.removeClassFromViews = [](ObjectBase* base, ModelClass* cls) {
        if (!base) return;
        for (View* view : base->GetViewList().Items<View>())
            view->RemoveClass(cls);
    };
    hooks.viewContainsClass = [](View* view, const ModelClass* cls) { return view && view->ContainsClass(cls); };
}

bool IsRelationshipSlot(const Slot* slot) {
    const uint32_t kind = slot->GetKind();
    return kind == SlotReference || kind == SlotMemberClass;
}

int32_t RelationshipKindOf(const Slot* slot) {
    // Every kind but SlotReference comes out as a member class, so the answer only means something
    // for a slot that passes IsRelationshipSlot.
    return slot->GetKind() == SlotReference ? RelationshipReference : RelationshipMemberClass;
}

// A copy of the list, so that a walk survives whatever the steps delete.
template <class T> std::vector<T*> Snapshot(IndexedList& list) {
    // Only the pointers are copied. An item deleted during the walk leaves a stale one behind,
    // which is why OnClassRemoved asks ContainsRelationship before it uses a relationship.
    std::vector<T*> items;
    items.reserve(static_cast<size_t>(list.Count()));
    for (T* t : list.Items<T>()) items.push_back(t);
    return items;
}

void DeleteLink(IndexedList& links, const ModelClass* cls) {
    for (InheritanceLink* link : links.Items<InheritanceLink>()) {
        if (link->GetClass() == cls) {
            // The walk ends with the deletion, so it does not go on over a changed list.
            links.Delete(link);
            return;
        }
    }
}

// Callers compare the answer with MessageResultYes, so whatever else the box returns counts as no.
int AskYesNo(Window* parent, long title, long text, uint32_t helpId) {
    PlainMessageBox box(parent, MessageStyleYesNo, LoadResString(title), LoadResString(text));
    box.ChangeHelpId(helpId);
    return ShowMessageBox(&box);
}

void ShowError(Window* parent, long text, uint32_t helpId) {
    ErrorMessageBox box(parent, MessageStyleOk, LoadResString(text));
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
}

// The active document window: the parent of the relationship questions.
Window* ActiveWindow() {
    ZubAppServices* app = GetZubApp();
    return app ? app->GetActiveDocumentWindow() : nullptr;
}

// The slot forgets its inverse slot, and that slot forgets it.
void ForgetInverseSlot(Slot* slot) {
    if (!slot) return;
    // The partner is read before the link is cleared, as it could not be reached afterwards. Its
    // own link is cleared only if it points back here; a partner paired with a third slot keeps
    // that pairing.
    Slot* partner = slot->GetInverseSlot();
    slot->SetInverseSlot(nullptr);
    if (partner && partner->GetInverseSlot() == slot) partner->SetInverseSlot(nullptr);
}

// Two slots stop pointing at each other, so that neither keeps a pointer to
// the other once one of them is deleted.
void Unpair(Slot* a, Slot* b) {
    // Unlike ForgetInverseSlot this clears a link only where it names the other slot: if a points
    // to b but b points to c, only a is changed.
    if (a && a->GetInverseSlot() == b) a->SetInverseSlot(nullptr);
    if (b && b->GetInverseSlot() == a) b->SetInverseSlot(nullptr);
}

// The list owns its items. First makes an item current and RemoveCurrent takes it out, so it has
// left the list before it is deleted.
void DeleteAll(IndexedList& list) {
    while (list.First()) delete list.RemoveCurrent();
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and destruction

ObjectBaseRelations::ObjectBaseRelations() {
    InstallModelHooks();
    CreateDefaultRelationshipTypes();
}

ObjectBaseRelations::~ObjectBaseRelations() { DeleteRelationLists(); }

// All five lists are left empty, so a second call finds nothing to do.
void ObjectBaseRelations::DeleteRelationLists() {
    while (relationships_.First()) {
        auto* relationship = static_cast<Relationship*>(relationships_.RemoveCurrent());
        // The slots and classes may be gone already.
        relationship->DetachFromModel();
        delete relationship;
    }
    DeleteAll(forwardTypes_);
    DeleteAll(defaultForwardTypes_);
    DeleteAll(backwardTypes_);
    DeleteAll(defaultBackwardTypes_);
}

void ObjectBaseRelations::CreateDefaultRelationshipTypes() {
    defaultForwardTypes_.Append(new RelationshipType(LoadResText(1307), RelationshipReference));
    defaultForwardTypes_.Append(new RelationshipType(LoadResText(1308), RelationshipMemberClass));
    defaultForwardTypes_.Append(new RelationshipType(LoadResText(1309), RelationshipInheritance));
    // Both default backward types are references, while the forward ones cover one kind each.
    defaultBackwardTypes_.Append(new RelationshipType(LoadResText(1310), RelationshipReference));
    defaultBackwardTypes_.Append(new RelationshipType(LoadResText(1311), RelationshipReference));
}

// ---------------------------------------------------------------------------
// Inheritance

bool ObjectBaseRelations::AddInheritanceLinks(ModelClass* super, ModelClass* sub, bool isVirtual, int32_t access,
                                              const char* templateArguments, int32_t sqlMode) {
    // A subclass gets at most one link to the same superclass. The false answer lets
    // AddInheritance leave out the relationship as well.
    if (!super || !sub || sub->FindSuperclassLink(super)) return false;
    const StringI arguments(templateArguments ? templateArguments : "");
    // The link is kept on both classes with the same values, and RemoveInheritance has to take it
    // from both.
    sub->AddSuperclass(super, isVirtual, access, arguments, sqlMode);
    super->AddSubclassLink(sub, isVirtual, access, arguments, sqlMode);
    return true;
}

// The relationship is added only when the links are new, so a repeated call returns false and
// leaves no second entry in the diagram.
bool ObjectBaseRelations::AddInheritance(ModelClass* super, ModelClass* sub, bool isVirtual, int32_t access,
                                         const char* templateArguments, int32_t sqlMode) {
    if (!AddInheritanceLinks(super, sub, isVirtual, access, templateArguments, sqlMode)) return false;
    AddInheritanceRelationship(super, sub);
    SetModified();
    return true;
}

// Takes away the links on both sides, each only where it is found. With a nonzero
// removeRelationship the listed relationship goes too: that path comes back here once with 0,
// finds no links left and ends.
void ObjectBaseRelations::RemoveInheritance(ModelClass* super, ModelClass* sub, int32_t removeRelationship) {
    if (!super || !sub) return;
    if (sub->FindSuperclassLink(super)) {
        DeleteLink(sub->GetSuperclassLinks(), super);
        // A class that is just being removed gets no notice of its own changes.
        if (sub != removingClass_) sub->SlotChanged(nullptr, false);
    }
    if (super->FindSubclassLink(sub)) DeleteLink(super->GetSubclassLinks(), sub);
    if (removeRelationship) OnInheritanceRelationshipRemoved(super, sub);
    UpdateWindows(UpdateRebuild, super, sub);
}

// Used after a change of superclasses. The abstract flag is brought up to date before the change
// is announced, and a class under removal is left alone.
void ObjectBaseRelations::ClassChangedQuietly(ModelClass* cls) {
    if (!cls || cls == removingClass_) return;
    cls->UpdateAbstractFlag();
    cls->Changed(false);
}

// Makes the links but no relationship, because MoveRelationshipEnd goes on using the existing one.
// The subclass is refreshed even when the link was there already.
void ObjectBaseRelations::AddDefaultInheritance(ModelClass* super, ModelClass* sub) {
    if (!sub) return;
    AddInheritanceLinks(super, sub, GetDefaultInheritanceVirtual(), GetDefaultInheritanceAccess(), "", 0);
    ClassChangedQuietly(sub);
    UpdateWindows(UpdateRebuild, super, sub);
    SetModified();
}

// With removeRelationship false only the links go, and the caller can point the kept relationship
// at other classes.
void ObjectBaseRelations::RemoveInheritanceAndRefresh(ModelClass* super, ModelClass* sub, bool removeRelationship) {
    RemoveInheritance(super, sub, removeRelationship ? 1 : 0);
    ClassChangedQuietly(sub);
}

// ---------------------------------------------------------------------------
// Notices from the model

void ObjectBaseRelations::OnClassAdded(ModelClass* cls) {
    if (!cls) return;
    for (View* view : GetViewList().Items<View>())
        view->AddClass(cls, false);
    UpdateWindows(UpdateRebuild, cls, nullptr);
    SetModified();
}

void ObjectBaseRelations::OnClassChanged(ModelClass* cls) {
    UpdateWindows(UpdateRebuild, cls, nullptr);
    SetModified();
}

void ObjectBaseRelations::OnSlotRemoved(ModelClass* cls, Slot* slot) {
    // With false, an inverse slot that survives gets a relationship of its own.
    RemoveSlotRelationship(cls, slot, false);
    SetModified();
}

void ObjectBaseRelations::OnInheritanceRelationshipRemoved(ModelClass* super, ModelClass* sub) {
    RemoveInheritanceRelationship(super, sub);
    SetModified();
}

// Compares the slot as it is now with the relationship it has. A slot changed from a reference to
// A into a reference to B keeps its relationship and gets the target B; one that loses its value
// class or its relationship kind loses the relationship.
void ObjectBaseRelations::OnSlotChanged(ModelClass* cls, Slot* slot) {
    if (!slot) return;
    Relationship* relationship = slot->GetRelationship();
    const bool relationshipSlot = IsRelationshipSlot(slot);
    if (!relationship) {
        if (!relationshipSlot) return;
        // The inverse slot is asked first: if its relationship already covers this slot, a second
        // one would show the same tie twice.
        if (!UpdateInverseSlot(cls, slot)) AddSlotRelationship(cls, slot, nullptr);
    } else if (!relationshipSlot) {
        RemoveSlotRelationship(cls, slot, false);
    } else if (ModelClass* valueClass = slot->GetValueClass()) {
        if (relationship->GetTargetClass() != valueClass || relationship->GetKind() != RelationshipKindOf(slot))
            RetargetSlotRelationship(cls, slot);
    } else {
        RemoveSlotRelationship(cls, slot, false);
    }
    SetModified();
}

// True means the slot is settled and the caller adds nothing. False means there is no inverse
// slot, or that slot has no relationship.
bool ObjectBaseRelations::UpdateInverseSlot(ModelClass* cls, Slot* slot) {
    Slot* inverseSlot = slot ? slot->GetInverseSlot() : nullptr;
    Relationship* partner = inverseSlot ? inverseSlot->GetRelationship() : nullptr;
    if (!partner) return false;
    if (!IsRelationshipSlot(slot)) {
        DropInverseHalf(partner);
        ForgetInverseSlot(inverseSlot);
        Unpair(slot, inverseSlot);
        return true;
    }
    // The partner still points at the class of this slot, so the two remain inverse to each other.
    if (partner->GetTargetClass() == cls) return true;
    // The partner now points elsewhere. The slots let go of each other and the half is dropped
    // before this slot gets a relationship of its own.
    ForgetInverseSlot(slot);
    Unpair(slot, inverseSlot);
    DropInverseHalf(partner);
    AddSlotRelationship(cls, slot, nullptr);
    SetModified();
    return true;
}

void ObjectBaseRelations::DropInverseHalf(Relationship* owner) {
    Relationship* half = owner ? owner->GetInverse() : nullptr;
    if (!half) return;
    // Ownership is worked out while the owner still has its half. A half that is in the list
    // belongs to the list and is only unlinked, not deleted.
    const bool owned = owner->OwnsInverse() && !ContainsRelationship(half);
    owner->SetInverse(nullptr);
    if (owned) delete half;
}

// ---------------------------------------------------------------------------
// Class removal

void ObjectBaseRelations::OnClassRemoved(ModelClass* cls) {
    if (!cls) return;
    // The outer value is put back at the end, so a removal started during another one does not end
    // the outer one's protection. While it is set, RemoveInheritance and ClassChangedQuietly send
    // the class no notices.
    ModelClass* outerRemoving = removingClass_;
    removingClass_ = cls;

    // 1. Slots of other classes that implement inverse halves pointing here.
    for (Relationship* relationship : Snapshot<Relationship>(relationships_)) {
        // Membership is tested first, since an earlier pass may have deleted the relationship;
        // only then may it be asked anything.
        if (!ContainsRelationship(relationship) || relationship->IsInverse()) continue;
        Relationship* half = relationship->GetInverse();
        if (!half || half->GetTargetClass() != cls || !half->GetSlot()) continue;
        Slot* slot = half->GetSlot();
        if (ModelClass* owner = slot->GetOwnerClass()) owner->DeleteSlot(slot);
    }
    // 2. The relationships of the class's own reference and member slots.
    for (Slot* slot : Snapshot<Slot>(cls->GetSlotList()))
        if (IsRelationshipSlot(slot)) RemoveSlotRelationship(cls, slot, true);
    // 3. Inheritance on both sides.
    for (Relationship* relationship : Snapshot<Relationship>(relationships_)) {
        // An inheritance relationship has the superclass as source and the subclass as target, so
        // testing both ends finds the superclasses and the subclasses of the class.
        if (!ContainsRelationship(relationship) || relationship->GetKind() != RelationshipInheritance) continue;
        if (relationship->GetSourceClass() == cls || relationship->GetTargetClass() == cls)
            RemoveInheritanceRelationship(relationship->GetSourceClass(), relationship->GetTargetClass());
    }
    // 4. The slots of other classes whose relationships point here.
    for (Relationship* relationship : Snapshot<Relationship>(relationships_)) {
        if (!ContainsRelationship(relationship) || relationship->GetKind() == RelationshipInheritance) continue;
        if (relationship->GetTargetClass() != cls) continue;
        if (Slot* slot = relationship->GetSlot())
            if (ModelClass* source = relationship->GetSourceClass()) source->DeleteSlot(slot);
    }
    // 5. Whatever still names the class: relationships without slot, and
    // inverse halves, go as well, so that none keeps a removed class.
    for (Relationship* relationship : Snapshot<Relationship>(relationships_)) {
        if (!ContainsRelationship(relationship)) continue;
        if (relationship->GetSourceClass() == cls || relationship->GetTargetClass() == cls) {
            // The relationship is deleted here, so its half must not be asked for below.
            DiscardRelationship(relationship);
            continue;
        }
        Relationship* half = relationship->GetInverse();
        // Only the half names the class; the relationship itself stays in the list.
        if (half && (half->GetSourceClass() == cls || half->GetTargetClass() == cls)) DropInverseHalf(relationship);
    }

    removingClass_ = outerRemoving;
    if (!IsBeingDestroyed()) UpdateWindows(UpdateRebuild, cls, nullptr);
    SetModified();
}

// ---------------------------------------------------------------------------
// The relationship list

void ObjectBaseRelations::AddInheritanceRelationship(ModelClass* super, ModelClass* sub) {
    // No slot implements inheritance, so the slot is null. The searches and OnClassRemoved rely on
    // the superclass being the source.
    relationships_.Append(new Relationship(super, sub, RelationshipInheritance, nullptr));
    UpdateWindows(UpdateRebuild, super, sub);
}

void ObjectBaseRelations::RemoveInheritanceRelationship(ModelClass* super, ModelClass* sub) {
    Relationship* found = nullptr;
    for (Relationship* relationship : relationships_.Items<Relationship>()) {
        if (relationship->GetKind() == RelationshipInheritance && relationship->GetSourceClass() == super &&
            relationship->GetTargetClass() == sub) {
            found = relationship;
            break;
        }
    }
    // Without a listed relationship the links are left alone too, so a caller that wants them gone
    // must call RemoveInheritance itself.
    if (!found) return;
    // With 1 the call would come back here, find the same relationship still listed and go round
    // without end.
    RemoveInheritance(super, sub, 0);
    ClassChangedQuietly(sub);
    DiscardRelationship(found);
    UpdateWindows(UpdateRebuild, super, sub);
}

// The list owns the relationship from here on. One that is already listed is not added again, as
// it would then be deleted twice.
void ObjectBaseRelations::AddRelationship(Relationship* relationship) {
    if (!relationship || ContainsRelationship(relationship)) return;
    relationships_.Append(relationship);
    UpdateWindows(UpdateRebuild, relationship->GetSourceClass(), relationship->GetTargetClass());
}

void ObjectBaseRelations::AddSlotRelationship(ModelClass* cls, Slot* slot, Relationship* pattern) {
    if (!slot) return;
    ModelClass* valueClass = slot->GetValueClass();
    // Without a value class there is no target to draw to.
    if (!valueClass) return;
    // A slot implements one listed relationship at most.
    if (ContainsRelationship(slot->GetRelationship())) return;
    auto* relationship = new Relationship(cls, valueClass, RelationshipKindOf(slot), slot);
    // The pattern gives only the comment and the name; ends and kind still come from the slot.
    if (pattern) {
        relationship->SetStoredComment(pattern->GetStoredComment().GetStr());
        relationship->SetName(pattern->GetStoredName());
    }
    relationships_.Append(relationship);
    UpdateWindows(UpdateRebuild, cls, valueClass);
}

// Sees listed relationships only. A slot that implements an unlisted inverse half is found by
// FindInverseHalfOwner instead.
Relationship* ObjectBaseRelations::FindSlotRelationship(Slot* slot) {
    if (!slot) return nullptr;
    for (Relationship* relationship : relationships_.Items<Relationship>()) {
        if (relationship->GetSlot() == slot) return relationship;
    }
    return nullptr;
}

Relationship* ObjectBaseRelations::FindInverseHalfOwner(Slot* slot) {
    if (!slot) return nullptr;
    for (Relationship* relationship : relationships_.Items<Relationship>()) {
        Relationship* half = relationship->GetInverse();
        // A listed half is left out because FindSlotRelationship already finds it, and it must not
        // be treated as part of its owner.
        if (half && half->GetSlot() == slot && !ContainsRelationship(half)) return relationship;
    }
    return nullptr;
}

void ObjectBaseRelations::RetargetSlotRelationship(ModelClass* cls, Slot* slot) {
    if (!slot) return;
    Relationship* relationship = FindSlotRelationship(slot);
    if (!relationship) {
        // A slot that implemented an inverse half now stands for itself.
        while (Relationship* owner = FindInverseHalfOwner(slot)) {
            Unpair(owner->GetSlot(), slot);
            // Each pass takes the half away from its owner, so the search finds another owner next
            // time or ends.
            DropInverseHalf(owner);
        }
        AddSlotRelationship(cls, slot, nullptr);
        return;
    }
    // The object is changed in place and not replaced, so its name and comment survive the new
    // target.
    relationship->SetSourceClass(cls);
    relationship->SetTargetClass(slot->GetValueClass());
    relationship->SetKind(RelationshipKindOf(slot));
    relationship->SetSlot(slot);
    UpdateWindows(UpdateRebuild, relationship->GetSourceClass(), relationship->GetTargetClass());
}

// Works in two steps: first the listed relationships of the slot, then the unlisted halves it
// implements. Both loops end because each pass removes what the search found.
void ObjectBaseRelations::RemoveSlotRelationship(ModelClass* /*cls*/, Slot* slot, bool keepInverseSlot) {
    if (!slot) return;
    bool first = true;
    while (Relationship* relationship = FindSlotRelationship(slot)) {
        // The classes are read now because the windows are updated after the relationship is
        // deleted.
        ModelClass* source = relationship->GetSourceClass();
        ModelClass* target = relationship->GetTargetClass();
        // The inverse slot lives in the target class and goes on alone, with a relationship from
        // there. OnClassRemoved passes true, since such a relationship would point at the class
        // being removed.
        if (first && !keepInverseSlot) {
            if (Slot* inverseSlot = slot->GetInverseSlot()) {
                ForgetInverseSlot(inverseSlot);
                Unpair(slot, inverseSlot);
                AddSlotRelationship(target, inverseSlot, nullptr);
            }
        }
        first = false;
        DiscardRelationship(relationship);
        if (!IsBeingDestroyed()) UpdateWindows(UpdateRebuild, source, target);
    }
    // The slot implements the inverse half of a listed relationship.
    while (Relationship* owner = FindInverseHalfOwner(slot)) {
        // All that is needed of the owner is read before its slot is deleted. The half is detached
        // from it first and then deleted here, so the owner cannot reach it any more.
        Relationship* half = owner->GetInverse();
        ModelClass* halfSource = half->GetSourceClass();
        ModelClass* halfTarget = half->GetTargetClass();
        const bool ownerIsInverse = owner->IsInverse();
        Slot* ownerSlot = owner->GetSlot();
        owner->SetInverse(nullptr);
        ForgetInverseSlot(ownerSlot);
        Unpair(ownerSlot, slot);
        // Deleting the partner's slot may delete the partner: it is not used afterwards.
        if (ownerIsInverse && ownerSlot && halfTarget) halfTarget->DeleteSlot(ownerSlot);
        delete half;
        if (!IsBeingDestroyed()) UpdateWindows(UpdateRebuild, halfSource, halfTarget);
    }
}

// With keepInverse false the half is cut loose and goes on as a listed relationship; with true it
// stays tied to the relationship that is deleted.
void ObjectBaseRelations::DeleteRelationshipObject(Relationship* relationship, bool keepInverse) {
    if (!relationship) return;
    ModelClass* source = relationship->GetSourceClass();
    ModelClass* target = relationship->GetTargetClass();
    if (!keepInverse) {
        if (Relationship* half = relationship->GetInverse()) {
            // The half stands for itself from now on.
            half->SetInverse(nullptr);
            half->SetIsInverse(false);
            if (!ContainsRelationship(half)) relationships_.Append(half);
        }
    }
    // Asked after the append above, because this call makes the relationship the current item that
    // RemoveCurrent takes out.
    if (ContainsRelationship(relationship)) relationships_.RemoveCurrent();
    delete relationship;
    UpdateWindows(UpdateRebuild, source, target);
}

// The order counts: a is the superclass and b the subclass.
bool ObjectBaseRelations::HasInheritanceRelationship(ModelClass* a, ModelClass* b) {
    for (Relationship* relationship : relationships_.Items<Relationship>()) {
        if (relationship->GetKind() == RelationshipInheritance && relationship->GetSourceClass() == a &&
            relationship->GetTargetClass() == b)
            return true;
    }
    return false;
}

// A true answer leaves the relationship as the current item of the list, which RemoveCurrent in
// the callers relies on. OnClassRemoved also asks this of pointers that may be stale.
bool ObjectBaseRelations::ContainsRelationship(Relationship* relationship) {
    return relationship && relationships_.Seek(relationship);
}

// Does not update the windows; the callers do that once their own step is complete.
void ObjectBaseRelations::DiscardRelationship(Relationship* relationship) {
    if (!ContainsRelationship(relationship)) return;
    relationships_.RemoveCurrent();
    delete relationship;
}

// Goes over the listed relationships only; the name of an unlisted half is not looked at.
bool ObjectBaseRelations::HasRelationshipNamed(const StringI& name) {
    for (Relationship* relationship : relationships_.Items<Relationship>())
        if (relationship->GetName() == name) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Relationship types

namespace {

RelationshipType* FindTypeIn(IndexedList& list, const char* name) {
    if (!name) return nullptr;
    for (RelationshipType* type : list.Items<RelationshipType>()) {
        if (type->GetName() == name) return type;
    }
    return nullptr;
}

void CollectTypeNames(IndexedList& list, bool referencesOnly, std::vector<String>& names) {
    for (RelationshipType* type : list.Items<RelationshipType>()) {
        // The filter names the kinds to leave out, so a type of any kind but these two gets
        // through.
        if (referencesOnly && (type->GetKind() == RelationshipInheritance || type->GetKind() == RelationshipMemberClass))
            continue;
        names.push_back(type->GetName().AsString());
    }
}

}  // namespace

RelationshipType* ObjectBaseRelations::FindForwardRelationshipType(const char* name) {
    // The default types come first, so one of them hides an own type of the same name.
    if (RelationshipType* type = FindTypeIn(defaultForwardTypes_, name)) return type;
    return FindTypeIn(forwardTypes_, name);
}

RelationshipType* ObjectBaseRelations::FindBackwardRelationshipType(const char* name) {
    if (RelationshipType* type = FindTypeIn(defaultBackwardTypes_, name)) return type;
    return FindTypeIn(backwardTypes_, name);
}

// The defaults stand before the own types, in the order the search uses. A name found in both
// lists appears twice.
std::vector<String> ObjectBaseRelations::CollectForwardTypeNames(bool referencesOnly) {
    std::vector<String> names;
    CollectTypeNames(defaultForwardTypes_, referencesOnly, names);
    CollectTypeNames(forwardTypes_, referencesOnly, names);
    return names;
}

std::vector<String> ObjectBaseRelations::CollectBackwardTypeNames() {
    std::vector<String> names;
    CollectTypeNames(defaultBackwardTypes_, false, names);
    CollectTypeNames(backwardTypes_, false, names);
    return names;
}

// ---------------------------------------------------------------------------
// Commands

void ObjectBaseRelations::DeleteRelationshipSlot(ModelClass* cls, ModelClass* other, Slot* slot) {
    if (!cls) return;
    // The other class only tells whether the pairing is to be dissolved. It must be dissolved
    // before the slot is deleted, or the inverse slot would keep a pointer to it.
    if (other && slot) {
        if (Slot* inverseSlot = slot->GetInverseSlot()) {
            ForgetInverseSlot(inverseSlot);
            Unpair(slot, inverseSlot);
        }
    }
    if (slot) cls->DeleteSlot(slot);
    SetModified();
}

void ObjectBaseRelations::DeleteRelationship(Relationship* relationship) {
    if (!relationship) return;
    ModelClass* source = relationship->GetSourceClass();
    ModelClass* target = relationship->GetTargetClass();
    if (relationship->GetKind() == RelationshipInheritance) {
        RemoveInheritanceRelationship(source, target);
        // The relationship itself may be deleted by now, so only the two classes read above are
        // used. This call takes away links for which no relationship was listed.
        RemoveInheritanceAndRefresh(source, target, true);
        SetModified();
        return;
    }
    if (Relationship* half = relationship->GetInverse()) {
        // The question leaves other windows usable: the relationship may go while it is up.
        const ElementRef<Relationship> kept(relationship);
        // Yes deletes the slot of the inverse half as well. Otherwise that slot stays, and
        // RemoveSlotRelationship below gives it a relationship of its own.
        const int answer = AskYesNo(ActiveWindow(), 1169, 1296, 3092);
        if (!kept) return;
        // A half that went meanwhile is nothing to drop any more.
        if (answer == MessageResultYes && relationship->GetInverse() == half) {
            // The half goes first, so that its slot is deleted without it.
            Slot* halfSlot = half->GetSlot();
            DropInverseHalf(relationship);
            // The half runs the other way, so its slot belongs to the target class.
            if (halfSlot) DeleteRelationshipSlot(target, source, halfSlot);
        }
    }
    // Read after the question and the dropping of the half, so that it is the slot the
    // relationship has now.
    Slot* slot = relationship->GetSlot();
    if (!slot) {
        DeleteRelationshipObject(relationship, false);
    } else {
        // This deletes the relationship, so from here on only the slot and the classes are used.
        RemoveSlotRelationship(source, slot, false);
        DeleteRelationshipSlot(source, target, slot);
    }
    SetModified();
}

bool ObjectBaseRelations::CreateRelationshipInteractive(Window* parent, ModelClass* cls) {
    if (!cls) return false;
    auto& run = GetRelationsServices().runCreateRelationship;
    if (!run) return false;
    // Either class may go while the dialog is up.
    const ElementRef<ModelClass> kept(cls);
    ModelClass* target = run(parent, cls);
    // The chosen class is looked up in the class list before it is used, as it may have been
    // removed meanwhile.
    if (target && kept && GetClassList().Contains(target)) CreateReferenceRelationship(parent, cls, target);
    return false;
}

bool ObjectBaseRelations::CreateReferenceRelationship(Window* parent, ModelClass* source, ModelClass* target) {
    if (!source || !target) return false;
    auto* relationship = new Relationship(source, target, RelationshipReference, nullptr);
    // The relationship is listed before its dialog opens, so the dialog works on one that the
    // object base already owns. It has no slot at this point.
    AddRelationship(relationship);
    relationship->ShowEditDialog(parent, true);
    return false;
}

bool ObjectBaseRelations::MoveRelationshipSource(NodeFigure* node, ObjectBaseWindow* window) {
    RelationsServices& services = GetRelationsServices();
    if (!window || !services.reconnectRelationship || !services.nodeClass) return false;
    // The first service gives the relationship being dragged, the second the class under the node.
    // MoveRelationshipEnd turns down a null from either.
    return MoveRelationshipEnd(services.reconnectRelationship(window), services.nodeClass(node), true,
                               window->GetWindow());
}

bool ObjectBaseRelations::MoveRelationshipTarget(NodeFigure* node, ObjectBaseWindow* window) {
    RelationsServices& services = GetRelationsServices();
    if (!window || !services.reconnectRelationship || !services.nodeClass) return false;
    // The same path as for the source, with false choosing the target end.
    return MoveRelationshipEnd(services.reconnectRelationship(window), services.nodeClass(node), false,
                               window->GetWindow());
}

// Moves one end of a relationship to another class after asking. Inheritance is made again with
// new links; the other kinds have their slots moved or pointed at the new class. False means that
// nothing was changed.
bool ObjectBaseRelations::MoveRelationshipEnd(Relationship* relationship, ModelClass* newClass, bool sourceEnd,
                                              Window* parent) {
    if (!relationship || !newClass) return false;
    // The question leaves other windows usable: the relationship or the class may go while it is up.
    const ElementRef<Relationship> keptRelationship(relationship);
    const ElementRef<ModelClass> keptClass(newClass);
    if (AskYesNo(parent, 937, 1297, sourceEnd ? 3095 : 3100) != MessageResultYes) return false;
    if (!keptRelationship || !keptClass) return false;
    // Read after the question, as the ends may have changed while it was up. They remain the old
    // ends to the last line, where the windows need them.
    ModelClass* source = relationship->GetSourceClass();
    ModelClass* target = relationship->GetTargetClass();

    if (relationship->GetKind() == RelationshipInheritance) {
        // Moving the source of A over B to C gives the superclass C and the subclass B; moving the
        // target gives A and C.
        ModelClass* super = sourceEnd ? newClass : source;
        ModelClass* sub = sourceEnd ? target : newClass;
        if (super == sub) {
            ShowError(parent, 1202, sourceEnd ? 3097 : 3102);
            return false;
        }
        // If the superclass can already be reached from the subclass, the new link would close a
        // ring, as with A over B and then B over A.
        if (IsReachable(sub, super, false)) {
            ShowError(parent, 972, sourceEnd ? 3098 : 3103);
            return false;
        }
        // The same pair may be listed once only. This also stops a move to the class where the end
        // already is.
        if (HasInheritanceRelationship(super, sub)) {
            ShowError(parent, 1227, sourceEnd ? 3099 : 3104);
            return false;
        }
        // The relationship object is kept, so only its moved end has to be set below. All the
        // refusals come before this line, since the old links are gone after it.
        RemoveInheritanceAndRefresh(source, target, false);
        AddDefaultInheritance(super, sub);
        if (sourceEnd) relationship->SetSourceClass(newClass);
        else relationship->SetTargetClass(newClass);
        return true;
    }

    // A class cannot hold itself as a member by value. A reference to its own class is allowed, so
    // only this kind is refused.
    if (relationship->GetKind() == RelationshipMemberClass && newClass == (sourceEnd ? target : source)) {
        ShowError(parent, 1203, sourceEnd ? 3096 : 3101);
        return false;
    }

    // A slot moves into the new class under a name that class does not use yet.
    auto moveSlot = [](Slot* slot, ModelClass* into) {
        StringI name = slot->GetName();
        while (into->FindDataSlot(name.GetStr())) IncrementNameSuffix(name);
        slot->SetName(name);
        slot->SetOwnerClass(into);
    };
    Relationship* half = relationship->GetInverse();
    if (sourceEnd) {
        if (Slot* slot = relationship->GetSlot()) moveSlot(slot, newClass);
        if (half && half->GetSlot()) {
            half->GetSlot()->SetValueClass(newClass);
            // The half gets its new target before the slot announces its change. Otherwise
            // OnSlotChanged could find value class and target different and make the slot stand
            // for itself, which would drop the half.
            half->SetTargetClass(newClass);
            half->GetSlot()->Changed(false);
        }
        relationship->SetSourceClass(newClass);
        // Needed for a half without a slot, which the branch above passes over.
        if (half) half->SetTargetClass(newClass);
    } else {
        // The half starts where the relationship ends. With A pointing to B moved to C, the
        // inverse slot goes from B into C and the slot in A gets the value class C.
        if (half && half->GetSlot()) moveSlot(half->GetSlot(), newClass);
        relationship->SetTargetClass(newClass);
        if (half) half->SetSourceClass(newClass);
        if (Slot* slot = relationship->GetSlot()) {
            slot->SetValueClass(newClass);
            slot->Changed(true);
        }
    }
    // The old ends are updated as well as the new class, since the end that was left has lost its
    // line.
    UpdateWindows(UpdateRebuild, source, target);
    UpdateWindows(UpdateRebuild, newClass, nullptr);
    SetModified();
    return true;
}

void ObjectBaseRelations::PrintRelationshipGraph(ObjectBaseWindow* window) {
    auto& print = GetRelationsServices().printRelationshipGraph;
    // Without the service nothing is printed and no message is shown.
    if (print) print(AsObjectBase(), window, LoadResString(1530));
}
