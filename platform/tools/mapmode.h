// Map modes: the logical coordinates a device is drawn in.
//
//   pixel = round((logic + origin) * scale * ppu)
//   logic = round(pixel / (scale * ppu)) - origin
//
// ppu (pixels per unit) is DPI/72 for points, 1 for pixels, and for the application-font
// unit a quarter of the application font's average character width (x) and an eighth
// of its height (y). The origin is in logical units; sizes convert without it. Rounding
// is half away from zero, the arithmetic exact; results clamp to +-32767. A scale that is
// invalid (zero denominator) or zero counts as 1.
#pragma once

#include <cstdint>

#include "platform/tools/fraction.h"
#include "platform/tools/geometry.h"

enum MapUnit : uint16_t {
    MAP_POINT = 8,     // 1/72 inch
    MAP_PIXEL = 10,
    MAP_APPFONT = 11,  // the dialog unit of the application font
};

class MapMode {
public:
    MapMode() = default;   // pixels
    MapMode(MapUnit unit) : unit_(unit) {}
    MapMode(MapUnit unit, const Point& origin, const Fraction& scaleX, const Fraction& scaleY)
        : unit_(unit), origin_(origin), scaleX_(scaleX), scaleY_(scaleY) {}

    MapUnit GetMapUnit() const { return unit_; }
    void ChangeMapUnit(MapUnit unit) { unit_ = unit; }
    const Point& GetOrigin() const { return origin_; }
    void ChangeOrigin(const Point& origin) { origin_ = origin; }
    const Fraction& GetScaleX() const { return scaleX_; }
    void ChangeScaleX(const Fraction& scale) { scaleX_ = scale; }
    const Fraction& GetScaleY() const { return scaleY_; }
    void ChangeScaleY(const Fraction& scale) { scaleY_ = scale; }

    friend bool operator==(const MapMode&, const MapMode&) = default;

private:
    MapUnit unit_ = MAP_PIXEL;
    Point origin_;
    Fraction scaleX_;
    Fraction scaleY_;
};

// The application font's cell in pixels (average character width, height) and the
// resolution it was measured at. The windowing layer sets it from the application font;
// the default is 6 x 13 at 96 DPI.
struct AppFontCell {
    long width = 6;
    long height = 13;
    long dpiX = 96;
    long dpiY = 96;
    friend bool operator==(const AppFontCell&, const AppFontCell&) = default;
};
void SetAppFontCell(const AppFontCell& cell);
const AppFontCell& GetAppFontCell();

// Pixels per logical unit on a device of the given resolution (x and y).
struct UnitScale {
    Fraction x;
    Fraction y;
};
UnitScale GetUnitScale(MapUnit unit, long dpiX, long dpiY);

// One coordinate: `scale` is the map mode's scale for the axis, `ppu` the unit's.
long LogicToPixelCoord(long logic, long origin, const Fraction& scale, const Fraction& ppu);
long PixelToLogicCoord(long pixel, long origin, const Fraction& scale, const Fraction& ppu);
