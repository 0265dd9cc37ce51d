// Layer-internal hooks of the shell services.
#pragma once

class Window;

// The MDI area of an application window takes the band of the output area between the
// visible child windows along its top edge (the tool box) and those along its bottom
// edge (the window tab bar, the status bar): children as wide as half the output area
// or wider, in the upper half above it, in the lower half below it.
void PlaceMdiArea(Window* frameWindow);
// Places the MDI area again whenever a child of the window's output area is moved,
// resized, shown or hidden.
void WatchMdiClient(Window* frameWindow);
