/*
 * Turns the dialog resource into a window with its controls attached, and ends with the shared
 * finishing step.
 */
#include "gui/layouts/new_layout_style_dialog_layout.h"

#include "gui/dialog_layout.h"

// Id 1 serves an edit, a list box and the OK button, told apart by type.
NewLayoutStyleDialogLayout::NewLayoutStyleDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText334(this, ResId(334)),
      edit1(this, ResId(1)),
      fixedText333(this, ResId(333)),
      objectListBox1(this, ResId(1)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
