/*
 * Constructs the dialog base, then one member per control number with the dialog as parent, and
 * finishes the layout.
 */
#include "gui/layouts/container_class_dialog_layout.h"

#include "gui/dialog_layout.h"

ContainerClassDialogLayout::ContainerClassDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      edit499(this, ResId(499)),
      fixedText333(this, ResId(333)),
      objectComboBox484(this, ResId(484)),
      checkBox432(this, ResId(432)),
      checkBox426(this, ResId(426)),
      objectListBox7901(this, ResId(7901)),
      groupBox101(this, ResId(101)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      pushButton7902(this, ResId(7902)),
      helpButton324(this, ResId(324)) {
    // The call stands in the body because the base class and the control members are all
    // constructed by then.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
