// Module files: the layout of generated headers and sources, when a module
// is written again, and what happens when it cannot be.
#include "codegen/module_generation.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "foundation/file_primitives.h"
#include "platform/tools/file_stream.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/parser/compile_check.h"

namespace {

namespace fs = std::filesystem;
using testcodegen::CodegenTest;

// The model of the layout example: class Shape with one public int in the
// header module "shapes", two methods defined in "shapes source".
class ModuleFileTest : public CodegenTest {
protected:
    ModuleFileTest() {
        header = NewModule("shapes", "shapes.hpp", true);
        source = NewModule("shapes source", "shapes.cpp", false);
        shape = NewClass("Shape");
        shape->MoveDeclaration(header);
        shape->SetSourceModule(source);
        NewSlot(shape, SlotInteger, "n");
        ctor = NewMethod(shape, "Shape", "");
        ctor->SetDefinitionModule(source);
        area = NewMethod(shape, "area", "double");
        area->SetConst(true);
        area->SetBody("return 0;");
        area->SetDefinitionModule(source);
        base.GetGlobalTypesModule();
    }
    static void SetFileTime(const fs::path& path, long seconds) {
        fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
    }

    Module* header;
    Module* source;
    ModelClass* shape;
    Slot* ctor;
    Slot* area;
};

const char HeaderText[] =
    "#ifndef INC_SHAPES_HPP\r\n#define INC_SHAPES_HPP\r\n\r\n"
    "// MODULE: shapes\r\n//;  \r\n\r\n"
    "// @@DatatypeInclude\r\n#ifndef INC_TYPES_HPP\r\n#include \"types.hpp\"\r\n#endif\r\n// @@End\r\n"
    "// @@Includes\r\n// @@End\r\n"
    "class Shape\r\n\r\n{\r\n\tpublic:\r\n\t\tint n;\r\n\t\tShape ();\r\n\t\tdouble area () const;\r\n};\r\n\r\n"
    "\r\n#endif\r\n";

const char SourceText[] =
    "// MODULE: shapes source\r\n//;  \r\n//; IMPLEMENTATION CLASS: Shape\r\n//;  \r\n\r\n"
    "// @@DatatypeInclude\r\n#include \"types.hpp\"\r\n// @@End\r\n"
    "// @@Includes\r\n#include \"shapes.hpp\"\r\n// @@End\r\n"
    "Shape::Shape ()\r\n\r\n{\r\n\t\r\n}\r\n\r\n"
    "double Shape::area () const \r\n{\r\n\treturn 0;\r\n}\r\n\r\n";

std::string WithLf(std::string text) {
    for (size_t pos = text.find("\r\n"); pos != std::string::npos; pos = text.find("\r\n", pos)) text.erase(pos, 1);
    return text;
}

TEST_F(ModuleFileTest, HeaderAndSourceFilesByteForByte) {
    EXPECT_TRUE(GenerateModule(*header, false));
    EXPECT_EQ(FileBytes("shapes.hpp"), HeaderText);
    base.SetSmartIncludes(false);
    EXPECT_TRUE(GenerateModule(*source, false));
    EXPECT_EQ(FileBytes("shapes.cpp"), SourceText);
    // The module remembers its file's time; the object base is modified.
    EXPECT_EQ(header->GetFileTimeStamp(), header->ReadFileTime());
    EXPECT_NE(header->GetFileTimeStamp(), 0u);
    EXPECT_TRUE(base.IsModified());
    // Nothing is left beside the files.
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path())) files += entry.path().filename().string()[0] == '.';
    EXPECT_EQ(files, 0u);
}

TEST_F(ModuleFileTest, PathStyleFiveWritesLineFeedsAlone) {
    for (int style : {5, 6}) {
        SetPathStyleSource([style] { return style; });
        EXPECT_TRUE(GenerateModule(*header, false));
        EXPECT_EQ(FileBytes("shapes.hpp"), WithLf(HeaderText)) << style;
    }
}

