/*
 * Edits several slots of one class at once: a field shows a value the slots share, and OK writes
 * back only fields the user changed. Fill keeps the changeable slots, lets CollectSharedValues
 * compare them and remembers the displayed values in the shown members; Apply later compares the
 * fields with these to find the edits. The slot list is the dialog's own and is emptied when it
 * closes. Because slots, and even the class, can go while other windows are used, DropGoneSlots
 * must run before slots are read again, as Activate and OnOk do.
 */
#include "dialogs/multiple/edit_slots_dialog.h"

#include <initializer_list>

#include "gui/center_window.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "model/slot_editing.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

constexpr long EditSlotsTextNoModuleAccess = 1576;
constexpr uint32_t EditSlotsHelpNoModuleAccess = 3012;
constexpr uint32_t EditSlotsEveryModule = ModuleListLibraries | ModuleListHeaders | ModuleListSources;

// Entries of the type and access lists carry small numbers as their object.
void* EditSlotsNumberObject(uint32_t number) { return reinterpret_cast<void*>(static_cast<uintptr_t>(number)); }
// Gives back what the function above stored: 2 kept as an address comes back as 2. It suits only
// entries filled with numbers; the datatype entries of the type list carry other objects, and a
// number must not be used as a pointer.
uint32_t EditSlotsObjectNumber(void* object) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object)); }

// Methods and local datatypes have no cardinalities and no initial value.
bool EditSlotsHasNoCardinality(const Slot* slot) {
    const uint32_t kind = slot->GetKind();
    return kind == SlotMethod || kind == SlotDatatype;
}

// The module a slot's definition is in, or would be placed in (the owner's
// source module); the fill places nothing.
Module* EditSlotsDefinitionModule(Slot* slot) {
    if (Module* module = slot->GetDefinitionModule(false)) return module;
    ModelClass* owner = slot->GetOwnerClass();
    return owner ? owner->GetSourceModule(false) : nullptr;
}

}  // namespace

EditSlotsDialog::EditSlotsDialog(Window* parent, IndexedRefList& slots, ModelClass* cls)
    : EditSlotsDialogLayout(parent), class_(cls), base_(cls ? cls->GetObjectBase() : nullptr) {
    // The dialog works on a list of its own, which Fill cuts down to the slots the user may
    // change.
    slots_.AppendRefs(slots);
    CenterWindow(this);
    okButton1.ChangeClickHdl(Link(this, &EditSlotsDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &EditSlotsDialog::OnCancel));
    pushButton531.ChangeClickHdl(Link(this, &EditSlotsDialog::OnTypes));
    objectListBox416.ChangeSelectHdl(Link(this, &EditSlotsDialog::OnModuleSelected));
    // One handler serves all the fields, since any edit does the same thing: it enables OK.
    const Link changed(this, &EditSlotsDialog::OnChanged);
    edit480.ChangeModifyHdl(changed);
    // Typing and picking from the list are separate events of a combo box, so both are connected.
    for (ObjectComboBox* combo : {&objectComboBox489, &objectComboBox493, &objectComboBox498, &objectComboBox499}) {
        combo->ChangeModifyHdl(changed);
        combo->ChangeSelectHdl(changed);
    }
    triStateBox491.ChangeClickHdl(changed);
    objectMultiListBox485.Disable();
    Fill();
    // Comes after Fill, so that OK is off at the start even if setting the fields has called
    // OnChanged.
    okButton1.Disable();
}

EditSlotsDialog::~EditSlotsDialog() { slots_.Clear(); }

// ---------------------------------------------------------------------------
// Fill

