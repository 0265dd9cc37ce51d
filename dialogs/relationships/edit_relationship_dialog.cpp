/*
 * Edits a relationship between two classes together with its slot, its inverse half and the
 * inverse's slot. Refresh loads the model into the controls; the handlers then keep kind, name and
 * slot boxes consistent by a fixed sequence of rules, in which the kind enables controls and the
 * slot boxes, rights and slot buttons take some away again. OK ends open text editing, validates,
 * applies and closes. The slot buttons also validate and apply, because the slot they open may
 * first have to be made. Apply either turns the pair into an inheritance without slots or brings
 * the forward half up to date before the inverse.
 */
#include "dialogs/relationships/edit_relationship_dialog.h"

#include <algorithm>

#include "gui/editor_text.h"
#include "model/edit_dialogs.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/relationship_type.h"
#include "model/slot.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// The default names of the kinds.
constexpr long RelationshipTextInheritance = 1309;
constexpr long RelationshipTextContains = 1308;
constexpr long RelationshipTextReferences = 1307;
// Template-variable context of a relationship comment.
constexpr int RelationshipCommentContext = 8;

// Two slots stop pointing at each other.
void UnpairRelationshipSlots(Slot* a, Slot* b) {
    // Each direction is cleared only if it really points at the other slot, so a slot paired with
    // a third one keeps that partner. Either argument may be null.
    if (a && a->GetInverseSlot() == b) a->SetInverseSlot(nullptr);
    if (b && b->GetInverseSlot() == a) b->SetInverseSlot(nullptr);
}

}  // namespace

EditRelationshipDialog::EditRelationshipDialog(Window* parent, Relationship* relationship, bool isNew)
    : ElementDialog(parent), relationship_(relationship), isNew_(isNew) {
    // The callback captures the relationship and not the dialog, so it uses no member of the
    // window.
    SetForget([relationship] { relationship->DialogClosed(); });
    if (ZubAppServices* app = GetZubApp()) editorControl481.SetWordWrap(app->IsWordWrapEnabled());

    okButton1.ChangeClickHdl(Link(this, &EditRelationshipDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &EditRelationshipDialog::OnCancel));
    pushButton488.ChangeClickHdl(Link(this, &EditRelationshipDialog::OnEditSlot));
    pushButton999.ChangeClickHdl(Link(this, &EditRelationshipDialog::OnEditInverseSlot));
    checkBox8600.ChangeClickHdl(Link(this, &EditRelationshipDialog::OnCreateSlot));
    checkBox8601.ChangeClickHdl(Link(this, &EditRelationshipDialog::OnCreateInverseSlot));
    // The three kinds share one handler, which tells them apart by the sender.
    for (RadioButton* radio : {&radioButton834, &radioButton835, &radioButton836})
        radio->ChangeClickHdl(Link(this, &EditRelationshipDialog::OnKindClicked));
    // Picking a name and typing one must have the same effect, so both events lead to one handler.
    // The inverse name is wired the same way.
    objectComboBox840.ChangeSelectHdl(Link(this, &EditRelationshipDialog::OnNameChanged));
    objectComboBox840.ChangeModifyHdl(Link(this, &EditRelationshipDialog::OnNameChanged));
    objectComboBox841.ChangeSelectHdl(Link(this, &EditRelationshipDialog::OnInverseNameChanged));
    objectComboBox841.ChangeModifyHdl(Link(this, &EditRelationshipDialog::OnInverseNameChanged));
    for (ComboBox* box : {&objectComboBox793, &objectComboBox864, &objectComboBox794, &objectComboBox865})
        Watch(*box);
    Watch(editorControl481);

    editorButton837.SetControl(&editorControl481);
    editorButton837.SetTitle(GetText());
    if (ModelClass* source = relationship->GetSourceClass(); source && source->GetObjectBase())
        editorControl481.SetSymbolQueryHdl(source->GetObjectBase()->QuerySymbolLink());
    editorControl481.SetVariableContext(RelationshipCommentContext);
    // The class names are shown, never read back.
    edit812.SetReadOnly(true);
    edit813.SetReadOnly(true);

    Refresh();
    objectComboBox840.GrabFocus();
}

// ---------------------------------------------------------------------------
// Fill

