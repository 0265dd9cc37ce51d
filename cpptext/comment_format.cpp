#include "cpptext/comment_format.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool IsAsciiWord(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Every CR LF, lone CR and lone LF becomes CR LF.
std::string ToCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Tabs(int count) { return std::string(static_cast<size_t>(std::clamp(count, 0, MaxIndentTabs)), '\t'); }

// The lines of a text whose line ends are CR LF, without their line ends; a
// final line end adds no empty line.
std::vector<std::string> SplitCrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

const char* LinePrefix(size_t index, size_t count, char first, bool marked) {
    const bool brace = first == '{' || first == '}';
    if (count == 1) {
        if (brace) return "//";
        if (marked) return "//; ";
        if (first == '/' || first == '*' || first == '-') return "//";
        return "// ";
    }
    if (index == 0) return brace ? "//" : marked ? "//: " : "//+ ";
    if (index + 1 == count) return "//. ";
    return "//+ ";
}

bool StartsWith(const std::string& text, const char* prefix) { return text.compare(0, std::strlen(prefix), prefix) == 0; }

// For each position of a line of code, whether a break before it would cut
// a token: inside a word, a number ('0.6f', '1e-5', '1\'000'), a string or
// character literal with its prefix and suffix ('L"a b"', 'R"(x)"', '"s"_k'),
// or between two operator characters ('::', '->', '...').
std::vector<bool> CodeBreaksCutting(const std::string& line) {
    auto isOperator = [](char c) { return c != '\0' && std::strchr("!%&*+-./:<=>^|", c) != nullptr; };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto isWord = [](char c) { return IsAsciiWord(c) || static_cast<unsigned char>(c) >= 0x80; };
    const size_t n = line.size();
    std::vector<bool> cuts(n + 1, false);
    // A sign after an exponent's letter belongs to the number.
    auto inNumber = [&](size_t at) {
        const char c = line[at];
        if (isWord(c) || c == '.') return true;
        if (c == '\'' && at + 1 < n && isWord(line[at + 1])) return true;
        return (c == '+' || c == '-') && std::strchr("eEpP", line[at - 1]) != nullptr;
    };
    // The end of the literal whose quote is at 'at' (a raw one when raw).
    auto literalEnd = [&](size_t at, bool raw) {
        size_t end = at + 1;
        if (raw) {
            const size_t open = line.find('(', end);
            const size_t close =
                open == std::string::npos ? open : line.find(")" + line.substr(end, open - end) + "\"", open);
            end = close == std::string::npos ? n : close + (open - end) + 2;
        } else {
            while (end < n && line[end] != line[at]) end += line[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, n);
        }
        while (end < n && isWord(line[end])) ++end;
        return end;
    };
    for (size_t i = 0; i < n;) {
        const char c = line[i];
        size_t end = i + 1;
        if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(line[i + 1]))) {
            while (end < n && inNumber(end)) ++end;
        } else if (isWord(c)) {
            while (end < n && isWord(line[end])) ++end;
            if (end < n && (line[end] == '"' || line[end] == '\'')) end = literalEnd(end, line[end - 1] == 'R');
        } else if (c == '"' || c == '\'') {
            end = literalEnd(i, false);
        } else if (i > 0 && isOperator(line[i - 1]) && isOperator(c)) {
            cuts[i] = true;
        }
        for (size_t k = i + 1; k < end; ++k) cuts[k] = true;
        i = end;
    }
    return cuts;
}

}  // namespace

std::string WrapCommentLineStd(const std::string& line, bool mark, int width) {
    const size_t w = static_cast<size_t>(std::max(width, 1));
    if (line.size() <= w) return line;
    // Without the mark the text is code (a parameter list).
    const std::vector<bool> cuts = mark ? std::vector<bool>() : CodeBreaksCutting(line);
    std::string out;
    size_t start = 0;
    while (line.size() - start > w) {
        // Break before the word that runs over the width; in a comment a
        // word longer than the width is cut hard. A piece never ends with a
        // backslash: before the line end it would continue the line (a
        // comment into the next).
        size_t p = w;
        while (p > 0 && (IsAsciiWord(line[start + p]) || line[start + p - 1] == '\\' || (!mark && cuts[start + p]))) --p;
        if (p == 0 && !mark) {
            // Code is never cut inside a token: the piece runs on to the
            // first place between two tokens, or to the end.
            p = w + 1;
            while (start + p < line.size() &&
                   (IsAsciiWord(line[start + p]) || line[start + p - 1] == '\\' || cuts[start + p]))
                ++p;
            if (start + p >= line.size()) break;
        }
        if (p == 0) p = w;
        out.append(line, start, p);
        if (mark) out += "\\\\";
        out += "\r\n";
        start += p;
    }
    out.append(line, start, std::string::npos);
    return out;
}

