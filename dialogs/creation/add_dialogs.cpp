/*
 * Gathers names, a virtual flag and an access from the user in four modal dialogs and leaves the
 * creating to the caller. Each constructor links the handlers, presets the controls and sets the
 * first state of OK; after OK the caller reads the result through the getters while the dialog
 * object still exists. Adding existing classes differs: its OK handler hands the chosen names over
 * through the object base's pending class names.
 */
#include "dialogs/creation/add_dialogs.h"

#include "dialogs/creation/inheritance_mode_controls.h"
#include "gui/center_window.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "services/text_loader.h"

namespace {

// Help ids and titles of the two inheritance dialogs by mode.
constexpr uint32_t HelpExistingSuperclasses = 3;
constexpr uint32_t HelpExistingSubclasses = 4;
constexpr uint32_t HelpNewSuperclasses = 6;
constexpr uint32_t HelpNewSubclasses = 7;
constexpr long TextNewSubclasses = 965;
constexpr long TextNewSuperclasses = 966;
constexpr long TextExistingSubclasses = 970;
constexpr long TextExistingSuperclasses = 971;

// The cast requires MaxNamesListLength to fit into 16 bits; a larger value would wrap to a shorter
// limit.
void LimitNames(Edit& edit) { edit.SetMaxTextLen(uint16_t(MaxNamesListLength)); }

}  // namespace

// Bounds the text again on reading, so the result keeps the limit whatever the field holds. A text
// of exactly MaxNamesListLength characters comes back whole, a longer one loses its tail; the
// field itself is not changed.
String BoundedNames(const Edit& edit) {
    const String text = edit.GetText();
    return text.Len() > MaxNamesListLength ? text.Copy(0, uint16_t(MaxNamesListLength)) : text;
}

// ---------------------------------------------------------------------------
// Add new class

AddNewClassDialog::AddNewClassDialog(Window* parent) : AddNewClassDialogLayout(parent) {
    CenterWindow(this);
    okButton1.ChangeClickHdl(Link(this, &AddNewClassDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &AddNewClassDialog::OnCancel));
    LimitNames(edit484);
    edit484.GrabFocus();
}

long AddNewClassDialog::OnOk(void*) {
    EndDialog(1);
    return 1;
}

long AddNewClassDialog::OnCancel(void*) {
    EndDialog(0);
    return 1;
}

// ---------------------------------------------------------------------------
// Add instance

AddInstanceDialog::AddInstanceDialog(Window* parent) : AddInstanceDialogLayout(parent) {
    CenterWindow(this);
    okButton1.ChangeClickHdl(Link(this, &AddInstanceDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &AddInstanceDialog::OnCancel));
    edit500.ChangeModifyHdl(Link(this, &AddInstanceDialog::OnNameChanged));
    LimitNames(edit500);
    edit500.GrabFocus();
    // Unlike "Add new class", where OK is usable at once, this dialog waits for the first edit.
    okButton1.Disable();
}

long AddInstanceDialog::OnOk(void*) {
    EndDialog(1);
    return 1;
}

long AddInstanceDialog::OnCancel(void*) {
    EndDialog(0);
    return 1;
}

// Only enables: once the name was edited, OK stays usable even if the field is emptied again, so
// GetNames can return an empty text after OK.
long AddInstanceDialog::OnNameChanged(void*) {
    okButton1.Enable();
    return 1;
}

// ---------------------------------------------------------------------------
// Add existing sub- or superclass

AddExistingSubclassDialog::AddExistingSubclassDialog(Window* parent, ObjectBase* base, bool superclassMode,
                                                     ModelClass* cls)
    : AddExistingSubclassDialogLayout(parent), base_(base), class_(cls) {
    CenterWindow(this);
    // The superclass mode selects only the help id and the title here. OnOk pushes the same names
    // in both modes, so the caller must remember which direction it asked for.
    ChangeHelpId(superclassMode ? HelpExistingSuperclasses : HelpExistingSubclasses);
    okButton1.ChangeClickHdl(Link(this, &AddExistingSubclassDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &AddExistingSubclassDialog::OnCancel));
    objectMultiListBox483.ChangeSelectHdl(Link(this, &AddExistingSubclassDialog::OnChanged));
    // "set default" alone does not make "Add" usable.
    for (Button* control : std::initializer_list<Button*>{&checkBox494, &radioButton640, &radioButton8817,
                                                          &radioButton641})
        control->ChangeClickHdl(Link(this, &AddExistingSubclassDialog::OnChanged));
    SetText(LoadResString(superclassMode ? TextExistingSuperclasses : TextExistingSubclasses));
    // Without an object base the list is not filled and the mode controls keep the state their
    // layout gave them.
    if (base_) {
        base_->FillClassList(objectMultiListBox483, true);
        checkBox494.Check(base_->GetDefaultInheritanceVirtual());
        inheritance_mode::ShowAccess(radioButton640, radioButton8817, radioButton641,
                                     base_->GetDefaultInheritanceAccess());
    }
    // Disabled as the last step, so OK starts unusable even if filling the controls ran a handler
    // that enabled it.
    okButton1.Disable();
}

