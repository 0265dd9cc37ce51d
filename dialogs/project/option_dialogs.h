// Settings and texts of the object base and the program: "Code generator
// options" (304), "Edit default comments" (305), "Objectbase information..."
// (290) and "Editor options" (264).
#pragma once

#include <array>

#include "gui/layouts/code_generator_options_dialog_layout.h"
#include "gui/layouts/edit_default_comments_dialog_layout.h"
#include "gui/layouts/editor_options_dialog_layout.h"
#include "gui/layouts/object_base_info_dialog_layout.h"

class ObjectBase;

class CodeGeneratorOptionsDialog : public CodeGeneratorOptionsDialogLayout {
public:
    CodeGeneratorOptionsDialog(Window* parent, ObjectBase* base);

    long OnCheck(void*);
    long OnOk(void*);

    // In the order of their settings: #include for references, #ifdef before
    // #include, OEM font, replace comment variables.
    CheckBox& GetCheckBox(int index);
    OKButton& GetOkButton() { return okButton1; }

private:
    ObjectBase* base_;
};

class EditDefaultCommentsDialog : public EditDefaultCommentsDialogLayout {
public:
    static constexpr int CommentCount = 6;

    EditDefaultCommentsDialog(Window* parent, ObjectBase* base);

    // Shows another comment (keeping the edits of the one shown).
    long OnSelectComment(void*);
    long OnModify(void*);
    long OnOk(void*);
    long OnCancel(void*);

    // The radio buttons in the order of the comments: module, class
    // specification, class implementation, slot specification, slot
    // implementation, datatype.
    RadioButton& GetRadioButton(int index);
    EditorControl& GetEditor() { return editorControl481; }
    OKButton& GetOkButton() { return okButton1; }
    int GetCurrentIndex() const { return current_; }
    // The template variables the editor offers for the comment shown.
    int GetVariableContext() const;

private:
    void Show(int index);

    ObjectBase* base_;
    std::array<String, CommentCount> texts_;
    int current_ = 0;
};

class ObjectBaseInfoDialog : public ObjectBaseInfoDialogLayout {
public:
    static constexpr uint16_t NameLength = 99;

    ObjectBaseInfoDialog(Window* parent, ObjectBase* base);

    long OnModify(void*);
    long OnOk(void*);

    Edit& GetNameEdit() { return edit508; }
    EditorControl& GetDescriptionEditor() { return editorControl579; }
    EditorControl& GetCommentEditor() { return editorControl580; }
    EditorButton& GetDescriptionButton() { return editorButton581; }
    EditorButton& GetCommentButton() { return editorButton582; }
    OKButton& GetOkButton() { return okButton1; }

private:
    ObjectBase* base_;
};

class EditorOptionsDialog : public EditorOptionsDialogLayout {
public:
    explicit EditorOptionsDialog(Window* parent);

    long OnOk(void*);

    RadioButton& GetInternalButton() { return radioButton642; }
    RadioButton& GetExternalButton() { return radioButton643; }
    Edit& GetCommandEdit() { return edit600; }
};
