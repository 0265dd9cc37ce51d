// Find and replace over the engine: the dialogs scripted, the matches
// selected, the replacements undoable, the messages of the search.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/tools/clipboard_data.h"
#include "platform/tools/scripted_responder.h"
#include "tests/editor/engine/engine_harness.h"

namespace {

using enginetest::EngineHarness;

using Choose = std::function<void(FindOptions&)>;

void Find(EngineHarness& h, const std::string& text, Choose choose = {}) {
    h.findAnswers.push_back({1, text, "", std::move(choose)});
    h.Engine().Execute(EditorCmd::Find);
}

void Replace(EngineHarness& h, const std::string& text, const std::string& by, Choose choose = {}, int code = 1) {
    h.findAnswers.push_back({code, text, by, std::move(choose)});
    h.Engine().Execute(EditorCmd::Replace);
}

// The selected text as start and end, or "none".
std::string Selected(EngineHarness& h) {
    EditorEngine& e = h.Engine();
    if (!e.IsSelectionShown()) return "none";
    const auto s = e.GetSelectionStart(), t = e.GetSelectionEnd();
    return std::to_string(s.line) + ":" + std::to_string(s.column) + "-" + std::to_string(t.line) + ":" +
           std::to_string(t.column);
}

// Expects the not-found message for `quoted` to be the next box (answered OK).
void ExpectNotFound(const std::string& quoted, const std::function<void()>& action) {
    ScriptedResponder::ClearLog();
    ScriptedResponder::PushButton(1);
    action();
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, "'" + quoted + "' couldn't be found");
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3182u);
    ScriptedResponder::ClearLog();
}

Choose FromTop() {
    return [](FindOptions& o) { o.fromTop = true; };
}

TEST(FindReplace, SearchAgainWalksTheMatchesThenReportsNotFound) {
    ScopedResponder responder;
    EngineHarness h;
    h.OpenText("abab");
    Find(h, "ab", FromTop());
    EXPECT_EQ(Selected(h), "0:0-0:2");
    EXPECT_EQ(h.Engine().GetCursorPosition(), TextPosition(2, 0));
    h.Engine().Execute(EditorCmd::SearchAgain);
    EXPECT_EQ(Selected(h), "0:2-0:4");
    ExpectNotFound("ab", [&] { h.Engine().Execute(EditorCmd::SearchAgain); });
    // The scope stays done until the next Find.
    ExpectNotFound("ab", [&] { h.Engine().Execute(EditorCmd::SearchAgain); });
    EXPECT_TRUE(h.ScreenIsConsistent());
}

struct FindCase {
    const char* name;
    const char* text;
    const char* find;
    Choose choose;
    std::vector<std::string> selections;   // the first Find, then each Search again
};

// Finds the case's text and walks its matches with Search again.
void ExpectSelections(EngineHarness& h, const FindCase& c) {
    h.OpenText(c.text);
    Find(h, c.find, c.choose);
    for (size_t i = 0; i < c.selections.size(); ++i) {
        EXPECT_EQ(Selected(h), c.selections[i]) << "match " << i;
        if (i + 1 < c.selections.size()) h.Engine().Execute(EditorCmd::SearchAgain);
    }
}