TEST_F(ModuleFileTest, UpdateWritesOnlyModulesThatNeedIt) {
    // No file yet.
    EXPECT_TRUE(NeedsGeneration(*header));
    ASSERT_TRUE(GenerateModule(*header, true));
    EXPECT_FALSE(NeedsGeneration(*header));
    // The file is older than a change of the module.
    const uint32_t written = header->GetFileTimeStamp();
    SetClockSource([written] { return static_cast<time_t>(written) + 60; });
    shape->Changed(true);
    EXPECT_TRUE(NeedsGeneration(*header));
    SetClockSource(nullptr);
    // An empty module is never written.
    Module* empty = NewModule("empty", "empty.hpp", true);
    EXPECT_FALSE(NeedsGeneration(*empty));
    EXPECT_TRUE(GenerateModule(*empty, false));
    EXPECT_FALSE(fs::exists(dir / "empty.hpp"));
}

// A file a class body includes ('#include "shapes.hpp"' between the members
// of Query) is written for that place: the methods whose definitions it holds
// are defined in their class bodies, nested classes' too, and a change of
// the model is written there as anywhere.
TEST_F(ModuleFileTest, AFileAClassBodyIncludesDefinesTheMethodsInTheirClasses) {
    ModelClass* query = NewClass("Query");
    query->MoveDeclaration(NewModule("query", "query.hpp", true));
    NewSlot(query, SlotInclude, "")->SetIncludeModule(header);
    area->SetInline(true);
    area->SetDefinitionModule(header);
    ctor->SetBody("n = 1;");
    ctor->SetDefinitionModule(header);
    NewSlot(shape, SlotInteger, "count")->SetInitialValue("0");
    Slot* at = NewMethod(NewNestedClass(shape, "Corner"), "at", "int", "int i = 0");
    at->SetBody("return i;");
    at->SetDefinitionModule(header);
    testsupport::WriteFileBytes(dir / "query.hpp",
                                "#include \"types.hpp\"\nclass Query {\npublic:\n#include \"shapes.hpp\"\n};\n");
    const auto compiles = [&] {
        std::string error;
        const bool compiled = testparser::CompilesAlone(dir / "query.hpp", {dir.Path()}, &error);
        return compiled ? testing::AssertionSuccess() : testing::AssertionFailure() << error;
    };
    for (Module* module : {base.GetGlobalTypesModule(), header}) ASSERT_TRUE(GenerateModule(*module, false));
    const std::string opening(HeaderText, std::strstr(HeaderText, "class Shape"));
    EXPECT_EQ(FileBytes("shapes.hpp"),
              opening +
                  "class Shape\r\n\r\n{\r\n\tpublic:\r\n\t\tint n;\r\n"
                  "\t\tShape ()\r\n\t\t : // @@ZUB generated\r\ncount(0)\r\n\t\t{\r\n\t\t\tn = 1;\r\n\t\t}\r\n"
                  "\t\tdouble area () const\r\n\t\t{\r\n\t\t\treturn 0;\r\n\t\t}\r\n\t\tint count;\r\n"
                  "\t\tclass Corner\r\n\r\n\t\t{\r\n\t\t\tpublic:\r\n"
                  "\t\t\t\tint at (int i = 0)\r\n\t\t\t\t{\r\n\t\t\t\t\treturn i;\r\n\t\t\t\t}\r\n\t\t};\r\n\r\n"
                  "};\r\n\r\n\r\n#endif\r\n");
    EXPECT_TRUE(compiles());

    // A change of the class is written.
    SetClockSource([this] { return static_cast<time_t>(header->GetFileTimeStamp()) + 60; });
    area->SetBody("return n * 2.0;");
    shape->Changed(true);
    SetClockSource(nullptr);
    {
        GenerationFolders run;
        EXPECT_TRUE(GenerateModule(*header, true));
    }
    EXPECT_NE(FileBytes("shapes.hpp").find("\t\tdouble area () const\r\n\t\t{\r\n\t\t\treturn n * 2.0;\r\n\t\t}\r\n"),
              std::string::npos);
    EXPECT_TRUE(compiles());

    // What a class body cannot hold is not written there: the module is not
    // written, and the user is told.
    ScopedResponder responder;
    const std::string written = FileBytes("shapes.hpp");
    Slot* total = NewSlot(shape, SlotInteger, "total");
    total->SetStatic(true);
    total->SetDefinitionModule(header);
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(GenerateModule(*header, false));
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text.Std(),
              "shapes: " + std::string(total->GetDefinitionElement().GetListText().GetStr()) + ": " +
                  LoadResString(1405).Std());
    EXPECT_EQ(FileBytes("shapes.hpp"), written);

    // Once no class body includes it, it is written for file level.
    delete query->FindIncludeSlot(header);
    ASSERT_TRUE(GenerateModule(*header, false));
    EXPECT_NE(FileBytes("shapes.hpp").find("\t\tinline double area () const;\r\n"), std::string::npos);
    EXPECT_NE(FileBytes("shapes.hpp").find("\r\ninline double Shape::area () const \r\n"), std::string::npos);
}

