// The layout of the dialog "Create relationship" (modal dialog resource 880).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Pairs the resource number with the control members that go with it, so the two have to be
// changed together.
class CreateRelationshipDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 880;
    // With only a parent given, the dialog uses modal resource 880 and true for freeResource;
    // explicit keeps a Window pointer from turning into a dialog silently.
    explicit CreateRelationshipDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                            bool freeResource = true);

protected:
    FixedText fixedText333;
    Edit edit812;
    FixedText fixedText332;
    ObjectListBox objectListBox843;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox102;
};
