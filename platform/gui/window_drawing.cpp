// Drawing on windows: the retained image, the Paint pass, scrolling and the caret.
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gui/cursor.h"
#include "platform/gui/painter_ops.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/window.h"
#include "platform/gui/window_impl.h"

namespace {

// Gives 96 x 96 while there is no application object or no primary screen, so callers get a usable
// resolution at any time. Fractional values are rounded: 95.6 becomes 96.
Size ScreenDpi() {
    const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) return Size(96, 96);
    return Size(std::lround(screen->logicalDotsPerInchX()), std::lround(screen->logicalDotsPerInchY()));
}

QColor BackgroundColor(const WindowImpl& d) {
    return d.background.IsEmpty() ? QColor(Qt::white) : ToQColor(d.background.GetColor());
}

}  // namespace

// ---- the retained image ----------------------------------------------------------

QImage* WindowAccess::Backing(Window* w) {
    // The image is kept while its size equals the output area's. On a change a new one is built
    // and the old picture copied to its top left corner, so a resize loses only what falls outside
    // the new size.
    WindowImpl& d = Impl(w);
    QWidget* c = d.client;
    if (!c) return nullptr;
    const QSize size = c->size();
    if (size.isEmpty()) return nullptr;
    if (d.backing.size() == size) return &d.backing;

    QImage next(size, QImage::Format_RGB32);
    const Size dpi = ScreenDpi();
    painterops::SetImageDpi(next, int(dpi.Width()), int(dpi.Height()));
    next.fill(BackgroundColor(d));
    // Starts as the whole image and loses the part the old picture covers. Growing from 100 x 80
    // to 120 x 80 leaves the strip at x 100 to 119; a first image stays fresh everywhere.
    QRegion fresh(next.rect());
    if (!d.backing.isNull()) {
        QPainter p(&next);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, d.backing);
        fresh -= QRegion(d.backing.rect());
    }
    d.backing = std::move(next);
    // After shrinking, invalid area may lie outside the new image, where nothing can be painted.
    d.pending &= QRegion(d.backing.rect());
    // Only an owner-drawn window has a Paint that can fill the new area; elsewhere the background
    // fill stands.
    if (d.ownerDrawn && !fresh.isEmpty()) {
        d.pending += fresh;
        c->update(fresh);
    }
    return &d.backing;
}

void WindowAccess::ShowChanged(Window* w, const QRect& area) {
    WindowImpl& d = Impl(w);
    // During the Paint pass no update is queued, since OnPaintEvent copies the image to the screen
    // once the pass is over.
    if (d.inPaint || !d.client || area.isEmpty()) return;
    d.client->update(area);
}

bool WindowAccess::PaintPending(Window* w) {
    WindowImpl& d = Impl(w);
    // Backing comes before the read of pending, because a resize there can add area to it or cut
    // it.
    QImage* image = Backing(w);
    const QRegion region = image ? d.pending & image->rect() : QRegion();
    // Cleared before Paint runs, so that area invalidated from inside Paint stays recorded for the
    // next pass.
    d.pending = QRegion();
    if (region.isEmpty()) return true;
    // Paint once for each rectangle of the invalid area, so that what is still valid
    // (a scrolled picture) stays; a scattered area is painted as one rectangle.
    std::vector<QRect> areas(region.begin(), region.end());
    // Nine or more rectangles become their bounding rectangle, which limits the number of Paint
    // calls to eight.
    if (areas.size() > 8) areas.assign(1, region.boundingRect());
    // An own reference to the flag, since it must be readable after Paint has deleted the window
    // and its state.
    std::shared_ptr<Window*> alive = d.alive;
    d.inPaint = true;
    for (const QRect& area : areas) {
        // With an empty background brush nothing is erased and Paint draws over the old picture.
        // The painter's scope ends before Paint, because an image takes one active painter at a
        // time and the drawing calls open their own.
        if (!d.background.IsEmpty()) {
            QPainter p(&d.backing);
            p.fillRect(area & d.backing.rect(), BackgroundColor(d));
        }
        const Rectangle clip = FromQRect(area);
        // The clip is kept in pixels, while Paint gets the same rectangle in logical units.
        w->SetPaintClipPixel(&clip);
        {
            CallbackScope scope;
            ++g_paintDepth;
            w->Paint(w->PixelToLogic(clip));
            --g_paintDepth;
        }
        // Neither w nor d may be touched once the flag is cleared, so the clip and inPaint are
        // left as they are.
        if (!*alive) return false;
        w->SetPaintClipPixel(nullptr);
    }
    d.inPaint = false;
    return true;
}

