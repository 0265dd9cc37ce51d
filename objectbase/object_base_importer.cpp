// The scan of the source object base and the import engine.
#include "objectbase/object_base_importer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "cpptext/text_utils.h"
#include "foundation/file_primitives.h"
#include "foundation/transfer_archive.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "model/slot_transfer.h"
#include "objectbase/object_base_document.h"
#include "platform/tools/direntry.h"
#include "services/busy_indicator.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// Brings chosen classes, datatypes, container classes, their modules and the relationships between
// chosen classes from one object base into another. ImportObjectBase opens the source, Scan turns
// its contents into a sorted item list with a free target name for each item, and the installed
// dialog service works on that importer. ImportSelected first applies new names inside the source,
// then creates the copies in the target. The later steps find their counterparts in the target by
// the name the source object now carries, so renaming has to come first, and classes must exist
// before links, slots and relationships are copied.
constexpr long TextClassesHeading = 1003;
constexpr long TextDatatypesHeading = 1005;
constexpr long TextRelationships = 1211;
constexpr long TextContainerHeading = 1670;
constexpr long TextScanning = 1671;
constexpr long TextImporting = 1672;
constexpr long TextRenaming = 1673;
constexpr long TextImportedClasses = 1674;
constexpr long TextModules = 1675;

// Climbs from a nested class through the slot that holds it to that slot's owner, until a class
// has no enclosing slot or the slot has no owner. Null gives null.
ModelClass* Outermost(ModelClass* cls) {
    while (cls && cls->GetEnclosingSlot() && cls->GetEnclosingSlot()->GetOwnerClass())
        cls = cls->GetEnclosingSlot()->GetOwnerClass();
    return cls;
}

// Orders by group, then puts the heading before the elements of its group, then compares target
// names byte by byte. The heading test must precede the name test, or a heading would be sorted in
// among the names.
bool CompareItems(const ImportItem* a, const ImportItem* b) {
    if (a->GetGroup() != b->GetGroup()) return a->GetGroup() < b->GetGroup();
    if (a->IsHeading() != b->IsHeading()) return a->IsHeading();
    return std::strcmp(a->GetTargetName().GetStr(), b->GetTargetName().GetStr()) < 0;
}

// A slot copied through its transfer record: references are resolved by
// name in the target, a missing value class is made there as a library class.
void CopySlot(Slot& target, const Slot& source) {
    TransferArchive slots, datatypes;
    slots.BeginWrite();
    datatypes.BeginWrite();
    SlotTransferTables writing;
    writing.datatypeArchive = &datatypes;
    source.WriteTransfer(slots, &writing);
    TransferArchive slotPayload, datatypePayload;
    std::unique_ptr<uint8_t[]> slotBytes(slots.CopyToHeap());
    std::unique_ptr<uint8_t[]> datatypeBytes(datatypes.CopyToHeap());
    // Without the slot record the target stays as it was constructed. The datatype record is
    // optional: when it has no bytes, the slot is still read, with an empty datatype archive.
    if (!slotBytes || !slotPayload.PasteFromBytes(slotBytes.get(), slots.GetLength())) return;
    if (datatypeBytes) datatypePayload.PasteFromBytes(datatypeBytes.get(), datatypes.GetLength());
    SlotTransferTables reading;
    reading.datatypeArchive = &datatypePayload;
    target.ReadTransfer(slotPayload, &reading);
}

}  // namespace

// An item that keeps its name shows it once; one that has to change shows both, so Shape becoming
// Shape1 reads "Shape->Shape1".
String ImportItem::GetListText() const {
    if (targetName_ == sourceName_) return sourceName_.AsString();
    return sourceName_.AsString() + "->" + targetName_.AsString();
}

// Returns a reference to the one stored function, so the user interface can assign its dialog
// here. Until something is assigned it is empty, and ImportObjectBase then scans the source but
// imports nothing.
std::function<void(ObjectBaseImporter& importer, Window* parent)>& GetImportDialogService() {
    static std::function<void(ObjectBaseImporter&, Window*)> service;
    return service;
}

