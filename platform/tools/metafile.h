// Metafiles: drawing calls recorded from a device in logical units, with the device's
// state at each call, to be played on another device (a window, a picture, an SVG or
// PNG rendering for the clipboard).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tools/bitmap.h"
#include "platform/tools/font.h"
#include "platform/tools/graphics.h"
#include "platform/tools/mapmode.h"
#include "platform/tools/string.h"

class OutputDevice;

enum class MetaActionKind : uint8_t { Line, Rect, Ellipse, Polygon, Text, Bitmap, ScaledBitmap, Pixel, Invert };

// One drawing call. The fields the kind uses: Line point..point2; Rect, Ellipse, Invert
// rect; Polygon polygon; Text point, text; Bitmap point, bitmap; ScaledBitmap point,
// size, bitmap; Pixel point and, when hasColor, color.
struct MetaAction {
    MetaActionKind kind = MetaActionKind::Line;
    Point point;
    Point point2;
    Rectangle rect;
    Size size;
    Polygon polygon;
    String text;
    Bitmap bitmap;
    bool hasColor = false;
    Color color;
    // The device's state at the call.
    Pen pen;
    Brush brush;
    Font font;
    RasterOp rasterOp = ROP_OVERPAINT;
    Region clip;
    MapMode mapMode;
};

class GDIMetaFile {
public:
    GDIMetaFile() = default;
    ~GDIMetaFile();
    // A copy has the actions and preferences, and records nothing.
    GDIMetaFile(const GDIMetaFile& other);
    GDIMetaFile& operator=(const GDIMetaFile& other);   // keeps its own recording

    // Starts recording the device's drawing calls (appended to the actions). A device
    // is recorded by one metafile at a time: the newest one.
    void Record(OutputDevice* device);
    void Stop();
    bool IsRecording() const { return device_ != nullptr; }
    OutputDevice* GetRecordedDevice() const { return device_; }

    // Draws the actions on the device, each with the state it was recorded with; the
    // device's own state is kept.
    void Play(OutputDevice* device) const;

    void Clear() { actions_.clear(); }
    void AddAction(const MetaAction& action) { actions_.push_back(action); }
    size_t GetActionCount() const { return actions_.size(); }
    const MetaAction& GetAction(size_t index) const { return actions_.at(index); }
    const std::vector<MetaAction>& GetActions() const { return actions_; }

    // How the picture wants to be shown: its map mode and size (logical units of that
    // map mode). The palette is kept, drawing ignores it.
    void SetPrefMapMode(const MapMode& mode) { prefMapMode_ = mode; }
    const MapMode& GetPrefMapMode() const { return prefMapMode_; }
    void SetPrefSize(const Size& size) { prefSize_ = size; }
    const Size& GetPrefSize() const { return prefSize_; }
    void SetPrefPalette(const Palette& palette) { prefPalette_ = palette; }
    const Palette& GetPrefPalette() const { return prefPalette_; }

private:
    friend class OutputDevice;
    std::vector<MetaAction> actions_;
    MapMode prefMapMode_;
    Size prefSize_;
    Palette prefPalette_;
    OutputDevice* device_ = nullptr;
};
