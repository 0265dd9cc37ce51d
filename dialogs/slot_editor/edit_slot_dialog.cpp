/*
 * Edits one slot of a class: the controls are filled from the slot, handlers keep them consistent
 * while the user types, and the input is written back on OK or before the properties page opens.
 * Refresh loads the name, type and static box first, because GetEntryKind and
 * NeedsDefinitionModule judge the slot by what the controls hold, not by what is stored. Apply
 * makes its checks before it writes, then records separately whether the declaration or the
 * definition changed, and marks the header module or the definition's module accordingly. The
 * dialog works on the slot it was given and does not create or delete it.
 */
#include "dialogs/slot_editor/edit_slot_dialog.h"

#include <cstdint>
#include <initializer_list>

#include "cpptext/cpp_scanner.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/edit_dialogs.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// Framework macro names offered in "Slotname", by text number.
constexpr long SlotEditorMfcMacros[] = {1550, 2084, 1555, 1557, 1553, 2085};
constexpr long SlotEditorOwlMacros[] = {1548, 1559, 1560, 1561, 1566, 1567, 1568, 1564, 1563, 1572};
// Map macros: their slots always have a definition.
constexpr long SlotEditorMapMacros[] = {1550, 2084, 1548};
// This number is also the last entry of SlotEditorOwlMacros, so the name offered in the list is
// the one OnName and NeedsDefinitionModule recognise.
constexpr long SlotEditorTextCastable = 1572;
constexpr long SlotEditorTextNoModuleAccess = 1576;
constexpr long SlotEditorTextDataSlotExists = 962;
constexpr uint32_t SlotEditorHelpNoModuleAccess = 3020;
constexpr uint32_t SlotEditorHelpDataSlotExists = 3234;
// Template-variable context of a slot comment.
constexpr int SlotEditorCommentContext = 7;
constexpr size_t SlotEditorUserTypeLength = 200;

// The operator names follow "operator " (two blanks between word and symbol).
constexpr const char* SlotEditorOperators[] = {
    " +",  " -",  " *",  " /",  " !",  " =",  " !=", " ==", " <",  " >",  " <=", " >=", " &&",
    " ||", " <<", " >>", " []", " ()", " %",  " ^",  " &",  " |",  " ~",  " +=", " -=", " *=",
    " /=", " %=", " ^=", " &=", " |=", " ~=", " ++", " --", " ->", " new", " delete"};

constexpr uint32_t SlotEditorModuleFlags = ModuleListLibraries | ModuleListHeaders | ModuleListSources;

// Entries of the type and access lists carry small numbers as their object.
void* SlotEditorNumberObject(uint32_t number) { return reinterpret_cast<void*>(static_cast<uintptr_t>(number)); }
// Reverses SlotEditorNumberObject. For an entry that holds a real pointer the result is just the
// low 32 bits of the address, so it means something only as a comparison with small numbers.
uint32_t SlotEditorObjectNumber(void* object) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object));
}

// A text that cannot be loaded and comes back empty matches nothing; without the test it would
// match an empty name field.
bool SlotEditorNameIs(const String& name, long textNumber) {
    const String text = LoadResString(textNumber);
    return !text.IsEmpty() && name == text;
}

// Macros with a text number are compared through the resources, the two others literally.
bool SlotEditorIsMapMacro(const String& name) {
    for (long number : SlotEditorMapMacros) {
        if (SlotEditorNameIs(name, number)) return true;
    }
    return name == "DECLARE_AUTOCLASS" || name == "DECLARE_AUTOAGGREGATE";
}

// Both kinds stand for methods; a slot of a slot type is treated as one throughout this dialog.
bool SlotEditorIsMethodKind(uint32_t kind) { return kind == SlotMethod || kind == SlotOfSlotType; }

void SlotEditorError(Window* parent, long textNumber, uint32_t helpId) {
    ErrorMessageBox box(parent, MessageStyleOk, LoadResString(textNumber));
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
}

}  // namespace

