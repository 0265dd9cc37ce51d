/*
 * Connects the window layer to the message-box, application-window and busy-indicator services,
 * and takes the connections out again. A single hooks object, owned here, turns the indicator's
 * requests into effects on windows, the pointer and the progress box. It remembers which effects
 * it caused, so that only those are undone. Status texts from the hooks and from other callers
 * meet in SetMainStatusText.
 */
#include "gui/gui_services.h"

#include <memory>

#include "gui/message_dialog_window.h"
#include "gui/modeless_dialog.h"
#include "gui/progress_dialog.h"
#include "platform/gui/application.h"

namespace {

std::function<void(const String&)> g_statusHandler;
String g_lastStatus;
std::unique_ptr<GuiBusyIndicatorHooks> g_hooks;

Window* AppWindow() { return GetpApp() ? GetpApp()->GetAppWindow() : nullptr; }

}  // namespace

void SetStatusTextHandler(std::function<void(const String&)> handler) { g_statusHandler = std::move(handler); }

const String& GetLastStatusText() { return g_lastStatus; }

// The text is stored before the handler runs, and also without one. A handler set later is not
// sent the stored text; it has to be fetched with GetLastStatusText.
void SetMainStatusText(const String& text) {
    g_lastStatus = text;
    if (g_statusHandler) g_statusHandler(text);
}

void InstallGuiServices() {
    SetMessageBoxPresenter(ShowMessageDialogWindow);
    SetApplicationWindowProvider(AppWindow, [] {
        Window* w = AppWindow();
        return w ? w->GetText() : String();
    });
    BusyIndicator& busy = GetBusyIndicator();
    g_hooks = std::make_unique<GuiBusyIndicatorHooks>(busy);
    busy.SetHooks(g_hooks.get());
    // Modal runs, questions, busy phases and the layer's own loops hold the
    // modeless dialogs.
    InstallModelessDialogHold();
}

void UninstallGuiServices() {
    BusyIndicator& busy = GetBusyIndicator();
    // The indicator must let go of the hooks before they are destroyed below. Hooks that someone
    // else has set since stay in place.
    if (busy.GetHooks() == g_hooks.get()) busy.SetHooks(nullptr);
    g_hooks.reset();
    SetMessageBoxPresenter(nullptr);
    SetApplicationWindowProvider(nullptr, nullptr);
}

bool AreGuiServicesInstalled() { return g_hooks != nullptr; }

// ---- GuiBusyIndicatorHooks ---------------------------------------------------------

GuiBusyIndicatorHooks::~GuiBusyIndicatorHooks() {
    if (progress_) CloseProgressBox();
    if (waiting_) SetWaitState(false);
}

// Repeated requests for the same state are dropped, so each Wait(true) sent to the application is
// followed by one Wait(false), not several.
void GuiBusyIndicatorHooks::SetWaitState(bool on) {
    if (on == waiting_) return;
    waiting_ = on;
    if (Application* app = GetpApp()) app->Wait(on);
}

void GuiBusyIndicatorHooks::EnableWindow(Window* window, bool enable) {
    if (window) window->Enable(enable);
}

// A window that is already disabled is not recorded, so ReleaseWindows leaves it disabled. If the
// named window is the application window, it is held once, as heldMain_. A named window must live
// until the release, which enables it through the stored pointer.
void GuiBusyIndicatorHooks::HoldWindows(Window* named) {
    if (Window* main = AppWindow(); main && main->IsEnabled()) {
        main->Disable();
        heldMain_ = main;
    }
    if (named && named != heldMain_ && named->IsEnabled()) {
        named->Disable();
        heldNamed_.push_back(named);
    }
}

// Ignores its argument and gives back all windows held so far, including those from several
// HoldWindows calls.
void GuiBusyIndicatorHooks::ReleaseWindows(Window*) {
    std::vector<Window*> named = std::move(heldNamed_);
    heldNamed_.clear();
    for (Window* window : named) window->Enable();
    // The application window may have gone meanwhile.
    if (heldMain_ && AppWindow() == heldMain_) heldMain_->Enable();
    heldMain_ = nullptr;
}

void GuiBusyIndicatorHooks::ShowStatusText(const String& text) { SetMainStatusText(text); }

void GuiBusyIndicatorHooks::OpenProgressBox(const String& title, bool showCancel) {
    if (progress_) CloseProgressBox();
    progress_ = new ProgressDialog(AppWindow(), &indicator_);   // centred and shown by its layout
    progress_->GetCancelButton().Show(showCancel);
    progress_->SetTitleText(title);
    progress_->SetStatusText(String());
    progress_->Update();
}

// The box can be deleted while progress_ still points to it. The title, status and close calls
// therefore get it from here, where a box that is no longer open counts as none.
ProgressDialog* GuiBusyIndicatorHooks::GetProgressDialog() const {
    return progress_ && IsModelessDialogOpen(progress_) ? progress_ : nullptr;
}

void GuiBusyIndicatorHooks::SetProgressTitle(const String& text) {
    if (ProgressDialog* box = GetProgressDialog()) box->SetTitleText(text);
}

void GuiBusyIndicatorHooks::SetProgressStatus(const String& text) {
    if (ProgressDialog* box = GetProgressDialog()) box->SetStatusText(text);
}

void GuiBusyIndicatorHooks::CloseProgressBox() {
    // Hidden now, deleted by the deferred delete; it may have been deleted already.
    ProgressDialog* box = GetProgressDialog();
    // Cleared before Dismiss, so that a call arriving during it finds no box.
    progress_ = nullptr;
    if (box) box->Dismiss();
}

void GuiBusyIndicatorHooks::Reschedule() {
    if (Application* app = GetpApp()) app->Reschedule();
}

void GuiBusyIndicatorHooks::SetPointer(const Pointer& pointer) {
    Application* app = GetpApp();
    if (!app) return;
    if (Window* main = app->GetAppWindow()) main->SetPointer(pointer);
    if (Window* active = app->GetActiveWindow()) active->SetPointer(pointer);
}
