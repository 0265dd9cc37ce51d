// The controls of the modal dialog "Edit makefile options" (dialog resource 292).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// A derived dialog inherits eight label and edit pairs, ready to use once this constructor has
// returned. The edits carry no meaning here beyond their ids, so the derived class has to know
// which id holds which option.
class MakefileOptionsDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 292;
    explicit MakefileOptionsDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                         bool freeResource = true);

protected:
    // Declaration order is construction order, so keep it in step with the constructor's
    // initializer list when adding a pair.
    FixedText fixedText100;
    Edit edit548;
    FixedText fixedText101;
    Edit edit549;
    FixedText fixedText102;
    Edit edit550;
    FixedText fixedText103;
    Edit edit551;
    FixedText fixedText104;
    Edit edit552;
    FixedText fixedText105;
    Edit edit553;
    FixedText fixedText106;
    Edit edit554;
    FixedText fixedText107;
    Edit edit555;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox108;
};
