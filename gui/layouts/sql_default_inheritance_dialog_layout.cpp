/*
 * Loads the modal dialog and its controls by resource id. The id 1 serves both the OK button and a
 * group box, so it identifies a control only together with its class.
 */
#include "gui/layouts/sql_default_inheritance_dialog_layout.h"

#include "gui/dialog_layout.h"

SqlDefaultInheritanceDialogLayout::SqlDefaultInheritanceDialogLayout(Window* parent, const ResId& resId,
                                                                     bool freeResource)
    : DialogBase(parent, resId),
      checkBox494(this, ResId(494)),
      radioButton640(this, ResId(640)),
      radioButton8817(this, ResId(8817)),
      radioButton641(this, ResId(641)),
      checkBox9011(this, ResId(9011)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox343(this, ResId(343)),
      groupBox1(this, ResId(1)) {
    // Constructors of derived classes have not run yet, so nothing they set up is available to
    // this step.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
