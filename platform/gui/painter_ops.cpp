/*
 * Converts colours and bitmaps between the toolkit and Qt, and does the drawing and measuring for
 * painter-based devices. Each drawing function first lets Setup put the painter into a known
 * state, then draws, and returns the area it may have changed, or an empty rectangle when it drew
 * nothing. The caller can hand that area to MakeOpaque once painting has ended. Text drawing and
 * TextSize share one cache of text widths, kept per thread.
 */
#include "platform/gui/painter_ops.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygon>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gui/font_map.h"
#include "platform/gui/qt_bridge.h"

QColor ToQColor(const Color& color) { return QColor(color.GetRed(), color.GetGreen(), color.GetBlue()); }

// Keeps a named colour named where possible: an unchanged value returns `before` itself, otherwise
// the first name with the same RGB wins, and only a value without a name becomes a plain RGB
// colour. Alpha is masked off before comparing.
Color ChosenColor(const QColor& chosen, const Color& before) {
    const uint32_t rgb = chosen.rgb() & 0xFFFFFFu;
    if (rgb == before.GetRGB()) return before;
    for (int name = COL_BLACK; name <= COL_WHITE; ++name)
        if (Color(ColorName(name)).GetRGB() == rgb) return Color(ColorName(name));
    return Color(uint8_t(chosen.red()), uint8_t(chosen.green()), uint8_t(chosen.blue()));
}

QImage BitmapToQImage(const Bitmap& bitmap) {
    if (bitmap.IsEmpty()) return QImage();
    const QImage wrap(reinterpret_cast<const uchar*>(bitmap.GetPixels()), int(bitmap.GetWidth()),
                      int(bitmap.GetHeight()), int(bitmap.GetWidth()) * 4, QImage::Format_ARGB32);
    // `wrap` only borrows the bitmap's pixels; the deep copy lets the result outlive the bitmap.
    return wrap.copy();
}

// Copies row by row into a tightly packed array, whatever the scan line layout of the image.
// Without an alpha channel the top byte is forced on, so 0x00112233 becomes 0xFF112233 and is not
// taken for transparent.
Bitmap QImageToBitmap(const QImage& image) {
    if (image.isNull()) return Bitmap();
    const bool alpha = image.hasAlphaChannel();
    const QImage argb = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    std::vector<uint32_t> pixels(size_t(argb.width()) * size_t(argb.height()));
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
        uint32_t* out = pixels.data() + size_t(y) * size_t(argb.width());
        for (int x = 0; x < argb.width(); ++x) out[x] = alpha ? line[x] : (line[x] | 0xFF000000u);
    }
    return Bitmap(argb.width(), argb.height(), std::move(pixels));
}

void InstallBitmapDecoder() {
    Bitmap::SetDecoder([](const void* data, size_t size, Bitmap& out) {
        QImage image;
        // Qt detects the format from the data itself. When loading fails, `out` is left as it was.
        if (!image.loadFromData(static_cast<const uchar*>(data), int(size))) return false;
        out = QImageToBitmap(image);
        return !out.IsEmpty();
    });
}

