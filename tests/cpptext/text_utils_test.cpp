/*
 * Table-driven tests for text helpers: finding and replacing words, numbering names until one is
 * free, appending within a limit, and reading or rewriting declarations and template parameter
 * lists. The two replacement tests share one table, so the StringI version and the fixed-buffer
 * version must agree on its rows. Many rows sit on a boundary, such as an empty search text, a
 * name at the size limit, or a comma inside brackets.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "cpptext/text_utils.h"
#include "foundation/stringi.h"

namespace {

struct ReplaceCase {
    const char* text;
    const char* find;
    const char* replacement;
    bool wholeWords;
    // Null means no match: the function must return false and leave the text as it was.
    const char* expected;
};

// With wholeWords, a letter, digit or underscore next to the match rules it out, so FooBar, Foo2
// and _Foo stay while Foo* and Foo::x change. Replacing "a" by "aa" in "aaa" gives six letters and
// ends, because the search resumes behind the inserted text instead of matching it again.
const ReplaceCase kReplaceCases[] = {
    {"Foo* p; FooBar q; _Foo r;", "Foo", "Bar", true, "Bar* p; FooBar q; _Foo r;"},
    {"Foo* p; FooBar q; _Foo r;", "Foo", "Bar", false, "Bar* p; BarBar q; _Bar r;"},
    {"FooFoo Foo", "Foo", "Bar", true, "FooFoo Bar"},
    {"Foo Foo2 Foo", "Foo", "Bar", true, "Bar Foo2 Bar"},
    {"Foo::x(Foo)", "Foo", "Bar", true, "Bar::x(Bar)"},
    {"foo Foo", "Foo", "Bar", true, "foo Bar"},
    {"aaa", "a", "aa", false, "aaaaaa"},
    {"a b a", "a", "", true, " b "},
    {"x.a", "a", "Long", true, "x.Long"},
    {"abc", "abc", "x", true, "x"},
    {"no match", "Foo", "Bar", false, nullptr},
    {"FooBar", "Foo", "Bar", true, nullptr},
    {"text", "", "Bar", false, nullptr},
};

TEST(ReplaceInString, Cases) {
    for (const ReplaceCase& c : kReplaceCases) {
        StringI text(c.text);
        const bool replaced = ReplaceInString(text, c.find, c.replacement, c.wholeWords);
        EXPECT_EQ(replaced, c.expected != nullptr) << c.text << " / " << c.find;
        EXPECT_STREQ(text.GetStr(), c.expected ? c.expected : c.text) << c.text << " / " << c.find;
    }
}

TEST(ReplaceInString, GrowsPastTheAppendLimit) {
    std::string source;
    for (int i = 0; i < 30000; ++i) source += "x ";
    StringI text(source.c_str());
    EXPECT_TRUE(ReplaceInString(text, "x", "long", true));
    // Each "x " of two characters becomes "long " of five, so the text grows from 60000 to 150000
    // characters.
    EXPECT_EQ(text.Length(), 30000u * 5);
}

TEST(ReplaceInBuffer, Cases) {
    for (const ReplaceCase& c : kReplaceCases) {
        // strcpy checks no size, so the text of every row, with its null, has to fit in these 64
        // bytes.
        char buffer[64];
        std::strcpy(buffer, c.text);
        EXPECT_EQ(ReplaceInBuffer(buffer, sizeof buffer, c.find, c.replacement, c.wholeWords), c.expected != nullptr)
            << c.text;
        EXPECT_STREQ(buffer, c.expected ? c.expected : c.text) << c.text;
    }

    char same[16] = "Bar";
    // Both calls find their text yet report false: the first would change nothing, and in the
    // second the replacement lies in the very buffer being rewritten.
    EXPECT_FALSE(ReplaceInBuffer(same, sizeof same, "Bar", "Bar", false));
    EXPECT_FALSE(ReplaceInBuffer(same, sizeof same, "a", same, false));   // the replacement itself
    EXPECT_STREQ(same, "Bar");

    char small[8] = "a a a";   // "bb bb bb" needs 9 bytes
    // The replacement is all or nothing: when the full result does not fit, the buffer keeps its
    // old text rather than a partly replaced one.
    EXPECT_FALSE(ReplaceInBuffer(small, sizeof small, "a", "bb", true));
    EXPECT_STREQ(small, "a a a");
    // Eight characters and the null fill the nine bytes exactly, which still counts as fitting.
    char fits[9] = "a a a";
    EXPECT_TRUE(ReplaceInBuffer(fits, sizeof fits, "a", "bb", true));
    EXPECT_STREQ(fits, "bb bb bb");
}

// The result is a zero-based offset, or -1 for no match. In "FooBar Foo" the whole-word search
// rejects the hit at 0, since B follows it, and goes on to 7. An empty word is never found.
TEST(FindWord, Cases) {
    EXPECT_EQ(FindWord("a Foo", "Foo", true), 2);
    EXPECT_EQ(FindWord("FooBar Foo", "Foo", true), 7);
    EXPECT_EQ(FindWord("FooBar Foo", "Foo", false), 0);
    EXPECT_EQ(FindWord("_Foo", "Foo", true), -1);
    EXPECT_EQ(FindWord("Foo", "Foo", true), 0);
    EXPECT_EQ(FindWord("abc", "", false), -1);
}

// Declarations kept as written that give a class a type name.
TEST(DeclaresTypeName, Cases) {
    struct Case {
        const char* text;
        const char* word;
        bool declares;
    };
    // An enum's name is the word before the body or base type, so a macro in front of it is passed
    // over. A using declaration gives its last name, except where that repeats the class before
    // it: Base::Base and Base<T>::Base inherit constructors, not a type. In an alias only the name
    // left of '=' counts.
    const Case cases[] = {
        {"using size_type = long;", "size_type", true},
        {"typedef long size_type;", "size_type", true},
        {"enum class Mode { A };", "Mode", true},
        {"enum EXPORT_ENUM Mode { A };", "Mode", true},
        {"enum class EXPORT_ENUM Mode : int { A };", "Mode", true},
        {"enum EXPORT_ENUM Mode { A };", "EXPORT_ENUM", false},
        {"enum Mode m;", "m", false},
        {"struct Node;", "Node", true},
        {"using Cursor::difference_type;", "difference_type", true},
        {"using typename Cursor<T, std::pair<int, T>>::difference_type;", "difference_type", true},
        {"using ::ns::Base :: value_type ;", "value_type", true},
        {"using Cursor::difference_type;", "Cursor", false},
        {"using Base::Base;", "Base", false},
        {"using Base<T>::Base;", "Base", false},
        {"using namespace detail;", "detail", false},
        {"using difference_type;", "difference_type", false},
        {"using Alias = Cursor::difference_type;", "difference_type", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DeclaresTypeName(c.text, c.word), c.declares) << c.text << " / " << c.word;
}

TEST(IncrementNameSuffix, Cases) {
    // A number after the last underscore goes up by one; other text there gives way to 1, and a
    // name without an underscore gets "_1". Results stop at 199 characters, with the stem cut to
    // make room: 198 letters and "_99" become 195 letters and "_100".
    const std::pair<std::string, std::string> cases[] = {
        {"Foo", "Foo_1"},
        {"x_9", "x_10"},
        {"x_1", "x_2"},
        {"my_name", "my_1"},
        {"a_b_7", "a_b_8"},
        {"abc_", "abc_1"},
        {"_5", "_6"},
        {"", "_1"},
        {std::string(200, 'a'), std::string(197, 'a') + "_1"},
        {std::string(198, 'a') + "_99", std::string(195, 'a') + "_100"},
    };
    for (const auto& [name, expected] : cases) {
        StringI text(name.c_str());
        IncrementNameSuffix(text);
        EXPECT_EQ(std::string(text.GetStr()), expected) << name;
    }
}

TEST(IncrementNameSuffix, LoopGivesDistinctNamesThatFit) {
    // As callers use it: until the name is free.
    StringI name(std::string(199, 'n').c_str());
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        IncrementNameSuffix(name);
        EXPECT_LE(name.Length(), NameFieldSize - 1);
        // The insert fails on a repeated name, which would keep a caller's loop from ending. The
        // start is already 199 characters long, so the stem must shrink again whenever the number
        // gains a digit, at 10, 100 and 1000.
        EXPECT_TRUE(seen.insert(name.GetStr()).second) << name.GetStr();
    }
}

TEST(StrAppendLimited, Cases) {
    char buffer[8] = "abc";
    // The limit is the whole buffer size including the null: "abc" leaves room for four of the
    // five letters. Appending to the full buffer then changes nothing.
    StrAppendLimited(buffer, "defgh", sizeof buffer);
    EXPECT_STREQ(buffer, "abcdefg");
    StrAppendLimited(buffer, "x", sizeof buffer);
    EXPECT_STREQ(buffer, "abcdefg");
    char room[8] = "";
    StrAppendLimited(room, "ab", sizeof room);
    EXPECT_STREQ(room, "ab");
}

TEST(WithoutDefaults, DropsEachParametersDefaultOnly) {
    // Only a '=' outside brackets starts a default, so ">=" within parentheses stays. In
    // "sizeof(T) < sizeof(long)>" the '<' is a comparison; taken as a bracket, it would pair with
    // the closing '>' and hide the default behind it. The '>' of "->" closes nothing either, while
    // ">>" closes two lists.
    const std::pair<const char*, const char*> cases[] = {
        {"class T, bool B = true", "class T, bool B"},
        {"class T, class A = std::allocator<T>, int N = 3", "class T, class A, int N"},
        {"class T, traits::EnableIf<(sizeof(T) >= sizeof(long) || sizeof(T) < 2)> = traits::sfinae",
         "class T, traits::EnableIf<(sizeof(T) >= sizeof(long) || sizeof(T) < 2)>"},
        {"class T, typename std::enable_if<sizeof(T) >= 2, int>::type = 0",
         "class T, typename std::enable_if<sizeof(T) >= 2, int>::type"},
        {"class T, class U = std::vector<std::vector<T>>, int N = 1", "class T, class U, int N"},
        {"class F, class = decltype(std::declval<F>()->get())", "class F, class"},
        {"typename... A", "typename... A"},
        {"class T, traits::EnableIf<std::is_unsigned<T>::value, sizeof(T) < sizeof(long)> = traits::sfinae",
         "class T, traits::EnableIf<std::is_unsigned<T>::value, sizeof(T) < sizeof(long)>"},
        // A comment or a literal holds no comma or '=' of the list.
        {"typename Cur, bool IsReadable /* = (bool) readable_cursor<Cur> */",
         "typename Cur, bool IsReadable /* = (bool) readable_cursor<Cur> */"},
        {"class T /* , class U */ = int, char C = ','", "class T /* , class U */, char C"},
    };
    for (const auto& [parameters, expected] : cases) EXPECT_EQ(WithoutDefaults(parameters), expected) << parameters;
}

