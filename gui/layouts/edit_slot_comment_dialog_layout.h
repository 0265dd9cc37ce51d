// The layout of the dialog "Edit comment" (modal dialog resource 277).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Base class and default resource type belong together: DialogBase goes with RSC_MODALDIALOG,
// while the modeless layouts combine ModelessDialogBase with RSC_MODELESSDIALOG.
class EditSlotCommentDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 277;
    explicit EditSlotCommentDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                         bool freeResource = true);

protected:
    // Number 1 occurs again in okButton1; the two differ by control type.
    FixedText fixedText1;
    EditorControl editorControl421;
    GroupBox groupBox101;
    OKButton okButton1;
    CancelButton cancelButton2;
    PushButton pushButton507;
    EditorButton editorButton532;
    HelpButton helpButton324;
};
