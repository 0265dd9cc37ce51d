// 8-bit text of at most 65535 characters (Windows-1252 bytes).
#pragma once

#include <cstdint>
#include <compare>
#include <string>
#include <string_view>
#include <functional>
#include <iosfwd>

enum class LineEnd { CRLF, LF, CR };

class String {
public:
    static constexpr uint16_t MaxLen = 0xFFFF;
    static constexpr uint16_t NotFound = 0xFFFF;   // result of Search when absent

    String() = default;
    String(const char* text);                       // NUL-terminated; nullptr gives ""
    String(const char* text, size_t len);
    String(std::string_view text);
    String(const std::string& text) : String(std::string_view(text)) {}
    explicit String(char c);
    explicit String(long number);                  // decimal
    explicit String(int number) : String(static_cast<long>(number)) {}
    explicit String(unsigned long number);
    explicit String(unsigned number) : String(static_cast<unsigned long>(number)) {}

    uint16_t Len() const { return static_cast<uint16_t>(data_.size()); }
    bool IsEmpty() const { return data_.empty(); }
    const char* GetStr() const { return data_.c_str(); }
    std::string_view View() const { return data_; }
    const std::string& Std() const { return data_; }

    char GetChar(uint16_t pos) const { return pos < data_.size() ? data_[pos] : '\0'; }
    void SetChar(uint16_t pos, char c);

    String& operator=(const char* text);
    String& operator+=(const String& other);
    String& operator+=(const char* text);
    String& operator+=(char c);
    String& Append(const char* text, size_t len);

    // Pieces; positions past the end are clamped.
    String Copy(uint16_t pos, uint16_t count = MaxLen) const;
    String& Insert(const String& text, uint16_t pos);
    String& Insert(char c, uint16_t pos);
    String& Erase(uint16_t pos = 0, uint16_t count = MaxLen);
    String& Cut(uint16_t pos, uint16_t count = MaxLen) { return Erase(pos, count); }
    String& Fill(uint16_t count, char c);          // the text becomes `count` copies of `c`
    String& EraseLeadingChars(char c = ' ');
    String& EraseTrailingChars(char c = ' ');
    String& EraseAllChars(char c = ' ');

    // First occurrence at or after `from`, or NotFound (also for an empty `text`).
    uint16_t Search(const String& text, uint16_t from = 0) const;
    uint16_t Search(char c, uint16_t from = 0) const;
    // Replaces the first occurrence at or after `from`; returns its position or NotFound.
    uint16_t SearchAndReplace(const String& what, const String& with, uint16_t from = 0);
    // Replaces every non-overlapping occurrence, left to right; returns the count.
    uint16_t SearchAndReplaceAll(const String& what, const String& with);

    // ASCII and Latin-1 letters (0xC0-0xDE <-> 0xE0-0xFE without 0xD7/0xF7) and the
    // Windows-1252 pairs 0x8A/0x9A, 0x8C/0x9C, 0x8E/0x9E, 0x9F/0xFF; the length is kept.
    String& ToUpper();
    String& ToLower();
    String Upper() const { String s(*this); return s.ToUpper(); }
    String Lower() const { String s(*this); return s.ToLower(); }
    static char UpperChar(char c);
    static char LowerChar(char c);

    // Every CR LF and every lone CR or LF becomes `end`.
    String& ConvertLineEnd(LineEnd end = LineEnd::LF);

    // Leading blanks and tabs, optional sign, digits up to the first non-digit;
    // no digits gives 0; 32-bit result that wraps on overflow.
    int32_t ToLong() const;
    int32_t ToInt() const { return ToLong(); }
    // True when every character is a decimal digit (also for "").
    bool IsNumeric() const;

    // Separators + 1 pieces ("" has 0); piece i, "" past the end.
    uint16_t GetTokenCount(char sep = ';') const;
    String GetToken(uint16_t index, char sep = ';') const;

    // Byte order; the case-insensitive form folds as ToUpper does.
    int Compare(const String& other) const;
    int CompareIgnoreCase(const String& other) const;
    bool EqualsIgnoreCase(const String& other) const { return CompareIgnoreCase(other) == 0; }

    friend bool operator==(const String& a, const String& b) { return a.data_ == b.data_; }
    friend bool operator==(const String& a, const char* b) { return a.data_ == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const String& a, const String& b) { return a.Compare(b) <=> 0; }
    friend String operator+(const String& a, const String& b) { String s(a); s += b; return s; }
    friend String operator+(const String& a, const char* b) { String s(a); s += b; return s; }
    friend String operator+(const char* a, const String& b) { String s(a); s += b; return s; }
    friend String operator+(const String& a, char b) { String s(a); s += b; return s; }

    // Windows-1252 <-> UTF-8, for the boundary to Qt and the terminal. The five
    // bytes Windows-1252 leaves undefined travel as U+0081, U+008D, U+008F,
    // U+0090, U+009D so that every byte survives the round trip.
    std::string ToUtf8() const;
    // Unmappable characters and malformed UTF-8 sequences become '?'; the result is
    // truncated at MaxLen characters.
    static String FromUtf8(std::string_view utf8);

private:
    void Clamp();
    std::string data_;
};

// Writes the bytes as they are (test output, diagnostics).
std::ostream& operator<<(std::ostream& os, const String& s);

template <> struct std::hash<String> {
    size_t operator()(const String& s) const noexcept { return std::hash<std::string>()(s.Std()); }
};

// Windows-1252 byte <-> Unicode code point.
char32_t Cp1252ToUnicode(unsigned char c);
// The byte for a code point, or -1 when Windows-1252 has none.
int UnicodeToCp1252(char32_t u);
