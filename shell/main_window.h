// The main window: the MDI frame with the window tab bar, the tool box along its
// top edge and the status bar along its bottom edge. Every command of the
// program reaches MainWindow::ExecuteCommand, which hands it to the active MDI
// window, the current object base and the application in turn.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/main_work_window.h"
#include "platform/gui/statusbar.h"
#include "platform/gui/timer.h"
#include "platform/gui/toolbox.h"
#include "platform/gui/window.h"
#include "platform/tools/datetime.h"

class Accelerator;
class Menu;
class ObjectBase;

// The status bar: the message field, the object base's file name, the date and
// the clock.
class MainStatusBar : public StatusBar {
public:
    explicit MainStatusBar(Window* parent);
    ~MainStatusBar() override;

    long UpdateClock(Timer* timer = nullptr);
    void SetFileName(const String& path);
    bool IsShowSeconds() const { return showSeconds_; }
    AutoTimer& GetClockTimer() { return clock_; }

private:
    International intl_;
    AutoTimer clock_;
    bool showSeconds_ = true;
};

class MainWindow : public MainWorkWindow {
public:
    MainWindow(Window* parent, WinBits style);
    ~MainWindow() override;

    bool ExecuteCommand(uint16_t id);

    long MenuSelect(Menu* menu);
    long ToolBoxSelect(ToolBox* box);
    long AcceleratorSelect(Accelerator* accel);
    long MenuActivate(Menu* menu);
    long MenuHighlight(Menu* menu);
    long MenuDeactivate(Menu* menu);
    long PopupActivate(Menu* menu);
    long ToolBoxActivate(ToolBox* box);
    long ToolBoxHighlight(ToolBox* box);
    long ToolBoxDeactivate(ToolBox* box);

    void Resize() override;
    bool Drop(const DropEvent& event) override;
    bool QueryDrop(DropEvent& event) override;
    void Activate() override;
    void Deactivate() override {}
    bool Close() override;
    void SelectWindowTab(Window* window) override;
    void DeselectWindowTab(Window* window) override { MainWorkWindow::DeselectWindowTab(window); }

    void SetStatusText(const String& text);
    void RebuildToolBox();
    // Gives every tool-box button the state its menu item has when its popup
    // opens (and disables the buttons of commands nobody handles), so that no
    // button looks as if it would do something it does not.
    void UpdateToolBoxStates();
    // The same once the current event is handled (a window that is being
    // activated or a command that runs is not asked in the middle).
    void RequestToolBoxStates();
    Timer& GetToolBoxStateTimer() { return toolBoxStates_; }
    void AddMenuToToolBox(Menu* popup);
    void ArrangeToolBox();
    short GetToolBoxHeight() const;

    ToolBox* GetToolBox() const { return toolBox_.get(); }
    MainStatusBar* GetStatusBar() const { return statusBar_.get(); }

private:
    void InsertToolButton(uint16_t id, const String& helpText);
    void UpdateOptions(Menu* menu, ObjectBase* base);
    void UpdateMake(Menu* menu, ObjectBase* base);
    void UpdateViewSubmenus(Menu* menu, ObjectBase* base);

    std::unique_ptr<ToolBox> toolBox_;
    std::unique_ptr<MainStatusBar> statusBar_;
    // While the tool box asks the popups for their states: the popups' own
    // contents (history, view entries) are not rebuilt.
    bool askingStates_ = false;
    Timer toolBoxStates_;
};

// The main window, or none.
MainWindow* GetMainWindowOf();
