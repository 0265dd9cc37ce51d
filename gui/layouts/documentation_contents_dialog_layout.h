// The controls of the modal dialog "Documentation Contents" (dialog resource 309).
#pragma once

#include <cstdint>

#include "platform/gui/button.h"
#include "platform/gui/dialog.h"
#include "platform/tools/resmgr.h"

// Derives straight from ModalDialog and not from DialogBase, so nothing that DialogBase adds can
// be relied on here.
class DocumentationContentsDialogLayout : public ModalDialog {
public:
    static constexpr uint16_t ResourceId = 309;
    explicit DocumentationContentsDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                               bool freeResource = true);

protected:
    CheckBox checkBox567;
    CheckBox checkBox573;
    CheckBox checkBox569;
    CheckBox checkBox392;
    CheckBox checkBox393;
    CheckBox checkBox394;
    CheckBox checkBox395;
    CheckBox checkBox570;
    CheckBox checkBox571;
    CheckBox checkBox572;
    CheckBox checkBox576;
    CheckBox checkBox8964;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    // Has number 1 in common with okButton1. Its place after the buttons is also its construction
    // order, so moving it means moving its initializer too.
    CheckBox checkBox1;
};
