/*
 * Keeps a relationship between two model classes: an inheritance, or a reference or member
 * relation that a slot of the source class can carry. The two directions of a relation are two
 * objects joined by inverse_, and the half not marked as inverse owns the other, deleting and
 * detaching it along with itself. Cardinalities come from the slot, and the inverse getters ask
 * the other half. Line routes are kept per view in layouts. Write and Read share one fixed field
 * order, and Read consumes a record to its end even when it rejects it, so that the next record
 * starts at the right place.
 */
#include "model/relationship.h"

#include <algorithm>

#include "foundation/file_primitives.h"
#include "model/find_session.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/object_base_relations.h"
#include "model/object_base_window.h"
#include "model/slot.h"
#include "model/view.h"
#include "services/text_loader.h"

// ---------------------------------------------------------------------------
// Default names

namespace {

// The relationship kind is the index, so the three kind constants must stay within 0 to 2.
struct DefaultNames {
    StringI names[3];
    bool loaded = false;
};

// The static is built on the first call, so use from other static initialisers does not depend on
// their order.
DefaultNames& Defaults() {
    static DefaultNames defaults;
    return defaults;
}

// An unknown kind, such as 7 from a file, becomes a reference, which keeps the index into the
// default names in range.
int32_t NormalKind(int32_t kind) {
    return kind == RelationshipInheritance || kind == RelationshipMemberClass ? kind : RelationshipReference;
}

// Counts are signed 16-bit in the file; a negative one reads as none.
int32_t LoadCount(FILE* file) {
    int32_t count = 0;
    LoadShort(file, count);
    return std::max<int32_t>(count, 0);
}

void StoreCoord(FILE* file, long value) { StoreShort(file, static_cast<uint32_t>(ClampCoord(value))); }

// Meant for the two kinds that use slots: an inheritance would be tested against 4 like a
// reference, and Read does not ask for one.
bool IsSlotOfKind(Slot* slot, int32_t relationshipKind) {
    uint32_t kind = slot->GetKind();
    return relationshipKind == RelationshipMemberClass ? kind == 8 : kind == 4;
}

// The superclass and subclass of an inheritance link between classes of the
// two qualified names that no inheritance relationship of the base holds yet;
// the pair is left as it is when there is none.
void FindUntakenInheritance(ObjectBase& base, const StringI& superName, const StringI& subName, ModelClass*& super,
                            ModelClass*& sub) {
    // Classes are compared by address because their names may be equal. Read sets its own source
    // and target only after this search, so the record being read does not count as a holder.
    auto taken = [&](ModelClass* from, ModelClass* to) {
        for (Relationship* r : base.GetRelationshipList().Items<Relationship>())
            if (r->GetKind() == RelationshipInheritance && r->GetSourceClass() == from && r->GetTargetClass() == to)
                return true;
        return false;
    };
    // The first free link in list order wins. With two classes B that both derive from A, the
    // first record takes the first B, and the second record finds that pair taken and gets the
    // other.
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) {
        if (!(cls->GetQualifiedName() == subName)) continue;
        for (InheritanceLink* link : cls->GetSuperclassLinks().Items<InheritanceLink>()) {
            ModelClass* candidate = link->GetClass();
            if (!candidate || !(candidate->GetQualifiedName() == superName) || taken(candidate, cls)) continue;
            super = candidate;
            sub = cls;
            return;
        }
    }
}

}  // namespace

void LoadRelationshipDefaultNames() {
    DefaultNames& d = Defaults();
    d.names[RelationshipInheritance] = LoadResText(1309);
    d.names[RelationshipReference] = LoadResText(1307);
    d.names[RelationshipMemberClass] = LoadResText(1308);
    // Set last, so that the getter stops loading; a direct call still loads the texts again.
    d.loaded = true;
}

// The reference is to static storage. Until the text libraries are open the names are empty, and
// each call tries again because loaded stays false.
const StringI& GetDefaultRelationshipName(int32_t kind) {
    // Loaded on first use once the text libraries are open.
    if (!Defaults().loaded && GetTextLibrary(0)) LoadRelationshipDefaultNames();
    return Defaults().names[NormalKind(kind)];
}

// ---------------------------------------------------------------------------
// RelationshipLineLayout

