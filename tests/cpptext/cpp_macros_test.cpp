/*
 * Checks the list of macro names that CppScanner keeps in static state and stores in the "C++
 * Macros" group of an ini file. ReadMacros takes the stored entries first, adds the built-in ones
 * that are missing and notes whether the list now differs from the file; WriteMacros writes only
 * when it does. Each test starts with an empty list, reads or adds macros, and looks at the list
 * or at the keys written back.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cpptext/cpp_scanner.h"
#include "platform/tools/config.h"
#include "platform/tools/scripted_responder.h"
#include "tests/cpptext/parser_test_env.h"
#include "tests/support/test_support.h"

namespace {

using Macro = std::pair<std::string, int>;

// Name and flag of each built-in macro, in the order the scanner adds them. The order counts:
// tests compare whole lists and look up numbered keys, such as Macro9 for the ninth row.
const std::vector<Macro> kBuiltIns = {
    {"DECLARE_DYNAMIC", 0},        {"DECLARE_SERIAL", 0},           {"DECLARE_DYNCREATE", 0},
    {"_IMPLEMENT_RUNTIMECLASS", 0}, {"_CLASSDEF", 0},                {"DECLARE_MESSAGE_MAP", 0},
    {"DECLARE_DISPATCH_MAP", 0},   {"DECLARE_OLECREATE", 0},        {"DECLARE_RESPONSE_TABLE", 1},
    {"DECLARE_STREAMER", 1},       {"DECLARE_STREAMER_FROM_BASE", 1}, {"DECLARE_ABSTRACT_STREAMER", 1},
    {"DECLARE_STREAMABLE_OPS", 1}, {"DECLARE_STREAMABLE_CTOR", 1},  {"DECLARE_STREAMABLE", 1},
    {"DECLARE_STREAMABLE_FROM_BASE", 1}, {"DECLARE_ABSTRACT_STREAMABLE", 1},
};

// Copies the names and flags in list order, so the result stays usable after DeleteMacros.
std::vector<Macro> MacroList() {
    std::vector<Macro> list;
    for (CppMacro* macro : CppScanner::GetMacroList().Items<CppMacro>()) {
        list.emplace_back(macro->name.Std(), macro->endsWithSemicolon);
    }
    return list;
}

// The macro list outlives a test because it is static, so it is emptied both before and after each
// one. Otherwise macros from one test would show up in the next.
class MacroTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!parsertest::TextLibrariesLoaded()) GTEST_SKIP() << "text libraries not built beside the test program";
        CppScanner::DeleteMacros();
    }
    void TearDown() override { CppScanner::DeleteMacros(); }

    std::string Path() const { return (dir_ / "zubsys.ini").string(); }
    void WriteIni(const std::string& text) const { testsupport::WriteFileBytes(dir_ / "zubsys.ini", text); }

    testsupport::TempDir dir_;
    ScopedResponder responder_;   // no box expected
};

TEST_F(MacroTest, StoredMacrosThenBuiltInsAndTheListIsWrittenBack) {
    // Count=5 limits the reading to Macro1 to Macro5, so BEYOND_COUNT must not appear. An entry
    // without a comma gets flag 0.
    WriteIni("[C++ Macros]\r\nCount=5\r\nMacro1=MY_MAP,1\r\nMacro2=NOCOMMA\r\nmacro3=MY_MAP,0\r\n"
             "Macro4=DECLARE_SERIAL,1\r\nMacro5=\r\nMacro6=BEYOND_COUNT,1\r\n");
    {
        Config config(Path().c_str());
        CppScanner::ReadMacros(config);
        // The stored flag of a built-in macro wins; a duplicate keeps the first
        // flag; an empty value adds nothing.
        std::vector<Macro> expected = {{"MY_MAP", 1}, {"NOCOMMA", 0}, {"DECLARE_SERIAL", 1}};
        // Stored macros come first in key order, then the built-in ones in table order, without
        // the one already read.
        for (const Macro& m : kBuiltIns)
            if (m.first != "DECLARE_SERIAL") expected.push_back(m);
        EXPECT_EQ(MacroList(), expected);
        EXPECT_TRUE(CppScanner::AreMacrosChanged());
        ASSERT_NE(CppScanner::FindMacro("MY_MAP"), nullptr);
        // Names are compared with case.
        EXPECT_EQ(CppScanner::FindMacro("my_map"), nullptr);

        CppScanner::WriteMacros(config);
        EXPECT_FALSE(CppScanner::AreMacrosChanged());
        // The keys must reach the disk before the block below opens the file with a Config of its
        // own.
        ASSERT_TRUE(config.Flush());
    }
    {
        Config written(Path().c_str());
        written.SetGroup("C++ Macros");
        // 17 built-in macros plus MY_MAP and NOCOMMA make 19; DECLARE_SERIAL is one of the 17. The
        // keys are numbered anew without gaps, and NOCOMMA now carries its flag.
        EXPECT_EQ(written.ReadKey("Count"), String("19"));
        EXPECT_EQ(written.ReadKey("Macro1"), String("MY_MAP,1"));
        EXPECT_EQ(written.ReadKey("Macro2"), String("NOCOMMA,0"));
        EXPECT_EQ(written.ReadKey("Macro3"), String("DECLARE_SERIAL,1"));
        EXPECT_EQ(written.ReadKey("Macro4"), String("DECLARE_DYNAMIC,0"));
        EXPECT_EQ(written.ReadKey("Macro19"), String("DECLARE_ABSTRACT_STREAMABLE,1"));
    }

    // Read back: nothing new, so nothing is written.
    CppScanner::DeleteMacros();
    Config again(Path().c_str());
    CppScanner::ReadMacros(again);
    EXPECT_EQ(MacroList().size(), 19u);
    EXPECT_FALSE(CppScanner::AreMacrosChanged());
    CppScanner::WriteMacros(again);
    EXPECT_FALSE(again.IsModified());
}

TEST_F(MacroTest, MissingGroupGivesTheBuiltInsAndAWriteBack) {
    // No ini file has been written for this test, so the group is missing and the list is just the
    // built-in macros.
    Config config(Path().c_str());
    config.SetGroup("Make");
    CppScanner::ReadMacros(config);
    EXPECT_EQ(MacroList(), kBuiltIns);
    EXPECT_EQ(config.GetGroup(), String("Make"));   // the caller's group is kept
    CppScanner::WriteMacros(config);
    config.SetGroup("C++ Macros");
    EXPECT_EQ(config.ReadKey("Count"), String("17"));
    EXPECT_EQ(config.ReadKey("Macro9"), String("DECLARE_RESPONSE_TABLE,1"));
}

TEST_F(MacroTest, GuessedMacrosAreNeverStored) {
    Config config(Path().c_str());
    CppScanner::ReadMacros(config);   // the group is missing: a write-back is due
    ASSERT_TRUE(CppScanner::AreMacrosChanged());
    // A learned macro joins the list in memory only. The write-back that is already due makes the
    // check meaningful: WriteMacros does write here, yet Count stays 17.
    ASSERT_NE(CppScanner::LearnMacro("GUESSED_ONE"), nullptr);
    CppScanner::WriteMacros(config);
    config.SetGroup("C++ Macros");
    EXPECT_EQ(config.ReadKey("Count"), String("17"));
    for (uint16_t i = 0; i < config.GetKeyCount(); ++i)
        EXPECT_NE(config.ReadKey(i), String("GUESSED_ONE,0")) << config.GetKeyName(i).GetStr();
}

TEST_F(MacroTest, HugeCountReadsOnlyThePresentKeys) {
    // Trying every number up to Count would take two billion lookups. The entries are taken by
    // number and not by their place in the file, so EARLY comes before LATE.
    WriteIni("[C++ Macros]\r\nCount=2000000000\r\nMacro1999999999=LATE,1\r\nMacro1=EARLY,0\r\n");
    Config config(Path().c_str());
    CppScanner::ReadMacros(config);
    std::vector<Macro> list = MacroList();
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0], (Macro{"EARLY", 0}));
    EXPECT_EQ(list[1], (Macro{"LATE", 1}));
}

TEST_F(MacroTest, AddMacroKeepsAnExistingFlag) {
    CppMacro* first = CppScanner::AddMacro("MY_MACRO", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(CppScanner::AreMacrosChanged());
    // Adding a known name returns the existing object and ignores the new flag. An empty name
    // gives null and adds nothing, so the list still holds one macro.
    EXPECT_EQ(CppScanner::AddMacro("MY_MACRO", 0), first);
    EXPECT_EQ(first->endsWithSemicolon, 1);
    EXPECT_EQ(CppScanner::AddMacro("", 0), nullptr);
    EXPECT_EQ(CppScanner::GetMacroList().Count(), 1);
    delete first;   // leaves the list
    EXPECT_EQ(CppScanner::GetMacroList().Count(), 0);
    EXPECT_EQ(CppScanner::FindMacro("MY_MACRO"), nullptr);
}

}  // namespace
