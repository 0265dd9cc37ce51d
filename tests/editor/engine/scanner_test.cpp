// The syntax-colouring scanner: token sequences, style bytes, bounded rescans
// and the painting runs.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "editor/engine/source_document.h"
#include "editor/engine/syntax_scanner.h"
#include "tests/support/test_support.h"

namespace {

using SS = SyntaxScanner;
using Token = std::pair<int, std::string>;
using Tokens = std::vector<Token>;

// A document with its scanner, scanned after SetText.
struct Colored {
    // The scanner takes the address of doc, so doc is declared first: it is built before the
    // scanner and destroyed after it.
    SourceDocument doc;
    SyntaxScanner scanner{&doc};
    explicit Colored(const std::string& text, Link query = Link()) {
        // Scanner and type query are both in place before SetText, because SetText already colours
        // the lines. Set afterwards, the query would have had no say in the style bytes that the
        // tests read straight after construction.
        doc.SetScanner(&scanner);
        scanner.SetTypeQueryHdl(query);
        doc.SetText(text);
    }
};

// Collects the characters from one token start up to the next, the end position left out. The last
// token has no successor to bound it, so toEnd ignores the end position and reads until the
// iterator is no longer valid. Line ends come out of Current() as "\n", which is how the expected
// tokens show them.
std::string Between(SourceDocument& doc, TextPosition from, TextPosition to, bool toEnd) {
    std::string text;
    TextIterator it(&doc, from.column, from.line);
    while (it.IsValid() && (toEnd || it.Position() < to)) {
        text += it.Current();
        it.Next();
    }
    return text;
}

// StartAt answers with the class of the first token and NextToken with that of the following one,
// so class and text are one step apart. For "1" the first pass holds Integer, moves on to the
// Whitespace at column 1 and stores "1"; the second meets End and reads the rest, "\n".
Tokens Scan(const std::string& text, Link query = Link()) {
    Colored c(text, query);
    Tokens tokens;
    int cls = c.scanner.StartAt(0, 0);
    while (cls != SS::End) {
        // Taken before NextToken, which moves the token start on; the same getter called after it
        // gives the end of the current token.
        const TextPosition start = c.scanner.GetTokenStart();
        const int next = c.scanner.NextToken();
        const bool last = next == SS::End;
        tokens.emplace_back(cls, Between(c.doc, start, c.scanner.GetTokenStart(), last));
        cls = next;
    }
    return tokens;
}

struct ScanCase {
    // Becomes the suffix of the gtest name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    const char* text;   // '\r' separates lines
    Tokens tokens;
};

class ScannerTokenTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScannerTokenTest, Tokens) { EXPECT_EQ(Scan(GetParam().text), GetParam().tokens); }

