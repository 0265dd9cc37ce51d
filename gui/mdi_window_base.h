// What every MDI child window of the program shares: a tab in the main
// window's tab bar for as long as the window exists (renamed with the window's
// text, selected while it is active), a command entry the main window offers
// commands to first, the object base it shows, and its last size per kind of
// window in the user settings (group "MDIWinSizes", keys <kind>DX and <kind>DY).
#pragma once

#include <cstdint>

#include "platform/gui/window.h"

class Config;
class ResId;
class MainWorkWindow;
class ObjectBase;

class MdiWindowBase : public MDIWindow {
public:
    // A child of the application window (which is the frame), style 0x0104.
    explicit MdiWindowBase(Config* settings);
    MdiWindowBase(MainWorkWindow* frame, Config* settings, WinBits style);
    // A child of the parent's MDI area whose tab is in the frame (none: no tab).
    MdiWindowBase(Window* parent, MainWorkWindow* frame, Config* settings, WinBits style);
    // A child of the frame built from the window resource (title, size, style,
    // help id; the window class's controls find theirs in it).
    MdiWindowBase(MainWorkWindow* frame, Config* settings, const ResId& resId);
    ~MdiWindowBase() override;

    // Window classes set their titles only through this: the tab follows.
    void SetText(const String& text) override;
    void Activate() override;
    void Deactivate() override;
    // The library's close, then the window deletes itself (deferred).
    bool Close() override;
    // Writes the size (SaveSize); window classes call it from their own Resize.
    void Resize() override;

    // True when the window handled the command.
    virtual bool ExecuteCommand(uint16_t id) = 0;
    virtual ObjectBase* GetObjectBase();
    virtual const char* GetKindName() = 0;
    virtual void RememberSize();
    virtual void RecallSize();

    // At the end of a window class's constructor: restores the size stored for
    // the kind (null: the window's own kind) and starts writing it.
    void InitSize(const char* kind = nullptr);
    void RestoreSize(const char* kind);
    void SaveSize();

    void SetMenuActive(bool active) { menuActive_ = active; }
    bool IsMenuActive() const { return menuActive_; }
    MainWorkWindow* GetFrame() const { return frame_; }
    // The frame goes before the window: the window forgets it.
    void DetachFrame() { frame_ = nullptr; }
    Size GetRememberedSize() const { return rememberedSize_; }

private:
    MainWorkWindow* frame_;
    bool menuActive_ = false;
    bool restoringSize_ = false;
    bool sizeTracking_ = false;
    Config* settings_;
    Size rememberedSize_;
    Size savedSize_;   // the size last restored or considered for writing
};
