/*
 * Tests the small pane that draws a whole diagram stretched over its area and inverts the part the
 * canvas shows. The fixture fixes zoom, diagram size and scroll position before the pane appears,
 * so expected values can be worked out from them. Clicks and drags in the pane move the window's
 * scroll bars, and the scroll bars in turn move the inverted part, so the tests read both sides. A
 * pressed button also lowers the application's autosave permission, which must come back on
 * release or when the window goes.
 */
#include <gtest/gtest.h>

#include "diagrams/window/overview_pane.h"
#include "model/object_base.h"
#include "platform/tools/bitmap.h"
#include "tests/diagrams/window/graph_window_fixture.h"

namespace {

using testwindows::GraphWindowFixture;
using testwindows::Pump;

// A 2000 x 1500 diagram at 50% zoom, scrolled to (300, 200), with the
// overview pane shown and painted.
class OverviewPaneTest : public GraphWindowFixture {
protected:
    // The order counts: the scroll ranges are set from the diagram before ScrollTo, since a thumb
    // cannot go past its range, and the last Update has the pane painted before a test reads its
    // state.
    void SetUp() override {
        GraphWindowFixture::SetUp();
        window->SetZoom(50);
        window->UpdateScrollBars(diagram);
        window->ScrollTo(Point(300, 200));
        window->ShowZoomPane();
        pane = window->GetZoomPane();
        ASSERT_NE(pane, nullptr);
        Pump();
        pane->Update();
    }
    Point Thumbs() { return Point(window->GetHorizontalBar().GetThumbPos(), window->GetVerticalBar().GetThumbPos()); }
    // Where the scroll bars can go.
    Point MaxThumbs() {
        return Point(window->GetHorizontalBar().GetRange().Max(), window->GetVerticalBar().GetRange().Max());
    }
    // The point is in pixels, so the pane's stretched map mode is set aside for the read and put
    // back afterwards. The mask keeps the 24 colour bits, so an inverted colour can be compared
    // with ~.
    uint32_t PanePixel(const Point& p) {
        const MapMode saved = pane->GetMapMode();
        pane->ChangeMapMode(MapMode());
        const Bitmap bitmap = pane->GetBitmap(p, Size(1, 1));
        pane->ChangeMapMode(saved);
        return bitmap.GetPixel(0, 0) & 0xFFFFFF;
    }
    // The clicked point becomes the centre of the shown part: with 800 x 600 visible, a click at
    // (1000, 700) gives (600, 400). The result is then held between 0 and the smaller of the
    // diagram's and the scroll bar's limit, here at most 2000 - 800 = 1200 across. std::clamp
    // needs that limit to be no less than 0, so the visible part must not exceed the diagram.
    Point Expected(const Point& pixel) {
        const Point logic = pane->PixelToLogic(pixel);
        const Size v = pane->GetVisibleSize();
        Point p(logic.X() - v.Width() / 2, logic.Y() - v.Height() / 2);
        p.X() = std::clamp(p.X(), 0L, std::min(diagram.Right() - v.Width(), MaxThumbs().X()));
        p.Y() = std::clamp(p.Y(), 0L, std::min(diagram.Bottom() - v.Height(), MaxThumbs().Y()));
        return p;
    }

