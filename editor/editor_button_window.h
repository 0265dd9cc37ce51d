// The top-level editor window that the "Editor..." button of a dialog opens on
// the text of its editor control: the editor popup menu on the right mouse
// button, its size and place kept in the user settings ([MDIWinSizes],
// "EditorButtonWindowDX/DY/X/Y").
#pragma once

#include "editor/editor_window_host.h"
#include "platform/gui/window.h"

class EditorButtonWindow : public WorkWindow, public EditorWindowHost {
public:
    EditorButtonWindow(Window* parent, EditorService* service, const String& title, const String& fileName,
                       const String& defaultText, WinBits style = 0);
    // On a text (the "Editor..." button's form).
    EditorButtonWindow(Window* parent, EditorService* service, const String& text, const String& title,
                       WinBits style = 0);
    EditorButtonWindow(Window* parent, EditorService* service, WinBits style = 0);
    ~EditorButtonWindow() override;

    // Window operations.
    void MouseMove(const MouseEvent& event) override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void KeyInput(const KeyEvent& event) override;
    void Paint(const Rectangle& rect) override;
    void Resize() override;
    void Move() override;
    bool Drop(const DropEvent& event) override { return HostDrop(event); }
    bool QueryDrop(DropEvent& event) override { return HostQueryDrop(event); }
    void Activate() override;
    void Deactivate() override;
    bool Close() override;

    // Host slots.
    Menu* CreateMenu() override;
    void ActivateMenu() override;
    void SetTitle(const String& title) override { WorkWindow::SetText(title); }
    bool CloseWindow() override;
    void DefaultKeyInput(const KeyCode& key, char character) override;
    void Maximize() override { WorkWindow::Maximize(); }
    void ShowWindow() override;
    Window* GetFrameWindow() override { return this; }
    Window* GetHostWindow() override { return this; }

    static constexpr const char* KindName = "EditorButtonWindow";

protected:
    void DefaultMouseMoveEvent(const MouseEvent& event) override { Window::MouseMove(event); }
    void DefaultMouseButtonDown(const MouseEvent& event) override { Window::MouseButtonDown(event); }
    void DefaultMouseButtonUp(const MouseEvent& event) override { Window::MouseButtonUp(event); }

private:
    static WinBits StyleOf(WinBits style) { return WB_STDWORK | style; }
    void Finish();
    void RestorePlace();
    void SavePlace();

    bool restoring_ = false;
    bool sizeTracking_ = false;
};