void RelationshipLineLayout::CopyFromRoute(const LineRoute& route) {
    nodes_.DeleteAll();
    points_.DeleteAll();
    const int32_t count = static_cast<int32_t>(route.elements.size());
    // Points are regrouped by element. With two elements, points of elements 1, 0 and -1 come out
    // in the order 0, 1, 2, and points of one element keep their order.
    for (int32_t i = 0; i < count; ++i) {
        const Point& centre = route.elements[static_cast<size_t>(i)];
        nodes_.Append(new LineLayoutNode(static_cast<int32_t>(centre.X()), static_cast<int32_t>(centre.Y())));
        for (const auto& p : route.points)
            if (p.element == i) points_.Append(new LineLayoutPoint(i, p.point));
    }
    // Points that belong to no element get the index one past the last node, so they form a final
    // group.
    for (const auto& p : route.points)
        if (p.element < 0 || p.element >= count) points_.Append(new LineLayoutPoint(count, p.point));
    // Write skips stale layouts, so clearing the mark is what lets this route reach the file.
    stale_ = false;
}

void RelationshipLineLayout::WriteEntries(FILE* file) const {
    // The counts are read back as signed 16-bit values. Each loop stops at the count it has
    // written, so a longer list is cut and the reader stays in step.
    const int32_t nodeCount = std::min<int32_t>(nodes_.Count(), INT16_MAX);
    const int32_t pointCount = std::min<int32_t>(points_.Count(), INT16_MAX);
    StoreShort(file, static_cast<uint32_t>(nodeCount));
    int32_t n = 0;
    for (LineLayoutNode* node : nodes_.Items<LineLayoutNode>()) {
        if (n++ == nodeCount) break;
        StoreCoord(file, node->GetX());
        StoreCoord(file, node->GetY());
    }
    StoreShort(file, static_cast<uint32_t>(pointCount));
    n = 0;
    for (LineLayoutPoint* point : points_.Items<LineLayoutPoint>()) {
        if (n++ == pointCount) break;
        StoreShort(file, static_cast<uint32_t>(std::clamp<int32_t>(point->GetNodeIndex(), 0, 0xFFFF)));
        StoreCoord(file, point->GetPoint().X());
        StoreCoord(file, point->GetPoint().Y());
    }
}

// Entries are appended to whatever the layout holds, so it should be a new one. Without points the
// file has nothing after the nodes, and reading a point count would eat into the next record.
void RelationshipLineLayout::ReadEntries(FILE* file, bool withPoints) {
    const int32_t nodeCount = LoadCount(file);
    for (int32_t i = 0; i < nodeCount; ++i) {
        int32_t x = 0, y = 0;
        LoadShort(file, x);
        LoadShort(file, y);
        nodes_.Append(new LineLayoutNode(x, y));
    }
    if (!withPoints) return;
    const int32_t pointCount = LoadCount(file);
    for (int32_t i = 0; i < pointCount; ++i) {
        int32_t index = 0, x = 0, y = 0;
        LoadShort(file, index);
        LoadShort(file, x);
        LoadShort(file, y);
        // The index was written as an unsigned 16-bit value. An index of 40000 that comes back as
        // -25536 is 40000 again after the mask.
        points_.Append(new LineLayoutPoint(index & 0xFFFF, Point(x, y)));
    }
}

// ---------------------------------------------------------------------------
// Relationship: construction and destruction

Relationship::Relationship(ModelClass* source, ModelClass* target, int32_t kind, Slot* slot)
    : source_(source), target_(target), kind_(kind) {
    // A slot passed with an inheritance is ignored. Otherwise the slot and the relationship point
    // at each other, but neither of these pointers means ownership.
    if (kind != RelationshipInheritance && slot) {
        slot_ = slot;
        slot->SetRelationship(this);
    }
}

Relationship::Relationship() = default;

Relationship::~Relationship() {
    // The slot may meanwhile belong to another relationship, whose pointer must stay.
    if (slot_ && slot_->GetRelationship() == this) slot_->SetRelationship(nullptr);
    slot_ = nullptr;
    if (Relationship* partner = inverse_) {
        // Ownership has to be asked before inverse_ is cleared, because OwnsInverse looks at it.
        // With both pointers cut before the delete, the partner's destructor does not come back to
        // this object.
        const bool owned = OwnsInverse();
        inverse_ = nullptr;
        if (partner->inverse_ == this) partner->inverse_ = nullptr;
        if (owned) delete partner;
    }
    ObjectBaseWindow* dialog = editDialog_;
    // Cleared before the discard, so that code running while the dialog goes does not find it
    // here.
    editDialog_ = nullptr;
    DiscardWindow(dialog);
    // The layouts go with the list.
}

// Both pointers and both marks must agree. A half marked as inverse owns nothing, so one side at
// most deletes the other, and a one-sided pointer gives no ownership.
bool Relationship::OwnsInverse() const {
    return inverse_ && !isInverse_ && inverse_->isInverse_ && inverse_->inverse_ == this;
}

