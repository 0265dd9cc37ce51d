// The controls of the modal dialog "Find and Replace" (dialog resource 8700).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// The 18 controls are built from top to bottom of this class, so reordering the members also
// reorders the creation of the child controls.
class FindReplaceDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 8700;
    explicit FindReplaceDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                     bool freeResource = true);

protected:
    FixedText fixedText1;
    ObjectComboBox objectComboBox8701;
    FixedText fixedText2;
    ObjectComboBox objectComboBox8702;
    CheckBox checkBox8703;
    CheckBox checkBox8704;
    CheckBox checkBox8705;
    CheckBox checkBox8706;
    RadioButton radioButton8707;
    // Breaks the number run that goes from objectComboBox8701 to radioButton8707, so its number
    // cannot be derived from its neighbour's.
    RadioButton radioButton569;
    PushButton pushButton592;
    ObjectMultiListBox objectMultiListBox524;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox1;
    GroupBox groupBox2;
    GroupBox groupBox3;
};
