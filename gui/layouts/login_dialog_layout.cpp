/*
 * Prepares a modal dialog with a combo box, an edit field and its buttons, and finishes by handing
 * itself to FinishDialogLayout.
 */
#include "gui/layouts/login_dialog_layout.h"

#include "gui/dialog_layout.h"

// Number 508 is a combo box here but an Edit in EditUserDialogLayout.
LoginDialogLayout::LoginDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      objectComboBox508(this, ResId(508)),
      edit516(this, ResId(516)),
      fixedText102(this, ResId(102)),
      fixedText103(this, ResId(103)),
      pushButton424(this, ResId(424)),
      pushButton425(this, ResId(425)),
      helpButton324(this, ResId(324)),
      groupBox346(this, ResId(346)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
