#include "platform/gui/system.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include "platform/gui/application.h"
#include "platform/gui/qt_bridge.h"

namespace {
Size g_screenOverride;
}

Size System::GetScreenSizePixel() {
    if (g_screenOverride.Width() > 0 && g_screenOverride.Height() > 0) return g_screenOverride;
    Application::InitToolkit();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? FromQSize(screen->size()) : Size(800, 600);
}

long System::GetMenuBarHeightPixel() {
    Application::InitToolkit();
    QMenuBar bar;
    bar.addMenu(QStringLiteral("X"));
    return bar.sizeHint().height();
}

void System::SetScreenSizeOverride(const Size& size) { g_screenOverride = size; }
