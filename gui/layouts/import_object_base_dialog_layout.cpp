/*
 * Equips a modal dialog with its list, check box and buttons, each a child of the dialog, before
 * FinishDialogLayout is called.
 */
#include "gui/layouts/import_object_base_dialog_layout.h"

#include "gui/dialog_layout.h"

ImportObjectBaseDialogLayout::ImportObjectBaseDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText547(this, ResId(547)),
      checkBox466(this, ResId(466)),
      objectMultiListBox556(this, ResId(556)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      pushButton557(this, ResId(557)),
      pushButton558(this, ResId(558)),
      pushButton99(this, ResId(99)),
      helpButton324(this, ResId(324)),
      groupBox426(this, ResId(426)),
      groupBox345(this, ResId(345)) {
    // Any code in a derived class's constructor body runs after this call.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
