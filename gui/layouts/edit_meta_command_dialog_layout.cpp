/*
 * Builds a modeless dialog that offers five radio buttons, with OK, Cancel and Help, and then
 * finishes the layout.
 */
#include "gui/layouts/edit_meta_command_dialog_layout.h"

#include "gui/dialog_layout.h"

EditMetaCommandDialogLayout::EditMetaCommandDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      radioButton8021(this, ResId(8021)),
      radioButton8022(this, ResId(8022)),
      radioButton8023(this, ResId(8023)),
      radioButton8818(this, ResId(8818)),
      radioButton8901(this, ResId(8901)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)) {
    // By this point the radio buttons exist, but this constructor has selected none of them.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