int32_t EditRelationshipDialog::GetModelStamp() {
    // The dialog shows up to four objects, so its stamp is the newest of theirs: with 5 for the
    // relationship, 9 for its slot, 7 for the inverse and 3 for the inverse's slot, the result is
    // 9. Leaving one out would hide a change made to it elsewhere.
    const Relationship* inverse = relationship_->GetInverse();
    return std::max({StampOf(relationship_), StampOf(relationship_->GetSlot()), StampOf(inverse),
                     StampOf(inverse ? inverse->GetSlot() : nullptr)});
}

// Loads everything anew from the model. The lists are filled first, then the values are set, and
// the enabling rules come last because they read the radio buttons and check boxes set before.
void EditRelationshipDialog::Refresh() {
    Relationship* relationship = relationship_;
    ModelClass* source = relationship->GetSourceClass();
    ModelClass* target = relationship->GetTargetClass();
    ObjectBase* base = source ? source->GetObjectBase() : nullptr;
    Relationship* inverse = relationship->GetInverse();
    // Kept for Apply, which builds the names of new slots from the class names.
    sourceName_ = source ? source->GetName() : StringI();
    targetName_ = target ? target->GetName() : StringI();

    // Name lists: a class with itself has only reference names.
    const bool self = source == target;
    objectComboBox840.Clear();
    objectComboBox841.Clear();
    if (base) {
        if (self)
            base->FillReferenceTypeNames(objectComboBox840);
        else
            base->FillRelationshipTypeNames(objectComboBox840);
        base->FillInverseTypeNames(objectComboBox841);
        base->FillCardinalityCombo(objectComboBox864);
        base->FillCardinalityCombo(objectComboBox865);
    }
    // A class related to itself can only have a reference, as it can neither inherit from itself
    // nor contain itself.
    radioButton834.Enable(!self);
    radioButton835.Enable(!self);
    radioButton836.Enable();
    for (ObjectComboBox* box : {&objectComboBox793, &objectComboBox794}) {
        box->Clear();
        box->InsertEntry(String("0"));
        box->InsertEntry(String("1"));
    }

    const int32_t kind = relationship->GetKind();
    StringI name = relationship->GetName();
    StringI inverseName, comment, maxText("1"), inverseMaxText("1");
    uint32_t minValue = 1, inverseMinValue = 1;
    // An inheritance has no slots, so only its comment is read. The names stay empty and the
    // cardinalities keep the "1" they start with.
    if (kind == RelationshipInheritance) {
        slotName_ = inverseSlotName_ = StringI();
        comment = relationship->GetComment();
    } else {
        inverseSlotName_ = relationship->GetInverseSlotName();
        inverseName = relationship->GetInverseName();
        slotName_ = relationship->GetSlotName();
        maxText = relationship->GetMaxCardinality();
        inverseMaxText = relationship->GetInverseMaxCardinality();
        inverseMinValue = relationship->GetInverseMinCardinality();
        minValue = relationship->GetMinCardinality();
        comment = relationship->GetComment();
    }

    edit812.SetText(sourceName_.AsString());
    edit813.SetText(targetName_.AsString());
    radioButton834.Check(kind == RelationshipInheritance);
    radioButton836.Check(kind == RelationshipReference);
    // This button also stands for a kind that is neither inheritance nor reference, so one of the
    // three is checked in any case.
    radioButton835.Check(kind != RelationshipInheritance && kind != RelationshipReference);
    objectComboBox864.SetText(maxText.AsString());
    objectComboBox793.SetText(String(static_cast<long>(minValue)));
    objectComboBox865.SetText(inverseMaxText.AsString());
    objectComboBox794.SetText(String(static_cast<long>(inverseMinValue)));
    editorControl481.SetWholeText(comment.GetStr());
    // Loading the comment is not an edit by the user.
    editorControl481.SetModified(false);
    objectComboBox840.SetText(name.AsString());
    objectComboBox841.SetText(inverseName.AsString());

    if (kind == RelationshipInheritance) {
        for (ComboBox* box : {&objectComboBox793, &objectComboBox864, &objectComboBox794, &objectComboBox865})
            box->SetText(String("1"));
        // The boxes are disabled for an inheritance, but their state counts once another kind is
        // chosen: the forward slot is then wanted and the inverse one is not.
        checkBox8600.Check(true);
        checkBox8601.Check(false);
    } else {
        // A new relationship has no slots yet but starts with both boxes checked. For an existing
        // one the boxes show which slots there are.
        checkBox8600.Check(isNew_ || relationship->GetSlot() != nullptr);
        checkBox8601.Check(isNew_ || (inverse && inverse->GetSlot()));
    }

    ApplyKindRule(CheckedKind());
    if (kind == RelationshipInheritance) checkBox8601.Disable();
    okButton1.Disable();
    cancelButton2.Enable();
    if (!source || !source->MayModify()) checkBox8600.Disable();
    if (!relationship->MayModify()) checkBox8601.Disable();
    // The flag holds for the first filling only. A later Refresh takes the boxes from the slots
    // that exist, while the local copy still lets this run enable OK.
    const bool wasNew = isNew_;
    isNew_ = false;
    ApplyCreateSlotRule();
    ApplyRights();
    UpdateEditSlotButtons();
    // A new relationship's checked "Create slot" boxes are input not yet
    // applied: OK takes them as they are.
    if (wasNew && !IsLocked()) okButton1.Enable();
    // Stored at the end, so that the stamp belongs to the values now shown.
    StoreModelStamp();
}

