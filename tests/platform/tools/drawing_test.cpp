// The Qt-free drawing interface: colours, map modes, the device state, the recording
// device, metafiles and bitmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/tools/bitmap.h"
#include "platform/tools/color.h"
#include "platform/tools/mapmode.h"
#include "platform/tools/metafile.h"
#include "platform/tools/output_device.h"
#include "platform/tools/recording_device.h"
#include "platform/tools/resmgr.h"

namespace {

// ---- colours -----------------------------------------------------------------------

TEST(ColorTest, NameNumbersGiveTheVgaColoursAndAreKept) {
    // The index is the colour's number and the value is 0xRRGGBB. Blue is the lowest byte, so
    // number 1 is dark blue and number 4 dark red.
    const uint32_t vga[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
                              0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int n = 0; n < 16; ++n) {
        const Color c{ColorName(n)};
        EXPECT_EQ(c.GetColorName(), n);
        EXPECT_EQ(c.GetRGB(), vga[n]) << n;
        EXPECT_EQ(c.GetRed(), vga[n] >> 16) << n;
        EXPECT_EQ(c.GetGreen(), (vga[n] >> 8) & 0xFF) << n;
        EXPECT_EQ(c.GetBlue(), vga[n] & 0xFF) << n;
    }
    const Color rgb(0x12, 0x34, 0x56);
    // -1 is the answer for a colour that was not made from a number.
    EXPECT_EQ(rgb.GetColorName(), -1);
    EXPECT_EQ(rgb.GetRGB(), 0x123456u);
    EXPECT_EQ(Color().GetColorName(), -1);
    // A number without a colour is kept (it is written back) and shows black.
    EXPECT_EQ(Color(ColorName(17)).GetColorName(), 17);
    EXPECT_EQ(Color(ColorName(17)).GetRGB(), 0u);
    // Negative numbers are not kept as 17 is; they read back as -1.
    EXPECT_EQ(Color(ColorName(-3)).GetColorName(), -1);
}

TEST(ColorTest, EqualityComparesNumbersOrValues) {
    EXPECT_EQ(Color(COL_RED), Color(COL_RED));
    EXPECT_NE(Color(COL_RED), Color(COL_LIGHTRED));
    EXPECT_EQ(Color(1, 2, 3), Color(1, 2, 3));
    EXPECT_NE(Color(1, 2, 3), Color(1, 2, 4));
    // Same RGB, but a named colour stays a name.
    EXPECT_NE(Color(COL_LIGHTRED), Color(0xFF, 0, 0));
    // Number 0 against no number, so these differ whatever value the default colour shows.
    EXPECT_NE(Color(COL_BLACK), Color());
}

TEST(ColorTest, SystemColoursComeFromTheirTable) {
    const Color highlight(COL_HIGHLIGHT);
    // The table is shared by the process. The value is looked up at each query, so the change
    // below reaches an existing object, and the reset is needed to keep it from reaching later
    // tests.
    const uint32_t before = highlight.GetRGB();
    Color::SetSystemColor(COL_HIGHLIGHT, 0x30, 0x8C, 0xC6);
    EXPECT_EQ(highlight.GetRGB(), 0x308CC6u) << "a colour made before follows the table";
    EXPECT_EQ(highlight.GetColorName(), COL_HIGHLIGHT);
    Color::SetSystemColor(COL_RED, 1, 1, 1);   // not a system colour: ignored
    EXPECT_EQ(Color(COL_RED).GetRGB(), 0x800000u);
    Color::ResetSystemColors();
    EXPECT_EQ(highlight.GetRGB(), before);
    for (ColorName n : {COL_WINDOWTEXT, COL_WINDOW, COL_HIGHLIGHT, COL_HIGHLIGHTTEXT, COL_3DFACE, COL_3DLIGHT,
                        COL_3DSHADOW, COL_SCROLLBARCORNER})
        EXPECT_EQ(Color(n).GetColorName(), n);
    EXPECT_NE(Color(COL_WINDOW).GetRGB(), Color(COL_WINDOWTEXT).GetRGB());
}

// ---- map modes ---------------------------------------------------------------------

struct MapCase {
    long dpi;
    MapMode mode;
    // Both directions use these two fields: one table feeds logic in and expects pixel, the other
    // feeds pixel in and expects logic.
    Point logic;
    Point pixel;
    const char* what;
};

TEST(MapModeTest, LogicToPixelTable) {
    const MapMode points(MAP_POINT);
    // A pixel value is (logical + origin) * scale * DPI / 72 for points, without the DPI factor
    // for pixels, rounded and then clamped to +-32767. In the origin row (62 + 10) * 600 / 72 is
    // 600; in the scale row 10 * 3/2 * 96/72 is 20 and 30 * 1/4 * 96/72 is 10.
    const MapCase cases[] = {
        {96, points, Point(72, 36), Point(96, 48), "points at 96 DPI"},
        {96, points, Point(1, 2), Point(1, 3), "1.33 and 2.67 round to the nearest"},
        {96, points, Point(-1, -2), Point(-1, -3), "negative values round the same way"},
        {600, points, Point(72, 1), Point(600, 8), "a printer resolution"},
        {600, points, Point(-72, -1), Point(-600, -8), ""},
        {600, MapMode(MAP_POINT, Point(10, -2), Fraction(1), Fraction(1)), Point(62, 2), Point(600, 0),
         "the origin is added in logical units"},
        {96, MapMode(MAP_PIXEL, Point(-5, 7), Fraction(1), Fraction(1)), Point(5, 0), Point(0, 7), "pixels"},
        {96, MapMode(MAP_POINT, Point(), Fraction(3, 2), Fraction(1, 4)), Point(10, 30), Point(20, 10),
         "scales multiply exactly"},
        {96, MapMode(MAP_PIXEL, Point(), Fraction(1, 2), Fraction(1, 2)), Point(3, -3), Point(2, -2),
         "halves round away from zero"},
        {96, MapMode(MAP_PIXEL, Point(), Fraction(1, 0), Fraction(0)), Point(7, 9), Point(7, 9),
         "an invalid or zero scale counts as 1"},
        {96, MapMode(MAP_PIXEL, Point(), Fraction(16), Fraction(16)), Point(30000, -30000), Point(32767, -32767),
         "results clamp"},
        {600, points, Point(32767, -32767), Point(32767, -32767), "clamped, not wrapped"},
        {96, MapMode(MAP_PIXEL, Point(32767, 0), Fraction(1), Fraction(1)), Point(32767, 0), Point(32767, 0),
         "origin and coordinate together clamp"},
    };
    for (const MapCase& c : cases) {
        RecordingDevice dev(Size(100, 100), c.dpi);
        EXPECT_EQ(dev.LogicToPixel(c.logic, c.mode), c.pixel) << c.what;
        // The same conversion is repeated through the device's current map mode, which has to
        // agree with the mode passed as an argument.
        dev.ChangeMapMode(c.mode);
        EXPECT_EQ(dev.LogicToPixel(c.logic), c.pixel) << c.what << " (current map mode)";
    }
}

TEST(MapModeTest, PixelToLogicTable) {
    // The reverse calculation: pixels * 72 / DPI, divided by the scale, less the origin. In the
    // last row -300 * 72 / 600 / 2 is -18, and 2400 * 72 / 600 * 3 is 864. Subtracting the origin
    // can leave the range as well: -32767 - 1000 stays at -32767.
    const MapCase cases[] = {
        {96, MapMode(MAP_POINT), Point(72, 2), Point(96, 3), "3 px = 2.25 pt"},
        {96, MapMode(MAP_POINT), Point(-2, 2), Point(-2, 2), "-1.5 and 1.5 round away from zero"},
        {600, MapMode(MAP_POINT, Point(10, 0), Fraction(1), Fraction(1)), Point(62, 0), Point(600, 0),
         "the origin is taken off"},
        {96, MapMode(MAP_PIXEL, Point(), Fraction(1, 16), Fraction(1, 0)), Point(32767, 5), Point(32767, 5),
         "clamped; the invalid scale counts as 1"},
        {96, MapMode(MAP_PIXEL, Point(), Fraction(1, 16), Fraction(1, 16)), Point(-32767, -32767), Point(-3000, -2048),
         "clamped below as well"},
        {96, MapMode(MAP_PIXEL, Point(1000, -1000), Fraction(1), Fraction(1)), Point(-32767, 32767),
         Point(-32767, 32767), "taking the origin off clamps"},
        {600, MapMode(MAP_POINT, Point(), Fraction(2), Fraction(1, 3)), Point(-18, 864), Point(-300, 2400),
         "a scale at a printer resolution"},
    };
    for (const MapCase& c : cases) {
        RecordingDevice dev(Size(100, 100), c.dpi);
        EXPECT_EQ(dev.PixelToLogic(c.pixel, c.mode), c.logic) << c.what;
    }
}

TEST(MapModeTest, LogicalValuesSurviveTheTripThroughPixels) {
    // Pixels are finer than points at 96 and at 600 DPI, so every logical value comes back.
    const MapMode modes[] = {MapMode(MAP_POINT), MapMode(MAP_POINT, Point(-37, 250), Fraction(1), Fraction(1)),
                             MapMode(MAP_PIXEL, Point(13, -8), Fraction(1), Fraction(1)),
                             MapMode(MAP_POINT, Point(), Fraction(2), Fraction(3, 2))};
    for (long dpi : {96L, 600L})
        for (const MapMode& mode : modes) {
            RecordingDevice dev(Size(100, 100), dpi);
            // Rounding to a pixel is off by at most half a pixel, which at 96 DPI is 0.375 points.
            // That is below one half, so rounding back finds the old value. Modes that shrink the
            // picture below one pixel per unit would break this and cannot join the list.
            for (long v = -800; v <= 800; ++v) {
                // The second coordinate runs against the first at half the speed, so positive and
                // negative values are converted together.
                const Point p(v, -v / 2);
                ASSERT_EQ(dev.PixelToLogic(dev.LogicToPixel(p, mode), mode), p) << "dpi " << dpi << " value " << v;
            }
        }
}

TEST(MapModeTest, SizesAndRectanglesConvert) {
    RecordingDevice dev(Size(100, 100), 96);
    dev.ChangeMapMode(MapMode(MAP_POINT, Point(100, 100), Fraction(1), Fraction(1)));
    // A size is a distance, so the origin of 100 must not be added: 72 * 96 / 72 is 96, and the
    // negative height keeps its sign.
    EXPECT_EQ(dev.LogicToPixel(Size(72, -36)), Size(96, -48)) << "sizes convert without the origin";
    EXPECT_EQ(dev.PixelToLogic(Size(96, 48)), Size(72, 36));
    // Corners do take the origin: -28 + 100 is 72 points or 96 pixels, and -64 + 100 is 36 points
    // or 48 pixels.
    EXPECT_EQ(dev.LogicToPixel(Rectangle(-100, -100, -28, -64)), Rectangle(0, 0, 96, 48));
    EXPECT_TRUE(dev.LogicToPixel(Rectangle()).IsEmpty());
    // The 100 by 100 pixels of the device, expressed in points: 100 * 72 / 96 is 75.
    EXPECT_EQ(dev.GetOutputSize(), Size(75, 75));
    EXPECT_EQ(dev.GetPixelsPerInch(), Size(96, 96));
}

TEST(MapModeTest, AppFontUnitIsAQuarterAndAnEighthOfTheCell) {
    // The cell is shared by the process, so it is restored at the end of the test.
    const AppFontCell saved = GetAppFontCell();
    SetAppFontCell({6, 13, 96, 96});
    RecordingDevice screen(Size(100, 100), 96);
    const MapMode unit(MAP_APPFONT);
    // Four units across make one cell width and eight units down one cell height, so (4, 8) gives
    // the cell itself. For the size below, 100 * 6 / 4 is 150 and 30 * 13 / 8 is 48.75.
    EXPECT_EQ(screen.LogicToPixel(Point(4, 8), unit), Point(6, 13));
    EXPECT_EQ(screen.LogicToPixel(Size(100, 30), unit), Size(150, 49)) << "48.75 rounds up";
    EXPECT_EQ(screen.LogicToPixel(Point(-1, -1), unit), Point(-2, -2)) << "1.5 and 1.625 away from zero";
    // Measured on the screen; a device of twice the resolution gets twice the pixels.
    RecordingDevice fine(Size(100, 100), 192);
    // The cell was measured at 96 DPI, so a device of 192 DPI doubles 6 by 13 to 12 by 26.
    EXPECT_EQ(fine.LogicToPixel(Point(4, 8), unit), Point(12, 26));
    SetAppFontCell(saved);
}

// ---- device state and the recording device -------------------------------------------

TEST(OutputDeviceTest, ChangeReturnsThePreviousValueAndPushPopRestoresAll) {
    RecordingDevice dev;
    const Pen pen(Color(COL_RED), 2, PEN_DASH);
    const Brush brush{Color(COL_YELLOW)};
    Font font("Arial", Size(0, 12));
    font.ChangeWeight(WEIGHT_BOLD);
    const MapMode mode(MAP_POINT, Point(5, 6), Fraction(2, 3), Fraction(3, 2));
    const Region clip(Rectangle(1, 2, 30, 40));

    // The device is new, so each call hands back the default of its setting. Callers rely on that
    // return value to put the old one back.
    EXPECT_EQ(dev.ChangePen(pen), Pen());
    EXPECT_EQ(dev.ChangeFillInBrush(brush), Brush());
    EXPECT_EQ(dev.ChangeFont(font), Font());
    EXPECT_EQ(dev.ChangeRasterOp(ROP_XOR), ROP_OVERPAINT);
    EXPECT_EQ(dev.ChangeMapMode(mode), MapMode());
    EXPECT_TRUE(dev.ChangeClipRegion(clip).IsNull());

    // Saves all six settings at once. Saved states form a stack, so each Pop belongs to the latest
    // open Push.
    dev.Push();
    dev.ChangePen(Pen(PEN_NULL));
    dev.ChangeFillInBrush(Brush(BRUSH_NULL));
    dev.ChangeFont(Font("Courier", Size(0, 9)));
    dev.ChangeRasterOp(ROP_OVERPAINT);
    dev.ChangeMapMode(MapMode(MAP_PIXEL));
    // Called without a region it takes the clipping off, and it still returns the one that was
    // set.
    EXPECT_EQ(dev.ChangeClipRegion(), clip);
    dev.Push();
    dev.ChangePen(Pen(Color(COL_BLUE)));
    dev.Pop();
    EXPECT_TRUE(dev.GetPen().IsEmpty()) << "the inner Pop restores the inner Push";
    dev.Pop();
    EXPECT_EQ(dev.GetPen(), pen);
    EXPECT_EQ(dev.GetFillInBrush(), brush);
    EXPECT_EQ(dev.GetFont(), font);
    EXPECT_EQ(dev.GetRasterOp(), ROP_XOR);
    EXPECT_EQ(dev.GetMapMode(), mode);
    EXPECT_EQ(dev.GetClipRegion(), clip);
    // With an empty stack this must leave the state alone, so one Pop too many does no harm.
    dev.Pop();   // nothing saved
    EXPECT_EQ(dev.GetPen(), pen);
}

TEST(OutputDeviceTest, FixedMetricsOfTheRecordingDevice) {
    RecordingDevice dev(Size(640, 480), 96, 7, 15);
    // Text width is the number of characters times the fixed width: 5 * 7 is 35. An empty text
    // still has the line height.
    EXPECT_EQ(dev.GetTextSize("Hello"), Size(35, 15));
    EXPECT_EQ(dev.GetTextSize(""), Size(0, 15));
    const FontMetric m = dev.GetFontMetric();
    EXPECT_EQ(m.GetAverageWidth(), 7);
    EXPECT_EQ(m.GetHeight(), 15);
    EXPECT_EQ(m.GetLineHeight(), 15);
    EXPECT_EQ(m.GetAscent() + m.GetDescent(), 15);
    EXPECT_TRUE(m.IsFixedPitch());
    // The metrics are pixels: in points at 96 DPI they shrink to three quarters ...
    dev.ChangeMapMode(MapMode(MAP_POINT));
    // 35 * 72 / 96 is 26.25 and 15 * 72 / 96 is 11.25, both rounded down to the nearest unit.
    EXPECT_EQ(dev.GetTextSize("Hello"), Size(26, 11));
    // ... and a 72 DPI device measures in points as it does in pixels.
    RecordingDevice points(Size(640, 480), 72, 7, 15);
    points.ChangeMapMode(MapMode(MAP_POINT));
    EXPECT_EQ(points.GetTextSize("Hello"), Size(35, 15));
    // The new metrics are pixels whatever map mode is set. The switch back to pixels below makes
    // three characters of 10 read as 30.
    dev.SetCharWidth(10);
    dev.SetLineHeight(20);
    dev.ChangeMapMode(MapMode(MAP_PIXEL));
    EXPECT_EQ(dev.GetTextSize("abc"), Size(30, 20));
}

TEST(OutputDeviceTest, CallsAreKeptInLogicalUnitsAndReachTheTargetInPixels) {
    RecordingDevice dev(Size(640, 480), 96);
    dev.ChangeMapMode(MapMode(MAP_POINT));
    dev.ChangePen(Pen(Color(COL_RED), 3));
    // Each drawing call is stored twice: as given, together with the state at that moment, and as
    // pixels for the target. Changing a pen, brush, font or map mode stores nothing by itself, so
    // seven drawing calls give seven entries in each list.
    dev.DrawLine(Point(0, 0), Point(72, 36));
    dev.ChangeFillInBrush(Brush(Color(COL_GREEN)));
    dev.DrawRect(Rectangle(72, 72, 0, 0));
    Font f("Arial", Size(0, 12));
    f.ChangeColor(Color(COL_BLUE));
    dev.ChangeFont(f);
    dev.DrawText(Point(9, 18), "label");
    dev.DrawPolygon(Polygon{Point(0, 0), Point(3, 0), Point(0, 3)});
    dev.Invert(Rectangle(0, 0, 2, 2));
    dev.DrawPixel(Point(3, 3));
    dev.DrawPixel(Point(6, 6), Color(COL_WHITE));

    const auto& calls = dev.GetCalls();
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].kind, MetaActionKind::Line);
    EXPECT_EQ(calls[0].point2, Point(72, 36));
    EXPECT_EQ(calls[0].pen, Pen(Color(COL_RED), 3));
    EXPECT_EQ(calls[0].mapMode, MapMode(MAP_POINT));
    // The corners stay swapped in this list. They are put in order only on the way to pixels,
    // where the same call shows as 0, 0, 96, 96.
    EXPECT_EQ(calls[1].rect, Rectangle(72, 72, 0, 0)) << "kept as given";
    EXPECT_EQ(calls[1].brush, Brush(Color(COL_GREEN)));
    EXPECT_EQ(calls[2].text, String("label"));
    EXPECT_EQ(calls[2].font, f);
    EXPECT_EQ(calls[3].polygon.GetSize(), 3);
    EXPECT_EQ(calls[4].kind, MetaActionKind::Invert);
    // No colour argument was given, and the record says so. The pen's colour is filled in only for
    // the pixel list.
    EXPECT_FALSE(calls[5].hasColor);
    EXPECT_TRUE(calls[6].hasColor);
    EXPECT_EQ(calls[6].color, Color(COL_WHITE));

    const auto& px = dev.GetPixelCalls();
    ASSERT_EQ(px.size(), 7u);
    EXPECT_EQ(px[0].points, (std::vector<Point>{Point(0, 0), Point(96, 48)}));
    // The pen's width is scaled like a length: 3 * 96 / 72 is 4.
    EXPECT_EQ(px[0].state.penWidth, 4) << "3 pt";
    EXPECT_EQ(px[1].rect, Rectangle(0, 0, 96, 96)) << "justified";
    EXPECT_EQ(px[2].points[0], Point(12, 24));
    EXPECT_DOUBLE_EQ(px[2].state.fontHeight, 16.0) << "12 pt at 96 DPI";
    EXPECT_EQ(px[2].state.font.GetColor(), Color(COL_BLUE));
    EXPECT_EQ(px[3].points, (std::vector<Point>{Point(0, 0), Point(4, 0), Point(0, 4)}));
    // 2 * 96 / 72 is 2.67, rounded to 3.
    EXPECT_EQ(px[4].rect, Rectangle(0, 0, 3, 3));
    EXPECT_EQ(px[5].color, Color(COL_RED)) << "a pixel without colour takes the pen's";
    EXPECT_EQ(px[6].color, Color(COL_WHITE));
}

