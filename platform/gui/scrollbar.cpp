/*
 * Keeps a scroll bar's range, sizes and thumb as the program's own values and mirrors them in a
 * QScrollBar. Changes of these values by the program go through ApplyLimits, which clamps the
 * thumb and writes the Qt bar. The user's actions arrive through the signals connected in Setup
 * and end in UserAction, which moves the thumb, records the movement and calls the handlers.
 * inProgram_ is set around writes to the Qt bar, so that they are not taken for the user's
 * actions.
 */
#include "platform/gui/scrollbar.h"

#include <QScrollBar>

#include <algorithm>

#include "platform/gui/system.h"
#include "platform/gui/window_impl.h"
#include "platform/tools/resmgr.h"

namespace {
QScrollBar* Bar(const Window* w) { return qobject_cast<QScrollBar*>(GetFrameWidget(w)); }
}  // namespace

ScrollBar::ScrollBar(Window* parent, WinBits style) : Control(WindowType::ScrollBar, parent, style) {
    // Only a style with WB_HORZ and without WB_VERT is horizontal; both flags or neither give a
    // vertical bar.
    const bool horizontal = (style & WB_HORZ) && !(style & WB_VERT);
    auto* b = new QScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical, WindowAccess::ChildParentWidget(parent));
    b->hide();
    // The system's thickness; the program gives the length.
    const int thickness = int(System::GetScrollBarWidthPixel());
    b->resize(horizontal ? QSize(100, thickness) : QSize(thickness, 100));
    WindowAccess::Attach(this, b, b, false);
    Setup();
}

ScrollBar::ScrollBar(Window* parent, const ResId& resId) : Control(WindowType::ScrollBar, parent, resId) {
    QScrollBar* b = WindowAccess::Ensure<QScrollBar>(this, [](QWidget* p) {
        auto* made = new QScrollBar(Qt::Vertical, p);
        made->hide();
        return made;
    });
    // The resource gives the range and the sizes in the bar's own properties.
    range_ = Range(b->minimum(), b->maximum());
    page_ = b->pageStep();
    line_ = b->singleStep();
    thumb_ = b->value();
    Setup();
}

void ScrollBar::Setup() {
    QScrollBar* b = Bar(this);
    if (!b) return;
    b->setTracking(true);
    ApplyLimits();
    // The lambdas hold their own share of this pointer, so they can still test it after the window
    // is gone.
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    QObject::connect(b, &QAbstractSlider::actionTriggered, b, [alive, b](int action) {
        if (!*alive) return;
        auto* self = static_cast<ScrollBar*>(*alive);
        if (self->inProgram_) return;
        switch (action) {
        // Line and page steps are worked out again from thumb_ and the program's own sizes; the
        // setValue in UserAction then replaces the position Qt had computed.
        case QAbstractSlider::SliderSingleStepSub: self->DoScroll(SCROLL_LINEUP); break;
        case QAbstractSlider::SliderSingleStepAdd: self->DoScroll(SCROLL_LINEDOWN); break;
        case QAbstractSlider::SliderPageStepSub: self->DoScroll(SCROLL_PAGEUP); break;
        case QAbstractSlider::SliderPageStepAdd: self->DoScroll(SCROLL_PAGEDOWN); break;
        // A move without the slider held (a wheel turn, a click that places the slider)
        // is over at once; a drag ends when the slider is released.
        case QAbstractSlider::SliderMove:
            // Qt emits this signal before it updates the value, so the new place is in
            // sliderPosition.
            self->UserAction(SCROLL_DRAG, b->sliderPosition(), !b->isSliderDown());
            break;
        case QAbstractSlider::SliderToMinimum: self->UserAction(SCROLL_SET, self->range_.Min(), true); break;
        // UserAction lowers this to the last thumb position: with range 0 to 100 and visible size
        // 20 the thumb goes to 80.
        case QAbstractSlider::SliderToMaximum: self->UserAction(SCROLL_SET, self->range_.Max(), true); break;
        default: break;
        }
    });
    // The moves of a held slider are reported without an end, so the end handler is called from
    // here.
    QObject::connect(b, &QAbstractSlider::sliderReleased, b, [alive] {
        if (!*alive) return;
        auto* self = static_cast<ScrollBar*>(*alive);
        self->scrollType_ = SCROLL_DRAG;
        CallbackScope scope;
        self->EndScroll();
    });
}

