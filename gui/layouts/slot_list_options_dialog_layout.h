// The controls of the modal dialog "Edit slotlist options" (dialog resource 263).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Holds the controls of one modal dialog as protected value members, so a derived dialog class
// reaches them directly and none needs a separate delete. The constructor's defaults select the
// dialog's own resource, leaving the parent as the one required argument.
class SlotListOptionsDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 263;
    explicit SlotListOptionsDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                         bool freeResource = true);

protected:
    // Declaration order is construction order in C++, whatever the order of an initializer list,
    // and destruction runs in reverse before the DialogBase part goes.
    CheckBox checkBox434;
    CheckBox checkBox435;
    CheckBox checkBox8948;
    CheckBox checkBox8949;
    CheckBox checkBox8950;
    CheckBox checkBox444;
    CheckBox checkBox436;
    CheckBox checkBox437;
    CheckBox checkBox438;
    RadioButton radioButton439;
    RadioButton radioButton440;
    RadioButton radioButton441;
    RadioButton radioButton442;
    RadioButton radioButton443;
    RadioButton radioButton617;
    RadioButton radioButton618;
    RadioButton radioButton619;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox101;
    GroupBox groupBox108;
    GroupBox groupBox117;
};