EditSlotsDialog::SharedValues EditSlotsDialog::CollectSharedValues(const std::vector<Slot*>& slots) {
    SharedValues shared;
    // An empty list gives the default record; the code below needs at least one slot for back().
    if (slots.empty()) return shared;
    // The record starts from the last slot; every slot that differs unmarks a value.
    Slot* last = slots.back();
    shared.staticShared = shared.typeShared = shared.accessShared = true;
    shared.minimumShared = shared.maximumShared = shared.initialShared = true;
    shared.isStatic = last->IsStatic();
    shared.type = last->GetTypeDisplayText();
    shared.access = last->GetAccess();
    shared.minimum = last->GetMinCardinality();
    shared.maximum = last->GetMaxCardinality();
    shared.initial = last->GetInitialValue();
    shared.cardinalitiesApply = true;
    bool moduleKnown = false;
    shared.moduleShared = true;
    // With the minimums 1, 0, 1 the record starts from the last slot's 1, the second slot clears
    // the mark, and the third cannot set it again because each mark is combined with its old
    // value.
    for (Slot* slot : slots) {
        shared.staticShared = shared.staticShared && slot->IsStatic() == shared.isStatic;
        shared.typeShared = shared.typeShared && slot->GetTypeDisplayText() == shared.type;
        shared.accessShared = shared.accessShared && slot->GetAccess() == shared.access;
        shared.minimumShared = shared.minimumShared && slot->GetMinCardinality() == shared.minimum;
        shared.maximumShared = shared.maximumShared && slot->GetMaxCardinality() == shared.maximum;
        shared.initialShared = shared.initialShared && slot->GetInitialValue() == shared.initial;
        // A single method or local datatype is enough to switch off the cardinality and initial
        // value fields for the whole selection.
        if (EditSlotsHasNoCardinality(slot)) shared.cardinalitiesApply = false;
        // Slots without a definition have no say in the module, so the value to compare with comes
        // from the first slot that has one, not from the last slot as above.
        if (!slot->HasDefinition()) continue;
        Module* module = EditSlotsDefinitionModule(slot);
        // A separate flag is needed because null is a possible answer here: a defined slot without
        // a module differs from one that has a module.
        if (!moduleKnown) {
            shared.module = module;
            moduleKnown = true;
        } else if (module != shared.module) {
            shared.moduleShared = false;
        }
    }
    shared.someDefinition = moduleKnown;
    // Without any definition there is no module to show, so the mark set before the loop is taken
    // back.
    if (!moduleKnown) {
        shared.moduleShared = false;
        shared.module = nullptr;
    }
    return shared;
}

void EditSlotsDialog::FillTypeEntries() {
    ObjectBase* base = class_ ? class_->GetObjectBase() : nullptr;
    if (base) {
        for (const ControlEntry& entry : base->CollectDatatypeEntries(false))
            objectComboBox489.InsertObject(entry.text, entry.object);
        for (const ControlEntry& entry : base->CollectLocalDatatypeEntries())
            objectComboBox489.InsertObject(entry.text, entry.object);
        // These entries all carry the same kind number as their object; only their text tells one
        // slot type from another.
        for (const ControlEntry& entry : base->CollectSlotTypeEntries())
            objectComboBox489.InsertObject(entry.text, EditSlotsNumberObject(SlotOfSlotType));
    }
    for (uint32_t kind = 0; kind < static_cast<uint32_t>(SlotKindCount); ++kind) {
        // Slots of a slot type are already offered by name above, so their bare kind is left out.
        if (kind == SlotUserDefined || kind == SlotOfSlotType) continue;
        objectComboBox489.InsertObject(String(SlotKindDisplayName(kind)), EditSlotsNumberObject(kind));
    }
}

