/*
 * Produces a window with four labels and four edits from the resource, then runs the common
 * finishing step.
 */
#include "gui/layouts/page_margins_dialog_layout.h"

#include "gui/dialog_layout.h"

// Label and edit share a number, so fixedText3 and edit3 both use id 3.
PageMarginsDialogLayout::PageMarginsDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      fixedText2(this, ResId(2)),
      fixedText3(this, ResId(3)),
      fixedText4(this, ResId(4)),
      edit1(this, ResId(1)),
      edit2(this, ResId(2)),
      edit3(this, ResId(3)),
      edit4(this, ResId(4)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
