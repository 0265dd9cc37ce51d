// The find, replace and confirmation dialogs of the editor: the options they
// show and give back, the checks of their OK buttons, and Find, Next and
// Replace run from the menus of an editor window; the popups of the editor's
// menu bar follow the engine while the application keeps the bar's handler.
#include <gtest/gtest.h>

#include <QMenu>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_button_window.h"
#include "editor/editor_control.h"
#include "editor/editor_mdi_window.h"
#include "editor/editor_service.h"
#include "editor/find_dialogs.h"
#include "platform/gui/dialog.h"
#include "platform/gui/menu.h"
#include "platform/gui/menu_impl.h"
#include "platform/tools/config.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/gui/gui_test_app.h"

namespace {

using dialogtest::DialogDriver;

// A modal answer that works the dialog as a user would; `code` ends it when
// the steps did not (1 presses OK, 0 Cancel).
ScriptedAnswer ScriptedSteps(std::function<void(DialogDriver&)> steps, int code = 0) {
    // The answer is only queued here; its action runs later, when a dialog opens and takes it.
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = code;
    // `steps` is captured by value because this function has returned by the time the action runs.
    // Whatever the steps themselves capture by reference must still live when the dialog is run.
    answer.action = [steps](void* p) {
        DialogDriver d(*static_cast<ModalDialog*>(p));
        steps(d);
    };
    return answer;
}

// ---------------------------------------------------------------------------
// The dialogs alone

struct OptionControl {
    // Kind and id name a control only together: CheckBox 2 and RadioButton 2 are different
    // controls of the same dialog.
    const char* kind;
    uint16_t id;
    // A pointer to member, so one loop can set and compare a different option for each row.
    bool FindOptions::*field;
};

// Sets the flags outright, so the tests do not depend on the defaults of FindOptions. Marked text
// stays allowed, because RadioButton 4 is disabled without it and could not be tried.
FindOptions NoOptions() {
    FindOptions o;
    o.caseSensitive = o.wordsOnly = o.regularExpressions = o.confirm = false;
    o.markedText = o.fromTop = o.backward = false;
    o.markedTextAllowed = true;
    return o;
}

// Compares the seven flags that a user can set in the dialogs. The history and markedTextAllowed
// are left out, as they are input for the dialog and not a choice made in it.
bool SameOptions(const FindOptions& a, const FindOptions& b) {
    return a.caseSensitive == b.caseSensitive && a.wordsOnly == b.wordsOnly &&
           a.regularExpressions == b.regularExpressions && a.confirm == b.confirm && a.markedText == b.markedText &&
           a.fromTop == b.fromTop && a.backward == b.backward;
}

// Each control sets exactly its own option (the two dialogs number their
// direction buttons the other way round).
TEST(FindDialogs, EachControlSetsItsOwnOption) {
    // The find dialog has no row for `confirm`, which only the replace dialog offers as CheckBox
    // 4. "Backward" is RadioButton 2 here and RadioButton 1 there.
    const OptionControl findControls[] = {
        {"CheckBox", 1, &FindOptions::caseSensitive},    {"CheckBox", 2, &FindOptions::wordsOnly},
        {"CheckBox", 3, &FindOptions::regularExpressions}, {"RadioButton", 2, &FindOptions::backward},
        {"RadioButton", 4, &FindOptions::markedText},    {"RadioButton", 6, &FindOptions::fromTop},
    };
    const OptionControl replaceControls[] = {
        {"CheckBox", 1, &FindOptions::caseSensitive},    {"CheckBox", 2, &FindOptions::wordsOnly},
        {"CheckBox", 3, &FindOptions::regularExpressions}, {"CheckBox", 4, &FindOptions::confirm},
        {"RadioButton", 1, &FindOptions::backward},      {"RadioButton", 4, &FindOptions::markedText},
        {"RadioButton", 6, &FindOptions::fromTop},
    };
    for (const OptionControl& c : findControls) {
        SCOPED_TRACE(std::string("find ") + c.kind + " " + std::to_string(c.id));
        FindTextDialog dialog(nullptr, NoOptions());
        DialogDriver d(dialog);
        EXPECT_FALSE(d.IsChecked(c.kind, c.id)) << "shows the option off";
        d.Check(c.kind, c.id);
        // Starts with the flags off, so a control that sets a second option as well, or the wrong
        // one, shows up in the comparison.
        FindOptions taken = NoOptions();
        dialog.TakeOptions(taken);
        FindOptions expected = NoOptions();
        // For RadioButton 2 of the find dialog this sets expected.backward and nothing else.
        expected.*c.field = true;
        EXPECT_TRUE(SameOptions(taken, expected));
        FindOptions on = NoOptions();
        on.*c.field = true;
        // The opposite direction: an option handed in as on must appear as a checked control in a
        // newly built dialog.
        FindTextDialog shown(nullptr, on);
        EXPECT_TRUE(DialogDriver(shown).IsChecked(c.kind, c.id)) << "shows the option on";
    }
    // The same checks on the replace dialog, with its own numbering of the direction buttons.
    for (const OptionControl& c : replaceControls) {
        SCOPED_TRACE(std::string("replace ") + c.kind + " " + std::to_string(c.id));
        ReplaceTextDialog dialog(nullptr, NoOptions());
        DialogDriver d(dialog);
        EXPECT_FALSE(d.IsChecked(c.kind, c.id));
        d.Check(c.kind, c.id);
        FindOptions taken = NoOptions();
        dialog.TakeOptions(taken);
        FindOptions expected = NoOptions();
        expected.*c.field = true;
        EXPECT_TRUE(SameOptions(taken, expected));
        FindOptions on = NoOptions();
        on.*c.field = true;
        ReplaceTextDialog shown(nullptr, on);
        EXPECT_TRUE(DialogDriver(shown).IsChecked(c.kind, c.id));
    }
}

TEST(FindDialogs, TheFindTextOffersTheHistoryAndMarkedTextNeedsASelection) {
    FindOptions options = NoOptions();
    // The list must show the entries in this order, while the edit field stays empty: earlier
    // texts are offered, not filled in.
    options.history = {String("first"), String("second")};
    options.markedTextAllowed = false;
    FindTextDialog find(nullptr, options);
    DialogDriver f(find);
    EXPECT_EQ(f.Entries("ComboBox", 1), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(f.Text("ComboBox", 1), "");
    EXPECT_FALSE(f.IsEnabled("RadioButton", 4));
    // With markedText off, RadioButton 3 is the chosen one of the pair, so the user still finds a
    // valid choice beside the disabled button.
    EXPECT_TRUE(f.IsChecked("RadioButton", 3));

    // Only this flag changes between the two dialogs, so it alone accounts for RadioButton 4 being
    // enabled in the second.
    options.markedTextAllowed = true;
    ReplaceTextDialog replace(nullptr, options);
    DialogDriver r(replace);
    EXPECT_EQ(r.Entries("ComboBox", 1), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(r.Text("ComboBox", 1), "");
    EXPECT_EQ(r.Text("ComboBox", 2), "");
    EXPECT_TRUE(r.IsEnabled("RadioButton", 4));
}

// One press of an OK button: what is typed, the message box expected on the way, and the value the
// dialog returns. A `result` of 1 comes from OK and 20 from the button that replaces everything.
struct OkCase {
    const char* what;
    bool replacing;
    const char* find;
    bool regularExpression;
    const char* replaceWith;
    bool replaceAll;
    int warningAnswer;      // for the empty replacement question; -1: not asked
    const char* message;    // the box shown, or null
    uint32_t helpId;
    int result;             // 0: the dialog stayed open and was cancelled afterwards
};

TEST(FindDialogs, OkChecksTheTextsBeforeTheDialogEnds) {
    // "[abc" appears twice: it is refused as a pattern but accepted as plain text, so the check
    // must depend on the checkbox. The empty replacement also appears twice, once for each answer
    // to the question.
    const OkCase cases[] = {
        {"empty find text", false, "", false, "", false, -1, "Type in, what you want to find...", 3175, 0},
        {"bad pattern", false, "[abc", true, "", false, -1, "Error in regular expression...", 3176, 0},
        {"plain text with brackets", false, "[abc", false, "", false, -1, nullptr, 0, 1},
        {"good pattern", false, "a@b", true, "", false, -1, nullptr, 0, 1},
        {"replace: empty find text", true, "", false, "x", false, -1, "Type in, what you want to find...", 3177, 0},
        {"replace: bad pattern", true, "(a!b", true, "x", false, -1, "Error in regular expression...", 3178, 0},
        {"empty replacement refused", true, "a", false, "", false, 0, "Replace with empty text. Please confirm.", 3179,
         0},
        {"empty replacement confirmed", true, "a", false, "", false, 1, "Replace with empty text. Please confirm.", 3179,
         1},
        {"replace", true, "a", false, "b", false, -1, nullptr, 0, 1},
        {"replace all", true, "a", false, "b", true, -1, nullptr, 0, 20},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedResponder responder;
        // ScriptedSteps gets its default code 0 here. If OK refuses the texts, the dialog is still
        // open after the press, and that code cancels it, which gives the expected result 0.
        ScriptedResponder::Push(ScriptedSteps([&c](DialogDriver& d) {
            d.Type("ComboBox", 1, c.find);
            d.Check("CheckBox", 3, c.regularExpression);
            if (c.replacing) d.Type("ComboBox", 2, c.replaceWith);
            d.Press(c.replaceAll ? "PushButton" : "OKButton", 1);
        }));
        // Queued behind the dialog's own answer, because the box opens while the dialog's steps
        // are running and takes the next one. A refused replacement pushes 0, a confirmed one 1;
        // plain error boxes (-1 in the table) are simply closed with 1.
        if (c.message) ScriptedResponder::PushButton(c.warningAnswer >= 0 ? c.warningAnswer : 1);
        FindOptions options = NoOptions();
        // A value that no case types, so any write to the strings after a cancelled dialog is
        // noticed.
        String find("untouched"), replace("untouched");
        const int result = c.replacing ? RunReplaceTextDialog(nullptr, options, find, replace)
                                       : RunFindTextDialog(nullptr, options, find);
        EXPECT_EQ(result, c.result);
        const auto& log = ScriptedResponder::Log();
        const size_t boxes = c.message ? 1 : 0;
        // The dialog is entry 0 of the log because it opened first, and its message, if there is
        // one, is entry 1. A box nobody expected makes the count wrong.
        ASSERT_EQ(log.size(), boxes + 1) << "the dialog and its message";
        if (c.message) {
            EXPECT_EQ(log[1].text.Std(), c.message);
            EXPECT_EQ(log[1].helpId, c.helpId);
        }
        if (result == 0) {
            EXPECT_EQ(find.Std(), "untouched") << "Cancel leaves the texts";
            continue;
        }
        EXPECT_EQ(find.Std(), c.find);
        EXPECT_EQ(options.regularExpressions, c.regularExpression);
        if (c.replacing) {
            EXPECT_EQ(replace.Std(), c.replaceWith);
        }
    }
}

// The result tells the caller what to do with this match: 2 replaces it, 3 skips it, 0 stops. The
// checkbox travels separately through `confirm`.
TEST(FindDialogs, TheConfirmationNamesTheTextAndCanBeSwitchedOff) {
    const struct {
        const char* what;
        const char* button;   // pressed
        uint16_t id;
        bool uncheck;
        int result;
        bool confirm;
    } cases[] = {
        {"yes", "PushButton", 1, false, 2, true},
        {"no, stop asking", "PushButton", 2, true, 3, false},
        {"yes, stop asking", "PushButton", 1, true, 2, false},
        {"cancel", "CancelButton", 2, true, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedResponder responder;
        std::string shown;
        bool checkedAtStart = false;
        // The lambda writes to locals of this iteration; that is fine because the dialog is run,
        // and the steps with it, before the iteration ends.
        ScriptedResponder::Push(ScriptedSteps([&](DialogDriver& d) {
            shown = d.Text("FixedText", 1);
            checkedAtStart = d.IsChecked("CheckBox", 1);
            if (c.uncheck) d.Check("CheckBox", 1, false);
            d.Press(c.button, c.id);
        }));
        // Starts as true, so the last row means something: the box is unchecked there, but Cancel
        // must leave the caller's value as it was.
        bool confirm = true;
        EXPECT_EQ(RunConfirmReplacementDialog(nullptr, String("foo"), confirm), c.result);
        EXPECT_EQ(shown, "Replace this occurence of 'foo'");
        EXPECT_TRUE(checkedAtStart);
        EXPECT_EQ(confirm, c.confirm);
    }
}

// The text searched for is shown as typed: a destructor's "~" is no mnemonic,
// a "<b>" no markup.
TEST(FindDialogs, TheConfirmationShowsTheTextAsTyped) {
    // Qt takes "&" in a label as a mnemonic mark and would show "&&" as a single one, and it may
    // read tags as rich text. Each of these texts would lose characters if it reached the label
    // unescaped.
    for (const char* text : {"~Point", "a && b", "<b>x</b>", "Get<i>()"}) {
        SCOPED_TRACE(text);
        ScopedResponder responder;
        std::string shown;
        ScriptedResponder::Push(ScriptedSteps([&](DialogDriver& d) {
            // Reads the label as it appears on screen, where the previous test reads its text.
            shown = d.Shown("FixedText", 1);
            d.Press("CancelButton", 2);
        }));
        bool confirm = true;
        RunConfirmReplacementDialog(nullptr, String(text), confirm);
        EXPECT_EQ(shown, std::string("Replace this occurence of '") + text + "'");
    }
}

// ---------------------------------------------------------------------------
// In an editor window

class FindInEditorTest : public ::testing::Test {
protected:
    // The service receives a plain pointer to the config, so the config is made first and released
    // last.
    void SetUp() override {
        config = std::make_unique<Config>(String(::testing::TempDir() + "zub-find-dialogs.ini"));
        service = std::make_unique<EditorService>(config.get(), nullptr);
    }
    void TearDown() override {
        // Lets pending events run while the service and the config still exist; then both go in
        // the reverse of the order they were made.
        Pump();
        service.reset();
        config.reset();
    }
    // The fixture only remembers the pointer and never deletes the window. A test that calls this
    // deletes the window at its end, before TearDown releases the service it was given.
    EditorMDIWindow* Open(const char* text) {
        window = new EditorMDIWindow(nullptr, service.get(), String(text), String("notes"));
        window->Show();
        return window;
    }
    // Writes the selection as line:column-line:column, so "1:0-1:3" is the first three columns of
    // the second line. "none" sets a missing selection apart from any position.
    std::string Selected() {
        EditorEngine& e = *window->GetEngine();
        if (!e.IsSelectionShown()) return "none";
        const TextPosition s = e.GetSelectionStart(), end = e.GetSelectionEnd();
        return std::to_string(s.line) + ":" + std::to_string(s.column) + "-" + std::to_string(end.line) + ":" +
               std::to_string(end.column);
    }
    bool Enabled(uint16_t id) {
        Menu* bar = window->GetMenu();
        // The menu does not follow the engine by itself here: its items are brought up to date
        // first, and only then is the state read.
        window->UpdateMenu(bar);
        return bar->IsItemEnabled(id);
    }

    std::unique_ptr<Config> config;
    std::unique_ptr<EditorService> service;
    EditorMDIWindow* window = nullptr;
};

TEST_F(FindInEditorTest, FindSelectsWholeWordsAndNextGoesOnUntilNotFound) {
    Open("print(int_x);\r\nint a = (int)b;");
    EXPECT_TRUE(Enabled(3931));
    EXPECT_TRUE(Enabled(3932));
    EXPECT_FALSE(Enabled(3933)) << "nothing to repeat yet";
    ScopedResponder responder;
    ScriptedResponder::Push(ScriptedSteps(
        [](DialogDriver& d) {
            // Types the text, then asks for whole words and a search from the top; the code 1
            // after the lambda presses OK.
            d.Type("ComboBox", 1, "int");
            d.Check("CheckBox", 2);
            d.Check("RadioButton", 6);
        },
        1));
    EXPECT_TRUE(window->ExecuteCommand(3931));
    EXPECT_EQ(Selected(), "1:0-1:3");
    EXPECT_TRUE(Enabled(3933));
    window->KeyInput(KeyEvent(0, KeyCode(KEY_F3)));   // the key of Search again
    // The second match is the "int" in the brackets: the bracket is column 8, so the word covers
    // columns 9 to 12.
    EXPECT_EQ(Selected(), "1:9-1:12");
    // The answer for the "couldn't be found" box has to be queued before the command that brings
    // it up.
    ScriptedResponder::PushButton(1);
    EXPECT_TRUE(window->ExecuteCommand(3933));
    // One find dialog and one message: repeating the search, by key or by menu, must not open the
    // dialog again.
    ASSERT_EQ(ScriptedResponder::Log().size(), 2u);
    EXPECT_EQ(ScriptedResponder::Log()[1].text.Std(), "'int' couldn't be found");
    EXPECT_EQ(ScriptedResponder::Log()[1].helpId, 3182u);

    // The next dialog offers the text again and starts with the options chosen.
    std::vector<std::string> offered;
    bool wordsOnly = false;
    // Only looks at the dialog; the default code then cancels it, so no further search starts.
    ScriptedResponder::Push(ScriptedSteps([&](DialogDriver& d) {
        offered = d.Entries("ComboBox", 1);
        wordsOnly = d.IsChecked("CheckBox", 2);
    }));
    EXPECT_TRUE(window->ExecuteCommand(3931));
    // The text was searched for three times, yet it may stand in the history only once.
    EXPECT_EQ(offered, (std::vector<std::string>{"int"}));
    EXPECT_TRUE(wordsOnly);
    delete window;
}

TEST_F(FindInEditorTest, ReplaceAsksPerMatchUntilConfirmationIsSwitchedOffAndUndoes) {
    Open("a a a a");
    ScopedResponder responder;
    // Answers are used in the order they are queued: the replace dialog, the question for the
    // first match, the question for the second, and the final message.
    ScriptedResponder::Push(ScriptedSteps(
        [](DialogDriver& d) {
            d.Type("ComboBox", 1, "a");
            d.Type("ComboBox", 2, "bb");
            d.Check("RadioButton", 6);
        },
        1));
    ScriptedResponder::Push(ScriptedSteps([](DialogDriver& d) { d.Press("PushButton", 2); }));   // No
    ScriptedResponder::Push(ScriptedSteps([](DialogDriver& d) {                                  // Yes, stop asking
        d.Check("CheckBox", 1, false);
        d.Press("PushButton", 1);
    }));
    ScriptedResponder::PushButton(1);   // not found at the end
    EXPECT_TRUE(window->ExecuteCommand(3932));
    EditorEngine& e = *window->GetEngine();
    // The first a was refused and stays. The second was confirmed with the question switched off,
    // so the third and fourth are replaced without asking.
    EXPECT_EQ(e.GetDocument().GetWholeText(), "a bb bb bb");
    // Every queued answer was used, so neither question was left out.
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    EXPECT_EQ(ScriptedResponder::Log().back().text.Std(), "'a' couldn't be found");
    // The limit of 20 keeps the test from running forever should an undo leave the list as long as
    // it was.
    for (int step = 0; step < 20 && e.GetActionList().CanUndo(); ++step) window->ExecuteCommand(3921);
    EXPECT_EQ(e.GetDocument().GetWholeText(), "a a a a") << "every replacement is undone";
    delete window;
}

TEST_F(FindInEditorTest, CancelInTheFindDialogSearchesNothing) {
    Open("alpha beta");
    ScopedResponder responder;
    // The text is typed, but code 0 cancels the dialog. The typed text must then reach neither the
    // search nor the history, and there is nothing to repeat.
    ScriptedResponder::Push(ScriptedSteps([](DialogDriver& d) { d.Type("ComboBox", 1, "beta"); }, 0));
    EXPECT_TRUE(window->ExecuteCommand(3931));
    EXPECT_EQ(Selected(), "none");
    EXPECT_FALSE(Enabled(3933));
    EXPECT_TRUE(window->GetEngine()->GetFindState().GetOptions().history.empty());
    delete window;
}

// The top-level editor window and the editor control in a dialog run the same
// dialogs on their own frame windows.
TEST_F(FindInEditorTest, EveryKindOfEditorFindsThroughTheDialog) {
    // A stack object declared before the control, so it is still alive when its child window is
    // deleted at the end of the test.
    ModalDialog dialog(nullptr);
    auto* control = new EditorControl(&dialog, WinBits(0));
    control->SetText(String("alpha beta"));
    auto* topLevel = new EditorButtonWindow(nullptr, service.get(), String("alpha beta"), String("comment"));
    // Both windows are used through their common base EditorWindowHost, so one body checks the
    // same command on each.
    for (EditorWindowHost* host : {static_cast<EditorWindowHost*>(control), static_cast<EditorWindowHost*>(topLevel)}) {
        ScopedResponder responder;
        ScriptedResponder::Push(ScriptedSteps([](DialogDriver& d) { d.Type("ComboBox", 1, "beta"); }, 1));
        EXPECT_TRUE(host->ExecuteMenuCommand(3931));
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        EXPECT_EQ(ScriptedResponder::Log()[0].title.Std(), "find text");
        EditorEngine& e = *host->GetEngine();
        ASSERT_TRUE(e.IsSelectionShown());
        // "alpha " takes columns 0 to 5, so "beta" is selected from 6 up to 10.
        EXPECT_EQ(e.GetSelectionStart(), TextPosition(6, 0));
        EXPECT_EQ(e.GetSelectionEnd(), TextPosition(10, 0));
    }
    // Deleted here by hand, so it is gone before TearDown releases the service it was built with.
    delete topLevel;
    delete control;
}

// The application installs its own activate handler on the editor's menu bar
// once the bar is shown (as the program's main window does); the popups of the
// bar still reach the editor, and the application's handler still runs.
TEST_F(FindInEditorTest, MenuBarPopupsFollowTheEngineBesideTheApplicationsHandler) {
    Open("alpha beta");
    MenuBar* bar = service->GetMenuBar();
    // Items the resource shows enabled until someone says otherwise.
    for (uint16_t id : {3933, 3942, 3923}) bar->EnableItem(id, true);
    // The order matters: the window is activated first and the application's handler is set
    // afterwards, so the test shows that the later handler does not push the editor's aside.
    window->Activate();
    std::vector<Menu*> seenByApplication;
    bar->ChangeActivateHdl(Link([&](void* menu) -> long {
        seenByApplication.push_back(static_cast<Menu*>(menu));
        return 0;
    }));

    PopupMenu* search = bar->GetPopupMenu(3930);
    PopupMenu* edit = bar->GetPopupMenu(3916);
    ASSERT_TRUE(search && edit);
    // Emits the signal Qt sends just before a menu opens. The handlers run as they would for a
    // user, without a popup on the screen.
    Q_EMIT GetQMenu(search)->aboutToShow();
    Q_EMIT GetQMenu(edit)->aboutToShow();
    EXPECT_TRUE(bar->IsItemEnabled(3931));
    // These three items were switched on by hand above, so finding them off proves that opening
    // the popups updated them from the engine.
    EXPECT_FALSE(bar->IsItemEnabled(3933)) << "no search to repeat";
    EXPECT_FALSE(bar->IsItemEnabled(3942)) << "no symbol query in a file editor";
    EXPECT_FALSE(bar->IsItemEnabled(3923)) << "nothing selected to cut";
    EXPECT_NE(std::find(seenByApplication.begin(), seenByApplication.end(), search), seenByApplication.end());

    // After the window is deactivated its handlers are gone from the popups.
    window->Deactivate();
    // Switched on once more: if the editor's handler still ran on the next signal, it would turn
    // the item off again, since there is still no search to repeat.
    bar->EnableItem(3933, true);
    Q_EMIT GetQMenu(search)->aboutToShow();
    EXPECT_TRUE(bar->IsItemEnabled(3933));
    delete window;
}

}  // namespace
