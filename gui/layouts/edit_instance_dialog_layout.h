// The controls of the modeless dialog "Edit instance" (dialog resource 286).
#pragma once

#include <cstdint>

#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// The two list boxes have the same type and differ only by number, 7901 and 7910. These are easy
// to swap, and the compiler wouldn't notice, because both members accept the same constructor
// arguments.
class EditInstanceDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 286;
    explicit EditInstanceDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                      bool freeResource = true);

protected:
    FixedText fixedText100;
    Edit edit500;
    FixedText fixedText1;
    Edit edit433;
    FixedText fixedText109;
    Edit edit496;
    FixedText fixedText104;
    // Number 481 is also used for the editor control in the class info, datatype, default comments
    // and module comment dialogs.
    EditorControl editorControl481;
    FixedText fixedText527;
    FixedText fixedText528;
    FixedText fixedText2;
    ObjectListBox objectListBox7901;
    FixedText fixedText3;
    ObjectListBox objectListBox7910;
    OKButton okButton1;
    CancelButton cancelButton2;
    PushButton pushButton7902;
    HelpButton helpButton324;
    GroupBox groupBox1;
    GroupBox groupBox101;
};
