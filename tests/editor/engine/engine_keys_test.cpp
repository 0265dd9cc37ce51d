// Every key of the key map, run through the engine: what it moves, selects,
// edits or scrolls; and the command cases of the editing commands.
#include <gtest/gtest.h>

#include <string>

#include "platform/tools/clipboard_data.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "tests/editor/engine/engine_harness.h"

namespace {

using enginetest::EngineHarness;

// Modifier bits that are or-ed into a key code; KEY_MOD1 is Ctrl and KEY_MOD2 is Alt in the case
// names below.
constexpr uint16_t kS = KEY_SHIFT, kC = KEY_MOD1, kA = KEY_MOD2;

// 30 numbered lines; lines 3 and 4 hold words and an indent.
std::string Fixture() {
    std::string text;
    for (int i = 0; i < 30; ++i) {
        if (i == 3)
            text += "    alpha beta(gamma)";
        else if (i == 4)
            text += "\tdelta";
        else
            text += "line" + std::to_string(i);
        if (i < 29) text += "\r\n";
    }
    return text;
}

// One key press and the complete state expected after it. Positions are written {column, line},
// both counted from 0.
struct EngineKeyCase {
    const char* name;
    // Sent first, as a separate key press with Ctrl, when it is not 0.
    uint16_t prefix;      // 0, or KEY_K / KEY_Q with Ctrl
    uint16_t key;
    char character;
    // The column may lie past the end of the line: Up from {10, 3} gives {10, 2} although "line2"
    // has 5 characters. Down gives {7, 4}, because the cursor keeps its place on the screen and
    // the tab in "\tdelta" covers several columns with one character.
    TextPosition cursorAfter;
    // Start and end are in text order, whichever way the selection was made: Shift+Left from
    // column 10 expects {9, 3} to {10, 3}, with the cursor at the start.
    TextPosition selStart;      // unset: no selection shown afterwards
    TextPosition selEnd;
    int32_t topLine;
    // The Alt cases scroll the view and leave the cursor where it is, even when that takes it out
    // of sight.
    int16_t firstColumn;
    const char* line3;          // the text of line 3 afterwards (null: unchanged)
};

// The cursor starts at column 10 of line 3 ("    alpha |beta(gamma)"), the view at the top.
TEST(EngineKeys, EveryKeyOfTheMap) {
    // A default-constructed position reports IsSet() as false, which the loop reads as "no
    // selection expected".
    const TextPosition unset;
    const EngineKeyCase cases[] = {
        {"Down", 0, KEY_DOWN, 0, {7, 4}, unset, unset, 0, 0, nullptr},
        {"Up", 0, KEY_UP, 0, {10, 2}, unset, unset, 0, 0, nullptr},
        {"Left", 0, KEY_LEFT, 0, {9, 3}, unset, unset, 0, 0, nullptr},
        {"Right", 0, KEY_RIGHT, 0, {11, 3}, unset, unset, 0, 0, nullptr},
        {"Home", 0, KEY_HOME, 0, {0, 3}, unset, unset, 0, 0, nullptr},
        {"End", 0, KEY_END, 0, {21, 3}, unset, unset, 0, 0, nullptr},
        {"PageDown", 0, KEY_PAGEDOWN, 0, {10, 13}, unset, unset, 10, 0, nullptr},
        {"PageUp", 0, KEY_PAGEUP, 0, {10, 0}, unset, unset, 0, 0, nullptr},
        {"Return", 0, KEY_RETURN, 13, {4, 4}, unset, unset, 0, 0, "    alpha "},
        {"Tab", 0, KEY_TAB, 9, {11, 3}, unset, unset, 0, 0, "    alpha \tbeta(gamma)"},
        {"Backspace", 0, KEY_BACKSPACE, 0, {9, 3}, unset, unset, 0, 0, "    alphabeta(gamma)"},
        {"Delete", 0, KEY_DELETE, 0, {10, 3}, unset, unset, 0, 0, "    alpha eta(gamma)"},
        {"Shift+Down", 0, KEY_DOWN | kS, 0, {7, 4}, {10, 3}, {7, 4}, 0, 0, nullptr},
        {"Shift+Up", 0, KEY_UP | kS, 0, {10, 2}, {10, 2}, {10, 3}, 0, 0, nullptr},
        {"Shift+Left", 0, KEY_LEFT | kS, 0, {9, 3}, {9, 3}, {10, 3}, 0, 0, nullptr},
        {"Shift+Right", 0, KEY_RIGHT | kS, 0, {11, 3}, {10, 3}, {11, 3}, 0, 0, nullptr},
        {"Shift+Home", 0, KEY_HOME | kS, 0, {0, 3}, {0, 3}, {10, 3}, 0, 0, nullptr},
        {"Shift+End", 0, KEY_END | kS, 0, {21, 3}, {10, 3}, {21, 3}, 0, 0, nullptr},
        {"Shift+PageUp", 0, KEY_PAGEUP | kS, 0, {10, 0}, {10, 0}, {10, 3}, 0, 0, nullptr},
        {"Shift+PageDown", 0, KEY_PAGEDOWN | kS, 0, {10, 13}, {10, 3}, {10, 13}, 10, 0, nullptr},
        {"Ctrl+Left", 0, KEY_LEFT | kC, 0, {4, 3}, unset, unset, 0, 0, nullptr},
        {"Ctrl+Right", 0, KEY_RIGHT | kC, 0, {15, 3}, unset, unset, 0, 0, nullptr},
        {"Ctrl+Home", 0, KEY_HOME | kC, 0, {0, 0}, unset, unset, 0, 0, nullptr},
        {"Ctrl+End", 0, KEY_END | kC, 0, {6, 29}, unset, unset, 20, 0, nullptr},
        {"Ctrl+PageUp", 0, KEY_PAGEUP | kC, 0, {10, 0}, unset, unset, 0, 0, nullptr},
        {"Ctrl+PageDown", 0, KEY_PAGEDOWN | kC, 0, {10, 9}, unset, unset, 0, 0, nullptr},
        {"Ctrl+5", 0, KEY_5 | kC, 0, {10, 3}, {0, 0}, {6, 29}, 0, 0, nullptr},
        {"Ctrl+Delete", 0, KEY_DELETE | kC, 0, {10, 3}, unset, unset, 0, 0, "    alpha eta(gamma)"},
        {"Ctrl+Shift+Left", 0, KEY_LEFT | kC | kS, 0, {4, 3}, {4, 3}, {10, 3}, 0, 0, nullptr},
        {"Ctrl+Shift+Right", 0, KEY_RIGHT | kC | kS, 0, {15, 3}, {10, 3}, {15, 3}, 0, 0, nullptr},
        {"Ctrl+Shift+Home", 0, KEY_HOME | kC | kS, 0, {0, 0}, {0, 0}, {10, 3}, 0, 0, nullptr},
        {"Ctrl+Shift+End", 0, KEY_END | kC | kS, 0, {6, 29}, {10, 3}, {6, 29}, 20, 0, nullptr},
        {"Ctrl+Shift+PageUp", 0, KEY_PAGEUP | kC | kS, 0, {10, 0}, {10, 0}, {10, 3}, 0, 0, nullptr},
        {"Ctrl+Shift+PageDown", 0, KEY_PAGEDOWN | kC | kS, 0, {10, 9}, {10, 3}, {10, 9}, 0, 0, nullptr},
        {"Ctrl+Shift+Y", 0, KEY_Y | kC | kS, 0, {10, 3}, unset, unset, 0, 0, "    alpha "},
        {"Ctrl+A", 0, KEY_A | kC, 1, {4, 3}, unset, unset, 0, 0, nullptr},
        {"Ctrl+C", 0, KEY_C | kC, 3, {10, 13}, unset, unset, 10, 0, nullptr},
        {"Ctrl+D", 0, KEY_D | kC, 4, {11, 3}, unset, unset, 0, 0, nullptr},
        {"Ctrl+E", 0, KEY_E | kC, 5, {10, 2}, unset, unset, 0, 0, nullptr},
        {"Ctrl+F", 0, KEY_F | kC, 6, {15, 3}, unset, unset, 0, 0, nullptr},
        {"Ctrl+G", 0, KEY_G | kC, 7, {10, 3}, unset, unset, 0, 0, "    alpha eta(gamma)"},
        {"Ctrl+H", 0, KEY_H | kC, 8, {9, 3}, unset, unset, 0, 0, "    alphabeta(gamma)"},
        {"Ctrl+N", 0, KEY_N | kC, 14, {10, 3}, unset, unset, 0, 0, "    alpha "},
        {"Ctrl+R", 0, KEY_R | kC, 18, {10, 0}, unset, unset, 0, 0, nullptr},
        {"Ctrl+S", 0, KEY_S | kC, 19, {9, 3}, unset, unset, 0, 0, nullptr},
        {"Ctrl+T", 0, KEY_T | kC, 20, {10, 3}, unset, unset, 0, 0, "    alpha (gamma)"},
        {"Ctrl+V", 0, KEY_V | kC, 22, {10, 3}, unset, unset, 0, 0, nullptr},
        {"Ctrl+X", 0, KEY_X | kC, 24, {7, 4}, unset, unset, 0, 0, nullptr},
        {"Ctrl+Y", 0, KEY_Y | kC, 25, {0, 3}, unset, unset, 0, 0, "\tdelta"},
        {"Ctrl+Z", 0, KEY_Z | kC, 26, {10, 3}, unset, unset, 1, 0, nullptr},
        {"Ctrl+W at the top", 0, KEY_W | kC, 23, {10, 3}, unset, unset, 0, 0, nullptr},
        {"Alt+Down", 0, KEY_DOWN | kA, 0, {10, 3}, unset, unset, 1, 0, nullptr},
        {"Alt+PageDown", 0, KEY_PAGEDOWN | kA, 0, {10, 3}, unset, unset, 10, 0, nullptr},
        {"Alt+Right", 0, KEY_RIGHT | kA, 0, {10, 3}, unset, unset, 0, 10, nullptr},
        {"Alt+End", 0, KEY_END | kA, 0, {10, 3}, unset, unset, 0, 32767, nullptr},
        {"Ctrl+Alt+PageDown", 0, KEY_PAGEDOWN | kC | kA, 0, {10, 3}, unset, unset, 29, 0, nullptr},
        {"Ctrl+K B", KEY_K, KEY_B, 'b', {10, 3}, unset, unset, 0, 0, nullptr},
        {"Ctrl+K T", KEY_K, KEY_T, 't', {10, 3}, {10, 3}, {14, 3}, 0, 0, nullptr},
        {"Ctrl+K L", KEY_K, KEY_L, 'l', {10, 3}, {0, 3}, {0, 4}, 0, 0, nullptr},
        {"Ctrl+Q C", KEY_Q, KEY_C, 'c', {6, 29}, unset, unset, 20, 0, nullptr},
        {"Ctrl+Q D", KEY_Q, KEY_D, 'D', {21, 3}, unset, unset, 0, 0, nullptr},
        {"Ctrl+Q R", KEY_Q, KEY_R, 'r', {0, 0}, unset, unset, 0, 0, nullptr},
        {"Ctrl+Q S", KEY_Q, KEY_S, 's', {0, 3}, unset, unset, 0, 0, nullptr},
        {"Ctrl+Q E", KEY_Q, KEY_E, 'e', {10, 0}, unset, unset, 0, 0, nullptr},
        {"Ctrl+Q X", KEY_Q, KEY_X, 'x', {10, 9}, unset, unset, 0, 0, nullptr},
        {"Ctrl+Q Y", KEY_Q, KEY_Y, 'y', {10, 3}, unset, unset, 0, 0, "    alpha "},
        {"Ctrl+Q [ on a blank", KEY_Q, 0, '[', {10, 3}, unset, unset, 0, 0, nullptr},
        {"typed letter", 0, KEY_X, 'x', {11, 3}, unset, unset, 0, 0, "    alpha xbeta(gamma)"},
        {"Alt+[ types", 0, kA, '[', {11, 3}, unset, unset, 0, 0, "    alpha [beta(gamma)"},
    };
    for (const EngineKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh harness per case keeps scroll position, markers and undo state from leaking into
        // the next; the size must stay 40 x 10, as the expected top lines depend on it.
        EngineHarness h(40, 10);
        EditorEngine& e = h.OpenText(Fixture());
        h.SetCursor(10, 3);
        // Turns the letter key into its control character: K is the 11th letter, so KEY_K - KEY_A
        // + 1 gives 11, and Q gives 17.
        if (c.prefix) h.Key(c.prefix | kC, static_cast<char>(c.prefix - KEY_A + 1));
        h.Key(c.key, c.character);
        EXPECT_EQ(e.GetCursorPosition(), c.cursorAfter);
        if (c.selStart.IsSet()) {
            EXPECT_TRUE(e.IsSelectionShown());
            EXPECT_EQ(e.GetSelectionStart(), c.selStart);
            EXPECT_EQ(e.GetSelectionEnd(), c.selEnd);
        } else {
            EXPECT_FALSE(e.IsSelectionShown());
        }
        EXPECT_EQ(e.GetTopLine(), c.topLine);
        EXPECT_EQ(e.GetFirstColumn(), c.firstColumn);
        const std::string line3(e.GetDocument().GetLine(3)->text.Text());
        EXPECT_EQ(line3, c.line3 ? c.line3 : "    alpha beta(gamma)");
        // Checks that the incremental painting after the key left the same picture as a full
        // repaint, which catches stale text or highlight that the position checks cannot see.
        EXPECT_TRUE(h.ScreenIsConsistent());
    }
}

TEST(EngineKeys, BlockMarkersAndMarkers) {
    EngineHarness h(40, 10);
    EditorEngine& e = h.OpenText(Fixture());
    // Ctrl+K B at (2, 1), Ctrl+K K at (3, 2): the block shows.
    h.SetCursor(2, 1);
    h.Key(KEY_K | kC, 11);
    h.Key(KEY_B, 'b');
    // With only the start marker set there is no block to show yet.
    EXPECT_FALSE(e.IsSelectionShown());
    h.SetCursor(3, 2);
    h.Key(KEY_K | kC, 11);
    h.Key(KEY_K, 'k');
    EXPECT_TRUE(e.IsSelectionShown());
    EXPECT_EQ(e.GetSelectionStart(), TextPosition(2, 1));
    EXPECT_EQ(e.GetSelectionEnd(), TextPosition(3, 2));
    // Hide and show again (Ctrl+K H), go to its ends (Ctrl+Q B, Ctrl+Q K).
    h.Key(KEY_K | kC, 11);
    // The key toggles: the first press hides the block but keeps its ends, so the second can bring
    // it back.
    h.Key(KEY_H, 'h');
    EXPECT_FALSE(e.IsSelectionShown());
    h.Key(KEY_K | kC, 11);
    h.Key(KEY_H, 'h');
    EXPECT_TRUE(e.IsSelectionShown());
    EXPECT_TRUE(h.ScreenIsConsistent());
    h.Key(KEY_Q | kC, 17);
    h.Key(KEY_B, 'b');
    EXPECT_EQ(e.GetCursorPosition(), TextPosition(2, 1));
    h.Key(KEY_Q | kC, 17);
    // The capital letter goes with the same key code as the small one used above, and the command
    // still works.
    h.Key(KEY_K, 'K');
    EXPECT_EQ(e.GetCursorPosition(), TextPosition(3, 2));
    // Markers: going to marker 3 before it is set does nothing.
    h.Key(KEY_Q | kC, 17);
    h.Key(KEY_3, '3');
    EXPECT_EQ(e.GetCursorPosition(), TextPosition(3, 2));
    // Sets marker 3 at (1, 7), then moves away first, so that the jump back proves the position
    // was remembered.
    h.SetCursor(1, 7);
    h.Key(KEY_K | kC, 11);
    h.Key(KEY_3, '3');
    h.SetCursor(0, 0);
    h.Key(KEY_Q | kC, 17);
    h.Key(KEY_3, '3');
    EXPECT_EQ(e.GetCursorPosition(), TextPosition(1, 7));
    // A prefix with a key that has no entry: nothing, and the key goes to the host.
    h.Key(KEY_K | kC, 11);
    h.Key(KEY_Z, 'z');
    // Only the unmatched Z reaches the host; the Ctrl+K before it was consumed as a prefix.
    EXPECT_EQ(h.defaultKeys.size(), 1u);
    // Covers the whole test: none of the block and marker commands changed the text.
    EXPECT_EQ(h.Text(), Fixture());
}

TEST(EngineKeys, BackspaceDeleteAndReturnCases) {
    EngineHarness h;
    EditorEngine& e = h.OpenText("a\r\nb\r\n\r\nc\r\nd\r\n  e");
    h.SetCursor(0, 4);
    h.Key(KEY_BACKSPACE);
    EXPECT_EQ(e.GetCursorPosition(), TextPosition(1, 3));
    EXPECT_EQ(h.Text(), "a\r\nb\r\n\r\nc\r\nd\r\n  e") << "lines are not joined";
    // At the very start of the text there is no earlier line to move to.
    h.SetCursor(0, 0);
    h.Key(KEY_BACKSPACE);
    EXPECT_EQ(h.Text(), "a\r\nb\r\n\r\nc\r\nd\r\n  e");
    // Unlike Backspace, Delete at a line end does join: "a" and "b" become "ab", and the following
    // lines move up by one.
    h.SetCursor(1, 0);
    h.Key(KEY_DELETE);
    EXPECT_EQ(h.Text(), "ab\r\n\r\nc\r\nd\r\n  e");
    h.SetCursor(3, 4);
    h.Key(KEY_DELETE);
    EXPECT_EQ(h.Text(), "ab\r\n\r\nc\r\nd\r\n  e") << "the end of the text";
    // Return on a blank line after an indented one takes that indent.
    h.SetCursor(3, 4);
    h.Key(KEY_RETURN, 13);
    h.Key(KEY_RETURN, 13);
    EXPECT_EQ(h.Text(), "ab\r\n\r\nc\r\nd\r\n  e\r\n  \r\n  ");
    EXPECT_EQ(e.GetCursorPosition(), TextPosition(2, 6));
    // Shift+Tab without a selection is Backspace.
    h.Key(KEY_TAB | kS);
    EXPECT_EQ(h.Text(), "ab\r\n\r\nc\r\nd\r\n  e\r\n  \r\n ");
    // A character typed at the end of a full line continues it behind a cut.
    EditorEngine& full = h.OpenText("");
    full.GetDocument().InsertText(0, 0, std::string(32766, 'x'));
    h.SetCursor(32766, 0);
    h.Type("y");
    // The whole text comes back without a line break, although the typed character no longer fits
    // on the first line.
    EXPECT_EQ(h.Text(), std::string(32766, 'x') + "y");
}

TEST(EngineKeys, TabIndentsTheSelectedLines) {
    EngineHarness h;
    EditorEngine& e = h.OpenText("a\r\n  b\r\nc\r\nd");
    e.SetSelection(TextPosition(0, 0), TextPosition(0, 3));
    h.Key(KEY_TAB, 9);
    EXPECT_EQ(h.Text(), "\ta\r\n\t  b\r\n\tc\r\nd") << "the line of an end in column 0 stays";
    // The selection has to survive the indenting, because Shift+Tab without one would act as
    // Backspace.
    EXPECT_TRUE(e.IsSelectionShown());
    EXPECT_TRUE(h.ScreenIsConsistent());
    h.Key(KEY_TAB | kS);
    // One tab is taken from each line; the two blanks of "  b" were there before and stay.
    EXPECT_EQ(h.Text(), "a\r\n  b\r\nc\r\nd");
}

TEST(EngineKeys, ClipboardLimits) {
    ScopedResponder responder;
    // Starts from an empty clipboard, so the later check that no string format is present can only
    // be met if the copy and the cut both stored nothing.
    Clipboard::Clear();
    EngineHarness h;
    EditorEngine& e = h.OpenText("");
    // One character more than the 65528 that the paste further down accepts.
    e.GetDocument().InsertText(0, 0, std::string(65529, 'x'));
    h.Key(KEY_5 | kC);
    // Answers are queued before the key that opens the message box, one for each box expected.
    ScriptedResponder::PushButton(1);
    h.Key(KEY_K | kC, 11);
    h.Key(KEY_C, 'c');   // copy
    ScriptedResponder::PushButton(1);
    h.Key(KEY_DELETE | kS);   // cut
    // Must be an ASSERT: the lines below index the log and need both entries to exist.
    ASSERT_EQ(ScriptedResponder::Log().size(), 2u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, "Copying not possible. Marked Block is too large");
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3087u);
    // The inserted text is held in lines of at most 32766 characters, so a full first line shows
    // that it is still there.
    EXPECT_EQ(e.GetDocument().GetLine(0)->text.Len(), 32766) << "nothing was cut";
    EXPECT_FALSE(Clipboard::HasFormat(FORMAT_STRING));
    ScriptedResponder::ClearLog();

