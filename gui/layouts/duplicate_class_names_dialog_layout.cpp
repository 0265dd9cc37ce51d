/*
 * Constructs the dialog's texts, edit fields, buttons and group boxes as its children and then
 * finishes the layout.
 */
#include "gui/layouts/duplicate_class_names_dialog_layout.h"

#include "gui/dialog_layout.h"

DuplicateClassNamesDialogLayout::DuplicateClassNamesDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText332(this, ResId(332)),
      fixedText333(this, ResId(333)),
      edit484(this, ResId(484)),
      fixedText335(this, ResId(335)),
      edit1389(this, ResId(1389)),
      pushButton6(this, ResId(6)),
      pushButton7(this, ResId(7)),
      pushButton450(this, ResId(450)),
      pushButton449(this, ResId(449)),
      helpButton324(this, ResId(324)),
      groupBox345(this, ResId(345)),
      groupBox346(this, ResId(346)) {
    // A caller's own resId reaches the base class only; this call is given 1388 in either case.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
