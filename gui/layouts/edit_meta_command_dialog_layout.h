// The controls of the modeless dialog "Edit meta command" (dialog resource 8020).
#pragma once

#include <cstdint>

#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Each choice is a separate RadioButton member, with no array or index over them, so a derived
// class has to test them one by one.
class EditMetaCommandDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 8020;
    explicit EditMetaCommandDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                         bool freeResource = true);

protected:
    RadioButton radioButton8021;
    RadioButton radioButton8022;
    RadioButton radioButton8023;
    // The numbers aren't consecutive: 8023 is followed by 8818 and 8901, so they can't be computed
    // from a base value.
    RadioButton radioButton8818;
    RadioButton radioButton8901;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox1;
};
