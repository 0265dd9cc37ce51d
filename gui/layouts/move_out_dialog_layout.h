// The controls of the modal dialog "Move out" (dialog resource 8030).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Supplies a derived dialog with constructed controls; it adds no handlers or data of its own.
class MoveOutDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 8030;
    // With the default argument the base gets id 8030, the same number the constructor passes to
    // FinishDialogLayout as ResourceId.
    explicit MoveOutDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                 bool freeResource = true);

protected:
    Edit edit508;
    ObjectListBox objectListBox7901;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox1;
    GroupBox groupBox2;
};
