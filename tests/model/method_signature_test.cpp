/*
 * Checks how the text of a parameter list becomes parameters and back. Parse splits the text into
 * declarations and default values; the type is worked out from a declaration when first asked for
 * and then kept, unless SetType has put another in its place. Comparison goes by these types, and
 * the file record stores them only if they are already known. Many cases stand in tables whose
 * loops print the failing text.
 */
#include "model/method_signature.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/file_primitives.h"
#include "tests/support/test_support.h"

namespace {

// The index is not checked, and GetParameter gives null outside the range, so tests compare the
// count first.
std::string Decl(const MethodSignature& s, int i) { return s.GetParameter(i)->GetDeclaration().GetStr(); }
std::string Default(const MethodSignature& s, int i) { return s.GetParameter(i)->GetDefaultValue().GetStr(); }

TEST(MethodSignatureTest, ParseSplitsAtCommasAndEquals) {
    MethodSignature s("int a, char* b = 0");
    ASSERT_EQ(s.GetCount(), 2);
    EXPECT_EQ(Decl(s, 0), "int a");
    EXPECT_EQ(Default(s, 0), "");
    EXPECT_EQ(Decl(s, 1), "char* b");
    EXPECT_EQ(Default(s, 1), "0");
    EXPECT_STREQ(s.GetText(true).GetStr(), "int a, char* b = 0");
    EXPECT_STREQ(s.GetText(false).GetStr(), "int a, char* b");
    // Past the end and below zero both give null rather than an error.
    EXPECT_EQ(s.GetParameter(2), nullptr);
    EXPECT_EQ(s.GetParameter(-1), nullptr);
}

// An empty piece counts as a parameter if a comma follows it, but not at the end of the text: "int
// a,,int b" gives three, ", int a" two and "int a," one. In a default value a "<" shields commas
// only when it is closed, so "b < c, int d" still splits while "G<A, B>(1, 2)" stays whole.
TEST(MethodSignatureTest, ParseEdgeCases) {
    struct Case {
        const char* text;
        std::vector<std::string> declarations;
        std::vector<std::string> defaults;
    } cases[] = {
        {"", {}, {}},
        {"   \t ", {}, {}},
        {"int a,,int b", {"int a", "", "int b"}, {"", "", ""}},
        {"int a,", {"int a"}, {""}},
        {", int a", {"", "int a"}, {"", ""}},
        // Commas inside brackets split too.
        {"map<int, int> m", {"map<int", "int> m"}, {"", ""}},
        // ... but not inside a default value: it stays whole.
        {"const V<S>& n = G<A, B>(1, 2), int k = f(x)[0, 1]", {"const V<S>& n", "int k"}, {"G<A, B>(1, 2)", "f(x)[0, 1]"}},
        {"int a = b < c, int d", {"int a", "int d"}, {"b < c", ""}},
        // Only a lone "=" starts the default; everything after it belongs to it.
        {"bool b = x == y", {"bool b"}, {"x == y"}},
        {"int a = 1 = 2", {"int a"}, {"1 = 2"}},
        {"= 5", {""}, {"5"}},
        // Comments and line ends are text of the piece they stand in.
        {"int a /* the a */,\r\n  long b // last\n", {"int a /* the a */", "long b // last"}, {"", ""}},
    };
    for (const Case& c : cases) {
        MethodSignature s(c.text);
        // Has to stop the test on a mismatch, since the loop below uses the expected size to index
        // the parameters.
        ASSERT_EQ(s.GetCount(), static_cast<int32_t>(c.declarations.size())) << c.text;
        for (size_t i = 0; i < c.declarations.size(); ++i) {
            EXPECT_EQ(Decl(s, static_cast<int>(i)), c.declarations[i]) << c.text;
            EXPECT_EQ(Default(s, static_cast<int>(i)), c.defaults[i]) << c.text;
        }
    }
    // Parsing again replaces the parameters.
    MethodSignature s("int a, int b");
    s.Parse("long c");
    EXPECT_EQ(s.GetCount(), 1);
}

TEST(MethodSignatureTest, TextOfEmptyParameters) {
    // A leading empty parameter leaves no trace in the text, not even its comma, while an empty
    // one in the middle keeps its place. Parsing "int b" again would therefore give one parameter
    // instead of two.
    EXPECT_STREQ(MethodSignature(", int b").GetText(true).GetStr(), "int b");
    EXPECT_STREQ(MethodSignature("int a,,int b").GetText(true).GetStr(), "int a, , int b");
}

// The last word is dropped as the name only if a type remains before it: "unsigned int x" loses x,
// but "unsigned long" and a lone "MyClass" stay whole. Comments and the keyword enum go, and so do
// blanks before * and &. An array declaration is returned unchanged, name included.
TEST(MethodSignatureTest, TypeOfADeclaration) {
    struct Case {
        const char* declaration;
        const char* type;
    } cases[] = {
        {"unsigned int x", "unsigned int"},
        {"const char * s", "const char*"},
        {"const MyClass & obj", "const MyClass&"},
        {"std::string s", "std::string"},
        {"std::string", "std::string"},
        {"MyClass", "MyClass"},
        {"unsigned long", "unsigned long"},
        {"enum Color c", "Color"},
        {"int a[10]", "int a[10]"},
        {"int", "int"},
        {"const  char /* c */ *  s", "const char*"},
        {"A::B::C& r", "A::B::C&"},
        {"int x", "int"},
        // A declarator in parentheses loses its name and keeps the rest.
        {"void (*fp)(int)", "void(*)(int)"},
        {"void (*)(int)", "void(*)(int)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        Parameter p(c.declaration);
        EXPECT_STREQ(p.GetType().GetStr(), c.type) << c.declaration;
    }
}

TEST(MethodSignatureTest, TypeIsCachedAndCanBeSet) {
    Parameter p("Item i");
    EXPECT_STREQ(p.GetType().GetStr(), "Item");
    // Replaces the type worked out before; the declaration itself still reads "Item i".
    p.SetType("Outer::Item");
    EXPECT_STREQ(p.GetType().GetStr(), "Outer::Item");
    Parameter copy(p);
    // The copy takes the set type along. Working it out afresh from the declaration would give
    // "Item".
    EXPECT_STREQ(copy.GetType().GetStr(), "Outer::Item");
}

// Names and default values do not matter, and blanks before * or & make no difference, but the
// number of parameters must agree.
TEST(MethodSignatureTest, SameTypes) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"int a", "int b", true},
        {"int a", "long a", false},
        {"int a", "int a, int b", false},
        {"const char* s = 0", "const char * t", true},
        {"", "", true},
        {"MyClass& a, int n", "MyClass & b, int m = 3", true},
        // Template arguments with commas: the parameter compares whole.
        {"const std::pair<const char* const, const char* const>& t",
         "const std::pair<const char*, const char* const>& t", false},
        {"std::map<Key, Value>& m", "std::map<Other, Value>& m", false},
        {"const std::pair<A, B const>& p, int n", "const std::pair<A, B const>& q, int m", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MethodSignature(c.a).HasSameTypes(MethodSignature(c.b)), c.same) << c.a << " / " << c.b;
        // Run both ways round, because the result must not depend on which signature is asked.
        EXPECT_EQ(MethodSignature(c.b).HasSameTypes(MethodSignature(c.a)), c.same) << c.b << " / " << c.a;
    }
    // A type set by the parser matches a declaration of that type.
    MethodSignature parsed("Item i");
    // The set type decides and not the text: "Outer::Item x" matches, while "Item x" no longer
    // does, although the declaration still says Item.
    parsed.GetParameter(0)->SetType("Outer::Item");
    EXPECT_TRUE(parsed.HasSameTypes(MethodSignature("Outer::Item x")));
    EXPECT_FALSE(parsed.HasSameTypes(MethodSignature("Item x")));
}

