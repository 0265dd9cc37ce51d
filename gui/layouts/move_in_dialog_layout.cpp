/*
 * Creates the dialog window through the base class, binds the controls to it by id, then runs the
 * common finishing step.
 */
#include "gui/layouts/move_in_dialog_layout.h"

#include "gui/dialog_layout.h"

// Ids 1 and 2 occur twice, for the OK and Cancel buttons and for two group boxes, so a number
// identifies a control just together with its type.
MoveInDialogLayout::MoveInDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      radioButton8031(this, ResId(8031)),
      radioButton8032(this, ResId(8032)),
      objectListBox7901(this, ResId(7901)),
      objectMultiListBox524(this, ResId(524)),
      edit508(this, ResId(508)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)),
      groupBox2(this, ResId(2)),
      groupBox3(this, ResId(3)),
      groupBox4(this, ResId(4)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
