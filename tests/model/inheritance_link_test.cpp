/*
 * Builds small class graphs and checks what depends on their inheritance edges: the walks up and
 * down the tree, the order and visibility of subclasses, back pointer names, cardinality rewrites
 * and the choice of edit dialog. An edge is two link objects, one in the derived class's
 * superclass list and one in the base's subclass list, and each names the class at the far end.
 * Adding one side does not add the other, so a test makes both calls or uses the fixture's
 * Inherit, which takes the superclass first. Window calls are counted through the fixture's log.
 */
#include "model/inheritance_link.h"

#include "model/class_types.h"
#include "model/model_queries.h"
#include "tests/model/model_elements_fixture.h"

namespace testmodel {
namespace {

using InheritanceTest = ModelElementsTest;

// Joins the names in list order with a blank after each, so an expected string ends in a blank
// too: "B C A ".
std::string ClassNames(IndexedList& links) {
    std::string names;
    for (InheritanceLink* link : links.Items<InheritanceLink>())
        names += std::string(link->GetClass()->GetName().GetStr()) + " ";
    return names;
}

TEST_F(InheritanceTest, AnEdgeIsKeptInBothClasses) {
    ModelClass* shape = NewClass("Shape");
    ModelClass* circle = NewClass("Circle");
    circle->AddSuperclass(shape, true, 2, StringI("int"), 1);
    shape->AddSubclassLink(circle, true, 2, StringI("int"), 1);
    InheritanceLink* up = circle->FindSuperclassLink(shape);
    InheritanceLink* down = shape->FindSubclassLink(circle);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_NE(up, down);
    EXPECT_EQ(up->GetClass(), shape);
    EXPECT_EQ(down->GetClass(), circle);
    EXPECT_TRUE(up->IsVirtual());
    EXPECT_EQ(up->GetAccess(), 2);
    EXPECT_STREQ(up->GetTemplateParameters().GetStr(), "int");
    EXPECT_EQ(up->GetSqlMode(), 1);
    // A link is found only from the right end: circle is a subclass of shape, not the reverse, so
    // this lookup gives null.
    EXPECT_EQ(circle->FindSubclassLink(shape), nullptr);
    EXPECT_TRUE(circle->IsRootInView(nullptr) == false && shape->IsRootInView(nullptr));
}

TEST_F(InheritanceTest, AddingASuperclassRefillsTheClassWindowsDownTheTree) {
    ModelClass* a = NewClass("A");
    ModelClass* b = NewClass("B");
    ModelClass* c = NewClass("C");
    // C derives from B, so a new superclass of B also changes what C inherits. That is why one
    // AddSuperclass on B has to refill both windows, once each.
    Inherit(b, c);
    auto* windowB = new RecordingWindow(log, "B", WindowClass);
    auto* windowC = new RecordingWindow(log, "C", WindowClass);
    b->SetClassWindow(windowB);
    c->SetClassWindow(windowC);
    b->AddSuperclass(a, false, 1, StringI());
    EXPECT_EQ(log.Count("B:UpdateSlot"), 1u);
    EXPECT_EQ(log.Count("C:UpdateSlot"), 1u);
    // The subclass link is the caller's and tells nobody.
    log.calls.clear();
    a->AddSubclassLink(b, false, 1, StringI());
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(InheritanceTest, ReachabilityRefusesCycles) {
    ModelClass* a = NewClass("A");
    ModelClass* b = NewClass("B");
    ModelClass* c = NewClass("C");
    ModelClass* d = NewClass("D");
    Inherit(a, b);
    Inherit(b, c);
    // The nested class is a second way down: D is reached from A through Part and then Part's
    // subclass link, not through A's own subclasses.
    ModelClass* part = NewNestedClass(a, "Part");
    Inherit(part, d);
    // Making X a subclass of Y is refused when Y is reachable from X.
    EXPECT_TRUE(IsClassReachable(a, a, false));
    EXPECT_TRUE(IsClassReachable(a, c, false));
    EXPECT_TRUE(IsClassReachable(a, d, false));
    EXPECT_TRUE(IsClassReachable(a, part, false));
    // With the last argument true the nested class is no longer reached from its owner.
    EXPECT_FALSE(IsClassReachable(a, part, true));
    // A nested class reaches the class around it. A subclass does not reach its superclass, as the
    // checks from c and d show.
    EXPECT_TRUE(IsClassReachable(part, a, false));
    EXPECT_FALSE(IsClassReachable(c, a, false));
    EXPECT_FALSE(IsClassReachable(d, a, false));
    EXPECT_FALSE(IsClassReachable(nullptr, a, false));

    // A damaged hierarchy with a cycle still ends every walk.
    Inherit(c, a);
    // The links now run A to B to C and back to A, so C reaches B by way of A. A walk without a
    // record of visited classes would not return here.
    EXPECT_TRUE(IsClassReachable(c, b, false));
    IndexedRefList slots;
    EXPECT_FALSE(c->CollectUnimplementedPureVirtuals(slots));
    a->CollectTypeSlots(slots);
    // The single slot is the one of A's nested class Part; going round the cycle must not collect
    // it again.
    EXPECT_EQ(slots.GetCount(), 1);
    EXPECT_FALSE(a->IsPersistent());
    // A now derives from C and C from B, so the pure virtual f declared in B makes A abstract two
    // steps away.
    NewMethod(b, "f", "void", "", true)->Changed(true);
    EXPECT_TRUE(a->IsAbstract());
}

TEST_F(InheritanceTest, WalksOverTheHierarchy) {
    ModelClass* base1 = NewClass("Base");
    ModelClass* mixin = NewClass("Mixin");
    ModelClass* derived = NewClass("Derived");
    Inherit(base1, derived, 1, true);
    Inherit(mixin, derived, 2);
    NewSlot(base1, SlotDatatype, "T");
    NewNestedClass(mixin, "Inner");
    NewSlot(derived, SlotInteger, "x");
    NewSlot(derived, SlotDatatype, "U");

    IndexedRefList types;
    derived->CollectTypeSlots(types);
    std::string names;
    for (Slot* slot : types.Items<Slot>()) names += std::string(slot->GetName().GetStr()) + " ";
    // Superclasses come first, in the order of their links, and the class's own slots last.
    // Datatype and nested class slots are collected, while the integer x is left out.
    EXPECT_EQ(names, "T Inner U ");

    EXPECT_FALSE(derived->IsPersistent());
    // Mixin is the second superclass, so this shows that persistence is inherited past the first
    // link.
    mixin->SetPersistence(1);
    EXPECT_TRUE(derived->IsPersistent());

    StringI text;
    // Starts at the number of links, 2 here. The expected text has a comma between the two entries
    // and none after the last. Access 1 is written as public and 2 as protected.
    int32_t remaining = derived->GetSuperclassLinks().GetCount();
    for (InheritanceLink* link : derived->GetSuperclassLinks().Items<InheritanceLink>())
        AppendInheritanceText(link, text, remaining);
    EXPECT_STREQ(text.GetStr(), "virtual public Base, protected Mixin");
    StringI info = derived->GetInfoText();
    EXPECT_NE(std::string(info.GetStr()).find(": \r\n\tvirtual public Base, protected Mixin\r\n"), std::string::npos);
}

TEST_F(InheritanceTest, ReorderingAndHidingSubclasses) {
    ModelClass* top = NewClass("Top");
    ModelClass* a = NewClass("A");
    ModelClass* b = NewClass("B");
    ModelClass* c = NewClass("C");
    ModelClass* grandchild = NewClass("G");
    Inherit(top, a);
    Inherit(top, b);
    Inherit(top, c);
    Inherit(a, grandchild);
    // The first argument is the class that moves, the second the sibling it lands behind: A B C
    // becomes B C A.
    top->MoveSubclassAfter(a, c);
    EXPECT_EQ(ClassNames(top->GetSubclassLinks()), "B C A ");
    top->MoveSubclassBefore(a, b);
    EXPECT_EQ(ClassNames(top->GetSubclassLinks()), "A B C ");
    // G is a subclass of A and not of top, so it has no link in this list and the order stays as
    // it was.
    top->MoveSubclassAfter(grandchild, b);
    EXPECT_EQ(ClassNames(top->GetSubclassLinks()), "A B C ");

    for (ModelClass* cls : {top, a, b, c, grandchild}) cls->SetHideSubclasses(true);
    SetShowSubclasses(top, true, true);
    for (ModelClass* cls : {top, a, b, c, grandchild}) EXPECT_FALSE(cls->IsHideSubclasses());
    // The second argument is whether to show, the third whether to go down the tree. With the
    // third false only top is hidden, and A keeps the state the recursive call gave it.
    SetShowSubclasses(top, false, false);
    EXPECT_TRUE(top->IsHideSubclasses());
    EXPECT_FALSE(a->IsHideSubclasses());
}

TEST_F(InheritanceTest, ObjectStoreBackPointers) {
    base->SetObjectStoreSupport(true);
    // Only the first superclass is followed.
    ModelClass* first = NewClass("First");
    ModelClass* second = NewClass("Second");
    ModelClass* both = NewClass("Both");
    Inherit(first, both);
    Inherit(second, both);
    // The slot is recognised by its type text; its name "back" differs from the os_bptr that
    // NeedsBackPointer supplies below.
    Slot* pointer = NewSlot(second, SlotUserDefined, "back");
    pointer->SetUserTypeText("os_backptr");
    EXPECT_EQ(second->FindBackPointerSlot(), pointer);
    EXPECT_EQ(both->FindBackPointerSlot(), nullptr);

    // C : B : A with indexable slots in A and C: only A needs a back pointer.
    ModelClass* a = NewClass("A");
    ModelClass* b = NewClass("B");
    ModelClass* c = NewClass("C");
    Inherit(a, b);
    Inherit(b, c);
    NewSlot(a, SlotInteger, "key")->SetIndexable(true);
    NewSlot(c, SlotInteger, "key2")->SetIndexable(true);
    StringI name;
    EXPECT_TRUE(a->NeedsBackPointer(name));
    EXPECT_STREQ(name.GetStr(), "os_bptr");
    EXPECT_FALSE(c->NeedsBackPointer(name));
    // B has no indexable slot of its own, and its superclass A already carries the pointer.
    EXPECT_FALSE(b->NeedsBackPointer(name));
    StringI className, slotName;
    // The search climbs from C over B to A, the class that holds the pointer, and returns that
    // class's name with the slot's.
    c->GetBackPointer(className, slotName);
    EXPECT_STREQ(className.GetStr(), "A");
    EXPECT_STREQ(slotName.GetStr(), "os_bptr");
    // Neither Both nor First, the one superclass followed, has a back pointer or an indexable
    // slot, so the class is given its own name.
    both->GetBackPointer(className, slotName);
    EXPECT_STREQ(className.GetStr(), "Both");

    // Without ObjectStore support nothing is indexable.
    base->SetObjectStoreSupport(false);
    EXPECT_FALSE(a->NeedsBackPointer(name));
}

TEST_F(InheritanceTest, CardinalitiesFollowTheDatabaseFlavour) {
    ModelClass* cls = NewClass("C");
    // Each text serves as slot name and cardinality. Capitals, numbers and "mine" are there to
    // show that the mappings match whole texts, case included, and leave the others alone.
    const char* texts[] = {"h", "l", "c", "m", "b", "s", "B", "L", "S", "1", "10", "mine"};
    std::vector<Slot*> slots;
    for (const char* text : texts) {
        Slot* slot = NewSlot(cls, SlotReference, text);
        slot->SetMaxCardinality(text);
        slots.push_back(slot);
    }
    auto cardinalities = [&] {
        std::string all;
        for (Slot* slot : slots) all += std::string(slot->GetMaxCardinality().GetStr()) + " ";
        return all;
    };
    cls->MapCardinalitiesToObjectStore();
    EXPECT_EQ(cardinalities(), "m m m m b s B L S 1 10 mine ");
    // Works on the result of the first mapping, so the four m as well as b and s turn into l.
    cls->MapCardinalitiesToPoet();
    EXPECT_EQ(cardinalities(), "l l l l l l B L S 1 10 mine ");

    // The object base's rewrite walks every class.
    static const char* const from[] = {"l"};
    // Takes the list of texts to replace, its length and the new text. The six l become m, while
    // the capital L does not match.
    RewriteCardinalities(base.get(), from, 1, "m");
    EXPECT_EQ(cardinalities(), "m m m m m m B L S 1 10 mine ");
}

TEST_F(InheritanceTest, TheEditDialogFollowsTheDatabaseFlavour) {
    ModelClass* shape = NewClass("Shape");
    ModelClass* circle = NewClass("Circle");
    Inherit(shape, circle);
    std::vector<std::string> made;
    ModelDialogMakers& makers = GetModelDialogMakers();
    makers.edgeTargetClass = [&](EdgeFigure*) { return circle; };
    makers.editInheritance = [&](Window*, EdgeFigure*) -> ObjectBaseWindow* {
        made.push_back("plain");
        return new RecordingWindow(log, "plain", WindowDialog);
    };
    makers.sqlEditInheritance = [&](Window*, EdgeFigure*) -> ObjectBaseWindow* {
        made.push_back("sql");
        return new RecordingWindow(log, "sql", WindowDialog);
    };
    InheritanceLink* link = circle->FindSuperclassLink(shape);
    link->ShowEditDialog(nullptr, nullptr);
    // The second call shows the dialog the link already holds: one window is made, but Show is
    // logged twice.
    link->ShowEditDialog(nullptr, nullptr);
    EXPECT_EQ(made, std::vector<std::string>{"plain"});
    EXPECT_EQ(log.Count("plain:Show"), 2u);

    base->SetSqlSupport(true);
    circle->SetPersistence(1);
    // The other half of the same edge is a separate object with its own dialog, so a window is
    // made although link still holds one. SQL support and the persistent class now lead to the SQL
    // maker.
    InheritanceLink* other = shape->FindSubclassLink(circle);
    other->ShowEditDialog(nullptr, nullptr);
    EXPECT_EQ(made, (std::vector<std::string>{"plain", "sql"}));
    ObjectBaseWindow* closed = link->GetEditDialog();
    // The link forgets its window here, so the pointer has to be fetched before this call. After
    // it the window can be deleted, and the next ShowEditDialog makes a third one.
    link->DialogClosed();
    delete closed;
    link->ShowEditDialog(nullptr, nullptr);
    EXPECT_EQ(made.size(), 3u);
}

}  // namespace
}  // namespace testmodel