TEST(MethodSignatureTest, TakeDefaultValues) {
    MethodSignature target("int a = 1, int b, int c = 3");
    // Two parameters against three: nothing is taken over, not even for the first two.
    target.TakeDefaultValues(MethodSignature("int x = 9, int y = 8"));
    EXPECT_STREQ(target.GetText(true).GetStr(), "int a = 1, int b, int c = 3");
    // With equal counts, a default in the source replaces the target's, so c goes from 3 to 7 and
    // b gains 8. A source parameter without one leaves the target alone, so a keeps 1.
    target.TakeDefaultValues(MethodSignature("int x, int y = 8, int z = 7"));
    EXPECT_STREQ(target.GetText(true).GetStr(), "int a = 1, int b = 8, int c = 7");
}

TEST(MethodSignatureTest, AssignCopies) {
    MethodSignature a("int a = 1, long b");
    MethodSignature b("char c");
    b = a;
    // Changes the source after the assignment; b still reads 1, so it holds parameters of its own.
    a.GetParameter(0)->SetDefaultValue("2");
    EXPECT_STREQ(b.GetText(true).GetStr(), "int a = 1, long b");
    MethodSignature c(b);
    EXPECT_EQ(c.GetCount(), 2);
    MethodSignature& self = c;
    c = self;   // assignment to itself keeps the parameters
    EXPECT_EQ(c.GetCount(), 2);
}

