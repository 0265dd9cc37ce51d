/*
 * Loads the controls by id, the two radio buttons after the closing buttons as the members are
 * declared, then finishes the layout.
 */
#include "gui/layouts/backup_files_dialog_layout.h"

#include "gui/dialog_layout.h"

BackupFilesDialogLayout::BackupFilesDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText333(this, ResId(333)),
      edit1(this, ResId(1)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      radioButton1(this, ResId(1)),
      radioButton2(this, ResId(2)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
