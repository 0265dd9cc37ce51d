/*
 * Constructs the outline list, the push buttons, the help button and the group box on the dialog,
 * then finishes the layout under the class's own resource number.
 */
#include "gui/layouts/container_classes_dialog_layout.h"

#include "gui/dialog_layout.h"

ContainerClassesDialogLayout::ContainerClassesDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      dragOutlineList428(this, ResId(428)),
      pushButton430(this, ResId(430)),
      pushButton604(this, ResId(604)),
      pushButton525(this, ResId(525)),
      pushButton514(this, ResId(514)),
      helpButton324(this, ResId(324)),
      groupBox101(this, ResId(101)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
