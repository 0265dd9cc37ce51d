/*
 * Edits the two comment texts of a class, its description and its implementation comment, in two
 * editor controls. Refresh loads both texts, the "Default" buttons replace them in the editors,
 * and only OnOk, through Apply, writes them to the class. OnOk must end any running editing first,
 * as Apply reads the texts straight from the controls.
 */
#include "dialogs/classes/edit_class_info_dialog.h"

#include "gui/editor_text.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "services/zub_app_services.h"

namespace {

// The template-variable context of class texts.
constexpr int ClassVariableContext = 5;

}  // namespace

EditClassInfoDialog::EditClassInfoDialog(Window* parent, ModelClass* cls) : ElementDialog(parent), class_(cls) {
    SetForget([cls] { cls->InfoDialogClosed(); });
    okButton1.ChangeClickHdl(Link(this, &EditClassInfoDialog::OnOk));
    pushButton507.ChangeClickHdl(Link(this, &EditClassInfoDialog::OnDefaultComment));
    pushButton901.ChangeClickHdl(Link(this, &EditClassInfoDialog::OnDefaultImplementationComment));
    cancelButton2.ChangeClickHdl(Link(this, &EditClassInfoDialog::OnCancel));

    const ZubAppServices* app = GetZubApp();
    // Without an application object word wrap is off.
    const bool wrap = app && app->IsWordWrapEnabled();
    const String title = class_->GetQualifiedName().AsString();
    ObjectBase* base = class_->GetObjectBase();
    for (EditorControl* editor : {&editorControl481, &editorControl421}) {
        editor->SetWordWrap(wrap);
        // Without an object base the editors get no symbol query handler.
        if (base) editor->SetSymbolQueryHdl(base->QuerySymbolLink());
        editor->SetVariableContext(ClassVariableContext);
        Watch(*editor);
    }
    editorButton383.SetControl(&editorControl481);
    editorButton383.SetTitle(title);
    editorButton384.SetControl(&editorControl421);
    editorButton384.SetTitle(title);

    Refresh();
    okButton1.Disable();
}

void EditClassInfoDialog::Refresh() {
    class_->ShowInLabels(&fixedText527, &fixedText528);
    editorControl481.SetWholeText(class_->GetComment().GetStr());
    editorControl421.SetWholeText(class_->GetImplementationComment().GetStr());
    SetText(class_->GetQualifiedName().AsString());
    // A user who may not change the class can read the texts only; the
    // "Default" buttons would change nothing either.
    LockControls(class_->MayModify(), {&pushButton507, &pushButton901}, {&editorControl481, &editorControl421});
    StoreModelStamp();
}

// Replaces the whole text in the editor only, so Cancel still drops it. OnChanged is called
// directly to make the replacement count as an edit. Without an object base the button does
// nothing.
long EditClassInfoDialog::OnDefaultComment(void*) {
    if (ObjectBase* base = class_->GetObjectBase()) {
        editorControl481.SetWholeText(base->GetDefaultClassComment().GetStr());
        OnChanged(&editorControl481);
    }
    return 0;
}

long EditClassInfoDialog::OnDefaultImplementationComment(void*) {
    if (ObjectBase* base = class_->GetObjectBase()) {
        editorControl421.SetWholeText(base->GetDefaultClassImplComment().GetStr());
        OnChanged(&editorControl421);
    }
    return 0;
}

void EditClassInfoDialog::Apply() {
    // Checked again at the time of writing, since OnOk reaches this point without asking for the
    // right itself.
    if (!class_->MayModify()) return;
    const String description = editorControl481.GetText();
    // An unchanged description leaves the header module unmarked. The implementation comment is
    // stored without a comparison and marks no module here.
    if (EditorTextDiffers(description, class_->GetComment())) {
        class_->SetComment(description.GetStr());
        // The description is generated into the header.
        if (Module* header = class_->GetHeaderModule(true)) header->MarkChanged(false);
    }
    class_->SetImplementationComment(editorControl421.GetText().GetStr());
    class_->Changed(false);
}

long EditClassInfoDialog::OnOk(void*) {
    // When ending the editing fails, nothing is written and the dialog stays open.
    if (!EndEditing({&editorButton384, &editorButton383})) return 0;
    Apply();
    Close();
    return 0;
}

long EditClassInfoDialog::OnCancel(void*) {
    Close();
    return 0;
}
