// The layout of the dialog "SQL class options" (modal dialog resource 9007).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Keeps the dialog's controls as value members, tied to the dialog's lifetime and open to derived
// classes.
class SqlClassOptionsDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 9007;
    explicit SqlClassOptionsDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                         bool freeResource = true);

protected:
    // The number ending a name is the id the constructor gives that control. fixedText1 and
    // okButton1 share 1, so an id is unique only together with the control's class.
    FixedText fixedText1;
    EditorControl editorControl8011;
    OKButton okButton1;
    EditorButton editorButton532;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox101;
};