TEST_F(ModuleFileTest, FileChangedOutsideIsAskedAbout) {
    ScopedResponder responder;
    ASSERT_TRUE(GenerateModule(*header, false));
    const fs::path path = dir / "shapes.hpp";
    struct Case {
        long shift;          // the file's new time against now
        int answer;
        bool result;
        long textId;
    } cases[] = {
        {+100, MessageResultNo, true, 1410},
        {-100, MessageResultCancel, false, 1411},
        {+200, MessageResultYes, true, 1410},
    };
    for (const Case& c : cases) {
        testsupport::WriteFileBytes(path, "edited outside");
        SetFileTime(path, c.shift);
        const uint32_t stamp = header->GetFileTimeStamp();
        ScriptedResponder::ClearLog();
        ScriptedResponder::PushButton(c.answer);
        EXPECT_EQ(GenerateModule(*header, true), c.result);
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        const AskedDialog& asked = ScriptedResponder::Log()[0];
        EXPECT_EQ(asked.helpId, 3161u);
        EXPECT_EQ(asked.text, String("shapes: ") + LoadResString(c.textId));
        if (c.answer == MessageResultYes) {
            EXPECT_EQ(FileBytes("shapes.hpp"), HeaderText);
            EXPECT_EQ(header->GetFileTimeStamp(), header->ReadFileTime());
        } else {
            EXPECT_EQ(FileBytes("shapes.hpp"), "edited outside");
            EXPECT_EQ(header->GetFileTimeStamp(), stamp);
        }
    }
    // Generated again without changes: no question.
    ScriptedResponder::ClearLog();
    EXPECT_TRUE(GenerateModule(*header, false));
    EXPECT_TRUE(ScriptedResponder::Log().empty());
}

TEST_F(ModuleFileTest, MissingFoldersInsideTheObjectBaseFolderAreMade) {
    ScopedResponder responder;
    header->SetFileName("include/geometry/shapes.hpp");
    ASSERT_TRUE(GenerateModule(*header, false));
    EXPECT_EQ(FileBytes("include/geometry/shapes.hpp"), HeaderText);
    EXPECT_TRUE(ScriptedResponder::Log().empty());
}

