/*
 * Builds a modeless dialog: base window first, then the controls by id, then the finishing call.
 */
#include "gui/layouts/os_data_slot_dialog_layout.h"

#include "gui/dialog_layout.h"

// Id 1 belongs to a label, the OK button and the group box, and id 2 to a label and Cancel; the
// type keeps them apart.
OsDataSlotDialogLayout::OsDataSlotDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      objectComboBox498(this, ResId(498)),
      checkBox598(this, ResId(598)),
      fixedText2(this, ResId(2)),
      objectComboBox499(this, ResId(499)),
      fixedText3(this, ResId(3)),
      editorControl480(this, ResId(480)),
      checkBox7905(this, ResId(7905)),
      checkBox8607(this, ResId(8607)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
