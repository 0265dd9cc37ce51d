// Layer-internal access to the Qt side of menus, and the hooks between menus, the
// application and the key routing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tools/keycode.h"
#include "platform/tools/string.h"

class QMenu;
class QMenuBar;
class QWidget;
class KeyEvent;
class Menu;
class MenuBar;
class Window;

// The Qt menu of a popup menu and the Qt menu bar of a menu bar.
QMenu* GetQMenu(const Menu* menu);
QMenuBar* GetQMenuBar(const MenuBar* bar);

// Shows the menu bar in the application window (none: no menu bar). Showing the bar
// that is shown already changes nothing.
void ShowAppMenuBar(Window* appWindow, MenuBar* bar);

// A key for the application's menu bar: the item with this accelerator key is chosen
// (after its popup's activate and deactivate handlers ran) when the key was pressed in
// the application window and the item is enabled. True when an item was chosen.
bool DispatchMenuAccel(QWidget* receiver, const KeyEvent& key);

// Adds the list of the visible MDI windows to the end of the popup (replacing the list
// added before). Done by the layer whenever the application's MDI menu opens.
void RefreshWindowList(Menu* popup);

// A menu command as the help shows it.
struct MenuCommandHelp {
    uint16_t id = 0;
    uint32_t helpId = 0;
    String text;       // with the "~"
    String helpText;
    KeyCode key;
};
// The command with the help id: in the application's menu bar, in the other menus
// that exist, then in the registered menu tables.
bool FindMenuCommandHelp(uint32_t helpId, MenuCommandHelp& out);
// The commands of the application's menu bar, in menu order (popups' items after
// their popup).
std::vector<MenuCommandHelp> GetAppMenuCommands();
