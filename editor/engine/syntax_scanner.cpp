#include "editor/engine/syntax_scanner.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "foundation/consistency.h"

namespace {

constexpr uint8_t kStyleValues[SyntaxScanner::ClassCount] = {1, 2, 3, 4, 5, 6, 7, 9, 8, 10, 11, 12, 13, 14, 15};

constexpr std::string_view kKeywords[] = {
    "auto",     "break",   "case",     "catch",  "class",     "const",    "continue", "default",
    "delete",   "do",      "else",     "enum",   "extern",    "for",      "friend",   "goto",
    "if",       "inline",  "new",      "operator", "private", "protected", "public",  "register",
    "return",   "sizeof",  "static",   "struct _export", "switch", "template", "this", "throw",
    "try",      "typedef", "union",    "virtual", "volatile", "while",
};

constexpr std::string_view kTypeWords[] = {"char", "float", "int", "long", "short", "signed", "unsigned", "double", "void"};

constexpr size_t kLookupLength = 39;

// Lengths are compared first: most words differ in length from most entries.
bool InTable(const String& word, const std::string_view* table, size_t count) {
    const std::string_view w = word.View();
    for (size_t i = 0; i < count; ++i)
        if (w == table[i]) return true;
    return false;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHexDigit(char c) { return c != 0 && std::strchr("0123456789aAbBcCdDeEfF", c) != nullptr; }
bool IsNumberDelimiter(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || (c != 0 && std::strchr("/!%&()[]={}?:;-+*><|^,", c));
}
bool IsPunctuatorChar(char c) { return c != 0 && std::strchr("!%&()*+,-.:;<=>?[]^{|}", c) != nullptr; }

}  // namespace

bool IsKeyword(const String& identifier) {
    return InTable(identifier, kKeywords, sizeof kKeywords / sizeof kKeywords[0]);
}

bool IsTypeWord(const String& identifier) {
    return InTable(identifier, kTypeWords, sizeof kTypeWords / sizeof kTypeWords[0]);
}

uint8_t SyntaxScanner::StyleValueOf(int tokenClass) {
    return tokenClass >= 0 && tokenClass < ClassCount ? kStyleValues[tokenClass] : 0;
}

int SyntaxScanner::ClassOfStyleValue(uint8_t value) {
    for (int c = 0; c < ClassCount; ++c)
        if (kStyleValues[c] == value) return c;
    return -1;
}

SyntaxScanner::SyntaxScanner(SourceDocument* document)
    : document_(document), scan_(document, 0, 0), paint_(document, 0, 0) {}

int SyntaxScanner::StartAt(int16_t column, int32_t line) {
    scan_.SetPosition(column, line);
    return NextToken();
}

void SyntaxScanner::ScanAll() {
    for (int c = StartAt(0, 0); c != End; c = NextToken()) {
    }
}

int SyntaxScanner::NextToken() {
    if (AtEnd()) return End;
    tokenStart_ = scan_.Position();
    const signed char c = static_cast<signed char>(Peek());
    int cls;
    if (c == '\r') {
        ConsistencyStop("CR inside a line", "SYNTAXSC", __LINE__);
    } else if (c == ' ' || c == '\t' || c == '\n') {
        cls = Whitespace;
        if (c == '\n') {
            Take();
        } else {
            while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) Take();
            if (!AtEnd() && Peek() == '\n') Take();
        }
    } else if (IsDigit(c)) {
        cls = ScanNumber();
    } else if (IsLetter(c) || c == '_') {
        cls = ScanIdentifier();
    } else if (c == '~') {
        TextIterator ahead = scan_;
        ahead.Next();
        if (ahead.IsValid() && !IsDigit(ahead.Current())) {
            cls = ScanIdentifier();
        } else {
            Take();
            cls = Punctuator;
        }
    } else if (IsPunctuatorChar(c)) {
        Take();
        cls = Punctuator;
    } else if (c == '/') {
        Take();
        if (!AtEnd() && Peek() == '*') {
            Take();
            cls = Comment;
            bool star = false;
            while (!AtEnd()) {
                const char ch = Peek();
                Take();
                if (star && ch == '/') break;
                star = ch == '*';
            }
        } else if (!AtEnd() && Peek() == '/') {
            cls = Comment;
            while (!AtEnd() && Peek() != '\n') Take();
        } else {
            cls = Punctuator;
        }
    } else if (c == '"') {
        cls = StringLiteral;
        Take();
        while (!AtEnd()) {
            const char ch = Peek();
            Take();
            if (ch == '\\') {
                if (!AtEnd()) Take();   // the escaped character, a line end included
                continue;
            }
            if (ch == '"' || ch == '\n') break;
        }
    } else if (c == '\'') {
        cls = Char;
        Take();
        while (!AtEnd() && Peek() != '\n') {
            const char ch = Peek();
            Take();
            if (ch == '\\') {
                if (!AtEnd()) Take();
                continue;
            }
            if (ch == '\'') break;
        }
    } else if (c == '#') {
        cls = Preprocessor;
        const bool wholeLine = scan_.OnlyBlanksBefore();
        Take();
        if (wholeLine)
            while (!AtEnd() && Peek() != '\n') Take();
    } else if (c == '@') {
        const bool lineStart = scan_.OnlyBlanksBefore();
        Take();
        if (lineStart && !AtEnd() && Peek() == '@') {
            cls = Scheme;
            while (!AtEnd() && Peek() != '\n') Take();
        } else {
            cls = NotValid;
        }
    } else {
        Take();
        cls = NotValid;
    }
    Paint(cls);
    return cls;
}

