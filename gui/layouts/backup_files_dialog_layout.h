// The controls of the modal dialog "Backup files" (dialog resource 9108).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Gives a derived dialog an edit field and two radio buttons beside the closing buttons. Ids
// repeat across types: 1 is edit1, okButton1 and radioButton1, so changing a member's type also
// changes which resource its id names.
class BackupFilesDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 9108;
    explicit BackupFilesDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                     bool freeResource = true);

protected:
    FixedText fixedText333;
    Edit edit1;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    RadioButton radioButton1;
    RadioButton radioButton2;
};
