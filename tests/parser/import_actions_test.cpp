// What the import actions make of the constructs the parsers hand them:
// include guards, conditionals in class bodies, containers, instances,
// response tables, and method slots found again.
#include "model/container_class.h"
#include "tests/parser/parser_fixture.h"

namespace testparser {
namespace {

using Names = std::vector<std::string>;

// The fixture adds nothing to ParserTest; base and helpers such as Parse, Class and SlotOf are
// inherited. Its own name only groups these tests.
class ImportActionsTest : public ParserTest {};

// The three lines the generator writes around an include leave the include.
TEST_F(ImportActionsTest, GeneratedIncludeGuardsLeaveTheIncludeAlone) {
    Module* module = Parse("#ifndef INC_POINT_H\n#include \"point.h\"\n#endif\n"
                           "class C {\n#ifndef INC_POINT_H\n#include \"point.h\"\n#endif\n};\n");
    Names elements = Elements(module);
    // The text has two guarded includes but only one element equal to "8" may appear here. The
    // second include stands in the body of C and shows up as that class's slot, unnamed:23.
    EXPECT_EQ(std::count(elements.begin(), elements.end(), "8"), 1) << testing::PrintToString(elements);
    // rfind with position 0 can match only at the start, so it returns 0 for a string with that
    // prefix and npos otherwise. The same idiom serves as a prefix test throughout these tests.
    for (const std::string& element : elements) EXPECT_NE(element.rfind("7:", 0), 0u) << element;
    EXPECT_EQ(SlotNames(Class("C")), (Names{"unnamed:23"}));
}

TEST_F(ImportActionsTest, AnElseOfAConditionalOpenedOutsideTakesTheRest) {
    // The #ifdef opens before the class and its #else stands in the body, so the body never sees
    // the opening line. The nested #if B has an #endif of its own, which must not be taken for the
    // end of the outer conditional.
    Parse("#ifdef A\nclass C {\n#else\nint x;\n#if B\nint y;\n#endif\n#endif\nint z;\n};\n");
    ModelClass* cls = Class("C");
    ASSERT_NE(cls, nullptr);
    // x and y get no slots of their own: everything from #else to the outer #endif is one slot's
    // text. Only z, which follows that #endif, is read as a member again.
    EXPECT_EQ(SlotNames(cls), (Names{"unnamed:22", "z:0"}));
    const std::string statement = SlotOf(cls, "unnamed")->GetPreprocessorStatement().GetStr();
    EXPECT_EQ(statement.rfind("else", 0), 0u);
    EXPECT_NE(statement.find("int y;"), std::string::npos);
    EXPECT_NE(statement.find("endif"), std::string::npos);
}

TEST_F(ImportActionsTest, ContainerTypesGiveTheContainersCardinality) {
    ContainerClass* container = nullptr;
    // The loop keeps the last container class of the list. Which one it is does not matter, since
    // both the parsed name and the expected cardinality are read from it; an empty list stops the
    // test at the assertion below.
    for (ContainerClass* c : base.GetContainerClassList().Items<ContainerClass>()) container = c;
    ASSERT_NE(container, nullptr);
    const std::string name = container->GetContainerClassName().GetStr();
    // The second member carries its element type in a comment only. It must still become a
    // reference with the container's cardinality, just like the plain template form.
    Parse("class Foo { };\nclass C {\n  " + name + "<Foo*> items;\n  " + name + " /*<Foo*>*/ more;\n};\n");
    for (const char* member : {"items", "more"}) {
        Slot* slot = SlotOf(Class("C"), member);
        ASSERT_NE(slot, nullptr) << member;
        EXPECT_EQ(slot->GetKind(), SlotReference) << member;
        EXPECT_STREQ(slot->GetMaxCardinality().GetStr(), container->GetCardinalityName().GetStr()) << member;
    }
}

TEST_F(ImportActionsTest, PoetOndemandForms) {
    // Set before Parse so that the support is already on while the text is read.
    base.SetPoetSupport(true);
    // In the second member ondemand is nested in lset, so one slot has to take something from both
    // wrappers: the on-demand flag from the inner one and the cardinality "l" from the outer one.
    Parse("class Foo { };\nclass C {\n  ondemand<Foo> one;\n  lset< ondemand< Foo > > many;\n};\n");
    Slot* one = SlotOf(Class("C"), "one");
    Slot* many = SlotOf(Class("C"), "many");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(many, nullptr);
    EXPECT_TRUE(one->IsOnDemand());
    EXPECT_EQ(one->GetKind(), SlotReference);
    EXPECT_TRUE(many->IsOnDemand());
    EXPECT_STREQ(many->GetMaxCardinality().GetStr(), "l");
}

TEST_F(ImportActionsTest, InstancesOfUnknownClassesStayText) {
    Module* module = Parse("extern Foo x;\n", "m.cpp");
    // Foo is declared nowhere in the text, so the statement is kept whole, with extern and
    // semicolon, as a single element.
    EXPECT_EQ(Elements(module), (Names{"0:extern Foo x;"}));
}

TEST_F(ImportActionsTest, ResponseTableArgumentsNamingTheSuperclassesAreLeftOut) {
    base.SetOwlSupport(true);
    // The declarations are read first so that the slots exist when the tables in m.cpp arrive.
    // Both classes derive from TWindow, but only the table of W names it; the table of V names
    // Other.
    Parse("class TWindow { };\nclass W : public TWindow { DECLARE_RESPONSE_TABLE(W); };\n"
          "class V : public TWindow { DECLARE_RESPONSE_TABLE(V); };\n");
    Module* source = ModuleNamed("src", "m.cpp");
    ParseText(base, source,
              "DEFINE_RESPONSE_TABLE1(W, TWindow)\n  EV_WM_PAINT,\nEND_RESPONSE_TABLE;\n"
              "DEFINE_RESPONSE_TABLE1(V, Other)\n  EV_WM_SIZE,\nEND_RESPONSE_TABLE;\n");
    Slot* w = SlotOf(Class("W"), "DECLARE_RESPONSE_TABLE");
    Slot* v = SlotOf(Class("V"), "DECLARE_RESPONSE_TABLE");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(v, nullptr);
    // TWindow is a superclass of W, so nothing is left to store. Other is no superclass of V and
    // therefore has to stay in the parameter text.
    EXPECT_STREQ(w->GetParameterList().GetText(false).GetStr(), "");
    EXPECT_NE(std::string(v->GetParameterList().GetText(false).GetStr()).find("Other"), std::string::npos);
    EXPECT_NE(std::string(w->GetBody().GetStr()).find("EV_WM_PAINT"), std::string::npos);
}

TEST_F(ImportActionsTest, MethodSlotsFoundAgainBySignature) {
    Parse("class Base { };\nclass Other { };\n"
          "class Shape {\npublic:\n"
          "  int colour;\n"
          "  void draw(int x = 0);\n"
          "  void draw(int x = 0) const;\n"
          "  Shape();\n"
          "};\n");
    ModelClass* shape = Class("Shape");
    EXPECT_EQ(SlotNames(shape), (Names{"colour:0", "draw:5", "draw:5", "Shape:5"})) << "the const overload is its own";
    Module* source = ModuleNamed("src", "m.cpp");
    // The marker line splits the initializer list. Base(1) stands before it and is kept as the
    // constructor's return type text, while colour(0) after it becomes the initial value of that
    // member.
    ParseText(base, source,
              "Shape::Shape() : Base(1),\n// @@ZUB generated\ncolour(0)\n{ }\n"
              "void Shape::draw(int y) { go(y); }\n");
    EXPECT_STREQ(SlotOf(shape, "colour")->GetInitialValue().GetStr(), "0");
    EXPECT_STREQ(SlotOf(shape, "Shape")->GetReturnType().GetStr(), "Base(1)");
    Slot* draw = SlotOf(shape, "draw");
    // Two slots are named draw. This shows that the one looked at is the overload without const,
    // which is the one the definition has to fill.
    EXPECT_FALSE(draw->IsConst());
    EXPECT_STREQ(draw->GetBody().GetStr(), "go(y);");
    // The definition names its parameter y and gives no default. The "= 0" of the declaration must
    // survive when the definition is matched to the slot.
    EXPECT_NE(std::string(draw->GetParameterList().GetText(true).GetStr()).find("= 0"), std::string::npos);
    EXPECT_EQ(SlotNames(shape).size(), 4u) << "a definition outside the class makes no slot";
}

// A constructor defined in its class body (as a file included inside a class
// body has it) comes before members its generated initializers name.
TEST_F(ImportActionsTest, ConstructorInItsClassGivesMembersAfterItTheirInitialValues) {
    // When the constructor of Flag is read, before exists already but after does not, so the value
    // 2 has to wait for its member. In repeats the case one level deeper, while the body of Flag
    // is still open.
    Parse("class Base { };\nclass Flag : public Base {\npublic:\n"
          "  int before;\n"
          "  Flag() : Base(1),\n// @@ZUB generated\nbefore(1),\nafter(2)\n  { }\n"
          "  int after;\n"
          "  struct In { In() :\n// @@ZUB generated\nx(3)\n { }\n int x; };\n"
          "};\n");
    ModelClass* flag = Class("Flag");
    EXPECT_STREQ(SlotOf(flag, "before")->GetInitialValue().GetStr(), "1");
    EXPECT_STREQ(SlotOf(flag, "after")->GetInitialValue().GetStr(), "2");
    EXPECT_STREQ(SlotOf(flag, "Flag")->GetReturnType().GetStr(), "Base(1)");
    EXPECT_STREQ(SlotOf(Class("Flag::In"), "x")->GetInitialValue().GetStr(), "3");
}

// A map or table given at file level for a class whose body was read, which
// declares none, stays as written: the class gets no member from it.
TEST_F(ImportActionsTest, MapsOfClassesNotDeclaringThemStayText) {
    base.SetOwlSupport(true);
    Parse("class TWindow { };\nclass CView { int n; };\nclass W : public TWindow { int n; };\n");
    Module* source = ModuleNamed("src", "m.cpp");
    ParseText(base, source,
              "BEGIN_MESSAGE_MAP(CView, CWnd)\n\tON_WM_PAINT()\nEND_MESSAGE_MAP()\n"
              "DEFINE_RESPONSE_TABLE1(W, TWindow)\n  EV_WM_PAINT,\nEND_RESPONSE_TABLE;\n");
    EXPECT_EQ(SlotNames(Class("CView")), (Names{"n:0"}));
    EXPECT_EQ(SlotNames(Class("W")), (Names{"n:0"}));
    const Names elements = Elements(source);
    // One sum covers both kinds: one element for the message map and one for the response table
    // give 2. Only the beginnings are compared, as the elements go on with the rest of the text.
    EXPECT_EQ(std::count_if(elements.begin(), elements.end(),
                            [](const std::string& e) {
                                return e.rfind("0:BEGIN_MESSAGE_MAP(CView", 0) == 0 ||
                                       e.rfind("0:DEFINE_RESPONSE_TABLE1(W", 0) == 0;
                            }),
              2)
        << testing::PrintToString(elements);
}

// A static member's value is no constructor's: its definition makes none
// for a constructor the source does not define, nor a module for it.
TEST_F(ImportActionsTest, StaticMemberDefinitionMakesNoConstructorDefinition) {
    // Made before the modules are counted, so that the module being read is already in the total.
    ModuleNamed("m", "m.h");
    const int32_t modules = base.GetModuleList().GetCount();
    Parse("class Names\n{\npublic:\n    Names();\n    static const int limit;\n    int n;\n};\n\n"
          "const int Names::limit = 4;\n");
    ASSERT_NE(SlotOf(Class("Names"), "limit"), nullptr);
    EXPECT_STREQ(SlotOf(Class("Names"), "limit")->GetInitialValue().GetStr(), "4");
    // The second Names is the constructor, which has the name of its class. It is only declared in
    // the text, so the definition of limit must not give it a definition module.
    EXPECT_EQ(SlotOf(Class("Names"), "Names")->GetDefinitionModule(false), nullptr);
    EXPECT_EQ(base.GetModuleList().GetCount(), modules) << "no module but the one read";
}

}  // namespace
}  // namespace testparser
