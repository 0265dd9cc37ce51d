/*
 * Constructs the radio buttons, list box, buttons and group boxes in declaration order and then
 * finishes the layout.
 */
#include "gui/layouts/copy_layout_style_dialog_layout.h"

#include "gui/dialog_layout.h"

CopyLayoutStyleDialogLayout::CopyLayoutStyleDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      radioButton4(this, ResId(4)),
      radioButton5(this, ResId(5)),
      objectListBox1(this, ResId(1)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox346(this, ResId(346)),
      groupBox347(this, ResId(347)) {
    // Takes ResourceId, so the number stays 9100 even when a caller passes another resId.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
