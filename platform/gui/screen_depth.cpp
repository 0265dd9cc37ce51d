/*
 * Reads the depth from Qt's primary screen, with a fixed fallback before the application object
 * exists.
 */
#include "platform/gui/screen_depth.h"

#include <QGuiApplication>
#include <QScreen>

int GetScreenBitsPerPixel() {
    if (!QGuiApplication::instance())
        return 24;
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}
