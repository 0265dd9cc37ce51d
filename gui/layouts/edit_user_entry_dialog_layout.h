// The controls of the modeless dialog "Edit userdefined entry" (dialog resource 8012).
#pragma once

#include <cstdint>

#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// A derived class can use the controls directly because they are protected members of the dialog
// object.
class EditUserEntryDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 8012;
    // With only a parent given, resId becomes number 8012 with the modeless type and freeResource
    // is true.
    explicit EditUserEntryDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                       bool freeResource = true);

protected:
    FixedText fixedText1;
    EditorControl editorControl8011;
    EditorButton editorButton532;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    // Third control with number 1, after fixedText1 and okButton1.
    GroupBox groupBox1;
};
