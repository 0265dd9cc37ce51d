/*
 * Fills a modal dialog with its controls, each tied to the dialog as parent and to a fixed
 * resource number, and finishes with the shared layout step.
 */
#include "gui/layouts/edit_slots_dialog_layout.h"

#include "gui/dialog_layout.h"

EditSlotsDialogLayout::EditSlotsDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      triStateBox491(this, ResId(491)),
      fixedText2(this, ResId(2)),
      objectComboBox489(this, ResId(489)),
      fixedText3(this, ResId(3)),
      objectComboBox493(this, ResId(493)),
      fixedText4(this, ResId(4)),
      objectComboBox498(this, ResId(498)),
      fixedText5(this, ResId(5)),
      objectComboBox499(this, ResId(499)),
      fixedText100(this, ResId(100)),
      edit480(this, ResId(480)),
      fixedText101(this, ResId(101)),
      objectListBox416(this, ResId(416)),
      objectMultiListBox485(this, ResId(485)),
      pushButton531(this, ResId(531)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox104(this, ResId(104)),
      groupBox345(this, ResId(345)) {
    // During this call the object is still just an EditSlotsDialogLayout: the constructor of a
    // derived class has not run, so its overrides are not yet in effect.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
