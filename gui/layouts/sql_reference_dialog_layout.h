// The layout of the dialog "Edit reference" (modeless dialog resource 9019).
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

// Bundles the controls of a modeless dialog as protected value members, so that a derived class
// can fill, read and enable them. The constructor needs just a parent, because its defaults pair
// this class's resource number with the modeless dialog type.
class SqlReferenceDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 9019;
    // A caller that passes its own resId should keep the RSC_MODELESSDIALOG type, as the default
    // does, to match the base class.
    explicit SqlReferenceDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                      bool freeResource = true);

protected:
    // Controls are constructed from the top of this list downwards, so an initializer must not
    // depend on a member declared further down.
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
    CheckBox checkBox9016;
    EditorControl editorControl9017;
    FixedText fixedText4;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox104;
    GroupBox groupBox1;
};
