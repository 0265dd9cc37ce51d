/*
 * Checks the code that turns text into // comments and back. FormatComment lays a text out as
 * comment lines, the Wrap functions break lines longer than a width, UnwrapCommentText takes the
 * marked breaks out again, and IndentText puts tabs before lines. Tables pair an input with its
 * exact output, down to each CR LF and backslash. A random test ties wrapping to unwrapping: the
 * text must come back whole, with CR LF for every line end. The tests share only stateless helpers
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cpptext/comment_format.h"
#include "foundation/stringi.h"

namespace {

// FormatComment appends to its target, so starting from an empty string leaves the comment alone
// in the result.
std::string Format(const std::string& text, bool marked, int indent, bool onNewLine) {
    std::string out;
    FormatComment(out, text.c_str(), marked, indent, onNewLine);
    return out;
}

// Cuts only at CR LF; a lone CR or LF stays inside its piece. N breaks give N + 1 pieces, so a
// text ending with CR LF yields an empty last piece, and an empty text yields one empty piece.
std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

TEST(FormatComment, Cases) {
    struct Case {
        const char* text;
        bool marked;
        // Tabs before a line that starts on a new line. With onNewLine false the first line
        // follows what is already there and gets none, while later lines of the same comment are
        // still indented.
        int indent;
        bool onNewLine;
        const char* expected;
    };
    // The mark after the slashes tells how lines belong together: ';' stands alone, ':' opens a
    // marked group, '+' continues or opens an unmarked one, '.' closes it. A first line starting
    // with a brace takes neither mark nor blank. Texts starting with Regen or lRegen ignore
    // marked, indent and onNewLine, and their lines get bare slashes.
    const Case cases[] = {
        {"", false, 0, false, "//  \r\n"},
        {"", true, 0, false, "//;  \r\n"},
        {"", true, 2, true, "\r\n"},
        {"hello", true, 0, false, "//; hello\r\n"},
        {"hello", false, 3, false, "// hello\r\n"},
        {"hello", true, 2, true, "\r\n\t\t//; hello\r\n"},
        {"}", true, 0, false, "//}\r\n"},
        {"{ x", false, 0, false, "//{ x\r\n"},
        {"-x", false, 0, false, "//-x\r\n"},
        {"-x", true, 0, false, "//; -x\r\n"},
        {"/x", false, 0, false, "///x\r\n"},
        {"*x", false, 0, false, "//*x\r\n"},
        {"a\r\nb\r\nc", true, 1, false, "//: a\r\n\t//+ b\r\n\t//. c\r\n"},
        {"a\r\nb", false, 0, false, "//+ a\r\n//. b\r\n"},
        {"a\nb", true, 0, false, "//: a\r\n//. b\r\n"},
        {"a\rb", true, 0, false, "//: a\r\n//. b\r\n"},
        {"a\r\n", true, 0, false, "//; a\r\n\r\n"},
        {"{\r\nx\r\n}", true, 0, false, "//{\r\n//+ x\r\n//. }\r\n"},
        {"a\r\n\r\nb", true, 0, false, "//: a\r\n//+ \r\n//. b\r\n"},
        {"Regen 1", true, 4, true, "//Regen 1\r\n"},
        {"lRegen 2", false, 0, false, "//lRegen 2\r\n"},
        {"Regen a\r\nb\nc", true, 1, false, "//Regen a\r\n//b\r\n//c\r\n"},
        {"regen", false, 0, false, "// regen\r\n"},
        // The last line ending with a backslash, and any ending with two, is
        // followed by a break and an empty piece: the comment never goes on
        // into the next line, and two backslashes never read as a break.
        {"C:\\", false, 0, false, "//+ C:\\\\\\\r\n//.\r\n"},
        {"C:\\", true, 1, false, "//: C:\\\\\\\r\n\t//.\r\n"},
        {"a \\\r\nb", false, 0, false, "//+ a \\\r\n//. b\r\n"},
        {"a\\\\\r\nb\\\\", false, 0, false, "//+ a\\\\\\\\\r\n//+\r\n//+ b\\\\\\\\\r\n//.\r\n"},
        {"*x \\", false, 0, false, "//+ *x \\\\\\\r\n//.\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.text, c.marked, c.indent, c.onNewLine), c.expected) << c.text;
}

TEST(FormatComment, AppendsToAStringI) {
    // The target may be a StringI as well as a std::string. What it already holds stays in front,
    // and onNewLine puts the break between it and the comment.
    StringI out("int x;");
    FormatComment(out, "count", true, 2, true);
    EXPECT_STREQ(out.GetStr(), "int x;\r\n\t\t//; count\r\n");
}

TEST(FormatComment, LongRegenTextIsNotWrapped) {
    // 148 characters, well over the width of 70 that other texts are broken at. The text must stay
    // on one line, without marks, tabs or a leading break, although marked and onNewLine are set.
    const std::string text = "lRegen " + std::string(120, 'x') + " " + std::string(20, 'y');
    EXPECT_EQ(Format(text, true, 2, true), "//" + text + "\r\n");
}

TEST(FormatComment, LongMarkedLineBecomesThreeLines) {
    std::string text;
    // Each turn adds six characters, so 25 words make exactly 150. Two pieces of 70 hold only 140,
    // so a third line is needed.
    for (int i = 0; text.size() < 150; ++i) text += "word" + std::to_string(i % 10) + " ";
    text.resize(150);
    const std::vector<std::string> lines = SplitCrLf(Format(text, true, 1, false));
    ASSERT_EQ(lines.size(), 4u);   // three lines and the empty rest after the last CR LF
    EXPECT_EQ(lines[3], "");
    const char* prefixes[] = {"//: ", "\t//+ ", "\t//. "};
    std::string joined;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(lines[i].compare(0, std::strlen(prefixes[i]), prefixes[i]), 0) << lines[i];
        std::string piece = lines[i].substr(std::strlen(prefixes[i]));
        // The first two pieces end with the two backslashes that mark an inserted break. They are
        // cut off before measuring because they don't count towards the 70, and before joining
        // because they aren't part of the text.
        if (i < 2) {
            ASSERT_GE(piece.size(), 2u);
            EXPECT_EQ(piece.substr(piece.size() - 2), "\\\\") << lines[i];
            piece.resize(piece.size() - 2);
        }
        EXPECT_LE(piece.size(), 70u) << lines[i];
        joined += piece;
    }
    // Breaking must neither drop nor double a character: the blank at a break stays in one of the
    // two pieces.
    EXPECT_EQ(joined, text);
}

// A comment cuts a word longer than the width; code keeps it whole and
// breaks at the first place between tokens after it.
TEST(WrapCommentLine, BreaksBeforeWordsAndCutsLongWords) {
    const std::string longWord(100, 'a');
    // The second argument picks the mode: true for a comment, where a break is marked with two
    // backslashes, false for code, where it is a plain CR LF. Here 100 letters are cut into 70 and
    // 30.
    EXPECT_EQ(WrapCommentLineStd(longWord, true, 70), std::string(70, 'a') + "\\\\\r\n" + std::string(30, 'a'));
    EXPECT_EQ(WrapCommentLineStd(longWord, false, 70), longWord);
    EXPECT_EQ(WrapCommentLineStd(longWord + " b", false, 70), longWord + "\r\n b");
    EXPECT_EQ(WrapCommentLineStd("aaa bbb", false, 5), "aaa\r\n bbb");
    EXPECT_EQ(WrapCommentLineStd("aaa,bbb", true, 5), "aaa\\\\\r\n,bbb");
    EXPECT_EQ(WrapCommentLineStd("short", true, 70), "short");
    EXPECT_STREQ(WrapCommentLine("aaa bbb", false, 5).GetStr(), "aaa\r\n bbb");
}

// A piece ending with a backslash would continue its line (a comment into
// the next one); code is not cut inside a token or a literal.
TEST(WrapCommentLine, BreaksKeepBackslashesTokensAndLiterals) {
    // A cut at five characters would leave the text's own backslashes right before the break mark,
    // where the two can't be told apart. The break therefore moves in front of them, after "ab ".
    EXPECT_EQ(WrapCommentLineStd("ab \\\\cd", true, 5), "ab \\\\\r\n\\\\cd");
    EXPECT_EQ(WrapCommentLineStd("a = N::value", false, 7), "a = N\r\n::value");
    EXPECT_EQ(WrapCommentLineStd("p = q->next", false, 7), "p = q\r\n->next");
    EXPECT_EQ(WrapCommentLineStd("f(\"a b\", c)", false, 5), "f(\r\n\"a b\"\r\n, c)");
}

// A parameter list breaks only between two tokens: never inside a number,
// a literal with its prefix or suffix, an operator of several characters
// or a word; where no such place comes within the width, after it.
TEST(WrapCommentLine, CodeBreaksOnlyBetweenTokens) {
    struct Case {
        const char* line;
        int width;
        const char* wrapped;
    };
    // The width is a goal, not a limit. In "a = 0.6f" with width 5 a plain cut would fall after
    // the 0, so the break moves back before the blank. In "abcdefgh::ijk, b" the first word alone
    // has eight characters and stays whole.
    const Case cases[] = {
        {"a = 0.6f", 5, "a =\r\n 0.6f"},
        {"a = .5e-3", 7, "a = \r\n.5e-3"},
        {"x = 1e+5, y", 6, "x =\r\n 1e+5,\r\n y"},
        {"n = 1'000'000", 8, "n =\r\n 1'000'000"},
        {"h = 0x1p-3", 8, "h =\r\n 0x1p-3"},
        {"t = L\"a b\"", 5, "t =\r\n L\"a b\""},
        {"t = u8\"a b\"", 6, "t =\r\n u8\"a b\""},
        {"t = \"ab\"_s, u", 8, "t = \r\n\"ab\"_s,\r\n u"},
        {"r = R\"x(a) \"b)x\", z", 13, "r =\r\n R\"x(a) \"b)x\"\r\n, z"},
        {"c = '\\'', d", 7, "c = \r\n'\\'', d"},
        {"Args... args", 6, "Args\r\n...\r\n args"},
        {"p = q->*m", 7, "p = q\r\n->*m"},
        {"abcdefgh::ijk, b", 5, "abcdefgh\r\n::ijk\r\n, b"},
        {"\"abcdefghij\", b", 5, "\"abcdefghij\"\r\n, b"},
        {"f(x = 0.5)", 4, "f(x \r\n=\r\n 0.5\r\n)"},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapCommentLineStd(c.line, false, c.width), c.wrapped) << c.line;
}

TEST(WrapCommentText, ShortTextsKeepTheirLineEnds) {
    EXPECT_EQ(WrapCommentTextStd("a\nb", true, 70), "a\nb");
    const std::string longText = "x\n" + std::string(60, 'y') + " " + std::string(20, 'y');
    // The long text has 83 characters and needs a break, and then its own lone LF also comes out
    // as CR LF. The short one above keeps its LF.
    EXPECT_EQ(WrapCommentTextStd(longText, false, 70), "x\r\n" + std::string(60, 'y') + "\r\n " + std::string(20, 'y'));
}

TEST(UnwrapCommentText, RemovesMarkedBreaks) {
    // Two backslashes before a line end mark an inserted break, and both go. The plain LF after
    // "cd" is a real line end and comes back as CR LF.
    EXPECT_EQ(UnwrapCommentTextStd("ab\\\\\r\ncd\nef"), "abcd\r\nef");
    // Each break once: the backslashes before it are text.
    EXPECT_EQ(UnwrapCommentTextStd("a\\\\\\\\\r\n\r\nb"), "a\\\\\r\nb");
    // Of three backslashes the last two are the mark and the first is text.
    EXPECT_EQ(UnwrapCommentTextStd("a\\\\\\\r\n\r\nb"), "a\\\r\nb");
    EXPECT_STREQ(UnwrapCommentText("x\\\\\ny").GetStr(), "xy");
}

// A text of words, blanks, punctuation, backslashes and line ends of every
// kind, sometimes with words longer than the width.
std::string RandomCommentText(std::mt19937& rng) {
    static const char* const pieces[] = {" ", " ", " ", ",", ".", "(", ")", "-", "\\", "\r\n", "\n", "\r", "::", "*/"};
    std::uniform_int_distribution<int> length(0, 400);
    std::string text;
    const int target = length(rng);
    while (static_cast<int>(text.size()) < target) {
        if (rng() % 2) {
            // One word in twenty has 40 to 139 characters, so that cuts inside a word occur at
            // both widths tested; the others have 1 to 12.
            const int wordLength = rng() % 20 == 0 ? 40 + rng() % 100 : 1 + rng() % 12;
            for (int i = 0; i < wordLength; ++i) text += "abcXYZ019_"[rng() % 10];
        } else {
            text += pieces[rng() % (sizeof(pieces) / sizeof(pieces[0]))];
        }
    }
    return text;
}

