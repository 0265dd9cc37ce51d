#include <algorithm>

#include "tests/parser/parser_fixture.h"

namespace testparser {
namespace {

using Names = std::vector<std::string>;

class ClassBodyTest : public ParserTest {};

// One member text inside "class C { public: ... };", and the slots it gives.
struct MemberCase {
    const char* source;
    Names slots;  // "name:kind"
};

TEST_F(ClassBodyTest, MemberDeclarationsBecomeSlotsOfTheirKind) {
    const MemberCase cases[] = {
        {"int a, *b;", {"a:0", "b:7"}},
        {"unsigned long int n;", {"n:7"}},
        {"char const * p;", {"p:3"}},
        {"char * name;", {"name:3"}},
        {"virtual void paint() = 0;", {"paint:5"}},
        {"bool operator==(const C& o) const;", {"operator==:5"}},
        {"operator int();", {"operator int:5"}},
        {"int operator()(int);", {"operator():5"}},
        {"C& operator[](int);", {"operator[]:5"}},
        {"C& operator,(C&);", {"operator,:5"}},
        {"int flags : 3;", {"flags: 3:0"}},
        {"friend class Other;", {"Other:7"}},
        {"struct Point p;", {"p:7"}},
        {"int f(), g();", {"f:5", "g:5"}},
        {"DECLARE_MESSAGE_MAP()", {"DECLARE_MESSAGE_MAP:5"}},
    };
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.source);
        Parse(std::string("class C {\npublic:\n") + c.source + "\n};\n");
        EXPECT_EQ(SlotNames(Class("C")), c.slots);
        for (Slot* slot : Class("C")->GetSlotList().Items<Slot>()) EXPECT_EQ(slot->GetAccess(), AccessPublic);
    }
}

TEST_F(ClassBodyTest, TypesModifiersAndBodiesAreKept) {
    Parse("class C {\n"
          "  int a, *b;\n"
          "  const int x;\n"
          "  unsigned long int n;\n"
          "public:\n"
          "  const C & get() const;\n"
          "  void f() = [WM_FIRST + 1];\n"
          "  void g() {}\n"
          "  C(int a) : base(a), n(0) { go(); }\n"
          "  virtual afx_msg void OnPaint();\n"
          "  afx_msg void OnSize();\n"
          "};\n");
    ModelClass* cls = Class("C");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(SlotOf(cls, "a")->GetAccess(), AccessPrivate);
    EXPECT_STREQ(SlotOf(cls, "b")->GetUserTypeName().GetStr(), "int *");
    EXPECT_STREQ(SlotOf(cls, "n")->GetUserTypeName().GetStr(), "unsigned long int");
    EXPECT_TRUE(SlotOf(cls, "x")->IsConst());
    Slot* get = SlotOf(cls, "get");
    EXPECT_TRUE(get->IsConst());
    EXPECT_EQ(std::string(get->GetReturnType().GetStr()).rfind("const ", 0), 0u) << get->GetReturnType().GetStr();
    EXPECT_STREQ(SlotOf(cls, "g")->GetBody().GetStr(), " ");
    EXPECT_TRUE(SlotOf(cls, "g")->IsInline());
    EXPECT_NE(std::string(SlotOf(cls, "C")->GetBody().GetStr()).find("go();"), std::string::npos);
    EXPECT_NE(std::string(SlotOf(cls, "OnPaint")->GetReturnType().GetStr()).find("afx_msg"), std::string::npos);
    EXPECT_TRUE(SlotOf(cls, "OnSize")->IsAfxMsg());
}

// A declarator with an initializer stays whole: two constants never collapse
// into one slot named after their common value.
TEST_F(ClassBodyTest, InitialisedMembersAreKeptVerbatim) {
    Parse("class C {\n"
          "public:\n"
          "  static const int A = 0;\n"
          "  static const int B = 0;\n"
          "  int x = 0;\n"
          "  int y;\n"
          "};\n");
    ModelClass* cls = Class("C");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(RawMembers(cls), (Names{"static const int A = 0;", "static const int B = 0;", "int x = 0;"}));
    EXPECT_EQ(SlotOf(cls, "0"), nullptr);
    EXPECT_NE(SlotOf(cls, "y"), nullptr);
}

