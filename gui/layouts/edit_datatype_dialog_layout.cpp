/*
 * Assembles a modeless dialog of twenty-five controls, each bound to the resource number that ends
 * its member name. The base comes first, then the members in their declared order, and
 * FinishDialogLayout runs last.
 */
#include "gui/layouts/edit_datatype_dialog_layout.h"

#include "gui/dialog_layout.h"

EditDatatypeDialogLayout::EditDatatypeDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      objectComboBox509(this, ResId(509)),
      fixedText100(this, ResId(100)),
      edit508(this, ResId(508)),
      checkBox593(this, ResId(593)),
      pushButton7902(this, ResId(7902)),
      fixedText1(this, ResId(1)),
      objectListBox7901(this, ResId(7901)),
      radioButton634(this, ResId(634)),
      radioButton635(this, ResId(635)),
      editorControl510(this, ResId(510)),
      fixedText106(this, ResId(106)),
      editorButton8820(this, ResId(8820)),
      pushButton614(this, ResId(614)),
      editorControl481(this, ResId(481)),
      fixedText527(this, ResId(527)),
      fixedText528(this, ResId(528)),
      editorButton532(this, ResId(532)),
      pushButton507(this, ResId(507)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox102(this, ResId(102)),
      groupBox103(this, ResId(103)),
      groupBox107(this, ResId(107)),
      groupBox105(this, ResId(105)) {
    // Runs before the body of a derived class's constructor, so it can't see anything set up
    // there.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