// Sets this side only: the caller must also point the new partner back. The old partner is cut
// loose but not deleted, so its owner must be settled by the caller.
void Relationship::SetInverse(Relationship* inverse) {
    if (inverse_ == inverse) return;
    if (inverse_ && inverse_->inverse_ == this) inverse_->inverse_ = nullptr;
    inverse_ = inverse;
}

// For use when slots and classes go first: the pointers are dropped without touching what they
// point at, so the destructor will not reach the slot. inverse_ stays, so an owned half is still
// deleted with this one.
void Relationship::DetachFromModel() {
    if (OwnsInverse()) inverse_->DetachFromModel();
    slot_ = nullptr;
    source_ = nullptr;
    target_ = nullptr;
}

// ---------------------------------------------------------------------------
// Derived values

StringI Relationship::GetName() {
    if (kind_ == RelationshipInheritance) return GetDefaultRelationshipName(RelationshipInheritance);
    // The derived name is stored in name_. Once it is filled, a later renaming of the slot does
    // not show here.
    if (name_.IsEmpty()) name_ = slot_ ? slot_->GetName() : GetDefaultRelationshipName(kind_);
    return name_;
}

StringI Relationship::GetInverseName() {
    if (kind_ == RelationshipInheritance || !inverse_) return StringI();
    return inverse_->GetName();
}

StringI Relationship::GetSlotName() const {
    if (kind_ == RelationshipInheritance || !slot_) return StringI();
    return slot_->GetName();
}

StringI Relationship::GetInverseSlotName() const {
    if (kind_ == RelationshipInheritance || !inverse_) return StringI();
    return inverse_->GetSlotName();
}

// Without a slot both limits read as 1, and setting the maximum does nothing.
StringI Relationship::GetMaxCardinality() const { return slot_ ? slot_->GetMaxCardinality() : StringI("1"); }

uint32_t Relationship::GetMinCardinality() const { return slot_ ? slot_->GetMinCardinality() : 1; }

void Relationship::SetMaxCardinality(const char* text) {
    if (slot_) slot_->SetMaxCardinality(text);
}

StringI Relationship::GetInverseMaxCardinality() const {
    if (kind_ == RelationshipInheritance || !inverse_) return StringI("1");
    return inverse_->GetMaxCardinality();
}

uint32_t Relationship::GetInverseMinCardinality() const {
    if (kind_ == RelationshipInheritance || !inverse_) return 1;
    return inverse_->GetMinCardinality();
}

StringI Relationship::GetComment() const { return slot_ ? StringI(slot_->GetComment()) : StringI(); }

void Relationship::SetComment(const char* text) {
    if (slot_) slot_->SetComment(text);
}

// Without a slot the caller's text is left as it was, whereas CopyInverseComment empties it first.
void Relationship::CopyComment(StringI& text) const {
    if (slot_) text = slot_->GetComment();
}

void Relationship::CopyInverseComment(StringI& text) const {
    text = "";
    if (kind_ != RelationshipInheritance && inverse_) text = inverse_->GetComment();
}

// The maximum is compared as text, and anything but "1" counts as many. So "1" with minimum 0 is
// zero or one, and "m" or "5" with minimum 1 is one or more.
int32_t Relationship::CardinalityKindOf(const StringI& maximum, uint32_t minimum) {
    if (maximum == "1") return minimum != 0 ? CardinalityOne : CardinalityZeroOrOne;
    return minimum != 0 ? CardinalityOneOrMore : CardinalityZeroOrMore;
}

int32_t Relationship::GetCardinalityKind() const {
    if (kind_ == RelationshipInheritance) return CardinalityNone;
    return CardinalityKindOf(GetMaxCardinality(), GetMinCardinality());
}

int32_t Relationship::GetInverseCardinalityKind() const {
    if (kind_ == RelationshipInheritance) return CardinalityNone;
    return CardinalityKindOf(GetInverseMaxCardinality(), GetInverseMinCardinality());
}

// ---------------------------------------------------------------------------
// Dialogs and find

void Relationship::ShowEditDialog(Window* parent, bool isNew) {
    // An open dialog is reused and only brought to the front; parent and isNew matter just when
    // one is made. With no factory set, or when it returns none, nothing is shown.
    if (!editDialog_) {
        auto& make = GetRelationsServices().editRelationship;
        if (!make) return;
        editDialog_ = make(parent, this, isNew);
        if (!editDialog_) return;
    }
    editDialog_->Show();
    editDialog_->ToTop();
    editDialog_->GrabFocus();
}

