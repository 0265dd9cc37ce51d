// The controls of the modal dialog "Found..." (dialog resource 8720).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "editor/editor_control.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// There is no OKButton here: apart from cancel and help the buttons are plain PushButton members,
// and this class attaches no handler to them.
class FoundDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 8720;
    explicit FoundDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                               bool freeResource = true);

protected:
    Edit edit8710;
    EditorControl editorControl8711;
    // The numbers skip from 8711 to 8713, so they are not a gapless range to loop over.
    PushButton pushButton8713;
    PushButton pushButton8714;
    PushButton pushButton450;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox1;
};
