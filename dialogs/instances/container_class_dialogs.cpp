/*
 * Edits the object base's container classes through two modal dialogs. The list dialog keeps
 * pointers to the object base's own entries as the data of its sorted rows; New and Edit run the
 * field dialog on one entry and put its row in place after OK, while Delete removes the row and
 * then the entry. The field dialog fills its controls from the entry, and on OK makes its checks
 * before the first write, so that a failed check leaves the entry as it was. Additions and
 * removals are marked as modifications by the list dialog, changed fields by the field dialog.
 */
#include "dialogs/instances/container_class_dialogs.h"

#include "cpptext/text_utils.h"
#include "gui/dialog_base.h"
#include "model/container_class.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// Every module: libraries, headers and sources.
constexpr uint32_t ContainerModuleFlags = ModuleListLibraries | ModuleListHeaders | ModuleListSources;

void ContainerClassError(Window* parent, long textNumber, uint32_t helpId) {
    ErrorMessageBox box(parent, MessageStyleOk, LoadResString(textNumber));
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
}

}  // namespace

// ---------------------------------------------------------------------------
// The list

ContainerClassesDialog::ContainerClassesDialog(Window* parent, ObjectBase* base)
    : ContainerClassesDialogLayout(parent), base_(base) {
    pushButton430.ChangeClickHdl(Link(this, &ContainerClassesDialog::OnClose));
    pushButton604.ChangeClickHdl(Link(this, &ContainerClassesDialog::OnNew));
    pushButton525.ChangeClickHdl(Link(this, &ContainerClassesDialog::OnEdit));
    pushButton514.ChangeClickHdl(Link(this, &ContainerClassesDialog::OnDelete));
    dragOutlineList428.ChangeSelectHdl(Link(this, &ContainerClassesDialog::OnSelect));
    // Double click and the keys reach the handlers directly, not through the buttons, so OnEdit
    // and OnDelete check the selection count themselves instead of relying on disabled buttons.
    dragOutlineList428.ChangeDoubleClickHdl(Link(this, &ContainerClassesDialog::OnEdit));
    dragOutlineList428.ChangeReturnHdl(Link(this, &ContainerClassesDialog::OnEdit));
    dragOutlineList428.ChangeDeleteHdl(Link(this, &ContainerClassesDialog::OnDelete));
    dragOutlineList428.ChangeNewHdl(Link(this, &ContainerClassesDialog::OnNew));
    Fill();
    dragOutlineList428.GrabFocus();
}

String ContainerClassesDialog::GetEntryText(const ContainerClass& containerClass) {
    String text = containerClass.GetCardinalityName().AsString();
    text += " -> ";
    text += containerClass.GetContainerClassName().GetStr();
    if (containerClass.IsTemplate()) text += "<...>";
    return text;
}

// Both arguments are row data passed to InsertItemSorted, so each row of this list has to carry a
// ContainerClass for the casts to hold.
int ContainerClassesDialog::CompareEntries(const void* newData, const void* itemData) {
    const auto* a = static_cast<const ContainerClass*>(newData);
    const auto* b = static_cast<const ContainerClass*>(itemData);
    return CompareAsciiNoCase(a->GetCardinalityName().GetStr(), b->GetCardinalityName().GetStr());
}

void ContainerClassesDialog::Fill() {
    dragOutlineList428.Clear();
    for (ContainerClass* containerClass : base_->GetContainerClassList().Items<ContainerClass>())
        dragOutlineList428.InsertItemSorted(containerClass, GetEntryText(*containerClass), &CompareEntries);
}

void ContainerClassesDialog::InsertSelected(ContainerClass* containerClass) {
    dragOutlineList428.InsertItemSorted(containerClass, GetEntryText(*containerClass), &CompareEntries);
    // The old selection is cleared first because Edit and Delete work only with exactly one
    // selected row.
    dragOutlineList428.SetNoSelection();
    dragOutlineList428.SelectItem(containerClass);
    // Called directly, so that the buttons follow the new selection without relying on the list to
    // report one made by code.
    OnSelect(nullptr);
}

long ContainerClassesDialog::OnSelect(void*) {
    const bool one = dragOutlineList428.GetSelectCount() == 1;
    pushButton525.Enable(one);
    pushButton514.Enable(one);
    return 0;
}

bool ContainerClassesDialog::RunEditDialog(ContainerClass* containerClass) {
    ContainerClassDialog dialog(this, containerClass, base_);
    return RunModal(&dialog) == 1;
}

