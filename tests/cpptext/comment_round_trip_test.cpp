// Comments written by the generator's formatter are read back by the scanner
// and the comment-line classifier into the text they were made from.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cpptext/comment_format.h"
#include "cpptext/cpp_scanner.h"
#include "cpptext/source_text.h"
#include "foundation/stringi.h"
#include "tests/cpptext/parser_test_env.h"

namespace {

// Joins the generated comment lines the way the import does: a first line or
// continuation collects the lines up to a last line; a single line stands alone.
// The words after the comment, up to the end, go to 'after'.
std::string ReadBackComment(const std::string& source, std::string* after = nullptr) {
    CppScanner scanner(source.data(), source.size());
    StringI token;
    std::string joined;
    bool collecting = false, done = false;
    for (TokenClass cls; (cls = scanner.ScanToken(token)) != TokEnd;) {
        if (done || (cls != TokComment && !joined.empty())) {
            if (after && cls == TokWord) *after += std::string(after->empty() ? "" : " ") + token.GetStr();
            continue;
        }
        if (cls != TokComment) continue;
        std::string line = token.GetStr();
        const CommentLineKind kind = ClassifyCommentLine(line.data());
        line.resize(std::strlen(line.c_str()));
        if (!collecting) {
            joined = line;
            collecting = kind == CommentFirstLine || kind == CommentContinuation;
            done = !collecting;
        } else {
            joined += "\r\n" + line;
            done = kind == CommentLastLine;
        }
    }
    return UnwrapCommentTextStd(joined);
}

std::string RandomLine(std::mt19937& rng) {
    std::string line;
    const int words = 1 + rng() % 30;
    for (int w = 0; w < words; ++w) {
        if (w) line += " ,.-()*:;\\"[rng() % 10];
        const int length = rng() % 15 == 0 ? 60 + rng() % 60 : 1 + rng() % 10;
        for (int i = 0; i < length; ++i) line += "abcXYZ019_"[rng() % 10];
    }
    // A line ending with one backslash or more ('C:\', a break of its own).
    if (rng() % 4 == 0) line += std::string(1 + rng() % 3, '\\');
    return line;
}

TEST(CommentRoundTrip, FormattedCommentsReadBackToTheirText) {
    std::mt19937 rng(99);
    for (int round = 0; round < 1500; ++round) {
        std::string text;
        const int lines = 1 + rng() % 4;
        for (int i = 0; i < lines; ++i) {
            if (i) text += rng() % 3 ? "\r\n" : "\r\n\r\n";
            text += RandomLine(rng);
        }
        std::string source = "int x;";
        FormatComment(source, text.c_str(), true, static_cast<int>(rng() % 3), rng() % 2 == 0);
        source += "int y;\r\n";
        std::string after;
        ASSERT_EQ(ReadBackComment(source, &after), text) << source;
        // Nothing after the comment joins it.
        ASSERT_EQ(after, "int y") << source;
    }
}

}  // namespace