ObjectBaseImporter::ObjectBaseImporter(ObjectBase* source, ObjectBase* target) : source_(source), target_(target) {}

// The importer owns its items, headings included. It does not delete the source or the target.
ObjectBaseImporter::~ObjectBaseImporter() {
    for (ImportItem* item : items_) delete item;
}

// Picks the name the element will have in the target and adds its item. The name is looked up
// among objects of the same group only, so a class and a datatype do not compete for one name
// here.
void ObjectBaseImporter::AddItem(int32_t group, Object* element, const StringI& sourceName, const StringI& name) {
    auto taken = [&](ObjectBase* base, const char* text) -> bool {
        switch (group) {
        case GroupClasses: return base->FindClass(text) != nullptr;
        case GroupDatatypes: return base->FindDatatype(text) != nullptr;
        default: return base->FindContainerClass(text) != nullptr;
        }
    };
    StringI candidate = name;
    // Only the target is asked at first, because the source holds the element's own name. Once a
    // new name is needed it must be free in both: ApplyRenames gives it to the element inside the
    // source, where it must not meet another element.
    if (taken(target_, candidate.GetStr())) {
        do {
            IncrementNameSuffix(candidate);
        } while (taken(source_, candidate.GetStr()) || taken(target_, candidate.GetStr()));
    }
    items_.push_back(new ImportItem(candidate, sourceName, group, element));
}

// Call once, before CollectUsedItems or ImportSelected: the list is not cleared first, so a second
// call would add every item again.
void ObjectBaseImporter::Scan() {
    BusyIndicator& busy = GetBusyIndicator();
    BusyPhase phase(ZubMainWindow(), LoadResString(TextScanning));
    const StringI classes(LoadResString(TextClassesHeading).GetStr());
    // A heading is an item without an element; the null is what later steps test to leave it out.
    items_.push_back(new ImportItem(classes, classes, GroupClasses, nullptr));
    for (ModelClass* cls : source_->GetClassList().Items<ModelClass>()) {
        busy.Reschedule();
        // A nested class gets no item of its own. It travels with its enclosing class through
        // CreateNestedClasses and CopyLinksAndSlots.
        if (!cls->IsNested()) AddItem(GroupClasses, cls, cls->GetName(), cls->GetQualifiedName());
    }
    const StringI datatypes(LoadResString(TextDatatypesHeading).GetStr());
    items_.push_back(new ImportItem(datatypes, datatypes, GroupDatatypes, nullptr));
    for (Datatype* datatype : source_->GetDatatypeList().Items<Datatype>()) {
        busy.Reschedule();
        AddItem(GroupDatatypes, datatype, datatype->GetName(), datatype->GetName());
    }
    const StringI containers(LoadResString(TextContainerHeading).GetStr());
    items_.push_back(new ImportItem(containers, containers, GroupContainerClasses, nullptr));
    for (ContainerClass* container : source_->GetContainerClassList().Items<ContainerClass>()) {
        busy.Reschedule();
        AddItem(GroupContainerClasses, container, container->GetCardinalityName(), container->GetCardinalityName());
    }
    // From here on the order is fixed, and positions in this list are what the selection vectors
    // and the result of CollectUsedItems refer to.
    std::stable_sort(items_.begin(), items_.end(), CompareItems);
    phase.End();
}

// ---------------------------------------------------------------------------
// Used objects

void ObjectBaseImporter::CollectUsedByContainerClass(std::set<Object*>& used, ContainerClass* container) {
    GetBusyIndicator().Reschedule();
    ModelClass* cls = source_->FindClass(container->GetContainerClassName().GetStr());
    // The set doubles as the visited mark: only a class that was newly inserted is walked, which
    // ends the recursion when classes and containers refer to each other.
    if (cls && used.insert(cls).second) CollectUsedByClass(used, cls);
}

