/*
 * Builds a modeless dialog from a label, a list box, a check box, the standard buttons and a group
 * box, then finishes its layout.
 */
#include "gui/layouts/edit_include_slot_dialog_layout.h"

#include "gui/dialog_layout.h"

EditIncludeSlotDialogLayout::EditIncludeSlotDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      objectListBox7901(this, ResId(7901)),
      checkBox8001(this, ResId(8001)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
