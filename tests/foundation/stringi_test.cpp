/*
 * Pins down the text type StringI, its capacity rule and three C string helpers. Each test builds
 * its own strings, so none depends on another's state. Capacities follow from
 * CharBuffer::RoundCapacity applied to the text length plus one for the terminator, and the append
 * tests build on that by growing strings, also from their own storage. Rounding, the append limit
 * and the token blanks are checked through tables, where a new case is one more row.
 */
#include "foundation/stringi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The result is strictly above n, so 4 gives 8, not 4. Near the top of 32 bits the next multiple
// would wrap to 0, so 4294967292 gives 4294967295, the one result here that is no multiple of
// four.
TEST(CharBufferTest, RoundCapacityIsNextMultipleOfFourAbove) {
    const struct {
        uint32_t n, capacity;
    } cases[] = {{0, 4}, {1, 4}, {3, 4}, {4, 8}, {5, 8}, {7, 8}, {8, 12}, {4294967291u, 4294967292u},
                 {4294967292u, 4294967295u}, {4294967295u, 4294967295u}};
    for (const auto& c : cases) EXPECT_EQ(CharBuffer::RoundCapacity(c.n), c.capacity) << c.n;
}

TEST(StringITest, NewEmptyStringHasCapacityFour) {
    StringI s;
    EXPECT_EQ(s.GetCapacity(), 4u);
    EXPECT_EQ(s.Length(), 0u);
    EXPECT_STREQ(s.GetStr(), "");
    StringI fromNull(static_cast<const char*>(nullptr));
    EXPECT_STREQ(fromNull.GetStr(), "");
}

TEST(StringITest, GrowthIsExactAndBlockNeverShrinks) {
    StringI s(std::string(100, 'x').c_str());
    // 100 characters and the terminator need 101 bytes, which round to 104. The short text
    // assigned next must keep that block.
    EXPECT_EQ(s.GetCapacity(), CharBuffer::RoundCapacity(101));
    s = "y";
    EXPECT_STREQ(s.GetStr(), "y");
    EXPECT_GT(s.GetCapacity(), 100u);

    StringI t;
    t += "abc";              // size 5 -> capacity 8
    EXPECT_EQ(t.GetCapacity(), 8u);
    t += 'd';
    EXPECT_STREQ(t.GetStr(), "abcd");
}

TEST(StringITest, CopiesAreDeepAndIndependent) {
    StringI a("first");
    StringI b(a);
    b += " second";
    EXPECT_STREQ(a.GetStr(), "first");
    EXPECT_STREQ(b.GetStr(), "first second");
    EXPECT_NE(a.GetStr(), b.GetStr());
    a = b;
    EXPECT_TRUE(a == b);
    EXPECT_NE(a.GetStr(), b.GetStr());
}

TEST(StringITest, MovedFromStringReadsAsEmptyAndCanBeReused) {
    StringI a("text");
    StringI b(std::move(a));
    EXPECT_STREQ(b.GetStr(), "text");
    EXPECT_STREQ(a.GetStr(), "");  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(a.Length(), 0u);
    a += "x";
    EXPECT_STREQ(a.GetStr(), "x");
    StringI c;
    c.AppendWord("w");
    EXPECT_STREQ(c.GetStr(), "w");
}

// Short texts live inside the string, longer ones on the heap: growing,
// appending to itself, moving and copying across that limit keep the text,
// the capacity rule and zeroed bytes beyond the text.
TEST(StringITest, TextsAcrossTheInsideLimitGrowMoveAndCopyIntact) {
    for (size_t length : {0u, 3u, 11u, 14u, 15u, 16u, 17u, 40u}) {
        const std::string text(length, 'a');
        StringI s(text.c_str());
        EXPECT_EQ(s.GetCapacity(), CharBuffer::RoundCapacity(static_cast<uint32_t>(length + 1))) << length;
        s += s;   // reads its own block while it grows
        EXPECT_EQ(std::string(s.GetStr()), text + text) << length;
        // The loop starts at the terminator and runs to the last byte of the capacity, so
        // leftovers of a former text or of the growth would show.
        for (uint32_t i = s.Length(); i < s.GetCapacity(); ++i) EXPECT_EQ(*s[i], '\0') << length << " " << i;
        s += 'b';
        EXPECT_EQ(std::string(s.GetStr()), text + text + "b") << length;
        const uint32_t capacity = s.GetCapacity();

        StringI moved(std::move(s));
        EXPECT_EQ(std::string(moved.GetStr()), text + text + "b") << length;
        EXPECT_EQ(moved.GetCapacity(), capacity) << length;
        EXPECT_STREQ(s.GetStr(), "");  // NOLINT(bugprone-use-after-move)
        StringI assigned("x");
        assigned = std::move(moved);
        EXPECT_EQ(std::string(assigned.GetStr()), text + text + "b") << length;
        StringI copy(assigned);
        assigned = "z";
        EXPECT_EQ(std::string(copy.GetStr()), text + text + "b") << length;
        EXPECT_STREQ(assigned.GetStr(), "z");
    }
}

// An append is refused when the joined length would reach 65278: 65274 + 3 = 65277 passes, 65275 +
// 3 = 65278 does not. A refused append adds nothing at all, so the length stays at the base; the
// added text is not cut to fit.
TEST(StringITest, AppendLimitAt65278) {
    const struct {
        size_t base, added;
        bool accepted;
    } cases[] = {{65274, 3, true}, {65275, 3, false}, {65277, 1, false}, {0, 65277, true}, {0, 65278, false}};
    for (const auto& c : cases) {
        StringI s(std::string(c.base, 'a').c_str());
        std::string added(c.added, 'b');
        s += added.c_str();
        EXPECT_EQ(s.Length(), c.accepted ? c.base + c.added : c.base) << c.base << "+" << c.added;

        StringI viaStringI(std::string(c.base, 'a').c_str());
        viaStringI += StringI(added.c_str());
        EXPECT_EQ(viaStringI.Length(), s.Length());
    }
    StringI full(std::string(65277, 'a').c_str());
    full += 'z';   // one character has no limit
    EXPECT_EQ(full.Length(), 65278u);
    EXPECT_EQ(full.GetStr()[65277], 'z');
}

