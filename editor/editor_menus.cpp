// The editor's menu resources: the menu bar 3901 of the MDI editor window and
// the popup menu 4108 of the other editors.
#include <deque>
#include <initializer_list>
#include <vector>

#include "editor/editor_service.h"
#include "gui/menu_builder.h"
#include "platform/gui/menu.h"
#include "platform/tools/keycode.h"

namespace {

// The tilde in a text marks the letter that selects the item from the keyboard. Without a key
// argument the item has no accelerator.
MenuItemResource MenuEntry(uint16_t id, const char* text, const char* help, KeyCode key = KeyCode(), uint16_t bits = 0) {
    return MenuItem(id, text, help, key, bits);
}

MenuItemResource Separator() { return MenuSeparator(); }

// The returned pointer ends up inside parent entries and is used long after this call, while the
// array behind the list lives only until the calling expression ends. KeepMenu must therefore hold
// the items itself.
const MenuResource* EditorMenuOf(uint16_t id, std::initializer_list<MenuItemResource> items) {
    return KeepMenu(id, items);
}

// Popups have to exist before the entry that refers to them, so menus are put together from the
// inside out. The item has the same id as its popup throughout these menus.
MenuItemResource SubMenu(uint16_t id, const char* text, const char* help, const MenuResource* popup) {
    return SubMenuItem(id, text, help, popup);
}

// Built once for the bar and once for the popup menu. UpdateMenu greys Undo and Redo by the action
// list, Paste by the clipboard and the four block items by the selection; only mark everything is
// enabled at all times.
const MenuResource* EditMenu() {
    return EditorMenuOf(3916, {
        MenuEntry(3921, "~Undo", "Undo last action.", KeyCode(KEY_U, KEY_MOD1)),
        MenuEntry(3922, "~Redo", "Redo the last action that was made undone."),
        Separator(),
        MenuEntry(3923, "Cu~t", "Copies the selected text to the clipboard and deletes it from the document"),
        MenuEntry(3924, "~Copy", "Copies the selected text to the clipboard"),
        MenuEntry(3926, "~Paste", "Pastes the text from the clipboard into the document"),
        MenuEntry(3925, "~Delete", "Deletes the selected text"),
        Separator(),
        MenuEntry(3936, "mark ~everything", "Selects the whole document"),
        MenuEntry(3927, "Save ~As...", "Save the selected text as a new file"),
    });
}

// The help text of Replace is a parameter because the bar and the popup spell it differently, with
// a capital and a small first letter.
const MenuResource* SearchMenu(const char* replaceHelp) {
    return EditorMenuOf(3930, {
        MenuEntry(3931, "~Find...", "Find a text or regular expression"),
        MenuEntry(3932, "~Replace...", replaceHelp),
        MenuEntry(3933, "~Next", "Continues with find or replace"),
        Separator(),
        MenuEntry(3934, "~Goto line...", "Moves the cursor to a specified line number"),
        MenuEntry(3935, "associated ~Brace", "Find and jump to the associated Brace"),
        Separator(),
        MenuEntry(3942, "Symbol ~Query", "Starts a query in the associated objectbase for the symbol at cursor position"),
    });
}

// The checkable bit goes with the CheckItem call in UpdateMenu, which shows the current
// highlighting state. Font and Colors need a service and do nothing in an editor without one.
const MenuResource* OptionsMenu() {
    return EditorMenuOf(1, {
        MenuEntry(3940, "Syntax-Highlighting", "Toggles Syntax-Highlighting", KeyCode(), MIB_CHECKABLE),
        MenuEntry(3941, "~Font...", "Select the font"),
        MenuEntry(3943, "~Colors...", "Select the colors for Syntax-Highlighting."),
    });
}

}  // namespace

