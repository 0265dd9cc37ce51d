// The controls of the modal dialog without a title of its own (dialog resource 284).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

class UserGroupListDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 284;
    explicit UserGroupListDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                       bool freeResource = true);

protected:
    ObjectListBox objectListBox524;
    OKButton okButton1;
    PushButton pushButton513;
    PushButton pushButton525;
    PushButton pushButton514;
    HelpButton helpButton324;
    GroupBox groupBox345;
};
