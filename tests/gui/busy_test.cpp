/*
 * Exercises a busy indicator together with its GUI hooks: phases, the wait pointer, the progress
 * box, the abort flag and the mouse pointer. Calls go into the fixture's own `busy_`, and the
 * hooks carry them out on the application, the windows and the box. Status bar texts come back
 * through a handler into `status`, so a test can compare the whole sequence of texts and not just
 * the last. Each test starts and ends with a reset application. The last test drives the
 * application-wide indicator instead of the fixture's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_services.h"
#include "gui/modeless_dialog.h"
#include "gui/progress_dialog.h"
#include "gui_test_app.h"
#include "platform/gui/application.h"
#include "platform/tools/resmgr.h"
#include "services/busy_indicator.h"
#include "services/text_loader.h"
#include "tests/foundation/text_table.h"

namespace {

class BusyTest : public testing::Test {
protected:
    // Text 2082 is the one the tests see in the status bar after a phase ends. `library_` reads
    // from the directory of `texts_`, so the table has to exist first.
    BusyTest() : texts_({{2082, "Ready"}}, "ZUBRES1.DLL"), library_(texts_.Directory()) {}
    void SetUp() override {
        App().Reset();
        SetTextLibraries(nullptr, &library_, nullptr);
        SetStatusTextHandler([this](const String& text) { status.push_back(text.Std()); });
        busy_.SetHooks(&hooks_);
    }
    // The handler captures `this` and the library belongs to the fixture, so both are taken out
    // before the members die. Pump comes after that, so late events can no longer write to
    // `status`.
    void TearDown() override {
        busy_.SetHooks(nullptr);
        SetStatusTextHandler(nullptr);
        SetTextLibraries(nullptr, nullptr, nullptr);
        Pump();
        App().Reset();
    }

    TextTable texts_;
    ResMgr library_;
    BusyIndicator busy_;
    // Holds on to `busy_`, which must therefore be declared before it; the members are destroyed
    // in reverse order, hooks first.
    GuiBusyIndicatorHooks hooks_{busy_};
    std::vector<std::string> status;
};

}  // namespace

TEST_F(BusyTest, PhaseInTheStatusBarDisablesItsWindowAndShowsTheWaitPointer) {
    WorkWindow main(nullptr);
    App().SetAppWindow(&main);
    // The pointer state is compared with what it was before the phase, so the test does not depend
    // on the state it starts in.
    const bool waitBefore = App().IsWait();
    busy_.Begin(&main, "Saving model.zub", false, nullptr);
    EXPECT_FALSE(main.IsEnabled());
    EXPECT_TRUE(App().IsWait());
    // Detail text is appended to the phase text after three spaces, and null takes it away again.
    // That gives the four entries checked below: phase text, phase text with "4 of 9 classes",
    // phase text, "Ready".
    busy_.SetStatusText("%d of %d classes", 4, 9);
    busy_.SetStatusText(nullptr);
    busy_.End();
    EXPECT_TRUE(main.IsEnabled());
    EXPECT_EQ(App().IsWait(), waitBefore);
    EXPECT_EQ(status, (std::vector<std::string>{"Saving model.zub", "Saving model.zub   4 of 9 classes",
                                               "Saving model.zub", "Ready"}));
    EXPECT_EQ(GetLastStatusText(), String("Ready"));
}

TEST_F(BusyTest, RescheduleProcessesEventsOnlyInsideAPhase) {
    int events = 0;
    App().onUserEvent = [&](uint32_t, void*) { ++events; };
    // One posted event serves both halves: the first Reschedule must leave it in the queue, so
    // that the second, inside a phase, can deliver it and bring the count to 1.
    App().PostUserEvent(50);
    busy_.BeginWait();
    busy_.Reschedule();
    EXPECT_EQ(events, 0) << "waiting alone is no busy phase";
    busy_.EndWait();
    busy_.Begin(nullptr, "Parsing", false, nullptr);
    busy_.Reschedule();
    EXPECT_EQ(events, 1);
    busy_.End();
}

TEST_F(BusyTest, NestedWaitPointer) {
    const bool before = App().IsWait();
    busy_.BeginWait();
    busy_.BeginWait();
    // Waits are counted: after two begins and one end the pointer is still the wait pointer.
    // Suspending hides it without losing the count, so ResumeWait brings it back and the one
    // remaining EndWait finishes it.
    busy_.EndWait();
    EXPECT_TRUE(App().IsWait());
    EXPECT_TRUE(busy_.IsWaiting());
    busy_.SuspendWait();
    EXPECT_EQ(App().IsWait(), before) << "suspended for a question";
    busy_.ResumeWait();
    EXPECT_TRUE(App().IsWait());
    busy_.EndWait();
    EXPECT_EQ(App().IsWait(), before);
    EXPECT_FALSE(busy_.IsWaiting());
}

TEST_F(BusyTest, ProgressBoxWithCancelSetsTheAbortFlag) {
    WorkWindow main(nullptr);
    App().SetAppWindow(&main);
    // Starts at 9, a value neither Begin nor Cancel writes, so the 0 and the 1 checked below must
    // come from them.
    uint8_t abort = 9;
    busy_.Begin(&main, "Generating", true, &abort);
    EXPECT_EQ(abort, 0);
    ProgressDialog* box = hooks_.GetProgressDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_TRUE(box->GetCancelButton().IsVisible());
    EXPECT_EQ(box->GetTitleText(), String("Generating"));
    EXPECT_EQ(box->GetStatusText(), String());
    EXPECT_TRUE(status.empty()) << "the status bar is left alone";
    busy_.SetStatusText("module %s", "a.h");
    EXPECT_EQ(box->GetStatusText(), String("module a.h"));
    busy_.SetTitleText("Generating %d modules", 3);
    EXPECT_EQ(box->GetTitleText(), String("Generating 3 modules"));

    box->GetCancelButton().Click();
    EXPECT_EQ(abort, 1);
    EXPECT_TRUE(box->IsVisible()) << "the operation ends the phase itself";

    busy_.End();
    // End hides the box at once but leaves its deletion to a deferred event, so `box` can still be
    // used here. After Pump the pointer dangles and may only be handed to the lookup, not called
    // through.
    EXPECT_FALSE(box->IsVisible());
    EXPECT_TRUE(IsModelessDialogOpen(box)) << "deleted by the deferred event";
    EXPECT_EQ(hooks_.GetProgressDialog(), nullptr);
    Pump();
    EXPECT_FALSE(IsModelessDialogOpen(box));
    EXPECT_EQ(App().deferredDeletes, 1);
    EXPECT_EQ(status, (std::vector<std::string>{"Ready"}));
}

TEST_F(BusyTest, ProgressBoxWithoutAbortFlagHidesCancel) {
    busy_.Begin(nullptr, "Printing", true, nullptr);
    ProgressDialog* box = hooks_.GetProgressDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->GetCancelButton().IsVisible());
    EXPECT_EQ(box->GetText(), String("ZUB/C++"));
    EXPECT_EQ(box->GetHelpId(), 67u);
    box->GetCancelButton().Click();   // nothing to abort
    EXPECT_FALSE(busy_.CanAbort());

    // A new phase while the box is shown ends the old phase first.
    WorkWindow main(nullptr);
    busy_.Begin(&main, "Layout", false, nullptr);
    EXPECT_FALSE(box->IsVisible());
    EXPECT_EQ(hooks_.GetProgressDialog(), nullptr);
    // "Printing" went to the box and so is missing here. "Ready" comes from the old phase being
    // ended by the second Begin, before "Layout" is shown.
    EXPECT_EQ(status, (std::vector<std::string>{"Ready", "Layout"}));
    busy_.End();
}

TEST_F(BusyTest, PointerGoesToTheMainWindowAndTheActiveMdiWindow) {
    WorkWindow main(nullptr);
    App().SetAppWindow(&main);
    main.Show();
    MDIWindow child(&main);
    child.Show();
    // The child has to be shown, on top and its events processed before SetPointer, because the
    // pointer goes to the MDI window that is active at that moment.
    child.ToTop();
    Pump();
    busy_.SetPointer(Pointer(POINTER_CROSS));
    EXPECT_EQ(main.GetPointer(), Pointer(POINTER_CROSS));
    EXPECT_EQ(child.GetPointer(), Pointer(POINTER_CROSS));
    busy_.ResetPointer();
    EXPECT_EQ(main.GetPointer(), Pointer(POINTER_ARROW));
    EXPECT_EQ(busy_.GetPointer(), Pointer(POINTER_ARROW));
}

TEST_F(BusyTest, InstalledServicesDriveTheApplicationIndicator) {
    ASSERT_TRUE(AreGuiServicesInstalled());
    BusyIndicator& global = GetBusyIndicator();
    ASSERT_NE(global.GetHooks(), nullptr);
    global.Begin(nullptr, "Loading", false, nullptr);
    EXPECT_TRUE(App().IsWait());
    global.End();
    // The status handler is not tied to one indicator, so the fixture's handler also receives the
    // texts of the global one.
    EXPECT_EQ(status.back(), "Ready");
}
