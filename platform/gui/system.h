// Facts about the screen and the window system. Tests may fix each value.
#pragma once

#include "platform/tools/geometry.h"

class System {
public:
    static Size GetScreenSizePixel();
    static long GetMenuBarHeightPixel();
    // The thickness of a scroll bar (a scroll bar made in code gets it).
    static long GetScrollBarWidthPixel();

    // Tests: report these values instead of the real ones (an empty Size or 0
    // restores the real one).
    static void SetScreenSizeOverride(const Size& size);
    static void SetMenuBarHeightOverride(long height);
    static void SetScrollBarWidthOverride(long width);
};
