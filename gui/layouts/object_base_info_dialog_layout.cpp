/*
 * Opens the window resource in the base class, attaches the controls by id and completes the
 * layout once they exist.
 */
#include "gui/layouts/object_base_info_dialog_layout.h"

#include "gui/dialog_layout.h"

// An editor control and its button are two ids apart: 579 goes with 581, and 580 with 582.
ObjectBaseInfoDialogLayout::ObjectBaseInfoDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText100(this, ResId(100)),
      edit508(this, ResId(508)),
      fixedText101(this, ResId(101)),
      editorControl579(this, ResId(579)),
      editorButton581(this, ResId(581)),
      fixedText102(this, ResId(102)),
      editorControl580(this, ResId(580)),
      editorButton582(this, ResId(582)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox103(this, ResId(103)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
