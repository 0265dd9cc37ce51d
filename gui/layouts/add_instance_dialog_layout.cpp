/*
 * Loads one edit field, three buttons and a frame by id, then finishes the layout; the field's
 * text is left to other code.
 */
#include "gui/layouts/add_instance_dialog_layout.h"

#include "gui/dialog_layout.h"

AddInstanceDialogLayout::AddInstanceDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      edit500(this, ResId(500)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox101(this, ResId(101)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