TEST_F(ClassBodyTest, RawMembersAndMacros) {
    Parse("class C {\n"
          "  class Inner;\n"
          "  int (*handler)(int);\n"
          "  DECLARE_DYNAMIC(CView)\n"
          "  FOO(x)\n"
          "  void f();\n"
          "};\n");
    ModelClass* cls = Class("C");
    ASSERT_NE(cls, nullptr);
    const Names raw = RawMembers(cls);
    ASSERT_EQ(raw.size(), 4u) << testing::PrintToString(raw);
    EXPECT_EQ(raw[0], "class Inner;");
    EXPECT_NE(raw[1].find("handler"), std::string::npos);
    EXPECT_EQ(raw[2], "DECLARE_DYNAMIC(CView)");
    EXPECT_EQ(raw[3], "FOO(x)");
    EXPECT_NE(CppScanner::FindMacro(String("FOO")), nullptr) << "a macro followed by a member is learned";
    EXPECT_NE(SlotOf(cls, "f"), nullptr);
}

// A call of a macro configured as closed by its own ';' that has none
// stands alone: the members after it keep their access.
TEST_F(ClassBodyTest, MacroCallWithoutItsSemicolonStandsAlone) {
    ASSERT_NE(CppScanner::FindMacro(String("DECLARE_STREAMABLE")), nullptr);
    ASSERT_EQ(CppScanner::FindMacro(String("DECLARE_STREAMABLE"))->endsWithSemicolon, 1);
    Parse("class W {\n"
          "  DECLARE_STREAMABLE(W, 1)\n"
          "  int size;\n"
          "  DECLARE_STREAMABLE(V, 1)\n"
          "public:\n"
          "  W();\n"
          "};\n");
    ModelClass* cls = Class("W");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(RawMembers(cls), (Names{"DECLARE_STREAMABLE(W, 1)", "DECLARE_STREAMABLE(V, 1)"}));
    ASSERT_NE(SlotOf(cls, "size"), nullptr);
    EXPECT_EQ(SlotOf(cls, "size")->GetAccess(), AccessPrivate);
    ASSERT_NE(SlotOf(cls, "W"), nullptr);
    EXPECT_EQ(SlotOf(cls, "W")->GetAccess(), AccessPublic);
}

// A member kept as written ends before an access label, and keeps the words
// it began with: the members after the label are members with its access.
TEST_F(ClassBodyTest, KeptMemberEndsBeforeAnAccessLabel) {
    Parse("class C {\n"
          "  LIB_EXPORT LIB_INSTANCE(C)\n"
          "public:\n"
          "  C();\n"
          "  static LIB_INSTANCE(D)\n"
          "  int size;\n"
          "};\n");
    ModelClass* cls = Class("C");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(RawMembers(cls), (Names{"LIB_EXPORT LIB_INSTANCE(C)", "static LIB_INSTANCE(D)"}));
    ASSERT_NE(SlotOf(cls, "C"), nullptr);
    EXPECT_EQ(SlotOf(cls, "C")->GetAccess(), AccessPublic);
    ASSERT_NE(SlotOf(cls, "size"), nullptr);
    EXPECT_EQ(SlotOf(cls, "size")->GetAccess(), AccessPublic);
}

// A call of a macro whose definitions were read stands alone without its
// ';' when they end a declaration; an attribute's stays with the
// declaration after it.
TEST_F(ClassBodyTest, MacroDefinitionsTellWhereTheirCallEnds) {
    Parse("#define OBJ(n) public: static const char* n##_name ();\n"
          "#define PROP(n) PROP_IMPL(n)\n"
          "#define ATTR(t) __attribute__((deprecated(t)))\n"
          "class C {\n"
          "  OBJ(c)\n"
          "  int a;\n"
          "  PROP(b)\n"
          "  int b;\n"
          "  ATTR(\"x\")\n"
          "  int d;\n"
          "};\n");
    ModelClass* cls = Class("C");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(RawMembers(cls), (Names{"OBJ(c)", "PROP(b)", "ATTR(\"x\")\nint d;"}));
    EXPECT_NE(SlotOf(cls, "a"), nullptr);
    EXPECT_NE(SlotOf(cls, "b"), nullptr);
}

