// The layout of the dialog "Edit enumeration slot" (modeless dialog resource 268).
#pragma once

#include <cstdint>

#include "gui/modeless_dialog.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Has the combo boxes and check boxes of the data slot dialog, but a list box in place of the
// editor control. Without an editor control, this header needs no editor includes.
class EditEnumSlotDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 268;
    explicit EditEnumSlotDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                      bool freeResource = true);

protected:
    FixedText fixedText101;
    // Number 509 is an ObjectListBox here and an ObjectComboBox in EditDatatypeDialogLayout.
    ObjectListBox objectListBox509;
    FixedText fixedText102;
    ObjectComboBox objectComboBox498;
    FixedText fixedText103;
    ObjectComboBox objectComboBox499;
    CheckBox checkBox598;
    CheckBox checkBox7905;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox104;
};