TEST(FindReplace, FindTable) {
    const FindCase cases[] = {
        {"overlapping matches", "aaa", "aa", FromTop(), {"0:0-0:2", "0:1-0:3"}},
        {"whole words skip parts of words", "print int_x (int) int", "int",
         [](FindOptions& o) { o.fromTop = o.wordsOnly = true; }, {"0:13-0:16", "0:18-0:21"}},
        {"case ignored", "a FOO foo", "Foo", FromTop(), {"0:2-0:5", "0:6-0:9"}},
        {"case kept", "a FOO Foo", "Foo", [](FindOptions& o) { o.fromTop = o.caseSensitive = true; }, {"0:6-0:9"}},
        {"over lines", "x\r\nyab\r\n\r\nab", "ab", FromTop(), {"1:1-1:3", "3:0-3:2"}},
        {"regular expression", "int a1 = 22;", "[0-9]#", [](FindOptions& o) { o.fromTop = o.regularExpressions = true; },
         {"0:5-0:6", "0:9-0:11", "0:10-0:11"}},
        {"anchor at the line start only", "aa\r\nab", "^a", [](FindOptions& o) { o.fromTop = o.regularExpressions = true; },
         {"0:0-0:1", "1:0-1:1"}},
        {"backward from the end", "ab ab ab", "ab", [](FindOptions& o) { o.fromTop = o.backward = true; },
         {"0:6-0:8", "0:3-0:5", "0:0-0:2"}},
        {"backward over lines", "ab\r\nxab ab", "ab", [](FindOptions& o) { o.fromTop = o.backward = true; },
         {"1:4-1:6", "1:1-1:3", "0:0-0:2"}},
        // Backwards the nearest start comes first, as overlapping matches do forwards.
        {"backward regular expression", "a1 b22 c333", "[0-9]#",
         [](FindOptions& o) { o.fromTop = o.backward = o.regularExpressions = true; },
         {"0:10-0:11", "0:9-0:11", "0:8-0:11", "0:5-0:6", "0:4-0:6", "0:1-0:2"}},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedResponder responder;
        EngineHarness h;
        ExpectSelections(h, c);
        ScriptedResponder::PushButton(1);
        h.Engine().Execute(EditorCmd::SearchAgain);
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "the search ends with the not-found message";
    }
}

TEST(FindReplace, IgnoredCaseQuotesTheLoweredText) {
    ScopedResponder responder;
    EngineHarness h;
    h.OpenText("bar");
    ExpectNotFound("foo", [&] { Find(h, "Foo"); });
    EXPECT_EQ(Selected(h), "none");
}

// Without regard to case a pattern keeps its meaning: an escape stays the
// character it names (the pattern is not lower-cased), and a class takes the
// letters of both cases.
TEST(FindReplace, PatternsIgnoringCaseKeepTheirMeaning) {
    auto pattern = [](FindOptions& o) { o.fromTop = o.regularExpressions = true; };
    const FindCase cases[] = {
        {"an escaped capital stays a capital", "a\tb T", "\\T", pattern, {"0:4-0:5"}},
        {"an escaped X stays an X", "x41 X41", "\\X41", pattern, {"0:0-0:3", "0:4-0:7"}},
        {"a class of small letters takes capitals", "12 ABC", "[a-z]#", pattern, {"0:3-0:6", "0:4-0:6", "0:5-0:6"}},
        {"a class of capitals takes small letters", "12 abc", "[A-Z]#", pattern, {"0:3-0:6", "0:4-0:6", "0:5-0:6"}},
        {"a negated class leaves out both cases", "aB1", "[~a-z]", pattern, {"0:2-0:3"}},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedResponder responder;
        EngineHarness h;
        ExpectSelections(h, c);
        // The not-found message quotes the pattern as it was typed.
        ExpectNotFound(c.find, [&] { h.Engine().Execute(EditorCmd::SearchAgain); });
        // The editor's own search, without the dialog.
        h.SetCursor(0, 0);
        EXPECT_TRUE(h.Engine().FindText(String(c.find), false, false, true));
        EXPECT_EQ(Selected(h), c.selections[0]);
    }
}

TEST(FindReplace, FromTheCursorAndAfterTheCursorMoved) {
    ScopedResponder responder;
    EngineHarness h;
    h.OpenText("ab ab\r\nab ab");
    h.SetCursor(1, 0);
    Find(h, "ab");
    EXPECT_EQ(Selected(h), "0:3-0:5");
    // The user moves the cursor: the search goes on from there.
    h.SetCursor(2, 1);
    h.Engine().Execute(EditorCmd::SearchAgain);
    EXPECT_EQ(Selected(h), "1:3-1:5");
    // Backward from the cursor finds the nearest match to its left.
    h.SetCursor(4, 1);
    Find(h, "ab", [](FindOptions& o) { o.backward = true; });
    EXPECT_EQ(Selected(h), "1:0-1:2");
}