TEST(OutputDeviceTest, EmptyPenAndBrushDrawNothingButAreRecorded) {
    RecordingDevice dev;
    dev.ChangePen(Pen(PEN_NULL));
    dev.DrawLine(Point(0, 0), Point(5, 5));
    dev.ChangeFillInBrush(Brush(BRUSH_NULL));
    // The null pen is still set, so there is neither outline nor filling, and nothing reaches the
    // target.
    dev.DrawRect(Rectangle(0, 0, 5, 5));
    dev.DrawEllipse(Rectangle(0, 0, 5, 5));
    EXPECT_EQ(dev.GetCalls().size(), 3u);
    EXPECT_TRUE(dev.GetPixelCalls().empty());
    // With a pen again and the brush still null, the rectangle reaches the target as an outline.
    dev.ChangePen(Pen());
    dev.DrawRect(Rectangle(0, 0, 5, 5));
    ASSERT_EQ(dev.GetPixelCalls().size(), 1u);
    EXPECT_TRUE(dev.GetPixelCalls()[0].state.brush.IsEmpty()) << "outline only";
    EXPECT_TRUE(dev.EnableOutput(false)) << "returns the previous state";
    dev.DrawRect(Rectangle(0, 0, 5, 5));
    EXPECT_EQ(dev.GetPixelCalls().size(), 1u) << "output off";
    // Three calls without effect, one outline and one with output switched off.
    EXPECT_EQ(dev.GetCalls().size(), 5u) << "still recorded";
}

