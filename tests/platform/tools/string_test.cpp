/*
 * Pins down the edge cases of a byte string with 16-bit positions: number parsing, case folding,
 * line ends, searching, editing, tokens and conversion between code page 1252 and UTF-8. Several
 * tests run a table of inputs and expected results through one loop. The value 65535 plays two
 * parts, the greatest length and the "not found" result, which works because the last valid
 * position is 65534.
 */
#include "platform/tools/string.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Parsing skips leading blanks, takes one optional sign and stops at the first non-digit; without
// digits the result is 0. Overflow keeps the low 32 bits: 4294967297 is 2^32 + 1 and gives 1.
TEST(StringTest, ToLongCases) {
    struct Case { const char* text; int32_t value; };
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {"  ", 0},
        {"42", 42},
        {"   42", 42},
        {"\t 7", 7},
        {"-17", -17},
        {"+17", 17},
        {"  -0012x9", -12},
        {"12 34", 12},
        {"- 5", 0},               // blanks only before the sign
        {"x12", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MIN},   // wraps
        {"4294967297", 1},           // wraps modulo 2^32
        {"99999999999999999999", static_cast<int32_t>(1661992959u)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(String(c.text).ToLong(), c.value) << '"' << c.text << '"';
    }
}

TEST(StringTest, NumbersToText) {
    EXPECT_EQ(String(0), "0");
    EXPECT_EQ(String(-123), "-123");
    // The width of long differs between platforms, so the expected text is computed instead of
    // written out.
    EXPECT_EQ(String(LONG_MIN).Std(), std::to_string(LONG_MIN));
    EXPECT_EQ(String(4000000000ul), "4000000000");
}

TEST(StringTest, IsNumeric) {
    // Empty text counts as numeric, so a caller that needs at least one digit has to test the
    // length too.
    EXPECT_TRUE(String("").IsNumeric());
    EXPECT_TRUE(String("0123456789").IsNumeric());
    EXPECT_FALSE(String("-1").IsNumeric());
    EXPECT_FALSE(String(" 1").IsNumeric());
    EXPECT_FALSE(String("1 ").IsNumeric());
    EXPECT_FALSE(String("1a").IsNumeric());
    EXPECT_FALSE(String("\xB9").IsNumeric());   // superscript one is no decimal digit
}

TEST(StringTest, CaseConversionKeepsLengthAndCoversLatin1) {
    // Every byte: upper and lower keep the length, and the pairs map onto each other.
    std::string all;
    // Starting at 1 leaves out NUL and gives 255 bytes; the loop over single characters below
    // covers 0 as well.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    String s(all);
    ASSERT_EQ(s.Len(), 255);
    EXPECT_EQ(s.Upper().Len(), 255);
    EXPECT_EQ(s.Lower().Len(), 255);

    EXPECT_EQ(String("abcXYZ 09").Upper(), "ABCXYZ 09");
    EXPECT_EQ(String("abcXYZ 09").Lower(), "abcxyz 09");
    // The literals are split after the escape because a hex escape takes every hex digit that
    // follows: "\xFCck" would swallow the c.
    EXPECT_EQ(String("zur\xFC" "ck gro\xDF").Upper(), "ZUR\xDC" "CK GRO\xDF");   // sharp s stays
    EXPECT_EQ(String("\xC0\xC9\xD6\xDE").Lower(), "\xE0\xE9\xF6\xFE");
    EXPECT_EQ(String("\xD7\xF7").Upper(), "\xD7\xF7");    // multiplication and division signs
    EXPECT_EQ(String("\xD7\xF7").Lower(), "\xD7\xF7");
    // These pairs are not 0x20 apart as in ASCII: 0x9A goes to 0x8A, and 0xFF goes to 0x9F. A
    // fixed offset would fail here.
    EXPECT_EQ(String("\x9A\x9C\x9E\xFF").Upper(), "\x8A\x8C\x8E\x9F");
    EXPECT_EQ(String("\x8A\x8C\x8E\x9F").Lower(), "\x9A\x9C\x9E\xFF");
    EXPECT_EQ(String("\xB5\xAA\xBA").Upper(), "\xB5\xAA\xBA");   // no upper case in the set

    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const char up = String::UpperChar(c);
        const char low = String::LowerChar(c);
        // Bytes without a partner come back unchanged and are skipped; for the others the way back
        // must lead to the same byte, so no two letters may share a partner.
        if (up != c) {
            EXPECT_EQ(String::LowerChar(up), c) << b;
        }
        if (low != c) {
            EXPECT_EQ(String::UpperChar(low), c) << b;
        }
    }
}

