/*
 * Lets the user choose where module elements go or come from and hands the choice back through
 * getters, without moving or copying anything. Both dialogs list the other modules through
 * FillOtherModules and follow the selection in their handlers, which also switch the OK button.
 * The result is gathered once more in the OK handler, just before the dialog ends. The getters
 * give plain pointers that the dialogs do not own.
 */
#include "dialogs/modules/move_dialogs.h"

#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"

namespace {

constexpr uint32_t MoveEveryModule = ModuleListLibraries | ModuleListHeaders | ModuleListSources;

// The other modules: the list filled, the edited module's entry removed.
void FillOtherModules(ObjectListBox& list, Module* module, bool onlyChangeable) {
    // Cleared before the base is looked up, so a missing module or object base leaves an empty
    // list and not the old entries.
    list.Clear();
    ObjectBase* base = module ? module->GetObjectBase() : nullptr;
    if (!base) return;
    base->FillModuleList(list, onlyChangeable, MoveEveryModule);
    // The position is negative when the list does not hold the module, as when the filter left it
    // out; then there is nothing to remove.
    const int16_t own = list.GetObjectPos(module);
    if (own >= 0) list.RemoveEntryPos(static_cast<uint16_t>(own));
}

}  // namespace

// ---------------------------------------------------------------------------
// Move out

MoveOutDialog::MoveOutDialog(Window* parent, Module* module) : MoveOutDialogLayout(parent), module_(module) {
    okButton1.ChangeClickHdl(Link(this, &MoveOutDialog::OnOk));
    objectListBox7901.ChangeSelectHdl(Link(this, &MoveOutDialog::OnSelect));
    edit508.SetText(module->GetName().AsString());
    FillOtherModules(objectListBox7901, module, true);
    okButton1.Disable();
}

long MoveOutDialog::OnSelect(void*) {
    if (objectListBox7901.GetSelectEntryCount() == 0) {
        okButton1.Disable();
        target_ = nullptr;
        return 0;
    }
    okButton1.Enable();
    // Each entry carries its module as its object. The position is only meaningful with a selected
    // entry, hence the count test above.
    target_ = static_cast<Module*>(objectListBox7901.GetObject(objectListBox7901.GetSelectEntryPos()));
    return 0;
}

long MoveOutDialog::OnOk(void*) {
    if (objectListBox7901.GetSelectEntryCount() == 0) {
        okButton1.Disable();
        return 0;
    }
    // Reads the target from the list again, so the result matches the selection at the moment of
    // closing.
    OnSelect(nullptr);
    EndDialog(1);
    return 0;
}

// ---------------------------------------------------------------------------
// Move in

MoveInDialog::MoveInDialog(Window* parent, Module* module) : MoveInDialogLayout(parent), module_(module) {
    radioButton8031.Check();
    okButton1.ChangeClickHdl(Link(this, &MoveInDialog::OnOk));
    objectListBox7901.ChangeSelectHdl(Link(this, &MoveInDialog::OnSourceSelect));
    objectMultiListBox524.ChangeSelectHdl(Link(this, &MoveInDialog::OnElementSelect));
    radioButton8031.ChangeClickHdl(Link(this, &MoveInDialog::OnMove));
    radioButton8032.ChangeClickHdl(Link(this, &MoveInDialog::OnCopy));
    edit508.SetText(module->GetName().AsString());
    FillOtherModules(objectListBox7901, module, false);
    okButton1.Disable();
}

void MoveInDialog::Activate() {
    if (ObjectBase* base = module_->GetObjectBase()) {
        // A new source selection refills or clears the element list, so it runs only when a module
        // entry was removed; otherwise the user's chosen elements would be lost on each
        // activation. The next line then drops just the elements that went.
        if (RemoveGoneEntries<Module>(objectListBox7901, base->GetModuleList())) OnSourceSelect(nullptr);
        RemoveGoneEntries<ModuleElement>(objectMultiListBox524, base->GetModuleElementList());
    }
    MoveInDialogLayout::Activate();
}

long MoveInDialog::OnSourceSelect(void*) {
    objectMultiListBox524.Clear();
    if (objectListBox7901.GetSelectEntryCount() == 0) {
        okButton1.Disable();
        source_ = nullptr;
        return 0;
    }
    source_ = static_cast<Module*>(objectListBox7901.GetObject(objectListBox7901.GetSelectEntryPos()));
    // The dialog is modal, yet the lists beside it stay usable: a listed
    // module may have gone. Its address is only compared.
    ObjectBase* base = module_->GetObjectBase();
    if (!base || !base->GetModuleList().Contains(source_)) {
        source_ = nullptr;
        okButton1.Disable();
        return 0;
    }
    okButton1.Enable();
    // Painting is off while the entries go in; the Invalidate below shows the finished list at
    // once.
    objectMultiListBox524.ChangeUpdateMode(false);
    source_->FillElementListBox(objectMultiListBox524);
    objectMultiListBox524.ChangeUpdateMode(true);
    objectMultiListBox524.Invalidate();
    return 0;
}

long MoveInDialog::OnElementSelect(void*) {
    okButton1.Enable(objectMultiListBox524.GetSelectEntryCount() > 0);
    return 0;
}

long MoveInDialog::OnMove(void*) {
    move_ = true;
    return 0;
}

long MoveInDialog::OnCopy(void*) {
    move_ = false;
    return 0;
}

long MoveInDialog::OnOk(void*) {
    // The list is unsorted: its order is the source module's.
    elements_.clear();
    // Walking by position makes the click order irrelevant: with A, B, C listed and C picked
    // before A, the result is A, C.
    for (uint16_t pos = 0; pos < objectMultiListBox524.GetEntryCount(); ++pos) {
        if (objectMultiListBox524.IsEntryPosSelected(pos))
            elements_.push_back(static_cast<ModuleElement*>(objectMultiListBox524.GetObject(pos)));
    }
    move_ = radioButton8031.IsChecked();
    // Without a chosen element there is nothing to do for the caller, so the dialog ends as if it
    // had been cancelled.
    EndDialog(elements_.empty() ? 0 : 1);
    return 0;
}