QRect WindowAccess::CaretRect(const Window* w) {
    const WindowImpl& d = Impl(w);
    const Cursor* cursor = d.cursor;
    if (!cursor || !cursor->IsShowing()) return QRect();
    const Point pos = w->LogicToPixel(cursor->GetPos());
    Size size = w->LogicToPixel(cursor->GetSize());
    // A cursor without a width is shown 2 pixels wide; one without a height takes the font's
    // height, at least 1 pixel.
    if (size.Width() < 1) size.Width() = 2;
    if (size.Height() < 1) size.Height() = std::max(1L, w->LogicToPixel(Size(0, w->GetFontMetric().GetHeight())).Height());
    return QRect(int(pos.X()), int(pos.Y()), int(size.Width()), int(size.Height()));
}

void WindowAccess::SetCursorWindow(Cursor* cursor, Window* w) {
    if (cursor->window_ == w) return;
    if (cursor->window_) {
        // Off the old window: its area is shown without the caret.
        if (QWidget* c = GetQWidget(cursor->window_)) c->update(ToQRect(cursor->shownPixel_));
        cursor->shownPixel_ = Rectangle();
    }
    // Set before Restart, so that Restart already finds the new window, or null when the cursor is
    // taken off.
    cursor->window_ = w;
    cursor->Restart();
}

void WindowAccess::OnPaintEvent(Window* w, QPaintEvent* event) {
    WindowImpl& d = Impl(w);
    d.appearing = false;   // the window system shows it
    std::shared_ptr<Window*> alive = d.alive;
    if (!Backing(w)) return;
    // A paint event that arrives while Paint is running skips the pass and shows the image as it
    // stands.
    if (!d.pending.isEmpty() && !d.inPaint) {
        // Taken before PaintPending, which empties pending. If rows 0 to 99 were invalid and the
        // event covers rows 0 to 39, rows 40 to 99 are queued for another event.
        const QRect area = d.pending.boundingRect();
        if (!PaintPending(w)) return;
        // Shown by this event where it covers the area, else by the next one.
        const QRegion rest = QRegion(area) - event->region();
        if (!rest.isEmpty()) d.client->update(rest);
        if (!*alive || d.backing.isNull()) return;
    }
    QPainter p(d.client);
    for (const QRect& r : event->region()) p.drawImage(r, d.backing, r);
    // Cut to the image as well, so the copy below reads existing pixels only.
    const QRect caret = CaretRect(w) & event->region().boundingRect() & d.backing.rect();
    if (!caret.isEmpty()) {
        // The caret is inverted in a copy and drawn on the widget alone. The retained image never
        // holds it, so showing that area again removes it.
        QImage beneath = d.backing.copy(caret);
        beneath.invertPixels();
        p.drawImage(caret.topLeft(), beneath);
    }
}

// ---- Window ----------------------------------------------------------------------

namespace {

template <class Op>
void PaintInto(Window* w, Op op) {
    QImage* image = WindowAccess::Backing(w);
    if (!image) return;
    QPainter p(image);
    const QRect touched = op(p) & image->rect();
    // The painter is finished before MakeOpaque works on the image directly.
    p.end();
    painterops::MakeOpaque(*image, touched);
    WindowAccess::ShowChanged(w, touched);
}

// True when the state clips and a call that may change at most `bound` (in
// pixels) would change nothing: a graph paints all its figures for a small
// part of the window, and a painter for each costs more than the figure.
bool OutsideClip(const QRect& bound, const DeviceState& st) {
    if (!st.clipped) return false;
    if (st.clipRect.IsEmpty()) return true;
    // An invalid bound proves nothing about the figure, so it does not count as outside and the
    // call goes on.
    return bound.isValid() && !bound.intersects(ToQRect(st.clipRect));
}

QRect Grown(const QRect& r, long by) {
    // Widens by the full width plus one pixel, with widths below 1 taken as 1: a pen of 3 gives 4
    // pixels on each side.
    const int d = int(std::max(1L, by)) + 1;
    return r.adjusted(-d, -d, d, d);
}

QRect PointsBound(const std::vector<Point>& points) {
    QRect r;
    // Each point counts as one pixel, so a level line still has an area: (10,5) to (30,5) gives 21
    // x 1. No points give an invalid rectangle.
    for (const Point& pt : points) r |= QRect(int(pt.X()), int(pt.Y()), 1, 1);
    return r;
}

}  // namespace