TEST_F(ModuleFileTest, FileThatCannotBeCreatedNamesTheReason) {
    ScopedResponder responder;
    // A plain file where a folder would have to be; and a missing folder
    // outside the object base's folder, which is not made.
    testsupport::WriteFileBytes(dir / "blocker", "a file");
    const fs::path outside = dir.Path().parent_path() / (dir.Path().filename().string() + "-outside");
    struct Case {
        std::string name;
        std::string path;
        int error;
    } cases[] = {
        {"blocker/shapes.hpp", (dir / "blocker/shapes.hpp").string(), ENOTDIR},
        {(outside / "shapes.hpp").string(), (outside / "shapes.hpp").string(), ENOENT},
    };
    for (const Case& c : cases) {
        header->SetFileName(c.name.c_str());
        for (int answer : {MessageResultOk, MessageResultCancel}) {
            SCOPED_TRACE(c.name);
            ScriptedResponder::ClearLog();
            ScriptedResponder::PushButton(answer);
            EXPECT_EQ(GenerateModule(*header, false), answer == MessageResultOk);
            ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
            EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3162u);
            EXPECT_EQ(ScriptedResponder::Log()[0].text.Std(),
                      c.path + ": " + LoadResString(1409).Std() + "\n(" + std::strerror(c.error) + ")");
        }
    }
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_EQ(header->GetFileTimeStamp(), 0u);
}

TEST_F(ModuleFileTest, FailuresKeepTheOldFileAndItsTimeStamp) {
    ScopedResponder responder;
    ASSERT_TRUE(GenerateModule(*header, false));
    const std::string old = FileBytes("shapes.hpp");
    const uint32_t stamp = header->GetFileTimeStamp();

    // An element that cannot be generated is named with its module.
    auto* orphan = new Instance("orphan");
    orphan->SetDeclarationModule(header);
    base.SetModified(false);
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(GenerateModule(*header, false));
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text,
              String("shapes: orphan (instance declaration): ") + LoadResString(1405));
    EXPECT_EQ(FileBytes("shapes.hpp"), old);
    EXPECT_EQ(header->GetFileTimeStamp(), stamp);
    EXPECT_FALSE(base.IsModified());
    delete orphan;

    // A write that fails half way (found when the changed file is written).
    NewSlot(shape, SlotInteger, "count");
    ScriptedResponder::ClearLog();
    ScriptedResponder::PushButton(MessageResultOk);
    {
        WriteFailureScope failing(40);
        EXPECT_FALSE(GenerateModule(*header, false));
    }
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3165u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text.Std(),
              (dir / "shapes.hpp").string() + ": " + LoadResString(1412).Std() + "\n(" + std::strerror(ENOSPC) + ")");
    EXPECT_EQ(FileBytes("shapes.hpp"), old);
    EXPECT_EQ(header->GetFileTimeStamp(), stamp);
}

TEST_F(ModuleFileTest, PoetDeclarationFilesAndIncludeNames) {
    base.SetPoetSupport(true);
    shape->SetPersistence(1);
    base.SetSmartIncludes(false);
    ASSERT_TRUE(GenerateModule(*header, false));
    EXPECT_TRUE(fs::exists(dir / "shapes.hcd"));
    EXPECT_FALSE(fs::exists(dir / "shapes.hpp"));
    ASSERT_TRUE(GenerateModule(*source, false));
    EXPECT_NE(FileBytes("shapes.cpp").find("#include \"shapes.hxx\"\r\n"), std::string::npos);

    // Include names count from the first header or source directory that holds the file.
    base.SetPoetSupport(false);
    fs::create_directories(dir / "inc/geo");
    base.SetHeaderPath((dir.Str() + "/inc;" + dir.Str() + "/src").c_str());
    header->SetFileName("inc/geo/Point.hpp");
    ASSERT_TRUE(GenerateModule(*source, false));
    EXPECT_NE(FileBytes("shapes.cpp").find("#include \"geo/Point.hpp\"\r\n"), std::string::npos);
    // A file outside every such directory is included by its full path.
    header->SetFileName("/elsewhere/Point.hpp");
    ASSERT_TRUE(GenerateModule(*source, false));
    EXPECT_NE(FileBytes("shapes.cpp").find("#include \"/elsewhere/Point.hpp\"\r\n"), std::string::npos);
}

}  // namespace
