// The layout of the dialog "Edit constructor" (modeless dialog resource 269).
#pragma once

#include <cstdint>

#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Shares eleven control types and numbers with EditDestructorDialogLayout, from checkBox8812 to
// groupBox107, but the two classes have no common base for them. Code that needs both dialogs
// therefore can't reach these members through one type.
class EditConstructorDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 269;
    explicit EditConstructorDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                         bool freeResource = true);

protected:
    FixedText fixedText105;
    Edit edit496;
    FixedText fixedText104;
    EditorControl editorControl536;
    EditorButton editorButton8819;
    CheckBox checkBox8812;
    Edit edit8811;
    FixedText fixedText106;
    // This check box is built before editorControl497 here, whereas the destructor dialog declares
    // editorControl497 first.
    CheckBox checkBox597;
    EditorControl editorControl497;
    OKButton okButton1;
    CancelButton cancelButton2;
    EditorButton editorButton532;
    PushButton pushButton420;
    HelpButton helpButton324;
    GroupBox groupBox107;
};
