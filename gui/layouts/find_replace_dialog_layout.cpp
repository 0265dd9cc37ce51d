/*
 * Initializes the controls of a modal dialog, among them two combo boxes, a list and three group
 * boxes, as children of the dialog, and ends with the common layout call.
 */
#include "gui/layouts/find_replace_dialog_layout.h"

#include "gui/dialog_layout.h"

// Numbers repeat across control types: 1 and 2 each go to a text, a button and a group box.
FindReplaceDialogLayout::FindReplaceDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      objectComboBox8701(this, ResId(8701)),
      fixedText2(this, ResId(2)),
      objectComboBox8702(this, ResId(8702)),
      checkBox8703(this, ResId(8703)),
      checkBox8704(this, ResId(8704)),
      checkBox8705(this, ResId(8705)),
      checkBox8706(this, ResId(8706)),
      radioButton8707(this, ResId(8707)),
      radioButton569(this, ResId(569)),
      pushButton592(this, ResId(592)),
      objectMultiListBox524(this, ResId(524)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)),
      groupBox2(this, ResId(2)),
      groupBox3(this, ResId(3)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
