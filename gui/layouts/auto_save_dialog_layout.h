// The controls of the modal dialog "Automatic save" (dialog resource 8966).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Holds two radio buttons, a check box and two spin fields with their texts for a derived dialog.
// No limits or values are set here, so they must come from the resource or the derived class.
class AutoSaveDialogLayout : public DialogBase {
public:
    // Used twice: as the default resId, and directly by the constructor when it finishes the
    // layout.
    static constexpr uint16_t ResourceId = 8966;
    explicit AutoSaveDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                  bool freeResource = true);

protected:
    RadioButton radioButton1;
    RadioButton radioButton2;
    FixedText fixedText1;
    SpinField spinField1;
    FixedText fixedText2;
    CheckBox checkBox8704;
    FixedText fixedText3;
    SpinField spinField8994;
    FixedText fixedText4;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox346;
};
