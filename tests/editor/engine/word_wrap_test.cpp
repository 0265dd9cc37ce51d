// Word wrap: the breaks at width 10, joining when the width grows, the
// engine keeping edited paragraphs wrapped, and saving paragraphs as lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/tools/scripted_responder.h"
#include "tests/editor/engine/engine_harness.h"
#include "tests/editor/engine/engine_test_env.h"

namespace {

using enginetest::EngineHarness;
using enginetest::Lines;

// One number per line: 0 where the line has a real end, nonzero where its paragraph goes on in the
// next line. A wrapped paragraph of three lines gives 1, 1, 0.
std::vector<int> SoftFlags(SourceDocument& d) {
    std::vector<int> flags;
    for (int32_t i = 0; i < d.GetLineCount(); ++i) flags.push_back(d.GetLine(i)->softWrapped);
    return flags;
}

// Binary mode keeps "\r\n" as the two bytes that were saved; text mode could turn them into one on
// some platforms. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct WrapCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

TEST(WordWrap, BreaksAtWidthTen) {
    // Blanks before a break stay on the upper line and count towards the width: "aaaa bbbb " fills
    // all 10 columns. In "aaaa   bbbb cccc" the tenth column falls inside "bbbb", so the break
    // goes back to column 7, behind the three blanks. Only a word that is itself wider than the
    // line is cut.
    const WrapCase cases[] = {
        {"three words: the third goes down", "aaaa bbbb cccc", {"aaaa bbbb ", "cccc"}},
        {"a long word is cut at the width", "aaaaaaaaaaaaaa", {"aaaaaaaaaa", "aaaa"}},
        {"blanks stay before the break", "aaaa   bbbb cccc", {"aaaa   ", "bbbb cccc"}},
        {"trailing blanks break too", "aaaa bbbb      ", {"aaaa bbbb ", "     "}},
        {"narrow lines stay", "short\r\n\r\nx", {"short", "", "x"}},
        {"a line of exactly the width stays", "aaaa bbbbb", {"aaaa bbbbb"}},
        {"long paragraph", "aaaa bbbb cccc dddd eeee", {"aaaa bbbb ", "cccc dddd ", "eeee"}},
        {"word after a long word", "aaaaaaaaaaaa bb", {"aaaaaaaaaa", "aa bb"}},
        {"paragraphs wrap apart", "aaaa bbbb cccc\r\ndddd eeee ffff", {"aaaa bbbb ", "cccc", "dddd eeee ", "ffff"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        SourceDocument d;
        d.SetText(c.text);
        TextCursor cursor(&d);
        d.SetWrapWidth(10, cursor);
        EXPECT_EQ(Lines(d), c.lines);
        // The text reads (and so saves) as before.
        EXPECT_EQ(d.GetWholeText(), c.text);
        for (int32_t i = 0; i + 1 < d.GetLineCount(); ++i)
            EXPECT_LE(d.LineWidth(i), 10) << "line " << i;
        // Unwrapping gives the lines back.
        d.UnwrapAll();
        EXPECT_EQ(d.GetWholeText(), c.text);
        // Real line ends are written "\r\n" in these texts, so counting '\r' and adding 1 gives
        // the number of lines before wrapping.
        EXPECT_EQ(d.GetLineCount(), static_cast<int32_t>(std::count(c.text.begin(), c.text.end(), '\r')) + 1);
    }
}

TEST(WordWrap, WideningRejoinsAndKeepsTheCursorOnItsCharacter) {
    SourceDocument d;
    d.SetText("aaaa bbbb cccc dddd eeee ffff");
    TextCursor cursor(&d);
    d.SetWrapWidth(10, cursor);
    ASSERT_EQ(Lines(d), (std::vector<std::string>{"aaaa bbbb ", "cccc dddd ", "eeee ffff"}));
    cursor.SetIndex(1, 2);   // the second e
    const TextPosition p = d.SetWrapWidth(20, cursor);
    EXPECT_EQ(Lines(d), (std::vector<std::string>{"aaaa bbbb cccc dddd ", "eeee ffff"}));
    EXPECT_EQ(p, TextPosition(1, 1));
    cursor.SetIndex(p.column, p.line);
    const TextPosition q = d.SetWrapWidth(10, cursor);
    EXPECT_EQ(Lines(d), (std::vector<std::string>{"aaaa bbbb ", "cccc dddd ", "eeee ffff"}));
    EXPECT_EQ(q, TextPosition(1, 2));
    EXPECT_EQ(SoftFlags(d), (std::vector<int>{1, 1, 0}));
}

TEST(WordWrap, RejoiningRemovesAnEmptiedLastLine) {
    SourceDocument d;
    d.SetText("aaaa bbbb cccc\r\nnext");
    TextCursor cursor(&d);
    d.SetWrapWidth(10, cursor);
    d.DeleteRange(5, 0, 10, 0);   // "bbbb "
    d.RejoinParagraph(0);
    EXPECT_EQ(Lines(d), (std::vector<std::string>{"aaaa cccc", "next"}));
    EXPECT_EQ(SoftFlags(d), (std::vector<int>{0, 0}));
    EXPECT_EQ(d.GetWholeText(), "aaaa cccc\r\nnext");
}

// A cut overlong line stays cut: wrapping it breaks it further, saving joins it.
TEST(WordWrap, CutLinesKeepTheirCut) {
    SourceDocument d;
    const std::string longWord(SourceDocument::MaxLineLength + 5, 'w');
    d.SetText(longWord + "\r\nx");
    // softWrapped tells the kinds of soft break apart: SoftBreakCut marks a line that was cut for
    // its length when the text was set, before any wrap width existed.
    ASSERT_EQ(d.GetLine(0)->softWrapped, SoftBreakCut);
    TextCursor cursor(&d);
    d.SetWrapWidth(10000, cursor);
    EXPECT_EQ(d.GetWholeText(), longWord + "\r\nx");
    // Widening joins pieces again and UnwrapAll removes the wrapping; through both, the long word
    // must read as one line with no break added at the cut.
    d.SetWrapWidth(20000, cursor);
    d.UnwrapAll();
    EXPECT_EQ(d.GetWholeText(), longWord + "\r\nx");
}

// A tab takes the columns up to the next tab stop of its line: a wrapped line
// holding tabs is no wider on the screen than the width, however the text is
// wrapped, joined and rewrapped (the width set, widened, narrowed; typing).
TEST(WordWrap, LinesWithTabsFitTheWidthInColumns) {
    const std::string texts[] = {
        "a\tb\tc\td e\tf g\th\ti j\tk l\tm n\to",
        "\t\tx\t\ty\t\tz\t\tw\t\tv",
        "int\tx;\t// a\tcomment\tthat\tgoes\ton and\ton",
        "ab\t\t\t\t\t\t\t\t\tcd\tef gh\t",
    };
    // The display column at index Len() is the one just behind the last character, so this gives
    // the width with tabs expanded. Counting characters would take "\t\tx" for 3 columns, however
    // wide its tabs are.
    auto widest = [](SourceDocument& d) {
        int widest = 0;
        for (int32_t l = 0; l < d.GetLineCount(); ++l) {
            const SourceLine* line = d.GetLine(l);
            widest = std::max(widest, d.DisplayColumnOfIndex(line, line->text.Len()));
        }
        return widest;
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        SourceDocument d;
        TextCursor cursor(&d);
        d.SetText(text);
        // Going up and down makes each step start from the breaks of the step before, so lines are
        // joined as well as split, and the tabs land on other columns each time.
        for (const int width : {10, 19, 14, 40, 10, 12}) {
            SCOPED_TRACE("width " + std::to_string(width));
            d.SetWrapWidth(static_cast<uint16_t>(width), cursor);
            EXPECT_LE(widest(d), width);
            EXPECT_EQ(d.GetWholeText(), text);
            for (int32_t l = 0; l < d.GetLineCount(); ++l) EXPECT_LE(d.LineWidth(l), width) << "line " << l;
        }
        ScopedResponder responder;
        EngineHarness h(10, 6);
        EditorEngine& e = h.OpenText(text);
        e.SetWordWrap(true);
        h.Update();
        EXPECT_LE(widest(e.GetDocument()), 10);
        h.SetCursor(0, 0);
        // Typed at the very start, the two characters shift what follows, so later tabs may reach
        // their stops with other widths and the old breaks may no longer fit.
        h.Type("\tq");
        EXPECT_LE(widest(e.GetDocument()), 10) << "after typing";
        EXPECT_EQ(h.Text(), "\tq" + text);
    }
}

class WrappingEngine : public ::testing::Test {
protected:
    WrappingEngine() : h(10, 6) {}
    // The engine belongs to the harness; the reference only saves the tests from asking for it
    // again. A test may call this several times, as the colour test does for each of its cases.
    EditorEngine& Open(const std::string& text) {
        EditorEngine& e = h.OpenText(text);
        e.SetWordWrap(true);
        return e;
    }
    // Declared before the harness, so it is there while the harness is built and is destroyed
    // after it.
    ScopedResponder responder;
    EngineHarness h;
};

TEST_F(WrappingEngine, PaintWrapsToTheVisibleColumns) {
    EditorEngine& e = Open("aaaa bbbb cccc dddd");
    EXPECT_EQ(e.GetVisibleColumns(), 10);
    EXPECT_EQ(Lines(e.GetDocument()), (std::vector<std::string>{"aaaa bbbb ", "cccc dddd"}));
    EXPECT_TRUE(h.ScreenIsConsistent());
    // Turning word wrap off must rejoin the lines in the document itself, not just on the screen.
    e.SetWordWrap(false);
    EXPECT_EQ(Lines(e.GetDocument()), (std::vector<std::string>{"aaaa bbbb cccc dddd"}));
    EXPECT_TRUE(h.ScreenIsConsistent());
}

TEST_F(WrappingEngine, TypingRewrapsAndTheCursorFollowsItsCharacter) {
    EditorEngine& e = Open("aaaa bbbb cccc");
    h.SetCursor(9, 0);   // behind the b's
    h.Type("xy");
    EXPECT_EQ(Lines(e.GetDocument()), (std::vector<std::string>{"aaaa ", "bbbbxy ", "cccc"}));
    EXPECT_EQ(e.GetCursorPosition(), TextPosition(6, 1));
    EXPECT_EQ(h.Text(), "aaaa bbbbxy cccc");
    // Deleting lets the words come back up.
    h.Key(KEY_BACKSPACE);
    h.Key(KEY_BACKSPACE);
    EXPECT_EQ(Lines(e.GetDocument()), (std::vector<std::string>{"aaaa bbbb ", "cccc"}));
    EXPECT_EQ(e.GetCursorPosition(), TextPosition(9, 0));
    EXPECT_TRUE(h.ScreenIsConsistent());
}

TEST_F(WrappingEngine, ReturnEndsTheParagraphWithOneLineBreak) {
    EditorEngine& e = Open("aaaa bbbb cccc dddd");
    h.SetCursor(2, 1);   // "cc|cc dddd"
    h.Key(KEY_RETURN, 13);
    // The text gains just one "\r\n", although the document now shows two breaks: the one after
    // "aaaa bbbb " is soft, because "aaaa bbbb cc" with its 12 columns still needs wrapping.
    EXPECT_EQ(h.Text(), "aaaa bbbb cc\r\ncc dddd");
    EXPECT_EQ(e.GetCursorPosition(), TextPosition(0, 2));
    EXPECT_EQ(Lines(e.GetDocument()), (std::vector<std::string>{"aaaa bbbb ", "cc", "cc dddd"}));
}

TEST_F(WrappingEngine, PastedTextIsWrappedAndSavedAsItsParagraphs) {
    EditorEngine& e = Open("start");
    h.SetCursor(5, 0);
    e.SetPendingBlockText(" one two three four\rfive six seven eight nine");
    e.Execute(EditorCmd::Paste);
    // The '\r' in the pasted text is a real line end and comes out as "\r\n". The breaks that
    // wrapping adds must show up neither in the text nor in the saved file.
    const std::string expected = "start one two three four\r\nfive six seven eight nine";
    EXPECT_EQ(h.Text(), expected);
    for (int32_t i = 0; i < e.GetDocument().GetLineCount(); ++i) EXPECT_LE(e.GetDocument().LineWidth(i), 10);
    EXPECT_EQ(e.GetCursorPosition(), e.GetDocument().GetEndPosition());
    const std::string path = (h.dir / "wrapped.txt").string();
    ASSERT_TRUE(e.GetDocument().Save(nullptr, String(path)));
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_TRUE(h.ScreenIsConsistent());
}

// What the screen shows against the text coloured from scratch: every
// character of the text as it reads, unwrapped, in a document of its own,
// gives the colour its cell must have (blanks are not drawn).
::testing::AssertionResult PaintedLikeAFreshColouring(EngineHarness& h) {
    EditorEngine& e = h.Engine();
    SourceDocument& d = e.GetDocument();
    // This document is never wrapped, so its colours depend on the text alone. The scanner is
    // attached before SetText so that setting the text colours it.
    SourceDocument fresh;
    SyntaxScanner scanner(&fresh);
    fresh.SetScanner(&scanner);
    fresh.SetText(d.GetWholeText());
    std::string classes;   // the token class of every character as the text reads
    // Masking with 127 drops the token-start mark of the style byte and leaves the value to be
    // turned into a class.
    for (int32_t l = 0; l < fresh.GetLineCount(); ++l)
        for (char style : fresh.GetLine(l)->text.Styles())
            classes.push_back(static_cast<char>(SyntaxScanner::ClassOfStyleValue(static_cast<uint8_t>(style) & 127)));
    // Counts through the wrapped document in step with classes. Both hold the same characters in
    // the same order, as soft breaks add none. The loop header advances it, so characters skipped
    // by continue are counted too.
    size_t at = 0;
    for (int32_t l = 0; l < d.GetLineCount(); ++l) {
        const std::string_view text = d.GetLine(l)->text.Text();
        const int32_t row = l - e.GetTopLine();
        for (size_t i = 0; i < text.size(); ++i, ++at) {
            // Characters scrolled out above, below the last visible line or beyond the right edge
            // have no cell to check.
            if (row < 0 || row >= e.GetVisibleLines() || static_cast<int>(i) >= e.GetVisibleColumns()) continue;
            // Glyphs are looked up by pixel position, worked out from the index in the line. Index
            // and display column agree only without tabs, so texts for this check must not contain
            // any.
            const long x = e.GetOriginX() + static_cast<long>(i) * e.GetCharWidth(), y = row * e.GetLineHeight();
            const auto glyph = h.Screen().GetScreen().glyphs.find({x, y});
            if (text[i] == ' ') continue;
            if (glyph == h.Screen().GetScreen().glyphs.end() || glyph->second.c != text[i])
                return ::testing::AssertionFailure() << "'" << text[i] << "' of line " << l << " column " << i
                                                     << " is not painted";
            const int cls = classes[at];
            // A negative class is drawn with the font of class 0.
            const int want = h.GetStyleSettings().GetClassFont(cls < 0 ? 0 : cls).GetColor().GetColorName();
            if (glyph->second.color != want)
                return ::testing::AssertionFailure() << "'" << text[i] << "' of line " << l << " column " << i
                                                     << " has colour " << glyph->second.color << ", not " << want;
        }
    }
    return ::testing::AssertionSuccess();
}

// Word wrap moves text between lines and changes none of it: every character
// keeps the colour of its token, painted, whatever the wrapping did.
TEST_F(WrappingEngine, EveryCharacterIsPaintedInItsTokensColour) {
    struct Case {
        const char* name;
        std::string text;
        std::function<void()> act;
    };
    // An empty action checks the wrapping done on opening. In the soft break cases the text runs
    // over several lines, and a scanner that took a soft break for a line end would colour the
    // continuation as ordinary code.
    const Case cases[] = {
        {"the continuation lines of the first wrap", "int alpha = beta + gamma; // delta epsilon zeta eta", [] {}},
        {"typing pushes a word down", "int alpha = beta + gamma;",
         [&] {
             // "int xyzalpha" needs 12 columns, so the word leaves the first line and must take
             // its colour along.
             h.SetCursor(4, 0);
             h.Type("xyz");
         }},
        {"Backspace pulls words up", "int alpha = beta + gamma + delta;",
         [&] {
             h.SetCursor(1, 1);
             h.Key(KEY_BACKSPACE);
             h.Key(KEY_BACKSPACE);
         }},
        {"word wrap turned off rejoins the text", "int alpha = beta + gamma; // delta epsilon",
         [&] { h.Engine().SetWordWrap(false); }},
        {"a soft break ends no // comment", "x = 1; // a comment that wraps over lines", [] {}},
        {"a soft break ends no string", "s = \"a string that wraps over lines\";", [] {}},
        {"a soft break ends no #define", "#define LIMIT (first + second + third)", [] {}},
        {"the blank before #include overwritten", " #include <alpha.h>",
         [&] {
             // KEY_INSERT switches to overwriting, so x replaces the blank and no line changes its
             // length. The "#" no longer comes first in its line, which changes the colours of the
             // text behind it, not just of the typed cell.
             h.Key(KEY_INSERT);
             h.SetCursor(0, 0);
             h.Type("x");
         }},
        // Joined, the text breaks where the line end was: undone, the line end
        // goes in at that soft break and the "#" starts a line again.
        {"a line end put back before a #define", "abcdefghij\r\n #define X",
         [&] {
             h.SetCursor(10, 0);
             h.Key(KEY_DELETE);
             h.Key(KEY_BACKSPACE | KEY_MOD2);   // undo
         }},
        // Typed over, the "#" stands within a paragraph; undone, the line end
        // goes back in the middle of that paragraph and the "#" starts a line.
        {"a line end put back within a paragraph before a #define", "  main(int arg&) c\r\n #  return argc >&1;",
         [&] {
             // Given as offsets into the text, since the wrapping decides which line and column
             // they fall on. The range starts inside "int" and reaches past the real line end, so
             // typing over it joins the two paragraphs.
             SourceDocument& d = h.Engine().GetDocument();
             h.Engine().SetSelection(d.PositionOf(9), d.PositionOf(20));
             h.Type("x");
             h.Key(KEY_BACKSPACE | KEY_MOD2);   // undo the typing
             h.Key(KEY_BACKSPACE | KEY_MOD2);   // and the deletion
         }},
        {"the character before #include overwritten by a blank", "x#include <b.h>",
         [&] {
             // The reverse of the overwritten blank: now only a blank stands before the "#", so
             // the whole directive has to be recoloured although one character changed.
             h.Key(KEY_INSERT);
             h.SetCursor(0, 0);
             h.Type(" ");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.text);
        c.act();
        // Paints what the action left outstanding before the screen is compared.
        h.Update();
        EXPECT_TRUE(PaintedLikeAFreshColouring(h));
    }
}

TEST_F(WrappingEngine, DeletingTheWholeLastLineEndsTheParagraphBefore) {
    EditorEngine& e = Open("aaaa bbbb cccc\r\nx");
    ASSERT_EQ(Lines(e.GetDocument()), (std::vector<std::string>{"aaaa bbbb ", "cccc", "x"}));
    // The selection covers "cccc" and stops before its line end, so the line remains, empty. It
    // does not flow back into the paragraph above: the soft break after "aaaa bbbb " turns into a
    // real one, which is why the text shows two line ends before the x.
    e.SetSelection(TextPosition(0, 1), TextPosition(4, 1));
    e.Execute(EditorCmd::DeleteBlock);
    EXPECT_EQ(Lines(e.GetDocument()), (std::vector<std::string>{"aaaa bbbb ", "", "x"}));
    EXPECT_EQ(h.Text(), "aaaa bbbb \r\n\r\nx");
}

}  // namespace
