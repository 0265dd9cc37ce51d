/*
 * Renders recorded drawings to SVG or PNG bytes in memory, and bitmaps to PNG bytes or a file.
 * Both metafile renderers first work out a pixel size, return an empty string if a side is not
 * positive, and then play the metafile through a PainterDevice onto a Qt target of that size. A
 * metafile without a preferred size is played one extra time, into a device that paints nothing
 * and unites the rectangles its drawing calls cover. Measuring and rendering share one resolution,
 * so the size found fits the drawing played afterwards.
 */
#include "platform/gui/image_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSvgGenerator>
#include <QTransform>

#include <cmath>
#include <cstdlib>

#include "platform/gui/painter_device.h"
#include "platform/gui/painter_ops.h"
#include "platform/gui/qt_bridge.h"

namespace {

constexpr int kDpi = 96;

// A device that only notes the pixel area its drawing covers.
class BoundsDevice : public OutputDevice {
public:
    // Starts as a null rectangle, which a union ignores, so the first shape alone sets the area.
    QRect bounds;
    Size GetOutputSizePixel() const override { return Size(COORD_MAX, COORD_MAX); }

protected:
    void Add(const QRect& r) { bounds |= r; }
    // Puts a square of side grow around each point, so that half a thick pen's width is counted
    // too: width 3 at (10, 10) covers 9 to 11 both ways. The union of the end squares also covers
    // the line between them.
    void AddPoints(const std::vector<Point>& points, long grow) {
        for (const Point& p : points)
            Add(QRect(int(p.X() - grow / 2), int(p.Y() - grow / 2), int(grow), int(grow)));
    }
    void DevDrawLine(const Point& a, const Point& b, const DeviceState& st) override { AddPoints({a, b}, st.penWidth); }
    void DevDrawRect(const Rectangle& r, const DeviceState&) override { Add(ToQRect(r)); }
    void DevDrawEllipse(const Rectangle& r, const DeviceState&) override { Add(ToQRect(r)); }
    void DevDrawPolygon(const std::vector<Point>& points, const DeviceState& st) override { AddPoints(points, st.penWidth); }
    void DevDrawText(const Point& pos, const String& text, const DeviceState& st) override {
        const Size s = DevGetTextSize(text, st);
        QTransform t;
        t.translate(double(pos.X()), double(pos.Y()));
        // The font counts tenths of a degree counterclockwise, Qt degrees clockwise. The box turns
        // about the text position: 100 by 20 at (50, 200) with orientation 900 covers x 50 to 70
        // and y 100 to 200.
        t.rotate(-st.font.GetLineOrientation() / 10.0);
        Add(t.mapRect(QRect(0, 0, int(s.Width()), int(s.Height()))));
    }
    void DevDrawBitmap(const Rectangle& r, const Bitmap&, const DeviceState&) override { Add(ToQRect(r)); }
    void DevDrawPixel(const Point& p, const Color&, const DeviceState&) override { AddPoints({p}, 1); }
    void DevInvert(const Rectangle& r, const DeviceState&) override { Add(ToQRect(r)); }
    Size DevGetTextSize(const String& text, const DeviceState& st) const override {
        return painterops::TextSize(text, st, painterops::MeasuringDevice(kDpi, kDpi));
    }
    FontMetric DevGetFontMetric(const DeviceState& st) const override {
        return painterops::Metric(st, painterops::MeasuringDevice(kDpi, kDpi));
    }
    Bitmap DevGetBitmap(const Rectangle&) const override { return Bitmap(); }
    Size DevGetResolution() const override { return Size(kDpi, kDpi); }
};

std::string Bytes(const QByteArray& a) { return std::string(a.constData(), size_t(a.size())); }

}  // namespace

Size GetMetaFileSizePixel(const GDIMetaFile& metafile) {
    BoundsDevice device;
    const Size pref = metafile.GetPrefSize();
    if (pref.Width() != 0 && pref.Height() != 0) {
        const Size s = device.LogicToPixel(pref, metafile.GetPrefMapMode());
        // A preferred size can be negative in a direction; only its extent matters here.
        return Size(std::labs(s.Width()), std::labs(s.Height()));
    }
    metafile.Play(&device);
    if (device.bounds.isEmpty()) return Size();
    // QRect's right and bottom are the last covered pixels, hence the 1. A shape over x 10 to 19
    // gives width 20: the blank margin from 0 stays, and whatever lies at negative coordinates
    // adds nothing.
    return Size(std::max(0, device.bounds.right() + 1), std::max(0, device.bounds.bottom() + 1));
}

std::string RenderMetaFilePng(const GDIMetaFile& metafile) {
    const Size size = GetMetaFileSizePixel(metafile);
    if (size.Width() <= 0 || size.Height() <= 0) return std::string();
    QImage image(int(size.Width()), int(size.Height()), QImage::Format_RGB32);
    painterops::SetImageDpi(image, kDpi, kDpi);
    // A new QImage holds uninitialised pixels, so the fill has to come before the playing.
    image.fill(Qt::white);
    {
        PainterDevice device(&image);
        metafile.Play(&device);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Saving also fails for an image Qt could not allocate, so that case ends in empty bytes as
    // well.
    if (!image.save(&buffer, "PNG")) return std::string();
    return Bytes(bytes);
}

std::string RenderMetaFileSvg(const GDIMetaFile& metafile) {
    const Size size = GetMetaFileSizePixel(metafile);
    if (size.Width() <= 0 || size.Height() <= 0) return std::string();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(kDpi);
    svg.setSize(QSize(int(size.Width()), int(size.Height())));
    svg.setViewBox(QRect(0, 0, int(size.Width()), int(size.Height())));
    {
        PainterDevice device(&svg);
        if (!device.BeginPaint()) return std::string();
        metafile.Play(&device);
        // The generator writes the document when painting ends; the bytes must not be read before
        // this.
        device.EndPaint();
    }
    return Bytes(bytes);
}

std::string EncodeBitmapPng(const Bitmap& bitmap) {
    if (bitmap.IsEmpty()) return std::string();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!BitmapToQImage(bitmap).save(&buffer, "PNG")) return std::string();
    return Bytes(bytes);
}

bool SaveBitmapPng(const Bitmap& bitmap, const String& path) {
    return !bitmap.IsEmpty() && BitmapToQImage(bitmap).save(ToQString(path), "PNG");
}
