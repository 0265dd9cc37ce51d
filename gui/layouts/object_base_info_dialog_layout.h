// The controls of the modal dialog "Objectbase information..." (dialog resource 290).
#pragma once

#include <cstdint>

#include "gui/dialog_base.h"
#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

// Offers one plain edit and two editor controls, the latter each followed by an EditorButton, to a
// derived dialog that fills and reads them.
class ObjectBaseInfoDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 290;
    // The default ResId is a temporary that lives until the constructor call's full expression
    // ends, so the reference stays valid throughout construction.
    explicit ObjectBaseInfoDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                        bool freeResource = true);

protected:
    FixedText fixedText100;
    Edit edit508;
    FixedText fixedText101;
    EditorControl editorControl579;
    EditorButton editorButton581;
    FixedText fixedText102;
    EditorControl editorControl580;
    EditorButton editorButton582;
    OKButton okButton1;
    CancelButton cancelButton2;
    HelpButton helpButton324;
    GroupBox groupBox103;
};