void Window::DevDrawLine(const Point& from, const Point& to, const DeviceState& st) {
    if (OutsideClip(Grown(PointsBound({from, to}), st.penWidth), st)) return;
    PaintInto(this, [&](QPainter& p) { return painterops::Line(p, from, to, st); });
}
void Window::DevDrawRect(const Rectangle& rect, const DeviceState& st) {
    if (OutsideClip(Grown(ToQRect(rect), 1), st)) return;
    PaintInto(this, [&](QPainter& p) { return painterops::Rect(p, rect, st); });
}
void Window::DevDrawEllipse(const Rectangle& rect, const DeviceState& st) {
    if (OutsideClip(Grown(ToQRect(rect), 1), st)) return;
    PaintInto(this, [&](QPainter& p) { return painterops::Ellipse(p, rect, st); });
}
void Window::DevDrawPolygon(const std::vector<Point>& points, const DeviceState& st) {
    if (OutsideClip(Grown(PointsBound(points), st.penWidth), st)) return;
    PaintInto(this, [&](QPainter& p) { return painterops::Polygon(p, points, st); });
}
void Window::DevDrawText(const Point& pos, const String& text, const DeviceState& st) {
    PaintInto(this, [&](QPainter& p) { return painterops::Text(p, pos, text, st); });
}
void Window::DevDrawBitmap(const Rectangle& dest, const Bitmap& bitmap, const DeviceState& st) {
    PaintInto(this, [&](QPainter& p) { return painterops::DrawBitmap(p, dest, bitmap, st); });
}
void Window::DevDrawPixel(const Point& pos, const Color& color, const DeviceState& st) {
    PaintInto(this, [&](QPainter& p) { return painterops::Pixel(p, pos, color, st); });
}
void Window::DevInvert(const Rectangle& rect, const DeviceState& st) {
    PaintInto(this, [&](QPainter& p) { return painterops::Invert(p, rect, st); });
}

Size Window::DevGetTextSize(const String& text, const DeviceState& st) const {
    // Measures at the resolution that Backing gives a new image, so that measured and drawn text
    // agree.
    const Size dpi = DevGetResolution();
    return painterops::TextSize(text, st, painterops::MeasuringDevice(int(dpi.Width()), int(dpi.Height())));
}

FontMetric Window::DevGetFontMetric(const DeviceState& st) const {
    const Size dpi = DevGetResolution();
    return painterops::Metric(st, painterops::MeasuringDevice(int(dpi.Width()), int(dpi.Height())));
}

Bitmap Window::DevGetBitmap(const Rectangle& rect) const {
    // The cast is needed because Backing may create or resize the image. Pending area is not
    // painted first, so the copy shows what has been drawn so far.
    QImage* image = WindowAccess::Backing(const_cast<Window*>(this));
    if (!image) return Bitmap();
    return QImageToBitmap(image->copy(ToQRect(rect)));
}

Size Window::DevGetResolution() const { return ScreenDpi(); }

Brush Window::ChangeBackgroundBrush(const Brush& brush) {
    Brush old = impl_->background;
    // Nothing is repainted here; the new brush shows when an area is next erased.
    impl_->background = brush;
    return old;
}

const Brush& Window::GetBackgroundBrush() const { return impl_->background; }

void Window::Scroll(long dx, long dy) { Scroll(dx, dy, PixelToLogic(Rectangle(Point(), GetOutputSizePixel()))); }

void Window::Scroll(long dx, long dy, const Rectangle& rect) {
    WindowImpl& d = *impl_;
    QImage* image = WindowAccess::Backing(this);
    if (!image) return;
    const Size delta = LogicToPixel(Size(dx, dy));
    const QPoint by(int(delta.Width()), int(delta.Height()));
    QRect area = ToQRect(LogicToPixel(rect)) & image->rect();
    // A distance that converts to zero pixels in both directions moves nothing.
    if (area.isEmpty() || by.isNull()) return;
    // The part whose moved copy stays inside the area. With rows 0 to 99 and a move of -10, rows
    // 10 to 99 are copied to row 0 and rows 90 to 99 are uncovered.
    const QRect source = area.translated(-by) & area;
    if (!source.isEmpty()) {
        // Copied out first, since source and target overlap in the same image.
        const QImage part = image->copy(source);
        QPainter p(image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(source.topLeft() + by, part);
    }
    // Invalidated area inside moves along; what was uncovered is invalidated.
    const QRegion inside = d.pending & area;
    // Taken out before the moved part is added, and that part is cut to the area, so invalid area
    // outside the scrolled rectangle keeps its place.
    d.pending -= inside;
    d.pending += inside.translated(by) & area;
    const QRegion uncovered = QRegion(area) - QRegion(source.translated(by));
    if (d.ownerDrawn) d.pending += uncovered;
    if (d.client) d.client->update(area);
}

Cursor* Window::ChangeCursor(Cursor* cursor) {
    Cursor* old = impl_->cursor;
    if (old == cursor) return old;
    // Cleared before the old cursor is detached, so this window no longer names it while
    // SetCursorWindow runs.
    impl_->cursor = nullptr;
    if (old) WindowAccess::SetCursorWindow(old, nullptr);
    if (cursor) {
        // A cursor is shown in one window at a time, so the other window lets go of it before this
        // one takes it.
        if (Window* other = cursor->GetWindow()) other->ChangeCursor(nullptr);
        impl_->cursor = cursor;
        WindowAccess::SetCursorWindow(cursor, this);
    }
    return old;
}

Cursor* Window::GetCursor() const { return impl_->cursor; }
