// The layout of the dialog "Edit class information" (modeless dialog resource 261).
#pragma once

#include <cstdint>

#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Holds the controls by value, so they live exactly as long as the dialog: they are built after
// the base and destroyed before it, in reverse order of declaration. Protected access lets a
// derived dialog use them directly.
class EditClassInfoDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 261;
    // With only a parent given, resId becomes ResId(261, RSC_MODELESSDIALOG) and freeResource is
    // true.
    explicit EditClassInfoDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                       bool freeResource = true);

protected:
    FixedText fixedText527;
    FixedText fixedText528;
    EditorControl editorControl481;
    PushButton pushButton507;
    EditorButton editorButton383;
    EditorControl editorControl421;
    PushButton pushButton901;
    EditorButton editorButton384;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox345;
    GroupBox groupBox346;
    GroupBox groupBox347;
};
