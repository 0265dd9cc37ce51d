/*
 * Runs a modal editor over a slot's implementation comment and reports a change to the model. The
 * dialog holds references to the comment and to the default text, so both must outlive it. OnOk
 * writes the editor's text straight into the referenced comment, and EditImplementationComment
 * compares it with a copy taken before to learn whether anything changed.
 */
#include "dialogs/method_pages/slot_comment_dialog.h"

#include "dialogs/model/slot_page.h"
#include "gui/dialog_base.h"
#include "model/element_ref.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// The template variables of a slot.
constexpr int SlotVariableContext = 7;
constexpr long TextCommentTitle = 1201;

}  // namespace

EditSlotCommentDialog::EditSlotCommentDialog(Window* parent, StringI& comment, const StringI& defaultComment,
                                             bool readOnly)
    : EditSlotCommentDialogLayout(parent), comment_(comment), defaultComment_(defaultComment), readOnly_(readOnly) {
    ZubAppServices* app = GetZubApp();
    editorControl421.SetWordWrap(app ? app->IsWordWrapEnabled() : true);
    okButton1.ChangeClickHdl(Link(this, &EditSlotCommentDialog::OnOk));
    editorButton532.SetControl(&editorControl421);
    editorButton532.SetTitle(GetText());
    pushButton507.ChangeClickHdl(Link(this, &EditSlotCommentDialog::OnDefault));
    editorControl421.SetWholeText(comment_.GetStr());
    // The handler is set after the fill, so loading the stored text cannot count as a modification
    // by the user.
    editorControl421.SetModifyHdl(Link(this, &EditSlotCommentDialog::OnChanged));
    editorControl421.GrabFocus();
    editorControl421.SetVariableContext(SlotVariableContext);
    editorControl421.SetReadOnly(readOnly_);
    pushButton507.Enable(!readOnly_);
}

long EditSlotCommentDialog::OnOk(void*) {
    // If the edit cycle of the "Editor..." button cannot be ended, the dialog stays open and
    // nothing is written.
    if (!editorButton532.EndEditing()) return 0;
    // A text that differs only in its line ends is kept as stored.
    if (!readOnly_ && EditorTextDiffers(editorControl421.GetText(), comment_))
        comment_ = editorControl421.GetText();
    EndDialog(1);
    return 1;
}

long EditSlotCommentDialog::OnDefault(void*) {
    if (readOnly_) return 0;
    editorControl421.SetWholeText(defaultComment_.GetStr());
    // OK is enabled here directly, without relying on the modify handler to fire for a text set by
    // the program.
    okButton1.Enable();
    return 1;
}

long EditSlotCommentDialog::OnChanged(void*) {
    okButton1.Enable();
    return 0;
}

bool EditImplementationComment(Window* parent, Slot* slot) {
    ObjectBase* base = slot->GetObjectBase();
    StringI noDefault;
    // noDefault stands in for a slot without object base. It is a local of this function because
    // the dialog keeps only a reference to it.
    const StringI& defaultComment = base ? base->GetDefaultSlotImplComment() : noDefault;
    const StringI before = slot->GetImplementationComment();
    // The slot may go while the dialog runs (the dialog is ended then).
    const ElementRef<Slot> kept(slot);
    {
        EditSlotCommentDialog dialog(parent, slot->GetImplementationComment(), defaultComment, !slot->MayModify());
        dialog.SetText(LoadResText(TextCommentTitle).AsString() + " " + slot->GetQualifiedName().AsString());
        RunModal(&dialog);
    }
    // kept is tested first: if the slot went while the dialog ran, the comparison must not touch
    // it.
    if (!kept || slot->GetImplementationComment() == before) return false;
    // The comment is generated above the definition: a definition change.
    SlotChanges changes;
    changes.definition = true;
    FinishSlotWriteBack(slot, changes);
    return true;
}