TEST(StringTest, CompareIgnoreCaseFoldsLatin1) {
    EXPECT_EQ(String("\xC4pfel").CompareIgnoreCase("\xE4PFEL"), 0);
    EXPECT_TRUE(String("abc").EqualsIgnoreCase("ABC"));
    EXPECT_LT(String("abc").CompareIgnoreCase("ABD"), 0);
    // When one text is a prefix of the other, the shorter one sorts first.
    EXPECT_LT(String("ab").CompareIgnoreCase("ABC"), 0);
    EXPECT_GT(String("abc").CompareIgnoreCase("AB"), 0);
    // Byte order is unsigned: a high byte sorts after ASCII.
    EXPECT_LT(String("z").Compare("\xE4"), 0);
    EXPECT_LT(String("z"), String("\xE4"));
}

TEST(StringTest, ConvertLineEnd) {
    struct Case { std::string in; LineEnd end; std::string out; };
    const Case cases[] = {
        {"a\r\nb\rc\nd", LineEnd::LF, "a\nb\nc\nd"},
        {"a\r\nb\rc\nd", LineEnd::CRLF, "a\r\nb\r\nc\r\nd"},
        {"a\r\nb\rc\nd", LineEnd::CR, "a\rb\rc\rd"},
        {"\r\r\n\n", LineEnd::LF, "\n\n\n"},        // CR, CR LF, LF: three line ends
        {"\n\r", LineEnd::LF, "\n\n"},              // LF CR is two line ends
        {"end\r", LineEnd::CRLF, "end\r\n"},
        {"", LineEnd::LF, ""},
        {"no line end", LineEnd::CRLF, "no line end"},
    };
    for (const auto& c : cases) {
        String s(c.in);
        // Converts in place; the returned value is used only further down.
        s.ConvertLineEnd(c.end);
        EXPECT_EQ(s.Std(), c.out);
    }
    String plain("a\r\nb");
    EXPECT_EQ(plain.ConvertLineEnd(), "a\nb");   // LF is the default
}

TEST(StringTest, SearchAndNotFound) {
    const String s("one two one");
    EXPECT_EQ(String::NotFound, 65535);
    EXPECT_EQ(s.Search("one"), 0);
    // The start position is included in the search: from 1 the next match is at 8, while from 9
    // that match is already behind.
    EXPECT_EQ(s.Search("one", 1), 8);
    EXPECT_EQ(s.Search("three"), 65535);
    EXPECT_EQ(s.Search("one", 9), 65535);
    EXPECT_EQ(s.Search("one", 60000), 65535);
    // An empty pattern is never found, not even at position 0.
    EXPECT_EQ(s.Search(""), 65535);
    EXPECT_EQ(s.Search('t'), 4);
    EXPECT_EQ(s.Search('t', 5), 65535);
    EXPECT_EQ(String().Search("a"), 65535);

    // A match at the last possible position of a full-length string is still a position.
    String full;
    // The b goes to index 65534, one below NotFound, so the two results cannot be confused.
    full.Fill(String::MaxLen, 'a');
    full.SetChar(String::MaxLen - 1, 'b');
    EXPECT_EQ(full.Search('b'), String::MaxLen - 1);
}