// Adds what the class needs, directly or through others: superclasses, value classes, datatypes
// and container classes. The class itself is not added; callers insert it before the call.
void ObjectBaseImporter::CollectUsedByClass(std::set<Object*>& used, ModelClass* cls) {
    GetBusyIndicator().Reschedule();
    for (InheritanceLink* link : cls->GetSuperclassLinks().Items<InheritanceLink>()) {
        if (ModelClass* super = link->GetClass(); super && used.insert(super).second) CollectUsedByClass(used, super);
    }
    for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
        const uint32_t kind = slot->GetKind();
        if (kind == 8 || kind == 4) {
            if (ModelClass* value = slot->GetValueClass(); value && used.insert(value).second)
                CollectUsedByClass(used, value);
        } else if (kind == 7) {
            // A datatype is added without a further walk, since nothing is followed from it.
            if (Datatype* datatype = source_->FindDatatype(slot->GetUserTypeName().GetStr())) used.insert(datatype);
        }
        // For the remaining kinds the maximum cardinality may be the name of a container class. A
        // text that names none finds nothing and adds nothing.
        if (kind != 5 && (kind < 17 || kind > 25)) {
            ContainerClass* container = source_->FindContainerClass(slot->GetMaxCardinality().GetStr());
            if (container && used.insert(container).second) CollectUsedByContainerClass(used, container);
        }
    }
}

// Returns the positions of the selected items together with those of everything they use. A vector
// shorter than the list counts as unselected for the rest.
std::set<size_t> ObjectBaseImporter::CollectUsedItems(const std::vector<bool>& selected) {
    BusyIndicator& busy = GetBusyIndicator();
    busy.BeginWait();
    std::set<Object*> used;
    // All selected elements go in before any is walked. A selected class reached from another one
    // is then not walked there, but only in its own turn below.
    for (size_t i = 0; i < items_.size() && i < selected.size(); ++i)
        if (selected[i] && items_[i]->GetElement()) used.insert(items_[i]->GetElement());
    for (size_t i = 0; i < items_.size() && i < selected.size(); ++i) {
        if (!selected[i] || !items_[i]->GetElement()) continue;
        if (items_[i]->GetGroup() == GroupClasses)
            CollectUsedByClass(used, static_cast<ModelClass*>(items_[i]->GetElement()));
        else if (items_[i]->GetGroup() == GroupContainerClasses)
            CollectUsedByContainerClass(used, static_cast<ContainerClass*>(items_[i]->GetElement()));
    }
    std::set<size_t> result;
    // Works back from elements to positions. A used nested class has no item and so drops out of
    // the result.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->GetElement() && used.count(items_[i]->GetElement())) result.insert(i);
    busy.EndWait();
    return result;
}

// ---------------------------------------------------------------------------
// The import

void ObjectBaseImporter::ApplyRenames() {
    // Covers every item whose name differs, selected or not. The new name goes into the source
    // object and then into the source's texts, so that later lookups by source name find the copy
    // in the target. An unselected superclass renamed this way is not mistaken for the target's
    // class of the old name.
    for (ImportItem* item : items_) {
        if (!item->GetElement() || item->GetTargetName() == item->GetSourceName()) continue;
        StringI old;
        switch (item->GetGroup()) {
        case GroupClasses: {
            auto* cls = static_cast<ModelClass*>(item->GetElement());
            // The old name has to be read before the new one is set, as the status text and
            // ReplaceText both need it.
            old = cls->GetName();
            cls->SetName(item->GetTargetName().GetStr());
            break;
        }
        case GroupDatatypes: {
            auto* datatype = static_cast<Datatype*>(item->GetElement());
            old = datatype->GetName();
            datatype->SetName(item->GetTargetName());
            break;
        }
        default: {
            auto* container = static_cast<ContainerClass*>(item->GetElement());
            old = container->GetCardinalityName();
            container->SetCardinalityName(item->GetTargetName().GetStr());
            break;
        }
        }
        std::string status = LoadResString(TextRenaming).Std();
        if (const size_t at = status.find("%s"); at != std::string::npos) status.replace(at, 2, old.GetStr());
        // Passed as an argument rather than as the format, so a percent sign in a name is not
        // taken for a conversion.
        GetBusyIndicator().SetStatusText("%s", status.c_str());
        source_->ReplaceText(old.GetStr(), item->GetTargetName().GetStr(), true, false);
    }
}

