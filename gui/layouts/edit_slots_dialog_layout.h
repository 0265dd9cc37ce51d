// The layout of the dialog "Edit slots" (modal dialog resource 275).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Derived classes get at the controls through protected access; unrelated code cannot.
class EditSlotsDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 275;
    explicit EditSlotsDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                   bool freeResource = true);

protected:
    // Number 491 is a CheckBox in EditSlotDialogLayout and a TriStateBox here, so the two members
    // are not interchangeable in type.
    TriStateBox triStateBox491;
    // From here to objectComboBox499 a text precedes each combo box, with the texts numbered 2 to
    // 5.
    FixedText fixedText2;
    ObjectComboBox objectComboBox489;
    FixedText fixedText3;
    ObjectComboBox objectComboBox493;
    FixedText fixedText4;
    ObjectComboBox objectComboBox498;
    FixedText fixedText5;
    ObjectComboBox objectComboBox499;
    FixedText fixedText100;
    Edit edit480;
    FixedText fixedText101;
    ObjectListBox objectListBox416;
    ObjectMultiListBox objectMultiListBox485;
    PushButton pushButton531;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox104;
    GroupBox groupBox345;
};