// The order matters: the entries are filled first, then the slots are filtered and compared, then
// the fields are set, and the displayed values are recorded last.
void EditSlotsDialog::Fill() {
    ObjectBase* base = class_ ? class_->GetObjectBase() : nullptr;
    objectComboBox489.Clear();
    objectComboBox493.Clear();
    objectComboBox498.Clear();
    objectComboBox499.Clear();
    objectMultiListBox485.Clear();
    FillTypeEntries();
    if (base) base->FillModuleList(objectListBox416, false, EditSlotsEveryModule);
    for (uint32_t access : {AccessPrivate, AccessPublic, AccessProtected})
        objectComboBox493.InsertObject(String(AccessName(access)), EditSlotsNumberObject(access));

    // Slots the user may not change are neither shown nor edited.
    std::vector<Slot*> slots;
    // Collected in a separate vector first, because slots_ is emptied and rebuilt from it below.
    for (Slot* slot : slots_.Items<Slot>()) {
        if (slot && slot->MayModify()) slots.push_back(slot);
    }
    slots_.Clear();
    for (Slot* slot : slots) {
        slots_.Append(slot);
        objectMultiListBox485.InsertObject(slot->GetName().AsString(), slot);
    }
    shared_ = CollectSharedValues(slots);

    triStateBox491.SetState(!shared_.staticShared  ? STATE_DONTKNOW
                            : shared_.isStatic     ? STATE_CHECK
                                                   : STATE_NOCHECK);
    objectComboBox489.SetText(shared_.typeShared ? shared_.type.AsString() : String());
    objectComboBox493.SetText(shared_.accessShared ? String(AccessName(shared_.access)) : String());
    ClassTypeRecord* type = class_ ? class_->GetClassType() : nullptr;
    // Access stays editable when the class has no type record; with one, only classes and structs
    // allow it.
    objectComboBox493.Enable(!type || type->IsClassOrStruct());

    objectComboBox498.SetText(String());
    objectComboBox499.SetText(String());
    edit480.SetText(String());
    // Otherwise the two combo boxes keep no entries and the three fields stay empty, which Apply
    // takes as not set.
    if (shared_.cardinalitiesApply && !slots.empty()) {
        FillMinCardinalityCombo(objectComboBox498, nullptr);
        FillMaxCardinalityCombo(objectComboBox499, nullptr, base);
        if (shared_.minimumShared) objectComboBox498.SetText(String(static_cast<long>(shared_.minimum)));
        if (shared_.maximumShared) objectComboBox499.SetText(shared_.maximum.AsString());
        if (shared_.initialShared) edit480.SetText(shared_.initial.AsString());
    }

    objectListBox416.SetNoSelection();
    // A shared module can still be null, when the defined slots all lack one; the field then stays
    // empty.
    if (shared_.moduleShared && shared_.module) {
        const int16_t pos = objectListBox416.GetObjectPos(shared_.module);
        if (pos >= 0) objectListBox416.SelectEntryPos(static_cast<uint16_t>(pos));
    }
    // Reset after the selection above, since a module displayed by the dialog is not a choice of
    // the user.
    moduleChosen_ = false;

    // Read back from the controls and not from the shared record, so that Apply compares like with
    // like if a control holds a text differently from how it was set.
    shownStatic_ = triStateBox491.GetState();
    shownType_ = objectComboBox489.GetText();
    shownAccess_ = objectComboBox493.GetText();
    shownMinimum_ = objectComboBox498.GetText();
    shownMaximum_ = objectComboBox499.GetText();
    shownInitial_ = edit480.GetText();
}

// ---------------------------------------------------------------------------
// Handlers

Module* EditSlotsDialog::SelectedModule() const {
    if (objectListBox416.GetSelectEntryCount() == 0) return nullptr;
    return static_cast<Module*>(objectListBox416.GetObject(objectListBox416.GetSelectEntryPos()));
}

long EditSlotsDialog::OnChanged(void*) {
    okButton1.Enable();
    return 0;
}

long EditSlotsDialog::OnModuleSelected(void*) {
    // The choice is kept as a flag and not compared with the displayed module, so picking the
    // displayed one again also counts.
    moduleChosen_ = true;
    return OnChanged(nullptr);
}

long EditSlotsDialog::OnTypes(void*) {
    // The datatypes list opens beside the dialog; its changes are taken in on
    // the dialog's next activation.
    if (IsClassListed()) base_->ShowDatatypesDialog(this);
    return 0;
}

bool EditSlotsDialog::IsClassListed() const {
    // The class is only compared: it may have gone meanwhile.
    return class_ && base_ && base_->GetClassList().Contains(class_);
}

