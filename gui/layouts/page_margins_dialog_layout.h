// The controls of the modal dialog "Page margins" (dialog resource 9104).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// A derived dialog gets four edits and has to convert their text to margins itself, because this
// class keeps no numeric values.
class PageMarginsDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 9104;
    explicit PageMarginsDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                     bool freeResource = true);

protected:
    // The labels are declared as a block before the edits, and the constructor lists them in the
    // same way.
    FixedText fixedText1;
    FixedText fixedText2;
    FixedText fixedText3;
    FixedText fixedText4;
    Edit edit1;
    Edit edit2;
    Edit edit3;
    Edit edit4;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox1;
};
