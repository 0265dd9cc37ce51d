/*
 * Keeps the state of a blinking caret. Moving, resizing, showing, hiding and blinking all end in
 * Changed, which asks the window to repaint.
 */
#include "platform/gui/cursor.h"

#include <QApplication>

#include "platform/gui/qt_bridge.h"
#include "platform/gui/timer.h"
#include "platform/gui/window.h"
#include "platform/gui/window_impl.h"

Cursor::Cursor() : timer_(std::make_unique<AutoTimer>()) {
    const int flash = QCoreApplication::instance() ? QApplication::cursorFlashTime() : 1000;
    // Each phase lasts half the flash time: 1000 gives 500 lit and 500 dark. Zero or less also
    // gives 500.
    timer_->SetTimeout(uint32_t(flash > 0 ? flash / 2 : 500));
    timer_->ChangeTimeoutHdl(Link([this](void*) -> long {
        lit_ = !lit_;
        Changed();
        return 0;
    }));
}

Cursor::~Cursor() {
    timer_->Stop();
    if (window_) window_->ChangeCursor(nullptr);
}

void Cursor::Show() {
    visible_ = true;
    Restart();
}

void Cursor::Hide() {
    visible_ = false;
    timer_->Stop();
    Changed();
}

void Cursor::SetPos(const Point& pos) {
    pos_ = pos;
    Restart();
}

void Cursor::SetSize(const Size& size) {
    size_ = size;
    Restart();
}

void Cursor::Restart() {
    lit_ = true;
    if (visible_ && window_)
        timer_->Start();
    else
        timer_->Stop();
    Changed();
}

void Cursor::Changed() {
    if (!window_) return;
    const QRect now = WindowAccess::CaretRect(window_);
    // The old area is repainted with the new one; otherwise a moved caret would leave its old
    // image behind.
    if (QWidget* c = GetQWidget(window_)) c->update(ToQRect(shownPixel_) | now);
    shownPixel_ = FromQRect(now);
}
