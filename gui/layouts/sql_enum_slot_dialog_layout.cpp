/*
 * Builds a modeless dialog in three stages: the base from the dialog resource, the member controls
 * from their ids, and the shared finishing step. Several ids, such as 1 and 2, are used by
 * controls of different classes, so changing a member's class also changes which resource its id
 * refers to.
 */
#include "gui/layouts/sql_enum_slot_dialog_layout.h"

#include "gui/dialog_layout.h"

SqlEnumSlotDialogLayout::SqlEnumSlotDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText101(this, ResId(101)),
      objectListBox509(this, ResId(509)),
      fixedText102(this, ResId(102)),
      objectComboBox498(this, ResId(498)),
      fixedText103(this, ResId(103)),
      objectComboBox499(this, ResId(499)),
      checkBox598(this, ResId(598)),
      checkBox7905(this, ResId(7905)),
      checkBox467(this, ResId(467)),
      checkBox9012(this, ResId(9012)),
      checkBox9013(this, ResId(9013)),
      fixedText1(this, ResId(1)),
      objectComboBox8939(this, ResId(8939)),
      fixedText2(this, ResId(2)),
      edit9014(this, ResId(9014)),
      fixedText3(this, ResId(3)),
      editorControl9015(this, ResId(9015)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox104(this, ResId(104)),
      groupBox1(this, ResId(1)) {
    // freeResource is not used earlier in the constructor; it takes effect through this call.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