TEST(FindReplace, MarkedTextScopes) {
    ScopedResponder responder;
    EngineHarness h;
    EditorEngine& e = h.OpenText("a a a a a");
    // The cursor outside the selection with "from cursor": message, no search.
    e.SetSelection(TextPosition(4, 0), TextPosition(7, 0));
    h.SetCursor(0, 0);
    e.SetSelection(TextPosition(4, 0), TextPosition(7, 0));
    ScriptedResponder::PushButton(1);
    Find(h, "a", [](FindOptions& o) { o.markedText = true; });
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, "Cursor isn't within selected text...");
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3180u);
    ASSERT_TRUE(h.findDialogsShown.back().markedTextAllowed);
    ScriptedResponder::ClearLog();

    // Replacing in the marked text from its top replaces only inside it.
    e.SetSelection(TextPosition(2, 0), TextPosition(7, 0));
    ScriptedResponder::PushButton(1);
    Replace(h, "a", "bb", [](FindOptions& o) { o.markedText = o.fromTop = true, o.confirm = false; });
    EXPECT_EQ(h.Text(), "a bb bb bb a");
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);

    // Without a selection a marked-text choice falls back to the whole text.
    h.SetCursor(0, 0);
    Find(h, "bb", [](FindOptions& o) { o.markedText = true; });
    EXPECT_FALSE(h.findDialogsShown.back().markedTextAllowed);
    EXPECT_FALSE(h.findDialogsShown.back().markedText);
    EXPECT_EQ(Selected(h), "0:2-0:4");
}

TEST(FindReplace, ConfirmNoThenYesWithoutFurtherQuestions) {
    ScopedResponder responder;
    EngineHarness h;
    h.OpenText("a a\r\na a");
    h.confirmAnswers.push_back({FindState::No, true});
    h.confirmAnswers.push_back({FindState::Yes, false});
    ScriptedResponder::PushButton(1);
    Replace(h, "a", "b", FromTop());
    EXPECT_EQ(h.Text(), "a b\r\nb b");
    EXPECT_EQ(h.confirmTexts, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "the run ends with the not-found message";

    // Cancel in the confirmation ends the run with the match selected.
    h.OpenText("a a");
    h.confirmAnswers.push_back({FindState::Cancel, true});
    Replace(h, "a", "b", FromTop());
    EXPECT_EQ(h.Text(), "a a");
    EXPECT_EQ(Selected(h), "0:0-0:1");
}

struct ReplaceCase {
    const char* name;
    const char* text;
    const char* find;
    const char* by;
    bool regex;
    bool backward;
    const char* result;
};

// Every run replaces without confirmation from the top (or the end) and ends
// with the not-found message; undo takes each replacement back.
TEST(FindReplace, ReplaceTable) {
    const ReplaceCase cases[] = {
        {"longer replacement behind each insertion", "aaa", "a", "aa", false, false, "aaaaaa"},
        {"shorter replacement", "abcabc", "bc", "x", false, false, "axax"},
        {"empty replacement", "abcb", "b", "", false, false, "ac"},
        {"over lines", "ab\r\ncab", "ab", "X", false, false, "X\r\ncX"},
        {"ignoring case", "Ab aB", "ab", "x", false, false, "x x"},
        {"pattern", "x1 y22 z", "[0-9]#", "N", true, false, "xN yN z"},
        {"line end", "a\r\nb", "$", ";", true, false, "a;\r\nb;"},
        {"line start", "a\r\nb", "^", "#", true, false, "#a\r\n#b"},
        {"empty matches everywhere", "ab", "x@", "-", true, false, "-a-b-"},
        {"backward", "ab ab", "ab", "xyz", false, true, "xyz xyz"},
        {"backward with empty matches", "ab", "x@", "-", true, true, "-a-b-"},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedResponder responder;
        Clipboard::Clear();
        Clipboard::CopyString(String("CLIP"));
        EngineHarness h;
        h.OpenText(c.text);
        ScriptedResponder::PushButton(1);
        Replace(h, c.find, c.by, [&](FindOptions& o) {
            o.fromTop = true;
            o.confirm = false;
            o.regularExpressions = c.regex;
            o.backward = c.backward;
        });
        EXPECT_EQ(h.Text(), c.result);
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        EXPECT_TRUE(h.ScreenIsConsistent());
        while (h.Engine().GetActionList().CanUndo()) h.Engine().Execute(EditorCmd::Undo);
        EXPECT_EQ(h.Text(), c.text) << "undo restores the text";
        Clipboard::Clear();
    }
}

TEST(FindReplace, ReplaceAllAndTheDialogsChecks) {
    ScopedResponder responder;
    EngineHarness h;
    h.OpenText("one two one");
    ScriptedResponder::PushButton(1);
    Replace(h, "one", "1", [](FindOptions& o) { o.fromTop = true, o.confirm = false; }, FindState::ReplaceAll);
    EXPECT_EQ(h.Text(), "1 two 1");

    // The checks the dialogs run on OK.
    ScriptedResponder::ClearLog();
    ScriptedResponder::PushButton(1);
    EXPECT_FALSE(FindState::CheckFindText(nullptr, String(), false, false));
    ScriptedResponder::PushButton(1);
    EXPECT_FALSE(FindState::CheckFindText(nullptr, String("[ab"), true, true));
    EXPECT_TRUE(FindState::CheckFindText(nullptr, String("[ab"), false, true));
    ScriptedResponder::PushButton(0);
    EXPECT_FALSE(FindState::ConfirmEmptyReplacement(nullptr));
    ScriptedResponder::PushButton(1);
    EXPECT_TRUE(FindState::ConfirmEmptyReplacement(nullptr));
    const auto& log = ScriptedResponder::Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].text, "Type in, what you want to find...");
    EXPECT_EQ(log[0].helpId, 3175u);
    EXPECT_EQ(log[1].text, "Error in regular expression...");
    EXPECT_EQ(log[1].helpId, 3178u);
    EXPECT_EQ(log[2].text, "Replace with empty text. Please confirm.");
    EXPECT_EQ(log[2].helpId, 3179u);
}