TEST(OutputDeviceTest, DefaultFontIsTheApplicationFontInPoints) {
    // The application font is shared by all devices, so the old one is put back at the end of the
    // test.
    const Font saved = OutputDevice::GetApplicationFont();
    Font app("MS Sans Serif", Size(0, 9));
    app.ChangeFamily(FAMILY_SWISS);
    app.ChangeWeight(WEIGHT_NORMAL);
    OutputDevice::SetApplicationFont(app);
    RecordingDevice dev(Size(640, 480), 96);
    // The scale of 3 separates the two rules for font sizes. The application font ignores it: 9
    // points at 96 DPI are 12 pixels. A font of its own follows it: height 10 becomes 30 and width
    // 4 becomes 12.
    dev.ChangeMapMode(MapMode(MAP_PIXEL, Point(), Fraction(3), Fraction(3)));
    dev.DrawText(Point(), "x");
    // Bold on the default font: still the application font, its size unscaled points.
    Font bold = dev.GetFont();
    bold.ChangeWeight(WEIGHT_BOLD);
    dev.ChangeFont(bold);
    dev.DrawText(Point(), "x");
    // A font of its own: logical units of the map mode.
    dev.ChangeFont(Font("Arial", Size(4, 10)));
    dev.DrawText(Point(), "x");
    const auto& px = dev.GetPixelCalls();
    ASSERT_EQ(px.size(), 3u);
    EXPECT_EQ(px[0].state.font.GetName(), String("MS Sans Serif"));
    EXPECT_EQ(px[0].state.font.GetFamily(), FAMILY_SWISS);
    EXPECT_DOUBLE_EQ(px[0].state.fontHeight, 12.0);
    EXPECT_EQ(px[1].state.font.GetWeight(), WEIGHT_BOLD);
    EXPECT_EQ(px[1].state.font.GetName(), String("MS Sans Serif"));
    EXPECT_DOUBLE_EQ(px[2].state.fontHeight, 30.0);
    EXPECT_DOUBLE_EQ(px[2].state.fontWidth, 12.0);
    EXPECT_EQ(px[2].state.font.GetName(), String("Arial"));
    OutputDevice::SetApplicationFont(saved);
}

