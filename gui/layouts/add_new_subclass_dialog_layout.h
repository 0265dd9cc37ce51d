// The controls of the modal dialog "Add new subclass" (dialog resource 298).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Gives a derived dialog an edit field for text, two check boxes and three radio buttons. Check
// box and radio button ids match those of AddExistingSubclassDialogLayout, but each class loads
// its own controls under its own resource number, 298 here and 297 there.
class AddNewSubclassDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 298;
    explicit AddNewSubclassDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                        bool freeResource = true);

protected:
    Edit edit484;
    CheckBox checkBox494;
    CheckBox checkBox596;
    RadioButton radioButton640;
    RadioButton radioButton8817;
    RadioButton radioButton641;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox105;
    GroupBox groupBox345;
};
