/*
 * Gives source text its colours: a style byte for each character, with an extra mark on the first
 * character of a token. There are two ways through the rules. ScanAll and ScanParagraph hand whole
 * lines to ScanText, which works on plain memory and passes an open comment, string or character
 * literal to the next line in a LineCarry. NextToken walks the document through `scan_` and paints
 * each token through `paint_`; Rescan uses it after an edit, starting at an old token mark and
 * stopping at one. Rescan relies on marks that either way has written, so a token rule changed in
 * one has to change in the other. CollectStyleRuns reads the finished style bytes back as runs of
 * text per token class.
 */
#include "editor/engine/syntax_scanner.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <iterator>

#include "foundation/consistency.h"

namespace {

// Indexed by token class. The order is not simply class plus one: class 7 has value 9 and class 8
// has value 8, so convert through StyleValueOf and ClassOfStyleValue. The values must be distinct,
// not 0 (which means no class) and below 128, because readers mask the style byte with 127.
constexpr uint8_t kStyleValues[SyntaxScanner::ClassCount] = {1, 2, 3, 4, 5, 6, 7, 9, 8, 10, 11, 12, 13, 14, 15};

constexpr std::string_view kKeywords[] = {
    "auto",     "break",   "case",     "catch",  "class",     "const",    "continue", "default",
    "delete",   "do",      "else",     "enum",   "extern",    "for",      "friend",   "goto",
    "if",       "inline",  "new",      "operator", "private", "protected", "public",  "register",
    "return",   "sizeof",  "static",   "struct _export", "switch", "template", "this", "throw",
    "try",      "typedef", "union",    "virtual", "volatile", "while",
};

constexpr std::string_view kTypeWords[] = {"char", "float", "int", "long", "short", "signed", "unsigned", "double", "void"};

// A longer word is looked up by its first 39 characters only, though the token still covers all of
// it. The table entries are shorter than that, so the cut matters only to what the type query gets
// to see.
constexpr size_t kLookupLength = 39;

// Lengths are compared first: most words differ in length from most entries.
bool InTable(const String& word, const std::string_view* table, size_t count) {
    const std::string_view w = word.View();
    for (size_t i = 0; i < count; ++i)
        if (w == table[i]) return true;
    return false;
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool OneOf(std::string_view set, char c) { return c != 0 && set.find(c) != std::string_view::npos; }
constexpr bool IsHexDigit(char c) { return OneOf("0123456789aAbBcCdDeEfF", c); }
// What may stand directly behind a number. Anything else spoils it: "12;" is an Integer, while
// "12ab" gives a NotValid token "12" and then the word "ab".
constexpr bool IsNumberDelimiter(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || OneOf("/!%&()[]={}?:;-+*><|^,", c);
}
// '/' and '~' are left out on purpose: what they are depends on the next character, so the
// scanners test them separately.
constexpr bool IsPunctuatorChar(char c) { return OneOf("!%&()*+,-.:;<=>?[]^{|}", c); }

// Character kinds for the whole-line scan, one table lookup each.
enum : uint8_t { kDigit = 1, kHexDigit = 2, kWordChar = 4, kNumberDelimiter = 8, kPunctuator = 16 };

// The kinds are bits, so one entry can hold several: '7' is digit, hex digit and word character (1
// + 2 + 4 = 7), 'a' is hex digit and word character (6). The table is built at compile time from
// the predicates above, which NextToken calls directly, so both scanners share one definition.
struct CharKinds {
    uint8_t kinds[256] = {};
    constexpr CharKinds() {
        for (int c = 0; c < 256; ++c) {
            const char ch = static_cast<char>(c);
            uint8_t k = 0;
            if (IsDigit(ch)) k |= kDigit;
            if (IsHexDigit(ch)) k |= kHexDigit;
            if (IsLetter(ch) || IsDigit(ch) || ch == '_') k |= kWordChar;
            if (IsNumberDelimiter(ch)) k |= kNumberDelimiter;
            if (IsPunctuatorChar(ch)) k |= kPunctuator;
            kinds[c] = k;
        }
    }
    // The cast keeps a character above 127 from becoming a negative index where char is signed.
    bool Is(char c, uint8_t kind) const { return kinds[static_cast<unsigned char>(c)] & kind; }
};

constexpr CharKinds kKinds;

// What a token starting with a character is.
enum : uint8_t {
    kStartOther,
    kStartBlank,
    kStartLineEnd,
    kStartCr,
    kStartDigit,
    kStartWord,
    kStartTilde,   // a word, or a punctuator before a digit
    kStartPunctuator,
    kStartSlash,
    kStartString,
    kStartChar,
    kStartHash,
    kStartAt,
};

// Maps a first character to the branch ScanText takes. The tests are tried in order, and a byte
// that meets none of them, such as NUL or one above 127, stays kStartOther and becomes a NotValid
// token of one character.
struct TokenStarts {
    uint8_t start[256] = {};
    constexpr TokenStarts() {
        for (int c = 0; c < 256; ++c) {
            const char ch = static_cast<char>(c);
            uint8_t k = kStartOther;
            if (ch == ' ' || ch == '\t') k = kStartBlank;
            else if (ch == '\n') k = kStartLineEnd;
            else if (ch == '\r') k = kStartCr;
            else if (IsDigit(ch)) k = kStartDigit;
            else if (IsLetter(ch) || ch == '_') k = kStartWord;
            else if (ch == '~') k = kStartTilde;
            else if (IsPunctuatorChar(ch)) k = kStartPunctuator;
            else if (ch == '/') k = kStartSlash;
            else if (ch == '"') k = kStartString;
            else if (ch == '\'') k = kStartChar;
            else if (ch == '#') k = kStartHash;
            else if (ch == '@') k = kStartAt;
            start[c] = k;
        }
    }
    uint8_t operator[](unsigned char c) const { return start[c]; }
};

constexpr TokenStarts kStarts;

// Index of the first line feed from `i` on, or `n`.
size_t LineEndFrom(const char* t, size_t n, size_t i) {
    // The result is the index of the line feed itself, not the one behind it, so the line feed is
    // left for the next token. The test of `i` avoids a search over no bytes.
    const void* lf = i < n ? std::memchr(t + i, '\n', n - i) : nullptr;
    return lf ? static_cast<size_t>(static_cast<const char*>(lf) - t) : n;
}

// `n` style bytes of one value (tokens are mostly short: a few stores
// instead of a call).
[[gnu::always_inline]] inline void FillStyles(char* out, char value, size_t n) {
    // Must write exactly `n` bytes, as the styles of the next token or line may follow directly.
    // The middle sizes use two stores that may overlap: for n = 11 the first covers bytes 0 to 7
    // and the second 3 to 10. All bytes of the pattern are equal, so byte order does not matter.
    if (n > 16) {
        std::memset(out, value, n);
        return;
    }
    const uint64_t eight = 0x0101010101010101ULL * static_cast<uint8_t>(value);
    if (n >= 8) {
        std::memcpy(out, &eight, 8);
        std::memcpy(out + n - 8, &eight, 8);
    } else if (n >= 4) {
        const auto four = static_cast<uint32_t>(eight);
        std::memcpy(out, &four, 4);
        std::memcpy(out + n - 4, &four, 4);
    } else if (n >= 2) {
        const auto two = static_cast<uint16_t>(eight);
        std::memcpy(out, &two, 2);
        std::memcpy(out + n - 2, &two, 2);
    } else if (n == 1) {
        *out = value;
    }
}

// Only blanks before index `i` of the line.
bool OnlyBlanks(const char* t, size_t i) {
    // True for index 0, so a mark in the first column counts as standing at the line's start.
    for (size_t k = 0; k < i; ++k)
        if (t[k] != ' ' && t[k] != '\t' && t[k] != '\r' && t[k] != '\n') return false;
    return true;
}

// A number from index `i` (a digit) of a line of `n` characters, as
// SyntaxScanner::ScanNumber reads it; `i` ends behind it.
int ScanNumberIn(const char* t, size_t n, size_t& i) {
    const CharKinds& kinds = kKinds;
    // Reading past the end yields a line feed, which is a number delimiter but no digit, so a
    // number may end the line without extra tests.
    const auto at = [t, n](size_t k) { return k < n ? t[k] : '\n'; };
    const bool zero = t[i] == '0';
    ++i;
    if (at(i) == 'x' || at(i) == 'X') {
        ++i;
        // "0x" needs at least one hex digit behind it. On failure `i` stays behind what was read,
        // and scanning goes on from there: "0x1G" is NotValid for "0x1", then comes the word "G".
        if (!kinds.Is(at(i), kHexDigit)) return SyntaxScanner::NotValid;
        while (kinds.Is(at(i), kHexDigit)) ++i;
        return kinds.Is(at(i), kNumberDelimiter) ? SyntaxScanner::Hex : SyntaxScanner::NotValid;
    }
    bool dot = false;
    bool suffix = false;
    int moreDigits = 0;
    for (; i < n; ++i) {
        const char ch = t[i];
        if (kinds.Is(ch, kDigit)) {
            ++moreDigits;
        } else if (ch == '.') {
            dot = true;
        } else if (ch == 'L' || ch == 'U' || ch == 'l' || ch == 'u') {
            suffix = true;
        } else {
            break;
        }
    }
    // The order of these tests decides the class. "0.5" is a Float although it starts with 0,
    // because the dot is tested first; "017" is Octal; a lone "0" has no more digits and is an
    // Integer, as is "017L" because of its suffix.
    if (!kinds.Is(at(i), kNumberDelimiter)) return SyntaxScanner::NotValid;
    if (dot) return SyntaxScanner::Float;
    if (zero && moreDigits > 0 && !suffix) return SyntaxScanner::Octal;
    return SyntaxScanner::Integer;
}

// Type for a type word, Keyword for a keyword, Name otherwise; the words are
// looked up by length and first letter.
struct ReservedWords {
    // The constructor takes in no entry longer than this, so it has to grow if a longer word is
    // added to the tables.
    static constexpr size_t kLongest = 16;
    struct Entry {
        std::string_view word;
        int tokenClass = SyntaxScanner::Name;
    };
    // Sorted by length, then by first character, so that each group lies in one piece.
    Entry entries[std::size(kTypeWords) + std::size(kKeywords)] = {};
    // The entries of each length and first character ('@' to DEL): from `first` on, `count` of them.
    uint8_t first[kLongest + 1][64] = {};
    // Indexed like `first`. Both hold bytes, so the two word tables together must stay below 256
    // entries.
    uint8_t count[kLongest + 1][64] = {};
    // For each length and first character it notes where the group begins, then appends the
    // matching words. Length 4 with 'c' (slot 99 - 64 = 35) gets "char" from the type words and
    // "case" from the keywords, so looking up "case" takes two comparisons.
    constexpr ReservedWords() {
        size_t n = 0;
        for (size_t len = 1; len <= kLongest; ++len) {
            for (unsigned c = 64; c < 128; ++c) {
                first[len][c - 64] = static_cast<uint8_t>(n);
                const auto add = [&](std::string_view w, int tokenClass) {
                    if (w.size() != len || static_cast<unsigned char>(w[0]) != c) return;
                    entries[n++] = {w, tokenClass};
                    ++count[len][c - 64];
                };
                for (std::string_view w : kTypeWords) add(w, SyntaxScanner::Type);
                for (std::string_view w : kKeywords) add(w, SyntaxScanner::Keyword);
            }
        }
    }
};

constexpr ReservedWords kReservedWords;

// The word must not be empty, since its first character is read at once. A length or first
// character outside the table's range is a Name without a search; the test also keeps the two
// indexes in bounds.
[[gnu::always_inline]] inline int ClassOfReservedWord(std::string_view word) {
    const size_t len = word.size();
    const unsigned c = static_cast<unsigned char>(word[0]);
    if (len > ReservedWords::kLongest || c < 64 || c >= 128) return SyntaxScanner::Name;
    const size_t from = kReservedWords.first[len][c - 64];
    for (size_t k = from; k < from + kReservedWords.count[len][c - 64]; ++k) {
        const std::string_view w = kReservedWords.entries[k].word;
        // Length and first character already agree through the choice of group, so the comparison
        // starts at the second character.
        size_t i = 1;
        while (i < len && w[i] == word[i]) ++i;
        if (i == len) return kReservedWords.entries[k].tokenClass;
    }
    return SyntaxScanner::Name;
}

}  // namespace

// Searches the same table ReservedWords is built from, so ScanIdentifier and the line scan agree
// on what is a keyword.
bool IsKeyword(const String& identifier) {
    return InTable(identifier, kKeywords, sizeof kKeywords / sizeof kKeywords[0]);
}

bool IsTypeWord(const String& identifier) {
    return InTable(identifier, kTypeWords, sizeof kTypeWords / sizeof kTypeWords[0]);
}

// 0 for a class outside the table; no class has that value, so it cannot be mistaken for one.
uint8_t SyntaxScanner::StyleValueOf(int tokenClass) {
    return tokenClass >= 0 && tokenClass < ClassCount ? kStyleValues[tokenClass] : 0;
}

// Expects the value without the token start mark: callers mask the style byte with 127 first. A
// value that belongs to no class, 0 included, gives -1, which must not be used as an index.
int SyntaxScanner::ClassOfStyleValue(uint8_t value) {
    for (int c = 0; c < ClassCount; ++c)
        if (kStyleValues[c] == value) return c;
    return -1;
}

// Both walkers read a soft break as nothing: a token goes on across it.
SyntaxScanner::SyntaxScanner(SourceDocument* document)
    : document_(document), scan_(document, 0, 0, true), paint_(document, 0, 0, true) {}

// Reads and paints the token at this position. The position has to be where a token begins; from
// the middle of a string or comment the rest would be read as ordinary code.
int SyntaxScanner::StartAt(int16_t column, int32_t line) {
    scan_.SetPosition(column, line);
    return NextToken();
}

// The whole text a line at a time, with the token rules of NextToken: only
// block comments, strings and characters (after a backslash at the line end)
// go on across a line end; every other token ends at it. The lines of a
// paragraph (joined by soft breaks) are one line.
void SyntaxScanner::ScanAll() {
    LineCarry carry;
    // ScanParagraph returns the last line it covered, so its `next` is the start of the following
    // paragraph. The one `carry` has to live through the whole loop, or a block comment would end
    // with its first line.
    for (SourceLine* node = document_->GetLine(0); node; node = ScanParagraph(node, carry)->next) {
    }
}

// Colours one paragraph and returns its last line. `first` must be the paragraph's first line, and
// `carry` must come from the paragraph before it. A line that stands alone is scanned in place;
// joined lines are copied into one text, scanned together and their styles dealt out again. So
// "ret" and "urn" on two soft lines are one Keyword, marked only at the 'r' of "ret".
SourceLine* SyntaxScanner::ScanParagraph(SourceLine* first, LineCarry& carry) {
    if (!first->softWrapped || !first->next) {
        ScanLine(first, carry);
        return first;
    }
    std::string text;
    SourceLine* last = first;
    for (SourceLine* node = first; node; node = node->next) {
        text.append(node->text.Text());
        last = node;
        if (!node->softWrapped) break;
    }
    // A member rather than a local, so its memory can be used again for the next paragraph.
    lineStyles_.resize(text.size());
    ScanText(text, lineStyles_.data(), carry);
    size_t at = 0;
    // `at` moves on by each line's length, in the same order the texts were appended, so each line
    // gets the styles of its own characters.
    for (SourceLine* node = first;; node = node->next) {
        const size_t len = node->text.Len();
        if (len > 0) std::memcpy(node->text.StyleData(), lineStyles_.data() + at, len);
        at += len;
        if (node == last) break;
    }
    return last;
}

void SyntaxScanner::ScanLine(SourceLine* node, LineCarry& carry) {
    ScanText(node->text.Text(), node->text.StyleData(), carry);
}

// Splits one line, given without its line end, into tokens and writes a style for each character,
// so `out` needs room for text.size() bytes. `carry` says on entry what the line before left open
// and on return what this line leaves open. An empty line keeps a block comment open but ends a
// string or character literal.
void SyntaxScanner::ScanText(std::string_view text, char* out, LineCarry& carry) {
    enum Open { None, InComment, InString, InChar };
    const CharKinds& kinds = kKinds;
    Open open = static_cast<Open>(carry.open);
    bool star = carry.star;   // in a block comment: the character before was '*'
    {
        const char* t = text.data();
        const size_t n = text.size();
        size_t i = 0;
        if (open != None) {
            // The token from the line before goes on, without a start mark.
            uint8_t value = 0;
            if (open == InComment) {
                value = kStyleValues[Comment];
                while (i < n) {
                    const char ch = t[i++];
                    if (star && ch == '/') {
                        open = None;
                        break;
                    }
                    star = ch == '*';
                }
                star = false;   // the line end (or, once closed, unused)
            } else if (open == InString) {
                value = kStyleValues[StringLiteral];
                // Closed unless shown otherwise: only a backslash as the line's last character
                // opens it again. Two backslashes there are an escaped pair, so the string ends
                // with the line.
                open = None;    // a line end ends the string unless escaped
                while (i < n) {
                    const char ch = t[i++];
                    if (ch == '\\') {
                        if (i < n) {
                            ++i;
                            continue;
                        }
                        open = InString;
                        break;
                    }
                    if (ch == '"' || ch == '\n') break;
                }
            } else {
                value = kStyleValues[Char];
                open = None;
                while (i < n && t[i] != '\n') {
                    const char ch = t[i++];
                    if (ch == '\\') {
                        if (i < n) {
                            ++i;
                            continue;
                        }
                        open = InChar;
                        break;
                    }
                    if (ch == '\'') break;
                }
            }
            // Leaving out the mark matters to Rescan: walking back from a change in this line, it
            // passes over these characters to the line where the token really began.
            FillStyles(out, static_cast<char>(value), i);
        }
        // One token a round, from `s` up to `i`. A branch has to move `i` forward, or the loop
        // would not end; `cls` remains NotValid where a branch sets nothing else.
        while (i < n) {
            const size_t s = i;
            const char c = t[i];
            const auto at = [t, n](size_t k) { return k < n ? t[k] : '\n'; };
            int cls = NotValid;
            switch (kStarts[static_cast<unsigned char>(c)]) {
            case kStartBlank:
                cls = Whitespace;
                while (i < n && (t[i] == ' ' || t[i] == '\t')) ++i;
                if (i < n && t[i] == '\n') ++i;
                break;
            case kStartLineEnd:
                cls = Whitespace;
                ++i;
                break;
            case kStartCr:
                ConsistencyStop("CR inside a line", "SYNTAXSC", __LINE__);
                break;
            case kStartDigit:
                cls = ScanNumberIn(t, n, i);
                break;
            case kStartTilde:
                // "~1" is a punctuator and a number, while "~Name" is a single word that includes
                // the tilde.
                if (IsDigit(at(i + 1))) {
                    cls = Punctuator;
                    ++i;
                    break;
                }
                [[fallthrough]];
            case kStartWord: {
                size_t e = i + 1;
                while (e < n && kinds.Is(t[e], kWordChar)) ++e;
                // Only the word to look up is cut; `i` moves behind the full word, so its tail
                // does not become a token of its own.
                const std::string_view word(t + i, std::min(e - i, kLookupLength));
                // ClassOfWord builds a String and calls the query, which is needless work for each
                // word when no query is set.
                cls = typeQuery_.IsSet() ? ClassOfWord(word) : ClassOfReservedWord(word);
                i = e;
                break;
            }
            case kStartPunctuator:
                cls = Punctuator;
                ++i;
                break;
            case kStartSlash:
                ++i;
                if (at(i) == '*') {
                    ++i;
                    cls = Comment;
                    bool closed = false;
                    star = false;
                    while (i < n) {
                        const char ch = t[i++];
                        if (star && ch == '/') {
                            closed = true;
                            break;
                        }
                        star = ch == '*';
                    }
                    // `star` is dropped because the line end comes between: a '*' ending this line
                    // and a '/' starting the next do not close the comment.
                    if (!closed) {
                        open = InComment;
                        star = false;
                    }
                } else if (at(i) == '/') {
                    cls = Comment;
                    // Nothing is left open here, so a line comment ends with its line even after a
                    // backslash.
                    i = LineEndFrom(t, n, i);
                } else {
                    cls = Punctuator;
                }
                break;
            case kStartString:
                cls = StringLiteral;
                ++i;
                for (;;) {
                    // `open` stays None here, so a string without its closing quote does not
                    // colour the next line.
                    if (i == n) break;   // the line end ends it
                    const char ch = t[i++];
                    if (ch == '\\') {
                        if (i < n) {
                            ++i;
                            continue;
                        }
                        open = InString;
                        break;
                    }
                    if (ch == '"' || ch == '\n') break;
                }
                break;
            case kStartChar:
                cls = Char;
                ++i;
                while (i < n && t[i] != '\n') {
                    const char ch = t[i++];
                    if (ch == '\\') {
                        if (i < n) {
                            ++i;
                            continue;
                        }
                        open = InChar;
                        break;
                    }
                    if (ch == '\'') break;
                }
                break;
            case kStartHash: {
                cls = Preprocessor;
                // Has to be asked while `i` is still on the '#'. With only blanks before it the
                // rest of the line belongs to the token; behind other text, as in "a # b", the '#'
                // is a Preprocessor token by itself.
                const bool wholeLine = OnlyBlanks(t, i);
                ++i;
                if (wholeLine) i = LineEndFrom(t, n, i);
                break;
            }
            case kStartAt: {
                const bool lineStart = OnlyBlanks(t, i);
                ++i;
                // Only "@@" at the start of the line makes a Scheme line. A single '@', or one
                // behind other text, is a NotValid token of one character.
                if (lineStart && at(i) == '@') {
                    cls = Scheme;
                    i = LineEndFrom(t, n, i);
                }
                break;
            }
            default:
                ++i;
                break;
            }
            const uint8_t value = kStyleValues[cls];
            // The fill comes first and the mark second, since the fill would wipe the mark out.
            // Two equal tokens side by side can be told apart only by this mark.
            FillStyles(out + s, static_cast<char>(value), i - s);
            out[s] = static_cast<char>(value | TextIterator::TokenStartBit);
        }
    }
    carry.open = open;
    carry.star = star;
}

// Type words are settled without the query. The query's answer comes before the keyword table, so
// a keyword it accepts is a Type; ScanIdentifier keeps the same order.
int SyntaxScanner::ClassOfWord(std::string_view word) {
    const int known = ClassOfReservedWord(word);
    if (known == Type) return Type;
    if (typeQuery_.IsSet()) {
        String text(word);
        if (typeQuery_.Call(&text) != 0) return Type;
    }
    return known;
}

// Reads the token at `scan_`, paints it and returns its class; at the end of the document it
// returns End and paints nothing. The rules are those of ScanText, but line ends are seen here as
// line feeds, so a comment or an escaped string simply runs on into the next line and needs no
// carry.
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
        // A copy looks ahead, so `scan_` stays on the tilde for whichever branch takes it.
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
            // A string that was not closed takes the line feed into its token. The character
            // literal below tests before it takes, and leaves the line feed to a Whitespace token.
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
        // Must be asked before Take moves `scan_` past the '#', which would itself count as
        // something other than a blank.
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

// The counterpart of ScanNumberIn, with the same order of tests. The end of the document counts as
// a delimiter, so each look at the next character is preceded by AtEnd.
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
    // Taken without a test: the caller has already checked it, and it may be a '~', which the loop
    // below would not accept.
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

// Colours from `tokenStart_` to where `scan_` now stands, so it fits only directly after NextToken
// has read a token. The first character gets the mark, the others the plain value.
void SyntaxScanner::Paint(int tokenClass) {
    const uint8_t value = StyleValueOf(tokenClass);
    paint_.SetPosition(tokenStart_);
    paint_.FillStyles(static_cast<uint8_t>(value | TextIterator::TokenStartBit), value, AtEnd(), scan_.Position());
}

// Colours anew after a change at `changed`. It goes back to the start of the token before the
// change and reads tokens until one begins where an old token began, from where the old colours
// still hold. `first` and `last` come in as the widest range to redraw and are narrowed to what
// may look different.
void SyntaxScanner::Rescan(TextPosition changed, TextPosition& first, TextPosition& last) {
    TextIterator it(document_, changed.column, changed.line, true);
    changed = it.Position();   // a soft line's end is the next line's start
    // A "#" or "@@" is coloured by what stands before it on its line (a soft
    // line goes on in the next one): the rescan does not stop on the changed
    // line, nor, after a change at a line's end (where a line break goes in),
    // on the line after it.
    const int32_t lastLine = document_->GetLineCount() - 1;
    const bool atLineEnd = changed.column >= document_->GetLine(changed.line)->text.Len();
    int32_t changedLineEnd = changed.line;
    for (int lines = 0; lines < (atLineEnd ? 2 : 1) && changedLineEnd < lastLine; ++lines) {
        if (lines > 0) ++changedLineEnd;
        while (changedLineEnd < lastLine && document_->GetLine(changedLineEnd)->softWrapped) ++changedLineEnd;
    }
    // One character back, because the change may join the token before it: a "t" typed behind "in"
    // makes a type word of the whole.
    if (!(changed == TextPosition(0, 0))) it.Previous();
    if (!it.IsValid()) it.SetPosition(0, 0);
    // The old colour before the change, read now because StartAt below paints over it.
    const uint8_t s = it.GetStyle() & 127;
    // Back to the mark that begins this token, which may be many lines up in a block comment.
    // Marks on line ends do not count, and the document's beginning stops the search.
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
    // If the token has kept its class, the part before the change looks as it did, so redrawing
    // can begin at the change itself.
    if (c != Whitespace && c != End && s == StyleValueOf(c)) {
        first = changed;
        sameKind = true;
    }
    if (c != End) {
        // Nor does it stop before a "#" or "@" of the same paragraph whose
        // colour no longer fits (one checked paragraph at a time).
        TextPosition stale;
        int32_t checkedTo = -1;   // the last line of a paragraph with none left
        for (;;) {
            if (AtEnd()) break;
            // Nothing from here on has been painted yet, so this is still the style from before
            // the change. A start mark in it means that the old and the new division into tokens
            // meet here.
            const uint8_t old = scan_.GetStyle();
            const TextPosition at = scan_.Position();
            const bool changedLine = at.line <= changedLineEnd;
            if ((old & TextIterator::TokenStartBit) && !(old & TextIterator::LineEndBit) && !changedLine) {
                // Looks for a mark only when none is known at or behind this position and the
                // paragraph has not already been found free of them; otherwise each token would
                // search the rest of its paragraph again.
                if (at.line > checkedTo && !(stale.IsSet() && !(stale < at))) {
                    stale = StaleMarkFrom(at);
                    if (!stale.IsSet()) checkedTo = document_->ParagraphEnd(at.line) - 1;
                }
                // A mark that no longer fits lies here or further on, so reading continues until
                // its token has been painted.
                const bool held = stale.IsSet() && !(stale < at);
                if (!held) {
                    // Meeting an old token start is normally enough. But if the style before the
                    // change was 2 and the token there did not keep its class, reading goes on for
                    // as long as the old style at such a start has bit 2 set. This tests the bit,
                    // not the value: 3 or 6 also pass.
                    if (s != 2 || sameKind) break;
                    if (!(old & 2)) break;
                }
            }
            if (NextToken() == End) break;
        }
    }
    const TextPosition end = AtEnd() ? document_->GetEndPosition() : scan_.Position();
    if (end < last) last = end;
}

// Finds the first '#' or '@' from `from` to the end of the paragraph whose colour disagrees with
// what now stands before it; the position is unset when there is none. Only characters that begin
// a token count, so a '#' inside a string is passed over.
TextPosition SyntaxScanner::StaleMarkFrom(TextPosition from) {
    TextIterator it(document_, from.column, from.line, true);
    for (; it.IsValid() && it.Current() != '\n'; it.Next()) {
        const char c = it.Current();
        const uint8_t style = it.GetStyle();
        if ((c != '#' && c != '@') || !(style & TextIterator::TokenStartBit)) continue;
        TextIterator next = it;
        next.Next();
        const bool more = next.IsValid() && next.Current() != '\n';
        const bool blanks = it.OnlyBlanksBefore();
        bool fits;
        if (c == '#') {
            // A "#" with only blanks before it colours the rest of the line.
            fits = !more || (next.GetStyle() == (style & 127)) == blanks;
        } else {
            // Scheme colour must be there exactly when "@@" follows nothing but blanks. The second
            // '@' of such a pair has no mark and is not tested itself.
            fits = ((style & 127) == StyleValueOf(Scheme)) == (blanks && more && next.Current() == '@');
        }
        if (!fits) return it.Position();
    }
    return TextPosition();
}

// Gathers the coloured pieces of the lines from `firstLine` up to but not including `endLine`, one
// list per token class, with columns and lines counted from the window's corner. A reversed range
// or a negative first line gives an empty set, and lines past the document's end are left out.
std::unique_ptr<StyleRunSet> SourceDocument::CollectStyleRuns(int16_t leftColumn, int32_t firstLine,
                                                              int16_t rightColumn, int32_t endLine) {
    auto set = std::make_unique<StyleRunSet>();
    if (endLine < firstLine || rightColumn < leftColumn || firstLine < 0) return set;
    const int width = rightColumn - leftColumn;
    for (int32_t line = firstLine; line < endLine && line < lineCount_; ++line) {
        const String display = GetDisplayText(line, leftColumn, static_cast<uint16_t>(width + 1));
        if (display.IsEmpty()) continue;
        const SourceLine* node = GetLine(line);
        const std::string_view text = node->text.Text();
        const std::string_view styles = node->text.Styles();
        const size_t len = node->text.Len();
        // The runs come in the line's order: their display columns are
        // counted on from the last one's.
        size_t known = 0;
        int knownColumn = 0;
        // Turns an index in the line into a display column. With a tab size of 4, the "b" in "a",
        // tab, "b" is at column 4: the "a" takes one column and the tab the remaining three. It
        // only counts forward, so it must be called with indexes that do not decrease.
        auto columnOf = [&](size_t index) {
            for (; known < index; ++known) knownColumn += text[known] == '\t' ? tabSize_ - knownColumn % tabSize_ : 1;
            return knownColumn;
        };
        size_t col = 0;
        while (col < len) {
            const uint8_t value = static_cast<uint8_t>(styles[col]) & 127;
            // Value 0 is no class and value 1 is class 0, for which there is no list: the lists
            // begin with class 1.
            if (value == 0 || value == 1) {
                ++col;
                continue;
            }
            // The following styles are compared with their mark still on, so the start of the next
            // token ends the run even in the same class: "((" gives two runs.
            size_t end = col + 1;
            while (end < len && static_cast<uint8_t>(styles[end]) == value) ++end;
            const int from = columnOf(col);
            // Past the right edge nothing more is shown.
            if (from > rightColumn) break;
            const int to = columnOf(end);
            const int cls = SyntaxScanner::ClassOfStyleValue(value);
            // Clips the run to the window: with leftColumn 10 and rightColumn 50, a token over
            // columns 8 to 13 becomes 0 to 3. The test of `cls` also keeps the index below from
            // going negative for a value without a class.
            if (from <= rightColumn && to >= leftColumn && cls >= 1) {
                const int relStart = std::max(from - leftColumn, 0);
                const int relEnd = std::min(to - leftColumn, width);
                StyleRun run;
                run.column = static_cast<int16_t>(relStart);
                run.line = line - firstLine;
                // A run that only touches the window's edge has no characters to show; it is still
                // added, without text.
                if (relEnd > relStart)
                    run.text = display.Copy(static_cast<uint16_t>(relStart), static_cast<uint16_t>(relEnd - relStart));
                set->lists[cls - 1].push_back(std::move(run));
            }
            col = end;
        }
    }
    return set;
}
