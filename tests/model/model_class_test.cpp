/*
 * Exercises a model class inside a live object base: where naming puts its declaration, how names,
 * the abstract flag and rights follow from related classes, how its record is stored, and what its
 * deletion leaves behind. Classes and slots are built through the fixture's helpers, and effects
 * are observed through lookups on the base and through the calls that recording windows put in a
 * shared log. Some tests clear that log after the setup, so that the counts cover only the step
 * under test. The record tests add a temporary file, which a class or the test itself fills field
 * by field and which is then read back under a chosen format version.
 */
#include "model/model_class.h"

#include <cstdio>
#include <memory>

#include "model/class_types.h"
#include "model/datatype.h"
#include "model/file_version.h"
#include "model/instance.h"
#include "model/relationship.h"
#include "tests/model/model_elements_fixture.h"

namespace testmodel {
namespace {

using ModelClassTest = ModelElementsTest;

TEST_F(ModelClassTest, FirstNamingPlacesTheDeclarationInItsHeaderModule) {
    // Counts are compared with this starting value, so the test does not depend on the base
    // starting without modules.
    const int32_t before = base->GetModuleList().GetCount();
    ModelClass* foo = NewClass("Foo");
    Module* header = base->FindModule("Foo header");
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->IsHeader());
    EXPECT_FALSE(header->GetFileName().IsEmpty());
    EXPECT_EQ(foo->GetHeaderModule(false), header);
    // Positions count from 1, so a position equal to the count means the declaration is the last
    // element of its module.
    EXPECT_EQ(header->GetElements().GetPos(&foo->GetDeclarationElement()), header->GetElements().GetCount());
    const int32_t withHeader = base->GetModuleList().GetCount();
    EXPECT_GT(withHeader, before);