int SyntaxScanner::ScanNumber() {
    const bool zero = Peek() == '0';
    Take();
    if (AtEnd()) return Integer;
    if (Peek() == 'x' || Peek() == 'X') {
        Take();
        if (AtEnd() || !IsHexDigit(Peek())) return NotValid;
        while (!AtEnd() && IsHexDigit(Peek())) Take();
        return AtEnd() || IsNumberDelimiter(Peek()) ? Hex : NotValid;
    }
    bool dot = false;
    bool suffix = false;
    int moreDigits = 0;
    while (!AtEnd()) {
        const char ch = Peek();
        if (IsDigit(ch)) {
            ++moreDigits;
        } else if (ch == '.') {
            dot = true;
        } else if (ch == 'L' || ch == 'U' || ch == 'l' || ch == 'u') {
            suffix = true;
        } else {
            break;
        }
        Take();
    }
    if (!AtEnd() && !IsNumberDelimiter(Peek())) return NotValid;
    if (dot) return Float;
    if (zero && moreDigits > 0 && !suffix) return Octal;
    return Integer;
}

int SyntaxScanner::ScanIdentifier() {
    std::string word;
    word.push_back(Peek());
    Take();
    while (!AtEnd()) {
        const char ch = Peek();
        if (!IsLetter(ch) && !IsDigit(ch) && ch != '_') break;
        if (word.size() < kLookupLength) word.push_back(ch);
        Take();
    }
    String text(word);
    if (IsTypeWord(text)) return Type;
    if (typeQuery_.IsSet() && typeQuery_.Call(&text) != 0) return Type;
    if (IsKeyword(text)) return Keyword;
    return Name;
}

void SyntaxScanner::Paint(int tokenClass) {
    const uint8_t value = StyleValueOf(tokenClass);
    paint_.SetPosition(tokenStart_);
    paint_.FillStyles(static_cast<uint8_t>(value | TextIterator::TokenStartBit), value, AtEnd(), scan_.Position());
}

void SyntaxScanner::Rescan(TextPosition changed, TextPosition& first, TextPosition& last) {
    TextIterator it(document_, changed.column, changed.line);
    if (!(changed == TextPosition(0, 0))) it.Previous();
    if (!it.IsValid()) it.SetPosition(0, 0);
    const uint8_t s = it.GetStyle() & 127;
    while (it.IsValid() && TextPosition(0, 0) < it.Position()) {
        const uint8_t style = it.GetStyle();
        if ((style & TextIterator::TokenStartBit) && !(style & TextIterator::LineEndBit)) break;
        it.Previous();
    }
    if (!it.IsValid()) it.SetPosition(0, 0);
    if (it.Position() == TextPosition(0, 0)) it.SetStyle(TextIterator::TokenStartBit);
    const TextPosition start = it.Position();
    if (first < start) first = start;
    const int c = StartAt(start.column, start.line);
    bool sameKind = false;
    if (c != Whitespace && c != End && s == StyleValueOf(c)) {
        first = changed;
        sameKind = true;
    }
    if (c != End) {
        for (;;) {
            if (AtEnd()) break;
            const uint8_t old = scan_.GetStyle();
            if ((old & TextIterator::TokenStartBit) && !(old & TextIterator::LineEndBit)) {
                if (s != 2 || sameKind) break;
                if (!(old & 2)) break;
            }
            if (NextToken() == End) break;
        }
    }
    const TextPosition end = AtEnd() ? document_->GetEndPosition() : scan_.Position();
    if (end < last) last = end;
}

std::unique_ptr<StyleRunSet> SourceDocument::CollectStyleRuns(int16_t leftColumn, int32_t firstLine,
                                                              int16_t rightColumn, int32_t endLine) {
    auto set = std::make_unique<StyleRunSet>();
    if (endLine < firstLine || rightColumn < leftColumn || firstLine < 0) return set;
    const int width = rightColumn - leftColumn;
    for (int32_t line = firstLine; line < endLine && line < lineCount_; ++line) {
        const String display = GetDisplayText(line, leftColumn, static_cast<uint16_t>(width + 1));
        if (display.IsEmpty()) continue;
        const SourceLine* node = GetLine(line);
        const std::string_view styles = node->text.styles.View();
        const size_t len = node->text.Len();
        size_t col = 0;
        while (col < len) {
            const uint8_t value = static_cast<uint8_t>(styles[col]) & 127;
            if (value == 0 || value == 1) {
                ++col;
                continue;
            }
            size_t end = col + 1;
            while (end < len && static_cast<uint8_t>(styles[end]) == value) ++end;
            const int from = DisplayColumnOfIndex(node, static_cast<int>(col));
            const int to = DisplayColumnOfIndex(node, static_cast<int>(end));
            const int cls = SyntaxScanner::ClassOfStyleValue(value);
            if (from <= rightColumn && to >= leftColumn && cls >= 1) {
                const int relStart = std::max(from - leftColumn, 0);
                const int relEnd = std::min(to - leftColumn, width);
                StyleRun run;
                run.column = static_cast<int16_t>(relStart);
                run.line = line - firstLine;
                if (relEnd > relStart)
                    run.text = display.Copy(static_cast<uint16_t>(relStart), static_cast<uint16_t>(relEnd - relStart));
                set->lists[cls - 1].push_back(std::move(run));
            }
            col = end;
        }
    }
    return set;
}
