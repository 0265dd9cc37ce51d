// The layout of the dialog "Edit destructor" (modeless dialog resource 270).
#pragma once

#include <cstdint>

#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Contains the whole control set of EditMessageMapDialogLayout, with the same types and numbers,
// and adds three check boxes and an edit field.
class EditDestructorDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 270;
    explicit EditDestructorDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                        bool freeResource = true);

protected:
    CheckBox checkBox8812;
    Edit edit8811;
    FixedText fixedText106;
    EditorControl editorControl497;
    // The one control here that EditConstructorDialogLayout lacks; the other eleven exist there
    // under the same names.
    CheckBox checkBox494;
    CheckBox checkBox597;
    OKButton okButton1;
    CancelButton cancelButton2;
    EditorButton editorButton532;
    PushButton pushButton420;
    HelpButton helpButton324;
    GroupBox groupBox107;
};
