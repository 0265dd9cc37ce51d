// The picture a window shows in its title bar: a top-level window also in the
// task bar (the work window's ChangeIcon), an MDI child in its frame inside
// the application window and on its tab. An empty icon takes the picture away.
#pragma once

#include "platform/tools/icon.h"

class MDIWindow;
class WorkWindow;

void ChangeIcon(WorkWindow& window, const Icon& icon);
void ChangeIcon(MDIWindow& window, const Icon& icon);