// Adds the module and then, depth first, the modules its elements include. Null is accepted, as a
// class or slot may have no module.
void ObjectBaseImporter::AddModuleWithIncludes(Module* module) {
    // The list also stops a module that includes itself, directly or not.
    if (!module || std::find(modules_.begin(), modules_.end(), module) != modules_.end()) return;
    // Must come before the descent: with A including B and B including A, the second visit to A
    // finds it listed and returns.
    modules_.push_back(module);
    IndexedRefList included;
    for (ModuleElement* element : module->GetElements().Items<ModuleElement>()) element->CollectIncludeModules(included);
    for (Module* other : included.Items<Module>()) AddModuleWithIncludes(other);
}

// Relies on ImportSelected having cleared the selection of headings, because the casts below use
// the element without a null test.
void ObjectBaseImporter::CollectModules() {
    for (ImportItem* item : items_) {
        if (!item->IsSelected()) continue;
        if (item->GetGroup() == GroupClasses) {
            auto* cls = static_cast<ModelClass*>(item->GetElement());
            AddModuleWithIncludes(cls->GetHeaderModule(true));
            AddModuleWithIncludes(cls->GetSourceModule(false));
            for (Slot* slot : cls->GetSlotList().Items<Slot>()) AddModuleWithIncludes(slot->GetDefinitionModule(false));
        } else if (item->GetGroup() == GroupDatatypes) {
            AddModuleWithIncludes(static_cast<Datatype*>(item->GetElement())->GetModule());
        } else {
            auto* container = static_cast<ContainerClass*>(item->GetElement());
            if (container->HasIncludeModule()) AddModuleWithIncludes(container->GetIncludeModule());
        }
    }
}

// Makes a target module for each collected one, carrying over name, file name, include blocker,
// comment and flags. The modules' elements are not copied in this loop.
void ObjectBaseImporter::ImportModules() {
    CollectModules();
    BusyIndicator& busy = GetBusyIndicator();
    for (Module* module : modules_) {
        busy.Reschedule();
        StringI name = module->GetName();
        // Decided before the loop changes the name, and used again below to choose where the file
        // name and include blocker come from.
        const bool renamed = target_->FindModule(name.GetStr()) != nullptr;
        if (renamed) {
            do {
                IncrementNameSuffix(name);
            } while (target_->FindModule(name.GetStr()) || source_->FindModule(name.GetStr()));
            // The source module takes the new name too, because ImportContainerClasses looks up
            // the target module by the source module's name.
            module->Rename(name.GetStr());
        }
        auto* copy = new Module(target_, name);
        if (!renamed) {
            copy->SetFileName(module->GetFileName().GetStr());
            copy->SetIncludeBlockerName(module->GetIncludeBlockerSetting().GetStr());
        } else {
            // A renamed module cannot keep the old file name and blocker, which may belong to the
            // target's module of the old name, so both are derived from the copy.
            copy->SetFileName(copy->MakeDefaultFileName().GetStr());
            copy->SetIncludeBlockerName(copy->GetIncludeBlockerName().GetStr());
        }
        copy->SetComment(module->GetComment().GetStr());
        copy->SetHeader(module->IsHeader());
        // Importing as a library can only add the mark; a module that already is a library one
        // stays so when the option is off.
        copy->SetLibrary(module->IsLibrary() || asLibrary_);
    }
}