EditSlotDialog::EditSlotDialog(Window* parent, Slot* slot) : ElementDialog(parent), slot_(slot) {
    // The callback captures the slot and not the dialog, so the slot must still exist when it
    // runs.
    SetForget([slot] { slot->ForgetEditDialog(); });
    if (ZubAppServices* app = GetZubApp()) editorControl481.SetWordWrap(app->IsWordWrapEnabled());

    okButton1.ChangeClickHdl(Link(this, &EditSlotDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &EditSlotDialog::OnCancel));
    pushButton492.ChangeClickHdl(Link(this, &EditSlotDialog::OnMore));
    pushButton507.ChangeClickHdl(Link(this, &EditSlotDialog::OnDefault));
    // Picking an entry and typing text go to the same handler, here and for the type, so both ways
    // of entering a value follow the same rules.
    objectComboBox476.ChangeSelectHdl(Link(this, &EditSlotDialog::OnName));
    objectComboBox476.ChangeModifyHdl(Link(this, &EditSlotDialog::OnName));
    objectComboBox489.ChangeSelectHdl(Link(this, &EditSlotDialog::OnType));
    objectComboBox489.ChangeModifyHdl(Link(this, &EditSlotDialog::OnType));
    checkBox491.ChangeClickHdl(Link(this, &EditSlotDialog::OnStatic));
    Watch(objectListBox493);
    Watch(objectListBox7901);
    Watch(editorControl481);

    editorButton532.SetControl(&editorControl481);
    editorButton532.SetTitle(slot->GetQualifiedName().AsString());
    if (ObjectBase* base = slot->GetObjectBase()) editorControl481.SetSymbolQueryHdl(base->QuerySymbolLink());
    editorControl481.SetVariableContext(SlotEditorCommentContext);
    // The object base's datatype and module lists, while they are installed.
    pushButton531.ChangeClickHdl(Link(this, &EditSlotDialog::OnTypes));
    pushButton7902.ChangeClickHdl(Link(this, &EditSlotDialog::OnModules));
    pushButton531.Enable(bool(GetModelDialogMakers().showDatatypesDialog));
    pushButton7902.Enable(bool(GetModelDialogMakers().showModulesDialog));

    // Filling comes after the handlers are set, and OK is disabled after filling, so the dialog
    // opens with OK off even if filling set off a change handler.
    Refresh();
    okButton1.Disable();
    objectComboBox476.GrabFocus();
    Activate();
}

long EditSlotDialog::OnTypes(void*) {
    if (ObjectBase* base = slot_->GetObjectBase()) base->ShowDatatypesDialog(this);
    return 1;
}

long EditSlotDialog::OnModules(void*) {
    if (ObjectBase* base = slot_->GetObjectBase()) base->ShowModulesDialog(this);
    return 1;
}

// ---------------------------------------------------------------------------
// Fill

void EditSlotDialog::FillNameEntries() {
    // Offers the current name, the constructor and destructor names, the framework macros the
    // object base supports, and the operators. For a class Foo the second group is "Foo" and
    // "~Foo".
    ModelClass* owner = slot_->GetOwnerClass();
    ObjectBase* base = slot_->GetObjectBase();
    objectComboBox476.InsertEntry(slot_->GetName().AsString());
    if (owner) {
        const StringI name = owner->GetName();
        objectComboBox476.InsertEntry(name.AsString());
        StringI destructor("~");
        destructor += name;
        objectComboBox476.InsertEntry(destructor.AsString());
    }
    if (base && base->HasObjectStoreSupport()) objectComboBox476.InsertEntry(base->GetBackPointerName().AsString());
    if (base && base->HasMfcSupport()) {
        for (long number : SlotEditorMfcMacros) objectComboBox476.InsertEntry(LoadResString(number));
    }
    if (base && base->HasOwlSupport()) {
        for (long number : SlotEditorOwlMacros) objectComboBox476.InsertEntry(LoadResString(number));
    }
    for (const char* symbol : SlotEditorOperators) {
        String name("operator ");
        name += symbol;
        objectComboBox476.InsertEntry(name);
    }
}

