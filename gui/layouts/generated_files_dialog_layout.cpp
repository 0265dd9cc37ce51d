/*
 * Constructs a modal dialog with one list box and its buttons and then gives it to
 * FinishDialogLayout.
 */
#include "gui/layouts/generated_files_dialog_layout.h"

#include "gui/dialog_layout.h"

// Five of the seven controls take number 1.
GeneratedFilesDialogLayout::GeneratedFilesDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      objectMultiListBox1(this, ResId(1)),
      groupBox1(this, ResId(1)),
      okButton1(this, ResId(1)),
      pushButton7891(this, ResId(7891)),
      cancelButton1(this, ResId(1)),
      helpButton324(this, ResId(324)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
