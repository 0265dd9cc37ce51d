/*
 * Connects the browser to the desktop services through a callback that opens a window and returns
 * its face, and holds the shell's callbacks in one shared record.
 */
#include "browser/browser_install.h"

#include "browser/browse_win.h"
#include "browser/browser_menu_items.h"
#include "objectbase/desktop_file.h"
#include "services/message_box.h"

BrowserShellServices& GetBrowserShellServices() {
    static BrowserShellServices services;
    return services;
}

BrowseWin* OpenBrowser(ObjectBase& base, Window* frame) { return new BrowseWin(frame, &base); }

void InstallBrowser() {
    RegisterBrowserMenuItems();
    GetDesktopWindowServices().createExplorerWindow = [](ObjectBase& base) -> ObjectBaseWindow* {
        return OpenBrowser(base, GetApplicationWindow())->GetFace();
    };
}

// The popup items stay registered; a later install finds them and skips them.
void UninstallBrowser() {
    GetDesktopWindowServices().createExplorerWindow = nullptr;
    GetBrowserShellServices() = BrowserShellServices();
}