// Replace all without questions changes the text many times and paints the
// view once, when it is done; with questions each match is shown.
TEST(FindReplace, ReplacingWithoutQuestionsPaintsOnceAtTheEnd) {
    ScopedResponder responder;
    EngineHarness h(20, 6);
    std::string text;
    for (int i = 0; i < 30; ++i) text += "a b a b a\r\n";
    h.OpenText(text);
    h.paints = 0;
    ScriptedResponder::PushButton(1);   // the not-found message at the end
    Replace(h, "a", "xyz", [](FindOptions& o) { o.fromTop = true, o.confirm = false; }, 20);
    EXPECT_EQ(h.Text().find('a'), std::string::npos);
    EXPECT_EQ(h.paints, 1);
    EXPECT_TRUE(h.ScreenIsConsistent());
    // Undone step by step, the text comes back.
    while (h.Engine().GetActionList().CanUndo()) h.Engine().Execute(EditorCmd::Undo);
    EXPECT_EQ(h.Text(), text);
}

// The style byte of every character, as the text reads, equal to those a
// fresh colouring of the same text gives.
::testing::AssertionResult ColouredAsAFreshScan(SourceDocument& d) {
    SourceDocument fresh;
    SyntaxScanner scanner(&fresh);
    fresh.SetScanner(&scanner);
    fresh.SetText(d.GetWholeText());
    auto styles = [](SourceDocument& doc) {
        std::string all;
        for (int32_t l = 0; l < doc.GetLineCount(); ++l) all += doc.GetLine(l)->text.Styles();
        return all;
    };
    const std::string want = styles(fresh), have = styles(d);
    if (have == want) return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < have.size() && at < want.size() && have[at] == want[at]) ++at;
    return ::testing::AssertionFailure() << "the styles differ from character " << at << " on";
}

// Equal texts, or where the first difference lies (the texts are long).
::testing::AssertionResult SameText(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << "lengths " << actual.size() << " and " << expected.size()
                                         << ", first difference at " << at << ": \"" << actual.substr(at, 20)
                                         << "\" instead of \"" << expected.substr(at, 20) << "\"";
}

