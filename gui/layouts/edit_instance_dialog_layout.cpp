/*
 * Builds a modeless dialog that combines edit fields, an editor control and two object list boxes.
 * The twenty controls take the dialog as parent, and FinishDialogLayout gets the object when they
 * are complete.
 */
#include "gui/layouts/edit_instance_dialog_layout.h"

#include "gui/dialog_layout.h"

EditInstanceDialogLayout::EditInstanceDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText100(this, ResId(100)),
      edit500(this, ResId(500)),
      fixedText1(this, ResId(1)),
      edit433(this, ResId(433)),
      fixedText109(this, ResId(109)),
      edit496(this, ResId(496)),
      fixedText104(this, ResId(104)),
      editorControl481(this, ResId(481)),
      fixedText527(this, ResId(527)),
      fixedText528(this, ResId(528)),
      fixedText2(this, ResId(2)),
      objectListBox7901(this, ResId(7901)),
      fixedText3(this, ResId(3)),
      objectListBox7910(this, ResId(7910)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      pushButton7902(this, ResId(7902)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)),
      groupBox101(this, ResId(101)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
