// Importing the same files again into the same object base gives the same
// classes: unnamed classes of a file take over the ones its earlier import
// made instead of being made anew under further names.
#include "tests/parser/parser_fixture.h"

namespace testparser {
namespace {

using Names = std::vector<std::string>;

class ReimportTest : public ParserTest {
protected:
    std::vector<ModelClass*> Classes() {
        std::vector<ModelClass*> classes;
        for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) classes.push_back(cls);
        return classes;
    }
    Names ClassNames() {
        Names names;
        for (ModelClass* cls : Classes()) names.push_back(cls->GetQualifiedNameText());
        return names;
    }
    void Import(const Names& files) {
        std::vector<String> list;
        for (const std::string& file : files) list.push_back(String(Path(file)));
        ImportFiles(base, list, nullptr);
    }
};

TEST_F(ReimportTest, UnnamedClassesAreTheSameOnASecondImport) {
    WriteFile("a.h",
              "struct { int x; } first;\n"
              "struct Outer { struct { int y; } inner; union { int a; long b; } either; };\n"
              "struct { int z; } third;\n");
    WriteFile("b.h", "struct { char c; } second;\nstruct Other { struct { int w; } part; };\n");
    Import({"a.h", "b.h"});
    const Names first = ClassNames();
    const std::vector<ModelClass*> classes = Classes();
    ASSERT_EQ(first.size(), 8u);
    Import({"a.h", "b.h"});
    EXPECT_EQ(ClassNames(), first);
    EXPECT_EQ(Classes(), classes);
    // One file alone, and in the other order: still the same classes.
    Import({"b.h"});
    Import({"b.h", "a.h"});
    std::vector<std::string> again = ClassNames();
    EXPECT_EQ(again, first);
}

}  // namespace
}  // namespace testparser