INSTANTIATE_TEST_SUITE_P(
    Tokens, ScannerTokenTest,
    ::testing::Values(
        ScanCase{"Declaration", "int x = 0x1F;",
                 {{SS::Type, "int"}, {SS::Whitespace, " "}, {SS::Name, "x"}, {SS::Whitespace, " "},
                  {SS::Punctuator, "="}, {SS::Whitespace, " "}, {SS::Hex, "0x1F"}, {SS::Punctuator, ";"},
                  {SS::Whitespace, "\n"}}},
        ScanCase{"PreprocessorLine", "  #include <a.h>",
                 {{SS::Whitespace, "  "}, {SS::Preprocessor, "#include <a.h>"}, {SS::Whitespace, "\n"}}},
        ScanCase{"HashInsideLine", "a # b",
                 {{SS::Name, "a"}, {SS::Whitespace, " "}, {SS::Preprocessor, "#"}, {SS::Whitespace, " "},
                  {SS::Name, "b"}, {SS::Whitespace, "\n"}}},
        ScanCase{"Scheme", " @@word x\r@@",
                 {{SS::Whitespace, " "}, {SS::Scheme, "@@word x"}, {SS::Whitespace, "\n"}, {SS::Scheme, "@@"},
                  {SS::Whitespace, "\n"}}},
        ScanCase{"AtSignsAfterText", "x @@y",
                 {{SS::Name, "x"}, {SS::Whitespace, " "}, {SS::NotValid, "@"}, {SS::NotValid, "@"},
                  {SS::Name, "y"}, {SS::Whitespace, "\n"}}},
        ScanCase{"StringContinued", "\"ab\\\rcd\" x",
                 {{SS::StringLiteral, "\"ab\\\ncd\""}, {SS::Whitespace, " "}, {SS::Name, "x"},
                  {SS::Whitespace, "\n"}}},
        ScanCase{"StringEndsAtLineEnd", "\"ab\rx",
                 {{SS::StringLiteral, "\"ab\n"}, {SS::Name, "x"}, {SS::Whitespace, "\n"}}},
        ScanCase{"EscapedQuoteAndBackslashes", "\"a\\\"b\\\\\" c",
                 {{SS::StringLiteral, "\"a\\\"b\\\\\""}, {SS::Whitespace, " "}, {SS::Name, "c"},
                  {SS::Whitespace, "\n"}}},
        ScanCase{"BlockComment", "/* a\rb */ c",
                 {{SS::Comment, "/* a\nb */"}, {SS::Whitespace, " "}, {SS::Name, "c"}, {SS::Whitespace, "\n"}}},
        ScanCase{"OpenComment", "x /*/ y",
                 {{SS::Name, "x"}, {SS::Whitespace, " "}, {SS::Comment, "/*/ y\n"}}},
        ScanCase{"LineComment", "// hi\rx/y",
                 {{SS::Comment, "// hi"}, {SS::Whitespace, "\n"}, {SS::Name, "x"}, {SS::Punctuator, "/"},
                  {SS::Name, "y"}, {SS::Whitespace, "\n"}}},
        ScanCase{"Numbers", "0 017 017L 1.5 1e5 12ab 7x1F 0x 0xG",
                 {{SS::Integer, "0"}, {SS::Whitespace, " "}, {SS::Octal, "017"}, {SS::Whitespace, " "},
                  {SS::Integer, "017L"}, {SS::Whitespace, " "}, {SS::Float, "1.5"}, {SS::Whitespace, " "},
                  {SS::NotValid, "1"}, {SS::Name, "e5"}, {SS::Whitespace, " "}, {SS::NotValid, "12"},
                  {SS::Name, "ab"}, {SS::Whitespace, " "}, {SS::Hex, "7x1F"}, {SS::Whitespace, " "},
                  {SS::NotValid, "0x"}, {SS::Whitespace, " "}, {SS::NotValid, "0x"}, {SS::Name, "G"},
                  {SS::Whitespace, "\n"}}},
        ScanCase{"NumberAtTextEnd", "1",
                 {{SS::Integer, "1"}, {SS::Whitespace, "\n"}}},
        ScanCase{"Destructor", "~Name ~1",
                 {{SS::Name, "~Name"}, {SS::Whitespace, " "}, {SS::Punctuator, "~"}, {SS::Integer, "1"},
                  {SS::Whitespace, "\n"}}},
        ScanCase{"Words", "class void struct while foo_1",
                 {{SS::Keyword, "class"}, {SS::Whitespace, " "}, {SS::Type, "void"}, {SS::Whitespace, " "},
                  {SS::Name, "struct"}, {SS::Whitespace, " "}, {SS::Keyword, "while"}, {SS::Whitespace, " "},
                  {SS::Name, "foo_1"}, {SS::Whitespace, "\n"}}},
        ScanCase{"Chars", "'a' '\\'' 'b",
                 {{SS::Char, "'a'"}, {SS::Whitespace, " "}, {SS::Char, "'\\''"}, {SS::Whitespace, " "},
                  {SS::Char, "'b"}, {SS::Whitespace, "\n"}}},
        ScanCase{"Others", "$`a+=b\xe4",
                 {{SS::NotValid, "$"}, {SS::NotValid, "`"}, {SS::Name, "a"}, {SS::Punctuator, "+"},
                  {SS::Punctuator, "="}, {SS::Name, "b"}, {SS::NotValid, "\xe4"}, {SS::Whitespace, "\n"}}},
        ScanCase{"TabsAndEmptyLines", "\t \r\r x",
                 {{SS::Whitespace, "\t \n"}, {SS::Whitespace, "\n"}, {SS::Whitespace, " "}, {SS::Name, "x"},
                  {SS::Whitespace, "\n"}}}),
    [](const auto& info) { return info.param.name; });

