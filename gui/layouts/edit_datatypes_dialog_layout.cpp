/*
 * Creates a modeless dialog around a drag outline list and a set of buttons, then finishes the
 * layout once the controls exist.
 */
#include "gui/layouts/edit_datatypes_dialog_layout.h"

#include "gui/dialog_layout.h"

EditDatatypesDialogLayout::EditDatatypesDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      dragOutlineList515(this, ResId(515)),
      okButton1(this, ResId(1)),
      pushButton513(this, ResId(513)),
      pushButton525(this, ResId(525)),
      pushButton562(this, ResId(562)),
      pushButton563(this, ResId(563)),
      pushButton564(this, ResId(564)),
      pushButton514(this, ResId(514)),
      helpButton324(this, ResId(324)),
      groupBox345(this, ResId(345)) {
    // The first argument is the object itself, with its ten controls already constructed.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