TEST(StringTest, ReplaceFirstAndAll) {
    String s("aXbXc");
    EXPECT_EQ(s.SearchAndReplace("X", "--"), 1);
    EXPECT_EQ(s, "a--bXc");
    // The text is now "a--bXc" with its X at 4, so a search from 5 misses it and nothing is
    // replaced.
    EXPECT_EQ(s.SearchAndReplace("X", "", 5), String::NotFound);

    String t("aaaa");
    // Matches are taken at 0 and 2, each becoming one a, hence two replacements and "aa".
    EXPECT_EQ(t.SearchAndReplaceAll("aa", "a"), 2);   // non-overlapping, no rescanning
    EXPECT_EQ(t, "aa");
    String u("x");
    EXPECT_EQ(u.SearchAndReplaceAll("x", "xx"), 1);   // replacement is not searched again
    EXPECT_EQ(u, "xx");
    // An empty pattern counts as no match; it must neither loop forever nor insert anything.
    EXPECT_EQ(u.SearchAndReplaceAll("", "y"), 0);
    EXPECT_EQ(u, "xx");
}

TEST(StringTest, TruncatesAtMaxLen) {
    String s;
    s.Fill(65530, 'a');
    // 65530 + 10 would be 65540, so only the first five digits fit and '4' becomes the last byte,
    // at 65534.
    s += "0123456789";
    EXPECT_EQ(s.Len(), 65535);
    EXPECT_EQ(s.Copy(65530), "01234");

    s += 'x';
    s += String("more");
    EXPECT_EQ(s.Len(), 65535);
    EXPECT_EQ(s.GetChar(65534), '4');

    String i;
    i.Fill(65535, 'a');
    // Inserting into a full text pushes the last two bytes out; the new text at the front is kept.
    i.Insert("BC", 0);
    EXPECT_EQ(i.Len(), 65535);
    EXPECT_EQ(i.Copy(0, 3), "BCa");
    i.Insert('Z', 65535);   // appending to a full text changes nothing
    EXPECT_EQ(i.GetChar(65534), 'a');

    // Cut down to 16 bits, 70000 would become 4464. Expecting 65535 on each way in shows that the
    // length is clamped and does not wrap.
    std::string big(70000, 'q');
    EXPECT_EQ(String(big).Len(), 65535);
    EXPECT_EQ(String(big.c_str()).Len(), 65535);
    EXPECT_EQ(String(big.data(), big.size()).Len(), 65535);
    EXPECT_EQ(String::FromUtf8(big).Len(), 65535);

    String r;
    r.Fill(65000, 'a');
    // All 65000 matches are counted although the result would need 130000 bytes and is cut at the
    // limit.
    EXPECT_EQ(r.SearchAndReplaceAll("a", "bb"), 65000);
    EXPECT_EQ(r.Len(), 65535);

    String lines;
    // Each LF becomes two bytes, 80000 in all, which again is cut at the limit.
    lines.Fill(40000, '\n');
    lines.ConvertLineEnd(LineEnd::CRLF);
    EXPECT_EQ(lines.Len(), 65535);
}

TEST(StringTest, PiecesClampPositions) {
    String s("Hello");
    EXPECT_EQ(s.Copy(1, 3), "ell");
    EXPECT_EQ(s.Copy(3), "lo");
    EXPECT_EQ(s.Copy(9, 2), "");
    // Position 5 is one past the last character; reading there gives NUL, and writing beyond the
    // end is ignored.
    EXPECT_EQ(s.GetChar(5), '\0');
    s.SetChar(9, 'x');
    EXPECT_EQ(s, "Hello");
    // A position past the end is taken as the end, so the text is appended. Working on copies
    // leaves s as "Hello" for the lines that follow.
    EXPECT_EQ(String(s).Insert("!", 100), "Hello!");
    EXPECT_EQ(String(s).Erase(1, 2), "Hlo");
    // Without a length, everything from the position to the end goes.
    EXPECT_EQ(String(s).Erase(1), "H");
    EXPECT_EQ(String(s).Erase(7, 1), "Hello");
    EXPECT_EQ(String("  a b  ").EraseLeadingChars(), "a b  ");
    EXPECT_EQ(String("  a b  ").EraseTrailingChars(), "  a b");
    EXPECT_EQ(String("  a b  ").EraseAllChars(), "ab");
    EXPECT_EQ(String("   ").EraseLeadingChars(), "");
    EXPECT_EQ(String("   ").EraseTrailingChars(), "");
    EXPECT_EQ(String(nullptr), "");
    EXPECT_EQ(String("a\0b", 3).Len(), 3);   // embedded NUL kept with an explicit length
}

