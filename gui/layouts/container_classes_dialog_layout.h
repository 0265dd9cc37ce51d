// The layout of the dialog "Edit container classes" (modal dialog resource 276).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/drag_outline_list.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Declares neither an OKButton nor a CancelButton; apart from help, the buttons are plain
// PushButton members that a derived class can reach.
class ContainerClassesDialogLayout : public DialogBase {
public:
    // Also the key under which kBuilders finds this class, so a change here changes what
    // BuildDialogLayout accepts.
    static constexpr uint16_t ResourceId = 276;
    explicit ContainerClassesDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                          bool freeResource = true);

protected:
    DragOutlineList dragOutlineList428;
    PushButton pushButton430;
    PushButton pushButton604;
    PushButton pushButton525;
    PushButton pushButton514;
    HelpButton helpButton324;
    GroupBox groupBox101;
};
