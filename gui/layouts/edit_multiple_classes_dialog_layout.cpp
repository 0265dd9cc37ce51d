/*
 * Builds a modal dialog with one multiple selection list, three single lists and a tri-state box,
 * then finishes the layout.
 */
#include "gui/layouts/edit_multiple_classes_dialog_layout.h"

#include "gui/dialog_layout.h"

EditMultipleClassesDialogLayout::EditMultipleClassesDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      objectMultiListBox603(this, ResId(603)),
      objectListBox586(this, ResId(586)),
      triStateBox587(this, ResId(587)),
      fixedText1(this, ResId(1)),
      objectListBox416(this, ResId(416)),
      fixedText2(this, ResId(2)),
      objectListBox7904(this, ResId(7904)),
      pushButton463(this, ResId(463)),
      pushButton475(this, ResId(475)),
      okButton1(this, ResId(1)),
      helpButton324(this, ResId(324)),
      groupBox345(this, ResId(345)),
      groupBox346(this, ResId(346)) {
    // The call comes after the thirteen controls are constructed and before a derived
    // constructor's body runs.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
