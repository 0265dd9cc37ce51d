/*
 * Assembles the dialog in a fixed order: base window, then the controls as its children, then the
 * finishing call that depends on both.
 */
#include "gui/layouts/new_object_base_dialog_layout.h"

#include "gui/dialog_layout.h"

// Ids 1, 2 and 3 are reused across types: group boxes 1 and 2 share theirs with the OK and Cancel
// buttons, and groupBox3 shares its id with pushButton3. Changing a member's type therefore also
// changes which resource entry its number refers to.
NewObjectBaseDialogLayout::NewObjectBaseDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText502(this, ResId(502)),
      pushButton3(this, ResId(3)),
      objectListBox9110(this, ResId(9110)),
      radioButton8830(this, ResId(8830)),
      radioButton9030(this, ResId(9030)),
      radioButton8821(this, ResId(8821)),
      radioButton8822(this, ResId(8822)),
      radioButton8826(this, ResId(8826)),
      radioButton8823(this, ResId(8823)),
      radioButton8824(this, ResId(8824)),
      checkBox8831(this, ResId(8831)),
      checkBox8833(this, ResId(8833)),
      pushButton8834(this, ResId(8834)),
      pushButton408(this, ResId(408)),
      pushButton8835(this, ResId(8835)),
      pushButton414(this, ResId(414)),
      pushButton8836(this, ResId(8836)),
      checkBox8837(this, ResId(8837)),
      checkBox8838(this, ResId(8838)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)),
      groupBox2(this, ResId(2)),
      groupBox3(this, ResId(3)),
      groupBox4(this, ResId(4)),
      groupBox5(this, ResId(5)),
      groupBox6(this, ResId(6)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
