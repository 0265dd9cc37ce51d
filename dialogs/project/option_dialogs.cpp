/*
 * Runs four modal settings dialogs that follow one path: the constructor copies the current
 * settings into the controls, and OK copies the controls back. Three of them work on an object
 * base through the Read and Write functions of its settings, and with a null base they open
 * unfilled and OK writes nothing. Those three start with OK disabled and enable it on the first
 * change. The editor options belong to the program, so that dialog takes no object base. The
 * default comments dialog shares one editor among six texts, so the text on screen has to be put
 * back into its slot before another is shown or OK writes them.
 */
#include "dialogs/project/option_dialogs.h"

#include "dialogs/project/editor_choice.h"
#include "dialogs/project/object_base_settings.h"
#include "editor/editor_control.h"
#include "gui/center_window.h"
#include "services/zub_app_services.h"

namespace {

// The template-variable context of each default comment (module, class,
// class, slot, slot, datatype).
constexpr int CommentContexts[EditDefaultCommentsDialog::CommentCount] = {2, 5, 5, 7, 7, 3};
// The template-variable context of the object base's own texts.
constexpr int ObjectBaseVariableContext = 1;

// Word wrap of the program's editor settings.
bool WordWrapSetting() {
    // Without running application services, word wrap counts as off.
    const ZubAppServices* app = GetZubApp();
    return app && app->IsWordWrapEnabled();
}

}  // namespace

// ---------------------------------------------------------------------------
// Code generator options

CodeGeneratorOptionsDialog::CodeGeneratorOptionsDialog(Window* parent, ObjectBase* base)
    : CodeGeneratorOptionsDialogLayout(parent), base_(base) {
    CenterWindow(this);
    okButton1.ChangeClickHdl(Link(this, &CodeGeneratorOptionsDialog::OnOk));
    for (int i = 0; i < 4; ++i) GetCheckBox(i).ChangeClickHdl(Link(this, &CodeGeneratorOptionsDialog::OnCheck));
    if (base_) {
        const CodeGeneratorSettings settings = ReadCodeGeneratorSettings(*base_);
        for (int i = 0; i < 4; ++i) GetCheckBox(i).Check(settings[static_cast<size_t>(i)]);
    }
    // This stays last, so that OK starts disabled whatever filling the boxes has triggered.
    okButton1.Disable();
}

CheckBox& CodeGeneratorOptionsDialog::GetCheckBox(int index) {
    CheckBox* boxes[] = {&checkBox409, &checkBox403, &checkBox404, &checkBox8995};
    // The position in this array is the index in CodeGeneratorSettings, so the two orders must
    // stay the same. An index outside 0 to 3 gives the first box: both -1 and 4 return
    // checkBox409.
    return *boxes[index < 0 || index > 3 ? 0 : index];
}

long CodeGeneratorOptionsDialog::OnCheck(void*) {
    okButton1.Enable();
    return 1;
}

long CodeGeneratorOptionsDialog::OnOk(void*) {
    if (base_) {
        CodeGeneratorSettings settings;
        // The array starts without defined values, so the loop has to cover the whole of it before
        // it is written.
        for (int i = 0; i < 4; ++i) settings[static_cast<size_t>(i)] = GetCheckBox(i).IsChecked();
        WriteCodeGeneratorSettings(*base_, settings);
    }
    EndDialog(1);
    return 1;
}

// ---------------------------------------------------------------------------
// Edit default comments

EditDefaultCommentsDialog::EditDefaultCommentsDialog(Window* parent, ObjectBase* base)
    : EditDefaultCommentsDialogLayout(parent), base_(base) {
    CenterWindow(this);
    okButton1.ChangeClickHdl(Link(this, &EditDefaultCommentsDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &EditDefaultCommentsDialog::OnCancel));
    for (int i = 0; i < CommentCount; ++i)
        GetRadioButton(i).ChangeClickHdl(Link(this, &EditDefaultCommentsDialog::OnSelectComment));
    editorControl481.SetWordWrap(WordWrapSetting());
    editorControl481.SetModifyHdl(Link(this, &EditDefaultCommentsDialog::OnModify));
    // The texts are worked on as copies. The object base keeps its own until OK, which is why
    // Cancel has nothing to undo.
    if (base_) {
        const DefaultComments comments = ReadDefaultComments(*base_);
        for (int i = 0; i < CommentCount; ++i) texts_[static_cast<size_t>(i)] = comments[static_cast<size_t>(i)];
    }
    // The checked button and the index given to Show have to agree: button 0 goes with text 0.
    radioButton396.Check(true);
    Show(0);
    okButton1.Disable();
}

// The position here is also the index into texts_ and CommentContexts. An index outside 0 to 5
// falls back to the first button.
RadioButton& EditDefaultCommentsDialog::GetRadioButton(int index) {
    RadioButton* buttons[] = {&radioButton396, &radioButton398, &radioButton399,
                              &radioButton400, &radioButton401, &radioButton391};
    return *buttons[index < 0 || index >= CommentCount ? 0 : index];
}

int EditDefaultCommentsDialog::GetVariableContext() const { return CommentContexts[current_]; }