void EditSlotDialog::FillTypeEntries() {
    for (uint32_t kind = 0; kind < static_cast<uint32_t>(SlotKindCount); ++kind) {
        // A user-defined type is free text and has no entry. Slot types are left out here because
        // each is entered below under its own name.
        if (kind == SlotUserDefined || kind == SlotOfSlotType) continue;
        objectComboBox489.InsertObject(String(SlotKindDisplayName(kind)), SlotEditorNumberObject(kind));
    }
    ObjectBase* base = slot_->GetObjectBase();
    if (!base) return;
    // These entries carry the object supplied by the object base instead of a kind number;
    // GetEntryKind tells the two apart by size.
    for (const ControlEntry& entry : base->CollectDatatypeEntries(false))
        objectComboBox489.InsertObject(entry.text, entry.object);
    for (const ControlEntry& entry : base->CollectLocalDatatypeEntries())
        objectComboBox489.InsertObject(entry.text, entry.object);
    // All slot types share the same kind number, so just the entry text tells which one was
    // chosen.
    for (const ControlEntry& entry : base->CollectSlotTypeEntries())
        objectComboBox489.InsertObject(entry.text, SlotEditorNumberObject(SlotOfSlotType));
    if (base->HasObjectStoreSupport()) objectComboBox489.InsertObject(String("os_backptr"), nullptr);
}

void EditSlotDialog::FillModuleList() {
    // Refilling does not restore the selection; callers that need it call SelectModule afterwards.
    // Without an object base the list is emptied.
    if (ObjectBase* base = slot_->GetObjectBase()) base->FillModuleList(objectListBox7901, false, SlotEditorModuleFlags);
    else objectListBox7901.Clear();
}

Module* EditSlotDialog::SelectedModule() const {
    // Null means that no module is selected, which Apply answers with the class's own source
    // module.
    if (!objectListBox7901.GetSelectEntryCount()) return nullptr;
    return static_cast<Module*>(objectListBox7901.GetObject(objectListBox7901.GetSelectEntryPos()));
}

void EditSlotDialog::SelectModule(Module* module) {
    // A null module, or one that is not in the list, leaves the selection as it is.
    if (!module) return;
    const int16_t pos = objectListBox7901.GetObjectPos(module);
    if (pos >= 0) objectListBox7901.SelectEntryPos(static_cast<uint16_t>(pos));
}

void EditSlotDialog::SelectAccess(uint32_t access) {
    // Private carries 0, which the object search passes over.
    for (uint16_t pos = 0; pos < objectListBox493.GetEntryCount(); ++pos) {
        if (SlotEditorObjectNumber(objectListBox493.GetObject(pos)) == access) {
            objectListBox493.SelectEntryPos(pos);
            return;
        }
    }
}

// Access is fixed when the owner's type is neither class nor struct; Refresh then forces it to
// public. A slot without an owner or class type counts as free to choose.
bool EditSlotDialog::IsAccessFixed() const {
    ModelClass* owner = slot_->GetOwnerClass();
    ClassTypeRecord* type = owner ? owner->GetClassType() : nullptr;
    return type && !type->IsClassOrStruct();
}

// Gives the type as text for the type field. Apply compares the typed text with this one to detect
// a change, so both uses must keep the same spelling.
StringI EditSlotDialog::StoredTypeText() const {
    switch (slot_->GetDeclaredKind()) {
    case SlotUserDefined: {
        char buffer[SlotEditorUserTypeLength + 1];
        // The buffer holds 201 characters, one more than SlotEditorUserTypeLength, and its full
        // size is passed along.
        slot_->CopyUserTypeText(buffer, sizeof buffer);
        return StringI(buffer);
    }
    case SlotOfSlotType:
        return slot_->GetSlotType() ? slot_->GetSlotType()->GetName() : StringI();
    default:
        return StringI(SlotKindDisplayName(slot_->GetDeclaredKind()));
    }
}

// Three kinds switch the button off. Any other value leaves it on, including NoEntryKind and
// DatatypeEntryKind.
void EditSlotDialog::EnableMoreByKind(int kind) {
    pushButton492.Enable(kind != SlotAfxMsgBegin && kind != SlotAfxMsgEnd && kind != SlotComment);
}

