// Drag and drop inside the layer: the widget events of drop targets and the drag
// pointers.
#pragma once

#include <QPixmap>

#include "platform/tools/pointer.h"

class QEvent;
class QMimeData;
class QObject;
class Window;

// Handles a drag enter, move, leave or drop event that reached the output area
// `client` of a window taking drops. Returns true (the event is used up).
bool RouteDropEvent(Window* window, QObject* client, QEvent* event);

// The data of a drag this program starts (the DragServer's contents; the caller owns
// it). Until EndOwnDrag, drops of it read the DragServer as it is instead of filling
// it from the data, so every item reaches the target.
QMimeData* BeginOwnDrag();
void EndOwnDrag();

// The picture of a drag pointer (styles 6-9: one item or several, move or copy); the
// pointer's hot spot is the picture's centre.
QPixmap DragPointerPixmap(PointerStyle style);