TEST(Scanner, TypeQueryAndLongIdentifiers) {
    const std::string name39(39, 'T');
    // The query receives the address of a String and answers nonzero when that name is a type. It
    // says 0 for "int", which still comes out as Type, so the built-in types do not depend on it.
    Link query([name39](void* p) -> long { return static_cast<String*>(p)->Std() == name39 ? 1 : 0; });
    // Six tokens: the long name, a blank, 38 T's, a blank, "int" and the line end. The 38 T's are
    // one short of name39 and stay a Name.
    const Tokens tokens = Scan(name39 + "xyz " + std::string(38, 'T') + " int", query);
    ASSERT_EQ(tokens.size(), 6u);
    EXPECT_EQ(tokens[0], Token(SS::Type, name39 + "xyz"));   // one token, looked up by 39 characters
    EXPECT_EQ(tokens[2].first, SS::Name);
    EXPECT_EQ(tokens[4].first, SS::Type);
}

// A style byte holds the style value of its class in the low seven bits, and 128 is added on the
// character where a token starts. In "ab" the a therefore has 133 and the b plain 5.
TEST(Scanner, StyleBytes) {
    Colored c("ab \"x\"");
    TextIterator it(&c.doc, 0, 0);
    EXPECT_EQ(it.GetStyle(), 128 + 5);   // Name starts
    it.Next();
    EXPECT_EQ(it.GetStyle(), 5);
    it.SetPosition(3, 0);
    EXPECT_EQ(it.GetStyle(), 128 + 8);   // String's value is 8
    // The text has six characters, so index 6 is the line end, which has a style of its own: 144
    // is 128 + 16, a token start again.
    it.SetPosition(6, 0);
    EXPECT_EQ(it.GetStyle(), 144);       // the line end
    EXPECT_TRUE(it.IsLineEnd());
    Colored ch("'a'");
    EXPECT_EQ(static_cast<uint8_t>(ch.doc.GetLine(0)->text.Style(0)), 128 + 9);   // Char's value is 9
    // Going there and back also shows that no two classes share a value, as one of them would come
    // back as the other.
    for (int cls = 0; cls < SS::ClassCount; ++cls) EXPECT_EQ(SS::ClassOfStyleValue(SS::StyleValueOf(cls)), cls);
}

// The bar after each line keeps the line limits in the result, so the same bytes split differently
// over the lines do not compare equal.
std::string StylesOf(SourceDocument& doc) {
    std::string all;
    for (int32_t i = 0; i < doc.GetLineCount(); ++i) all += std::string(doc.GetLine(i)->text.Styles()) + "|";
    return all;
}

// After an edit and a rescan from the changed place the colours equal a full scan.
void ExpectRescanMatches(Colored& c, TextPosition changed) {
    // The range goes in as wide as it can be, from the changed place to the end of the text, and
    // Rescan may alter it. Only the colours are checked here; StopsSoonAfterASmallChange checks
    // the range.
    TextPosition first = changed, last = c.doc.GetEndPosition();
    c.scanner.Rescan(changed, first, last);
    Colored fresh(c.doc.GetWholeText());
    ASSERT_EQ(StylesOf(c.doc), StylesOf(fresh.doc)) << c.doc.GetWholeText();
}

