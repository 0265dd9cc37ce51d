// What an import learns of a word (the macros whose definitions it reads, the
// calls it takes for macros) holds for that import alone: the model of the
// same files depends neither on the imports before nor on the files' order.
#include <filesystem>
#include <map>

#include "tests/parser/parser_fixture.h"

namespace testparser {
namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>;

class LearnedWordsTest : public ParserTest {
protected:
    struct Outcome {
        // Each class's members as "name kind return type (parameters) text".
        std::map<std::string, std::vector<std::string>> members;
        // The generated files by path under the folder.
        std::map<std::string, std::string> generated;
    };

    // Writes the files under the folder and imports them, in their order,
    // into the object base (in that folder).
    static void Import(ObjectBase& into, const fs::path& folder, const Files& files) {
        into.SetDirectory(folder.string().c_str());
        into.SetFileName("test.zub");
        into.importMode = SelectedOnly;
        std::vector<String> list;
        for (const auto& [path, text] : files) {
            fs::create_directories((folder / path).parent_path());
            testsupport::WriteFileBytes(folder / path, text);
            list.push_back(String((folder / path).string()));
        }
        ImportFiles(into, list, nullptr);
    }

    static Outcome Read(ObjectBase& from, const fs::path& folder) {
        Outcome outcome;
        for (ModelClass* cls : from.GetClassList().Items<ModelClass>()) {
            std::vector<std::string>& members = outcome.members[cls->GetQualifiedNameText()];
            for (Slot* slot : cls->GetSlotList().Items<Slot>())
                members.push_back(std::string(slot->GetName().GetStr()) + " " + std::to_string(slot->GetKind()) + " " +
                                  slot->GetReturnType().GetStr() + " (" + slot->GetParameterText().GetStr() + ") " +
                                  slot->GetUserEntryText().GetStr());
        }
        outcome.generated = GenerateModulesBelow(from, folder);
        return outcome;
    }

    // Imports the files in their order into a fresh object base.
    Outcome ImportFresh(const std::string& folder, const Files& files) {
        ObjectBase fresh;
        Import(fresh, dir / folder, files);
        return Read(fresh, dir / folder);
    }
};

// Calls of a macro whose definition the import does not read, with and
// without their ';', in class bodies and at file level, in files read in
// either order, one import after the other in this process. Mist's call
// without ';' comes before the file-level call with one when fog is first.
TEST_F(LearnedWordsTest, TheFilesGiveOneModelInEitherOrder) {
    const std::pair<std::string, std::string> fog{
        "mylib/fog.h",
        "#include <mylib/meta.h>\n\nclass Fog\n{\npublic:\n    META_ATTR(gfx, Fog, FOG);\n    int density;\n};\n\n"
        "class Mist\n{\npublic:\n    META_ATTR(gfx, Mist, MIST)\n    float level;\n};\n\n"
        "class Haze\n{\npublic:\n    Haze(int n);\n    META_ATTR(gfx, Haze, HAZE);\n\nprivate:\n    int n;\n};\n\n"
        "META_ATTR(gfx, Rain, RAIN)\nint rain;\n"};
    const std::pair<std::string, std::string> cloud{
        "mylib/cloud.h",
        "#include <mylib/meta.h>\n\nclass Cloud\n{\npublic:\n    META_ATTR(gfx, Cloud, CLOUD);\n    Cloud();\n};\n\n"
        "META_ATTR(gfx, Sky, SKY);\n"};
    const Outcome fogFirst = ImportFresh("fog first", {fog, cloud});
    const Outcome cloudFirst = ImportFresh("cloud first", {cloud, fog});
    const Outcome fogFirstAgain = ImportFresh("fog first again", {fog, cloud});
    EXPECT_EQ(fogFirst.members.size(), 4u);
    for (const Outcome* outcome : {&fogFirst, &cloudFirst}) {
        ExpectLinesInOrder(outcome->generated.at("mylib/cloud.h"), {"META_ATTR(gfx, Sky, SKY);"});
        ExpectLinesInOrder(outcome->generated.at("mylib/fog.h"), {"META_ATTR(gfx, Rain, RAIN)", "int rain;"});
    }
    EXPECT_EQ(cloudFirst.members, fogFirst.members);
    EXPECT_EQ(cloudFirst.generated, fogFirst.generated);
    EXPECT_EQ(fogFirstAgain.members, fogFirst.members);
    EXPECT_EQ(fogFirstAgain.generated, fogFirst.generated);
}

// A file imported into an object base after another import gives what it
// gives imported alone: no macro the first import read defined (an 'inline'
// one) nor a call it took for a macro's carries over.
TEST_F(LearnedWordsTest, NothingLearnedInOneImportHoldsInTheNext) {
    const Files macros{{"mylib/macros.h",
                        "#define LIB_INLINE inline\n\nclass Registry\n{\npublic:\n    declare_type(Registry)\n    int size;\n};\n"}};
    const Files user{{"mylib/user.h",
                      "class User\n{\npublic:\n    LIB_INLINE int id() const { return 1; }\n    declare_type(User);\n    int n;\n};\n\n"
                      "inline int User::kind() const { return 2; }\n"}};
    const Outcome alone = ImportFresh("alone", user);
    Import(base, dir / "after", macros);
    Import(base, dir / "after", user);
    Outcome after = Read(base, dir / "after");
    ASSERT_EQ(alone.generated.count("mylib/user.h"), 1u);
    EXPECT_EQ(after.members["User"], alone.members.at("User"));
    EXPECT_EQ(after.generated["mylib/user.h"], alone.generated.at("mylib/user.h"));
}

}  // namespace
}  // namespace testparser
