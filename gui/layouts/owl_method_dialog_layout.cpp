/*
 * Creates the modeless window, attaches its text fields, options and buttons by id, and completes
 * the layout last.
 */
#include "gui/layouts/owl_method_dialog_layout.h"

#include "gui/dialog_layout.h"

// Label 105 with edit 496 comes before label 104 with edit 495, so the sequence is not numeric. Id
// 1 is used by both fixedText1 and okButton1.
OwlMethodDialogLayout::OwlMethodDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText105(this, ResId(105)),
      edit496(this, ResId(496)),
      fixedText104(this, ResId(104)),
      edit495(this, ResId(495)),
      fixedText1(this, ResId(1)),
      edit381(this, ResId(381)),
      checkBox8812(this, ResId(8812)),
      edit8811(this, ResId(8811)),
      fixedText106(this, ResId(106)),
      checkBox494(this, ResId(494)),
      checkBox598(this, ResId(598)),
      checkBox597(this, ResId(597)),
      editorControl497(this, ResId(497)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      editorButton532(this, ResId(532)),
      pushButton420(this, ResId(420)),
      helpButton324(this, ResId(324)),
      groupBox107(this, ResId(107)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