void ObjectBaseImporter::AddToTarget(ModelClass* cls) {
    target_->AddClass(cls, nullptr);
    // AddClass may leave the class out of the list; the position test appends it then and avoids a
    // second entry otherwise.
    if (!target_->GetClassList().GetPos(cls)) target_->GetClassList().Append(cls);
}

// Creates the target classes for the nested classes of a source class, at every depth, still
// without links and slots. Slots of kind 25 are the ones that carry a nested class.
void ObjectBaseImporter::CreateNestedClasses(ModelClass* sourceClass) {
    for (Slot* slot : sourceClass->GetSlotList().Items<Slot>()) {
        if (slot->GetKind() != 25 || !slot->GetNestedClass()) continue;
        ModelClass* nested = slot->GetNestedClass();
        auto* cls = new ModelClass(target_);
        // The slot that will hold this class does not exist in the target yet; CopyLinksAndSlots
        // makes it and ties the two together.
        cls->SetEnclosingSlotPending();
        cls->CopyProperties(*nested);
        cls->SetLibraryClass(nested->IsLibraryClass() || asLibrary_);
        // Built from the enclosing class and the slot: slot Inner in class Outer gives
        // "Outer::Inner", the same name CopyLinksAndSlots composes to find the class again.
        cls->SetName((sourceClass->GetQualifiedName().AsString() + "::" + slot->GetName().AsString()).GetStr());
        AddToTarget(cls);
        CreateNestedClasses(nested);
    }
}

// Second half of the class import: fills a class that already exists in the target. It is found by
// the source's qualified name, which works because ApplyRenames changed the source; without a
// match nothing is copied.
void ObjectBaseImporter::CopyLinksAndSlots(ModelClass* sourceClass) {
    ModelClass* cls = target_->FindClass(sourceClass->GetQualifiedName().GetStr());
    if (!cls) return;
    for (InheritanceLink* link : sourceClass->GetSuperclassLinks().Items<InheritanceLink>()) {
        // A superclass that is neither imported nor present in the target under that name gives
        // null, and its link is left out.
        ModelClass* super = link->GetClass() ? target_->FindClass(link->GetClass()->GetQualifiedName().GetStr()) : nullptr;
        if (super)
            target_->AddInheritance(super, cls, link->IsVirtual(), link->GetAccess(),
                                    link->GetTemplateParameters().GetStr(), link->GetSqlMode());
    }
    for (Slot* slot : sourceClass->GetSlotList().Items<Slot>()) {
        GetBusyIndicator().Reschedule();
        auto* copy = new Slot(cls);
        CopySlot(*copy, *slot);
        if (slot->GetKind() == 25 && slot->GetNestedClass()) {
            const StringI nestedName((cls->GetQualifiedName().AsString() + "::" + slot->GetName().AsString()).GetStr());
            ModelClass* nested = target_->FindClass(nestedName.GetStr());
            // A class that already has an enclosing slot is left alone, so it is not taken away
            // from the slot holding it. Otherwise slot and class are made to point at each other.
            if (nested && !nested->GetEnclosingSlot()) {
                copy->SetNestedClass(nested);
                nested->SetEnclosingSlot(copy);
            }
            CopyLinksAndSlots(slot->GetNestedClass());
        }
    }
}

// Two passes are needed because links and slots refer to classes by name. Items are sorted, so
// Circle derived from Shape comes first; in a single pass Shape would not be found yet and the
// link would be lost.
void ObjectBaseImporter::ImportClasses() {
    BusyIndicator& busy = GetBusyIndicator();
    busy.SetStatusText("%s", LoadResString(TextImportedClasses).GetStr());
    for (ImportItem* item : items_) {
        if (!item->IsSelected() || item->GetGroup() != GroupClasses) continue;
        busy.Reschedule();
        auto* source = static_cast<ModelClass*>(item->GetElement());
        auto* cls = new ModelClass(target_);
        cls->CopyProperties(*source);
        cls->SetLibraryClass(source->IsLibraryClass() || asLibrary_);
        cls->SetName(item->GetTargetName().GetStr());
        AddToTarget(cls);
        CreateNestedClasses(source);
    }
    for (ImportItem* item : items_) {
        if (!item->IsSelected() || item->GetGroup() != GroupClasses) continue;
        busy.Reschedule();
        CopyLinksAndSlots(static_cast<ModelClass*>(item->GetElement()));
    }
}

