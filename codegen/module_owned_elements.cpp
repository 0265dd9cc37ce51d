// The module elements that stand for a model item: class declarations, slot
// definitions, instance declarations and definitions, and datatypes.
#include <new>

#include "codegen/module.h"
#include "codegen/module_element.h"
#include "codegen/template_variables.h"
#include "foundation/file_primitives.h"
#include "model/datatype.h"
#include "model/find_session.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"

namespace {

StringI WithSuffix(const StringI& name, const char* suffix) {
    // The suffix goes onto a copy, so the name passed in stays unchanged.
    StringI text(name);
    text += suffix;
    return text;
}

// An instance's declaration or definition; false without a class.
bool GenerateInstance(std::string& output, Instance* instance, ObjectBase* base, bool definition) {
    // A missing instance and an instance without a class end the same way: output is left as it
    // was and the element's Generate returns false.
    ModelClass* cls = instance ? instance->GetClass() : nullptr;
    if (!cls) return false;
    InstanceTextSource source;
    source.className = cls->GetQualifiedName().GetStr();
    source.isTemplate = cls->IsTemplate();
    source.templateArguments = instance->GetTemplateParameters().GetStr();
    source.name = instance->GetName().GetStr();
    source.constructorArguments = instance->GetConstructorParameters().GetStr();
    StringI comment(instance->GetComment());
    // Variables are replaced in the local string, so the comment stored in the instance keeps them
    // for the next generation. Without an object base, or with the setting off, the comment is
    // passed on as typed.
    if (!comment.IsEmpty() && base && base->GetReplaceCommentVariables()) ExpandTemplateForInstance(comment, instance);
    source.comment = comment.GetStr();
    // The definition flag is the only difference between the two instance elements; all the values
    // gathered above are the same for both.
    GenerateInstanceText(output, source, definition);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Class declaration

ClassDeclarationElement::ClassDeclarationElement(ModelClass* cls, Module* module)
    : ModuleElement(module), class_(cls) {}

// The element only points to its class, so destroying the element leaves the class alive. Removing
// the class from the model takes a call of Delete.
ClassDeclarationElement::~ClassDeclarationElement() = default;

// The declaration text is made by the class declaration generator.
bool ClassDeclarationElement::Generate(std::string& /*output*/) { return false; }

// Deletes the model class and not this element. A null pointer is harmless here, as delete ignores
// it.
void ClassDeclarationElement::Delete() { delete class_; }

StringI ClassDeclarationElement::GetListText() const {
    // A class "Shape" gives "Shape (class declaration)"; without a class only the suffix remains.
    // GenerateModule puts this text into its message when the element fails.
    return WithSuffix(class_ ? class_->GetQualifiedName() : StringI(), " (class declaration)");
}

void ClassDeclarationElement::ShowEditDialog(Window* parent) {
    if (class_) class_->ShowClassWindow(parent);
}

// The class's texts are searched by the class's own find visit.
bool ClassDeclarationElement::FindText(FindSession& found) { return !found.IsStopped(); }

// Adds nothing, so the list stays as the caller passed it.
void ClassDeclarationElement::CollectIncludeModules(IndexedList& /*modules*/) {}

void ClassDeclarationElement::WriteRecord(FILE* file) const {
    // A missing class is written as an empty name, so the record has its one string in either
    // case.
    StoreStringI(file, class_ ? class_->GetQualifiedName() : StringI());
}

// ---------------------------------------------------------------------------
// Slot definition

SlotDefinitionElement::SlotDefinitionElement(Slot* slot, Module* module) : ModuleElement(module), slot_(slot) {}

SlotDefinitionElement::~SlotDefinitionElement() = default;

// The definition text is made by the slot definition generator.
bool SlotDefinitionElement::Generate(std::string& /*output*/) { return false; }

// Deletes the slot itself; as with the class, the element's destructor does not do so.
void SlotDefinitionElement::Delete() { delete slot_; }

// The qualified name stands without a suffix, unlike the texts of the other elements, and is empty
// when there is no slot.
StringI SlotDefinitionElement::GetListText() const { return slot_ ? slot_->GetQualifiedName() : StringI(); }

void SlotDefinitionElement::ShowEditDialog(Window* parent) {
    if (slot_) slot_->ShowEditDialog(parent);
}

// The slot's texts are searched by the slot's own find visit.
bool SlotDefinitionElement::FindText(FindSession& found) { return !found.IsStopped(); }

uint16_t SlotDefinitionElement::GetBitmapId() const {
    // Without a slot there is no kind to choose by, so the general slot bitmap is used.
    if (!slot_) return BitmapOtherSlot;
    return SlotDefinitionBitmap(static_cast<int>(slot_->GetKind()), slot_->GetSpecialMethodKind());
}

void SlotDefinitionElement::WriteRecord(FILE* file) const {
    // The slot is recorded by its owner's qualified name and its position in the owner's slot
    // list, not by its own name. Reordering that list therefore changes what is written for the
    // slot.
    ModelClass* owner = slot_ ? slot_->GetOwnerClass() : nullptr;
    // Both values are written even without a slot or an owner, as an empty name and 0, so the
    // layout of the record does not vary.
    StoreStringI(file, owner ? owner->GetQualifiedName() : StringI());
    int32_t position = owner ? owner->GetSlotList().GetPos(slot_) : 0;
    StoreShort(file, static_cast<uint32_t>(position));
}

// ---------------------------------------------------------------------------
// Instance declaration and definition

InstanceDeclarationElement::InstanceDeclarationElement(Instance* instance, Module* module)
    : ModuleElement(module), instance_(instance) {}

InstanceDeclarationElement::~InstanceDeclarationElement() = default;

// False comes back when there is no instance or the instance has no class.
bool InstanceDeclarationElement::Generate(std::string& output) {
    return GenerateInstance(output, instance_, objectBase_, false);
}

void InstanceDeclarationElement::Delete() { delete instance_; }

StringI InstanceDeclarationElement::GetListText() const {
    // The suffix is what tells this entry from the definition of the same instance: "origin
    // (instance declaration)" beside "origin (instance definition)".
    return WithSuffix(instance_ ? instance_->GetName() : StringI(), " (instance declaration)");
}

void InstanceDeclarationElement::ShowEditDialog(Window* parent) {
    if (instance_) instance_->ShowEditDialog(parent);
}

// Leaves the instance's texts unsearched and lets the search go on;
// InstanceDefinitionElement::FindText is the one that passes the search to the instance.
bool InstanceDeclarationElement::FindText(FindSession& /*found*/) { return true; }

void InstanceDeclarationElement::WriteRecord(FILE* file) const {
    // Holds the same single name as the record of a definition element, so the record's content
    // alone does not tell the two apart.
    StoreStringI(file, instance_ ? instance_->GetName() : StringI());
}

InstanceDefinitionElement::InstanceDefinitionElement(Instance* instance, Module* module)
    : ModuleElement(module), instance_(instance) {}

InstanceDefinitionElement::~InstanceDefinitionElement() = default;

bool InstanceDefinitionElement::Generate(std::string& output) {
    return GenerateInstance(output, instance_, objectBase_, true);
}

void InstanceDefinitionElement::Delete() { delete instance_; }

StringI InstanceDefinitionElement::GetListText() const {
    return WithSuffix(instance_ ? instance_->GetName() : StringI(), " (instance definition)");
}

void InstanceDefinitionElement::ShowEditDialog(Window* parent) {
    if (instance_) instance_->ShowEditDialog(parent);
}

// Without an instance there is nothing to search, and true lets the search continue.
bool InstanceDefinitionElement::FindText(FindSession& found) { return instance_ ? instance_->FindText(found) : true; }

void InstanceDefinitionElement::WriteRecord(FILE* file) const {
    StoreStringI(file, instance_ ? instance_->GetName() : StringI());
}

// ---------------------------------------------------------------------------
// Datatype

DatatypeElement::DatatypeElement(Datatype* datatype, Module* module) : ModuleElement(module), datatype_(datatype) {}

DatatypeElement::~DatatypeElement() = default;

bool DatatypeElement::Generate(std::string& output) {
    // A missing datatype or a library type adds no text but still counts as success, whereas an
    // instance element without its instance fails.
    if (!datatype_ || datatype_->IsLibraryType()) return true;
    DatatypeTextSource source;
    source.isTypedef = datatype_->IsTypedef();
    source.definition = datatype_->GetDefinition().GetStr();
    StringI comment(datatype_->GetComment());
    // Replaces variables under the same conditions as for instances, again in a local string.
    if (!comment.IsEmpty() && objectBase_ && objectBase_->GetReplaceCommentVariables())
        ExpandTemplateForDatatype(comment, datatype_);
    source.comment = comment.GetStr();
    // Enumerators keep the order of the list, which matters in C++ because one without a value of
    // its own takes it from its place. The cast is unchecked, so the list must hold nothing but
    // EnumerationElement objects.
    for (IndexedListIter it(datatype_->GetElements()); it.IsValid(); it.Next())
        source.enumerators.emplace_back(static_cast<EnumerationElement*>(it.Current())->GetName().GetStr());
    GenerateDatatypeText(output, source, 0, datatype_->GetName().GetStr());
    return true;
}

void DatatypeElement::Delete() { delete datatype_; }

StringI DatatypeElement::GetListText() const {
    return WithSuffix(datatype_ ? datatype_->GetName() : StringI(), " (datatype)");
}

void DatatypeElement::ShowEditDialog(Window* parent) {
    // The dialog also receives the element's object base, which the other edit dialogs opened here
    // do not.
    if (datatype_) datatype_->OpenEditDialog(parent, objectBase_);
}

bool DatatypeElement::FindText(FindSession& found) { return datatype_ ? datatype_->FindText(found) : true; }

void DatatypeElement::WriteRecord(FILE* file) const {
    // Only the name is stored, empty when there is no datatype; definition and enumerators are not
    // part of this record.
    StoreStringI(file, datatype_ ? datatype_->GetName() : StringI());
}
