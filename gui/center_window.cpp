/*
 * Centres a window over the application's main window, or on the screen if there is none, it is
 * minimized or it is the window itself, and keeps it on the screen.
 */
#include "gui/center_window.h"

#include "platform/gui/application.h"
#include "platform/gui/system.h"
#include "platform/gui/window.h"

namespace {

// One axis: the reference origin and extent, the window's extent and the screen's.
long Place(long refOrigin, long refExtent, long extent, long screen) {
    // Without this, the last clamp could return a negative position.
    if (extent >= screen) return 0;
    // Origin 600, extent 600 and window 400 give 700; on a screen of 1000 the clamp below makes it
    // 600.
    long pos = (refExtent - extent) / 2 + refOrigin;
    if (pos < 0) pos = 0;
    if (pos + extent > screen) pos = screen - extent;
    return pos;
}

bool IsMinimized(Window* window) {
    if (auto* work = dynamic_cast<WorkWindow*>(window)) return work->IsMinimized();
    if (auto* mdi = dynamic_cast<MDIWindow*>(window)) return mdi->IsMinimized();
    return false;
}

}  // namespace

void CenterWindow(Window* window) {
    if (!window) return;
    const Size screen = System::GetScreenSizePixel();
    const Size size = window->GetSizePixel();
    Point refPos(0, 0);
    Size refSize = screen;
    Window* main = GetpApp() ? GetpApp()->GetAppWindow() : nullptr;
    if (main && main != window && !IsMinimized(main)) {
        refPos = main->GetPosPixel();
        refSize = main->GetSizePixel();
    }
    const long x = Place(refPos.X(), refSize.Width(), size.Width(), screen.Width());
    const long y = Place(refPos.Y(), refSize.Height(), size.Height(), screen.Height());
    window->ChangePosPixel(Point(x, y));
}
