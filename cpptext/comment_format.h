// Comments of generated files: a column of marked line comments wrapped at 70
// columns, which the C++ import recognises and unwraps again, and the indenting
// of generated text. Each operation appends to an output string the caller owns.
//
// Prefixes: a marked comment of several lines is "//: ", "//+ " ... "//. ", a
// marked single line "//; "; an unmarked comment of several lines begins with
// "//+ ", an unmarked single line is "// ". A line that begins with '{' or '}'
// (and an unmarked single line beginning with '/', '*' or '-') gets "//" alone.
#pragma once

#include <string>

#include "foundation/stringi.h"

// The width at which comments are wrapped.
inline constexpr int CommentWidth = 70;
// Indents are runs of TABs, at most this many.
inline constexpr int MaxIndentTabs = 10;

// Appends the comment as marked line comments, each ending with CR LF. indent
// is the number of TABs before every line but the first; onNewLine starts a
// non-empty comment on a line of its own (CR LF and the indent first). A text
// beginning with "Regen" or "lRegen" is written as it stands after "//", one
// line comment per line.
void FormatComment(StringI& output, const char* text, bool marked, int indent, bool onNewLine);
void FormatComment(std::string& output, const char* text, bool marked, int indent, bool onNewLine);

// The text with every line longer than width broken (line ends made CR LF);
// a text of at most width characters comes back unchanged.
StringI WrapCommentText(const char* text, bool mark, int width);
// One line (no line end) broken into pieces of at most width characters, each
// piece but the last followed by two backslashes (when mark is set) and CR LF.
// Without the mark the line is code: it breaks only between two tokens, a
// piece running over the width where no such place comes sooner.
StringI WrapCommentLine(const char* line, bool mark, int width);
// The text with CR LF line ends and the breaks of WrapCommentText removed.
StringI UnwrapCommentText(const char* text);

// Appends the text with the indent (tabs TABs) before each line; before the
// first only when indentFirst is set, and none after a final line end.
void IndentText(StringI& output, const char* text, int tabs, bool indentFirst);
void IndentText(std::string& output, const char* text, int tabs, bool indentFirst);

// The same on std::string, for callers that build long texts.
std::string WrapCommentTextStd(const std::string& text, bool mark, int width);
std::string WrapCommentLineStd(const std::string& line, bool mark, int width);
std::string UnwrapCommentTextStd(const std::string& text);