// Reloads all input controls from the slot, so input not yet applied is lost. The order matters:
// the later steps read the name, type and static controls that the earlier ones set.
void EditSlotDialog::Refresh() {
    objectComboBox476.Clear();
    objectComboBox489.Clear();
    objectListBox493.Clear();
    slot_->ShowInLabels(&fixedText527, &fixedText528);

    FillNameEntries();
    objectComboBox476.SetText(slot_->GetName().AsString());
    editorControl481.SetWholeText(slot_->GetComment().GetStr());

    FillTypeEntries();

    for (uint32_t access : {AccessPrivate, AccessPublic, AccessProtected})
        objectListBox493.InsertObject(String(AccessName(access)), SlotEditorNumberObject(access));
    const bool accessFixed = IsAccessFixed();
    // Refresh can change the model here: a private or protected slot of a type with fixed access
    // becomes public, and the object base is marked modified.
    if (accessFixed && slot_->GetAccess() != AccessPublic) {
        slot_->SetAccess(AccessPublic);
        if (ObjectBase* base = slot_->GetObjectBase()) base->SetModified();
    }
    objectListBox493.Enable(!accessFixed);
    SelectAccess(slot_->GetAccess());

    objectComboBox489.SetText(StoredTypeText().AsString());
    objectComboBox489.Enable();

    const uint32_t kind = slot_->GetDeclaredKind();
    // Relies on the kinds from SlotComment to SlotUserEntry being consecutive in the enumeration.
    // Slots of these kinds have neither an editable name nor a static box.
    const bool fixedName = kind >= SlotComment && kind <= SlotUserEntry;
    objectComboBox476.Enable(!fixedName);
    checkBox491.Enable(!fixedName);
    checkBox491.Check(slot_->IsStatic());
    pushButton507.Enable();
    EnableMoreByKind(GetEntryKind());

    FillModuleList();
    // Must follow the filling of name, type and static box, which the call reads. It may select a
    // module itself; the stored definition module then replaces that choice if there is one.
    if (NeedsDefinitionModule()) {
        Module* module = slot_->GetDefinitionModule(true);
        // Placing the definition may change the module's display name ("empty").
        FillModuleList();
        objectListBox7901.Enable();
        SelectModule(module);
    } else {
        objectListBox7901.Disable();
    }

    // Comes after the Enable calls above, so that the user's rights have the last word over the
    // rules of the kind.
    if (slot_->MayModify()) {
        LockControls(true, {}, {&editorControl481});
    } else {
        LockControls(false, {&objectComboBox476, &objectComboBox489, &checkBox491, &pushButton507},
                     {&editorControl481}, {&objectListBox493, &objectListBox7901});
    }
    // Taken at the end, so that changes Refresh itself made to the slot come before the stamp.
    StoreModelStamp();
}

int32_t EditSlotDialog::GetModelStamp() { return StampOf(slot_); }

// Refills the module and type lists, whose contents the datatype and module dialogs may have
// altered, but keeps the user's input in them.
void EditSlotDialog::Activate() {
    ShowTitle();

    // The module is found again by itself: its display name may have changed.
    Module* module = SelectedModule();
    FillModuleList();
    SelectModule(module);

    // The typed text is saved around the refill because it may match no entry and could not be
    // found again in the list.
    const String type = objectComboBox489.GetText();
    objectComboBox489.Clear();
    FillTypeEntries();
    objectComboBox489.SetText(type);

    ElementDialog::Activate();
}

// ---------------------------------------------------------------------------
// What the typed slot needs

int EditSlotDialog::GetEntryKind() const {
    // Answers one of three things: NoEntryKind for text that matches no entry, the kind number for
    // entries that carry one, or DatatypeEntryKind for an object's address. The last case relies
    // on addresses being larger than SlotKindCount.
    const uint16_t pos = objectComboBox489.FindTextEntry();
    if (pos == LISTBOX_ENTRY_NOTFOUND) return NoEntryKind;
    const uint32_t number = SlotEditorObjectNumber(objectComboBox489.GetObject(pos));
    return number < static_cast<uint32_t>(SlotKindCount) ? static_cast<int>(number) : DatatypeEntryKind;
}