    // The largest text that may be pasted. It fills one line of 32766 characters and puts the
    // other 32762 on a second.
    const std::string big(65528, 'p');
    Clipboard::CopyData(big.data(), static_cast<uint32_t>(big.size()), FORMAT_STRING);
    h.OpenText("");
    h.Key(KEY_INSERT | kS);
    // Compares inside EXPECT_TRUE, so a failure does not print two strings of 65528 characters.
    EXPECT_TRUE(h.Text() == big) << "pasted whole, on two lines joined by a cut";
    const std::string bigger(65529, 'p');
    Clipboard::CopyData(bigger.data(), static_cast<uint32_t>(bigger.size()), FORMAT_STRING);
    // Opens a new empty text, so that the refused paste can be told from the accepted one before
    // it.
    h.OpenText("");
    ScriptedResponder::PushButton(1);
    h.Key(KEY_INSERT | kS);
    EXPECT_EQ(h.Text(), "");
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, "Inserting not possible. Text in clipboard is too large");
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3088u);
    // A refused paste must not leave an entry in the undo list either.
    EXPECT_FALSE(h.Engine().GetActionList().CanUndo());
    // The clipboard is shared by the tests of the process, so it is emptied again for those that
    // follow.
    Clipboard::Clear();
}

TEST(EngineKeys, ReadOnlyRefusesChangesButCopiesAndMoves) {
    Clipboard::Clear();
    EngineHarness h;
    EditorEngine& e = h.OpenText("abc\r\ndef");
    // Set after opening, so the text itself can still be loaded.
    e.SetReadOnly(true);
    h.SetCursor(1, 0);
    // The cursor stands inside "abc", where each of these keys would change an editable text.
    // Return and Tab also carry their characters, 13 and 9.
    for (uint16_t key : {uint16_t(KEY_DELETE), uint16_t(KEY_BACKSPACE), uint16_t(KEY_RETURN), uint16_t(KEY_TAB)})
        h.Key(key, key == KEY_RETURN ? 13 : key == KEY_TAB ? 9 : 0);
    h.Type("xy");
    h.Key(KEY_Y | kC, 25);
    h.Key(KEY_INSERT | kS);
    // Columns 0 to 2 of the first line, which is the "ab" expected on the clipboard.
    e.SetSelection(TextPosition(0, 0), TextPosition(2, 0));
    h.Key(KEY_DELETE | kS);   // cut: copies only
    EXPECT_EQ(h.Text(), "abc\r\ndef");
    EXPECT_EQ(Clipboard::PasteString(), "ab");
    EXPECT_FALSE(e.IsModified());
    // Moving the cursor is not an edit and must keep working.
    h.Key(KEY_DOWN);
    EXPECT_EQ(e.GetCursorPosition().line, 1);
    Clipboard::Clear();
}

