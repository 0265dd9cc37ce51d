/*
 * Drives the application object that App() returns through its event loop, start-up, error exit,
 * wait cursor, font and help requests. The tests hang a lambda on one of its hooks or read its
 * state and the toolkit's, then compare the outcome. That object outlives a test, so the fixture
 * resets it before and after, and a test that swaps the font or the help object puts the old one
 * back itself. Posted events and quit requests wait until a loop takes them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/gui/timer.h"

namespace {

class AppTest : public testing::Test {
protected:
    void SetUp() override { App().Reset(); }
    void TearDown() override {
        App().Reset();
        // The exception test's handler captures a local vector by reference, so it must be gone
        // before a later abort could reach it.
        Application::SetAbortHandler(nullptr);
    }
};

TEST_F(AppTest, UserEventsArriveInPostingOrderWithTheirData) {
    std::vector<std::pair<uint32_t, void*>> seen;
    App().onUserEvent = [&](uint32_t id, void* data) { seen.emplace_back(id, data); };
    int a = 0, b = 0;
    App().PostUserEvent(2, &a);
    App().PostUserEvent(3, &b);
    EXPECT_TRUE(seen.empty()) << "posting must not deliver at once";
    App().Reschedule();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(uint32_t(2), static_cast<void*>(&a)));
    EXPECT_EQ(seen[1], std::make_pair(uint32_t(3), static_cast<void*>(&b)));
}

TEST_F(AppTest, ExecuteRunsUntilQuitFromAUserEvent) {
    int events = 0;
    App().onUserEvent = [&](uint32_t id, void*) {
        ++events;
        // Event 1 posts 9 from inside its own handler, so the running loop must also deliver what
        // is posted during dispatch; 9 then quits, giving a count of 2.
        if (id == 1) App().PostUserEvent(9);
        if (id == 9) App().Quit();
    };
    App().PostUserEvent(1);
    App().Execute();
    EXPECT_EQ(events, 2);
    EXPECT_FALSE(App().IsInExecute());
}

TEST_F(AppTest, QuitBeforeExecuteEndsTheNextLoopAtOnce) {
    std::vector<uint32_t> seen;
    App().onUserEvent = [&](uint32_t id, void*) {
        seen.push_back(id);
        if (id == 2) App().Quit();
    };
    // With no loop running the request stays pending. The next Execute uses it up and returns
    // before delivering event 1, which remains queued.
    App().Quit();
    EXPECT_TRUE(App().IsQuitRequested());
    App().PostUserEvent(1);
    App().Execute();
    EXPECT_TRUE(seen.empty()) << "the loop did not run";
    EXPECT_FALSE(App().IsInExecute());
    EXPECT_FALSE(App().IsQuitRequested()) << "the request is used up";

    // The next Execute runs until its own Quit.
    App().PostUserEvent(2);
    App().Execute();
    // Event 1 outlived the skipped loop, so this Execute delivers 1 and then 2, whose handler
    // quits.
    EXPECT_EQ(seen, (std::vector<uint32_t>{1, 2}));
}

TEST_F(AppTest, ExceptionEndsWithTheTextOfItsKind) {
    const struct {
        short kind;
        const char* text;
    } cases[] = {
        {EXC_RSCNOTLOADED, "Resource not loaded. Check if ZUB is installed properly."},
        {EXC_SYSOBJNOTCREATED, "System object not created. Check your system resources."},
        {EXC_SYSTEM, "System error. Unexpected error condition."},
        {EXC_USER, "User exception. ZUB has been terminated externally."},
        {0x777, "User exception. ZUB has been terminated externally."},
    };
    std::vector<String> aborted;
    Application::SetAbortHandler([&](const String& text) { aborted.push_back(text); });
    for (const auto& c : cases) {
        // The qualified name runs the base class version even if the object's own class overrides
        // it. With a handler set the call returns, so the loop can go on; the last row shows an
        // unlisted kind getting the EXC_USER text.
        App().Application::Exception(c.kind);
        ASSERT_FALSE(aborted.empty());
        EXPECT_EQ(aborted.back(), String(c.text)) << "kind " << c.kind;
    }
}

TEST(AppDeathTest, AbortEndsTheProgramWithTheText) {
    // This style runs the test binary again for the child process instead of going on from a bare
    // fork, which matters once the process has threads.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(App().Abort("System error. Unexpected error condition."), testing::ExitedWithCode(1),
                "System error. Unexpected error condition.");
}

TEST_F(AppTest, StartHandsAtMostFortyArgumentsToMain) {
    std::vector<std::string> args = {"/opt/zub/modeler"};
    for (int i = 1; i <= 45; ++i) args.push_back("f" + std::to_string(i));
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must be complete first: growing it later
    // could move them.
    for (auto& s : args) argv.push_back(s.data());
    std::vector<std::string> got;
    App().onMain = [&](int argc, char** av) {
        for (int i = 0; i < argc; ++i) got.push_back(av[i]);
    };
    Application::Start(static_cast<int>(argv.size()), argv.data());
    // 46 arguments go in. Places 0 to 38 take the path and f1 to f38, and the last place takes f39
    // to f45 joined by blanks.
    ASSERT_EQ(got.size(), 40u);
    EXPECT_EQ(got[0], "/opt/zub/modeler");
    EXPECT_EQ(got[38], "f38");
    EXPECT_EQ(got[39], "f39 f40 f41 f42 f43 f44 f45");
}

TEST_F(AppTest, StartKeepsArgumentsWithBlanksWhole) {
    std::string a0 = "modeler", a1 = "my project.zub";
    char* argv[] = {a0.data(), a1.data()};
    std::vector<std::string> got;
    App().onMain = [&](int argc, char** av) {
        for (int i = 0; i < argc; ++i) got.push_back(av[i]);
    };
    Application::Start(2, argv);
    EXPECT_EQ(got, (std::vector<std::string>{"modeler", "my project.zub"}));
}

TEST_F(AppTest, WaitStateNests) {
    EXPECT_FALSE(App().IsWait());
    App().Wait(true);
    App().Wait(true);
    App().Wait(false);
    EXPECT_TRUE(App().IsWait());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    App().Wait(false);
    EXPECT_FALSE(App().IsWait());
    // Qt returns null here when no override cursor is left, so the outer Wait(false) has really
    // taken it off.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    App().Wait(false);   // one too many stays off
    EXPECT_FALSE(App().IsWait());
}

TEST_F(AppTest, AppFontBecomesTheToolkitFont) {
    const Font saved = App().GetAppFont();
    Font f("MS Sans Serif", Size(0, 8));
    f.ChangeFamily(FAMILY_SWISS);
    f.ChangePitch(PITCH_VARIABLE);
    f.ChangeWeight(WEIGHT_BOLD);
    App().ChangeAppFont(f);
    EXPECT_EQ(App().GetAppFont(), f);   // the numbers stay as given
    EXPECT_EQ(QApplication::font().pointSize(), 8);
    EXPECT_TRUE(QApplication::font().bold());
    // The EXPECT checks above do not leave the test when they fail, so the old font comes back in
    // that case too.
    App().ChangeAppFont(saved);
}

TEST_F(AppTest, HelpObjectCanBeReplaced) {
    struct RecordingHelp : Help {
        std::vector<uint32_t> ids;
        bool Start(uint32_t id) override {
            ids.push_back(id);
            return true;
        }
    } help;
    Help* old = App().ChangeHelp(&help);
    Window w(nullptr);
    w.ChangeHelpId(84);
    w.RequestHelp(HelpEvent(Point(), HELPMODE_CONTEXT));
    // The replacement lives on this test's stack, so the old object must be back before the test
    // returns.
    App().ChangeHelp(old);
    EXPECT_EQ(help.ids, std::vector<uint32_t>{84});
}

TEST_F(AppTest, HelpRequestWithoutIdGoesToTheParent) {
    Help* help = App().GetHelp();
    // The help object may have counted earlier requests, so the test compares against a starting
    // count.
    const uint32_t before = help->GetRequestCount();
    Window parent(nullptr);
    parent.ChangeHelpId(17);
    Window child(&parent);
    child.RequestHelp(HelpEvent(Point(), HELPMODE_CONTEXT));
    // The child has no id of its own; passing the request up to the parent's 17 still counts as
    // one request.
    EXPECT_EQ(help->GetRequestCount(), before + 1);
    EXPECT_EQ(help->GetLastHelpId(), 17u);
}

}  // namespace
