// Hand-written headers: imported, generated, imported again and generated
// again give the same bytes the second time; and the C++ standard library's
// headers are read without a crash or a hang.
#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <map>
#include <regex>

#include "codegen/module_generation.h"
#include "tests/parser/parser_fixture.h"

namespace testparser {
namespace {

namespace fs = std::filesystem;

// Drives headers through import and generation and asks for a result that no longer changes.
// ImportAndGenerate fills an object base from files on disk, writes the modules back over those
// files and returns the bytes by full path, so a second, fresh object base fed with the same paths
// reads generated text. ExpectASecondImportChangesNothing works on the model instead: it takes the
// names of modules, classes and datatypes, imports the same files into the same object base once
// more and compares. The input is the classic fixture, small trees written by the tests, and
// system headers where they are installed.
class FixedPointTest : public ParserTest {
protected:
    // Imports the files into the object base and generates every module
    // that is no library module: path -> bytes.
    std::map<std::string, std::string> ImportAndGenerate(ObjectBase& into, const std::vector<std::string>& files) {
        into.SetDirectory(dir.Str().c_str());
        into.SetFileName("test.zub");
        into.importMode = SelectedOnly;
        std::vector<String> list;
        for (const std::string& file : files) list.push_back(String(Path(file)));
        // The import order is left to HeadersFirst, so a caller may list a source before the
        // header it needs. The tests that call ImportFiles directly fix the order themselves.
        ImportFiles(into, HeadersFirst(list), nullptr);
        std::map<std::string, std::string> generated;
        for (Module* module : into.GetModuleList().Items<Module>()) {
            // A skipped module leaves no entry in the map, so a caller has to test for a path
            // before it looks the path up.
            if (module->IsLibrary() || module->IsEmpty()) continue;
            // EXPECT and not ASSERT: gtest's fatal assertions need a function that returns void,
            // and this one returns the map.
            EXPECT_TRUE(GenerateModule(*module, false)) << module->GetName().GetStr();
            const std::string path = module->GetFullPath().GetStr();
            // Read back from disk and not taken from the generator: these are the bytes the next
            // import of this path will see.
            generated[path] = testsupport::ReadFileBytes(path);
        }
        return generated;
    }
    void ExpectASecondImportChangesNothing(ObjectBase& into, const std::vector<String>& files);
};

// The files imported again into the object base that holds them: no module,
// class or datatype is added, none is lost, and each class stays in its
// module.
void FixedPointTest::ExpectASecondImportChangesNothing(ObjectBase& into, const std::vector<String>& files) {
    // The names are sorted because std::set_difference below needs sorted ranges, and because the
    // order of a list in the model is no part of the comparison.
    auto names = [](IndexedList& list, auto name) {
        std::vector<std::string> out;
        for (Object* each : list.Items<Object>()) out.push_back(name(each));
        std::sort(out.begin(), out.end());
        return out;
    };
    auto moduleName = [](Object* o) { return std::string(static_cast<Module*>(o)->GetName().GetStr()); };
    // A class with the module that declares it.
    auto className = [](Object* o) {
        const ModelClass* cls = static_cast<ModelClass*>(o);
        // The module belongs to the name so that a class which loses its module is noticed. 'Foo
        // in a' turning into 'Foo in no module' leaves the number of classes as it was, but gives
        // one entry in 'gone' and one in 'added'.
        const Module* module = cls->GetHeaderModule(false);
        return std::string(cls->GetQualifiedNameText()) + " in " + (module ? module->GetName().GetStr() : "no module");
    };
    auto datatypeName = [](Object* o) { return std::string(static_cast<Datatype*>(o)->GetName().GetStr()); };
    auto snapshot = [&] {
        return std::array{names(into.GetModuleList(), moduleName), names(into.GetClassList(), className),
                          names(into.GetDatatypeList(), datatypeName)};
    };
    const auto before = snapshot();
    ImportFiles(into, files, nullptr);
    const auto after = snapshot();
    std::vector<std::string> added, gone;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(after[i].size(), before[i].size()) << (i == 0 ? "modules" : i == 1 ? "classes" : "datatypes");
        // Names that occur twice count twice here: 'S in b' held once before and twice after gives
        // one entry in 'added'.
        std::set_difference(after[i].begin(), after[i].end(), before[i].begin(), before[i].end(), std::back_inserter(added));
        std::set_difference(before[i].begin(), before[i].end(), after[i].begin(), after[i].end(), std::back_inserter(gone));
    }
    // At most twenty names of either kind are printed; the size checks above still show how far
    // the counts are apart.
    for (size_t i = 0; i < added.size() && i < 20; ++i) ADD_FAILURE() << "added: " << added[i];
    for (size_t i = 0; i < gone.size() && i < 20; ++i) ADD_FAILURE() << "gone: " << gone[i];
}

TEST_F(FixedPointTest, ClassicHeadersReachAFixedPoint) {
    const std::vector<std::string> files{"shapes.h", "geometry.h", "shapes.cpp"};
    for (const std::string& file : files)
        fs::copy_file(fs::path(ZUB_PARSER_FIXTURES) / "classic" / file, dir / file);

    const std::map<std::string, std::string> first = ImportAndGenerate(base, files);
    // One module for each of the three files is the least expected; with fewer, the lookups below
    // would say little about the cause.
    ASSERT_GE(first.size(), 3u);
    ASSERT_NE(Class("Stack"), nullptr);
    EXPECT_TRUE(Class("Stack")->IsTemplate());
    ASSERT_NE(Class("Node::Extra"), nullptr);
    ASSERT_NE(Class("Circle"), nullptr);
    EXPECT_NE(SlotOf(Class("Circle"), "Area"), nullptr);
    // The macro call stands in the body unexpanded: the import keeps the text of a body as it was
    // read.
    EXPECT_STREQ(SlotOf(Class("Circle"), "Area")->GetBody().GetStr(), "return 3.14159 * SQUARE(radius);");
    EXPECT_NE(base.FindDatatype("Colour"), nullptr);
    EXPECT_NE(base.FindDatatype("LineStyle"), nullptr);

    // A new object base over the same paths. The first generation has overwritten the copied
    // fixtures, so this import reads generated text and shares no model with the first.
    ObjectBase again;
    const std::map<std::string, std::string> second = ImportAndGenerate(again, files);
    ASSERT_EQ(second.size(), first.size());
    for (const auto& [path, bytes] : first) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(second.count(path));
        EXPECT_EQ(second.at(path), bytes);
    }
}

