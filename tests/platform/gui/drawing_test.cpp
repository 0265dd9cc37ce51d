// Drawing on windows and paint devices: the retained image, raster operations, Paint
// and Invalidate, scrolling, fonts, bitmaps, metafiles and the caret.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QPalette>
#include <QPicture>
#include <QSvgRenderer>

#include <functional>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/gui/cursor.h"
#include "platform/gui/dialog_resource.h"
#include "platform/gui/font_map.h"
#include "platform/gui/image_export.h"
#include "platform/gui/painter_device.h"
#include "platform/gui/painter_ops.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/timer.h"
#include "platform/gui/window.h"
#include "platform/tools/recording_device.h"
#include "platform/tools/resmgr.h"

namespace {

// GetPixel yields 0xAARRGGBB, so comparing with this value checks the alpha byte as well as the
// colour: a white pixel that lost its opacity would fail.
constexpr uint32_t kWhite = 0xFFFFFFFF;

// A drawing window whose Paint runs a given drawing and notes the rectangles.
class Canvas : public Window {
public:
    // Showing the window makes it paint, so the constructor runs the event loop and then empties
    // the list. A test therefore starts with no recorded rectangles, and since scene is still
    // unset at this point, the image holds just the background.
    explicit Canvas(Size size = Size(200, 120)) : Window(nullptr) {
        SetSizePixel(size);
        Show();
        Pump();
        paints.clear();
    }
    std::function<void(Canvas&)> scene;
    // The rectangles arrive in the window's logical coordinates, in the order of the Paint calls.
    // They pile up across updates, so a test that checks a later update must clear the list first.
    std::vector<Rectangle> paints;
    void Paint(const Rectangle& r) override {
        paints.push_back(r);
        if (scene) scene(*this);
    }
    // Reads the retained image, not what the widget shows. The output size is in units of the
    // current map mode and GetBitmap takes the same units, so the result covers the whole window
    // in points too: 150 x 90 points read back 200 x 120 pixels.
    Bitmap Image() { return GetBitmap(Point(), GetOutputSize()); }
};

// Counts the paint events of a widget and keeps their regions.
class PaintEvents : public QObject {
public:
    // The object holds no pointer to the widget. Qt drops an event filter when the filtering
    // object is destroyed, so declaring it after the window, as the test does, ends the watching
    // first.
    explicit PaintEvents(QWidget* w) { w->installEventFilter(this); }
    std::vector<QRegion> regions;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(e)->region());
        // Returning false passes the event on to the widget. With true the filter would swallow
        // the paint event and the window would show nothing new.
        return false;
    }
};

// Something of every colour to draw over.
void Colourful(OutputDevice& dev) {
    // Sixteen bars, 12 pixels wide and without outline: bar 0 covers columns 0 to 11, bar 15
    // covers 180 to 191. On a canvas 200 wide, columns 192 to 199 keep the background, so that is
    // drawn over as well.
    for (int i = 0; i < 16; ++i) {
        dev.ChangePen(Pen(PEN_NULL));
        dev.ChangeFillInBrush(Brush(Color(ColorName(i))));
        dev.DrawRect(Rectangle(i * 12, 0, i * 12 + 11, 119));
    }
    Font f("Arial", Size(0, 20));
    f.ChangeColor(Color(COL_YELLOW));
    dev.ChangeFont(f);
    dev.DrawText(Point(5, 40), "Colours");
}

Bitmap Gradient(long w, long h) {
    Bitmap b(Size(w, h));
    // Red grows with x and blue with y, green stays 0 and alpha is full. The division is by the
    // size and not by size - 1, so 255 is not reached: with w = 16 the last column gets 15 * 255 /
    // 16 = 239.
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x) b.SetPixel(x, y, 0xFF000000u | uint32_t(x * 255 / w) << 16 | uint32_t(y * 255 / h));
    return b;
}

class DrawingTest : public testing::Test {
protected:
    void SetUp() override { App().Reset(); }
    // Resetting comes before pumping, so that events still queued when the test ends are delivered
    // here and not in the middle of the next test.
    void TearDown() override {
        App().Reset();
        Pump();
    }
};

// ---- raster operations -------------------------------------------------------------

TEST_F(DrawingTest, ExclusiveOrTwiceRestoresEveryPixel) {
    Canvas w;
    // The background is made by a regular Paint; the shapes below are then drawn outside Paint
    // straight into the image. No further update runs after this one, so a repaint cannot hide a
    // difference.
    w.scene = Colourful;
    w.Invalidate();
    w.Update();
    const Bitmap before = w.Image();
    ASSERT_FALSE(before.IsEmpty());

    Font text("Times New Roman", Size(0, 18));
    text.ChangeColor(Color(COL_LIGHTCYAN));
    text.ChangeItalic(true);
    // The test relies on a ^ b ^ b = a for each pixel, which holds if both passes touch the same
    // pixels with the same values. A shape whose edges were blended with what lies beneath would
    // leave traces after the second pass.
    const std::function<void(Canvas&)> draws[] = {
        [](Canvas& c) { c.DrawLine(Point(3, 3), Point(190, 110)); },
        [](Canvas& c) { c.DrawRect(Rectangle(10, 10, 100, 60)); },
        [](Canvas& c) { c.DrawEllipse(Rectangle(20, 20, 150, 100)); },
        [](Canvas& c) { c.DrawPolygon(Polygon{Point(5, 100), Point(100, 5), Point(190, 100), Point(50, 50)}); },
        [&](Canvas& c) {
            c.ChangeFont(text);
            c.DrawText(Point(8, 70), "Rubber band");
        },
        [](Canvas& c) { c.DrawBitmap(Point(30, 30), Size(50, 40), Gradient(16, 16)); },
        [](Canvas& c) { c.DrawPixel(Point(7, 7), Color(COL_WHITE)); },
        [](Canvas& c) {
            // This draw and the dashed line replace the pen themselves, and do so on both passes,
            // so the second pass repeats the first exactly.
            c.ChangePen(Pen(Color(COL_WHITE), 0, PEN_FOCUS));
            c.DrawRect(Rectangle(40, 40, 120, 80));
        },
        [](Canvas& c) {
            c.ChangePen(Pen(Color(COL_LIGHTGREEN), 5, PEN_DASH));
            c.DrawLine(Point(10, 100), Point(180, 20));
        },
    };
    int i = 0;
    for (const auto& draw : draws) {
        // Pen and brush are set again for every draw because some of the draws change the pen;
        // otherwise the result would depend on the order of the list.
        w.ChangePen(Pen(Color(COL_WHITE)));
        w.ChangeFillInBrush(Brush(Color(COL_LIGHTMAGENTA)));
        w.ChangeRasterOp(ROP_XOR);
        draw(w);
        // Without this check a draw that does nothing at all would pass the comparison after the
        // second pass.
        EXPECT_NE(w.Image(), before) << "draw " << i << " changed nothing";
        draw(w);
        EXPECT_EQ(w.Image(), before) << "draw " << i << " twice";
        ++i;
    }
    // Exclusive-or with a white pen inverts the colour beneath it.
    w.ChangePen(Pen(Color(COL_WHITE)));
    // The raster operation is still exclusive-or from the last round of the loop. The point lies
    // in the first bar, which is black, so 0x000000 ^ 0xFFFFFF gives white.
    w.DrawPixel(Point(1, 110));
    EXPECT_EQ(w.Image().GetPixel(1, 110), 0xFFFFFFFFu) << "black became white";
}

