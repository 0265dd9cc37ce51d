/*
 * Constructs a modeless dialog with two outline lists, an editor control and its buttons, all as
 * children of the dialog, and closes with FinishDialogLayout.
 */
#include "gui/layouts/edit_view_dialog_layout.h"

#include "gui/dialog_layout.h"

// groupBox1 stands in the middle of the list because the class declares it there; moving it here
// alone would not change the construction order.
EditViewDialogLayout::EditViewDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      edit508(this, ResId(508)),
      fixedText2(this, ResId(2)),
      editorControl481(this, ResId(481)),
      editorButton532(this, ResId(532)),
      checkBox608(this, ResId(608)),
      fixedText606(this, ResId(606)),
      fixedText607(this, ResId(607)),
      groupBox1(this, ResId(1)),
      fixedText3(this, ResId(3)),
      dragOutlineList603(this, ResId(603)),
      fixedText4(this, ResId(4)),
      dragOutlineList8969(this, ResId(8969)),
      pushButton8970(this, ResId(8970)),
      pushButton513(this, ResId(513)),
      pushButton7891(this, ResId(7891)),
      pushButton8971(this, ResId(8971)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
