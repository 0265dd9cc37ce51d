/*
 * Runs modal, modeless and file dialogs without a person. Execute blocks, so what ends a modal
 * dialog is set up before the call: a posted user event or a timer that fires inside the dialog's
 * loop, or an answer queued in ScriptedResponder, which Execute takes instead of showing the
 * dialog. A scripted answer sets controls by keys such as "Edit_508", then gives a button code or
 * runs an action, and the responder logs the dialog. Queue, log and failure handler are shared by
 * the tests, so those that queue answers first create a ScopedResponder.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QLineEdit>

#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/gui/button.h"
#include "platform/gui/dialog.h"
#include "platform/gui/edit.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/listbox.h"
#include "platform/gui/timer.h"
#include "platform/tools/resmgr.h"
#include "platform/tools/scripted_responder.h"

namespace {

class DialogTest : public testing::Test {
protected:
    void SetUp() override { App().Reset(); }
    void TearDown() override {
        App().Reset();
        Pump();
    }
};

TEST_F(DialogTest, ExecuteReturnsTheCodeOfEndDialog) {
    ModalDialog dlg(nullptr);
    bool sawRunning = false;
    // The handler holds the test's locals by reference, so it may run only while the test body
    // does. It looks at the dialog from inside the loop, as both states are off again once Execute
    // returns.
    App().onUserEvent = [&](uint32_t, void*) {
        sawRunning = dlg.IsInExecute() && dlg.IsVisible();
        dlg.EndDialog(5);
    };
    // Posted before Execute, the event waits in the queue until the dialog's loop delivers it.
    App().PostUserEvent(1);
    EXPECT_EQ(dlg.Execute(), 5);
    EXPECT_TRUE(sawRunning);
    EXPECT_FALSE(dlg.IsInExecute());
    EXPECT_FALSE(dlg.IsVisible()) << "the dialog is hidden when Execute returns";
}

TEST_F(DialogTest, NestedDialogsAndUserEventsInsideTheInnerLoop) {
    ModalDialog outer(nullptr);
    ModalDialog inner(&outer);
    std::vector<std::string> log;
    short innerResult = -1;
    App().onUserEvent = [&](uint32_t id, void*) {
        switch (id) {
        case 1:
            log.push_back("outer running");
            // Event 2 is queued before the inner dialog starts, so the inner loop delivers it
            // while this handler is still on the stack. Event 2 posts 4, which ends the inner
            // dialog with 7; only then does this handler go on and end the outer one with 3.
            App().PostUserEvent(2);
            innerResult = inner.Execute();
            log.push_back("inner returned");
            outer.EndDialog(3);
            break;
        case 2:
            log.push_back(inner.IsInExecute() ? "event in inner loop" : "event outside");
            App().PostUserEvent(4);   // posted from inside the nested loop
            break;
        case 4:
            log.push_back("second event in inner loop");
            inner.EndDialog(7);
            break;
        }
    };
    App().PostUserEvent(1);
    EXPECT_EQ(outer.Execute(), 3);
    EXPECT_EQ(innerResult, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"outer running", "event in inner loop", "second event in inner loop",
                                            "inner returned"}));
}

TEST_F(DialogTest, TimersRunInsideTheModalLoop) {
    ModalDialog dlg(nullptr);
    Timer t;
    t.SetTimeout(10);
    // Nothing else ends this dialog, so Execute returns only if the loop serves timers.
    t.ChangeTimeoutHdl(Link([&](void*) -> long {
        dlg.EndDialog(9);
        return 0;
    }));
    t.Start();
    EXPECT_EQ(dlg.Execute(), 9);
}

TEST_F(DialogTest, OnlyTheOwnerWindowIsBlockedWhileTheDialogRuns) {
    WorkWindow main(nullptr);
    App().SetAppWindow(&main);
    main.Show();
    ModelessDialog editor(&main);   // another top-level window stays usable
    editor.Show();
    ModalDialog dlg(&main);
    // Each flag starts at the opposite of what is expected, so a handler that never ran could not
    // pass the checks.
    bool mainEnabled = true, editorEnabled = false, dlgEnabled = false;
    App().onUserEvent = [&](uint32_t, void*) {
        mainEnabled = GetFrameWidget(&main)->isEnabled();
        editorEnabled = GetFrameWidget(&editor)->isEnabled();
        dlgEnabled = GetFrameWidget(&dlg)->isEnabled();
        dlg.EndDialog(1);
    };
    App().PostUserEvent(1);
    dlg.Execute();
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(editorEnabled);
    EXPECT_TRUE(dlgEnabled);
    EXPECT_TRUE(main.IsEnabled()) << "the owner is enabled again afterwards";

    main.Disable();   // a window the program disabled stays disabled
    // The handler is still set and ends this second run too.
    App().PostUserEvent(1);
    dlg.Execute();
    EXPECT_FALSE(main.IsEnabled());
}

TEST_F(DialogTest, DialogDeletedInsideItsOwnLoop) {
    auto* dlg = new ModalDialog(nullptr);
    App().onUserEvent = [&](uint32_t, void*) {
        dlg->EndDialog(4);
        // The dialog goes away while its Execute is still on the stack, so after the loop Execute
        // must return the 4 without reading a member. The test must not delete it again.
        delete dlg;
    };
    App().PostUserEvent(1);
    EXPECT_EQ(dlg->Execute(), 4);
}

TEST_F(DialogTest, StandardButtonsEndTheDialogWithoutHandlers) {
    for (int which = 0; which < 2; ++which) {
        ModalDialog dlg(nullptr);
        OKButton ok(&dlg);
        CancelButton cancel(&dlg);
        EXPECT_EQ(ok.GetText(), String("OK"));
        EXPECT_EQ(cancel.GetText(), String("Cancel"));
        // Set anew in each round, since it refers to the buttons of that round's dialog. With no
        // click handler, OK gives 1 and Cancel 0.
        App().onUserEvent = [&](uint32_t, void*) {
            if (which == 0)
                ok.Click();
            else
                cancel.Click();
        };
        App().PostUserEvent(1);
        EXPECT_EQ(dlg.Execute(), which == 0 ? 1 : 0);
    }
}

TEST_F(DialogTest, HelpButtonStartsHelpForTheDialog) {
    ModalDialog dlg(nullptr);
    // The id belongs to the dialog, not to the button; the click has to find it there.
    dlg.ChangeHelpId(84);
    HelpButton help(&dlg);
    Help* h = App().GetHelp();
    // Only the difference counts, as the Help object may have had requests before.
    const uint32_t count = h->GetRequestCount();
    help.Click();
    EXPECT_EQ(h->GetRequestCount(), count + 1);
    EXPECT_EQ(h->GetLastHelpId(), 84u);
}

// A dialog of the sample resource with the members a layout class would have.
class SampleDialog : public ModalDialog {
public:
    // The numbers passed to ResId are the ones scripts use: the control built with 508 is
    // "Edit_508" there, kind and number together.
    explicit SampleDialog(Window* parent)
        : ModalDialog(parent, ResId(9990, RSC_MODALDIALOG)),
          name(this, ResId(508)),
          password(this, ResId(509)),
          publicBox(this, ResId(3)),
          list(this, ResId(10)),
          ok(this, ResId(1)),
          cancel(this, ResId(2)) {
        ok.ChangeClickHdl(Link(this, &SampleDialog::OnOk));
        // A script chooses an entry by its text, so "beta" can be selected and "gamma" cannot.
        list.InsertEntry("alpha");
        list.InsertEntry("beta");
    }
    // Copies the control values into plain members before ending the dialog, so a test can compare
    // what the handler saw. Cancel does not come through here, which leaves them at their start
    // values.
    long OnOk(OKButton*) {
        readName = name.GetText();
        readPassword = password.GetText();
        readPublic = publicBox.IsChecked();
        readList = list.GetSelectEntry();
        EndDialog(1);
        return 0;
    }
    Edit name;
    Edit password;
    CheckBox publicBox;
    ListBox list;
    OKButton ok;
    CancelButton cancel;
    String readName, readPassword, readList;
    // Starts as true so that a scripted "0" for the check box makes a visible difference.
    bool readPublic = true;
};

TEST_F(DialogTest, ResponderAnswersWithControlValuesAndPressesOk) {
    ScopedResponder responder;
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    // Code 1 presses OK, which runs OnOk after the values are set; the members read below are
    // filled that way.
    answer.code = 1;
    answer.values["Edit_508"] = "Anna";
    answer.values["Edit_509"] = "secret";
    answer.values["CheckBox_3"] = "0";
    answer.values["ListBox_10"] = "beta";
    ScriptedResponder::Push(answer);

    SampleDialog dlg(nullptr);
    EXPECT_EQ(dlg.Execute(), 1);
    EXPECT_EQ(dlg.readName, String("Anna"));
    EXPECT_EQ(dlg.readPassword, String("secret"));
    EXPECT_FALSE(dlg.readPublic);
    EXPECT_EQ(dlg.readList, String("beta"));
    EXPECT_FALSE(dlg.IsVisible()) << "a scripted dialog is never shown";
    // An ASSERT, because the lines below index the first entry.
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].title, String("Sample dialog"));
    // Title and help id come from the resource, as the constructor sets neither.
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 42u);
    EXPECT_EQ(ScriptedResponder::Log()[0].answer, 1);
}

// A script naming a control the dialog lacks, or giving a value its control
// cannot take, fails the test; the rest of the answer still applies.
TEST_F(DialogTest, ResponderFailsOnControlsAndValuesTheDialogCannotTake) {
    struct Case {
        const char* control;
        const char* value;
        const char* failure;
    };
    const Case cases[] = {
        {"Edit_999", "Anna", "no control \"Edit_999\" in dialog \"Sample dialog\""},
        {"Edit_50", "Anna", "no control \"Edit_50\""},      // one digit short of Edit_508
        {"CheckBox_508", "1", "no control \"CheckBox_508\""},  // right id, wrong kind
        {"ListBox_10", "gamma", "cannot set control \"ListBox_10\" of dialog \"Sample dialog\" to \"gamma\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        ScopedResponder responder;
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        // One good value goes with the bad one, to show that the failure does not stop the rest.
        answer.values["Edit_509"] = "secret";
        answer.values[c.control] = c.value;
        ScriptedResponder::Push(answer);
        SampleDialog dlg(nullptr);
        short code = -1;
        // Passes only if the statement gives exactly one non-fatal failure and its text contains
        // the expected part, so a second report would fail the test as well.
        EXPECT_NONFATAL_FAILURE(code = dlg.Execute(), c.failure);
        // The answer's code was left at its default, which also presses OK.
        EXPECT_EQ(code, 1);
        EXPECT_EQ(dlg.readPassword, String("secret"));
        EXPECT_EQ(dlg.readName, String("initial")) << "the form's text stays";
    }

    // The same answer with the right name passes: any report would fail this test.
    ScopedResponder responder;
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.values["Edit_508"] = "Anna";
    answer.values["ListBox_10"] = "alpha";
    ScriptedResponder::Push(answer);
    SampleDialog dlg(nullptr);
    EXPECT_EQ(dlg.Execute(), 1);
    EXPECT_EQ(dlg.readName, String("Anna"));
    EXPECT_EQ(dlg.readList, String("alpha"));
}

TEST_F(DialogTest, ResponderCancelAndActionCodes) {
    ScopedResponder responder;
    // Answers are taken in the order pushed: the first Execute gets this cancel, the second the
    // action.
    ScriptedResponder::PushButton(0, DialogKind::Modal);
    ScriptedAnswer viaAction;
    viaAction.kind = DialogKind::Modal;
    viaAction.code = 1;
    // EndDialog(6) wins over the code 1 set above. A void pointer carries no type, so the cast is
    // right only if the responder passes a ModalDialog pointer.
    viaAction.action = [](void* d) { static_cast<ModalDialog*>(d)->EndDialog(6); };
    ScriptedResponder::Push(viaAction);

    SampleDialog dlg(nullptr);
    EXPECT_EQ(dlg.Execute(), 0);
    EXPECT_EQ(dlg.readName, String()) << "Cancel does not run the OK handler";
    EXPECT_EQ(dlg.Execute(), 6) << "an action that ends the dialog decides the code";
}

TEST_F(DialogTest, ResponderAnswersMessageBoxesByKind) {
    ScopedResponder responder;
    ScriptedResponder::PushButton(2, DialogKind::MessageBox);
    ModalDialog box(nullptr);
    box.SetText("ZUB/C++");
    // Makes a plain modal dialog ask for a message box answer. Its kind must match the queued one;
    // the code 2 then comes back though the dialog has no buttons.
    box.SetResponderKind(DialogKind::MessageBox);
    box.SetResponderText("Save changes?");
    EXPECT_EQ(box.Execute(), 2);
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].kind, DialogKind::MessageBox);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, String("Save changes?"));
}

TEST_F(DialogTest, UnexpectedDialogIsReportedAndCancelled) {
    std::vector<std::string> failures;
    ScriptedResponder::SetFailureHandler([&](const std::string& m) { failures.push_back(m); });
    {
        ScopedResponder responder;
        ScriptedResponder::PushButton(1, DialogKind::File);   // queued for another kind
        ModalDialog dlg(nullptr);
        dlg.SetText("Edit class");
        // The queued answer is for a file dialog and stays in the queue, so this dialog finds
        // none: one failure is reported and the result is that of Cancel.
        EXPECT_EQ(dlg.Execute(), 0);
        AskedDialog file;
        file.kind = DialogKind::File;
        ScriptedResponder::Take(file);   // use up the queued answer
    }
    // The handler is shared and the one above refers to a local vector, so it must be replaced
    // before the test returns. That is why this stands before the ASSERT, which can leave early.
    ScriptedResponder::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Edit class"), std::string::npos);
}

TEST_F(DialogTest, FileDialogFiltersAndScriptedPath) {
    FileDialog fd(nullptr, WB_SAVEAS | WB_STDDIALOG);
    fd.AddFilter("Objectbase (*.zub)", "*.zub");
    fd.AddFilter("All files (*.*)", "*.*");
    EXPECT_EQ(fd.GetFilterCount(), 2);
    EXPECT_EQ(fd.GetCurFilter(), String("Objectbase (*.zub)")) << "the first filter is current by default";
    fd.SetCurFilter("All files (*.*)");
    EXPECT_EQ(fd.GetCurFilter(), String("All files (*.*)"));
    // An unknown name leaves the current filter as it was.
    fd.SetCurFilter("no such filter");
    EXPECT_EQ(fd.GetCurFilter(), String("All files (*.*)"));
    // Given without a dot: "/tmp/project" becomes "/tmp/project.zub".
    fd.SetDefaultExt("zub");

    ScopedResponder responder;
    ScriptedAnswer a;
    a.kind = DialogKind::File;
    a.code = 1;
    a.fileName = "/tmp/project";
    // In a file dialog the key "filter", in lower case, chooses the filter by its name.
    a.values["filter"] = "Objectbase (*.zub)";
    ScriptedResponder::Push(a);
    EXPECT_EQ(fd.Execute(), 1);
    EXPECT_EQ(fd.GetPath(), String("/tmp/project.zub")) << "the default extension is added";
    EXPECT_EQ(fd.GetCurFilter(), String("Objectbase (*.zub)"));

    ScriptedResponder::PushFile("", 0);
    // A path other than the first run's result, so the check below tells a kept path from a stale
    // one.
    fd.SetPath("/tmp/kept.zub");
    EXPECT_EQ(fd.Execute(), 0);
    EXPECT_EQ(fd.GetPath(), String("/tmp/kept.zub")) << "cancel keeps the path";
}

TEST_F(DialogTest, FileDialogListsEachFilterWithItsPatternOnce) {
    FileDialog fd(nullptr, WB_OPEN | WB_STDDIALOG);
    // A pattern list in the name is replaced, not repeated: semicolons become blanks and "*.*"
    // becomes "*". A name without one, such as "Objectbase", gets its patterns appended.
    struct Case {
        const char* name;
        const char* pattern;
        const char* shown;
    } cases[] = {
        {"Objectbases (*.zub)", "*.zub", "Objectbases (*.zub)"},
        {"C++ files (*.h;*.cpp)", "*.h;*.cpp", "C++ files (*.h *.cpp)"},
        {"Objectbase", "*.zub;*.bak", "Objectbase (*.zub *.bak)"},
        {"All files (*.*)", "*.*", "All files (*)"},
    };
    for (const Case& c : cases) fd.AddFilter(c.name, c.pattern);
    // Filters keep the order in which they were added, so one index serves both lists.
    for (uint16_t i = 0; i < fd.GetFilterCount(); ++i) EXPECT_EQ(fd.GetShownFilter(i).Std(), cases[i].shown);
    // The filter chosen is still told by its name.
    EXPECT_EQ(fd.GetCurFilter(), String("Objectbases (*.zub)"));
}

TEST_F(DialogTest, FileDialogFailsOnUnknownControlsAndFilters) {
    struct Case {
        const char* control;
        const char* value;
        const char* failure;
    };
    const Case cases[] = {
        {"Filter", "Objectbase (*.zub)", "no control \"Filter\" in the file dialog"},
        {"filter", "Objectbase (*.obj)", "no filter \"Objectbase (*.obj)\" in the file dialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        FileDialog fd(nullptr, WB_OPEN | WB_STDDIALOG);
        fd.AddFilter("Objectbase (*.zub)", "*.zub");
        fd.AddFilter("All files (*.*)", "*.*");
        // The second filter is made current because the first is the default; a failed choice that
        // fell back to the default would show below.
        fd.SetCurFilter("All files (*.*)");
        ScopedResponder responder;
        ScriptedAnswer a;
        a.kind = DialogKind::File;
        a.fileName = "/tmp/project.zub";
        a.values[c.control] = c.value;
        ScriptedResponder::Push(a);
        short code = -1;
        // The bad filter is reported once, yet the path and the OK code of the same answer still
        // take effect.
        EXPECT_NONFATAL_FAILURE(code = fd.Execute(), c.failure);
        EXPECT_EQ(code, 1);
        EXPECT_EQ(fd.GetPath(), String("/tmp/project.zub"));
        EXPECT_EQ(fd.GetCurFilter(), String("All files (*.*)"));
    }
}

TEST_F(DialogTest, ModelessDialogCloseHides) {
    ModelessDialog dlg(nullptr);
    dlg.Show();
    EXPECT_TRUE(dlg.IsVisible());
    // Show starts no loop here, so the test can close the dialog directly; Close reports success
    // and only hides it.
    EXPECT_TRUE(dlg.Close());
    EXPECT_FALSE(dlg.IsVisible());
}

}  // namespace
