// A drawing target over any Qt paint device: an image (tests, bitmaps read back), a
// picture (recorded drawing), an SVG generator, later printer pages. The resolution and
// the output size are the paint device's.
//
// Without BeginPaint each drawing call opens and closes its own painter, which suits
// images. Devices that must stay open while drawn on (pictures, printers, SVG) are drawn
// between BeginPaint and EndPaint.
#pragma once

#include <memory>

#include "platform/tools/output_device.h"

class QPaintDevice;
class QPainter;

class PainterDevice : public OutputDevice {
public:
    explicit PainterDevice(QPaintDevice* device);   // not owned; must outlive the painting
    ~PainterDevice() override;

    QPaintDevice* GetPaintDevice() const { return device_; }

    bool BeginPaint();   // false when the paint device refuses to be painted on
    void EndPaint();
    bool IsPainting() const { return painter_ != nullptr; }

    Size GetOutputSizePixel() const override;

protected:
    // For derived devices that make their paint device later (printers).
    PainterDevice();
    void SetPaintDevice(QPaintDevice* device);
    // The open painter between BeginPaint and EndPaint, or null.
    QPainter* GetPainter() const { return painter_.get(); }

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
    // The pixels of an image device; an empty bitmap for other devices.
    Bitmap DevGetBitmap(const Rectangle& rect) const override;
    Size DevGetResolution() const override;

private:
    template <class Op>
    void Paint(Op op);

    QPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> painter_;
};