std::string WrapCommentTextStd(const std::string& text, bool mark, int width) {
    // A line that ends with two backslashes before a line end gets a break
    // after them: they are then text, no break of their own.
    const bool backslashLineEnd =
        mark && (text.find("\\\\\n") != std::string::npos || text.find("\\\\\r") != std::string::npos);
    if (text.size() <= static_cast<size_t>(std::max(width, 0)) && !backslashLineEnd) return text;
    const std::string crlf = ToCrLf(text);
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t end = crlf.find("\r\n", start);
        const std::string line = crlf.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) out += WrapCommentLineStd(line, mark, width);
        if (end == std::string::npos) break;
        if (mark && line.size() >= 2 && line.compare(line.size() - 2, 2, "\\\\") == 0) out += "\\\\\r\n";
        out += "\r\n";
        start = end + 2;
    }
    return out;
}

std::string UnwrapCommentTextStd(const std::string& text) {
    // Each backslash, backslash, CR, LF of the text is a break; what is left
    // around it is text ('a\\' of its own, then a break, keeps both).
    const std::string crlf = ToCrLf(text);
    std::string out;
    out.reserve(crlf.size());
    for (size_t at = 0; at < crlf.size(); ++at) {
        if (crlf.compare(at, 4, "\\\\\r\n") == 0) {
            at += 3;
            continue;
        }
        out += crlf[at];
    }
    return out;
}

StringI WrapCommentText(const char* text, bool mark, int width) {
    return StringI(WrapCommentTextStd(text ? text : "", mark, width).c_str());
}

StringI WrapCommentLine(const char* line, bool mark, int width) {
    return StringI(WrapCommentLineStd(line ? line : "", mark, width).c_str());
}

StringI UnwrapCommentText(const char* text) { return StringI(UnwrapCommentTextStd(text ? text : "").c_str()); }

void FormatComment(std::string& output, const char* text, bool marked, int indent, bool onNewLine) {
    const std::string given(text ? text : "");
    if (StartsWith(given, "Regen") || StartsWith(given, "lRegen")) {
        // Written as it stands; every line stays a comment.
        for (const std::string& line : SplitCrLfLines(ToCrLf(given))) output += "//" + line + "\r\n";
        return;
    }
    const std::string tabs = Tabs(indent);
    std::string wrapped = WrapCommentTextStd(ToCrLf(given), true, CommentWidth);
    // A last line ending with a backslash would continue the comment into
    // the line after it: a break and an empty piece follow it.
    const bool backslashLast = !wrapped.empty() && wrapped.back() == '\\';
    if (backslashLast) wrapped += "\\\\\r\n";
    if (!given.empty() && onNewLine) output += "\r\n" + tabs;
    if (wrapped.empty() && !onNewLine) wrapped.assign(1, ' ');

    // The pieces ending with a line feed, then the rest as the last line.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t lf; (lf = wrapped.find('\n', start)) != std::string::npos; start = lf + 1)
        lines.push_back(wrapped.substr(start, lf + 1 - start));
    const std::string rest = wrapped.substr(start);
    if (!rest.empty() || backslashLast) lines.push_back(rest);

    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) output += tabs;
        std::string prefix = LinePrefix(i, lines.size(), lines[i].empty() ? '\0' : lines[i][0], marked);
        // The empty piece after a backslash's break: no blank at the end of its line.
        const bool emptyPiece = (lines[i].empty() || lines[i][0] == '\r') && i > 0 && lines[i - 1].size() >= 4 &&
                                lines[i - 1].compare(lines[i - 1].size() - 4, 4, "\\\\\r\n") == 0;
        if (emptyPiece && !prefix.empty() && prefix.back() == ' ') prefix.pop_back();
        output += prefix;
        output += lines[i];
    }
    output += "\r\n";
}

void FormatComment(StringI& output, const char* text, bool marked, int indent, bool onNewLine) {
    std::string formatted;
    FormatComment(formatted, text, marked, indent, onNewLine);
    output += formatted.c_str();
}

void IndentText(std::string& output, const char* text, int tabs, bool indentFirst) {
    const std::string indent = Tabs(tabs);
    const std::string t(text ? text : "");
    if (indentFirst) output += indent;
    size_t start = 0;
    bool first = true;
    for (size_t lf; (lf = t.find('\n', start)) != std::string::npos; start = lf + 1) {
        if (!first) output += indent;
        output.append(t, start, lf + 1 - start);
        first = false;
    }
    if (start < t.size()) {
        if (!first) output += indent;
        output.append(t, start, std::string::npos);
    }
}

void IndentText(StringI& output, const char* text, int tabs, bool indentFirst) {
    std::string indented;
    IndentText(indented, text, tabs, indentFirst);
    output += indented.c_str();
}