TEST_F(DrawingTest, InvertTwiceRestoresAndInvertsExactly) {
    Canvas w;
    w.scene = Colourful;
    w.Invalidate();
    w.Update();
    const Bitmap before = w.Image();
    w.Invert(Rectangle(10, 10, 60, 50));
    const Bitmap inverted = w.Image();
    // The samples include the first and last column and row of the rectangle, 10 and 60 across, 10
    // and 50 down. The mask 0x00FFFFFF flips the three colour bytes and leaves alpha alone;
    // columns and rows one further on, 61 and 51, must be unchanged.
    for (long y : {10L, 30L, 50L})
        for (long x : {10L, 11L, 40L, 60L})
            EXPECT_EQ(inverted.GetPixel(x, y), (before.GetPixel(x, y) ^ 0x00FFFFFFu)) << x << "," << y;
    EXPECT_EQ(inverted.GetPixel(61, 30), before.GetPixel(61, 30)) << "the rectangle is inclusive, no more";
    EXPECT_EQ(inverted.GetPixel(30, 51), before.GetPixel(30, 51));
    w.Invert(Rectangle(10, 10, 60, 50));
    EXPECT_EQ(w.Image(), before);
}

// ---- drawing outside Paint, Invalidate and Update ----------------------------------

TEST_F(DrawingTest, DrawingOutsidePaintShowsAfterOnePassWithoutPaint) {
    Canvas w;
    PaintEvents events(GetQWidget(&w));
    w.ChangePen(Pen(PEN_NULL));
    w.ChangeFillInBrush(Brush(Color(COL_LIGHTRED)));
    // Rectangles include their last column and row, so 20 to 39 by 30 to 49 is 20 x 20 pixels, the
    // same area as QRegion(20, 30, 20, 20) below, which takes a width and a height.
    w.DrawRect(Rectangle(20, 30, 39, 49));
    // The colour names differ in strength: COL_LIGHTRED is full red, 0xFF0000, while COL_RED is
    // 0x800000 in the other tests.
    EXPECT_EQ(w.Image().GetPixel(25, 35), 0xFFFF0000u) << "in the image at once";
    EXPECT_TRUE(events.regions.empty()) << "not shown before the loop runs";
    App().Reschedule();
    ASSERT_FALSE(events.regions.empty());
    // Subtracting leaves nothing if the shown region contains the drawn one, so a larger update
    // region is accepted too.
    EXPECT_TRUE((QRegion(20, 30, 20, 20) - events.regions.back()).isEmpty()) << "the drawn area is shown";
    EXPECT_TRUE(w.paints.empty()) << "Paint is not asked";
    // Grabbing renders the widget and so sends paint events of its own. It has to come after the
    // checks on the recorded regions and on Paint.
    const QImage shown = GetQWidget(&w)->grab().toImage();
    EXPECT_EQ(shown.pixel(25, 35), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(45, 35), QColor(Qt::white).rgb());
}

TEST_F(DrawingTest, InvalidateErasesAndPaintsOnlyTheInvalidArea) {
    Canvas w;
    // Two marks in the same colour: the one at (50, 50) lies in the area invalidated below and
    // must be painted over, the one at (5, 5) lies outside and must survive.
    w.DrawPixel(Point(5, 5), Color(COL_BLUE));
    w.DrawPixel(Point(50, 50), Color(COL_BLUE));
    w.scene = [](Canvas& c) {
        c.ChangePen(Pen(PEN_NULL));
        c.ChangeFillInBrush(Brush(Color(COL_GREEN)));
        c.DrawRect(Rectangle(0, 0, 199, 119));   // the whole window; the clip keeps it inside
    };
    w.Invalidate(Rectangle(40, 40, 79, 69));
    EXPECT_TRUE(w.paints.empty()) << "Paint waits for the loop or Update";
    w.Update();
    ASSERT_EQ(w.paints.size(), 1u);
    // The rectangle handed to Paint is the invalidated one, although the scene draws the whole
    // window. Pixel (79, 69) is the last one inside and (80, 50) the first column outside.
    EXPECT_EQ(w.paints[0], Rectangle(40, 40, 79, 69));
    const Bitmap img = w.Image();
    EXPECT_EQ(img.GetPixel(50, 50), 0xFF008000u);
    EXPECT_EQ(img.GetPixel(79, 69), 0xFF008000u);
    EXPECT_EQ(img.GetPixel(80, 50), kWhite) << "outside the invalid area";
    EXPECT_EQ(img.GetPixel(5, 5), 0xFF000080u);

    // The area is erased with the background first; an empty background leaves it.
    w.scene = nullptr;
    // The call returns the brush it replaces, here the default window colour. With no scene set,
    // any colour that appears in the next check can come from the erasing alone.
    EXPECT_EQ(w.ChangeBackgroundBrush(Brush(Color(COL_YELLOW))), Brush(Color(COL_WINDOW)));
    w.Invalidate(Rectangle(45, 45, 49, 49));
    w.Update();
    EXPECT_EQ(w.Image().GetPixel(47, 47), 0xFFFFFF00u);
    w.ChangeBackgroundBrush(Brush(BRUSH_NULL));
    w.Invalidate(Rectangle(0, 0, 9, 9));
    w.Update();
    EXPECT_EQ(w.Image().GetPixel(5, 5), 0xFF000080u);

    // Through the event loop as well, in the window's logical coordinates.
    w.ChangeMapMode(MapMode(MAP_POINT));
    // The updates above have recorded rectangles even without a scene, so the list is emptied
    // before counting again.
    w.paints.clear();
    // 72 x 36 points are 96 x 48 pixels at 96 DPI. The area falls on whole pixels, so the
    // rectangle survives the way to pixels and back unchanged.
    w.Invalidate(Rectangle(0, 0, 71, 35));
    Pump();
    ASSERT_EQ(w.paints.size(), 1u);
    EXPECT_EQ(w.paints[0], Rectangle(0, 0, 71, 35));
}

