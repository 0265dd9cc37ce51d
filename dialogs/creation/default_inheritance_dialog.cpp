/*
 * Edits the inheritance defaults of an object base in two modal dialogs that share a template over
 * their layouts. The shared part links the controls and moves the virtual flag and access in both
 * directions; the SQL variant adds its mapping option. The derived constructors fill the controls
 * and then disable OK, and the shared OK handler stores through the virtual Apply.
 */
#include "dialogs/creation/default_inheritance_dialog.h"

#include "dialogs/creation/inheritance_mode_controls.h"
#include "gui/center_window.h"
#include "model/object_base.h"

template <class Layout>
DefaultInheritanceDialogBase<Layout>::DefaultInheritanceDialogBase(Window* parent, ObjectBase* base)
    : Layout(parent), base_(base) {
    CenterWindow(this);
    this->okButton1.ChangeClickHdl(Link(this, &DefaultInheritanceDialogBase::OnOk));
    this->cancelButton2.ChangeClickHdl(Link(this, &DefaultInheritanceDialogBase::OnCancel));
    for (Button* control : std::initializer_list<Button*>{&this->checkBox494, &this->radioButton640,
                                                          &this->radioButton8817, &this->radioButton641})
        control->ChangeClickHdl(Link(this, &DefaultInheritanceDialogBase::OnModeChanged));
}

template <class Layout>
long DefaultInheritanceDialogBase<Layout>::OnOk(void*) {
    // The virtual call lets the SQL variant store its mapping too, and it runs while the controls
    // still hold the user's choice.
    Apply();
    this->EndDialog(1);
    return 1;
}

template <class Layout>
long DefaultInheritanceDialogBase<Layout>::OnCancel(void*) {
    this->EndDialog(0);
    return 1;
}

template <class Layout>
long DefaultInheritanceDialogBase<Layout>::OnModeChanged(void*) {
    this->okButton1.Enable();
    return 1;
}

template <class Layout>
void DefaultInheritanceDialogBase<Layout>::FillMode() {
    if (!base_) return;
    this->checkBox494.Check(base_->GetDefaultInheritanceVirtual());
    inheritance_mode::ShowAccess(this->radioButton640, this->radioButton8817, this->radioButton641,
                                 base_->GetDefaultInheritanceAccess());
}

// Needs an object base; both Apply methods test for it first. The comparison must precede the
// setters, or the result would be false each time. With a stored access of 1 and "protected"
// checked, access becomes 2, is stored, and true is returned.
template <class Layout>
bool DefaultInheritanceDialogBase<Layout>::ApplyMode() {
    const bool isVirtual = this->checkBox494.IsChecked();
    const int32_t access = inheritance_mode::AccessOf(this->radioButton640, this->radioButton8817);
    const bool changed =
        isVirtual != base_->GetDefaultInheritanceVirtual() || access != base_->GetDefaultInheritanceAccess();
    base_->SetDefaultInheritanceVirtual(isVirtual);
    base_->SetDefaultInheritanceAccess(access);
    return changed;
}

// The template bodies are in this source file, so each layout in use needs its instantiation here;
// a further variant needs a further line.
template class DefaultInheritanceDialogBase<DefaultInheritanceDialogLayout>;
template class DefaultInheritanceDialogBase<SqlDefaultInheritanceDialogLayout>;

// ---------------------------------------------------------------------------

DefaultInheritanceDialog::DefaultInheritanceDialog(Window* parent, ObjectBase* base)
    : DefaultInheritanceDialogBase(parent, base) {
    Fill();
    okButton1.Disable();
}

void DefaultInheritanceDialog::Fill() { FillMode(); }

void DefaultInheritanceDialog::Apply() {
    if (!base_) return;
    if (ApplyMode()) base_->SetModified();
}

// ---------------------------------------------------------------------------

SqlDefaultInheritanceDialog::SqlDefaultInheritanceDialog(Window* parent, ObjectBase* base)
    : DefaultInheritanceDialogBase(parent, base) {
    // Linked to the shared handler, so that changing only the SQL option also enables OK.
    checkBox9011.ChangeClickHdl(Link(this, &SqlDefaultInheritanceDialog::OnModeChanged));
    Fill();
    okButton1.Disable();
}

void SqlDefaultInheritanceDialog::Fill() {
    FillMode();
    // The box has the opposite sense of the stored flag: checked means foreign key, which is "not
    // by columns". Apply inverts it back.
    if (base_) checkBox9011.Check(!base_->IsSqlInheritanceByColumns());
}

void SqlDefaultInheritanceDialog::Apply() {
    if (!base_) return;
    // The default mode is kept in no file but marks as a change; the mapping
    // marks through its setting.
    if (ApplyMode()) base_->SetModified();
    const bool byColumns = !checkBox9011.IsChecked();
    // Compared before the setter overwrites the old value. With by-columns stored as true and the
    // box checked, byColumns is false, so the schema is stamped; an unchanged option leaves the
    // stamp alone.
    if (byColumns != base_->IsSqlInheritanceByColumns()) base_->TouchSchema();
    base_->SetSqlInheritanceByColumns(byColumns);
}
