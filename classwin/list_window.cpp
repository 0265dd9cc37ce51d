/*
 * Ties an MDI window and the face through which the model holds it into one lifetime: each
 * destructor clears both cross pointers before it deletes the other object, so either side may go
 * first. Model calls arrive at the face, which passes them on while it has a window. A closed
 * window can sit hidden awaiting deletion, and showing it through the face cancels that. Menus and
 * commands of the shell are reached through a table of hooks whose empty entries are skipped.
 */
#include "classwin/list_window.h"

#include "gui/main_work_window.h"
#include "gui/modeless_dialog.h"
#include "model/window_layout.h"
#include "platform/gui/application.h"
#include "platform/gui/menu.h"
#include "services/message_box.h"
#include "services/zub_app_services.h"

namespace {

MainWorkWindow* FrameOfApp() { return dynamic_cast<MainWorkWindow*>(GetApplicationWindow()); }

Config* SettingsOfApp() {
    ZubAppServices* app = GetZubApp();
    return app ? app->GetConfig() : nullptr;
}

}  // namespace

ListWindowShellHooks& GetListWindowShellHooks() {
    static ListWindowShellHooks hooks;
    return hooks;
}

// ---- Face ------------------------------------------------------------------------------

ListWindowFace::~ListWindowFace() {
    // Both links are cut before the delete; otherwise ~ListWindow would find face_ still set and
    // delete this face a second time.
    if (ListWindow* window = window_) {
        window_ = nullptr;
        window->face_ = nullptr;
        delete window;
    }
}

Window* ListWindowFace::GetWindow() { return window_; }

void ListWindowFace::UpdateSlot(ModelClass* /*cls*/, Slot* slot, bool removed) {
    if (window_) window_->UpdateSlot(slot, removed);
}

void ListWindowFace::UpdateTitle() {
    if (window_) window_->UpdateTitle();
}

void ListWindowFace::Show() {
    if (!window_) return;
    // The window may already be queued for deletion; shown without cancelling that, it would
    // vanish later.
    window_->Revive();
    window_->Window::Show();
}

void ListWindowFace::ToTop() {
    if (!window_) return;
    window_->Revive();
    window_->Window::Show();
    window_->Window::ToTop();
}

void ListWindowFace::GrabFocus() {
    if (window_) window_->Window::GrabFocus();
}

void ListWindowFace::Discard() {
    // A modal dialog run for the window still has its calls on the stack, so the window cannot be
    // deleted yet. It drops its model data at once, the modal runs are ended, and the deferred
    // delete later takes this face along through ~ListWindow.
    if (window_ && RunsModal(window_)) {
        window_->ForgetModel();
        EndModalRunsOf(window_);
        window_->Hide();
        PostDeferredDelete(window_);
        return;
    }
    delete this;
}

void ListWindowFace::Close() {
    if (window_) window_->Close();
}

bool ListWindowFace::GetLayout(WindowLayout& layout) const { return window_ && window_->GetLayout(layout); }

void ListWindowFace::ApplyLayout(const WindowLayout& layout) {
    if (window_) window_->ApplyLayout(layout);
}

// ---- Window ----------------------------------------------------------------------------

ListWindow::ListWindow(int faceType)
    : MdiWindowBase(GetApplicationWindow(), FrameOfApp(), SettingsOfApp(), WB_STDWORK),
      face_(new ListWindowFace(this, faceType)) {}

ListWindow::ListWindow(int faceType, const ResId& resId)
    : MdiWindowBase(FrameOfApp(), SettingsOfApp(), resId), face_(new ListWindowFace(this, faceType)) {}

ListWindow::~ListWindow() {
    if (ListWindowFace* face = face_) {
        face_ = nullptr;
        face->window_ = nullptr;
        delete face;
    }
}

bool ListWindow::GetLayout(WindowLayout& layout) const {
    const Point pos = GetPosPixel();
    const Size size = GetSizePixel();
    layout.left = int32_t(pos.X());
    layout.top = int32_t(pos.Y());
    layout.width = int32_t(size.Width());
    layout.height = int32_t(size.Height());
    layout.maximized = IsMaximized();
    layout.minimized = IsMinimized();
    layout.hasFocus = IsMDIActivate();
    layout.visible = IsVisible();
    return true;
}

void ListWindow::ApplyLayout(const WindowLayout& layout) {
    // A layout without a positive size leaves the placement alone, yet its state still applies;
    // maximized wins over minimized.
    if (layout.width > 0 && layout.height > 0)
        SetPosSizePixel(Point(layout.left, layout.top), Size(layout.width, layout.height));
    if (layout.maximized)
        Maximize();
    else if (layout.minimized)
        Minimize();
}

bool ListWindow::IsClosing() const { return IsDeferredDeletePending(this); }

void ListWindow::Revive() {
    if (IsClosing()) CancelDeferredDelete(this);
}

void ListWindow::RunShellCommand(uint16_t id) {
    if (auto& run = GetListWindowShellHooks().executeCommand) run(id);
}

void ListWindow::SetShellMenu(int mode) {
    if (auto& set = GetListWindowShellHooks().setMenu) set(mode);
}

void ListWindow::StartShellMenu(int mode) {
    SetShellMenu(mode);
    Application* gui = GetpApp();
    // The flag keeps pushes and pops paired: a repeated call sets the menu mode again but pushes
    // no second handler.
    if (!gui || !gui->GetAppMenu() || activateHdlPushed_) return;
    gui->GetAppMenu()->PushActivateHdl(Link([](void* menu) -> long {
        Application* app = GetpApp();
        MenuBar* bar = app ? app->GetAppMenu() : nullptr;
        Menu* file = bar ? bar->GetPopupMenu(356) : nullptr;
        // The handler captures no window and looks the menus up at each activation, acting only
        // when the activated menu is the 8960 submenu.
        if (file && menu == file->GetPopupMenu(8960)) {
            static_cast<Menu*>(menu)->EnableItem(8962, false);
            static_cast<Menu*>(menu)->EnableItem(8963, false);
        }
        return 0;
    }));
    activateHdlPushed_ = true;
}

void ListWindow::EndShellMenu() {
    if (!activateHdlPushed_) return;
    // The flag is cleared even when the application menu has gone and there is nothing to pop.
    if (Application* gui = GetpApp(); gui && gui->GetAppMenu()) gui->GetAppMenu()->PopActivateHdl();
    activateHdlPushed_ = false;
}

void ListWindow::TellClosed() {
    // Hidden first: a window on its way out is no longer one of the visible ones.
    Hide();
    if (auto& closed = GetListWindowShellHooks().windowClosed) closed();
}
