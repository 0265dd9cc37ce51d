/*
 * Checks CppScanner, which cuts C++ source into classified tokens, from a text in memory or from a
 * file read through a window of limited size. Tables first fix the token rules, the marker
 * comments and the user entry blocks on short texts. Later tests take the text scanner as the
 * reference and demand the same tokens, positions and line counts from the file scanner, down to a
 * window of one byte. ScanBalanced and IsBalancedText build on the tokens, so brackets inside
 * comments and literals don't count.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "cpptext/cpp_scanner.h"
#include "foundation/stringi.h"
#include "platform/tools/scripted_responder.h"
#include "tests/cpptext/parser_test_env.h"
#include "tests/support/test_support.h"

using parsertest::ScanAll;
using parsertest::ScanText;
using parsertest::Token;

namespace {

// Skips its tests where the text libraries are missing, so that a partial build doesn't report
// failures.
class ScannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!parsertest::TextLibrariesLoaded()) GTEST_SKIP() << "text libraries not built beside the test program";
    }
    ScopedResponder responder_;   // the scanner asks nothing
};

struct TokenCase {
    const char* name;
    std::string input;
    std::vector<Token> expected;   // without the final TokEnd
};

// ---------------------------------------------------------------------------
// Token classes

TEST_F(ScannerTest, TokenClassesAndTexts) {
    // Some splits differ from the C++ standard, and the table pins them down. A dot inside a word
    // belongs to it, but "->" is two operators; "0x1F" is the number 0x1 and the word F; "<<=" is
    // three operators, while "==" is one. White space is a token of its own, and a backslash
    // before a line end counts as white space. Unclosed comments and strings run to the end of the
    // input, but an unclosed character literal stops after a TAB or line end.
    const std::vector<TokenCase> cases = {
        {"member access is a word", "a.b->c", {{TokWord, "a.b"}, {TokOperator, "-"}, {TokOperator, ">"}, {TokWord, "c"}}},
        {"tilde starts a word", "~Foo()", {{TokWord, "~Foo"}, {TokLParen, "("}, {TokRParen, ")"}}},
        {"equality", "x==y", {{TokWord, "x"}, {TokOperator, "=="}, {TokWord, "y"}}},
        {"assignment", "x=y", {{TokWord, "x"}, {TokOperator, "="}, {TokWord, "y"}}},
        {"scope", "a::b", {{TokWord, "a"}, {TokOperator, "::"}, {TokWord, "b"}}},
        {"hex number splits", "0x1F", {{TokNumber, "0x1"}, {TokWord, "F"}}},
        {"suffix splits", "10L", {{TokNumber, "10"}, {TokWord, "L"}}},
        {"exponent", "1.5e10;", {{TokNumber, "1.5e10"}, {TokSemicolon, ";"}}},
        {"white space run", " \t\r\n x", {{TokSpace, " \t\r\n "}, {TokWord, "x"}}},
        {"punctuation", ";(){}[]#&,*.<>",
         {{TokSemicolon, ";"}, {TokLParen, "("}, {TokRParen, ")"}, {TokLBrace, "{"}, {TokRBrace, "}"},
          {TokLBracket, "["}, {TokRBracket, "]"}, {TokHash, "#"}, {TokOperator, "&"}, {TokOperator, ","},
          {TokOperator, "*"}, {TokOperator, "."}, {TokOperator, "<"}, {TokOperator, ">"}}},
        {"shift is two operators", "<<=", {{TokOperator, "<"}, {TokOperator, "<"}, {TokOperator, "="}}},
        {"operator runs", "!= += ++ || |= %= ^=",
         {{TokOperator, "!="}, {TokSpace, " "}, {TokOperator, "+="}, {TokSpace, " "}, {TokOperator, "++"},
          {TokSpace, " "}, {TokOperator, "||"}, {TokSpace, " "}, {TokOperator, "|="}, {TokSpace, " "},
          {TokOperator, "%="}, {TokSpace, " "}, {TokOperator, "^="}}},
        {"high bytes", "\x80\xff", {{TokOperator, "\x80"}, {TokOperator, "\xff"}}},
        {"slash alone", "a/b", {{TokWord, "a"}, {TokOperator, "/"}, {TokWord, "b"}}},
        {"slash at the end", "/", {{TokOperator, "/"}}},
        {"block comment", "/* a */b", {{TokComment, "/* a */"}, {TokWord, "b"}}},
        {"shortest block comment", "/**/x", {{TokComment, "/**/"}, {TokWord, "x"}}},
        {"slash star slash does not close", "/*/ x */", {{TokComment, "/*/ x */"}}},
        {"unterminated block comment", "/* open", {{TokComment, "/* open"}}},
        {"line comment trimmed, line end apart", "// c  \r\nx",
         {{TokComment, "// c"}, {TokSpace, "\r\n"}, {TokWord, "x"}}},
        {"line comment at the end", "// last", {{TokComment, "// last"}}},
        {"continued line comment", "// a\\\r\n b\r\n", {{TokComment, "// a\\\r\n b"}, {TokSpace, "\r\n"}}},
        // The last backslash before a line end continues the comment, as the
        // compiler reads it; before a line comment of its own it ends there.
        {"line comment continued after two backslashes", "// a\\\\\nb", {{TokComment, "// a\\\\\nb"}}},
        {"continued into a line comment", "// a\\\r\n\t// b", {{TokComment, "// a\\"}, {TokSpace, "\r\n\t"}, {TokComment, "// b"}}},
        {"continued into a line comment after two backslashes", "// a\\\\\n// b",
         {{TokComment, "// a\\\\"}, {TokSpace, "\n"}, {TokComment, "// b"}}},
        {"continued into a slash", "// a\\\n/ b", {{TokComment, "// a\\\n/ b"}}},
        {"escaped quote in a character", "'\\''x", {{TokChar, "'\\''"}, {TokWord, "x"}}},
        {"character stops at TAB", "'a\tb", {{TokChar, "'a\t"}, {TokWord, "b"}}},
        {"character stops at a line end", "'a\nb", {{TokChar, "'a\n"}, {TokWord, "b"}}},
        {"string with escaped quote", "\"a\\\"b\" x", {{TokString, "\"a\\\"b\""}, {TokSpace, " "}, {TokWord, "x"}}},
        {"string over a line end", "\"a\r\nb\"", {{TokString, "\"a\r\nb\""}}},
        {"unterminated string", "\"open", {{TokString, "\"open"}}},
        {"backslash line end is space", "\\\r\nx", {{TokSpace, "\\\r\n"}, {TokWord, "x"}}},
        {"backslash before a letter", "\\x", {{TokOperator, "\\"}, {TokWord, "x"}}},
        {"backslash at the end", "\\", {{TokOperator, "\\"}}},
        {"preprocessor line", "#include <a.h>",
         {{TokHash, "#"}, {TokWord, "include"}, {TokSpace, " "}, {TokOperator, "<"}, {TokWord, "a.h"},
          {TokOperator, ">"}}},
    };
    for (const TokenCase& c : cases) {
        std::vector<Token> expected = c.expected;
        // The rows leave out the closing TokEnd, so it is added here. This also proves that
        // nothing follows the listed tokens.
        expected.push_back({TokEnd, ""});
        EXPECT_EQ(ScanText(c.input), expected) << c.name;
    }
}

