/*
 * Shows a bar that the user drags with the left mouse button, with a rubber band marking the new
 * place. SplitterWidget gets Qt's mouse events and hands them to Press, Track and Release in
 * SplitterAccess, which share the SplitterData owned by the Splitter. During a drag only the band
 * moves; Release stores the position, moves the bar and then calls Split, so the handler finds
 * both up to date. The drag works with the bar's centre in the parent's coordinates, along x for
 * WB_HORZ and along y otherwise.
 */
#include "platform/gui/splitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRubberBand>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

#include "platform/gui/window_impl.h"

struct SplitterData {
    long pos = 0;
    Rectangle dragRect;
    Link split;
    bool dragging = false;
    long pressCoord = 0;   // the mouse in the parent at the press
    long startPos = 0;     // the bar's centre at the press
    // The clamped centre that the band shows; it becomes pos at the release.
    long trackPos = 0;
    // The band is a child of the parent widget and can be destroyed with it; the pointer then
    // becomes null.
    QPointer<QRubberBand> band;
};

namespace {

class SplitterWidget : public QWidget {
public:
    SplitterWidget(QWidget* parent, std::shared_ptr<Window*> alive, bool horizontal)
        : QWidget(parent), alive_(std::move(alive)), horizontal_(horizontal) {
        setCursor(horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOption opt;
        opt.initFrom(this);
        if (horizontal_) opt.state |= QStyle::State_Horizontal;
        style()->drawControl(QStyle::CE_Splitter, &opt, &p, this);
    }
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Points to null once the window is gone, which each mouse handler tests before its cast.
    std::shared_ptr<Window*> alive_;
    bool horizontal_;
};

}  // namespace

struct SplitterAccess {
    static SplitterData& S(const Splitter* s) { return *s->s_; }

    static QWidget* Parent(const Splitter* s) {
        QWidget* w = GetFrameWidget(s);
        return w ? w->parentWidget() : nullptr;
    }

    // The coordinate the bar moves along, in the parent.
    static long Coord(const Splitter* s, const QPointF& global) {
        QWidget* p = Parent(s);
        // Measured in the parent, because the bar's own coordinates would shift when the bar
        // moves.
        const QPoint local = p ? p->mapFromGlobal(global.toPoint()) : global.toPoint();
        return s->IsHorizontal() ? local.x() : local.y();
    }

    static long Clamp(const Splitter* s, long pos) {
        Rectangle r = S(s).dragRect;
        // Without a drag rectangle the bar may go anywhere in the parent.
        if (r.IsEmpty()) {
            QWidget* p = Parent(s);
            if (!p) return pos;
            r = Rectangle(Point(0, 0), Size(p->width(), p->height()));
        }
        r.Justify();
        const long lo = s->IsHorizontal() ? r.Left() : r.Top();
        const long hi = s->IsHorizontal() ? r.Right() : r.Bottom();
        // With a drag rectangle from 50 to 300, position 20 becomes 50. The max keeps the bounds
        // valid when the parent has no extent.
        return std::clamp(pos, lo, std::max(lo, hi));
    }

    // The bar's place with its centre at the position.
    static QRect BarAt(const Splitter* s, long pos) {
        QWidget* w = GetFrameWidget(s);
        // Only the coordinate along the movement changes; size and the other coordinate stay the
        // bar's own. A bar 6 wide centred at 100 gets its left edge at 97.
        QRect g = w->geometry();
        if (s->IsHorizontal())
            g.moveLeft(int(pos - g.width() / 2));
        else
            g.moveTop(int(pos - g.height() / 2));
        return g;
    }

