/*
 * Constructs a modeless dialog from its resource, passes the dialog as parent to the controls, and
 * finishes the layout once they exist. Initializers run in the header's declaration order, so a
 * control added here belongs at the same place in both lists.
 */
#include "gui/layouts/sql_edit_inheritance_dialog_layout.h"

#include "gui/dialog_layout.h"

SqlEditInheritanceDialogLayout::SqlEditInheritanceDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText332(this, ResId(332)),
      fixedText595(this, ResId(595)),
      fixedText101(this, ResId(101)),
      fixedText594(this, ResId(594)),
      checkBox494(this, ResId(494)),
      radioButton640(this, ResId(640)),
      radioButton8817(this, ResId(8817)),
      radioButton641(this, ResId(641)),
      fixedText100(this, ResId(100)),
      edit433(this, ResId(433)),
      fixedText1(this, ResId(1)),
      objectListBox9009(this, ResId(9009)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox102(this, ResId(102)),
      groupBox104(this, ResId(104)),
      groupBox109(this, ResId(109)),
      groupBox1(this, ResId(1)) {
    // Passes the class constant, not resId, so this step receives 9008 whichever resource the
    // caller chose.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