// A replace-all is one undo step, whatever the number of replacements (here
// more than the list keeps steps): one Undo gives the text before it and one
// Redo the replaced text, each painted once; the steps before it stay. The
// same with word wrap on, and when the user answers the question at the first
// match and unchecks it at the second: the first replacement stays steps of
// its own, the rest is one.
TEST(FindReplace, ReplaceAllIsUndoneAndRedoneAsOneStep) {
    std::string text;
    for (int i = 0; i < 700; ++i) text += "a b a bb\r\n";
    struct Case {
        const char* name;
        bool wrap;
        bool askFirst;
    };
    for (const Case& c : {Case{"plain", false, false}, Case{"word wrap", true, false},
                          Case{"the first match confirmed", false, true}}) {
        SCOPED_TRACE(c.name);
        ScopedResponder responder;
        EngineHarness h(20, 6);
        EditorEngine& e = h.OpenText(text);
        if (c.wrap) {
            e.SetWordWrap(true);
            h.Update();
        }
        h.SetCursor(0, 0);
        e.Execute(EditorCmd::InsertChar, 'q');
        std::string before = h.Text();
        if (c.askFirst) {
            h.confirmAnswers.push_back({FindState::Yes, true});
            h.confirmAnswers.push_back({FindState::Yes, false});
        }
        ScriptedResponder::PushButton(1);   // the not-found message
        Replace(h, "a", "xyz", [&](FindOptions& o) { o.fromTop = true, o.confirm = c.askFirst; },
                FindState::ReplaceAll);
        const std::string replaced = h.Text();
        ASSERT_EQ(replaced.find('a'), std::string::npos);
        if (c.askFirst) before = "qxyz" + before.substr(2);
        const size_t steps = e.GetActionList().GetUndoCount();

        h.paints = 0;
        e.Execute(EditorCmd::Undo);
        EXPECT_TRUE(SameText(h.Text(), before));
        EXPECT_EQ(h.paints, 1);
        EXPECT_TRUE(h.ScreenIsConsistent());
        h.paints = 0;
        e.Execute(EditorCmd::Redo);
        EXPECT_TRUE(SameText(h.Text(), replaced));
        EXPECT_EQ(h.paints, 1);
        EXPECT_TRUE(h.ScreenIsConsistent());
        for (size_t i = 0; i < steps; ++i) e.Execute(EditorCmd::Undo);
        EXPECT_TRUE(SameText(h.Text(), text));
        EXPECT_FALSE(e.GetActionList().CanUndo());
        EXPECT_EQ(steps, c.askFirst ? 4u : 2u);
    }
}

