// The layout of the dialog "Edit RESPONSE_TABLE" (modeless dialog resource 8903).
#pragma once

#include <cstdint>

#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// A derived class reaches the controls directly as protected members; their declaration order is
// also their construction order.
class EditResponseTableDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 8903;
    // The default pairs the class's number with the modeless type, in line with the base class.
    explicit EditResponseTableDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                           bool freeResource = true);

protected:
    CheckBox checkBox8904;
    Edit edit496;
    FixedText fixedText106;
    EditorControl editorControl497;
    OKButton okButton1;
    CancelButton cancelButton2;
    EditorButton editorButton532;
    PushButton pushButton420;
    HelpButton helpButton324;
    GroupBox groupBox107;
    // Shares number 1 with okButton1, so the number alone does not identify a control here.
    GroupBox groupBox1;
};
