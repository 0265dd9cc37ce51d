// The controls of the modal dialog "Editor options" (dialog resource 264).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// The control objects live inside the dialog object, and derived classes may use them.
class EditorOptionsDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 264;
    // A caller who wants to set freeResource must also spell out resId, since arguments can be
    // left out only from the right.
    explicit EditorOptionsDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                       bool freeResource = true);

protected:
    RadioButton radioButton642;
    RadioButton radioButton643;
    FixedText fixedText103;
    Edit edit600;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox104;
};