void ObjectBaseImporter::ImportDatatypes() {
    for (ImportItem* item : items_) {
        if (!item->IsSelected() || item->GetGroup() != GroupDatatypes) continue;
        GetBusyIndicator().Reschedule();
        auto* datatype = new Datatype(target_);
        // The copy takes its name from the source datatype, which ApplyRenames has already given
        // the target name.
        datatype->CopyFrom(*static_cast<Datatype*>(item->GetElement()));
        if (asLibrary_) datatype->SetLibraryType(true);
        target_->GetDatatypeList().Append(datatype);
        target_->NotifyDatatypeChanged(datatype, false);
    }
}

void ObjectBaseImporter::ImportContainerClasses() {
    for (ImportItem* item : items_) {
        if (!item->IsSelected() || item->GetGroup() != GroupContainerClasses) continue;
        GetBusyIndicator().Reschedule();
        auto* source = static_cast<ContainerClass*>(item->GetElement());
        // Needs ImportModules to have run, so that the module of this name is in the target. The
        // flag for having an include module is passed separately and does not depend on the
        // lookup.
        Module* include = source->GetIncludeModule()
                              ? target_->FindModule(source->GetIncludeModule()->GetName().GetStr())
                              : nullptr;
        target_->GetContainerClassList().Append(new ContainerClass(
            target_, source->GetCardinalityName().GetStr(), source->GetContainerClassName().GetStr(),
            source->IsTemplate(), source->HasIncludeModule(), include));
    }
}

// Answers for classes with an item, that is, outermost ones. A null class matches the first
// heading, whose selection ImportSelected cleared, so the answer is false.
bool ObjectBaseImporter::IsClassSelected(ModelClass* cls) const {
    for (const ImportItem* item : items_)
        if (item->GetElement() == cls) return item->IsSelected();
    return false;
}

// Copies a relationship only when both ends are imported, and ties it to the slots that
// ImportClasses has made in the target.
void ObjectBaseImporter::ImportRelationships() {
    for (Relationship* relationship : source_->GetRelationshipList().Items<Relationship>()) {
        GetBusyIndicator().Reschedule();
        if (relationship->GetKind() == 0) continue;
        // Nested classes have no item, so the choice is read from the outermost class: an end in
        // Outer::Inner counts as selected when Outer is.
        if (!IsClassSelected(Outermost(relationship->GetSourceClass())) ||
            !IsClassSelected(Outermost(relationship->GetTargetClass())))
            continue;
        ModelClass* from = target_->FindClass(relationship->GetSourceClass()->GetQualifiedName().GetStr());
        ModelClass* to = target_->FindClass(relationship->GetTargetClass()->GetQualifiedName().GetStr());
        if (!from || !to) continue;
        const StringI slotName = relationship->GetSlotName();
        const StringI inverseSlotName = relationship->GetInverseSlotName();
        const StringI inverseName = relationship->GetInverseName();
        auto* copy = new Relationship();
        copy->SetSourceClass(from);
        copy->SetTargetClass(to);
        copy->SetKind(relationship->GetKind());
        copy->SetName(relationship->GetName());
        copy->SetComment(relationship->GetComment().GetStr());
        Slot* slot = slotName.IsEmpty() ? nullptr : from->FindDataSlot(slotName.GetStr());
        if (slot) slot->SetRelationship(copy);
        copy->SetSlot(slot);
        Relationship* inverse = nullptr;
        Slot* inverseSlot = nullptr;
        if (!inverseSlotName.IsEmpty()) inverseSlot = to->FindDataSlot(inverseSlotName.GetStr());
        // An inverse is made when its slot was found, or when there is only an inverse name and no
        // slot name. If a slot is named but missing in the target, the relationship is copied
        // without an inverse.
        if (inverseSlot || (inverseSlotName.IsEmpty() && !inverseName.IsEmpty())) {
            inverse = new Relationship();
            inverse->SetSourceClass(to);
            inverse->SetTargetClass(from);
            inverse->SetKind(relationship->GetKind());
            inverse->SetName(inverseName);
            inverse->SetIsInverse(true);
            inverse->SetSlot(inverseSlot);
            inverse->SetInverse(copy);
            if (inverseSlot) {
                inverseSlot->SetRelationship(inverse);
                // The two slots are linked to each other only when both exist; either end may be
                // without one.
                inverseSlot->SetInverseSlot(slot);
                if (slot) slot->SetInverseSlot(inverseSlot);
            }
        }
        copy->SetInverse(inverse);
        copy->SetIsInverse(false);
        // Only the forward relationship enters the list; the inverse is reached through it.
        target_->GetRelationshipList().Append(copy);
    }
}

