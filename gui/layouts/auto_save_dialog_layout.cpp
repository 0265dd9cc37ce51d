/*
 * Loads the dialog's controls by id and then finishes the layout. Id 1 occurs four times, for a
 * radio button, a text, a spin field and the OK button; the control's type tells them apart.
 */
#include "gui/layouts/auto_save_dialog_layout.h"

#include "gui/dialog_layout.h"

AutoSaveDialogLayout::AutoSaveDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      radioButton1(this, ResId(1)),
      radioButton2(this, ResId(2)),
      fixedText1(this, ResId(1)),
      spinField1(this, ResId(1)),
      fixedText2(this, ResId(2)),
      checkBox8704(this, ResId(8704)),
      fixedText3(this, ResId(3)),
      spinField8994(this, ResId(8994)),
      fixedText4(this, ResId(4)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox346(this, ResId(346)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
