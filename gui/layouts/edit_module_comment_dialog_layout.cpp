/*
 * Builds a modeless dialog with one editor control, three labels and its buttons, and calls
 * FinishDialogLayout as the last step.
 */
#include "gui/layouts/edit_module_comment_dialog_layout.h"

#include "gui/dialog_layout.h"

EditModuleCommentDialogLayout::EditModuleCommentDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText527(this, ResId(527)),
      fixedText528(this, ResId(528)),
      fixedText332(this, ResId(332)),
      editorControl481(this, ResId(481)),
      editorButton383(this, ResId(383)),
      pushButton507(this, ResId(507)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox346(this, ResId(346)) {
    // freeResource is only passed on; the constructor makes no decision with it.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
