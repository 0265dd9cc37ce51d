/*
 * Sets up the controls of a modeless dialog as children of the dialog object, then passes the
 * whole to FinishDialogLayout.
 */
#include "gui/layouts/edit_response_table_dialog_layout.h"

#include "gui/dialog_layout.h"

EditResponseTableDialogLayout::EditResponseTableDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      checkBox8904(this, ResId(8904)),
      edit496(this, ResId(496)),
      fixedText106(this, ResId(106)),
      editorControl497(this, ResId(497)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      editorButton532(this, ResId(532)),
      pushButton420(this, ResId(420)),
      helpButton324(this, ResId(324)),
      groupBox107(this, ResId(107)),
      groupBox1(this, ResId(1)) {
    // Runs last because a constructor body starts only after all members are built.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
