// The controls of the modeless dialog "Import from source" (dialog resource 311).
#pragma once

#include <cstdint>

#include "gui/modeless_dialog.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// CancelButton is the only button: there is neither an OKButton nor a HelpButton, so code shared
// with other dialogs cannot count on those members.
class ImportSourceDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 311;
    explicit ImportSourceDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                      bool freeResource = true);

protected:
    ObjectListBox objectListBox543;
    // Declared between 543 and 544; the order of declaration, not the number, decides when it is
    // built.
    ObjectListBox objectListBox545;
    ObjectListBox objectListBox544;
    CancelButton cancelButton2;
    FixedText fixedText1386;
    FixedText fixedText1387;
    GroupBox groupBox345;
    GroupBox groupBox346;
    GroupBox groupBox347;
    GroupBox groupBox348;
};