TEST(ScannerRescan, ClosingACommentRescansPastTheOldEnd) {
    Colored c("/* one\rtwo three\rfour */ x = 1;\rint y;");
    c.doc.InsertText(3, 1, "*/");
    ExpectRescanMatches(c, {3, 1});
    TextIterator it(&c.doc, 6, 1);
    EXPECT_EQ(it.GetStyle(), 128 + 5);   // "three" is a name now
}

TEST(ScannerRescan, StopsSoonAfterASmallChange) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += "int v" + std::to_string(i) + " = " + std::to_string(i) + ";\r";
    Colored c(text);
    c.doc.InsertChar(5, 10, 'q');
    TextPosition first(5, 10), last = c.doc.GetEndPosition();
    c.scanner.Rescan({5, 10}, first, last);
    EXPECT_LE(last.line, 11);
    // The start may move back, for instance to the name's first character at column 4, but must
    // not lie behind the change, or the new character would be missing from the range.
    EXPECT_LE(first, (TextPosition{5, 10}));
    Colored fresh(c.doc.GetWholeText());
    EXPECT_EQ(StylesOf(c.doc), StylesOf(fresh.doc));
}

TEST(ScannerRescan, RandomEditsColourLikeAFullScan) {
    // The fixed seed makes each run do the same edits, so a failing step can be repeated.
    std::mt19937 rng(7);
    const std::string alphabet = "ab1x /*\"'\\#@.;\r\t{}";
    Colored c("int main() {\r  /* c */ return 0x1F; // x\r  \"s\\\r t\" 'c'\r}\r#define X 1\r");
    for (int step = 0; step < 1500; ++step) {
        const int32_t line = static_cast<int32_t>(rng() % c.doc.GetLineCount());
        // The + 1 lets the column fall on the line end as well, so insertions can also append.
        const int16_t col = static_cast<int16_t>(rng() % (c.doc.GetLine(line)->text.Len() + 1));
        // About one step in three deletes, and only while more than 10 characters are left, so the
        // text cannot run empty.
        if (rng() % 3 == 0 && c.doc.GetWholeText().size() > 10) {
            c.doc.DeleteChar(col, line);
        } else {
            c.doc.InsertChar(col, line, alphabet[rng() % alphabet.size()]);
        }
        ExpectRescanMatches(c, {col, line});
        // The helper fails with an ASSERT, which leaves only the helper itself. Without this check
        // the loop would go on through the remaining steps on top of the first mismatch.
        if (HasFatalFailure()) return;
    }
}

// The whole-line scan (SetText, Load) writes the style bytes that the
// token-by-token walk of NextToken writes over the same text.
std::string StylesOfTokenWalk(Colored& c) {
    // The body is empty because the walk is wanted for its side effect, the style bytes NextToken
    // writes.
    for (int cls = c.scanner.StartAt(0, 0); cls != SS::End; cls = c.scanner.NextToken()) {
    }
    return StylesOf(c.doc);
}

TEST(ScannerWholeLines, StylesEqualTheTokenWalk) {
    // The text holding \0 is built with its length, 5, as it would otherwise end at the first \0.
    // Several texts stop in the middle of a string, character or comment.
    const std::string texts[] = {
        "/* open\rstill * / open\r*/ x",
        "a /* x *\r/ b */ c /*/ d */ e/",
        "\"a\\\\\" \"b\\\"c\" \"d\\\rnext\" e \"open\rf",
        "\"ab\\",
        "'\\\r' x 'a\\'b' '\rq",
        "'\\\r\rz",
        "  #define X 1 // c\r x # y\r\t@@ scheme\r @x @@ \r@",
        "0 017 017L 0x1F 0xg 7x1 1.5 1e5 12ab 3;4 0X 09+1 0x1F.",
        "~A ~1 ~\r_a1 struct int classy x\xe4y \xff\x80 $ ` \\",
        std::string("a\0b\r\0", 5),
        "\r\r\t \r ",
        "",
        "//",
        "if(x)return this;else{while(1)break;}\tunsigned long double",
    };
    for (const std::string& text : texts) {
        Colored c(text);
        // Copied before the walk, which writes over the style bytes of the same document.
        const std::string whole = StylesOf(c.doc);
        EXPECT_EQ(whole, StylesOfTokenWalk(c)) << text;
    }
    // Identifiers handed to the type query, the long one cut to 39 characters.
    const std::string name39(39, 'T');
    Link query([name39](void* p) -> long {
        return static_cast<String*>(p)->Std() == name39 || static_cast<String*>(p)->Std() == "Table" ? 1 : 0;
    });
    // "Tables" must not profit from "Table": the query compares whole names.
    Colored typed(name39 + "xyz Table Tables int class", query);
    const std::string whole = StylesOf(typed.doc);
    EXPECT_EQ(static_cast<uint8_t>(whole[0]), 128 + 4);   // a type
    EXPECT_EQ(whole, StylesOfTokenWalk(typed));
}