TEST_F(DrawingTest, ResizingKeepsTheContentAndPaintsTheNewArea) {
    Canvas w(Size(100, 60));
    // The last pixel of the old window, at its bottom right corner: it would be the first to go if
    // the copy of the old content were one column or row short.
    w.DrawPixel(Point(99, 59), Color(COL_RED));
    w.ChangeBackgroundBrush(Brush(Color(COL_LIGHTGRAY)));
    w.SetSizePixel(Size(150, 80));
    Pump();
    const Bitmap img = w.Image();
    EXPECT_EQ(img.GetSizePixel(), Size(150, 80));
    EXPECT_EQ(img.GetPixel(99, 59), 0xFF800000u) << "content kept";
    EXPECT_EQ(img.GetPixel(140, 10), 0xFFC0C0C0u) << "new area in the background";
    EXPECT_EQ(img.GetPixel(10, 70), 0xFFC0C0C0u);
    ASSERT_FALSE(w.paints.empty());
    // This must be checked on the single rectangles. Union gives the bounding rectangle, and that
    // of the right strip (from column 100) and the bottom strip (from row 60) takes in the old
    // area as well.
    for (const Rectangle& r : w.paints) EXPECT_FALSE(r.IsInside(Point(50, 30))) << "old area not repainted";
    Rectangle painted;
    for (const Rectangle& r : w.paints) painted.Union(r);
    EXPECT_TRUE(painted.IsInside(Point(140, 10)));
    EXPECT_TRUE(painted.IsInside(Point(10, 70)));
}

TEST_F(DrawingTest, ScrollMovesPixelsAndInvalidatesTheUncoveredPart) {
    Canvas w(Size(100, 80));
    // Dots lie 5 pixels apart and the colour changes every 10, using the names 0 to 14. For (40,
    // 45) the index is (4 + 4) % 15 = 8.
    const auto pattern = [](long x, long y) { return Color(ColorName((x / 10 + y / 10) % 15)); };
    for (long y = 0; y < 80; y += 5)
        for (long x = 0; x < 100; x += 5) w.DrawPixel(Point(x, y), pattern(x, y));
    const Bitmap before = w.Image();
    w.Scroll(10, -5);
    // Taken before Update, so this shows that Scroll moves the pixels at once and leaves only the
    // uncovered strips to painting.
    const Bitmap after = w.Image();
    // The bounds keep source and target inside the 100 x 80 window: y starts at 5 because it moves
    // up by 5, and x stops before 90 because it moves right by 10. The dot at (0, 5) lands on (10,
    // 0).
    for (long y = 5; y < 80; y += 5)
        for (long x = 0; x < 90; x += 5) ASSERT_EQ(after.GetPixel(x + 10, y - 5), before.GetPixel(x, y)) << x << "," << y;
    w.Update();
    // Uncovered: the left 10 columns and the bottom 5 rows; nothing else is repainted.
    ASSERT_FALSE(w.paints.empty());
    for (const Rectangle& r : w.paints) {
        // Columns 10 to 99 and rows 0 to 74 received moved pixels, so no paint rectangle may touch
        // them. The next line then demands that each rectangle fits wholly in the left strip or
        // the bottom strip.
        EXPECT_FALSE(r.IsOver(Rectangle(10, 0, 99, 74))) << r;
        EXPECT_TRUE(Rectangle(0, 0, 9, 79).IsInside(r) || Rectangle(0, 75, 99, 79).IsInside(r)) << r;
    }
    EXPECT_EQ(w.Image().GetPixel(0, 0), kWhite) << "repainted with the background";
    EXPECT_EQ(w.Image().GetPixel(95, 75), kWhite);
    EXPECT_EQ(w.Image().GetPixel(10, 0), before.GetPixel(0, 5));
    EXPECT_EQ(w.Image().GetPixel(50, 40), before.GetPixel(40, 45));

    // Inside a rectangle only; what is invalid there moves with it.
    w.paints.clear();
    w.Invalidate(Rectangle(20, 20, 29, 29));
    // The area waiting for Paint, rows 20 to 29, moves down by 10 with its pixels and becomes rows
    // 30 to 39. The uncovered part is rows 0 to 9 of columns 0 to 49, the width of the scrolled
    // rectangle.
    w.Scroll(0, 10, Rectangle(0, 0, 49, 79));
    w.Update();
    Rectangle painted;
    for (const Rectangle& r : w.paints) painted.Union(r);
    EXPECT_TRUE(painted.IsInside(Rectangle(20, 30, 29, 39)));
    EXPECT_TRUE(painted.IsInside(Rectangle(0, 0, 49, 9)));
    EXPECT_FALSE(painted.IsInside(Point(60, 50)));
}

// ---- clip, reading back, map modes ---------------------------------------------------

