// What the window layer gives the diagram code (the font dialog of the font
// commands), the diagram windows' makers for the desktop file and the New
// window commands, and what the shell gives the diagram windows.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/tools/font.h"

class Menu;

void InstallDiagramWindowServices();
void UninstallDiagramWindowServices();

// The shell's side of the diagram windows; the shell fills it at start-up.
// An empty entry does nothing (tests run the windows without a shell).
struct DiagramShellHooks {
    // The inheritance window's menu bar (378) while it is active.
    std::function<void()> setInheritanceMenu;
    // A diagram window went: the start menu when no MDI window is visible.
    std::function<void()> windowClosed;
    // The main window's command road (active child, object base, application).
    std::function<bool(uint16_t id)> executeCommand;
    // The inheritance diagram's class font ([DefFonts] "ZubClass").
    std::function<Font()> inheritanceClassFont;
    // The main window's status text of a highlighted popup item.
    std::function<long(Menu* menu)> popupHighlight;
};
DiagramShellHooks& GetDiagramShellHooks();
void ResetDiagramShellHooks();
