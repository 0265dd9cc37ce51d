/*
 * Edits one datatype, global or owned by a slot, through controls that hold the new values until
 * OK. Refresh loads the model into the controls, the handlers work on the controls together with
 * elementPos_ and pending_, and OnOk checks the input before Apply compares it with the stored
 * values and writes the differences back. Both kinds share the dialog: the elements box and the
 * definition editor take turns under one label, and radioButton635 decides in Apply which of them
 * counts.
 */
#include "dialogs/datatypes/edit_datatype_dialog.h"

#include <string>
#include <vector>

#include "cpptext/text_utils.h"
#include "foundation/indexed_list.h"
#include "gui/item_orderer.h"
#include "gui/order/item_order_dialogs.h"
#include "model/datatype.h"
#include "model/edit_dialogs.h"
#include "model/element_ref.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// Text numbers, loaded through LoadResString or LoadResText. The three refusals each go with a
// help id in a Refuse call, so a new refusal needs both constants.
constexpr long DatatypeTextEmptyName = 1189;
constexpr long DatatypeTextNameUsed = 962;
constexpr long DatatypeTextNoModuleAccess = 1576;
constexpr long DatatypeTextReplaceName = 1420;
// Not a message: Apply compares the old name with this text, and a datatype still called so is
// renamed without a text replacement in the object base.
constexpr long DatatypeTextDefaultName = 1132;
constexpr uint32_t DatatypeHelpEmptyName = 3021;
constexpr uint32_t DatatypeHelpNameUsed = 3022;
constexpr uint32_t DatatypeHelpNoModuleAccess = 3023;
constexpr uint32_t DatatypeHelpReplaceName = 3024;
// The name field shows and takes at most this many characters.
constexpr uint16_t DatatypeNameLength = 199;
// Template-variable context of a datatype comment.
constexpr int DatatypeCommentContext = 3;
constexpr uint32_t DatatypeModuleFlags = ModuleListLibraries | ModuleListHeaders | ModuleListSources;

// An editor's text (CR LF) against a stored one; line ends alone do not count.
std::string DatatypeTextWithoutCr(const char* text) {
    // Every CR goes, wherever it stands: "a", CR, LF, "b" and "a", LF, "b" come out the same. A
    // null pointer reads as the empty text.
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p != '\r') out += *p;
    }
    return out;
}

// Both sides are stripped, since either may carry CR. A plain comparison could take an untouched
// text for an edit and mark the object base modified.
bool DatatypeTextDiffers(const String& editorText, const StringI& stored) {
    return DatatypeTextWithoutCr(editorText.GetStr()) != DatatypeTextWithoutCr(stored.GetStr());
}

}  // namespace

EditDatatypeDialog::EditDatatypeDialog(Window* parent, Datatype* datatype)
    : ElementDialog(parent), datatype_(datatype) {
    // The callback holds its own copy of the datatype pointer, so it reads no member of the dialog
    // when it runs.
    SetForget([datatype, this] { datatype->DialogClosed(this); });
    if (ZubAppServices* app = GetZubApp()) editorControl481.SetWordWrap(app->IsWordWrapEnabled());

    okButton1.ChangeClickHdl(Link(this, &EditDatatypeDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &EditDatatypeDialog::OnCancel));
    pushButton507.ChangeClickHdl(Link(this, &EditDatatypeDialog::OnDefault));
    pushButton7902.ChangeClickHdl(Link(this, &EditDatatypeDialog::OnModules));
    pushButton614.ChangeClickHdl(Link(this, &EditDatatypeDialog::OnSort));
    radioButton634.ChangeClickHdl(Link(this, &EditDatatypeDialog::OnEnumeration));
    radioButton635.ChangeClickHdl(Link(this, &EditDatatypeDialog::OnTypedef));
    objectComboBox509.ChangeSelectHdl(Link(this, &EditDatatypeDialog::OnElementSelected));
    objectComboBox509.ChangeModifyHdl(Link(this, &EditDatatypeDialog::OnElementModified));
    Watch(edit508);
    edit508.SetMaxTextLen(DatatypeNameLength);
    Watch(checkBox593);
    Watch(objectListBox7901);
    Watch(editorControl510);
    Watch(editorControl481);

    editorControl510.SetInsertMode(true);
    editorButton8820.SetControl(&editorControl510);
    editorButton532.SetControl(&editorControl481);
    editorButton532.SetTitle(datatype->GetName().AsString());
    if (ObjectBase* base = datatype->GetObjectBase()) editorControl481.SetSymbolQueryHdl(base->QuerySymbolLink());
    editorControl481.SetVariableContext(DatatypeCommentContext);

    Refresh();
    // Filling the controls is not an edit, so the dialog opens with OK disabled.
    okButton1.Disable();
}

