// Menus: menu bars, popup menus and the menu resources they are built from.
//
// Items are found by id in the menu itself and, failing that, in its popups (depth
// first); positions count the menu's own items only. Texts use "~" for the mnemonic.
// An item's accelerator key is shown beside its text; in the application's menu bar it
// also chooses the item (see Application::DisableMenuAccel).
//
// Handlers: activate (a menu opens; the menu bar itself when the user enters it),
// highlight (an item is under the pointer or the keyboard), select (an item was chosen)
// and deactivate (a menu closed). Each gets the menu concerned as its argument. When the
// menu's own handler is not set or returns 0, the handler of the menu it is a popup of
// is called with the same argument, and so on up to the menu bar. While a select handler
// runs, GetCurItemId gives the chosen id on that menu and on every menu above it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/tools/geometry.h"
#include "platform/tools/keycode.h"
#include "platform/tools/link.h"
#include "platform/tools/string.h"

class ResId;
class Window;
class PopupMenu;
struct MenuData;
struct MenuAccess;

// ---- menu resources ----------------------------------------------------------------

struct MenuResource;

// Item bits.
inline constexpr uint16_t MIB_CHECKABLE = 0x0001;   // shows a check mark when checked
inline constexpr uint16_t MIB_AUTOCHECK = 0x0002;   // choosing the item toggles its check

// An item of a menu resource, or a stand-alone menu-item resource. An entry without id
// and text is a separator.
struct MenuItemResource {
    uint16_t id = 0;
    const char* text = nullptr;             // Windows-1252, "~" marks the mnemonic
    KeyCode accel{};                        // shown beside the text; none when 0
    const char* helpText = nullptr;         // status-bar and balloon help
    const MenuResource* popup = nullptr;    // the popup the item opens
    uint16_t bits = 0;
    bool checked = false;
    bool disabled = false;
    uint32_t helpId = 0;                    // help topic; 0 means the item id
};

// A menu bar (a row of popups) or a popup menu resource.
struct MenuResource {
    uint16_t id = 0;
    std::span<const MenuItemResource> items;
};

// The program registers its tables at start; a second registration of a number
// replaces the first. The tables must outlive their use.
void RegisterMenuResource(const MenuResource& menu);
void RegisterMenuItemResource(const MenuItemResource& item);
const MenuResource* FindMenuResource(uint16_t id);
const MenuItemResource* FindMenuItemResource(uint16_t id);

// The text an accelerator key is shown with ("Ctrl+Shift+S", "Alt+F4", "Num +").
String GetAccelText(const KeyCode& key);

// ---- menus -------------------------------------------------------------------------

inline constexpr uint16_t MENU_APPEND = 0xFFFF;
inline constexpr uint16_t MENU_ITEM_NOTFOUND = 0xFFFF;

enum MenuItemType : uint16_t { MENUITEM_DONTKNOW = 0, MENUITEM_STRING = 1, MENUITEM_SEPARATOR = 2 };

class Menu {
public:
    virtual ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    void InsertItem(uint16_t id, const String& text, uint16_t bits = 0, uint16_t pos = MENU_APPEND);
    // An item from a menu-item resource (RSC_MENUITEM): id, text, key, help text and,
    // when the resource has one, its popup (owned by this menu).
    void InsertItem(const ResId& menuItem, uint16_t pos = MENU_APPEND);
    void InsertSeparator(uint16_t pos = MENU_APPEND);
    void RemoveItem(uint16_t pos);
    void Clear();

    uint16_t GetItemCount() const;
    uint16_t GetItemId(uint16_t pos) const;   // 0 for a separator or a bad position
    uint16_t GetItemPos(uint16_t id) const;   // MENU_ITEM_NOTFOUND when not an own item
    MenuItemType GetItemType(uint16_t pos) const;

    void SetItemText(uint16_t id, const String& text);
    String GetItemText(uint16_t id) const;
    void SetHelpText(uint16_t id, const String& text);
    String GetHelpText(uint16_t id) const;
    void SetHelpId(uint16_t id, uint32_t helpId);
    uint32_t GetHelpId(uint16_t id) const;   // the item id when none was set
    void SetAccelKey(uint16_t id, const KeyCode& key);
    KeyCode GetAccelKey(uint16_t id) const;

    void EnableItem(uint16_t id, bool enable = true);
    bool IsItemEnabled(uint16_t id) const;
    void CheckItem(uint16_t id, bool check = true);
    bool IsItemChecked(uint16_t id) const;

    // Attaches a popup to an item (null detaches it). The menu does not own popups
    // attached this way. Returns nothing; GetPopupMenu gives the one attached.
    void ChangePopupMenu(uint16_t id, PopupMenu* popup);
    PopupMenu* GetPopupMenu(uint16_t id) const;

    // The item chosen or highlighted last (valid inside the handlers).
    uint16_t GetCurItemId() const;

    // Handlers; each Change... returns the previous one. Push/Pop keep a stack whose
    // top is the current handler.
    Link ChangeActivateHdl(const Link& handler);
    Link ChangeDeactivateHdl(const Link& handler);
    Link ChangeHighlightHdl(const Link& handler);
    Link ChangeSelectHdl(const Link& handler);
    const Link& GetActivateHdl() const;
    const Link& GetDeactivateHdl() const;
    const Link& GetHighlightHdl() const;
    const Link& GetSelectHdl() const;
    void PushSelectHdl(const Link& handler);
    Link PopSelectHdl();
    void PushActivateHdl(const Link& handler);
    Link PopActivateHdl();

    // The menu this one is a popup of (the one it was attached to last), or null.
    Menu* GetParentMenu() const;

    // As the user would: highlight or choose an item of this menu or of its popups.
    // SelectItem is refused (false) for an unknown or disabled item.
    void HighlightItem(uint16_t id);
    bool SelectItem(uint16_t id);

protected:
    Menu();
    // Builds the items of a menu resource (an unknown number calls Exception 0x100).
    void LoadResource(const ResId& resId);

private:
    friend struct MenuAccess;
    std::unique_ptr<MenuData> d_;
};

// A menu bar: the application's (Application::ChangeAppMenu) is shown in the
// application window.
class MenuBar : public Menu {
public:
    MenuBar();
    explicit MenuBar(const ResId& resId);
    ~MenuBar() override;
};

class PopupMenu : public Menu {
public:
    PopupMenu();
    explicit PopupMenu(const ResId& resId);
    ~PopupMenu() override;

    // Shows the menu at a screen point and runs until it closes; returns the chosen id
    // (0 for none). Timers and user events keep running meanwhile. While the scripted
    // responder is installed the menu is not shown: the next answer of kind PopupMenu
    // gives the id (its action, if any, gets this PopupMenu* after the activation).
    uint16_t Execute(const Point& screenPos);
    // The point in the window's output pixels.
    uint16_t Execute(Window* window, const Point& pos);
    bool IsInExecute() const;
};