int32_t EditRelationshipDialog::CheckedKind() const {
    if (radioButton834.IsChecked()) return RelationshipInheritance;
    if (radioButton835.IsChecked()) return RelationshipMemberClass;
    if (radioButton836.IsChecked()) return RelationshipReference;
    // No button is checked. Validate refuses this value when it gets to check the kind.
    return -1;
}

// ---------------------------------------------------------------------------
// Rules of the controls

void EditRelationshipDialog::EnableKindControls(bool enable) {
    // The comment editor and both slot buttons go with the cardinalities here, so an inheritance
    // disables them too.
    for (Window* control : std::initializer_list<Window*>{&objectComboBox793, &objectComboBox864,
                                                          &objectComboBox794, &objectComboBox865, &pushButton488,
                                                          &pushButton999, &editorControl481})
        control->Enable(enable);
    editorButton837.Enable(enable);
}

// Sets the controls for a kind. Member class and reference enable them, inheritance fixes the name
// and cardinalities and disables them, and another value such as -1 leaves everything as it is. As
// this enables without looking at boxes or rights, ApplyCreateSlotRule and ApplyRights have to
// follow.
void EditRelationshipDialog::ApplyKindRule(int32_t kind) {
    long newDefault = RelationshipTextReferences;
    if (kind == RelationshipMemberClass || kind == RelationshipReference) {
        objectComboBox840.Enable();
        objectComboBox841.Enable();
        EnableKindControls(true);
        checkBox8600.Enable();
        checkBox8601.Enable();
        newDefault = kind == RelationshipMemberClass ? RelationshipTextContains : RelationshipTextReferences;
    } else if (kind == RelationshipInheritance) {
        // Inheritance replaces even a typed name. This also lets the loop below recognize the text
        // when the kind is changed again.
        objectComboBox840.SetText(LoadResString(RelationshipTextInheritance));
        objectComboBox840.Disable();
        // Validate accepts an inheritance only with both maximum cardinalities at "1".
        for (ComboBox* box : {&objectComboBox793, &objectComboBox864, &objectComboBox794, &objectComboBox865})
            box->SetText(String("1"));
        objectComboBox841.Disable();
        radioButton834.Check();
        EnableKindControls(false);
        checkBox8600.Disable();
        checkBox8601.Disable();
        newDefault = RelationshipTextInheritance;
    } else {
        return;
    }
    // A default name follows the kind; a name the user typed stays.
    const String name = objectComboBox840.GetText();
    // Going from member class to inheritance to reference changes the name from text 1308 to 1309
    // to 1307. A name that matches none of the three is left alone.
    for (long number : {RelationshipTextInheritance, RelationshipTextReferences, RelationshipTextContains}) {
        if (name == LoadResString(number)) {
            objectComboBox840.SetText(LoadResString(newDefault));
            break;
        }
    }
}

// Only disables, so it has to run after the step that enabled the controls. An inheritance needs
// nothing here because ApplyKindRule has switched off the same controls already.
void EditRelationshipDialog::ApplyCreateSlotRule() {
    if (radioButton834.IsChecked()) return;
    if (!checkBox8600.IsChecked()) {
        pushButton488.Disable();
        objectComboBox864.Disable();
        objectComboBox793.Disable();
    }
    if (!checkBox8601.IsChecked()) {
        pushButton999.Disable();
        objectComboBox865.Disable();
        objectComboBox794.Disable();
    }
}

