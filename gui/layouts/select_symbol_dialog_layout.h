// The controls of the modal dialog "More than one symbol found" (dialog resource 8844).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/outline_list.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

class SelectSymbolDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 8844;
    explicit SelectSymbolDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                      bool freeResource = true);

protected:
    FixedText fixedText1;
    OutlineList outlineList524;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
};
