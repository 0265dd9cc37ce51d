// The controls of the modal dialog "Add existing subclass" (dialog resource 297).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Holds the controls for a derived dialog to fill and read. They are constructed in the order
// declared here, whatever the initializer list says, so a new control must go to the same place in
// both. No two of them share an id.
class AddExistingSubclassDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 297;
    explicit AddExistingSubclassDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                             bool freeResource = true);

protected:
    ObjectMultiListBox objectMultiListBox483;
    CheckBox checkBox494;
    CheckBox checkBox596;
    RadioButton radioButton640;
    RadioButton radioButton8817;
    RadioButton radioButton641;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox106;
    GroupBox groupBox345;
};
