// "Edit comment" (277): the modal dialog over the implementation comment of a
// method slot, the comment the generator writes above the slot's definition.
// The comment is edited in place: OK writes the editor's text into it.
#pragma once

#include "foundation/stringi.h"
#include "gui/editor_text.h"
#include "gui/layouts/edit_slot_comment_dialog_layout.h"

class Slot;

class EditSlotCommentDialog : public EditSlotCommentDialogLayout {
public:
    // comment: the text edited and written back on OK; defaultComment: what
    // "Default" puts into the editor; readOnly: the user may not change it.
    EditSlotCommentDialog(Window* parent, StringI& comment, const StringI& defaultComment, bool readOnly);

    long OnOk(void*);
    long OnDefault(void*);
    long OnChanged(void*);

    EditorControl& GetEditor() { return editorControl421; }

private:
    StringI& comment_;
    const StringI& defaultComment_;
    bool readOnly_;
};

// Runs "Edit comment" over the slot's implementation comment (title: text
// 1201, a blank and the slot's qualified name; read-only without the right to
// modify the slot). A changed comment stamps the slot, marks its definition
// module changed and the object base modified. True when it changed.
bool EditImplementationComment(Window* parent, Slot* slot);