// Runs the whole import for the positions marked in the vector, which follow the order of the
// scanned list. The steps build on each other through names in the target, so their order matters.
void ObjectBaseImporter::ImportSelected(const std::vector<bool>& selected, bool asLibrary) {
    BusyIndicator& busy = GetBusyIndicator();
    BusyPhase phase(ZubMainWindow(), LoadResString(TextImporting));
    FreezeClock();
    // The former state is kept and put back at the end, so a caller that had already switched
    // updates off finds them still off.
    const bool updates = target_->EnableWindowUpdates(false);
    asLibrary_ = asLibrary;
    // Headings and positions beyond the vector's end become unselected. The steps below rely on a
    // selected item having an element.
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i]->SetSelected(i < selected.size() && selected[i] && items_[i]->GetElement());
    ApplyRenames();
    busy.SetStatusText("%s", LoadResString(TextModules).GetStr());
    ImportModules();
    ImportClasses();
    busy.SetStatusText("%s", LoadResString(TextDatatypesHeading).GetStr());
    ImportDatatypes();
    busy.SetStatusText("%s", LoadResString(TextContainerHeading).GetStr());
    ImportContainerClasses();
    busy.SetStatusText("%s", LoadResString(TextRelationships).GetStr());
    ImportRelationships();
    ReleaseClock();
    target_->EnableWindowUpdates(updates);
    target_->SetModified(true);
    phase.End();
}

void ImportObjectBase(ObjectBase& target, const String& path, Window* parent) {
    String full = path;
    // A relative path is taken from the target's directory: "lib/base.zub" with the target in
    // "/work" becomes "/work/lib/base.zub".
    if (!full.IsEmpty() && full.GetStr()[0] != '/')
        full = target.GetDirectory().AsString() + "/" + path;
    full = DirEntry(full).GetFull();
    ZubAppServices* app = GetZubApp();
    if (!app) return;
    auto* source = new ObjectBase;
    // The source is registered with the application before it is opened, and it is closed through
    // the document at the end whether or not opening succeeded.
    app->AppendObjectBase(source);
    source->SetImporting(true);
    if (ObjectBaseDocument::Open(*source, full, parent)) {
        // The importer lives only inside this block, since its items point to elements of the
        // source, which is closed below.
        ObjectBaseImporter importer(source, &target);
        importer.Scan();
        if (auto& run = GetImportDialogService()) run(importer, parent);
    }
    // ApplyRenames may have changed the source in memory; clearing the mark keeps those changes
    // from counting as unsaved work.
    source->SetModified(false);
    // Only read: the source of an import stays out of the file history.
    source->CloseObjectBaseFile();
    ObjectBaseDocument::Close(*source, false);
}
