// The editor control that dialogs embed for multi-line texts (comments, method
// bodies, initial values). For now it is an empty control of its size in the
// dialog; the editing itself comes with the text editor.
//
// In a dialog resource it is a plain control: a QWidget named "Control_<id>"
// with the dynamic property zubKind = "EditorControl".
#pragma once

#include "platform/gui/window.h"

class EditorControl : public Control {
public:
    EditorControl(Window* parent, const ResId& resId);
    ~EditorControl() override;
};
