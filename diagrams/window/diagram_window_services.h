// What the window layer gives the diagram code and the rest of the program:
// the font dialog of the font commands, the diagram windows the desktop file
// and the New window commands open, the services of the model that ask a
// diagram window, and what the shell gives the diagram windows.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/tools/font.h"

void InstallDiagramWindowServices();
void UninstallDiagramWindowServices();

// Whether a diagram window of the type (0 inheritance, else relationship)
// can be opened.
bool HasDiagramWindow(int32_t type);

// What the diagram windows ask of the application shell: its menu bars and
// the fonts new relationship windows start with. The shell fills them at
// start; an empty entry changes nothing (and a window keeps its own font).
struct DiagramShellServices {
    std::function<void()> setStartMenu;
    std::function<void()> setKELWinMenu;
    std::function<Font()> getKELClassFont;
    std::function<void(const Font&)> setKELClassFont;
    std::function<Font()> getKELRelationFont;
    std::function<void(const Font&)> setKELRelationFont;
};
DiagramShellServices& GetDiagramShellServices();
class Menu;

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
