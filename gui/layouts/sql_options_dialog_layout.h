// The controls of the modal dialog "SQL options" (dialog resource 9029).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Stores the dialog's controls by value for a derived class to use; the class itself adds no
// behaviour to them.
class SqlOptionsDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 9029;
    explicit SqlOptionsDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                    bool freeResource = true);

protected:
    FixedText fixedText332;
    Edit edit502;
    RadioButton radioButton9090;
    RadioButton radioButton9091;
    OKButton okButton1;
    CancelButton cancelButton2;
    // The constructor attaches no click handler to this plain push button, so a derived class that
    // needs one has to set it.
    PushButton pushButton9022;
    HelpButton helpButton324;
    GroupBox groupBox101;
};
