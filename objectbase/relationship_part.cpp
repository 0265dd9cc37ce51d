// The relationship part of the object base file: the position of every class
// in every relationship diagram, the diagrams' free labels, the relationships
// and the user's relationship types.
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "foundation/file_primitives.h"
#include "foundation/pointer_table.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/relationship_type.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/file_check.h"
#include "objectbase/graph_label_record.h"
#include "objectbase/object_base_file.h"
#include "objectbase/object_base_services.h"
#include "platform/tools/geometry.h"
#include "services/busy_indicator.h"
#include "services/text_loader.h"

namespace {

constexpr long PartTextClasses = 1003;
constexpr long PartTextRelationships = 1211;
constexpr long TextRelationshipTypes = 1212;
constexpr long TextArranging = 1213;

// The cell of the default class font, for old parts when no diagram code
// measures it.
constexpr long DefaultCellWidth = 8;
constexpr long DefaultCellHeight = 16;

// The text goes through "%s" so that a percent sign in a loaded string is not taken as a format
// directive.
void ShowPartStatus(long number) { GetBusyIndicator().SetStatusText("%s", LoadResString(number).GetStr()); }

// The clamp has to come before the cast, which keeps only the low 16 bits and would turn an
// unclamped 70000 into 4464.
void StorePosition(FILE* file, long value) { StoreShort(file, static_cast<uint16_t>(ClampCoord(value))); }

int32_t ReadPartShort(FILE* file) {
    int32_t value = 0;
    LoadShort(file, value);
    return value;
}

// The view of a record, none when it is not (or no longer) a view of the base.
View* ListedView(ObjectBase& base, View* view) { return view && base.GetViewList().GetPos(view) ? view : nullptr; }

// The view of a stored position. Views may share a name: the first of them
// that lists the class and has no position of it yet, else the first of the
// name.
View* PositionView(ObjectBase& base, const StringI& name, ModelClass* cls) {
    // An empty name is what the writer stores for a record without a listed view, so it maps back
    // to no view.
    if (name.IsEmpty()) return nullptr;
    View* first = nullptr;
    for (View* view : base.GetViewList().Items<View>()) {
        if (!(view->GetNameText() == name)) continue;
        if (!first) first = view;
        // With two views named "Main" that both list the class, its first stored position goes to
        // the first view. That view then has a record, so the second position falls through to the
        // second view.
        if (view->ContainsClass(cls) && !cls->FindViewRecord(view)) return view;
    }
    // Reached when no view of the name both lists the class and lacks its position. The caller
    // drops the position if this view already has one; otherwise it adds it, and ReconcileViews
    // later puts the class into the view's list.
    return first;
}

// The count precedes the records and the form has to match the one the reader uses for the same
// list, since nothing written here tells the two lists apart.
void WriteTypes(FILE* file, IndexedList& types, int form) {
    StoreShort(file, static_cast<uint32_t>(types.Count()));
    for (RelationshipType* type : types.Items<RelationshipType>())
        type->Write(file, form);
}

// Class positions and views agree: a view lists exactly the classes that
// have a position for it.
void ReconcileViews(ObjectBase& base) {
    for (View* view : base.GetViewList().Items<View>()) {
        IndexedRefList& classes = view->GetClassList();
        for (ModelClass* cls : classes.Items<ModelClass>())
            if (!cls->FindViewRecord(view)) classes.Remove(cls);
    }
    // The opposite direction: a position whose view does not list the class adds the class there.
    // Records without a view are passed over, and the Seek keeps a class from being listed twice.
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) {
        for (ClassViewRecord* record : cls->GetViewRecords().Items<ClassViewRecord>()) {
            View* view = record->GetView();
            if (view && !view->GetClassList().Seek(cls)) view->GetClassList().Append(cls);
        }
    }
}

}  // namespace

