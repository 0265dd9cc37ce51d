/*
 * Implements the small dialogs that edit one module element or one slot, built on two template
 * frames with the same OK sequence. A constructor connects the controls, fills them from the model
 * and locks them when the user may not modify the item. OK ends a running editor step, checks the
 * texts and the choice, and calls WriteBack, which sets just the values that differ and reports
 * whether there were any. That result decides whether the model is told of a change. The include
 * dialogs share the list helpers at the top, which guard against modules that went while the
 * dialog was open.
 */
#include "dialogs/modules/module_element_dialogs.h"

#include "dialogs/model/slot_page.h"
#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

constexpr long ElementTextChooseModule = 1408;
// One check serves both include dialogs, so each passes its own help id for the message box.
constexpr uint32_t ElementHelpIncludeElement = 3079;
constexpr uint32_t ElementHelpIncludeSlot = 3080;
// Every module but the default module.
constexpr uint32_t ElementEveryModule = ModuleListLibraries | ModuleListHeaders | ModuleListSources;

// A stored text and the editor's (lines end with CR LF there) say the same.
bool SameElementText(const StringI& stored, const String& shown) {
    // The stored text is converted in a local copy, so the model is not touched. A stored "a\nb"
    // becomes "a\r\nb" and equals what the editor shows; without this step a text nobody edited
    // could count as changed.
    String text = stored.AsString();
    text.ConvertLineEnd(LineEnd::CRLF);
    return text == shown;
}

// Sets a text when it differs; true when it did.
template <class Setter>
bool WriteElementText(const StringI& stored, const String& shown, Setter set) {
    // Returning before the setter keeps an unchanged text from being written and reported as a
    // change.
    if (SameElementText(stored, shown)) return false;
    set(shown.GetStr());
    return true;
}

bool ElementWordWrap() {
    // Without application services word wrap counts as on.
    const ZubAppServices* app = GetZubApp();
    return app ? app->IsWordWrapEnabled() : true;
}

// The include list: every module of the object base but the default module,
// the included one selected by its display text.
void FillIncludeList(ObjectListBox& list, ObjectBase* base, const Module* included) {
    // Clearing comes before the test of the base, so a missing base leaves an empty list and no
    // stale entries.
    list.Clear();
    if (!base) return;
    base->FillModuleList(list, false, ElementEveryModule);
    // Contains compares the pointer with the modules still in the object base and must come first:
    // IsDefault and GetDisplayName may be called only on a module that still exists. If the test
    // fails, nothing is selected here.
    if (included && base->GetModuleList().Contains(included) && !included->IsDefault())
        list.SelectEntry(included->GetDisplayName().AsString());
}

// The chosen module while it is still a module of the object base (the list
// is not refilled when modules go).
Module* ChosenIncludeModule(const ObjectListBox& list, ObjectBase* base) {
    // Null stands for three cases: nothing selected, no object base, or a selected module that is
    // no longer in the base. The entry's pointer is merely looked up in the module list, not used
    // to reach the module, because it may be stale.
    if (list.GetSelectEntryCount() == 0 || !base) return nullptr;
    auto* module = static_cast<Module*>(list.GetObject(list.GetSelectEntryPos()));
    return base->GetModuleList().Contains(module) ? module : nullptr;
}