// The look past the word after a call is no reading: a comment there is
// taken once.
TEST_F(ClassBodyTest, CommentAfterACallsNextWordIsTakenOnce) {
    Module* module = Parse("class C {\n"
                           "  REGISTER(C)\n"
                           "  int // the count\n"
                           "    count;\n"
                           "};\n");
    ModelClass* cls = Class("C");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(RawMembers(cls), (Names{"REGISTER(C)"}));
    EXPECT_NE(SlotOf(cls, "count"), nullptr);
    const Names elements = Elements(module);
    EXPECT_EQ(std::count_if(elements.begin(), elements.end(),
                            [](const std::string& e) { return e.find("the count") != std::string::npos; }),
              1)
        << testing::PrintToString(elements);
}

// A class without a name is kept as written with its declarators: the
// model's class would have a name the source does not give.
TEST_F(ClassBodyTest, NestedClassesAndAnonymousStructs) {
    Parse("struct Outer {\n"
          "  struct { int x; } pos;\n"
          "  struct { int y; } other;\n"
          "  class Inner : public Base { int z; };\n"
          "};\n");
    ModelClass* outer = Class("Outer");
    ASSERT_NE(outer, nullptr);
    const std::string unnamed = ParserText(TextUnnamed);
    EXPECT_EQ(Class(("Outer::" + unnamed).c_str()), nullptr);
    EXPECT_EQ(Class(unnamed.c_str()), nullptr);
    EXPECT_EQ(RawMembers(outer), (std::vector<std::string>{"struct { int x; } pos;", "struct { int y; } other;"}));
    ModelClass* inner = Class("Outer::Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(SlotOf(inner, "z")->GetAccess(), AccessPrivate);
    ASSERT_EQ(inner->GetSuperclassLinks().GetCount(), 1);
    EXPECT_NE(SlotOf(outer, "Inner"), nullptr);
    EXPECT_EQ(SlotOf(outer, "Inner")->GetKind(), SlotNestedClass);
}

TEST_F(ClassBodyTest, BaseListReplacesTheSuperclasses) {
    Parse("class D : public B1, private virtual B2::Inner { };\n");
    ModelClass* d = Class("D");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->GetSuperclassLinks().GetCount(), 2);
    auto* first = static_cast<InheritanceLink*>(d->GetSuperclassLinks().GetObject(1));
    auto* second = static_cast<InheritanceLink*>(d->GetSuperclassLinks().GetObject(2));
    EXPECT_STREQ(first->GetClass()->GetName().GetStr(), "B1");
    EXPECT_EQ(first->GetAccess(), 1);
    EXPECT_EQ(second->GetAccess(), 0);
    EXPECT_TRUE(second->IsVirtual());
    EXPECT_STREQ(second->GetClass()->GetQualifiedNameText(), "B2::Inner");

    Parse("class D : public B3 { };\n");
    ASSERT_EQ(d->GetSuperclassLinks().GetCount(), 1);
    EXPECT_STREQ(static_cast<InheritanceLink*>(d->GetSuperclassLinks().GetObject(1))->GetClass()->GetName().GetStr(),
                 "B3");
}

// A base that would make the class its own superclass (itself, a subclass of
// it, or a class nested in it) is left out: no file could hold the model.
TEST_F(ClassBodyTest, ABaseThatWouldCloseACycleIsLeftOut) {
    Parse("class A : public A { };\nclass B { class N { }; };\nclass C : public B { };\n");
    ModelClass* a = Class("A");
    ModelClass* b = Class("B");
    ModelClass* c = Class("C");
    ASSERT_TRUE(a && b && c && Class("B::N"));
    EXPECT_EQ(a->GetSuperclassLinks().GetCount(), 0);
    EXPECT_EQ(a->GetSubclassLinks().GetCount(), 0);
    ParseText(base, ModuleNamed("n", "n.h"), "class B : public C, public B::N, public D { class N { }; };\n");
    ASSERT_EQ(b->GetSuperclassLinks().GetCount(), 1);
    EXPECT_STREQ(static_cast<InheritanceLink*>(b->GetSuperclassLinks().GetObject(1))->GetClass()->GetName().GetStr(),
                 "D");
    EXPECT_NE(c->FindSuperclassLink(b), nullptr);
    EXPECT_EQ(c->FindSubclassLink(b), nullptr);
}

