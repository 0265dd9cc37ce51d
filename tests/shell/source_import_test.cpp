// Source > Import source code and Source > Generate all in the program
// started as main starts it, the dialogs answered as a user answers them.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dialogs/import/import_dialogs.h"
#include "model/module.h"
#include "objectbase/object_base_document.h"
#include "platform/tools/resmgr.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/parser/compile_check.h"
#include "tests/shell/program_fixture.h"

namespace {

namespace fs = std::filesystem;

class SourceImportProgramTest : public ProgramTest {
protected:
    // Source > Import source code: the file added through the dialog's Add
    // button, then Start.
    void ImportThroughTheMenu(const fs::path& file) { ImportThroughTheMenu(std::vector<fs::path>{file}); }
    // The files added one by one, read in one run.
    void ImportThroughTheMenu(const std::vector<fs::path>& files) {
        ScriptedAnswer select;
        select.kind = DialogKind::Modal;
        select.code = 1;
        select.action = [files](void* dialog) {
            for (const fs::path& file : files) {
                ScriptedResponder::PushFile(String(file.string()));
                static_cast<SelectImportFilesDialog*>(static_cast<ModalDialog*>(dialog))->GetAddButton().Click();
            }
        };
        ScriptedResponder::Push(select);
        ASSERT_TRUE(Choose(699));
    }
    // Source > Generate all: the list of files taken as it is, and writing
    // outside the object base's folder allowed (asked only when a file is
    // outside it).
    void GenerateAllThroughTheMenu(bool outside = true) {
        ScriptedResponder::PushButton(1, DialogKind::Modal);
        if (outside) ScriptedResponder::PushButton(MessageResultYes);
        ASSERT_TRUE(Choose(668));
    }
};

// A header in a folder beside the object base's folder includes a file beside
// it that is not imported: generated, the include names the file as it did,
// also after the object base was saved and opened again.
TEST_F(SourceImportProgramTest, AnIncludeOfAFileNotImportedKeepsItsName) {
    const fs::path gadgets = dir / "gadgets", model = dir / "model";
    fs::create_directories(gadgets);
    fs::create_directories(model);
    testsupport::WriteFileBytes(gadgets / "gadget_macros.hpp", "#define GADGET_PARTS 4\n");
    testsupport::WriteFileBytes(gadgets / "gadget.hpp",
                                "#ifndef GADGET_HPP\n#define GADGET_HPP\n\n#include \"gadget_macros.hpp\"\n\n"
                                "class Gadget\n{\npublic:\n    int count () const;\n\nprivate:\n"
                                "    int parts[GADGET_PARTS];\n};\n\n#endif\n");
    const fs::path file = model / "gadgets.zub";
    {
        ResMgr t0("zubres.dll"), t1("zubres1.dll"), t2("zubres2.dll");
        SetTextLibraries(&t0, &t1, &t2);
        ObjectBase empty;
        EXPECT_TRUE(ObjectBaseDocument::Save(empty, nullptr, String(file.string())));
        empty.CloseObjectBaseFile();
        SetTextLibraries(nullptr, nullptr, nullptr);
    }
    auto expectIncludeAsWritten = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::string generated = testsupport::ReadFileBytes(gadgets / "gadget.hpp");
        EXPECT_NE(generated.find("#include \"gadget_macros.hpp\"\r\n"), std::string::npos) << generated;
        EXPECT_NE(generated.find("class Gadget"), std::string::npos) << generated;
        std::string error;
        EXPECT_TRUE(testparser::CompilesAlone(gadgets / "gadget.hpp", {}, &error)) << error << "\n" << generated;
    };
    Run({file.string()}, [&] {
        ASSERT_EQ(app->GetObjectBaseCount(), 1u);
        ImportThroughTheMenu(gadgets / "gadget.hpp");
        ObjectBase* base = app->GetObjectBase(0);
        ASSERT_NE(base->FindClass("Gadget"), nullptr);
        GenerateAllThroughTheMenu();
        expectIncludeAsWritten("imported and generated");

        // File > Save, File > Close, File > Open, Generate all.
        ASSERT_TRUE(Choose(669));
        ASSERT_TRUE(Choose(7900));
        ASSERT_EQ(app->GetObjectBaseCount(), 0u);
        ScriptedResponder::PushFile(String(file.string()));
        ASSERT_TRUE(Choose(693));
        ASSERT_EQ(app->GetObjectBaseCount(), 1u);
        GenerateAllThroughTheMenu();
        expectIncludeAsWritten("saved, opened again and generated");
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "an answer no dialog took";
        // The generation marked the object base changed: File > Exit asks.
        ScriptedResponder::PushButton(MessageResultNo);
    });
}


