// The controls of the modal dialog "About ZUB" (dialog resource 287).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Keeps the controls as protected members, so that a derived dialog can reach them while other
// code cannot. okButton1 and fixedText1 both use id 1: an id tells controls apart only within one
// type.
class AboutDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 287;
    explicit AboutDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                               bool freeResource = true);

protected:
    OKButton okButton1;
    FixedText fixedText102;
    FixedText fixedText104;
    FixedBitmap fixedBitmap872;
    FixedText fixedText1;
    GroupBox groupBox346;
};
