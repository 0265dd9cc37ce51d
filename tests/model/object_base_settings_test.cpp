// Settings of an object base: defaults, the persistence switches with their
// container classes and class types, the automatic save frequency and the
// copy of the makefile scheme.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/file_primitives.h"
#include "model/class_types.h"
#include "model/container_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "tests/model/object_base_fixture.h"

namespace {

using testmodel::ObjectBaseFixture;

using Pair = std::pair<std::string, std::string>;

// Flattens the list into (cardinality name, class name) pairs in list order, so a single
// comparison catches a missing, surplus, duplicated or misplaced container class.
std::vector<Pair> Containers(ObjectBase& base) {
    std::vector<Pair> pairs;
    for (ContainerClass* c : base.GetContainerClassList().Items<ContainerClass>()) {
        pairs.emplace_back(c->GetCardinalityName().GetStr(), c->GetContainerClassName().GetStr());
    }
    return pairs;
}

// Counts matches instead of stopping at the first, because a type entered twice would look normal
// to FindClassType but gives 2 here.
int CountClassTypes(ObjectBase& base, const char* name) {
    int n = 0;
    for (ClassTypeRecord* type : base.GetClassTypeList().Items<ClassTypeRecord>())
        n += type->GetName() == name;
    return n;
}

// The pair a new object base holds, and the one expected back whenever a mode with its own
// container classes is switched off.
const std::vector<Pair> DefaultSettings = {{"m", "ZubList"}};
const std::vector<Pair> Poet = {{"c", "cset"}, {"l", "lset"}, {"h", "hset"}};
// Several names differ only in case, such as os_bag under "b" and os_Bag under "B", so both the
// cardinality and the class name must be compared case-sensitively.
const std::vector<Pair> ObjectStore = {{"m", "os_collection"}, {"b", "os_bag"}, {"l", "os_list"}, {"s", "os_set"},
                                       {"B", "os_Bag"},        {"L", "os_List"}, {"S", "os_Set"}};

class SettingsTest : public ObjectBaseFixture {};

TEST_F(SettingsTest, NewObjectBaseHasTheDefaultSettings) {
    ObjectBase base;
    EXPECT_STREQ(base.GetMakefileScheme(), "default.mtp");
    EXPECT_STREQ(base.GetMakefileName(), "makefile");
    EXPECT_STREQ(base.GetBorlandDefaultProject(), "def.prj");
    EXPECT_STREQ(base.GetBorlandProjectFile(), "project.prj");
    EXPECT_STREQ(base.GetClassInfoObject(), "classes.");
    EXPECT_FALSE(base.GetClassInfoFlag());
    EXPECT_STREQ(base.GetExeFileName(), "main.exe");
    EXPECT_STREQ(base.GetMapFileName(), "");
    EXPECT_STREQ(base.GetSqlScriptFile().GetStr(), "makedb.sql");
    EXPECT_STREQ(base.GetObjectStoreSchemaFile().GetStr(), "scheme.cpp");
    EXPECT_STREQ(base.GetObjectStoreSchemaScheme().GetStr(), "scheme.ctp");
    EXPECT_STREQ(base.GetObjectStoreTypespecHeaderFile().GetStr(), "ostypes.hpp");
    EXPECT_STREQ(base.GetObjectStoreTypespecHeaderScheme().GetStr(), "ostypes.htp");
    EXPECT_STREQ(base.GetObjectStoreTypespecSourceFile().GetStr(), "ostypes.cpp");
    EXPECT_STREQ(base.GetObjectStoreTypespecSourceScheme().GetStr(), "ostypes.ctp");
    EXPECT_STREQ(base.GetBackPointerName().GetStr(), "os_bptr");
    // The switches are joined with ||, so one that is on fails the line, though the message does
    // not say which.
    EXPECT_FALSE(base.HasPoetSupport() || base.HasObjectStoreSupport() || base.HasSqlSupport());
    EXPECT_FALSE(base.HasOwlSupport() || base.HasMfcSupport() || base.HasBorlandProjectFile());
    EXPECT_TRUE(base.GetSmartIncludes());
    EXPECT_FALSE(base.GetIncludeForReferences());
    EXPECT_FALSE(base.IsOemOutput());
    EXPECT_FALSE(base.GetReplaceCommentVariables());
    EXPECT_TRUE(base.AreWarningsEnabled());
    EXPECT_TRUE(base.GetShowHandles());
    EXPECT_EQ(base.GetModuleListFilter(), 6u);
    EXPECT_TRUE(base.AreBackupFilesOn());
    EXPECT_EQ(base.GetBackupCount(), 999);
    EXPECT_TRUE(base.IsAutoSaveOn());
    EXPECT_TRUE(base.IsQueryAutoSave());
    EXPECT_EQ(base.GetAutoSaveFrequency(), 10);
    EXPECT_EQ(base.GetAutoSaveRepeatFrequency(), 3);
    // The countdown of a new object base starts at the full frequency of 10, not at the repeat
    // frequency of 3.
    EXPECT_EQ(base.GetAutoSaveCountdown(), 10);
    EXPECT_FALSE(base.GetDefaultInheritanceVirtual());
    EXPECT_EQ(base.GetDefaultInheritanceAccess(), 1);
    // This setting is not read through the object base, unlike the others above.
    EXPECT_TRUE(GetWriteDesktop());
}

TEST_F(SettingsTest, ChangeTimesStartAtTheClockAndFollowIt) {
    uint32_t now = 1000;
    // The lambda holds now by reference, so assigning to now moves the clock. It has to be
    // installed before the object base is made, because the constructor already takes both times
    // from it.
    SetClockSource([&] { return static_cast<time_t>(now); });
    ObjectBase base;
    EXPECT_EQ(base.GetClassChangeTime(), 1000u);
    EXPECT_EQ(base.GetSchemaChangeTime(), 1000u);
    now = 2000;
    // Touching the classes moves only the class time to 2000; the schema time stays at 1000 until
    // a persistence switch changes at 3000.
    base.TouchClasses();
    EXPECT_EQ(base.GetClassChangeTime(), 2000u);
    EXPECT_EQ(base.GetSchemaChangeTime(), 1000u);
    now = 3000;
    base.SetSqlSupport(true);
    EXPECT_EQ(base.GetSchemaChangeTime(), 3000u);
    // The installed lambda refers to the local now, so it must be replaced before the test returns
    // and that variable is gone.
    SetClockSource(std::function<time_t()>());
}

TEST_F(SettingsTest, PoetOnOffOnLeavesOneOfEachContainerClassAndOneIndexType) {
    ObjectBase base;
    base.SetPoetSupport(true);
    EXPECT_EQ(Containers(base), Poet);
    EXPECT_EQ(CountClassTypes(base, "indexdef"), 1);
    EXPECT_EQ(base.FindClassType("indexdef")->GetKind(), ClassTypeIndex);
    base.SetPoetSupport(false);
    EXPECT_EQ(Containers(base), DefaultSettings);
    // On again after off, then on while already on: neither may append a second cset, lset, hset
    // or indexdef, which the exact list and the count of 1 below would show.
    base.SetPoetSupport(true);
    base.SetPoetSupport(true);
    EXPECT_EQ(Containers(base), Poet);
    EXPECT_EQ(CountClassTypes(base, "indexdef"), 1);
    EXPECT_TRUE(base.HasPoetSupport());
}

TEST_F(SettingsTest, ObjectStoreReplacesTheContainerClassesOfTheOtherModes) {
    ObjectBase base;
    base.SetObjectStoreSupport(true);
    EXPECT_EQ(Containers(base), ObjectStore);
    // "os_Set" and "os_set" are separate entries told apart by case alone: the capitalized one is
    // a template, the other is not. A lookup ignoring case could return the wrong one.
    auto* set = base.FindContainerClassByClassName("os_Set");
    ASSERT_TRUE(set);
    EXPECT_TRUE(set->IsTemplate());
    EXPECT_FALSE(base.FindContainerClassByClassName("os_set")->IsTemplate());
    // Switching on again adds nothing; off brings the default back.
    base.SetObjectStoreSupport(true);
    EXPECT_EQ(Containers(base), ObjectStore);
    base.SetObjectStoreSupport(false);
    EXPECT_EQ(Containers(base), DefaultSettings);
}

TEST_F(SettingsTest, TheModeCommandsKeepTheModesExclusive) {
    ObjectBase base;
    // Choosing POET.
    base.SetPoetSupport(true);
    // Switching off a mode that was not on must leave the list of the active mode alone and must
    // not bring the default back.
    base.SetObjectStoreSupport(false);
    EXPECT_EQ(Containers(base), Poet);
    // Choosing ObjectStore while POET is on.
    base.SetSqlSupport(false);
    base.SetObjectStoreSupport(true);
    // POET is switched off after ObjectStore is already on, so this call must neither restore
    // m/ZubList nor touch the os_ entries.
    base.SetPoetSupport(false);
    EXPECT_EQ(Containers(base), ObjectStore);
    EXPECT_FALSE(base.HasPoetSupport());
    // Choosing POET while ObjectStore is on.
    base.SetPoetSupport(true);
    base.SetObjectStoreSupport(false);
    EXPECT_EQ(Containers(base), Poet);
    // Choosing SQL switches both others off.
    base.SetPoetSupport(false);
    base.SetObjectStoreSupport(false);
    base.SetSqlSupport(true);
    EXPECT_EQ(Containers(base), DefaultSettings);
    base.SetObjectStoreSupport(true);
    // Here no separate call switches ObjectStore off: turning SQL on has to do it, and the default
    // container class returns with it.
    base.SetSqlSupport(true);
    EXPECT_FALSE(base.HasObjectStoreSupport());
    EXPECT_TRUE(base.HasSqlSupport());
    EXPECT_EQ(Containers(base), DefaultSettings);
    base.SetSqlSupport(false);
    EXPECT_FALSE(base.HasSqlSupport());
    EXPECT_EQ(Containers(base), DefaultSettings);
}

TEST_F(SettingsTest, AUserContainerClassOfAModeClassNameIsNotTakenForTheMode) {
    ObjectBase base;
    // The user's entry shares the class name "cset" with POET but has cardinality "x", so a class
    // name alone is not enough to recognize a mode's entry.
    base.GetContainerClassList().Append(new ContainerClass(&base, "x", "cset", false));
    base.SetPoetSupport(true);
    EXPECT_EQ(Containers(base), (std::vector<Pair>{{"x", "cset"}, {"c", "cset"}, {"l", "lset"}, {"h", "hset"}}));
    base.SetPoetSupport(false);
    // Switching off removes the three POET entries and keeps the user's. The default is appended
    // behind it, which is why "m" now comes second.
    EXPECT_EQ(Containers(base), (std::vector<Pair>{{"x", "cset"}, {"m", "ZubList"}}));
}

TEST_F(SettingsTest, AutoSaveFrequencyCutsALargerCountdown) {
    // The expected countdown is the smaller of what is left and the new frequency: 8 left with
    // frequency 5 gives 5, with 20 it stays 8, and equal values change nothing.
    struct Case {
        int32_t left, frequency, countdown;
    } cases[] = {{8, 5, 5}, {8, 20, 8}, {8, 8, 8}};
    for (const auto& c : cases) {
        ObjectBase base;
        // The countdown goes in first because the cut happens while the frequency is being set.
        base.SetAutoSaveCountdown(c.left);
        base.SetAutoSaveFrequency(c.frequency);
        EXPECT_EQ(base.GetAutoSaveFrequency(), c.frequency);
        EXPECT_EQ(base.GetAutoSaveCountdown(), c.countdown) << c.left << " " << c.frequency;
    }
}

TEST_F(SettingsTest, FixedTextSettingsAreCutToTheirSize) {
    ObjectBase base;
    std::string longName(300, 'x');
    base.SetExeFileName(longName.c_str());
    // The limits are 199, 127 and 99 characters; with the terminating null that makes 200, 128 and
    // 100 bytes. Longer text is cut, not rejected.
    EXPECT_EQ(std::string(base.GetExeFileName()), std::string(199, 'x'));
    base.SetMakefileScheme(longName.c_str());
    EXPECT_EQ(std::string(base.GetMakefileScheme()), std::string(127, 'x'));
    base.SetName(longName.c_str());
    EXPECT_EQ(std::string(base.GetName()), std::string(99, 'x'));
}

TEST_F(SettingsTest, MakefileSchemeIsCopiedButNeverOverAnExistingFile) {
    std::filesystem::create_directories(dir / "from");
    testsupport::WriteFileBytes(dir / "from" / "default.mtp", "scheme");
    ObjectBase base;
    std::string from = Path("from") + "/", to = Path("to") + "/";
    std::filesystem::create_directories(dir / "to");
    // Only directories are passed, each with its closing slash; the file name comes from the
    // makefile scheme setting, still "default.mtp" here.
    base.CopyMakefileTemplate(from.c_str(), to.c_str());
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "to" / "default.mtp"), "scheme");

    // The target now differs from the source, so an overwrite would show as "scheme" in place of
    // "mine".
    testsupport::WriteFileBytes(dir / "to" / "default.mtp", "mine");
    base.CopyMakefileTemplate(from.c_str(), to.c_str());
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "to" / "default.mtp"), "mine");

    // No scheme to copy: nothing happens.
    base.SetMakefileScheme("other.mtp");
    base.CopyMakefileTemplate(from.c_str(), to.c_str());
    // Even an empty target file would fail this, so the source has to be found before the target
    // is created.
    EXPECT_FALSE(std::filesystem::exists(dir / "to" / "other.mtp"));
}

