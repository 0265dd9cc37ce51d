// The layout of the dialog "Edit container class" (modal dialog resource 8951).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Keeps the dialog's controls as protected members, so a derived dialog class can reach them while
// outside code cannot.
class ContainerClassDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 8951;
    explicit ContainerClassDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                        bool freeResource = true);

protected:
    // Shares number 1 with okButton1 in the constructor's list, so the kind in the member name is
    // what tells the two apart.
    FixedText fixedText1;
    Edit edit499;
    FixedText fixedText333;
    ObjectComboBox objectComboBox484;
    CheckBox checkBox432;
    CheckBox checkBox426;
    ObjectListBox objectListBox7901;
    GroupBox groupBox101;
    OKButton okButton1;
    CancelButton cancelButton2;
    PushButton pushButton7902;
    HelpButton helpButton324;
};
