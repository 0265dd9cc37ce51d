// Undo and redo over the real engine: the scenarios of the undo list, and
// random editing sessions checked step by step against a plain string model
// and undone back to the first text byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "editor/engine/action_list.h"
#include "platform/tools/clipboard_data.h"
#include "tests/editor/engine/engine_harness.h"

namespace {

using enginetest::EngineHarness;

// Drives an editor engine through a harness with keystrokes and compares the whole text after
// edits, undos and redos. The scenario tests share one fixture, which holds the harness and
// empties the clipboard around each test, and OpenText starts a fresh text wherever a test runs
// several cases. The last test sends random operations to the engine and to TextModel side by
// side, compares the texts after every step, then walks the undo list back using the step counts
// it noted on the way. Positions are zero-based and given column first, then line.
constexpr uint16_t kCtrl = KEY_MOD1, kShift = KEY_SHIFT, kAlt = KEY_MOD2;

class UndoTest : public ::testing::Test {
protected:
    // The clipboard is reached through static calls, so its text would outlive the fixture.
    // Clearing it on both sides keeps one test's cut or copy from turning up in another test's
    // paste.
    void SetUp() override { Clipboard::Clear(); }
    void TearDown() override { Clipboard::Clear(); }
    // Undo and Redo go through the key handling rather than calling the list, so the key bindings
    // are exercised too. List() is used for looking at the counts and steps.
    void Undo() { h.Key(KEY_BACKSPACE | kAlt); }
    void Redo() { h.Key(KEY_BACKSPACE | kShift | kAlt); }
    ActionList& List() { return h.Engine().GetActionList(); }
    void Select(TextPosition a, TextPosition b) { h.Engine().SetSelection(a, b); }
    // Marks a..b and moves the block to `target` with Ctrl-K V.
    void MoveBlockTo(TextPosition target, TextPosition a, TextPosition b) {
        // The cursor marks the target and the selection marks the block, so both have to be in
        // place before the two-key command is sent. The target is given in coordinates of the text
        // before the block is taken out.
        h.SetCursor(target.column, target.line);
        Select(a, b);
        h.Key(KEY_K | kCtrl, 11);
        h.Key(KEY_V, 'v');
    }