TEST_F(ScannerTest, EmptyInputEndsForever) {
    CppScanner scanner("");
    // The text starts as "x" to show that TokEnd clears it. Asking again at the end must give
    // TokEnd each time and leave the position alone.
    StringI text("x");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(scanner.ScanToken(text), TokEnd);
        EXPECT_STREQ(text.GetStr(), "");
    }
    EXPECT_EQ(scanner.GetPos(), 0u);
}

TEST_F(ScannerTest, SignificantTokensSkipSpaceAndComments) {
    // A marker looks like a line comment but has its own class, so it isn't skipped: after "int"
    // the scan stops at "// @@Includes" before it reaches the end.
    CppScanner scanner(" /* c */ // d\r\n\tint // @@Includes\r\n");
    StringI text;
    EXPECT_EQ(scanner.ScanSignificantToken(text), TokWord);
    EXPECT_STREQ(text.GetStr(), "int");
    EXPECT_EQ(scanner.ScanSignificantToken(text), TokMarker);
    EXPECT_EQ(scanner.ScanSignificantToken(text), TokEnd);
}

// ---------------------------------------------------------------------------
// Markers and user entries

TEST_F(ScannerTest, MarkerComments) {
    // A marker must match exactly: two slashes, one blank, the name in its own case, and nothing
    // after it but blanks, which are trimmed. Anything else stays an ordinary comment. "// @@End"
    // has a class of its own, since it also closes user entry blocks.
    const std::vector<TokenCase> cases = {
        {"includes", "// @@Includes", {{TokMarker, "// @@Includes"}}},
        {"forwards", "// @@Forwards", {{TokMarker, "// @@Forwards"}}},
        {"POET forwards", "// @@POETForwards", {{TokMarker, "// @@POETForwards"}}},
        {"datatype include", "// @@DatatypeInclude", {{TokMarker, "// @@DatatypeInclude"}}},
        {"generated", "// @@ZUB generated\r\n", {{TokMarker, "// @@ZUB generated"}, {TokSpace, "\r\n"}}},
        {"end with trailing blanks", "// @@End   \r\n", {{TokEndMarker, "// @@End"}, {TokSpace, "\r\n"}}},
        {"two blanks after the slashes", "//  @@End", {{TokComment, "//  @@End"}}},
        {"case matters", "// @@end", {{TokComment, "// @@end"}}},
        {"more after the marker", "// @@Includes x", {{TokComment, "// @@Includes x"}}},
        {"block comment is no marker", "/* @@End */", {{TokComment, "/* @@End */"}}},
    };
    for (const TokenCase& c : cases) {
        std::vector<Token> expected = c.expected;
        expected.push_back({TokEnd, ""});
        EXPECT_EQ(ScanText(c.input), expected) << c.name;
    }
}