TEST(ScannerWholeLines, LoadColoursLikeTheTokenWalk) {
    // Every kind of line end, a comment and a string going on across lines, and
    // a comment across a line cut at the longest line length.
    std::string bytes = "int a; /* one\r\ntwo\n\rthree */ \"s\\\rt\" 'c'\n#if X\r";
    bytes += "/* " + std::string(40000, 'x') + " */ y = 0x1F;\r\n@@ end";
    testsupport::TempDir dir;
    const auto path = dir / "in.cpp";
    testsupport::WriteFileBytes(path, bytes);
    Colored c("");
    ASSERT_TRUE(c.doc.Load(String(path.string())));
    ASSERT_GT(c.doc.GetLineCount(), 7);
    const std::string loaded = StylesOf(c.doc);
    EXPECT_EQ(loaded, StylesOfTokenWalk(c));
    // "y" after the long comment is a name that starts a token.
    const SourceLine* last = c.doc.GetLine(c.doc.GetLineCount() - 2);
    // The last line is "@@ end", so the one before it is the final piece of the cut line, the
    // piece holding " y ". Adding 1 steps over the blank.
    const size_t y = last->text.Text().find(" y ") + 1;
    EXPECT_EQ(static_cast<uint8_t>(last->text.Style(static_cast<uint16_t>(y))), 128 + 5);
}

TEST(ScannerRuns, CollectsTheVisibleRectangle) {
    Colored c("    abcdefgh x /* c */\r\tint yy;\rz");
    auto runs = c.doc.CollectStyleRuns(10, 0, 20, 2);
    const auto& names = runs->lists[SS::Name - 1];
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].text, String("gh"));   // from display column 4 to 12
    EXPECT_EQ(names[0].column, 0);
    EXPECT_EQ(names[0].line, 0);
    EXPECT_EQ(names[1].text, String("x"));
    EXPECT_EQ(names[1].column, 3);
    // A token ending exactly at the left edge still yields a run, with empty text. "int" ends
    // further left and yields none.
    EXPECT_EQ(names[2].text, String(""));    // "yy" ends at display column 10
    EXPECT_EQ(names[2].line, 1);
    ASSERT_EQ(runs->lists[SS::Punctuator - 1].size(), 1u);
    EXPECT_EQ(runs->lists[SS::Punctuator - 1][0].text, String(";"));
    const auto& comments = runs->lists[SS::Comment - 1];
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0].text, String("/* c "));   // cut at the right edge
    EXPECT_EQ(comments[0].column, 5);
    EXPECT_TRUE(runs->lists[SS::Type - 1].empty());   // "int" lies left of the area
    // The end line is excluded; inverted areas collect nothing.
    EXPECT_TRUE(c.doc.CollectStyleRuns(0, 2, 20, 2)->lists[SS::Name - 1].empty());
    EXPECT_TRUE(c.doc.CollectStyleRuns(20, 0, 10, 3)->lists[SS::Name - 1].empty());
    EXPECT_EQ(c.doc.CollectStyleRuns(0, 2, 20, 3)->lists[SS::Name - 1].size(), 1u);
}

}  // namespace
