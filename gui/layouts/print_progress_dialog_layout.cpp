/*
 * Builds the modeless progress window with its text fields and one Cancel button, then finishes
 * the layout.
 */
#include "gui/layouts/print_progress_dialog_layout.h"

#include "gui/dialog_layout.h"

// Texts 1391 to 1394 each follow a text with a low id: 334, 335, 333 and 336, in that order.
PrintProgressDialogLayout::PrintProgressDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText332(this, ResId(332)),
      fixedText334(this, ResId(334)),
      fixedText1391(this, ResId(1391)),
      fixedText335(this, ResId(335)),
      fixedText1392(this, ResId(1392)),
      fixedText333(this, ResId(333)),
      fixedText1393(this, ResId(1393)),
      fixedText336(this, ResId(336)),
      fixedText1394(this, ResId(1394)),
      cancelButton2(this, ResId(2)),
      groupBox345(this, ResId(345)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
