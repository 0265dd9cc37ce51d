// The controls of the modal dialog "Edit SQL conversion" (dialog resource 9028).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

class EditSqlConversionDialogLayout : public DialogBase {
public:
    // Names the dialog as a whole and is also the default for resId, so changing it redirects each
    // construction that gives no resId.
    static constexpr uint16_t ResourceId = 9028;
    explicit EditSqlConversionDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                           bool freeResource = true);

protected:
    FixedText fixedText1;
    Edit edit9027;
    // Has number 2 in common with cancelButton2, so a lookup by number alone would be ambiguous.
    FixedText fixedText2;
    ObjectComboBox objectComboBox489;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox1;
};
