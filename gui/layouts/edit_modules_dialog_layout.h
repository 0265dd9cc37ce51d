// The controls of the modeless dialog "Edit modules" (dialog resource 293).
#pragma once

#include <cstdint>

#include "gui/modeless_dialog.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Has neither an OK nor a Cancel member; Help is the only standard button. A derived class can't
// rely on okButton1 or cancelButton2 here.
class EditModulesDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 293;
    explicit EditModulesDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                     bool freeResource = true);

protected:
    // Number 416 is a multiple selection list here, but a plain ObjectListBox in
    // EditMultipleClassesDialogLayout.
    ObjectMultiListBox objectMultiListBox416;
    PushButton pushButton430;
    PushButton pushButton415;
    PushButton pushButton525;
    PushButton pushButton514;
    PushButton pushButton8815;
    CheckBox checkBox8001;
    CheckBox checkBox452;
    CheckBox checkBox451;
    HelpButton helpButton324;
    GroupBox groupBox347;
    GroupBox groupBox346;
};