TEST(EngineKeys, MatchBraceAndGotoLine) {
    ScopedResponder responder;
    EngineHarness h;
    EditorEngine& e = h.OpenText("f(a(b)c)\r\n/* x */ (");
    // The outer braces of "f(a(b)c)" are at columns 1 and 7, the inner pair at 3 and 5. Landing on
    // 7 shows that nested pairs are counted.
    h.SetCursor(1, 0);
    h.Key(KEY_Q | kC, 17);
    h.Key(0, ']');
    EXPECT_EQ(e.GetCursorPosition(), TextPosition(7, 0));
    // Ctrl with '+' runs the same search, here from the closing brace back to column 1.
    h.Key(0 | kC, '+');
    EXPECT_EQ(e.GetCursorPosition(), TextPosition(1, 0));
    h.SetCursor(0, 1);
    h.Key(0 | kC, '+');
    EXPECT_EQ(e.GetCursorPosition(), TextPosition(5, 1));
    // Column 8 holds a "(" that is never closed, so the search ends in a message box, answered by
    // the queued button.
    h.SetCursor(8, 1);
    ScriptedResponder::PushButton(1);
    h.Key(0 | kC, '+');
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, "Couldn't find associated brace");
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3090u);

    // The first dialog is answered with 2, the second is cancelled.
    h.gotoAnswers = {2, std::nullopt};
    h.SetCursor(3, 0);
    e.Execute(EditorCmd::GotoLine, 0);
    EXPECT_EQ(e.GetCursorPosition().line, 1);
    EXPECT_EQ(e.GetCursor().GetDisplayColumn(), 3);
    e.Execute(EditorCmd::GotoLine, 0);
    EXPECT_EQ(e.GetCursorPosition().line, 1);
    // Both dialogs were offered the line count, 2, as the highest number; the cancelled one is
    // logged too.
    EXPECT_EQ(h.gotoMaxima, (std::vector<int32_t>{2, 2}));
}