// A replacement changes the text as it reads, whatever the window's width: one
// that empties the last line of a wrapped paragraph leaves the paragraph as it
// was (only the user's own delete ends a paragraph there), and no empty line.
// A match may run across the soft breaks of word wrap and of a cut long line;
// a pattern's "^" and "$" stand at the ends of the line of text. Undo gives
// the text back.
TEST(FindReplace, ReplacingGivesTheSameTextWhateverTheWidth) {
    const std::string blanks(190, ' ');
    const std::string cut(SourceDocument::MaxLineLength - 1, 'x');   // "ab" after it spans the cut
    struct Case {
        const char* name;
        std::string text;
        const char* find;
        const char* by;
        std::string result;
        int replacements = -1;   // -1: the find text's occurrences, taken from the left
        bool regex = false;
        bool words = false;
    };
    const Case cases[] = {
        {"blanks around a letter emptied", blanks + "B" + blanks, " ", "", "B"},
        {"a paragraph's last word replaced", "aaaa bbbb cccc\r\nx", "cccc", "dddd", "aaaa bbbb dddd\r\nx"},
        {"words emptied", "xx yy zz xx yy zz xx\r\nzz", "zz", "", "xx yy  xx yy  xx\r\n"},
        {"comments opened", "int x; b\r\nc */ \"d\" x e", "x", "/*", "int /*; b\r\nc */ \"d\" /* e"},
        {"words lengthened", "aa bb aa bb aa bb aa\r\nzz\r\naa", "aa", "aaaa",
         "aaaa bb aaaa bb aaaa bb aaaa\r\nzz\r\naaaa"},
        {"matches across the breaks of a cut word", std::string(40, 'a'), "aa", "", ""},
        {"words across a wrap break", "aaaa bbbb cccc dddd", "b c", "-", "aaaa bbb-ccc dddd"},
        {"a match across the cut", cut + "ab" + "x", "ab", "", cut + "x"},
        {"a pattern across a wrap break", "aaaa bbbb cccc dddd", "b #c", "-", "aaaa bbb-ccc dddd", 1, true},
        {"a pattern across the cut", cut + "ab" + "x", "a#b", "", cut + "x", 1, true},
        {"anchors at the ends of the line of text", "aaaa aaaa aaaa aaaa", "(^a!a$)", "X", "Xaaa aaaa aaaa aaaX", 2,
         true},
        {"a whole word across the cut", std::string(cut.size() - 1, 'x') + " ab", "ab", "-",
         std::string(cut.size() - 1, 'x') + " -", 1, false, true},
        {"part of a word across the cut", cut + "ab", "b", "-", cut + "ab", 0, false, true},
    };
    for (const Case& c : cases) {
        int replacements = c.replacements;
        if (replacements < 0) {
            replacements = 0;
            const size_t n = std::string_view(c.find).size();
            for (size_t at = c.text.find(c.find); at != std::string::npos; at = c.text.find(c.find, at + n))
                ++replacements;
        }
        for (const int width : {10, 14, 19, 40}) {
            ScopedResponder responder;
            EngineHarness h(width, 6);
            for (const bool wrap : {false, true}) {
                for (const bool ask : {false, true}) {
                    for (const bool backward : {false, true}) {
                        SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(width) +
                                     (wrap ? ", word wrap" : "") + (ask ? ", each confirmed" : ", replace all") +
                                     (backward ? ", backward" : ""));
                        EditorEngine& e = h.OpenText(c.text);
                        if (wrap) {
                            e.SetWordWrap(true);
                            h.Update();
                        }
                        h.confirmAnswers.clear();
                        if (ask)
                            for (int i = 0; i < replacements; ++i) h.confirmAnswers.push_back({FindState::Yes, true});
                        // The search starts at the top (or the end), the cursor stands elsewhere.
                        const TextPosition end = e.GetDocument().GetEndPosition();
                        if (backward)
                            h.SetCursor(0, 0);
                        else
                            h.SetCursor(end.column, end.line);
                        ScriptedResponder::PushButton(1);   // the not-found message
                        Replace(h, c.find, c.by,
                                [&](FindOptions& o) {
                                    o.fromTop = true, o.confirm = ask, o.backward = backward;
                                    o.regularExpressions = c.regex, o.wordsOnly = c.words;
                                },
                                ask ? FindState::Ok : FindState::ReplaceAll);
                        EXPECT_TRUE(SameText(h.Text(), c.result));
                        EXPECT_TRUE(ColouredAsAFreshScan(e.GetDocument()));
                        // Nor is an empty line left where a soft break runs into
                        // it, and the text is wrapped to the width.
                        SourceDocument& d = e.GetDocument();
                        for (int32_t l = 0; l < d.GetLineCount(); ++l) {
                            EXPECT_FALSE(l > 0 && d.GetLine(l)->text.Len() == 0 && d.GetLine(l - 1)->softWrapped)
                                << "line " << l;
                            if (wrap) {
                                EXPECT_LE(d.LineWidth(l), d.GetWrapWidth()) << "line " << l;
                            }
                        }
                        EXPECT_TRUE(h.confirmAnswers.empty());
                        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
                        while (e.GetActionList().CanUndo()) e.Execute(EditorCmd::Undo);
                        EXPECT_TRUE(SameText(h.Text(), c.text)) << "undo restores the text";
                    }
                }
            }
        }
    }
}

