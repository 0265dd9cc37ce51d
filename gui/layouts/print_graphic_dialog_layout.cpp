/*
 * Constructs the print dialog's window and controls from the resource, then completes the layout.
 */
#include "gui/layouts/print_graphic_dialog_layout.h"

#include "gui/dialog_layout.h"

// Small ids are shared between types: id 1 by a push button, a label and a group box, id 2 by
// pushButton2 and cancelButton2, id 3 by a label and an edit.
PrintGraphicDialogLayout::PrintGraphicDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText3(this, ResId(3)),
      pushButton1(this, ResId(1)),
      pushButton2(this, ResId(2)),
      pushButton10(this, ResId(10)),
      fixedText8(this, ResId(8)),
      fixedText335(this, ResId(335)),
      pushButton4(this, ResId(4)),
      pushButton5(this, ResId(5)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      fixedText337(this, ResId(337)),
      fixedText1(this, ResId(1)),
      radioButton11(this, ResId(11)),
      radioButton12(this, ResId(12)),
      edit3(this, ResId(3)),
      fixedText333(this, ResId(333)),
      edit584(this, ResId(584)),
      groupBox1(this, ResId(1)),
      groupBox346(this, ResId(346)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
