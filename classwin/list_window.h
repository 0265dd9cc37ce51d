// The base of the class, query and quick-reference windows: an MDI child that
// the model keeps through a separate face (ObjectBaseWindow). Whoever keeps
// the face (a class, an object base) deletes it to delete the window; a
// window that goes first deletes its face and makes its keeper forget it.
#pragma once

#include <cstdint>
#include <functional>

#include "gui/mdi_window_base.h"
#include "model/object_base_window.h"

class ListWindow;
class ResId;

// What these windows ask of the application shell; unfilled entries do nothing.
struct ListWindowShellHooks {
    // Runs a command id as the main window's menu would.
    std::function<bool(uint16_t id)> executeCommand;
    // Menu modes: 4 class window, 7 quick reference, 8 query window.
    std::function<void(int mode)> setMenu;
    // The start menu when no MDI window is visible any more.
    std::function<void()> windowClosed;
};
ListWindowShellHooks& GetListWindowShellHooks();

class ListWindowFace : public ObjectBaseWindow {
public:
    ListWindowFace(ListWindow* window, int type) : window_(window), type_(type) {}
    ~ListWindowFace() override;

    int GetWindowType() const override { return type_; }
    Window* GetWindow() override;
    void UpdateSlot(ModelClass* cls, Slot* slot, bool removed) override;
    void UpdateTitle() override;
    void Show() override;
    void ToTop() override;
    void GrabFocus() override;
    void Close() override;
    // The model lets go of the window: at once, or, while a modal dialog of
    // the window is up (Edit slots of a class window), after that dialog was
    // ended and the window's handler has returned.
    void Discard() override;
    bool GetLayout(WindowLayout& layout) const override;
    void ApplyLayout(const WindowLayout& layout) override;

    ListWindow* GetListWindow() const { return window_; }

private:
    friend class ListWindow;
    ListWindow* window_;
    int type_;
};

class ListWindow : public MdiWindowBase {
public:
    // A child of the application window (when it is the MDI frame), from the
    // window resource or with the standard style.
    explicit ListWindow(int faceType);
    ListWindow(int faceType, const ResId& resId);
    ~ListWindow() override;

    ObjectBaseWindow* GetFace() const { return face_; }

    // Model notifications through the face.
    virtual void UpdateSlot(Slot* /*slot*/, bool /*removed*/) {}
    virtual void UpdateTitle() {}
    // What the window shows goes before the window does.
    virtual void ForgetModel() {}

    // Placement for the desktop file.
    bool GetLayout(WindowLayout& layout) const;
    void ApplyLayout(const WindowLayout& layout);

    // A closed window is hidden and deleted later; shown again before that
    // it stays.
    bool IsClosing() const;
    void Revive();

protected:
    static void RunShellCommand(uint16_t id);
    static void SetShellMenu(int mode);
    // While the window is active: the shell's menu of the mode, the File menu's
    // object base entries 8962 and 8963 disabled. EndShellMenu undoes the
    // handler that StartShellMenu pushed.
    void StartShellMenu(int mode);
    void EndShellMenu();
    // The start menu when this was the last visible MDI window.
    void TellClosed();

private:
    friend class ListWindowFace;
    ListWindowFace* face_;
    bool activateHdlPushed_ = false;
};
