/*
 * Checks where MDI windows end up when the application arranges them or opens new ones, by
 * comparing the geometry of their Qt frames with the size of the area that holds them. The fixture
 * opens four equal windows in an application window; a test changes their state, calls an
 * arranging method on App() and measures the result. Pump() stands between these steps to let Qt
 * handle pending events before anything is measured. One test leaves it out after arranging, to
 * show that the contents are sized at once.
 */
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <memory>
#include <vector>

#include "gui_test_support.h"
#include "platform/gui/window.h"

namespace {

class MdiArrangeTest : public testing::Test {
protected:
    void SetUp() override {
        App().Reset();
        main = std::make_unique<WorkWindow>(nullptr);
        App().SetAppWindow(main.get());
        main->SetSizePixel(Size(640, 480));
        main->Show();
        for (int i = 0; i < 4; ++i) {
            children.push_back(std::make_unique<MDIWindow>(main.get()));
            children.back()->SetSizePixel(Size(200, 150));
            children.back()->Show();
        }
        Pump();
    }
    // The MDI windows go before main, which is their parent.
    void TearDown() override {
        children.clear();
        main.reset();
        App().Reset();
        Pump();
    }

    // A widget's geometry is relative to its parent, here the area's viewport, so 0,0 is the top
    // left corner of the area and frames can be compared with Viewport() directly.
    static QRect Frame(MDIWindow& w) { return GetFrameWidget(&w)->geometry(); }
    // Found through the first window's frame, so children must not be empty.
    QSize Viewport() const { return GetFrameWidget(children[0].get())->parentWidget()->size(); }

    std::unique_ptr<WorkWindow> main;
    std::vector<std::unique_ptr<MDIWindow>> children;
};

// Window 2 is minimised and must be left out; window 0 is maximised and must be restored to take
// part. That leaves windows 0, 1 and 3 with a third of the area each.
TEST_F(MdiArrangeTest, HorizontalAndVerticalShareTheAreaAmongTheWindowsNotMinimised) {
    children[2]->Minimize();
    children[0]->Maximize();
    Pump();
    const QSize area = Viewport();
    ASSERT_GT(area.height(), 100);

    struct Case {
        const char* name;
        void (MDIApplication::*arrange)();
        bool stacked;
    };
    for (const Case& c : {Case{"Horizontal", &MDIApplication::Horizontal, true},
                          Case{"Vertical", &MDIApplication::Vertical, false}}) {
        SCOPED_TRACE(c.name);
        (App().*c.arrange)();
        Pump();
        // Only the first round starts with a maximised window; by the second the first arrangement
        // has already restored it.
        EXPECT_FALSE(children[0]->IsMaximized()) << "a maximised window takes its share";
        EXPECT_TRUE(children[2]->IsMinimized()) << "a minimised window is left alone";
        // The edge where the next window must start. QRect's bottom() and right() are the last
        // pixel inside, hence the + 1 below. In an area 400 high, shares of 133, 133 and 134 start
        // at 0, 133 and 266 and end at 400.
        int along = 0;
        for (size_t i : {0u, 1u, 3u}) {
            const QRect r = Frame(*children[i]);
            if (c.stacked) {
                EXPECT_EQ(r.left(), 0);
                EXPECT_EQ(r.width(), area.width());
                EXPECT_EQ(r.top(), along);
                // A height that three does not divide leaves pixels over, so a share may be one
                // off; the sum is still checked exactly after the loop.
                EXPECT_NEAR(r.height(), area.height() / 3, 1);
                along = r.bottom() + 1;
            } else {
                EXPECT_EQ(r.top(), 0);
                EXPECT_EQ(r.height(), area.height());
                EXPECT_EQ(r.left(), along);
                EXPECT_NEAR(r.width(), area.width() / 3, 1);
                along = r.right() + 1;
            }
        }
        EXPECT_EQ(along, c.stacked ? area.height() : area.width()) << "the windows fill the area";
    }
}

TEST_F(MdiArrangeTest, CascadeOffsetsAndTileDoesNotOverlap) {
    App().Cascade();
    Pump();
    const QSize area = Viewport();
    for (size_t i = 1; i < children.size(); ++i) {
        const QRect prev = Frame(*children[i - 1]), r = Frame(*children[i]);
        EXPECT_GT(r.left(), prev.left());
        EXPECT_GT(r.top(), prev.top());
    }

    App().Tile();
    Pump();
    // Three checks together prove an exact tiling: each frame lies inside the area, none meets
    // those before it, and their sizes add up to the whole area.
    QRegion covered;
    int total = 0;
    for (auto& c : children) {
        const QRect r = Frame(*c);
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(r));
        EXPECT_FALSE(covered.intersects(r)) << "tiles overlap";
        covered += r;
        total += r.width() * r.height();
    }
    EXPECT_EQ(total, area.width() * area.height()) << "the tiles cover the area";
}