// Makes the relationship list agree with the classes. It first indexes the relationships present,
// then walks the classes and adds an inheritance relationship for each superclass link that has
// none, and reconnects or creates the relationship of reference and member class slots. What
// already matches is left alone, so a sound base gains nothing.
void RepairRelationships(ObjectBase& base) {
    IndexedList& relationships = base.GetRelationshipList();
    // The pairs are ordered superclass first, subclass second, as the relationship stores source
    // and target; the lookup by superclass link below relies on the same order.
    std::set<std::pair<ModelClass*, ModelClass*>> inheritance;
    // The relationships of slots, looked up only for a slot that lost its
    // own link (none in a sound file): the table is made on first need.
    std::vector<std::pair<Slot*, Relationship*>> slotRelationships;
    PointerTable<Relationship*> bySlot;
    bool bySlotMade = false;
    for (Relationship* relationship : relationships.Items<Relationship>()) {
        if (relationship->GetKind() == RelationshipInheritance)
            inheritance.emplace(relationship->GetSourceClass(), relationship->GetTargetClass());
        if (Slot* slot = relationship->GetSlot()) slotRelationships.emplace_back(slot, relationship);
    }
    auto relationshipOf = [&](Slot* slot) -> Relationship* {
        if (!bySlotMade) {
            for (auto& [s, r] : slotRelationships) bySlot.Add(s, r);   // the first one stays
            bySlotMade = true;
        }
        Relationship** found = bySlot.Find(slot);
        return found ? *found : nullptr;
    };
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) {
        for (InheritanceLink* link : cls->GetSuperclassLinks().Items<InheritanceLink>()) {
            ModelClass* super = link->GetClass();
            // The emplace both tests and records: it fails when the pair already has a
            // relationship, and a pair added now stops a second link to the same superclass from
            // producing another one.
            if (!super || !inheritance.emplace(super, cls).second) continue;
            relationships.Append(new Relationship(super, cls, RelationshipInheritance, nullptr));
        }
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
            const uint32_t kind = slot->GetKind();
            // Only these two slot kinds are given a relationship here, and a slot that still has
            // its link needs no lookup.
            if ((kind != SlotReference && kind != SlotMemberClass) || slot->GetRelationship()) continue;
            if (Relationship* found = relationshipOf(slot)) {
                // The relationship already names this slot, so only the pointer back from the slot
                // is restored; creating a new one would leave two for the same slot.
                slot->SetRelationship(found);
            } else {
                base.AddSlotRelationship(cls, slot, nullptr);
            }
        }
    }
}

// Writes version, class positions, labels, relationships, then forward and backward types.
// ReadRelationshipPart consumes the fields in exactly this order, so a change in the layout has to
// be made in both and told apart by the version.
bool WriteRelationshipPart(ObjectBase& base, FILE* file) {
    if (!file) return false;
    GetBusyIndicator().Reschedule();
    StoreShort(file, RelationshipPartVersion);
    ShowPartStatus(PartTextClasses);
    IndexedList& classes = base.GetClassList();
    StoreShort(file, static_cast<uint32_t>(classes.Count()));
    for (ModelClass* cls : classes.Items<ModelClass>()) {
        StoreStringI(file, cls->GetQualifiedName());
        // The reader takes two shorts here in every version but uses them only below version 6, as
        // a position without a view. They stay as zeros to keep the record layout.
        StoreShort(file, 0);
        StoreShort(file, 0);
        IndexedList& records = cls->GetViewRecords();
        StoreShort(file, static_cast<uint32_t>(records.Count()));
        for (ClassViewRecord* record : records.Items<ClassViewRecord>()) {
            // A view that is no longer in the base's list is written as an empty name, so its name
            // cannot be matched to another view on reading.
            View* view = ListedView(base, record->GetView());
            StoreStringI(file, view ? view->GetName() : StringI());
            StorePosition(file, record->GetX());
            StorePosition(file, record->GetY());
        }
    }
    IndexedList& labels = base.GetGraphLabelList();
    StoreShort(file, static_cast<uint32_t>(labels.Count()));
    auto& storeLabel = GetObjectBaseFileServices().storeGraphLabel;
    // The labels are the upper layer's when it stores them; a record read or
    // made without that layer stores itself (the count above includes it).
    for (Object* label : labels.Items<Object>()) {
        if (auto* record = dynamic_cast<GraphLabelRecord*>(label)) {
            record->Store(file);
        } else if (storeLabel) {
            storeLabel(label, file);
        }
    }
    GetBusyIndicator().Reschedule();
    IndexedList& relationships = base.GetRelationshipList();
    StoreShort(file, static_cast<uint32_t>(relationships.Count()));
    ShowPartStatus(PartTextRelationships);
    for (Relationship* relationship : relationships.Items<Relationship>()) relationship->Write(file);
    GetBusyIndicator().Reschedule();
    ShowPartStatus(TextRelationshipTypes);
    WriteTypes(file, base.GetForwardRelationshipTypes(), RelationshipType::FormWithKind);
    WriteTypes(file, base.GetBackwardRelationshipTypes(), RelationshipType::FormWithoutKind);
    // The stream's error flag stays set once a write fails, so this one test covers all the writes
    // above.
    return !std::ferror(file);
}

