/*
 * Constructs the radio buttons, the two list boxes, the buttons and the group boxes, then finishes
 * the layout.
 */
#include "gui/layouts/edit_access_dialog_layout.h"

#include "gui/dialog_layout.h"

// The controls get this dialog as parent while it is still under construction, which works because
// the base class is initialized before them.
EditAccessDialogLayout::EditAccessDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      radioButton644(this, ResId(644)),
      radioButton645(this, ResId(645)),
      radioButton646(this, ResId(646)),
      radioButton647(this, ResId(647)),
      objectListBox465(this, ResId(465)),
      objectMultiListBox539(this, ResId(539)),
      okButton1(this, ResId(1)),
      pushButton463(this, ResId(463)),
      pushButton464(this, ResId(464)),
      pushButton475(this, ResId(475)),
      helpButton324(this, ResId(324)),
      groupBox345(this, ResId(345)),
      groupBox346(this, ResId(346)),
      groupBox347(this, ResId(347)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
