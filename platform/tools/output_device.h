// OutputDevice: the base of every drawing target (windows, printer pages, pictures, the
// recording test device).
//
// Program code draws in logical coordinates of the device's map mode (mapmode.h). The
// base keeps the state (pen, fill brush, font, raster operation, clip region, map mode),
// converts to pixels and hands each call to the target's primitives below, together
// with the state in pixels. A metafile recording the device (GDIMetaFile::Record) gets
// every drawing call in logical units with the state of that moment.
#pragma once

#include <memory>
#include <vector>

#include "platform/tools/bitmap.h"
#include "platform/tools/font.h"
#include "platform/tools/graphics.h"
#include "platform/tools/mapmode.h"
#include "platform/tools/metafile.h"
#include "platform/tools/string.h"

// The state a target draws with, in pixels.
struct DeviceState {
    Pen pen;
    long penWidth = 1;         // pixels, at least 1
    Brush brush;
    Font font;                 // an empty name and unknown attributes resolved to the application font's
    double fontHeight = 0;     // pixels
    double fontWidth = 0;      // pixels; 0 = natural width
    RasterOp rasterOp = ROP_OVERPAINT;
    bool clipped = false;      // when set, only clipRect is drawn on
    Rectangle clipRect;        // pixels; empty draws nothing
};

class OutputDevice {
public:
    OutputDevice();
    virtual ~OutputDevice();
    OutputDevice(const OutputDevice&) = delete;
    OutputDevice& operator=(const OutputDevice&) = delete;

    // Drawing, in logical coordinates. Rectangles are inclusive on all sides.
    void DrawLine(const Point& from, const Point& to);   // both end points drawn
    // Filled with the fill brush and outlined with the pen; an empty brush draws the
    // outline only, an empty pen no outline.
    void DrawRect(const Rectangle& rect);
    void DrawEllipse(const Rectangle& rect);
    void DrawPolygon(const Polygon& polygon);
    // One line of text; the point is the top left of its cell. Drawn in the font's colour
    // (on its fill colour unless the font is transparent), turned by its line orientation.
    void DrawText(const Point& pos, const String& text);
    void DrawBitmap(const Point& pos, const Bitmap& bitmap);   // at its pixel size
    void DrawBitmap(const Point& pos, const Size& size, const Bitmap& bitmap);
    void DrawPixel(const Point& pos);   // in the pen's colour
    void DrawPixel(const Point& pos, const Color& color);
    // Inverts every pixel of the rectangle (the highlight); twice restores it.
    void Invert(const Rectangle& rect);

    // Text measuring in the current font, logical units.
    Size GetTextSize(const String& text) const;
    FontMetric GetFontMetric() const;

    // State. The Change operations return the previous value.
    Font ChangeFont(const Font& font);
    const Font& GetFont() const { return font_; }
    Pen ChangePen(const Pen& pen);
    const Pen& GetPen() const { return pen_; }
    Brush ChangeFillInBrush(const Brush& brush);
    const Brush& GetFillInBrush() const { return brush_; }
    RasterOp ChangeRasterOp(RasterOp op);
    RasterOp GetRasterOp() const { return rasterOp_; }
    // The clip region is logical and applies in the map mode of each drawing call.
    Region ChangeClipRegion(const Region& region);
    Region ChangeClipRegion();   // no clipping
    const Region& GetClipRegion() const { return clip_; }
    MapMode ChangeMapMode(const MapMode& mode);
    const MapMode& GetMapMode() const { return mapMode_; }

    // Saves and restores pen, brush, font, raster operation, map mode and clip region.
    void Push();
    void Pop();   // nothing saved: does nothing

    // With output off drawing calls are only recorded (metafile). Returns the previous state.
    bool EnableOutput(bool enable = true);
    bool IsOutputEnabled() const { return outputEnabled_; }

