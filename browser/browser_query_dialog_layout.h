// The controls of the modal dialog "Query" (dialog resource 9120).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Holds only the controls; BrowserQueryDialog derives from it and adds the handlers and the
// getters.
class BrowserQueryDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 9120;
    // freeResource goes unchanged to FinishDialogLayout, which runs after the controls are
    // constructed.
    explicit BrowserQueryDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                      bool freeResource = true);

protected:
    // The controls are constructed in this declaration order, whatever the order of the
    // constructor's initializer list, so moving a member changes when its control is created.
    GroupBox groupBox1;
    FixedText fixedText1;
    ObjectComboBox objectComboBox8011;
    CheckBox checkBox8705;
    CheckBox checkBox8706;
    RadioButton radioButton9113;
    RadioButton radioButton9114;
    GroupBox groupBox2;
    RadioButton radioButton9115;
    RadioButton radioButton9117;
    ObjectListBox objectListBox603;
    CheckBox checkBox9118;
    CheckBox checkBox9119;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
};
