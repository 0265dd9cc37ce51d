// The editor's regular expressions: the syntax as a table of matches and
// compile errors, the registers, and patterns that must not take long.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "editor/engine/reg_exp.h"

namespace {

struct MatchCase {
    const char* pattern;
    // A std::string, so that a row can hold a zero byte. Those rows expect the text to end there:
    // "a$" matches the single 'a' before the zero.
    std::string text;
    bool ignoreCase;
    int start;    // -1: no match
    int length;
};

TEST(RegExp, MatchTable) {
    // The rows define the syntax: * and + repeat lazily, @ and # greedily, with + and # needing at
    // least one match. ! separates alternatives, ( ) only groups, { } also sets a register, and ~
    // negates a class. On "x12y3y", "x.@y" runs to the last y and takes 6 characters, while "x.*y"
    // stops at the first and takes 4. "(a!ab)" on "ab" takes 1 character, because the earlier
    // alternative wins over the longer one.
    const MatchCase cases[] = {
        // Lazy and greedy repetitions.
        {"a*b", "aaab", false, 0, 4},
        {"a@", "aaa", false, 0, 3},
        {"a*", "aaa", false, 0, 0},
        {"a+", "aaa", false, 0, 1},
        {"a#", "xaaa", false, 1, 3},
        {"a#", "xyz", false, -1, 0},
        {"a+b", "aab", false, 0, 3},
        {"x.@y", "x12y3y", false, 0, 6},
        {"x.*y", "x12y3y", false, 0, 4},
        // Alternatives: the earlier one first.
        {"(ab!a)c", "xac", false, 1, 2},
        {"(a!ab)", "ab", false, 0, 1},
        {"x(a!)y", "xy", false, 0, 2},
        {"(a!b!c)#", "zcabz", false, 1, 3},
        // Classes.
        {"[~0-9]#", "12ab3", false, 2, 2},
        {"[\\]]", "x]", false, 1, 1},
        {"[a-c]#", "xxbcad", false, 2, 3},
        {"[c-a]", "abc", false, -1, 0},
        {"[a-]#", "x-a-", false, 1, 3},
        {"[\\x41-\\x43]@", "ABCD", false, 0, 3},
        {"[~a]", "aab", false, 2, 1},
        // Escapes.
        {"\\x41", "zA", false, 1, 1},
        {"\\x4g", "x4g", false, 0, 3},
        {"\\q", "q", false, 0, 1},
        {"\\t\\\\", "a\t\\", false, 1, 2},
        {"\\.", "ab.", false, 2, 1},
        {"\\[", "[", false, 0, 1},
        // Characters that stand for themselves.
        {"a?", "a?", false, 0, 2},
        {"a?", "a", false, -1, 0},
        {"a|b", "a|b", false, 0, 3},
        {"a}", "a}", false, 0, 2},
        {"a)!", "a)!", false, 0, 3},
        {"{a)}", "a)", false, 0, 2},
        // Anchors and the any character.
        {"^a", "ba", false, -1, 0},
        {"^a", "ab", false, 0, 1},
        {"a$", "aba", false, 2, 1},
        {"^$", "", false, 0, 0},
        {"a.c", "abc", false, 0, 3},
        {"a.c", std::string("a\0c", 3), false, -1, 0},
        {"a$", std::string("a\0b", 3), false, 0, 1},
        // Case: literals and classes fold.
        {"foo", "xFOO", true, 1, 3},
        {"foo", "xFOO", false, -1, 0},
        {"[f]oo", "Foo", true, 0, 3},
        {"[f]oo", "Foo", false, -1, 0},
        {"[A-Z]#", "12 abc", true, 3, 3},
        {"[~a-z]#", "ABC1", true, 3, 1},
        {"\xe4", "\xc4", true, 0, 1},
        // The empty pattern matches at the start.
        {"", "abc", false, 0, 0},
    };
    for (const MatchCase& c : cases) {
        // The checks below print no pattern themselves; the trace names the failing row.
        SCOPED_TRACE(std::string("pattern ") + c.pattern + " on " + c.text);
        RegExp re;
        ASSERT_EQ(re.Compile(c.pattern), RegExp::Compiled);
        const int result = re.Search(c.text, c.ignoreCase);
        // A row without a match has no registers to compare, so its length is not looked at.
        if (c.start < 0) {
            EXPECT_EQ(result, RegExp::NoMatch);
            continue;
        }
        ASSERT_EQ(result, RegExp::Found);
        // Register 0 is the whole match. The parentheses around the braces are needed, or the
        // macro would take the comma inside them as an argument separator.
        EXPECT_EQ(re.GetRegister(0), (RegexRegister{c.start, c.length}));
    }
}

TEST(RegExp, CompileErrors) {
    // Errors are an unclosed bracket, a repetition with nothing before it, also at the start of a
    // group or alternative, and a backslash at the end. A repeated repetition and an empty group
    // are allowed.
    const std::pair<const char*, int> cases[] = {
        {"[abc", RegExp::SyntaxError},  {"{abc", RegExp::SyntaxError}, {"(a!b", RegExp::SyntaxError},
        {"*a", RegExp::SyntaxError},    {"{+a}", RegExp::SyntaxError}, {"(a!@)", RegExp::SyntaxError},
        {"a\\", RegExp::SyntaxError},   {"[a\\", RegExp::SyntaxError}, {"[a-\\", RegExp::SyntaxError},
        {"{a(b}", RegExp::SyntaxError}, {"a**", RegExp::Compiled},     {"()", RegExp::Compiled},
        {"{}", RegExp::Compiled},       {"a\\\\", RegExp::Compiled},
    };
    for (const auto& [pattern, expected] : cases) {
        RegExp re;
        EXPECT_EQ(re.Compile(pattern), expected) << pattern;
        // After a failed compile the object must stay usable: it has no program, and Search
        // reports no match.
        if (expected != RegExp::Compiled) {
            EXPECT_EQ(re.GetProgram(), nullptr) << pattern;
            EXPECT_EQ(re.Search("abc", false), RegExp::NoMatch) << pattern;
        }
    }
}

TEST(RegExp, GroupsAreNumberedByTheirOpeningBraces) {
    RegExp re;
    ASSERT_EQ(re.Compile("{a}{b}"), RegExp::Compiled);
    EXPECT_EQ(re.GetGroupCount(), 2);
    ASSERT_EQ(re.Search("xab", false), RegExp::Found);
    EXPECT_EQ(re.GetRegister(0), (RegexRegister{1, 2}));
    EXPECT_EQ(re.GetRegister(1), (RegexRegister{1, 1}));
    EXPECT_EQ(re.GetRegister(2), (RegexRegister{2, 1}));
    // A register above the group count reads as the default value.
    EXPECT_EQ(re.GetRegister(3), (RegexRegister{}));

    ASSERT_EQ(re.Compile("{a{b@}}c"), RegExp::Compiled);
    ASSERT_EQ(re.Search("abbc", false), RegExp::Found);
    // The outer brace opens first, so it is group 1 and spans "abb"; the inner one is group 2 and
    // spans "bb".
    EXPECT_EQ(re.GetRegister(1), (RegexRegister{0, 3}));
    EXPECT_EQ(re.GetRegister(2), (RegexRegister{1, 2}));

    // A group set on a way that failed is not reported.
    ASSERT_EQ(re.Compile("(a{b}c!ab{d})"), RegExp::Compiled);
    // The first alternative sets group 1 to the 'b', then fails on 'c' against 'd'. The second one
    // matches, and its {d} is group 2 because numbering runs on across alternatives.
    ASSERT_EQ(re.Search("abd", false), RegExp::Found);
    EXPECT_EQ(re.GetRegister(1), (RegexRegister{}));
    EXPECT_EQ(re.GetRegister(2), (RegexRegister{2, 1}));

    // Compiling again discards the old registers.
    ASSERT_EQ(re.Compile("x"), RegExp::Compiled);
    EXPECT_EQ(re.GetRegister(2), (RegexRegister{}));
}

TEST(RegExp, ProgramWords) {
    RegExp re;
    ASSERT_EQ(re.Compile("{a@}"), RegExp::Compiled);
    const RegexProgram& p = *re.GetProgram();
    // Words count from 1, and jump targets are such positions. 258 at word 3 saves word 8 as the
    // way out of the loop, 'a' is matched, and 260 jumps back to word 3. The 256 and 257 pairs
    // enclose the body with the group number 1.
    const std::vector<uint16_t> expected = {256, 1, 258, 8, 'a', 260, 3, 257, 1, 261};
    ASSERT_EQ(p.GetLength(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(p.GetWord(i + 1), expected[i]) << i;

    ASSERT_EQ(re.Compile("(a!b)c*"), RegExp::Compiled);
    // The lazy c* is entered by the jump at word 7 to word 10. There 258 saves word 9, the 'c',
    // and goes straight on to the end at 261, so a 'c' is consumed only after a backtrack.
    const std::vector<uint16_t> alt = {258, 6, 'a', 260, 7, 'b', 260, 10, 'c', 258, 9, 261};
    ASSERT_EQ(re.GetProgram()->GetLength(), alt.size());
    for (size_t i = 0; i < alt.size(); ++i) EXPECT_EQ(re.GetProgram()->GetWord(i + 1), alt[i]) << i;
}

// Anchors belong to the whole text, also when the search starts further on.
TEST(RegExp, SearchFromAColumnKeepsTheAnchorsOfTheWholeText) {
    RegExp re;
    ASSERT_EQ(re.Compile("^b"), RegExp::Compiled);
    EXPECT_EQ(re.Search(std::string_view("ab"), false, 1), RegExp::NoMatch);
    ASSERT_EQ(re.Compile("b"), RegExp::Compiled);
    ASSERT_EQ(re.Search(std::string_view("bab"), false, 1), RegExp::Found);
    // The register counts from the start of the text, not from the search column 1, hence 2.
    EXPECT_EQ(re.GetRegister(0), (RegexRegister{2, 1}));
    ASSERT_EQ(re.Compile("$"), RegExp::Compiled);
    // A column equal to the length is still valid and can give an empty match; one further, below,
    // finds nothing.
    ASSERT_EQ(re.Search(std::string_view("ab"), false, 2), RegExp::Found);
    EXPECT_EQ(re.GetRegister(0), (RegexRegister{2, 0}));
    EXPECT_EQ(re.Search(std::string_view("ab"), false, 3), RegExp::NoMatch);
}

// Patterns that a plain backtracking machine takes exponential time over, or
// loops on for ever (an empty repeated body), end with the right answer.
TEST(RegExp, HostilePatternsEnd) {
    const std::string as(3000, 'a');
    // There is no time limit in the test, so a runaway pattern shows as a test that does not
    // finish. A text of 3000 letters can be split among nested repetitions in exponentially many
    // ways, and most rows end in something the text lacks, so every way would have to fail.
    const struct {
        const char* pattern;
        std::string text;
        bool found;
    } cases[] = {
        {"{a@}@b", as, false},
        {"(a!a)@(a!a)@c", as, false},
        {"{a#}#$", as + "b", false},
        {"{a*}*b", as, false},
        {"{{a@}@}@{{a@}@}@x", as, false},
        {"(a!aa!aaa)#b", as + "b", true},
        {"{}*c", "aaa", false},
        {"{}@c", "aac", true},
        {"(!a)#b", as, false},
        {"{.@}@{.@}@{.@}@z", as, false},
    };
    for (const auto& c : cases) {
        RegExp re;
        ASSERT_EQ(re.Compile(c.pattern), RegExp::Compiled) << c.pattern;
        EXPECT_EQ(re.Search(c.text, false), c.found ? RegExp::Found : RegExp::NoMatch) << c.pattern;
    }
}

TEST(RegExp, DeepOrHugePatternsAreRefusedNotOverflowed) {
    RegExp re;
    EXPECT_EQ(re.Compile(std::string(100000, '{') + "a" + std::string(100000, '}')), RegExp::OutOfMemory);
    // The braces are never closed, yet the result is not SyntaxError: the nesting limit has to
    // stop the compiler before it reaches the end of the pattern.
    EXPECT_EQ(re.Compile(std::string(100000, '(')), RegExp::OutOfMemory);
    EXPECT_EQ(re.Compile("a" + std::string(100000, '@')), RegExp::OutOfMemory);
    // A program beyond 16-bit indexes.
    std::string classes;
    // A class takes 17 words, one for the code and 16 for its bits, so 5000 of them need 85000
    // words, more than 65535.
    for (int i = 0; i < 5000; ++i) classes += "[a]";
    EXPECT_EQ(re.Compile(classes), RegExp::OutOfMemory);
    // Nesting just below the limit must still compile.
    EXPECT_EQ(re.Compile(std::string(RegExp::MaxNesting - 1, '{') + "a" + std::string(RegExp::MaxNesting - 1, '}')),
              RegExp::Compiled);
}

// The machine as plainly described: a fresh stack at every start, a backtrack
// point refused only while the same one is pending. It stops after `budget`
// steps (nullopt). The bounded machine must give the same answer wherever
// this one ends.
std::optional<RegexRegister> PlainSearch(const RegexProgram& p, const std::string& text, long budget, bool& ended) {
    const int32_t n = static_cast<int32_t>(text.size());
    long steps = 0;
    // The start n is included, since a pattern such as "$" can match the empty end of the text.
    for (int32_t start = 0; start <= n; ++start) {
        std::vector<std::pair<size_t, int32_t>> stack;
        size_t i = 1;
        int32_t pos = start;
        for (;;) {
            if (++steps > budget) {
                ended = false;
                return std::nullopt;
            }
            const uint16_t w = p.GetWord(i);
            bool ok = true;
            if (w < 256) {
                // The cast keeps bytes from 128 up positive where char is signed; otherwise they
                // would never equal the word.
                ok = pos < n && static_cast<unsigned char>(text[pos]) == w;
                if (ok) {
                    ++pos;
                    ++i;
                }
            } else if (w == 256 || w == 257) {
                i += 2;
            } else if (w == 258) {
                const size_t target = p.GetWord(i + 1);
                // A loop whose body matched nothing comes back here with the same target and
                // position. Refusing it counts as a failure, and the pending point is then popped,
                // which leaves the loop.
                for (const auto& point : stack) ok = ok && !(point.first == target && point.second == pos);
                if (ok) {
                    stack.emplace_back(target, pos);
                    i += 2;
                }
            } else if (w == 260) {
                i = p.GetWord(i + 1);
            } else if (w == 261) {
                ended = true;
                return RegexRegister{start, pos - start};
            } else if (w == 262) {
                ok = pos == 0;
                ++i;
            } else if (w == 263) {
                ok = pos == n;
                ++i;
            } else if (w == 264) {
                ok = pos < n;
                if (ok) ++pos;
                ++i;
            } else if (w == 265) {
                // The 16 words after the code form a bit set of 256 bytes. For 'a', 97, the word
                // is 97 / 16 = 6 places into the set and the bit is 97 % 16 = 1. The position is
                // tested first, so nothing is looked up at the end of the text.
                ok = pos < n && (p.GetWord(i + 1 + static_cast<unsigned char>(text[pos]) / 16) >>
                                 (static_cast<unsigned char>(text[pos]) % 16)) & 1;
                if (ok) ++pos;
                i += 17;
            }
            if (ok) continue;
            // With no point left this start has failed and the next one is tried. Otherwise the
            // newest point is resumed, which keeps the order of preference among the alternatives.
            if (stack.empty()) break;
            i = stack.back().first;
            pos = stack.back().second;
            stack.pop_back();
        }
    }
    ended = true;
    return std::nullopt;
}

TEST(RegExp, SameAnswerAsThePlainMachine) {
    // The fixed seed and plain remainders, instead of library distributions, give the same
    // patterns on every platform, so a failure can be repeated.
    std::mt19937 random(7);
    // Each atom is complete in itself, so any sequence of them, with or without a repetition
    // behind each, must compile.
    const std::string atoms[] = {"a", "b", ".", "[ab]", "^", "$", "{a}", "(a!b)", "(ab!a)", "{a@}", "(a!)"};
    const char repeats[] = {'*', '+', '@', '#'};
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string pattern;
        const int atomCount = 1 + static_cast<int>(random() % 4);
        for (int k = 0; k < atomCount; ++k) {
            pattern += atoms[random() % std::size(atoms)];
            if (random() % 2) pattern += repeats[random() % 4];
        }
        std::string text;
        const int len = static_cast<int>(random() % 8);
        // No atom names 'c', so only "." can match it.
        for (int k = 0; k < len; ++k) text += "abc"[random() % 3];
        RegExp re;
        ASSERT_EQ(re.Compile(pattern), RegExp::Compiled) << pattern;
        bool ended = false;
        const std::optional<RegexRegister> plain = PlainSearch(*re.GetProgram(), text, 20000, ended);
        // Without an answer from the plain machine there is nothing to compare, and the round is
        // not counted.
        if (!ended) continue;
        ++compared;
        const int result = re.Search(text, false);
        ASSERT_EQ(result == RegExp::Found, plain.has_value()) << pattern << " on " << text;
        if (plain) {
            EXPECT_EQ(re.GetRegister(0), *plain) << pattern << " on " << text;
        }
    }
    // Guards against a test that passes because too many rounds were skipped: over 2000 of the
    // 3000 must have been compared.
    EXPECT_GT(compared, 2000);
}

}  // namespace
