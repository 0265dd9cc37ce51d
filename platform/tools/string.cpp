/*
 * Implements a byte string in Windows-1252 with 16-bit positions and a length limit. Construction
 * from text, appending, inserting and replacing silently drop whatever goes beyond MaxLen, either
 * by measuring the room first or by calling Clamp afterwards. Searches report a miss as NotFound.
 * Text crosses to and from UTF-8 one character at a time, through the same table in both
 * directions.
 */
#include "platform/tools/string.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace {

// Unicode of the Windows-1252 bytes 0x80-0x9F; the undefined ones keep their C1 code point.
constexpr char16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The ranges choose one to four bytes, each after the first carrying six bits. 0x20AC takes three:
// E2 82 AC.
void AppendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// One UTF-8 sequence at `pos`; advances `pos` past it when it is well formed.
bool DecodeUtf8At(std::string_view s, size_t& pos, char32_t& out) {
    // The caller must make sure that pos is inside the text.
    const auto b0 = static_cast<unsigned char>(s[pos++]);
    if (b0 < 0x80) {
        out = b0;
        return true;
    }
    int extra;
    // The smallest value that needs this many bytes; anything lower is an overlong form.
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) { extra = 1; out = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; out = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; out = b0 & 0x07; min = 0x10000; }
    else return false;
    for (int i = 0; i < extra; ++i) {
        if (pos >= s.size()) return false;
        const auto b = static_cast<unsigned char>(s[pos]);
        // The offending byte is not consumed, as it may start the next character.
        if ((b & 0xC0) != 0x80) return false;
        out = (out << 6) | (b & 0x3F);
        ++pos;
    }
    // Refuses overlong forms (C0 80 decodes to 0, below 0x80), values past the Unicode range and
    // surrogates.
    return out >= min && out <= 0x10FFFF && !(out >= 0xD800 && out <= 0xDFFF);
}

