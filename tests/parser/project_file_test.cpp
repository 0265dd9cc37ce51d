// Borland project files built from the format's description, read, changed
// and written; the project file update of code generation; project files in
// the import.
#include "parser/borland_project_file.h"

#include <cctype>
#include <cstring>

#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/parser/parser_fixture.h"

namespace testparser {
namespace {

namespace fs = std::filesystem;

// Stored entry names come back in upper case, so expected paths go through this first. The cast to
// unsigned char is needed because toupper is undefined for negative char values.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A project file: header (with the version) and records (type, data).
std::string ProjectBytes(uint16_t version, const std::vector<std::pair<int16_t, std::string>>& records,
                         bool withEnd = true) {
    // The explicit length covers the 21 visible characters, trailing blank included, and the 0x1A
    // after them. The block of seven bytes below needs its length too, since it ends in a zero
    // that a plain C string would drop.
    std::string bytes("Turbo C Project File \x1A", 22);
    bytes += '\0';
    bytes += std::string("\x01\x0D\x12\x17\x01\x1A\x00", 7);
    bytes += static_cast<char>(version & 0xFF);
    bytes += static_cast<char>(version >> 8);
    // Low byte first, whatever the byte order of the machine, as with the version above: 0x0701
    // becomes 01 07.
    auto put16 = [&](uint16_t v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>(v >> 8);
    };
    // A record is its type, its data length and the data, so {51, "abc"} gives 33 00 03 00 61 62
    // 63. The length has 16 bits, so data must stay below 65536 bytes.
    for (const auto& [type, data] : records) {
        put16(static_cast<uint16_t>(type));
        put16(static_cast<uint16_t>(data.size()));
        bytes += data;
    }
    // The end mark is a record of type -1 (0xFFFF) with no data.
    if (withEnd) {
        put16(0xFFFF);
        put16(0);
    }
    return bytes;
}

// One file list entry: 108 zero bytes with the name at 20, the tag at 96 and bit 0x80 of byte 1
// marking the terminator. The copies are unchecked: a name must stay under 76 bytes to leave a
// zero before the tag, and a tag may have at most 12.
std::string Entry(const char* name, const char* tag = "", bool terminator = false) {
    std::string entry(108, '\0');
    if (terminator) entry[1] = static_cast<char>(0x80);
    std::memcpy(&entry[20], name, std::strlen(name));
    std::memcpy(&entry[96], tag, std::strlen(tag));
    return entry;
}

// The data of a type 53 record. The terminator follows even an empty list, so one name gives 2 *
// 108 = 216 bytes.
std::string FileList(const std::vector<std::string>& names) {
    std::string data;
    for (const std::string& name : names) data += Entry(name.c_str());
    return data + Entry("", "", true);
}

class ProjectFileTest : public ParserTest {
protected:
    std::string Write(const char* name, const std::string& bytes) {
        testsupport::WriteFileBytes(dir / name, bytes);
        return Path(name);
    }
    // Stops at the listed entries, which leave out the terminator that GetEntryCount includes.
    static std::vector<std::string> Listed(BorlandProjectFile& project) {
        std::vector<std::string> names;
        for (int32_t i = 0; i < project.CountListedEntries(); ++i) names.push_back(project.GetEntryName(i));
        return names;
    }
};

TEST_F(ProjectFileTest, HeaderChecks) {
    // The signature case joins the first 20 characters to everything from offset 21 on, so just
    // the blank before 0x1A is gone and the version bytes are still valid.
    const struct {
        const char* what;
        std::string bytes;
        int32_t status;
    } cases[] = {
        {"version 7.1", ProjectBytes(0x0701, {}), 0},
        {"version 7.2", ProjectBytes(0x0702, {}), 0},
        {"version 6.1", ProjectBytes(0x0601, {}), 3},
        {"signature without its blank", "Turbo C Project File" + ProjectBytes(0x0701, {}).substr(21), 3},
        {"too short", "Turbo", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("p.prj", c.bytes);
        BorlandProjectFile project(path.c_str(), path.c_str());
        EXPECT_EQ(project.Read(), c.status == 0);
        EXPECT_EQ(project.TakeStatus(), c.status);
        // Taking the status resets it, so a second call gives 0 even after a failure.
        EXPECT_EQ(project.TakeStatus(), 0);
    }
    BorlandProjectFile missing(Path("none.prj").c_str(), Path("none2.prj").c_str());
    EXPECT_FALSE(missing.Read());
    EXPECT_EQ(missing.TakeStatus(), 2);
    // Writing after a failed read fails as well, with status 4 instead of the 2 for the missing
    // file.
    EXPECT_FALSE(missing.Write());
    EXPECT_EQ(missing.TakeStatus(), 4);
}

TEST_F(ProjectFileTest, EntriesAreAddedFirstOnceAndRemoved) {
    const std::string path = Write("p.prj", ProjectBytes(0x0701, {{53, FileList({"USER.CPP"})}}));
    BorlandProjectFile project(path.c_str(), path.c_str());
    ASSERT_TRUE(project.Read());
    EXPECT_EQ(project.GetEntryCount(), 2) << "the terminating entry counts";
    // Index 1 is the terminator here, as USER.CPP is at 0.
    EXPECT_FALSE(project.IsOwnEntry(1));
    EXPECT_TRUE(project.AddEntry("/src/a.cpp"));
    EXPECT_TRUE(project.AddEntry("/src/b.cpp"));
    // Differs from the first name in case alone, so the call succeeds without adding a second
    // entry.
    EXPECT_TRUE(project.AddEntry("/SRC/A.CPP"));
    EXPECT_EQ(Listed(project), (std::vector<std::string>{"/SRC/B.CPP", "/SRC/A.CPP", "USER.CPP"}));
    EXPECT_TRUE(project.IsOwnEntry(0));
    // The two new entries went in front and moved USER.CPP from 0 to 2; it still counts as the
    // user's.
    EXPECT_FALSE(project.IsOwnEntry(2));
    EXPECT_TRUE(project.RemoveEntry("/src/b.cpp"));
    EXPECT_EQ(Listed(project), (std::vector<std::string>{"/SRC/A.CPP", "USER.CPP"}));
    EXPECT_FALSE(project.AddEntry(std::string(80, 'x').c_str())) << "a name the field cannot hold is refused";
}

// Every record the file held is written back, in its order; only the file
// list changes.
TEST_F(ProjectFileTest, WriteKeepsEveryRecord) {
    // The file list sits between other records, one of them with a made-up text, so a lost or
    // reordered record shows in the byte comparison.
    const std::string original =
        ProjectBytes(0x0701, {{51, "abc"}, {60, "unknown"}, {53, FileList({"USER.CPP"})}, {10, std::string(324, 'z')}});
    const std::string path = Write("p.prj", original);
    BorlandProjectFile project(path.c_str(), path.c_str());
    ASSERT_TRUE(project.Read());
    ASSERT_TRUE(project.Write());
    EXPECT_EQ(testsupport::ReadFileBytes(path), original);

    project.AddEntry("new.cpp");
    ASSERT_TRUE(project.Write());
    // The new entry precedes USER.CPP, carries the tag ZUBC and has bytes 8 to 17 set to 0xFF. The
    // list record's length grows by 108, while the records around it stay the same.
    const std::string expected = ProjectBytes(
        0x0701, {{51, "abc"}, {60, "unknown"}, {53, Entry("NEW.CPP", "ZUBC").substr(0, 8) + std::string(10, '\xFF') +
                                                        Entry("NEW.CPP", "ZUBC").substr(18) + FileList({"USER.CPP"})},
                 {10, std::string(324, 'z')}});
    EXPECT_EQ(testsupport::ReadFileBytes(path), expected);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

// Without a type 53 record there is not even a terminator, so the count goes from 0 to 2 with the
// first entry added.
TEST_F(ProjectFileTest, AFileWithoutListGetsOne) {
    const std::string path = Write("p.prj", ProjectBytes(0x0701, {{51, "abc"}}));
    BorlandProjectFile project(path.c_str(), path.c_str());
    ASSERT_TRUE(project.Read());
    EXPECT_EQ(project.GetEntryCount(), 0);
    ASSERT_TRUE(project.AddEntry("a.cpp"));
    EXPECT_EQ(project.GetEntryCount(), 2);
    ASSERT_TRUE(project.Write());
    // A second object makes the check depend on the bytes written, not on the first one's memory.
    BorlandProjectFile again(path.c_str(), path.c_str());
    ASSERT_TRUE(again.Read());
    EXPECT_EQ(Listed(again), (std::vector<std::string>{"A.CPP"}));
}

TEST_F(ProjectFileTest, CodeGenerationUpdatesTheProgramsEntries) {
    Write("template.prj", ProjectBytes(0x0701, {{53, FileList({"USER.CPP"})}}));
    base.SetBorlandProjectFile("project.prj");
    base.SetBorlandDefaultProject("template.prj");
    Module* header = ModuleNamed("shapes", "shapes.h");
    header->SetHeader(true);
    ModuleNamed("shapes source", "shapes.cpp");
    ModuleNamed("lib source", "lib.cpp")->SetLibrary(true);
    base.UpdateBorlandProjectFile();
    // The second run must find the entry of the first and not add it again. The header and the
    // library module get no entry in either.
    base.UpdateBorlandProjectFile();
    BorlandProjectFile project(Path("project.prj").c_str(), nullptr);
    ASSERT_TRUE(project.Read()) << "written to the project file, read from the template";
    const std::string shapes = Upper(Path("shapes.cpp"));
    EXPECT_EQ(Listed(project), (std::vector<std::string>{shapes, "USER.CPP"}));
}

// A module path the entry's field cannot hold is named in an error box; the
// other modules are entered.
TEST_F(ProjectFileTest, AModulePathTooLongForTheProjectFileIsReported) {
    ScopedResponder responder;
    Write("template.prj", ProjectBytes(0x0701, {{53, FileList({"USER.CPP"})}}));
    base.SetBorlandProjectFile("project.prj");
    base.SetBorlandDefaultProject("template.prj");
    ModuleNamed("short", "a.cpp");
    // The file name alone has 84 characters, more than the 80 that AddEntry refuses above, so the
    // test does not depend on the directory's length.
    const std::string longName = std::string(80, 'x') + ".cpp";
    Module* longOne = ModuleNamed("long", longName.c_str());
    ScriptedResponder::ClearLog();
    // The answer has to be queued before the update, which opens the box while it runs.
    ScriptedResponder::PushButton(MessageResultOk);
    base.UpdateBorlandProjectFile();
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text.Std(),
              std::string(longOne->GetFullPath().GetStr()) + ": " + LoadResText(1448).GetStr());
    BorlandProjectFile project(Path("project.prj").c_str(), nullptr);
    ASSERT_TRUE(project.Read());
    EXPECT_EQ(Listed(project), (std::vector<std::string>{Upper(Path("a.cpp")), "USER.CPP"}));
}

TEST_F(ProjectFileTest, ImportReadsListedFilesAndEachProjectOnce) {
    WriteFile("a.h", "class A { };\n");
    WriteFile("b.h", "class B { };\n");
    // The projects form a cycle: one.prj lists itself and two.prj, which lists one.prj again. The
    // import ends because a project already read is not entered again, and B is reached only
    // through two.prj.
    Write("one.prj", ProjectBytes(0x0701, {{53, FileList({Path("a.h"), Path("two.prj"), Path("one.prj")})}}));
    Write("two.prj", ProjectBytes(0x0701, {{53, FileList({Path("b.h"), Path("one.prj")})}}));
    ImportFiles(base, {String(Path("one.prj"))}, nullptr);
    EXPECT_NE(Class("A"), nullptr);
    EXPECT_NE(Class("B"), nullptr);
    // A project file that does not read as one is imported as a source.
    WriteFile("bad.prj", "class C { };\n");
    ImportFiles(base, {String(Path("bad.prj"))}, nullptr);
    EXPECT_NE(Class("C"), nullptr);
}

}  // namespace
}  // namespace testparser
