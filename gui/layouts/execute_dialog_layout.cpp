/*
 * Builds a modal dialog of five controls on top of DialogBase, with FinishDialogLayout called at
 * the end of construction.
 */
#include "gui/layouts/execute_dialog_layout.h"

#include "gui/dialog_layout.h"

ExecuteDialogLayout::ExecuteDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      edit534(this, ResId(534)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox102(this, ResId(102)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
