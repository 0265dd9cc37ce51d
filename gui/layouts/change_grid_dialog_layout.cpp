/*
 * Loads a check box, two numeric fields with their texts, the closing buttons and a frame by id,
 * then finishes the layout. It neither reads nor sets a number.
 */
#include "gui/layouts/change_grid_dialog_layout.h"

#include "gui/dialog_layout.h"

ChangeGridDialogLayout::ChangeGridDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      checkBox9093(this, ResId(9093)),
      fixedText1(this, ResId(1)),
      numericField9094(this, ResId(9094)),
      fixedText2(this, ResId(2)),
      numericField9095(this, ResId(9095)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
