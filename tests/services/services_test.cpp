/*
 * Exercises message boxes, the loader for numbered texts, the busy indicator and the modal-dialog
 * tracker without real windows. Scripted answers take the user's place, and recording hooks take
 * that of the window system. The text libraries, the title provider and the box presenter are
 * shared settings, so a test that installs one removes it again before the objects behind it are
 * gone. The parts lean on each other: a missing text is reported through a message box, and the
 * busy indicator takes its idle status text from the text libraries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tools/pointer.h"
#include "platform/tools/resmgr.h"
#include "platform/tools/scripted_responder.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/modal_tracker.h"
#include "services/text_loader.h"
#include "tests/foundation/text_table.h"

// ---------------------------------------------------------------------------
// Message boxes

TEST(MessageBoxTest, ButtonsAndDefaultFromStyle) {
    // In states, 0 means the button is absent, 1 present and 2 present as the default, so
    // defaultResult names the button marked 2. Help is there in every row and never the default.
    // The kind can overrule the style: 0x40 gives Yes and No for a query, but only OK for an info
    // box, where the style still changes the resource.
    const struct {
        int kind;
        uint16_t style;
        std::vector<int> states;   // Help, OK, Cancel, Yes, No, Retry
        int defaultResult;
        int resource;
    } cases[] = {
        {MessageBoxInfo, 0x40, {1, 2, 0, 0, 0, 0}, MessageResultOk, 8991},
        {MessageBoxInfo, 0x10, {1, 2, 0, 0, 0, 0}, MessageResultOk, 8986},
        {MessageBoxQuery, 0x40, {1, 0, 0, 2, 1, 0}, MessageResultYes, 8992},
        {MessageBoxQuery, 0x2040, {1, 0, 0, 1, 2, 0}, MessageResultNo, 8992},
        {MessageBoxQuery, 0x1080, {1, 0, 1, 2, 1, 0}, MessageResultYes, 8985},
        {MessageBoxWarning, 0x220, {1, 2, 1, 0, 0, 0}, MessageResultOk, 8987},
        {MessageBoxError, 0x20 | 0x400, {1, 1, 2, 0, 0, 0}, MessageResultCancel, 8988},
        {MessageBoxError, 0x10, {1, 2, 0, 0, 0, 0}, MessageResultOk, 8988},
        {MessageBoxPlain, 0x100, {1, 0, 1, 0, 0, 2}, MessageResultRetry, 8984},
        {MessageBoxError, 0x40, {1, 0, 0, 2, 1, 0}, MessageResultYes, 8990},
    };
    for (const auto& c : cases) {
        MessageDialog box(nullptr, c.kind, c.style, "t", "x");
        std::vector<int> states;
        // The states are collected in the order of the MessageBoxButton values, which has to match
        // the column order of the table.
        for (int b = 0; b < ButtonCount; ++b) states.push_back(box.GetButtonState(static_cast<MessageBoxButton>(b)));
        EXPECT_EQ(states, c.states) << c.kind << " " << std::hex << c.style;
        EXPECT_EQ(box.GetDefaultResult(), c.defaultResult) << c.kind << " " << std::hex << c.style;
        EXPECT_EQ(box.GetResourceId(), c.resource) << c.kind << " " << std::hex << c.style;
    }
}

TEST(MessageBoxTest, KindsTakeTheApplicationWindowTitle) {
    SetApplicationWindowProvider(nullptr, [] { return String("ZUB/C++ - model"); });
    InfoMessageBox info(nullptr, "info");
    QueryMessageBox query(nullptr, 0x40, "query");
    // An explicit title wins over the one from the provider.
    PlainMessageBox plain(nullptr, 0x10, "Own title", "plain");
    EXPECT_EQ(info.GetTitle(), String("ZUB/C++ - model"));
    // The info box was given no style, so 0x10 is the one it chooses itself.
    EXPECT_EQ(info.GetStyle(), 0x10);
    EXPECT_EQ(query.GetTitle(), String("ZUB/C++ - model"));
    EXPECT_EQ(plain.GetTitle(), String("Own title"));
    SetApplicationWindowProvider(nullptr, nullptr);
    // With the provider removed, a new box gets an empty title rather than the earlier one.
    ErrorMessageBox error(nullptr, 0x10, "error");
    EXPECT_EQ(error.GetTitle(), String());
    EXPECT_EQ(GetApplicationWindow(), nullptr);
}

TEST(MessageBoxTest, ShowMessageBoxAsksResponderThenPresenterThenDefault) {
    QueryMessageBox box(nullptr, 0x80, "Save changes?");
    box.ChangeHelpId(3105);
    {
        // The responder exists only inside this block. It has to be gone before the presenter is
        // tried, because a scripted answer comes first and the presenter would not be called.
        ScopedResponder responder;
        ScriptedResponder::PushButton(MessageResultNo);
        EXPECT_EQ(ShowMessageBox(&box), MessageResultNo);
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        EXPECT_EQ(ScriptedResponder::Log()[0].text, String("Save changes?"));
        EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3105u);
        EXPECT_EQ(ScriptedResponder::Log()[0].style, 0x80);
    }
    int shown = 0;
    // The presenter receives the very box that was passed in, and its return value becomes the
    // result. It captures the local counter by reference and is removed once it has been checked.
    SetMessageBoxPresenter([&](MessageDialog& b) {
        ++shown;
        EXPECT_EQ(&b, &box);
        return MessageResultCancel;
    });
    EXPECT_EQ(ShowMessageBox(&box), MessageResultCancel);
    EXPECT_EQ(shown, 1);
    SetMessageBoxPresenter(nullptr);
    EXPECT_EQ(ShowMessageBox(&box), MessageResultYes);   // the style's default button
    // Without a box there is nothing to ask, and the result is Cancel.
    EXPECT_EQ(ShowMessageBox(nullptr), MessageResultCancel);
}

// ---------------------------------------------------------------------------
// Text loader

namespace {

// Sets up three small libraries whose texts sit at the borders of the number ranges: up to 1433
// the first, 1434 to 9999 the second, from 10000 on the third.
class TextLoaderTest : public ::testing::Test {
protected:
    TextLoaderTest()
        : first_({{1, "first library"}, {1433, "last of the first"}}, "ZUBRES.DLL"),
          second_({{1434, "rtf1"}, {9999, "last of the second"}}, "ZUBRES1.DLL"),
          third_({{10000, "third library"}}, "ZUBRES2.DLL"),
          m1_(first_.Directory()),
          m2_(second_.Directory()),
          m3_(third_.Directory()) {
        SetTextLibraries(&m1_, &m2_, &m3_);
    }
    // The destructor body runs before the members are destroyed, so the loader lets go of the
    // managers while they still exist.
    ~TextLoaderTest() override { SetTextLibraries(nullptr, nullptr, nullptr); }

    // The tables have to be declared before the managers. Members are built in this order, so the
    // directories exist when the managers are opened on them, and they are destroyed in reverse,
    // managers first.
    TextTable first_, second_, third_;
    ResMgr m1_, m2_, m3_;
};

}  // namespace

TEST_F(TextLoaderTest, NumberChoosesTheLibrary) {
    ScopedResponder responder;   // no box expected
    EXPECT_STREQ(LoadResText(1).GetStr(), "first library");
    EXPECT_STREQ(LoadResText(1433).GetStr(), "last of the first");
    EXPECT_STREQ(LoadResText(1434).GetStr(), "rtf1");
    EXPECT_STREQ(LoadResText(9999).GetStr(), "last of the second");
    EXPECT_EQ(LoadResString(10000), String("third library"));
    // A missing text would have asked a box, so the empty log shows that all five numbers were
    // found.
    EXPECT_TRUE(ScriptedResponder::Log().empty());
}

// The message names the library that the number belongs to, so 2128 is looked for in the second
// one. A number of the first library gets help id 3188, the other two get 3187.
TEST_F(TextLoaderTest, MissingTextShowsInfoBoxAndGivesEmpty) {
    const struct {
        long number;
        const char* message;
        uint32_t helpId;
    } cases[] = {
        {2128, "ZUBRES1.DLL: String not found, ID=2128", 3187},
        {1000, "ZUBRES.DLL: String not found, ID=1000", 3188},
        {12345, "ZUBRES2.DLL: String not found, ID=12345", 3187},
    };
    SetApplicationWindowProvider(nullptr, [] { return String("ZUB/C++"); });
    for (const auto& c : cases) {
        // A new responder for each case keeps the log to a single entry, which the checks below
        // read at index 0.
        ScopedResponder responder;
        ScriptedResponder::PushButton(MessageResultOk);
        ResMgr* before = Resource::GetResManager();
        StringI text = LoadResText(c.number);
        EXPECT_STREQ(text.GetStr(), "") << c.number;
        // The current manager must also be put back when the text is not found.
        EXPECT_EQ(Resource::GetResManager(), before) << c.number;
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u) << c.number;
        const AskedDialog& box = ScriptedResponder::Log()[0];
        EXPECT_EQ(box.text, String(c.message));
        EXPECT_EQ(box.helpId, c.helpId);
        EXPECT_EQ(box.title, String("ZUB/C++"));
    }
    SetApplicationWindowProvider(nullptr, nullptr);
}

TEST_F(TextLoaderTest, CurrentManagerIsRestoredAndUsedWhileLoading) {
    // This manager reads the first library, which has no text 1434. "rtf1" can therefore only come
    // from the second library, although the other manager is the current one at the time of the
    // call.
    ResMgr other(first_.Directory());
    Resource::SetResManager(&other);
    EXPECT_STREQ(LoadResText(1434).GetStr(), "rtf1");
    EXPECT_EQ(Resource::GetResManager(), &other);
    // The local manager is about to be destroyed and must not stay the current one.
    Resource::SetResManager(nullptr);
}

TEST(TextLoaderLibraryTest, DeliveredSecondLibrary) {
    // The library built beside the test programs, when it is there.
    ResMgr second("zubres1.dll");
    // The skip comes before the library is handed to the loader, so nothing has to be undone when
    // the test ends here.
    if (!second.IsLoaded()) GTEST_SKIP() << "libzubres1.so not built";
    SetTextLibraries(nullptr, &second, nullptr);
    EXPECT_STREQ(LoadResText(1434).GetStr(), "rtf1");
    EXPECT_EQ(LoadResString(2082), String("Ready"));
    SetTextLibraries(nullptr, nullptr, nullptr);
}

// ---------------------------------------------------------------------------
// Busy indicator

namespace {

// Keeps only the latest value of the wait state and the texts, but logs window and progress box
// calls in sequence, so that tests can check their order as well.
class RecordingHooks : public BusyIndicatorHooks {
public:
    void SetWaitState(bool on) override { wait = on; }
    bool GetWaitState() const override { return wait; }
    void EnableWindow(Window* window, bool enable) override {
        // A null window is logged as "none", which keeps a call without a window distinguishable.
        events.push_back(std::string(enable ? "enable " : "disable ") + (window ? "window" : "none"));
    }
    void ShowStatusText(const String& text) override { status = text.Std(); }
    void OpenProgressBox(const String& title, bool showCancel) override {
        events.push_back("open " + title.Std() + (showCancel ? " with cancel" : ""));
    }
    void SetProgressTitle(const String& text) override { progressTitle = text.Std(); }
    void SetProgressStatus(const String& text) override { progressStatus = text.Std(); }
    void CloseProgressBox() override { events.push_back("close"); }
    void Reschedule() override { ++reschedules; }

    bool wait = false;
    std::string status, progressTitle, progressStatus;
    std::vector<std::string> events;
    int reschedules = 0;
};

// The hooks only compare the pointer with null, so any address other than zero is logged as
// "window".
Window* FakeWindow() { return reinterpret_cast<Window*>(0x1000); }   // never dereferenced

}  // namespace

TEST(BusyIndicatorTest, PhaseWithStatusBar) {
    // End shows text 2082 in the status bar, so the second library has to be in place before the
    // phase ends.
    TextTable second({{2082, "Ready"}});
    ResMgr m2(second.Directory());
    SetTextLibraries(nullptr, &m2, nullptr);
    RecordingHooks hooks;
    BusyIndicator busy;
    busy.SetHooks(&hooks);

    busy.Reschedule();
    // Waiting alone is not a phase, so Reschedule stays without effect between BeginWait and
    // EndWait too.
    busy.BeginWait();
    busy.Reschedule();
    EXPECT_EQ(hooks.reschedules, 0);   // outside a phase nothing is processed
    busy.EndWait();

    // Without a progress box the window is disabled, waiting is switched on and the title goes to
    // the status bar.
    busy.Begin(FakeWindow(), "Loading", false, nullptr);
    EXPECT_TRUE(busy.IsBusy());
    EXPECT_TRUE(busy.IsWaiting());
    EXPECT_TRUE(hooks.wait);
    EXPECT_EQ(hooks.status, "Loading");
    // The formatted text is put behind the title with three blanks between them; a null format
    // brings back the title alone.
    busy.SetStatusText("class %d of %d", 3, 10);
    EXPECT_EQ(hooks.status, "Loading   class 3 of 10");
    busy.SetStatusText(nullptr);
    EXPECT_EQ(hooks.status, "Loading");
    busy.Reschedule();
    EXPECT_EQ(hooks.reschedules, 1);
    busy.End();
    EXPECT_FALSE(busy.IsBusy());
    EXPECT_FALSE(busy.IsWaiting());
    EXPECT_FALSE(hooks.wait);
    EXPECT_EQ(hooks.status, "Ready");
    // The window is enabled again by End, and no progress box was opened or closed.
    EXPECT_EQ(hooks.events, (std::vector<std::string>{"disable window", "enable window"}));
    SetTextLibraries(nullptr, nullptr, nullptr);
}

TEST(BusyIndicatorTest, ProgressBoxWithAbortFlag) {
    TextTable second({{2082, "Ready"}});
    ResMgr m2(second.Directory());
    SetTextLibraries(nullptr, &m2, nullptr);
    RecordingHooks hooks;
    BusyIndicator busy;
    busy.SetHooks(&hooks);
    // The 7 shows that Begin clears the flag itself; a value left from earlier would otherwise
    // look like an abort.
    uint8_t abort = 7;
    busy.Begin(nullptr, "Printing", true, &abort);
    EXPECT_EQ(abort, 0);
    EXPECT_TRUE(busy.CanAbort());
    EXPECT_EQ(hooks.events[0], "open Printing with cancel");
    EXPECT_EQ(hooks.progressTitle, "Printing");
    busy.SetStatusText("page %d", 2);
    // The box shows title and status separately, so the status is not preceded by the title as it
    // is in the status bar.
    EXPECT_EQ(hooks.progressStatus, "page 2");
    busy.Abort();
    EXPECT_EQ(abort, 1);
    busy.End();
    EXPECT_EQ(hooks.events.back(), "close");
    EXPECT_FALSE(busy.HasProgressBox());

    busy.Begin(nullptr, "No flag", true, nullptr);
    // A cancel button needs a flag to report through. Without one the box opens without the
    // button, even though a progress box was asked for.
    EXPECT_FALSE(busy.CanAbort());
    EXPECT_EQ(hooks.events.back(), "open No flag");
    busy.Abort();   // no flag: nothing to set
    // A new phase while the box is still shown ends the old one first.
    busy.Begin(FakeWindow(), "Second", false, nullptr);
    EXPECT_EQ(hooks.events.back(), "disable window");
    EXPECT_EQ(hooks.events[hooks.events.size() - 2], "close");
    EXPECT_EQ(busy.GetTitle(), String("Second"));
    // The old phase gave back its wait when it was ended, otherwise the nesting would be 2 here
    // and a single End would leave the indicator waiting.
    EXPECT_EQ(busy.GetWaitNesting(), 1u);
    busy.End();
    EXPECT_EQ(hooks.status, "Ready");
    SetTextLibraries(nullptr, nullptr, nullptr);
}

// No hooks are set, so this checks that the indicator keeps its own state and does not rely on a
// window system to hold it.
TEST(BusyIndicatorTest, HeadlessKeepsStateAndCutsLongStatus) {
    BusyIndicator busy;
    busy.Begin(nullptr, "Title", false, nullptr);
    std::string longText(300, 'x');
    busy.SetStatusText("%s", longText.c_str());
    // The limit applies to the formatted text only: 199 of the 300 characters remain, and title
    // and blanks come on top, 5 + 3 + 199 = 207 in all.
    EXPECT_EQ(busy.GetStatusLine(), String("Title   " + std::string(199, 'x')));
    busy.SetTitleText("New %s", "title");
    EXPECT_EQ(busy.GetTitle(), String("New title"));
    busy.End();
    EXPECT_FALSE(busy.IsBusy());
    EXPECT_EQ(busy.GetWaitNesting(), 0u);
}

TEST(BusyIndicatorTest, NestedAndSuspendedWait) {
    RecordingHooks hooks;
    BusyIndicator busy;
    busy.SetHooks(&hooks);
    busy.BeginWait();
    busy.BeginWait();
    busy.EndWait();
    // Two begins and one end leave a nesting of 1, so the wait state stays on until the matching
    // second end.
    EXPECT_TRUE(busy.IsWaiting());
    EXPECT_TRUE(hooks.wait);
    // Suspending switches the wait state off for the windows without using up a nesting level:
    // after ResumeWait one EndWait is still needed, and it is enough.
    busy.SuspendWait();
    EXPECT_FALSE(hooks.wait);
    busy.ResumeWait();
    EXPECT_TRUE(hooks.wait);
    busy.EndWait();
    EXPECT_FALSE(busy.IsWaiting());
    EXPECT_FALSE(hooks.wait);
    busy.EndWait();   // one too many: stays off
    EXPECT_EQ(busy.GetWaitNesting(), 0u);
    // The surplus EndWait must not be remembered, or this BeginWait would only make up for it and
    // leave the wait state off.
    busy.BeginWait();
    EXPECT_TRUE(hooks.wait);
    busy.EndWait();
}

TEST(BusyIndicatorTest, PointerIsRememberedAndHandedToTheWindows) {
    // Adds the pointer to the recorded state; the other recording hooks leave that call to the
    // base class.
    struct PointerHooks : RecordingHooks {
        void SetPointer(const Pointer& pointer) override { last = pointer; }
        Pointer last;
    } hooks;
    BusyIndicator busy;
    busy.SetHooks(&hooks);
    busy.SetPointer(Pointer(POINTER_CROSS));
    EXPECT_EQ(busy.GetPointer(), Pointer(POINTER_CROSS));
    EXPECT_EQ(hooks.last, Pointer(POINTER_CROSS));
    // Resetting passes the arrow to the hooks as well, so the windows do not keep the cross.
    busy.ResetPointer();
    EXPECT_EQ(hooks.last, Pointer(POINTER_ARROW));
}

// ---------------------------------------------------------------------------
// Modal-dialog tracker

TEST(ModalDialogTrackerTest, CountsNestingAndRecordsTheOutermostDialog) {
    // The outermost dialog is the one entered at nesting 0. Entering inner raises the nesting to 2
    // but keeps outer, leaving inner brings it back to 1, and only the last Leave clears the
    // record.
    ModalDialogTracker tracker;
    auto* outer = reinterpret_cast<Window*>(0x100);   // never dereferenced
    auto* inner = reinterpret_cast<Window*>(0x200);
    EXPECT_FALSE(tracker.IsActive());
    tracker.Enter(outer);
    tracker.Enter(inner);
    EXPECT_TRUE(tracker.IsActive());
    EXPECT_EQ(tracker.GetNesting(), 2u);
    EXPECT_EQ(tracker.GetOutermost(), outer);
    tracker.Leave(inner);
    EXPECT_TRUE(tracker.IsActive()) << "active until the outer dialog leaves";
    tracker.Leave(outer);
    EXPECT_FALSE(tracker.IsActive());
    EXPECT_EQ(tracker.GetNesting(), 0u);
    EXPECT_EQ(tracker.GetOutermost(), nullptr);
}

TEST(ModalDialogTrackerDeathTest, LeavingWithAnotherDialogStopsTheProgram) {
    auto* a = reinterpret_cast<Window*>(0x100);
    auto* b = reinterpret_cast<Window*>(0x200);
    // The statement runs in a child process, so the test program survives the stop. The tracker is
    // created inside it for that reason, and the text is matched against the child's error output.
    // Here a is the only dialog entered, and b tries to leave.
    EXPECT_DEATH(
        {
            ModalDialogTracker tracker;
            tracker.Enter(a);
            tracker.Leave(b);
        },
        "ZUB2ED, line 391");
    // Leaving when no dialog has been entered stops the program with the same message, so the
    // nesting cannot drop below zero.
    EXPECT_DEATH(
        {
            ModalDialogTracker tracker;
            tracker.Leave(a);
        },
        "ZUB2ED, line 391");
}

