/*
 * Checks what RunModal does around a dialog: disabling and enabling the main window, returning the
 * focus, counting nested runs, and where a dialog is placed when built. Most tests queue a
 * scripted answer under a ScopedResponder and then call RunModal, which returns the queued code.
 * The nesting test uses WhenModal instead and really runs one dialog inside another. State during
 * the run can be seen only from the callback, so it is copied into locals and compared after
 * RunModal returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/dialog_base.h"
#include "gui/modeless_dialog.h"
#include "gui_test_app.h"
#include "platform/gui/application.h"
#include "platform/gui/system.h"
#include "platform/tools/resmgr.h"
#include "platform/tools/scripted_responder.h"
#include "services/modal_tracker.h"

namespace {

class ModalTest : public testing::Test {
protected:
    void SetUp() override { App().Reset(); }
    void TearDown() override {
        App().Reset();
        Pump();
    }
};

// Answers the next dialog with `code`, running `during` while it "runs".
void Answer(int code, std::function<void(ModalDialog*)> during) {
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = code;
    // The responder passes an untyped pointer; the cast back relies on the kind being Modal. The
    // function is captured by value because the answer is used after this helper has returned.
    answer.action = [during](void* dialog) { during(static_cast<ModalDialog*>(dialog)); };
    ScriptedResponder::Push(answer);
}

}  // namespace

TEST_F(ModalTest, MainWindowIsDisabledUnlessTheParentIsItOrTheActiveMdiWindow) {
    WorkWindow main(nullptr);
    App().SetAppWindow(&main);
    main.Show();
    MDIWindow child(&main);
    child.Show();
    child.ToTop();
    Pump();
    // The last table row needs the child to be the active window, which is why it is raised and
    // the events are pumped first.
    ASSERT_EQ(App().GetActiveWindow(), &child);
    // Not shown, so it serves as a parent that is neither the main window nor the active one.
    ModelessDialog other(&main);

    const struct {
        const char* name;
        Window* parent;
        bool disabledWhileRunning;
    } cases[] = {
        {"no parent", nullptr, true},
        {"another dialog", &other, true},
        {"the main window", &main, false},
        {"the active MDI window", &child, false},
    };
    for (const auto& c : cases) {
        DialogBase dialog(c.parent, WinBits(WB_STDDIALOG));
        ScopedResponder responder;
        // Both start with values that differ from a disabling run, so a callback that is not
        // called makes the test fail.
        bool enabledWhileRunning = true;
        bool trackerActive = false;
        Answer(7, [&](ModalDialog*) {
            enabledWhileRunning = main.IsEnabled();
            trackerActive = GetModalDialogTracker().IsActive();
        });
        EXPECT_EQ(RunModal(&dialog), 7) << c.name;
        EXPECT_EQ(enabledWhileRunning, !c.disabledWhileRunning) << c.name;
        EXPECT_TRUE(trackerActive) << c.name;
        // Checked in every row: whether or not the main window was disabled, it must be enabled
        // after the run.
        EXPECT_TRUE(main.IsEnabled()) << c.name;
        EXPECT_FALSE(GetModalDialogTracker().IsActive()) << c.name;
    }

    // A main window that was disabled before stays disabled.
    main.Disable();
    // No parent is the case that disables the main window. Here it was already disabled, so the
    // return must not enable it.
    DialogBase dialog(nullptr, WinBits(WB_STDDIALOG));
    ScopedResponder responder;
    ScriptedResponder::PushButton(1, DialogKind::Modal);
    RunModal(&dialog);
    EXPECT_FALSE(main.IsEnabled());
    main.Enable();
}

TEST_F(ModalTest, FocusGoesBackToTheMainWindowAndTheActiveMdiWindow) {
    WorkWindow main(nullptr);
    App().SetAppWindow(&main);
    main.Show();
    MDIWindow child(&main);
    child.Show();
    child.ToTop();
    child.GrabFocus();
    Pump();
    // The child must own the focus before the runs, or finding it there afterwards would prove
    // nothing.
    ASSERT_TRUE(child.HasFocus());
    ModelessDialog elsewhere(nullptr);
    elsewhere.Show();

    // The dialog takes the focus away (here: another window gets it).
    auto moveFocus = [&](ModalDialog*) {
        elsewhere.ToTop();
        elsewhere.GrabFocus();
    };
    {
        DialogBase dialog(nullptr, WinBits(WB_STDDIALOG));
        ScopedResponder responder;
        Answer(1, moveFocus);
        RunModal(&dialog);
        // The focus goes to the child, not to the main window itself, because the child is the
        // active MDI window.
        EXPECT_TRUE(child.HasFocus()) << "focus restored to the active MDI window";
    }
    {
        // The parent is the main window: RunModal moves no focus.
        DialogBase dialog(&main, WinBits(WB_STDDIALOG));
        ScopedResponder responder;
        Answer(1, moveFocus);
        RunModal(&dialog);
        EXPECT_FALSE(child.HasFocus());
        EXPECT_TRUE(elsewhere.HasFocus());
    }
}

TEST_F(ModalTest, NothingIsDisabledBeforeTheMainWindowExists) {
    // No application window is set in this test, so RunModal must cope without one and still
    // return the answer.
    DialogBase dialog(nullptr, WinBits(WB_STDDIALOG));
    ScopedResponder responder;
    ScriptedResponder::PushButton(3, DialogKind::Modal);
    EXPECT_EQ(RunModal(&dialog), 3);
    // A null dialog is accepted and gives 0.
    EXPECT_EQ(RunModal(nullptr), 0);
}

TEST_F(ModalTest, NestedDialogsRunInsideEachOtherAndTheTrackerCountsThem) {
    WorkWindow main(nullptr);
    App().SetAppWindow(&main);
    main.Show();
    DialogBase outer(nullptr, WinBits(WB_STDDIALOG));
    DialogBase inner(&outer, WinBits(WB_STDDIALOG));
    std::vector<std::string> log;
    short innerResult = -1;
    WhenModal([&](ModalDialog* running) {
        EXPECT_EQ(running, &outer);
        log.push_back("outer nesting " + std::to_string(GetModalDialogTracker().GetNesting()));
        // Registered from inside the outer callback, so that it meets the inner dialog, which the
        // RunModal below starts.
        WhenModal([&](ModalDialog* running2) {
            EXPECT_EQ(running2, &inner);
            log.push_back("inner nesting " + std::to_string(GetModalDialogTracker().GetNesting()));
            EXPECT_EQ(GetModalDialogTracker().GetOutermost(), &outer);
            EXPECT_FALSE(main.IsEnabled());
            inner.EndDialog(5);
        });
        // Blocks inside the outer dialog's callback until the inner one ends with 5; the outer
        // dialog is still running at this point.
        innerResult = RunModal(&inner);
        // The flag is logged as 1: leaving the inner dialog takes the nesting from 2 to 1, not to
        // 0.
        log.push_back("inner left, active " + std::to_string(GetModalDialogTracker().IsActive()));
        outer.EndDialog(2);
    });
    EXPECT_EQ(RunModal(&outer), 2);
    EXPECT_EQ(innerResult, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"outer nesting 1", "inner nesting 2", "inner left, active 1"}));
    EXPECT_FALSE(GetModalDialogTracker().IsActive());
    EXPECT_EQ(GetInnermostModalDialog(), nullptr);
    EXPECT_TRUE(main.IsEnabled());
}

TEST_F(ModalTest, DialogIsCentredOnTheMainWindowWhenBuilt) {
    System::SetScreenSizeOverride(Size(1000, 800));
    WorkWindow main(nullptr);
    // Placed and registered before the dialog is built, since the position is checked without a
    // run.
    main.SetPosSizePixel(Point(100, 50), Size(600, 400));
    App().SetAppWindow(&main);
    DialogBase dialog(&main, ResId(9980, RSC_MODALDIALOG));   // 200 x 100 pixels
    ASSERT_EQ(dialog.GetSizePixel(), Size(200, 100));
    // x = 100 + (600 - 200) / 2 = 300 and y = 50 + (400 - 100) / 2 = 200.
    EXPECT_EQ(dialog.GetPosPixel(), Point(300, 200));
    System::SetScreenSizeOverride(Size());
}
