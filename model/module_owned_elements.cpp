// The module elements that stand for a model item: class declarations, slot
// definitions, instance declarations and definitions, and datatypes.
#include <new>

#include "foundation/file_primitives.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/find_session.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "model/slot_list_options.h"

namespace {

// Works on a copy, so the item's own name stays as it is. An element without its item passes an
// empty name and shows the suffix alone, as " (datatype)".
StringI WithSuffix(const StringI& name, const char* suffix) {
    StringI text(name);
    text += suffix;
    return text;
}

// Null modules are dropped here, so callers can pass on whatever a lookup gave them. A module met
// again keeps its first place in the list.
void AddOnce(IndexedRefList& modules, Module* module) {
    if (module && !modules.Seek(module)) modules.Append(module);
}

// Null for no class, which AddOnce then ignores; the callers need no test of their own.
Module* OutermostHeader(const ModelClass* cls) { return cls ? cls->GetHeaderModule(true) : nullptr; }

// What the slots of a class (and of the classes nested in it, whose
// declarations are part of its own) need included.
void CollectSlotIncludes(ModelClass& cls, IndexedRefList& modules, int depth) {
    // May be null; the lookups below then find nothing, while member and nested classes are still
    // followed.
    ObjectBase* base = cls.GetObjectBase();
    for (Slot* slot : cls.GetSlotList().Items<Slot>()) {
        switch (slot->GetKind()) {
        case SlotReference:
            // A referenced class counts only if the object base asks for it; a member class,
            // below, is added without that condition.
            if (base && base->GetIncludeForReferences()) AddOnce(modules, OutermostHeader(slot->GetValueClass()));
            break;
        case SlotUserDefined:
            // The datatype is found by the name the slot carries; a name the object base doesn't
            // know adds nothing.
            if (Datatype* datatype = base ? base->FindDatatype(slot->GetUserTypeName().GetStr()) : nullptr) {
                // A local datatype with an owner slot comes with the header of the class that has
                // that slot. Other datatypes, and a local one without an owner, come with their
                // own module.
                Slot* owner = datatype->IsLocal() ? datatype->GetOwnerSlot() : nullptr;
                AddOnce(modules, owner ? OutermostHeader(owner->GetOwnerClass()) : datatype->GetModule());
            }
            break;
        case SlotMemberClass:
            AddOnce(modules, OutermostHeader(slot->GetValueClass()));
            break;
        case SlotNestedClass:
            // Nesting is finite; the bound guards a damaged model.
            if (ModelClass* nested = slot->GetNestedClass(); nested && depth < 100) {
                // The nested class is declared inside the outer one, so its superclasses must be
                // included by the outer header too.
                for (InheritanceLink* link : nested->GetSuperclassLinks().Items<InheritanceLink>())
                    AddOnce(modules, OutermostHeader(link->GetClass()));
                // The first call has depth 0, so a call at depth 100 is the deepest: it still
                // handles its own slots but enters no further nested class.
                CollectSlotIncludes(*nested, modules, depth + 1);
            }
            break;
        default:
            break;
        }
        // Done for slots of every kind, after the switch: the maximum cardinality is a text that
        // may name a container class, and then that class's include module is needed as well.
        ContainerClass* container = base ? base->FindContainerClass(slot->GetMaxCardinality().GetStr()) : nullptr;
        if (container && container->HasIncludeModule()) AddOnce(modules, container->GetIncludeModule());
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Class declaration

ClassDeclarationElement::ClassDeclarationElement(ModelClass* cls, Module* module)
    : ModuleElement(module), class_(cls) {}

// Leaves the class alone: class_ is a plain pointer, and Delete is what destroys the class.
ClassDeclarationElement::~ClassDeclarationElement() = default;

// Destroys the model class, not this element. Without a class nothing happens, as deleting null
// has no effect.
void ClassDeclarationElement::Delete() { delete class_; }

StringI ClassDeclarationElement::GetListText() const {
    return WithSuffix(class_ ? class_->GetQualifiedName() : StringI(), " (class declaration)");
}

void ClassDeclarationElement::ShowEditDialog(Window* parent) {
    if (class_) class_->ShowClassWindow(parent);
}

// The result tells whether the search may go on; with no class to search, that depends on the
// session alone.
bool ClassDeclarationElement::FindText(FindSession& found) {
    return class_ ? class_->FindText(found) : !found.IsStopped();
}

// Superclass headers come first, then what the slots need. The order matters to the result,
// because AddOnce appends and leaves earlier entries where they are.
void ClassDeclarationElement::CollectIncludeModules(IndexedRefList& modules) {
    if (!class_) return;
    for (InheritanceLink* link : class_->GetSuperclassLinks().Items<InheritanceLink>())
        AddOnce(modules, OutermostHeader(link->GetClass()));
    CollectSlotIncludes(*class_, modules, 0);
}

// Without a class an empty name is stored, so the record keeps its one field.
void ClassDeclarationElement::WriteRecord(FILE* file) const {
    StoreStringI(file, class_ ? class_->GetQualifiedName() : StringI());
}

// ---------------------------------------------------------------------------
// Slot definition

SlotDefinitionElement::SlotDefinitionElement(Slot* slot, Module* module) : ModuleElement(module), slot_(slot) {}

SlotDefinitionElement::~SlotDefinitionElement() = default;

// Destroys the slot itself, as the class element does with its class.
void SlotDefinitionElement::Delete() { delete slot_; }

StringI SlotDefinitionElement::GetListText() const {
    if (!slot_) return StringI();
    // The design line with the class, as a class list with inherited slots shows it.
    SlotListOptions options = objectBase_ ? objectBase_->GetSlotListOptions() : SlotListOptions();
    // These settings go into a local copy, so the object base's own slot list options don't
    // change.
    options.SetClassList(true);
    options.SetDisplayMode(DisplayDesign);
    options.SetOwnSlotsOnly(false);
    return slot_->GetDisplayText(options);
}

void SlotDefinitionElement::ShowEditDialog(Window* parent) {
    if (slot_) slot_->ShowEditDialog(parent);
}

bool SlotDefinitionElement::FindText(FindSession& found) { return slot_ ? slot_->FindText(found) : !found.IsStopped(); }

// The owner's header comes first, then possibly that of the inverse slot's owner. If both classes
// share a header module, AddOnce leaves one entry.
void SlotDefinitionElement::CollectIncludeModules(IndexedRefList& modules) {
    if (!slot_) return;
    AddOnce(modules, OutermostHeader(slot_->GetOwnerClass()));
    ObjectBase* base = slot_->GetObjectBase();
    Slot* inverse = slot_->GetInverseSlot();
    const uint32_t kind = slot_->GetKind();
    // The other class is needed only with ObjectStore support, for a member or reference slot with
    // an inverse, and when neither side is a fixed array.
    if (base && base->HasObjectStoreSupport() && inverse && (kind == SlotMemberClass || kind == SlotReference) &&
        !slot_->HasFixedArrayCardinality() && !inverse->HasFixedArrayCardinality())
        AddOnce(modules, OutermostHeader(inverse->GetOwnerClass()));
}

uint16_t SlotDefinitionElement::GetBitmapId() const {
    if (!slot_) return BitmapOtherSlot;
    return SlotDefinitionBitmap(static_cast<int>(slot_->GetKind()), slot_->GetSpecialMethodKind());
}

// The slot is identified by its owner's qualified name and its position in the owner's slot list,
// so the record fits only as long as that list keeps its order. Without an owner, an empty name
// and 0 keep both fields present.
void SlotDefinitionElement::WriteRecord(FILE* file) const {
    ModelClass* owner = slot_ ? slot_->GetOwnerClass() : nullptr;
    StoreStringI(file, owner ? owner->GetQualifiedName() : StringI());
    int32_t position = owner ? owner->GetSlotList().GetPos(slot_) : 0;
    StoreShort(file, static_cast<uint32_t>(position));
}

// ---------------------------------------------------------------------------
// Instance declaration and definition

InstanceDeclarationElement::InstanceDeclarationElement(Instance* instance, Module* module)
    : ModuleElement(module), instance_(instance) {}

InstanceDeclarationElement::~InstanceDeclarationElement() = default;

// Deletes the instance, which the definition element may stand for too.
void InstanceDeclarationElement::Delete() { delete instance_; }

StringI InstanceDeclarationElement::GetListText() const {
    return WithSuffix(instance_ ? instance_->GetName() : StringI(), " (instance declaration)");
}

void InstanceDeclarationElement::ShowEditDialog(Window* parent) {
    if (instance_) instance_->ShowEditDialog(parent);
}

// Searches nothing and lets the search go on; the instance's text is searched by
// InstanceDefinitionElement.
bool InstanceDeclarationElement::FindText(FindSession& /*found*/) { return true; }

void InstanceDeclarationElement::WriteRecord(FILE* file) const {
    // The element kind is passed along, so the instance can give its declaration and its
    // definition different record names.
    StoreStringI(file, instance_ ? instance_->GetElementRecordName(ElementInstanceDeclaration) : StringI());
}

InstanceDefinitionElement::InstanceDefinitionElement(Instance* instance, Module* module)
    : ModuleElement(module), instance_(instance) {}

InstanceDefinitionElement::~InstanceDefinitionElement() = default;

// As with the declaration, the whole instance goes, not just its definition.
void InstanceDefinitionElement::Delete() { delete instance_; }

StringI InstanceDefinitionElement::GetListText() const {
    return WithSuffix(instance_ ? instance_->GetName() : StringI(), " (instance definition)");
}

void InstanceDefinitionElement::ShowEditDialog(Window* parent) {
    if (instance_) instance_->ShowEditDialog(parent);
}

bool InstanceDefinitionElement::FindText(FindSession& found) { return instance_ ? instance_->FindText(found) : true; }

void InstanceDefinitionElement::WriteRecord(FILE* file) const {
    StoreStringI(file, instance_ ? instance_->GetElementRecordName(ElementInstanceDefinition) : StringI());
}

// ---------------------------------------------------------------------------
// Datatype

DatatypeElement::DatatypeElement(Datatype* datatype, Module* module) : ModuleElement(module), datatype_(datatype) {}

DatatypeElement::~DatatypeElement() = default;

void DatatypeElement::Delete() { delete datatype_; }

StringI DatatypeElement::GetListText() const {
    return WithSuffix(datatype_ ? datatype_->GetName() : StringI(), " (datatype)");
}

// The dialog is also given the element's object base, which the other elements' dialogs here do
// without.
void DatatypeElement::ShowEditDialog(Window* parent) {
    if (datatype_) datatype_->OpenEditDialog(parent, objectBase_);
}

bool DatatypeElement::FindText(FindSession& found) { return datatype_ ? datatype_->FindText(found) : true; }

// The name alone is the record; an empty one stands for a missing datatype.
void DatatypeElement::WriteRecord(FILE* file) const {
    StoreStringI(file, datatype_ ? datatype_->GetName() : StringI());
}
