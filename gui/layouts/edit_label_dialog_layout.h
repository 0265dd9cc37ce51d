// The controls of the modal dialog "Edit label" (dialog resource 8998).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// A modal dialog that still uses the editor control types; these take a dialog of either base
// class as their parent.
class EditLabelDialogLayout : public DialogBase {
public:
    // As a static constant it exists without an object, which lets the constructor's default
    // argument use it before the dialog is built.
    static constexpr uint16_t ResourceId = 8998;
    explicit EditLabelDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                   bool freeResource = true);

protected:
    FixedText fixedText1;
    EditorControl editorControl421;
    FixedText fixedText547;
    PushButton pushButton429;
    OKButton okButton1;
    EditorButton editorButton532;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox101;
    GroupBox groupBox1;
};