TEST(OutputDeviceTest, ClipRegionAppliesInTheMapModeOfEachCall) {
    RecordingDevice dev(Size(640, 480), 96);
    // Stored as logical units and converted anew for each call. The same region gives 3 to 30
    // while the mode is pixels and 4 to 40 once it is points at 96 DPI. Code that changes the map
    // mode therefore moves the clipping with it.
    dev.ChangeClipRegion(Region(Rectangle(30, 30, 3, 3)));
    dev.DrawPixel(Point(1, 1));
    dev.ChangeMapMode(MapMode(MAP_POINT));
    dev.DrawPixel(Point(1, 1));
    // An empty region and no region are opposites: this one lets nothing through, while the call
    // without an argument two lines down removes the limit.
    dev.ChangeClipRegion(Region(Rectangle()));
    dev.DrawPixel(Point(1, 1));
    dev.ChangeClipRegion();
    dev.DrawPixel(Point(1, 1));
    const auto& px = dev.GetPixelCalls();
    ASSERT_EQ(px.size(), 4u);
    EXPECT_TRUE(px[0].state.clipped);
    EXPECT_EQ(px[0].state.clipRect, Rectangle(3, 3, 30, 30));
    EXPECT_EQ(px[1].state.clipRect, Rectangle(4, 4, 40, 40));
    EXPECT_TRUE(px[2].state.clipped);
    EXPECT_TRUE(px[2].state.clipRect.IsEmpty()) << "an empty region clips everything away";
    EXPECT_FALSE(px[3].state.clipped);
    EXPECT_EQ(dev.GetCalls()[1].clip, Region(Rectangle(30, 30, 3, 3))) << "recorded as given";
}