TEST_F(DrawingTest, ClipRegionLimitsDrawingAndGetBitmapReadsAnArea) {
    Canvas w;
    w.ChangeClipRegion(Region(Rectangle(10, 10, 19, 19)));
    w.ChangePen(Pen(PEN_NULL));
    w.ChangeFillInBrush(Brush(Color(COL_BLUE)));
    w.DrawRect(Rectangle(0, 0, 199, 119));
    // Called without a region it lifts the clip. The pixel at (30, 30) lies outside the old clip
    // and would otherwise not be drawn.
    w.ChangeClipRegion();
    w.DrawPixel(Point(30, 30), Color(COL_RED));
    // The area begins two pixels left of and above the clip, so its pixel (2, 2) is (10, 10) in
    // the window, the first one painted, and (1, 1) is (9, 9), still white.
    const Bitmap area = w.GetBitmap(Point(8, 8), Size(4, 3));
    ASSERT_EQ(area.GetSizePixel(), Size(4, 3));
    EXPECT_EQ(area.GetPixel(0, 0), kWhite);
    EXPECT_EQ(area.GetPixel(1, 1), kWhite);
    EXPECT_EQ(area.GetPixel(2, 2), 0xFF000080u);
    EXPECT_EQ(area.GetPixel(3, 2), 0xFF000080u);
    EXPECT_EQ(w.GetBitmap(Point(19, 19), Size(2, 1)).GetPixel(1, 0), kWhite);
    // In points: 30 px is 22.5 pt.
    w.ChangeMapMode(MapMode(MAP_POINT));
    // Point 21 is pixel 28 (21 * 96 / 72) and 3 points are 4 pixels. Pixel (2, 2) of the result is
    // therefore (30, 30) in the window, where the red pixel was drawn.
    const Bitmap pt = w.GetBitmap(Point(21, 21), Size(3, 3));
    EXPECT_EQ(pt.GetSizePixel(), Size(4, 4));
    EXPECT_EQ(pt.GetPixel(2, 2), 0xFF800000u);
}

TEST_F(DrawingTest, WindowMapModesAndTheApplicationFontUnit) {
    Canvas w;
    EXPECT_EQ(w.GetPixelsPerInch(), Size(96, 96));
    EXPECT_EQ(w.GetMapMode(), MapMode(MAP_PIXEL));
    EXPECT_EQ(w.GetOutputSize(), Size(200, 120));
    w.ChangeMapMode(MapMode(MAP_POINT));
    // At 96 DPI a pixel is 0.75 points, so 200 x 120 pixels become 150 x 90.
    EXPECT_EQ(w.GetOutputSize(), Size(150, 90));
    EXPECT_EQ(w.PixelToLogic(Point(96, 48)), Point(72, 36));

    // The application-font unit is the dialog unit of the dialog resources.
    for (const Size& s : {Size(4, 8), Size(100, 30), Size(210, 74), Size(1, 1)})
        EXPECT_EQ(w.LogicToPixel(s, MapMode(MAP_APPFONT)), DialogUnitsToPixel(s)) << s;
    // Four units are the average width of the letters of the application font, eight
    // its height.
    const auto averageLetter = [] {
        // Reads the application font anew at each call, so it follows the change of font further
        // down; fm keeps the metrics of the first font for comparison. The sum over 52 letters is
        // divided as a real number, hence the tolerance of half a pixel.
        return QFontMetrics(QApplication::font())
                   .horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
               52.0;
    };
    const QFontMetrics fm(QApplication::font());
    EXPECT_EQ(w.LogicToPixel(Size(0, 8), MapMode(MAP_APPFONT)).Height(), fm.height());
    EXPECT_NEAR(w.LogicToPixel(Size(4, 0), MapMode(MAP_APPFONT)).Width(), averageLetter(), 0.5);
    // 400 units are a hundred average letters. Over that width a slightly wider font shows
    // clearly, where a single letter might round to the same number of pixels.
    const long smallWidth = w.LogicToPixel(Size(400, 0), MapMode(MAP_APPFONT)).Width();
    const Font saved = App().GetAppFont();
    Font big("MS Sans Serif", Size(0, 16));
    App().ChangeAppFont(big);
    EXPECT_EQ(w.LogicToPixel(Size(0, 8), MapMode(MAP_APPFONT)).Height(), QFontMetrics(QApplication::font()).height())
        << "follows the application font";
    EXPECT_NEAR(w.LogicToPixel(Size(4, 0), MapMode(MAP_APPFONT)).Width(), averageLetter(), 0.5);
    EXPECT_GT(w.LogicToPixel(Size(0, 8), MapMode(MAP_APPFONT)).Height(), fm.height());
    EXPECT_GT(w.LogicToPixel(Size(400, 0), MapMode(MAP_APPFONT)).Width(), smallWidth);
    // Back to logical units through the same cell.
    EXPECT_EQ(w.PixelToLogic(w.LogicToPixel(Point(120, 64), MapMode(MAP_APPFONT)), MapMode(MAP_APPFONT)),
              Point(120, 64));
    // The application font is shared by the whole process. The checks in between are all EXPECT,
    // which does not leave the function, so this line is reached even when one fails.
    App().ChangeAppFont(saved);
}

// ---- fonts -------------------------------------------------------------------------

