// The controls of the modal dialog "Configure Documentation" (dialog resource 9107).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/docu_column_width_editor.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Holds the lists, edit fields, push buttons and column width editor that a derived dialog
// connects. The constructor creates them in declaration order, which is not numeric: pushButton8
// and pushButton9 come before pushButton5 and pushButton6, and pushButton7 is last. Keep that
// order when adding a control, and change the initializer list with it.
class ConfigureDocuDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 9107;
    // A resId given here replaces only the resource the dialog base is built from; the controls
    // keep their fixed ids, so that resource must contain all of them.
    explicit ConfigureDocuDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                       bool freeResource = true);

protected:
    FixedText fixedText341;
    ObjectListBox objectListBox1;
    FixedText fixedText338;
    Edit edit3;
    CheckBox checkBox1;
    CheckBox checkBox2;
    FixedText fixedText333;
    ObjectMultiListBox objectMultiListBox1;
    PushButton pushButton1;
    PushButton pushButton2;
    PushButton pushButton3;
    PushButton pushButton4;
    FixedText fixedText336;
    ObjectMultiListBox objectMultiListBox2;
    FixedText fixedText339;
    FixedText fixedText340;
    PushButton pushButton8;
    PushButton pushButton9;
    FixedText fixedText334;
    PushButton pushButton5;
    PushButton pushButton6;
    FixedText fixedText337;
    Edit edit2;
    DocuColumnWidthEditor docuColumnWidthEditor1;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    FixedText fixedText3;
    PushButton pushButton7;
};