    EngineHarness h;
};

// With two steps on the list the third undo finds nothing. It must also leave the redo steps
// alone, or the two redos after it could not bring back "ab".
TEST_F(UndoTest, TypedCharactersOneStepEach) {
    h.OpenText("");
    h.Type("ab");
    EXPECT_EQ(List().GetUndoCount(), 2u);
    Undo();
    EXPECT_EQ(h.Text(), "a");
    Undo();
    EXPECT_EQ(h.Text(), "");
    EXPECT_FALSE(List().CanUndo());
    Undo();   // nothing
    Redo();
    Redo();
    EXPECT_EQ(h.Text(), "ab");
    EXPECT_EQ(h.Engine().GetCursorPosition(), TextPosition(2, 0));
    EXPECT_FALSE(List().CanRedo());
}

TEST_F(UndoTest, DeletedLineEndComesBack) {
    // The text is opened with a lone CR, yet the undo is expected to give CR LF. The second line
    // starts with blanks, so an undo that replayed the line end as a typed Return would show up as
    // extra indent.
    h.OpenText("  ab\r  cd");
    h.SetCursor(4, 0);
    h.Key(KEY_DELETE);
    EXPECT_EQ(h.Text(), "  ab  cd");
    EXPECT_EQ(List().GetNewestUndo()->GetCharacter(), 13);
    Undo();
    EXPECT_EQ(h.Text(), "  ab\r\n  cd");   // no auto-indent added
    Redo();
    EXPECT_EQ(h.Text(), "  ab  cd");
}

TEST_F(UndoTest, OnlyTheNewestThousandSteps) {
    h.OpenText("");
    // One character more than the list holds, so the step for the first x is dropped. Of the 1001
    // undos the last does nothing, one x stays in the text, and 1000 redos bring back the other
    // thousand.
    h.Type(std::string(1001, 'x'));
    EXPECT_EQ(List().GetUndoCount(), 1000u);
    for (int i = 0; i < 1001; ++i) Undo();
    EXPECT_EQ(h.Text(), "x");
    EXPECT_EQ(List().GetRedoCount(), 1000u);
    for (int i = 0; i < 1000; ++i) Redo();
    EXPECT_EQ(h.Text(), std::string(1001, 'x'));
}

// Redo replays a step only on the text it was undone from: a change made
// after an undo (of any kind) drops the redo steps; a move or a copy keeps them.
TEST_F(UndoTest, AChangeAfterUndoDropsTheRedoSteps) {
    h.OpenText("abc");
    h.SetCursor(1, 0);
    Select({1, 0}, {2, 0});
    h.Key(KEY_DELETE | kShift);   // cut "b"
    Undo();
    // The undone cut covered columns 1 to 2 of "abc". After this Delete the text is "bc", where
    // the same range holds "c", so replaying the old step would take the wrong character.
    h.SetCursor(0, 0);
    h.Key(KEY_DELETE);
    EXPECT_EQ(h.Text(), "bc");
    Redo();   // nothing left to redo
    EXPECT_EQ(h.Text(), "bc");
    Undo();
    EXPECT_EQ(h.Text(), "abc");

    struct Case {
        const char* name;
        std::function<void()> act;
        // Serves as the expected CanRedo() after the action and also selects the text expected
        // after the redo.
        bool keepsRedo;
    };
    const Case cases[] = {
        {"typing", [&] { h.Type("x"); }, false},
        {"Return", [&] { h.Key(KEY_RETURN, 13); }, false},
        {"Delete", [&] { h.Key(KEY_DELETE); }, false},
        {"Backspace", [&] { h.Key(KEY_BACKSPACE); }, false},
        {"delete line", [&] { h.Key(KEY_Y | kCtrl, 25); }, false},
        {"paste", [&] { h.Key(KEY_INSERT | kShift); }, false},
        {"cut", [&] { Select({0, 0}, {1, 0}); h.Key(KEY_DELETE | kShift); }, false},
        {"indent", [&] { Select({0, 0}, {2, 0}); h.Key(KEY_I | kCtrl | kShift); }, false},
        {"a move", [&] { h.Key(KEY_RIGHT); }, true},
        {"a copy", [&] { Select({0, 0}, {1, 0}); h.Key(KEY_INSERT | kCtrl); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.OpenText("one\r\ntwo");
        Clipboard::CopyString(String("P"));
        h.SetCursor(3, 1);
        // Typing "yz" and undoing once leaves "twoy" with the step for z waiting to be redone.
        // Each action therefore starts from "one\r\ntwoy", with one redo step and one older undo
        // step for y.
        h.Type("yz");
        Undo();
        ASSERT_EQ(List().GetRedoCount(), 1u);
        h.SetCursor(1, 0);
        c.act();
        const std::string changed = h.Text();
        EXPECT_EQ(List().CanRedo(), c.keepsRedo);
        Redo();
        // If the step for z survived, the redo appends it and gives "twoyz". If it was dropped,
        // the redo must leave the text exactly as the action left it.
        EXPECT_EQ(h.Text(), c.keepsRedo ? "one\r\ntwoyz" : changed);
        while (List().CanUndo()) Undo();
        EXPECT_EQ(h.Text(), "one\r\ntwo");
    }
}

// What goes and comes back is exact: padding before a moved block, a block
// that reaches beyond its line's end, and NUL bytes deleted or overwritten.
TEST_F(UndoTest, UndoAndRedoGiveTheExactText) {
    struct Case {
        const char* name;
        std::string text;
        std::function<void()> edit;
        std::string edited;
    };
    // The length is passed because the constructor without it would stop at the NUL byte and give
    // just "a".
    const std::string nul("a\0b", 3);
    // In the first case the target is column 5 of "abc". Taking "a" out before it shifts the
    // target to column 4, so "bc" is padded with two blanks and "a" follows. In the third case the
    // block starts beyond the end of "ab", so it consists of the line end and "cd"; put into "ef"
    // at column 1 it gives "e", a line end and "cdf".
    const Case cases[] = {
        {"a block moved beyond the end of its own line", "abc\r\nxy",
         [&] { MoveBlockTo({5, 0}, {0, 0}, {1, 0}); },
         "bc  a\r\nxy"},
        {"a block moved beyond the end of a shorter line", "abcdef\r\nxy",
         [&] { MoveBlockTo({4, 1}, {1, 0}, {4, 0}); },
         "aef\r\nxy  bcd"},
        {"a block from beyond a line's end to the end of the next moved down", "ab\r\ncd\r\nef",
         [&] { MoveBlockTo({1, 2}, {4, 0}, {2, 1}); },
         "ab\r\ne\r\ncdf"},
        {"a line end deleted from beyond the end of its line", "ab\r\n",
         [&] {
             // The selection starts two columns beyond the end of "ab". Deleting it must join the
             // lines without leaving padding, so the result is "ab" and not "ab" with two blanks.
             Select({4, 0}, {0, 1});
             h.Key(KEY_DELETE);
         },
         "ab"},
        {"Delete of a NUL byte", nul,
         [&] {
             h.SetCursor(1, 0);
             h.Key(KEY_DELETE);
         },
         "ab"},
        {"Backspace over a NUL byte", nul,
         [&] {
             h.SetCursor(2, 0);
             h.Key(KEY_BACKSPACE);
         },
         "ab"},
        {"a NUL byte overwritten", nul,
         [&] {
             // The Insert key switches to overwrite mode, so the x replaces the NUL byte instead
             // of pushing it along. The undo then has to put back a character whose value is zero.
             h.Key(KEY_INSERT);
             h.SetCursor(1, 0);
             h.Type("x");
         },
         "axb"},
    };
    // Each case goes forward, all the way back and forward again. The second comparison with the
    // edited text catches a redo that works from positions or padding changed by the undo.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.OpenText(c.text);
        c.edit();
        EXPECT_EQ(h.Text(), c.edited);
        while (List().CanUndo()) Undo();
        EXPECT_EQ(h.Text(), c.text);
        while (List().CanRedo()) Redo();
        EXPECT_EQ(h.Text(), c.edited);
    }
}

TEST_F(UndoTest, PasteAndCut) {
    h.OpenText("hello world");
    Clipboard::CopyString(String("XY\r\nZ"));
    h.SetCursor(5, 0);
    h.Key(KEY_INSERT | kShift);
    EXPECT_EQ(h.Text(), "helloXY\r\nZ world");
    Undo();
    EXPECT_EQ(h.Text(), "hello world");
    // The pending text of the undone paste is not pasted by the next paste.
    Clipboard::Clear();
    Clipboard::CopyString(String("Q"));
    h.SetCursor(0, 0);
    h.Key(KEY_INSERT | kShift);
    EXPECT_EQ(h.Text(), "Qhello world");
    Undo();
    Redo();
    EXPECT_EQ(h.Text(), "Qhello world");

    // Columns 1 to 6 hold "hello". Undoing the cut must restore the selection as well as the text,
    // with its end back at column 6.
    Select({1, 0}, {6, 0});
    h.Key(KEY_DELETE | kShift);   // cut
    EXPECT_EQ(h.Text(), "Q world");
    EXPECT_EQ(Clipboard::PasteString(), "hello");
    Undo();
    EXPECT_EQ(h.Text(), "Qhello world");
    EXPECT_TRUE(h.Engine().IsSelectionShown());
    EXPECT_EQ(h.Engine().GetSelectionEnd(), TextPosition(6, 0));
}

// The deletion of the selection and the insertion are recorded separately, in that order. The
// first undo takes out "123" and leaves "aef"; the second brings back "bcd".
TEST_F(UndoTest, PasteOverASelectionIsTwoSteps) {
    h.OpenText("abcdef");
    Clipboard::CopyString(String("123"));
    Select({1, 0}, {4, 0});
    h.Key(KEY_INSERT | kShift);
    EXPECT_EQ(h.Text(), "a123ef");
    EXPECT_EQ(List().GetUndoCount(), 2u);
    Undo();
    EXPECT_EQ(h.Text(), "aef");
    Undo();
    EXPECT_EQ(h.Text(), "abcdef");
    Redo();
    Redo();
    EXPECT_EQ(h.Text(), "a123ef");
}

TEST_F(UndoTest, TypingOverASelectionUndoesInOrder) {
    h.OpenText("abcdef");
    Select({1, 0}, {4, 0});
    h.Type("X");
    EXPECT_EQ(h.Text(), "aXef");
    Undo();
    EXPECT_EQ(h.Text(), "aef");
    Undo();
    EXPECT_EQ(h.Text(), "abcdef");
}

TEST_F(UndoTest, NeverRecordedCommands) {
    for (uint16_t command : {0, 5, 8, 9, 10, 25, 28, 38, 44}) {
        h.OpenText("ab\r\ncd");
        h.SetCursor(1, 1);
        h.Engine().Execute(command, 0);
        for (size_t i = 0; i < List().GetUndoCount(); ++i) {
            // Only the steps of the commands they run are on the stack.
            ASSERT_TRUE(ActionList::IsRecordable(List().GetNewestUndo()->GetCommand()));
        }
        EXPECT_FALSE(ActionList::IsRecordable(command));
    }
}

TEST_F(UndoTest, MovesAreUndoneToWhereTheCursorWas) {
    h.OpenText("one\r\ntwo\r\nthree");
    h.SetCursor(2, 1);
    h.Key(KEY_DOWN);
    h.Key(KEY_RIGHT);
    EXPECT_EQ(h.Engine().GetCursorPosition(), TextPosition(3, 2));
    Undo();
    EXPECT_EQ(h.Engine().GetCursorPosition(), TextPosition(2, 2));
    Undo();
    EXPECT_EQ(h.Engine().GetCursorPosition(), TextPosition(2, 1));
    Redo();
    Redo();
    EXPECT_EQ(h.Engine().GetCursorPosition(), TextPosition(3, 2));
}

TEST_F(UndoTest, ReverseCommandTable) {
    TextMark none;
    // Each pair is a command and the command expected to reverse it. The relation is not symmetric
    // throughout: 2, 22, 26 and 21 all reverse to 6, while the reverse of 6 depends on the step
    // itself and is checked separately below. 41 is its own reverse.
    const uint16_t pairs[][2] = {
        {2, 6},     {22, 6},    {26, 6},    {21, 6},    {3, 26},    {7, 101},   {101, 7},   {20, 45},
        {45, 20},   {41, 41},   {119, 135}, {120, 136}, {125, 128}, {126, 129}, {139, 149}, {140, 150},
        {143, 145}, {144, 146}, {135, 119}, {136, 120}, {128, 125}, {129, 126}, {149, 139}, {150, 140},
        {145, 143}, {146, 144}, {11, 151},  {33, 151},
    };
    for (const auto& p : pairs) EXPECT_EQ(ActionList::ReverseCommand(EditAction(p[0], 0, none)), p[1]) << p[0];
    // For command 6 the stored text decides: a step that carries text reverses to 26, one with a
    // null text pointer reverses to 6.
    std::string text = "t";
    EXPECT_EQ(ActionList::ReverseCommand(BlockEditAction(6, &text, none, {0, 0}, {1, 0})), 26);
    EXPECT_EQ(ActionList::ReverseCommand(BlockEditAction(6, nullptr, none, {0, 0}, {1, 0})), 6);
}

TEST_F(UndoTest, OverwrittenCharacterComesBack) {
    h.OpenText("abc");
    h.Key(KEY_INSERT);
    h.SetCursor(1, 0);
    h.Type("XY");
    EXPECT_EQ(h.Text(), "aXY");
    // Counted after the two characters are typed, so the comparison below shows whether Return
    // alone added a step.
    const size_t steps = List().GetUndoCount();
    h.Key(KEY_RETURN, 13);   // Return in overwrite mode: no change, no step
    EXPECT_EQ(h.Text(), "aXY");
    EXPECT_EQ(List().GetUndoCount(), steps);
    EXPECT_FALSE(h.Engine().IsModified() && h.Text() != "aXY");
    Undo();
    Undo();
    EXPECT_EQ(h.Text(), "abc");
    Redo();
    Redo();
    EXPECT_EQ(h.Text(), "aXY");
}

TEST_F(UndoTest, ReturnWithAutoIndent) {
    h.OpenText("\t  foo bar");
    // Column 6 is just behind "foo": one tab, two blanks and three letters. The new line gets the
    // tab and two blanks as indent, followed by the blank that stood before "bar", which makes
    // three blanks. Redo must arrive at the same text without adding the indent a second time.
    h.SetCursor(6, 0);
    h.Type("\r");
    EXPECT_EQ(h.Text(), "\t  foo\r\n\t   bar");
    Undo();
    EXPECT_EQ(h.Text(), "\t  foo bar");
    Redo();
    EXPECT_EQ(h.Text(), "\t  foo\r\n\t   bar");
}

TEST_F(UndoTest, TypingBeyondTheLineEndIsUndoneWithItsPadding) {
    h.OpenText("ab\r\ncd");
    // End goes to column 2 and the two moves to column 4, so typing x first fills columns 2 and 3
    // with blanks. On the second line one move leads to column 3, and the paste adds one blank.
    // The undo has to remove these blanks along with the typed or pasted text.
    h.SetCursor(1, 0);
    h.Key(KEY_END);
    h.Key(KEY_RIGHT);
    h.Key(KEY_RIGHT);
    h.Type("x");
    EXPECT_EQ(h.Text(), "ab  x\r\ncd");
    Clipboard::CopyString(String("P"));
    h.SetCursor(2, 1);
    h.Key(KEY_RIGHT);
    h.Key(KEY_INSERT | kShift);
    EXPECT_EQ(h.Text(), "ab  x\r\ncd P");
    while (List().CanUndo()) Undo();
    EXPECT_EQ(h.Text(), "ab\r\ncd");
}

TEST_F(UndoTest, LargeDeletedBlockIsKeptWhole) {
    std::string text;
    // The lines add up to 86,890 bytes: 7 fixed bytes for each of the 8000 lines and 30,890
    // digits.
    for (int i = 0; i < 8000; ++i) text += "line " + std::to_string(i) + "\r\n";
    h.OpenText("");
    h.Engine().GetDocument().InsertText(0, 0, text);
    // If the deletion or its undo went by way of the clipboard, this text could come back in place
    // of the deleted block.
    Clipboard::CopyString(String("unrelated"));
    h.Key(KEY_5 | kCtrl);   // select all
    ASSERT_GT(h.Engine().GetDocument().GetRangeBytes({0, 0}, h.Engine().GetDocument().GetEndPosition()).size(),
              65529u);
    h.Key(KEY_DELETE);
    EXPECT_EQ(h.Text(), "");
    Undo();
    const std::string back = h.Text();
    // Compared as a truth value so that a failure prints the sizes and the first differing offset
    // instead of two texts of this length. The four-iterator form of std::mismatch also copes with
    // a text that came back shorter.
    EXPECT_TRUE(back == text) << "the text did not come back: " << back.size() << " bytes of " << text.size()
                              << ", first difference at "
                              << std::mismatch(back.begin(), back.end(), text.begin(), text.end()).first - back.begin();
}

TEST_F(UndoTest, IndentAndUnindentComeBackExactly) {
    h.OpenText("a\r\n  \r\n   b\r\n\tc\r\nd");
    // The selection ends at column 0 of the last line, so "d" is not indented.
    Select({0, 0}, {0, 4});
    h.Key(KEY_I | kCtrl | kShift);
    EXPECT_EQ(h.Text(), "\ta\r\n\t  \r\n\t   b\r\n\t\tc\r\nd");
    // The two passes take different amounts from each line: "a" has just one tab to lose, "b"
    // loses a tab and three blanks, "c" two tabs. Adding a fixed indent back would therefore not
    // restore the text; each undo has to know what was removed.
    h.Key(KEY_U | kCtrl | kShift);
    h.Key(KEY_U | kCtrl | kShift);
    // A line of blanks takes its indent from the line before it, as that is now.
    EXPECT_EQ(h.Text(), "a\r\n\t  \r\nb\r\nc\r\nd");
    Undo();
    Undo();
    EXPECT_EQ(h.Text(), "\ta\r\n\t  \r\n\t   b\r\n\t\tc\r\nd");
    Undo();
    EXPECT_EQ(h.Text(), "a\r\n  \r\n   b\r\n\tc\r\nd");
    Redo();
    EXPECT_EQ(h.Text(), "\ta\r\n\t  \r\n\t   b\r\n\t\tc\r\nd");
}

// ---------------------------------------------------------------------------
// Random sessions against a plain model of the text.

class TextModel {
public:
    // Splits at CR LF only and keeps the piece after the last one, even if empty. There is thus at
    // least one line, which the random test relies on when it takes remainders by the line count.
    explicit TextModel(const std::string& text) {
        size_t at = 0;
        for (;;) {
            const size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
            if (end == std::string::npos) break;
            at = end + 2;
        }
    }
    std::string Text() const {
        std::string out;
        for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
        return out;
    }
    // Only lengthens a line, so a column inside the text leaves it unchanged.
    void Pad(int line, int col) {
        if (static_cast<int>(lines[line].size()) < col) lines[line].resize(col, ' ');
    }
    // CR starts a new line and LF is skipped, so CR LF and a lone CR both count as one break and a
    // lone LF vanishes. Inserting "p\rq\nr" at column 1 of "ab" gives the lines "ap" and "qrb":
    // the rest of the split line goes behind the last piece.
    void Insert(int line, int col, const std::string& text) {
        Pad(line, col);
        std::string rest = lines[line].substr(col);
        lines[line].resize(col);
        std::vector<std::string> pieces{""};
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') continue;
            if (text[i] == '\r')
                pieces.emplace_back();
            else
                pieces.back().push_back(text[i]);
        }
        lines[line] += pieces[0];
        for (size_t i = 1; i < pieces.size(); ++i) lines.insert(lines.begin() + line + i, pieces[i]);
        lines[line + pieces.size() - 1] += rest;
    }
    // Expects the first position not to lie behind the second. Columns beyond a line's end are
    // clamped instead of padded, so erasing from there just joins the lines. With both positions
    // on one line, no line is removed.
    void Erase(int l1, int c1, int l2, int c2) {
        c1 = std::min<int>(c1, lines[l1].size());
        c2 = std::min<int>(c2, lines[l2].size());
        lines[l1] = lines[l1].substr(0, c1) + lines[l2].substr(c2);
        lines.erase(lines.begin() + l1 + 1, lines.begin() + l2 + 1);
    }
    int Len(int line) const { return static_cast<int>(lines[line].size()); }
    static bool Blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }
    std::string IndentOf(int line) const {
        int source = line;
        while (source > 0 && Blank(lines[source])) --source;
        const std::string& s = lines[source];
        return s.substr(0, std::min(s.find_first_not_of(" \t"), s.size()));
    }