// As DecodeUtf8At, but a malformed sequence consumes only its first byte, so that
// the bytes after it are decoded on their own.
bool DecodeUtf8(std::string_view s, size_t& pos, char32_t& out) {
    const size_t start = pos;
    if (DecodeUtf8At(s, pos, out)) return true;
    pos = start + 1;
    return false;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::ostream& operator<<(std::ostream& os, const String& s) {
    return os << s.View();
}

char32_t Cp1252ToUnicode(unsigned char c) {
    if (c >= 0x80 && c < 0xA0) return kHighTable[c - 0x80];
    return c;
}

// Inverse of Cp1252ToUnicode: every byte survives the round trip. 0x20AC gives 0x80, while 0x0080
// is in neither range nor table and gives -1.
int UnicodeToCp1252(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
    for (int i = 0; i < 32; ++i) {
        if (kHighTable[i] == u) return 0x80 + i;
    }
    return -1;
}

String::String(const char* text) {
    // strnlen stops at the limit, so an overlong text is not scanned to its end. Null gives an
    // empty string.
    if (text) data_.assign(text, strnlen(text, MaxLen));
}

// Takes len bytes as they are, embedded NULs included, up to the limit.
String::String(const char* text, size_t len) {
    if (text) data_.assign(text, std::min<size_t>(len, MaxLen));
}

String::String(std::string_view text) : data_(text.substr(0, MaxLen)) {}

String::String(char c) : data_(1, c) {}

String::String(long number) : data_(std::to_string(number)) {}

String::String(unsigned long number) : data_(std::to_string(number)) {}

void String::Clamp() {
    if (data_.size() > MaxLen) data_.resize(MaxLen);
}

// A position past the end is ignored; the string does not grow.
void String::SetChar(uint16_t pos, char c) {
    if (pos < data_.size()) data_[pos] = c;
}

String& String::operator=(const char* text) {
    data_.clear();
    if (text) data_.assign(text, strnlen(text, MaxLen));
    return *this;
}

String& String::operator+=(const String& other) {
    return Append(other.data_.data(), other.data_.size());
}

String& String::operator+=(const char* text) {
    if (text) Append(text, strnlen(text, MaxLen));
    return *this;
}

String& String::operator+=(char c) {
    if (data_.size() < MaxLen) data_ += c;
    return *this;
}

String& String::Append(const char* text, size_t len) {
    if (!text) return *this;
    // Only what still fits is appended; the rest of the text is lost without notice.
    const size_t room = MaxLen - data_.size();
    data_.append(text, std::min(len, room));
    return *this;
}

String String::Copy(uint16_t pos, uint16_t count) const {
    // substr would throw for a position beyond the end; a count that is too large it trims itself.
    if (pos >= data_.size()) return String();
    return String(std::string_view(data_).substr(pos, count));
}

String& String::Insert(const String& text, uint16_t pos) {
    // A position past the end means appending. When the result is too long, Clamp cuts the old
    // tail, not the inserted text, unless that itself reaches the limit.
    const size_t at = std::min<size_t>(pos, data_.size());
    data_.insert(at, text.data_);
    Clamp();
    return *this;
}

String& String::Insert(char c, uint16_t pos) {
    const size_t at = std::min<size_t>(pos, data_.size());
    data_.insert(at, 1, c);
    Clamp();
    return *this;
}

String& String::Erase(uint16_t pos, uint16_t count) {
    // The test keeps std::string::erase from throwing; an excessive count simply erases to the
    // end.
    if (pos < data_.size()) data_.erase(pos, count);
    return *this;
}

String& String::Fill(uint16_t count, char c) {
    data_.assign(count, c);
    return *this;
}

String& String::EraseLeadingChars(char c) {
    const size_t first = data_.find_first_not_of(c);
    // npos means that the string holds nothing but c, so all of it goes.
    data_.erase(0, first == std::string::npos ? data_.size() : first);
    return *this;
}

String& String::EraseTrailingChars(char c) {
    const size_t last = data_.find_last_not_of(c);
    data_.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

String& String::EraseAllChars(char c) {
    data_.erase(std::remove(data_.begin(), data_.end(), c), data_.end());
    return *this;
}

uint16_t String::Search(const String& text, uint16_t from) const {
    // std::string::find would match an empty text at once; here it counts as not found, so
    // SearchAndReplace leaves the string alone too.
    if (text.data_.empty()) return NotFound;
    const size_t at = data_.find(text.data_, from);
    return at == std::string::npos ? NotFound : static_cast<uint16_t>(at);
}

uint16_t String::Search(char c, uint16_t from) const {
    const size_t at = data_.find(c, from);
    return at == std::string::npos ? NotFound : static_cast<uint16_t>(at);
}

// Replaces the first match at or after from and returns its position. To go on, a caller must
// continue behind the inserted text, or a replacement containing the search text is found again.
uint16_t String::SearchAndReplace(const String& what, const String& with, uint16_t from) {
    const uint16_t at = Search(what, from);
    if (at == NotFound) return NotFound;
    data_.replace(at, what.data_.size(), with.data_);
    Clamp();
    return at;
}

uint16_t String::SearchAndReplaceAll(const String& what, const String& with) {
    // An empty search text would match without moving pos forward, and the loop would not end.
    if (what.data_.empty()) return 0;
    std::string out;
    uint16_t count = 0;
    size_t pos = 0;
    for (;;) {
        const size_t at = data_.find(what.data_, pos);
        if (at == std::string::npos) break;
        out.append(data_, pos, at - pos);
        out += with.data_;
        // Continues in the original text behind the match, so replacements are not searched again:
        // "aa" to "a" turns "aaa" into "aa" with a count of 1.
        pos = at + what.data_.size();
        ++count;
    }
    if (count == 0) return 0;
    out.append(data_, pos, std::string::npos);
    data_ = std::move(out);
    Clamp();
    return count;
}

char String::UpperChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 0x20);
    // The accented letters lie 0x20 apart; 0xF7 is the division sign and has no capital.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 0x20);
    switch (u) {
    // These three pairs lie 0x10 apart, and 0xFF has its capital at 0x9F, away from the other
    // accented letters.
    case 0x9A: case 0x9C: case 0x9E: return static_cast<char>(u - 0x10);
    case 0xFF: return static_cast<char>(0x9F);
    default: return c;
    }
}

char String::LowerChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 0x20);
    // 0xD7 is the multiplication sign. 0xDF lies outside the range and stays unchanged in both
    // directions.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 0x20);
    switch (u) {
    case 0x8A: case 0x8C: case 0x8E: return static_cast<char>(u + 0x10);
    case 0x9F: return static_cast<char>(0xFF);
    default: return c;
    }
}

String& String::ToUpper() {
    for (char& c : data_) c = UpperChar(c);
    return *this;
}

String& String::ToLower() {
    for (char& c : data_) c = LowerChar(c);
    return *this;
}

