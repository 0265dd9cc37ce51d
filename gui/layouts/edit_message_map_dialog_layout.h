// The layout of the dialog "Edit MESSAGE_MAP" (modeless dialog resource 8902).
#pragma once

#include <cstdint>

#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// The eight controls all recur in the constructor and destructor dialogs with the same types and
// numbers. Here they are the complete set, so code written for those dialogs can't count on their
// check boxes.
class EditMessageMapDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 8902;
    explicit EditMessageMapDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                        bool freeResource = true);

protected:
    FixedText fixedText106;
    EditorControl editorControl497;
    OKButton okButton1;
    CancelButton cancelButton2;
    EditorButton editorButton532;
    PushButton pushButton420;
    HelpButton helpButton324;
    GroupBox groupBox107;
};
