// The layout of the dialog "Edit relationship" (modeless dialog resource 885).
#pragma once

#include <cstdint>

#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Holds the controls by value, so they live as long as the dialog and are destroyed before its
// base part; they are protected so that a derived class can work with them.
class EditRelationshipDialogLayout : public ModelessDialogBase {
public:
    // Serves twice: in the default resId and as the number the constructor gives to
    // FinishDialogLayout, which stays 885 even if a caller passes another resId.
    static constexpr uint16_t ResourceId = 885;
    explicit EditRelationshipDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                          bool freeResource = true);

protected:
    FixedText fixedText333;
    Edit edit812;
    FixedText fixedText334;
    Edit edit813;
    // Starts a run of nine controls that the run from fixedText2 to pushButton999 mirrors type by
    // type: objectComboBox840 matches objectComboBox841, and checkBox8600 matches checkBox8601.
    FixedText fixedText1;
    ObjectComboBox objectComboBox840;
    FixedText fixedText3;
    FixedText fixedText5;
    ObjectComboBox objectComboBox793;
    FixedText fixedText6;
    ObjectComboBox objectComboBox864;
    CheckBox checkBox8600;
    PushButton pushButton488;
    FixedText fixedText2;
    ObjectComboBox objectComboBox841;
    FixedText fixedText4;
    FixedText fixedText7;
    ObjectComboBox objectComboBox794;
    FixedText fixedText8;
    ObjectComboBox objectComboBox865;
    CheckBox checkBox8601;
    PushButton pushButton999;
    RadioButton radioButton834;
    RadioButton radioButton835;
    RadioButton radioButton836;
    EditorControl editorControl481;
    EditorButton editorButton837;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox1;
    GroupBox groupBox109;
    GroupBox groupBox112;
    GroupBox groupBox113;
    GroupBox groupBox346;
};
