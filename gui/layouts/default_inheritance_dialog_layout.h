// The controls of the modal dialog "Default inheritance mode" (dialog resource 300).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Construction follows the order of the members below, whatever the order of the constructor's
// initializer list.
class DefaultInheritanceDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 300;
    explicit DefaultInheritanceDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                            bool freeResource = true);

protected:
    CheckBox checkBox494;
    RadioButton radioButton640;
    // Number 8817 lies outside 640 to 641, so code that walks a numeric range of radio buttons
    // would miss this one.
    RadioButton radioButton8817;
    RadioButton radioButton641;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox343;
};