TEST_F(ScannerTest, UserEntryBlocks) {
    // A block comes back as one token without its outer markers. Its text begins with the line end
    // after the opening marker and stops right before the closing one, which is consumed too, so
    // the next token in the first row is the line end after "// @@End". Inner blocks are counted,
    // and only the matching end marker closes the outer one. Without an end marker the block runs
    // to the end of the input.
    const std::vector<TokenCase> cases = {
        {"one block", "// @@UserEntry\r\nint x;\r\n// @@End\r\ny",
         {{TokUserEntry, "\r\nint x;\r\n"}, {TokSpace, "\r\n"}, {TokWord, "y"}}},
        {"empty block", "// @@UserEntry\r\n// @@End", {{TokUserEntry, "\r\n"}}},
        {"comments inside are trimmed", "// @@UserEntry\r\n/* a */ // b  \r\n// @@End",
         {{TokUserEntry, "\r\n/* a */ // b\r\n"}}},
        {"missing end runs to the end", "// @@UserEntry\r\nint x;\r\n", {{TokUserEntry, "\r\nint x;\r\n"}}},
        {"nested block keeps its markers",
         "// @@UserEntry\r\na\r\n// @@UserEntry\r\nb\r\n// @@End\r\nc\r\n// @@End",
         {{TokUserEntry, "\r\na\r\n// @@UserEntry\r\nb\r\n// @@End\r\nc\r\n"}}},
        {"markers inside are kept", "// @@UserEntry\r\n// @@Includes\r\n// @@End",
         {{TokUserEntry, "\r\n// @@Includes\r\n"}}},
        {"stray end marker", "// @@End", {{TokEndMarker, "// @@End"}}},
    };
    for (const TokenCase& c : cases) {
        std::vector<Token> expected = c.expected;
        expected.push_back({TokEnd, ""});
        EXPECT_EQ(ScanText(c.input), expected) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Characters, positions and lines

TEST_F(ScannerTest, CharactersPositionsAndLines) {
    CppScanner scanner("a\nb");
    EXPECT_EQ(scanner.GetChar(), 'a');
    EXPECT_EQ(scanner.GetChar(), '\n');
    // GetLine counts the line ends read so far, starting from 0. Putting a line end back with
    // UngetChar takes it off the count again.
    EXPECT_EQ(scanner.GetLine(), 1u);
    scanner.UngetChar();
    EXPECT_EQ(scanner.GetLine(), 0u);
    EXPECT_EQ(scanner.GetPos(), 1u);
    EXPECT_EQ(scanner.GetChar(), '\n');
    EXPECT_EQ(scanner.GetChar(), 'b');
    // The end of the input is reported as -1 and not as a character.
    EXPECT_EQ(scanner.GetChar(), -1);
    EXPECT_EQ(scanner.GetPos(), 3u);   // the end does not advance
    // The line end at offset 1 has been counted once already. Moving back before it and reading it
    // again counts it twice, which gives the 2 below. A caller who needs a true line number after
    // SetPos must restore it.
    scanner.SetPos(1);
    EXPECT_EQ(scanner.GetChar(), '\n');
    EXPECT_EQ(scanner.GetLine(), 2u);  // SetPos leaves the count to the caller
    scanner.SetPos(99);                // past the end of a text: ignored
    EXPECT_EQ(scanner.GetPos(), 2u);
    scanner.SetPos(0);
    scanner.UngetChar();               // at offset 0: nothing
    EXPECT_EQ(scanner.GetPos(), 0u);
}

TEST_F(ScannerTest, TextsLongerThan64KScanWhole) {
    // 70000 characters don't fit in 16 bits, so a length kept in such a field would be cut to
    // 4464. The six tokens are x, a blank, the long word, a blank, y and the end.
    std::string text = "x " + std::string(70000, 'a') + " y";
    std::vector<Token> tokens = ScanText(text);
    ASSERT_EQ(tokens.size(), 6u);
    EXPECT_EQ(tokens[2].text.size(), 70000u);
    EXPECT_EQ(tokens[4], (Token{TokWord, "y"}));
}

// ---------------------------------------------------------------------------
// Balanced stretches

TEST_F(ScannerTest, ScanBalancedReadsToTheMatchingCloser) {
    // ScanBalanced collects source up to the first 'closer' that no bracket opened inside the
    // stretch. The closer is consumed but left out of the text, as 'next' shows by naming the
    // token that follows it.
    struct Case {
        const char* input;
        TokenClass closer;
        TokenClass result;
        const char* text;
        const char* next;   // the text of the token after it
    };
    // A closer that doesn't fit the innermost open bracket is plain text: in "( ] ) ]" the first
    // ']' stands inside the parenthesis and the second one ends the stretch. In the second row
    // each ')' has its own '(', so the scan reaches the end, gives TokEnd and still returns
    // everything it read. A user entry block keeps its markers here, unlike the token ScanToken
    // returns for it.
    const Case cases[] = {
        {"a { b } c } d", TokRBrace, TokRBrace, "a { b } c ", " "},
        {"f(x, g(y)) ; z", TokRParen, TokEnd, "f(x, g(y)) ; z", ""},
        {"x(a;b); y", TokSemicolon, TokSemicolon, "x(a;b)", " "},
        {"( ] ) ]", TokRBracket, TokRBracket, "( ] ) ", ""},
        {"[ } ] }", TokRBrace, TokRBrace, "[ } ] ", ""},
        {"{ /* } */ \"}\" '}' } }", TokRBrace, TokRBrace, "{ /* } */ \"}\" '}' } ", ""},
        {"{ // @@UserEntry\r\n}\r\n// @@End\r\n} }", TokRBrace, TokRBrace, "{ // @@UserEntry\r\n}\r\n// @@End\r\n} ", ""},
        {"{ ( [", TokRBrace, TokEnd, "{ ( [", ""},
    };
    for (const Case& c : cases) {
        CppScanner scanner(c.input);
        StringI text;
        EXPECT_EQ(scanner.ScanBalanced(text, c.closer), c.result) << c.input;
        EXPECT_STREQ(text.GetStr(), c.text) << c.input;
        StringI next;
        scanner.ScanToken(next);
        EXPECT_STREQ(next.GetStr(), c.next) << c.input;
    }
}

TEST_F(ScannerTest, DeepNestingNeedsNoRecursion) {
    // With one call per open bracket, 200000 levels could exhaust the stack. The result holds all
    // 400000 parentheses, and the brace after them is the closer.
    const std::string text = std::string(200000, '(') + std::string(200000, ')') + "}";
    CppScanner scanner(text.data(), text.size());
    StringI out;
    EXPECT_EQ(scanner.ScanBalanced(out, TokRBrace), TokRBrace);
    EXPECT_EQ(out.Length(), 400000u);
    EXPECT_FALSE(IsBalancedText(std::string(200000, '(').c_str()));
}

// Each closer must match the bracket opened last, so "[{(})]" fails although the counts agree.
// Brackets in literals and comments are ignored: in "// (\n)" only the second parenthesis counts,
// and it has no partner. An unterminated comment makes the text unbalanced as well.
TEST(BalancedText, Cases) {
    const std::pair<const char*, bool> cases[] = {
        {"f(a[1]) { x; }", true}, {"", true},         {"x", true},           {"{(}", false},
        {"(]", false},            {"a)", false},      {"a}", false},         {"(", false},
        {"{ \"}\" }", true},      {"'{'", true},      {"/* ( */", true},     {"/* open", false},
        {"// (\n)", false},       {"[{()}]", true},   {"[{(})]", false},    {"}{", false},
    };
    for (const auto& [text, balanced] : cases) EXPECT_EQ(IsBalancedText(text), balanced) << text;
}

// ---------------------------------------------------------------------------
// Keywords

TEST_F(ScannerTest, KeywordTable) {
    // Numbered variants of a macro share one code, as the forms of DEFINE_RESPONSE_TABLE share 8.
    // The codes start at 1 because 0 means that the word is no keyword.
    const std::pair<const char*, uint32_t> words[] = {
        {"typedef", 1}, {"enum", 2}, {"inline", 3}, {"template", 4}, {"extern", 5}, {"operator", 6},
        {"BEGIN_MESSAGE_MAP", 7}, {"DEFINE_RESPONSE_TABLE", 8}, {"DEFINE_RESPONSE_TABLE1", 8},
        {"DEFINE_RESPONSE_TABLE2", 8}, {"DEFINE_RESPONSE_TABLE3", 8}, {"DEFINE_RESPONSE_TABLE4", 8},
        {"DEFINE_RESPONSE_TABLE5", 8}, {"DEFINE_RESPONSE_TABLE6", 8}, {"IMPLEMENT_DYNCREATE", 9},
        {"IMPLEMENT_DYNAMIC", 10}, {"IMPLEMENT_SERIAL", 11}, {"IMPLEMENT_STREAMER", 12},
        {"IMPLEMENT_STREAMABLE_CTOR1", 13}, {"IMPLEMENT_STREAMABLE_CTOR2", 13}, {"IMPLEMENT_STREAMABLE_CTOR3", 13},
        {"IMPLEMENT_STREAMABLE_CTOR4", 13}, {"IMPLEMENT_STREAMABLE_CTOR5", 13}, {"IMPLEMENT_STREAMABLE_CTOR6", 13},
        {"IMPLEMENT_STREAMABLE_FROM_BASE", 14}, {"IMPLEMENT_STREAMABLE1", 15}, {"IMPLEMENT_STREAMABLE2", 15},
        {"IMPLEMENT_STREAMABLE3", 15}, {"IMPLEMENT_STREAMABLE4", 15}, {"IMPLEMENT_STREAMABLE5", 15},
        {"IMPLEMENT_STREAMABLE6", 15}, {"IMPLEMENT_ABSTRACT_STREAMABLE1", 16},
        {"IMPLEMENT_ABSTRACT_STREAMABLE2", 16}, {"IMPLEMENT_ABSTRACT_STREAMABLE3", 16},
        {"IMPLEMENT_ABSTRACT_STREAMABLE4", 16}, {"IMPLEMENT_ABSTRACT_STREAMABLE5", 16},
        {"IMPLEMENT_ABSTRACT_STREAMABLE6", 16}, {"IMPLEMENT_CASTABLE1", 17}, {"IMPLEMENT_CASTABLE2", 17},
        {"IMPLEMENT_CASTABLE3", 17}, {"IMPLEMENT_CASTABLE4", 17}, {"IMPLEMENT_CASTABLE5", 17},
        {"IMPLEMENT_CASTABLE6", 17}, {"IMPLEMENT_OLECREATE", 18}, {"BEGIN_DISPATCH_MAP", 19},
        {"END_DISPATCH_MAP", 20}, {"depend", 21}, {"ondemand", 22}, {"persistent", 23}, {"_persistent", 24},
        {"transient", 25}, {"os_rel_1_1_body", 26}, {"os_rel_1_m_body", 27}, {"os_rel_m_1_body", 28},
        {"os_rel_m_m_body", 29}, {"os_rel_1_1_body_options", 30}, {"os_rel_1_m_body_options", 31},
        {"os_rel_m_1_body_options", 32}, {"os_rel_m_m_body_options", 33}, {"os_relationship_1_1", 34},
        {"os_relationship_1_m", 35}, {"os_relationship_m_1", 36}, {"os_relationship_m_m", 37},
        {"os_indexable_member", 38}, {"os_indexable_body", 39}, {"static", 40}, {"virtual", 41},
        {"afx_msg", 42}, {"public", 43}, {"protected", 44}, {"private", 45}, {"DEFINE_AUTOENUM", 46},
        {"DECLARE_AUTOCLASS", 47}, {"DEFINE_AUTOCLASS", 48}, {"DECLARE_AUTOAGGREGATE", 49},
        {"DEFINE_AUTOAGGREGATE", 50}, {"BEGIN_REGISTRATION", 51}, {"const", 52},
    };
    // 78 words share 52 codes. The count catches a row lost from this table, which the loop below
    // couldn't notice.
    EXPECT_EQ(sizeof(words) / sizeof(words[0]), 78u);
    for (const auto& [word, code] : words) EXPECT_EQ(CppScanner::LookupKeyword(word), code) << word;
    // Only the whole word in its exact case matches. A longer word that starts like a keyword, a
    // trailing blank or a number past 6 gives 0.
    for (const char* other : {"Static", "class", "", "static ", "DEFINE_RESPONSE_TABLE7", "int"})
        EXPECT_EQ(CppScanner::LookupKeyword(other), 0u) << other;
}

// ---------------------------------------------------------------------------
// Files: windows of the file give the tokens of the text

// A source of about 100000 bytes: random pieces, a word across offset 30000,
// and a comment longer than a window.
std::string MakeBigSource(unsigned seed) {
    static const char* const pieces[] = {
        "int", " ", "\r\n", "\t", "x1", "a.b", "->", "==", "::", "0x1F", "1.5e10", ";", "(", ")", "{", "}", "[",
        "]", "#", "'\\''", "'a'", "\"s\\\"t\"", "/* block\r\n comment */", "// line  \r\n", "// @@Includes\r\n",
        "// @@End\r\n", "// @@UserEntry\r\nuser text;\r\n// @@End\r\n", "\\\r\n", "\\q", "!=", "+=", "<", ">",
        "~Dtor", "/", "*", "&", ",", "\x90\xe4", "\"line\r\nstring\"",
    };
    std::mt19937 rng(seed);
    std::uniform_int_distribution<size_t> pick(0, sizeof(pieces) / sizeof(pieces[0]) - 1);
    std::string text;
    auto addRandom = [&](size_t until) {
        while (text.size() < until) text += pieces[pick(rng)];
    };
    // The random part may overshoot its goal by most of one piece. The longest piece has 38
    // characters, so with the line end the text has at most 29939 characters here. It must stay
    // below 29980, or the unsigned subtraction two lines down would wrap to a huge count.
    addRandom(29900);
    text += "\r\n";
    text.append(29980 - text.size(), ' ');
    // The word starts at offset 29981 and has 45 characters, so it ends at 30026 and crosses
    // offset 30000.
    text += " straddling_identifier_across_the_window_start ";
    addRandom(50000);
    text += "/*" + std::string(40000, '*') + "x*/";
    addRandom(100000);
    return text;
}

// Three parallel lists: entry i holds a token, the position after it and the line count at that
// point. The closing TokEnd is recorded too, so the state at the end of the input is compared as
// well.
struct Scanned {
    std::vector<Token> tokens;
    std::vector<uint32_t> positions;
    std::vector<uint32_t> lines;
};

Scanned ScanRecorded(CppScanner& scanner) {
    Scanned result;
    StringI text;
    for (;;) {
        TokenClass cls = scanner.ScanToken(text);
        result.tokens.push_back({cls, text.GetStr()});
        result.positions.push_back(scanner.GetPos());
        result.lines.push_back(scanner.GetLine());
        if (cls == TokEnd) return result;
    }
}

TEST_F(ScannerTest, FileScannerGivesTheTokensOfTheTextScanner) {
    testsupport::TempDir dir;
    const std::string source = MakeBigSource(17);
    // More than two windows, so the file scanner must load a new one several times.
    ASSERT_GT(source.size(), 2 * CppScanner::WindowSize);
    testsupport::WriteFileBytes(dir / "big.cpp", source);

    CppScanner textScanner(source.data(), source.size());
    const Scanned expected = ScanRecorded(textScanner);

    // The word placed across the first window's end is one token.
    bool straddles = false;
    // Pieces can combine by chance: a '/' followed by '*' opens a comment that might swallow the
    // word. So the test looks for it as a token of its own. The recorded position is the token's
    // end, and subtracting its length gives its start; the two must lie on either side of the
    // window boundary.
    for (size_t i = 0; i < expected.tokens.size(); ++i) {
        if (expected.tokens[i].text == "straddling_identifier_across_the_window_start") {
            straddles = expected.positions[i] > CppScanner::WindowSize &&
                        expected.positions[i] - expected.tokens[i].text.size() < CppScanner::WindowSize;
        }
    }
    EXPECT_TRUE(straddles);

    // Smaller windows move the boundary through every kind of token; with a window of one byte it
    // falls between any two characters.
    for (uint32_t window : {CppScanner::WindowSize, 4096u, 7u, 1u}) {
        FILE* file = std::fopen((dir / "big.cpp").c_str(), "rb");
        ASSERT_NE(file, nullptr);
        CppScanner fileScanner(file, window);
        const Scanned actual = ScanRecorded(fileScanner);
        // The caller owns the file and closes it while the scanner object still exists. No scanner
        // call may follow this line.
        std::fclose(file);
        // The loop below indexes both lists together, so a difference in length has to end the
        // test here.
        ASSERT_EQ(actual.tokens.size(), expected.tokens.size()) << "window " << window;
        for (size_t i = 0; i < expected.tokens.size(); ++i) {
            ASSERT_EQ(actual.tokens[i], expected.tokens[i]) << "window " << window << ", token " << i;
            ASSERT_EQ(actual.positions[i], expected.positions[i]) << "window " << window << ", token " << i;
            ASSERT_EQ(actual.lines[i], expected.lines[i]) << "window " << window << ", token " << i;
        }
    }
}

TEST_F(ScannerTest, UngetCharAcrossAWindowStart) {
    testsupport::TempDir dir;
    std::string source(CppScanner::WindowSize + 10, 'a');
    // The line end is the last character of the first window and 'b' the first of the second.
    // Stepping back over both shows that the position and the line count survive a return to the
    // earlier window.
    source[CppScanner::WindowSize - 1] = '\n';
    source[CppScanner::WindowSize] = 'b';
    testsupport::WriteFileBytes(dir / "s.cpp", source);
    FILE* file = std::fopen((dir / "s.cpp").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    CppScanner scanner(file);
    // Reads WindowSize + 1 characters, so the last one read is 'b' and the position is WindowSize
    // + 1. Two steps back then lead to WindowSize - 1, in front of the line end.
    for (uint32_t i = 0; i <= CppScanner::WindowSize; ++i) scanner.GetChar();
    EXPECT_EQ(scanner.GetCurrentChar(), 'b');
    EXPECT_EQ(scanner.GetLine(), 1u);
    scanner.UngetChar();
    scanner.UngetChar();   // back into the first window
    EXPECT_EQ(scanner.GetPos(), CppScanner::WindowSize - 1);
    EXPECT_EQ(scanner.GetLine(), 0u);
    EXPECT_EQ(scanner.GetChar(), '\n');
    EXPECT_EQ(scanner.GetChar(), 'b');
    EXPECT_EQ(scanner.GetLine(), 1u);
    std::fclose(file);
}

// GetChar, UngetChar and SetPos over a file with a tiny window behave as
// over the text.
TEST_F(ScannerTest, RandomWalkOverSmallWindows) {
    testsupport::TempDir dir;
    std::mt19937 rng(5);
    std::string source;
    // Two of the eight characters are line ends, so the walk crosses them often and the line count
    // is tested along with the position.
    for (int i = 0; i < 3000; ++i) source += "ab\ncd\r\n "[rng() % 8];
    testsupport::WriteFileBytes(dir / "w.cpp", source);
    for (uint32_t window : {1u, 3u, 64u}) {
        FILE* file = std::fopen((dir / "w.cpp").c_str(), "rb");
        ASSERT_NE(file, nullptr);
        CppScanner fileScanner(file, window);
        CppScanner textScanner(source.data(), source.size());
        // Both scanners get the same random calls: about half read, four in ten step back and one
        // in ten jumps. The checks follow every step, so a failure names the first call after
        // which they differ.
        for (int step = 0; step < 20000; ++step) {
            const unsigned op = rng() % 10;
            if (op < 5) {
                ASSERT_EQ(fileScanner.GetChar(), textScanner.GetChar()) << "step " << step;
            } else if (op < 9) {
                fileScanner.UngetChar();
                textScanner.UngetChar();
            } else {
                // The + 1 lets the jump land on the end of the text, which is a valid position;
                // the next read there gives -1.
                const uint32_t pos = rng() % (source.size() + 1);
                fileScanner.SetPos(pos);
                textScanner.SetPos(pos);
            }
            ASSERT_EQ(fileScanner.GetPos(), textScanner.GetPos()) << "step " << step;
            ASSERT_EQ(fileScanner.GetLine(), textScanner.GetLine()) << "step " << step;
        }
        std::fclose(file);
    }
}

// A token longer than the window is kept whole and asks nothing: it is never
// replaced by a placeholder that a later generation would write back.
TEST_F(ScannerTest, TokensLongerThanTheWindowAreKeptWhole) {
    testsupport::TempDir dir;
    // The lengths are the window size itself, one more than it, and one beyond 64K that spans
    // several windows.
    for (size_t length : {size_t{30000}, size_t{30001}, size_t{70000}}) {
        // The opening and closing signs take four characters, so the whole comment has exactly the
        // wanted length.
        const std::string comment = "/*" + std::string(length - 4, 'c') + "*/";
        const std::string source = "int x;\r\n" + comment + "\r\nint y;";
        testsupport::WriteFileBytes(dir / "long.cpp", source);
        FILE* file = std::fopen((dir / "long.cpp").c_str(), "rb");
        ASSERT_NE(file, nullptr);
        CppScanner scanner(file);
        const std::vector<Token> tokens = ScanAll(scanner);
        std::fclose(file);
        // Five tokens stand before the comment: int, a blank, x, the semicolon and the line end.
        // The comment is number 5 counting from 0, the last semicolon number 10, and TokEnd makes
        // twelve.
        ASSERT_EQ(tokens.size(), 12u) << length;
        EXPECT_EQ(tokens[5].cls, TokComment);
        EXPECT_EQ(tokens[5].text.size(), length);
        EXPECT_TRUE(tokens[5].text == comment) << length;
        EXPECT_EQ(tokens[10], (Token{TokSemicolon, ";"}));
    }
    // The responder's log stays empty, so no message box came up for any of the three lengths.
    EXPECT_TRUE(ScriptedResponder::Log().empty());
}

TEST_F(ScannerTest, BalancedStretchOverWindowsIsTheExactSource) {
    testsupport::TempDir dir;
    std::string body;
    // 5000 lines give 98890 characters, more than three windows. The blank after "// c" matters:
    // ScanToken trims it from a comment, but a balanced stretch must keep it.
    for (int i = 0; i < 5000; ++i) body += "\tf(a[" + std::to_string(i) + "]); // c \r\n";
    const std::string source = "void g() {" + body + "} rest";
    testsupport::WriteFileBytes(dir / "body.cpp", source);
    FILE* file = std::fopen((dir / "body.cpp").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    CppScanner scanner(file);
    StringI text;
    // Stops right after the opening brace, so the brace of the function itself is the first
    // unmatched closer that ScanBalanced meets.
    while (scanner.ScanToken(text) != TokLBrace) {}
    EXPECT_EQ(scanner.ScanBalanced(text, TokRBrace), TokRBrace);
    EXPECT_EQ(std::string(text.GetStr()), body);
    // The closing brace was consumed with the stretch, so the next token is the word after it.
    EXPECT_EQ(scanner.ScanSignificantToken(text), TokWord);
    EXPECT_STREQ(text.GetStr(), "rest");

    // Copying a stretch by positions after moving back, as the parser does.
    scanner.SetPos(10);
    // "void g() {" has 10 characters, so the body starts at offset 10. MarkTokenStart fixes the
    // start at the current position, and CopyToken takes everything from there to the position at
    // the time of the call. The order matters: a mark set after the second SetPos would give an
    // empty stretch.
    scanner.MarkTokenStart();
    scanner.SetPos(static_cast<uint32_t>(10 + body.size()));
    scanner.CopyToken(text);
    EXPECT_EQ(std::string(text.GetStr()), body);
    std::fclose(file);
}

}  // namespace
