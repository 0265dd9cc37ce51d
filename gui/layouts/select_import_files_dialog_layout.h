// The controls of the modal dialog "Select files to import" (dialog resource 7890).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/drag_outline_list.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Gives a derived dialog the outline list of files plus the options that apply to an import. The
// class stores neither the selected files nor the options, so both have to be taken from the
// controls.
class SelectImportFilesDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 7890;
    explicit SelectImportFilesDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                           bool freeResource = true);

protected:
    DragOutlineList dragOutlineList7892;
    Edit edit546;
    RadioButton radioButton624;
    RadioButton radioButton625;
    RadioButton radioButton626;
    CheckBox checkBox466;
    CheckBox checkBox402;
    CheckBox checkBox1385;
    FixedText fixedText332;
    // This group box is declared in the middle, while groupBox1 comes last; the initializer list
    // keeps the same order.
    GroupBox groupBox346;
    OKButton okButton1;
    CancelButton cancelButton2;
    PushButton pushButton513;
    PushButton pushButton7891;
    PushButton pushButton7902;
    PushButton pushButton8813;
    HelpButton helpButton324;
    GroupBox groupBox1;
};