// Makes the text at index the current one. It overwrites the editor without saving, so a caller
// must first store what was being edited, and index must lie within 0 to 5 as it is not checked
// here.
void EditDefaultCommentsDialog::Show(int index) {
    current_ = index;
    editorControl481.SetText(texts_[static_cast<size_t>(index)]);
    editorControl481.SetVariableContext(CommentContexts[index]);
}

long EditDefaultCommentsDialog::OnModify(void*) {
    okButton1.Enable();
    return 1;
}

// Finds the comment by comparing the sender's address with the six radio buttons. It then saves
// the text on screen under the old index before Show moves current_ to the new one; in the other
// order the edits would land in the wrong comment.
long EditDefaultCommentsDialog::OnSelectComment(void* button) {
    int index = 0;
    while (index < CommentCount && static_cast<void*>(&GetRadioButton(index)) != button) ++index;
    // The search ran through without a match, so the sender is none of the six buttons.
    if (index == CommentCount) return 0;
    // The text shown goes into its comment only whole.
    if (!editorControl481.TextFits()) {
        // The mark goes back to the comment still on screen, so that button and text keep matching
        // after the refusal.
        GetRadioButton(current_).Check(true);
        return 0;
    }
    texts_[static_cast<size_t>(current_)] = editorControl481.GetText();
    GetRadioButton(index).Check(true);
    Show(index);
    okButton1.Enable();
    return 1;
}

// Only the comment on screen can differ from texts_, as OnSelectComment stored the earlier ones.
// It is therefore the only one fetched here, and one that does not fit keeps the dialog open.
long EditDefaultCommentsDialog::OnOk(void*) {
    if (!editorControl481.TextFits()) return 0;
    texts_[static_cast<size_t>(current_)] = editorControl481.GetText();
    if (base_) {
        DefaultComments comments;
        for (int i = 0; i < CommentCount; ++i) comments[static_cast<size_t>(i)] = texts_[static_cast<size_t>(i)];
        WriteDefaultComments(*base_, comments);
    }
    EndDialog(1);
    return 1;
}

long EditDefaultCommentsDialog::OnCancel(void*) {
    EndDialog(0);
    return 1;
}

// ---------------------------------------------------------------------------
// Object base information

ObjectBaseInfoDialog::ObjectBaseInfoDialog(Window* parent, ObjectBase* base)
    : ObjectBaseInfoDialogLayout(parent), base_(base) {
    CenterWindow(this);
    okButton1.ChangeClickHdl(Link(this, &ObjectBaseInfoDialog::OnOk));
    const String title = GetText();
    // Each button is tied to its own editor: 581 to the description, 582 to the comment. OnOk
    // relies on this when it ends their editing.
    editorButton581.SetControl(&editorControl579);
    editorButton581.SetTitle(title);
    editorButton582.SetControl(&editorControl580);
    editorButton582.SetTitle(title);
    const bool wrap = WordWrapSetting();
    for (EditorControl* editor : {&editorControl579, &editorControl580}) {
        editor->SetWordWrap(wrap);
        editor->SetModifyHdl(Link(this, &ObjectBaseInfoDialog::OnModify));
        editor->SetVariableContext(ObjectBaseVariableContext);
    }
    edit508.ChangeModifyHdl(Link(this, &ObjectBaseInfoDialog::OnModify));
    // The name field takes at most NameLength characters, which is 99.
    edit508.SetMaxTextLen(NameLength);
    if (base_) {
        const InformationSettings settings = ReadInformation(*base_);
        edit508.SetText(settings.name);
        editorControl579.SetText(settings.description);
        editorControl580.SetText(settings.comment);
    }
    okButton1.Disable();
}

long ObjectBaseInfoDialog::OnModify(void*) {
    okButton1.Enable();
    return 1;
}

long ObjectBaseInfoDialog::OnOk(void*) {
    // An open full-screen edit of either text is taken back first.
    if (!editorButton581.EndEditing() || !editorButton582.EndEditing()) return 0;
    // The values stand in the member order of InformationSettings: name, description, comment.
    if (base_) WriteInformation(*base_, {edit508.GetText(), editorControl579.GetText(), editorControl580.GetText()});
    EndDialog(1);
    return 1;
}

// ---------------------------------------------------------------------------
// Editor options

EditorOptionsDialog::EditorOptionsDialog(Window* parent) : EditorOptionsDialogLayout(parent) {
    CenterWindow(this);
    okButton1.ChangeClickHdl(Link(this, &EditorOptionsDialog::OnOk));
    // The two radio buttons are set as opposites from one value, so exactly one of them starts
    // checked.
    const bool external = IsExternalEditor();
    radioButton643.Check(external);
    radioButton642.Check(!external);
    edit600.SetText(GetExternalEditorName());
}

long EditorOptionsDialog::OnOk(void*) {
    // The command is stored only when the internal editor is not chosen. With the internal one,
    // whatever the command field holds is dropped.
    if (!radioButton642.IsChecked()) SetExternalEditor(edit600.GetText());
    else UseInternalEditor();
    EndDialog(1);
    return 1;
}