TEST(MethodSignatureTest, FileRecordRoundTrip) {
    testsupport::TempDir dir;
    const auto path = dir / "sig.bin";
    MethodSignature s("const char * s = \"x\", unsigned int n");
    // Called for its effect alone: the type is now known and goes into the record, while that of
    // parameter 0 is written as an empty string.
    s.GetParameter(1)->GetType();   // cached
    FILE* f = std::fopen(path.c_str(), "w+b");
    ASSERT_NE(f, nullptr);
    s.Write(f);
    std::fclose(f);
    const std::string bytes = testsupport::ReadFileBytes(path);
    // count, then per parameter three strings; the first type is not cached.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x02\x00", 2));
    // Each string takes 4 bytes plus its characters and one more. "const char * s" has 14
    // characters, so 4 + 15. The order is declaration, default value, type; the 4 + 1 in third
    // place is the unknown type of parameter 0, the 4 + 13 at the end is "unsigned int".
    EXPECT_EQ(bytes.size(), 2u + (4 + 15) + (4 + 4) + (4 + 1) + (4 + 15) + (4 + 1) + (4 + 13));

    f = std::fopen(path.c_str(), "rb");
    // Starts with a parameter, to show that Read replaces what was there and does not append.
    MethodSignature back("int old");
    back.Read(f);
    std::fclose(f);
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_STREQ(back.GetText(true).GetStr(), "const char * s = \"x\", unsigned int n");
    EXPECT_STREQ(back.GetParameter(1)->GetType().GetStr(), "unsigned int");
    EXPECT_STREQ(back.GetParameter(0)->GetDefaultValue().GetStr(), "\"x\"");
}

TEST(MethodSignatureTest, NegativeCountReadsNothing) {
    testsupport::TempDir dir;
    const auto path = dir / "neg.bin";
    // The first two bytes are -1 as a signed 16-bit count. The four after them are there to be
    // left unread, which the file position of 2 confirms.
    testsupport::WriteFileBytes(path, std::string("\xFF\xFF\x05\x00\x00\x00", 6));
    FILE* f = std::fopen(path.c_str(), "rb");
    MethodSignature s("int a");
    s.Read(f);
    EXPECT_EQ(s.GetCount(), 0);
    EXPECT_EQ(std::ftell(f), 2);
    std::fclose(f);
}

TEST(MethodSignatureTest, BuiltinTypeNames) {
    for (const char* yes : {"char", "short", "int", "long", "unsigned", "float", "double", "void"})
        EXPECT_TRUE(IsBuiltinTypeName(yes)) << yes;
    // The match is exact: "Int" fails by case and "int " by its blank. bool and signed are not in
    // the list either, though C++ has them built in.
    for (const char* no : {"enum", "bool", "signed", "Int", "int ", "", "const"})
        EXPECT_FALSE(IsBuiltinTypeName(no)) << no;
    // Null is accepted and answered with false.
    EXPECT_FALSE(IsBuiltinTypeName(nullptr));
}

}  // namespace
