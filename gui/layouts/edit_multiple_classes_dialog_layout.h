// The layout of the dialog "Edit multiple classes" (modal dialog resource 262).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Offers OK and Help but no Cancel member, although the dialog is modal.
class EditMultipleClassesDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 262;
    explicit EditMultipleClassesDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                             bool freeResource = true);

protected:
    ObjectMultiListBox objectMultiListBox603;
    ObjectListBox objectListBox586;
    // The only TriStateBox among these dialogs; unlike a plain check box, it has a third,
    // undetermined state that code reading it must handle.
    TriStateBox triStateBox587;
    FixedText fixedText1;
    ObjectListBox objectListBox416;
    FixedText fixedText2;
    ObjectListBox objectListBox7904;
    PushButton pushButton463;
    PushButton pushButton475;
    OKButton okButton1;
    HelpButton helpButton324;
    GroupBox groupBox345;
    GroupBox groupBox346;
};
