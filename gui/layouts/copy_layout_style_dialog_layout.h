// The controls of the modal dialog "Copy Layout" (dialog resource 9100).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// A derived class gets the controls ready constructed, since this base part is complete before the
// derived members and constructor body start.
class CopyLayoutStyleDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 9100;
    explicit CopyLayoutStyleDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                         bool freeResource = true);

protected:
    RadioButton radioButton4;
    RadioButton radioButton5;
    // The constructor gives both this list box and okButton1 the number 1, so the number alone
    // does not say which member is meant.
    ObjectListBox objectListBox1;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox346;
    GroupBox groupBox347;
};