// Generate all after File > Save and File > Open writes what it wrote before
// the save, and the headers still compile as they did: a header in a folder
// below the object base's folder including a file beside it that is not
// imported, and the headers of a library outside it naming the files beside
// them through the library's folder.
TEST_F(SourceImportProgramTest, IncludesComeBackAsBeforeAfterSaveAndOpen) {
    const fs::path model = dir / "model", src = model / "src", vendor = dir / "vendor", lib = vendor / "lib";
    fs::create_directories(src);
    fs::create_directories(lib);
    testsupport::WriteFileBytes(src / "meter_defs.hpp", "#define METER_DIGITS 6\n");
    testsupport::WriteFileBytes(src / "meter.hpp",
                                "#ifndef METER_HPP\n#define METER_HPP\n\n#include \"meter_defs.hpp\"\n\n"
                                "class Meter\n{\npublic:\n    int digits[METER_DIGITS];\n};\n\n#endif\n");
    testsupport::WriteFileBytes(lib / "config.h", "#ifndef LIB_CONFIG_H\n#define LIB_CONFIG_H\n\n"
                                                  "class Config\n{\npublic:\n    int level;\n};\n\n#endif\n");
    testsupport::WriteFileBytes(lib / "util.h", "#ifndef LIB_UTIL_H\n#define LIB_UTIL_H\n\n#include \"lib/config.h\"\n\n"
                                                "class Util\n{\npublic:\n    Config config;\n};\n\n#endif\n");
    testsupport::WriteFileBytes(lib / "all.h", "#ifndef LIB_ALL_H\n#define LIB_ALL_H\n\n#include \"lib/config.h\"\n"
                                               "#include \"lib/util.h\"\n\n#endif\n");
    const fs::path file = model / "meter.zub";
    {
        ResMgr t0("zubres.dll"), t1("zubres1.dll"), t2("zubres2.dll");
        SetTextLibraries(&t0, &t1, &t2);
        ObjectBase empty;
        EXPECT_TRUE(ObjectBaseDocument::Save(empty, nullptr, String(file.string())));
        empty.CloseObjectBaseFile();
        SetTextLibraries(nullptr, nullptr, nullptr);
    }
    // Each header with the include roots it compiles with.
    const std::vector<std::pair<fs::path, std::vector<fs::path>>> headers{
        {src / "meter.hpp", {}}, {lib / "config.h", {vendor}}, {lib / "util.h", {vendor}}, {lib / "all.h", {vendor}}};
    std::map<fs::path, std::string> first;
    auto expectAsBefore = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& [header, roots] : headers) {
            const std::string bytes = testsupport::ReadFileBytes(header);
            if (first.count(header)) {
                EXPECT_EQ(bytes, first[header]) << header;
            }
            std::string error;
            EXPECT_TRUE(testparser::CompilesAlone(header, roots, &error)) << header << " " << error << "\n" << bytes;
        }
    };
    expectAsBefore("as written");
    Run({file.string()}, [&] {
        for (const auto& [header, roots] : headers) ImportThroughTheMenu(header);
        ASSERT_NE(app->GetObjectBase(0)->FindClass("Util"), nullptr);
        GenerateAllThroughTheMenu();
        expectAsBefore("imported and generated");
        for (const auto& [header, roots] : headers) first[header] = testsupport::ReadFileBytes(header);
        EXPECT_NE(first[src / "meter.hpp"].find("#include \"meter_defs.hpp\"\r\n"), std::string::npos);
        EXPECT_NE(first[lib / "all.h"].find("#include \"lib/config.h\"\r\n"), std::string::npos);

        // File > Save, File > Close, File > Open, Generate all.
        ASSERT_TRUE(Choose(669));
        ASSERT_TRUE(Choose(7900));
        ScriptedResponder::PushFile(String(file.string()));
        ASSERT_TRUE(Choose(693));
        ASSERT_EQ(app->GetObjectBaseCount(), 1u);
        GenerateAllThroughTheMenu();
        expectAsBefore("saved, opened again and generated");
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "an answer no dialog took";
        ScriptedResponder::PushButton(MessageResultNo);
    });
}

