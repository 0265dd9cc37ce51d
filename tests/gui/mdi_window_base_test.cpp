/*
 * Tests how an MDI child window works with its frame: it has a tab from construction to
 * destruction, a close is carried out later by the event loop, and the last size is kept per
 * window kind in the settings. TestWin is a bare window whose kind the test chooses; ResourceWin
 * is built with its controls from a resource. The fixture holds the frame and services and reads
 * tab labels and stored keys back as strings. Each test creates its Config before the windows that
 * get a pointer to it, so the Config outlives them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "control_test_support.h"
#include "gui/main_work_window.h"
#include "gui/mdi_window_base.h"
#include "gui/drag_outline_list.h"
#include "gui_test_app.h"
#include "platform/gui/button.h"
#include "platform/gui/dialog_resource.h"
#include "platform/gui/fixed.h"
#include "platform/tools/config.h"
#include "platform/tools/resmgr.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace {

class TestWin : public MdiWindowBase {
public:
    // Only the pointer to the kind is kept, so the string must outlive the window; the tests pass
    // literals.
    TestWin(MainWorkWindow* frame, Config* settings, const char* kind)
        : MdiWindowBase(frame, settings, WB_STDWORK), kind_(kind) {}
    bool ExecuteCommand(uint16_t) override { return false; }
    const char* GetKindName() override { return kind_; }

private:
    const char* kind_;
};

// A window class built from the class window's resource, its controls as members.
class ResourceWin : public MdiWindowBase {
public:
    ResourceWin(MainWorkWindow* frame, Config* settings)
        : MdiWindowBase(frame, settings, ResId(8946, RSC_MDIWINDOW)),
          declaration(this, ResId(1)),
          templ(this, ResId(537)),
          name(this, ResId(508)),
          library(this, ResId(8940)),
          persistent(this, ResId(8941)),
          ownSlots(this, ResId(482)),
          showImplementation(this, ResId(8942)),
          close(this, ResId(2)),
          more(this, ResId(492)),
          info(this, ResId(8834)),
          help(this, ResId(324)),
          slotList(this, ResId(485)),
          toolArea(this, ResId(8944)) {
        // By now the base has loaded the resource and the controls are attached. InitSize comes
        // last so that a size stored for the kind replaces the resource's size; with nothing
        // stored the resource's size stays.
        toolArea.Hide();
        InitSize("ClassWin");
    }
    bool ExecuteCommand(uint16_t) override { return false; }
    // Must match the name given to InitSize above, since the kind forms the keys: "ClassWin" gives
    // ClassWinDX and ClassWinDY.
    const char* GetKindName() override { return "ClassWin"; }

    // The controls are constructed in this declaration order, after the base, whatever the order
    // of the initialiser list; keep the two the same.
    GroupBox declaration;
    FixedText templ, name, library, persistent;
    CheckBox ownSlots, showImplementation;
    CancelButton close;
    PushButton more, info;
    HelpButton help;
    DragOutlineList slotList;
    Window toolArea;
};

class MdiWindowBaseTest : public testing::Test {
protected:
    void SetUp() override {
        App().Reset();
        services_.OpenTextLibraries();
        frame_.SetSizePixel(Size(600, 400));
        frame_.Show();
        Pump(1);
    }
    // Runs before the fixture's members are destroyed, so a deletion still pending from a Close
    // happens while the frame and services exist.
    void TearDown() override { Pump(); }

    // Joins the tab labels with "|" and marks a selected tab with "*", as in "1 Class A*|2
    // Browser". The leading number is part of the label itself and is not added here.
    std::string Labels() {
        std::string s;
        FolderTabStrip& strip = frame_.GetTabBar().GetStrip();
        for (uint16_t i = 0; i < strip.GetTabCount(); ++i)
            s += std::string(i ? "|" : "") + strip.GetTab(i)->GetLabel().GetStr() + (strip.GetTab(i)->IsSelected() ? "*" : "");
        return s;
    }
    // The settings file with these lines, read afresh.
    std::unique_ptr<Config> Settings(const std::string& lines) {
        // Each call overwrites the same file in the test's directory.
        const std::string path = (dir_ / "zub.ini").string();
        // The stream is a temporary that is closed at the end of this statement, so the lines are
        // on disk before Config opens the file. Binary mode leaves the "\r\n" line ends as
        // written.
        std::ofstream(path, std::ios::binary) << "[MDIWinSizes]\r\n" << lines;
        return std::make_unique<Config>(String(path.c_str()));
    }
    // Returns "" for a key that is not stored, and leaves the Config switched to this group.
    static std::string Key(Config& c, const char* key) {
        c.SetGroup(String("MDIWinSizes"));
        return c.ReadKey(String(key)).GetStr();
    }

    // The order of these members matters: the paths of services_ are made from dir_, and
    // destruction runs in reverse, so the frame goes first and the directory last.
    testsupport::TempDir dir_;
    ZubAppServices services_{String((dir_ / "u.ini").string()), String((dir_ / "zubsys.ini").string()),
                             String((dir_ / "users.zub").string())};
    MainWorkWindow frame_{nullptr, WB_STDWORK};
};

TEST_F(MdiWindowBaseTest, EachWindowHasATabForItsLifetime) {
    auto settings = Settings("");
    auto a = std::make_unique<TestWin>(&frame_, settings.get(), "ClassWin");
    a->SetText(String("Class A"));
    auto b = std::make_unique<TestWin>(&frame_, settings.get(), "BrowseWin");
    b->SetText(String("Browser"));
    // The tabs come with construction, without a Show, and none is selected until its window is
    // activated.
    EXPECT_EQ(Labels(), "1 Class A|2 Browser");
    a->Activate();
    EXPECT_EQ(Labels(), "1 Class A*|2 Browser");
    b->SetText(String("Browser: model.zub"));   // renamed in place
    EXPECT_EQ(Labels(), "1 Class A*|2 Browser: model.zub");
    a->SetText(String("Class B"));               // the selected tab stays selected
    EXPECT_EQ(Labels(), "1 Class B*|2 Browser: model.zub");
    a->Deactivate();
    b->Activate();
    b->Deactivate();
    EXPECT_EQ(Labels(), "1 Class B|2 Browser: model.zub") << "no tab selected";
    a.reset();
    EXPECT_EQ(Labels(), "1 Browser: model.zub") << "numbered again from the first";
    {
        TestWin never(&frame_, settings.get(), "QueryWin");   // never shown
        // The count of 2 is the remaining browser window plus this one; leaving the block destroys
        // it and takes its tab away.
        EXPECT_EQ(frame_.GetTabBar().GetTabCount(), 2);
    }
    EXPECT_EQ(frame_.GetTabBar().GetTabCount(), 1);
}

TEST_F(MdiWindowBaseTest, AClosedWindowIsDeletedOnceLater) {
    auto settings = Settings("");
    // Allocated with new because Close leads to a deletion of the window by the event loop; a
    // window on the stack would be destroyed twice.
    auto* closed = new TestWin(&frame_, settings.get(), "ClassWin");
    closed->Show();
    EXPECT_TRUE(closed->Close());
    EXPECT_EQ(frame_.GetTabBar().GetTabCount(), 1) << "not at once";
    Pump();
    EXPECT_EQ(frame_.GetTabBar().GetTabCount(), 0);
    // Deleted by its owner while the deletion is pending: the event finds nothing.
    auto* owned = new TestWin(&frame_, settings.get(), "ClassWin");
    owned->Close();
    delete owned;
    // Runs the event loop after the delete on purpose: if the request from Close still reached the
    // window, it would be deleted a second time.
    Pump();
    EXPECT_EQ(frame_.GetTabBar().GetTabCount(), 0);
}

TEST_F(MdiWindowBaseTest, SelectingATabBringsItsWindowUp) {
    auto settings = Settings("");
    TestWin a(&frame_, settings.get(), "ClassWin");
    TestWin b(&frame_, settings.get(), "ClassWin");
    a.Show();
    b.Show();
    Pump(1);
    frame_.GetTabBar().SelectTab(&a);
    Pump(1);
    EXPECT_TRUE(a.IsMDIActivate());
    // Positions count from 0 while the labels count from 1, so position 1 is the second tab, that
    // of b.
    frame_.GetTabBar().SelectTabPos(1);
    Pump(1);
    EXPECT_TRUE(b.IsMDIActivate());
}

TEST_F(MdiWindowBaseTest, TheLastSizeOfAKindIsStoredAndRestored) {
    // The restored size is not written back (its height keeps its leading zero).
    auto settings = Settings("ClassWinDX=300\r\nClassWinDY=0200\r\nQueryWinDX=333\r\n");
    TestWin a(&frame_, settings.get(), "ClassWin");
    // TestWin does not restore its size in its constructor, so the test calls InitSize itself,
    // before the window is shown.
    a.InitSize();
    a.Show();
    Pump(1);
    EXPECT_EQ(a.GetSizePixel(), Size(300, 200));
    EXPECT_EQ(a.GetRememberedSize(), Size(300, 200));
    EXPECT_EQ(Key(*settings, "ClassWinDY"), "0200");
    // The first resize of the user's is written.
    a.SetSizePixel(Size(320, 210));
    Pump(1);
    EXPECT_EQ(Key(*settings, "ClassWinDX"), "320");
    EXPECT_EQ(Key(*settings, "ClassWinDY"), "210");

    // Two windows of a kind share the keys: the one resized last wins.
    TestWin b(&frame_, settings.get(), "ClassWin");
    b.InitSize();
    b.Show();
    Pump(1);
    // b opens at the size a has just stored, not at the 300 x 200 the file began with.
    EXPECT_EQ(b.GetSizePixel(), Size(320, 210));
    b.SetSizePixel(Size(350, 230));
    Pump(1);
    a.SetSizePixel(Size(310, 205));
    Pump(1);
    // b stored 350 and then a stored 310, so the later resize counts, not the later window.
    EXPECT_EQ(Key(*settings, "ClassWinDX"), "310");

    // A minimised window writes nothing.
    a.Minimize();
    Pump(1);
    EXPECT_TRUE(a.IsMinimized());
    EXPECT_EQ(Key(*settings, "ClassWinDX"), "310");
    EXPECT_EQ(Key(*settings, "ClassWinDY"), "205");

    // Only a width stored: the window keeps the size its class gave it.
    TestWin q(&frame_, settings.get(), "QueryWin");
    // Set before InitSize to give a known size to keep. With QueryWinDX=333 but no QueryWinDY, the
    // width is not applied alone, which would give 333 x 170.
    q.SetSizePixel(Size(260, 170));
    q.InitSize();
    EXPECT_EQ(q.GetSizePixel(), Size(260, 170));

    // Hidden and shown again at the remembered size.
    b.RememberSize();
    b.Hide();
    // This resize of the hidden window must not replace the remembered 350 x 230, or RecallSize
    // would bring back 100 x 100.
    b.SetSizePixel(Size(100, 100));
    b.RecallSize();
    EXPECT_EQ(b.GetSizePixel(), Size(350, 230));
}

TEST_F(MdiWindowBaseTest, AWindowBuiltFromItsResource) {
    auto settings = Settings("");
    auto* w = new ResourceWin(&frame_, settings.get());
    // A member that finds no control of its id is recorded here as an exception; stop then, as the
    // checks below use the controls.
    ASSERT_TRUE(App().exceptions.empty());
    EXPECT_EQ(Labels(), "1 Slots of class") << "the tab shows the resource's title";
    EXPECT_EQ(w->GetStyle(), 260u);
    EXPECT_EQ(w->GetHelpId(), 93u);
    EXPECT_EQ(w->GetOutputSizePixel(), DialogUnitsToPixel(Size(260, 170)));

    // Holds each control by its Window base, so that one loop can check controls of different
    // classes.
    struct Case {
        Window* control;
        uint16_t id;
        const char* kind;
        const char* text;
        Point pos;   // dialog units
    };
    const Case cases[] = {
        {&w->declaration, 1, "GroupBox", "Declaration...", Point(4, 2)},
        {&w->templ, 537, "FixedText", "", Point(10, 12)},
        {&w->name, 508, "FixedText", "", Point(10, 22)},
        {&w->library, 8940, "FixedText", "", Point(10, 32)},
        {&w->persistent, 8941, "FixedText", "", Point(10, 42)},
        {&w->ownSlots, 482, "CheckBox", "Own slots", Point(4, 62)},
        {&w->showImplementation, 8942, "CheckBox", "Show implementation", Point(90, 62)},
        {&w->close, 2, "CancelButton", "Close", Point(206, 76)},
        {&w->more, 492, "PushButton", "More...", Point(206, 94)},
        {&w->info, 8834, "PushButton", "Info...", Point(206, 112)},
        {&w->help, 324, "HelpButton", "Help", Point(206, 130)},
        {&w->slotList, 485, "DragOutlineList", "", Point(4, 76)},
        {&w->toolArea, 8944, "Window", "", Point(206, 152)},
    };
    for (const Case& c : cases) {
        // Adds the control's id to a failure message, as every pass of the loop reports the same
        // source lines.
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.control->GetResId(), c.id);
        EXPECT_STREQ(GetControlKindName(c.control), c.kind);
        EXPECT_EQ(c.control->GetText(), String(c.text));
        EXPECT_EQ(c.control->GetPosPixel(), DialogUnitsToPixel(c.pos));
    }
    EXPECT_EQ(w->slotList.GetSizePixel(), DialogUnitsToPixel(Size(196, 90)));
    // Hidden by the constructor of ResourceWin.
    EXPECT_FALSE(w->toolArea.IsVisible());

    // The Close button closes the window later; its tab goes with it.
    w->Show();
    Pump(1);
    w->close.Click();
    // The tab is still there because the deletion waits for the event loop. The button is a member
    // of the window, so deleting at once would destroy it during its own click. After the Pump
    // below, w must not be used.
    EXPECT_EQ(frame_.GetTabBar().GetTabCount(), 1);
    Pump();
    EXPECT_EQ(frame_.GetTabBar().GetTabCount(), 0);
}

TEST_F(MdiWindowBaseTest, AResourceWindowKeepsItsSizePerKind) {
    // Nothing stored: the resource's size stays and is written on the first resize.
    auto settings = Settings("QueryWinDX=333\r\nQueryWinDY=222\r\n");
    // Only QueryWin sizes are stored, so InitSize finds nothing for the ClassWin kind.
    ResourceWin first(&frame_, settings.get());
    first.Show();
    Pump(1);
    EXPECT_EQ(first.GetOutputSizePixel(), DialogUnitsToPixel(Size(260, 170)));
    EXPECT_EQ(Key(*settings, "ClassWinDX"), "") << "the restored size is not written back";
    first.SetSizePixel(Size(520, 380));
    Pump(1);
    EXPECT_EQ(Key(*settings, "ClassWinDX"), "520");
    EXPECT_EQ(Key(*settings, "ClassWinDY"), "380");

    // The next window of the kind opens at that size, not the resource's.
    ResourceWin second(&frame_, settings.get());
    // No Show or Pump is needed, since the constructor restores the size. The first window is
    // still open, so the size was stored by its resize and not by closing it.
    EXPECT_EQ(second.GetSizePixel(), Size(520, 380));
    EXPECT_EQ(second.GetRememberedSize(), Size(520, 380));
    // Storing a ClassWin size leaves the keys of the other kind alone.
    EXPECT_EQ(Key(*settings, "QueryWinDX"), "333");
}

}  // namespace
