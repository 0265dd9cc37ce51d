/*
 * Constructs a ModalDialog with its check boxes and the OK, Cancel and help buttons, then finishes
 * the layout for resource 309.
 */
#include "gui/layouts/documentation_contents_dialog_layout.h"

#include "gui/dialog_layout.h"

// checkBox1 is listed last because it is declared last; members are initialized in declaration
// order, and a list in another order would only mislead.
DocumentationContentsDialogLayout::DocumentationContentsDialogLayout(Window* parent, const ResId& resId,
                                                                     bool freeResource)
    : ModalDialog(parent, resId),
      checkBox567(this, ResId(567)),
      checkBox573(this, ResId(573)),
      checkBox569(this, ResId(569)),
      checkBox392(this, ResId(392)),
      checkBox393(this, ResId(393)),
      checkBox394(this, ResId(394)),
      checkBox395(this, ResId(395)),
      checkBox570(this, ResId(570)),
      checkBox571(this, ResId(571)),
      checkBox572(this, ResId(572)),
      checkBox576(this, ResId(576)),
      checkBox8964(this, ResId(8964)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      checkBox1(this, ResId(1)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