// Separators at the edges or side by side enclose empty tokens, so "%a%" has three, but empty text
// has none. Most rows list one piece more than the count, to show that an index past the last
// token gives empty text.
TEST(StringTest, Tokens) {
    struct Case { const char* text; char sep; uint16_t count; std::vector<std::string> pieces; };
    const Case cases[] = {
        {"", '%', 0, {"", ""}},
        {"a", '%', 1, {"a", ""}},
        {"a%b%c", '%', 3, {"a", "b", "c", ""}},
        {"%a%", '%', 3, {"", "a", "", ""}},
        {"a;;b", ';', 3, {"a", "", "b"}},
        {"a%b", ';', 1, {"a%b", ""}},
    };
    for (const auto& c : cases) {
        const String s(c.text);
        EXPECT_EQ(s.GetTokenCount(c.sep), c.count) << c.text;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(s.GetToken(static_cast<uint16_t>(i), c.sep).Std(), c.pieces[i]) << c.text << " #" << i;
        }
    }
    EXPECT_EQ(String("a;b").GetToken(1), "b");   // ';' is the default separator
}

TEST(StringTest, Cp1252CodePoints) {
    EXPECT_EQ(Cp1252ToUnicode(0x41), U'A');
    EXPECT_EQ(Cp1252ToUnicode(0x80), U'\u20AC');
    EXPECT_EQ(Cp1252ToUnicode(0x9F), U'\u0178');
    EXPECT_EQ(Cp1252ToUnicode(0xE4), U'\u00E4');
    // These five bytes have no character in the code page and map to the code point of the same
    // value, which keeps the round trip below complete.
    for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(Cp1252ToUnicode(undefined), static_cast<char32_t>(undefined));
    }
    // Every byte maps to a code point that maps back to it.
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(static_cast<unsigned char>(b))), b);
    }
    EXPECT_EQ(UnicodeToCp1252(U'\u0080'), -1);   // the C1 control, not the euro sign
    EXPECT_EQ(UnicodeToCp1252(U'\u20AC'), 0x80);
    EXPECT_EQ(UnicodeToCp1252(U'\u4E2D'), -1);
}

// Each row is checked in both directions, so only text that survives the round trip belongs here.
TEST(StringTest, Utf8Conversion) {
    struct Case { std::string cp1252; std::string utf8; };
    const Case cases[] = {
        {"plain", "plain"},
        {"\x80", "\xE2\x82\xAC"},                         // euro
        {"\x81", "\xC2\x81"},                             // undefined byte travels as U+0081
        {"Zur\xFC" "cksetzen", "Zur\xC3\xBC" "cksetzen"},
        {"gro\xDF", "gro\xC3\x9F"},
        {"\x93q\x94", "\xE2\x80\x9Cq\xE2\x80\x9D"},
        {"\xFF", "\xC3\xBF"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(String(c.cp1252).ToUtf8(), c.utf8);
        EXPECT_EQ(String::FromUtf8(c.utf8).Std(), c.cp1252);
    }
}

// Checked in one direction only, since '?' cannot be turned back. A well-formed character without
// a byte gives one '?', however long its sequence; a rejected sequence gives one per byte, so the
// three surrogate bytes give three. After a broken lead byte, reading resumes at the next byte and
// the A is kept.
TEST(StringTest, Utf8UnmappableAndMalformed) {
    struct Case { std::string utf8; std::string cp1252; };
    const Case cases[] = {
        {"\xE4\xB8\xAD", "?"},                 // CJK character: no byte for it
        {"\xF0\x9F\x98\x80x", "?x"},           // emoji
        {"a\xFF" "b", "a?b"},                  // invalid lead byte
        {"a\xC3", "a?"},                       // truncated sequence at the end
        {"\xC3" "A", "?A"},                    // lead byte followed by a non-continuation
        {"\xC0\x80", "??"},                    // overlong NUL is rejected
        {"\xED\xA0\x80", "???"},               // surrogate is rejected
        {"\x80", "?"},                         // stray continuation byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(String::FromUtf8(c.utf8).Std(), c.cp1252);
    }
}

}  // namespace
