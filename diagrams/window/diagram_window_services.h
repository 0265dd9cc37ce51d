// What the window layer gives the diagram code and the rest of the program:
// the font dialog of the relationship window's font commands, the diagram
// windows the desktop file and the New window commands open, and the
// services of the model that ask a diagram window.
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