// Fills the base section by section, with the version deciding which sections and fields exist. A
// Damaged result can leave the sections read so far in the base, as nothing is rolled back here;
// the repair at the end runs only when every section was read.
FileReadResult ReadRelationshipPart(ObjectBase& base, FILE* file, Window* /*parent*/, int32_t /*kind*/) {
    FileCheck check(file);
    const int32_t version = ReadPartShort(file);
    // A part newer than this code is refused along with versions below 1, because its layout is
    // unknown.
    if (version < 1 || version > RelationshipPartVersion) return FileReadResult::Damaged;
    ShowPartStatus(PartTextClasses);

    const int32_t classCount = check.ReadCount(min_record::ClassPositions);
    for (int32_t i = 0; i < classCount && !check.IsDamaged(); ++i) {
        StringI name;
        LoadStringI(file, name);
        ModelClass* cls = base.FindClass(name.GetStr());
        const int32_t x = ReadPartShort(file);
        const int32_t y = ReadPartShort(file);
        // Before version 6 a class also had a position outside any view; it is kept as a record
        // with a null view.
        if (cls && version < 6) cls->GetViewRecords().Append(new ClassViewRecord(nullptr, x, y));
        // Version 1 has no list of positions per view, so the next class record follows directly.
        if (version < 2) continue;
        const int32_t positions = check.ReadCount(min_record::Position);
        for (int32_t p = 0; p < positions && !check.IsDamaged(); ++p) {
            StringI viewName;
            LoadStringI(file, viewName);
            const int32_t px = ReadPartShort(file);
            const int32_t py = ReadPartShort(file);
            // The class is not in the base, but its fields had to be read all the same to leave
            // the file at the next record.
            if (!cls) continue;
            View* view = PositionView(base, viewName, cls);
            // One record per view: the first position read stays and a later one for the same view
            // is dropped.
            if (!cls->FindViewRecord(view)) cls->GetViewRecords().Append(new ClassViewRecord(view, px, py));
        }
    }
    if (check.IsDamaged()) return FileReadResult::Damaged;

    // Older versions have no label section, and reading a count here would consume the
    // relationship count instead.
    if (version >= 6) {
        const int32_t count = check.ReadCount(min_record::GraphLabel);
        auto& loadLabel = GetObjectBaseFileServices().loadGraphLabel;
        for (int32_t i = 0; i < count && !check.IsDamaged(); ++i) {
            Object* label = nullptr;
            if (loadLabel) {
                label = loadLabel(&base, file);
            } else {
                auto* record = new GraphLabelRecord(&base);
                record->Load(file);
                label = record;
            }
            if (label) base.GetGraphLabelList().Append(label);
        }
        if (check.IsDamaged()) return FileReadResult::Damaged;
    }

    // This waits until all positions are read, because PositionView uses the views' class lists as
    // they were to choose between views of the same name.
    ReconcileViews(base);

    GetBusyIndicator().Reschedule();
    const int32_t relationshipCount = check.ReadCount(min_record::Relationship);
    ShowPartStatus(PartTextRelationships);
    for (int32_t i = 0; i < relationshipCount && !check.IsDamaged(); ++i) {
        auto* relationship = new Relationship();
        // A relationship that cannot be read is discarded and the loop goes on; only damage seen
        // by the check fails the whole part.
        if (!relationship->Read(file, &base, version)) {
            delete relationship;
            continue;
        }
        StringI name(relationship->GetStoredName());
        relationship->SetName(name);
        base.GetRelationshipList().Append(relationship);
    }
    if (check.IsDamaged()) return FileReadResult::Damaged;

    GetBusyIndicator().Reschedule();
    // The same order as the two WriteTypes calls: forward types with their kind, then backward
    // types without it.
    for (int form : {RelationshipType::FormWithKind, RelationshipType::FormWithoutKind}) {
        const int32_t count =
            check.ReadCount(form == RelationshipType::FormWithKind ? min_record::ForwardType : min_record::BackwardType);
        if (form == RelationshipType::FormWithKind) ShowPartStatus(TextRelationshipTypes);
        IndexedList& list = form == RelationshipType::FormWithKind ? base.GetForwardRelationshipTypes()
                                                                   : base.GetBackwardRelationshipTypes();
        for (int32_t i = 0; i < count && !check.IsDamaged(); ++i) {
            auto* type = new RelationshipType();
            type->Read(file, form);
            // As for relationships, an unknown kind is a reference.
            if (type->GetKind() < RelationshipInheritance || type->GetKind() > RelationshipReference)
                type->SetKind(RelationshipReference);
            StringI name(type->GetName());
            type->SetName(name);
            list.Append(type);
        }
    }
    if (check.IsDamaged()) return FileReadResult::Damaged;

    // Records are converted in place after everything is read, including those without a view.
    // With the default 8 x 16 cell, a stored position of 10, 5 becomes 80, 80 pixels.
    if (version < 5) {
        // Older parts store character cells.
        ShowPartStatus(TextArranging);
        auto& measure = GetObjectBaseFileServices().measureRelationshipCell;
        Size cell = measure ? measure(&base) : Size(DefaultCellWidth, DefaultCellHeight);
        for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) {
            for (ClassViewRecord* record : cls->GetViewRecords().Items<ClassViewRecord>()) {
                record->SetPosition(static_cast<int32_t>(ClampCoord(record->GetX() * cell.Width())),
                                    static_cast<int32_t>(ClampCoord(record->GetY() * cell.Height())));
            }
        }
    }

    // Has to come after the relationships are read, since any that are not yet in the list would
    // be taken as lost and created a second time.
    RepairRelationships(base);
    return FileReadResult::Ok;
}
