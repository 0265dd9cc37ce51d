/*
 * Table-driven tests for three functions that edit a character buffer in place: one strips comment
 * marks and reports the kind of line, one removes shared indentation, one trims the end. Each row
 * is copied into a std::string first, because the functions need writable, null-terminated text
 * and the literals are constant.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpptext/source_text.h"

namespace {

TEST(ClassifyCommentLine, KindsAndStrippedTexts) {
    struct Case {
        const char* comment;
        CommentLineKind kind;
        const char* text;
    };
    const Case cases[] = {
        {"//: first", CommentFirstLine, "first"},
        {"  //:first  \r\n", CommentFirstLine, "first"},
        {"//+ middle", CommentContinuation, "middle"},
        {"//+  two blanks", CommentContinuation, " two blanks"},
        {"//. last", CommentLastLine, "last"},
        {"//; single ", CommentSingleLine, "single"},
        {"//;single", CommentSingleLine, "single"},
        {"//;   spaced", CommentSingleLine, "spaced"},
        {"// plain", CommentPlainLine, "plain"},
        {"//plain", CommentPlainLine, "plain"},
        {"//{", CommentPlainLine, "{"},
        {"//", CommentPlainLine, ""},
        {"/* block */", CommentBlock, "block "},
        {"/*x*/", CommentBlock, "x"},
        {"/**/", CommentBlock, ""},
        {"/*/", CommentBlock, "/"},
        {"/* open", CommentBlock, "open"},
        {"/*", CommentBlock, ""},
        {"  plain text  ", CommentBlock, "plain text"},
        {"", CommentBlock, ""},
    };
    for (const Case& c : cases) {
        std::string buffer = c.comment;
        EXPECT_EQ(ClassifyCommentLine(buffer.data()), c.kind) << c.comment;
        // The std::string keeps its old size after the edit, so the result is compared as a C
        // string, up to the first null.
        EXPECT_STREQ(buffer.c_str(), c.text) << c.comment;
    }
}

TEST(UnindentText, CommonIndentBlankLinesAndTrailingSpace) {
    // Indents of 4 and 8 blanks share 4, so the second line keeps 4. Blank lines at either end
    // vanish; inner ones stay, emptied.
    const std::pair<const char*, const char*> cases[] = {
        {"    a\r\n        b", "a\r\n    b"},
        {"\r\n  \r\n    x\r\n      y\r\n  \r\n", "x\r\n  y"},
        {"  \r\n \t \r\n", ""},
        {"", ""},
        {"\ta\n\t\tb\n", "a\n\tb"},
        {"    \ta\r\n    \t\tb", "a\r\n\tb"},          // blanks first, then TABs
        {"    a\r\n\tb", "    a\r\n\tb"},                // nothing in common
        {"  a\r\n\r\n  b", "a\r\n\r\nb"},                // an empty line does not count
        {"  a\r\n \r\n  b", "a\r\n\r\nb"},               // nor one of blanks only
        {"\n\n   x\n   y  \t\n", "x\ny"},                // LF line ends
        {"   first line\r\nsecond", "   first line\r\nsecond"},
    };
    for (const auto& [input, expected] : cases) {
        std::string buffer = input;
        UnindentText(buffer.data());
        EXPECT_STREQ(buffer.c_str(), expected) << input;
    }
}

TEST(TrimTrailingWhiteSpace, Cases) {
    const std::pair<const char*, const char*> cases[] = {
        {"a \t\r\n", "a"}, {" a", " a"}, {"\r\n", ""}, {"", ""}, {"a b", "a b"},
    };
    for (const auto& [input, expected] : cases) {
        std::string buffer = input;
        TrimTrailingWhiteSpace(buffer.data());
        EXPECT_STREQ(buffer.c_str(), expected) << input;
    }
}

}  // namespace
