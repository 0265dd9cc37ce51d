/*
 * Loads the largest set of controls among these layouts by id, then finishes the layout; filling
 * the lists and connecting the buttons is left to a derived dialog. Ids are heavily reused across
 * types: id 1 alone names a list box, a check box, a multi-selection list, a push button, the
 * column width editor and the OK button.
 */
#include "gui/layouts/configure_docu_dialog_layout.h"

#include "gui/dialog_layout.h"

ConfigureDocuDialogLayout::ConfigureDocuDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText341(this, ResId(341)),
      objectListBox1(this, ResId(1)),
      fixedText338(this, ResId(338)),
      edit3(this, ResId(3)),
      checkBox1(this, ResId(1)),
      checkBox2(this, ResId(2)),
      fixedText333(this, ResId(333)),
      objectMultiListBox1(this, ResId(1)),
      pushButton1(this, ResId(1)),
      pushButton2(this, ResId(2)),
      pushButton3(this, ResId(3)),
      pushButton4(this, ResId(4)),
      fixedText336(this, ResId(336)),
      objectMultiListBox2(this, ResId(2)),
      fixedText339(this, ResId(339)),
      fixedText340(this, ResId(340)),
      pushButton8(this, ResId(8)),
      pushButton9(this, ResId(9)),
      fixedText334(this, ResId(334)),
      pushButton5(this, ResId(5)),
      pushButton6(this, ResId(6)),
      fixedText337(this, ResId(337)),
      edit2(this, ResId(2)),
      docuColumnWidthEditor1(this, ResId(1)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      fixedText3(this, ResId(3)),
      pushButton7(this, ResId(7)) {
    // Gets the class's own number even when the caller passed another resId; freeResource goes on
    // unchanged.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
