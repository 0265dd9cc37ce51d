// Undo and redo while word wrap is on: every rewrap after an edit moves text
// between lines, so the steps must find their places again in the text as it
// reads. Named cases for each kind of step, and random sessions undone back to
// the first text byte for byte and redone to the last.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/tools/clipboard_data.h"
#include "platform/tools/scripted_responder.h"
#include "tests/editor/engine/engine_harness.h"
#include "tests/editor/engine/engine_test_env.h"

namespace {

using enginetest::EngineHarness;
using enginetest::Lines;

// Modifier bits that the tests OR into a key code before handing it to h.Key, so one argument
// carries the whole key combination.
constexpr uint16_t kWrapCtrl = KEY_MOD1, kWrapShift = KEY_SHIFT, kWrapAlt = KEY_MOD2;

// The file is read back in binary mode because the callers compare line ends too: a text-mode read
// could turn "\r\n" into "\n" on some platforms. When saving fails the marker comes back instead
// of a text, so the caller's comparison fails with a readable reason.
std::string SavedBytes(EditorEngine& e, const std::string& path) {
    if (!e.GetDocument().Save(nullptr, String(path))) return "<not saved>";
    std::ifstream in(path, std::ios::binary);
    // istreambuf_iterator hands over the raw characters, blanks and line ends included, and the
    // empty braces make the end-of-stream iterator.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WrappedUndo : public ::testing::Test {
protected:
    WrappedUndo() : h(10, 6) {}
    // The clipboard is reached through static calls and outlives a fixture, so it is emptied
    // before and after each test; otherwise a cut in one test could feed a paste in the next.
    void SetUp() override { Clipboard::Clear(); }
    void TearDown() override { Clipboard::Clear(); }
    // Puts a new text into the same harness and only then switches wrap on. Callers use it
    // repeatedly within one test, so nothing may rely on the previous text after a call.
    EditorEngine& Open(const std::string& text) {
        EditorEngine& e = h.OpenText(text);
        e.SetWordWrap(true);
        return e;
    }
    void Undo() { h.Key(KEY_BACKSPACE | kWrapAlt); }
    void Redo() { h.Key(KEY_BACKSPACE | kWrapShift | kWrapAlt); }
    ActionList& List() { return h.Engine().GetActionList(); }
    SourceDocument& Doc() { return h.Engine().GetDocument(); }
    // Undoes everything, expecting `before`, then redoes everything, expecting `after`.
    void RoundTrip(const std::string& before, const std::string& after) {
        while (List().CanUndo()) Undo();
        // The loop stops only when the list has nothing left to undo, so this compares the state
        // with the whole recorded history taken back. Steps in between are not looked at here.
        EXPECT_EQ(h.Text(), before);
        while (List().CanRedo()) Redo();
        EXPECT_EQ(h.Text(), after);
    }

    // Declared before the harness on purpose: members are built in this order and destroyed in
    // reverse, so the responder is in place for the harness's whole life.
    ScopedResponder responder;
    EngineHarness h;
};

// Typing "xy" behind the b's pushes "bbbbxy" onto a line of its own: the
// steps of x and y must still undo the x and the y.
TEST_F(WrappedUndo, TypedXyIsUndoneAfterTheRewrap) {
    Open("aaaa bbbb cccc");
    ASSERT_EQ(Lines(Doc()), (std::vector<std::string>{"aaaa bbbb ", "cccc"}));
    h.SetCursor(9, 0);
    h.Type("xy");
    ASSERT_EQ(Lines(Doc()), (std::vector<std::string>{"aaaa ", "bbbbxy ", "cccc"}));
    Undo();
    EXPECT_EQ(h.Text(), "aaaa bbbbx cccc");
    Undo();
    EXPECT_EQ(h.Text(), "aaaa bbbb cccc");
    // The line breaks must come back as well as the text; h.Text() alone would not show a soft
    // break left in the wrong place.
    EXPECT_EQ(Lines(Doc()), (std::vector<std::string>{"aaaa bbbb ", "cccc"}));
    Redo();
    Redo();
    EXPECT_EQ(h.Text(), "aaaa bbbbxy cccc");
    EXPECT_EQ(h.Engine().GetCursorPosition(), TextPosition(6, 1));
    EXPECT_TRUE(h.ScreenIsConsistent());
}

// One row of the table below: a start text, the keys to press and the text they must leave. An
// empty `edited` skips the exact comparison and leaves only the round trip.
struct WrappedStepCase {
    const char* name;
    std::string text;
    std::function<void(WrappedUndo&, EngineHarness&)> edit;
    std::string edited;
};

TEST_F(WrappedUndo, EachKindOfStepUndoesAndRedoesExactly) {
    auto select = [](EngineHarness& h, TextPosition a, TextPosition b) { h.Engine().SetSelection(a, b); };
    const WrappedStepCase cases[] = {
        {"a deletion lets words come up, its undo pushes them down again", "aaaa bbbb cccc dddd",
         [](WrappedUndo&, EngineHarness& h) {
             h.SetCursor(0, 0);
             // Five deletions are the four a's and the blank behind them; the b's then open the
             // text.
             for (int i = 0; i < 5; ++i) h.Key(KEY_DELETE);
         },
         "bbbb cccc dddd"},
        {"delete at the end of a wrapped line deletes the next character", "aaaa bbbb cccc",
         [](WrappedUndo&, EngineHarness& h) {
             h.SetCursor(10, 0);
             h.Key(KEY_DELETE);
         },
         "aaaa bbbb ccc"},
        {"backspace at the start of a wrapped line deletes the character before", "aaaa bbbbb cccc",
         [](WrappedUndo&, EngineHarness& h) {
             h.SetCursor(0, 1);
             h.Key(KEY_BACKSPACE);
         },
         "aaaabbbbb cccc"},
        {"return inside a paragraph", "aaaa bbbb cccc dddd",
         [](WrappedUndo&, EngineHarness& h) {
             h.SetCursor(2, 1);
             h.Key(KEY_RETURN, 13);
             h.Type("x y");
         },
         "aaaa bbbb cc\r\nx ycc dddd"},
        {"typing beyond the end of a wrapped line pads it", "aaaa bbbb cccc",
         [](WrappedUndo&, EngineHarness& h) {
             h.SetCursor(4, 1);
             // Two steps right from column 4 put the cursor on column 6, two columns behind the
             // text; typing must fill that gap with two blanks, which the expected text shows
             // before the z's.
             h.Key(KEY_RIGHT);
             h.Key(KEY_RIGHT);
             h.Type("zzzzzz");
         },
         "aaaa bbbb cccc  zzzzzz"},
        {"typing beyond the end of a soft-wrapped line pads it inside the paragraph", "aaaa bbbb cccc",
         [](WrappedUndo&, EngineHarness& h) {
             h.SetCursor(10, 0);
             h.Key(KEY_RIGHT);
             h.Type("zz");
         },
         "aaaa bbbb  zzcccc"},
        {"a paste that wraps into several lines", "start end",
         [](WrappedUndo&, EngineHarness& h) {
             h.SetCursor(6, 0);
             // The lone "\r" in the block has to become a paragraph break, read back as "\r\n".
             // The q typed afterwards shows that the cursor stands behind the pasted text, in
             // front of "end".
             h.Engine().SetPendingBlockText("one two three four\rfive six ");
             h.Engine().Execute(EditorCmd::Paste);
             h.Type("q");
         },
         "start one two three four\r\nfive six qend"},
        {"cut across wrapped lines", "aaaa bbbb cccc dddd eeee",
         [&](WrappedUndo&, EngineHarness& h) {
             select(h, TextPosition(2, 0), TextPosition(3, 1));
             h.Key(KEY_DELETE | kWrapShift);
         },
         "aac dddd eeee"},
        {"deleting the whole last line of a paragraph ends the paragraph", "aaaa bbbb cccc\r\nx",
         [&](WrappedUndo&, EngineHarness& h) {
             select(h, TextPosition(0, 1), TextPosition(4, 1));
             h.Key(KEY_DELETE);
             h.SetCursor(0, 0);
             h.Type("yy");
         },
         "yyaaaa bbbb \r\n\r\nx"},
        {"indenting a wrapped paragraph", "aaaa bbbb cccc dddd\r\neeee\r\nffff",
         [&](WrappedUndo&, EngineHarness& h) {
             // The block starts in the second line of the wrapped paragraph and ends at column 0
             // of "ffff". The tab goes once to the start of the paragraph, not to each wrapped
             // line, and "ffff" gets none.
             select(h, TextPosition(2, 1), TextPosition(0, 3));
             h.Key(KEY_I | kWrapCtrl | kWrapShift);
             h.SetCursor(0, 0);
             h.Type("  ");
         },
         "  \taaaa bbbb cccc dddd\r\n\teeee\r\nffff"},
        {"typing over a selection that spans a soft break", "aaaa bbbb cccc dddd",
         [&](WrappedUndo&, EngineHarness& h) {
             select(h, TextPosition(8, 0), TextPosition(2, 1));
             h.Type("Z Z");
         },
         "aaaa bbbZ Zcc dddd"},
    };
    for (const WrappedStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.text);
        c.edit(*this, h);
        const std::string edited = h.Text();
        if (!c.edited.empty()) {
            EXPECT_EQ(edited, c.edited);
        }
        // Without this an edit that did nothing would pass the round trip below unnoticed.
        EXPECT_NE(edited, c.text);
        RoundTrip(c.text, edited);
        // The second pass starts from a text that redo produced and not the edit itself, so it
        // checks that redone steps can be undone again.
        RoundTrip(c.text, edited);
        EXPECT_TRUE(h.ScreenIsConsistent());
    }
}

