/*
 * Brings up the import window by constructing the base, then the file list, options and buttons,
 * and finally running the shared finishing step.
 */
#include "gui/layouts/select_import_files_dialog_layout.h"

#include "gui/dialog_layout.h"

SelectImportFilesDialogLayout::SelectImportFilesDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      dragOutlineList7892(this, ResId(7892)),
      edit546(this, ResId(546)),
      radioButton624(this, ResId(624)),
      radioButton625(this, ResId(625)),
      radioButton626(this, ResId(626)),
      checkBox466(this, ResId(466)),
      checkBox402(this, ResId(402)),
      checkBox1385(this, ResId(1385)),
      fixedText332(this, ResId(332)),
      groupBox346(this, ResId(346)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      pushButton513(this, ResId(513)),
      pushButton7891(this, ResId(7891)),
      pushButton7902(this, ResId(7902)),
      pushButton8813(this, ResId(8813)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)) {
    // By now the controls are constructed but a derived class is not, so virtual calls made from
    // here would not reach its overrides.
    FinishDialogLayout(*this, ResourceId, freeResource);
}
