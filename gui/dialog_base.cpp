#include "gui/dialog_base.h"

#include <optional>
#include <vector>

#include "gui/center_window.h"
#include "platform/gui/application.h"
#include "platform/tools/resmgr.h"
#include "services/modal_tracker.h"

namespace {

std::vector<ModalDialog*> g_running;

// The dialog among the running ones for the lifetime of a scope.
class Running {
public:
    explicit Running(ModalDialog* dialog) { g_running.push_back(dialog); }
    ~Running() { g_running.pop_back(); }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

// The main window disabled for a modal run, and given back (enabled, with
// its focus) on every way out of the run, an exception included.
class MainWindowHeld {
public:
    MainWindowHeld(Application* app, Window* main, Window* active, bool focusHeld)
        : app_(app), main_(main), active_(active), focusHeld_(focusHeld) {
        main_->Disable();
    }
    ~MainWindowHeld() {
        // Either window may have been destroyed while the dialog ran; only live ones are touched.
        if (app_->GetAppWindow() != main_) return;
        main_->Enable();
        if (focusHeld_) {
            main_->GrabFocus();
            if (active_ && app_->GetActiveWindow() == active_) active_->GrabFocus();
        }
    }
    MainWindowHeld(const MainWindowHeld&) = delete;
    MainWindowHeld& operator=(const MainWindowHeld&) = delete;

private:
    Application* app_;
    Window* main_;
    Window* active_;
    bool focusHeld_;
};

}  // namespace

DialogBase::DialogBase(Window* parent, const ResId& resId) : ModalDialog(parent, resId) { CenterWindow(this); }

DialogBase::DialogBase(Window* parent, WinBits style) : ModalDialog(parent, style) { CenterWindow(this); }

DialogBase::~DialogBase() = default;

short RunModal(ModalDialog* dialog) {
    if (!dialog) return 0;
    Application* app = GetpApp();
    Window* main = app ? app->GetAppWindow() : nullptr;
    Window* active = app ? app->GetActiveWindow() : nullptr;
    Window* parent = dialog->GetParent();

    const bool needsDisabling = !((active && parent == active) || (main && parent == main));
    std::optional<MainWindowHeld> mainHeld;
    if (needsDisabling && main && main->IsEnabled())
        mainHeld.emplace(app, main, active, (active && active->HasFocus()) || main->HasFocus());

    // Each step is undone on every way out, in the reverse order.
    ModalLevel level(dialog);
    Running running(dialog);
    // The run belongs to the dialog's parent; when that goes, the dialog is ended.
    ModalRunScope run(dialog->GetParent(), [dialog] { dialog->EndDialog(0); });
    return dialog->Execute();   // the dialog may be gone afterwards
}

ModalDialog* GetInnermostModalDialog() { return g_running.empty() ? nullptr : g_running.back(); }
