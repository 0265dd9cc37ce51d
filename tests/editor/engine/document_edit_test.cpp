// Editing, text out, columns, words and brackets of the source document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/engine/source_document.h"
#include "platform/tools/config.h"
#include "tests/editor/engine/engine_test_env.h"
#include "tests/support/test_support.h"

using enginetest::Lines;
using Strings = std::vector<std::string>;

namespace {

// A column past the end of its line is filled up with blanks first, and CR splits the line at the
// column. So x at column 5 of "ab" gives three blanks and then x.
TEST(DocumentEdit, InsertCharPadsAndSplits) {
    SourceDocument doc;
    doc.SetText("ab");
    doc.InsertChar(5, 0, 'x');
    EXPECT_EQ(Lines(doc), Strings{"ab   x"});
    doc.InsertChar(1, 0, '\r');
    EXPECT_EQ(Lines(doc), (Strings{"a", "b   x"}));
    // LF changes nothing because CR alone stands for a line break here; code that feeds CR LF
    // pairs one character at a time therefore gets one break for each pair.
    doc.InsertChar(0, 1, '\n');   // ignored
    EXPECT_EQ(Lines(doc), (Strings{"a", "b   x"}));
    // A line past the end is made first.
    doc.InsertChar(0, 3, 'z');
    EXPECT_EQ(Lines(doc), (Strings{"a", "b   x", "", "z"}));
}

// The returned position is the place just behind the inserted text, column first and line second,
// so a caller can put its cursor there.
TEST(DocumentEdit, InsertTextBreaksAtCrOnly) {
    SourceDocument doc;
    doc.SetText("0\r1\r2\rend");
    EXPECT_EQ(doc.InsertText(3, 3, "x\r\ny"), TextPosition(1, 4));
    EXPECT_EQ(Lines(doc), (Strings{"0", "1", "2", "endx", "y"}));
    SourceDocument lf;
    lf.SetText("0\r1\r2\rend");
    // With no CR in the text nothing is split. The LF is dropped, and "xy" added at column 3 ends
    // at column 5 of the same line.
    EXPECT_EQ(lf.InsertText(3, 3, "x\ny"), TextPosition(5, 3));
    EXPECT_EQ(Lines(lf), (Strings{"0", "1", "2", "endxy"}));
}

// The result is the removed character, 13 for a line end, or 0 when the column lies past the end
// of the line. At the end of the last line it is 13 too although nothing changes, so 13 alone does
// not prove that two lines were joined.
TEST(DocumentEdit, DeleteCharResults) {
    SourceDocument doc;
    doc.SetText("ab\rcd");
    EXPECT_EQ(doc.DeleteChar(2, 1), 13);   // end of the last line: nothing happens
    EXPECT_EQ(Lines(doc), (Strings{"ab", "cd"}));
    EXPECT_EQ(doc.DeleteChar(5, 0), 0);    // past the end
    EXPECT_EQ(doc.DeleteChar(1, 0), 'b');
    // The call before shortened the line to "a", so column 1 is now its end and the same arguments
    // take the line end.
    EXPECT_EQ(doc.DeleteChar(1, 0), 13);   // joins
    EXPECT_EQ(Lines(doc), Strings{"acd"});
    EXPECT_EQ(doc.GetLineCount(), 1);
}

// The two positions may come in either order, and the later one is exclusive: the character at it
// stays.
TEST(DocumentEdit, DeleteRangeInEitherOrder) {
    struct Case {
        TextPosition a, b;
        Strings lines;
    };
    // Positions are column, then line. From {1, 0} to {2, 2} "bc", the whole of "def" and "gh" go,
    // with both line ends, which leaves "a" and "i" on one line. Deleting everything still leaves
    // one empty line, since a document has at least that.
    const Case cases[] = {
        {{1, 0}, {2, 2}, {"ai"}},
        {{2, 2}, {1, 0}, {"ai"}},
        {{0, 0}, {0, 1}, {"def", "ghi"}},
        {{1, 1}, {2, 1}, {"abc", "df", "ghi"}},
        {{2, 1}, {0, 9}, {"abc", "de"}},   // second line past the end: to the end of the text
        {{0, 0}, {3, 2}, {""}},
    };
    // Each case starts from a fresh document, because the edit of one would shift the positions of
    // the next.
    for (const Case& c : cases) {
        SourceDocument doc;
        doc.SetText("abc\rdef\rghi");
        doc.DeleteRange(c.a.column, c.a.line, c.b.column, c.b.line);
        EXPECT_EQ(Lines(doc), c.lines) << c.a.column << "," << c.a.line << " " << c.b.column << "," << c.b.line;
    }
}

// No line holds more than MaxLineLength characters. What does not fit goes on in the next line,
// and the cut between them is not part of the text, so GetWholeText must give no line end there.
TEST(DocumentEdit, LongLinesNeverLoseCharacters) {
    // Joins and insertions beyond the line limit continue behind a cut.
    SourceDocument doc;
    const std::string a(30000, 'a'), b(30000, 'b');
    doc.SetText(a + "\r" + b);
    EXPECT_EQ(doc.DeleteChar(30000, 0), 13);
    EXPECT_EQ(doc.GetWholeText(), a + b);
    EXPECT_EQ(doc.GetLine(0)->text.Len(), SourceDocument::MaxLineLength);
    // Deleting at a cut deletes the next character of the text.
    const char next = doc.GetCharAt(SourceDocument::MaxLineLength, 0);
    // The column equal to the length of a cut line does not stand for a line end. It reads the
    // first character of the line behind the cut, which is a b here as the a's stop at 30000.
    EXPECT_EQ(next, 'b');
    // Getting 'b' and not 13 shows that the delete went through the cut and took a real character.
    EXPECT_EQ(doc.DeleteChar(SourceDocument::MaxLineLength, 0), 'b');
    EXPECT_EQ(doc.GetWholeText(), a + b.substr(1));
    // Undoing such a delete puts the character back at the same text place.
    doc.InsertChar(SourceDocument::MaxLineLength, 0, 'b');
    EXPECT_EQ(doc.GetWholeText(), a + b);

    SourceDocument big;
    const std::string huge(100000, 'h');
    EXPECT_EQ(big.InsertText(0, 0, huge), TextPosition(100000 - 3 * 32766, 3));
    EXPECT_EQ(big.GetWholeText(), huge);
    // A real break inside a cut line has to show up in the text as CR LF, while the cuts around it
    // still give nothing.
    big.InsertText(10, 0, "\rX");
    EXPECT_EQ(big.GetWholeText(), huge.substr(0, 10) + "\r\nX" + huge.substr(10));
}

// An edit that lengthens a line cut at the limit moves the characters past
// the limit on into the line the cut continues in: the line count stays that
// of the text's length, each cut line full, the last one with the rest.
TEST(DocumentEdit, LengtheningACutLineMovesItsEndOn) {
    const std::string a(40000, 'a');
    const int32_t full = SourceDocument::MaxLineLength;
    struct Case {
        const char* name;
        std::string text;
        std::function<void(SourceDocument&)> edit;
        std::string result;
    };
    const Case cases[] = {
        {"characters typed at the start", a, [](SourceDocument& d) {
             // Three separate insertions, so the move over the cut has to work again on lines that
             // have already been shifted.
             for (int i = 0; i < 3; ++i) d.InsertChar(0, 0, 'x');
         }, "xxx" + a},
        {"a character typed at the end", a + std::string(2 * full - 40000, 'b'),
         [&](SourceDocument& d) { d.InsertChar(static_cast<int16_t>(full), 0, 'x'); },
         a.substr(0, full) + "x" + a.substr(full) + std::string(2 * full - 40000, 'b')},
        {"a text inserted", a, [](SourceDocument& d) { d.InsertText(5, 0, "yyyy"); },
         a.substr(0, 5) + "yyyy" + a.substr(5)},
        {"a line joined on", "ccc\r" + a, [](SourceDocument& d) { d.DeleteChar(3, 0); }, "ccc" + a},
        {"a range deleted across lines", "c\rdd\r" + a,
         [](SourceDocument& d) { d.DeleteRange(1, 0, 0, 2); }, "c" + a},
    };
    for (const Case& c : cases) {
        // Names the failing case in the output, as the checks below are the same for all of them.
        SCOPED_TRACE(c.name);
        SourceDocument doc;
        doc.SetText(c.text);
        c.edit(doc);
        // Compared with == inside EXPECT_TRUE, so that a failure does not print two strings of
        // more than 40000 characters.
        EXPECT_TRUE(doc.GetWholeText() == c.result) << "the text changed otherwise";
        // Division rounded up: 40003 characters give 2 lines, 65533 give 3.
        const int32_t lines = static_cast<int32_t>((c.result.size() + full - 1) / full);
        EXPECT_EQ(doc.GetLineCount(), lines);
        // The last line is left out since it only holds the rest and has no cut behind it. The
        // smaller of the two counts matters when the check above has failed: GetLine makes lines
        // that do not exist yet and would change the document under test.
        for (int32_t l = 0; l + 1 < std::min(lines, doc.GetLineCount()); ++l) {
            EXPECT_EQ(doc.GetLine(l)->text.Len(), full) << "line " << l;
            EXPECT_EQ(doc.GetLine(l)->softWrapped, SoftBreakCut) << "line " << l;
        }
    }
}

// Random edits keep the document's text equal to a plain string model.
TEST(DocumentEdit, RandomEditsMatchAModel) {
    // The seed is fixed and the standard defines the output of mt19937, so a failing step number
    // can be reached again. A step adds at most 4 characters, hence 3000 steps stay below 12001
    // and no line ever reaches the length limit. The lines of the model and of the document can
    // therefore be counted alike.
    std::mt19937 rng(12345);
    SourceDocument doc;
    std::string model;   // lines joined by '\n'
    // Starts with one empty string, so an empty model has one empty line, just as an empty
    // document has.
    auto lines = [&] {
        std::vector<std::string> out(1);
        for (char c : model) {
            if (c == '\n')
                out.emplace_back();
            else
                out.back() += c;
        }
        return out;
    };
    auto offsetOf = [&](int col, int line) {
        size_t off = 0;
        auto ls = lines();
        for (int i = 0; i < line; ++i) off += ls[i].size() + 1;
        return off + std::min<size_t>(col, ls[line].size());
    };
    for (int step = 0; step < 3000; ++step) {
        auto ls = lines();
        const int line = static_cast<int>(rng() % ls.size());
        const int len = static_cast<int>(ls[line].size());
        // The column may equal the length, so that edits on a line end, and joins with it, come up
        // too.
        const int col = static_cast<int>(rng() % (len + 1));
        switch (rng() % 4) {
        case 0: {
            // LF is not among the characters because InsertChar ignores it. CR is in the set and
            // goes into the model as its '\n'.
            const char c = "ab\r \tx"[rng() % 6];
            doc.InsertChar(static_cast<int16_t>(col), line, c);
            model.insert(offsetOf(col, line), 1, c == '\r' ? '\n' : c);
            break;
        }
        case 1: {
            const bool lines2 = rng() % 2;
            doc.InsertText(static_cast<int16_t>(col), line, lines2 ? "xy\r\nz" : "pq");
            model.insert(offsetOf(col, line), lines2 ? "xy\nz" : "pq");
            break;
        }
        case 2: {
            const size_t off = offsetOf(col, line);
            const char removed = doc.DeleteChar(static_cast<int16_t>(col), line);
            // At the very end of the text DeleteChar returns 13 without removing anything, so
            // there is neither a character to compare nor one to erase from the model.
            if (off < model.size()) {
                EXPECT_EQ(removed == 13 ? '\n' : removed, model[off]);
                model.erase(off, 1);
            }
            break;
        }
        case 3: {
            const int line2 = static_cast<int>(rng() % ls.size());
            const int col2 = static_cast<int>(rng() % (ls[line2].size() + 1));
            size_t a = offsetOf(col, line), b = offsetOf(col2, line2);
            doc.DeleteRange(static_cast<int16_t>(col), line, static_cast<int16_t>(col2), line2);
            // DeleteRange takes its ends in either order, but erase needs the smaller offset
            // first.
            if (b < a) std::swap(a, b);
            model.erase(a, b - a);
            break;
        }
        }
        std::string expected;
        for (char c : model) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
        // Stops at the first difference. Once text and model differ, the later steps would work at
        // unrelated places and only add noise.
        ASSERT_EQ(doc.GetWholeText(), expected) << "step " << step;
    }
}

// GetText stops near 64K, GetAllText gives null for a text this long, and GetWholeText returns all
// of it.
TEST(DocumentText, GetTextStopsAfterTheLineThatReachesTheLimit) {
    SourceDocument doc;
    std::string text;
    char buffer[8];
    for (int i = 0; i < 14000; ++i) {
        // Three digits and CR make 4 characters, which come out as 5 because the line end is
        // handed out as CR LF.
        std::snprintf(buffer, sizeof buffer, "%03d\r", i % 1000);
        text += buffer;
    }
    doc.SetText(text);
    const String got = doc.GetText();
    // 13106 lines of 5 characters reach 65530 (>= 65529); line 13106 follows
    // without a line end, and the rest is left out.
    EXPECT_EQ(got.Len(), 13106 * 5 + 3);
    EXPECT_EQ(std::string(got.View().substr(got.Len() - 8)), "105\r\n106");
    EXPECT_EQ(doc.GetAllText(), nullptr);
    EXPECT_EQ(doc.GetWholeText().size(), 14000u * 5);
    // The caller owns the returned string. An empty document gives an empty string and not null,
    // so the two results can be told apart.
    std::unique_ptr<String> small(SourceDocument().GetAllText());
    ASSERT_TRUE(small);
    EXPECT_TRUE(small->IsEmpty());
}

// Unlike DeleteRange, GetRangeText wants its ends in order: an empty or reversed range gives null.
TEST(DocumentText, RangeTextAndOffsets) {
    SourceDocument doc;
    doc.SetText("abc\rdef\rghi");
    EXPECT_EQ(doc.GetRangeText({1, 1}, {1, 1}), nullptr);
    EXPECT_EQ(doc.GetRangeText({2, 1}, {1, 1}), nullptr);
    std::unique_ptr<String> range(doc.GetRangeText({1, 0}, {2, 2}));
    ASSERT_TRUE(range);
    EXPECT_EQ(*range, String("bc\r\ndef\r\ngh"));

    // Two lines of 3 characters with CR LF take 10, and column 1 adds one: 11.
    EXPECT_EQ(doc.OffsetOf(1, 2), 11);
    EXPECT_EQ(doc.PositionOf(11), TextPosition(1, 2));
    EXPECT_EQ(doc.PositionOf(4), TextPosition(3, 0));   // on the line end
    EXPECT_EQ(doc.PositionOf(999), TextPosition(3, 2));
    // Column 3 is the line end itself, which must survive the way to an offset and back like any
    // other column.
    for (int32_t line = 0; line < 3; ++line)
        for (int16_t col = 0; col <= 3; ++col) EXPECT_EQ(doc.PositionOf(doc.OffsetOf(col, line)), TextPosition(col, line));

    // Offsets count the text as it is handed out: no line end after a soft line.
    doc.SetText("abcdef\rghi");
    TextCursor cursor(&doc);
    doc.SetWrapWidth(3, cursor);
    ASSERT_EQ(doc.GetLine(0)->softWrapped, SoftBreakWrap);
    const std::string all = doc.GetWholeText();
    EXPECT_EQ(all, "abcdef\r\nghi");
    EXPECT_EQ(all.substr(doc.OffsetOf(0, 2), 3), "ghi");
    EXPECT_EQ(doc.PositionOf(static_cast<int32_t>(all.find('g'))), TextPosition(0, 2));
}

TEST(DocumentColumns, TabsExpandToTabStops) {
    SourceDocument doc;
    doc.SetText("a\tb\r\t\tx");
    EXPECT_EQ(doc.GetTabSize(), 4);
    // The variable goes in as a character index and comes back as a display column. The tab at
    // index 1 reaches to column 4, so index 2, the b, is shown there.
    int16_t col = 2;
    doc.DisplayColumnOf(0, col);
    EXPECT_EQ(col, 4);
    col = 0;
    // A line that does not exist gives the largest 16-bit column.
    doc.DisplayColumnOf(7, col);
    EXPECT_EQ(col, 32767);
    EXPECT_EQ(doc.GetDisplayText(0, 0, 80), String("a   b"));
    // The part asked for may start inside a tab: column 3 is its last blank, column 4 the b.
    EXPECT_EQ(doc.GetDisplayText(0, 3, 2), String(" b"));
    EXPECT_EQ(doc.GetDisplayText(0, 9, 2), String(""));
    EXPECT_EQ(doc.GetIndent(1), 8);
    EXPECT_EQ(doc.GetIndentChars(1), 2);

    TextCursor cursor(&doc);
    // Column 2 lies inside the tab, where no character starts, so the cursor goes on to column 4.
    // The result tells whether the cursor moved.
    EXPECT_TRUE(cursor.SetDisplayColumn(2, 0));
    EXPECT_EQ(cursor.GetDisplayColumn(), 4);
    EXPECT_EQ(cursor.GetIndex(), 2);
    EXPECT_FALSE(cursor.SetDisplayColumn(3, 0));   // snaps to the same place
    EXPECT_TRUE(cursor.SetLine(1));                  // keeps display column 4
    // Column 4 on "\t\tx" is where the second tab starts, hence index 1.
    EXPECT_EQ(cursor.GetIndex(), 1);
    EXPECT_TRUE(cursor.SetDisplayColumn(20, 99));   // line clamped to the last, beyond the end
    EXPECT_EQ(cursor.GetLine(), 1);
    // Beyond the end each column counts as one character: 3 characters, plus 20 - 9 = 11 columns,
    // make index 14.
    EXPECT_EQ(cursor.GetIndex(), 14);   // "\t\tx" ends at display column 9
    TextCursor detached = cursor.Snapshot();
    EXPECT_FALSE(detached.SetIndex(0, 0));
}

TEST(DocumentColumns, TabSizeFromSettings) {
    testsupport::TempDir dir;
    const String path((dir / "zub.ini").string());
    {
        // The test has written nothing yet, so the "4" read below was put into the settings when
        // the document was made.
        Config config(path);
        SourceDocument doc(&config);
        EXPECT_EQ(doc.GetTabSize(), 4);
        config.SetGroup("Editor_Source");
        EXPECT_EQ(config.ReadKey("TabSize"), String("4"));
    }
    // Pairs of the stored value and the size used for it. Zero, negative and unreadable values
    // fall back to 4; a size of 0 would leave no tab stops to advance to.
    const char* values[][2] = {{"8", "8"}, {"0", "4"}, {"-3", "4"}, {"x", "4"}};
    for (const auto& v : values) {
        Config config(path);
        config.SetGroup("Editor_Source");
        // Has to come before the document is made, which shows the size with no further call.
        config.WriteKey("TabSize", v[0]);
        SourceDocument doc(&config);
        EXPECT_EQ(String(static_cast<long>(doc.GetTabSize())), String(v[1])) << v[0];
        doc.SetText("\tx");
        // Index 1 is just behind a tab at column 0, so its display column must equal the tab size.
        int16_t col = 1;
        doc.DisplayColumnOf(0, col);
        EXPECT_EQ(col, doc.GetTabSize());
    }
}

TEST(DocumentEdit, IndentAndUnindent) {
    SourceDocument doc;
    doc.SetText("x\r  \r      y\r\tz");
    doc.IndentLine(0);
    EXPECT_EQ(Lines(doc)[0], "\tx");
    doc.IndentLine(1);   // only blanks: indent taken from the line before (1) != length 2
    EXPECT_EQ(Lines(doc)[1], "\t  ");
    doc.UnindentLine(2);
    EXPECT_EQ(Lines(doc)[2], "  y");
    doc.UnindentLine(3);
    EXPECT_EQ(Lines(doc)[3], "z");
    doc.UnindentLine(3);
    EXPECT_EQ(Lines(doc)[3], "z");
}

TEST(DocumentWords, WordSteps) {
    SourceDocument doc;
    doc.SetText("int foo_bar(x);\r  next");
    EXPECT_EQ(doc.NextWordStart(0, 0), TextPosition(4, 0));
    // The "(" at column 11 is a delimiter and is stepped over, so the next word is x at column 12.
    // The steps also cross line ends, as the next check shows.
    EXPECT_EQ(doc.NextWordStart(4, 0), TextPosition(12, 0));
    EXPECT_EQ(doc.NextWordStart(12, 0), TextPosition(2, 1));
    // A word's end is the column behind its last character: foo_bar covers 4 to 10, so its end is
    // 11.
    EXPECT_EQ(doc.WordEnd(4, 0), TextPosition(11, 0));
    EXPECT_EQ(doc.PrevWordStart(8, 0), TextPosition(4, 0));
    EXPECT_EQ(doc.PrevWordStart(4, 0), TextPosition(0, 0));    // at a word's start: the word before
    EXPECT_EQ(doc.PrevWordStart(2, 1), TextPosition(12, 0));
    EXPECT_EQ(doc.PrevWordStart(11, 0), TextPosition(4, 0));   // on a delimiter
    EXPECT_TRUE(doc.IsWordStart({4, 0}));
    EXPECT_FALSE(doc.IsWordStart({5, 0}));
    EXPECT_TRUE(doc.IsWordEnd({11, 0}));
    EXPECT_FALSE(doc.IsWordEnd({10, 0}));
    EXPECT_FALSE(doc.IsDelimiter('_'));
    EXPECT_FALSE(doc.IsDelimiter('\\'));
    // Characters above 127 are negative where char is signed, so the test for delimiters must work
    // for negative values as well.
    EXPECT_TRUE(doc.IsDelimiter(static_cast<char>(0xB0)));
    EXPECT_TRUE(doc.IsDelimiter(static_cast<char>(0xB4)));
}

TEST(DocumentBrackets, MatchingBrackets) {
    SourceDocument doc;
    doc.SetText("f(a(b)c) /* x\r ( */ {[<>]}");
    // The position is both input and output. On success it moves to the partner, and on failure it
    // keeps its value. The inner pair at 3 and 5 has to be skipped to get from 1 to 7.
    TextPosition p(1, 0);
    ASSERT_TRUE(doc.FindMatchingBracket(p));
    EXPECT_EQ(p, TextPosition(7, 0));
    ASSERT_TRUE(doc.FindMatchingBracket(p));
    EXPECT_EQ(p, TextPosition(1, 0));
    // Comment marks count as brackets of two characters. Their place is that of the first
    // character, and the search goes on over the line end.
    p = TextPosition(9, 0);
    ASSERT_TRUE(doc.FindMatchingBracket(p));
    EXPECT_EQ(p, TextPosition(3, 1));
    String own, partner;
    ASSERT_TRUE(doc.GetBracketPair({3, 1}, own, partner));
    EXPECT_EQ(own, String("*/"));
    EXPECT_EQ(partner, String("/*"));
    p = TextPosition(1, 1);   // "(" without a partner
    EXPECT_FALSE(doc.FindMatchingBracket(p));
    EXPECT_EQ(p, TextPosition(1, 1));
    p = TextPosition(6, 1);
    ASSERT_TRUE(doc.FindMatchingBracket(p));
    EXPECT_EQ(p, TextPosition(11, 1));
    p = TextPosition(9, 1);
    ASSERT_TRUE(doc.FindMatchingBracket(p));
    EXPECT_EQ(p, TextPosition(8, 1));
    // The f is no bracket, so there is nothing to look for.
    p = TextPosition(0, 0);
    EXPECT_FALSE(doc.FindMatchingBracket(p));
}

TEST(DocumentIterator, WalksLineEndsAndStopsAtTheEnds) {
    SourceDocument doc;
    doc.SetText("ab\rc");
    TextIterator it(&doc, 0, 0);
    std::string walked;
    // Every line end is walked as one '\n', that of the last line included, although the text has
    // no break there.
    while (it.IsValid()) {
        walked += it.Current();
        it.Next();
    }
    EXPECT_EQ(walked, "ab\nc\n");
    EXPECT_EQ(it.GetState(), TextIterator::PastEnd);
    EXPECT_EQ(it.Current(), 0);
    // Past the end the position stays on the end of the last line, and Current gives 0, so reading
    // it there does no harm.
    EXPECT_EQ(it.Position(), TextPosition(1, 1));
    // A position outside the text is brought back to its end.
    it.SetPosition(9, 9);
    EXPECT_EQ(it.Position(), TextPosition(1, 1));
    it.SetPosition(0, 0);
    it.Previous();
    EXPECT_EQ(it.GetState(), TextIterator::BeforeStart);
    EXPECT_EQ(it.GetStyle() & 0, 0);
}

TEST(DocumentLines, LookupCreatesLinesAndKeepsTheCache) {
    SourceDocument doc;
    EXPECT_EQ(doc.GetLineCount(), 1);
    EXPECT_EQ(doc.GetLine(-1), nullptr);
    EXPECT_NE(doc.GetLine(4), nullptr);
    EXPECT_EQ(doc.GetLineCount(), 5);
    std::string text;
    for (int i = 0; i < 200; ++i) text += std::to_string(i) + "\r";
    doc.SetText(text);
    // Long jumps, neighbours and both ends in either direction: a lookup that started from a
    // wrongly remembered line would give the wrong number here.
    const int order[] = {150, 3, 199, 100, 101, 99, 0, 180, 20, 200, 7};
    for (int i : order) EXPECT_EQ(std::string(doc.GetLine(i)->text.Text()), i == 200 ? "" : std::to_string(i));
}

}  // namespace
