// The controls of the editor's modal dialogs "find text" (dialog resource
// 4103), "replace text" (4104) and "confirm replacement" (4105).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/gui/listbox.h"
#include "platform/tools/resmgr.h"

// Holds the controls as protected members, so that the derived dialog can read and wire them
// directly. The digits at the end of a member's name are its resource number within its kind:
// groupBox5 is built with ResId(5). They are destroyed before DialogBase, so the dialog each was
// given still has its base part at that time.
class FindTextDialogLayout : public DialogBase {
public:
    // Static because the default argument of `resId` below needs it before an object exists.
    static constexpr uint16_t ResourceId = 4103;
    explicit FindTextDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                  bool freeResource = true);

protected:
    FixedText fixedText1;
    ComboBox comboBox1;
    CheckBox checkBox1;
    CheckBox checkBox2;
    CheckBox checkBox3;
    RadioButton radioButton1;
    RadioButton radioButton2;
    RadioButton radioButton3;
    RadioButton radioButton4;
    RadioButton radioButton5;
    RadioButton radioButton6;
    GroupBox groupBox2;
    GroupBox groupBox3;
    GroupBox groupBox5;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
};

// The derived dialog takes the find text from comboBox1 and the replacement text from comboBox2.
class ReplaceTextDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 4104;
    explicit ReplaceTextDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                     bool freeResource = true);

protected:
    FixedText fixedText1;
    ComboBox comboBox1;
    FixedText fixedText2;
    ComboBox comboBox2;
    CheckBox checkBox1;
    CheckBox checkBox2;
    CheckBox checkBox3;
    CheckBox checkBox4;
    // Declared before radioButton1 and therefore constructed first; sorting these lines by number
    // would change the order in which the controls are created.
    RadioButton radioButton2;
    RadioButton radioButton1;
    RadioButton radioButton3;
    RadioButton radioButton4;
    RadioButton radioButton5;
    RadioButton radioButton6;
    GroupBox groupBox3;
    GroupBox groupBox4;
    GroupBox groupBox5;
    OKButton okButton1;
    PushButton pushButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
};

// checkBox1 is the confirmation box whose state the derived dialog reports through
// IsConfirmationChecked.
class ConfirmReplacementDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 4105;
    explicit ConfirmReplacementDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                            bool freeResource = true);

protected:
    FixedText fixedText1;
    CheckBox checkBox1;
    PushButton pushButton1;
    PushButton pushButton2;
    CancelButton cancelButton2;
    HelpButton helpButton324;
};
