/*
 * Builds the six controls from their ids, then passes the dialog to FinishDialogLayout, which must
 * come last because it takes the complete dialog.
 */
#include "gui/layouts/about_dialog_layout.h"

#include "gui/dialog_layout.h"

AboutDialogLayout::AboutDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      okButton1(this, ResId(1)),
      fixedText102(this, ResId(102)),
      fixedText104(this, ResId(104)),
      fixedBitmap872(this, ResId(872)),
      fixedText1(this, ResId(1)),
      groupBox346(this, ResId(346)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
