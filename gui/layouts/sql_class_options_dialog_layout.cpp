/*
 * Constructs the dialog base from its resource, then the member controls, then runs the shared
 * finishing step.
 */
#include "gui/layouts/sql_class_options_dialog_layout.h"

#include "gui/dialog_layout.h"

SqlClassOptionsDialogLayout::SqlClassOptionsDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      editorControl8011(this, ResId(8011)),
      okButton1(this, ResId(1)),
      editorButton532(this, ResId(532)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox101(this, ResId(101)) {
    // Has to stay in the body, where the member controls already exist.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
