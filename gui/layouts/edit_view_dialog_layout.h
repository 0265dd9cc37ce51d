// The controls of the modeless dialog "Edit view" (dialog resource 8972).
#pragma once

#include <cstdint>

#include "gui/drag_outline_list.h"
#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// All 20 controls are members by value, which ties their lifetime to the dialog: they are built
// after ModelessDialogBase and destroyed before it.
class EditViewDialogLayout : public ModelessDialogBase {
public:
    // Reaches FinishDialogLayout even when a caller hands the base class a different resId.
    static constexpr uint16_t ResourceId = 8972;
    explicit EditViewDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                                  bool freeResource = true);

protected:
    FixedText fixedText1;
    Edit edit508;
    FixedText fixedText2;
    EditorControl editorControl481;
    EditorButton editorButton532;
    CheckBox checkBox608;
    FixedText fixedText606;
    FixedText fixedText607;
    // One of three controls with number 1, next to fixedText1 and okButton1; number 2 is likewise
    // shared by fixedText2 and cancelButton2.
    GroupBox groupBox1;
    FixedText fixedText3;
    DragOutlineList dragOutlineList603;
    FixedText fixedText4;
    DragOutlineList dragOutlineList8969;
    PushButton pushButton8970;
    PushButton pushButton513;
    PushButton pushButton7891;
    PushButton pushButton8971;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
};
