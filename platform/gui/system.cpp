/*
 * Answers each query from its override if one is set, and otherwise asks Qt after making sure the
 * toolkit exists.
 */
#include "platform/gui/system.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include "platform/gui/application.h"
#include "platform/gui/qt_bridge.h"

namespace {
Size g_screenOverride;
long g_menuBarOverride = 0;
long g_scrollBarOverride = 0;
}  // namespace

Size System::GetScreenSizePixel() {
    // Both sides must be positive, so a size with one side 0 also falls through to the real
    // screen.
    if (g_screenOverride.Width() > 0 && g_screenOverride.Height() > 0) return g_screenOverride;
    Application::InitToolkit();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? FromQSize(screen->size()) : Size(800, 600);
}

long System::GetMenuBarHeightPixel() {
    if (g_menuBarOverride > 0) return g_menuBarOverride;
    Application::InitToolkit();
    // A temporary bar with one entry gives the size hint a line of text to measure.
    QMenuBar bar;
    bar.addMenu(QStringLiteral("X"));
    return bar.sizeHint().height();
}

long System::GetScrollBarWidthPixel() {
    if (g_scrollBarOverride > 0) return g_scrollBarOverride;
    Application::InitToolkit();
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// The overrides are read at each query, so a change applies from the next call.
void System::SetScreenSizeOverride(const Size& size) { g_screenOverride = size; }
void System::SetMenuBarHeightOverride(long height) { g_menuBarOverride = height; }
void System::SetScrollBarWidthOverride(long width) { g_scrollBarOverride = width; }
