// The browser's connection to the program: the desktop file's and the
// "Explorer" command's maker of browser windows, the popup items, and what the
// browser asks of the shell.
#pragma once

#include <functional>

#include "platform/tools/string.h"

class BrowseWin;
class ObjectBase;
class Window;

struct BrowserShellServices {
    // The menu bar shared with the query window, for the active browser.
    std::function<void()> setQueryMenu;
    // A browser window went: the shell shows its start menu after the last window.
    std::function<void()> windowClosed;
};
BrowserShellServices& GetBrowserShellServices();

// A new browser of the object base (the window enters the object base's
// browser list itself) as a child of the frame.
BrowseWin* OpenBrowser(ObjectBase& base, Window* frame);

void InstallBrowser();
void UninstallBrowser();