TEST_F(MdiArrangeTest, ArrangeLinesTheMinimisedWindowsUpAlongTheBottom) {
    // Taken before anything is minimised, to show later that arranging the icons did not move the
    // open window.
    const QRect open = Frame(*children[1]);
    for (size_t i : {0u, 2u, 3u}) children[i]->Minimize();
    // Scatter the icons first.
    GetFrameWidget(children[0].get())->move(300, 40);
    GetFrameWidget(children[3].get())->move(10, 90);
    Pump();
    App().Arrange();
    Pump();
    const QSize area = Viewport();
    // Icons must stand edge to edge in the order of the windows, not of their scattered positions:
    // window 3 was moved to the far left but still comes last.
    int x = 0;
    for (size_t i : {0u, 2u, 3u}) {
        const QRect r = Frame(*children[i]);
        EXPECT_EQ(r.bottom(), area.height() - 1);
        EXPECT_EQ(r.left(), x);
        x = r.right() + 1;
    }
    EXPECT_EQ(Frame(*children[1]), open) << "an open window stays where it is";
}

TEST_F(MdiArrangeTest, ArrangeStartsANewRowAboveWhenTheBottomRowIsFull) {
    // Makes the area too narrow for four icons side by side; the assertion on perRow below
    // confirms it.
    main->SetSizePixel(Size(300, 400));
    Pump();
    for (auto& c : children) c->Minimize();
    Pump();
    App().Arrange();
    Pump();
    const QSize area = Viewport();
    const int iconWidth = Frame(*children[0]).width();
    ASSERT_GT(iconWidth, 0);
    // At least one, so that an icon wider than the area does not lead to a division by zero below.
    const int perRow = std::max(1, area.width() / iconWidth);
    ASSERT_LT(perRow, int(children.size())) << "the test needs more icons than fit in a row";
    for (size_t i = 0; i < children.size(); ++i) {
        const QRect r = Frame(*children[i]);
        EXPECT_LE(r.right(), area.width() - 1) << i;
        // Column and row follow from the index. With two icons per row, i = 3 gives column 1 and
        // row 1: one icon width from the left and one icon height above the bottom row.
        EXPECT_EQ(r.left(), int(i) % perRow * iconWidth) << i;
        EXPECT_EQ(r.bottom(), area.height() - 1 - int(i) / perRow * r.height()) << i;
    }
}

}  // namespace

// Three quarters of the area, but not below 320 by 240: a width of 600 gives 450, while 400 would
// give 300 and is raised to 320.
TEST_F(MdiArrangeTest, AWindowGivenNoSizeOpensAtThreeQuartersOfTheArea) {
    const QSize area = Viewport();
    ASSERT_GT(area.width(), 100);
    MDIWindow fresh(main.get());
    fresh.Show();
    Pump();
    const QRect frame = Frame(fresh);
    EXPECT_EQ(frame.width(), std::max(320, area.width() * 3 / 4));
    EXPECT_EQ(frame.height(), std::max(240, area.height() * 3 / 4));
}

