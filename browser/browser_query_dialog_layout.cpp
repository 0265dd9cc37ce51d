/*
 * Builds the dialog base and its controls from resource ids, then passes the dialog to
 * FinishDialogLayout; reacting to the user is left to the derived class.
 */
#include "browser/browser_query_dialog_layout.h"

#include "gui/dialog_layout.h"

// Ids repeat across control types: 1 serves groupBox1, fixedText1 and okButton1, so a number
// identifies a control only together with its type.
BrowserQueryDialogLayout::BrowserQueryDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      groupBox1(this, ResId(1)),
      fixedText1(this, ResId(1)),
      objectComboBox8011(this, ResId(8011)),
      checkBox8705(this, ResId(8705)),
      checkBox8706(this, ResId(8706)),
      radioButton9113(this, ResId(9113)),
      radioButton9114(this, ResId(9114)),
      groupBox2(this, ResId(2)),
      radioButton9115(this, ResId(9115)),
      radioButton9117(this, ResId(9117)),
      objectListBox603(this, ResId(603)),
      checkBox9118(this, ResId(9118)),
      checkBox9119(this, ResId(9119)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
