/*
 * Builds MDI windows from resource 9995 and checks what the windows and their controls take from
 * it. The fixture supplies a shown application window as parent; a test then constructs the MDI
 * window and after it the controls, which find their widgets inside that window by resource id. A
 * resource that cannot be loaded shows up as an entry in App().exceptions, so the tests compare
 * that list to tell success from failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui_test_support.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/gui/window.h"
#include "platform/tools/resmgr.h"

namespace {

// Form 9995: an MDI window resource with fixed pixel geometry.
constexpr uint16_t SampleWindow = 9995;

// Counts the Close calls and still passes them on, so that the window really closes while the test
// watches.
class ClosingMdi : public MDIWindow {
public:
    using MDIWindow::MDIWindow;
    int closes = 0;
    bool Close() override {
        ++closes;
        return MDIWindow::Close();
    }
};

class MdiResourceTest : public testing::Test {
protected:
    void SetUp() override {
        App().Reset();
        App().SetAppWindow(&main_);
        main_.SetSizePixel(Size(800, 600));
        main_.Show();
    }
    // The main_ member is still alive here, because gtest destroys the fixture after TearDown. The
    // application is therefore reset while the window it was given still exists.
    void TearDown() override {
        App().Reset();
        Pump();
    }

    // A member rather than a local, so it outlives the MDI windows that the test bodies create
    // with it as parent.
    WorkWindow main_{nullptr};
};

TEST_F(MdiResourceTest, TitleSizeStyleAndHelpIdComeFromTheResource) {
    MDIWindow w(&main_, ResId(SampleWindow, RSC_MDIWINDOW));
    EXPECT_EQ(w.GetType(), WindowType::MDIWindow);
    EXPECT_EQ(w.GetResId(), SampleWindow);
    EXPECT_EQ(w.GetText(), String("Slots of class"));
    EXPECT_EQ(w.GetStyle(), 260u);
    EXPECT_EQ(w.GetHelpId(), 93u);
    EXPECT_EQ(w.GetOutputSizePixel(), Size(400, 270)) << "before it is shown";
    // The resource's 400 x 270 describes the output area, so the outer size has to be wider than
    // 400.
    EXPECT_GT(w.GetSizePixel().Width(), 400) << "the frame around the output area";
    w.Show();
    Pump(1);
    EXPECT_EQ(w.GetOutputSizePixel(), Size(400, 270));
    w.SetText(String("Slots of class Shape"));
    EXPECT_EQ(w.GetText(), String("Slots of class Shape"));
    EXPECT_TRUE(App().exceptions.empty());
}

TEST_F(MdiResourceTest, ControlsFindTheirWidgetsByKindAndId) {
    MDIWindow w(&main_, ResId(SampleWindow, RSC_MDIWINDOW));
    GroupBox group(&w, ResId(1));
    FixedText templ(&w, ResId(537));
    FixedText name(&w, ResId(508));
    CheckBox own(&w, ResId(482));
    CancelButton close(&w, ResId(2));
    PushButton more(&w, ResId(492));
    HelpButton help(&w, ResId(324));
    Control list(&w, ResId(485));
    Window toolArea(&w, ResId(8944));
    // Stops here if a control failed to load, since the comparisons below would then only repeat
    // that failure.
    ASSERT_TRUE(App().exceptions.empty());

    struct Case {
        Window* control;
        uint16_t id;
        const char* text;
        Point pos;
        Size size;
    };
    const Case cases[] = {
        {&group, 1, "Declaration...", Point(8, 4), Size(384, 60)},
        // The group box is the Qt parent of nothing here: positions are the window's.
        {&templ, 537, "template < T >", Point(16, 20), Size(360, 18)},
        {&name, 508, "class Shape", Point(16, 40), Size(360, 18)},
        {&own, 482, "~Own slots", Point(8, 72), Size(120, 20)},
        {&close, 2, "Close", Point(300, 72), Size(92, 24)},
        {&more, 492, "~More...", Point(300, 100), Size(92, 24)},
        {&help, 324, "Help", Point(300, 128), Size(92, 24)},
        {&list, 485, "", Point(8, 100), Size(284, 140)},
        {&toolArea, 8944, "", Point(8, 244), Size(284, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.control->GetResId(), c.id);
        // An empty text in the table means "not compared". It does not claim that the list or the
        // tool area has no text.
        if (*c.text) {
            EXPECT_EQ(c.control->GetText(), String(c.text));
        }
        EXPECT_EQ(c.control->GetPosPixel(), c.pos);
        EXPECT_EQ(c.control->GetSizePixel(), c.size);
        // isAncestorOf accepts a widget at any depth, so the test does not fix how many Qt widgets
        // lie in between.
        EXPECT_TRUE(GetFrameWidget(&w)->isAncestorOf(GetFrameWidget(c.control)));
    }
    EXPECT_TRUE(own.IsChecked());
    EXPECT_EQ(list.GetHelpText(), String("The slots"));
}

TEST_F(MdiResourceTest, AWindowNeverTakesAControlOfAnotherWindow) {
    MDIWindow first(&main_, ResId(SampleWindow, RSC_MDIWINDOW));
    MDIWindow second(&main_, ResId(SampleWindow, RSC_MDIWINDOW));
    FixedText firstName(&first, ResId(508));
    FixedText secondName(&second, ResId(508));
    EXPECT_TRUE(GetFrameWidget(&first)->isAncestorOf(GetFrameWidget(&firstName)));
    EXPECT_TRUE(GetFrameWidget(&second)->isAncestorOf(GetFrameWidget(&secondName)));
    ASSERT_TRUE(App().exceptions.empty());

    // A window without the control reports it missing instead of taking a sibling's.
    MDIWindow plain(&main_);
    // Both other windows hold a 537 that no control has taken yet, so a search that went beyond
    // the parent would find one and leave the exception list empty.
    FixedText missing(&plain, ResId(537));
    EXPECT_EQ(App().exceptions, std::vector<short>{EXC_RSCNOTLOADED});
    EXPECT_FALSE(GetFrameWidget(&first)->isAncestorOf(GetFrameWidget(&missing)));
}

TEST_F(MdiResourceTest, CancelAndHelpButtonsActOnTheWindow) {
    auto* w = new ClosingMdi(&main_, ResId(SampleWindow, RSC_MDIWINDOW));
    auto close = std::make_unique<CancelButton>(w, ResId(2));
    HelpButton help(w, ResId(324));
    w->Show();
    Pump(1);
    help.Click();
    // 93 is the help id of the window's resource, so the button asks for the help of the window it
    // sits in.
    EXPECT_EQ(App().GetHelp()->GetLastHelpId(), 93u);
    close->Click();
    EXPECT_EQ(w->closes, 1);
    // Closing hides the window but does not delete it; the test goes on using w and deletes it
    // itself.
    EXPECT_FALSE(w->IsVisible());

    // With a handler of its own the button leaves the window alone.
    int clicks = 0;
    close->ChangeClickHdl(Link([&](void*) -> long { return ++clicks; }));
    close->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(w->closes, 1);
    close.reset();
    delete w;
}

TEST_F(MdiResourceTest, AMissingResourceIsReportedAndTheWindowStaysUsable) {
    MDIWindow w(&main_, ResId(9994, RSC_MDIWINDOW));
    EXPECT_EQ(App().exceptions, std::vector<short>{EXC_RSCNOTLOADED});
    w.SetText(String("Untitled"));
    EXPECT_EQ(w.GetText(), String("Untitled"));
    // With no resource to read a style from, the window has WB_STDWORK.
    EXPECT_EQ(w.GetStyle(), WB_STDWORK);
}

}  // namespace