void ScrollBar::ApplyLimits() {
    // Range 0 to 100 with visible size 30 lets the thumb go to 70. With visible size 150 the
    // difference is negative and the outer max pins the thumb to the minimum; it also keeps the
    // bounds in the order std::clamp requires.
    const long maxThumb = std::max(range_.Min(), range_.Max() - visible_);
    thumb_ = std::clamp(thumb_, range_.Min(), maxThumb);
    QScrollBar* b = Bar(this);
    if (!b) return;
    inProgram_ = true;
    b->setRange(int(range_.Min()), int(maxThumb));
    b->setSingleStep(int(std::max(1L, line_)));
    // Qt derives the length of the slider from the page step, so a visible size takes precedence
    // over the page size here.
    b->setPageStep(int(std::max(1L, visible_ > 0 ? visible_ : page_)));
    // The value comes after the range, because Qt would clamp it to the old limits.
    b->setValue(int(thumb_));
    inProgram_ = false;
}

void ScrollBar::ChangeRange(const Range& range) {
    range_ = range;
    range_.Justify();
    ApplyLimits();
}

Range ScrollBar::GetRange() const { return range_; }

long ScrollBar::ChangeThumbPos(long pos) {
    const long old = thumb_;
    thumb_ = pos;
    ApplyLimits();
    return old;
}

long ScrollBar::GetThumbPos() const { return thumb_; }

long ScrollBar::ChangeLineSize(long size) {
    const long old = line_;
    line_ = size;
    ApplyLimits();
    return old;
}

long ScrollBar::GetLineSize() const { return line_; }

long ScrollBar::ChangePageSize(long size) {
    const long old = page_;
    page_ = size;
    ApplyLimits();
    return old;
}

long ScrollBar::GetPageSize() const { return page_; }

long ScrollBar::ChangeVisibleSize(long size) {
    const long old = visible_;
    // A larger visible size can pull the thumb back: at 90 in a range of 0 to 100, a visible size
    // of 30 moves it to 70.
    visible_ = std::max(0L, size);
    ApplyLimits();
    return old;
}

long ScrollBar::GetVisibleSize() const { return visible_; }

Link ScrollBar::ChangeScrollHdl(const Link& handler) {
    Link old = scroll_;
    scroll_ = handler;
    return old;
}

Link ScrollBar::ChangeEndScrollHdl(const Link& handler) {
    Link old = endScroll_;
    endScroll_ = handler;
    return old;
}

void ScrollBar::Scroll() {
    // Calls a copy, so the handler may replace the link or delete the bar while it runs.
    Link handler = scroll_;
    handler.Call(this);
}

void ScrollBar::EndScroll() {
    Link handler = endScroll_;
    handler.Call(this);
}

void ScrollBar::UserAction(ScrollType type, long newPos, bool end) {
    const long maxThumb = std::max(range_.Min(), range_.Max() - visible_);
    newPos = std::clamp(newPos, range_.Min(), maxThumb);
    // Taken after clamping and before thumb_ changes, so it is the real movement. At the end of
    // the range it is 0, and the handler is still called.
    delta_ = newPos - thumb_;
    thumb_ = newPos;
    scrollType_ = type;
    if (QScrollBar* b = Bar(this)) {
        inProgram_ = true;
        b->setValue(int(newPos));
        inProgram_ = false;
    }
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    CallbackScope scope;
    Scroll();
    // The scroll handler may have deleted the bar; the local share of the pointer tells so without
    // touching the object.
    if (*alive && end) EndScroll();
}

void ScrollBar::DoScroll(ScrollType type, long pos) {
    long target = thumb_;
    switch (type) {
    case SCROLL_LINEUP: target = thumb_ - line_; break;
    case SCROLL_LINEDOWN: target = thumb_ + line_; break;
    case SCROLL_PAGEUP: target = thumb_ - page_; break;
    case SCROLL_PAGEDOWN: target = thumb_ + page_; break;
    case SCROLL_DRAG:
    case SCROLL_SET: target = pos; break;
    default: return;
    }
    // A drag step leaves the action open, while the other types call the end handler at once.
    // Types outside the switch have returned without calling a handler.
    UserAction(type, target, type != SCROLL_DRAG);
}