// Cuts the slots down to those the class still has. False means that the class itself went; the
// lists are then empty and the caller ends the dialog with 0.
bool EditSlotsDialog::DropGoneSlots() {
    if (!IsClassListed()) {
        slots_.Clear();
        objectMultiListBox485.Clear();
        return false;
    }
    // A slot that went is compared by its address only, never read.
    std::vector<Slot*> kept;
    for (Object* element : slots_.Items<Object>()) {
        // The class's slot list decides whether an address still stands for a slot, and only then
        // is it cast and kept.
        if (class_->GetSlotList().Contains(element)) kept.push_back(static_cast<Slot*>(element));
    }
    // Only slots that went are left out of the copy, so an equal count means nothing changed and
    // the list box can stay as it is.
    if (kept.size() == static_cast<size_t>(slots_.Count())) return true;
    slots_.Clear();
    objectMultiListBox485.Clear();
    for (Slot* slot : kept) {
        slots_.Append(slot);
        objectMultiListBox485.InsertObject(slot->GetName().AsString(), slot);
    }
    return true;
}

void EditSlotsDialog::Activate() {
    // What the lists beside the dialog changed: slots that went are no longer
    // edited (without the class the dialog ends), new datatypes and modules
    // are offered, and the typed type and the chosen module stay.
    if (!DropGoneSlots()) {
        EndDialog(0);
        return;
    }
    // Saved because the list is emptied and filled again; without this a type the user had typed
    // would be gone.
    const String type = objectComboBox489.GetText();
    objectComboBox489.Clear();
    FillTypeEntries();
    objectComboBox489.SetText(type);
    // Held as a mere address, as the module may no longer exist; below it is only looked up among
    // the new entries.
    const void* module = SelectedModule();
    base_->FillModuleList(objectListBox416, false, EditSlotsEveryModule);
    objectListBox416.SetNoSelection();
    // A module that went has no position, so nothing is selected; Apply then finds no module and
    // leaves the definitions where they are, even if moduleChosen_ is set.
    if (const int16_t pos = module ? objectListBox416.GetObjectPos(module) : -1; pos >= 0)
        objectListBox416.SelectEntryPos(static_cast<uint16_t>(pos));
    EditSlotsDialogLayout::Activate();
}

long EditSlotsDialog::OnOk(void*) {
    // Checked again here because slots may have gone since the last activation, and Apply reads
    // every one of them.
    if (!DropGoneSlots()) {
        EndDialog(0);
        return 0;
    }
    // A refused module keeps the dialog open, with the slots unchanged and the user's input in
    // place.
    if (!Apply()) return 0;
    slots_.Clear();
    EndDialog(1);
    return 0;
}

long EditSlotsDialog::OnCancel(void*) {
    slots_.Clear();
    EndDialog(0);
    return 0;
}

// ---------------------------------------------------------------------------
// Write-back

void EditSlotsDialog::ApplyType(Slot* slot, const StringI& type) {
    ObjectBase* base = slot->GetObjectBase();
    const uint32_t oldKind = slot->GetKind();
    // The type text decides the kind of the slot, so the kind is read before and after to see
    // which transition took place.
    slot->SetType(type.GetStr());
    const uint32_t newKind = slot->GetKind();
    // A slot that is no longer a nested class takes its class along.
    if (oldKind == SlotNestedClass && newKind != SlotNestedClass) {
        if (ModelClass* nested = slot->GetNestedClass()) {
            // The links are cut in both directions before the delete: the slot keeps no pointer to
            // the deleted class, and the class no longer refers to the slot while it is destroyed.
            nested->SetEnclosingSlot(nullptr);
            slot->SetNestedClass(nullptr);
            delete nested;
        }
    }
    // A new nested class is named after its slot, made unique in the owner.
    if (newKind == SlotNestedClass && !slot->GetNestedClass() && base) {
        StringI name = slot->GetName();
        ModelClass* owner = slot->GetOwnerClass();
        // If A::b is taken, the name becomes b_ and A::b_ is tried, then A::b__, until one is
        // free. The qualified name is built anew in each round from the owner and the longer name.
        for (;;) {
            StringI qualified = owner ? owner->GetQualifiedName() : StringI();
            qualified += "::";
            qualified += name;
            if (!base->FindClass(qualified.GetStr())) break;
            name += '_';
        }
        // The slot takes over the name that was found, so that slot and class agree even when
        // underscores were added.
        slot->SetName(name);
        auto* nested = new ModelClass(base, slot);
        nested->SetName(name);
        slot->SetNestedClass(nested);
        // The class joins the object base last, when its name and its link to the slot are
        // complete.
        base->AddClass(nested, nullptr);
    }
    if (newKind == SlotDatatype) {
        // The local datatype is named after its slot, owner included, so a new type must bring the
        // name up to date.
        if (Datatype* local = slot->GetLocalDatatype()) local->SetName(slot->GetQualifiedName());
    }
}

