/*
 * Short source texts are parsed into an object base, and the resulting modules, classes, slots and
 * instances are checked. Most tests first parse a class and then feed a second module through
 * ParseText, because definitions, message maps and instances attach to a class only if the shared
 * 'base' already knows it. What belongs to no class is read back through Elements, as a kind
 * number with the text after it. The later suites turn to input that is extremely deep or
 * malformed, where the outcome that matters is that parsing returns and the class links stay
 * consistent.
 */
#include "tests/parser/parser_fixture.h"

namespace testparser {
namespace {

using Names = std::vector<std::string>;

class SourceFileTest : public ParserTest {};

// The plain marker gives the module the bare name, while the specification and implementation
// markers add " header" and " source" to it. The "//:" line that follows becomes the module's
// comment.
TEST_F(SourceFileTest, ModuleMarkersRenameTheModuleAndTakeItsComment) {
    const struct {
        const char* comment;
        const char* name;
    } cases[] = {
        {"// MODULE: shapes", "shapes"},
        {"// SPECIFICATION MODULE: shapes", "shapes header"},
        {"// IMPLEMENTATION MODULE: shapes", "shapes source"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment);
        Module* module = ModuleNamed("m", "m.h");
        ParseText(base, module, (std::string(c.comment) + "\n//: The shapes.\n").c_str());
        EXPECT_STREQ(module->GetName().GetStr(), c.name);
        EXPECT_STREQ(module->GetComment().GetStr(), "The shapes.");
        // The old name is put back so that the next case starts from "m" again, and so that
        // "shapes" is free for the collision check after the loop.
        module->Rename("m");
    }
    // A name another module bears gets a '_'.
    ModuleNamed("shapes", "other.h");
    Module* module = ModuleNamed("m", "m.h");
    ParseText(base, module, "// MODULE: shapes\n");
    EXPECT_STREQ(module->GetName().GetStr(), "shapes_");
}

TEST_F(SourceFileTest, ImplementationClassCommentDeclaresTheClass) {
    // No class is declared beforehand, so the marker alone has to create it. The text goes to the
    // implementation comment, not to the ordinary one.
    Parse("// IMPLEMENTATION CLASS: Circle\n//: How circles work.\n", "m.cpp");
    ASSERT_NE(Class("Circle"), nullptr);
    EXPECT_STREQ(Class("Circle")->GetImplementationComment().GetStr(), "How circles work.");
}

TEST_F(SourceFileTest, DefinitionsOutsideTheirClass) {
    // The order matters: the class has to be known before its members are defined in the other
    // module.
    Parse("class Shape {\npublic:\n  static int count;\n  virtual void draw(int x = 0) const;\n};\n");
    Slot* draw = SlotOf(Class("Shape"), "draw");
    ASSERT_NE(draw, nullptr);
    Module* source = ModuleNamed("src", "m.cpp");
    ParseText(base, source,
              "int Shape::count = 5;\n"
              "void Shape::draw(int y) const\n//: Draws it.\n{ paint(y); }\n");
    EXPECT_STREQ(SlotOf(Class("Shape"), "count")->GetInitialValue().GetStr(), "5");
    // Comparing pointers shows that no second slot was made, although the definition calls its
    // parameter y and the class calls it x.
    EXPECT_EQ(SlotOf(Class("Shape"), "draw"), draw) << "the const method of the class is found again";
    EXPECT_STREQ(draw->GetBody().GetStr(), "paint(y);");
    EXPECT_TRUE(draw->IsVirtual()) << "a definition outside the class leaves what the class declared";
    EXPECT_EQ(draw->GetAccess(), AccessPublic);
    EXPECT_STREQ(draw->GetImplementationComment().GetStr(), "Draws it.");
    // The definition is written without a default value, so a parameter list simply taken over
    // from it would lose the "= 0".
    EXPECT_NE(std::string(draw->GetParameterList().GetText(true).GetStr()).find("= 0"), std::string::npos)
        << "the default value declared in the class stays";
}

// What file-level declarations leave in the module: "kind:text" for the
// verbatim elements.
TEST_F(SourceFileTest, FileLevelDeclarationsBecomeElements) {
    const struct {
        const char* source;
        Names elements;
    } cases[] = {
        {"int total = 0;", {"0:int total = 0;"}},
        {"const int limit = 10;", {"0:const int limit = 10;"}},
        {"static int counter;", {"0:static int counter;"}},
        {"extern \"C\" {\nint f();\n}", {"0:extern \"C\" {", "0:int f();\r\n", "0:}"}},
        {"class A, B;", {"0:class A;", "2", "0:class B;", "2"}},
        {"List<Person> people;", {"0:List<Person> people;"}},
        {"List /*<Person>*/ people;", {"0:List<Person> people;"}},
        {"#define X 1", {"7:define X 1"}},
        {"DEFINE_AUTOENUM(E) a, b END_AUTOENUM(E)", {"0:DEFINE_AUTOENUM(E) a, b END_AUTOENUM(E)"}},
        {"BEGIN_REGISTRATION x END_REGISTRATION", {"0:BEGIN_REGISTRATION x END_REGISTRATION"}},
        // A configured macro whose call has no ';' of its own keeps one
        // written after it, and gets none where none is written.
        {"_CLASSDEF(Shape);\nint x;", {"0:_CLASSDEF(Shape);\r\n", "0:int x;"}},
        {"_CLASSDEF(Shape) /* c */ ;\nint x;", {"1:c", "0:_CLASSDEF(Shape);\r\n", "0:int x;"}},
        {"_CLASSDEF(Shape)\nint x;", {"0:_CLASSDEF(Shape)\r\n", "0:int x;"}},
        // One closed by its own ';' that has none stands alone as well.
        {"DECLARE_RESPONSE_TABLE(Shape);\nint x;", {"0:DECLARE_RESPONSE_TABLE(Shape);\r\n", "0:int x;"}},
        {"DECLARE_RESPONSE_TABLE(Shape)\nint x;", {"0:DECLARE_RESPONSE_TABLE(Shape)\r\n", "0:int x;"}},
        {"BEGIN_MESSAGE_MAP(CUnknown, CWnd)\nON_WM_PAINT()\nEND_MESSAGE_MAP()",
         {"0:BEGIN_MESSAGE_MAP(CUnknown,CWnd)\r\n\nON_WM_PAINT()\nEND_MESSAGE_MAP()"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        Module* module = Parse(c.source, "m.cpp");
        // The whole list is compared in order, so a surplus element fails the case just as a
        // missing one does.
        EXPECT_EQ(Elements(module), c.elements);
    }
}

TEST_F(SourceFileTest, MessageMapOfAKnownClassBecomesItsBody) {
    // The class must declare the map first. With an unknown class, as in the CUnknown case above,
    // the map stays in the module as verbatim text.
    Parse("class CView { DECLARE_MESSAGE_MAP() };\n");
    Module* source = ModuleNamed("src", "m.cpp");
    ParseText(base, source, "BEGIN_MESSAGE_MAP(CView, CWnd)\n\tON_WM_PAINT()\nEND_MESSAGE_MAP()\n");
    Slot* map = SlotOf(Class("CView"), "DECLARE_MESSAGE_MAP");
    ASSERT_NE(map, nullptr);
    EXPECT_STREQ(map->GetBody().GetStr(), "ON_WM_PAINT()");
    // No verbatim element may remain, or the map would be held twice, in the slot and in the
    // module.
    for (const std::string& element : Elements(source)) EXPECT_NE(element[0], '0') << element;
}

TEST_F(SourceFileTest, InstancesOfModelClasses) {
    // Knowing Circle as a class is what makes the later lines instances; "List<Person> people;"
    // above, with no such class, stays verbatim text.
    Parse("class Circle { public: Circle(int a, int b); };\n");
    Module* source = ModuleNamed("src", "m.cpp");
    ParseText(base, source, "Circle theCircle(1, 2);\n//: The one circle.\nCircle other = Circle(3, 4);\n");
    Instance* circle = Class("Circle")->FindInstance("theCircle");
    ASSERT_NE(circle, nullptr);
    EXPECT_STREQ(circle->GetConstructorParameters().GetStr(), "1, 2");
    EXPECT_STREQ(circle->GetComment().GetStr(), "The one circle.");
    ASSERT_NE(Class("Circle")->FindInstance("other"), nullptr);
}

TEST_F(SourceFileTest, IncludeSectionsAreNotRecordedButTheFilesAreImported) {
    // The file really exists, so a missing Point class at the end cannot be blamed on an include
    // that was not found.
    WriteFile("point.h", "class Point { int x; };\n");
    Module* module = Parse("// @@Includes\n#include \"point.h\"\n// @@End\nclass Shape { Point p; };\n");
    EXPECT_EQ(Elements(module).front(), "6");
    for (const std::string& element : Elements(module)) EXPECT_NE(element, "8") << "no include element";
    // ParseText follows no #include; the driver's import does.
    EXPECT_EQ(Class("Point"), nullptr);
}

// The parse state of one file never reaches the next one: an unfinished
// declaration ends with its file.
TEST_F(SourceFileTest, UnfinishedDeclarationsDoNotCarryOver) {
    // The text stops before any name or ';'. Were it carried over, the next module would read
    // "unsigned long int total = 0;".
    Module* first = Parse("unsigned long");
    EXPECT_TRUE(Elements(first).empty());
    Module* second = ModuleNamed("second", "second.cpp");
    ParseText(base, second, "int total = 0;\n");
    EXPECT_EQ(Elements(second), (Names{"0:int total = 0;"}));
}

TEST_F(SourceFileTest, TokensOfAnyLengthAreKeptWhole) {
    std::string body(100000, 'x');
    // Line breaks at 79, 159 and so on make lines of 79 letters, 1250 of them in 100000
    // characters.
    for (size_t i = 79; i < body.size(); i += 80) body[i] = '\n';
    Parse("class Big {\npublic:\n  void f() {\n" + body + "\n  }\n};\n");
    Slot* f = SlotOf(Class("Big"), "f");
    ASSERT_NE(f, nullptr);
    // The margin of 2000 leaves room for changes at the line ends, such as one character lost for
    // each of the 1250 breaks, but not for a body cut short.
    EXPECT_GE(std::strlen(f->GetBody().GetStr()), body.size() - 2000);
    EXPECT_EQ(std::string(f->GetBody().GetStr()).find("Too large"), std::string::npos);
}

}  // namespace
}  // namespace testparser

namespace testparser {
namespace {

// Crafted input cannot run the parser out of stack: long runs of 'extern',
// class bodies nested deeper than the import follows, deep template brackets.
TEST(SourceFileDepthTest, DeepInputIsReadWithoutExhaustingTheStack) {
    struct Case {
        const char* name;
        std::string text;
    };
    const int depth = 200000;
    std::string externs, classes, angles, parens;
    for (int i = 0; i < depth; ++i) externs += "extern ";
    externs += "int x;\n";
    // The names run from S0 to S9 and then repeat, so the nested classes also meet names already
    // used further out.
    for (int i = 0; i < depth; ++i) classes += "struct S" + std::to_string(i % 10) + " {";
    classes += std::string(depth, '}') + ";\nint after;\n";
    angles = "template <" + std::string(depth, '<') + std::string(depth, '>') + "> class T { };\n";
    parens = "int f" + std::string(depth, '(') + std::string(depth, ')') + ";\n";
    const Case cases[] = {{"externs", externs}, {"classes", classes}, {"angles", angles}, {"parens", parens}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory, application and object base for each case keep the classes of one case
        // from satisfying the count of the next. The directory is declared first and so outlives
        // the application that has its files there.
        testsupport::TempDir dir;
        ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                           String((dir / "users.zub").string())};
        app.OpenTextLibraries();
        CppScanner::InitTables();
        InitParserTexts();
        InstallSourceImport();
        ObjectBase base;
        Module* module = new Module(*base.GetDefaultModule(), StringI("m"));
        ParseText(base, module, c.text.c_str());
        // Asks just that something was recorded, since input nested beyond what the import follows
        // need not be modelled in full.
        EXPECT_GT(module->GetElements().GetCount() + base.GetClassList().GetCount(), 0);
    }
}

}  // namespace
}  // namespace testparser

namespace testparser {
namespace {

class NestedNameTest : public ParserTest {};

// A member class written with a qualified name or with its owner's name is
// no member class: kept as written, and no class ever encloses itself or sits
// in two enclosing slots (which deleted it twice).
TEST_F(NestedNameTest, QualifiedAndOwnNamedMemberClassesAreKeptAsWritten) {
    const char* const texts[] = {"class::l{\aclass:", "class C{class C{}\x8d\x8d;class C{class C:",
                                 "class*{class pe{};class C d,pe{class C:"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The second pass meets the classes the first one left behind, and the third puts the same
        // text inside a class, where its declarations become candidates for members.
        Parse(text);
        Parse(text);
        Parse(std::string("class Fuzz {\n") + text + "\n};\n");
        for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) {
            for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
                if (slot->GetKind() != SlotNestedClass || !slot->GetNestedClass()) continue;
                EXPECT_NE(slot->GetNestedClass(), cls);
                // A class has a single link back to its enclosing slot, so if two slots held the
                // same class, this would fail for at least one of them. The object base is not
                // reset between texts, so classes from earlier texts are checked again.
                EXPECT_EQ(slot->GetNestedClass()->GetEnclosingSlot(), slot) << cls->GetQualifiedNameText();
            }
        }
    }
}

}  // namespace
}  // namespace testparser