void Relationship::DeleteDialog() {
    // The dialog of a pair is kept by the half not marked as inverse, so the call is passed on.
    // FindText chooses the half to show by the same rule.
    if (isInverse_ && inverse_) {
        inverse_->DeleteDialog();
        return;
    }
    ObjectBaseWindow* dialog = editDialog_;
    editDialog_ = nullptr;
    DiscardWindow(dialog);
}

// True tells the caller to go on with the next element, false that the session has stopped. An
// element for which MarkSearched returns true is passed over.
bool Relationship::FindText(FindSession& session) {
    if (session.MarkSearched(this)) return true;
    StringI context = LoadResText(2081);
    if (source_) context += source_->GetQualifiedName();
    context += "->";
    if (target_) context += target_->GetQualifiedName();
    context += ": ";
    const bool mayModify = MayModify();
    bool changed = false;
    StringI label = context;
    label += LoadResText(2066);
    changed |= session.SearchText(name_, label.AsString(), mayModify);
    label = context;
    label += LoadResText(2058);
    changed |= session.SearchText(comment_, label.AsString(), mayModify);
    // Touched before the stop is looked at, so a replacement made just before stopping still
    // counts as a change.
    if (changed) Touch();
    if (!session.IsStopped()) return true;
    if (session.IsFindOnly()) {
        Relationship* owner = isInverse_ && inverse_ ? inverse_ : this;
        owner->ShowEditDialog(session.GetParent(), false);
    }
    return false;
}

// ---------------------------------------------------------------------------
// Line layouts

RelationshipLineLayout* Relationship::FindLineLayout(View* key, bool create) {
    // A null key is a key like any other and has its own layout. The list keeps the layout, so the
    // caller must not delete it.
    for (RelationshipLineLayout* layout : layouts_.Items<RelationshipLineLayout>()) {
        if (layout->GetKey() == key) return layout;
    }
    if (!create) return nullptr;
    auto* layout = new RelationshipLineLayout(this, key);
    layouts_.Append(layout);
    return layout;
}

// To be called while the view still exists: layouts hold its bare address, and Write asks it for
// its name. The owning half clears both halves, a marked inverse only its own.
void Relationship::ForgetLineLayouts(View* key) {
    for (RelationshipLineLayout* layout : layouts_.Items<RelationshipLineLayout>())
        if (layout->GetKey() == key) layouts_.Delete(layout);
    if (OwnsInverse()) inverse_->ForgetLineLayouts(key);
}

// ---------------------------------------------------------------------------
// Records

void Relationship::Write(FILE* file) {
    StoreShort(file, static_cast<uint32_t>(kind_));
    StoreStringI(file, source_ ? source_->GetQualifiedName() : StringI());
    StoreStringI(file, GetSlotName());
    StoreStringI(file, name_);
    StoreStringI(file, comment_);
    // Two reserved fields, which Read loads and drops; leaving them out would shift all that
    // follows.
    StoreShort(file, 0);
    StoreShort(file, 0);
    StoreBool(file, isInverse_ ? 1 : 0);
    StoreStringI(file, target_ ? target_->GetQualifiedName() : StringI());
    StoreStringI(file, GetInverseSlotName());
    // The name falls back to the slot name or the default one, so a half without a slot normally
    // has one here. Read needs it to make such a half again.
    StoreStringI(file, GetInverseName());

    // The count stands before the entries in the file, so the layouts that are not stale are
    // counted first. The second loop must skip by the same test, or the count would not match.
    int32_t count = 0;
    for (RelationshipLineLayout* layout : layouts_.Items<RelationshipLineLayout>())
        count += !layout->IsStale();
    count = std::min<int32_t>(count, INT16_MAX);
    StoreShort(file, static_cast<uint32_t>(count));
    int32_t written = 0;
    for (RelationshipLineLayout* layout : layouts_.Items<RelationshipLineLayout>()) {
        if (written == count) break;
        if (layout->IsStale()) continue;
        // A layout without a view gets an empty key, which Read turns back into a null one.
        StoreStringI(file, layout->GetKey() ? layout->GetKey()->GetName() : StringI());
        layout->WriteEntries(file);
        ++written;
    }
}