// ---------------------------------------------------------------------------
// Fill

void EditDatatypeDialog::ShowTypedefControls() {
    // Changes visibility and captions only. The definition text and the element entries stay, so
    // switching the controls loses no input by itself.
    objectComboBox509.Hide();
    pushButton614.Hide();
    editorControl510.Show();
    editorButton8820.SetControl(&editorControl510);
    editorButton8820.Show();
    editorButton532.SetTitle(datatype_->GetName().AsString());
    // The tilde marks the mnemonic letter, p here and e in the enumeration's label.
    fixedText106.SetText(String("ty~pedef"));
}

void EditDatatypeDialog::ShowEnumerationControls() {
    editorButton8820.Hide();
    editorControl510.Hide();
    objectComboBox509.Show();
    pushButton614.Show();
    fixedText106.SetText(String("~enum"));
}

// Rebuilds the box from the stored elements, so additions and removals not yet applied are lost.
void EditDatatypeDialog::FillElements() {
    objectComboBox509.Clear();
    objectComboBox509.SetText(String());
    if (datatype_->IsEnumeration()) {
        for (EnumerationElement* element : datatype_->GetElements().Items<EnumerationElement>())
            objectComboBox509.InsertEntry(element->GetName().AsString());
    }
    // The box text is empty now: there is no entry that clearing it could remove, and no typed
    // name waiting for OK.
    elementPos_ = NoElement;
    pending_ = false;
}

// Each entry carries its module pointer, which ChosenModule and SelectModule rely on. Callers
// restore the selection themselves after the fill.
void EditDatatypeDialog::FillModuleList() {
    if (ObjectBase* base = datatype_->GetObjectBase())
        base->FillModuleList(objectListBox7901, false, DatatypeModuleFlags);
    else
        objectListBox7901.Clear();
}

void EditDatatypeDialog::SelectModule(const Module* module) {
    // By the module, not by its display name (which changes with its first element).
    if (!module) return;
    // A negative position means the module is not listed; the selection is then left alone.
    const int16_t pos = objectListBox7901.GetObjectPos(module);
    if (pos >= 0) objectListBox7901.SelectEntryPos(static_cast<uint16_t>(pos));
}

Module* EditDatatypeDialog::ChosenModule() const {
    // Null is a regular answer, which Apply turns into the object base's global types module.
    if (objectListBox7901.GetSelectEntryCount() == 0) return nullptr;
    return static_cast<Module*>(objectListBox7901.GetObject(objectListBox7901.GetSelectEntryPos()));
}

String EditDatatypeDialog::ShownName() const {
    // A stored name of 250 characters shows its first 199, the limit set on the field. A shorter
    // one comes back whole, as substr stops at its end.
    const std::string name = datatype_->GetName().GetStr();
    return String(name.substr(0, DatatypeNameLength).c_str());
}

StringI EditDatatypeDialog::NameFromField() const {
    // A longer name shows cut; left as shown, it stays whole.
    const String text = edit508.GetText();
    // With a stored name of 250 characters, the untouched field equals ShownName and yields all
    // 250. Once a character is changed the texts differ, and the field's content alone becomes the
    // name. Without this test, OK would cut long names and treat that as a rename.
    return text == ShownName() ? datatype_->GetName() : StringI(text);
}

uint16_t EditDatatypeDialog::PosOfElementText() const {
    // The list box's own not-found value becomes NoElement, so the handlers test a single
    // constant.
    const uint16_t pos = objectComboBox509.GetEntryPos(objectComboBox509.GetText());
    return pos == LISTBOX_ENTRY_NOTFOUND ? NoElement : pos;
}