// Every header of the installed C++ standard library (g++'s, the newest
// version) is imported, one object base for all, each file on its own
// (#include lines are not followed). Namespaces and modern C++ are outside
// what the import understands: the test asks for no crash, no hang, and a
// module for each file.
TEST_F(FixedPointTest, StandardLibraryHeadersAreReadWithoutFailure) {
    fs::path newest;
    // Only directory names made of digits count as versions, and they are compared as numbers: 9
    // comes before 13, while as text '13' would come before '9'.
    if (fs::exists("/usr/include/c++")) {
        for (const auto& entry : fs::directory_iterator("/usr/include/c++"))
            if (entry.is_directory() && std::regex_match(entry.path().filename().string(), std::regex("[0-9]+")))
                if (newest.empty() || std::stoi(entry.path().filename().string()) > std::stoi(newest.filename().string()))
                    newest = entry.path();
    }
    if (newest.empty()) GTEST_SKIP() << "no C++ standard library headers installed";
    std::vector<String> headers;
    for (const auto& entry : fs::recursive_directory_iterator(newest))
        if (entry.is_regular_file()) headers.push_back(String(entry.path().string()));
    // A directory is iterated in no specified order; sorting gives the import the same order on
    // each run over one installation.
    std::sort(headers.begin(), headers.end(), [](const String& a, const String& b) { return a.Std() < b.Std(); });
    ASSERT_GT(headers.size(), 50u);
    base.importMode = SelectedOnly;
    ImportFiles(base, headers, nullptr);
    EXPECT_EQ(base.GetParsedFiles().GetCount(), 0) << "the run's lists are emptied";
    int32_t modules = 0;
    for (Module* module : base.GetModuleList().Items<Module>()) modules += module->IsDefault() ? 0 : 1;
    // Five files may end without a module of their own: with 800 headers, 795 modules are enough.
    // The default module is left out of the count.
    EXPECT_GE(modules, static_cast<int32_t>(headers.size()) - 5);
    ExpectASecondImportChangesNothing(base, headers);
}

