// The controls of the modal dialog "Change grid" (dialog resource 9096).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Gives a derived dialog a check box and two numeric fields. Any link between them, such as
// disabling the fields, has to be added there, since this class sets no handlers. The texts are
// numbered 1 and 2, the fields 9094 and 9095.
class ChangeGridDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 9096;
    explicit ChangeGridDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                    bool freeResource = true);

protected:
    CheckBox checkBox9093;
    FixedText fixedText1;
    NumericField numericField9094;
    FixedText fixedText2;
    NumericField numericField9095;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox1;
};