void EditDatatypeDialog::Refresh() {
    const bool local = datatype_->IsLocal();
    edit508.SetText(ShownName());
    checkBox593.Check(datatype_->IsLibraryType());

    // The hidden alternative keeps what a switch of the kind shows: the stored
    // definition, and no elements for a typedef.
    editorControl510.SetWholeText(datatype_->GetDefinition().GetStr());
    FillElements();
    // Whatever is not a typedef is shown as an enumeration, and Apply stores it as one unless the
    // user switches.
    const bool isTypedef = datatype_->IsTypedef();
    if (isTypedef)
        ShowTypedefControls();
    else
        ShowEnumerationControls();
    radioButton634.Check(!isTypedef);
    radioButton635.Check(isTypedef);
    editorButton532.SetTitle(datatype_->GetName().AsString());

    editorControl481.SetWholeText(datatype_->GetComment().GetStr());
    datatype_->ShowInLabels(&fixedText527, &fixedText528);

    if (local) {
        objectListBox7901.Clear();
    } else {
        FillModuleList();
        SelectModule(datatype_->GetModuleElement().GetModule());
    }

    // Runs before the block for local datatypes, whose Disable calls must have the last word on
    // the name, the library flag and the module list.
    LockControls(datatype_->MayModify(),
                 {&edit508, &checkBox593, &objectComboBox509, &radioButton634, &radioButton635, &pushButton614,
                  &pushButton507},
                 {&editorControl510, &editorControl481}, {&objectListBox7901});
    // A local datatype is named after its slot and generated inside its class.
    if (local) {
        edit508.Disable();
        checkBox593.Disable();
        objectListBox7901.Disable();
    }
    // The object base's modules list, while it is installed (not for a local
    // datatype, which has no module of its own).
    pushButton7902.Enable(!local && bool(GetModelDialogMakers().showModulesDialog));

    // A refill replaced whatever was not applied: nothing is pending.
    okButton1.Disable();
    edit508.GrabFocus();
    // Taken at the end of the fill, so that the stamp belongs to the values now shown.
    StoreModelStamp();
}

void EditDatatypeDialog::Activate() {
    if (!datatype_->IsLocal()) {
        // The choice exists only as the list's selection, so it is read before the refill replaces
        // the entries.
        Module* chosen = ChosenModule();
        FillModuleList();
        SelectModule(chosen);
    }
    ElementDialog::Activate();
}

// ---------------------------------------------------------------------------
// Handlers

long EditDatatypeDialog::OnModules(void*) {
    if (ObjectBase* base = datatype_->GetObjectBase()) base->ShowModulesDialog(this);
    return 1;
}

long EditDatatypeDialog::OnDefault(void*) {
    if (ObjectBase* base = datatype_->GetObjectBase()) {
        // Replaces the whole comment, but only in the editor; the datatype gets it when Apply
        // runs.
        editorControl481.SetWholeText(base->GetDefaultDatatypeComment().GetStr());
        OnChanged(nullptr);
    }
    return 0;
}

// For a stored typedef the editor goes back to the stored definition. For a stored enumeration it
// keeps its text, so a definition typed before a detour to the other kind is still there. Clearing
// pending_ keeps a half-typed element name from using up the next OK.
long EditDatatypeDialog::OnTypedef(void*) {
    ShowTypedefControls();
    if (datatype_->IsTypedef()) editorControl510.SetWholeText(datatype_->GetDefinition().GetStr());
    OnChanged(nullptr);
    pending_ = false;
    return 0;
}

// The counterpart of OnTypedef: a stored enumeration gets its stored elements back, while for a
// stored typedef the box keeps the entries added so far.
long EditDatatypeDialog::OnEnumeration(void*) {
    ShowEnumerationControls();
    if (datatype_->IsEnumeration()) FillElements();
    OnChanged(nullptr);
    pending_ = false;
    return 0;
}

// Records the position of the chosen entry, because once the text is cleared it no longer tells
// which entry to remove. A chosen name is already listed, so nothing is pending.
long EditDatatypeDialog::OnElementSelected(void*) {
    if (objectComboBox509.GetText().IsEmpty() && elementPos_ != NoElement)
        objectComboBox509.RemoveEntryPos(elementPos_);
    elementPos_ = PosOfElementText();
    OnChanged(nullptr);
    pending_ = false;
    return 0;
}

