/*
 * Runs find and replace over a small model and checks the texts, the status line and the windows
 * opened afterwards. Dialogs are answered by script: Request queues the values for the request
 * dialog, Answer queues the reply to a found dialog, and FindAndReplace then takes them in the
 * order queued. The script must therefore be complete before a run starts, the request first and
 * the answers in the order of the hits. An empty queue afterwards shows that the run asked as
 * often as expected. The matching rules are tested apart from this, directly on FindOccurrence.
 */
#include <gtest/gtest.h>

#include <string>

#include "classwin/classwin_install.h"
#include "classwin/find_replace.h"
#include "editor/editor_control.h"
#include "gui/gui_services.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "platform/gui/dialog.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/classwin/classwin_fixture.h"
#include "tests/gui/gui_test_app.h"
#include "tests/gui/modeless_probe.h"

namespace {

using classwintest::ClassWinTest;

// The result is an offset into the text, or npos. With whole word, a letter, digit or underscore
// next to a hit rules it out and the search goes on: in "my_shape shape2 shape" the hit at 3 has
// "_" before it, the one at 9 has "2" behind it, and the one at 16 counts.
TEST(FindOccurrenceTest, CaseAndWholeWordRules) {
    struct Case {
        const char* text;
        const char* pattern;   // lower case where the case is ignored
        bool matchCase, wholeWord;
        // The search begins at from, but expected still counts from the start of the text: "shape
        // shape" searched from 1 gives 6, not 5.
        size_t from, expected;
    } cases[] = {
        {"Draw the shape", "shape", false, false, 0, 9},
        {"Draw the SHAPE", "shape", false, false, 0, 9},
        {"Draw the SHAPE", "shape", true, false, 0, std::string::npos},
        {"Draw the Shape", "Shape", true, false, 0, 9},
        {"shapes and shape", "shape", false, true, 0, 11},
        {"my_shape shape2 shape", "shape", false, true, 0, 16},   // at the very end counts
        {"shape", "shape", false, true, 0, 0},
        {"(shape)", "shape", false, true, 0, 1},
        {"ab", "abc", false, false, 0, std::string::npos},       // longer than the text
        {"shape shape", "shape", false, false, 1, 6},
        {"\xE4shape", "shape", false, true, 0, 1},                // above 127: no word character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
        EXPECT_EQ(FindOccurrence(c.text, c.from, c.pattern, c.matchCase, c.wholeWord), c.expected);
    }
}

class FindReplaceTest : public ClassWinTest {
protected:
    // With case ignored, "shape" has five hits here: Shape's name, two in its comment, and one
    // each in the comments of area and Circle. With case matched the name drops out. Several tests
    // clear some of these comments to leave just the hits they script answers for.
    FindReplaceTest() {
        shape = AddClass("Shape");
        shape->SetComment("A shape. Every shape draws.");
        area = AddMethod(shape, "area", "double");
        area->SetComment("Area of the shape");
        circle = AddClass("Circle");
        circle->SetComment("A round shape");
        SetMainStatusText(String("ready"));
        base->SetModified(false);
    }
    // The next "Find and Replace" dialog gets these values and Start.
    void Request(const char* find, const char* replace, FindReplaceOptions o, bool classes = true) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = 1;
        // Runs later, when the dialog comes up, hence the captured copies. For find and replace
        // just the pointers are copied, so the strings behind them must live until then, as the
        // literals passed by the tests do.
        answer.action = [=](void* dialog) {
            dialogtest::DialogDriver drive(*static_cast<ModalDialog*>(dialog));
            drive.Type("ObjectComboBox", 8701, find);
            drive.Type("ObjectComboBox", 8702, replace);
            drive.Check("CheckBox", 8703, o.findOnly);
            drive.Check("CheckBox", 8704, o.queryReplace);
            drive.Check("CheckBox", 8705, o.matchCase);
            drive.Check("CheckBox", 8706, o.wholeWord);
            // 569 chooses the classes as scope, 8707 the scope that takes in the modules.
            drive.Check(classes ? "RadioButton" : "RadioButton", classes ? 569 : 8707, true);
            drive.Press("PushButton", 592);
            drive.Press("OKButton", 1);
        };
        ScriptedResponder::Push(answer);
    }
    // The next "Found..." dialog ends with the code (8713, 8714, 450 or 0).
    void Answer(int code, std::function<void(dialogtest::DialogDriver&)> check = nullptr) {
        // 8713 goes on to the next hit, 8714 replaces this one, 450 replaces this one and the rest
        // without asking, 0 quits.
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = code;
        answer.action = [check](void* dialog) {
            dialogtest::DialogDriver drive(*static_cast<ModalDialog*>(dialog));
            if (check) check(drive);
        };
        ScriptedResponder::Push(answer);
    }
    static FindReplaceOptions Options(bool findOnly, bool query, bool matchCase, bool wholeWord) {
        FindReplaceOptions o;
        o.findOnly = findOnly;
        o.queryReplace = query;
        o.matchCase = matchCase;
        o.wholeWord = wholeWord;
        return o;
    }
    static std::string Text(const StringI& text) { return text.GetStr(); }