TEST_F(ClassBodyTest, ReimportKeepsMetMembersInSourceOrderAndDropsLostOnes) {
    Parse("class C {\npublic:\n  int a;\n  int b;\n  void f();\n};\n");
    ModelClass* cls = Class("C");
    Slot* a = SlotOf(cls, "a");
    Slot* f = SlotOf(cls, "f");
    Parse("class C {\npublic:\n  void f();\n  int a;\n};\n");
    EXPECT_EQ(SlotNames(cls), (Names{"f:5", "a:0"}));
    EXPECT_EQ(SlotOf(cls, "a"), a) << "a member met again keeps its slot";
    EXPECT_EQ(SlotOf(cls, "f"), f);
}

// A class the user may not change keeps its slots, links, declaration place
// and library flag: its body is read and left as it was.
TEST_F(ClassBodyTest, ReimportLeavesAClassTheUserMayNotChangeAlone) {
    Parse("class C : public B {\npublic:\n  int a;\n  void f();\n};\n");
    ModelClass* cls = Class("C");
    ASSERT_NE(cls, nullptr);
    const Names before = SlotNames(cls);
    cls->SetLibraryClass(false);
    Module* declarationModule = cls->GetHeaderModule(false);
    app.GetGroupList().Append(new UserGroup("Dev", 1));
    app.GetGroupList().Append(new UserGroup("Other", 1));
    User user("dev", "DV", false);
    user.SetGroupName("Dev");
    app.LogIn(user);
    cls->SetOwnerGroupName("Other");
    ASSERT_FALSE(cls->MayModify());

    Module* other = ModuleNamed("other", "other.h");
    ParseText(base, other, "class C : public X {\n  int z;\n};\n");
    EXPECT_EQ(SlotNames(cls), before);
    ASSERT_EQ(cls->GetSuperclassLinks().GetCount(), 1);
    EXPECT_STREQ(static_cast<InheritanceLink*>(cls->GetSuperclassLinks().GetObject(1))->GetClass()->GetName().GetStr(),
                 "B");
    EXPECT_EQ(cls->GetHeaderModule(false), declarationModule);
    EXPECT_FALSE(cls->IsLibraryClass());
}

// Methods read with their bodies keep the types as written, whether the
// class, a base or a base class template declares them: out of the class
// the generator qualifies them.
TEST_F(ClassBodyTest, MethodsWithBodiesKeepTheirTypesAsWritten) {
    Parse("struct Base { typedef int Scalar; };\n"
          "template <class T> struct Holder { typedef T Item; };\n"
          "class Owner : public Base, public Holder<long> {\npublic:\n"
          "  enum Color { red, green };\n"
          "  typedef unsigned long Size;\n"
          "  const Color& get() const { return c; }\n"
          "  Owner::Color other() { return c; }\n"
          "  void set(Size s) { }\n"
          "  Scalar scalar(const Scalar& s) const { return s; }\n"
          "  Item item(Item i) const { return i; }\n"
          "};\n");
    ModelClass* cls = Class("Owner");
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(SlotOf(cls, "get")->GetReturnType().GetStr(), "const Color &");
    EXPECT_STREQ(SlotOf(cls, "other")->GetReturnType().GetStr(), "Owner::Color");
    EXPECT_STREQ(SlotOf(cls, "scalar")->GetReturnType().GetStr(), "Scalar");
    EXPECT_STREQ(SlotOf(cls, "item")->GetReturnType().GetStr(), "Item");
    const struct {
        const char* method;
        const char* type;
    } parameters[] = {{"set", "Size"}, {"scalar", "const Scalar&"}, {"item", "Item"}};
    for (const auto& [method, type] : parameters) {
        Parameter* parameter = SlotOf(cls, method)->GetParameterList().GetParameter(0);
        ASSERT_NE(parameter, nullptr) << method;
        EXPECT_STREQ(parameter->GetType().GetStr(), type) << method;
    }
    EXPECT_EQ(SlotOf(cls, "Color")->GetKind(), SlotDatatype);
    EXPECT_EQ(SlotOf(cls, "Size")->GetKind(), SlotDatatype);
}