long ContainerClassesDialog::OnNew(void*) {
    const String text = LoadResString(1132);
    String name = text;
    // Tries the bare text first, then the text with 1, 2 and so on until the name is free. If the
    // text were "M" and both "M" and "M1" were taken, the result would be "M2". The 16-bit counter
    // also ends the search when it wraps from 65535 to 0.
    for (uint16_t counter = 1; base_->FindContainerClass(name.GetStr()) && counter != 0; ++counter) {
        name = text;
        name += String(static_cast<unsigned long>(counter)).GetStr();
    }
    // The new class is in the object base's list while its dialog runs.
    auto* containerClass = new ContainerClass(base_, name.GetStr(), "", false, false, nullptr);
    IndexedList& list = base_->GetContainerClassList();
    list.Append(containerClass);
    if (RunEditDialog(containerClass)) {
        // Kept even when the dialog changed none of its defaults.
        base_->SetModified(true);
        InsertSelected(containerClass);
    } else if (list.Seek(containerClass)) {
        // The dialog was not confirmed, so the provisional class leaves the list again. Seek has
        // just made it the current entry, which is the one DeleteCurrent acts on.
        list.DeleteCurrent();
    }
    return 0;
}

ContainerClass* ContainerClassesDialog::SingleSelection(uint32_t noneHelpId, uint32_t severalHelpId) {
    const uint16_t count = dragOutlineList428.GetSelectCount();
    if (count == 1) return static_cast<ContainerClass*>(dragOutlineList428.GetSelectData(0));
    if (count == 0) ContainerClassError(this, 1705, noneHelpId);
    else ContainerClassError(this, 1706, severalHelpId);
    return nullptr;
}

long ContainerClassesDialog::OnEdit(void*) {
    ContainerClass* containerClass = SingleSelection(3028, 3029);
    // The object base is not marked here, since the field dialog's Apply has already done that if
    // a field changed.
    if (!containerClass || !RunEditDialog(containerClass)) return 0;
    // The cardinality name may have changed: the entry takes its new place.
    dragOutlineList428.RemoveItem(containerClass);
    InsertSelected(containerClass);
    return 0;
}

long ContainerClassesDialog::OnDelete(void*) {
    ContainerClass* containerClass = SingleSelection(3030, 3031);
    if (!containerClass) return 0;
    if (base_->AreWarningsEnabled()) {
        QueryMessageBox query(this, MessageStyleYesNo, LoadResString(1380));
        query.ChangeHelpId(3032);
        if (ShowMessageBox(&query) != MessageResultYes) return 0;
    }
    // The row goes before the entry: its data is a pointer to the entry, and a later sorted
    // insertion would read the name through it.
    dragOutlineList428.RemoveItem(containerClass);
    IndexedList& list = base_->GetContainerClassList();
    if (list.Seek(containerClass)) list.DeleteCurrent();
    base_->SetModified(true);
    OnSelect(nullptr);
    return 0;
}

long ContainerClassesDialog::OnClose(void*) {
    EndDialog(0);
    return 0;
}

// ---------------------------------------------------------------------------
// One container class

ContainerClassDialog::ContainerClassDialog(Window* parent, ContainerClass* containerClass, ObjectBase* base)
    : ContainerClassDialogLayout(parent), containerClass_(containerClass), base_(base) {
    okButton1.ChangeClickHdl(Link(this, &ContainerClassDialog::OnOk));
    objectComboBox484.ChangeSelectHdl(Link(this, &ContainerClassDialog::OnUseClassSelect));
    pushButton7902.ChangeClickHdl(Link(this, &ContainerClassDialog::OnModules));
    Fill();
    edit499.GrabFocus();
}

void ContainerClassDialog::FillModuleList() { base_->FillModuleList(objectListBox7901, false, ContainerModuleFlags); }

Module* ContainerClassDialog::SelectedModule() const {
    if (!objectListBox7901.GetSelectEntryCount()) return nullptr;
    return static_cast<Module*>(objectListBox7901.GetObject(objectListBox7901.GetSelectEntryPos()));
}

// The pointer is only looked up among the rows and not dereferenced here, so it may belong to a
// module that has gone since it was read. If the lookup finds no row, the selection stays as the
// refill left it.
void ContainerClassDialog::SelectModule(Module* module) {
    if (!module) return;
    const int16_t pos = objectListBox7901.GetObjectPos(module);
    if (pos >= 0) objectListBox7901.SelectEntryPos(static_cast<uint16_t>(pos));
}

