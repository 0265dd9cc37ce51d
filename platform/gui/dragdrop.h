// Drag and drop beside the Window operations (`ExecuteDrag`, `EnableDrop`, `QueryDrop`,
// `Drop`): what a drop from another program puts into the DragServer, and the seams
// that let tests drop and drag without a person.
//
// A drop reaches a window that takes drops (`EnableDrop`) as QueryDrop calls while it
// moves over the window (true accepts it there; the action the window sets is the one
// the drop gets) and, when the last one accepted, one Drop call. Positions are in the
// receiving window's output pixels. The action is the one the drag proposes unless a
// modifier key chooses one: Ctrl copies, Shift moves, Ctrl+Shift links. A drag that
// leaves the window, or is refused where it ends, gets one more QueryDrop with
// IsLeaveWindow set.
//
// A drag started in this program is read from the DragServer as the program filled it.
// A drop from another program fills the DragServer first: one item per local file
// (format FORMAT_FILE, `DragServer::PasteFile(i)`), and text (FORMAT_STRING) and the
// registered formats in item 0.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tools/drop_event.h"
#include "platform/tools/geometry.h"
#include "platform/tools/string.h"

class Window;

// Drops the DragServer's contents on the target at `pos` (its output pixels) as a
// drag proposing `action` with the modifier keys `modifier` (KEY_SHIFT, KEY_MOD1)
// would: QueryDrop, then Drop when it accepted. Returns the action of the drop, or
// DROP_NONE when the window takes no drops, refused it, or Drop returned false.
uint16_t SimulateDrop(Window* target, const Point& pos, uint16_t action, uint16_t modifier = 0);

// Fills the DragServer as a drop of these files from a file manager does.
void FillDragServerFromFiles(const std::vector<String>& paths);

// Answers for `Window::ExecuteDrag` while the scripted responder is installed (kind
// DialogKind::Drag; a drag without an answer fails the test and returns DROP_NONE).
// The drag ends with `action` and drops nowhere:
void PushDragResult(uint16_t action);
// The drag ends on the target, as SimulateDrop does; ExecuteDrag returns what the
// drop gave (DROP_NONE when refused).
void PushDragDrop(Window* target, const Point& pos, uint16_t action, uint16_t modifier = 0);