// Decides from the controls whether the slot as typed needs a module for its definition. It also
// acts on the list: if a module is needed and none is selected, it selects a suitable one, which
// Apply then reads through SelectedModule.
bool EditSlotDialog::NeedsDefinitionModule() {
    ModelClass* owner = slot_->GetOwnerClass();
    ObjectBase* base = slot_->GetObjectBase();
    // May be null. It is asked for again with true at the end, once it is certain that a module is
    // needed.
    Module* candidate = owner ? owner->GetSourceModule(false) : nullptr;
    const String name = objectComboBox476.GetText();
    const bool staticOrIndexable = checkBox491.IsChecked() || slot_->IsIndexable();
    // The rule for ordinary data: a definition is needed if the slot is static or indexable, or if
    // it bears the castable macro's name under OWL.
    auto generalRule = [&] {
        if (base && base->HasOwlSupport() && SlotEditorNameIs(name, SlotEditorTextCastable)) return true;
        return staticOrIndexable;
    };

    bool needs = false;
    if (SlotEditorIsMapMacro(name)) {
        needs = true;
    } else {
        switch (const int kind = GetEntryKind()) {
        case SlotReference:
        case SlotMemberClass:
            if (staticOrIndexable) {
                needs = true;
            } else if (base && base->HasObjectStoreSupport()) {
                // A relationship pair whose ends are single references is
                // kept consistent by code in the source module.
                Slot* inverse = slot_->GetInverseSlot();
                // With ObjectStore a pair of two single references needs a module. If either end
                // is a container, or there is no inverse slot, it does not.
                needs = inverse && !slot_->HasContainerCardinality() && !inverse->HasContainerCardinality();
            } else {
                needs = generalRule();
            }
            break;
        case SlotMethod:
        case SlotOfSlotType:
            // A macro or a pure virtual method gets no definition module. Other methods need one,
            // and for an inline method the class's header is proposed instead of its source
            // module.
            if (CppScanner::FindMacro(name) || slot_->IsPureVirtual()) {
                needs = false;
            } else {
                needs = true;
                if (slot_->IsInline() && owner) candidate = owner->GetHeaderModule(true);
            }
            break;
        default:
            // Relies on consecutive kinds again, here up to SlotNestedClass: these entries exist
            // in the declaration alone. Other data, such as a plain member of a datatype, follows
            // the general rule.
            if (kind >= static_cast<int>(SlotComment) && kind <= static_cast<int>(SlotNestedClass)) needs = false;
            else needs = generalRule();   // also a type that matches no entry
            break;
        }
    }

    // A module the user has already selected is kept. The list is refilled after the source module
    // is asked for, so that a module it did not show before can be found.
    if (needs && objectListBox7901.GetSelectEntryCount() == 0) {
        if (!candidate && owner) candidate = owner->GetSourceModule(true);
        FillModuleList();
        SelectModule(candidate);
    }
    return needs;
}

// Appends underscores until the qualified name is free. If A::Node and A::Node_ belong to other
// classes, "Node" becomes "Node__". Without an owner or object base the name is returned
// unchecked.
StringI EditSlotDialog::UniqueNestedName(const StringI& name) const {
    ModelClass* owner = slot_->GetOwnerClass();
    ObjectBase* base = slot_->GetObjectBase();
    StringI unique(name);
    if (!owner || !base) return unique;
    for (;;) {
        StringI qualified = owner->GetQualifiedName();
        qualified += "::";
        qualified += unique;
        ModelClass* taken = base->FindClass(qualified.GetStr());
        // The slot's own nested class does not count as a clash; otherwise a name it already bears
        // would gain an underscore.
        if (!taken || taken == slot_->GetNestedClass()) return unique;
        unique += '_';
    }
}

// ---------------------------------------------------------------------------
// Handlers

