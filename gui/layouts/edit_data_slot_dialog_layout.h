// The layout of the dialog "Edit data slot" (modeless dialog resource 266).
#pragma once

#include <cstdint>

#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Pairs two combo boxes, 498 and 499, with check boxes 598 and 7905. EditEnumSlotDialogLayout and
// EditReferenceDialogLayout use the same four types and numbers, but the surrounding labels and
// group boxes are numbered differently.
class EditDataSlotDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 266;
    explicit EditDataSlotDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                      bool freeResource = true);

protected:
    FixedText fixedText332;
    ObjectComboBox objectComboBox498;
    FixedText fixedText101;
    ObjectComboBox objectComboBox499;
    CheckBox checkBox598;
    CheckBox checkBox7905;
    FixedText fixedText100;
    // The reference dialog also has an editor control with number 480.
    EditorControl editorControl480;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox105;
};
