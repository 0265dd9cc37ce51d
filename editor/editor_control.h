// The editor as a control: dialogs place it like an edit field (comments,
// bodies, module texts) and panes use it for their texts. Its engine paints
// into the control itself, with the editor popup menu on the right mouse
// button. Colouring is off until the owner switches it on.
//
// While it has the keyboard focus a message-filter hook takes Ctrl+Return,
// Ctrl+Tab, Alt with the cursor-block keys and characters typed with Alt held
// away from the dialog and hands them to the control.
//
// In a dialog resource it is a plain control: a QWidget named "Control_<id>"
// with the dynamic property zubKind = "EditorControl".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor_window_host.h"
#include "platform/gui/window.h"
#include "platform/win/msgfilter.h"

class EditorControl : public Control, public EditorWindowHost {
public:
    EditorControl(Window* parent, const ResId& resId);
    // Style bit 128 makes the text read-only.
    EditorControl(Window* parent, WinBits style);
    ~EditorControl() override;

    // The whole text; lines end with CR LF. SetText takes CR LF, CR or LF.
    void SetText(const String& text) override;
    void SetWholeText(std::string_view text);
    // A String holds at most String::MaxLen characters: before a text is
    // taken (a dialog's OK) TextFits tells whether it fits.
    String GetText() const override;
    // The whole text, however long (lines end with CR LF).
    std::string GetWholeText() const;
    // Whether the whole text fits into a text of the model. When it does not,
    // a message says so and the control takes the focus; the text stays whole.
    bool TextFits();
    // The same for every editor control inside `dialog`; false at the first
    // that does not fit.
    static bool TextsFit(const Window* dialog);
    bool LoadFile(const String& fileName);
    bool SaveFile(const String& fileName);

    // The modify link is called with the control when the text becomes modified.
    Link SetModifyHdl(const Link& handler);
    bool IsModified() const { return modified_; }
    // true calls the modify link; false clears the flag and the engine's mark.
    void SetModified(bool modified) override;

    void SetInsertMode(bool insert);
    bool IsInsertMode() const;

    // Window operations.
    void GetFocus() override;
    void LoseFocus() override;
    void KeyInput(const KeyEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void Paint(const Rectangle& rect) override;
    void Resize() override;
    bool Drop(const DropEvent& event) override { return HostDrop(event); }
    bool QueryDrop(DropEvent& event) override { return HostQueryDrop(event); }

    // Host slots.
    Menu* CreateMenu() override;
    void ActivateMenu() override {}
    void SetTitle(const String& title) override { (void)title; }
    bool CloseWindow() override { return true; }
    void DefaultKeyInput(const KeyCode& key, char character) override;
    void ShowWindow() override { Show(); }
    Window* GetFrameWindow() override { return GetParent(); }
    Window* GetHostWindow() override { return nullptr; }
    void FocusNext() override;
    void FocusPrevious() override;
    void PressDefaultButton() override;

    // The dialog key hook (one control at a time).
    void InstallKeyHook();
    void RemoveKeyHook();
    static EditorControl* GetHookedControl();
    static LRESULT DialogKeyHook(int code, WPARAM wParam, LPARAM lParam);

protected:
    void DefaultMouseMoveEvent(const MouseEvent& event) override { Window::MouseMove(event); }
    void DefaultMouseButtonDown(const MouseEvent& event) override { Window::MouseButtonDown(event); }
    void DefaultMouseButtonUp(const MouseEvent& event) override { Window::MouseButtonUp(event); }

private:
    void Construct(bool readOnly);

    Link modify_;
    bool modified_ = false;
};
