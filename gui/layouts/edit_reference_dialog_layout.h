// The layout of the dialog "Edit reference" (modeless dialog resource 267).
#pragma once

#include <cstdint>

#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Combines a list box and an edit field with the combo boxes and check boxes also found in the
// data slot and enumeration slot dialogs. The controls are direct members, so this header must
// include their full definitions.
class EditReferenceDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 267;
    explicit EditReferenceDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                       bool freeResource = true);

protected:
    FixedText fixedText101;
    ObjectListBox objectListBox477;
    FixedText fixedText332;
    Edit edit433;
    FixedText fixedText102;
    ObjectComboBox objectComboBox498;
    FixedText fixedText103;
    ObjectComboBox objectComboBox499;
    CheckBox checkBox598;
    CheckBox checkBox7905;
    // Shares number 1 with okButton1; the differing control types keep the two apart.
    FixedText fixedText1;
    EditorControl editorControl480;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox104;
};
