/*
 * Builds a modal dialog whose main part is seven label and edit field pairs, followed by the
 * buttons and three group boxes. FinishDialogLayout runs after all of them are constructed.
 */
#include "gui/layouts/edit_global_filenames_dialog_layout.h"

#include "gui/dialog_layout.h"

EditGlobalFilenamesDialogLayout::EditGlobalFilenamesDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText422(this, ResId(422)),
      edit599(this, ResId(599)),
      fixedText423(this, ResId(423)),
      edit533(this, ResId(533)),
      fixedText340(this, ResId(340)),
      edit512(this, ResId(512)),
      fixedText341(this, ResId(341)),
      edit471(this, ResId(471)),
      fixedText342(this, ResId(342)),
      edit472(this, ResId(472)),
      fixedText337(this, ResId(337)),
      edit473(this, ResId(473)),
      fixedText338(this, ResId(338)),
      edit474(this, ResId(474)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      pushButton507(this, ResId(507)),
      helpButton324(this, ResId(324)),
      groupBox1(this, ResId(1)),
      groupBox2(this, ResId(2)),
      groupBox355(this, ResId(355)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
