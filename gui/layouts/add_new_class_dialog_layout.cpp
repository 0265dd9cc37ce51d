/*
 * Loads the buttons and frame first and the edit field last, following the member order, and then
 * finishes the layout.
 */
#include "gui/layouts/add_new_class_dialog_layout.h"

#include "gui/dialog_layout.h"

AddNewClassDialogLayout::AddNewClassDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox326(this, ResId(326)),
      edit484(this, ResId(484)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
