// The window side of the GUI services: the message-box window as the presenter
// of ShowMessageBox, the busy indicator's screen effects (wait pointer,
// disabled window, status text, progress box) and the application window for
// the Qt-free fronts. The application installs them once its application
// object exists and removes them before it ends.
#pragma once

#include <functional>
#include <vector>

#include "platform/tools/string.h"
#include "services/busy_indicator.h"

class ProgressDialog;

void InstallGuiServices();
void UninstallGuiServices();
bool AreGuiServicesInstalled();

// Where status texts go (the main window's status bar); none until the main
// window sets it. The last text is kept either way.
void SetStatusTextHandler(std::function<void(const String&)> handler);
const String& GetLastStatusText();
// Shows a text in the main window's status bar (through the handler above).
void SetMainStatusText(const String& text);

// The busy indicator's effects on the screen, for an indicator of its own.
class GuiBusyIndicatorHooks : public BusyIndicatorHooks {
public:
    explicit GuiBusyIndicatorHooks(BusyIndicator& indicator) : indicator_(indicator) {}
    ~GuiBusyIndicatorHooks() override;

    void SetWaitState(bool on) override;
    bool GetWaitState() const override { return waiting_; }
    void EnableWindow(Window* window, bool enable) override;
    // A phase holds the application window (with its document windows)
    // whatever window its caller names, and the named window; each is given
    // back only when the phase disabled it.
    void HoldWindows(Window* named) override;
    void ReleaseWindows(Window* named) override;
    void ShowStatusText(const String& text) override;
    void OpenProgressBox(const String& title, bool showCancel) override;
    void SetProgressTitle(const String& text) override;
    void SetProgressStatus(const String& text) override;
    void CloseProgressBox() override;
    void Reschedule() override;
    void SetPointer(const Pointer& pointer) override;

    // The box of the running phase, or none (also when it was deleted meanwhile).
    ProgressDialog* GetProgressDialog() const;

private:
    BusyIndicator& indicator_;
    ProgressDialog* progress_ = nullptr;
    bool waiting_ = false;
    Window* heldMain_ = nullptr;          // the application window the phase disabled
    std::vector<Window*> heldNamed_;      // the named windows it disabled
};
