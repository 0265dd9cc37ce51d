// The controls of the modal dialog "New Settings for \"Contents\"" (dialog resource 9106).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// The controls are value members, so they are destroyed in reverse order of declaration before the
// DialogBase part goes.
class ContentsSettingsDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 9106;
    explicit ContentsSettingsDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                          bool freeResource = true);

protected:
    FixedText fixedText1;
    // Carries the same trailing 1 as fixedText1 and okButton1; only the kind differs.
    Edit edit1;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
};
