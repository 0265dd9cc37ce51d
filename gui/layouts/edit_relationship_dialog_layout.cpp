/*
 * Builds the control objects of a modeless dialog from numbered resources: the base class gets the
 * dialog's resource, then each member gets the dialog as its parent and a number of its own. One
 * closing call hands the filled dialog to FinishDialogLayout.
 */
#include "gui/layouts/edit_relationship_dialog_layout.h"

#include "gui/dialog_layout.h"

// Members are built in the order the class declares them, whatever order this list has, so a new
// control should go into both places alike. Passing this as the parent works because the base
// class is already constructed.
EditRelationshipDialogLayout::EditRelationshipDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText333(this, ResId(333)),
      edit812(this, ResId(812)),
      fixedText334(this, ResId(334)),
      edit813(this, ResId(813)),
      fixedText1(this, ResId(1)),
      objectComboBox840(this, ResId(840)),
      fixedText3(this, ResId(3)),
      fixedText5(this, ResId(5)),
      objectComboBox793(this, ResId(793)),
      fixedText6(this, ResId(6)),
      objectComboBox864(this, ResId(864)),
      checkBox8600(this, ResId(8600)),
      pushButton488(this, ResId(488)),
      fixedText2(this, ResId(2)),
      objectComboBox841(this, ResId(841)),
      fixedText4(this, ResId(4)),
      fixedText7(this, ResId(7)),
      objectComboBox794(this, ResId(794)),
      fixedText8(this, ResId(8)),
      objectComboBox865(this, ResId(865)),
      checkBox8601(this, ResId(8601)),
      pushButton999(this, ResId(999)),
      radioButton834(this, ResId(834)),
      radioButton835(this, ResId(835)),
      radioButton836(this, ResId(836)),
      editorControl481(this, ResId(481)),
      editorButton837(this, ResId(837)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)),
      groupBox109(this, ResId(109)),
      groupBox112(this, ResId(112)),
      groupBox113(this, ResId(113)),
      groupBox346(this, ResId(346)) {
    // Belongs in the body: only here do all the controls exist.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