    Rectangle diagram{0, 0, 2000, 1500};
    ZoomWin* pane = nullptr;
};

TEST_F(OverviewPaneTest, PaintStretchesTheDiagramOverThePaneAndInvertsTheShownPart) {
    ASSERT_GT(window->overviewPaints, 0);
    const MapMode canvas = window->GetCanvasWindow()->GetMapMode();
    // Sizes are converted with the origin at zero, so the scroll position (300, 200) does not
    // enter into them.
    MapMode atZero = canvas;
    atZero.ChangeOrigin(Point(0, 0));
    const Size out = pane->PixelToLogic(pane->GetOutputSizePixel(), atZero);
    // The canvas scale is multiplied by pane size over diagram size: 500 units of pane for 2000 of
    // diagram give a quarter. Width and height have factors of their own, so the picture may be
    // distorted.
    EXPECT_EQ(window->overviewMode.GetScaleX(), canvas.GetScaleX() * Fraction(out.Width(), 2000));
    EXPECT_EQ(window->overviewMode.GetScaleY(), canvas.GetScaleY() * Fraction(out.Height(), 1500));
    EXPECT_EQ(window->overviewMode.GetOrigin(), Point(0, 0));
    EXPECT_EQ(pane->GetVisibleOrigin(), Point(300, 200));
    const Size visible = window->GetCanvasWindow()->PixelToLogic(window->GetVisiblePixelRect().GetSize(), atZero);
    EXPECT_EQ(pane->GetVisibleSize(), visible);

    // On the pane's image: the shown part is inverted, the rest is not.
    const Rectangle shown = pane->LogicToPixel(Rectangle(pane->GetVisibleOrigin(), pane->GetVisibleSize()));
    const Point inside((shown.Left() + shown.Right()) / 2, (shown.Top() + shown.Bottom()) / 2);
    const Point outside(pane->GetOutputSizePixel().Width() * 3 / 4, pane->GetOutputSizePixel().Height() * 3 / 4);
    ASSERT_FALSE(shown.IsInside(outside));
    // This holds because the picture has the same colour at both points; the assertion above makes
    // sure that the second one lies off the inverted part.
    EXPECT_EQ(PanePixel(inside), ~PanePixel(outside) & 0xFFFFFF);
    pane->InvertVisibleRect();
    EXPECT_EQ(PanePixel(inside), PanePixel(outside)) << "inverting twice restores the picture";
}

TEST_F(OverviewPaneTest, PaneWithoutAreaDrawsNothing) {
    const int before = window->overviewPaints;
    pane->SetSizePixel(Size(0, 120));
    pane->Paint(Rectangle(0, 0, 10, 10));
    EXPECT_EQ(window->overviewPaints, before);
    // Without a width there is no stretch to work out, and the pane is left with the canvas's
    // plain scale.
    EXPECT_EQ(pane->GetMapMode().GetScaleX(), window->GetCanvasWindow()->GetMapMode().GetScaleX());
    // An empty diagram neither: no division by zero.
    pane->SetSizePixel(Size(100, 120));
    window->UpdateScrollBars(Rectangle(0, 0, 0, 0));
    pane->Paint(Rectangle(0, 0, 10, 10));
    EXPECT_EQ(window->overviewPaints, before);
}

TEST_F(OverviewPaneTest, ClicksCentreTheShownPartWithinTheDiagram) {
    const Size px = pane->GetOutputSizePixel();
    struct Case { const char* what; Point pixel; };
    const Case cases[] = {
        {"top-left corner", Point(0, 0)},
        {"bottom-right corner", Point(px.Width() - 1, px.Height() - 1)},
        {"middle", Point(px.Width() / 2, px.Height() / 2)},
        {"left edge, low", Point(1, px.Height() - 20)},
    };
    for (const Case& c : cases) {
        // Worked out before the press, from the pane's mapping as the click meets it.
        const Point expected = Expected(c.pixel);
        pane->MouseButtonDown(MouseEvent(c.pixel, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT));
        pane->MouseButtonUp(MouseEvent(c.pixel, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT));
        EXPECT_EQ(Thumbs(), expected) << c.what;
        EXPECT_EQ(pane->GetVisibleOrigin(), expected) << c.what << ": the pane follows the scroll bars";
        EXPECT_EQ(window->GetCanvasWindow()->GetMapMode().GetOrigin(), Point(-expected.X(), -expected.Y()));
        Pump();
    }
    // The two corners are also checked against fixed limits, so an error shared by Expected and
    // the pane cannot hide.
    EXPECT_EQ(Expected(Point(0, 0)), Point(0, 0));
    EXPECT_EQ(Expected(Point(px.Width() - 1, px.Height() - 1)), MaxThumbs());
}

TEST_F(OverviewPaneTest, DraggingScrollsAndHoldsAutosaveOff) {
    ZubAppServices* app = GetZubApp();
    ASSERT_NE(app, nullptr);
    // The permission is a counter: the press takes one off and the release adds it back, so the
    // test compares with the starting value and not with a fixed number.
    const int32_t permission = app->GetAutoSavePermission();
    const Size px = pane->GetOutputSizePixel();
    pane->MouseButtonDown(MouseEvent(Point(0, 0), 1, MOUSE_SIMPLECLICK, MOUSE_LEFT));
    EXPECT_TRUE(pane->IsMouseCaptured());
    EXPECT_EQ(app->GetAutoSavePermission(), permission - 1);
    EXPECT_EQ(Thumbs(), Point(0, 0));

    const Point middle(px.Width() / 2, px.Height() / 2);
    pane->MouseMove(MouseEvent(middle, 0, MOUSE_SIMPLEMOVE, 0));
    EXPECT_EQ(Thumbs(), Point(0, 0)) << "a move without a button does not scroll";
    pane->MouseMove(MouseEvent(middle, 0, MOUSE_DRAGMOVE, MOUSE_LEFT));
    EXPECT_EQ(Thumbs(), Expected(middle));
    // Makes sure that the middle is not clamped to the start, where the check before it would
    // prove nothing.
    EXPECT_NE(Thumbs(), Point(0, 0));

    pane->MouseButtonUp(MouseEvent(middle, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT));
    EXPECT_FALSE(pane->IsMouseCaptured());
    EXPECT_EQ(app->GetAutoSavePermission(), permission);
    EXPECT_EQ(Thumbs(), Expected(middle)) << "the shown part stays";
}

TEST_F(OverviewPaneTest, AWindowClosedInTheMiddleOfADragGivesAutosaveBack) {
    ZubAppServices* app = GetZubApp();
    const int32_t permission = app->GetAutoSavePermission();
    auto* other = new testwindows::TestGraphWindow(main.get());
    other->Show();
    Pump();
    other->UpdateScrollBars(diagram);
    other->ShowZoomPane();
    Pump();
    other->GetZoomPane()->MouseButtonDown(MouseEvent(Point(5, 5), 1, MOUSE_SIMPLECLICK, MOUSE_LEFT));
    EXPECT_EQ(app->GetAutoSavePermission(), permission - 1);
    // The button is still down, so no release will follow; deleting the window has to give the
    // permission back, or autosave would stay held off.
    delete other;
    EXPECT_EQ(app->GetAutoSavePermission(), permission);
}

TEST_F(OverviewPaneTest, ScrollBarsMoveTheInvertedPart) {
    window->GetHorizontalBar().DoScroll(SCROLL_SET, 450);
    EXPECT_EQ(pane->GetVisibleOrigin().X(), window->GetHorizontalBar().GetThumbPos());
    // 450 lies within the range, so the thumb takes it unclamped; the line before alone would also
    // pass if both had stopped at a limit.
    EXPECT_EQ(pane->GetVisibleOrigin().X(), 450);
}

TEST_F(OverviewPaneTest, TitleHelpAndClose) {
    EXPECT_EQ(std::string(pane->GetHelpText().GetStr()), std::string(LoadResText(1639).GetStr()));
    EXPECT_EQ(std::string(pane->GetText().GetStr()),
              std::string(LoadResText(1009).GetStr()) + " Inheritance: shapes.zub");
    // The request is answered with true, yet the pane is merely hidden: the same object stays with
    // the window, and command 674 brings it back.
    EXPECT_TRUE(pane->CloseRequest());
    EXPECT_FALSE(window->IsZoomPaneVisible()) << "closing the pane is the Overview command";
    EXPECT_EQ(window->GetZoomPane(), pane);
    EXPECT_EQ(pane->ExecuteCommand(674), 1);
    EXPECT_TRUE(window->IsZoomPaneVisible());
    EXPECT_EQ(pane->ExecuteCommand(0x29d), 0);
}

}  // namespace
