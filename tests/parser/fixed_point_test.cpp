// Hand-written headers: imported, generated, imported again and generated
// again give the same bytes the second time; and the C++ standard library's
// headers are read without a crash or a hang.
#include <filesystem>
#include <map>
#include <regex>

#include "codegen/module_generation.h"
#include "tests/parser/parser_fixture.h"

namespace testparser {
namespace {

namespace fs = std::filesystem;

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
        ImportFiles(into, HeadersFirst(list), nullptr);
        std::map<std::string, std::string> generated;
        for (Module* module : into.GetModuleList().Items<Module>()) {
            if (module->IsLibrary() || module->IsEmpty()) continue;
            EXPECT_TRUE(GenerateModule(*module, false)) << module->GetName().GetStr();
            const std::string path = module->GetFullPath().GetStr();
            generated[path] = testsupport::ReadFileBytes(path);
        }
        return generated;
    }
};

TEST_F(FixedPointTest, ClassicHeadersReachAFixedPoint) {
    const std::vector<std::string> files{"shapes.h", "geometry.h", "shapes.cpp"};
    for (const std::string& file : files)
        fs::copy_file(fs::path(ZUB_PARSER_FIXTURES) / "classic" / file, dir / file);

    const std::map<std::string, std::string> first = ImportAndGenerate(base, files);
    ASSERT_GE(first.size(), 3u);
    ASSERT_NE(Class("Stack"), nullptr);
    EXPECT_TRUE(Class("Stack")->IsTemplate());
    ASSERT_NE(Class("Node::Extra"), nullptr);
    ASSERT_NE(Class("Circle"), nullptr);
    EXPECT_NE(SlotOf(Class("Circle"), "Area"), nullptr);
    EXPECT_STREQ(SlotOf(Class("Circle"), "Area")->GetBody().GetStr(), "return 3.14159 * SQUARE(radius);");
    EXPECT_NE(base.FindDatatype("Colour"), nullptr);
    EXPECT_NE(base.FindDatatype("LineStyle"), nullptr);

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
    if (fs::exists("/usr/include/c++")) {
        for (const auto& entry : fs::directory_iterator("/usr/include/c++"))
            if (entry.is_directory() && std::regex_match(entry.path().filename().string(), std::regex("[0-9]+")))
                if (newest.empty() || std::stoi(entry.path().filename().string()) > std::stoi(newest.filename().string()))
                    newest = entry.path();
    }
    if (newest.empty()) GTEST_SKIP() << "no C++ standard library headers installed";
    std::vector<String> headers;
    for (const auto& entry : fs::directory_iterator(newest))
        if (entry.is_regular_file()) headers.push_back(String(entry.path().string()));
    ASSERT_GT(headers.size(), 50u);
    base.importMode = SelectedOnly;
    ImportFiles(base, headers, nullptr);
    EXPECT_EQ(base.GetParsedFiles().GetCount(), 0) << "the run's lists are emptied";
    int32_t modules = 0;
    for (Module* module : base.GetModuleList().Items<Module>()) modules += module->IsDefault() ? 0 : 1;
    EXPECT_GE(modules, static_cast<int32_t>(headers.size()) - 5);
}

}  // namespace
}  // namespace testparser
