/*
 * Reworks comment lines and blocks of C++ source inside the caller's own buffer. The classifier
 * trims a comment, reads its kind from the character after "//" and cuts the prefix off by moving
 * the rest forward. Unindenting makes one pass for blanks and one for TABs, then cuts the tail.
 * The text can only shrink, so no length is passed and nothing is allocated.
 */
#include "cpptext/source_text.h"

#include <cstring>

#include "foundation/stringi.h"

namespace {

// Removes n characters at the start of the text.
void DropFront(char* text, size_t n) {
    const size_t length = std::strlen(text);
    if (n > length) n = length;
    // The ranges overlap, hence memmove; the + 1 takes the closing NUL along.
    std::memmove(text, text + n, length - n + 1);
}

// Removes the prefix of n characters and one blank after it.
void DropPrefix(char* text, size_t n) {
    DropFront(text, n);
    if (text[0] == ' ') DropFront(text, 1);
}

}  // namespace

CommentLineKind ClassifyCommentLine(char* comment) {
    if (!comment) return CommentBlock;
    TrimCString(comment);
    if (std::strncmp(comment, "//", 2) != 0) {
        if (std::strncmp(comment, "/*", 2) == 0) {
            DropPrefix(comment, 2);
            // The closing delimiter, when the comment has one.
            const size_t length = std::strlen(comment);
            if (length >= 2 && comment[length - 2] == '*' && comment[length - 1] == '/') comment[length - 2] = '\0';
        }
        return CommentBlock;
    }
    switch (comment[2]) {
    case '+': DropPrefix(comment, 3); return CommentContinuation;
    case '.': DropPrefix(comment, 3); return CommentLastLine;
    case ':': DropPrefix(comment, 3); return CommentFirstLine;
    case ';':
        DropPrefix(comment, 3);
        // DropPrefix takes one blank at most, so a second trim removes the rest.
        TrimCString(comment);
        return CommentSingleLine;
    default: DropPrefix(comment, 2); return CommentPlainLine;
    }
}

const char* SkipBlankLines(const char* text) {
    const char* lineStart = text;
    const char* p = text;
    for (;;) {
        if (*p == ' ' || *p == '\t') {
            ++p;
        } else if (*p == '\r' || *p == '\n') {
            if (*p == '\r' && p[1] == '\n') ++p;
            // Moves past line ends only, so the indentation of the first filled line is kept for
            // the measuring that follows.
            lineStart = ++p;
        } else {
            return lineStart;
        }
    }
}

void RemoveCommonIndent(char* text, char ch) {
    if (!text) return;
    const char* start = SkipBlankLines(text);

    // The smallest run of ch in front of a line that holds more than that run.
    size_t common = 1000;
    for (const char* p = start; *p;) {
        size_t run = 0;
        while (*p == ch) ++p, ++run;
        if (*p != '\r' && *p != '\n' && *p != '\0' && run < common) common = run;
        while (*p && *p != '\r' && *p != '\n') ++p;
        // One byte is enough for CR LF: the LF then looks like an empty line, which does not
        // count.
        if (*p) ++p;
    }

    // out never overtakes p, so the copy can run in place.
    char* out = text;
    const char* p = start;
    while (*p) {
        size_t skipped = 0;
        while (*p == ch && skipped < common) ++p, ++skipped;
        while (*p && *p != '\r' && *p != '\n') *out++ = *p++;
        if (*p) *out++ = *p++;
    }
    *out = '\0';
}

void TrimTrailingWhiteSpace(char* text) {
    if (!text) return;
    size_t length = std::strlen(text);
    while (length > 0 && std::strchr(" \r\n\t", text[length - 1])) --length;
    text[length] = '\0';
}

void UnindentText(char* text) {
    RemoveCommonIndent(text, ' ');
    RemoveCommonIndent(text, '\t');
    TrimTrailingWhiteSpace(text);
}
