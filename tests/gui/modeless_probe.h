// An open modeless dialog, for the checks that a modal run keeps the modeless
// dialogs waiting: disabled while it runs, enabled again afterwards.
#pragma once

#include <cstdint>

#include "gui/modeless_dialog.h"

struct ModelessProbe : ModelessDialogBase {
    ModelessProbe() : ModelessDialogBase(nullptr, WB_STDDIALOG) { Show(); }
    int32_t GetModelStamp() override { return 0; }
};