// ---- metafiles ---------------------------------------------------------------------

void ExpectSameAction(const MetaAction& a, const MetaAction& b, size_t i) {
    // Compares the recorded state as well as the geometry. Non-fatal checks let one bad action
    // report all its differing fields, and the index tells which action it was.
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.point, b.point) << i;
    EXPECT_EQ(a.point2, b.point2) << i;
    EXPECT_EQ(a.rect, b.rect) << i;
    EXPECT_EQ(a.size, b.size) << i;
    EXPECT_EQ(a.polygon, b.polygon) << i;
    EXPECT_EQ(a.text, b.text) << i;
    EXPECT_EQ(a.bitmap, b.bitmap) << i;
    EXPECT_EQ(a.hasColor, b.hasColor) << i;
    EXPECT_EQ(a.color, b.color) << i;
    EXPECT_EQ(a.pen, b.pen) << i;
    EXPECT_EQ(a.brush, b.brush) << i;
    EXPECT_EQ(a.font, b.font) << i;
    EXPECT_EQ(a.rasterOp, b.rasterOp) << i;
    EXPECT_EQ(a.clip, b.clip) << i;
    EXPECT_EQ(a.mapMode, b.mapMode) << i;
}

// Draws a little of everything with changing state.
void DrawScene(OutputDevice& dev) {
    // Makes exactly ten drawing calls, a number the playback test relies on, so a call added here
    // means changing the counts there. State changes sit between the calls so that a recording
    // which kept only the first or last state would differ.
    dev.ChangeMapMode(MapMode(MAP_POINT, Point(2, 3), Fraction(3, 2), Fraction(1)));
    dev.ChangePen(Pen(Color(COL_RED), 2, PEN_DOT));
    dev.DrawLine(Point(1, 2), Point(30, 40));
    dev.ChangeFillInBrush(Brush(Color(10, 20, 30)));
    dev.DrawRect(Rectangle(5, 5, 20, 25));
    dev.ChangeClipRegion(Region(Rectangle(0, 0, 50, 50)));
    dev.DrawEllipse(Rectangle(10, 10, 40, 30));
    dev.ChangeRasterOp(ROP_XOR);
    dev.DrawPolygon(Polygon{Point(1, 1), Point(9, 1), Point(5, 8)});
    dev.ChangeRasterOp(ROP_OVERPAINT);
    Font f("Times New Roman", Size(0, 14));
    f.ChangeItalic(true);
    f.ChangeLineOrientation(900);
    dev.ChangeFont(f);
    dev.DrawText(Point(3, 60), "Text");
    dev.ChangeClipRegion();
    // Pixels are 0xAARRGGBB: an opaque green square in which one corner is then made red.
    Bitmap bmp(Size(2, 2), 0xFF00FF00);
    bmp.SetPixel(1, 1, 0xFFFF0000);
    dev.DrawBitmap(Point(0, 70), bmp);
    dev.DrawBitmap(Point(10, 70), Size(8, 8), bmp);
    dev.DrawPixel(Point(1, 1));
    dev.DrawPixel(Point(2, 2), Color(COL_CYAN));
    dev.Invert(Rectangle(0, 0, 4, 4));
}

