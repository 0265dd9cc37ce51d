// The controls of the modal dialog "Import from Objectbase..." (dialog resource 280).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// The controls are full members, not pointers, so their complete types must be included here; a
// forward declaration would not do.
class ImportObjectBaseDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 280;
    // Omitting both later arguments selects dialog 280 as a modal resource and passes true on for
    // freeResource.
    explicit ImportObjectBaseDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                          bool freeResource = true);

protected:
    FixedText fixedText547;
    CheckBox checkBox466;
    ObjectMultiListBox objectMultiListBox556;
    OKButton okButton1;
    CancelButton cancelButton2;
    PushButton pushButton557;
    PushButton pushButton558;
    PushButton pushButton99;
    HelpButton helpButton324;
    GroupBox groupBox426;
    GroupBox groupBox345;
};