// A parameter declared without a name gets one; named ones, packs with
// their names and macro calls stay as they are.
TEST(NameTemplateParameters, NamesOnlyTheParametersWithoutOne) {
    // The number is the parameter's position, named ones included, so an unnamed second parameter
    // is unnamed_2 even when it is the first to need a name. The name goes where a declarator puts
    // it: ahead of a default, after the dots of a pack, and inside the parentheses of a member
    // pointer or array reference. "unsigned int" is wholly a type, whereas in "unsigned N" the N
    // is already the name.
    const std::pair<const char*, const char*> cases[] = {
        {"typename M, bool = true", "typename M, bool unnamed_2 = true"},
        {"class T, class = void", "class T, class unnamed_2 = void"},
        {"std::size_t, int N", "std::size_t unnamed_1, int N"},
        {"typename std::enable_if<B>::type* = nullptr", "typename std::enable_if<B>::type* unnamed_1 = nullptr"},
        {"template <class> class, class U", "template <class> class unnamed_1, class U"},
        {"class...", "class... unnamed_1"},
        {"char...Cs", "char...Cs"},
        {"class... Ts", "class... Ts"},
        {"unsigned int, unsigned N", "unsigned int unnamed_1, unsigned N"},
        {"typename T, ENABLE_IF(sizeof(T) > 1)", "typename T, ENABLE_IF(sizeof(T) > 1)"},
        {"void (L::*) () const, void (L::* f) () const", "void (L::* unnamed_1) () const, void (L::* f) () const"},
        {"int (&)[3], REQUIRES(T*)", "int (& unnamed_1)[3], REQUIRES(T*)"},
        // The name goes before a comment that ends the parameter.
        {"typename Cur, bool /* = (bool) readable_cursor<Cur> */",
         "typename Cur, bool unnamed_2 /* = (bool) readable_cursor<Cur> */"},
        {"class /* kind */, int", "class unnamed_1 /* kind */, int unnamed_2"},
        {"char C = ',', class", "char C = ',', class unnamed_2"},
    };
    for (const auto& [parameters, expected] : cases)
        EXPECT_EQ(NameTemplateParameters(parameters), expected) << parameters;
}

}  // namespace