// The same for includes written in class bodies, of files not imported: a
// file beside its includer in a folder below the object base's folder, one
// in a folder below the includer's named through that folder, and one of a
// library outside the object base's folder named through the library's
// folder, which an include of the library's own header put on the include
// path.
TEST_F(SourceImportProgramTest, ClassBodyIncludesComeBackAsBeforeAfterSaveAndOpen) {
    const fs::path model = dir / "model", src = model / "src", vendor = dir / "vendor", lib = vendor / "lib";
    fs::create_directories(src / "parts");
    fs::create_directories(lib);
    testsupport::WriteFileBytes(src / "widget_members.inc", "int width;\nint height;\n");
    testsupport::WriteFileBytes(src / "widget.hpp",
                                "#ifndef WIDGET_HPP\n#define WIDGET_HPP\n\nclass Widget\n{\npublic:\n"
                                "    int area() const;\n\n#include \"widget_members.inc\"\n};\n\n#endif\n");
    testsupport::WriteFileBytes(src / "parts" / "panel_members.inc", "int rows;\n");
    testsupport::WriteFileBytes(src / "panel.hpp",
                                "#ifndef PANEL_HPP\n#define PANEL_HPP\n\nclass Panel\n{\npublic:\n"
                                "#include \"parts/panel_members.inc\"\n    int columns;\n};\n\n#endif\n");
    testsupport::WriteFileBytes(lib / "defs.h", "#ifndef LIB_DEFS_H\n#define LIB_DEFS_H\n\n"
                                                "class Level\n{\npublic:\n    int value;\n};\n\n#endif\n");
    testsupport::WriteFileBytes(lib / "members.inc", "Level level;\n");
    testsupport::WriteFileBytes(lib / "frame.h",
                                "#ifndef LIB_FRAME_H\n#define LIB_FRAME_H\n\n#include \"lib/defs.h\"\n\n"
                                "class Frame\n{\npublic:\n#include \"lib/members.inc\"\n};\n\n#endif\n");
    const fs::path file = model / "widgets.zub";
    {
        ResMgr t0("zubres.dll"), t1("zubres1.dll"), t2("zubres2.dll");
        SetTextLibraries(&t0, &t1, &t2);
        ObjectBase empty;
        EXPECT_TRUE(ObjectBaseDocument::Save(empty, nullptr, String(file.string())));
        empty.CloseObjectBaseFile();
        SetTextLibraries(nullptr, nullptr, nullptr);
    }
    // Each header with the include roots it compiles with and the line its
    // class body includes with.
    struct Header {
        fs::path path;
        std::vector<fs::path> roots;
        std::string include;
    };
    const std::vector<Header> headers{{src / "widget.hpp", {}, "#include \"widget_members.inc\"\r\n"},
                                      {src / "panel.hpp", {}, "#include \"parts/panel_members.inc\"\r\n"},
                                      {lib / "defs.h", {vendor}, "class Level"},
                                      {lib / "frame.h", {vendor}, "#include \"lib/members.inc\"\r\n"}};
    std::map<fs::path, std::string> first;
    auto expectAsBefore = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const Header& header : headers) {
            const std::string bytes = testsupport::ReadFileBytes(header.path);
            if (first.count(header.path)) {
                EXPECT_EQ(bytes, first[header.path]) << header.path;
            }
            std::string error;
            EXPECT_TRUE(testparser::CompilesAlone(header.path, header.roots, &error))
                << header.path << " " << error << "\n" << bytes;
        }
    };
    expectAsBefore("as written");
    Run({file.string()}, [&] {
        for (const Header& header : headers) ImportThroughTheMenu(header.path);
        ASSERT_NE(app->GetObjectBase(0)->FindClass("Frame"), nullptr);
        GenerateAllThroughTheMenu();
        expectAsBefore("imported and generated");
        for (const Header& header : headers) {
            first[header.path] = testsupport::ReadFileBytes(header.path);
            EXPECT_NE(first[header.path].find(header.include), std::string::npos) << first[header.path];
        }
        EXPECT_EQ(testsupport::ReadFileBytes(src / "widget_members.inc"), "int width;\nint height;\n");

        // File > Save, File > Close, File > Open, Generate all.
        ASSERT_TRUE(Choose(669));
        ASSERT_TRUE(Choose(7900));
        ScriptedResponder::PushFile(String(file.string()));
        ASSERT_TRUE(Choose(693));
        ASSERT_EQ(app->GetObjectBaseCount(), 1u);
        GenerateAllThroughTheMenu();
        expectAsBefore("saved, opened again and generated");
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "an answer no dialog took";
        ScriptedResponder::PushButton(MessageResultNo);
    });
}

