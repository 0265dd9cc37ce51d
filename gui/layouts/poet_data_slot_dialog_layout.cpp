/*
 * Creates a modeless dialog window, attaches combo boxes, check boxes and an editor control by id,
 * and finishes the layout.
 */
#include "gui/layouts/poet_data_slot_dialog_layout.h"

#include "gui/dialog_layout.h"

PoetDataSlotDialogLayout::PoetDataSlotDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      objectComboBox498(this, ResId(498)),
      checkBox598(this, ResId(598)),
      fixedText2(this, ResId(2)),
      objectComboBox499(this, ResId(499)),
      fixedText3(this, ResId(3)),
      editorControl480(this, ResId(480)),
      checkBox7905(this, ResId(7905)),
      checkBox467(this, ResId(467)),
      checkBox468(this, ResId(468)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)) {
    // The class constant is passed here rather than resId, so this step works with the same id for
    // any caller.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