    static void Press(Splitter* s, const QPointF& global) {
        SplitterData& d = S(s);
        QWidget* w = GetFrameWidget(s);
        QWidget* p = Parent(s);
        if (!w || !p) return;
        d.dragging = true;
        d.pressCoord = Coord(s, global);
        const QRect g = w->geometry();
        // Uses the same integer halving as BarAt, so an odd width does not shift the bar: left 97
        // and width 5 give 99, which leads back to 97.
        d.startPos = s->IsHorizontal() ? g.left() + g.width() / 2 : g.top() + g.height() / 2;
        d.trackPos = Clamp(s, d.startPos);
        // Created at the first drag and reused. As a child of the parent it shares the coordinates
        // that BarAt returns.
        if (!d.band) d.band = new QRubberBand(QRubberBand::Line, p);
        d.band->setGeometry(BarAt(s, d.trackPos));
        d.band->show();
        d.band->raise();
    }

    static void Track(Splitter* s, const QPointF& global) {
        SplitterData& d = S(s);
        if (!d.dragging) return;
        // The distance from the press is added to the old centre, so the bar does not jump to the
        // mouse: centre 100, pressed at 102 and moved to 150, gives 148.
        d.trackPos = Clamp(s, d.startPos + Coord(s, global) - d.pressCoord);
        if (d.band) d.band->setGeometry(BarAt(s, d.trackPos));
    }

    static void Release(Splitter* s, const QPointF& global) {
        SplitterData& d = S(s);
        // Ignores a release that no press on this bar began.
        if (!d.dragging) return;
        // Takes the release point itself, which may differ from that of the last move event.
        Track(s, global);
        // Cleared before Split, so the handler sees IsDragging as false.
        d.dragging = false;
        if (d.band) d.band->hide();
        d.pos = d.trackPos;
        if (QWidget* w = GetFrameWidget(s)) w->setGeometry(BarAt(s, d.pos));
        CallbackScope scope;
        // Comes last because the handler may delete the splitter, and with it the data that d
        // refers to.
        s->Split();
    }
};

void SplitterWidget::mousePressEvent(QMouseEvent* e) {
    if (*alive_ && e->button() == Qt::LeftButton)
        SplitterAccess::Press(static_cast<Splitter*>(*alive_), e->globalPosition());
}

void SplitterWidget::mouseMoveEvent(QMouseEvent* e) {
    // Needs no button test, since Track does nothing outside a drag.
    if (*alive_) SplitterAccess::Track(static_cast<Splitter*>(*alive_), e->globalPosition());
}

void SplitterWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (*alive_ && e->button() == Qt::LeftButton)
        SplitterAccess::Release(static_cast<Splitter*>(*alive_), e->globalPosition());
}

Splitter::Splitter(Window* parent, WinBits style)
    : Window(WindowType::Splitter, parent, style), s_(std::make_unique<SplitterData>()) {
    auto* w = new SplitterWidget(WindowAccess::ChildParentWidget(parent), WindowAccess::Impl(this).alive,
                                 (style & WB_HORZ) != 0);
    w->setObjectName(QStringLiteral("Splitter"));
    w->hide();
    WindowAccess::Attach(this, w, w, false);
}

Splitter::~Splitter() {
    // The band belongs to the parent widget, so it would outlive the bar. DisposeWidget is used
    // because this destructor can run inside the split handler, with Qt's mouse event still
    // active.
    if (s_->band) DisposeWidget(s_->band);
}

bool Splitter::IsHorizontal() const { return (GetStyle() & WB_HORZ) != 0; }
// Only stores the number; the bar's widget is not moved, unlike at the end of a drag.
void Splitter::ChangeSplitPos(long pos) { s_->pos = pos; }
long Splitter::GetSplitPos() const { return s_->pos; }
void Splitter::ChangeDragRectPixel(const Rectangle& rect) { s_->dragRect = rect; }
Rectangle Splitter::GetDragRectPixel() const { return s_->dragRect; }

Link Splitter::ChangeSplitHdl(const Link& handler) {
    Link old = s_->split;
    s_->split = handler;
    return old;
}

const Link& Splitter::GetSplitHdl() const { return s_->split; }

void Splitter::Split() {
    // The copy stays valid if the handler sets another link or deletes the splitter.
    Link h = s_->split;
    h.Call(this);
}

bool Splitter::IsDragging() const { return s_->dragging; }
