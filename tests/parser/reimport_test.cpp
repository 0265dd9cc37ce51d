// Importing the same files again into the same object base gives the same
// classes: unnamed classes of a file take over the ones its earlier import
// made instead of being made anew under further names.
#include <algorithm>

#include "codegen/module_generation.h"
#include "model/instance.h"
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

// Classes without a name are kept as written: importing again, alone or in
// another order, gives the same classes and texts.
TEST_F(ReimportTest, UnnamedClassesAreTheSameOnASecondImport) {
    WriteFile("a.h",
              "struct { int x; } first;\n"
              "struct Outer { struct { int y; } inner; union { int a; long b; } either; };\n"
              "struct { int z; } third;\n");
    WriteFile("b.h", "struct { char c; } second;\nstruct Other { struct { int w; } part; };\n");
    Import({"a.h", "b.h"});
    const Names first = ClassNames();
    const std::vector<ModelClass*> classes = Classes();
    EXPECT_EQ(first, (Names{"Outer", "Other"}));
    auto texts = [this]() {
        Names all;
        for (ModelClass* cls : Classes())
            for (Slot* slot : cls->GetSlotList().Items<Slot>()) all.push_back(slot->GetUserEntryText().GetStr());
        return all;
    };
    const Names members = texts();
    EXPECT_EQ(members, (Names{"struct { int y; } inner;", "union { int a; long b; } either;", "struct { int w; } part;"}));
    Import({"a.h", "b.h"});
    EXPECT_EQ(ClassNames(), first);
    EXPECT_EQ(Classes(), classes);
    EXPECT_EQ(texts(), members);
    // One file alone, and in the other order: still the same classes.
    Import({"b.h"});
    Import({"b.h", "a.h"});
    EXPECT_EQ(ClassNames(), first);
    EXPECT_EQ(texts(), members);
}

