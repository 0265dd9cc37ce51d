// The controls of the modeless dialog "Edit include" (dialog resource 8000).
#pragma once

#include <cstdint>

#include "gui/modeless_dialog.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Declares the same seven control types and numbers as EditIncludeSlotDialogLayout constructs, yet
// the two are separate classes, so a change to one doesn't reach the other.
class EditIncludeDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 8000;
    explicit EditIncludeDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                     bool freeResource = true);

protected:
    // Shares number 1 with okButton1 and groupBox1.
    FixedText fixedText1;
    ObjectListBox objectListBox7901;
    CheckBox checkBox8001;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox1;
};
