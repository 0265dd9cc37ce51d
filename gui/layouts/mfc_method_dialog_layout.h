// The layout of the dialog "Edit method" (modeless dialog resource 8603).
#pragma once

#include <cstdint>

#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// The modeless base class and the RSC_MODELESSDIALOG default below belong together; a change to
// one needs the same change to the other. The controls are protected so that a derived dialog can
// work on them directly.
class MfcMethodDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 8603;
    // Explicit, because the defaults make it callable with a parent alone and a Window pointer
    // would otherwise convert silently.
    explicit MfcMethodDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                   bool freeResource = true);

protected:
    FixedText fixedText104;
    Edit edit495;
    FixedText fixedText105;
    Edit edit496;
    // The id order is reversed here: check box 8812 comes before edit 8811.
    CheckBox checkBox8812;
    Edit edit8811;
    FixedText fixedText106;
    CheckBox checkBox494;
    CheckBox checkBox598;
    CheckBox checkBox8608;
    CheckBox checkBox597;
    EditorControl editorControl497;
    OKButton okButton1;
    CancelButton cancelButton2;
    EditorButton editorButton532;
    PushButton pushButton420;
    HelpButton helpButton324;
    GroupBox groupBox107;
};