TEST(StringITest, AppendToItselfAppendsFormerText) {
    StringI s("ab");
    s += s;
    EXPECT_STREQ(s.GetStr(), "abab");
    // The source lies in the block that the append writes to or replaces, so it must be read
    // before that block changes. Offset 2 of "abab" is "ab", which gives "ababab"; the assignment
    // below then takes the text from offset 4 to the start.
    s += s.GetStr() + 2;   // an alias into the own block
    EXPECT_STREQ(s.GetStr(), "ababab");
    s = s.GetStr() + 4;
    EXPECT_STREQ(s.GetStr(), "ab");
}

TEST(StringITest, StringConversions) {
    String g("gui text");
    StringI s(g);
    EXPECT_STREQ(s.GetStr(), "gui text");
    s += String(" more");
    EXPECT_EQ(s.AsString(), String("gui text more"));
    s = String("replaced");
    EXPECT_STREQ(s.GetStr(), "replaced");
    EXPECT_STREQ(s.GetBuffer(), "replaced");
    EXPECT_STREQ(s.Chars(), "replaced");
    EXPECT_STREQ(s.GetData(), "replaced");
    EXPECT_STREQ(StringI::Str(s), "replaced");
}

TEST(StringITest, IndexInsideCapacityOrSharedEmpty) {
    StringI s("ab");    // size 3, capacity 4
    ASSERT_EQ(s.GetCapacity(), 4u);
    EXPECT_EQ(*s[0], 'a');
    EXPECT_EQ(s[3], s.GetStr() + 3);              // capacity - 1 is a byte of the block
    // Indexing yields a pointer, so an index outside 0 to capacity - 1 still needs an address to
    // return: one zero character common to such calls.
    const char* shared = s[-1];
    EXPECT_EQ(*shared, '\0');
    EXPECT_EQ(s[4], shared);                      // at the capacity: the shared character
    EXPECT_EQ(s[1000], shared);
    *s[-1] = 'x';                                 // a write there does not stick
    // Indexing again must give a zero again, whatever was written through the earlier pointer.
    EXPECT_EQ(*s[-1], '\0');
}

TEST(StringITest, AppendWord) {
    StringI s;
    s.AppendWord("first");
    EXPECT_STREQ(s.GetStr(), "first");
    s.AppendWord("second");
    EXPECT_STREQ(s.GetStr(), "first second");
}

TEST(StringITest, AppendTokenBlankRules) {
    const struct {
        const char* text;
        const char* token;
        const char* result;
    } cases[] = {
        {"", "int", "int"},
        {"unsigned", "int", "unsigned int"},
        {"char", "*", "char *"},
        {"char *", "*", "char **"},
        {"(", "void", "( void"},
        {"[", "10", "[10"},
        {"a", "1", "a 1"},
        {"1", "2", "12"},
        {")", "const", ") const"},
        {"x_", "+", "x_ +"},
        {"+", "_y", "+ _y"},
    };
    // The cases agree on one rule: a blank goes in when the last character of the text or the
    // first of the token is a letter or an underscore. Digits do not count, so "1" and "2" join to
    // "12" while "a" and "1" become "a 1". An empty text gets no blank.
    for (const auto& c : cases) {
        StringI s(c.text);
        s.AppendToken(c.token);
        EXPECT_STREQ(s.GetStr(), c.result) << '"' << c.text << "\" + \"" << c.token << '"';
    }
}

TEST(StringITest, ComparisonIsByteWiseAndCaseSensitive) {
    EXPECT_TRUE(StringI("Abc") == StringI("Abc"));
    EXPECT_TRUE(StringI("Abc") != StringI("abc"));
    EXPECT_TRUE(StringI("") == StringI());
    EXPECT_TRUE(StringI("x") == "x");
}

// Trimming works in place on the caller's array, takes tabs and line ends as well as blanks, and
// leaves the blank between x and y. Null is accepted.
TEST(CStringTest, TrimCString) {
    char a[] = " \tx y \r\n";
    TrimCString(a);
    EXPECT_STREQ(a, "x y");
    char b[] = "    ";
    TrimCString(b);
    EXPECT_STREQ(b, "");
    char c[] = "kept";
    TrimCString(c);
    EXPECT_STREQ(c, "kept");
    TrimCString(nullptr);
}

// The copy belongs to the caller, who frees it with delete[]; null in gives null out.
TEST(CStringTest, DuplicateCString) {
    char* d = DuplicateCString("copy");
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d, "copy");
    delete[] d;
    EXPECT_EQ(DuplicateCString(nullptr), nullptr);
}

// The size counts the terminator: 5 leaves room for "abcd", and 1 writes only the zero, so buf[1]
// keeps its q. A null source leaves the old text alone, and the destination is returned.
TEST(CStringTest, CopyCStringCutsToSize) {
    char buf[8];
    std::memset(buf, 'q', sizeof buf);
    CopyCString(buf, "abc", 1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(buf[1], 'q');
    CopyCString(buf, "abcdefghij", 5);
    EXPECT_STREQ(buf, "abcd");
    CopyCString(buf, "ab", 8);
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(CopyCString(buf, nullptr, 8), buf);
    EXPECT_STREQ(buf, "ab");
}