// CR LF, a lone CR and a lone LF each count as one line end, so mixed input becomes uniform:
// "a\r\nb\rc\n" to LF gives "a\nb\nc\n". LF followed by CR counts as two.
String& String::ConvertLineEnd(LineEnd end) {
    const char* nl = end == LineEnd::CRLF ? "\r\n" : end == LineEnd::LF ? "\n" : "\r";
    std::string out;
    out.reserve(data_.size());
    for (size_t i = 0; i < data_.size(); ++i) {
        const char c = data_[i];
        if (c == '\r') {
            if (i + 1 < data_.size() && data_[i + 1] == '\n') ++i;
            out += nl;
        } else if (c == '\n') {
            out += nl;
        } else {
            out += c;
        }
    }
    data_ = std::move(out);
    // Conversion to CRLF can lengthen the text past the limit.
    Clamp();
    return *this;
}

// Skips blanks, takes one optional sign and reads digits up to the first other character: "
// -12abc" gives -12, and a text without digits gives 0.
int32_t String::ToLong() const {
    size_t i = 0;
    while (i < data_.size() && IsBlank(data_[i])) ++i;
    bool negative = false;
    if (i < data_.size() && (data_[i] == '+' || data_[i] == '-')) {
        negative = data_[i] == '-';
        ++i;
    }
    uint32_t value = 0;   // unsigned, so that overflow wraps without undefined behaviour
    for (; i < data_.size() && data_[i] >= '0' && data_[i] <= '9'; ++i) {
        value = value * 10u + static_cast<uint32_t>(data_[i] - '0');
    }
    // Negation modulo 2^32, which the cast turns into the signed value. Overflow wraps the same
    // way: "4294967297" gives 1.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

bool String::IsNumeric() const {
    // An empty string passes, whereas a sign or a blank does not.
    return std::all_of(data_.begin(), data_.end(), [](char c) { return c >= '0' && c <= '9'; });
}

uint16_t String::GetTokenCount(char sep) const {
    if (data_.empty()) return 0;
    // Separators plus one, so a trailing separator adds an empty token: "a;b;" has three.
    return static_cast<uint16_t>(std::count(data_.begin(), data_.end(), sep) + 1);
}

// Steps over index separators and returns the text up to the next one: in "a;b;c", index 1 starts
// at 2 and ends at 3, giving "b". A missing token and an empty one both come back empty;
// GetTokenCount tells them apart.
String String::GetToken(uint16_t index, char sep) const {
    size_t start = 0;
    for (uint16_t i = 0; i < index; ++i) {
        const size_t at = data_.find(sep, start);
        if (at == std::string::npos) return String();
        start = at + 1;
    }
    if (start > data_.size()) return String();
    const size_t end = data_.find(sep, start);
    return String(std::string_view(data_).substr(start, end == std::string::npos ? std::string::npos : end - start));
}

int String::Compare(const String& other) const {
    const int r = data_.compare(other.data_);   // char_traits<char> compares as unsigned bytes
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// Compares the capitals byte by byte, so accented letters sort by code, not alphabetically. When
// one text begins the other, the shorter comes first.
int String::CompareIgnoreCase(const String& other) const {
    const size_t n = std::min(data_.size(), other.data_.size());
    for (size_t i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(UpperChar(data_[i]));
        const auto b = static_cast<unsigned char>(UpperChar(other.data_[i]));
        if (a != b) return a < b ? -1 : 1;
    }
    if (data_.size() == other.data_.size()) return 0;
    return data_.size() < other.data_.size() ? -1 : 1;
}

std::string String::ToUtf8() const {
    std::string out;
    // Only a starting size: a character above 0x7F takes two or three bytes.
    out.reserve(data_.size());
    for (char c : data_) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

String String::FromUtf8(std::string_view utf8) {
    String s;
    size_t pos = 0;
    // The limit counts resulting characters, not UTF-8 bytes; the three bytes of 0x20AC use one
    // place.
    while (pos < utf8.size() && s.data_.size() < MaxLen) {
        char32_t u = 0;
        if (!DecodeUtf8(utf8, pos, u)) {
            s.data_ += '?';
            continue;
        }
        const int b = UnicodeToCp1252(u);
        // A character without a Windows-1252 byte becomes a question mark, as a malformed byte
        // does above.
        s.data_ += b < 0 ? '?' : static_cast<char>(b);
    }
    return s;
}
