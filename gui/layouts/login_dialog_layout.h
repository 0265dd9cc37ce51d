// The controls of the modal dialog "Login" (dialog resource 281).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// The controls are protected value members, so a derived dialog reaches them directly and they are
// destroyed together with it.
class LoginDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 281;
    explicit LoginDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                               bool freeResource = true);

protected:
    ObjectComboBox objectComboBox508;
    Edit edit516;
    FixedText fixedText102;
    FixedText fixedText103;
    // Both are plain PushButton members with their own ids, as the class holds no OKButton or
    // CancelButton.
    PushButton pushButton424;
    PushButton pushButton425;
    HelpButton helpButton324;
    GroupBox groupBox346;
};
