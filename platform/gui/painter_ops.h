// Layer-internal: the drawing primitives of OutputDevice on a QPainter, shared by the
// window and painter devices. Each call sets the painter up from the device state
// (clip, raster operation, pen, brush, font) and returns the pixel rectangle it may have
// changed.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <vector>

#include "platform/tools/output_device.h"

class QPaintDevice;

QColor ToQColor(const Color& color);
// The colour a user chose in a dialog that showed `before`: `before` itself while the
// dialog still shows its value, else the classic colour (name 0-15) of that value, else
// the RGB value.
Color ChosenColor(const QColor& chosen, const Color& before);
// An ARGB32 image of the bitmap, and a bitmap of any image (opaque for images without
// alpha, whatever their alpha bytes hold).
QImage BitmapToQImage(const Bitmap& bitmap);
Bitmap QImageToBitmap(const QImage& image);
// Installs the PNG decoder of Bitmap.
void InstallBitmapDecoder();

namespace painterops {

QRect Line(QPainter& p, const Point& from, const Point& to, const DeviceState& st);
QRect Rect(QPainter& p, const Rectangle& rect, const DeviceState& st);
QRect Ellipse(QPainter& p, const Rectangle& rect, const DeviceState& st);
QRect Polygon(QPainter& p, const std::vector<Point>& points, const DeviceState& st);
QRect Text(QPainter& p, const Point& pos, const String& text, const DeviceState& st);
QRect DrawBitmap(QPainter& p, const Rectangle& dest, const Bitmap& bitmap, const DeviceState& st);
QRect Pixel(QPainter& p, const Point& pos, const Color& color, const DeviceState& st);
QRect Invert(QPainter& p, const Rectangle& rect, const DeviceState& st);

// Measuring with the font of the state on a paint device (its resolution counts).
Size TextSize(const String& text, const DeviceState& st, const QPaintDevice* device);
FontMetric Metric(const DeviceState& st, const QPaintDevice* device);

// A 1 x 1 image of the given resolution, for measuring without a target.
const QPaintDevice* MeasuringDevice(int dpiX, int dpiY);
// Sets the resolution of an image.
void SetImageDpi(QImage& image, int dpiX, int dpiY);
// Makes the alpha bytes of an RGB32 image opaque again in an area (raster operations
// change them).
void MakeOpaque(QImage& image, const QRect& area);

}  // namespace painterops
