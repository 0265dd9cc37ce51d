// The controls of the modal dialog "Edit access" (dialog resource 303).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Offers an OKButton but no CancelButton; the other buttons besides help are plain PushButton
// members.
class EditAccessDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 303;
    explicit EditAccessDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                    bool freeResource = true);

protected:
    RadioButton radioButton644;
    RadioButton radioButton645;
    RadioButton radioButton646;
    RadioButton radioButton647;
    ObjectListBox objectListBox465;
    // An ObjectMultiListBox, unlike objectListBox465, so the two members have different types and
    // code written for one need not fit the other.
    ObjectMultiListBox objectMultiListBox539;
    OKButton okButton1;
    PushButton pushButton463;
    PushButton pushButton464;
    PushButton pushButton475;
    HelpButton helpButton324;
    GroupBox groupBox345;
    GroupBox groupBox346;
    GroupBox groupBox347;
};
