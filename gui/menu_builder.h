// Menu resources written in code: items, separators and submenus, and menus
// kept for the program's life (their items never move).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/gui/menu.h"
#include "platform/tools/keycode.h"

MenuItemResource MenuItem(uint16_t id, const char* text, const char* help, KeyCode key = KeyCode(), uint16_t bits = 0);
MenuItemResource MenuSeparator();
MenuItemResource SubMenuItem(uint16_t id, const char* text, const char* help, const MenuResource* popup);
// A menu of the items, kept until the program ends.
const MenuResource* KeepMenu(uint16_t id, std::initializer_list<MenuItemResource> items);
const MenuResource* KeepMenu(uint16_t id, std::vector<MenuItemResource> items);
