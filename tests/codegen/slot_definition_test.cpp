// Slot definitions as the source module gets them, byte for byte.
#include "codegen/slot_definition.h"

#include <gtest/gtest.h>

#include <string>

#include "codegen/element_generation.h"
#include "cpptext/cpp_scanner.h"
#include "tests/codegen/codegen_fixture.h"

namespace {

using testcodegen::CodegenTest;

// Builds small class models in memory and compares the text generated for each slot with an exact
// expected string. Tests pass a slot to Definition, change the same model and generate again, so
// later expectations in a test rest on the setters called before them. The result depends on the
// slot, its class, the class's other slots and superclasses, and support switches on the shared
// object base. Line ends, tabs and trailing blanks are part of the comparison. The last test calls
// the two initializer helpers directly.
class SlotDefinitionTest : public CodegenTest {
protected:
    // Generation must report success even when a slot yields no text: the tests for slots without
    // definitions come through here too and expect an empty string. EXPECT_TRUE is needed because
    // the ASSERT macros work only in functions returning void.
    static std::string Definition(Slot* slot) {
        std::string out;
        EXPECT_TRUE(GenerateSlotDefinition(out, *slot));
        return out;
    }
};

TEST_F(SlotDefinitionTest, ConstructorWithUserAndGeneratedInitializers) {
    ModelClass* foo = NewClass("Foo");
    Slot* ctor = NewMethod(foo, "Foo", "");
    // A constructor has no return type, so this field carries the user's own initializer list.
    ctor->SetReturnType("Base()");
    Slot* x = NewSlot(foo, SlotInteger, "x");
    x->SetInitialValue("5");
    Slot* y = NewSlot(foo, SlotInteger, "y");
    y->SetInitialValue("0");
    Slot* counter = NewSlot(foo, SlotInteger, "counter");
    // A constructor cannot initialize a static member, so counter must be missing from the list in
    // spite of its value 1.
    counter->SetStatic(true);
    counter->SetInitialValue("1");
    // Generated entries follow the marker in slot order. The comma after Base() is there because
    // such entries follow; an empty body still gives a line with one tab.
    EXPECT_EQ(Definition(ctor), "Foo::Foo ()\r\n\r\n : Base(),\r\n// @@ZUB generated\r\nx(5),\r\ny(0)\r\n{\r\n\t\r\n}\r\n\r\n");
    // The element writes the same text.
    EXPECT_EQ(GetGeneratedText(ctor->GetDefinitionElement()), Definition(ctor));

    // Without user initializers the marker follows the colon.
    ctor->SetReturnType("");
    EXPECT_EQ(Definition(ctor), "Foo::Foo ()\r\n\r\n : // @@ZUB generated\r\nx(5),\r\ny(0)\r\n{\r\n\t\r\n}\r\n\r\n");
    // Nothing to initialize: no ':' line.
    x->SetInitialValue("");
    y->SetInitialValue("");
    // Default arguments belong to the declaration, so "int a = 1" must come out as "int a" in the
    // definition.
    ctor->SetParameters("int a = 1, char* b = 0");
    // Each body line gets its own tab, not just the first.
    ctor->SetBody("a;\r\nb;");
    // With both values empty, the marker disappears together with the colon, but the blank line
    // after a constructor's head stays.
    EXPECT_EQ(Definition(ctor), "Foo::Foo (int a, char* b)\r\n\r\n{\r\n\ta;\r\n\tb;\r\n}\r\n\r\n");
}

TEST_F(SlotDefinitionTest, MembersTheUserInitializesAreNotInitializedTwice) {
    ModelClass* foo = NewClass("Foo");
    Slot* ctor = NewMethod(foo, "Foo", "");
    Slot* x = NewSlot(foo, SlotInteger, "x");
    x->SetInitialValue("5");
    Slot* val = NewSlot(foo, SlotInteger, "val");
    val->SetInitialValue("4");
    // The field user is the list typed by the user, and list is the text expected between head and
    // body. When the user covers both members, as in the row with x (1) and val {2}, neither a
    // trailing comma nor the marker may follow.
    struct Case {
        const char* user;
        const char* list;
    } cases[] = {
        // The name first appears as an argument; the second occurrence initializes it.
        {"Base(x), x(3)", " : Base(x), x(3),\r\n// @@ZUB generated\r\nval(4)"},
        // "val" first appears inside "maxval".
        {"maxval(3), val(9)", " : maxval(3), val(9),\r\n// @@ZUB generated\r\nx(5)"},
        {"x (1),\r\nval\t{2}", " : x (1),\r\nval\t{2}"},
        // Occurring only as an argument initializes nothing.
        {"Base(x, val)", " : Base(x, val),\r\n// @@ZUB generated\r\nx(5),\r\nval(4)"},
    };
    for (const Case& c : cases) {
        // Only the user's list changes from row to row; x and val keep the values 5 and 4.
        ctor->SetReturnType(c.user);
        EXPECT_EQ(Definition(ctor), std::string("Foo::Foo ()\r\n\r\n") + c.list + "\r\n{\r\n\t\r\n}\r\n\r\n") << c.user;
    }
    // A value given with its '=' is initialized with the value.
    ctor->SetReturnType("");
    x->SetInitialValue(" = 7 ");
    // Only a leading '=' is dropped: " = 7 " becomes x(7), while the operator inside "a == b" must
    // survive.
    val->SetInitialValue("a == b");
    EXPECT_EQ(Definition(ctor), "Foo::Foo ()\r\n\r\n : // @@ZUB generated\r\nx(7),\r\nval(a == b)\r\n{\r\n\t\r\n}\r\n\r\n");
}

TEST_F(SlotDefinitionTest, MethodsDestructorsAndTemplates) {
    ModelClass* shape = NewClass("Shape");
    Slot* area = NewMethod(shape, "area", "double", "int scale = 1");
    area->SetConst(true);
    area->SetBody("return 0;");
    // A method's comment is expected between its head and its body.
    area->SetImplementationComment("Computes the area.");
    Slot* dtor = NewMethod(shape, "~Shape", "");
    // A throw list without exception types gives the empty "throw ()".
    dtor->SetHasThrowList(true);
    Slot* inl = NewMethod(shape, "size", "int");
    inl->SetInline(true);
    EXPECT_EQ(Definition(area), "double Shape::area (int scale) const \r\n\t//; Computes the area.\r\n{\r\n\treturn 0;\r\n}\r\n\r\n");
    EXPECT_EQ(Definition(dtor), "Shape::~Shape () throw ()\r\n{\r\n\t\r\n}\r\n\r\n");
    EXPECT_EQ(Definition(inl), "inline int Shape::size ()\r\n{\r\n\t\r\n}\r\n\r\n");

    ModelClass* stack = NewClass("Stack");
    stack->SetTemplate(true);
    // The template head takes the full declarations "class T, int N", but the class qualifier
    // takes just the names, giving Stack< T, N >.
    stack->SetTemplateParameters("class T, int N");
    Slot* push = NewMethod(stack, "push", "void", "const T& x");
    Slot* ctor = NewMethod(stack, "Stack", "");
    EXPECT_EQ(Definition(push), "template < class T, int N >\r\nvoid Stack< T, N >::push (const T& x)\r\n{\r\n\t\r\n}\r\n\r\n");
    // The blank before Stack stands where a return type would be.
    EXPECT_EQ(Definition(ctor), "template < class T, int N >\r\n Stack< T, N >::Stack ()\r\n\r\n{\r\n\t\r\n}\r\n\r\n");
}

// Out of the class a nested type's bare name means nothing: the definition's
// return type is qualified; qualified names and other types stay as they are.
TEST_F(SlotDefinitionTest, NestedReturnTypesAreQualifiedInDefinitions) {
    ModelClass* outer = NewClass("Outer");
    auto* nestedSlot = NewSlot(outer, SlotNestedClass, "In");
    // The nested class and its slot must refer to each other, so both directions are set by hand
    // below.
    auto* nested = new ModelClass(&base, nestedSlot);
    nested->SetName("In");
    nestedSlot->SetNestedClass(nested);
    nested->SetEnclosingSlot(nestedSlot);
    NewSlot(outer, SlotDatatype, "Size");
    // The row "Inner" guards against matching the mere prefix In, and "Outer::In" against
    // qualifying a name twice.
    const std::pair<const char*, const char*> cases[] = {
        {"In", "Outer::In Outer::f ()"},
        {"const In &", "const Outer::In & Outer::f ()"},
        {"Size", "Outer::Size Outer::f ()"},
        {"Outer::In", "Outer::In Outer::f ()"},
        {"Inner", "Inner Outer::f ()"},
        {"int", "int Outer::f ()"},
    };
    for (const auto& [returnType, head] : cases) {
        Slot* method = NewMethod(outer, "f", returnType);
        // Searching backwards from position 0 can match only at the start, so this compares the
        // head and ignores the body.
        EXPECT_EQ(Definition(method).rfind(head, 0), 0u) << returnType << ": " << Definition(method);
        delete method;
    }
}

TEST_F(SlotDefinitionTest, SlotsWithoutDefinitions) {
    ModelClass* shape = NewClass("Shape");
    Slot* pure = NewMethod(shape, "draw", "void");
    pure->SetVirtual(true);
    // The body "=0" makes the virtual method pure.
    pure->SetBody("=0");
    // The friend keyword travels in the return type; such a function is no member of Shape and
    // gets no definition here.
    Slot* buddy = NewMethod(shape, "swap", "friend void", "Shape& a");
    Slot* data = NewSlot(shape, SlotInteger, "n");
    // An ordinary method serves as the control: it has a definition until its class becomes a
    // library class.
    Slot* method = NewMethod(shape, "f", "int");
    EXPECT_EQ(Definition(pure), "");
    EXPECT_EQ(Definition(buddy), "");
    EXPECT_EQ(Definition(data), "");
    EXPECT_NE(Definition(method), "");
    shape->SetLibraryClass(true);
    EXPECT_EQ(Definition(method), "");
    // The framework's declaration macros and the user's macros are no methods.
    shape->SetLibraryClass(false);
    base.SetMfcSupport(true);
    EXPECT_EQ(Definition(NewMethod(shape, "DECLARE_DYNAMIC", "")), "");
    CppMacro macro(String("MY_MACRO"), 1);
    EXPECT_EQ(Definition(NewMethod(shape, "MY_MACRO", "")), "");
}

TEST_F(SlotDefinitionTest, MessageMapsAndResponseTables) {
    ModelClass* cview = NewClass("CView");
    ModelClass* view = NewClass("View");
    // The superclass comes first and the derived class second.
    Inherit(cview, view);
    Slot* map = NewMethod(view, "DECLARE_MESSAGE_MAP", "");
    map->SetBody("ON_WM_PAINT()");
    Slot* dispatch = NewMethod(view, "DECLARE_DISPATCH_MAP", "");
    base.SetMfcSupport(true);
    EXPECT_EQ(Definition(map), "BEGIN_MESSAGE_MAP( View, CView )\r\n\tON_WM_PAINT()\r\nEND_MESSAGE_MAP()\r\n\r\n");
    EXPECT_EQ(Definition(dispatch), "BEGIN_DISPATCH_MAP( View, CView )\r\n\t\r\nEND_DISPATCH_MAP()\r\n\r\n");
    ModelClass* lonely = NewClass("Lonely");
    EXPECT_EQ(Definition(NewMethod(lonely, "DECLARE_MESSAGE_MAP", "")),
              "BEGIN_MESSAGE_MAP( Lonely, ??? )\r\n\t\r\nEND_MESSAGE_MAP()\r\n\r\n");

    base.SetMfcSupport(false);
    base.SetOwlSupport(true);
    ModelClass* twindow = NewClass("TWindow");
    ModelClass* tframe = NewClass("TFrame");
    ModelClass* win = NewClass("MyWin");
    // The order of these two calls is the order of the bases in the macro, and their number gives
    // the 2 in its name.
    Inherit(twindow, win);
    Inherit(tframe, win);
    Slot* table = NewMethod(win, "DECLARE_RESPONSE_TABLE", "");
    table->SetBody("EV_WM_PAINT,");
    EXPECT_EQ(Definition(table),
              "DEFINE_RESPONSE_TABLE2( MyWin, TWindow, TFrame )\r\n\tEV_WM_PAINT,\r\nEND_RESPONSE_TABLE;\r\n\r\n");
    // Parameters override the superclasses of the model: "-" asks for no bases and drops the
    // number, while "TWindow" alone gives 1 instead of 2.
    table->SetParameters("-");
    EXPECT_EQ(Definition(table), "DEFINE_RESPONSE_TABLE( MyWin )\r\n\tEV_WM_PAINT,\r\nEND_RESPONSE_TABLE;\r\n\r\n");
    table->SetParameters("TWindow");
    EXPECT_EQ(Definition(table), "DEFINE_RESPONSE_TABLE1( MyWin, TWindow )\r\n\tEV_WM_PAINT,\r\nEND_RESPONSE_TABLE;\r\n\r\n");
    Slot* autoclass = NewMethod(win, "DECLARE_AUTOCLASS", "MyWin");
    autoclass->SetBody("EXPOSE_METHOD(Show)");
    EXPECT_EQ(Definition(autoclass),
              "DEFINE_AUTOCLASS( MyWin )\r\n\tEXPOSE_METHOD(Show)\r\nEND_AUTOCLASS(MyWin)\r\n\r\n");
    // The END macro takes the whole return type, "MyWin, tfNormal", but the opening macro takes
    // the class name alone.
    Slot* aggregate = NewMethod(win, "DECLARE_AUTOAGGREGATE", "MyWin, tfNormal");
    EXPECT_EQ(Definition(aggregate),
              "DEFINE_AUTOAGGREGATE( MyWin )\r\n\t\r\nEND_AUTOAGGREGATE(MyWin, tfNormal)\r\n\r\n");

    ModelClass* shape = NewClass("Shape");
    Inherit(NewClass("Object"), shape);
    // This macro is a data slot and gives one statement without a body.
    EXPECT_EQ(Definition(NewSlot(shape, SlotInteger, "DECLARE_CASTABLE")), "IMPLEMENT_CASTABLE1( Shape, Object );\r\n");
}

TEST_F(SlotDefinitionTest, StaticDataAndObjectStoreBodies) {
    ModelClass* stack = NewClass("Stack");
    stack->SetTemplate(true);
    stack->SetTemplateParameters("class T, int N");
    Slot* count = NewSlot(stack, SlotInteger, "count");
    count->SetStatic(true);
    count->SetInitialValue("0");
    Slot* names = NewSlot(stack, SlotCharPointer, "names");
    names->SetStatic(true);
    names->SetConst(true);
    // The cardinality becomes the array bound, names[4].
    names->SetMaxCardinality("4");
    // For data the comment follows the definition, unlike for methods.
    names->SetImplementationComment("Four names.");
    EXPECT_EQ(Definition(count), "template < class T, int N >\r\nint Stack< T, N >::count = 0;\r\n");
    EXPECT_EQ(Definition(names), "template < class T, int N >\r\nconst char * Stack< T, N >::names[4];\r\n\t//; Four names.\r\n");

    base.SetObjectStoreSupport(true);
    count->SetIndexable(true);
    EXPECT_EQ(Definition(count),
              "template < class T, int N >\r\nos_indexable_body(Stack,count,int ,os_index(Stack,os_bptr)) = 0;\r\n");
    // ObjectStore support stays on, so the indexable flag alone decides between the macro and the
    // plain definition.
    count->SetIndexable(false);
    EXPECT_EQ(Definition(count), "template < class T, int N >\r\nint Stack< T, N >::count = 0;\r\n");
}

TEST_F(SlotDefinitionTest, InitializerHelpers) {
    // A name counts only as a whole word followed by '(' or '{' outside another entry's
    // parentheses. Blanks and line breaks may stand between name and bracket, and an empty name
    // matches nothing.
    struct Case {
        const char* list;
        const char* name;
        bool initialized;
    } cases[] = {
        {"x(1)", "x", true},        {" : x (1)", "x", true},     {"Base(x)", "x", false},
        {"maxval(3)", "val", false}, {"a(1),\r\nval\r\n(2)", "val", true}, {"val{2}", "val", true},
        {"", "x", false},           {"x(1)", "", false},         {"xy(1)", "x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(InitializesMember(c.list, c.name), c.initialized) << c.list << " / " << c.name;
    EXPECT_EQ(InitializerValue("5"), "5");
    EXPECT_EQ(InitializerValue("= 5"), "5");
    // A leading "==" is an operator, not an assignment, so the text stays whole.
    EXPECT_EQ(InitializerValue("==5"), "==5");
    EXPECT_EQ(InitializerValue(""), "");
}

}  // namespace