TEST(EngineKeys, BlockFilesAndSaving) {
    ScopedResponder responder;
    EngineHarness h;
    const std::string block = (h.dir / "block.txt").string();
    testsupport::WriteFileBytes(block, "one\r\ntwo");
    EditorEngine& e = h.OpenText("ab");
    h.SetCursor(1, 0);
    // Queues the file name that the next file dialog returns; without it the dialog would count as
    // cancelled.
    ScriptedResponder::PushFile(String(block));
    h.Key(KEY_K | kC, 11);
    h.Key(KEY_R, 'r');
    // The file's two lines go in at column 1, between "a" and "b", with their line break kept.
    EXPECT_EQ(h.Text(), "aone\r\ntwob");
    EXPECT_EQ(ScriptedResponder::Log().back().title, "File insert");
    EXPECT_EQ(ScriptedResponder::Log().back().helpId, 57u);
    h.Key(KEY_BACKSPACE | kA);   // undo
    EXPECT_EQ(h.Text(), "ab");
    h.Key(KEY_BACKSPACE | kS | kA);   // redo: the text again, no dialog
    EXPECT_EQ(h.Text(), "aone\r\ntwob");

    const std::string out = (h.dir / "out.txt").string();
    // In "aone", column 2 is the "n", and column 2 of "twob" lies behind "tw", which gives the
    // bytes expected in the file.
    e.SetSelection(TextPosition(2, 0), TextPosition(2, 1));
    ScriptedResponder::PushFile(String(out));
    h.Key(KEY_K | kC, 11);
    h.Key(KEY_W, 'w');
    EXPECT_EQ(testsupport::ReadFileBytes(out), "ne\r\ntw");
    EXPECT_EQ(ScriptedResponder::Log().back().title, "Selection save as");

    // Saving: a text editor is not a file editor.
    ScriptedResponder::PushButton(1);
    // Expected to fail and to show a message, as this engine was opened with a text and a title
    // but no file name.
    EXPECT_FALSE(e.Save(nullptr));
    EXPECT_EQ(ScriptedResponder::Log().back().text, "You're not editing a file...");
    // A file editor writes its file exactly.
    const std::string file = (h.dir / "file.cpp").string();
    testsupport::WriteFileBytes(file, "x\ny");
    // Replaces the engine, so the reference e from above must not be used any more; the code goes
    // through h.Engine() from here on.
    h.OpenFile(file);
    h.Type("z");
    EXPECT_TRUE(h.Engine().IsModified());
    h.Key(KEY_S | kC, 19);   // a move, not save
    h.Engine().Execute(EditorCmd::Save, 0);
    // The file was read with a bare line feed between "x" and "y" and is written with carriage
    // return and line feed.
    EXPECT_EQ(testsupport::ReadFileBytes(file), "zx\r\ny");
    EXPECT_FALSE(h.Engine().IsModified());
}

