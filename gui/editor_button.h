// The "Editor..." push button paired with an EditorControl: it opens the
// control's text in a bigger editor. For now it is a plain push button without
// an action; the edit cycle comes with the text editor.
//
// In a dialog resource it is a push button: a QPushButton named
// "PushButton_<id>" with the dynamic property zubKind = "EditorButton".
#pragma once

#include "platform/gui/button.h"

class EditorButton : public PushButton {
public:
    EditorButton(Window* parent, const ResId& resId);
    ~EditorButton() override;
};
