// The layout of the dialog "Edit enumeration slot" (modeless dialog resource 8605).
#pragma once

#include <cstdint>

#include "gui/modeless_dialog.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Combines an object list with two combo boxes and several check boxes for a derived modeless
// dialog, which reads the choices from these members.
class OsEnumSlotDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 8605;
    // Passing another resId changes the resource the base opens, while ResourceId stays a class
    // constant, 8605, whichever argument is given.
    explicit OsEnumSlotDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                    bool freeResource = true);

protected:
    FixedText fixedText101;
    ObjectListBox objectListBox509;
    FixedText fixedText102;
    ObjectComboBox objectComboBox498;
    CheckBox checkBox598;
    FixedText fixedText103;
    ObjectComboBox objectComboBox499;
    CheckBox checkBox7905;
    CheckBox checkBox8607;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox104;
};
