/*
 * Creates a modal dialog and its controls from resource numbers and hands the result to
 * FinishDialogLayout.
 */
#include "gui/layouts/editor_options_dialog_layout.h"

#include "gui/dialog_layout.h"

EditorOptionsDialogLayout::EditorOptionsDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      radioButton642(this, ResId(642)),
      radioButton643(this, ResId(643)),
      fixedText103(this, ResId(103)),
      edit600(this, ResId(600)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox104(this, ResId(104)) {
    // freeResource plays no part earlier; only this call receives it.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
