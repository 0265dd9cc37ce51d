// Layer-internal hooks of the shell services.
#pragma once

class QKeyEvent;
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
