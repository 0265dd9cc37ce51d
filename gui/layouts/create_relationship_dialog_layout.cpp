/*
 * Sets up the texts, edit field, list box, buttons and group box of the dialog as child controls,
 * then finishes the layout.
 */
#include "gui/layouts/create_relationship_dialog_layout.h"

#include "gui/dialog_layout.h"

CreateRelationshipDialogLayout::CreateRelationshipDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText333(this, ResId(333)),
      edit812(this, ResId(812)),
      fixedText332(this, ResId(332)),
      objectListBox843(this, ResId(843)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox102(this, ResId(102)) {
    // freeResource is only passed on from here; the constructor itself does nothing else with it.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