// With Red and Green listed, choosing Green sets elementPos_ to 1, and emptying the box in one
// step removes entry 1. Deleting letter by letter passes through "Gree", which matches no entry
// and sets NoElement, so the empty text then removes nothing.
long EditDatatypeDialog::OnElementModified(void*) {
    if (objectComboBox509.GetText().IsEmpty()) {
        if (elementPos_ != NoElement) objectComboBox509.RemoveEntryPos(elementPos_);
        pending_ = false;
    } else {
        pending_ = true;
    }
    // Looked up after the removal, since the entries behind a removed one move up.
    elementPos_ = PosOfElementText();
    OnChanged(nullptr);
    return 0;
}

long EditDatatypeDialog::OnSort(void*) {
    // The entries as a temporary list of elements, owned here.
    IndexedList elements;
    for (uint16_t i = 0; i < objectComboBox509.GetEntryCount(); ++i)
        elements.Append(new EnumerationElement(objectComboBox509.GetEntry(i).GetStr()));
    ItemOrderDescriptor request;
    request.items = &elements;
    // The casts here and in compare hold because the loop above puts nothing but
    // EnumerationElement objects into the list.
    request.name = [](Object* element) { return static_cast<EnumerationElement*>(element)->GetName(); };
    request.compare = [](Object* a, Object* b, void*) {
        return CompareAsciiNoCase(static_cast<EnumerationElement*>(a)->GetName().GetStr(),
                                  static_cast<EnumerationElement*>(b)->GetName().GetStr());
    };
    // Zero leaves the box as it was. Otherwise it is rebuilt in the new order, which reaches the
    // datatype only through Apply.
    if (RunOrderItemsDialog(this, request) != 0) {
        objectComboBox509.Clear();
        for (EnumerationElement* element : elements.Items<EnumerationElement>())
            objectComboBox509.InsertEntry(element->GetName().AsString());
        // The entries moved: the position follows the text.
        elementPos_ = PosOfElementText();
        OnChanged(nullptr);
    }
    return 0;
}

// focus may be null: Apply passes null and sets the focus on the module list itself.
void EditDatatypeDialog::Refuse(long textNumber, uint32_t helpId, Window* focus) {
    ErrorMessageBox box(this, MessageStyleOk, LoadResString(textNumber));
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
    if (focus) focus->GrabFocus();
}

long EditDatatypeDialog::OnOk(void*) {
    if (IsLocked()) return 0;
    // A typed element name is added first; the dialog stays open.
    const String typed = objectComboBox509.GetText();
    // While a name is pending, this OK only takes it in and a further one closes the dialog. A
    // name already listed is not added twice: the flag drops and the text stays in the box.
    if (!typed.IsEmpty() && pending_) {
        if (objectComboBox509.GetEntryPos(typed) == LISTBOX_ENTRY_NOTFOUND) {
            objectComboBox509.InsertEntry(typed);
            objectComboBox509.SetText(String());
            elementPos_ = NoElement;
        }
        pending_ = false;
        return 0;
    }

    const StringI name = NameFromField();
    if (name.IsEmpty()) {
        Refuse(DatatypeTextEmptyName, DatatypeHelpEmptyName, &edit508);
        return 0;
    }
    ObjectBase* base = datatype_->GetObjectBase();
    // The comparison with the current name comes before the lookup, since FindDatatype could
    // otherwise find this very datatype and refuse an unchanged name.
    if (!datatype_->IsLocal() && base && name != datatype_->GetName() && base->FindDatatype(name.GetStr())) {
        Refuse(DatatypeTextNameUsed, DatatypeHelpNameUsed, &edit508);
        return 0;
    }
    // Must come before Apply reads the two editors. A false result leaves the dialog open with
    // nothing stored.
    if (!EndEditing({&editorButton532, &editorButton8820})) return 0;
    if (Apply()) Close();
    return 0;
}

long EditDatatypeDialog::OnCancel(void*) {
    Close();
    return 0;
}

// ---------------------------------------------------------------------------
// Write-back