TEST(MetaFileTest, PlayRepeatsTheRecordedCallsWithTheirState) {
    RecordingDevice source;
    GDIMetaFile mtf;
    // From here on the device passes its drawing calls to the metafile as well as to its own
    // lists, until Stop or the end of either object.
    mtf.Record(&source);
    EXPECT_TRUE(mtf.IsRecording());
    EXPECT_EQ(source.GetRecordingMetaFile(), &mtf);
    DrawScene(source);
    mtf.Stop();
    source.DrawLine(Point(), Point(1, 1));
    EXPECT_FALSE(mtf.IsRecording());
    ASSERT_EQ(mtf.GetActionCount(), 10u) << "nothing after Stop";

    RecordingDevice target;
    const Pen own{Color(COL_BROWN)};
    // A pen the scene never uses, so the check after playback can tell the target's own state from
    // a leftover of the recording.
    target.ChangePen(own);
    mtf.Play(&target);
    EXPECT_EQ(target.GetPen(), own) << "the target's own state is kept";
    EXPECT_EQ(target.GetMapMode(), MapMode());
    ASSERT_EQ(target.GetCalls().size(), mtf.GetActionCount());
    // Runs to the number of recorded actions, not to the end of the source's list, which has an
    // eleventh call made after Stop.
    for (size_t i = 0; i < mtf.GetActionCount(); ++i) ExpectSameAction(target.GetCalls()[i], source.GetCalls()[i], i);
    ASSERT_EQ(target.GetPixelCalls().size(), 10u);
    // Both devices have the same resolution, so equal logical calls must also give equal pixels.
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(target.GetPixelCalls()[i].points, source.GetPixelCalls()[i].points) << i;
        EXPECT_EQ(target.GetPixelCalls()[i].rect, source.GetPixelCalls()[i].rect) << i;
        EXPECT_EQ(target.GetPixelCalls()[i].state.clipRect, source.GetPixelCalls()[i].state.clipRect) << i;
    }
}

