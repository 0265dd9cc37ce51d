// The path settings of "zub.ini" and the file services of the source import.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/module.h"
#include "model/object_base.h"
#include "platform/tools/config.h"
#include "tests/model/object_base_fixture.h"

namespace {

using testmodel::ObjectBaseFixture;

// Adds nothing to the fixture but a suite name. The tests write "Path Options" first and make the
// object base afterwards, since the settings are picked up at construction.
class PathsTest : public ObjectBaseFixture {};

TEST_F(PathsTest, MissingPathOptionsGiveTheDefaultExtensions) {
    ObjectBase base;
    EXPECT_STREQ(base.GetHeaderPath().GetStr(), "");
    EXPECT_STREQ(base.GetSourcePath().GetStr(), "");
    EXPECT_STREQ(base.GetHeaderExtension(), "hpp");
    EXPECT_STREQ(base.GetSourceExtension(), "cpp");
    // A key that exists but is empty must act like a missing one; a second object base is needed
    // because the first has already read its settings.
    SetUserKey("Path Options", "DefHPPExtension", "");
    ObjectBase empty;
    EXPECT_STREQ(empty.GetHeaderExtension(), "hpp");
}

TEST_F(PathsTest, PathOptionsAreReadWhenTheObjectBaseIsMade) {
    SetUserKey("Path Options", "DefHPPPath", "inc;inc2");
    SetUserKey("Path Options", "DefCPPPath", "src;lib/src;x");
    // Twelve letters for a limit of 9 and fourteen for a limit of 11, so both values are longer
    // than what is kept.
    SetUserKey("Path Options", "DefHPPExtension", "abcdefghijkl");
    SetUserKey("Path Options", "DefCPPExtension", "abcdefghijklmn");
    ObjectBase base;
    EXPECT_STREQ(base.GetHeaderPath().GetStr(), "inc;inc2");
    EXPECT_STREQ(base.GetSourcePath().GetStr(), "src;lib/src;x");
    // The extensions keep 9 and 11 characters.
    EXPECT_STREQ(base.GetHeaderExtension(), "abcdefghi");
    EXPECT_STREQ(base.GetSourceExtension(), "abcdefghijk");
    // The schema and typespec names are built from the shortened extensions, not from the text in
    // the settings.
    EXPECT_STREQ(base.GetObjectStoreSchemaFile().GetStr(), "scheme.abcdefghijk");
    EXPECT_STREQ(base.GetObjectStoreTypespecHeaderFile().GetStr(), "ostypes.abcdefghi");
}

TEST_F(PathsTest, PathOptionsAreWrittenBack) {
    ObjectBase base;
    base.SetHeaderPath("h1;h2");
    base.SetSourcePath("s");
    base.SetHeaderExtension("hh");
    base.SetSourceExtension("cc");
    base.WritePathOptions();
    Config& config = app.GetUserSettings();
    // The group is selected again so that the reads do not depend on which group WritePathOptions
    // left current.
    config.SetGroup("Path Options");
    EXPECT_EQ(config.ReadKey("DefHPPPath"), "h1;h2");
    EXPECT_EQ(config.ReadKey("DefCPPPath"), "s");
    EXPECT_EQ(config.ReadKey("DefHPPExtension"), "hh");
    EXPECT_EQ(config.ReadKey("DefCPPExtension"), "cc");
    // Closes the circle: what one object base wrote is what the next one starts with.
    ObjectBase next;
    EXPECT_STREQ(next.GetHeaderExtension(), "hh");
}

TEST_F(PathsTest, ModulesAreFoundByTheTrailingComponentsOfTheirFileName) {
    ObjectBase base;
    base.GetDefaultModule();
    // geo is made before other, and that order decides the plain "point.hpp" below, which fits
    // both file names.
    Module* geo = new Module(&base, StringI("geo"));
    geo->SetFileName("/x/inc/geo/point.hpp");
    Module* other = new Module(&base, StringI("other"));
    other->SetFileName("/y/point.hpp");
    Module* relative = new Module(&base, StringI("relative"));
    relative->SetFileName("lib/list.h");
    // The shorter path must equal the end of the longer one, component by component, whichever of
    // the two is stored. "/home/u/lib/list.h" ends in the stored "lib/list.h" and is found;
    // "/home/u/src/list.h" fails at src against lib. Case and the kind of slash do not matter, and
    // an empty path finds nothing.
    struct Case {
        const char* path;
        Module* module;
    } cases[] = {
        {"/x/inc/geo/point.hpp", geo},
        {"point.hpp", geo},
        {"geo/point.hpp", geo},
        {"GEO\\Point.HPP", geo},
        {"inc/geo/point.hpp", geo},
        {"/y/point.hpp", other},
        {"y/point.hpp", other},
        {"other/point.hpp", nullptr},
        {"list.h", relative},
        {"/home/u/lib/list.h", relative},
        {"/home/u/src/list.h", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(base.FindModuleByFileName(c.path), c.module) << c.path;
}

TEST_F(PathsTest, AParsedFileIsKnownByItsPathNotByItsNameAlone) {
    ObjectBase base;
    base.GetParsedFiles().Append(new StringI("/a/b/config.h"));
    EXPECT_TRUE(base.IsFileParsed("/a/b/config.h"));
    // The ".." is resolved and case is ignored before comparing, so this is still /a/b/config.h.
    EXPECT_TRUE(base.IsFileParsed("/a/b/../b/CONFIG.H"));
    EXPECT_TRUE(base.WasParsed("/a/b/config.h"));
    // Unlike the module lookup above, an equal file name in another directory is not enough.
    EXPECT_FALSE(base.IsFileParsed("/c/config.h"));
    EXPECT_FALSE(base.IsFileParsed(""));
}

TEST_F(PathsTest, SourceFilesAreOpenedAlongTheSearchPath) {
    std::filesystem::create_directories(dir / "two");
    testsupport::WriteFileBytes(dir / "two" / "found.h", "int x;");
    // "one" stays empty, so the file can only be found by going on to the second entry of the
    // search path.
    std::filesystem::create_directories(dir / "one");
    ObjectBase base;
    std::string searchPath = Path("one") + ";" + Path("two");
    FILE* file = base.OpenSourceFile("found.h", searchPath.c_str());
    ASSERT_TRUE(file);
    // Eight zeroed bytes for six read ones: the rest stays zero and ends the string for the
    // comparison below.
    char buffer[8] = {};
    EXPECT_EQ(std::fread(buffer, 1, 6, file), 6u);
    EXPECT_STREQ(buffer, "int x;");
    // The caller owns the returned file and has to close it.
    std::fclose(file);
    EXPECT_EQ(base.OpenInDirectory("missing.h", 0x8000, 0x20, searchPath.c_str()), nullptr);
    // The file exists in "two", but only the directories passed in are searched.
    EXPECT_EQ(base.OpenInDirectory("found.h", 0x8000, 0x20, Path("one").c_str()), nullptr);
}

}  // namespace
