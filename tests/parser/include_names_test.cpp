// Include lines of imported headers: each comes back naming the file it
// named, found along the same include path, so that the generated headers
// compile where the originals did.
#include <filesystem>
#include <map>

#include "codegen/module_generation.h"
#include "tests/parser/compile_check.h"
#include "tests/parser/parser_fixture.h"

namespace testparser {
namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>;

class IncludeNamesTest : public ParserTest {
protected:
    // Imports the files of the list (paths below the root, in their order)
    // into an object base in the root and generates every module that is no
    // library module: path below the root -> bytes.
    std::map<std::string, std::string> ImportAndGenerate(const fs::path& root, const Files& list) {
        ObjectBase into;
        into.SetDirectory(root.string().c_str());
        into.SetFileName("test.zub");
        into.importMode = SelectedOnly;
        std::vector<String> files;
        for (const auto& [name, text] : list) files.push_back(String((root / name).string()));
        ImportFiles(into, files, nullptr);
        std::map<std::string, std::string> generated;
        for (Module* module : into.GetModuleList().Items<Module>()) {
            if (module->IsLibrary() || module->IsEmpty()) continue;
            EXPECT_TRUE(GenerateModule(*module, false)) << module->GetName().GetStr();
            const fs::path path = module->GetFullPath().GetStr();
            generated[fs::relative(path, root).string()] = testsupport::ReadFileBytes(path);
        }
        return generated;
    }
};

// Each case's headers lie in a folder below the object base's folder, which
// is the include root that compiles them. Imported in the order listed (the
// files on disk only are not imported) and generated, each generated file
// holds the lines (trimmed) in their order and compiles with the generated
// folder before the original one on the include path; the generated files
// imported again generate the same bytes.
TEST_F(IncludeNamesTest, IncludesComeBackNamingTheFilesTheyNamed) {
    const struct {
        const char* what;
        Files imported;
        Files onDiskOnly;
        std::map<std::string, std::vector<std::string>> lines;
    } cases[] = {
        {"a library include of the folder's file, and a system header named like a file of the folder",
         {{"mylib/browser.h", "#ifndef MYLIB_BROWSER_H\n#define MYLIB_BROWSER_H\n\n#include \"files.h\"\n\n"
                              "class FileBrowser { public: int n; };\n\n#endif\n"},
          {"mylib/config.h", "#ifndef MYLIB_CONFIG_H\n#define MYLIB_CONFIG_H\n\n#define MYLIB_VERSION 3\n\n#endif\n"},
          {"mylib/dirent.h", "#ifndef MYLIB_DIRENT_H\n#define MYLIB_DIRENT_H\n\n#include \"files.h\"\n\n#endif\n"},
          {"mylib/files.h", "#ifndef MYLIB_FILES_H\n#define MYLIB_FILES_H\n\n#include <dirent.h>\n\n"
                            "class DirList { public: int count() const; };\n\n#endif\n"},
          {"mylib/widget.h", "#ifndef MYLIB_WIDGET_H\n#define MYLIB_WIDGET_H\n\n#include <mylib/config.h>\n\n"
                             "class Widget { public: int version() const { return MYLIB_VERSION; } };\n\n#endif\n"}},
         {},
         {{"mylib/widget.h", {"#include <mylib/config.h>"}}, {"mylib/files.h", {"#ifndef INC_DIRENT_H", "#include <dirent.h>"}}}},
        {"a library include by a bare name and one of the same name under a folder",
         {{"mylib/net.h", "#ifndef MYLIB_NET_H\n#define MYLIB_NET_H\n\n#if defined(MYLIB_OTHER_OS)\n#include <types.h>\n"
                          "#else\n#include <sys/types.h>\n#endif\n\nclass Connection\n{\npublic:\n\tpid_t owner() const;\n};\n\n"
                          "#endif\n"}},
         {},
         {{"mylib/net.h", {"#if defined(MYLIB_OTHER_OS)", "#include <types.h>", "#else", "#include <sys/types.h>",
                           "#endif"}}}},
        {"a system header named like a project header read later, but for case",
         {{"mylib/Event.h", "#ifndef MYLIB_EVENT_H\n#define MYLIB_EVENT_H\n\n#include <semaphore.h>\n\n"
                            "class Event\n{\n\tsem_t* _sem;\n};\n\n#endif\n"},
          {"mylib/Semaphore.h", "#ifndef MYLIB_SEMAPHORE_H\n#define MYLIB_SEMAPHORE_H\n\n"
                                "class Semaphore\n{\npublic:\n\tvoid wait();\n};\n\n#endif\n"},
          {"mylib/Widget.h", "#ifndef MYLIB_WIDGET_H\n#define MYLIB_WIDGET_H\n\n#include \"mylib/detail/impl.h\"\n\n"
                             "class Widget\n{\n\tImpl _impl;\n};\n\n#endif\n"}},
         {{"mylib/detail/impl.h", "#ifndef MYLIB_DETAIL_IMPL_H\n#define MYLIB_DETAIL_IMPL_H\n\nclass Impl\n{\n};\n\n#endif\n"}},
         {{"mylib/Event.h", {"#ifndef INC_SEMAPHORE_H", "#include <semaphore.h>"}},
          {"mylib/Widget.h", {"#include \"mylib/detail/impl.h\""}}}},
        {"library includes by a bare name and under a folder, and a project header named like them but for case",
         {{"mylib/net/Defs.h", "#ifndef MYLIB_NET_DEFS_H\n#define MYLIB_NET_DEFS_H\n\n#if defined(MYLIB_OTHER_OS)\n"
                               "#include <socket.h>\n#else\n#include <sys/socket.h>\n#endif\n\n"
                               "typedef socklen_t mylib_socklen;\n\n#endif\n"},
          {"mylib/net/Socket.h", "#ifndef MYLIB_NET_SOCKET_H\n#define MYLIB_NET_SOCKET_H\n\n"
                                 "class Socket\n{\npublic:\n\tSocket();\n};\n\n#endif\n"}},
         {},
         {{"mylib/net/Defs.h", {"#if defined(MYLIB_OTHER_OS)", "#include <socket.h>", "#else", "#include <sys/socket.h>",
                                "#endif"}}}},
        {"a system header with a project header's name",
         {{"mylib/clock.h", "#ifndef MYLIB_CLOCK_H\n#define MYLIB_CLOCK_H\n\n#include <time.h>\n\n"
                            "class Clock\n{\npublic:\n\ttime_t now() const;\n};\n\n#endif\n"},
          {"mylib/time.h", "#ifndef MYLIB_TIME_H\n#define MYLIB_TIME_H\n\nclass Timer\n{\npublic:\n\tTimer();\n};\n\n#endif\n"},
          {"mylib/widget.h", "#ifndef MYLIB_WIDGET_H\n#define MYLIB_WIDGET_H\n\n#include \"mylib/time.h\"\n"
                             "#include \"mylib/clock.h\"\n\nclass Widget\n{\n\tTimer _timer;\n\tClock _clock;\n};\n\n#endif\n"}},
         {},
         {{"mylib/clock.h", {"#ifndef INC_TIME_H", "#include <time.h>"}},
          {"mylib/widget.h", {"#ifndef MYLIB_TIME_H", "#include \"mylib/time.h\"", "#include \"mylib/clock.h\""}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = fs::path(dir.Str()) / ("case" + std::to_string(&c - cases));
        const fs::path original = root / "original", first = root / "first", second = root / "second";
        for (const Files* files : {&c.imported, &c.onDiskOnly})
            for (const auto& [name, text] : *files) {
                fs::create_directories((original / name).parent_path());
                testsupport::WriteFileBytes(original / name, text);
            }
        std::string error;
        for (const auto& [name, text] : c.imported)
            ASSERT_TRUE(CompilesAlone(original / name, {original}, &error)) << "the case itself: " << name << " " << error;
        fs::copy(original, first, fs::copy_options::recursive);
        const std::map<std::string, std::string> one = ImportAndGenerate(first, c.imported);
        for (const auto& [name, wanted] : c.lines) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(one.count(name));
            ExpectLinesInOrder(one.at(name), wanted);
        }
        for (const auto& [name, text] : c.imported)
            EXPECT_TRUE(CompilesAlone(first / name, {first, original}, &error))
                << name << " " << error << "\n" << testsupport::ReadFileBytes(first / name);
        fs::copy(first, second, fs::copy_options::recursive);
        const std::map<std::string, std::string> two = ImportAndGenerate(second, c.imported);
        for (const auto& [name, bytes] : one) EXPECT_EQ(two.count(name) ? two.at(name) : "", bytes) << name;
    }
}

// A header in a folder beside the object base's folder names a file beside
// it that is not imported: the include comes back with that name, so that
// the header still builds wherever the folder goes.
TEST_F(IncludeNamesTest, AnIncludeOutsideTheObjectBasesFolderKeepsItsName) {
    const fs::path root = fs::path(dir.Str()) / "outside";
    const fs::path folder = root / "gadgets", baseFolder = root / "model";
    fs::create_directories(folder);
    fs::create_directories(baseFolder);
    testsupport::WriteFileBytes(folder / "gadget_macros.hpp", "#define GADGET_PARTS 4\n");
    testsupport::WriteFileBytes(folder / "gadget.hpp",
                                "#ifndef GADGET_HPP\n#define GADGET_HPP\n\n#include \"gadget_macros.hpp\"\n\n"
                                "class Gadget\n{\npublic:\n    int parts[GADGET_PARTS];\n};\n\n#endif\n");
    std::string previous;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ObjectBase into;
        into.SetDirectory(baseFolder.string().c_str());
        into.SetFileName("test.zub");
        into.importMode = SelectedOnly;
        ImportFiles(into, {String((folder / "gadget.hpp").string())}, nullptr);
        Module* module = into.FindModuleByFileName((folder / "gadget.hpp").string().c_str());
        ASSERT_NE(module, nullptr);
        ASSERT_TRUE(GenerateModule(*module, false));
        const std::string generated = testsupport::ReadFileBytes(folder / "gadget.hpp");
        ExpectLinesInOrder(generated, {"#include \"gadget_macros.hpp\"", "class Gadget"});
        std::string error;
        EXPECT_TRUE(CompilesAlone(folder / "gadget.hpp", {}, &error)) << error << "\n" << generated;
        if (round == 2) EXPECT_EQ(generated, previous);
        previous = generated;
    }
}

// A class library's header declares members of a class through an include
// in the class body; a later run reads their definitions, both imported as a
// library. The include may be held as written (a file beside the header
// below the object base's folder, or a macro's name): the definitions are
// kept as written all the same and add no member to the class.
TEST_F(IncludeNamesTest, DefinitionsOfMembersALibraryClassIncludesAddNoMember) {
    const struct {
        const char* what;
        const char* include;
    } cases[] = {
        {"a file beside the header, not imported", "#include \"shape_members.h\""},
        {"a macro naming that file", "#define SHAPE_MEMBERS \"shape_members.h\"\n#include SHAPE_MEMBERS"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = fs::path(dir.Str()) / ("members" + std::to_string(++number)), src = root / "src";
        fs::create_directories(src);
        testsupport::WriteFileBytes(src / "shape_members.h", "    double area () const;\n");
        testsupport::WriteFileBytes(src / "shape.h", std::string("#ifndef SHAPE_H\n#define SHAPE_H\n\n") +
                                                         "class Shape {\npublic:\n" + c.include +
                                                         "\n    int id () const;\n};\n\n#endif\n");
        testsupport::WriteFileBytes(src / "shape.cpp",
                                    "#include \"shape.h\"\n\ndouble Shape::area () const { return 1.0; }\n");
        ObjectBase into;
        into.SetDirectory(root.string().c_str());
        into.SetFileName("test.zub");
        into.importMode = SelectedOnly;
        ObjectBaseParser::SetImportAsLibrary(true);
        ImportFiles(into, {String((src / "shape.h").string())}, nullptr);
        ImportFiles(into, {String((src / "shape.cpp").string())}, nullptr);
        ObjectBaseParser::SetImportAsLibrary(false);
        ModelClass* shape = into.FindClass("Shape");
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(SlotOf(shape, "area"), nullptr);
    }
}

}  // namespace
}  // namespace testparser