TEST_F(DrawingTest, WindowsFontNamesMapOntoTheFreeFonts) {
    EXPECT_GT(RegisterFreeFonts(), 0);
    // In the first rows the name decides. The last two have a name that no table can know, so the
    // family or the pitch picks the font: roman gives the serif face, fixed pitch the monospaced
    // one.
    struct Case {
        const char* name;
        uint16_t family;
        uint16_t pitch;
        const char* resolved;
    } cases[] = {
        {"MS Sans Serif", FAMILY_SWISS, PITCH_VARIABLE, "Liberation Sans"},
        {"Arial", 0, 0, "Liberation Sans"},
        {"helv", 0, 0, "Liberation Sans"},
        {"Small Fonts", 0, 0, "Liberation Sans"},
        {"Times New Roman", 0, 0, "Liberation Serif"},
        {"Courier New", 0, 0, "Liberation Mono"},
        {"Courier", 0, 0, "Liberation Mono"},
        {"System", 0, 0, "DejaVu Sans"},
        {"Fixedsys", 0, 0, "DejaVu Sans Mono"},
        {"No Such Font", FAMILY_ROMAN, 0, "Liberation Serif"},
        {"No Such Font", 0, PITCH_FIXED, "Liberation Mono"},
    };
    for (const Case& c : cases) {
        Font f(c.name, Size(0, 10));
        f.ChangeFamily(c.family);
        f.ChangePitch(c.pitch);
        DeviceState st;
        st.font = f;
        st.fontHeight = 13;
        const QFont q = ToDeviceQFont(st, painterops::MeasuringDevice(96, 96));
        // QFontInfo tells which family was really matched, while QFont would just repeat the one
        // asked for.
        EXPECT_EQ(QFontInfo(q).family(), QString::fromLatin1(c.resolved)) << c.name;
    }
    // The lookup ignores case. For a name that is not replaced the answer is empty, so callers
    // have to read an empty result as "keep the name".
    EXPECT_EQ(SubstituteFontName("ARIAL"), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(SubstituteFontName("Liberation Sans").isEmpty());
}

TEST_F(DrawingTest, AnEmptyFontNameIsTheApplicationFontsFamily) {
    const auto named = [](const char* name, uint16_t family, uint16_t pitch) {
        Font f(name, Size(0, 9));
        f.ChangeFamily(family);
        f.ChangePitch(pitch);
        return f;
    };
    // Name and attributes are settled separately. With an unknown fixed-pitch application font, a
    // plain Font() takes over its pitch and becomes monospaced, whereas a nameless font that asks
    // for variable pitch itself keeps that and gets the sans face.
    const struct {
        Font app;
        Font font;
        const char* resolved;
    } cases[] = {
        {named("Times New Roman", 0, 0), Font(), "Liberation Serif"},
        {named("Times New Roman", 0, 0), named("", FAMILY_SYSTEM, 0), "Liberation Serif"},
        {named("No Such Font", 0, PITCH_FIXED), Font(), "Liberation Mono"},
        {named("No Such Font", 0, PITCH_FIXED), named("", 0, PITCH_VARIABLE), "Liberation Sans"},
        // While the application font has no name either: the free font of the attributes.
        {Font(), Font(), "Liberation Sans"},
        {Font(), named("", FAMILY_SYSTEM, 0), "Liberation Sans"},
        {Font(), named("", FAMILY_ROMAN, 0), "Liberation Serif"},
    };
    const Font saved = App().GetAppFont();
    for (const auto& c : cases) {
        App().ChangeAppFont(c.app);
        const std::string what = "app font \"" + c.app.GetName().ToUtf8() + "\"";
        const QFont q = ToQFont(c.font);
        EXPECT_FALSE(q.families().isEmpty()) << what;
        EXPECT_EQ(QFontInfo(q).family(), QString::fromLatin1(c.resolved)) << what;
        EXPECT_EQ(QFontInfo(QApplication::font()).family(), QFontInfo(ToQFont(c.app)).family()) << what;
        // The same font goes through the device path as well, with the height supplied by hand.
        // Both conversions must choose the same family, or text on a device would differ from the
        // text in controls.
        DeviceState st;
        st.font = c.font;
        st.fontHeight = 13;
        EXPECT_EQ(QFontInfo(ToDeviceQFont(st, painterops::MeasuringDevice(96, 96))).family(),
                  QString::fromLatin1(c.resolved))
            << what << " on a device";
    }
    App().ChangeAppFont(saved);
}

TEST_F(DrawingTest, TextSizeInTheFreeFontsAt96Dpi) {
    Canvas w;
    Font arial("Arial", Size(0, 16));   // 16 pixels high
    w.ChangeFont(arial);
    const Size hello = w.GetTextSize("Hello, World");
    // Measured once: LiberationSans-Regular.ttf of fonts-liberation2 (Debian 12) at 96 DPI.
    EXPECT_EQ(hello, Size(87, 17));
    // Empty text has no width but still the full line height, so a layout that stacks lines does
    // not collapse on it.
    EXPECT_EQ(w.GetTextSize(""), Size(0, 17));
    const FontMetric m = w.GetFontMetric();
    EXPECT_EQ(m.GetHeight(), 17);
    EXPECT_GT(m.GetAscent(), m.GetDescent());
    EXPECT_FALSE(m.IsFixedPitch());

    // The metric-compatible names measure alike; bold is wider.
    w.ChangeFont(Font("MS Sans Serif", Size(0, 16)));
    EXPECT_EQ(w.GetTextSize("Hello, World"), hello);
    Font bold = arial;
    bold.ChangeWeight(WEIGHT_BOLD);
    w.ChangeFont(bold);
    EXPECT_GT(w.GetTextSize("Hello, World").Width(), hello.Width());

    // A fixed-pitch font: every character as wide as the (rounded) average.
    w.ChangeFont(Font("Courier New", Size(0, 16)));
    EXPECT_EQ(w.GetTextSize("iiii"), w.GetTextSize("WWWW"));
    // The average width is rounded, by up to half a pixel per character; over four characters that
    // may add up to 2.
    EXPECT_NEAR(w.GetTextSize("iiii").Width(), 4 * w.GetFontMetric().GetAverageWidth(), 2);
    EXPECT_TRUE(w.GetFontMetric().IsFixedPitch());
    w.ChangeFont(arial);
    EXPECT_LT(w.GetTextSize("iiii").Width(), w.GetTextSize("WWWW").Width());

    // Font sizes are logical: 12 pt at 96 DPI is the 16-pixel font, measured in points.
    w.ChangeMapMode(MapMode(MAP_POINT));
    w.ChangeFont(Font("Arial", Size(0, 12)));
    // 12 * 96 / 72 = 16, so this is the font measured at the start. The size comes back in points
    // and is converted to pixels before the comparison.
    EXPECT_EQ(w.LogicToPixel(w.GetTextSize("Hello, World")).Width(), hello.Width());
    // A width stretches the characters.
    w.ChangeMapMode(MapMode(MAP_PIXEL));
    w.ChangeFont(Font("Arial", Size(16, 16)));
    EXPECT_GT(w.GetTextSize("Hello, World").Width(), hello.Width() * 3 / 2);
}

TEST_F(DrawingTest, TextColourFillAndOrientation) {
    Canvas w;
    Font f("Arial", Size(0, 20));
    f.ChangeColor(Color(COL_RED));
    f.ChangeFillColor(Color(COL_YELLOW));
    // The fill colour has an effect only on a font that is not transparent; then the whole text
    // cell is painted, not just the letters.
    f.ChangeTransparent(false);
    w.ChangeFont(f);
    w.DrawText(Point(10, 10), "Fill");
    const Size s = w.GetTextSize("Fill");
    Bitmap img = w.Image();
    EXPECT_EQ(img.GetPixel(10, 10), 0xFFFFFF00u) << "the cell is filled";
    EXPECT_EQ(img.GetPixel(10 + s.Width() - 1, 10 + s.Height() - 1), 0xFFFFFF00u);
    EXPECT_EQ(img.GetPixel(10 + s.Width() + 1, 10), kWhite);
    // Looks for at least one pixel in exactly the font's colour. Pixels at the edge of a letter
    // may be mixed with the yellow fill and are not counted.
    bool red = false;
    for (long y = 10; y < 10 + s.Height(); ++y)
        for (long x = 10; x < 10 + s.Width(); ++x) red = red || img.GetPixel(x, y) == 0xFF800000u;
    EXPECT_TRUE(red) << "the letters in the font's colour";

    // Vertical text (a tab at 90 degrees) runs upwards from its point.
    Canvas v(Size(120, 200));
    Font up("MS Sans Serif", Size(0, 14));
    // The angle is in tenths of a degree, so 900 is a quarter turn.
    up.ChangeLineOrientation(900);
    v.ChangeFont(up);
    v.DrawText(Point(40, 180), "Vertical text");
    const Bitmap vimg = v.Image();
    // The bounds start the wrong way round so that the first coloured pixel sets all four. If
    // nothing was drawn, bottom stays -1 and the assertion after the loop stops the test.
    long top = 200, bottom = -1, left = 120, right = -1;
    for (long y = 0; y < 200; ++y)
        for (long x = 0; x < 120; ++x)
            if (vimg.GetPixel(x, y) != kWhite) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0);
    EXPECT_LE(bottom, 180);
    EXPECT_GE(left, 40);
    EXPECT_GT(bottom - top, 3 * (right - left)) << "taller than wide";
}

