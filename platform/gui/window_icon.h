// The picture a top-level window shows in its title bar and in the task bar
// (the work window's ChangeIcon). An empty icon takes the picture away.
#pragma once

#include "platform/tools/icon.h"

class WorkWindow;

void ChangeIcon(WorkWindow& window, const Icon& icon);
