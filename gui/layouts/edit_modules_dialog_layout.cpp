/*
 * Builds a modeless dialog around a multiple selection list, with push buttons and check boxes,
 * then passes it to FinishDialogLayout.
 */
#include "gui/layouts/edit_modules_dialog_layout.h"

#include "gui/dialog_layout.h"

EditModulesDialogLayout::EditModulesDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      objectMultiListBox416(this, ResId(416)),
      pushButton430(this, ResId(430)),
      pushButton415(this, ResId(415)),
      pushButton525(this, ResId(525)),
      pushButton514(this, ResId(514)),
      pushButton8815(this, ResId(8815)),
      checkBox8001(this, ResId(8001)),
      checkBox452(this, ResId(452)),
      checkBox451(this, ResId(451)),
      helpButton324(this, ResId(324)),
      groupBox347(this, ResId(347)),
      groupBox346(this, ResId(346)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