namespace {

// A window that notes the output size each of its resizes gave it.
class SizeNotingWindow : public MDIWindow {
public:
    explicit SizeNotingWindow(Window* parent) : MDIWindow(parent) {}
    // Reads the size during the call, so the last entry is what the window knew when it was last
    // told to resize.
    void Resize() override { sizes.push_back(GetOutputSizePixel()); }
    std::vector<Size> sizes;
};

}  // namespace

// Twelve windows in all. Each must keep at least two thirds of the area and still lie inside it,
// which leaves a third at most for the offsets: in an area 450 high, no top edge may be lower than
// 150.
TEST_F(MdiArrangeTest, CascadeKeepsEveryWindowWorkableAndInsideTheArea) {
    for (int i = 0; i < 8; ++i) {
        children.push_back(std::make_unique<MDIWindow>(main.get()));
        children.back()->SetSizePixel(Size(200, 150));
        children.back()->Show();
    }
    Pump();
    App().Cascade();
    Pump();
    const QSize area = Viewport();
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        const QRect r = Frame(*children[i]);
        EXPECT_GE(r.width(), area.width() * 2 / 3);
        EXPECT_GE(r.height(), area.height() * 2 / 3);
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(r)) << "cut off by the area's edge";
        const Size out = children[i]->GetOutputSizePixel();
        EXPECT_GT(out.Height(), r.height() / 2) << "more than a title bar";
    }
    // The active window lies on top, fully visible.
    EXPECT_EQ(App().GetActiveWindow(), children.back().get());
}

TEST_F(MdiArrangeTest, AfterTileAndCascadeTheContentsFillTheirWindowsAtOnce) {
    std::vector<std::unique_ptr<SizeNotingWindow>> noting;
    for (int i = 0; i < 3; ++i) {
        noting.push_back(std::make_unique<SizeNotingWindow>(main.get()));
        noting.back()->SetSizePixel(Size(120, 90));
        noting.back()->Show();
    }
    Pump();
    // Tile comes twice so that it also runs on windows that a cascade has just resized.
    for (void (MDIApplication::*arrange)() : {&MDIApplication::Tile, &MDIApplication::Cascade, &MDIApplication::Tile}) {
        (App().*arrange)();
        for (auto& w : noting) {
            auto* sub = qobject_cast<QMdiSubWindow*>(GetFrameWidget(w.get()));
            // The frame of an MDI window is a QMdiSubWindow; its contentsRect leaves out the
            // borders and title bar and so gives the size the contents should have.
            ASSERT_NE(sub, nullptr);
            // Without waiting for the event loop: the arrangement itself sized the contents.
            const QSize inner = sub->contentsRect().size();
            EXPECT_EQ(w->GetOutputSizePixel(), Size(inner.width(), inner.height()));
            ASSERT_FALSE(w->sizes.empty());
            EXPECT_EQ(w->sizes.back(), Size(inner.width(), inner.height())) << "Resize told the window";
        }
    }
    noting.clear();
}

TEST_F(MdiArrangeTest, ANewWindowOpensInsideTheVisibleArea) {
    const QSize area = Viewport();
    // Larger than the area, and pushed towards the corner by the windows before it.
    for (int i = 0; i < 6; ++i) {
        children.push_back(std::make_unique<MDIWindow>(main.get()));
        // Asks for more than the area offers in both directions, so the window has to be made
        // smaller as well as placed to fit.
        children.back()->SetSizePixel(Size(area.width() + 200, area.height() + 100));
        children.back()->Show();
        // Lets each window settle before it is measured and before the next one opens.
        Pump();
        const QRect r = Frame(*children.back());
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(r)) << i << ": " << r.x() << "," << r.y() << " " << r.width()
                                                           << "x" << r.height();
    }
}