TEST(MetaFileTest, RecordingEndsWithEitherSide) {
    GDIMetaFile outer;
    {
        // The device dies first here. It has to release the metafile, which would otherwise go on
        // pointing at a destroyed object; the action already recorded stays.
        RecordingDevice dev;
        outer.Record(&dev);
        dev.DrawPixel(Point());
    }
    EXPECT_FALSE(outer.IsRecording()) << "the device went away";
    EXPECT_EQ(outer.GetActionCount(), 1u);

    RecordingDevice dev;
    {
        // Now the metafile dies first, at the end of this block and while recording, so the device
        // has to forget it.
        GDIMetaFile inner;
        inner.Record(&dev);
        EXPECT_EQ(dev.GetRecordingMetaFile(), &inner);
        GDIMetaFile copy(inner);
        EXPECT_FALSE(copy.IsRecording()) << "a copy records nothing";
        // A device writes to one metafile at a time, so starting another ends the earlier
        // recording. The last line of the block gives the device back to inner.
        outer.Record(&dev);   // the newest one records
        EXPECT_FALSE(inner.IsRecording());
        EXPECT_EQ(dev.GetRecordingMetaFile(), &outer);
        inner.Record(&dev);
    }
    EXPECT_EQ(dev.GetRecordingMetaFile(), nullptr);
    // Outer lost the device to inner and does not get it back when inner goes away, so this pixel
    // is not added to it.
    dev.DrawPixel(Point());   // no metafile to write to
    EXPECT_FALSE(outer.IsRecording());

    // Playing on the device it records appends a copy of what was there.
    outer.Record(&dev);
    // Recording again kept the one action from the first block. Playback sends it to the device,
    // which records it once more, giving two. Playback must stop at the number of actions it
    // started with, or it would follow its own additions without end.
    outer.Play(&dev);
    EXPECT_EQ(outer.GetActionCount(), 2u);
}

TEST(MetaFileTest, PreferencesTravelWithCopies) {
    GDIMetaFile mtf;
    RecordingDevice dev;
    mtf.Record(&dev);
    dev.DrawRect(Rectangle(0, 0, 9, 9));
    mtf.SetPrefMapMode(MapMode(MAP_POINT));
    mtf.SetPrefSize(Size(200, 100));
    mtf.SetPrefPalette(Palette({Color(COL_RED), Color(1, 2, 3)}));
    GDIMetaFile copy;
    // Actions and preferences are copied, but not the link to the device, which stays with the
    // source alone.
    copy = mtf;
    EXPECT_EQ(copy.GetPrefMapMode(), MapMode(MAP_POINT));
    EXPECT_EQ(copy.GetPrefSize(), Size(200, 100));
    EXPECT_EQ(copy.GetPrefPalette().GetEntryCount(), 2);
    EXPECT_EQ(copy.GetActionCount(), 1u);
    EXPECT_TRUE(mtf.IsRecording()) << "assigning from it does not stop it";
    EXPECT_FALSE(copy.IsRecording());
}