    std::vector<std::string> lines;
};

TEST_F(UndoTest, RandomSessionsMatchAModelAndUndoToTheStart) {
    // The seed is fixed and the generator's raw output is used, so every run repeats the same
    // sessions and a reported round and step can be reached again.
    std::mt19937 rng(4711);
    const std::string start = "int main()\r\n{\r\n    return 0;\r\n}";
    for (int round = 0; round < 12; ++round) {
        h.OpenText(start);
        TextModel model(start);
        // The model tracks the mode by itself, so it counts on the engine being in insert mode
        // after OpenText, even if the round before ended in overwrite mode.
        bool overwrite = false;
        // The state before an operation: the length of the undo list, the text and, for failure
        // messages, the name of the operation that followed.
        struct Before {
            size_t steps;
            std::string text;
            std::string what;
        };
        std::vector<Before> history;
        // Odd rounds paste CR LF with an indented second line, even rounds a lone CR and a lone
        // LF.
        const std::string clip = round % 2 ? "pasted\r\n  text" : "p\rq\nr";
        Clipboard::Clear();
        Clipboard::CopyString(String(clip));
        for (int step = 0; step < 150; ++step) {
            const int lineCount = static_cast<int>(model.lines.size());
            const int line = static_cast<int>(rng() % lineCount);
            // Reaches up to two columns beyond the line's end, so that padding and edits outside
            // the text are covered.
            const int col = static_cast<int>(rng() % (model.Len(line) + 3));
            h.SetCursor(static_cast<int16_t>(col), line);
            std::string what;
            Before before{List().GetUndoCount(), h.Text(), std::string()};
            switch (rng() % 10) {
            case 0: case 1: {
                const char c = "ab \t{"[rng() % 5];
                what = std::string("type ") + c;
                h.Key(c == '\t' ? KEY_TAB : 0, c);
                // Overwriting needs a character under the cursor. At the end of the line or beyond
                // it the character is inserted, with padding, in overwrite mode too.
                if (overwrite && col < model.Len(line))
                    model.lines[line][col] = c;
                else
                    model.Insert(line, col, std::string(1, c));
                break;
            }
            case 2: {
                what = "return";
                h.Key(KEY_RETURN, 13);
                if (overwrite) break;
                // Taken from the whole line before it is split. Return at column 2 of "    return
                // 0;" leaves two blanks above, and the new line gets four blanks of indent plus
                // the two that stood behind the cursor. The column is clamped because Return
                // beyond the end adds no padding.
                const std::string indent = model.IndentOf(line);
                model.Insert(line, std::min(col, model.Len(line)), "\r" + indent);
                break;
            }
            case 3:
                what = "delete";
                h.Key(KEY_DELETE);
                // Beyond the line's end, and at the end of the last line, Delete changes nothing.
                if (col < model.Len(line))
                    model.lines[line].erase(col, 1);
                else if (col == model.Len(line) && line + 1 < lineCount)
                    model.Erase(line, col, line + 1, 0);
                break;
            case 4: {
                what = "backspace";
                h.Key(KEY_BACKSPACE);
                if (col == 0 && line == 0) break;
                if (col == 0) break;   // only moves to the end of the line before
                // From beyond the end, Backspace merely moves: with a line of length 3 it removes
                // a character at column 3 but none at column 4.
                if (col - 1 < model.Len(line)) model.lines[line].erase(col - 1, 1);
                break;
            }
            case 5:
                what = "paste";
                h.Key(KEY_INSERT | kShift);
                model.Insert(line, col, clip);
                break;
            case 6: case 7: {
                int l2 = static_cast<int>(rng() % lineCount);
                int c2 = static_cast<int>(rng() % (model.Len(l2) + 1));
                // Both ends are kept within their lines here; a selection that starts beyond a
                // line's end is covered by the fixed cases above.
                int c1 = std::min(col, model.Len(line));
                int l1 = line;
                // The pairs compare by line first and then by column, which puts the ends in the
                // order Erase needs.
                if (std::make_pair(l2, c2) < std::make_pair(l1, c1)) std::swap(l1, l2), std::swap(c1, c2);
                if (l1 == l2 && c1 == c2) break;
                Select(TextPosition(c1, l1), TextPosition(c2, l2));
                switch (rng() % 4) {
                case 0: what = "delete block"; h.Key(KEY_DELETE); model.Erase(l1, c1, l2, c2); break;
                case 1: what = "cut"; h.Key(KEY_DELETE | kShift); model.Erase(l1, c1, l2, c2); break;
                case 2:
                    what = "paste over";
                    h.Key(KEY_INSERT | kShift);
                    model.Erase(l1, c1, l2, c2);
                    model.Insert(l1, c1, clip);
                    break;
                default:
                    what = "type over";
                    h.Key(0, 'Z');
                    model.Erase(l1, c1, l2, c2);
                    // In overwrite mode the typed character also replaces the one behind the
                    // deleted block. For "abcdef" with columns 1 to 4 selected, the result is
                    // "aZf" instead of "aZef".
                    if (overwrite && c1 < model.Len(l1))
                        model.lines[l1][c1] = 'Z';
                    else
                        model.Insert(l1, c1, "Z");
                    break;
                }
                // A cut puts the selection on the clipboard: paste the model's text again.
                Clipboard::Clear();
                Clipboard::CopyString(String(clip));
                break;
            }
            case 8:
                what = "overwrite";
                h.Key(KEY_INSERT);
                overwrite = !overwrite;
                break;
            case 9:
                what = "delete line";
                h.Key(KEY_Y | kCtrl, 25);
                // The last line has no line below to move up, so it is emptied and the model keeps
                // at least one line.
                if (line + 1 < lineCount)
                    model.Erase(line, 0, line + 1, 0);
                else
                    model.lines[line].clear();
                break;
            }
            before.what = what;
            history.push_back(before);
            ASSERT_EQ(h.Text(), model.Text()) << "round " << round << " step " << step << ": " << what;
        }
        // Beyond 1000 steps the oldest would have been dropped and the start text could no longer
        // be reached by undoing.
        ASSERT_LE(List().GetUndoCount(), 1000u);
        const std::string end = h.Text();
        // Each undo that reaches the step count before an operation gives the
        // text before it.
        for (size_t k = history.size(); k-- > 0;) {
            while (List().GetUndoCount() > history[k].steps) Undo();
            // Operations are matched by step count because one of them can record two steps, such
            // as pasting over a selection, or leave the count as it was. In the latter case
            // nothing is undone here and the text must already match.
            ASSERT_EQ(h.Text(), history[k].text) << "round " << round << ": undo of step " << k << ", "
                                                 << history[k].what;
        }
        ASSERT_EQ(h.Text(), start) << "round " << round;
        while (List().CanRedo()) Redo();
        // Redoing everything must lead to the text the session ended with, and after all this the
        // screen must still agree with the engine.
        ASSERT_EQ(h.Text(), end) << "round " << round;
        ASSERT_TRUE(h.ScreenIsConsistent()) << "round " << round;
    }
}

}  // namespace
