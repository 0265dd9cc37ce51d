/*
 * Sets up a modal dialog with one text, one edit field and three buttons, then calls
 * FinishDialogLayout on it.
 */
#include "gui/layouts/find_class_dialog_layout.h"

#include "gui/dialog_layout.h"

FindClassDialogLayout::FindClassDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      edit484(this, ResId(484)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
