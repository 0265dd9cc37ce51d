/*
 * Puts together a modeless dialog from one outline list, a group box and its buttons, then runs
 * the shared final step.
 */
#include "gui/layouts/edit_views_dialog_layout.h"

#include "gui/dialog_layout.h"

EditViewsDialogLayout::EditViewsDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      dragOutlineList601(this, ResId(601)),
      groupBox1(this, ResId(1)),
      okButton1(this, ResId(1)),
      pushButton604(this, ResId(604)),
      pushButton525(this, ResId(525)),
      pushButton514(this, ResId(514)),
      pushButton1(this, ResId(1)),
      helpButton324(this, ResId(324)) {
    // The list and the buttons all exist at this point.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
