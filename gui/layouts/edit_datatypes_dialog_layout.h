// The layout of the dialog "Edit datatypes" (modeless dialog resource 257).
#pragma once

#include <cstdint>

#include "gui/drag_outline_list.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Has an OK button but no Cancel button, so a derived class has no cancelButton2 member to use,
// unlike in most of the neighbouring dialogs.
class EditDatatypesDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 257;
    explicit EditDatatypesDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                       bool freeResource = true);

protected:
    // Declared first, so it is constructed before the buttons and destroyed after them.
    DragOutlineList dragOutlineList515;
    OKButton okButton1;
    PushButton pushButton513;
    PushButton pushButton525;
    PushButton pushButton562;
    PushButton pushButton563;
    PushButton pushButton564;
    PushButton pushButton514;
    HelpButton helpButton324;
    GroupBox groupBox345;
};
