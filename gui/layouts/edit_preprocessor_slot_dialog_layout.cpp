/*
 * Builds a modeless dialog with a label, an editor control, an editor button, the standard buttons
 * and a group box, then finishes it.
 */
#include "gui/layouts/edit_preprocessor_slot_dialog_layout.h"

#include "gui/dialog_layout.h"

// The label, okButton1 and groupBox1 are all built with number 1.
EditPreprocessorSlotDialogLayout::EditPreprocessorSlotDialogLayout(Window* parent, const ResId& resId,
                                                                   bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      editorControl8011(this, ResId(8011)),
      editorButton532(this, ResId(532)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
