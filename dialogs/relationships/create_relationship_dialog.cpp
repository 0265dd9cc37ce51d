/*
 * Offers the classes of the source class's object base in a list and returns the one picked.
 * Selecting an entry records it as the target and enables OK; Cancel clears it again. Nothing in
 * the model is changed, so creating the relationship is left to the caller.
 */
#include "dialogs/relationships/create_relationship_dialog.h"

#include "gui/center_window.h"
#include "model/model_class.h"
#include "model/object_base.h"

CreateRelationshipDialog::CreateRelationshipDialog(Window* parent, ModelClass* source)
    : CreateRelationshipDialogLayout(parent), source_(source) {
    CenterWindow(this);
    okButton1.ChangeClickHdl(Link(this, &CreateRelationshipDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &CreateRelationshipDialog::OnCancel));
    objectListBox843.ChangeSelectHdl(Link(this, &CreateRelationshipDialog::OnClassSelected));
    // The class names are shown, never read back.
    edit812.SetReadOnly(true);
    okButton1.Disable();
    Fill();
    objectListBox843.GrabFocus();
}

void CreateRelationshipDialog::Fill() {
    // Without a source class the list stays empty.
    if (!source_) return;
    edit812.SetText(source_->GetQualifiedName().AsString());
    if (ObjectBase* base = source_->GetObjectBase()) base->FillClassList(objectListBox843, false);
}

long CreateRelationshipDialog::OnClassSelected(void*) {
    okButton1.Enable();
    // When nothing is selected, the class chosen before stays the target.
    if (objectListBox843.GetSelectEntryCount() > 0)
        target_ = static_cast<ModelClass*>(objectListBox843.GetObject(objectListBox843.GetSelectEntryPos()));
    return 0;
}

long CreateRelationshipDialog::OnOk(void*) {
    EndDialog(1);
    return 0;
}

long CreateRelationshipDialog::OnCancel(void*) {
    target_ = nullptr;
    EndDialog(0);
    return 0;
}

ModelClass* RunCreateRelationship(Window* parent, ModelClass* source) {
    CreateRelationshipDialog dialog(parent, source);
    const short result = RunModal(&dialog);
    // The class is read while the dialog still exists, and only a result other than 0 counts as a
    // confirmation.
    return result != 0 ? dialog.GetTargetClass() : nullptr;
}
