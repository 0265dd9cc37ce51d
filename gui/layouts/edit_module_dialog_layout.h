// The controls of the modeless dialog "Edit module" (dialog resource 7911).
#pragma once

#include <cstdint>

#include "gui/drag_outline_list.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Next to nine plain push buttons counting OK, Cancel and Help would mislead: those have their own
// types, as does menuButton604. Keep the declared type when moving a button, since a number such
// as 1 or 2 is also used by labels and group boxes.
class EditModuleDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 7911;
    explicit EditModuleDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                    bool freeResource = true);

protected:
    FixedText fixedText1;
    Edit edit508;
    FixedText fixedText2;
    Edit edit502;
    CheckBox checkBox452;
    CheckBox checkBox410;
    FixedText fixedText3;
    Edit edit7915;
    DragOutlineList dragOutlineList524;
    OKButton okButton1;
    CancelButton cancelButton2;
    PushButton pushButton507;
    PushButton pushButton420;
    PushButton pushButton7916;
    PushButton pushButton7917;
    PushButton pushButton525;
    MenuButton menuButton604;
    PushButton pushButton514;
    PushButton pushButton614;
    HelpButton helpButton324;
    GroupBox groupBox1;
    GroupBox groupBox2;
};