// Takes away what the rights on the two classes forbid. It does not enable the listed controls
// again, so it follows the rules that do. A missing source counts as not modifiable, a missing
// target as modifiable.
void EditRelationshipDialog::ApplyRights() {
    ModelClass* source = relationship_->GetSourceClass();
    ModelClass* target = relationship_->GetTargetClass();
    const bool sourceMay = source && source->MayModify();
    const bool targetMay = !target || target->MayModify();
    // Every write-back changes the source class's side: without the right
    // to change it, OK stays disabled.
    LockControls(sourceMay, {});
    editorControl481.SetReadOnly(!sourceMay);
    if (!sourceMay) {
        for (Window* control : std::initializer_list<Window*>{&objectComboBox864, &objectComboBox793,
                                                              &objectComboBox840, &radioButton834, &radioButton835,
                                                              &radioButton836, &checkBox8600})
            control->Disable();
    }
    if (!targetMay) {
        for (Window* control : std::initializer_list<Window*>{&objectComboBox865, &objectComboBox794,
                                                              &objectComboBox841, &checkBox8601})
            control->Disable();
        // An inheritance gives the target class a superclass, and undoing
        // one takes it away.
        radioButton834.Disable();
        // Leaving an inheritance would change the target class, so the other two kinds are barred
        // as well.
        if (relationship_->GetKind() == RelationshipInheritance) {
            radioButton835.Disable();
            radioButton836.Disable();
        }
    }
}

void EditRelationshipDialog::UpdateEditSlotButtons() {
    // The slot's dialog needs its maker; a locked dialog writes nothing
    // first, so it can only open a slot that exists.
    const bool maker = static_cast<bool>(GetModelDialogMakers().editSlot);
    const Relationship* inverse = relationship_->GetInverse();
    // An unlocked dialog keeps the button even without a slot, because ApplyAndEditSlot applies
    // the input first and makes the slot if its box is checked.
    if (!maker || (IsLocked() && !relationship_->GetSlot())) pushButton488.Disable();
    if (!maker || (IsLocked() && !(inverse && inverse->GetSlot()))) pushButton999.Disable();
}

// ---------------------------------------------------------------------------
// Handlers

long EditRelationshipDialog::OnKindClicked(void* button) {
    ElementDialog::OnChanged(button);
    auto* clicked = static_cast<Button*>(button);
    // The kind counts only if the clicked button ended up checked. Otherwise it stays -1 and
    // ApplyKindRule changes nothing.
    int32_t kind = -1;
    if (clicked == &radioButton834 && radioButton834.IsChecked()) kind = RelationshipInheritance;
    if (clicked == &radioButton835 && radioButton835.IsChecked()) kind = RelationshipMemberClass;
    if (clicked == &radioButton836 && radioButton836.IsChecked()) kind = RelationshipReference;
    ApplyKindRule(kind);
    ApplyCreateSlotRule();
    ApplyRights();
    UpdateEditSlotButtons();
    return 0;
}

// Lets the name choose the kind. The inheritance text selects inheritance and another name first
// selects reference; if the object base knows a type of that name, the type's kind then decides.
// An unknown name thus remains a reference.
long EditRelationshipDialog::OnNameChanged(void* control) {
    ElementDialog::OnChanged(control);
    // While no forward slot is wanted, the name does not influence the kind.
    if (!checkBox8600.IsChecked()) return 0;
    ModelClass* source = relationship_->GetSourceClass();
    ModelClass* target = relationship_->GetTargetClass();
    ObjectBase* base = source ? source->GetObjectBase() : nullptr;
    const bool self = source == target;
    const String name = objectComboBox840.GetText();

    if (name == LoadResString(RelationshipTextInheritance)) {
        for (ComboBox* box : {&objectComboBox793, &objectComboBox864, &objectComboBox794, &objectComboBox865})
            box->SetText(String("1"));
        objectComboBox841.Disable();
        radioButton834.Check();
        EnableKindControls(false);
    } else {
        objectComboBox841.Enable();
        EnableKindControls(true);
        if (!self) radioButton836.Check();
    }
    // Needed twice: once for the provisional kind, since the method may return early for an
    // unknown name or a refusal, and once more after the type has checked its radio button,
    // because these rules read the buttons.
    auto finish = [this] {
        ApplyCreateSlotRule();
        ApplyRights();
        UpdateEditSlotButtons();
    };
    finish();

    RelationshipType* type = base ? base->FindRelationshipType(name.GetStr()) : nullptr;
    if (!type) return 0;
    switch (type->GetKind()) {
    case RelationshipMemberClass:
        // Refuse returns false, which becomes the handler's 0.
        if (self) return Refuse(1203, 3034, &objectComboBox840);
        radioButton835.Check();
        break;
    case RelationshipInheritance:
        if (self) return Refuse(1202, 3035, &objectComboBox840);
        // If the source can already be reached from the target, a link from source to target would
        // close a circle.
        if (base->IsReachable(target, source, false)) return Refuse(972, 3036, &objectComboBox840);
        if (base->HasInheritanceRelationship(source, target)) return Refuse(1227, 3037, &objectComboBox840);
        radioButton834.Check();
        break;
    default:
        radioButton836.Check();
        break;
    }
    finish();
    return 0;
}

