// The layout of the dialog "Edit class" (modeless dialog resource 259).
#pragma once

#include <cstdint>

#include "gui/modeless_dialog.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Derives from ModelessDialogBase, so unlike a modal dialog it can stay open while other windows
// go on taking input. If a pure virtual method is left open by the base, only a derived class can
// be created.
class EditClassDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 259;
    // The default resource type is RSC_MODELESSDIALOG, in step with the modeless base class,
    // whereas the layouts of modal dialogs pass RSC_MODALDIALOG.
    explicit EditClassDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                   bool freeResource = true);

protected:
    FixedText fixedText2;
    Edit edit508;
    FixedText fixedText3;
    ObjectListBox objectListBox8939;
    FixedText fixedText4;
    ObjectComboBox objectComboBox8935;
    CheckBox checkBox432;
    FixedText fixedText5;
    Edit edit433;
    FixedText fixedText6;
    ObjectListBox objectListBox413;
    FixedText fixedText7;
    ObjectListBox objectListBox7904;
    CheckBox checkBox8001;
    ObjectListBox objectListBox8938;
    GroupBox groupBox347;
    GroupBox groupBox1;
    GroupBox groupBox2;
    GroupBox groupBox3;
    OKButton okButton1;
    CancelButton cancelButton2;
    PushButton pushButton8936;
    PushButton pushButton8834;
    PushButton pushButton9006;
    HelpButton helpButton324;
};
