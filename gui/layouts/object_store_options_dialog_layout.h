// The layout of the dialog "ObjectStore options" (modal dialog resource 306).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Six label and edit pairs form the body of the dialog. A derived class moves the option values in
// and out of the edits, as nothing here loads or stores them.
class ObjectStoreOptionsDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 306;
    explicit ObjectStoreOptionsDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                            bool freeResource = true);

protected:
    FixedText fixedText332;
    Edit edit385;
    FixedText fixedText333;
    Edit edit386;
    FixedText fixedText334;
    Edit edit387;
    FixedText fixedText335;
    Edit edit388;
    FixedText fixedText336;
    Edit edit389;
    FixedText fixedText337;
    Edit edit390;
    OKButton okButton1;
    CancelButton cancelButton2;
    // An extra button beside OK, Cancel and Help, with its own id rather than a dedicated button
    // type.
    PushButton pushButton507;
    HelpButton helpButton324;
    GroupBox groupBox101;
};
