// The controls of the modeless dialog "Edit module comment..." (dialog resource 295).
#pragma once

#include <cstdint>

#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Uses a subset of the numbers found in the class info dialog, among them 481, 383 and 507, and
// adds fixedText332. It is a class of its own, with no inheritance between the two.
class EditModuleCommentDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 295;
    explicit EditModuleCommentDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                           bool freeResource = true);

protected:
    FixedText fixedText527;
    FixedText fixedText528;
    FixedText fixedText332;
    EditorControl editorControl481;
    EditorButton editorButton383;
    PushButton pushButton507;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox346;
};