void AddExistingSubclassDialog::Activate() {
    // The entries are compared with the object base's current class list, so without an object
    // base only the layout's own activation runs.
    if (base_) RemoveGoneEntries<ModelClass>(objectMultiListBox483, base_->GetClassList());
    AddExistingSubclassDialogLayout::Activate();
}

// Pushes the names before ending the dialog, so that they are waiting when the modal run returns
// to the caller. Walking the positions upwards gives list order: with entries A, B, C and A and C
// selected, A is pushed first, then C. Cancel pushes nothing.
long AddExistingSubclassDialog::OnOk(void*) {
    if (base_) {
        for (uint16_t pos = 0; pos < objectMultiListBox483.GetEntryCount(); ++pos) {
            if (!objectMultiListBox483.IsEntryPosSelected(pos)) continue;
            // The dialog is modal, yet the lists beside it stay usable: a
            // listed class may have gone. Its address is only compared.
            auto* cls = static_cast<ModelClass*>(objectMultiListBox483.GetObject(pos));
            // The membership test must come before the name is read, since a class that went
            // leaves a dangling address in the entry. Such an entry is skipped without a message,
            // and the dialog still ends with 1.
            if (cls && base_->GetClassList().Contains(cls)) base_->PushPendingClassName(cls->GetQualifiedNameText());
        }
    }
    EndDialog(1);
    return 1;
}

long AddExistingSubclassDialog::OnCancel(void*) {
    EndDialog(0);
    return 1;
}

long AddExistingSubclassDialog::OnChanged(void*) {
    okButton1.Enable();
    return 1;
}

// The "private" radio is not asked, because private is the answer when neither of the others is
// checked. With "public" clear and "protected" checked the result is 2.
int32_t AddExistingSubclassDialog::GetAccess() const {
    return inheritance_mode::AccessOf(radioButton640, radioButton8817);
}

// ---------------------------------------------------------------------------
// Add new sub- or superclass

AddNewSubclassDialog::AddNewSubclassDialog(Window* parent, bool superclassMode, bool isVirtual, int32_t access)
    : AddNewSubclassDialogLayout(parent) {
    CenterWindow(this);
    // As with existing classes, the mode changes only the help id and the title; the getters
    // return the same kind of values either way.
    ChangeHelpId(superclassMode ? HelpNewSuperclasses : HelpNewSubclasses);
    okButton1.ChangeClickHdl(Link(this, &AddNewSubclassDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &AddNewSubclassDialog::OnCancel));
    edit484.ChangeModifyHdl(Link(this, &AddNewSubclassDialog::OnChanged));
    // "set default" alone does not make "Add" usable.
    for (Button* control : std::initializer_list<Button*>{&checkBox494, &radioButton640, &radioButton8817,
                                                          &radioButton641})
        control->ChangeClickHdl(Link(this, &AddNewSubclassDialog::OnChanged));
    SetText(LoadResString(superclassMode ? TextNewSuperclasses : TextNewSubclasses));
    LimitNames(edit484);
    // The flag and access come from the caller, so this dialog needs no object base. The "set
    // default" box is not preset here.
    checkBox494.Check(isVirtual);
    inheritance_mode::ShowAccess(radioButton640, radioButton8817, radioButton641, access);
    edit484.GrabFocus();
    okButton1.Disable();
}

long AddNewSubclassDialog::OnOk(void*) {
    EndDialog(1);
    return 1;
}

long AddNewSubclassDialog::OnCancel(void*) {
    EndDialog(0);
    return 1;
}

long AddNewSubclassDialog::OnChanged(void*) {
    okButton1.Enable();
    return 1;
}

int32_t AddNewSubclassDialog::GetAccess() const { return inheritance_mode::AccessOf(radioButton640, radioButton8817); }
