/*
 * Creates the selection window and its controls by id, then completes the layout.
 */
#include "gui/layouts/select_view_dialog_layout.h"

#include "gui/dialog_layout.h"

SelectViewDialogLayout::SelectViewDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      objectListBox601(this, ResId(601)),
      checkBox602(this, ResId(602)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      pushButton525(this, ResId(525)),
      helpButton324(this, ResId(324)),
      groupBox345(this, ResId(345)),
      groupBox346(this, ResId(346)) {
    // Called last because it works on the dialog after its controls have been constructed.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