void ContainerClassDialog::Fill() {
    // Both lists are filled first, because the class name and the module below can only be
    // selected among rows that exist.
    base_->FillClassNameCombo(objectComboBox484);
    FillModuleList();
    edit499.SetText(containerClass_->GetCardinalityName().AsString());
    // The entry that shows the text is the current one, so that leaving the
    // box is no choice.
    const String className = containerClass_->GetContainerClassName().AsString();
    const uint16_t pos = objectComboBox484.GetEntryPos(className);
    if (pos != LISTBOX_ENTRY_NOTFOUND) objectComboBox484.SelectEntryPos(pos);
    objectComboBox484.SetText(className);
    checkBox432.Check(containerClass_->IsTemplate());
    checkBox426.Check(containerClass_->HasIncludeModule());
    SelectModule(containerClass_->GetIncludeModule());
    okButton1.Enable();
}

void ContainerClassDialog::Activate() {
    // Modules may have come or been renamed meanwhile; the chosen one is found
    // again by itself, not by its display name.
    Module* module = SelectedModule();
    FillModuleList();
    SelectModule(module);
    ContainerClassDialogLayout::Activate();
}

long ContainerClassDialog::OnModules(void*) {
    // The modules list opens beside the dialog; the dialog's next activation
    // takes in its changes as well.
    Module* module = SelectedModule();
    base_->ShowModulesDialog(this);
    FillModuleList();
    SelectModule(module);
    return 0;
}

long ContainerClassDialog::OnUseClassSelect(void*) {
    ModelClass* cls = base_->FindClass(objectComboBox484.GetText().GetStr());
    // A text that names no class of the object base leaves the other fields alone, so a container
    // class from elsewhere can be described by hand.
    if (!cls) return 0;
    checkBox432.Check(cls->IsTemplate());
    // Only a preset: the include box is not touched, and Apply reads the module only while that
    // box is checked.
    SelectModule(cls->GetHeaderModule(true));
    return 0;
}

bool ContainerClassDialog::Apply() {
    const String name = edit499.GetText();
    // The lookup is made only for a changed name, because the edited class is itself in the
    // searched list. Without the first test, confirming a new class under its preset name would
    // report it as its own duplicate.
    if (!(containerClass_->GetCardinalityName() == name.GetStr()) && base_->FindContainerClass(name.GetStr())) {
        ContainerClassError(this, 962, 3033);
        edit499.GrabFocus();
        return false;
    }
    // Stays null while the include box is clear, so OK then also drops an include module stored
    // earlier.
    Module* module = nullptr;
    const bool include = checkBox426.IsChecked();
    if (include) {
        module = SelectedModule();
        // The modules list beside the dialog may have deleted the chosen
        // module since the dialog's last activation: the list shows what is left.
        if (module && !base_->GetModuleList().Contains(module)) {
            FillModuleList();
            // Treated like no choice at all: the error below comes up over the refreshed list, and
            // nothing is written.
            module = nullptr;
        }
        if (!module) {
            ContainerClassError(this, 1408, 3205);
            objectListBox7901.GrabFocus();
            return false;
        }
    }
    const String className = objectComboBox484.GetText();
    const bool isTemplate = checkBox432.IsChecked();
    // Has to be worked out before the setters run; after them the fields would all match and the
    // object base would not be marked as modified.
    const bool changed = !(containerClass_->GetCardinalityName() == name.GetStr()) ||
                         !(containerClass_->GetContainerClassName() == className.GetStr()) ||
                         containerClass_->IsTemplate() != isTemplate || containerClass_->HasIncludeModule() != include ||
                         containerClass_->GetIncludeModule() != module;
    containerClass_->SetCardinalityName(name.GetStr());
    containerClass_->SetContainerClassName(className.GetStr());
    containerClass_->SetTemplate(isTemplate);
    containerClass_->SetHasIncludeModule(include);
    containerClass_->SetIncludeModule(module);
    if (changed) base_->SetModified(true);
    return true;
}

long ContainerClassDialog::OnOk(void*) {
    // A failed check keeps the dialog open. The result 1 is what RunEditDialog takes as
    // confirmation.
    if (Apply()) EndDialog(1);
    return 0;
}