// ---- bitmaps -----------------------------------------------------------------------

TEST_F(DrawingTest, BitmapsFromResourcesAreDecodedPngs) {
    ASSERT_TRUE(Bitmap::HasDecoder()) << "installed when the toolkit starts";
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(QColor(10, 20, 30));
    picture.setPixel(2, 1, qRgba(200, 100, 50, 128));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    std::string data(png.constData(), size_t(png.size()));
    // Pads the data with zeros to a multiple of four bytes, for instance 81 to 84, so the decoder
    // must cope with bytes after the end of the PNG. It has to happen before the directory takes
    // the pointer, since resizing may move the string.
    data.resize((data.size() + 3) / 4 * 4, '\0');
    std::vector<ZubResEntry> entries{{RSC_BITMAP, 77, 0, uint32_t(data.size())}};
    // The directory holds bare pointers into entries and data. Both must stay alive and unchanged
    // for as long as the resource manager reads from them.
    ZubResDirectory dir{ZubResMagic, ZubResVersion, 1, uint32_t(data.size()), entries.data(),
                        reinterpret_cast<const unsigned char*>(data.data()), "PICS.DLL"};
    ResMgr mgr(&dir);
    ResMgr* before = Resource::GetResManager();
    Resource::SetResManager(&mgr);
    const Bitmap bmp{ResId(77)};
    // The manager is a local object, so the previous one is put back as soon as the bitmap is
    // loaded and before any ASSERT can leave the function with the global pointer still set to it.
    Resource::SetResManager(before);
    ASSERT_EQ(bmp.GetSizePixel(), Size(3, 2));
    EXPECT_EQ(bmp.GetPixel(0, 0), 0xFF0A141Eu);
    // Alpha 128 is 0x80 and 200, 100, 50 are C8, 64, 32: the colour is stored as it was given, not
    // multiplied by alpha.
    EXPECT_EQ(bmp.GetPixel(2, 1), 0x80C86432u);

    // Drawn at its size and scaled.
    Canvas w;
    w.DrawBitmap(Point(10, 10), bmp);
    // Three by two pixels become 30 x 20, so each source pixel is a block of 10 x 10. The
    // half-transparent one covers columns 70 to 79 and rows 60 to 69.
    w.DrawBitmap(Point(50, 50), Size(30, 20), bmp);
    const Bitmap img = w.Image();
    EXPECT_EQ(img.GetPixel(10, 10), 0xFF0A141Eu);
    EXPECT_EQ(img.GetPixel(12, 11) & 0xFF000000u, 0xFF000000u);
    EXPECT_NE(img.GetPixel(12, 11), kWhite) << "blended over white";
    EXPECT_EQ(img.GetPixel(13, 10), kWhite);
    EXPECT_EQ(img.GetPixel(50, 50), 0xFF0A141Eu);
    EXPECT_EQ(img.GetPixel(79, 50), 0xFF0A141Eu);
    EXPECT_NE(img.GetPixel(79, 69), 0xFF0A141Eu) << "the half-transparent pixel, ten times as large";
    EXPECT_NE(img.GetPixel(79, 69), kWhite);
    EXPECT_EQ(img.GetPixel(80, 50), kWhite) << "no more than 30 wide";
    EXPECT_EQ(img.GetPixel(50, 70), kWhite) << "no more than 20 high";
}

// ---- metafiles and paint devices -----------------------------------------------------

