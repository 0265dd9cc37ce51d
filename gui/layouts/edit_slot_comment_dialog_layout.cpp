/*
 * Constructs a modal dialog and its child controls from resource numbers, ending with the common
 * FinishDialogLayout step.
 */
#include "gui/layouts/edit_slot_comment_dialog_layout.h"

#include "gui/dialog_layout.h"

// resId reaches only the base class; the controls use fixed numbers.
EditSlotCommentDialogLayout::EditSlotCommentDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      editorControl421(this, ResId(421)),
      groupBox101(this, ResId(101)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      pushButton507(this, ResId(507)),
      editorButton532(this, ResId(532)),
      helpButton324(this, ResId(324)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
