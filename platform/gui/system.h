// Facts about the screen and the window system.
#pragma once

#include "platform/tools/geometry.h"

class System {
public:
    static Size GetScreenSizePixel();
    static long GetMenuBarHeightPixel();

    // Tests: report this screen size instead of the real one (an empty Size restores it).
    static void SetScreenSizeOverride(const Size& size);
};
