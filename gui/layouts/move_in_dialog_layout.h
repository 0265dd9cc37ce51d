// The controls of the modal dialog "Move in" (dialog resource 8040).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Holds the controls by value for a derived dialog, which can use them from its own constructor
// body on, since this base part is complete by then.
class MoveInDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 8040;
    explicit MoveInDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                bool freeResource = true);

protected:
    RadioButton radioButton8031;
    RadioButton radioButton8032;
    ObjectListBox objectListBox7901;
    ObjectMultiListBox objectMultiListBox524;
    Edit edit508;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    // The group boxes are numbered from 1 separately from the buttons, so groupBox1 and okButton1
    // share id 1 yet are different controls.
    GroupBox groupBox1;
    GroupBox groupBox2;
    GroupBox groupBox3;
    GroupBox groupBox4;
};