    ModelClass *shape, *circle;
    Slot* area;
};

TEST_F(FindReplaceTest, ReplaceWithoutQuestionsCountsInTheStatusBar) {
    // Through the object base's Replace command, as the program runs it.
    InstallClassWindows();
    Request("SHAPE", "Form", Options(false, false, false, false));
    EXPECT_TRUE(base->FindAndReplace(main.get()));
    UninstallClassWindows();
    EXPECT_EQ(Text(shape->GetName()), "Form") << "the replacement as typed";
    EXPECT_EQ(Text(shape->GetComment()), "A Form. Every Form draws.");
    EXPECT_EQ(Text(area->GetComment()), "Area of the Form");
    EXPECT_EQ(Text(circle->GetComment()), "A round Form");
    // Shape's name counts 1, its comment 2, the comments of area and Circle 1 each, which makes 5.
    EXPECT_EQ(GetLastStatusText().Std(), "5 replacements.");
    EXPECT_TRUE(base->IsModified());
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
}

// In the first row 8713 passes over Circle's hit and both hits in Shape are replaced, so the count
// is 2. In the second, 450 at Circle's hit also does Shape's two, so 3. In the third, 0 arrives at
// Shape's first hit; the replacement already made in Circle stays and is counted, so 1.
TEST_F(FindReplaceTest, QueryAnswersTable) {
    struct Case {
        const char* name;
        std::vector<int> answers;
        std::string shapeComment, circleComment, status;
    } cases[] = {
        // The classes in list order: Circle's comment once, then Shape's twice
        // (the name "Shape" differs in case).
        {"next, replace, replace", {8713, 8714, 8714}, "A form. Every form draws.", "A round shape", "2 replacements."},
        {"replace all at the first", {450}, "A form. Every form draws.", "A round form", "3 replacements."},
        {"quit at the second", {8714, 0}, "A shape. Every shape draws.", "A round form", "1 replacements."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows change these texts, so they are set anew each time. The comment of area is
        // emptied, as its "shape" would be a fourth hit.
        shape->SetComment("A shape. Every shape draws.");
        circle->SetComment("A round shape");
        area->SetComment("");
        Request("shape", "form", Options(false, true, true, true));
        for (int a : c.answers) Answer(a);
        FindAndReplace(*base, main.get());
        EXPECT_EQ(Text(shape->GetComment()), c.shapeComment);
        EXPECT_EQ(Text(circle->GetComment()), c.circleComment);
        EXPECT_EQ(GetLastStatusText().Std(), c.status);
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        EXPECT_EQ(Text(shape->GetName()), "Shape") << "match case: the name differs";
    }
}

TEST_F(FindReplaceTest, AChosenClassDeletedWhileAQuestionIsOpenIsSkipped) {
    area->SetComment("");
    // Circle comes first; while its occurrence is shown, Shape goes.
    Request("shape", "form", Options(false, true, true, false));
    ModelClass* doomed = shape;
    // The pointer is captured by reference and set to null here, so the check after the run also
    // proves that this answer was given while the run was going on.
    Answer(8714, [&doomed](dialogtest::DialogDriver&) {
        delete doomed;
        doomed = nullptr;
    });
    FindAndReplace(*base, main.get());
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(Text(circle->GetComment()), "A round form");
    EXPECT_EQ(GetLastStatusText().Std(), "1 replacements.");
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
}

TEST_F(FindReplaceTest, TheFoundDialogShowsTheContextAndGuardsWhatMayNotChange) {
    Protect(circle);
    area->SetComment("");
    shape->SetComment("");
    circle->SetComment("A round shape");
    Request("shape", "form", Options(false, true, false, true));
    // The scripted code 450 ends the dialog although its button is disabled, so the run itself
    // must refuse to change the protected text; the disabled button alone would not be enough.
    Answer(450, [](dialogtest::DialogDriver& drive) {
        EXPECT_NE(drive.Text("Edit", 8710).find("Circle"), std::string::npos) << drive.Text("Edit", 8710);
        EXPECT_FALSE(drive.IsEnabled("PushButton", 8714));
        EXPECT_FALSE(drive.IsEnabled("PushButton", 450));
        EXPECT_TRUE(drive.IsReadOnly("EditorControl", 8711)) << "no edit of a protected text";
    });
    FindAndReplace(*base, main.get());
    EXPECT_EQ(Text(circle->GetComment()), "A round shape");
    // Without questions a protected element is passed over.
    Request("shape", "form", Options(false, false, false, true));
    FindAndReplace(*base, main.get());
    EXPECT_EQ(Text(circle->GetComment()), "A round shape");
    // The count also rests on the first run. With case ignored the class name "Shape" is a hit
    // too, and the answer 450 had already replaced it, so the protected comment is the one hit
    // left, and it is not counted.
    EXPECT_EQ(GetLastStatusText().Std(), "0 replacements.");
}

TEST_F(FindReplaceTest, FindOnlyLeavesTheStatusAndOpensWhereItStopped) {
    // With both class comments empty, "area" is found just at the slot, so the first question
    // stops there and the answer 0 ends the run on it.
    shape->SetComment("");
    circle->SetComment("");
    // Stopped on a slot: its edit dialog, then its class's window.
    Request("area", "", Options(true, true, false, false));
    Answer(0, [](dialogtest::DialogDriver& drive) {
        EXPECT_FALSE(drive.IsVisible("PushButton", 8714));
        EXPECT_FALSE(drive.IsVisible("PushButton", 450));
    });
    FindAndReplace(*base, main.get());
    EXPECT_EQ(GetLastStatusText().Std(), "ready");
    EXPECT_EQ(opened, std::vector<std::string>({"edit area"}));
    EXPECT_NE(ClassWindowOf(shape), nullptr);
    EXPECT_EQ(ClassWindowOf(circle), nullptr);
    // Stopped on a text of the class itself: only the class window.
    opened.clear();
    circle->SetComment("round");
    Request("round", "", Options(true, true, false, false));
    Answer(0);
    FindAndReplace(*base, main.get());
    EXPECT_TRUE(opened.empty());
    EXPECT_NE(ClassWindowOf(circle), nullptr);
}

TEST_F(FindReplaceTest, AReplacementNeverMakesATakenOrEmptyClassName) {
    // These runs ask no question, so the rules for names must hold without the user: "Shape" is
    // taken and "" is empty, so Circle keeps its name both times, while the free name "Ring" goes
    // through.
    Request("Circle", "Shape", Options(false, false, true, false));
    FindAndReplace(*base, main.get());
    EXPECT_EQ(Text(circle->GetName()), "Circle");
    EXPECT_EQ(base->FindClass("Shape"), shape);
    Request("Circle", "", Options(false, false, true, false));
    FindAndReplace(*base, main.get());
    EXPECT_EQ(Text(circle->GetName()), "Circle");
    Request("Circle", "Ring", Options(false, false, true, false));
    FindAndReplace(*base, main.get());
    EXPECT_EQ(Text(circle->GetName()), "Ring");
    EXPECT_EQ(base->FindClass("Ring"), circle);
}

TEST_F(FindReplaceTest, ModulesScopeAndLongTexts) {
    // A text far beyond 16-bit positions is searched and replaced to its end.
    std::string longText(70000, 'x');
    // Gives 70006 characters with the hit at 70001, beyond 65535. Replacing five letters by four
    // leaves 70005.
    longText += " shape";
    header->GetComment() = StringI(longText.c_str());
    Request("shape", "form", Options(false, false, false, false), false);
    FindAndReplace(*base, main.get());
    const std::string result = Text(header->GetComment());
    EXPECT_EQ(result.size(), 70005u);
    EXPECT_EQ(result.substr(result.size() - 5), " form");
    // The module's elements are searched with it: the classes declared there.
    EXPECT_EQ(Text(circle->GetComment()), "A round form");
}

TEST_F(FindReplaceTest, WhileTheRunWalksTheModelTheModelessDialogsWait) {
    // There the user could delete the class being searched under the walk.
    auto* probe = new ModelessProbe;
    area->SetComment("");
    circle->SetComment("");
    Request("shape", "form", Options(false, true, false, false));
    // Starts as true, so the check after the run fails if the answer, which samples the probe
    // while the found dialog is open, is not given.
    bool enabledDuring = true;
    Answer(0, [&enabledDuring, probe](dialogtest::DialogDriver&) { enabledDuring = probe->IsEnabled(); });
    FindAndReplace(*base, main.get());
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(probe->IsEnabled()) << "enabled again after the run";
    delete probe;
}

TEST_F(FindReplaceTest, TheFoundDialogTakesItsTextWholeHoweverLong) {
    area->SetComment("");
    circle->SetComment("");
    const std::string tail(70000, 'x');
    struct Row {
        const char* name;
        int pressed;            // Replace, or Find Next after typing
        const char* typed;      // the text typed before, "" for none
        std::string expected;   // Shape's comment afterwards
    } rows[] = {
        {"a long text, Replace", 8714, "", "form " + tail},
        {"a text typed long, Find Next", 8713, "shape typed", "shape typed" + tail},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row before may have left a changed comment, so the text is set anew. Case is
        // matched, so the class name "Shape" is no hit and the comment holds the one occurrence.
        shape->SetComment(("shape " + tail).c_str());
        Request("shape", "form", Options(false, true, true, false));
        const std::string typed = *row.typed ? row.typed + tail : std::string();
        Answer(row.pressed, [typed](dialogtest::DialogDriver& drive) {
            if (typed.empty()) return;
            // As a paste puts it into the editor (a typed String would stop at 65535).
            auto* editor = dynamic_cast<EditorControl*>(drive.Find("EditorControl", 8711));
            ASSERT_NE(editor, nullptr);
            editor->SetWholeText(typed);
            editor->SetModified(true);
        });
        if (*row.typed) Answer(8713);   // the typed text holds "shape" once more
        FindAndReplace(*base, main.get());
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        const std::string comment = Text(shape->GetComment());
        EXPECT_EQ(comment.size(), row.expected.size());
        // Compared inside EXPECT_TRUE, a failure prints 20 characters; EXPECT_EQ would print both
        // long texts.
        EXPECT_TRUE(comment == row.expected) << comment.substr(0, 20);
    }
}

TEST_F(FindReplaceTest, TheRequestRemembersHistoryAndOptions) {
    Request("shape", "form", Options(false, false, true, true));
    FindAndReplace(*base, main.get());
    // The first run has turned the "shape" hits into "form". This one replaces the name of area
    // and the "Area" in its comment, which are the 2 replacements still in the status line at the
    // end.
    Request("area", "form", Options(false, false, false, false));
    FindAndReplace(*base, main.get());
    const FindReplaceMemory& memory = GetFindReplaceMemory();
    // The newest entry comes first. "form" was entered twice and is kept once.
    EXPECT_EQ(memory.findHistory, std::vector<String>({String("area"), String("shape")}));
    EXPECT_EQ(memory.replaceHistory, std::vector<String>({String("form")}));
    EXPECT_TRUE(memory.options.scopeClasses);
    // The next request starts from them; an empty find text keeps it open.
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = 0;
    answer.action = [](void* dialog) {
        dialogtest::DialogDriver drive(*static_cast<ModalDialog*>(dialog));
        EXPECT_EQ(drive.Entries("ObjectComboBox", 8701), std::vector<std::string>({"area", "shape"}));
        EXPECT_TRUE(drive.IsChecked("RadioButton", 569));
        EXPECT_FALSE(drive.IsChecked("CheckBox", 8704));
        EXPECT_EQ(drive.Text("ObjectComboBox", 8701), "");
        drive.Check("CheckBox", 8703, true);
        drive.Press("OKButton", 1);
        EXPECT_FALSE(GetFindReplaceMemory().options.findOnly) << "Start with an empty text reads nothing back";
    };
    ScriptedResponder::Push(answer);
    EXPECT_FALSE(FindAndReplace(*base, main.get()));
    EXPECT_EQ(GetLastStatusText().Std(), "2 replacements.") << "a cancelled request changes nothing";
}

// MarkSearched marks the element and returns whether it was marked before, so the first call gives
// false and the second true.
TEST_F(FindReplaceTest, AnElementReachedTwiceIsSearchedOnce) {
    FindReplaceDialog request(main.get(), base);
    request.GetOptions() = Options(false, false, false, false);
    FoundDialog found(main.get(), request);
    EXPECT_FALSE(found.MarkSearched(shape));
    EXPECT_TRUE(found.MarkSearched(shape));
    EXPECT_TRUE(shape->FindText(found)) << "skipped, the search goes on";
}

TEST_F(FindReplaceTest, ANameTypedInTheFoundDialogIsCheckedBeforeItIsStored) {
    shape->SetComment("");
    area->SetComment("");
    circle->SetComment("");
    struct Row {
        const char* name;
        bool classes;
        const char* find;
        const char* typed;
        int pressed;   // after typing: Find Next (the dialog comes again, then Quit find) or Quit find
        long text;     // the message, or 0 when the name is stored
        uint32_t help;
    } rows[] = {
        {"empty class name, find next", true, "Shape", "", 8713, 1106, 3016},
        {"empty class name, quit", true, "Shape", "", 0, 1106, 3016},
        {"taken class name, quit", true, "Shape", "Circle", 0, 942, 3017},
        {"class name with a line break, find next", true, "Shape", "Sha\r\npe", 8713, 11033, 3016},
        {"taken module name, quit", false, "shapes_impl", "shapes", 0, 1225, 3074},
        {"a free class name, find next", true, "Shape", "Figure", 8713, 0, 0},
    };
    // The rows share one model. Refused names leave "Shape" in place for the next row to find; the
    // row that stores "Figure" must stay last, as a later search for "Shape" would find no class
    // name.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedResponder::ClearLog();
        Request(row.find, "x", Options(false, true, true, true), row.classes);
        const std::string typed = row.typed;
        Answer(row.pressed, [typed](dialogtest::DialogDriver& drive) { drive.Type("EditorControl", 8711, typed); });
        if (row.text) {
            // Queued in the order needed: the message follows the answer above, and after Find
            // Next the found dialog comes back and is ended by 0. After Quit find no further
            // dialog comes, so no answer may be left over.
            ScriptedResponder::PushButton(MessageResultOk);
            if (row.pressed == 8713) Answer(0);
        } else if (!row.classes) {
            Answer(0);
        }
        FindAndReplace(*base, main.get());
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        std::vector<AskedDialog> boxes;
        for (const AskedDialog& asked : ScriptedResponder::Log())
            if (asked.kind == DialogKind::MessageBox) boxes.push_back(asked);
        ASSERT_EQ(boxes.size(), row.text ? 1u : 0u);
        if (row.text) {
            std::string words = LoadResText(row.text).GetStr();
            EXPECT_NE(boxes[0].text.Std().find(words), std::string::npos) << boxes[0].text.Std();
            EXPECT_EQ(boxes[0].helpId, row.help);
        }
        // A refused name leaves the old one, which equals the find text in these rows; an accepted
        // name is stored as typed.
        const std::string expected = row.text ? row.find : row.typed;
        EXPECT_EQ(row.classes ? Text(shape->GetName()) : Text(source->GetName()), expected);
    }
}

}  // namespace
