/*
 * Builds a small modal dialog with two edit fields and a spin button, then completes it through
 * FinishDialogLayout.
 */
#include "gui/layouts/edit_group_dialog_layout.h"

#include "gui/dialog_layout.h"

EditGroupDialogLayout::EditGroupDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText104(this, ResId(104)),
      edit508(this, ResId(508)),
      fixedText105(this, ResId(105)),
      edit517(this, ResId(517)),
      spinButton1380(this, ResId(1380)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox106(this, ResId(106)) {
    // Receives the constant 283 even if the caller chose another resId.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
