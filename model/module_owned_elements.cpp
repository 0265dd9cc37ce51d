// The module elements that stand for a model item: class declarations, slot
// definitions, instance declarations and definitions, and datatypes.
#include <new>

#include "foundation/file_primitives.h"
#include "model/datatype.h"
#include "model/find_session.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "model/slot_list_options.h"

namespace {

StringI WithSuffix(const StringI& name, const char* suffix) {
    StringI text(name);
    text += suffix;
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// Class declaration

ClassDeclarationElement::ClassDeclarationElement(ModelClass* cls, Module* module)
    : ModuleElement(module), class_(cls) {}

ClassDeclarationElement::~ClassDeclarationElement() = default;

void ClassDeclarationElement::Delete() { delete class_; }

StringI ClassDeclarationElement::GetListText() const {
    return WithSuffix(class_ ? class_->GetQualifiedName() : StringI(), " (class declaration)");
}

void ClassDeclarationElement::ShowEditDialog(Window* parent) {
    if (class_) class_->ShowClassWindow(parent);
}

bool ClassDeclarationElement::FindText(FindSession& found) {
    return class_ ? class_->FindText(found) : !found.IsStopped();
}

void ClassDeclarationElement::CollectIncludeModules(IndexedRefList& /*modules*/) {}

void ClassDeclarationElement::WriteRecord(FILE* file) const {
    StoreStringI(file, class_ ? class_->GetQualifiedName() : StringI());
}

// ---------------------------------------------------------------------------
// Slot definition

SlotDefinitionElement::SlotDefinitionElement(Slot* slot, Module* module) : ModuleElement(module), slot_(slot) {}

SlotDefinitionElement::~SlotDefinitionElement() = default;

void SlotDefinitionElement::Delete() { delete slot_; }

StringI SlotDefinitionElement::GetListText() const {
    if (!slot_) return StringI();
    // The design line with the class, as a class list with inherited slots shows it.
    SlotListOptions options = objectBase_ ? objectBase_->GetSlotListOptions() : SlotListOptions();
    options.SetClassList(true);
    options.SetDisplayMode(DisplayDesign);
    options.SetOwnSlotsOnly(false);
    return slot_->GetDisplayText(options);
}

void SlotDefinitionElement::ShowEditDialog(Window* parent) {
    if (slot_) slot_->ShowEditDialog(parent);
}

bool SlotDefinitionElement::FindText(FindSession& found) { return slot_ ? slot_->FindText(found) : !found.IsStopped(); }

uint16_t SlotDefinitionElement::GetBitmapId() const {
    if (!slot_) return BitmapOtherSlot;
    return SlotDefinitionBitmap(static_cast<int>(slot_->GetKind()), slot_->GetSpecialMethodKind());
}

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

void InstanceDeclarationElement::Delete() { delete instance_; }

StringI InstanceDeclarationElement::GetListText() const {
    return WithSuffix(instance_ ? instance_->GetName() : StringI(), " (instance declaration)");
}

void InstanceDeclarationElement::ShowEditDialog(Window* parent) {
    if (instance_) instance_->ShowEditDialog(parent);
}

bool InstanceDeclarationElement::FindText(FindSession& /*found*/) { return true; }

void InstanceDeclarationElement::WriteRecord(FILE* file) const {
    StoreStringI(file, instance_ ? instance_->GetName() : StringI());
}

InstanceDefinitionElement::InstanceDefinitionElement(Instance* instance, Module* module)
    : ModuleElement(module), instance_(instance) {}

InstanceDefinitionElement::~InstanceDefinitionElement() = default;

void InstanceDefinitionElement::Delete() { delete instance_; }

StringI InstanceDefinitionElement::GetListText() const {
    return WithSuffix(instance_ ? instance_->GetName() : StringI(), " (instance definition)");
}

void InstanceDefinitionElement::ShowEditDialog(Window* parent) {
    if (instance_) instance_->ShowEditDialog(parent);
}

bool InstanceDefinitionElement::FindText(FindSession& found) { return instance_ ? instance_->FindText(found) : true; }

void InstanceDefinitionElement::WriteRecord(FILE* file) const {
    StoreStringI(file, instance_ ? instance_->GetName() : StringI());
}

// ---------------------------------------------------------------------------
// Datatype

DatatypeElement::DatatypeElement(Datatype* datatype, Module* module) : ModuleElement(module), datatype_(datatype) {}

DatatypeElement::~DatatypeElement() = default;

void DatatypeElement::Delete() { delete datatype_; }

StringI DatatypeElement::GetListText() const {
    return WithSuffix(datatype_ ? datatype_->GetName() : StringI(), " (datatype)");
}

void DatatypeElement::ShowEditDialog(Window* parent) {
    if (datatype_) datatype_->OpenEditDialog(parent, objectBase_);
}

bool DatatypeElement::FindText(FindSession& found) { return datatype_ ? datatype_->FindText(found) : true; }

void DatatypeElement::WriteRecord(FILE* file) const {
    StoreStringI(file, datatype_ ? datatype_->GetName() : StringI());
}
