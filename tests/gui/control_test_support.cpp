/*
 * Turns test calls into Qt mouse and key events for the widget behind a window, so that controls
 * receive input by the same route as from a user. The compound gestures are built from the single
 * ones, and all mouse input ends in SendMouse. HostWindow and Place process pending events so that
 * a control is shown and painted before input reaches it.
 */
#include "control_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "gui_test_app.h"
#include "platform/gui/qt_bridge.h"

HostWindow::HostWindow(const Size& size) : Window(nullptr) {
    SetSizePixel(size);
    Show();
    GrabFocus();
    Pump(1);
}

void Place(Window& control, const Point& pos, const Size& size) {
    control.SetPosSizePixel(pos, size);
    control.Show();
    Pump(1);
    control.Update();
}

namespace {

// Delivers the event synchronously, so its effects are there on return. `button` is the one that
// changed, `buttons` those held after the event: a release therefore passes NoButton for the
// latter, and a move does so for the former.
void SendMouse(Window& w, QEvent::Type type, const Point& p, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods) {
    QWidget* q = GetQWidget(&w);
    ASSERT_NE(q, nullptr);
    const QPointF pos(p.X(), p.Y());
    QMouseEvent e(type, pos, q->mapToGlobal(pos), button, buttons, mods);
    QApplication::sendEvent(q, &e);
}

}  // namespace

void Press(Window& w, const Point& p, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
    SendMouse(w, QEvent::MouseButtonPress, p, button, button, mods);
}

void Release(Window& w, const Point& p, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
    SendMouse(w, QEvent::MouseButtonRelease, p, button, Qt::NoButton, mods);
}

void Click(Window& w, const Point& p, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
    Press(w, p, button, mods);
    Release(w, p, button, mods);
}

void DoubleClick(Window& w, const Point& p) {
    Click(w, p);
    SendMouse(w, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    Release(w, p);
}

void DragMove(Window& w, const Point& p, Qt::KeyboardModifiers mods) {
    SendMouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, mods);
}

void Key(Window& w, Qt::Key key, Qt::KeyboardModifiers mods, const char* text) {
    TypeKeyTo(GetQWidget(&w), key, text, mods);
}

void Type(Window& w, const std::string& text) {
    for (char c : text) {
        const char s[2] = {c, 0};
        const bool upper = c >= 'A' && c <= 'Z';
        // Qt's letter keys have the codes of the capitals, so 'a' and 'A' both give Key_A; they
        // differ in the text sent and in Shift. Other characters go without Shift.
        Qt::Key key = Qt::Key(QChar(c).toUpper().unicode());
        Key(w, key, upper ? Qt::ShiftModifier : Qt::NoModifier, s);
    }
}

uint32_t PixelAt(const Window& w, const Point& p) {
    const Bitmap b = w.GetBitmap(w.PixelToLogic(p), w.PixelToLogic(Size(1, 1)));
    // The mask drops the top byte, so that comparisons see colour only.
    return b.GetPixel(0, 0) & 0xFFFFFF;
}
