// The layout of the dialog "Edit Datatype" (modeless dialog resource 256).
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

// Members are constructed in the order declared here, whatever order the constructor's initializer
// list uses. When adding a control, put it at the same place in both, so that the list shows the
// real construction order.
class EditDatatypeDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 256;
    explicit EditDatatypeDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                      bool freeResource = true);

protected:
    // Number 509 belongs to a combo box here but to a list box in EditEnumSlotDialogLayout, so
    // numbers can't be carried from one dialog to another without checking the type.
    ObjectComboBox objectComboBox509;
    FixedText fixedText100;
    Edit edit508;
    CheckBox checkBox593;
    PushButton pushButton7902;
    FixedText fixedText1;
    ObjectListBox objectListBox7901;
    RadioButton radioButton634;
    RadioButton radioButton635;
    EditorControl editorControl510;
    FixedText fixedText106;
    EditorButton editorButton8820;
    PushButton pushButton614;
    EditorControl editorControl481;
    FixedText fixedText527;
    FixedText fixedText528;
    EditorButton editorButton532;
    PushButton pushButton507;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox102;
    GroupBox groupBox103;
    GroupBox groupBox107;
    GroupBox groupBox105;
};
