/*
 * Creates the modal dialog and its controls from resources, with the dialog as parent, and then
 * completes the layout.
 */
#include "gui/layouts/sql_options_dialog_layout.h"

#include "gui/dialog_layout.h"

SqlOptionsDialogLayout::SqlOptionsDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText332(this, ResId(332)),
      edit502(this, ResId(502)),
      radioButton9090(this, ResId(9090)),
      radioButton9091(this, ResId(9091)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      pushButton9022(this, ResId(9022)),
      helpButton324(this, ResId(324)),
      groupBox101(this, ResId(101)) {
    // Placed after the initializers so that the call finds the whole set of controls constructed.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
