/*
 * Brings up the control members of a modal dialog and passes the dialog on to FinishDialogLayout
 * once they exist.
 */
#include "gui/layouts/edit_user_dialog_layout.h"

#include "gui/dialog_layout.h"

// The order is that of the class declaration, not of the numbers: edit518 is built before edit516.
EditUserDialogLayout::EditUserDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText108(this, ResId(108)),
      edit508(this, ResId(508)),
      fixedText109(this, ResId(109)),
      edit518(this, ResId(518)),
      fixedText110(this, ResId(110)),
      edit516(this, ResId(516)),
      fixedText111(this, ResId(111)),
      objectListBox523(this, ResId(523)),
      checkBox519(this, ResId(519)),
      checkBox520(this, ResId(520)),
      checkBox521(this, ResId(521)),
      checkBox522(this, ResId(522)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox112(this, ResId(112)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
