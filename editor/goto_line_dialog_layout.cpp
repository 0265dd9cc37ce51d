/*
 * Creates the controls of the line number dialog from its resource, then finishes the layout once
 * all of them exist.
 */
#include "editor/goto_line_dialog_layout.h"

#include "gui/dialog_layout.h"

GotoLineDialogLayout::GotoLineDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      edit2(this, ResId(2)),
      okButton3(this, ResId(3)),
      cancelButton4(this, ResId(4)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
