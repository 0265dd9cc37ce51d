/*
 * Builds the control sets of three modal dialogs from their dialog resources. Each constructor
 * passes the parent and `resId` to DialogBase, creates the controls as members by their resource
 * numbers, and then hands the complete object to FinishDialogLayout. The numbers count per kind of
 * control, so a fixed text, a combo box and a check box of one dialog can all have number 1.
 */
#include "editor/find_dialogs_layout.h"

#include "gui/dialog_layout.h"

// C++ constructs the members in the order the header declares them, whatever the order of this
// list, so keep the two alike.
FindTextDialogLayout::FindTextDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      comboBox1(this, ResId(1)),
      checkBox1(this, ResId(1)),
      checkBox2(this, ResId(2)),
      checkBox3(this, ResId(3)),
      radioButton1(this, ResId(1)),
      radioButton2(this, ResId(2)),
      radioButton3(this, ResId(3)),
      radioButton4(this, ResId(4)),
      radioButton5(this, ResId(5)),
      radioButton6(this, ResId(6)),
      groupBox2(this, ResId(2)),
      groupBox3(this, ResId(3)),
      groupBox5(this, ResId(5)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)) {
    // Called from the body because all the controls exist by then. It gets the class constant, so
    // 4103 is passed even when a caller gives another `resId`.
    FinishDialogLayout(*this, ResourceId, freeResource);
}

ReplaceTextDialogLayout::ReplaceTextDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      comboBox1(this, ResId(1)),
      fixedText2(this, ResId(2)),
      comboBox2(this, ResId(2)),
      checkBox1(this, ResId(1)),
      checkBox2(this, ResId(2)),
      checkBox3(this, ResId(3)),
      checkBox4(this, ResId(4)),
      radioButton2(this, ResId(2)),
      radioButton1(this, ResId(1)),
      radioButton3(this, ResId(3)),
      radioButton4(this, ResId(4)),
      radioButton5(this, ResId(5)),
      radioButton6(this, ResId(6)),
      groupBox3(this, ResId(3)),
      groupBox4(this, ResId(4)),
      groupBox5(this, ResId(5)),
      okButton1(this, ResId(1)),
      pushButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}

// pushButton2 and cancelButton2 both use number 2; their different kinds keep them apart.
ConfirmReplacementDialogLayout::ConfirmReplacementDialogLayout(Window* parent, const ResId& resId,
                                                               bool freeResource)
    : DialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      checkBox1(this, ResId(1)),
      pushButton1(this, ResId(1)),
      pushButton2(this, ResId(2)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
