// The controls of the modeless dialog "Edit inheritance" (dialog resource 9008).
#pragma once

#include <cstdint>

#include "gui/modeless_dialog.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Owns the controls of a modeless dialog by value and exposes them to derived classes, which
// supply the behaviour. The constructor creates the controls and attaches no handlers itself.
class SqlEditInheritanceDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 9008;
    explicit SqlEditInheritanceDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                            bool freeResource = true);

protected:
    FixedText fixedText332;
    FixedText fixedText595;
    FixedText fixedText101;
    FixedText fixedText594;
    // The ids of this check box and the three radio buttons after it also occur in
    // SqlDefaultInheritanceDialogLayout. The two classes share no members, so a change here has to
    // be repeated there if both dialogs should match.
    CheckBox checkBox494;
    RadioButton radioButton640;
    RadioButton radioButton8817;
    RadioButton radioButton641;
    FixedText fixedText100;
    Edit edit433;
    FixedText fixedText1;
    ObjectListBox objectListBox9009;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox102;
    GroupBox groupBox104;
    GroupBox groupBox109;
    GroupBox groupBox1;
};
