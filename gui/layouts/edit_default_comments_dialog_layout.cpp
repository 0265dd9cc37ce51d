/*
 * Builds a modal dialog with six radio buttons, an editor control and the closing buttons, then
 * passes it to FinishDialogLayout.
 */
#include "gui/layouts/edit_default_comments_dialog_layout.h"

#include "gui/dialog_layout.h"

// No radio button is selected here; the constructor only binds the controls to their resources.
EditDefaultCommentsDialogLayout::EditDefaultCommentsDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      radioButton396(this, ResId(396)),
      radioButton398(this, ResId(398)),
      radioButton399(this, ResId(399)),
      radioButton400(this, ResId(400)),
      radioButton401(this, ResId(401)),
      radioButton391(this, ResId(391)),
      editorControl481(this, ResId(481)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox346(this, ResId(346)),
      groupBox345(this, ResId(345)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
