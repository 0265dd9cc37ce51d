/*
 * Loads the modal dialog and its controls from resources and finishes the layout. The group box is
 * constructed first here, ahead of the list it shares the dialog with.
 */
#include "gui/layouts/sql_type_conversions_dialog_layout.h"

#include "gui/dialog_layout.h"

SqlTypeConversionsDialogLayout::SqlTypeConversionsDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      groupBox1(this, ResId(1)),
      objectMultiListBox8939(this, ResId(8939)),
      okButton1(this, ResId(1)),
      pushButton415(this, ResId(415)),
      pushButton525(this, ResId(525)),
      pushButton514(this, ResId(514)),
      pushButton507(this, ResId(507)),
      helpButton324(this, ResId(324)) {
    // Runs once the controls exist.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