long EditRelationshipDialog::OnInverseNameChanged(void* control) {
    ElementDialog::OnChanged(control);
    if (checkBox8601.IsChecked()) {
        pushButton999.Enable();
        objectComboBox865.Enable();
        objectComboBox794.Enable();
    }
    // The controls were enabled above by the check box alone, so rights and slot buttons have to
    // be applied afterwards.
    ApplyRights();
    UpdateEditSlotButtons();
    return 0;
}

long EditRelationshipDialog::OnCreateSlot(void* control) {
    const bool on = checkBox8600.IsChecked();
    // Checking or clearing the box switches the slot's button and cardinalities together. Whether
    // they may be used at all is decided by the two calls that follow.
    pushButton488.Enable(on);
    objectComboBox864.Enable(on);
    objectComboBox793.Enable(on);
    ElementDialog::OnChanged(control);
    ApplyRights();
    UpdateEditSlotButtons();
    return 0;
}

long EditRelationshipDialog::OnCreateInverseSlot(void* control) {
    const bool on = checkBox8601.IsChecked();
    pushButton999.Enable(on);
    objectComboBox865.Enable(on);
    objectComboBox794.Enable(on);
    ElementDialog::OnChanged(control);
    ApplyRights();
    UpdateEditSlotButtons();
    return 0;
}

long EditRelationshipDialog::OnOk(void*) {
    // A full-screen edit of the comment is ended before anything is checked or written, so that
    // Apply reads the finished text.
    if (IsLocked() || !EndEditing({&editorButton837})) return 0;
    // Validate has shown its message by now, and the dialog stays open for a correction.
    if (!Validate()) return 0;
    Apply();
    Close();
    return 0;
}

long EditRelationshipDialog::OnCancel(void*) {
    // Nothing is rolled back: what a slot button has already applied stays in the model.
    Close();
    return 0;
}

// Writes the dialog's input to the model and then opens the slot of the chosen half. False means
// the input could not be taken over; true does not promise that a dialog opened, as there may be
// no slot. A locked dialog skips the writing.
bool EditRelationshipDialog::ApplyAndEditSlot(bool inverse) {
    if (!IsLocked()) {
        if (!EndEditing({&editorButton837}) || !Validate()) return false;
        Apply();
        okButton1.Enable();
    }
    // Looked up only after Apply, which may have just made the inverse and its slot.
    Relationship* owner = inverse ? relationship_->GetInverse() : relationship_;
    if (Slot* slot = owner ? owner->GetSlot() : nullptr) slot->ShowEditDialog(this);
    return true;
}

long EditRelationshipDialog::OnEditSlot(void*) {
    ApplyAndEditSlot(false);
    return 0;
}

long EditRelationshipDialog::OnEditInverseSlot(void*) {
    ApplyAndEditSlot(true);
    return 0;
}

// ---------------------------------------------------------------------------
// Checks

bool EditRelationshipDialog::Refuse(long textNumber, uint32_t helpId, Window* focus) {
    ErrorMessageBox box(this, MessageStyleOk, LoadResString(textNumber));
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
    okButton1.Disable();
    if (focus) focus->GrabFocus();
    return false;
}

