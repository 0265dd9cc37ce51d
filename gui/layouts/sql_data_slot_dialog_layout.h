// The layout of the dialog "Edit data slot" (modeless dialog resource 9018).
// The dialog stays hidden until its creator shows it.
#pragma once

#include <cstdint>

#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Groups the controls of a modeless dialog as protected value members, for a derived class to fill
// and read. The default arguments select this dialog's resource under the modeless type.
class SqlDataSlotDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 9018;
    // Marked explicit because the two defaults would otherwise let a bare Window pointer convert
    // silently into a dialog.
    explicit SqlDataSlotDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                     bool freeResource = true);

protected:
    // C++ destroys these in reverse order of declaration and before ModelessDialogBase, so cleanup
    // in the base can no longer use them.
    FixedText fixedText332;
    ObjectComboBox objectComboBox498;
    FixedText fixedText101;
    ObjectComboBox objectComboBox499;
    CheckBox checkBox598;
    CheckBox checkBox7905;
    FixedText fixedText100;
    EditorControl editorControl480;
    CheckBox checkBox467;
    CheckBox checkBox9012;
    CheckBox checkBox9013;
    FixedText fixedText1;
    ObjectComboBox objectComboBox8939;
    FixedText fixedText2;
    Edit edit9014;
    FixedText fixedText3;
    EditorControl editorControl9015;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox105;
    GroupBox groupBox1;
};
