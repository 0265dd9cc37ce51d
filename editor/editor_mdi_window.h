// The MDI editor window: a child of the main window that edits a file or an
// untitled text, with the editor menu bar while it is active and a tab in the
// main window's tab bar; and the text area inside it that the engine paints.
#pragma once

#include <memory>

#include "editor/editor_window_host.h"
#include "gui/mdi_window_base.h"

class EditorMDIWindow;

class EditorTextArea : public Window {
public:
    explicit EditorTextArea(EditorMDIWindow* owner);

    void MouseMove(const MouseEvent& event) override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void KeyInput(const KeyEvent& event) override;
    void Paint(const Rectangle& rect) override;
    bool Drop(const DropEvent& event) override;
    bool QueryDrop(DropEvent& event) override;

private:
    EditorMDIWindow* owner_;
};

class EditorMDIWindow : public MdiWindowBase, public EditorWindowHost {
public:
    // A file editor (no file name: a file dialog asks).
    EditorMDIWindow(Window* parent, EditorService* service, const String& title, const String& fileName,
                    const String& defaultText);
    // A text editor on a text.
    EditorMDIWindow(Window* parent, EditorService* service, const String& text, const String& title);
    // An untitled empty editor ("untitled - n").
    EditorMDIWindow(Window* parent, EditorService* service);
    ~EditorMDIWindow() override;

    // Window operations.
    void MouseMove(const MouseEvent& event) override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void KeyInput(const KeyEvent& event) override;
    void Paint(const Rectangle& rect) override;
    void Resize() override;
    void Activate() override;
    void Deactivate() override;
    bool Close() override;
    bool ExecuteCommand(uint16_t id) override;
    const char* GetKindName() override { return "EditorMDIWindow"; }

    // Host slots.
    Menu* CreateMenu() override;
    void ActivateMenu() override;
    void SetTitle(const String& title) override;
    void DefaultActivate() override { MdiWindowBase::Activate(); }
    bool CloseWindow() override;
    void DefaultKeyInput(const KeyCode& key, char character) override;
    void Maximize() override { MDIWindow::Maximize(); }
    void ShowWindow() override { Show(); }
    Window* GetFrameWindow() override { return this; }
    Window* GetHostWindow() override { return this; }

    EditorTextArea* GetTextArea() const { return area_.get(); }

protected:
    void DefaultMouseMoveEvent(const MouseEvent& event) override { Window::MouseMove(event); }
    void DefaultMouseButtonDown(const MouseEvent& event) override { Window::MouseButtonDown(event); }
    void DefaultMouseButtonUp(const MouseEvent& event) override { Window::MouseButtonUp(event); }
    void DefaultResize() override;

private:
    void Build();
    void Finish();

    std::unique_ptr<EditorTextArea> area_;
};
