// The "Editor..." push button paired with an EditorControl: it opens the
// control's text in a bigger editor. Until the text editor exists there is no
// bigger editor: the button stays disabled and an edit cycle never starts, so
// EndEditing always succeeds.
//
// In a dialog resource it is a push button: a QPushButton named
// "PushButton_<id>" with the dynamic property zubKind = "EditorButton".
#pragma once

#include "platform/gui/button.h"

class EditorControl;

class EditorButton : public PushButton {
public:
    EditorButton(Window* parent, const ResId& resId);
    ~EditorButton() override;

    // The control whose text the button edits, and the editor window's title.
    void SetControl(EditorControl* control) { control_ = control; }
    EditorControl* GetControl() const { return control_; }
    void SetTitle(const String& title) { title_ = title; }
    const String& GetTitle() const { return title_; }
    // Takes the text of an edit cycle back before the dialog closes; false
    // when the user chose to keep editing.
    bool EndEditing() { return true; }

private:
    EditorControl* control_ = nullptr;
    String title_;
};