// Checks the input without changing the model, and stops at the first violation so that the user
// sees one message. A relationship that is no inheritance and wants no slot passes at once.
bool EditRelationshipDialog::Validate() {
    const bool inheritance = radioButton834.IsChecked();
    if (!checkBox8600.IsChecked() && !checkBox8601.IsChecked() && !inheritance) return true;
    ModelClass* source = relationship_->GetSourceClass();
    ModelClass* target = relationship_->GetTargetClass();
    ObjectBase* base = source ? source->GetObjectBase() : nullptr;
    const int32_t kind = CheckedKind();

    if (objectComboBox840.GetText().IsEmpty() && kind != RelationshipInheritance)
        return Refuse(1189, 3038, &objectComboBox840);
    if (kind < 0) return Refuse(1167, 3039, &radioButton836);
    if (kind == RelationshipInheritance) {
        if (base && base->IsReachable(source, target, false)) return Refuse(1227, 3040, nullptr);
        if (base && base->IsReachable(target, source, false)) return Refuse(1227, 3041, nullptr);
        if (objectComboBox864.GetText() != String("1") || objectComboBox865.GetText() != String("1"))
            return Refuse(1190, 3042, &objectComboBox864);
    } else if (kind == RelationshipMemberClass) {
        // A member lies inside the object that contains it, so one target object cannot belong to
        // several source objects.
        if (objectComboBox865.GetText() != String("1")) return Refuse(1191, 3043, &objectComboBox865);
        // A C++ class cannot contain an object of its own type as a member.
        if (source == target) return Refuse(1203, 3044, &objectComboBox840);
        // An existing path from source to target rules out a member, unless this relationship is
        // itself the inheritance being replaced, which Apply removes first.
        if (base && base->IsReachable(source, target, false) && relationship_->GetKind() != RelationshipInheritance)
            return Refuse(1544, 3045, nullptr);
    }
    // Making or undoing an inheritance changes the target class.
    const bool inheritanceChanges =
        (kind == RelationshipInheritance) != (relationship_->GetKind() == RelationshipInheritance);
    // From reference to member class both sides of the comparison are false and no right on the
    // target is needed. From reference to inheritance they differ, and it is.
    if (inheritanceChanges && target && !target->MayModify()) return Refuse(1136, 41, nullptr);
    return true;
}

// ---------------------------------------------------------------------------
// Write-back

StringI EditRelationshipDialog::FreeSlotName(ModelClass* cls, const StringI& name) {
    // The number is added to the original name and not to the last attempt: with pItem and pItem1
    // taken, the result is pItem2. Without a class the name comes back unchanged.
    StringI free = name;
    for (long n = 1; cls && cls->FindDataSlot(free.GetStr()); ++n) {
        free = name;
        free += String(n).GetStr();
    }
    return free;
}

void EditRelationshipDialog::MarkSlotModules(Slot* slot) {
    // A new slot shows up in the header of its class and, if it has a definition, in the module
    // holding that, so both are marked as changed.
    if (!slot) return;
    if (slot->HasDefinition())
        if (Module* module = slot->GetDefinitionModule(true)) module->MarkChanged(false);
    if (ModelClass* owner = slot->GetOwnerClass())
        if (Module* header = owner->GetHeaderModule(true)) header->MarkChanged(false);
}

// Removes a half's slot from the model; a null half or one without a slot is accepted. Callers
// must not use a slot pointer they fetched before this call.
void EditRelationshipDialog::DeleteRelationshipSlot(Relationship* owner) {
    Slot* slot = owner ? owner->GetSlot() : nullptr;
    if (!slot) return;
    // Detached first, so that the relationship stays.
    owner->SetSlot(nullptr);
    // The partner slot survives, so its pointer to this one has to go before the deletion.
    UnpairRelationshipSlots(slot, slot->GetInverseSlot());
    // A slot with an owner class is removed through that class; one without an owner is deleted
    // directly.
    if (ModelClass* cls = slot->GetOwnerClass())
        cls->DeleteSlot(slot);
    else
        delete slot;
}

