// Layer-internal hooks of the shell services.
#pragma once

class QKeyEvent;
class QMdiSubWindow;
class QPoint;
class QSize;
class QWidget;
class Window;

// Offers a key of a dialog to the thread's message-filter hooks as the Windows messages
// it stands for: the key down or up message, then for a typed character the character
// message. True when a hook took the key (the dialog then does not see it).
bool OfferKeyToMessageHooks(QWidget* receiver, const QKeyEvent* event);

// The MDI area of an application window takes the band of the output area between the
// visible child windows along its top edge (the tool box) and those along its bottom
// edge (the window tab bar, the status bar): children as wide as half the output area
// or wider, in the upper half above it, in the lower half below it.
void PlaceMdiArea(Window* frameWindow);
// Places the MDI area again whenever a child of the window's output area is moved,
// resized, shown or hidden.
void WatchMdiClient(Window* frameWindow);

// The program places a document window (a restored desktop): it takes the place or the
// size given (a size alone only for a window placed before), fitted into the visible part
// of its MDI area while it is shown. Until the user presses a key or a mouse button, or
// someone else moves it, the window is fitted again from that place whenever the visible
// part changes its size: the area may reach its final size only later (a main window
// that the window manager maximises a moment after the desktop was read).
void PlaceDocumentWindow(QMdiSubWindow* sub, const QPoint* pos, const QSize* size);
// A document window that appears lies inside the visible part of its area, one the
// program placed at its place fitted into the area.
void FitAppearingDocumentWindow(QMdiSubWindow* sub);
