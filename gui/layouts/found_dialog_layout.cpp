/*
 * Produces a modal dialog with an edit field, an editor control and its buttons, and passes it to
 * FinishDialogLayout when they are built.
 */
#include "gui/layouts/found_dialog_layout.h"

#include "gui/dialog_layout.h"

FoundDialogLayout::FoundDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      edit8710(this, ResId(8710)),
      editorControl8711(this, ResId(8711)),
      pushButton8713(this, ResId(8713)),
      pushButton8714(this, ResId(8714)),
      pushButton450(this, ResId(450)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)) {
    // Uses the class's own number whatever resId was.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
