/*
 * Checks how iterated function systems are drawn, both by the chaos game and by repeatedly mapping
 * a starting figure (MRCM). A renderer draws through a canvas onto a recording device, and the
 * tests inspect the recorded calls rather than an image. Expected positions are computed
 * independently from the render frame, whose vertical axis grows downwards while unit coordinates
 * grow upwards. Recorded calls and the progress state persist between draws within a test, so
 * tests that compare draws clear the device in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "ifsviewer/ifs_render.h"
#include "platform/tools/recording_device.h"

namespace {

// Members are built in declaration order and each takes the previous one, so device, canvas and
// renderer must stay in this order.
class Render : public ::testing::Test {
protected:
    RecordingDevice device{Size(640, 480)};
    DeviceCanvas canvas{device};
    IfsRenderer renderer{canvas};

    // Returns copies in drawing order, so a result stays usable after the device's calls are
    // cleared.
    std::vector<PixelCall> Calls(MetaActionKind kind) const {
        std::vector<PixelCall> out;
        for (const PixelCall& c : device.GetPixelCalls())
            if (c.kind == kind)
                out.push_back(c);
        return out;
    }
};

}  // namespace

TEST(RenderFrameTest, MarginSizeAndLeft) {
    // The numbers fit together: 480 - 2 * 33 = 414 for the size, and (640 - 414) / 2 = 113 for the
    // left edge.
    RenderFrame f = ComputeRenderFrame(640, 480);
    EXPECT_EQ(f.margin, 33);   // floor(33.6)
    EXPECT_EQ(f.size, 414);
    EXPECT_EQ(f.left, 113);
    RenderFrame narrow = ComputeRenderFrame(100, 480);   // square wider than the area
    // Centring still applies when the square does not fit: (100 - 414) / 2 = -157, so left may be
    // negative.
    EXPECT_EQ(narrow.left, -157);
}

TEST_F(Render, ChaosWithZeroThousandsDrawsNothingAndLeavesTheProgressBar) {
    canvas.SetProgressMax(7);
    canvas.SetProgressValue(3);
    renderer.DrawChaos(0, 0);
    EXPECT_TRUE(device.GetPixelCalls().empty());
    EXPECT_EQ(canvas.GetProgressMax(), 7);
    EXPECT_EQ(canvas.GetProgressValue(), 3);
    // The single change is the test's own SetProgressValue(3); a count of 1 shows that the
    // renderer never touched the bar, not even to restore it.
    EXPECT_EQ(canvas.GetProgressChanges(), 1);
}

TEST_F(Render, ChaosSierpinskiPlotsExactlyThousandTimesKPointsInsideTheTriangle) {
    renderer.DrawChaos(0, 3);
    auto pixels = Calls(MetaActionKind::Pixel);
    ASSERT_EQ(pixels.size(), 3000u);
    // Equal totals prove that nothing but pixels was drawn.
    EXPECT_EQ(device.GetPixelCalls().size(), 3000u);
    const RenderFrame f = renderer.GetFrame();
    // Only half the margin lies above the square, so the top is 16.5 here and y = 0 falls at
    // 430.5.
    const double top = f.margin / 2.0;
    for (const PixelCall& p : pixels) {
        // Back to unit coordinates; rounding moves a point by at most half a pixel.
        double x = (p.points[0].X() - f.left) / double(f.size);
        double y = (top + f.size - p.points[0].Y()) / double(f.size);
        // One whole pixel in unit coordinates. Against a slanted edge, half a pixel in x counts
        // double and half a pixel in y is added, 1.5 pixels in all, which the 2 * tol below
        // covers.
        double tol = 1.0 / f.size;
        ASSERT_GE(y, -tol);
        ASSERT_LE(y, 2 * x + 2 * tol);           // left edge (0,0)-(0.5,1)
        ASSERT_LE(y, 2 * (1 - x) + 2 * tol);     // right edge (1,0)-(0.5,1)
        EXPECT_EQ(p.color, Color(COL_WHITE));
    }
    EXPECT_EQ(canvas.GetProgressMax(), 3);
    EXPECT_EQ(canvas.GetProgressValue(), 0);
    EXPECT_EQ(canvas.GetProgressChanges(), 4);   // 1, 2, 3, then 0
}

TEST_F(Render, ChaosWeightsAreFlooredAbsoluteDeterminants) {
    struct Case {
        int index;
        std::vector<double> cumulative;
    };
    const double fern1 = 0.849 * 0.849 + 0.037 * 0.037;
    const double fern2 = 0.197 * 0.197 + 0.226 * 0.226;
    const double fern3 = std::fabs(-0.15 * 0.237 - 0.283 * 0.26);
    // The last term is the floor: the fourth map enters with weight 0.02, so it can still be
    // chosen.
    const double fernTotal = fern1 + fern2 + fern3 + 0.02;
    const Case cases[] = {
        {0, {1.0 / 3, 2.0 / 3, 1}},
        {1, {fern1 / fernTotal, (fern1 + fern2) / fernTotal, (fern1 + fern2 + fern3) / fernTotal, 1}},
        // Cantor Maze: map 1 0.333 squared, maps 2 and 3 0.333.
        {8, {0.110889 / 0.776889, 0.443889 / 0.776889, 1}},
    };
    for (const Case& c : cases) {
        renderer.DrawChaos(c.index, 1);
        // Must stop the test on a mismatch, because the loop below indexes both vectors by the
        // expected size.
        ASSERT_EQ(renderer.GetCumulative().size(), c.cumulative.size());
        for (size_t i = 0; i < c.cumulative.size(); ++i)
            EXPECT_NEAR(renderer.GetCumulative()[i], c.cumulative[i], 1e-12) << c.index << " map " << i + 1;
    }
}

TEST_F(Render, ChaosChoosesTheFirstMapBelowTheNumberAndStartsAtMapOnesFixedPoint) {
    // u = 1/3 is not below P(1) = 1/3: map 2; u = 0.999999 reaches map 3.
    std::deque<double> numbers = {0.0, 1.0 / 3, 0.999999};
    // One number is used per point. Once the three prepared ones run out, 0.0 keeps choosing map 1
    // for the remaining 997 points. The deque is captured by reference, so the source must not be
    // called after this test body ends.
    renderer.SetRandomSource([&] {
        double u = numbers.empty() ? 0.0 : numbers.front();
        if (!numbers.empty())
            numbers.pop_front();
        return u;
    });
    renderer.DrawChaos(0, 1);
    auto pixels = Calls(MetaActionKind::Pixel);
    ASSERT_EQ(pixels.size(), 1000u);
    const RenderFrame f = renderer.GetFrame();
    const double top = f.margin / 2.0;
    // Rounds through float to land on the same pixel at ties: y = 0 gives 430.5, which lround
    // takes away from zero to 431.
    auto at = [&](double x, double y) {
        return Point(std::lround(float(f.left + f.size * x)), std::lround(float(top + f.size - f.size * y)));
    };
    EXPECT_EQ(pixels[0].points[0], at(0, 0));          // map 1 keeps the start point (0, 0)
    EXPECT_EQ(pixels[1].points[0], at(0.5, 0));        // map 2
    EXPECT_EQ(pixels[2].points[0], at(0.5, 0.5));      // map 3: (0.25 + 0.25, 0 + 0.5)
}

TEST_F(Render, MrcmDepthZeroDrawsTheInitiatorOnce) {
    const RenderFrame f = ComputeRenderFrame(640, 480);
    // The baseline is rounded first and the apex derived from it: 431 - 414 = 17.
    const long base = std::lround(f.margin / 2.0 + f.size);
    const long h = f.size / 2;
    const Point p1(f.left, base), p2(f.left + f.size, base), p3(f.left + h, base - f.size);

    renderer.DrawMrcmTriangle(0, 0);
    auto lines = Calls(MetaActionKind::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].points, (std::vector<Point>{p1, p2}));
    EXPECT_EQ(lines[1].points, (std::vector<Point>{p2, p3}));
    EXPECT_EQ(lines[2].points, (std::vector<Point>{p3, p1}));
    EXPECT_EQ(canvas.GetProgressMax(), 1);
    EXPECT_EQ(canvas.GetProgressValue(), 0);

    device.ClearCalls();
    renderer.DrawMrcmSegment(0, 0);
    lines = Calls(MetaActionKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The segment initiator runs from the bottom left corner to the apex, not along the base.
    EXPECT_EQ(lines[0].points, (std::vector<Point>{p1, p3}));
}

TEST_F(Render, MrcmDepthOneSierpinskiDrawsBottomLeftBottomRightThenTop) {
    renderer.DrawMrcmTriangle(0, 1);
    auto lines = Calls(MetaActionKind::Line);
    ASSERT_EQ(lines.size(), 9u);
    const RenderFrame f = renderer.GetFrame();
    const double midX = f.left + f.size / 2.0;
    const double midY = f.margin / 2.0 + f.size / 2.0;
    // Each line of a figure starts at a different corner, so averaging the three start points
    // gives the triangle's centre.
    auto centre = [&](size_t figure) {
        double x = 0, y = 0;
        for (size_t l = 0; l < 3; ++l) {
            x += lines[3 * figure + l].points[0].X();
            y += lines[3 * figure + l].points[0].Y();
        }
        return std::pair<double, double>(x / 3, y / 3);
    };
    auto [x0, y0] = centre(0);
    auto [x1, y1] = centre(1);
    auto [x2, y2] = centre(2);
    EXPECT_LT(x0, midX);
    EXPECT_GT(y0, midY);   // rows count downwards: bottom half
    EXPECT_GT(x1, midX);
    EXPECT_GT(y1, midY);
    // The top copy is centred horizontally; an eighth of the size, about 52 pixels, still
    // separates it from the lower copies, which sit about 103 pixels to either side.
    EXPECT_NEAR(x2, midX, f.size / 8.0);
    EXPECT_LT(y2, midY);
    // Each is half the size of the initiator.
    EXPECT_NEAR(lines[0].points[1].X() - lines[0].points[0].X(), f.size / 2.0, 1.0);
}

TEST_F(Render, MrcmDrawsNToTheDepthFiguresAndEndsTheProgressAtZero) {
    struct Case {
        int index;
        int depth;
        long figures;
    };
    // Figures are the map count to the power of depth: 2^9 = 512, 4^4 = 256, 5^3 = 125, 5^2 = 25
    // and 3^5 = 243.
    const Case cases[] = {{5, 9, 512}, {7, 4, 256}, {4, 3, 125}, {2, 2, 25}, {0, 5, 243}};
    for (const Case& c : cases) {
        device.ClearCalls();
        renderer.DrawMrcmSegment(c.index, c.depth);
        EXPECT_EQ(long(Calls(MetaActionKind::Line).size()), c.figures) << c.index;
        EXPECT_EQ(canvas.GetProgressMax(), c.figures);
        EXPECT_EQ(canvas.GetProgressValue(), 0);
        device.ClearCalls();
        renderer.DrawMrcmTriangle(c.index, c.depth);
        EXPECT_EQ(long(Calls(MetaActionKind::Line).size()), 3 * c.figures) << c.index;
    }
}

TEST_F(Render, EveryRenderLoadsTheTableAfresh) {
    renderer.DrawMrcmTriangle(6, 3);
    // Held by value, since the device is cleared before the second render.
    auto first = device.GetPixelCalls();
    device.ClearCalls();
    renderer.DrawMrcmTriangle(6, 3);
    auto second = device.GetPixelCalls();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i].points, second[i].points) << i;
    // The working copy holds e and f in pixels after an MRCM render, units after a load.
    EXPECT_DOUBLE_EQ(renderer.GetWorkingMap(0).e, -0.2 * renderer.GetFrame().size);
    // Without a fresh load, a second render would scale e again, from -0.2 * 414 = -82.8 to a far
    // larger offset.
    renderer.LoadAttractor(6);
    EXPECT_DOUBLE_EQ(renderer.GetWorkingMap(0).e, -0.2);
    EXPECT_EQ(renderer.GetMapCount(), 2);
}

TEST_F(Render, LinesAndPixelsUseTheForegroundColour) {
    canvas.SetForeground(Color(COL_RED));
    renderer.DrawMrcmSegment(0, 1);
    renderer.DrawChaos(0, 1);
    for (const PixelCall& c : device.GetPixelCalls()) {
        // A line takes its colour from the recorded pen, whereas a pixel carries its own.
        if (c.kind == MetaActionKind::Line)
            EXPECT_EQ(c.state.pen.GetColor(), Color(COL_RED));
        else
            EXPECT_EQ(c.color, Color(COL_RED));
    }
}