// The members the reader takes apart itself (an enumeration with its
// declarator, a typedef followed by a comment) are all there after a second
// import into the same base, as the same slots.
TEST_F(ReimportTest, MembersStayOnASecondImportIntoTheSameBase) {
    WriteFile("m.h", "struct S {\n  enum E { a, b } e;\n  typedef int T; // note\n  T t;\n  int z;\n};\n"
                     "enum G { g } global;\n");
    auto members = [this]() {
        std::vector<Slot*> slots;
        if (ModelClass* cls = Class("S"))
            for (Slot* slot : cls->GetSlotList().Items<Slot>()) slots.push_back(slot);
        return slots;
    };
    Import({"m.h"});
    const std::vector<Slot*> first = members();
    Names names;
    for (Slot* slot : first) names.push_back(slot->GetName().GetStr());
    for (const char* name : {"e", "t", "z"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    Import({"m.h"});
    EXPECT_EQ(members(), first);
    Module* module = base.FindModuleByFileName("m.h");
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(GenerateModule(*module, false));
    const std::string text = testsupport::ReadFileBytes(module->GetFullPath().GetStr());
    for (const char* line : {"e;", "note", "T t;", "int z;", "global;"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// What the user may not change is kept, and stays in the module the file
// fills, when the file is read again: the class's declaration, its method's
// definition, a typedef with its comment; an unnamed enumeration is the
// same one again.
TEST_F(ReimportTest, ProtectedElementsStayInTheirModules) {
    WriteFile("p.h", "class C {\npublic:\n  int a;\n  void f();\n};\ntypedef int Count;\n//: counts\nenum { one };\n");
    WriteFile("p.cpp", "#include \"p.h\"\nvoid C::f() { a = 1; }\nC theC(2);\n");
    Import({"p.h", "p.cpp"});
    ModelClass* cls = Class("C");
    Datatype* count = base.FindDatatype("Count");
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(count, nullptr);
    EXPECT_STREQ(count->GetComment().GetStr(), "counts");
    Module* header = base.FindModuleByFileName("p.h");
    Module* source = base.FindModuleByFileName("p.cpp");
    ASSERT_NE(header, nullptr);
    ASSERT_NE(source, nullptr);
    Slot* f = SlotOf(cls, "f");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->GetDefinitionModule(false), source);
    Instance* theC = cls->FindInstance("theC");
    ASSERT_NE(theC, nullptr);
    ASSERT_EQ(theC->GetDefinitionModule(), source);

    app.GetGroupList().Append(new UserGroup("Dev", 1));
    app.GetGroupList().Append(new UserGroup("Other", 1));
    User user("dev", "DV", false);
    user.SetGroupName("Dev");
    app.LogIn(user);
    cls->SetOwnerGroupName("Other");
    count->SetOwnerGroupName("Other");
    ASSERT_FALSE(cls->MayModify());
    ASSERT_FALSE(count->MayModify());
    ASSERT_FALSE(theC->MayModify());

    WriteFile("p.h", "class C {\npublic:\n  int a;\n  void f();\n};\ntypedef int Count;\n//: changed\nenum { one };\n");
    WriteFile("p.cpp", "#include \"p.h\"\nvoid C::f() { a = 1; }\nC theC(3);\n");
    Import({"p.h", "p.cpp"});
    EXPECT_EQ(cls->FindInstance("theC"), theC);
    EXPECT_EQ(theC->GetDefinitionModule(), source);
    EXPECT_STREQ(theC->GetConstructorParameters().GetStr(), "2");
    EXPECT_EQ(cls->GetHeaderModule(false), header);
    EXPECT_EQ(f->GetDefinitionModule(false), source);
    EXPECT_EQ(count->GetModule(), header);
    EXPECT_STREQ(count->GetComment().GetStr(), "counts");
    int unnamed = 0;
    for (Datatype* datatype : base.GetDatatypeList().Items<Datatype>())
        unnamed += IsUnnamedClassName(datatype->GetName().GetStr(), ParserText(TextUnnamed)) ? 1 : 0;
    EXPECT_EQ(unnamed, 1);

    ASSERT_TRUE(GenerateModule(*header, false));
    const std::string text = testsupport::ReadFileBytes(header->GetFullPath().GetStr());
    EXPECT_NE(text.find("class C"), std::string::npos) << text;
    EXPECT_NE(text.find("typedef int Count;"), std::string::npos) << text;
    ASSERT_TRUE(GenerateModule(*source, false));
    const std::string sourceText = testsupport::ReadFileBytes(source->GetFullPath().GetStr());
    EXPECT_NE(sourceText.find("a = 1;"), std::string::npos) << sourceText;
    EXPECT_NE(sourceText.find("theC"), std::string::npos) << sourceText;
}

// A class named again inside the body of a class nested in it, read with every
// framework's syntax on, twice: no slot list keeps a member the reading deleted.
TEST_F(ReimportTest, NestedBodiesThatNameTheirClassAgainAreReadSafely) {
    base.SetPoetSupport(true);
    base.SetObjectStoreSupport(true);
    base.SetMfcSupport(true);
    base.SetOwlSupport(true);
    const std::string text = "class S{class*pe{}\x9c" "C,e{}class,pe{class S{";
    auto* module = new Module(*base.GetDefaultModule(), StringI("fuzz"));
    module->SetFileName("fuzz.h");
    ParseText(base, module, text.c_str());
    ParseText(base, module, text.c_str());
    ParseText(base, module, ("class Fuzz {\n" + text + "\n};\n").c_str());
    EXPECT_NE(Class("S"), nullptr);
}

// Texts parsed one after another (as the browser applies them) are runs of
// their own: a class the text before defined, in another module, is defined
// again, and keeps its place among its superclass's subclasses.
TEST_F(ReimportTest, ATextParsedAfterAnotherDefinesItsClassesAgain) {
    ParseText(base, ModuleNamed("a", "a.h"),
              "class Shape {};\nclass Circle : public Shape { int r; };\nclass Square : public Shape {};\n");
    ModelClass* shape = Class("Shape");
    ModelClass* circle = Class("Circle");
    ASSERT_TRUE(shape && circle && Class("Square"));
    auto subclasses = [&] {
        Names names;
        for (InheritanceLink* link : shape->GetSubclassLinks().Items<InheritanceLink>())
            names.push_back(link->GetClass()->GetName().GetStr());
        return names;
    };
    ASSERT_EQ(subclasses(), (Names{"Circle", "Square"}));
    Module* other = ModuleNamed("b", "b.h");
    ParseText(base, other, "class Circle : public Shape { int r; int d; };\n");
    EXPECT_EQ(Class("Circle"), circle);
    EXPECT_NE(SlotOf(circle, "d"), nullptr);
    EXPECT_EQ(circle->GetDeclarationElement().GetModule(), other);
    EXPECT_EQ(subclasses(), (Names{"Circle", "Square"}));
}


// A header read again whose class heads changed: each class whose body is
// read has the bases its head lists now (none without a list, one less when
// one went), in the model and in the generated heads; a nested class too. A
// declaration without a body changes nothing, and a class the user may not
// change keeps its links.
TEST_F(ReimportTest, ClassHeadsReadAgainGiveTheBasesTheyListNow) {
    WriteFile("craft.h", "class Craft\n{\npublic:\n    int speed;\n};\n\nclass Listed\n{\npublic:\n    int index;\n};\n");
    auto boats = [](const char* boat, const char* ferry, const char* berth, const char* yacht) {
        return std::string("#include \"craft.h\"\n\nclass Boat") + boat + "\n{\npublic:\n    int length;\n};\n\n"
               "class Ferry" + ferry + "\n{\npublic:\n    int cars;\n};\n\n"
               "class Dock\n{\npublic:\n    struct Berth" + berth + "\n    {\n        int number;\n    };\n};\n\n"
               "class Yacht" + yacht + "\n{\npublic:\n    int masts;\n};\n";
    };
    app.GetGroupList().Append(new UserGroup("Dev", 1));
    app.GetGroupList().Append(new UserGroup("Other", 1));
    User user("dev", "DV", false);
    user.SetGroupName("Dev");
    app.LogIn(user);
    WriteFile("boats.h", boats(" : public Craft", " : public Craft, public Listed", " : public Listed", " : public Craft"));
    Import({"craft.h", "boats.h"});
    auto bases = [this](const char* name) {
        Names names;
        if (ModelClass* cls = Class(name))
            for (InheritanceLink* link : cls->GetSuperclassLinks().Items<InheritanceLink>())
                names.push_back(link->GetClass()->GetQualifiedNameText());
        return names;
    };
    ASSERT_EQ(bases("Boat"), (Names{"Craft"}));
    ASSERT_EQ(bases("Ferry"), (Names{"Craft", "Listed"}));
    ASSERT_EQ(bases("Dock::Berth"), (Names{"Listed"}));
    ModelClass* yacht = Class("Yacht");
    ASSERT_NE(yacht, nullptr);
    yacht->SetOwnerGroupName("Other");
    ASSERT_FALSE(yacht->MayModify());

    WriteFile("boats.h", boats("", " : public Craft", "", ""));
    Import({"boats.h"});
    EXPECT_EQ(bases("Boat"), Names{});
    EXPECT_EQ(bases("Ferry"), (Names{"Craft"}));
    EXPECT_EQ(bases("Dock::Berth"), Names{});
    EXPECT_EQ(bases("Yacht"), (Names{"Craft"})) << "a class the user may not change keeps its links";
    Names subclasses;
    for (InheritanceLink* link : Class("Craft")->GetSubclassLinks().Items<InheritanceLink>())
        subclasses.push_back(link->GetClass()->GetName().GetStr());
    EXPECT_EQ(subclasses, (Names{"Ferry", "Yacht"}));

    Module* module = base.FindModuleByFileName("boats.h");
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(GenerateModule(*module, false));
    const std::string text = testsupport::ReadFileBytes(module->GetFullPath().GetStr());
    ExpectLinesInOrder(text, {"class Boat", "class Ferry : public Craft", "class Dock", "struct Berth"});
    EXPECT_EQ(text.find("Listed"), std::string::npos) << text;

    // Declarations without a body leave the links as they are.
    ParseText(base, ModuleNamed("ahead", "ahead.h"), "class Boat;\nclass Ferry;\nclass Craft;\n");
    EXPECT_EQ(bases("Boat"), Names{});
    EXPECT_EQ(bases("Ferry"), (Names{"Craft"}));
}

// Objects read again after their initializers were removed or changed have
// the initializers their declarations have now, in the model and in the
// generated files; an extern declaration without one leaves the definition's.
TEST_F(ReimportTest, ObjectsReadAgainHaveTheInitializersWrittenNow) {
    const char* options = "struct Options\n{\n    Options() : size(0) {}\n"
                          "    Options(int n, int m = 0) : size(n + m) {}\n    int size;\n};\n\n";
    auto header = [&](const char* b, const char* e) {
        return std::string("#ifndef OPTIONS_H\n#define OPTIONS_H\n\n") + options + "Options b" + b + ";\nOptions e" +
               e + ";\nextern Options x;\n\n#endif\n";
    };
    auto source = [](const char* c) {
        return std::string("#include \"options.h\"\n\nOptions c") + c + ";\nOptions x(1, 2);\n";
    };
    WriteFile("options.h", header(" = 3", " = {8}"));
    WriteFile("options.cpp", source("(4, 5)"));
    Import({"options.h", "options.cpp"});
    ModelClass* cls = Class("Options");
    ASSERT_NE(cls, nullptr);
    auto parameters = [cls](const char* name) {
        Instance* instance = cls->FindInstance(name);
        return instance ? std::string(instance->GetConstructorParameters().GetStr()) : std::string("(none)");
    };
    ASSERT_EQ(parameters("b"), "= 3");
    ASSERT_EQ(parameters("e"), "= {8}");
    ASSERT_EQ(parameters("c"), "4, 5");
    ASSERT_EQ(parameters("x"), "1, 2");
    Module* headerModule = base.FindModuleByFileName("options.h");
    Module* sourceModule = base.FindModuleByFileName("options.cpp");
    ASSERT_TRUE(headerModule && sourceModule);
    ASSERT_TRUE(GenerateModule(*headerModule, false));
    ASSERT_TRUE(GenerateModule(*sourceModule, false));

    WriteFile("options.h", header("", " = 9"));
    WriteFile("options.cpp", source(""));
    Import({"options.h"});
    EXPECT_EQ(parameters("b"), "");
    EXPECT_EQ(parameters("e"), "= 9");
    EXPECT_EQ(parameters("x"), "1, 2") << "an extern declaration without an initializer";
    Import({"options.cpp"});
    EXPECT_EQ(parameters("c"), "");
    EXPECT_EQ(parameters("x"), "1, 2");

    ASSERT_TRUE(GenerateModule(*headerModule, false));
    ASSERT_TRUE(GenerateModule(*sourceModule, false));
    const std::string headerText = testsupport::ReadFileBytes(headerModule->GetFullPath().GetStr());
    const std::string sourceText = testsupport::ReadFileBytes(sourceModule->GetFullPath().GetStr());
    ExpectLinesInOrder(headerText, {"Options b;", "Options e = 9;", "extern Options x;"});
    ExpectLinesInOrder(sourceText, {"Options c;", "Options x ( 1, 2 );"});
    for (const char* old : {"= 3", "{8}", "4, 5"}) {
        EXPECT_EQ(headerText.find(old), std::string::npos) << old << "\n" << headerText;
        EXPECT_EQ(sourceText.find(old), std::string::npos) << old << "\n" << sourceText;
    }
}

// A header read again whose class heads took or lost a preprocessor line
// among their bases: a class with one is kept as written, its text once in
// the generated header and the model's class declared there no more; one
// with a plain list now is the model's class with the bases it lists.
TEST_F(ReimportTest, ClassHeadsWithDirectivesAmongTheBasesAreKeptAsWrittenWhenReadAgain) {
    WriteFile("craft.h", "class Craft\n{\npublic:\n    int speed;\n};\n\nclass Listed\n{\npublic:\n    int index;\n};\n");
    const std::string conditional = " : public Craft\n#ifdef WITH_LIST\n    , public Listed\n#endif\n";
    auto boats = [](const std::string& boat, const std::string& ferry) {
        return "#include \"craft.h\"\n\nclass Boat" + boat + "{\npublic:\n    int length;\n};\n\n"
               "class Ferry" + ferry + "{\npublic:\n    int cars;\n};\n";
    };
    auto bases = [this](const char* name) {
        Names names;
        if (ModelClass* cls = Class(name))
            for (InheritanceLink* link : cls->GetSuperclassLinks().Items<InheritanceLink>())
                names.push_back(link->GetClass()->GetQualifiedNameText());
        return names;
    };
    auto generated = [this] {
        Module* module = base.FindModuleByFileName("boats.h");
        EXPECT_NE(module, nullptr);
        if (!module || !GenerateModule(*module, false)) return std::string();
        return testsupport::ReadFileBytes(module->GetFullPath().GetStr());
    };
    auto count = [](const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    };

    WriteFile("boats.h", boats(" : public Craft\n", conditional));
    Import({"craft.h", "boats.h"});
    ASSERT_EQ(bases("Boat"), (Names{"Craft"}));
    EXPECT_EQ(Class("Ferry"), nullptr);
    std::string text = generated();
    EXPECT_EQ(count(text, "class Ferry" + conditional + "{\npublic:\n    int cars;\n};"), 1u) << text;
    EXPECT_EQ(count(text, "Ferry"), 1u) << text;

    WriteFile("boats.h", boats(conditional, " : public Listed\n"));
    Import({"boats.h"});
    EXPECT_EQ(bases("Ferry"), (Names{"Listed"}));
    text = generated();
    EXPECT_EQ(count(text, "class Boat" + conditional + "{\npublic:\n    int length;\n};"), 1u) << text;
    EXPECT_EQ(count(text, "Boat"), 1u) << text;
    ModelClass* boat = Class("Boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->GetHeaderModule(false), nullptr) << "the model's class is declared in the header no more";
    ExpectLinesInOrder(text, {"#include \"craft.h\"", "class Boat : public Craft", "#ifdef WITH_LIST", "#endif",
                              "class Ferry : public Listed", "int cars;", "};"});
}

}  // namespace
}  // namespace testparser
