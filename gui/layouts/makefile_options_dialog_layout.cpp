/*
 * Builds the dialog from its resource in three steps: the base takes the window resource, the
 * members attach to the window by id, and FinishDialogLayout completes it.
 */
#include "gui/layouts/makefile_options_dialog_layout.h"

#include "gui/dialog_layout.h"

// A label and the edit after it differ by 448 in their ids: label 100 precedes edit 548, label 107
// precedes edit 555.
MakefileOptionsDialogLayout::MakefileOptionsDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText100(this, ResId(100)),
      edit548(this, ResId(548)),
      fixedText101(this, ResId(101)),
      edit549(this, ResId(549)),
      fixedText102(this, ResId(102)),
      edit550(this, ResId(550)),
      fixedText103(this, ResId(103)),
      edit551(this, ResId(551)),
      fixedText104(this, ResId(104)),
      edit552(this, ResId(552)),
      fixedText105(this, ResId(105)),
      edit553(this, ResId(553)),
      fixedText106(this, ResId(106)),
      edit554(this, ResId(554)),
      fixedText107(this, ResId(107)),
      edit555(this, ResId(555)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox108(this, ResId(108)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
