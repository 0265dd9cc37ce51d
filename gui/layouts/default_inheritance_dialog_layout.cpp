/*
 * Constructs the check box, radio buttons, closing and help buttons and group box, then hands the
 * dialog to FinishDialogLayout.
 */
#include "gui/layouts/default_inheritance_dialog_layout.h"

#include "gui/dialog_layout.h"

DefaultInheritanceDialogLayout::DefaultInheritanceDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      checkBox494(this, ResId(494)),
      radioButton640(this, ResId(640)),
      radioButton8817(this, ResId(8817)),
      radioButton641(this, ResId(641)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox343(this, ResId(343)) {
    // Runs last, as it receives the dialog with its controls in place.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
