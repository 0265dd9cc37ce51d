// The controls of the modal dialog "SQL type conversions" (dialog resource 9025).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Gives a derived class direct access to the dialog's controls, which live and die with the dialog
// object.
class SqlTypeConversionsDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 9025;
    explicit SqlTypeConversionsDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                            bool freeResource = true);

protected:
    GroupBox groupBox1;
    ObjectMultiListBox objectMultiListBox8939;
    // No CancelButton is declared beside this one, so code for this dialog cannot rely on a cancel
    // control being present.
    OKButton okButton1;
    PushButton pushButton415;
    PushButton pushButton525;
    PushButton pushButton514;
    PushButton pushButton507;
    HelpButton helpButton324;
};
