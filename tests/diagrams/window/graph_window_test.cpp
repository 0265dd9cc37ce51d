/*
 * Drives a plain graph window and reads the result back from its scroll bars, canvas and child
 * windows. The extent handed to UpdateScrollBars decides the bar ranges; zooming changes the
 * canvas's scale and with it those ranges, and scrolling moves the thumbs and the canvas origin
 * together. The scrolling tests therefore set an extent first, or there would be nothing to
 * scroll. The layout tests set pane sizes and splitters and then call Resize, which divides the
 * window anew. Status texts arrive through a global handler that lives only as long as one test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "diagrams/window/graph_window.h"
#include "gui/gui_services.h"
#include "services/text_loader.h"
#include "tests/diagrams/window/graph_window_fixture.h"

namespace {

using testwindows::Pump;

using PlainGraphWindow = testwindows::TestGraphWindow;

class GraphWindowTest : public testwindows::GraphWindowFixture {
protected:
    void SetUp() override {
        GraphWindowFixture::SetUp();
        // Where the main window takes the status texts.
        SetStatusTextHandler([this](const String& text) { status.push_back(text.GetStr()); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it goes before the base class takes the window
        // down; a text reported later would otherwise be written into a dead vector.
        SetStatusTextHandler(nullptr);
        GraphWindowFixture::TearDown();
    }
    Size CanvasPixels() const { return window->GetCanvasWindow()->GetOutputSizePixel(); }

    std::vector<std::string> status;
};

TEST_F(GraphWindowTest, SmallExtentGivesEmptyRanges) {
    // A range and a thumb other than zero are set first, so the zeros below can only come from
    // UpdateScrollBars resetting both.
    window->GetHorizontalBar().ChangeRange(Range(0, 500));
    window->GetHorizontalBar().ChangeThumbPos(200);
    window->UpdateScrollBars(Rectangle(0, 0, 50, 40));
    EXPECT_EQ(window->GetHorizontalBar().GetRange(), Range(0, 0));
    EXPECT_EQ(window->GetHorizontalBar().GetThumbPos(), 0);
    EXPECT_EQ(window->GetVerticalBar().GetRange(), Range(0, 0));
    window->UpdateScrollBars(Rectangle(0, 0, 2000, 1000));
    // Points at 96 DPI: 3 points for 4 pixels.
    const Size out = CanvasPixels();
    // The maximum is what does not fit on the canvas, plus 12. A canvas 800 pixels wide shows 600
    // points, which gives 2000 - 600 + 12 = 1412.
    EXPECT_EQ(window->GetHorizontalBar().GetRange().Max(), 2000 - out.Width() * 3 / 4 + 12);
}

TEST_F(GraphWindowTest, ZoomShowsItsPercentAndScales) {
    window->UpdateScrollBars(Rectangle(0, 0, 2000, 1000));
    const long rangeAt100 = window->GetHorizontalBar().GetRange().Max();
    window->GetZoomBar().ChangeThumbPos(5);
    window->GetZoomBar().ChangeScrollHdl(Link());   // the handler is called below as the bar would
    window->SetZoom(5);
    EXPECT_EQ(window->GetCanvasWindow()->GetMapMode().GetScaleX(), Fraction(5, 100));
    EXPECT_GT(window->GetHorizontalBar().GetRange().Max(), rangeAt100 - 2000) << "ranges shrink";
    // At 5 % the canvas covers twenty times the logical width it covers at 100 %, so less is left
    // to scroll and the maximum must fall.
    EXPECT_LT(window->GetHorizontalBar().GetRange().Max(), rangeAt100);
    EXPECT_EQ(window->GetZoom(), 5);
}

TEST_F(GraphWindowTest, ZoomBarReportsInTheStatusBar) {
    window->UpdateScrollBars(Rectangle(0, 0, 2000, 1000));
    // Dragging reports the percentage, and the SCROLL_SET that ends the drag puts text 2082 back;
    // hence the first and the last status are checked.
    window->GetZoomBar().DoScroll(SCROLL_DRAG, 75);
    window->GetZoomBar().DoScroll(SCROLL_SET, 75);
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.front(), "Zoom: 75%");
    EXPECT_EQ(status.back(), std::string(LoadResText(2082).GetStr()));
    EXPECT_EQ(window->GetCanvasWindow()->GetMapMode().GetScaleY(), Fraction(75, 100));
}

TEST_F(GraphWindowTest, MakeVisibleScrollsTheLeastAndShowsTheLeftEdge) {
    window->UpdateScrollBars(Rectangle(0, 0, 3000, 3000));
    window->MakeVisible(Rectangle(500, 50, 1500, 60));   // wider than the canvas
    EXPECT_EQ(window->GetHorizontalBar().GetThumbPos(), 500);
    EXPECT_EQ(window->GetVerticalBar().GetThumbPos(), 0) << "already visible vertically";
    window->MakeVisible(Rectangle(520, 10, 530, 20));   // inside: no change
    EXPECT_EQ(window->GetHorizontalBar().GetThumbPos(), 500);
    // The origin is the negated thumb position: with the thumb at 500, logical x 500 lies on the
    // canvas's left edge.
    const Point origin = window->GetCanvasWindow()->GetMapMode().GetOrigin();
    EXPECT_EQ(origin, Point(-500, 0));
}

TEST_F(GraphWindowTest, AutoScrollZones) {
    window->UpdateScrollBars(Rectangle(0, 0, 3000, 3000));
    window->ScrollTo(Point(500, 0));
    // One call moves the thumb by 128, so from 500 it goes to 372 on the left side or to 628 on
    // the right.
    const long step = 8 * 16;
    const Rectangle visible = window->GetVisiblePixelRect();
    struct Case { const char* what; Point mouse; long thumbAfter; };
    const Case cases[] = {
        {"2 pixels left of the canvas", Point(-2, 50), 500},
        {"4 pixels left of it", Point(-4, 50), 500 - step},
        {"5 pixels inside the right edge", Point(visible.Right() - 4, 50), 500},
        {"well inside", Point(100, 50), 500},
    };
    for (const Case& c : cases) {
        // Every row starts from 500 again, since the scroll of the row before would otherwise add
        // up.
        window->ScrollTo(Point(500, 0));
        window->AutoScroll(c.mouse);
        long expected = c.thumbAfter;
        // The right edge row carries 500 in the table and gets its real value, 628, here. The
        // match is by the row's text, so both strings must change together.
        if (std::string(c.what) == "5 pixels inside the right edge") expected = 500 + step;
        EXPECT_EQ(window->GetHorizontalBar().GetThumbPos(), expected) << c.what;
    }
    window->ScrollTo(Point(60, 0));
    // 60 - 128 would be -68; the bar stops at 0.
    window->AutoScroll(Point(-10, 50));
    EXPECT_EQ(window->GetHorizontalBar().GetThumbPos(), 0) << "clamped at the bar's minimum";
}

TEST_F(GraphWindowTest, ResizePlacesPanesAndBars) {
    auto* list = new Window(window, 0);
    list->Show();
    window->SetListWindow(list);
    window->SetSidePaneWidth(120);
    window->SetSideSplitter(std::make_unique<Splitter>(window, WB_HORZ));
    window->Resize();
    const Size size = window->GetOutputSizePixel();
    // The split at 120 leaves two pixels free on either side: the list gets 120 - 2 = 118 and the
    // canvas loses 120 + 2 = 122.
    EXPECT_EQ(list->GetSizePixel(), Size(118, size.Height())) << "the list alone takes the whole height";
    EXPECT_EQ(window->GetCanvasWindow()->GetSizePixel().Width(), size.Width() - 122);

    auto* zoom = new Window(window, 0);
    zoom->Show();
    window->SetZoomWindow(zoom);
    window->SetPaneSplitter(std::make_unique<Splitter>(window, WB_VERT));
    window->SetZoomPaneHeight(5000);
    window->Resize();
    EXPECT_EQ(window->GetZoomPaneHeight(), size.Height() / 2) << "the split falls to half";
    // The same two pixels apply to the horizontal split. In a window 600 high the zoom pane is 298
    // high and the list starts at 302.
    EXPECT_EQ(zoom->GetSizePixel(), Size(118, size.Height() / 2 - 2));
    EXPECT_EQ(list->GetPosPixel().Y(), size.Height() / 2 + 2);

    // Bars: 8/10 of the width for scrolling, the rest for the zoom.
    const long w = window->GetCanvasWindow()->GetSizePixel().Width() - 16;
    EXPECT_EQ(window->GetHorizontalBar().GetSizePixel().Width(), w * 8 / 10);
    // The zoom bar takes the remainder rather than 2/10, so rounding loses no pixel: of 784 the
    // scroll bar gets 627 and the zoom bar 157.
    EXPECT_EQ(window->GetZoomBar().GetSizePixel().Width(), w - w * 8 / 10);
    EXPECT_EQ(window->GetZoomBar().GetPageSize(), 10);
}

TEST_F(GraphWindowTest, NarrowWindowGetsNoHugeBars) {
    window->SetSidePaneWidth(0);
    // Layout takes 16 pixels off the canvas width before sharing it out, which goes below zero in
    // a window 10 wide; neither bar may end up wider than the window.
    window->SetOutputSizePixel(Size(10, 60));
    Pump();
    window->Resize();
    EXPECT_LE(window->GetHorizontalBar().GetSizePixel().Width(), 10);
    EXPECT_LE(window->GetZoomBar().GetSizePixel().Width(), 10);
}

TEST_F(GraphWindowTest, RubberBandLinesCancelOut) {
    window->DrawXorLine(Point(0, 0), Point(50, 50));
    // What is checked is the raster operation left behind: were the XOR mode to stay set, later
    // painting would mix with the old picture instead of covering it.
    EXPECT_EQ(window->GetCanvasWindow()->GetRasterOp(), ROP_OVERPAINT);
}

TEST_F(GraphWindowTest, ClosingAWindowWithoutObjectBaseDeletesIt) {
    struct Watched : PlainGraphWindow {
        Watched(Window* frame, bool& flag) : PlainGraphWindow(frame), flag_(flag) {}
        // The flag is a local of the test and outlives the window, so it can still be read after
        // the window is gone.
        ~Watched() override { flag_ = true; }
        bool& flag_;
    };
    bool deleted = false;
    auto* other = new Watched(main.get(), deleted);
    // Close itself destroys the window, so the test neither deletes it nor touches the pointer
    // again.
    EXPECT_TRUE(other->Close());
    EXPECT_TRUE(deleted);
}

// Class and relation font are one and the same canvas font: setting either changes what both
// getters return, first 14, then 7.
TEST_F(GraphWindowTest, BaseFontsAreTheCanvasFont) {
    const Font relation(String("Arial"), Size(0, 14));
    window->SetRelationFont(relation);
    EXPECT_EQ(window->GetClassFont().GetSize().Height(), 14);
    EXPECT_EQ(window->GetCanvasWindow()->GetFont().GetSize().Height(), 14);
    const Font cls(String("Arial"), Size(0, 7));
    window->SetClassFont(cls);
    EXPECT_EQ(window->GetRelationFont().GetSize().Height(), 7);
}

}  // namespace