// ---- bitmaps -----------------------------------------------------------------------

TEST(BitmapTest, PixelsAreSharedUntilChanged) {
    // Pixels are 0xAARRGGBB. Copies may share their storage, so a write has to separate them
    // first; otherwise the change to b below would show in a.
    Bitmap a(Size(3, 2), 0xFF112233);
    EXPECT_EQ(a.GetSizePixel(), Size(3, 2));
    EXPECT_EQ(a.GetPixel(2, 1), 0xFF112233u);
    // Column 3 is one past the last of a bitmap 3 wide. Reading there gives 0, which is also fully
    // transparent.
    EXPECT_EQ(a.GetPixel(3, 0), 0u) << "outside";
    Bitmap b = a;
    b.SetPixel(0, 0, 0xFF000000);
    EXPECT_EQ(a.GetPixel(0, 0), 0xFF112233u) << "the copy changed alone";
    EXPECT_NE(a, b);
    // Setting the old value back makes both equal again, because equality compares contents and
    // not storage.
    b.SetPixel(0, 0, 0xFF112233);
    EXPECT_EQ(a, b);
    // Two by two needs four pixels, and three are given. The result is an empty bitmap, like the
    // ones with a zero or negative side below.
    EXPECT_TRUE(Bitmap(2, 2, std::vector<uint32_t>(3)).IsEmpty()) << "pixel count must match";
    EXPECT_TRUE(Bitmap(Size(0, 5)).IsEmpty());
    EXPECT_EQ(Bitmap(), Bitmap(Size(-1, 4)));
}

// A resource directory with one bitmap record (the bytes padded to 4).
struct BitmapResources {
    std::string data;
    std::vector<ZubResEntry> entries;
    // Points into the two members above, so this object has to outlive the resource manager built
    // on it. A copy would still point into the original, and neither member may be resized after
    // construction.
    ZubResDirectory dir{};
    explicit BitmapResources(const std::string& bytes) {
        data = bytes;
        // Rounds up to a multiple of four: six bytes become (6 + 3) / 4 * 4, which is 8.
        data.resize((data.size() + 3) / 4 * 4, '\0');
        // Resource number 5, starting at offset 0, with the padded size and not the original one.
        entries.push_back({RSC_BITMAP, 5, 0, uint32_t(data.size())});
        // Set last, because the resize and the push above may move the storage these pointers
        // refer to.
        dir = {ZubResMagic, ZubResVersion, 1, uint32_t(data.size()), entries.data(),
               reinterpret_cast<const unsigned char*>(data.data()), "PICS.DLL"};
    }
};

TEST(BitmapTest, ResourceBitmapsGoThroughTheInstalledDecoder) {
    // A decoder of a made-up format: "BMP" then width, height and one colour byte.
    std::vector<std::string> seen;
    // The decoder keeps a reference to seen, so it has to be removed before the test ends, as
    // happens further down.
    Bitmap::SetDecoder([&](const void* data, size_t size, Bitmap& out) {
        const auto* p = static_cast<const unsigned char*>(data);
        seen.emplace_back(static_cast<const char*>(data), size);
        // The size is tested first, so the six bytes read here and below are known to exist.
        if (size < 6 || std::memcmp(p, "BMP", 3) != 0) return false;
        // For the bytes 03 02 7f this makes 3 by 2 opaque pixels whose blue part is 0x7f, that is
        // 0xFF00007F.
        out = Bitmap(Size(p[3], p[4]), 0xFF000000u | p[5]);
        return true;
    });
    BitmapResources res(std::string("BMP\x03\x02\x7f", 6));
    ResMgr mgr(&res.dir);
    // The manager is shared by the process and res and mgr are local, so the old one must be back
    // in place before they go away.
    ResMgr* before = Resource::GetResManager();
    Resource::SetResManager(&mgr);

    const Bitmap bmp{ResId(5)};   // the type of the id does not matter
    EXPECT_EQ(bmp.GetSizePixel(), Size(3, 2));
    EXPECT_EQ(bmp.GetPixel(1, 1), 0xFF00007Fu);
    ASSERT_EQ(seen.size(), 1u);
    // Only the first six bytes are compared, since the decoder is handed the padded record of
    // eight.
    EXPECT_EQ(seen[0].substr(0, 6), std::string("BMP\x03\x02\x7f", 6));
    EXPECT_TRUE(Bitmap(ResId(6, RSC_BITMAP)).IsEmpty()) << "missing resource";

    // The failures are taken one at a time: first the decoder goes while the resource can still be
    // found, then the manager goes too. Each case ends in an empty bitmap instead of an error.
    Bitmap::SetDecoder(nullptr);
    EXPECT_TRUE(Bitmap(ResId(5)).IsEmpty()) << "no decoder";
    Resource::SetResManager(nullptr);
    EXPECT_TRUE(Bitmap(ResId(5)).IsEmpty()) << "no resource manager";
    Resource::SetResManager(before);
}

}  // namespace
