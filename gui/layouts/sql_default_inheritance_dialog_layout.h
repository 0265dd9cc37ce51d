// The controls of the modal dialog "Default inheritance mode" (dialog resource 9010).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Carries the dialog's controls as protected value members, so a derived class reads and sets them
// without a lookup by id.
class SqlDefaultInheritanceDialogLayout : public DialogBase {
public:
    // Serves twice: in the default resource to load, and as the id the constructor hands to
    // FinishDialogLayout.
    static constexpr uint16_t ResourceId = 9010;
    explicit SqlDefaultInheritanceDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                               bool freeResource = true);

protected:
    CheckBox checkBox494;
    RadioButton radioButton640;
    RadioButton radioButton8817;
    RadioButton radioButton641;
    CheckBox checkBox9011;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox343;
    GroupBox groupBox1;
};