TEST_F(SettingsTest, ContainerClassRecordKeepsAnUnknownIncludeModuleAsNone) {
    ObjectBase base;
    Module* list = new Module(&base, StringI("list"));
    std::string path = Path("cc.bin");
    FILE* file = std::fopen(path.c_str(), "w+b");
    ContainerClass known(&base, "v", "Vector", true, true, list);
    known.Write(file);
    ContainerClass unknown(&base, "w", "Other", false, true, list);
    unknown.Write(file);
    // Both records were written back to back. C requires repositioning between writing and reading
    // on one stream, and this also returns to the first record.
    std::rewind(file);
    ContainerClass a(&base, "", "", false), b(&base, "", "", false);
    a.Read(file);
    // Both records were written while the module was called "list". The first read finds it by
    // that name; after the rename the second finds no such module.
    list->Rename("renamed");
    b.Read(file);
    std::fclose(file);
    EXPECT_STREQ(a.GetCardinalityName().GetStr(), "v");
    EXPECT_STREQ(a.GetContainerClassName().GetStr(), "Vector");
    EXPECT_TRUE(a.IsTemplate());
    EXPECT_EQ(a.GetIncludeModule(), list);
    EXPECT_TRUE(a.HasIncludeModule());
    EXPECT_EQ(b.GetIncludeModule(), nullptr);
    // The flag survives although the module could not be found, so HasIncludeModule() being true
    // does not promise a non-null GetIncludeModule().
    EXPECT_TRUE(b.HasIncludeModule());
    EXPECT_FALSE(b.IsTemplate());
}

}  // namespace
