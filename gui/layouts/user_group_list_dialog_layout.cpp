/*
 * Assembles the modal dialog from its resource and those of its controls, which become its
 * children.
 */
#include "gui/layouts/user_group_list_dialog_layout.h"

#include "gui/dialog_layout.h"

UserGroupListDialogLayout::UserGroupListDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      objectListBox524(this, ResId(524)),
      okButton1(this, ResId(1)),
      pushButton513(this, ResId(513)),
      pushButton525(this, ResId(525)),
      pushButton514(this, ResId(514)),
      helpButton324(this, ResId(324)),
      groupBox345(this, ResId(345)) {
    // Comes last, since the controls must be constructed before the layout is finished.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
