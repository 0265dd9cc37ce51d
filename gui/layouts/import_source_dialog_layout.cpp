/*
 * Composes a modeless dialog of three list boxes, texts, group boxes and a cancel button, then
 * calls the shared layout step.
 */
#include "gui/layouts/import_source_dialog_layout.h"

#include "gui/dialog_layout.h"

// objectListBox545 comes before objectListBox544, following the class.
ImportSourceDialogLayout::ImportSourceDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      objectListBox543(this, ResId(543)),
      objectListBox545(this, ResId(545)),
      objectListBox544(this, ResId(544)),
      cancelButton2(this, ResId(2)),
      fixedText1386(this, ResId(1386)),
      fixedText1387(this, ResId(1387)),
      groupBox345(this, ResId(345)),
      groupBox346(this, ResId(346)),
      groupBox347(this, ResId(347)),
      groupBox348(this, ResId(348)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
