/*
 * Creates the controls of a modeless dialog in one pass through the initializer list and then
 * calls FinishDialogLayout on the dialog.
 */
#include "gui/layouts/edit_slot_dialog_layout.h"

#include "gui/dialog_layout.h"

// The base comes first, since every control takes this as its parent; the controls then follow in
// declaration order, from fixedText100 to groupBox103.
EditSlotDialogLayout::EditSlotDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText100(this, ResId(100)),
      objectComboBox476(this, ResId(476)),
      fixedText101(this, ResId(101)),
      objectComboBox489(this, ResId(489)),
      fixedText102(this, ResId(102)),
      objectListBox493(this, ResId(493)),
      fixedText1(this, ResId(1)),
      checkBox491(this, ResId(491)),
      objectListBox7901(this, ResId(7901)),
      editorControl481(this, ResId(481)),
      fixedText527(this, ResId(527)),
      fixedText528(this, ResId(528)),
      pushButton507(this, ResId(507)),
      editorButton532(this, ResId(532)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      pushButton492(this, ResId(492)),
      pushButton531(this, ResId(531)),
      pushButton7902(this, ResId(7902)),
      helpButton324(this, ResId(324)),
      groupBox104(this, ResId(104)),
      groupBox103(this, ResId(103)) {
    // Gets the class constant, not resId, so a caller's own resId does not change this argument.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