    // A rename makes no module; a later class of the first name reuses it.
    foo->SetName("Bar");
    EXPECT_EQ(base->FindModule("Bar header"), nullptr);
    EXPECT_EQ(foo->GetHeaderModule(false), header);
    // The name Foo is free again after the rename, but the module Foo header still exists, so both
    // classes end up declared in the same module.
    ModelClass* second = NewClass("Foo");
    EXPECT_EQ(second->GetHeaderModule(false), header);
    EXPECT_EQ(base->GetModuleList().GetCount(), withHeader);
    // Lookup goes by the current name: the first class answers to Bar only, and Foo now finds the
    // second one.
    EXPECT_EQ(base->FindClass("Bar"), foo);
    EXPECT_EQ(base->FindClass("Foo"), second);
}

TEST_F(ModelClassTest, RenamingAnOuterClassRenamesItsNestedClasses) {
    ModelClass* outer = NewClass("Outer");
    ModelClass* inner = NewNestedClass(outer, "Inner");
    // Three levels are needed to show that a rename reaches beyond the directly nested classes.
    ModelClass* deep = NewNestedClass(inner, "Deep");
    EXPECT_STREQ(deep->GetQualifiedName().GetStr(), "Outer::Inner::Deep");
    // A nested class has no header module of its own, which the argument false reports as null.
    // With true the answer comes from the enclosing classes, here from Outer, two levels up.
    EXPECT_EQ(inner->GetHeaderModule(false), nullptr);
    EXPECT_EQ(deep->GetHeaderModule(true), outer->GetHeaderModule(false));

    // Only the outermost class is touched; the nested classes get no call of their own, yet their
    // qualified names and the lookups by those names must follow.
    outer->SetName("NewOuter");
    EXPECT_STREQ(inner->GetQualifiedName().GetStr(), "NewOuter::Inner");
    EXPECT_STREQ(deep->GetQualifiedName().GetStr(), "NewOuter::Inner::Deep");
    EXPECT_EQ(base->FindClass("NewOuter::Inner"), inner);
    EXPECT_EQ(base->FindClass("NewOuter::Inner::Deep"), deep);
    // The old qualified names must stop resolving, or a lookup could return a class under a name
    // it no longer has.
    EXPECT_EQ(base->FindClass("Outer::Inner"), nullptr);
    EXPECT_EQ(base->FindClass("Outer"), nullptr);
    EXPECT_STREQ(inner->GetName().GetStr(), "Inner");
    EXPECT_TRUE(outer->EnclosesClass(deep));
    EXPECT_FALSE(deep->EnclosesClass(outer));
    // Enclosing is strict: a class does not enclose itself.
    EXPECT_FALSE(outer->EnclosesClass(outer));
}

TEST_F(ModelClassTest, AttachingAClassToASlotTakesItsDeclarationOutOfItsModule) {
    ModelClass* outer = NewClass("Outer");
    ModelClass* loose = NewClass("Loose");
    Module* header = loose->GetHeaderModule(false);
    ASSERT_NE(header, nullptr);
    // The class already exists with a placed declaration, so the NewNestedClass helper does not
    // fit here. The slot is made alone, and then both directions are linked by hand: slot to
    // class, and class to slot.
    Slot* slot = NewSlot(outer, SlotNestedClass, "Held");
    slot->SetNestedClass(loose);
    loose->SetEnclosingSlot(slot);
    EXPECT_EQ(loose->GetHeaderModule(false), nullptr);
    // Position 0 means that the element is not in the list, since positions start at 1.
    EXPECT_EQ(header->GetElements().GetPos(&loose->GetDeclarationElement()), 0);
    // The class takes over the name of its slot, so Loose becomes Outer::Held and the old name
    // finds nothing.
    EXPECT_STREQ(loose->GetQualifiedName().GetStr(), "Outer::Held");
    EXPECT_EQ(base->FindClass("Loose"), nullptr);
    // Setting a header module on a class that sits in a slot has no effect; it still reports none
    // of its own.
    loose->SetHeaderModule(header);
    EXPECT_EQ(loose->GetHeaderModule(false), nullptr);
}

TEST_F(ModelClassTest, AbstractFlagFollowsPureVirtualMethodsThroughSubclasses) {
    ModelClass* shape = NewClass("Shape");
    ModelClass* circle = NewClass("Circle");
    ModelClass* disc = NewClass("Disc");
    Inherit(shape, circle);
    Inherit(circle, disc);
    RecordingWindow* graph = new RecordingWindow(log, "graph", WindowInheritance);
    base->AddWindow(graph);

    // The helper makes the method virtual with the body =0, which is what counts as pure. The
    // tests set all fields first and call Changed(true) last, before they look at the flag.
    Slot* draw = NewMethod(shape, "Draw", "void", "", true);
    draw->Changed(true);
    EXPECT_TRUE(shape->IsAbstract());
    EXPECT_TRUE(circle->IsAbstract());
    EXPECT_TRUE(disc->IsAbstract());

    // Blanks in the return type do not matter; other parameter types do.
    Slot* other = NewMethod(circle, "Draw", "void ", "int size");
    other->Changed(true);
    EXPECT_TRUE(circle->IsAbstract());
    // With the parameters gone the signature matches: Circle now implements Draw, and Disc
    // inherits that implementation. Shape keeps its own pure method and stays abstract.
    other->SetParameters("");
    other->Changed(true);
    EXPECT_FALSE(circle->IsAbstract());
    EXPECT_FALSE(disc->IsAbstract());
    EXPECT_TRUE(shape->IsAbstract());

    // An own pure virtual method keeps a class abstract whatever it inherits.
    NewMethod(disc, "Draw", "void", "", true)->Changed(true);
    EXPECT_TRUE(disc->IsAbstract());
}

TEST_F(ModelClassTest, DeletingTheLastPureVirtualMethodClearsTheSubclasses) {
    ModelClass* base1 = NewClass("Base");
    ModelClass* derived = NewClass("Derived");
    Inherit(base1, derived);
    NewMethod(base1, "f", "void", "", true)->Changed(true);
    ASSERT_TRUE(derived->IsAbstract());
    RecordingWindow* graph = new RecordingWindow(log, "graph", WindowInheritance);
    // The object base takes over windows added this way and deletes them when it goes, unlike the
    // browser, which the fixture deletes itself.
    base->AddWindow(graph);
    log.calls.clear();
    // List positions start at 1, so this is f, the only slot of the class.
    base1->DeleteSlot(static_cast<Slot*>(base1->GetSlotList().GetObject(1)));
    EXPECT_FALSE(base1->IsAbstract());
    EXPECT_FALSE(derived->IsAbstract());
    // This is a lower bound, so further refreshes of the graph do not fail the test.
    EXPECT_GE(log.Count("graph:Refresh0"), 2u);
}

TEST_F(ModelClassTest, RightsOfModulePlacedNestedAndTopLevelClasses) {
    app.GetGroupList().Append(new UserGroup("Dev", 1));
    app.GetGroupList().Append(new UserGroup("Other", 1));
    User user("dev", "DV", false);
    user.SetGroupName("Dev");
    app.LogIn(user);

    ModelClass* outer = NewClass("Outer");
    ModelClass* inner = NewNestedClass(outer, "Inner");
    EXPECT_TRUE(outer->MayModify());
    EXPECT_TRUE(inner->MayModify());
    // The rights to a class placed in a module depend on the owner group of that module: the user
    // is in Dev, so handing the header to Other shuts him out although the class itself is
    // unchanged.
    outer->GetHeaderModule(false)->SetOwnerGroupName("Other");
    EXPECT_FALSE(outer->MayModify());
    // The nested class asks its slot, which asks the outer class.
    EXPECT_FALSE(inner->MayModify());
    outer->GetHeaderModule(false)->SetOwnerGroupName("Dev");
    // The outer class is open again at this point, so only the nested class's own owner group can
    // cause the refusal.
    inner->SetOwnerGroupName("Other");
    EXPECT_FALSE(inner->MayModify());

    // Naming is what places a class in a header module. This class is never named, so there is no
    // module to ask and its own owner group decides.
    auto* loose = new ModelClass(base.get());
    base->GetClassList().Append(loose);
    EXPECT_TRUE(loose->MayModify());
    loose->SetOwnerGroupName("Other");
    EXPECT_FALSE(loose->MayModify());
}

TEST_F(ModelClassTest, ChangedNotifiesOnlyWhenAsked) {
    ModelClass* cls = NewClass("C");
    Module* header = cls->GetHeaderModule(false);
    log.calls.clear();
    base->SetModified(false);
    // Moves the clock on by 10, so that a fresh change time can be told from the one left by the
    // setup.
    Tick();
    // Without notification the class and its header module still get the new time and the base
    // still becomes modified; only the browser is not told.
    cls->Changed(false);
    EXPECT_EQ(cls->GetChangeTime(), now);
    EXPECT_EQ(header->GetChangeTime(), now);
    EXPECT_TRUE(base->IsModified());
    EXPECT_EQ(log.Count("browser:UpdateClass"), 0u);
    cls->Changed(true);
    EXPECT_EQ(log.Count("browser:UpdateClass"), 1u);
}

TEST_F(ModelClassTest, LookupsAndSortedInstances) {
    ModelClass* cls = NewClass("C");
    // A nested class, a data member and two methods share the name x, so each lookup has to choose
    // by kind of slot and not by name alone.
    NewNestedClass(cls, "x");
    Slot* data = NewSlot(cls, SlotInteger, "x");
    Slot* method = NewMethod(cls, "x", "int", "int a");
    Slot* constMethod = NewMethod(cls, "x", "int", "int b");
    constMethod->SetConst(true);
    EXPECT_EQ(cls->FindDataSlot("x"), data);
    // With several methods of one name the first in slot order is returned.
    EXPECT_EQ(cls->FindMethod("x"), method);
    // Parameter names play no part: the type int fits both int a and int b, and the const flag
    // picks the second method.
    EXPECT_EQ(cls->FindMethodBySignature("x", MethodSignature("int"), true), constMethod);
    EXPECT_EQ(cls->FindMethodBySignature("x", MethodSignature("char"), false), nullptr);

    // The names go in unsorted, as m, b, x, a, and must come out as a, b, m, x.
    for (const char* name : {"m", "b", "x", "a"}) cls->AddInstance(new Instance(name));
    std::string order;
    for (Instance* instance : cls->GetInstanceList().Items<Instance>())
        order += instance->GetName().GetStr();
    EXPECT_EQ(order, "abmx");
    EXPECT_EQ(cls->FindInstance("m")->GetClass(), cls);
    EXPECT_EQ(cls->FindInstance("q"), nullptr);
}

// ---------------------------------------------------------------------------
// Class record

class ClassRecordTest : public ModelElementsTest {
protected:
    // A temporary file is open for both writing and reading and disappears when closed, so one
    // handle serves for the whole round trip.
    ClassRecordTest() : file(std::tmpfile()) {}
    ~ClassRecordTest() override {
        if (file) std::fclose(file);
    }
    // A class named as the class list of the file would name it.
    ModelClass* ReadClass(const char* name, int32_t version) {
        // Besides going back to the start, repositioning is what C requires between writing to a
        // stream and reading from it.
        std::rewind(file);
        auto* cls = new ModelClass(base.get());
        // The name is set before reading because the record does not supply it. Naming also places
        // the class in a header module, which the record may then replace.
        cls->SetName(name);
        base->GetClassList().Append(cls);
        cls->Read(file, FileFormat{version, FileKindPlain});
        return cls;
    }
    // Writes the five stamp fields in record order. The first string reads back as the creator and
    // the second as the owner group. In the hand-written records the stamp follows the library
    // flag.
    void Stamp() {
        StoreStringI(file, StringI("AB"));
        StoreLong(file, 111);
        StoreStringI(file, StringI("Grp"));
        StoreStringI(file, StringI("CD"));
        StoreLong(file, 222);
    }
    FILE* file;
};

TEST_F(ClassRecordTest, RecordRoundTrip) {
    ModelClass* cls = NewClass("Shape");
    cls->SetComment("about");
    cls->SetImplementationComment("impl");
    cls->SetPersistence(2);
    cls->SetLibraryClass(true);
    cls->SetTemplate(true);
    cls->SetTemplateParameters("class T");
    cls->SetShowSlotsFlag(true);
    cls->SetModifier("EXPORT");
    cls->SetSqlTableConstraints("CHECK(x)");
    // The flag is set directly, without any pure virtual method, so the copy can only have it from
    // the record.
    cls->SetAbstract(true);
    cls->GetSourceModule(true);
    cls->Write(file);
    std::fflush(file);

    // The different name gives the copy a header module of its own at first. That it ends up in
    // the header module of Shape shows that the stored placement wins.
    ModelClass* copy = ReadClass("Shape2", CurrentFileFormatVersion);
    EXPECT_STREQ(copy->GetComment().GetStr(), "about");
    EXPECT_STREQ(copy->GetImplementationComment().GetStr(), "impl");
    EXPECT_EQ(copy->GetPersistence(), 2);
    EXPECT_TRUE(copy->IsLibraryClass());
    EXPECT_TRUE(copy->IsTemplate());
    EXPECT_STREQ(copy->GetTemplateParameters().GetStr(), "class T");
    EXPECT_TRUE(copy->IsShowSlots());
    // This flag was left unset beside one that was set, so reading the two in the wrong order
    // would show.
    EXPECT_FALSE(copy->IsHideSubclasses());
    EXPECT_TRUE(copy->IsAbstract());
    EXPECT_STREQ(copy->GetModifier().GetStr(), "EXPORT");
    EXPECT_STREQ(copy->GetSqlTableConstraints().GetStr(), "CHECK(x)");
    EXPECT_EQ(copy->GetHeaderModule(false), cls->GetHeaderModule(false));
    EXPECT_EQ(copy->GetSourceModule(false), cls->GetSourceModule(false));
    EXPECT_EQ(copy->GetClassType(), base->GetDefaultClassType());
}

TEST_F(ClassRecordTest, Version30TakesTheHeaderFromTheStoredName) {
    // Both modules must exist before the record is read, since it leads to them only by name: Old
    // header from the name stored in the record, Shape source from the name the class has now.
    Module* header = new Module(base.get(), StringI("Old header"));
    Module* source = new Module(base.get(), StringI("Shape source"));
    StoreStringI(file, StringI("comment"));
    StoreStringI(file, StringI("Old"));
    // The strings marked as dropped take up places in this version that the reader must step over,
    // or every later field would shift.
    StoreStringI(file, StringI("dropped"));
    StoreStringI(file, StringI("dropped"));
    StoreShort(file, 1);
    StoreStringI(file, StringI("dropped"));
    StoreBool(file, 1);
    Stamp();
    StoreBool(file, 0);
    StoreStringI(file, StringI(""));
    StoreStringI(file, StringI("struct"));
    StoreStringI(file, StringI("impl"));
    StoreBool(file, 0);
    StoreBool(file, 1);
    // A version 30 record ends before this string. If the reader went on, the text would turn up
    // as the modifier, which is expected to be empty.
    StoreStringI(file, StringI("not read"));
    std::fflush(file);

    ModelClass* cls = ReadClass("Shape", 30);
    EXPECT_EQ(cls->GetHeaderModule(false), header);
    EXPECT_EQ(cls->GetSourceModule(false), source);
    EXPECT_EQ(cls->GetPersistence(), 1);
    EXPECT_TRUE(cls->IsLibraryClass());
    EXPECT_STREQ(cls->GetCreator().GetStr(), "AB");
    EXPECT_STREQ(cls->GetOwnerGroup().GetStr(), "Grp");
    EXPECT_STREQ(cls->GetClassType()->GetName().GetStr(), "struct");
    EXPECT_TRUE(cls->IsHideSubclasses());
    EXPECT_FALSE(cls->IsAbstract());
    EXPECT_TRUE(cls->GetModifier().IsEmpty());
}

TEST_F(ClassRecordTest, LaterFieldsFollowTheirVersions) {
    // The versions stand in pairs on either side of a change: 39 adds the abstract flag and the
    // modifier, 46 adds the SQL table constraints.
    struct Case {
        int32_t version;
        bool abstractAndModifier;
        bool sql;
    } cases[] = {{38, false, false}, {39, true, false}, {45, true, false}, {46, true, true}};
    for (const Case& c : cases) {
        // Each case starts with an empty file, so no bytes of an earlier record can be taken for
        // fields of this one. The destructor closes the last file.
        std::fclose(file);
        file = std::tmpfile();
        StoreStringI(file, StringI("comment"));
        // Only two strings follow the comment here, and none stands between the short and the
        // library flag, unlike in the version 30 record.
        StoreStringI(file, StringI(""));
        StoreStringI(file, StringI(""));
        StoreShort(file, 0);
        StoreBool(file, 0);
        Stamp();
        StoreBool(file, 0);
        StoreStringI(file, StringI(""));
        // No class type has this name, so the class must fall back to the default type and the
        // reading must go on.
        StoreStringI(file, StringI("unknown type"));
        StoreStringI(file, StringI("impl"));
        StoreBool(file, 0);
        StoreBool(file, 0);
        if (c.abstractAndModifier) {
            // The abstract flag is stored as a short, not as a bool like the flags before it.
            StoreShort(file, 0x0101);
            StoreStringI(file, StringI("FAR"));
        }
        if (c.sql) StoreStringI(file, StringI("UNIQUE(a)"));
        // This string marks the end of the record. Reading it next proves that exactly the fields
        // of the version were consumed; one too many or too few would give something else.
        StoreStringI(file, StringI("after"));
        std::fflush(file);
        // Classes of all cases stay in the same base, so each gets a name of its own, such as C38.
        ModelClass* cls = ReadClass(("C" + std::to_string(c.version)).c_str(), c.version);
        EXPECT_EQ(cls->IsAbstract(), c.abstractAndModifier) << c.version;
        EXPECT_STREQ(cls->GetModifier().GetStr(), c.abstractAndModifier ? "FAR" : "") << c.version;
        EXPECT_STREQ(cls->GetSqlTableConstraints().GetStr(), c.sql ? "UNIQUE(a)" : "") << c.version;
        EXPECT_EQ(cls->GetClassType(), base->GetDefaultClassType()) << c.version;
        StringI next;
        LoadStringI(file, next);
        EXPECT_STREQ(next.GetStr(), "after") << c.version;
    }
}

// ---------------------------------------------------------------------------
// Deletion

TEST_F(ModelClassTest, DeletingAClassLeavesNothingPointingAtIt) {
    // Middle is given every kind of tie the test checks: a superclass, a subclass, slots of other
    // classes, a nested class and an instance.
    ModelClass* top = NewClass("Top");
    ModelClass* middle = NewClass("Middle");
    ModelClass* bottom = NewClass("Bottom");
    ModelClass* user = NewClass("User");
    Inherit(top, middle);
    Inherit(middle, bottom);
    // Bottom is abstract only through this method, so its flag must clear when Middle goes.
    NewMethod(middle, "f", "void", "", true)->Changed(true);
    ASSERT_TRUE(bottom->IsAbstract());
    Slot* ref = NewSlot(user, SlotReference, "m");
    ref->SetValueClass(middle);
    Slot* held = NewSlot(user, SlotMemberClass, "n");
    held->SetValueClass(middle);
    NewNestedClass(middle, "Part");
    middle->AddInstance(new Instance("theMiddle"));
    const int32_t classes = base->GetClassList().GetCount();
    log.calls.clear();

    delete middle;
    // Two classes leave the list: Middle and Part, which is nested in it.
    EXPECT_EQ(base->GetClassList().GetCount(), classes - 2);
    EXPECT_EQ(base->FindClass("Middle"), nullptr);
    EXPECT_EQ(base->FindClass("Middle::Part"), nullptr);
    EXPECT_EQ(top->GetSubclassLinks().GetCount(), 0);
    EXPECT_EQ(bottom->GetSuperclassLinks().GetCount(), 0);
    EXPECT_FALSE(bottom->IsAbstract());
    // The unchecked getter is used to see the stored pointer itself, which must have been reset.
    // The slots remain in their class.
    EXPECT_EQ(ref->GetValueClassUnchecked(), nullptr);
    EXPECT_EQ(held->GetValueClassUnchecked(), nullptr);
    EXPECT_EQ(log.Count("browser:UpdateClass"), 2u);
    // What is left still works.
    EXPECT_EQ(ref->GetValueClass(), nullptr);
    // The only path from Top to Bottom led through Middle. This and the calls below work on the
    // classes on both sides of the gap, where a leftover pointer would show.
    EXPECT_FALSE(IsClassReachable(top, bottom, false));
    top->SlotChanged(nullptr, false);
    EXPECT_NE(std::string(bottom->GetInfoText().GetStr()).find("Bottom"), std::string::npos);
    IndexedRefList pure;
    EXPECT_FALSE(bottom->CollectUnimplementedPureVirtuals(pure));
}

TEST_F(ModelClassTest, DeletingAClassAlsoEndsItsRelationships) {
    ModelClass* top = NewClass("Top");
    ModelClass* middle = NewClass("Middle");
    ModelClass* bottom = NewClass("Bottom");
    ModelClass* user = NewClass("User");
    // Inheritance goes through the object base here, not through the Inherit helper, which only
    // links the two classes to each other.
    ASSERT_TRUE(base->AddInheritance(top, middle, false, 1, "", 0));
    ASSERT_TRUE(base->AddInheritance(middle, bottom, false, 1, "", 0));
    Slot* ref = NewSlot(user, SlotReference, "m");
    ref->SetValueClass(middle);
    ref->Changed(true);
    Slot* own = NewSlot(middle, SlotReference, "back");
    own->SetValueClass(user);
    own->Changed(true);
    // Four relationships are expected at least: two for the inheritance links, one for the slot m
    // and one for the slot back.
    ASSERT_GE(base->GetRelationshipList().GetCount(), 4);

    delete middle;
    for (Relationship* relationship : base->GetRelationshipList().Items<Relationship>()) {
        // The pointer serves only as an address to compare with; the class behind it is gone.
        EXPECT_NE(relationship->GetSourceClass(), middle);
        EXPECT_NE(relationship->GetTargetClass(), middle);
    }
    EXPECT_EQ(top->GetSubclassLinks().GetCount(), 0);
    EXPECT_EQ(bottom->GetSuperclassLinks().GetCount(), 0);
    // The relationship level deletes the slot that referred to the class.
    EXPECT_EQ(user->FindDataSlot("m"), nullptr);
    (void)ref;
}

TEST_F(ModelClassTest, DeletingANestedClassTakesItsSlotAlong) {
    ModelClass* outer = NewClass("Outer");
    Slot* before = NewSlot(outer, SlotInteger, "a");
    ModelClass* inner = NewNestedClass(outer, "Inner");
    ModelClass* deep = NewNestedClass(inner, "Deep");
    Slot* after = NewSlot(outer, SlotInteger, "b");
    Slot* user = NewSlot(outer, SlotMemberClass, "part");
    // The slot refers to Deep, one level below the class that is deleted, so its reference must be
    // reset through the nested deletion.
    user->SetValueClass(deep);
    delete inner;
    // Of the four slots a, Inner, b and part, only Inner goes. With positions from 1, a stays at 1
    // and b moves from 3 to 2.
    ASSERT_EQ(outer->GetSlotList().GetCount(), 3);
    EXPECT_EQ(outer->GetSlotList().GetObject(1), before);
    EXPECT_EQ(outer->GetSlotList().GetObject(2), after);
    EXPECT_EQ(base->FindClass("Outer::Inner::Deep"), nullptr);
    EXPECT_EQ(user->GetValueClassUnchecked(), nullptr);
    EXPECT_EQ(outer->FindNestedClassSlot(inner), nullptr);
}

TEST_F(ModelClassTest, DestroyingTheObjectBaseTouchesNoModuleOrWindow) {
    ModelClass* shape = NewClass("Shape");
    ModelClass* circle = NewClass("Circle");
    Inherit(shape, circle);
    NewMethod(shape, "Draw", "void", "", true)->Changed(true);
    Slot* radius = NewSlot(circle, SlotDouble, "radius");
    radius->SetInitialValue("1.0");
    NewMethod(circle, "Circle", "")->GetDefinitionModule(true);
    NewSlot(circle, SlotReference, "next")->SetValueClass(shape);
    ModelClass* inner = NewNestedClass(circle, "Part");
    NewMethod(inner, "Size", "int")->GetDefinitionModule(true);
    circle->AddInstance(new Instance("unit"));
    auto* global = new Datatype(base.get());
    global->SetName("Count");
    base->GetDatatypeList().Append(global);
    NewSlot(shape, SlotDatatype, "T");
    auto* classWindow = new RecordingWindow(log, "classwin", WindowClass);
    // This window is attached to the class and not added to the base, yet it must also be deleted
    // exactly once.
    circle->SetClassWindow(classWindow);
    base->AddWindow(new RecordingWindow(log, "graph", WindowInheritance));

    log.calls.clear();
    // The browser is still registered while the base goes, so any update sent during destruction
    // would be logged. The fixture's destructor checks for the empty pointer and skips removing
    // the browser.
    base.reset();
    EXPECT_EQ(log.Updates(), 0u) << ::testing::PrintToString(log.calls);
    EXPECT_EQ(log.Count("classwin:deleted"), 1u);
    EXPECT_EQ(log.Count("graph:deleted"), 1u);
}

}  // namespace
}  // namespace testmodel
