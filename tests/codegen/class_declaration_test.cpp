// Class declarations as the header gets them, byte for byte.
#include "codegen/class_declaration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/element_generation.h"
#include "codegen/slot_definition.h"
#include "cpptext/cpp_scanner.h"
#include "model/container_class.h"
#include "tests/codegen/codegen_fixture.h"

namespace {

using testcodegen::CodegenTest;

// Builds small models with the CodegenTest helpers and compares the generators' text with literal
// strings, tabs and CRLF line ends included. Tests ask Declaration for a whole class or Member for
// a single slot; the last test collects the modules to include instead. Slots and object base
// switches keep their state between calls, so many tests change one flag and ask again, and an
// expectation depends on what the lines above it left set.
class ClassDeclarationTest : public CodegenTest {
protected:
    // The level is the number of tabs before the class head; labels go one tab deeper and members
    // two. A failed call is reported, but the text written so far is still returned. Success does
    // not mean there is text: a library class succeeds with an empty string.
    std::string Declaration(ModelClass* cls, int level = 0) {
        std::string out;
        EXPECT_TRUE(GenerateClassDeclaration(out, *cls, level));
        return out;
    }
    // The default level of 2 is the depth a member has inside a class declared at level 0, so
    // these texts match the member lines of Declaration.
    std::string Member(Slot* slot, int level = 2) {
        std::string out;
        EXPECT_TRUE(GenerateSlotDeclaration(out, *slot, level));
        return out;
    }
};

TEST_F(ClassDeclarationTest, ClassWithBaseAndOneMember) {
    ModelClass* bar = NewClass("Bar");
    ModelClass* foo = NewClass("Foo");
    Inherit(bar, foo);
    NewSlot(foo, SlotInteger, "n");
    // The helper defaults show here: access 1 in Inherit gives "public Bar", and AccessPublic in
    // NewSlot gives the label before n.
    EXPECT_EQ(Declaration(foo), "class Foo : public Bar\r\n\r\n{\r\n\tpublic:\r\n\t\tint n;\r\n};\r\n\r\n");
    // The element writes the same text.
    EXPECT_EQ(GetGeneratedText(foo->GetDeclarationElement()), Declaration(foo));
}

TEST_F(ClassDeclarationTest, HeadsOfTemplatesBasesAndCommentedClasses) {
    ModelClass* b = NewClass("B");
    ModelClass* c = NewClass("C");
    ModelClass* a = NewClass("A");
    // Access 2 with the virtual flag reads "protected virtual". The second base below has access
    // 0, hence "private", and its template arguments are set between spaced angle brackets. Bases
    // appear in the order of the Inherit calls.
    Inherit(b, a, 2, true);
    EXPECT_EQ(Declaration(a), "class A : protected virtual B\r\n\r\n{\r\n};\r\n\r\n");
    Inherit(c, a, 0, false, "int, 3");
    EXPECT_EQ(Declaration(a), "class A : protected virtual B, private C< int, 3 >\r\n\r\n{\r\n};\r\n\r\n");

    ModelClass* stack = NewClass("Stack");
    stack->SetTemplate(true);
    stack->SetTemplateParameters("class T");
    stack->SetModifier("_export");
    stack->SetComment("A stack.");
    // At level 1 each line of text moves in by one tab, braces included. The comment sits one tab
    // deeper than the head, and the modifier stands between the keyword and the name.
    EXPECT_EQ(Declaration(stack, 1),
              "\ttemplate < class T >\r\n\tclass _export Stack\r\n\t\t//; A stack.\r\n\r\n\t{\r\n\t};\r\n\r\n");

    // An index type lists its bases by name after a plain ':' and gets no labels.
    ModelClass* index = NewClass("ByName", ClassTypeIndex);
    // The link still carries the default public access; the index head leaves it out.
    Inherit(b, index);
    NewSlot(index, SlotInteger, "key");
    EXPECT_EQ(Declaration(index), "index ByName : B\r\n\r\n{\r\n\t\tint key;\r\n};\r\n\r\n");
}

TEST_F(ClassDeclarationTest, AccessLabelsForClassesAndStructsOnly) {
    ModelClass* s = NewClass("S", ClassTypeStruct);
    NewSlot(s, SlotInteger, "a", AccessPublic);
    NewSlot(s, SlotInteger, "b", AccessPublic);
    NewSlot(s, SlotChar, "c", AccessPrivate);
    NewSlot(s, SlotLong, "d", AccessProtected);
    // A label is written when the access differs from that of the member before, so a and b share
    // one "public:". The first member gets its label even in a struct, where public is the
    // language default.
    EXPECT_EQ(Declaration(s), "struct S\r\n\r\n{\r\n\tpublic:\r\n\t\tint a;\r\n\t\tint b;\r\n\tprivate:\r\n\t\tchar c;\r\n"
                              "\tprotected:\r\n\t\tlong d;\r\n};\r\n\r\n");
    ModelClass* u = NewClass("U", ClassTypeUnion);
    NewSlot(u, SlotInteger, "a", AccessPublic);
    // Private access on a union member leaves no trace in the text, and members keep their two
    // tabs although no label stands above them.
    NewSlot(u, SlotFloat, "f", AccessPrivate);
    EXPECT_EQ(Declaration(u), "union U\r\n\r\n{\r\n\t\tint a;\r\n\t\tfloat f;\r\n};\r\n\r\n");
}

TEST_F(ClassDeclarationTest, MemberDeclarations) {
    ModelClass* shape = NewClass("Shape");
    ModelClass* point = NewClass("Point");
    // Pairs a slot with its full text. The slots are configured before the table is filled,
    // because each row takes a finished slot's pointer and its text is generated only in the loop.
    struct Case {
        Slot* slot;
        std::string text;
    };
    Slot* f = NewMethod(shape, "f", "int", "int a");
    f->SetVirtual(true);
    f->SetConst(true);
    // An empty return type must not leave a blank before the name; constructors and destructors
    // below rely on the same rule.
    Slot* g = NewMethod(shape, "g", "");
    Slot* pure = NewMethod(shape, "area", "double");
    pure->SetVirtual(true);
    // The specifier comes from the body text: the method has no separate pure flag set here, only
    // virtual and this body.
    pure->SetBody("=0");
    Slot* ctor = NewMethod(shape, "Shape", "", "int x = 0");
    Slot* dtor = NewMethod(shape, "~Shape", "");
    dtor->SetVirtual(true);
    Slot* thrower = NewMethod(shape, "h", "void");
    thrower->SetHasThrowList(true);
    // The flag alone brings in the clause, so an empty list still yields "throw ()" instead of no
    // clause.
    thrower->SetThrowList("");
    Slot* dispatch = NewMethod(shape, "paint", "void");
    dispatch->SetDdvtIndex("WM_FIRST + WM_PAINT");
    Slot* handler = NewMethod(shape, "OnPaint", "void");
    handler->SetAfxMsg(true);
    Slot* inlined = NewMethod(shape, "size", "int");
    inlined->SetInline(true);
    inlined->SetStatic(true);
    Slot* ref = NewSlot(shape, SlotReference, "origin");
    ref->SetValueClass(point);
    Slot* member = NewSlot(shape, SlotMemberClass, "centre");
    member->SetValueClass(point);
    // This turns the by-value member "Point centre" into "Point& centre".
    member->SetCppReference(true);
    Slot* array = NewSlot(shape, SlotDouble, "coords");
    // The cardinality text decides the shape of the member: "3" becomes an array bound, while "m"
    // on points below selects a container around the element type. Without a setting, origin stays
    // a plain pointer.
    array->SetMaxCardinality("3");
    Slot* list = NewSlot(shape, SlotReference, "points");
    list->SetValueClass(point);
    list->SetMaxCardinality("m");
    Slot* name = NewSlot(shape, SlotCharPointer, "name");
    name->SetConst(true);
    name->SetStatic(true);
    Slot* user = NewData(shape, "size_t", "count");
    // A member's comment goes on its own line after the declaration, two tabs deeper than the
    // member: four tabs at level 2.
    user->SetComment("How many.");
    Case cases[] = {
        {f, "\t\tvirtual int f (int a) const;\r\n"},
        {g, "\t\tg ();\r\n"},
        {pure, "\t\tvirtual double area () =0;\r\n"},
        {ctor, "\t\tShape (int x = 0);\r\n"},
        {dtor, "\t\tvirtual ~Shape ();\r\n"},
        {thrower, "\t\tvoid h () throw ();\r\n"},
        {dispatch, "\t\tvoid paint () = [WM_FIRST + WM_PAINT];\r\n"},
        {handler, "\t\tafx_msg void OnPaint ();\r\n"},
        {inlined, "\t\tstatic inline int size ();\r\n"},
        {ref, "\t\tPoint* origin;\r\n"},
        {member, "\t\tPoint& centre;\r\n"},
        {array, "\t\tdouble coords [3];\r\n"},
        {list, "\t\tZubList< Point* > points;\r\n"},
        {name, "\t\tstatic const char * name;\r\n"},
        {user, "\t\tsize_t count;\r\n\t\t\t\t//; How many.\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Member(c.slot), c.text) << c.slot->GetName().GetStr();

    // A container class that is no template names the element type in a comment.
    base.GetContainerClassList().Append(new ContainerClass(&base, "v", "PtrVector", false));
    // The key "v" now finds the class just appended, where "m" found ZubList. Its last constructor
    // argument, false, is what makes the element type a comment instead of a template argument.
    list->SetMaxCardinality("v");
    EXPECT_EQ(Member(list), "\t\tPtrVector /*<Point*>*/ points;\r\n");
    // A template class declares its inline methods without the keyword.
    shape->SetTemplate(true);
    // The same slot gave "static inline int size" in the table; only the owner's template flag has
    // changed, and static stays.
    EXPECT_EQ(Member(inlined), "\t\tstatic int size ();\r\n");
}

// The body editor lets the caret stand past the end of a line, so "=0" can be
// stored with blanks around it.
TEST_F(ClassDeclarationTest, APureBodyWithBlanksAroundItIsPureEverywhere) {
    // Five spellings of the body run through all the places that must agree on purity: the query,
    // the declaration, the definition and the list text.
    ModelClass* shape = NewClass("Shape");
    for (const char* body : {"=0", "  =0", "=0  ", "\t=0\r\n", " = 0 "}) {
        SCOPED_TRACE(std::string("body \"") + body + "\"");
        Slot* area = NewMethod(shape, "area", "double");
        area->SetVirtual(true);
        area->SetBody(body);
        EXPECT_TRUE(area->IsPureVirtual());
        // Blanks around the body are dropped but those inside it are kept, so " = 0 " is written
        // as "= 0" and "\t=0\r\n" as "=0".
        const std::string specifier = std::string(body).find("= 0") != std::string::npos ? "= 0" : "=0";
        EXPECT_EQ(Member(area), "\t\tvirtual double area () " + specifier + ";\r\n");
        std::string definition;
        // The generator reports success while writing nothing, so a caller cannot take a true
        // result as a sign of text.
        EXPECT_TRUE(GenerateSlotDefinition(definition, *area));
        EXPECT_EQ(definition, "") << "a pure method has no definition";
        EXPECT_FALSE(area->HasDefinition());
        const std::string listed = area->GetListTextDeclaration(false).GetStr();
        EXPECT_NE(listed.find(" pv. "), std::string::npos) << "the class window's list text: " << listed;
        // Every round adds a method of the same name to the same class, so this one goes before
        // the next is made.
        delete area;
    }
}

TEST_F(ClassDeclarationTest, BodyEntriesOtherThanMembers) {
    ModelClass* view = NewClass("View");
    Module* lib = NewModule("afx", "afxwin.h", true);
    lib->SetLibrary(true);
    Slot* include = NewSlot(view, SlotInclude, "");
    include->SetIncludeModule(lib);
    // This flag chooses angle brackets over quotes, apart from the module's own library flag,
    // which stays set when the flag is cleared below.
    include->SetLibraryInclude(true);
    Slot* pre = NewSlot(view, SlotPreprocessor, "");
    pre->SetPreprocessorStatement("ifdef _DEBUG");
    Slot* comment = NewSlot(view, SlotComment, "");
    comment->SetComment("Drawing");
    Slot* entry = NewSlot(view, SlotUserEntry, "");
    entry->SetUserEntryText("int a;\r\nint b;");
    entry->SetUserEntryMarked(true);
    Slot* begin = NewSlot(view, SlotAfxMsgBegin, "");
    Slot* end = NewSlot(view, SlotAfxMsgEnd, "");
    Slot* colour = NewSlot(view, SlotDatatype, "Colour");
    colour->GetLocalDatatype()->SetKind(DatatypeEnumeration);
    colour->GetLocalDatatype()->AppendElement("Red");
    colour->GetLocalDatatype()->SetComment("");

    // Smart includes wrap the line in a guard derived from the file name: afxwin.h becomes
    // INC_AFXWIN_H. Turning them off below removes the guard and leaves just the include.
    base.SetSmartIncludes(true);
    EXPECT_EQ(Member(include), "\t\t#ifndef INC_AFXWIN_H\r\n\t\t#include <afxwin.h>\r\n\t\t#endif\r\n");
    base.SetSmartIncludes(false);
    include->SetLibraryInclude(false);
    EXPECT_EQ(Member(include), "\t\t#include \"afxwin.h\"\r\n");
    EXPECT_EQ(Member(pre), "\t\t#ifdef _DEBUG\r\n");
    EXPECT_EQ(Member(comment), "\t\t// Drawing\r\n");
    // Entry text is split at its line ends and each line is indented anew, so the two stored lines
    // get two tabs each. The last one gains the line end that the stored text lacks.
    EXPECT_EQ(Member(entry), "\t\t// @@UserEntry\r\n\t\tint a;\r\n\t\tint b;\r\n\t\t// @@End\r\n");
    entry->SetUserEntryMarked(false);
    EXPECT_EQ(Member(entry), "\t\tint a;\r\n\t\tint b;\r\n");
    // The opening marker carries the name of the owning class; the closing one carries none.
    EXPECT_EQ(Member(begin), "\t\t//{{AFX_MSG(View)\r\n");
    EXPECT_EQ(Member(end), "\t\t//}}AFX_MSG\r\n");
    EXPECT_EQ(Member(colour), "\t\tenum Colour\r\n\t\t{\r\n\t\t\tRed\r\n\t\t};\r\n");
    // An include entry without a module is not an error: Member still expects success and gets an
    // empty string.
    include->SetIncludeModule(nullptr);
    EXPECT_EQ(Member(include), "");
}

TEST_F(ClassDeclarationTest, NestedAndLibraryClasses) {
    ModelClass* outer = NewClass("Outer");
    // The helper also makes a public slot in Outer, and that slot is what brings in Outer's label.
    // Inner is written at level 2, so its own label has three tabs and its member four.
    ModelClass* inner = NewNestedClass(outer, "Inner");
    NewSlot(inner, SlotInteger, "x");
    EXPECT_EQ(Declaration(outer), "class Outer\r\n\r\n{\r\n\tpublic:\r\n\t\tclass Inner\r\n\r\n\t\t{\r\n"
                                  "\t\t\tpublic:\r\n\t\t\t\tint x;\r\n\t\t};\r\n\r\n};\r\n\r\n");
    // A nested library class writes nothing, yet the label of the slot that holds it remains.
    inner->SetLibraryClass(true);
    EXPECT_EQ(Declaration(outer), "class Outer\r\n\r\n{\r\n\tpublic:\r\n};\r\n\r\n");
    outer->SetLibraryClass(true);
    EXPECT_EQ(Declaration(outer), "");
}

TEST_F(ClassDeclarationTest, PoetPrefixes) {
    // The switch comes before any slot is generated, since the prefixes checked below belong to
    // this support.
    base.SetPoetSupport(true);
    ModelClass* person = NewClass("Person");
    person->SetPersistence(1);
    ModelClass* part = NewClass("Part");
    Slot* name = NewSlot(person, SlotCharPointer, "name");
    name->SetConst(true);
    name->SetTransient(true);
    Slot* owner = NewSlot(person, SlotReference, "owner");
    owner->SetValueClass(part);
    // On demand replaces the pointer: Part* becomes ondemand<Part>, with depend in front. In the
    // parts slot it is the element type inside the container that cardinality "l" selects.
    owner->SetOnDemand(true);
    owner->SetDepend(true);
    Slot* parts = NewSlot(person, SlotReference, "parts");
    parts->SetValueClass(part);
    parts->SetOnDemand(true);
    parts->SetMaxCardinality("l");
    EXPECT_EQ(Member(name), "\t\tconst transient char * name;\r\n");
    EXPECT_EQ(Member(owner), "\t\tdepend ondemand<Part> owner;\r\n");
    EXPECT_EQ(Member(parts), "\t\tlset< ondemand< Part > > parts;\r\n");
    // Only the first 19 characters are compared, the length of "persistent class Pe", so the
    // members cannot disturb the check. The value 2 below adds the underscore and makes it 20.
    EXPECT_EQ(Declaration(person).substr(0, 19), "persistent class Pe");
    person->SetPersistence(2);
    EXPECT_EQ(Declaration(person).substr(0, 20), "_persistent class Pe");
}

TEST_F(ClassDeclarationTest, FrameworkMacrosAndUserMacros) {
    ModelClass* doc = NewClass("Doc");
    // The macros are ordinary method slots recognised by name. The dynamic creation macro gets the
    // owner's name as its argument, the message map gets none, and the streamable one passes on
    // the slot's own parameters.
    Slot* dyn = NewMethod(doc, "DECLARE_DYNCREATE", "");
    Slot* map = NewMethod(doc, "DECLARE_MESSAGE_MAP", "");
    Slot* stream = NewMethod(doc, "DECLARE_STREAMABLE", "", "_OWLCLASS, Doc, 1");
    base.SetMfcSupport(true);
    EXPECT_EQ(Member(dyn), "\t\tDECLARE_DYNCREATE(Doc);\r\n");
    EXPECT_EQ(Member(map), "\t\tDECLARE_MESSAGE_MAP();\r\n");
    base.SetMfcSupport(false);
    base.SetOwlSupport(true);
    EXPECT_EQ(Member(stream), "\t\tDECLARE_STREAMABLE(_OWLCLASS, Doc, 1);\r\n");
    // Without the framework the name is an ordinary method.
    EXPECT_EQ(Member(dyn), "\t\tDECLARE_DYNCREATE ();\r\n");
    // A user macro that stands alone gets no semicolon.
    CppMacro standalone(String("DECLARE_DYNCREATE"), 0);
    // The local macro object is passed to nothing, yet the semicolon disappears from the next
    // text, so constructing it is enough to make it known. It has to stay in scope until that
    // check.
    base.SetMfcSupport(true);
    EXPECT_EQ(Member(dyn), "\t\tDECLARE_DYNCREATE(Doc)\r\n");
}

TEST_F(ClassDeclarationTest, ObjectStoreBackPointersAndRelationships) {
    base.SetObjectStoreSupport(true);
    ModelClass* person = NewClass("Person");
    ModelClass* employee = NewClass("Employee");
    // The link matters for the back pointer: Person has the indexable member and gets os_bptr,
    // while Employee inherits it and must not declare a second one.
    Inherit(person, employee);
    Slot* age = NewSlot(person, SlotInteger, "age");
    age->SetIndexable(true);
    EXPECT_EQ(Declaration(person), "class Person\r\n\r\n{\r\n\tpublic:\r\n\t\tos_backptr os_bptr;\r\n\r\n\tpublic:\r\n"
                                   "\t\tos_indexable_member(Person,age,int ) age;\r\n};\r\n\r\n");
    EXPECT_EQ(Declaration(employee), "class Employee : public Person\r\n\r\n{\r\n};\r\n\r\n");

    ModelClass* company = NewClass("Company");
    Slot* employer = NewSlot(person, SlotReference, "employer");
    employer->SetValueClass(company);
    Slot* staff = NewSlot(company, SlotReference, "staff");
    staff->SetValueClass(person);
    staff->SetMaxCardinality("m");
    // Both ends must point at each other. The macro name gives the slot's own side first: employer
    // holds one and its inverse holds "m", so it reads 1_m, and staff reads m_1. The arguments
    // likewise begin with the slot's own class and name.
    employer->SetInverseSlot(staff);
    staff->SetInverseSlot(employer);
    EXPECT_EQ(Member(employer), "\t\tos_relationship_1_m(Person,employer,Company,staff,Company*) employer;\r\n");
    EXPECT_EQ(Member(staff),
              "\t\tos_relationship_m_1(Company,staff,Person,employer,os_collection) staff;\r\n");
    std::string body;
    WriteObjectStoreRelationship(body, *employer, true, 0);
    EXPECT_EQ(body, "os_rel_1_m_body_options(Person,employer,Company,staff,os_rel_dont_propagate_delete,"
                    "os_no_index,os_no_index);\r\n");
}

TEST_F(ClassDeclarationTest, IncludesAClassDeclarationNeeds) {
    // Named base1 because base is the fixture's object base, which is still needed below.
    ModelClass* base1 = NewClass("Base");
    ModelClass* point = NewClass("Point");
    ModelClass* line = NewClass("Line");
    ModelClass* shape = NewClass("Shape");
    Inherit(base1, shape);
    Slot* ref = NewSlot(shape, SlotReference, "origin");
    ref->SetValueClass(line);
    Slot* member = NewSlot(shape, SlotMemberClass, "centre");
    // A by-value member needs the full type, so Point's header is required. The reference to Line
    // above is a pointer and asks for no header until the switch below is on.
    member->SetValueClass(point);
    Datatype* size = new Datatype(&base);
    size->SetName("Size");
    size->SetDefinition("unsigned Size");
    // The member extent refers to this type only through the text "Size"; finding it in the list
    // is what brings in the "Global types" module.
    base.GetDatatypeList().Append(size);
    NewData(shape, "Size", "extent");
    // Collects into a fresh list on each call, so the second result reflects the changed switch
    // and nothing left from the first.
    auto names = [&] {
        IndexedRefList modules;
        shape->GetDeclarationElement().CollectIncludeModules(modules);
        std::vector<std::string> result;
        for (Module* m : modules.Items<Module>()) result.push_back(m->GetName().GetStr());
        return result;
    };
    // No module was created by hand: the header names are formed from the class names. The order
    // is checked too, the base class first and then the members' types as the slots were added.
    EXPECT_EQ(names(), (std::vector<std::string>{"Base header", "Point header", "Global types"}));
    base.SetIncludeForReferences(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Base header", "Line header", "Point header", "Global types"}));
}

}  // namespace