bool EditDatatypeDialog::Apply() {
    ObjectBase* base = datatype_->GetObjectBase();
    const bool local = datatype_->IsLocal();

    // The module: the chosen one, else "Global types" (made on first need).
    Module* target = nullptr;
    // Settled before the first write, so a refusal leaves the datatype untouched.
    if (!local && base) {
        target = ChosenModule();
        if (!target) target = base->GetGlobalTypesModule();
        if (target && !target->MayModify()) {
            Refuse(DatatypeTextNoModuleAccess, DatatypeHelpNoModuleAccess, nullptr);
            objectListBox7901.GrabFocus();
            return false;
        }
    }

    // The question below leaves the other windows usable: the module may go
    // while it is up.
    const ElementRef<Module> targetRef(target);

    // A local datatype is always called after its slot.
    Slot* owner = local ? datatype_->GetOwnerSlot() : nullptr;
    const StringI oldName = datatype_->GetName();
    const StringI newName = owner ? owner->GetQualifiedName() : NameFromField();
    const bool renamed = newName != oldName;
    // Collects each difference found below; at the end it decides whether the object base counts
    // as modified.
    bool changed = renamed;
    if (renamed && !oldName.IsEmpty() && base && oldName != LoadResText(DatatypeTextDefaultName)) {
        // Decides only about the old name's occurrences in the object base; the datatype is
        // renamed either way. With warnings off, the replacement runs without a question.
        bool replace = true;
        if (base->AreWarningsEnabled()) {
            QueryMessageBox question(this, MessageStyleYesNo | MessageStyleDefNo, LoadResString(DatatypeTextReplaceName));
            question.ChangeHelpId(DatatypeHelpReplaceName);
            replace = ShowMessageBox(&question) == MessageResultYes;
            // The datatype went while the question was up: nothing more of it.
            if (IsDying()) return false;
            // So did the module: the datatype stays where it is.
            if (targetRef.Went()) target = datatype_->GetModuleElement().GetModule();
        }
        if (replace) base->ReplaceText(oldName.GetStr(), newName.GetStr(), true, false);
    }

    const bool library = checkBox593.IsChecked();
    // Compared before the setter runs, as afterwards both sides would be equal.
    changed |= library != datatype_->IsLibraryType();
    datatype_->SetLibraryType(library);

    if (!radioButton635.IsChecked()) {
        std::vector<std::string> stored;
        for (EnumerationElement* element : datatype_->GetElements().Items<EnumerationElement>())
            stored.emplace_back(element->GetName().GetStr());
        std::vector<std::string> shown;
        for (uint16_t i = 0; i < objectComboBox509.GetEntryCount(); ++i)
            shown.emplace_back(objectComboBox509.GetEntry(i).GetStr());
        // The comparison respects order: stored Red, Green against shown Green, Red is a change,
        // so a mere sort gets stored.
        changed |= datatype_->GetKind() != DatatypeEnumeration || stored != shown;
        datatype_->SetKind(DatatypeEnumeration);
        // The elements are rebuilt even when equal, so no pointer to an old element may be kept
        // across Apply.
        datatype_->GetElements().DeleteAll();
        for (const std::string& element : shown) datatype_->AppendElement(element.c_str());
    } else {
        const String definition = editorControl510.GetText();
        // A switch from enumeration to typedef is a change even if the definition text is the
        // stored one.
        changed |= datatype_->GetKind() != DatatypeTypedef;
        datatype_->SetKind(DatatypeTypedef);
        if (DatatypeTextDiffers(definition, datatype_->GetDefinition())) {
            datatype_->SetDefinition(definition.GetStr());
            changed = true;
        }
    }

    const String comment = editorControl481.GetText();
    if (DatatypeTextDiffers(comment, datatype_->GetComment())) {
        datatype_->SetComment(comment.GetStr());
        changed = true;
    }

    // Another module alone is a change too, as is a datatype without a module that now lands in
    // the global types module.
    if (!local && base) changed |= datatype_->GetModuleElement().GetModule() != target;
    // Nothing stored: nothing is stamped or told, and the object base stays
    // as it was.
    if (!changed) return true;

    datatype_->SetName(newName);

    // A global datatype marks its module as changed; a local one has none, so the class that owns
    // its slot is told instead.
    if (!local && base) {
        datatype_->SetModule(target);
        if (target) target->MarkChanged(false);
    } else {
        datatype_->SetModule(nullptr);
        if (owner) {
            if (ModelClass* cls = owner->GetOwnerClass()) cls->Changed(false);
        }
    }
    // Comes after all the setters, so the datatype is complete when it is stamped.
    datatype_->Touch();
    // Every stored change is offered for saving.
    if (base) base->SetModified();
    return true;
}
