// Comment lines and indentation of texts taken from C++ sources. All work in
// place on NUL-terminated texts; the result is never longer than the text.
#pragma once

// The kinds of comment lines the code generator writes.
enum CommentLineKind : int {
    CommentBlock = 0,         // block comment or other text
    CommentPlainLine = 1,     // "//"
    CommentContinuation = 2,  // "//+"
    CommentLastLine = 3,      // "//."
    CommentFirstLine = 4,     // "//:"
    CommentSingleLine = 5,    // "//;"
};

// Trims the comment, strips its delimiters and prefix and returns its kind.
CommentLineKind ClassifyCommentLine(char* comment);

// Removes the leading blank lines, the indentation common to all lines (blanks
// first, then TABs) and the trailing white space.
void UnindentText(char* text);

// The start of the first line holding something other than blanks and TABs
// (the end of the text when there is none).
const char* SkipBlankLines(const char* text);

// Removes leading blank lines and the run of ch common to the lines that hold
// something besides it.
void RemoveCommonIndent(char* text, char ch);

// Cuts trailing blanks, CR, LF and TAB.
void TrimTrailingWhiteSpace(char* text);