long EditSlotDialog::OnName(void*) {
    // A name that matches a list entry presets the type: the castable macro clears it, any other
    // entry makes the slot a method and proposes public access. A name that matches none leaves
    // type and access alone.
    if (objectComboBox476.FindTextEntry() != LISTBOX_ENTRY_NOTFOUND) {
        if (SlotEditorNameIs(objectComboBox476.GetText(), SlotEditorTextCastable)) {
            objectComboBox489.SetText(String());
        } else {
            objectComboBox489.SetText(String(SlotKindDisplayName(SlotMethod)));
            if (!IsAccessFixed()) SelectAccess(AccessPublic);
        }
        // Asked after the type was preset, since the answer depends on it. This handler can enable
        // the module list but does not disable it.
        if (NeedsDefinitionModule()) objectListBox7901.Enable();
        objectComboBox476.Enable();
        checkBox491.Enable();
        // The kind may change: the open page and relationship dialog may no longer fit.
        slot_->DeletePropertiesDialog();
        slot_->DeleteRelationshipDialog();
    }
    return OnChanged(nullptr);
}

// Adapts the other controls to the new type. Methods and nested classes are proposed as public,
// data and unknown types as protected, replacing the access selected before. The four kinds
// without a name keep their access.
long EditSlotDialog::OnType(void*) {
    slot_->DeletePropertiesDialog();
    // Both dialogs were opened for the old type and may not suit the new one.
    slot_->DeleteRelationshipDialog();
    OnChanged(nullptr);

    // A union's or index's slots stay public whatever the type.
    const bool accessFixed = IsAccessFixed();
    auto retargetAccess = [&](uint32_t access) {
        if (!accessFixed) SelectAccess(access);
    };
    const int kind = GetEntryKind();
    switch (kind) {
    case NoEntryKind:
        pushButton492.Enable();
        objectComboBox476.Enable();
        checkBox491.Enable();
        retargetAccess(AccessProtected);
        break;
    case SlotMethod:
    case SlotOfSlotType:
        retargetAccess(AccessPublic);
        objectComboBox476.Enable();
        checkBox491.Enable();
        break;
    case SlotComment:
    case SlotPreprocessor:
    case SlotInclude:
    case SlotUserEntry:
        objectComboBox476.Disable();
        checkBox491.Disable();
        break;
    case SlotNestedClass:
        retargetAccess(AccessPublic);
        objectComboBox476.Enable();
        checkBox491.Disable();
        break;
    default:
        objectComboBox476.Enable();
        checkBox491.Enable();
        retargetAccess(AccessProtected);
        break;
    }
    if (kind != NoEntryKind) EnableMoreByKind(kind);
    // Runs last because it reads the type and the static box, and it may select a module as well
    // as enable the list.
    objectListBox7901.Enable(NeedsDefinitionModule());
    return 0;
}

long EditSlotDialog::OnStatic(void*) {
    OnChanged(nullptr);
    // For data the static box alone can decide this: a static member needs a definition outside
    // the class, a plain one does not.
    objectListBox7901.Enable(NeedsDefinitionModule());
    return 0;
}

long EditSlotDialog::OnDefault(void*) {
    // Replaces the whole text in the editor; the slot keeps its comment until Apply.
    if (ObjectBase* base = slot_->GetObjectBase()) editorControl481.SetWholeText(base->GetDefaultSlotComment().GetStr());
    return OnChanged(nullptr);
}

// Uses the stored name, so a name that is typed but not applied does not show in the title.
void EditSlotDialog::ShowTitle() {
    const String name = slot_->GetQualifiedName().AsString();
    SetText(name);
    editorButton532.SetTitle(name);
}

// Writes the input first, because the properties page is opened by the slot and does not see these
// controls.
long EditSlotDialog::OnMore(void*) {
    // A user who may not change the slot has nothing to write.
    if (!IsLocked()) Apply();
    // The dialog stays behind the page: it names the slot as written.
    ShowTitle();
    slot_->ShowPropertiesDialog(this);
    return 0;
}