void Scene(OutputDevice& dev) {
    Colourful(dev);
    // The origin of (3, 2) shifts everything that follows, up to the return to pixels at the end.
    // A recording that lost the origin or the unit would put these shapes elsewhere.
    dev.ChangeMapMode(MapMode(MAP_POINT, Point(3, 2), Fraction(1), Fraction(1)));
    dev.ChangePen(Pen(Color(COL_WHITE), 2, PEN_DASH));
    dev.ChangeFillInBrush(Brush(BRUSH_NULL));
    dev.DrawEllipse(Rectangle(10, 10, 100, 70));
    dev.ChangeRasterOp(ROP_XOR);
    dev.DrawRect(Rectangle(20, 20, 60, 50));
    // Back to plain overpainting before the text and the bitmap, which would otherwise be combined
    // with the coloured bars.
    dev.ChangeRasterOp(ROP_OVERPAINT);
    // The clip ends at 80 points while the text, 25 characters of a fixed-pitch font, needs about
    // 150. It is cut off in the middle, and a playback that ignored the clip would show.
    dev.ChangeClipRegion(Region(Rectangle(0, 0, 80, 40)));
    Font f("Courier New", Size(0, 10));
    f.ChangeColor(Color(COL_WHITE));
    f.ChangeUnderline(UNDERLINE_SINGLE);
    dev.ChangeFont(f);
    dev.DrawText(Point(5, 30), "clipped text that runs on");
    dev.ChangeClipRegion();
    dev.DrawBitmap(Point(100, 40), Size(30, 30), Gradient(8, 8));
    dev.Invert(Rectangle(0, 60, 40, 80));
    dev.ChangeMapMode(MapMode(MAP_PIXEL));
}

QImage WhiteImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    // Fixes the resolution at 96 DPI, the same as the window's. Scene draws in points, so with
    // another resolution the images could not match pixel for pixel.
    painterops::SetImageDpi(image, 96, 96);
    image.fill(Qt::white);
    return image;
}

TEST_F(DrawingTest, MetaFilePlayedDrawsWhatDirectDrawingDraws) {
    QImage direct = WhiteImage(200, 120);
    GDIMetaFile mtf;
    {
        PainterDevice dev(&direct);
        // Recording does not replace drawing: the same calls paint into direct and fill the
        // metafile. The inner block destroys the device, and with it the painting on the image,
        // before the image is compared.
        mtf.Record(&dev);
        Scene(dev);
        mtf.Stop();
    }
    mtf.SetPrefMapMode(MapMode(MAP_PIXEL));
    // The preferred size fixes the PNG below at 200 x 120. Without one the size would be what the
    // drawing covers, and the comparison would fail on the size alone.
    mtf.SetPrefSize(Size(200, 120));

    QImage played = WhiteImage(200, 120);
    {
        PainterDevice dev(&played);
        mtf.Play(&dev);
    }
    EXPECT_EQ(played, direct);

    Canvas w;
    mtf.Play(&w);
    EXPECT_EQ(w.Image(), QImageToBitmap(direct)) << "the same on a window";

    // Through a picture and as the PNG the clipboard offers.
    QPicture picture;
    {
        PainterDevice dev(&picture);
        ASSERT_TRUE(dev.BeginPaint());
        mtf.Play(&dev);
        // The picture is complete only when painting on it has ended; it is played after that, by
        // a plain QPainter.
        dev.EndPaint();
    }
    QImage fromPicture = WhiteImage(200, 120);
    {
        QPainter p(&fromPicture);
        picture.play(&p);
    }
    painterops::MakeOpaque(fromPicture, fromPicture.rect());
    EXPECT_EQ(fromPicture, direct);

    const std::string png = RenderMetaFilePng(mtf);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"));
    // QImage counts images of different formats as unequal even when they look the same, so the
    // decoded PNG is first brought to the format of direct.
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), direct);
}

TEST_F(DrawingTest, MetaFileSvgAndSizes) {
    GDIMetaFile mtf;
    RecordingDevice rec;
    mtf.Record(&rec);
    rec.ChangeMapMode(MapMode(MAP_POINT));
    rec.ChangeFillInBrush(Brush(Color(COL_BLUE)));
    rec.DrawRect(Rectangle(0, 0, 71, 35));
    rec.ChangeFont(Font("Arial", Size(0, 12)));
    rec.DrawText(Point(0, 40), "Class box");
    mtf.Stop();
    // Without a preferred size: what the drawing covers.
    const Size covered = GetMetaFileSizePixel(mtf);
    EXPECT_GE(covered.Width(), 96);
    // The box is 48 pixels high, but the text starts at 40 points, about 53 pixels down, so the
    // covered height has to include the text as well.
    EXPECT_GT(covered.Height(), 54 + 10);
    mtf.SetPrefMapMode(MapMode(MAP_POINT));
    mtf.SetPrefSize(Size(144, 72));
    EXPECT_EQ(GetMetaFileSizePixel(mtf), Size(192, 96));

    const std::string svg = RenderMetaFileSvg(mtf);
    ASSERT_FALSE(svg.empty());
    QSvgRenderer renderer(QByteArray(svg.data(), qsizetype(svg.size())));
    ASSERT_TRUE(renderer.isValid()) << svg;
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 192, 96));
    QImage image = WhiteImage(192, 96);
    {
        QPainter p(&image);
        renderer.render(&p);
    }
    // The box spans columns 0 to 95 and rows 0 to 47. The first sample lies within it, the second
    // to its right, where the white of the prepared image must show through.
    EXPECT_EQ(QColor(image.pixel(40, 20)), QColor(0, 0, 0x80)) << "the blue box";
    EXPECT_EQ(QColor(image.pixel(150, 20)), QColor(Qt::white));
    EXPECT_TRUE(RenderMetaFilePng(GDIMetaFile()).empty());
}