// Small trees whose second import used to add modules or classes, or to
// take classes out of their modules.
TEST_F(FixedPointTest, SmallTreesImportedTwiceGiveTheSameModel) {
    using Files = std::vector<std::pair<std::string, std::string>>;
    // No generation here: the same texts are read twice into one object base. In the first tree
    // '<ctype.h>' is read before 'top/tr1/ctype.h' exists in the model, whose path ends in the
    // same name; in the fourth, D's base is a macro and E's base is defined nowhere, so both stay
    // names without a class.
    const struct {
        const char* what;
        Files files;
    } cases[] = {
        {"a library include named by the end of a file read later",
         {{"top/cctype", "#pragma once\n#include <ctype.h>\nint a1();\n"},
          {"top/tr1/ctype.h", "#pragma once\n#include <tr1/cctype>\nint a2();\n"},
          {"top/tr1/cctype", "#pragma once\n#include <cctype>\nint a3();\n"}}},
        {"a library include of a project's header read after its includer",
         {{"src/main.cpp", "#include <mylib/util.h>\nint main() { return 0; }\n"},
          {"include/mylib/util.h", "#pragma once\nstruct Util { int u; };\n"}}},
        {"classes declared ahead in a namespace and defined in another file",
         {{"simd/a.h", "#pragma once\nnamespace abi {\nstruct S;\ntemplate <int N>\n  struct F;\n}\n"},
          {"simd/b.h", "#pragma once\n#include \"a.h\"\ntemplate <int N>\n  struct abi::F\n  { int f; };\n"
                       "struct abi::S { int s; };\n"}}},
        {"bases the file names before any file defines them",
         {{"d.h", "#pragma once\n#define BASE_OF_D Plain\nstruct D : public BASE_OF_D { int d; };\n"
                  "struct E : public outer::inner::Base { int e; };\n"}}},
        {"a class only declared ahead",
         {{"ahead.h", "#pragma once\nclass Later;\nint use(Later* later);\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectBase fresh;
        // The distance of the element from the start of the array numbers the folder: the second
        // case gets '1', and trees with equal file names stay apart.
        const fs::path root = fs::path(dir.Str()) / std::to_string(&c - cases);
        std::vector<String> list;
        for (const auto& [path, text] : c.files) {
            fs::create_directories((root / path).parent_path());
            testsupport::WriteFileBytes(root / path, text);
            list.push_back(String((root / path).string()));
        }
        fresh.SetDirectory(root.string().c_str());
        fresh.SetFileName("test.zub");
        fresh.importMode = SelectedOnly;
        ImportFiles(fresh, list, nullptr);
        ExpectASecondImportChangesNothing(fresh, list);
    }
}

// Files read in one run, generated, read again and generated again: the
// second generation gives the same bytes, and each generated file holds the
// lines (trimmed) in their order.
TEST_F(FixedPointTest, FilesOfOneRunKeepWhatEachOfThemDefines) {
    using Files = std::vector<std::pair<std::string, std::string>>;
    // 'lines' needs an entry for each file of its case, since the loop fetches it with at(). In
    // the first case int8 is a typedef in both files and i8 must go on naming the one of b.h; in
    // the last, list.h makes sense only inside the enumeration that includes it.
    const struct {
        const char* what;
        Files files;
        std::map<std::string, std::vector<std::string>> lines;
    } cases[] = {
        {"typedefs of one name in the branches of two files, and one naming the other's",
         {{"a.h", "#pragma once\nnamespace g {\nnamespace d {\n#if defined(EXT)\n    typedef std::int8_t int8;\n#else\n"
                  "    typedef signed char int8;\n#endif\n}\ntypedef d::int8 int8;\n}\n"},
          {"b.h", "#pragma once\nnamespace g {\n#if defined(EXT)\n    typedef std::int8_t int8;\n#elif defined(OTHER)\n"
                  "    typedef char int8;\n#else\n    typedef signed char int8;\n#endif\ntypedef int8 i8;\n}\n"}},
         {{"a.h", {"#if defined(EXT)", "typedef std :: int8_t int8;", "#else", "typedef signed char int8;", "#endif", "}",
                   "typedef d :: int8 int8;"}},
          {"b.h", {"#if defined(EXT)", "typedef std :: int8_t int8;", "#elif defined(OTHER)", "typedef char int8;", "#else",
                   "typedef signed char int8;", "#endif", "typedef int8 i8;"}}}},
        {"enumerations of one name in two files",
         {{"a.h", "#pragma once\nnamespace x {\nenum Mode { on, off };\n}\n"},
          {"b.h", "#pragma once\nnamespace y {\nenum Mode { up, down };\n}\n"}},
         {{"a.h", {"namespace x {", "enum Mode", "on,", "off", "};", "}"}},
          {"b.h", {"namespace y {", "enum Mode { up, down };", "}"}}}},
        {"a list of macro calls without ';' included where a macro makes them entries",
         {{"codes.h", "#pragma once\n#define DEF_(e, v, s) e = v,\nenum Codes {\n#include \"list.h\"\n  Max\n};\n"},
          {"list.h", "  DEF_( One,   0x01,\n        \"one\" )\n  DEF_( Two,   0x02,\n        \"two\" )\n\n"
                     "  /* */\n\n/* END */\n"}},
         {{"codes.h", {"enum Codes", "{", "#include \"list.h\"", "Max", "};"}},
          {"list.h", {"DEF_(One, 0x01, \"one\")", "DEF_(Two, 0x02, \"two\")", "/* END */"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = fs::path(dir.Str()) / ("run" + std::to_string(&c - cases));
        std::vector<std::string> names;
        for (const auto& [name, text] : c.files) {
            fs::create_directories(root / "one");
            testsupport::WriteFileBytes(root / "one" / name, text);
            names.push_back(((root / "one" / name).string()));
        }
        ObjectBase first;
        const std::map<std::string, std::string> one = ImportAndGenerate(first, names);
        std::vector<std::string> again;
        for (const auto& [name, text] : c.files) {
            const fs::path path = root / "one" / name;
            // Fatal, because the next lines take the bytes with at(), which throws for a path that
            // gave no module.
            ASSERT_TRUE(one.count(path.string())) << name;
            fs::create_directories(root / "two");
            testsupport::WriteFileBytes(root / "two" / name, one.at(path.string()));
            again.push_back((root / "two" / name).string());
            SCOPED_TRACE(name);
            ExpectLinesInOrder(one.at(path.string()), c.lines.at(name));
        }
        ObjectBase second;
        // The second run lives in folder 'two', so its keys differ from the first run's; the
        // comparison below pairs the files by name.
        const std::map<std::string, std::string> two = ImportAndGenerate(second, again);
        for (const auto& [name, text] : c.files)
            EXPECT_EQ(two.at((root / "two" / name).string()), one.at((root / "one" / name).string())) << name;
    }
}

// The kernel's interface headers (linux-libc-dev): C declarations, macros
// and conditionals, read twice into one object base.
TEST_F(FixedPointTest, KernelHeadersImportedTwiceGiveTheSameModel) {
    std::vector<String> headers;
    if (fs::is_directory("/usr/include/linux"))
        for (const auto& entry : fs::directory_iterator("/usr/include/linux"))
            if (entry.is_regular_file() && entry.path().extension() == ".h") headers.push_back(String(entry.path().string()));
    // Without the directory the list is empty, so a machine that lacks these headers takes the
    // same way out as one with a handful of files.
    if (headers.size() < 50) GTEST_SKIP() << "no kernel headers installed";
    std::sort(headers.begin(), headers.end(), [](const String& a, const String& b) { return a.Std() < b.Std(); });
    base.importMode = SelectedOnly;
    ImportFiles(base, headers, nullptr);
    ExpectASecondImportChangesNothing(base, headers);
}

}  // namespace
}  // namespace testparser