bool Relationship::Read(FILE* file, ObjectBase* base, int32_t partVersion) {
    int32_t kind = 0;
    StringI sourceName, slotName, targetName, inverseSlotName, inverseName;
    int32_t reserved = 0;
    bool storedInverse = false;
    LoadShort(file, kind);
    LoadStringI(file, sourceName);
    LoadStringI(file, slotName);
    LoadStringI(file, name_);
    LoadStringI(file, comment_);
    LoadShort(file, reserved);
    LoadShort(file, reserved);
    LoadBool(file, storedInverse);
    LoadStringI(file, targetName);
    LoadStringI(file, inverseSlotName);
    LoadStringI(file, inverseName);
    kind_ = NormalKind(kind);
    // The stored mark is read but not taken over: a record is loaded as the owning half, and its
    // inverse is made below.
    isInverse_ = false;

    ModelClass* source = base ? base->FindClass(sourceName.GetStr()) : nullptr;
    ModelClass* target = base ? base->FindClass(targetName.GetStr()) : nullptr;
    // Both classes must be known, or the record is refused. Its layouts, present from version 4 on
    // and with points from version 5, are still read into a temporary to move the file past them.
    if (!source || !target) {
        if (partVersion >= 4) {
            const int32_t count = LoadCount(file);
            StringI key;
            for (int32_t i = 0; i < count; ++i) {
                LoadStringI(file, key);
                RelationshipLineLayout skipped(this, nullptr);
                skipped.ReadEntries(file, partVersion >= 5);
            }
        }
        return false;
    }
    // Before version 3 the two ends of an inheritance stood the other way round. The names are
    // swapped too, because the search below goes by them.
    if (partVersion < 3 && kind_ == RelationshipInheritance) {
        std::swap(source, target);
        std::swap(sourceName, targetName);
    }
    // Classes of one qualified name (a damaged file) are told apart by the
    // inheritance link: the record takes a link between classes of its names
    // that no earlier record took.
    if (kind_ == RelationshipInheritance && !target->FindSuperclassLink(source))
        FindUntakenInheritance(*base, sourceName, targetName, source, target);
    source_ = source;
    target_ = target;

    if (kind_ != RelationshipInheritance) {
        // The first slot with the right name and kind that is still free and fits the target is
        // taken.
        for (Slot* slot : source->GetSlotList().Items<Slot>()) {
            if (!(slot->GetName() == slotName) || !IsSlotOfKind(slot, kind_)) continue;
            // A slot that an earlier record took stays with it (a damaged file
            // can name two slots alike).
            if (slot->GetRelationship()) continue;
            // A slot naming the target keeps it either way (the class list need not be asked).
            ModelClass* valueClass = slot->GetValueClassUnchecked() == target ? target : slot->GetValueClass();
            // Classes of one qualified name (a damaged file) are told apart by the slot.
            if (valueClass && valueClass != target && !(valueClass->GetQualifiedName() == targetName)) continue;
            slot_ = slot;
            slot->SetRelationship(this);
            // The slot's own class wins over the one found by name, and the inverse slot is then
            // looked for in that class. A slot without a class gets the target.
            if (valueClass) target_ = target = valueClass;
            else slot->SetValueClass(target);
            break;
        }

        // Three cases: a slot name asks for a slot of the target that points back to the source, a
        // name alone gives a half without a slot, and neither leaves the relation one-way. A slot
        // name that is not found gives no half either.
        Relationship* half = nullptr;
        if (inverseSlotName.IsEmpty()) {
            if (!inverseName.IsEmpty()) half = new Relationship(target, source, kind_, nullptr);
        } else {
            for (Slot* slot : target->GetSlotList().Items<Slot>()) {
                if (!(slot->GetName() == inverseSlotName) || slot->GetValueClass() != source) continue;
                half = new Relationship(target, source, kind_, slot);
                // The slots are joined as well as the relationships; slot_ may be null here if no
                // slot matched above.
                slot->SetInverseSlot(slot_);
                if (slot_) slot_->SetInverseSlot(slot);
                break;
            }
        }
        if (half) {
            // The mark and the two pointers together make OwnsInverse true, so this object will
            // delete the half.
            half->SetIsInverse(true);
            half->SetName(inverseName);
            half->inverse_ = this;
            inverse_ = half;
        }
    }

    if (partVersion >= 4) {
        const int32_t count = LoadCount(file);
        StringI key;
        for (int32_t i = 0; i < count; ++i) {
            LoadStringI(file, key);
            // The base is not null here, because without one no classes are found and the record
            // was refused above.
            View* view = key.IsEmpty() ? nullptr : base->FindView(key.GetStr());
            auto* layout = new RelationshipLineLayout(this, view);
            layout->ReadEntries(file, partVersion >= 5);
            layouts_.Append(layout);
        }
    }
    return true;
}
