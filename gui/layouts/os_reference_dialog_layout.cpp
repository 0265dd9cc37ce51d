/*
 * Sets up a modeless dialog from its resource, with a list box, an edit, two combo boxes and an
 * editor control, and then finishes the layout.
 */
#include "gui/layouts/os_reference_dialog_layout.h"

#include "gui/dialog_layout.h"

// The members are constructed in their declaration order in the class, whatever order is written
// here. fixedText1 and okButton1 share id 1.
OsReferenceDialogLayout::OsReferenceDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText101(this, ResId(101)),
      objectListBox477(this, ResId(477)),
      fixedText332(this, ResId(332)),
      edit433(this, ResId(433)),
      fixedText102(this, ResId(102)),
      objectComboBox498(this, ResId(498)),
      checkBox598(this, ResId(598)),
      fixedText103(this, ResId(103)),
      objectComboBox499(this, ResId(499)),
      fixedText1(this, ResId(1)),
      editorControl480(this, ResId(480)),
      checkBox7905(this, ResId(7905)),
      checkBox8607(this, ResId(8607)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox104(this, ResId(104)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