// Carries the controls over into the model and expects Validate to have passed. The input is read
// completely before the first write, so updates set off by the writing cannot change it on the
// way.
void EditRelationshipDialog::Apply() {
    ModelClass* source = relationship_->GetSourceClass();
    ModelClass* target = relationship_->GetTargetClass();
    ObjectBase* base = source ? source->GetObjectBase() : nullptr;
    // A negative minimum becomes 0 before the conversion: "-3" gives 0, where a plain cast to
    // unsigned would give a huge number.
    const uint32_t minValue = static_cast<uint32_t>(std::max<int32_t>(objectComboBox793.GetText().ToLong(), 0));
    const String maxText = objectComboBox864.GetText();
    const uint32_t inverseMin = static_cast<uint32_t>(std::max<int32_t>(objectComboBox794.GetText().ToLong(), 0));
    const String inverseMax = objectComboBox865.GetText();
    const String name = objectComboBox840.GetText();
    const String inverseName = objectComboBox841.GetText();
    const String comment = editorControl481.GetText();
    const int32_t kind = radioButton836.IsChecked()   ? RelationshipReference
                         : radioButton835.IsChecked() ? RelationshipMemberClass
                                                      : RelationshipInheritance;
    const bool createSlot = checkBox8600.IsChecked();
    const bool createInverseSlot = checkBox8601.IsChecked();

    if (kind == RelationshipInheritance) {
        ApplyInheritance(name, comment);
    } else {
        // Has to come before SetKind, as it looks at the old kind. Replacing an inheritance takes
        // the link out of the object base and lets the target class work out its abstract flag
        // again.
        if (relationship_->GetKind() == RelationshipInheritance && base && source && target) {
            base->RemoveInheritance(source, target, 0);
            target->UpdateAbstractFlag();
            target->Changed(false);
        }
        relationship_->SetKind(kind);
        ApplyForwardSlot(kind, createSlot);
        // Fetched only now, because ApplyForwardSlot may have made or deleted the slot.
        Slot* slot = relationship_->GetSlot();
        if (slot && EditorTextDiffers(comment, slot->GetComment()))
            relationship_->SetComment(comment.GetStr());
        relationship_->SetName(name.GetStr());
        relationship_->SetKind(kind);
        // The forward cardinalities are stored in the slot, so they are written only when there is
        // one.
        if (createSlot && slot) {
            slot->SetMinCardinality(minValue);
            slot->SetMaxCardinality(maxText.GetStr());
            if (relationship_->GetSourceClass()) slot->Changed(true);
        }
        // The inverse half lies in the target class.
        if (!target || target->MayModify()) {
            // The inverse name decides whether there is an inverse half at all: an empty one
            // detaches an existing half.
            if (!inverseName.IsEmpty())
                ApplyInverse(inverseName, createInverseSlot, inverseMin, inverseMax);
            else
                DetachInverse();
        }
        Relationship* inverse = relationship_->GetInverse();
        // Names, kinds and cardinalities are settled by now, so the modules with the slots'
        // definitions are marked for both halves.
        for (Slot* s : {relationship_->GetSlot(), inverse ? inverse->GetSlot() : nullptr}) {
            if (s && s->HasDefinition())
                if (Module* module = s->GetDefinitionModule(true)) module->MarkChanged(false);
        }
        AddNewTypes(kind, name, inverseName);
    }

    // The stamp and the windows come last, so that whoever reacts to them finds the finished
    // relationship.
    relationship_->Touch();
    if (base) {
        base->SetModified();
        base->UpdateWindows(UpdateRebuild, source, target);
    }
}

void EditRelationshipDialog::ApplyInheritance(const String& name, const String& comment) {
    ModelClass* source = relationship_->GetSourceClass();
    ModelClass* target = relationship_->GetTargetClass();
    ObjectBase* base = source ? source->GetObjectBase() : nullptr;
    relationship_->SetKind(RelationshipInheritance);
    relationship_->SetComment(comment.GetStr());
    relationship_->SetName(name.GetStr());
    if (base) base->AddRelationshipInheritance(source, target);
    // An inheritance is not represented by data slots, so those of both halves are removed. A
    // missing inverse is passed as null, which is accepted.
    DeleteRelationshipSlot(relationship_);
    DeleteRelationshipSlot(relationship_->GetInverse());
}

// Brings the source class's slot in line with the check box: a missing one is made, an unwanted
// one deleted, and an existing one only gets its kind changed. With no slot and none wanted,
// nothing happens.
void EditRelationshipDialog::ApplyForwardSlot(int32_t kind, bool createSlot) {
    ModelClass* source = relationship_->GetSourceClass();
    ModelClass* target = relationship_->GetTargetClass();
    Slot* slot = relationship_->GetSlot();
    const uint32_t slotKind = kind == RelationshipReference ? SlotReference : SlotMemberClass;
    if (!slot && createSlot && source) {
        StringI name = slotName_;
        // A remembered name is used again unless it is empty or just the target class's name.
        // Otherwise the name is built from the class: for a target Engine, a reference is called
        // pEngine and a member aEngine, and FreeSlotName makes it pEngine1 if pEngine is taken.
        if (name.IsEmpty() || name == targetName_) {
            name = kind == RelationshipReference ? "p" : "a";
            name += targetName_;
        }
        slot = new Slot(source);
        relationship_->SetSlot(slot);
        slot->SetKind(slotKind);
        slot->SetName(FreeSlotName(source, name));
        slot->SetValueClass(target);
        slot->SetRelationship(relationship_);
        MarkSlotModules(slot);
    } else if (slot && !createSlot) {
        DeleteRelationshipSlot(relationship_);
    } else if (slot) {
        slot->SetKind(slotKind);
    }
}

