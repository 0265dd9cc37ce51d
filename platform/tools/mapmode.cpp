/*
 * Converts coordinates between logical units and pixels: GetUnitScale gives the pixels per unit,
 * and the two coordinate functions combine that with the map mode's scale. Application-font units
 * use one shared cell, so SetAppFontCell must run before GetUnitScale for them to follow the real
 * font.
 */
#include "platform/tools/mapmode.h"

namespace {

AppFontCell g_appFontCell;

Fraction Usable(const Fraction& f) { return f.IsValid() && f.GetNumerator() != 0 ? f : Fraction(1); }

// n / d rounded half away from zero (d != 0).
__int128 RoundDiv(__int128 n, __int128 d) {
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Adding half the divisor rounds: 7 / 2 gives (14 + 2) / 4 = 4, and -7 / 2 mirrors it to -4.
    if (n >= 0) return (2 * n + d) / (2 * d);
    return -((-2 * n + d) / (2 * d));
}

long Clamp(__int128 v) {
    if (v > COORD_MAX) return COORD_MAX;
    if (v < COORD_MIN) return COORD_MIN;
    return static_cast<long>(v);
}

}  // namespace

void SetAppFontCell(const AppFontCell& cell) {
    g_appFontCell = cell;
    if (g_appFontCell.width < 1) g_appFontCell.width = 1;
    if (g_appFontCell.height < 1) g_appFontCell.height = 1;
    if (g_appFontCell.dpiX < 1) g_appFontCell.dpiX = 96;
    if (g_appFontCell.dpiY < 1) g_appFontCell.dpiY = 96;
}

const AppFontCell& GetAppFontCell() { return g_appFontCell; }

UnitScale GetUnitScale(MapUnit unit, long dpiX, long dpiY) {
    if (dpiX < 1) dpiX = 96;
    if (dpiY < 1) dpiY = 96;
    switch (unit) {
    case MAP_POINT: return {Fraction(dpiX, 72), Fraction(dpiY, 72)};
    case MAP_APPFONT: {
        // The default cell at 96 DPI gives 6 * 96 / (4 * 96) = 1.5 pixels across and 13 / 8 down.
        const AppFontCell& c = g_appFontCell;
        // The cell measured at the cell's resolution, scaled to the device's.
        return {Fraction(c.width * dpiX, 4 * c.dpiX), Fraction(c.height * dpiY, 8 * c.dpiY)};
    }
    case MAP_PIXEL:
    default: return {Fraction(1), Fraction(1)};
    }
}

long LogicToPixelCoord(long logic, long origin, const Fraction& scale, const Fraction& ppu) {
    const Fraction f = Usable(Usable(scale) * Usable(ppu));
    return Clamp(RoundDiv((static_cast<__int128>(logic) + origin) * f.GetNumerator(), f.GetDenominator()));
}

long PixelToLogicCoord(long pixel, long origin, const Fraction& scale, const Fraction& ppu) {
    const Fraction f = Usable(Usable(scale) * Usable(ppu));
    // The origin comes off after rounding, in whole logical units, and before clamping.
    return Clamp(RoundDiv(static_cast<__int128>(pixel) * f.GetDenominator(), f.GetNumerator()) - origin);
}