    // Conversions with the current map mode or a given one.
    Point LogicToPixel(const Point& p) const { return LogicToPixel(p, mapMode_); }
    Size LogicToPixel(const Size& s) const { return LogicToPixel(s, mapMode_); }
    Rectangle LogicToPixel(const Rectangle& r) const { return LogicToPixel(r, mapMode_); }
    Point PixelToLogic(const Point& p) const { return PixelToLogic(p, mapMode_); }
    Size PixelToLogic(const Size& s) const { return PixelToLogic(s, mapMode_); }
    Rectangle PixelToLogic(const Rectangle& r) const { return PixelToLogic(r, mapMode_); }
    Point LogicToPixel(const Point& p, const MapMode& mode) const;
    Size LogicToPixel(const Size& s, const MapMode& mode) const;
    Rectangle LogicToPixel(const Rectangle& r, const MapMode& mode) const;
    Point PixelToLogic(const Point& p, const MapMode& mode) const;
    Size PixelToLogic(const Size& s, const MapMode& mode) const;
    Rectangle PixelToLogic(const Rectangle& r, const MapMode& mode) const;

    virtual Size GetOutputSizePixel() const = 0;
    Size GetOutputSize() const { return PixelToLogic(GetOutputSizePixel()); }   // logical
    // Dots per inch (x, y).
    Size GetPixelsPerInch() const;
    // The pixels of a device area (logical position and size) as they are now.
    Bitmap GetBitmap(const Point& pos, const Size& size) const;

    // The metafile recording this device, or null.
    GDIMetaFile* GetRecordingMetaFile() const { return metafile_; }

    // The font a device's default font stands for (height in points). The windowing
    // layer sets the application font here.
    static void SetApplicationFont(const Font& font);
    static const Font& GetApplicationFont();

protected:
    // Primitives of a target, in pixels.
    virtual void DevDrawLine(const Point& from, const Point& to, const DeviceState& state) = 0;
    virtual void DevDrawRect(const Rectangle& rect, const DeviceState& state) = 0;
    virtual void DevDrawEllipse(const Rectangle& rect, const DeviceState& state) = 0;
    virtual void DevDrawPolygon(const std::vector<Point>& points, const DeviceState& state) = 0;
    virtual void DevDrawText(const Point& pos, const String& text, const DeviceState& state) = 0;
    virtual void DevDrawBitmap(const Rectangle& dest, const Bitmap& bitmap, const DeviceState& state) = 0;
    virtual void DevDrawPixel(const Point& pos, const Color& color, const DeviceState& state) = 0;
    virtual void DevInvert(const Rectangle& rect, const DeviceState& state) = 0;
    virtual Size DevGetTextSize(const String& text, const DeviceState& state) const = 0;
    // Height, ascent, leading and average width in pixels.
    virtual FontMetric DevGetFontMetric(const DeviceState& state) const = 0;
    virtual Bitmap DevGetBitmap(const Rectangle& rect) const = 0;
    virtual Size DevGetResolution() const = 0;   // dots per inch

    // Every drawing call in logical units, for targets that keep them (the recording
    // device); off by default.
    virtual void DrawCall(const MetaAction& action);
    void ObserveDrawCalls(bool on) { observeCalls_ = on; }

    // While set, drawing is restricted to this pixel rectangle as well (the area a
    // window's Paint repaints); null removes it.
    void SetPaintClipPixel(const Rectangle* rect);
    // The state in pixels for the primitives.
    DeviceState MakeDeviceState() const;

private:
    friend class GDIMetaFile;
    struct Saved;

    bool WantsAction() const { return metafile_ || observeCalls_; }
    MetaAction NewAction(MetaActionKind kind) const;
    void Emit(MetaAction& action);

    Pen pen_;
    Brush brush_;
    Font font_;
    RasterOp rasterOp_ = ROP_OVERPAINT;
    Region clip_;
    MapMode mapMode_;
    std::vector<Saved> stack_;
    bool outputEnabled_ = true;
    bool observeCalls_ = false;
    bool hasPaintClip_ = false;
    Rectangle paintClip_;
    GDIMetaFile* metafile_ = nullptr;
};