TEST_F(DrawingTest, PainterDeviceTakesThePaintDevicesResolution) {
    QImage page = WhiteImage(800, 600);
    // Replaces the 96 DPI set by WhiteImage, before the device is built on the image. An inch of
    // 72 points is now 600 pixels, and 800 x 600 pixels are 96 x 72 points.
    painterops::SetImageDpi(page, 600, 600);
    PainterDevice printer(&page);
    EXPECT_EQ(printer.GetPixelsPerInch(), Size(600, 600));
    printer.ChangeMapMode(MapMode(MAP_POINT));
    EXPECT_EQ(printer.LogicToPixel(Point(72, 36)), Point(600, 300));
    EXPECT_EQ(printer.GetOutputSize(), Size(96, 72));
    printer.ChangeFont(Font("Arial", Size(0, 12)));
    QImage screenImage = WhiteImage(100, 100);
    PainterDevice screen(&screenImage);
    screen.ChangeMapMode(MapMode(MAP_POINT));
    screen.ChangeFont(Font("Arial", Size(0, 12)));
    // The same text in points, within the rounding of the coarser device.
    const Size fine = printer.GetTextSize("Printed diagram");
    const Size coarse = screen.GetTextSize("Printed diagram");
    EXPECT_NEAR(fine.Width(), coarse.Width(), 3);
    EXPECT_NEAR(fine.Height(), coarse.Height(), 2);
    printer.ChangeFillInBrush(Brush(Color(COL_BLACK)));
    printer.DrawRect(Rectangle(0, 0, 8, 8));
    EXPECT_EQ(QColor(page.pixel(66, 66)), QColor(Qt::black)) << "8 pt = 66.7 px";
    // The edge lies where point 8 falls, 8 * 600 / 72 = 66.7, and is not moved on by a whole point
    // to pixel 75. Pixel 67 is left unchecked because it depends on the rounding.
    EXPECT_EQ(QColor(page.pixel(68, 68)), QColor(Qt::white));
}

// ---- system colours and the caret ---------------------------------------------------

TEST_F(DrawingTest, SystemColoursComeFromTheApplicationPalette) {
    const QPalette pal = QApplication::palette();
    // Drops the alpha of the colour, because QColor::rgb() also returns an opaque value. The
    // expected colours are read from the palette, so the test holds under any desktop theme.
    const auto rgb = [](const Color& c) { return qRgb(c.GetRed(), c.GetGreen(), c.GetBlue()); };
    EXPECT_EQ(rgb(Color(COL_WINDOW)), pal.color(QPalette::Base).rgb());
    EXPECT_EQ(rgb(Color(COL_WINDOWTEXT)), pal.color(QPalette::Text).rgb());
    EXPECT_EQ(rgb(Color(COL_HIGHLIGHT)), pal.color(QPalette::Highlight).rgb());
    EXPECT_EQ(rgb(Color(COL_HIGHLIGHTTEXT)), pal.color(QPalette::HighlightedText).rgb());
    EXPECT_EQ(rgb(Color(COL_3DFACE)), pal.color(QPalette::Button).rgb());
    EXPECT_EQ(rgb(Color(COL_3DSHADOW)), pal.color(QPalette::Dark).rgb());
    Canvas w;
    EXPECT_EQ(w.GetBackgroundBrush(), Brush(Color(COL_WINDOW)));
}

TEST_F(DrawingTest, CaretBlinksOverTheImageWithoutChangingIt) {
    Canvas w;
    w.ChangePen(Pen(PEN_NULL));
    w.ChangeFillInBrush(Brush(Color(COL_BLUE)));
    w.DrawRect(Rectangle(0, 0, 99, 119));
    const Bitmap before = w.Image();
    Cursor caret;
    EXPECT_EQ(w.ChangeCursor(&caret), nullptr);
    EXPECT_EQ(caret.GetWindow(), &w);
    // The caret sits on the last blue column and, being two pixels wide, also covers the first
    // white one. One picture thus shows the inversion of both colours: 0x000080 becomes 0xFFFF7F
    // and white becomes black.
    caret.SetPos(Point(99, 10));
    caret.SetSize(Size(0, 20));
    EXPECT_FALSE(caret.IsShowing());
    caret.Show();
    EXPECT_TRUE(caret.IsShowing());
    QWidget* q = GetQWidget(&w);
    // grab() shows the widget with the caret, Image() the retained image without it. Drawing the
    // caret into the image would make it part of what later scrolling or reading back copies.
    QImage shown = q->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(99, 15)), QColor(0xFF, 0xFF, 0x7F)) << "blue inverted";
    EXPECT_EQ(QColor(shown.pixel(100, 15)), QColor(Qt::black)) << "white inverted (two pixels wide)";
    EXPECT_EQ(QColor(shown.pixel(101, 15)), QColor(Qt::white));
    EXPECT_EQ(QColor(shown.pixel(99, 29)), QColor(0xFF, 0xFF, 0x7F));
    EXPECT_EQ(QColor(shown.pixel(99, 30)), QColor(0, 0, 0x80)) << "20 high";
    EXPECT_EQ(w.Image(), before) << "the image keeps no caret";

    // Fires the timer by hand, so the test need not wait. IsShowing tells the current half of the
    // blink: it turns false here although Hide was not called.
    caret.GetBlinkTimer().FireNow();
    EXPECT_FALSE(caret.IsShowing()) << "dark half of the blink";
    EXPECT_EQ(QColor(q->grab().toImage().pixel(99, 15)), QColor(0, 0, 0x80));
    caret.SetPos(Point(20, 40));
    EXPECT_TRUE(caret.IsShowing()) << "moving lights it again";
    shown = q->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(20, 45)), QColor(0xFF, 0xFF, 0x7F));
    EXPECT_EQ(QColor(shown.pixel(99, 15)), QColor(0, 0, 0x80)) << "gone from the old place";
    caret.Hide();
    EXPECT_EQ(QColor(q->grab().toImage().pixel(20, 45)), QColor(0, 0, 0x80));
    EXPECT_EQ(w.ChangeCursor(nullptr), &caret);
    EXPECT_EQ(caret.GetWindow(), nullptr);

    // A caret that outlives its window, and a window that outlives its caret.
    Cursor outliving;
    {
        Canvas other;
        other.ChangeCursor(&outliving);
        outliving.Show();
    }
    EXPECT_EQ(outliving.GetWindow(), nullptr);
    {
        Cursor shortLived;
        w.ChangeCursor(&shortLived);
    }
    EXPECT_EQ(w.GetCursor(), nullptr);
}

}  // namespace
