// The menu bars of the application's menu modes and the stand-alone menu items
// that code inserts (the class list's popup, the SQL options item), as menu
// resources of the program.
#pragma once

#include <cstdint>

struct MenuResource;
struct MenuItemResource;

// Menu bar resources.
inline constexpr uint16_t MENU_START = 379;          // mode 1, no object base
inline constexpr uint16_t MENU_ZUBWIN = 378;         // mode 2, inheritance diagram
inline constexpr uint16_t MENU_KELWIN = 891;         // mode 3, relationship diagram
inline constexpr uint16_t MENU_CLASSWIN = 7893;      // mode 4, class window
inline constexpr uint16_t MENU_QUERY = 8865;         // modes 7 and 8, quick reference, query, explorer

// Popup ids the menu state update knows.
inline constexpr uint16_t POPUP_FILE = 356;
inline constexpr uint16_t POPUP_EDITOR_FILE = 3915;
inline constexpr uint16_t POPUP_MAKE = 365;
inline constexpr uint16_t POPUP_USER = 367;
inline constexpr uint16_t POPUP_OPTIONS = 368;
inline constexpr uint16_t POPUP_HELP = 369;
inline constexpr uint16_t POPUP_WINDOW = 371;

// Registers the menu bars and the menu-item resources (once; later calls do
// nothing).
void RegisterShellMenus();

// The menu bar resource of a number, or none.
const MenuResource* GetShellMenuBar(uint16_t id);