// Must run before a MenuBar or PopupMenu is made from these resource ids; the service constructor
// keeps that order.
void RegisterEditorMenus() {
    // Each new service calls this, and the flag keeps a second one from registering the same menus
    // again.
    static bool done = false;
    if (done) return;
    done = true;
    // Two kinds of item are mixed here: 8609, 693, 682, 655 and 361 are posted to the application,
    // while 3920, 3929, 3910 and 3928 act on this editor. An id that ExecuteMenuCommand does not
    // know would appear in the menu but have no effect there.
    const MenuResource* file = EditorMenuOf(3915, {
        MenuEntry(8609, "~New Objectbase", "Create a new ZUB project"),
        MenuEntry(693, "~Open Objectbase", "Open a ZUB project", KeyCode(KEY_O, KEY_MOD1)),
        MenuEntry(682, "~Editor", "Edit a file", KeyCode(KEY_E, KEY_MOD1)),
        MenuEntry(3920, "~Save", "Saves the file"),
        MenuEntry(3929, "Save ~As...", "Saves the file with a different name"),
        MenuEntry(3910, "~Close", "Closes the window"),
        Separator(),
        MenuEntry(3928, "~Insert...", "Insert a file at cursor position"),
        Separator(),
        MenuEntry(655, "~Logout", "Open the login dialog", KeyCode(KEY_X, KEY_MOD1)),
        MenuEntry(361, "E~xit", "Exit ZUB", KeyCode(KEY_F4, KEY_MOD2)),
        Separator(),
    });
    // The first five items work only under an MDI application. ActivateMenu passes the bar's
    // Window popup to that application.
    const MenuResource* window = EditorMenuOf(3917, {
        MenuEntry(3905, "~Cascade", "Arrange the windows in a cascaded view"),
        MenuEntry(3908, "~Tile", "Arrange the windows in a tiled view"),
        MenuEntry(3937, "~Horizontal", "Arrange the windows in a horizontal tiled view"),
        MenuEntry(3938, "~Vertical", "Arrange the windows in a vertical tiled view"),
        MenuEntry(3906, "Arrange ~Icons", "Arrange the icons"),
        MenuEntry(3909, "~Close all", "Close all open windows"),
    });
    // All five items go to the application. Three share F1 and differ by modifier: alone it is
    // 717, with MOD2 8866, and with MOD1 and MOD2 together 711.
    const MenuResource* help = EditorMenuOf(369, {
        MenuEntry(711, "~Index", "Help Index", KeyCode(KEY_F1, KEY_MOD1 | KEY_MOD2)),
        MenuEntry(8866, "~QuickInfo", "Switch QuickInfo on and off. Shows a help text for every element.",
                  KeyCode(KEY_F1, KEY_MOD2)),
        MenuEntry(717, "Actual ~topic", "Get help on current topic", KeyCode(KEY_F1)),
        MenuEntry(712, "~Help on help...", "Help on help"),
        Separator(),
        MenuEntry(654, "~About...", "Information about the program"),
    });
    RegisterMenuResource(*EditorMenuOf(EditorMenuId::MenuBar, {
        SubMenu(3915, "~File", "File operations", file),
        SubMenu(3916, "~Edit", "Edit operations", EditMenu()),
        SubMenu(3930, "~Search", "Find and replace", SearchMenu("Find and replace a text or regular expression")),
        SubMenu(1, "~Options", "Set Options", OptionsMenu()),
        SubMenu(3917, "~Window", "Window Operations", window),
        SubMenu(369, "~Help", "Help on various topics", help),
    }));
    // This reuses id 3915 of the full File menu, as the second Edit, Search and Options popups
    // reuse theirs. The id alone therefore does not identify a popup; the entries refer to it by
    // pointer.
    const MenuResource* insertOnly = EditorMenuOf(3915, {
        MenuEntry(3928, "~Insert...", "Insert a file at cursor position"),
    });
    // There is no Window or Help menu here, and File offers just the insertion, so saving and
    // closing are not reachable from the popup.
    RegisterMenuResource(*EditorMenuOf(EditorMenuId::PopupMenu, {
        SubMenu(3915, "~File", "File operations", insertOnly),
        SubMenu(3916, "~Edit", "Edit operations", EditMenu()),
        SubMenu(3930, "~Search", "Find and replace", SearchMenu("find and replace a text or regular expression")),
        SubMenu(1, "~Options", "Set Options", OptionsMenu()),
    }));
}