// Returns true without any message when the choice is usable. Otherwise it reports the problem,
// puts the focus on the list and returns false, which makes OnOk stop before WriteBack.
bool IncludeModuleChosen(Window* dialog, ObjectListBox& list, ObjectBase* base, const Module* included,
                         uint32_t helpId) {
    if (ChosenIncludeModule(list, base)) return true;
    // A module that went meanwhile leaves the list.
    if (list.GetSelectEntryCount() > 0) FillIncludeList(list, base, included);
    // Even if the refill has selected the included module again, this OK still fails; the user
    // sees the new list and has to confirm it with another OK.
    ErrorMessageBox box(dialog, MessageStyleOk, LoadResString(ElementTextChooseModule));
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
    list.GrabFocus();
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// The element dialogs' frame

template <class Layout, class Element>
ModuleElementDialog<Layout, Element>::ModuleElementDialog(Window* parent, Element* element)
    : ElementDialog<Layout>(parent), element_(element) {
    // Captures the element itself, not the dialog, so the callback does not read the dialog's
    // fields.
    this->SetForget([element] { element->DialogClosed(); });
    // The this-> is needed because the base class depends on Layout; a plain member name would not
    // be looked up there.
    this->okButton1.ChangeClickHdl(Link(this, &ModuleElementDialog::OnOk));
    this->cancelButton2.ChangeClickHdl(Link(this, &ModuleElementDialog::OnCancel));
}

template <class Layout, class Element>
bool ModuleElementDialog<Layout, Element>::MayModify() const {
    // An element that belongs to no module may be modified.
    const Module* module = element_->GetModule();
    return !module || module->MayModify();
}

template <class Layout, class Element>
long ModuleElementDialog<Layout, Element>::OnOk(void*) {
    // The order of the steps matters. The editor's edit cycle ends first, since it may still
    // change the text or be refused, and a refusal leaves the dialog open.
    if (EditorButton* button = GetEditorButton(); button && !this->EndEditing({button})) return 0;
    // Must stand before the first use of element_, which may be gone by now.
    if (this->IsDying()) return 0;   // the element went while the editor's step asked
    if (!EditorControl::TextsFit(this)) return 0;
    // In a locked dialog OK just closes, as Cancel does, and neither Check nor WriteBack runs.
    if (this->IsLocked()) {
        this->Close();
        return 0;
    }
    if (!Check()) return 0;
    if (WriteBack()) {
        // The module, the element and the object base are told only when WriteBack changed
        // something. An element may lack a module or a base, so each is tested.
        if (Module* module = element_->GetModule()) module->MarkChanged(false);
        element_->MarkChanged();
        // A changed element is a change to be saved.
        if (ObjectBase* base = element_->GetObjectBase()) base->SetModified();
    }
    // Comes last, after element_ has been used for the final time.
    this->Close();
    return 0;
}

template <class Layout, class Element>
long ModuleElementDialog<Layout, Element>::OnCancel(void*) {
    this->Close();
    return 0;
}

// ---------------------------------------------------------------------------
// Comment

EditCommentElementDialog::EditCommentElementDialog(Window* parent, CommentElement* element)
    : ModuleElementDialog(parent, element) {
    editorControl481.SetWordWrap(ElementWordWrap());
    editorButton532.SetControl(&editorControl481);
    editorButton532.SetTitle(GetText());
    // The symbol query comes from the object base, so an element without one gets an editor
    // without it.
    if (ObjectBase* base = element->GetObjectBase()) editorControl481.SetSymbolQueryHdl(base->QuerySymbolLink());
    Watch(editorControl481);
    Watch(checkBox8100);
    // The only fill: the dialog keeps what it showed at its construction.
    editorControl481.SetWholeText(element->GetText().GetStr());
    checkBox8100.Check(element->IsLineComment());
    LockControls(MayModify(), {&checkBox8100}, {&editorControl481});
    // Stands after the fill, so the dialog opens with OK disabled even though the controls were
    // just set. The include, preprocessor and userdefined dialogs open with OK enabled unless they
    // are locked.
    okButton1.Disable();
    editorControl481.GrabFocus();
}

bool EditCommentElementDialog::WriteBack() {
    // Text and check box are compared separately, so both are written when both differ, and either
    // one is enough to report a change.
    bool changed = WriteElementText(element_->GetText(), editorControl481.GetText(),
                                    [this](const char* text) { element_->SetText(text); });
    if (checkBox8100.IsChecked() != element_->IsLineComment()) {
        element_->SetLineComment(checkBox8100.IsChecked());
        changed = true;
    }
    return changed;
}

// ---------------------------------------------------------------------------
// Include

EditIncludeDialog::EditIncludeDialog(Window* parent, IncludeModuleElement* element)
    : ModuleElementDialog(parent, element) {
    Watch(objectListBox7901);
    Watch(checkBox8001);
    // During construction this virtual call runs the version of this class, so the controls must
    // be ready for it by now.
    Refresh();
    // IsLocked is asked after Refresh, because Refresh is where LockControls receives the user's
    // rights.
    okButton1.Enable(!IsLocked());
    objectListBox7901.GrabFocus();
}

void EditIncludeDialog::Refresh() {
    FillIncludeList(objectListBox7901, IncludingBase(), element_->GetIncludedModule());
    checkBox8001.Check(element_->IsLibraryInclude());
    LockControls(MayModify(), {&checkBox8001}, {}, {&objectListBox7901});
}

// Follows the element's module to its object base. Without a module the result is null, the list
// stays empty and Check fails, so OK cannot write a choice.
ObjectBase* EditIncludeDialog::IncludingBase() const {
    const Module* module = element_->GetModule();
    return module ? module->GetObjectBase() : nullptr;
}

bool EditIncludeDialog::Check() {
    return IncludeModuleChosen(this, objectListBox7901, IncludingBase(), element_->GetIncludedModule(),
                               ElementHelpIncludeElement);
}

bool EditIncludeDialog::WriteBack() {
    bool changed = false;
    // The choice is looked up again instead of being kept from Check. As OnOk runs Check right
    // before this, the module found here is not null. An element that had no included module
    // therefore counts as changed once one is chosen.
    Module* chosen = ChosenIncludeModule(objectListBox7901, IncludingBase());
    if (chosen != element_->GetIncludedModule()) {
        element_->SetIncludedModule(chosen);
        changed = true;
    }
    if (checkBox8001.IsChecked() != element_->IsLibraryInclude()) {
        element_->SetLibraryInclude(checkBox8001.IsChecked());
        changed = true;
    }
    return changed;
}

// ---------------------------------------------------------------------------
// Preprocessor statement

EditPreprocessorDialog::EditPreprocessorDialog(Window* parent, PreprocessorElement* element)
    : ModuleElementDialog(parent, element) {
    editorButton532.SetControl(&editorControl8011);
    // The editor gets the dialog's own title.
    editorButton532.SetTitle(GetText());
    if (ObjectBase* base = element->GetObjectBase()) editorControl8011.SetSymbolQueryHdl(base->QuerySymbolLink());
    Watch(editorControl8011);
    Refresh();
    okButton1.Enable(!IsLocked());
    editorControl8011.GrabFocus();
}

void EditPreprocessorDialog::Refresh() {
    editorControl8011.SetWholeText(element_->GetText().GetStr());
    LockControls(MayModify(), {}, {&editorControl8011});
}

bool EditPreprocessorDialog::WriteBack() {
    // The line-end-tolerant comparison decides; SetText is called only for a real difference.
    return WriteElementText(element_->GetText(), editorControl8011.GetText(),
                            [this](const char* text) { element_->SetText(text); });
}

// ---------------------------------------------------------------------------
// Userdefined entry

EditUserEntryDialog::EditUserEntryDialog(Window* parent, UserEntryElement* element)
    : ModuleElementDialog(parent, element) {
    editorButton532.SetControl(&editorControl8011);
    editorButton532.SetTitle(GetText());
    if (ObjectBase* base = element->GetObjectBase()) editorControl8011.SetSymbolQueryHdl(base->QuerySymbolLink());
    Watch(editorControl8011);
    Refresh();
    okButton1.Enable(!IsLocked());
    editorControl8011.GrabFocus();
}

void EditUserEntryDialog::Refresh() {
    // Replaces the whole editor text with the stored one, so edits not yet written are lost if
    // this is called later.
    editorControl8011.SetWholeText(element_->GetText().GetStr());
    LockControls(MayModify(), {&editorControl8011});
}

bool EditUserEntryDialog::WriteBack() {
    return WriteElementText(element_->GetText(), editorControl8011.GetText(),
                            [this](const char* text) { element_->SetText(text); });
}

// ---------------------------------------------------------------------------
// Meta command

EditMetaCommandDialog::EditMetaCommandDialog(Window* parent, MetaCommandElement* element)
    : ModuleElementDialog(parent, element) {
    // The radio buttons report to OnChanged one by one; this dialog does not use Watch.
    for (RadioButton* radio : {&radioButton8021, &radioButton8022, &radioButton8023, &radioButton8818,
                               &radioButton8901})
        radio->ChangeClickHdl(Link(this, &EditMetaCommandDialog::OnChanged));
    const Module* module = element->GetModule();
    // The module's object base is preferred, and the element's own base serves only when there is
    // no module. If neither gives a base, the last radio button is hidden as well.
    const ObjectBase* base = module ? module->GetObjectBase() : element->GetObjectBase();
    if (!base || !base->HasPoetSupport()) radioButton8901.Hide();
    Refresh();
    okButton1.Disable();
}

void EditMetaCommandDialog::Refresh() {
    // The position in this array is the command number, so it must agree with the constants
    // ChosenCommand returns for the same buttons. Command 3, for example, checks radioButton8818,
    // which ChosenCommand reads back as MetaForwards. If the two disagreed, OK could write a
    // command nobody chose.
    RadioButton* radios[] = {&radioButton8021, &radioButton8022, &radioButton8023, &radioButton8818,
                             &radioButton8901};
    const int32_t command = element_->GetCommand();
    // Also unchecks the other buttons. A command outside 0 to 4 leaves all five unchecked.
    for (int32_t n = 0; n < 5; ++n) radios[n]->Check(n == command);
    LockControls(MayModify(), {&radioButton8021, &radioButton8022, &radioButton8023, &radioButton8818,
                               &radioButton8901});
    StoreModelStamp();
}

int32_t EditMetaCommandDialog::ChosenCommand() const {
    if (radioButton8021.IsChecked()) return MetaModuleComment;
    if (radioButton8022.IsChecked()) return MetaIncludes;
    if (radioButton8818.IsChecked()) return MetaForwards;
    if (radioButton8901.IsChecked()) return MetaPoetForwards;
    // Reached for radioButton8023, and also when no button is checked.
    return MetaDatatypeInclude;
}

bool EditMetaCommandDialog::WriteBack() {
    const int32_t command = ChosenCommand();
    // Choosing another button and then going back to the first one ends here, and the element is
    // not marked as changed.
    if (command == element_->GetCommand()) return false;
    element_->SetCommand(command);
    return true;
}

// ---------------------------------------------------------------------------
// The slot dialogs' frame

template <class Layout>
EntrySlotDialog<Layout>::EntrySlotDialog(Slot* slot) : ElementDialog<Layout>(nullptr), slot_(slot) {
    // The slot is told which dialog goes, as the callback passes the dialog along. Slot dialogs
    // have no parent window, unlike the element dialogs.
    this->SetForget([slot, this] { slot->ForgetPropertiesDialog(this); });
    this->okButton1.ChangeClickHdl(Link(this, &EntrySlotDialog::OnOk));
    this->cancelButton2.ChangeClickHdl(Link(this, &EntrySlotDialog::OnCancel));
}

template <class Layout>
int32_t EntrySlotDialog<Layout>::GetModelStamp() {
    // Each slot dialog's Refresh ends with StoreModelStamp, so a stamp that differs later means
    // the slot changed after the last fill.
    return this->StampOf(slot_);
}

template <class Layout>
long EntrySlotDialog<Layout>::OnOk(void*) {
    // Same order as in ModuleElementDialog::OnOk: the edit cycle may be refused or may outlive the
    // slot, so slot_ is not used before the IsDying test.
    if (EditorButton* button = GetEditorButton(); button && !this->EndEditing({button})) return 0;
    if (this->IsDying()) return 0;   // the element went while the editor's step asked
    if (!EditorControl::TextsFit(this)) return 0;
    if (this->IsLocked()) {
        this->Close();
        return 0;
    }
    if (!Check()) return 0;
    // Runs once after all values are set, however many differ, and not at all when WriteBack found
    // nothing to change.
    if (WriteBack()) FinishSlotWriteBack(slot_, SlotChanges{true, false});
    this->Close();
    return 0;
}

template <class Layout>
long EntrySlotDialog<Layout>::OnCancel(void*) {
    this->Close();
    return 0;
}

// ---------------------------------------------------------------------------
// Include slot

EditIncludeSlotDialog::EditIncludeSlotDialog(Slot* slot) : EntrySlotDialog(slot) {
    Watch(objectListBox7901);
    Watch(checkBox8001);
    Refresh();
    okButton1.Enable(!IsLocked());
    objectListBox7901.GrabFocus();
}

void EditIncludeSlotDialog::Refresh() {
    // A refill clears the list and selects the slot's stored module again, so a choice not yet
    // written is replaced.
    FillIncludeList(objectListBox7901, IncludingBase(), slot_->GetIncludeModule());
    checkBox8001.Check(slot_->IsLibraryInclude());
    LockControls(slot_->MayModify(), {&checkBox8001}, {}, {&objectListBox7901});
    // Stored after the controls are filled, so the stamp belongs to what the dialog now shows.
    StoreModelStamp();
}

// The modules offered are those of the owner class's object base. A slot without an owner class
// gives null, hence an empty list and a failing Check.
ObjectBase* EditIncludeSlotDialog::IncludingBase() const {
    const ModelClass* owner = slot_->GetOwnerClass();
    return owner ? owner->GetObjectBase() : nullptr;
}

bool EditIncludeSlotDialog::Check() {
    return IncludeModuleChosen(this, objectListBox7901, IncludingBase(), slot_->GetIncludeModule(),
                               ElementHelpIncludeSlot);
}

bool EditIncludeSlotDialog::WriteBack() {
    bool changed = false;
    // Check has just passed when OnOk gets here, so a module is chosen and still exists; null is
    // not written to the slot.
    Module* chosen = ChosenIncludeModule(objectListBox7901, IncludingBase());
    if (chosen != slot_->GetIncludeModule()) {
        slot_->SetIncludeModule(chosen);
        changed = true;
    }
    if (checkBox8001.IsChecked() != slot_->IsLibraryInclude()) {
        slot_->SetLibraryInclude(checkBox8001.IsChecked());
        changed = true;
    }
    // True if either value differed, which makes OnOk call FinishSlotWriteBack.
    return changed;
}

// ---------------------------------------------------------------------------
// Preprocessor slot

EditPreprocessorSlotDialog::EditPreprocessorSlotDialog(Slot* slot) : EntrySlotDialog(slot) {
    editorButton532.SetControl(&editorControl8011);
    // Needs an object base; without one the editor works without the symbol query.
    if (ObjectBase* base = slot->GetObjectBase()) editorControl8011.SetSymbolQueryHdl(base->QuerySymbolLink());
    editorButton532.SetTitle(GetText());
    Watch(editorControl8011);
    Refresh();
    okButton1.Enable(!IsLocked());
    editorControl8011.GrabFocus();
}

void EditPreprocessorSlotDialog::Refresh() {
    editorControl8011.SetWholeText(slot_->GetPreprocessorStatement().GetStr());
    LockControls(slot_->MayModify(), {}, {&editorControl8011});
    StoreModelStamp();
}

bool EditPreprocessorSlotDialog::WriteBack() {
    // Setting the statement is all that happens here; announcing the change is left to OnOk.
    return WriteElementText(slot_->GetPreprocessorStatement(), editorControl8011.GetText(),
                            [this](const char* text) { slot_->SetPreprocessorStatement(text); });
}

// ---------------------------------------------------------------------------
// Userdefined slot

EditUserEntrySlotDialog::EditUserEntrySlotDialog(Slot* slot) : EntrySlotDialog(slot) {
    editorButton532.SetControl(&editorControl8011);
    if (ObjectBase* base = slot->GetObjectBase()) editorControl8011.SetSymbolQueryHdl(base->QuerySymbolLink());
    // The slot's qualified name is the editor's title here, where the preprocessor slot dialog
    // uses its own window title.
    editorButton532.SetTitle(slot->GetQualifiedName().AsString());
    Watch(editorControl8011);
    Refresh();
    okButton1.Enable(!IsLocked());
    editorControl8011.GrabFocus();
}

void EditUserEntrySlotDialog::Refresh() {
    editorControl8011.SetWholeText(slot_->GetUserEntryText().GetStr());
    LockControls(slot_->MayModify(), {&editorControl8011});
    // Without a new stamp the slot would still look changed after this refill.
    StoreModelStamp();
}

bool EditUserEntrySlotDialog::WriteBack() {
    // A text that differs only in its line ends is not written back.
    return WriteElementText(slot_->GetUserEntryText(), editorControl8011.GetText(),
                            [this](const char* text) { slot_->SetUserEntryText(text); });
}

// ---------------------------------------------------------------------------

ObjectBaseWindow* MakeModuleElementDialog(Window* parent, ModuleElement* element) {
    if (!element) return nullptr;
    // The kind alone decides the cast, which is not checked at run time, so GetKind must match the
    // element's real class. A new kind needs its own case here, or it ends in the default and gets
    // no dialog.
    switch (element->GetKind()) {
        case ElementComment: return new EditCommentElementDialog(parent, static_cast<CommentElement*>(element));
        case ElementIncludeModule: return new EditIncludeDialog(parent, static_cast<IncludeModuleElement*>(element));
        case ElementPreprocessor:
            return new EditPreprocessorDialog(parent, static_cast<PreprocessorElement*>(element));
        case ElementUserEntry: return new EditUserEntryDialog(parent, static_cast<UserEntryElement*>(element));
        case ElementMetaCommand: return new EditMetaCommandDialog(parent, static_cast<MetaCommandElement*>(element));
        default: return nullptr;
    }
}
