#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control_test_support.h"
#include "gui/folder_tab.h"
#include "gui_test_app.h"
#include "platform/tools/metafile.h"
#include "platform/tools/scripted_responder.h"

namespace {

int g_tabData[40];

// Fixed metrics: 8 pixels a character, so a tab "Tn" is ("x Tn" + 2 slants) 48
// wide and "T" 40 wide; neighbours overlap by 8.
class FolderTabTest : public testing::Test {
protected:
    void SetUp() override { App().Reset(); }
    void TearDown() override {
        tab_.reset();
        Pump();
    }

    FolderTab& Make(int orientation, long length, bool link = true) {
        tab_ = std::make_unique<FolderTab>(&host_, orientation);
        const bool vertical = orientation >= 2;
        Place(*tab_, Point(0, 0), vertical ? Size(16, length) : Size(length, 16));
        if (link)
            tab_->ChangeSelectHdl(Link([this](void* p) -> long {
                EXPECT_EQ(p, tab_.get());
                selects_.push_back(tab_->GetSelectedPos());
                return 0;
            }));
        return *tab_;
    }
    void Fill(int count, const char* text = "T") {
        for (int i = 0; i < count; ++i) tab_->InsertTab(String(text), &g_tabData[i]);
    }

    ScopedControlMetrics metrics_;
    HostWindow host_{Size(600, 400)};
    std::unique_ptr<FolderTab> tab_;
    std::vector<uint16_t> selects_;
};

TEST_F(FolderTabTest, InsertingSetsTheButtonRangeAndSelectsNothing) {
    FolderTab& tab = Make(1, 400);
    Fill(3);
    EXPECT_EQ(tab.GetTabCount(), 3);
    EXPECT_EQ(tab.GetScrollBar().GetMaxPos(), 2);
    EXPECT_EQ(tab.GetSelectedData(), nullptr);
    EXPECT_EQ(tab.GetSelectedPos(), FolderTab::NoPos);
    EXPECT_EQ(tab.GetTabPos(&g_tabData[2]), 2);
    EXPECT_EQ(tab.GetTabPos(&g_tabData[9]), -1);
    EXPECT_TRUE(selects_.empty());
}

TEST_F(FolderTabTest, SelectingNoTabUnmarksTheCurrentButKeepsItsData) {
    FolderTab& tab = Make(1, 400);
    Fill(3);
    tab.SelectTabPos(1);
    EXPECT_EQ(tab.GetSelectedData(), &g_tabData[1]);
    EXPECT_TRUE(tab.GetStrip().GetTab(1)->IsSelected());

    for (auto select : std::vector<std::function<void()>>{[&] { tab.SelectTabPos(FolderTab::NoPos); },
                                                          [&] { tab.SelectTabPos(3); },
                                                          [&] { tab.SelectTab(&g_tabData[30]); }}) {
        tab.SelectTabPos(1);
        selects_.clear();
        select();
        EXPECT_FALSE(tab.GetStrip().GetTab(1)->IsSelected());
        EXPECT_EQ(tab.GetSelectedData(), &g_tabData[1]);
        EXPECT_TRUE(selects_.empty()) << "no tab was selected";
    }
}

TEST_F(FolderTabTest, ButtonsSelectFirstPreviousNextLastAndStopAtTheEnds) {
    FolderTab& tab = Make(1, 400);
    Fill(4);
    FolderTabScrollBar& bar = tab.GetScrollBar();
    // Clicks on the four buttons through the layer.
    auto button = [&](int b) { Click(bar, bar.GetButtonRect(b).Center()); };
    button(3);
    button(1);
    button(0);
    EXPECT_EQ(selects_, (std::vector<uint16_t>{3, 2, 0}));
    button(1);   // Previous at the first
    EXPECT_EQ(selects_.size(), 3u);
    button(3);
    selects_.clear();
    button(2);   // Next at the last
    EXPECT_TRUE(selects_.empty());
    EXPECT_EQ(tab.GetSelectedPos(), 3);
    // The owner's selection moves the bar's position with it.
    tab.SelectTabPos(1);
    button(2);
    EXPECT_EQ(tab.GetSelectedPos(), 2);
}

TEST_F(FolderTabTest, SelectionScrollsTheSelectedTabTowardsTheMiddle) {
    // Tabs of 40 pixels starting 32 apart; 170 pixels hold five (the fifth
    // ends at 168, its successor would start at 160 + 32 = 192).
    FolderTab& tab = Make(1, FolderTab::BarLength + 170);
    Fill(20);
    FolderTabStrip& strip = tab.GetStrip();
    EXPECT_EQ(strip.GetVisibleCount(), 5);
    EXPECT_EQ(strip.GetMaxFirst(), 15);
    struct Case {
        uint16_t select, first;
    } cases[] = {{10, 8}, {19, 15}, {1, 0}, {0, 0}, {12, 10}};
    for (const Case& c : cases) {
        tab.SelectTabPos(c.select);
        EXPECT_EQ(strip.GetFirstVisible(), c.first) << "select " << c.select;
    }
    // Growing the control shows more tabs; the first visible stays valid.
    tab.SetSizePixel(Size(FolderTab::BarLength + 330, 16));
    Pump(1);
    EXPECT_EQ(strip.GetVisibleCount(), 10);
    EXPECT_LE(strip.GetFirstVisible(), 10);
}

TEST_F(FolderTabTest, RemovingTheFirstVisibleTabPutsTheTabAtMaxFirstThere) {
    // Five of 20 tabs fit (as above); tab 10 selected shows tabs 8 to 12.
    FolderTab& tab = Make(1, FolderTab::BarLength + 170);
    Fill(20);
    FolderTabStrip& strip = tab.GetStrip();
    tab.SelectTabPos(10);
    ASSERT_EQ(strip.GetFirstVisible(), 8);
    // A tab before the first visible one: the same tab stays first.
    tab.RemoveTabPos(2);
    EXPECT_EQ(strip.GetFirstVisible(), 7);
    EXPECT_EQ(strip.GetTab(7)->GetData(), &g_tabData[8]);
    // The first visible tab itself: of the 18 left, max first (13) is first.
    tab.RemoveTabPos(7);
    EXPECT_EQ(strip.GetMaxFirst(), 13);
    EXPECT_EQ(strip.GetFirstVisible(), 13);
    // The same by data pointer.
    tab.SelectTabPos(5);
    ASSERT_EQ(strip.GetFirstVisible(), 3);
    tab.RemoveTab(strip.GetTab(3)->GetData());
    EXPECT_EQ(strip.GetFirstVisible(), strip.GetMaxFirst());
}

TEST_F(FolderTabTest, NumbersGoBeforeTheTextsOfTheFirstNineTabs) {
    FolderTab& tab = Make(1, 600);
    for (int i = 0; i < 12; ++i) tab.InsertTab(String(("W" + std::to_string(i)).c_str()), &g_tabData[i]);
    tab.NumberTabs(0);
    FolderTabStrip& strip = tab.GetStrip();
    EXPECT_EQ(std::string(strip.GetTab(0)->GetLabel().GetStr()), "1 W0");
    EXPECT_EQ(std::string(strip.GetTab(8)->GetLabel().GetStr()), "9 W8");
    EXPECT_EQ(strip.GetTab(9)->GetNumber(), -1);
    EXPECT_EQ(std::string(strip.GetTab(11)->GetLabel().GetStr()), "W11");
    // Removing a tab and numbering from it again renumbers only from there.
    tab.RemoveTabPos(0);
    tab.NumberTabs(4);
    EXPECT_EQ(strip.GetTab(0)->GetNumber(), 2);
    EXPECT_EQ(strip.GetTab(4)->GetNumber(), 5);
    EXPECT_EQ(strip.GetTab(8)->GetNumber(), 9);
}

TEST_F(FolderTabTest, APressSelectsTheTabWhoseHalfOfTheOverlapItHits) {
    // Per orientation, the strip's press point for a place along it.
    for (int orientation = 0; orientation < 4; ++orientation) {
        SCOPED_TRACE(orientation);
        FolderTab& tab = Make(orientation, 400);
        Fill(3);
        FolderTabStrip& strip = tab.GetStrip();
        auto press = [&](long along) {
            const Point p = orientation >= 2 ? Point(8, along) : Point(along, 8);
            Press(strip, p);
            Release(strip, p);
        };
        selects_.clear();
        // Tab 0 covers 0..39, tab 1 32..71: the overlap 32..39 is shared.
        press(34);
        press(38);
        press(20);
        press(3);   // the outer half slant of tab 0 belongs to no tab
        EXPECT_EQ(selects_, (std::vector<uint16_t>{0, 1, 0}));
        press(20);   // a press on the current tab does not notify again
        EXPECT_EQ(selects_.size(), 3u);
        press(300);  // beside every tab
        EXPECT_EQ(tab.GetSelectedPos(), 0);
    }
}

TEST_F(FolderTabTest, RemovingTheSelectedTabLeavesNoSelection) {
    FolderTab& tab = Make(1, 400);
    Fill(3);
    tab.SelectTab(&g_tabData[1]);
    tab.RemoveTab(&g_tabData[1]);
    EXPECT_EQ(tab.GetSelectedData(), nullptr);
    EXPECT_EQ(tab.GetSelectedPos(), FolderTab::NoPos);
    EXPECT_EQ(tab.GetScrollBar().GetMaxPos(), 1);
    tab.SelectTabPos(1);
    EXPECT_EQ(tab.GetSelectedData(), &g_tabData[2]);
    EXPECT_FALSE(tab.GetStrip().GetTab(0)->IsSelected());
    EXPECT_TRUE(tab.GetStrip().GetTab(1)->IsSelected());
    // Every tab of a data pointer goes.
    tab.InsertTab(String("again"), &g_tabData[0], 1);
    tab.RemoveTab(&g_tabData[0]);
    EXPECT_EQ(tab.GetTabCount(), 1);
    EXPECT_EQ(tab.GetTabPos(&g_tabData[2]), 0);
}

TEST_F(FolderTabTest, ASelectionWithoutTheOwnersHandlerSaysSo) {
    ScopedResponder responder;
    ScriptedResponder::PushButton(1);
    FolderTab& tab = Make(1, 400, false);
    Fill(2);
    tab.SelectTabPos(1);
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(std::string(ScriptedResponder::Log()[0].text.GetStr()), "FolderTab Handle not initialized");
    EXPECT_EQ(tab.GetSelectedPos(), 1) << "and goes on";
    int calls = 0;
    tab.ChangeSelectHdl(Link([&](void*) -> long { return ++calls; }), true);
    EXPECT_EQ(calls, 1) << "called at once";
}

// The shapes drawn for each orientation: the trapezoid's wide side lies on the
// baseline, its narrow side one pixel short of the far edge.
TEST_F(FolderTabTest, TabsAreTrapezoidsOnTheBaselineOfTheirOrientation) {
    struct Case {
        int orientation;
        std::vector<Point> firstTab;   // the first tab's outline (40 long)
        Point baselineFrom, baselineTo;
    } cases[] = {
        {0, {Point(0, 15), Point(8, 1), Point(31, 1), Point(39, 15)}, Point(0, 15), Point(335, 15)},
        {1, {Point(0, 0), Point(8, 14), Point(31, 14), Point(39, 0)}, Point(0, 0), Point(335, 0)},
        {2, {Point(15, 0), Point(1, 8), Point(1, 31), Point(15, 39)}, Point(15, 0), Point(15, 335)},
        {3, {Point(0, 0), Point(14, 8), Point(14, 31), Point(0, 39)}, Point(0, 0), Point(0, 335)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        FolderTab& tab = Make(c.orientation, 400);
        Fill(2);
        tab.SelectTabPos(1);
        FolderTabStrip& strip = tab.GetStrip();
        GDIMetaFile mtf;
        mtf.Record(&strip);
        strip.Invalidate();
        strip.Update();
        mtf.Stop();
        std::vector<const MetaAction*> polygons;
        bool baseline = false;
        for (const MetaAction& a : mtf.GetActions()) {
            if (a.kind == MetaActionKind::Polygon) polygons.push_back(&a);
            if (a.kind == MetaActionKind::Line && a.point == c.baselineFrom && a.point2 == c.baselineTo)
                baseline = a.pen.GetColor() == Color(COL_BLACK);
        }
        EXPECT_TRUE(baseline) << "black baseline along the content";
        ASSERT_EQ(polygons.size(), 2u);
        // The unselected tab first in face colour, the selected one last, in front.
        EXPECT_EQ(polygons[0]->polygon.GetPoints(), c.firstTab);
        EXPECT_EQ(polygons[0]->brush.GetColor(), Color(COL_3DFACE));
        EXPECT_EQ(polygons[1]->brush.GetColor(), Color(COL_WHITE));
    }
}

}  // namespace
