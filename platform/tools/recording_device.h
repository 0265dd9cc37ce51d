// A drawing target for tests of Qt-free drawing code: it keeps every call (in logical
// units with the state of the moment, and as it reached the device in pixels) and
// measures text with fixed metrics: every character charWidth pixels wide, every line
// lineHeight pixels high (no leading). At the default 96 DPI and pixel map mode pixels
// are the logical units; a device made with 72 DPI has points as pixels.
#pragma once

#include <vector>

#include "platform/tools/output_device.h"

// A call as the device's primitives got it, in pixels.
struct PixelCall {
    MetaActionKind kind = MetaActionKind::Line;
    std::vector<Point> points;   // Line: 2; Polygon: all; Text, Pixel: 1
    Rectangle rect;              // Rect, Ellipse, Invert, the bitmap's destination
    String text;
    Color color;                 // Pixel
    DeviceState state;
};

class RecordingDevice : public OutputDevice {
public:
    explicit RecordingDevice(const Size& outputSizePixel = Size(640, 480), long dpi = 96, long charWidth = 8,
                             long lineHeight = 16);

    void SetCharWidth(long width) { charWidth_ = width; }
    long GetCharWidth() const { return charWidth_; }
    void SetLineHeight(long height) { lineHeight_ = height; }
    long GetLineHeight() const { return lineHeight_; }
    void SetOutputSizePixel(const Size& size) { size_ = size; }

    const std::vector<MetaAction>& GetCalls() const { return calls_; }
    const std::vector<PixelCall>& GetPixelCalls() const { return pixelCalls_; }
    void ClearCalls();

    Size GetOutputSizePixel() const override { return size_; }

protected:
    void DrawCall(const MetaAction& action) override;
    void DevDrawLine(const Point& from, const Point& to, const DeviceState& state) override;
    void DevDrawRect(const Rectangle& rect, const DeviceState& state) override;
    void DevDrawEllipse(const Rectangle& rect, const DeviceState& state) override;
    void DevDrawPolygon(const std::vector<Point>& points, const DeviceState& state) override;
    void DevDrawText(const Point& pos, const String& text, const DeviceState& state) override;
    void DevDrawBitmap(const Rectangle& dest, const Bitmap& bitmap, const DeviceState& state) override;
    void DevDrawPixel(const Point& pos, const Color& color, const DeviceState& state) override;
    void DevInvert(const Rectangle& rect, const DeviceState& state) override;
    Size DevGetTextSize(const String& text, const DeviceState& state) const override;
    FontMetric DevGetFontMetric(const DeviceState& state) const override;
    // The device keeps no pixels: a white bitmap of the area.
    Bitmap DevGetBitmap(const Rectangle& rect) const override;
    Size DevGetResolution() const override { return Size(dpi_, dpi_); }

private:
    PixelCall& Add(MetaActionKind kind, const DeviceState& state);

    Size size_;
    long dpi_;
    long charWidth_;
    long lineHeight_;
    std::vector<MetaAction> calls_;
    std::vector<PixelCall> pixelCalls_;
};
