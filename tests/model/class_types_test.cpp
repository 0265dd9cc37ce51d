/*
 * Checks how lists of class types and slot types are filled from numbered entries in a settings
 * file, and which text the keyword macro table gives for a kind. The settings tests first write
 * the file into a temporary directory, then open it through a fresh Config or an application
 * object, let the reader fill an IndexedList and compare the result. The macro table tests need
 * neither file nor application.
 */
#include "model/class_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tools/config.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace {

class ClassTypesTest : public ::testing::Test {
protected:
    // A system settings file with these lines.
    void WriteSystemSettings(const std::string& lines) { testsupport::WriteFileBytes(dir / "zubsys.ini", lines); }
    std::unique_ptr<Config> SystemSettings() {
        return std::make_unique<Config>(String((dir / "zubsys.ini").string()));
    }
    // Flattens the records to name and kind in list order, so that one comparison checks content,
    // order and number.
    template <class Record> static std::vector<std::pair<std::string, int>> Entries(IndexedList& list) {
        std::vector<std::pair<std::string, int>> out;
        for (const Record* r : list.Items<Record>()) {
            out.emplace_back(r->GetName().GetStr(), r->GetKind());
        }
        return out;
    }
    using Entry = std::vector<std::pair<std::string, int>>;

    testsupport::TempDir dir;
};

TEST_F(ClassTypesTest, ClassTypesFollowTheBuiltInOnes) {
    // Count=7 admits Def0 to Def6, so Def7 stays unread although it is well formed. An entry
    // without a colon is dropped, while the empty kind of "Tail:" gives 0. In "A:x:s" the name
    // ends at the first colon and the final s has no effect: the kind is 0, not 1.
    WriteSystemSettings(
        "[ClassTypes]\r\nCount=7\r\nDef0=Key:i\r\nDef1=Point:s\r\nDef2=NoColon\r\nDef3=Tail:\r\n"
        "Def4=A:x:s\r\nDef5=Bag:U\r\nDef6=Cls:c\r\nDef7=Beyond:s\r\n");
    IndexedList list;
    AddBuiltinClassTypes(list);
    ReadClassTypes(*SystemSettings(), list);
    EXPECT_EQ(Entries<ClassTypeRecord>(list), (Entry{{"class", 0},
                                                      {"struct", 1},
                                                      {"union", 2},
                                                      {"Key", 3},
                                                      {"Point", 1},
                                                      {"Tail", 0},
                                                      {"A", 0},
                                                      {"Bag", 2},
                                                      {"Cls", 0}}));
    // Indexes start at 1: object 1 is class, 4 is Key and 5 is Point.
    EXPECT_TRUE(static_cast<ClassTypeRecord*>(list.GetObject(1))->IsBuiltin());
    EXPECT_FALSE(static_cast<ClassTypeRecord*>(list.GetObject(4))->IsBuiltin());
    EXPECT_TRUE(static_cast<ClassTypeRecord*>(list.GetObject(5))->IsClassOrStruct());
    EXPECT_FALSE(static_cast<ClassTypeRecord*>(list.GetObject(4))->IsClassOrStruct());
}

TEST_F(ClassTypesTest, SlotTypesAreRangeChecked) {
    WriteSystemSettings(
        "[SlotTypes]\r\nCount=9\r\nDef0=Money:7\r\nDef1=Id:0\r\nDef2=Bad:26\r\nDef3=Self:18\r\nDef4=Neg:-1\r\n"
        "Def5=Word:abc\r\nDef6=NoColon\r\nDef7=Spaced: 25 \r\nDef8=Mixed:7x\r\n");
    IndexedList list;
    ReadSlotTypes(*SystemSettings(), list);
    // 25 is accepted and 26 is not; 18 is refused although it lies between accepted numbers.
    // Blanks around a number do no harm, but "7x" is dropped rather than read as 7.
    EXPECT_EQ(Entries<SlotTypeRecord>(list), (Entry{{"Money", 7}, {"Id", 0}, {"Spaced", 25}}));
    EXPECT_FALSE(static_cast<SlotTypeRecord*>(list.GetObject(1))->IsBuiltin());
}

TEST_F(ClassTypesTest, MissingOrOddCountsReadNothing) {
    // The first case leaves Count out. Def0 is valid in both sections, so an empty list can only
    // come from the count.
    for (const char* count : {"", "Count=0\r\n", "Count=-3\r\n", "Count=x\r\n"}) {
        WriteSystemSettings(std::string("[ClassTypes]\r\n") + count + "Def0=Key:i\r\n[SlotTypes]\r\n" + count +
                            "Def0=Money:7\r\n");
        IndexedList classes, slots;
        ReadClassTypes(*SystemSettings(), classes);
        ReadSlotTypes(*SystemSettings(), slots);
        EXPECT_EQ(classes.Count(), 0) << count;
        EXPECT_EQ(slots.Count(), 0) << count;
    }
}

TEST_F(ClassTypesTest, ListsOfANewObjectBaseComeFromTheApplication) {
    WriteSystemSettings("[ClassTypes]\r\nCount=1\r\nDef0=Key:i\r\n[SlotTypes]\r\nCount=1\r\nDef0=Money:7\r\n");
    IndexedList classes, slots;
    {
        // The Fill functions are passed no settings and find them through this object, so it must
        // exist during the calls. The block ends it before the bare list is filled.
        ZubAppServices app(String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()));
        app.GetSystemSettings().SetGroup("Make");
        FillClassTypeList(classes);
        FillSlotTypeList(slots);
        // The reader leaves the settings' group as it found it.
        EXPECT_EQ(app.GetSystemSettings().GetGroup(), String("Make"));
    }
    EXPECT_EQ(classes.Count(), 4);
    EXPECT_EQ(slots.Count(), 1);
    // Without an application only the built-in class types.
    IndexedList bare;
    FillClassTypeList(bare);
    EXPECT_EQ(bare.Count(), 3);
}

TEST(KeywordMacroTableTest, BuiltInTexts) {
    KeywordMacroTable& table = GetKeywordMacroTable();
    EXPECT_STREQ(table.GetText(KeywordPure), "=0");
    EXPECT_STREQ(table.GetText(KeywordEndClassbody), "};");
    EXPECT_STREQ(table.GetText(0), "unspecified");
    EXPECT_STREQ(table.GetText(5), "{");
    EXPECT_STREQ(table.GetText(18), "const");
    // An index outside the table gives an empty string, not a null pointer.
    EXPECT_STREQ(table.GetText(19), "");
    EXPECT_STREQ(table.GetText(-1), "");
}

TEST(KeywordMacroTableTest, FirstMacroOfAKindWins) {
    KeywordMacroTable table;
    table.Append(new KeywordMacro("INLINE", "", KeywordInline));
    table.Append(new KeywordMacro("FORCEINLINE", "", KeywordInline));
    EXPECT_STREQ(table.GetText(KeywordInline), "INLINE");
    // No macro of this kind was appended, so the built-in text is used.
    EXPECT_STREQ(table.GetText(KeywordConst), "const");
}

}  // namespace
