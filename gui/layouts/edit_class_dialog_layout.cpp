/*
 * Constructs the modeless dialog base, then the texts, edit fields, lists, check boxes, group
 * boxes and buttons, and last finishes the layout for resource 259.
 */
#include "gui/layouts/edit_class_dialog_layout.h"

#include "gui/dialog_layout.h"

// Control numbers 1, 2 and 3 each occur for more than one member: 1 for groupBox1 and okButton1, 2
// for fixedText2, groupBox2 and cancelButton2, 3 for fixedText3 and groupBox3.
EditClassDialogLayout::EditClassDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText2(this, ResId(2)),
      edit508(this, ResId(508)),
      fixedText3(this, ResId(3)),
      objectListBox8939(this, ResId(8939)),
      fixedText4(this, ResId(4)),
      objectComboBox8935(this, ResId(8935)),
      checkBox432(this, ResId(432)),
      fixedText5(this, ResId(5)),
      edit433(this, ResId(433)),
      fixedText6(this, ResId(6)),
      objectListBox413(this, ResId(413)),
      fixedText7(this, ResId(7)),
      objectListBox7904(this, ResId(7904)),
      checkBox8001(this, ResId(8001)),
      objectListBox8938(this, ResId(8938)),
      groupBox347(this, ResId(347)),
      groupBox1(this, ResId(1)),
      groupBox2(this, ResId(2)),
      groupBox3(this, ResId(3)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      pushButton8936(this, ResId(8936)),
      pushButton8834(this, ResId(8834)),
      pushButton9006(this, ResId(9006)),
      helpButton324(this, ResId(324)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
