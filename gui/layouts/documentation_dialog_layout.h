// The controls of the modal dialog "Generate Documentation" (dialog resource 9102).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// The control members are built in the order they stand here and destroyed in the reverse order. A
// new control needs an entry here and a matching initializer in the constructor.
class DocumentationDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 9102;
    // Called with a parent alone, it takes modal resource 9102 and true for freeResource, which is
    // also how Built creates it with a null parent.
    explicit DocumentationDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                       bool freeResource = true);

protected:
    RadioButton radioButton101;
    RadioButton radioButton102;
    RadioButton radioButton103;
    FixedText fixedText335;
    ObjectListBox objectListBox1;
    MenuButton menuButton4;
    FixedText fixedText336;
    ObjectListBox objectListBox2;
    // The number 3 comes back in fixedText3, pushButton3, radioButton3 and edit3, so a control has
    // to be named by its kind as well as its number.
    MenuButton menuButton3;
    RadioButton radioButton4;
    RadioButton radioButton6;
    FixedText fixedText3;
    RadioButton radioButton1;
    RadioButton radioButton5;
    PushButton pushButton1;
    FixedText fixedText8;
    PushButton pushButton2;
    FixedText fixedText340;
    PushButton pushButton10;
    Edit edit2;
    PushButton pushButton3;
    RadioButton radioButton2;
    RadioButton radioButton3;
    FixedText fixedText339;
    RadioButton radioButton627;
    RadioButton radioButton628;
    RadioButton radioButton629;
    FixedText fixedText342;
    RadioButton radioButton11;
    RadioButton radioButton12;
    Edit edit3;
    FixedText fixedText333;
    Edit edit584;
    PushButton pushButton4;
    PushButton pushButton5;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox347;
    GroupBox groupBox348;
    GroupBox groupBox349;
    GroupBox groupBox346;
};
