/*
 * Edits one inheritance link in a modeless dialog, in a plain and an SQL variant over a shared
 * template. Refresh copies the link's values into the controls and locks them if the subclass may
 * not be changed. OK writes back through Apply, which stores only what differs and then reports
 * the change to the subclass, its header module and, for a new SQL mapping, the schema stamp.
 */
#include "dialogs/creation/edit_inheritance_dialog.h"

#include "dialogs/creation/inheritance_mode_controls.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"

template <class Layout>
EditInheritanceDialogBase<Layout>::EditInheritanceDialogBase(Window* parent, InheritanceLink* link,
                                                             ModelClass* superclass, ModelClass* subclass)
    : ElementDialog<Layout>(parent), link_(link), superclass_(superclass), subclass_(subclass) {
    // The callback captures the link and not the dialog, so it uses no member of the dialog when
    // it runs.
    this->SetForget([link] { link->DialogClosed(); });
    this->okButton1.ChangeClickHdl(Link(this, &EditInheritanceDialogBase::OnOk));
    this->cancelButton2.ChangeClickHdl(Link(this, &EditInheritanceDialogBase::OnCancel));
    this->Watch(this->checkBox494);
    for (RadioButton* radio : {&this->radioButton640, &this->radioButton8817, &this->radioButton641})
        radio->ChangeClickHdl(Link(this, &ElementDialog<Layout>::OnChanged));
    this->Watch(this->edit433);
}

template <class Layout>
void EditInheritanceDialogBase<Layout>::FillMode() {
    this->fixedText595.SetText(superclass_->GetQualifiedName().AsString());
    this->fixedText594.SetText(subclass_->GetQualifiedName().AsString());
    this->checkBox494.Check(link_->IsVirtual());
    inheritance_mode::ShowAccess(this->radioButton640, this->radioButton8817, this->radioButton641,
                                 link_->GetAccess());
    // The stored arguments are shown also when the superclass is no template,
    // so that an OK that changes only the mode keeps them.
    this->edit433.SetText(link_->GetTemplateParameters().AsString());
}

// Each value is compared first and its setter runs only on a difference; one difference is enough
// to return true. If the user checks only "virtual" on a plain public link, SetVirtual alone runs
// and the declaration counts as changed.
template <class Layout>
bool EditInheritanceDialogBase<Layout>::ApplyMode() {
    bool declaration = false;
    const String arguments = this->edit433.GetText();
    if (!(link_->GetTemplateParameters() == arguments.GetStr())) {
        link_->SetTemplateParameters(arguments.GetStr());
        declaration = true;
    }
    const bool isVirtual = this->checkBox494.IsChecked();
    if (isVirtual != link_->IsVirtual()) {
        link_->SetVirtual(isVirtual);
        declaration = true;
    }
    const int32_t access = inheritance_mode::AccessOf(this->radioButton640, this->radioButton8817);
    if (access != link_->GetAccess()) {
        link_->SetAccess(access);
        declaration = true;
    }
    return declaration;
}

// The subclass is told of a change after each apply, even if no value differed. The header module
// is marked only when the access, the virtual flag or the template arguments changed, since these
// stand in the class declaration; a subclass without a header module is passed over.
template <class Layout>
void EditInheritanceDialogBase<Layout>::FinishApply(bool declarationChanged) {
    subclass_->Changed(false);
    if (!declarationChanged) return;
    if (Module* header = subclass_->GetHeaderModule(true)) header->MarkChanged(false);
}

template <class Layout>
long EditInheritanceDialogBase<Layout>::OnOk(void*) {
    // A locked dialog closes without writing. Apply has to come before Close because it reads the
    // controls.
    if (!this->IsLocked()) Apply();
    this->Close();
    return 0;
}

template <class Layout>
long EditInheritanceDialogBase<Layout>::OnCancel(void*) {
    this->Close();
    return 0;
}

// Both layouts are instantiated here because the template bodies are not visible to other source
// files.
template class EditInheritanceDialogBase<EditInheritanceDialogLayout>;
template class EditInheritanceDialogBase<SqlEditInheritanceDialogLayout>;

// ---------------------------------------------------------------------------

EditInheritanceDialog::EditInheritanceDialog(Window* parent, InheritanceLink* link, ModelClass* superclass,
                                             ModelClass* subclass)
    : EditInheritanceDialogBase(parent, link, superclass, subclass) {
    // The filling is done here and not in the shared constructor, where a virtual call would not
    // yet reach this class's Refresh.
    Refresh();
    okButton1.Disable();
}

void EditInheritanceDialog::Refresh() {
    FillMode();
    LockControls(subclass_->MayModify(), {&checkBox494, &radioButton640, &radioButton8817, &radioButton641, &edit433});
    StoreModelStamp();
}

// ApplyMode stores the values first; its result then decides whether the header module is marked.
void EditInheritanceDialog::Apply() { FinishApply(ApplyMode()); }

// ---------------------------------------------------------------------------

namespace {

// The SQL mappings at the positions of their values.
constexpr const char* SqlInheritanceMappings[] = {"default", "use foreign key", "add columns"};

}  // namespace

SqlEditInheritanceDialog::SqlEditInheritanceDialog(Window* parent, InheritanceLink* link, ModelClass* superclass,
                                                   ModelClass* subclass)
    : EditInheritanceDialogBase(parent, link, superclass, subclass) {
    Watch(objectListBox9009);
    // The entries must be in place before Refresh, which selects by position. Their order has to
    // match the mode values, so that position 1, "use foreign key", stands for mode 1.
    for (const char* mapping : SqlInheritanceMappings) objectListBox9009.InsertEntry(String(mapping));
    Refresh();
    okButton1.Disable();
}

void SqlEditInheritanceDialog::Refresh() {
    FillMode();
    const int32_t mode = link_->GetSqlMode();
    // The range is tested before the cast to 16 bits, where a mode of -1 would become 65535. A
    // mode outside the range shows no selection.
    if (mode >= SqlModeDefault && mode <= SqlModeColumns) objectListBox9009.SelectEntryPos(uint16_t(mode));
    else objectListBox9009.SetNoSelection();
    LockControls(subclass_->MayModify(), {&checkBox494, &radioButton640, &radioButton8817, &radioButton641, &edit433},
                 {}, {&objectListBox9009});
    StoreModelStamp();
}

void SqlEditInheritanceDialog::Apply() {
    const bool declaration = ApplyMode();
    const uint16_t selected = objectListBox9009.GetSelectEntryPos();
    // No selection (a mode read from a damaged file) keeps the stored mode.
    const bool mappingChanged = selected <= SqlModeColumns && int32_t(selected) != link_->GetSqlMode();
    // With mode 0 stored and "add columns" selected, the position is 2, so mode 2 is stored and
    // the schema is stamped below.
    if (mappingChanged) link_->SetSqlMode(selected);
    // Only the declaration result is passed on, so a change of the mapping alone does not mark the
    // header module.
    FinishApply(declaration);
    if (!mappingChanged) return;
    // Stamped after the new mode is stored; a subclass without an object base has no schema to
    // stamp.
    if (ObjectBase* base = subclass_->GetObjectBase()) base->TouchSchema();
}
