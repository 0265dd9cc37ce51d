// The controls of the modal dialog "New ObjectBase" (dialog resource 8827).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Gives a derived dialog its buttons, options and object list as protected members. No state is
// kept here about which options are chosen, so that has to be read from the controls themselves.
class NewObjectBaseDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 8827;
    explicit NewObjectBaseDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                       bool freeResource = true);

protected:
    FixedText fixedText502;
    PushButton pushButton3;
    ObjectListBox objectListBox9110;
    // The radio button ids are not in numeric order: 8830 and 9030 come first, and 8826 stands
    // between 8822 and 8823. Follow the declaration order, not the numbers, when editing the
    // initializer list.
    RadioButton radioButton8830;
    RadioButton radioButton9030;
    RadioButton radioButton8821;
    RadioButton radioButton8822;
    RadioButton radioButton8826;
    RadioButton radioButton8823;
    RadioButton radioButton8824;
    CheckBox checkBox8831;
    CheckBox checkBox8833;
    PushButton pushButton8834;
    PushButton pushButton408;
    PushButton pushButton8835;
    PushButton pushButton414;
    PushButton pushButton8836;
    CheckBox checkBox8837;
    CheckBox checkBox8838;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox1;
    GroupBox groupBox2;
    GroupBox groupBox3;
    GroupBox groupBox4;
    GroupBox groupBox5;
    GroupBox groupBox6;
};
