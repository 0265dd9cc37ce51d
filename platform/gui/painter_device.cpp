#include "platform/gui/painter_device.h"

#include <QImage>
#include <QPainter>
#include <QPaintDevice>

#include "platform/gui/painter_ops.h"
#include "platform/gui/qt_bridge.h"

namespace {
QImage* AsImage(QPaintDevice* device) {
    return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}
}  // namespace

PainterDevice::PainterDevice() = default;

PainterDevice::PainterDevice(QPaintDevice* device) : device_(device) {}

PainterDevice::~PainterDevice() { EndPaint(); }

void PainterDevice::SetPaintDevice(QPaintDevice* device) {
    // The open painter still works on the old device, so it is ended before the pointer changes.
    EndPaint();
    device_ = device;
}

bool PainterDevice::BeginPaint() {
    if (painter_) return true;
    if (!device_) return false;
    // Kept local until begin succeeds, so a non-null painter_ means an active one and a refused
    // begin leaves the object unchanged.
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(device_)) return false;
    painter_ = std::move(painter);
    return true;
}

void PainterDevice::EndPaint() {
    if (!painter_) return;
    painter_->end();
    painter_.reset();
}

Size PainterDevice::GetOutputSizePixel() const {
    return device_ ? Size(device_->width(), device_->height()) : Size();
}

template <class Op>
void PainterDevice::Paint(Op op) {
    if (painter_) {
        op(*painter_);
        return;
    }
    if (!device_) return;
    QPainter p;
    if (!p.begin(device_)) return;
    const QRect touched = op(p);
    // The painter must let go of the image before MakeOpaque writes to its scan lines directly.
    p.end();
    if (QImage* image = AsImage(device_)) painterops::MakeOpaque(*image, touched);
}

void PainterDevice::DevDrawLine(const Point& from, const Point& to, const DeviceState& st) {
    Paint([&](QPainter& p) { return painterops::Line(p, from, to, st); });
}
void PainterDevice::DevDrawRect(const Rectangle& rect, const DeviceState& st) {
    Paint([&](QPainter& p) { return painterops::Rect(p, rect, st); });
}
void PainterDevice::DevDrawEllipse(const Rectangle& rect, const DeviceState& st) {
    Paint([&](QPainter& p) { return painterops::Ellipse(p, rect, st); });
}
void PainterDevice::DevDrawPolygon(const std::vector<Point>& points, const DeviceState& st) {
    Paint([&](QPainter& p) { return painterops::Polygon(p, points, st); });
}
void PainterDevice::DevDrawText(const Point& pos, const String& text, const DeviceState& st) {
    Paint([&](QPainter& p) { return painterops::Text(p, pos, text, st); });
}
void PainterDevice::DevDrawBitmap(const Rectangle& dest, const Bitmap& bitmap, const DeviceState& st) {
    Paint([&](QPainter& p) { return painterops::DrawBitmap(p, dest, bitmap, st); });
}
void PainterDevice::DevDrawPixel(const Point& pos, const Color& color, const DeviceState& st) {
    Paint([&](QPainter& p) { return painterops::Pixel(p, pos, color, st); });
}
void PainterDevice::DevInvert(const Rectangle& rect, const DeviceState& st) {
    Paint([&](QPainter& p) { return painterops::Invert(p, rect, st); });
}

Size PainterDevice::DevGetTextSize(const String& text, const DeviceState& st) const {
    // Asked through the virtual method, so a derived device can give its own resolution while it
    // has no paint device yet; here that case yields 96 by 96.
    const Size dpi = DevGetResolution();
    return painterops::TextSize(text, st, device_ ? device_ : painterops::MeasuringDevice(int(dpi.Width()), int(dpi.Height())));
}

FontMetric PainterDevice::DevGetFontMetric(const DeviceState& st) const {
    const Size dpi = DevGetResolution();
    return painterops::Metric(st, device_ ? device_ : painterops::MeasuringDevice(int(dpi.Width()), int(dpi.Height())));
}

Bitmap PainterDevice::DevGetBitmap(const Rectangle& rect) const {
    QImage* image = AsImage(device_);
    if (!image) return Bitmap();
    // The copy has the size of the rectangle even where that reaches beyond the image; pixels out
    // there start as 0.
    return QImageToBitmap(image->copy(ToQRect(rect)));
}

Size PainterDevice::DevGetResolution() const {
    if (!device_) return Size(96, 96);
    return Size(device_->logicalDpiX(), device_->logicalDpiY());
}
