/*
 * Loads a multi-selection list, two check boxes, three radio buttons, the closing buttons and two
 * frames by id, then finishes the layout. The constructor connects no handlers and fills no list.
 */
#include "gui/layouts/add_existing_subclass_dialog_layout.h"

#include "gui/dialog_layout.h"

AddExistingSubclassDialogLayout::AddExistingSubclassDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      objectMultiListBox483(this, ResId(483)),
      checkBox494(this, ResId(494)),
      checkBox596(this, ResId(596)),
      radioButton640(this, ResId(640)),
      radioButton8817(this, ResId(8817)),
      radioButton641(this, ResId(641)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox106(this, ResId(106)),
      groupBox345(this, ResId(345)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
