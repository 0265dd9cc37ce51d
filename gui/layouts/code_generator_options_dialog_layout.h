// The controls of the modal dialog "Code generator options" (dialog resource 304).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Gives a derived dialog four check boxes to set before it is shown and to read afterwards; this
// class does neither. The numbers in the member names are the resource ids, so renumbering a
// control means changing both.
class CodeGeneratorOptionsDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 304;
    explicit CodeGeneratorOptionsDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                              bool freeResource = true);

protected:
    CheckBox checkBox409;
    CheckBox checkBox403;
    CheckBox checkBox404;
    CheckBox checkBox8995;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox105;
};
