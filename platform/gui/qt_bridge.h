// The layer's own access to Qt: text and geometry conversion at the Qt boundary and the
// widget behind a Window. Only files of the platform layer include this header.
#pragma once

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include "platform/tools/font.h"
#include "platform/tools/geometry.h"
#include "platform/tools/string.h"

class Window;
class QKeyEvent;
class KeyEvent;

// Windows-1252 bytes <-> Qt text. Characters Windows-1252 lacks become '?'.
QString ToQString(const String& text);
String FromQString(const QString& text);

// Control texts: the resource mnemonic "~x" becomes Qt's "&x" and a literal "&" becomes
// "&&"; a "~" at the very end stays as it is. FromQtMnemonic is the reverse.
QString ToQtMnemonic(const String& text);
String FromQtMnemonic(const QString& text);
// The mnemonic character of a Qt text ("&Name" -> 'n', lower case), or 0.
QChar QtMnemonicChar(const QString& text);

inline QPoint ToQPoint(const Point& p) { return QPoint(int(p.X()), int(p.Y())); }
inline Point FromQPoint(const QPoint& p) { return Point(p.x(), p.y()); }
inline QSize ToQSize(const Size& s) { return QSize(int(s.Width()), int(s.Height())); }
inline Size FromQSize(const QSize& s) { return Size(s.width(), s.height()); }
QRect ToQRect(const Rectangle& r);   // an empty rectangle gives an empty QRect
Rectangle FromQRect(const QRect& r);

// The Qt font for a font description whose height is in points (the application font).
// Windows font names are mapped to free fonts (font_map.h).
QFont ToQFont(const Font& font);

// The output area of a window (where it draws and gets input) and its outermost widget
// (the top-level frame, the MDI sub-window or the control itself). Null after Qt has
// destroyed the widget.
QWidget* GetQWidget(const Window* window);
QWidget* GetFrameWidget(const Window* window);
// The window whose frame or output area is this widget, or null.
Window* GetWindow(const QObject* widget);
// The nearest window at or above this widget.
Window* FindWindow(const QWidget* widget);

// Key translation: false for keys the program does not see (lone modifiers).
bool TranslateKey(const QKeyEvent* event, KeyEvent& out);

// Calls from Qt into program code run inside a CallbackScope, so that a widget whose
// window is deleted there is destroyed only after Qt has left its code.
class CallbackScope {
public:
    CallbackScope();
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
};
bool InLayerCallback();
void DisposeWidget(QWidget* widget);

// A modal loop of the layer: holds the program's other windows while it runs
// (Application::SetRunHoldHandler), and at its end gives the keyboard back to
// the control that had it at its start. That control's window is made the
// active one again when the loop's window had the keyboard at its end (it lost
// it by being hidden), whatever the window manager does; else the control is
// only its window's focus again, for when that window is next activated.
class LoopHold {
public:
    LoopHold();
    ~LoopHold();
    LoopHold(const LoopHold&) = delete;
    LoopHold& operator=(const LoopHold&) = delete;

private:
    uint64_t token_ = 0;
    QPointer<QWidget> keyboard_;   // the control that had the keyboard
    QPointer<QWidget> window_;     // its window (the active window, without a control)
};
