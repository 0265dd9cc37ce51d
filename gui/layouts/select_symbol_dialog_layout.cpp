/*
 * Builds a small chooser window from its resource and finishes its layout.
 */
#include "gui/layouts/select_symbol_dialog_layout.h"

#include "gui/dialog_layout.h"

// fixedText1 and okButton1 share id 1 but differ in type.
SelectSymbolDialogLayout::SelectSymbolDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      outlineList524(this, ResId(524)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
