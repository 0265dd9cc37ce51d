/*
 * Lets the user edit the SQL table constraints of one class in a modal dialog. The constructor
 * loads the text and starts with OK disabled; the first edit enables it if the class may be
 * modified, and OK writes the text back. The class is held through a reference that is asked again
 * at OK, because it can go while the dialog is open.
 */
#include "dialogs/classes/sql_class_options_dialog.h"

#include "gui/center_window.h"
#include "model/model_class.h"

namespace {

// The template-variable context of class texts.
constexpr int SqlClassVariableContext = 5;

}  // namespace

SqlClassOptionsDialog::SqlClassOptionsDialog(Window* parent, ModelClass* cls)
    : SqlClassOptionsDialogLayout(parent), class_(cls), mayModify_(cls->MayModify()) {
    CenterWindow(this);
    okButton1.ChangeClickHdl(Link(this, &SqlClassOptionsDialog::OnOk));
    editorButton532.SetControl(&editorControl8011);
    editorButton532.SetTitle(GetText());
    editorControl8011.SetWholeText(class_->GetSqlTableConstraints().GetStr());
    // Linked only after the text is loaded, so that loading cannot enable OK.
    editorControl8011.SetModifyHdl(Link(this, &SqlClassOptionsDialog::OnChanged));
    editorControl8011.GrabFocus();
    editorControl8011.SetVariableContext(SqlClassVariableContext);
    editorControl8011.SetReadOnly(!mayModify_);
    okButton1.Disable();
}

long SqlClassOptionsDialog::OnChanged(void*) {
    if (mayModify_) okButton1.Enable();
    return 0;
}

long SqlClassOptionsDialog::OnOk(void*) {
    if (!editorButton532.EndEditing()) return 0;
    // The class may have gone while the editor's step asked.
    ModelClass* cls = class_.Get();
    // With the class gone nothing is written, and the dialog ends with 0 as after Cancel.
    if (!cls) {
        EndDialog(0);
        return 0;
    }
    cls->SetSqlTableConstraints(editorControl8011.GetText().GetStr());
    cls->Changed(false);
    EndDialog(1);
    return 0;
}

int RunSqlClassOptions(Window* parent, ModelClass* cls) {
    SqlClassOptionsDialog dialog(parent, cls);
    return RunModal(&dialog);
}
