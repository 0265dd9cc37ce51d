// What the window layer gives the diagram code: the font dialog of the
// relationship window's font commands.
#pragma once

void InstallDiagramWindowServices();
void UninstallDiagramWindowServices();
