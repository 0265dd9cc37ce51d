/*
 * Constructs the window from the resource, then its controls, then finishes the layout.
 */
#include "gui/layouts/move_out_dialog_layout.h"

#include "gui/dialog_layout.h"

MoveOutDialogLayout::MoveOutDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      edit508(this, ResId(508)),
      objectListBox7901(this, ResId(7901)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)),
      groupBox2(this, ResId(2)) {
    // Needs the controls to exist, hence its place in the body, after the initializer list.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
