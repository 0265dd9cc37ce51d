// Drives a dialog as the user would, addressing its controls by kind and id
// ("Edit", 508; "CheckBox", 432; "ObjectListBox", 413 ...): typing sets the
// text and sends the control's change notification, choosing an entry selects
// it and sends the selection notification, a press clicks the button. A
// control the dialog lacks fails the test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Window;

namespace dialogtest {

class DialogDriver {
public:
    explicit DialogDriver(Window& dialog) : dialog_(dialog) {}

    // The control of the kind and id; null (and a test failure) when missing.
    Window* Find(const char* kind, uint16_t id) const;
    bool Has(const char* kind, uint16_t id) const;

    // Edit, MultiLineEdit, ComboBox, ObjectComboBox, EditorControl.
    void Type(const char* kind, uint16_t id, const std::string& text);
    // ListBox, ObjectListBox, ComboBox, ObjectComboBox, OutlineList and
    // DragOutlineList (the one line alone, as a click): by text or position.
    void Choose(const char* kind, uint16_t id, const std::string& entry);
    void ChoosePos(const char* kind, uint16_t id, uint16_t pos);
    // CheckBox, TriStateBox, RadioButton: set the state as a click would.
    void Check(const char* kind, uint16_t id, bool checked = true);
    // Any button.
    void Press(const char* kind, uint16_t id);

    std::string Text(const char* kind, uint16_t id) const;
    // A fixed text as it is painted: without a mnemonic's marker, markup rendered.
    std::string Shown(const char* kind, uint16_t id) const;
    std::string Selected(const char* kind, uint16_t id) const;
    std::vector<std::string> Entries(const char* kind, uint16_t id) const;
    bool IsChecked(const char* kind, uint16_t id) const;
    bool IsEnabled(const char* kind, uint16_t id) const;
    bool IsVisible(const char* kind, uint16_t id) const;
    bool IsReadOnly(const char* kind, uint16_t id) const;

    // Every control of the dialog as "Kind id".
    std::vector<std::string> Controls() const;

private:
    Window& dialog_;
};

// Runs the pending user events (deferred deletes of closed dialogs included).
void PumpEvents();

}  // namespace dialogtest
