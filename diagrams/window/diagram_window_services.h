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

class Menu;

// What the diagram windows ask of the application shell. The shell fills it at
// start-up; an empty entry does nothing (tests run the windows without a
// shell, and a window then keeps its own font).
struct DiagramShellServices {
    // The menu bars: the start bar when no MDI window is visible, the
    // relationship window's (891) and the inheritance window's (378).
    std::function<void()> setStartMenu;
    std::function<void()> setKELWinMenu;
    std::function<void()> setInheritanceMenu;
    // A diagram window went: the start menu when no MDI window is visible.
    std::function<void()> windowClosed;
    // The main window's command road (active child, object base, application).
    std::function<bool(uint16_t id)> executeCommand;
    // The main window's status text of a highlighted popup item.
    std::function<long(Menu* menu)> popupHighlight;
    // The diagram fonts: the relationship window's class and relation fonts,
    // the inheritance diagram's class font ([DefFonts] "ZubClass").
    std::function<Font()> getKELClassFont;
    std::function<void(const Font&)> setKELClassFont;
    std::function<Font()> getKELRelationFont;
    std::function<void(const Font&)> setKELRelationFont;
    std::function<Font()> inheritanceClassFont;
    std::function<void(const Font&)> setInheritanceClassFont;
};
DiagramShellServices& GetDiagramShellServices();
void ResetDiagramShellServices();
