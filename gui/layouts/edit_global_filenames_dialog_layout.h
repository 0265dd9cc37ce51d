// The controls of the modal dialog "Edit global filenames" (dialog resource 288).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Each label is declared directly before its edit field, for example fixedText422 before edit599.
// The numbers of a pair are unrelated, so the order of declaration is what shows which two stand
// together.
class EditGlobalFilenamesDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 288;
    explicit EditGlobalFilenamesDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                             bool freeResource = true);

protected:
    FixedText fixedText422;
    Edit edit599;
    FixedText fixedText423;
    Edit edit533;
    FixedText fixedText340;
    Edit edit512;
    FixedText fixedText341;
    Edit edit471;
    FixedText fixedText342;
    Edit edit472;
    // From here the label numbers drop from 342 to 337 while the edit numbers run on from 472 to
    // 473.
    FixedText fixedText337;
    Edit edit473;
    FixedText fixedText338;
    Edit edit474;
    OKButton okButton1;
    CancelButton cancelButton2;
    PushButton pushButton507;
    HelpButton helpButton324;
    GroupBox groupBox1;
    GroupBox groupBox2;
    GroupBox groupBox355;
};