namespace painterops {

namespace {

// The paint engine is null while the painter is not active, which counts as having no raster
// operations.
bool HasRasterOps(const QPainter& p) {
    return p.paintEngine() && p.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
}

// Clip and raster operation; false when the clip leaves nothing.
bool Setup(QPainter& p, const DeviceState& st) {
    if (st.clipped) {
        if (st.clipRect.IsEmpty()) return false;
        p.setClipRect(ToQRect(st.clipRect));
    } else {
        p.setClipping(false);
    }
    // Targets without raster operations (SVG) draw exclusive-or as overpaint.
    p.setCompositionMode(st.rasterOp == ROP_XOR && HasRasterOps(p) ? QPainter::RasterOp_SourceXorDestination
                                                                    : QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setOpacity(1.0);
    return true;
}

QPen MakePen(const DeviceState& st) {
    QPen pen(ToQColor(st.pen.GetColor()));
    const bool cosmetic = st.penWidth <= 1;
    // Width 0 is Qt's cosmetic pen: one pixel wide under any transform.
    pen.setWidth(cosmetic ? 0 : int(st.penWidth));
    switch (st.pen.GetStyle()) {
    case PEN_DASH: pen.setStyle(Qt::DashLine); break;
    case PEN_DOT: pen.setStyle(Qt::DotLine); break;
    // Dash lengths count in pen widths, so this alternates one pixel on and one off for a thin
    // pen.
    case PEN_FOCUS: pen.setDashPattern({1.0, 1.0}); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    // A one-pixel line covers both of its end points.
    pen.setCapStyle(cosmetic ? Qt::SquareCap : Qt::RoundCap);
    pen.setJoinStyle(cosmetic ? Qt::MiterJoin : Qt::RoundJoin);
    return pen;
}

QRect Inclusive(const Rectangle& r) { return ToQRect(r); }

// The area a call may change: `r` grown by the pen, within the clip.
QRect Touched(QRect r, const DeviceState& st, int grow) {
    r.adjust(-grow, -grow, grow, grow);
    if (st.clipped) r &= ToQRect(st.clipRect);
    return r;
}

// Each point counts as a 1 by 1 rectangle, so (2,3) and (5,3) give an area 4 wide and 1 high
// rather than an empty one.
QRect PointsRect(const std::vector<Point>& points) {
    QRect r;
    for (const Point& pt : points) r |= QRect(int(pt.X()), int(pt.Y()), 1, 1);
    return r;
}

}  // namespace

QRect Line(QPainter& p, const Point& from, const Point& to, const DeviceState& st) {
    if (st.pen.IsEmpty() || !Setup(p, st)) return QRect();
    p.setPen(MakePen(st));
    p.setBrush(Qt::NoBrush);
    p.drawLine(ToQPoint(from), ToQPoint(to));
    return Touched(PointsRect({from, to}), st, int(st.penWidth));
}

QRect Rect(QPainter& p, const Rectangle& rect, const DeviceState& st) {
    if (!Setup(p, st)) return QRect();
    const QRect r = Inclusive(rect);
    const int pw = st.pen.IsEmpty() ? 0 : int(st.penWidth);
    // Every pixel is painted once (the border by the pen, the inside by the brush), so
    // that exclusive-or drawing is undone by drawing again.
    if (!st.brush.IsEmpty()) {
        // For a 10 by 8 rectangle and a pen of 2 the inside is 6 by 4. When the borders meet, the
        // inside is not valid and the brush paints nothing.
        const QRect inner = r.adjusted(pw, pw, -pw, -pw);
        if (inner.isValid()) p.fillRect(inner, ToQColor(st.brush.GetColor()));
    }
    if (pw > 0) {
        if (st.pen.GetStyle() == PEN_SOLID) {
            const QColor c = ToQColor(st.pen.GetColor());
            // Opposite borders would touch or overlap here, so the pen colour fills the whole
            // rectangle once.
            if (r.width() <= 2 * pw || r.height() <= 2 * pw) {
                p.fillRect(r, c);
            } else {
                // Top and bottom strips take the full width and the side strips only the height
                // between them, so corners are not painted twice. With 10 by 8 and a pen of 2
                // these are two strips of 10 by 2 and two of 2 by 4.
                p.fillRect(QRect(r.left(), r.top(), r.width(), pw), c);
                p.fillRect(QRect(r.left(), r.bottom() - pw + 1, r.width(), pw), c);
                p.fillRect(QRect(r.left(), r.top() + pw, pw, r.height() - 2 * pw), c);
                p.fillRect(QRect(r.right() - pw + 1, r.top() + pw, pw, r.height() - 2 * pw), c);
            }
        } else {
            p.setPen(MakePen(st));
            p.setBrush(Qt::NoBrush);
            // Qt's one-pixel outline reaches one pixel past the given width and height, hence the
            // 1 taken off. A wider pen is centred on its path, so the path moves in by half the
            // pen: with a pen of 3 and a width of 20 it starts 1.5 in, is 17 wide, and its outer
            // edge meets the rectangle.
            if (pw == 1)
                p.drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
            else
                p.drawRect(QRectF(r.left() + pw / 2.0, r.top() + pw / 2.0, r.width() - pw, r.height() - pw));
        }
    }
    return Touched(r, st, 0);
}

QRect Ellipse(QPainter& p, const Rectangle& rect, const DeviceState& st) {
    if (!Setup(p, st)) return QRect();
    const QRect r = Inclusive(rect);
    // Brush and pen are applied by a single drawEllipse call, unlike Rect, which fills inside and
    // border separately. The outline is inset in the same way as there.
    p.setBrush(st.brush.IsEmpty() ? QBrush(Qt::NoBrush) : QBrush(ToQColor(st.brush.GetColor())));
    const int pw = st.pen.IsEmpty() ? 0 : int(st.penWidth);
    if (pw == 0) {
        p.setPen(Qt::NoPen);
        p.drawEllipse(r);
    } else {
        p.setPen(MakePen(st));
        if (pw == 1)
            p.drawEllipse(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
        else
            p.drawEllipse(QRectF(r.left() + pw / 2.0, r.top() + pw / 2.0, r.width() - pw, r.height() - pw));
    }
    return Touched(r, st, 1);
}

QRect Polygon(QPainter& p, const std::vector<Point>& points, const DeviceState& st) {
    if (points.empty() || !Setup(p, st)) return QRect();
    QPolygon poly;
    for (const Point& pt : points) poly << ToQPoint(pt);
    p.setBrush(st.brush.IsEmpty() ? QBrush(Qt::NoBrush) : QBrush(ToQColor(st.brush.GetColor())));
    if (st.pen.IsEmpty())
        p.setPen(Qt::NoPen);
    else
        p.setPen(MakePen(st));
    // Qt closes the outline from the last point to the first. With the odd-even rule, an area
    // enclosed twice by a self-crossing outline stays unfilled.
    p.drawPolygon(poly, Qt::OddEvenFill);
    return Touched(poly.boundingRect(), st, int(st.penWidth) + 1);
}

namespace {

// The width of a text in a font on a device. Widths measured lately are kept
// by font and resolution: text painted run by run paints the same words again
// and again, and each measure lays the text out anew.
int Advance(const QFont& font, const QFontMetrics& fm, int dpi, const QString& s) {
    struct Widths {
        QFont font;
        int dpi;
        QHash<QString, int> of;
    };
    static thread_local std::vector<Widths> kept;
    constexpr size_t kFonts = 32, kTexts = 4096;
    // Resolution belongs to the key because the same font can measure differently on another
    // device.
    auto it = std::find_if(kept.begin(), kept.end(), [&](const Widths& w) { return w.dpi == dpi && w.font == font; });
    if (it == kept.end()) {
        // The entry added first is dropped, not the one least used. Adding may move the vector's
        // storage, so `it` is taken again afterwards.
        if (kept.size() == kFonts) kept.erase(kept.begin());
        kept.push_back({font, dpi, {}});
        it = kept.end() - 1;
    }
    if (const auto known = it->of.constFind(s); known != it->of.constEnd()) return known.value();
    // A full table is emptied as a whole; the font's entry stays and fills again from the next
    // measurement.
    if (it->of.size() >= qsizetype(kTexts)) it->of.clear();
    const int w = fm.horizontalAdvance(s);
    it->of.insert(s, w);
    return w;
}

}  // namespace

// `pos` is the top left corner of the text box, and the baseline lies one ascent below it. Fill,
// shadow and text are painted in that order, so each covers the one before.
QRect Text(QPainter& p, const Point& pos, const String& text, const DeviceState& st) {
    if (!Setup(p, st)) return QRect();
    const QFont font = ToDeviceQFont(st, p.device());
    const QFontMetrics fm(font, p.device());
    const QString s = ToQString(text);
    const int w = Advance(font, fm, p.device()->logicalDpiY(), s);
    const int h = fm.height();
    const Font& f = st.font;
    // The shadow is shifted by a sixteenth of the font height, at least one pixel: a height of 40
    // gives 3, a height of 4 gives 1.
    const int offset = (f.IsShadow()) ? std::max(1, int(std::lround(st.fontHeight / 16.0))) : 0;

    QTransform t;
    t.translate(double(pos.X()), double(pos.Y()));
    // Orientation is in tenths of a degree counterclockwise, while Qt turns clockwise, so 900
    // becomes -90 and the text runs upwards. Translating first makes `pos` the centre of rotation.
    if (f.GetLineOrientation() != 0) t.rotate(-f.GetLineOrientation() / 10.0);
    // Only text uses the painter's font: it stays set for the next text in
    // it (a font set afresh looks its glyphs up afresh).
    if (!(p.font() == font)) p.setFont(font);
    // Saved only after the font is set, because restore would otherwise bring the previous font
    // back. Transform, pen, brush and text hint are undone by it.
    p.save();
    p.setTransform(t);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (!f.IsTransparent()) p.fillRect(QRect(0, 0, w + offset, h + offset), ToQColor(f.GetFillColor()));
    const QPoint base(0, fm.ascent());
    if (offset) {
        p.setPen(ToQColor(Color(COL_GRAY)));
        p.drawText(base + QPoint(offset, offset), s);
    }
    if (f.IsOutline()) {
        // Glyph shapes are traced with a hairline and no brush, so their insides show what lies
        // beneath.
        QPainterPath path;
        path.addText(QPointF(base), font, s);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ToQColor(f.GetColor()), 0));
        p.drawPath(path);
    } else {
        p.setPen(ToQColor(f.GetColor()));
        p.drawText(base, s);
    }
    p.restore();
    // The box is mapped through the transform, giving the upright rectangle around rotated text.
    return Touched(t.mapRect(QRect(0, 0, w + offset, h + offset)), st, 2);
}

QRect DrawBitmap(QPainter& p, const Rectangle& dest, const Bitmap& bitmap, const DeviceState& st) {
    if (bitmap.IsEmpty() || !Setup(p, st)) return QRect();
    // Borrows the pixels without copying, so the bitmap must stay alive during the call. Scaling
    // to `dest` picks nearest pixels, since Setup turned smoothing off.
    const QImage wrap(reinterpret_cast<const uchar*>(bitmap.GetPixels()), int(bitmap.GetWidth()),
                      int(bitmap.GetHeight()), int(bitmap.GetWidth()) * 4, QImage::Format_ARGB32);
    const QRect r = Inclusive(dest);
    p.drawImage(r, wrap);
    return Touched(r, st, 0);
}

QRect Pixel(QPainter& p, const Point& pos, const Color& color, const DeviceState& st) {
    if (!Setup(p, st)) return QRect();
    const QRect r(int(pos.X()), int(pos.Y()), 1, 1);
    p.fillRect(r, ToQColor(color));
    return Touched(r, st, 0);
}

QRect Invert(QPainter& p, const Rectangle& rect, const DeviceState& st) {
    if (!HasRasterOps(p) || !Setup(p, st)) return QRect();
    const QRect r = Inclusive(rect);
    // Must follow Setup, which sets a mode of its own. The operation ignores the source, so black
    // is arbitrary: 0x123456 turns into 0xEDCBA9, and inverting again restores it.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.fillRect(r, Qt::black);
    return Touched(r, st, 0);
}

// Gives the unrotated size without the shadow offset. A null device has no resolution to file the
// width under, so that case bypasses the cache.
Size TextSize(const String& text, const DeviceState& st, const QPaintDevice* device) {
    const QFont font = ToDeviceQFont(st, device);
    const QFontMetrics fm(font, device);
    // The widths text painting keeps serve measuring too.
    const QString s = ToQString(text);
    const int width = device ? Advance(font, fm, device->logicalDpiY(), s) : fm.horizontalAdvance(s);
    return Size(width, fm.height());
}

FontMetric Metric(const DeviceState& st, const QPaintDevice* device) {
    const QFont font = ToDeviceQFont(st, device);
    const QFontMetrics fm(font, device);
    // QFontInfo reports on the font Qt actually matched, which may differ from the one asked for.
    return FontMetric(fm.height(), fm.ascent(), fm.leading(), fm.averageCharWidth(), QFontInfo(font).fixedPitch());
}

// One image per resolution is made on first use and kept for later calls. The map owns it, so
// callers must not delete it; a single pixel is enough because only its resolution matters.
const QPaintDevice* MeasuringDevice(int dpiX, int dpiY) {
    static std::map<std::pair<int, int>, std::unique_ptr<QImage>> images;
    auto& slot = images[{dpiX, dpiY}];
    if (!slot) {
        slot = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        SetImageDpi(*slot, dpiX, dpiY);
    }
    return slot.get();
}

void SetImageDpi(QImage& image, int dpiX, int dpiY) {
    // An inch is 0.0254 metres, so 96 dpi is stored as 3780 dots per metre, which Qt rounds back
    // to 96.
    image.setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
}

// Restores the top byte of RGB32 pixels, which raster operations may alter; other formats are left
// alone, as their alpha may carry meaning. Clipping to the image keeps the writes in bounds, and
// an empty area makes the loops do nothing.
void MakeOpaque(QImage& image, const QRect& area) {
    if (image.format() != QImage::Format_RGB32) return;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) line[x] |= 0xFF000000u;
    }
}

}  // namespace painterops