// Turns CR LF, a lone CR and a lone LF each into one CR LF. The pair is taken together, or it
// would become two line ends.
std::string ToCrLf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

TEST(WrapCommentText, UnwrapGivesBackTheText) {
    std::mt19937 rng(2024);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = RandomCommentText(rng);
        // Unwrapping returns CR LF whatever the line ends were, so the text is compared in that
        // form.
        const std::string crlf = ToCrLf(text);
        for (int width : {70, 20}) {
            const std::string wrapped = WrapCommentTextStd(text, true, width);
            for (const std::string& line : SplitCrLf(wrapped)) {
                // The mark comes on top of the width, so a marked line may be two characters
                // longer.
                const bool marked = line.size() >= 2 && line.compare(line.size() - 2, 2, "\\\\") == 0;
                ASSERT_LE(line.size() - (marked ? 2 : 0), static_cast<size_t>(width)) << text;
            }
            ASSERT_EQ(UnwrapCommentTextStd(wrapped), crlf) << "width " << width << ": " << text;
        }
    }
}

TEST(IndentText, Cases) {
    struct Case {
        const char* text;
        int tabs;
        bool indentFirst;
        const char* expected;
    };
    // The tab count is held between 0 and 10: 12 gives ten tabs and -1 none. An empty line in the
    // middle is indented, but the empty rest after a final line end is not. Line ends are kept as
    // they are.
    const Case cases[] = {
        {"a\nb", 2, false, "a\n\t\tb"},
        {"a\r\nb\r\n", 1, true, "\ta\r\n\tb\r\n"},
        {"a", 12, true, "\t\t\t\t\t\t\t\t\t\ta"},
        {"a\nb", -1, true, "a\nb"},
        {"", 1, true, "\t"},
        {"", 1, false, ""},
        {"a\r\n", 1, false, "a\r\n"},
        {"\n\nx", 1, false, "\n\t\n\tx"},
    };
    for (const Case& c : cases) {
        std::string out;
        IndentText(out, c.text, c.tabs, c.indentFirst);
        EXPECT_EQ(out, c.expected) << c.text;
    }
    StringI out("{");
    IndentText(out, "x;\r\ny;", 1, true);
    EXPECT_STREQ(out.GetStr(), "{\tx;\r\n\ty;");
}

TEST(FormatComment, TwelveTabsGiveTen) {
    EXPECT_EQ(Format("a\r\nb", true, 12, true), "\r\n" + std::string(10, '\t') + "//: a\r\n" + std::string(10, '\t') + "//. b\r\n");
}

}  // namespace
