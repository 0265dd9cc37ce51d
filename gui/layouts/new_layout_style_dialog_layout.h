// The controls of the modal dialog "Create new layout" (dialog resource 9101).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// The list box and edit are exposed to derived classes as protected members; reading the input is
// left to them.
class NewLayoutStyleDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 9101;
    explicit NewLayoutStyleDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                        bool freeResource = true);

protected:
    FixedText fixedText334;
    // The suffix is the resource id, not a count: edit1 and objectListBox1 both use id 1, next to
    // okButton1.
    Edit edit1;
    FixedText fixedText333;
    ObjectListBox objectListBox1;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
};
