/*
 * Builds a modal dialog around one editor control and its buttons, then hands it to
 * FinishDialogLayout.
 */
#include "gui/layouts/edit_label_dialog_layout.h"

#include "gui/dialog_layout.h"

EditLabelDialogLayout::EditLabelDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      editorControl421(this, ResId(421)),
      fixedText547(this, ResId(547)),
      pushButton429(this, ResId(429)),
      okButton1(this, ResId(1)),
      editorButton532(this, ResId(532)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox101(this, ResId(101)),
      groupBox1(this, ResId(1)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
