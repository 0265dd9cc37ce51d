/*
 * Assembles a small modal dialog: base first, then eight child controls, then the
 * FinishDialogLayout call.
 */
#include "gui/layouts/edit_sql_conversion_dialog_layout.h"

#include "gui/dialog_layout.h"

// The number 1 goes to a FixedText, the OKButton and a GroupBox, told apart by their classes.
EditSqlConversionDialogLayout::EditSqlConversionDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      edit9027(this, ResId(9027)),
      fixedText2(this, ResId(2)),
      objectComboBox489(this, ResId(489)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