// The same for an include in a class body of a file the import read too: its
// module is generated for that place, and the include keeps the name it was
// written with, a file beside its includer in a folder below the object
// base's folder.
TEST_F(SourceImportProgramTest, ClassBodyIncludesOfImportedFilesComeBackAsBeforeAfterSaveAndOpen) {
    const fs::path model = dir / "model", mylib = model / "src" / "mylib";
    fs::create_directories(mylib);
    testsupport::WriteFileBytes(mylib / "query.h",
                                "#ifndef MYLIB_QUERY_H\n#define MYLIB_QUERY_H\n\nclass Query\n{\npublic:\n"
                                "#include \"query_part.h\"\n    Part first;\n    int id () const;\n};\n\n#endif\n");
    testsupport::WriteFileBytes(mylib / "query_part.h",
                                "class Part\n{\npublic:\n    int get () const { return value; }\n    int value;\n};\n");
    const fs::path file = model / "queries.zub";
    {
        ResMgr t0("zubres.dll"), t1("zubres1.dll"), t2("zubres2.dll");
        SetTextLibraries(&t0, &t1, &t2);
        ObjectBase empty;
        EXPECT_TRUE(ObjectBaseDocument::Save(empty, nullptr, String(file.string())));
        empty.CloseObjectBaseFile();
        SetTextLibraries(nullptr, nullptr, nullptr);
    }
    const std::vector<fs::path> files{mylib / "query.h", mylib / "query_part.h"};
    std::map<fs::path, std::string> first;
    auto expectAsBefore = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const fs::path& path : files) {
            if (first.count(path)) {
                EXPECT_EQ(testsupport::ReadFileBytes(path), first[path]) << path;
            }
        }
        std::string error;
        EXPECT_TRUE(testparser::CompilesAlone(files[0], {}, &error))
            << error << "\n" << testsupport::ReadFileBytes(files[0]);
    };
    expectAsBefore("as written");
    Run({file.string()}, [&] {
        ImportThroughTheMenu(files);
        ObjectBase* base = app->GetObjectBase(0);
        ASSERT_NE(base->FindClass("Query"), nullptr);
        Module* part = base->FindModuleByFileName("src/mylib/query_part.h");
        ASSERT_NE(part, nullptr);
        ASSERT_FALSE(part->IsLibrary());
        GenerateAllThroughTheMenu(false);
        expectAsBefore("imported and generated");
        for (const fs::path& path : files) first[path] = testsupport::ReadFileBytes(path);
        EXPECT_NE(first[files[0]].find("#include \"query_part.h\"\r\n"), std::string::npos) << first[files[0]];
        EXPECT_NE(first[files[1]].find("return value;"), std::string::npos) << first[files[1]];

        // File > Save, File > Close, File > Open, Generate all.
        ASSERT_TRUE(Choose(669));
        ASSERT_TRUE(Choose(7900));
        ScriptedResponder::PushFile(String(file.string()));
        ASSERT_TRUE(Choose(693));
        ASSERT_EQ(app->GetObjectBaseCount(), 1u);
        GenerateAllThroughTheMenu(false);
        expectAsBefore("saved, opened again and generated");
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "an answer no dialog took";
        ScriptedResponder::PushButton(MessageResultNo);
    });
}

}  // namespace