// Makes or updates the half that leads from target back to source. It must run after
// ApplyForwardSlot, because it links its slot with the forward slot as that now stands.
void EditRelationshipDialog::ApplyInverse(const String& inverseName, bool createInverseSlot, uint32_t inverseMin,
                                          const String& inverseMax) {
    ModelClass* source = relationship_->GetSourceClass();
    ModelClass* target = relationship_->GetTargetClass();
    Relationship* inverse = relationship_->GetInverse();
    // The classes are swapped: the inverse starts at the target and leads to the source.
    if (!inverse) inverse = new Relationship(target, source, RelationshipReference, nullptr);
    // An inverse half is a reference: its slot is a reference slot.
    inverse->SetKind(RelationshipReference);
    Slot* forwardSlot = relationship_->GetSlot();
    Slot* slot = inverse->GetSlot();
    if (!slot && createInverseSlot && target) {
        StringI name = inverseSlotName_;
        if (name.IsEmpty() || name == sourceName_) {
            name = "p";
            name += sourceName_;
        }
        slot = new Slot(target);
        inverse->SetSlot(slot);
        slot->SetKind(SlotReference);
        slot->SetName(FreeSlotName(target, name));
        slot->SetValueClass(source);
        slot->SetRelationship(inverse);
        MarkSlotModules(slot);
    } else if (slot && !createInverseSlot) {
        DeleteRelationshipSlot(inverse);
        // The slot is gone, and the null keeps the lines below from using it and clears the
        // forward slot's partner.
        slot = nullptr;
    } else if (slot) {
        slot->SetKind(SlotReference);
    }
    // The two slots point at each other.
    if (slot) slot->SetInverseSlot(forwardSlot);
    if (forwardSlot) forwardSlot->SetInverseSlot(slot);
    if (slot) {
        slot->SetMinCardinality(inverseMin);
        slot->SetMaxCardinality(inverseMax.GetStr());
    }
    inverse->SetName(inverseName.GetStr());
    // The two halves refer to each other, and only this one is marked as the inverse.
    inverse->SetInverse(relationship_);
    inverse->SetIsInverse(true);
    relationship_->SetInverse(inverse);
    if (slot && inverse->GetSourceClass()) slot->Changed(true);
}

void EditRelationshipDialog::DetachInverse() {
    // Fetched first, together with its slot below, because both are needed after the links have
    // been cut.
    Relationship* inverse = relationship_->GetInverse();
    if (!inverse) return;
    ModelClass* target = relationship_->GetTargetClass();
    ObjectBase* base = target ? target->GetObjectBase() : nullptr;
    Slot* slot = inverse->GetSlot();
    // Neither half nor slot keeps a pointer to the other side.
    relationship_->SetInverse(nullptr);
    inverse->SetInverse(nullptr);
    UnpairRelationshipSlots(relationship_->GetSlot(), slot);
    // The half is nobody's any more; its slot stays in the target class and
    // stands for a relationship of its own.
    delete inverse;
    // Runs after the old half is deleted, so that the slot is free for its new relationship.
    if (slot && base) base->AddSlotRelationship(slot->GetOwnerClass(), slot, nullptr);
}

// Adds names the object base does not know yet to its type lists. The forward type remembers the
// chosen kind: a new name stored with member class makes OnNameChanged select member class the
// next time it is picked. Inverse types are stored as references, the kind ApplyInverse gives an
// inverse half.
void EditRelationshipDialog::AddNewTypes(int32_t kind, const String& name, const String& inverseName) {
    ModelClass* source = relationship_->GetSourceClass();
    ObjectBase* base = source ? source->GetObjectBase() : nullptr;
    if (!base) return;
    if (!name.IsEmpty() && !base->FindRelationshipType(name.GetStr()))
        base->GetForwardRelationshipTypes().Append(new RelationshipType(StringI(name.GetStr()), kind));
    if (!inverseName.IsEmpty() && !base->FindInverseRelationshipType(inverseName.GetStr()))
        base->GetBackwardRelationshipTypes().Append(
            new RelationshipType(StringI(inverseName.GetStr()), RelationshipReference));
}
