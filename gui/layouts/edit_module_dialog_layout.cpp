/*
 * Builds a modeless dialog with edit fields, check boxes, a drag outline list and a long row of
 * buttons, twenty-two controls in all. The constructor fills in no module data; it binds the
 * controls and lets FinishDialogLayout complete the dialog.
 */
#include "gui/layouts/edit_module_dialog_layout.h"

#include "gui/dialog_layout.h"

EditModuleDialogLayout::EditModuleDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      edit508(this, ResId(508)),
      fixedText2(this, ResId(2)),
      edit502(this, ResId(502)),
      checkBox452(this, ResId(452)),
      checkBox410(this, ResId(410)),
      fixedText3(this, ResId(3)),
      edit7915(this, ResId(7915)),
      dragOutlineList524(this, ResId(524)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      pushButton507(this, ResId(507)),
      pushButton420(this, ResId(420)),
      pushButton7916(this, ResId(7916)),
      pushButton7917(this, ResId(7917)),
      pushButton525(this, ResId(525)),
      menuButton604(this, ResId(604)),
      pushButton514(this, ResId(514)),
      pushButton614(this, ResId(614)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)),
      groupBox2(this, ResId(2)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