// Find walks the same matches, forwards and backwards, whatever the width:
// a match may run across the soft breaks of word wrap and of a cut long line,
// never across a line end. The matches are told as offsets in the text.
TEST(FindReplace, FindingGivesTheSameMatchesWhateverTheWidth) {
    using Range = std::pair<int32_t, int32_t>;
    const std::string cut(SourceDocument::MaxLineLength - 1, 'x');   // "ab" after it spans the cut
    const int32_t at = static_cast<int32_t>(cut.size());
    std::vector<Range> overlapping;
    for (int32_t i = 0; i + 4 <= 40; ++i) overlapping.emplace_back(i, i + 4);
    struct Case {
        const char* name;
        std::string text;
        const char* find;
        std::vector<Range> matches;   // forwards
        bool regex = false;
        bool words = false;
    };
    const Case cases[] = {
        {"words across wrap breaks", "ab ab ab ab ab ab ab", "b a", {{1, 4}, {4, 7}, {7, 10}, {10, 13}, {13, 16}, {16, 19}}},
        {"overlapping matches across the breaks of a cut word", std::string(40, 'a'), "aaaa", overlapping},
        {"not across a line end", "aaaa bbbb\r\ncccc", "b\r\nc", {}},
        {"across the cut", cut + "ab" + "x", "ab", {{at, at + 2}}},
        {"ignoring case across the cut", cut + "AB" + "x", "aB", {{at, at + 2}}},
        {"a pattern across a wrap break", "aaaa bbbb cccc dddd", "b #c", {{8, 11}}, true},
        {"a pattern across the cut", cut + "ab" + "x", "xa#b", {{at - 1, at + 2}}, true},
        {"anchors at the ends of the line of text", "aaaa aaaa aaaa aaaa\r\nbb", "(^a!a$)", {{0, 1}, {18, 19}}, true},
        {"a pattern never across a line end", "aaaa bbbb\r\ncccc", "b.#c", {}, true},
        {"a whole word across the cut", std::string(cut.size() - 1, 'x') + " ab", "ab", {{at, at + 2}}, false, true},
        {"part of a word across the cut", cut + "ab", "b", {}, false, true},
    };
    for (const Case& c : cases) {
        for (const int width : {10, 19, 40}) {
            ScopedResponder responder;
            EngineHarness h(width, 6);
            for (const bool wrap : {false, true}) {
                for (const bool backward : {false, true}) {
                    SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(width) +
                                 (wrap ? ", word wrap" : "") + (backward ? ", backward" : ""));
                    EditorEngine& e = h.OpenText(c.text);
                    if (wrap) {
                        e.SetWordWrap(true);
                        h.Update();
                    }
                    SourceDocument& d = e.GetDocument();
                    auto selected = [&] {
                        if (!e.IsSelectionShown()) return Range(-1, -1);
                        const TextPosition s = e.GetSelectionStart(), t = e.GetSelectionEnd();
                        return Range(d.OffsetOf(s.column, s.line), d.OffsetOf(t.column, t.line));
                    };
                    std::vector<Range> want = c.matches;
                    if (backward) std::reverse(want.begin(), want.end());
                    std::vector<Range> found;
                    ScriptedResponder::PushButton(1);   // the not-found message
                    Find(h, c.find, [&](FindOptions& o) {
                        o.fromTop = true, o.backward = backward;
                        o.regularExpressions = c.regex, o.wordsOnly = c.words;
                    });
                    while (ScriptedResponder::Pending() > 0 && found.size() <= want.size()) {
                        found.push_back(selected());
                        e.Execute(EditorCmd::SearchAgain);
                    }
                    EXPECT_EQ(found, want);
                    EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "the search ends with the not-found message";
                }
            }
        }
    }
}