TEST(EngineKeys, ClosingAskesAndHandsTheText) {
    ScopedResponder responder;
    EngineHarness h;
    String received("none");
    bool called = false;
    // Each call builds a new engine with its own close handler and a changed text, so every answer
    // is tried from the same state. The handler records whether it was given a text or a null
    // pointer.
    auto open = [&] {
        EditorEngine& e = h.OpenText("abc");
        e.SetCloseHdl(Link([&](void* p) -> long {
            called = true;
            received = p ? *static_cast<String*>(p) : String("null");
            return 0;
        }));
        // Typing makes the text modified, which is what leads QueryClose to ask; the result is
        // "xabc".
        h.Type("x");
        return &e;
    };
    open();
    ScriptedResponder::PushButton(MessageResultNo);
    EXPECT_TRUE(h.Engine().QueryClose());
    // No still closes, but the handler gets a null pointer in place of the text.
    EXPECT_EQ(received, "null");
    // The first line of the message is the title, "text" by default in OpenText.
    EXPECT_EQ(ScriptedResponder::Log().back().text, "text\nFile has changed. Save?");
    EXPECT_EQ(ScriptedResponder::Log().back().helpId, 3091u);
    open();
    ScriptedResponder::PushButton(MessageResultYes);
    EXPECT_TRUE(h.Engine().QueryClose());
    EXPECT_EQ(received, "xabc");
    open();
    // Cleared after open(), so that the check below sees only a call made by the cancelled
    // QueryClose.
    called = false;
    ScriptedResponder::PushButton(MessageResultCancel);
    // Cancel keeps the editor open and must not reach the handler, since the owner would take that
    // as a finished edit.
    EXPECT_FALSE(h.Engine().QueryClose());
    EXPECT_FALSE(called);
    // No answer is queued for this call, in contrast to the QueryClose calls above.
    EXPECT_TRUE(h.Engine().Close());
    EXPECT_EQ(received, "xabc");
}

}  // namespace