bool EditSlotsDialog::Apply() {
    Module* module = SelectedModule();
    // This check comes before any slot is touched, so a refusal never leaves some slots changed
    // and others not.
    if (module && !module->MayModify()) {
        ErrorMessageBox box(this, MessageStyleOk, LoadResString(EditSlotsTextNoModuleAccess));
        box.ChangeHelpId(EditSlotsHelpNoModuleAccess);
        ShowMessageBox(&box);
        objectListBox416.GrabFocus();
        return false;
    }

    // A field is set when the user changed it and it is neither empty nor undecided.
    auto setByUser = [](const String& text, const String& shown) { return !text.IsEmpty() && !(text == shown); };
    const uint16_t staticState = triStateBox491.GetState();
    // Slots that differ show the undecided state; a click to checked then makes them all static,
    // while an untouched box writes nothing.
    const bool setStatic = staticState != STATE_DONTKNOW && staticState != shownStatic_;
    const String type = objectComboBox489.GetText();
    const bool setType = setByUser(type, shownType_);
    bool setAccess = false;
    uint32_t access = 0;
    if (setByUser(objectComboBox493.GetText(), shownAccess_)) {
        // A text that names no entry leaves the access alone.
        const uint16_t pos = objectComboBox493.FindTextEntry();
        if (pos != LISTBOX_ENTRY_NOTFOUND) {
            setAccess = true;
            access = EditSlotsObjectNumber(objectComboBox493.GetObject(pos));
        }
    }
    // 0 (or no number) leaves the minimum alone.
    const String minimumText = objectComboBox498.GetText();
    const long minimum = minimumText.ToLong();
    // Requiring a positive number also keeps the later conversion to an unsigned value from
    // wrapping, as it would for -1.
    const bool setMinimum = minimum > 0 && setByUser(minimumText, shownMinimum_);
    const String maximum = objectComboBox499.GetText();
    const bool setMaximum = setByUser(maximum, shownMaximum_);
    const String initial = edit480.GetText();
    const bool setInitial = setByUser(initial, shownInitial_);
    // The module is not counted here, because its branch in the loop does its own marking.
    const bool anyField = setStatic || setType || setAccess || setMinimum || setMaximum || setInitial;

    for (Slot* slot : slots_.Items<Slot>()) {
        // The owner may be null, so both uses below test it.
        ModelClass* owner = slot->GetOwnerClass();
        if (setStatic) slot->SetStatic(staticState == STATE_CHECK);
        if (setType) ApplyType(slot, StringI(type));
        if (setAccess) slot->SetAccess(access);
        if (setMinimum) slot->SetMinCardinality(static_cast<uint32_t>(minimum));
        if (setMaximum) slot->SetMaxCardinality(maximum.GetStr());
        if (setInitial) slot->SetInitialValue(initial.GetStr());
        // Asked after the type was applied, so it is the slot's new type that decides whether
        // there is a definition to place.
        if (moduleChosen_ && module && slot->HasDefinition()) {
            slot->SetDefinitionModule(module);
            // The choice reaches beyond the slot: the module also becomes the source module of the
            // owning class.
            if (owner) owner->SetSourceModule(module);
            slot->Touch();
            if (ObjectBase* base = slot->GetObjectBase()) base->SetModified();
        }
        if (anyField) {
            // Read after a chosen module was set above, so the module now holding the definition
            // is the one marked as changed.
            if (Module* definition = slot->GetDefinitionModule(true)) definition->MarkChanged(false);
            if (owner) {
                if (Module* header = owner->GetHeaderModule(true)) header->MarkChanged(false);
            }
            // Sent last, once all values of this slot are written and its modules are marked.
            slot->Changed(true);
        }
    }
    return true;
}
