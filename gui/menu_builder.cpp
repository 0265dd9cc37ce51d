/*
 * Creates menu descriptions at run time and keeps them at fixed addresses. Submenus are built
 * first: KeepMenu returns a pointer, SubMenuItem puts it into an item, and that item goes into the
 * parent menu.
 */
#include "gui/menu_builder.h"

#include <deque>
#include <utility>
#include <vector>

namespace {

// Built once, never moved: menus point into the item lists.
struct KeptMenus {
    // Appending to a deque leaves references to its existing elements valid, which a vector would
    // not guarantee when it grows.
    std::deque<std::vector<MenuItemResource>> itemLists;
    std::deque<MenuResource> menus;
};

KeptMenus& Kept() {
    static KeptMenus kept;
    return kept;
}

}  // namespace

MenuItemResource MenuItem(uint16_t id, const char* text, const char* help, KeyCode key, uint16_t bits) {
    MenuItemResource r;
    r.id = id;
    r.text = text;
    r.helpText = help;
    r.accel = key;
    r.bits = bits;
    return r;
}

MenuItemResource MenuSeparator() { return MenuItemResource(); }

MenuItemResource SubMenuItem(uint16_t id, const char* text, const char* help, const MenuResource* popup) {
    MenuItemResource r = MenuItem(id, text, help);
    r.popup = popup;
    return r;
}

const MenuResource* KeepMenu(uint16_t id, std::initializer_list<MenuItemResource> items) {
    // The explicit vector selects the other overload; a braced list would call this one again.
    return KeepMenu(id, std::vector<MenuItemResource>(items));
}

const MenuResource* KeepMenu(uint16_t id, std::vector<MenuItemResource> items) {
    KeptMenus& k = Kept();
    k.itemLists.push_back(std::move(items));
    MenuResource m;
    m.id = id;
    // The span must view the stored list, since items was moved from above.
    m.items = std::span<const MenuItemResource>(k.itemLists.back());
    k.menus.push_back(m);
    return &k.menus.back();
}
