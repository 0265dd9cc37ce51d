// Menu modes: the menu bar of the kind of window that is active.
#include "foundation/consistency.h"
#include "platform/gui/menu.h"
#include "platform/tools/resmgr.h"
#include "services/shell_services.h"
#include "shell/main_window.h"
#include "shell/menu_tables.h"
#include "shell/zub_app.h"

namespace {

// Modes 7 and 8 share one bar. A result of 0 means the mode has no bar, as for 5 and 6.
uint16_t MenuResourceOfMode(int mode) {
    switch (mode) {
    case 1: return MENU_START;
    case 2: return MENU_ZUBWIN;
    case 3: return MENU_KELWIN;
    case 4: return MENU_CLASSWIN;
    case 7:
    case 8: return MENU_QUERY;
    default: return 0;
    }
}

}  // namespace

// Works through the popups recursively and only ever disables, so a state set by other code is not
// switched back on.
void ZubApp::DisableUnavailable(Menu& menu) {
    for (uint16_t pos = 0; pos < menu.GetItemCount(); ++pos) {
        const uint16_t id = menu.GetItemId(pos);
        if (id == 0) continue;
        if (Menu* popup = menu.GetPopupMenu(id)) {
            DisableUnavailable(*popup);
            continue;
        }
        if (!IsCommandAvailable(id)) menu.EnableItem(id, false);
    }
}

// The mode number alone is not enough: another bar, such as the editor's, may have replaced this
// one since.
bool ZubApp::IsMenuMode(int mode) const {
    return menuMode_ == mode && installedBar_ && GetAppMenu() == installedBar_;
}

void ZubApp::SetMenuMode(int mode) {
    // Set only if our bar is still the application's menu. That bar must live until its successor
    // is installed and the tool box rebuilt, so it is deleted last.
    MenuBar* old = (installedBar_ && GetAppMenu() == installedBar_) ? installedBar_ : nullptr;
    const uint16_t resource = mode >= 1 && mode <= 8 ? MenuResourceOfMode(mode) : 0;
    if (resource == 0) ConsistencyStop("valid menu mode", "APPLICAT", 693);
    RegisterShellMenus();
    auto* bar = new MenuBar(ResId(resource, RSC_MENU));
    DisableUnavailable(*bar);
    if (MainWindow* main = mainWindow_.get()) {
        bar->ChangeActivateHdl(Link(main, &MainWindow::MenuActivate));
        bar->ChangeHighlightHdl(Link(main, &MainWindow::MenuHighlight));
        bar->ChangeSelectHdl(Link(main, &MainWindow::MenuSelect));
        bar->ChangeDeactivateHdl(Link(main, &MainWindow::MenuDeactivate));
    }
    // The MDI menu is a popup inside the old bar, so it is detached before that bar is replaced.
    ChangeMDIMenu(nullptr);
    ChangeAppMenu(bar);
    // A bar that is no longer the application's menu can go at once; comparing with old prevents a
    // second delete below.
    if (installedBar_ && installedBar_ != old) delete installedBar_;
    installedBar_ = bar;
    menuMode_ = mode;
    // The history items belonged to the old bar.
    historyMenu_ = nullptr;
    historyItems_.clear();
    if (PopupMenu* window = bar->GetPopupMenu(POPUP_WINDOW)) ChangeMDIMenu(window);
    if (mainWindow_) mainWindow_->RebuildToolBox();
    delete old;
}

void ZubApp::ApplyUserItems() {
    if (!installedBar_) return;
    // The current user record always exists here.
    if (!IsCommandAvailable(655)) installedBar_->EnableItem(655, false);
    installedBar_->EnableItem(691, GetGroupList().Count() > 0 && IsCommandAvailable(691));
}

void ZubApp::SetStartMenu() {
    if (IsMenuMode(1)) return;
    SetMenuMode(1);
    ApplyUserItems();
    if (mainWindow_) mainWindow_->GetStatusBar()->SetFileName(String());
}

void ZubApp::SetZubWinMenu() {
    if (IsMenuMode(2)) return;
    SetMenuMode(2);
    ApplyUserItems();
}

void ZubApp::SetKELWinMenu() {
    if (IsMenuMode(3)) return;
    SetMenuMode(3);
    ApplyUserItems();
}

void ZubApp::SetClassWinMenu() {
    if (!IsMenuMode(4)) SetMenuMode(4);
}

void ZubApp::SetQuickRefMenu() {
    // Both modes use the same bar, so switching between them keeps it.
    if (IsMenuMode(7) || IsMenuMode(8)) return;
    SetMenuMode(7);
}

void ZubApp::SetQueryMenu() {
    if (IsMenuMode(7) || IsMenuMode(8)) return;
    SetMenuMode(8);
}

// Gives up our own bar in favour of the one now installed. If ours is still the application's
// menu, it is detached before the delete. With installedBar_ null, IsMenuMode fails for every mode
// and the next Set call builds a new bar.
void ZubApp::EditorMenuInstalled() {
    if (installedBar_) {
        if (GetAppMenu() == installedBar_) ChangeAppMenu(nullptr);
        delete installedBar_;
        installedBar_ = nullptr;
    }
    historyMenu_ = nullptr;
    historyItems_.clear();
    MenuBar* bar = GetAppMenu();
    if (bar && mainWindow_) {
        // Only highlight, activate and deactivate are redirected; the select handler of this bar
        // is left as it is.
        bar->ChangeHighlightHdl(Link(mainWindow_.get(), &MainWindow::MenuHighlight));
        bar->ChangeActivateHdl(Link(mainWindow_.get(), &MainWindow::MenuActivate));
        bar->ChangeDeactivateHdl(Link(mainWindow_.get(), &MainWindow::MenuDeactivate));
    }
    if (mainWindow_) mainWindow_->RebuildToolBox();
}