// A line past the longest a line may be continues behind a cut, the cut
// lines full: a replace-all that lengthens such a line moves its characters
// on into the line the cut continues in, as many lines as the text needs,
// coloured as the text reads.
TEST(FindReplace, ReplacingAllOnAnOverlongLineKeepsItsLinesFull) {
    static const char* const words[] = {"alpha ", "data ", "/* a */ ", "\"a\" ", "'a' "};
    std::string text;
    for (int i = 0; text.size() < 40000; ++i) text += words[i % 5];
    text.resize(40000);
    std::string result;
    for (char c : text) result += c == 'a' ? std::string("aa") : std::string(1, c);
    const int32_t full = static_cast<int32_t>((result.size() + SourceDocument::MaxLineLength - 1) /
                                              SourceDocument::MaxLineLength);
    for (const std::string after : {"", "\r\nend"}) {
        SCOPED_TRACE(after.empty() ? "the last line" : "a line before another");
        ScopedResponder responder;
        EngineHarness h(40, 10);
        EditorEngine& e = h.OpenText(text + after);
        ScriptedResponder::PushButton(1);   // the not-found message
        Replace(h, "a", "aa", [](FindOptions& o) { o.fromTop = true, o.confirm = false; }, FindState::ReplaceAll);
        EXPECT_TRUE(SameText(h.Text(), result + after));
        EXPECT_EQ(e.GetDocument().GetLineCount(), full + (after.empty() ? 0 : 1));
        EXPECT_EQ(e.GetDocument().GetLine(0)->text.Len(), SourceDocument::MaxLineLength);
        EXPECT_TRUE(ColouredAsAFreshScan(e.GetDocument()));
        EXPECT_TRUE(h.ScreenIsConsistent());
        e.Execute(EditorCmd::Undo);
        EXPECT_TRUE(SameText(h.Text(), text + after));
    }
}

TEST(FindReplace, CancelAndReadOnly) {
    ScopedResponder responder;
    EngineHarness h;
    EditorEngine& e = h.OpenText("abc");
    h.findAnswers.push_back({0, "", "", {}});
    e.Execute(EditorCmd::Find);
    EXPECT_EQ(e.GetFindState().GetMode(), 0);
    EXPECT_TRUE(e.GetFindState().GetOptions().history.empty());
    e.Execute(EditorCmd::SearchAgain);   // no scope: nothing
    EXPECT_EQ(Selected(h), "none");

    e.SetReadOnly(true);
    e.Execute(EditorCmd::Replace);
    EXPECT_TRUE(h.findDialogsShown.size() == 1) << "no replace dialog for a read-only text";
    Find(h, "b", FromTop());
    EXPECT_EQ(Selected(h), "0:1-0:2");
}

TEST(FindReplace, HistoryKeepsTheLastTwenty) {
    ScopedResponder responder;
    EngineHarness h;
    h.OpenText("x");
    for (int i = 1; i <= 21; ++i) {
        ScriptedResponder::PushButton(1);
        Find(h, "t" + std::to_string(i));
    }
    const auto& history = h.Engine().GetFindState().GetOptions().history;
    ASSERT_EQ(history.size(), 20u);
    EXPECT_EQ(history.front(), "t2");
    EXPECT_EQ(history.back(), "t21");
    // The next dialog is shown the history and the options chosen last.
    ScriptedResponder::PushButton(1);
    Find(h, "t1", [](FindOptions& o) { o.caseSensitive = true; });
    EXPECT_EQ(h.findDialogsShown.back().history.back(), "t21");
    ScriptedResponder::PushButton(1);
    Find(h, "t1");
    EXPECT_TRUE(h.findDialogsShown.back().caseSensitive);
}

TEST(FindReplace, FindTextIsQuiet) {
    ScopedResponder responder;
    EngineHarness h(40, 5);
    std::string text;
    for (int i = 0; i < 50; ++i) text += "line " + std::to_string(i) + "\r\n";
    EditorEngine& e = h.OpenText(text + "target");
    EXPECT_FALSE(e.FindText(String("absent"), true, false, false));
    EXPECT_EQ(ScriptedResponder::Log().size(), 0u);
    EXPECT_TRUE(e.FindText(String("TARGET"), false, false, false));
    EXPECT_EQ(Selected(h), "50:0-50:6");
    EXPECT_GE(50, e.GetTopLine()) << "the match is scrolled into view";
    EXPECT_LT(50, e.GetTopLine() + e.GetVisibleLines());
    // It searches from the cursor unless the cursor stands at the top.
    EXPECT_FALSE(e.FindText(String("line #4[0-9]"), true, true, true));
    EXPECT_EQ(ScriptedResponder::Log().size(), 0u);
    h.SetCursor(0, 0);
    EXPECT_TRUE(e.FindText(String("line #4[0-9]"), true, true, true));
    EXPECT_EQ(Selected(h), "40:0-40:7");
    EXPECT_TRUE(h.ScreenIsConsistent());
}

}  // namespace
