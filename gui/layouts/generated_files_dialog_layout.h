// The controls of the modal dialog without a title of its own (dialog resource 8905).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// With number 1 used by several types, the protected members are the clear way for a derived class
// to reach a control.
class GeneratedFilesDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 8905;
    explicit GeneratedFilesDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                        bool freeResource = true);

protected:
    FixedText fixedText1;
    ObjectMultiListBox objectMultiListBox1;
    GroupBox groupBox1;
    OKButton okButton1;
    PushButton pushButton7891;
    // Takes number 1 where the cancel buttons of the other layouts take 2, so code that expects 2
    // does not fit this dialog.
    CancelButton cancelButton1;
    HelpButton helpButton324;
};