long EditSlotDialog::OnOk(void*) {
    // Either step can refuse, and then the dialog stays open with its input.
    if (!EndEditing({&editorButton532})) return 0;
    if (!Apply()) return 0;
    Close();
    return 0;
}

// Drops what is in the controls, but does not take back what OnMore has already applied.
long EditSlotDialog::OnCancel(void*) {
    Close();
    return 0;
}

// ---------------------------------------------------------------------------
// Write-back

bool EditSlotDialog::Apply() {
    // Answers false if a check refuses the input, before the slot is written. The two flags are
    // kept apart because a declaration stands in the header while a definition may stand in
    // another module.
    ModelClass* owner = slot_->GetOwnerClass();
    ObjectBase* base = slot_->GetObjectBase();
    bool declarationChanged = false;
    bool definitionChanged = false;

    // The checks, before anything is written.
    const bool needsModule = NeedsDefinitionModule();
    Module* chosenModule = nullptr;
    if (needsModule) {
        chosenModule = SelectedModule();
        // Without a selection the write-back below falls back on the owner's source module, so the
        // right to change that one is checked here.
        Module* target = chosenModule ? chosenModule : (owner ? owner->GetSourceModule(true) : nullptr);
        if (target && !target->MayModify()) {
            SlotEditorError(this, SlotEditorTextNoModuleAccess, SlotEditorHelpNoModuleAccess);
            objectListBox7901.GrabFocus();
            return false;
        }
    }
    const StringI typeText(objectComboBox489.GetText());
    StringI name(objectComboBox476.GetText());
    const bool renamed = name != slot_->GetName();
    // Checked for a new name only: under its old name a data slot would find itself in
    // FindDataSlot and be refused.
    if (renamed && base) {
        bool reference = false;
        StringI templateArguments;
        // Classifies the typed text, since the slot still has its old type at this point.
        const uint32_t kind = base->ClassifySlotType(typeText.GetStr(), reference, templateArguments);
        if (kind == SlotNestedClass) {
            // A nested class with a taken name is renamed instead of refused, and the field shows
            // the name that will be stored.
            name = UniqueNestedName(name);
            objectComboBox476.SetText(name.AsString());
        } else if ((kind == SlotReference || kind == SlotMemberClass) && owner && owner->FindDataSlot(name.GetStr())) {
            SlotEditorError(this, SlotEditorTextDataSlotExists, SlotEditorHelpDataSlotExists);
            return false;
        }
    }

    // Name; a nested class is renamed with its slot.
    if (renamed) {
        if (ModelClass* nested = slot_->GetNestedClass()) nested->SetName(name);
        else slot_->SetName(name);
        declarationChanged = true;
        // The definition of a static member repeats its name, so it changes too.
        if (checkBox491.IsChecked()) definitionChanged = true;
    }

    // Comment (the editor's lines end with CR LF).
    const String comment = editorControl481.GetText();
    String storedComment = slot_->GetComment().AsString();
    // Converts just the local copy. A stored "a\nb" must become "a\r\nb" before the comparison, or
    // a comment of several lines would look changed each time.
    storedComment.ConvertLineEnd(LineEnd::CRLF);
    if (!(comment == storedComment)) {
        slot_->SetComment(comment.GetStr());
        declarationChanged = true;
    }

    // Access.
    if (objectListBox493.GetSelectEntryCount()) {
        const uint32_t access =
            SlotEditorObjectNumber(objectListBox493.GetObject(objectListBox493.GetSelectEntryPos()));
        if (access != slot_->GetAccess()) {
            slot_->SetAccess(access);
            declarationChanged = true;
        }
    }

    // Type, with the nested class of kind 25.
    const StringI oldTypeText = StoredTypeText();
    // The old kinds and type text are read before SetType overwrites them. SetType runs even for
    // unchanged text; the text comparison decides whether anything counts as changed.
    const uint32_t oldKind = slot_->GetKind();
    const uint32_t oldDeclaredKind = slot_->GetDeclaredKind();
    slot_->SetType(typeText.GetStr());
    const uint32_t newKind = slot_->GetKind();
    const uint32_t newDeclaredKind = slot_->GetDeclaredKind();
    if (typeText != oldTypeText) {
        // The slot stops being a nested class, so its class is deleted. The links in both
        // directions are cut first, and the slot keeps no pointer to the deleted object.
        if (oldKind == SlotNestedClass && newKind != SlotNestedClass) {
            if (ModelClass* nested = slot_->GetNestedClass()) {
                nested->SetEnclosingSlot(nullptr);
                slot_->SetNestedClass(nullptr);
                delete nested;
            }
        }
        if (newKind == SlotNestedClass && !slot_->GetNestedClass() && base) {
            // Also when only the type changed: the new class's qualified name must be free.
            const StringI nestedName = UniqueNestedName(StringI(objectComboBox476.GetText()));
            objectComboBox476.SetText(nestedName.AsString());
            // The class gets its free name and its place in the slot before it is added to the
            // object base.
            auto* nested = new ModelClass(base, slot_);
            nested->SetName(nestedName);
            slot_->SetNestedClass(nested);
            base->AddClass(nested, nullptr);
        }
        declarationChanged = true;
        // A change from, to or between method kinds affects the definition, as does the type of a
        // static member. The type of a plain data member appears in the declaration alone.
        if (SlotEditorIsMethodKind(oldKind) || SlotEditorIsMethodKind(newKind) ||
            SlotEditorIsMethodKind(oldDeclaredKind) || SlotEditorIsMethodKind(newDeclaredKind) ||
            checkBox491.IsChecked())
            definitionChanged = true;
    }
    // A local datatype is named after its slot's qualified name, so it is brought up to date after
    // the slot may have been renamed.
    if (newKind == SlotDatatype) {
        if (Datatype* local = slot_->GetLocalDatatype()) local->SetName(slot_->GetQualifiedName());
    }

    // Static.
    const bool isStatic = checkBox491.IsChecked();
    if (isStatic != slot_->IsStatic()) {
        slot_->SetStatic(isStatic);
        declarationChanged = true;
        // A method defined outside its class does not repeat "static", so just the declaration
        // changes. For data the keyword decides whether there is a separate definition at all.
        if (!SlotEditorIsMethodKind(newKind) && !SlotEditorIsMethodKind(newDeclaredKind)) definitionChanged = true;
    }

    // Definition module; a chosen module also becomes the class's default.
    Module* const definitionBefore = slot_->GetDefinitionModule(false);
    // Both modules are noted before the setters below run, so that a move can be detected
    // afterwards.
    Module* const sourceBefore = owner ? owner->GetSourceModule(false) : nullptr;
    Module* usedModule = nullptr;
    if (needsModule) {
        if (chosenModule) {
            slot_->SetDefinitionModule(chosenModule);
            if (owner) owner->SetSourceModule(chosenModule);
            usedModule = chosenModule;
        } else {
            usedModule = owner ? owner->GetSourceModule(true) : nullptr;
            slot_->SetDefinitionModule(usedModule);
        }
    } else {
        // A slot without a definition gives up its module. If it had one, this counts as a module
        // change below.
        slot_->SetDefinitionModule(nullptr);
    }
    const bool moduleChanged = definitionBefore != slot_->GetDefinitionModule(false) ||
                               (owner && sourceBefore != owner->GetSourceModule(false));

    // Example: checking the static box of a data slot sets both flags, so the owner's header
    // module and the module that receives the definition are both marked as changed.
    if (declarationChanged) {
        if (owner) {
            if (Module* header = owner->GetHeaderModule(true)) header->MarkChanged(false);
        }
        slot_->Changed(true);
    }
    // A changed definition counts only if there is a module to hold it; a move counts by itself,
    // even when the slot has just lost its module.
    if ((definitionChanged && usedModule) || moduleChanged) {
        // Moving the definition marked both modules changed already.
        if (definitionChanged && usedModule) usedModule->MarkChanged(false);
        slot_->Touch();
        if (base) base->SetModified();
    }
    return true;
}
