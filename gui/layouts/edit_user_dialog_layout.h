// The controls of the modal dialog "Edit user" (dialog resource 282).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Texts and input controls alternate from fixedText108 to objectListBox523, so a new labelled
// field fits in as a pair.
class EditUserDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 282;
    // explicit keeps a bare Window pointer from turning into a dialog by implicit conversion,
    // which would otherwise be possible as both later parameters have defaults.
    explicit EditUserDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                  bool freeResource = true);

protected:
    FixedText fixedText108;
    Edit edit508;
    FixedText fixedText109;
    Edit edit518;
    FixedText fixedText110;
    Edit edit516;
    FixedText fixedText111;
    ObjectListBox objectListBox523;
    CheckBox checkBox519;
    CheckBox checkBox520;
    CheckBox checkBox521;
    CheckBox checkBox522;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox112;
};