TEST_F(ClassBodyTest, TypedefsAndEnumsAtFileLevel) {
    Module* module = Parse("typedef struct tagX { int a; } X;\n"
                           "typedef unsigned long DWORD;\n"
                           "enum { one };\n"
                           "enum { two };\n"
                           "enum Color c;\n");
    ASSERT_NE(base.FindDatatype("X"), nullptr);
    const std::string x = base.FindDatatype("X")->GetDefinition().GetStr();
    EXPECT_EQ(x.rfind("struct tagX", 0), 0u) << x;
    EXPECT_NE(x.find("int a;"), std::string::npos) << x;
    ASSERT_NE(base.FindDatatype("DWORD"), nullptr);
    EXPECT_STREQ(base.FindDatatype("DWORD")->GetDefinition().GetStr(), "unsigned long DWORD");
    const std::string unnamed = ParserText(TextUnnamed);
    EXPECT_NE(base.FindDatatype(unnamed.c_str()), nullptr);
    EXPECT_NE(base.FindDatatype((unnamed + "_1").c_str()), nullptr);
    // 'enum Color c;' is no definition: it stays a declaration of the module.
    EXPECT_EQ(base.FindDatatype("Color"), nullptr);
    const Names elements = Elements(module);
    EXPECT_NE(std::find(elements.begin(), elements.end(), "0:enum Color c;"), elements.end())
        << testing::PrintToString(elements);
}

// Each text parsed is a run of its own: a typedef read into another module
// later takes the datatype over there, as a later import does.
TEST_F(ClassBodyTest, ATypedefOfATextLaterParsedIntoAnotherModuleMovesThere) {
    Module* first = ModuleNamed("a", "a.h");
    ParseText(base, first, "typedef int Count;\n");
    Module* second = ModuleNamed("b", "b.h");
    ParseText(base, second, "typedef long Count;\n");
    Datatype* count = base.FindDatatype("Count");
    ASSERT_NE(count, nullptr);
    EXPECT_STREQ(count->GetDefinition().GetStr(), "long Count");
    EXPECT_EQ(count->GetModuleElement().GetModule(), second);
    const Names elements = Elements(second);
    EXPECT_EQ(std::find(elements.begin(), elements.end(), "0:typedef long Count;"), elements.end())
        << testing::PrintToString(elements);
}

// The type of the next declarator of a list: without the pointer and
// reference marks, with its qualifiers and template arguments.
TEST_F(ClassBodyTest, ReduceToBaseTypeDropsTheDeclaratorMarks) {
    const std::pair<const char*, const char*> cases[] = {
        {"int*", "int"},
        {"unsigned long*", "unsigned long"},
        {"Foo<int>*", "Foo<int>"},
        {"", ""},
        {"std::mutex", "std::mutex"},
        {"const Item * const", "const Item"},
        {"std::map<int, long*> &", "std::map<int, long*>"},
        {"A<B<int>>**", "A<B<int>>"}};
    for (const auto& [in, out] : cases) {
        std::string type = in;
        SourceParser::ReduceToBaseType(type);
        EXPECT_EQ(type, out) << in;
    }
}

}  // namespace
}  // namespace testparser

namespace testparser {
namespace {

// Members lost together: the nested class goes, and with it what was typed
// by it; each is deleted once.
TEST_F(ClassBodyTest, ReimportDropsANestedClassAndItsUsers) {
    Parse("class A {\npublic:\n  struct B { int x; };\n  B b;\n  B* many;\n  int keep;\n};\n");
    ASSERT_NE(Class("A::B"), nullptr);
    Parse("class A {\npublic:\n  int keep;\n};\n");
    EXPECT_EQ(SlotNames(Class("A")), (Names{"keep:0"}));
    EXPECT_EQ(Class("A::B"), nullptr);
}

}  // namespace
}  // namespace testparser
