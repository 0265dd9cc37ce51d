// The layout of the dialog "Edit slot" (modeless dialog resource 265).
#pragma once

#include <cstdint>

#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// The object owns its 22 controls as plain members: no separate deletion is needed, and they go in
// reverse order, groupBox103 first, before the ModelessDialogBase part.
class EditSlotDialogLayout : public ModelessDialogBase {
public:
    // Being public and constexpr, the number can be used without an object, as the default
    // argument below does.
    static constexpr uint16_t ResourceId = 265;
    explicit EditSlotDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                  bool freeResource = true);

protected:
    FixedText fixedText100;
    ObjectComboBox objectComboBox476;
    FixedText fixedText101;
    ObjectComboBox objectComboBox489;
    FixedText fixedText102;
    // Number 493 belongs to a list box here but to a combo box in EditSlotsDialogLayout, so a
    // number does not imply a control type across dialogs.
    ObjectListBox objectListBox493;
    FixedText fixedText1;
    CheckBox checkBox491;
    ObjectListBox objectListBox7901;
    EditorControl editorControl481;
    FixedText fixedText527;
    FixedText fixedText528;
    PushButton pushButton507;
    EditorButton editorButton532;
    OKButton okButton1;
    CancelButton cancelButton2;
    PushButton pushButton492;
    PushButton pushButton531;
    PushButton pushButton7902;
    HelpButton helpButton324;
    GroupBox groupBox104;
    GroupBox groupBox103;
};