// Sessions the command fuzzer stopped on, each in a window as narrow as its
// own: the set-up, then one command; undoing its steps must give the text
// before it, and redoing them the text after it.
TEST_F(WrappedUndo, FoundSessionsUndoAndRedoTheirLastCommand) {
    struct Case {
        const char* name;
        int columns;
        std::string text;
        std::function<void(EditorEngine&)> setUp;
        uint16_t command;
        std::string after;   // the text the command leaves
    };
    // "a aaa " wrapped at five columns; Backspace deletes the blank and leaves
    // an empty last line in the paragraph, and a block reaching from its start
    // to beyond its end is marked.
    auto emptyLastLine = [](EditorEngine& e) {
        e.GotoPosition(false, TextPosition(1, 1));
        e.Execute(EditorCmd::Backspace);
        e.SetSelection(TextPosition(0, 1), TextPosition(2, 1));
    };
    const Case cases[] = {
        {"delete block of nothing on the empty last line of a paragraph", 5, "a aaa ", emptyLastLine,
         EditorCmd::DeleteBlock, "a aaa"},
        {"cut of nothing on the empty last line of a paragraph", 5, "a aaa ", emptyLastLine, EditorCmd::Cut,
         "a aaa"},
        {"paste in overwrite mode over a block beyond the end of that empty line", 5, "a aaa ",
         [&](EditorEngine& e) {
             // The text to paste is copied in the set-up because the loop below empties the
             // clipboard before it gets here.
             emptyLastLine(e);
             e.Execute(EditorCmd::InsertOverwrite);
             Clipboard::CopyString(String("xy"));
         },
         EditorCmd::Paste, "a aaaxy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clipboard::Clear();
        // The width is fixed when a harness is built, so each case gets its own instead of the
        // fixture's ten columns.
        EngineHarness narrow(c.columns, 5);
        EditorEngine& e = narrow.OpenText(c.text);
        e.SetWordWrap(true);
        narrow.Update();
        c.setUp(e);
        const std::string before = narrow.Text();
        // Counted after the set-up, so that its own Backspace is not among the steps undone below.
        const size_t steps = e.GetActionList().GetUndoCount();
        e.Execute(c.command);
        const std::string after = narrow.Text();
        EXPECT_EQ(after, c.after);
        // A command may record several steps or none. With none the loops do nothing, and the
        // comparisons then still demand that the text did not change.
        const size_t recorded = e.GetActionList().GetUndoCount() - steps;
        for (size_t i = 0; i < recorded; ++i) e.Execute(EditorCmd::Undo);
        EXPECT_EQ(narrow.Text(), before) << "undo";
        for (size_t i = 0; i < recorded; ++i) e.Execute(EditorCmd::Redo);
        EXPECT_EQ(narrow.Text(), after) << "redo";
        EXPECT_TRUE(narrow.ScreenIsConsistent());
    }
}

// Random sessions in a window ten columns wide: typing, deleting, Return,
// paste, blocks, indenting. Each undo back to the step count before an
// operation gives the text before it; the first text saves as it was loaded.
TEST_F(WrappedUndo, RandomSessionsUndoToTheStartAndRedoToTheEnd) {
    // The seed is fixed and the values are reduced with % only, so a failing round comes back on
    // the next run. One more or one fewer draw changes everything that follows it.
    std::mt19937 rng(2024);
    const std::string start = "int main(int argc, char** argv)\r\n{\r\n    return argc > 1 ? 0 : 1;\r\n}\r\n"
                              "a paragraph of words that wraps";
    const std::string path = (h.dir / "wrapped.txt").string();
    for (int round = 0; round < 16; ++round) {
        EditorEngine& e = Open(start);
        // The text has five paragraphs; more than five lines proves that wrapping really took
        // place.
        ASSERT_GT(Doc().GetLineCount(), 5);
        // The state just before one operation: the length of the undo list, the text, and a label
        // for the failure message.
        struct Before {
            size_t steps;
            std::string text;
            std::string what;
        };
        std::vector<Before> history;
        // Odd rounds paste a block with "\r\n", even rounds one with a lone "\r" and a lone "\n",
        // so each kind of line end passes through paste and undo.
        const std::string clip = round % 2 ? "pasted words\r\n  and more text here" : "p q\rr s t u v w\nx";
        Clipboard::Clear();
        Clipboard::CopyString(String(clip));
        for (int step = 0; step < 120; ++step) {
            const int32_t lineCount = Doc().GetLineCount();
            const int32_t line = static_cast<int32_t>(rng() % lineCount);
            // The column may lie up to two behind the end of the line (0 to 12 for a line of ten),
            // so typing also meets the padding case.
            const int col = static_cast<int>(rng() % (Doc().GetLine(line)->text.Len() + 3));
            h.SetCursor(static_cast<int16_t>(col), line);
            Before before{List().GetUndoCount(), h.Text(), std::string()};
            // Of the twelve values 0 to 2 type a character, 3 to 8 have one operation each, and 9
            // to 11 work on a block.
            const unsigned kind = rng() % 12;
            if (kind <= 2) {
                // Nine characters, the blank twice, so that words end often enough to move the
                // soft breaks.
                const char c = "ab  \t{xyz"[rng() % 9];
                before.what = std::string("type ") + c;
                h.Key(c == '\t' ? KEY_TAB : 0, c);
            } else if (kind == 3) {
                before.what = "return";
                h.Key(KEY_RETURN, 13);
            } else if (kind == 4) {
                before.what = "delete";
                h.Key(KEY_DELETE);
            } else if (kind == 5) {
                before.what = "backspace";
                h.Key(KEY_BACKSPACE);
            } else if (kind == 6) {
                before.what = "paste";
                h.Key(KEY_INSERT | kWrapShift);
            } else if (kind == 7) {
                before.what = "overwrite";
                h.Key(KEY_INSERT);
            } else if (kind == 8) {
                before.what = "delete line";
                h.Key(KEY_Y | kWrapCtrl, 25);
            } else {
                const int32_t l2 = static_cast<int32_t>(rng() % lineCount);
                // Unlike the cursor, both ends of the block are kept within their lines.
                TextPosition a(static_cast<int16_t>(std::min<int>(col, Doc().GetLine(line)->text.Len())), line);
                TextPosition b(static_cast<int16_t>(rng() % (Doc().GetLine(l2)->text.Len() + 1)), l2);
                if (b < a) std::swap(a, b);
                // An empty block is passed over without an entry in the history; the text has not
                // been touched at this point.
                if (a == b) continue;
                e.SetSelection(a, b);
                switch (rng() % 6) {
                case 0: before.what = "delete block"; h.Key(KEY_DELETE); break;
                case 1: before.what = "cut"; h.Key(KEY_DELETE | kWrapShift); break;
                case 2: before.what = "paste over"; h.Key(KEY_INSERT | kWrapShift); break;
                case 3: before.what = "type over"; h.Key(0, 'Z'); break;
                case 4: before.what = "indent"; h.Key(KEY_I | kWrapCtrl | kWrapShift); break;
                default: before.what = "unindent"; h.Key(KEY_U | kWrapCtrl | kWrapShift); break;
                }
                // A cut replaces the clipboard's content, so the round's own text is put back for
                // later pastes.
                Clipboard::Clear();
                Clipboard::CopyString(String(clip));
            }
            before.what += " at " + std::to_string(line) + ":" + std::to_string(col) + " (step " +
                           std::to_string(step) + ")";
            history.push_back(before);
        }
        ASSERT_LE(List().GetUndoCount(), 1000u);
        const std::string end = h.Text();
        // Newest operation first. One that recorded no step has the same count as its successor,
        // so nothing is undone for it and its text must match as it is.
        for (size_t k = history.size(); k-- > 0;) {
            while (List().GetUndoCount() > history[k].steps) Undo();
            ASSERT_EQ(h.Text(), history[k].text) << "round " << round << ": undo of " << history[k].what;
        }
        ASSERT_EQ(h.Text(), start) << "round " << round;
        EXPECT_EQ(SavedBytes(e, path), start) << "round " << round;
        // With everything undone, the two counts together give the length the list had at the end
        // of the session.
        const size_t endSteps = List().GetUndoCount() + List().GetRedoCount();
        for (size_t k = 0; k < history.size(); ++k) {
            const bool last = k + 1 == history.size();
            // Redoing operation k must lead to the text before operation k + 1. With step counts
            // 0, 1, 1, 4 and five steps in all, the targets are 1, 1, 4 and 5, and the second one
            // redoes nothing.
            const size_t target = last ? endSteps : history[k + 1].steps;
            while (List().GetUndoCount() < target && List().CanRedo()) Redo();
            ASSERT_EQ(h.Text(), last ? end : history[k + 1].text) << "round " << round << ": redo of "
                                                                  << history[k].what;
        }
        EXPECT_EQ(SavedBytes(e, path), end) << "round " << round;
        ASSERT_TRUE(h.ScreenIsConsistent()) << "round " << round;
    }
}

}  // namespace
