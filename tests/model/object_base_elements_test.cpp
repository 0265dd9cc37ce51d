// The root's lookups, fillers and switches over classes, slots, datatypes,
// instances and views, and the module elements those items own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/file_primitives.h"
#include "model/datatype.h"
#include "model/file_version.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "model/view.h"
#include "tests/model/module_elements_fixture.h"

namespace {

using testmodel::ElementsTest;
using testmodel::RecordingWindow;
using testmodel::WindowLog;

// The part before the last "::" is first looked up as a class. "A::B" is one, so "T" is sought
// among its own datatypes. "A::C" is not, so the whole text "A::C::T" is compared with the global
// names. The search is settled once the class exists: "A::B::U" does not go on to the global list.
TEST_F(ElementsTest, DatatypesAreFoundLocallyByScopeOrGloballyByTheWholeText) {
    ModelClass* a = NewClass("A");
    ModelClass* b = NewNestedClass(a, "B");
    ASSERT_EQ(base.FindClass("A::B"), b);
    // A slot of this kind brings a datatype of its own, which can be reached through the class but
    // is not in the base's list. The global "T" made below has the same short name and must not be
    // confused with it.
    Slot* local = NewSlot(b, SlotDatatype, "T");
    Datatype* global = NewGlobalDatatype("A::C::T");
    Datatype* plain = NewGlobalDatatype("T");
    EXPECT_EQ(base.FindDatatype("A::B::T"), local->GetLocalDatatype());
    EXPECT_EQ(base.FindDatatype("A::C::T"), global);
    EXPECT_EQ(base.FindDatatype("T"), plain);
    // A class that exists but has no such local datatype finds nothing.
    EXPECT_EQ(base.FindDatatype("A::B::U"), nullptr);
    // Case counts: "a::b" names no class, and no global datatype bears the whole text either.
    EXPECT_EQ(base.FindDatatype("a::b::T"), nullptr);
}

// The lookups compare exact names, so "theshape" and "core" find nothing. A method also needs its
// class in front: "draw" alone gives null, as does a class that does not exist.
TEST_F(ElementsTest, MethodsInstancesAndViewsAreFoundByName) {
    ModelClass* shape = NewClass("Shape");
    // An attribute with the method's name comes first in the class, so a search that ignored the
    // kind of slot would return the wrong one.
    NewSlot(shape, SlotInteger, "draw");
    Slot* method = NewSlot(shape, SlotMethod, "draw");
    EXPECT_EQ(base.FindQualifiedMethod("Shape::draw"), method);
    EXPECT_EQ(base.FindQualifiedMethod("draw"), nullptr);
    EXPECT_EQ(base.FindQualifiedMethod("Other::draw"), nullptr);

    auto* instance = new Instance("theShape");
    shape->AddInstance(instance);
    EXPECT_EQ(base.FindInstance("theShape"), instance);
    EXPECT_EQ(base.FindInstance("theshape"), nullptr);

    auto* view = new View(&base);
    view->SetName("Core");
    base.GetViewList().Append(view);
    EXPECT_EQ(base.FindView("Core"), view);
    EXPECT_EQ(base.FindView("core"), nullptr);
}

// Switching the kind of persistence rewrites existing slots and classes, because each kind has its
// own cardinality letters. Here the switch to Poet turns "m", "b" and "s" into "l" and leaves the
// capital letters and "1" alone; the switch back to ObjectStore turns "h", "l", "c" and "m" into
// "m".
TEST_F(ElementsTest, PersistenceSwitchesRewriteCardinalitiesAndPersistence) {
    base.SetObjectStoreSupport(true);
    ModelClass* cls = NewClass("C");
    for (const char* c : {"m", "b", "s", "B", "L", "S", "1"}) NewSlot(cls, SlotInteger, c, c);
    base.SetPoetSupport(true);
    EXPECT_EQ(Cardinalities(cls), (std::vector<std::string>{"l", "l", "l", "B", "L", "S", "1"}));

    ModelClass* poet = NewClass("P");
    poet->SetPersistence(2);
    // A class already at 1 serves as the control: the switch lowers 2 to 1 and must leave this one
    // unchanged.
    ModelClass* kept = NewClass("K");
    kept->SetPersistence(1);
    for (const char* c : {"h", "l", "c", "m"}) NewSlot(poet, SlotInteger, c, c);
    base.SetObjectStoreSupport(true);
    EXPECT_EQ(Cardinalities(poet), (std::vector<std::string>{"m", "m", "m", "m"}));
    EXPECT_EQ(poet->GetPersistence(), 1);
    EXPECT_EQ(kept->GetPersistence(), 1);

    // Set back to 2, since the previous switch has already lowered it; only then does the check
    // show that the SQL switch does the same.
    poet->SetPersistence(2);
    base.SetSqlSupport(true);
    EXPECT_EQ(poet->GetPersistence(), 1);
}

TEST_F(ElementsTest, ListFillersListClassesInstancesAndDatatypes) {
    // Has just the calls the fillers make, which take any list type. Both insert forms are needed
    // because they pass the text and the object in opposite orders; each records only the text.
    struct FakeList {
        std::vector<std::string> texts;
        void Clear() { texts.clear(); }
        void InsertObject(const String& text, void*, uint16_t) { texts.push_back(text.GetStr()); }
        void InsertItem(void*, const String& text, uint16_t) { texts.push_back(text.GetStr()); }
        void ChangeUpdateMode(bool) {}
        void Invalidate() {}
    };
    // Made out of alphabetical order on purpose. The class and datatype boxes must keep the order
    // of creation, and only FillDatatypeList may sort. The nested class appears under its
    // qualified name.
    ModelClass* b = NewClass("b");
    ModelClass* a = NewClass("A");
    NewNestedClass(a, "Inner");
    b->AddInstance(new Instance("ib"));
    NewGlobalDatatype("zeta");
    NewGlobalDatatype("Alpha");
    NewGlobalDatatype("beta");
    FakeList classes, instances, datatypes, sorted;
    base.FillClassList(classes, false);
    base.FillInstanceList(instances, false);
    base.FillDatatypeListBox(datatypes, false);
    base.FillDatatypeList(sorted, false);
    EXPECT_EQ(classes.texts, (std::vector<std::string>{"b", "A", "A::Inner"}));
    EXPECT_EQ(instances.texts, (std::vector<std::string>{"ib"}));
    EXPECT_EQ(datatypes.texts, (std::vector<std::string>{"zeta", "Alpha", "beta"}));
    EXPECT_EQ(sorted.texts, (std::vector<std::string>{"Alpha", "beta", "zeta"}));
}

// A class survives the deletion of the module it is implemented in and only loses its pointer to
// it. Deleting the module that declares it would delete the class too.
TEST_F(ElementsTest, DeletingAModuleTakesItFromTheClassesImplementedInIt) {
    ModelClass* cls = NewClass("Shape");
    Module* source = new Module(*base.GetDefaultModule(), StringI("shape source"));
    cls->SetSourceModule(source);
    ASSERT_EQ(cls->GetSourceModule(false), source);
    delete source;
    EXPECT_EQ(cls->GetSourceModule(false), nullptr);
}

TEST_F(ElementsTest, ClassesMoveBehindAndInFrontOfOthers) {
    ModelClass* a = NewClass("A");
    ModelClass* b = NewClass("B");
    ModelClass* c = NewClass("C");
    // Belongs to the base but was never appended to its class list, so it can serve both as a
    // class that cannot be moved and as a target that cannot be found.
    ModelClass outside(&base);
    auto order = [&] {
        std::vector<ModelClass*> v;
        for (ModelClass* cls : base.GetClassList().Items<ModelClass>())
            v.push_back(cls);
        return v;
    };
    // Without a window the base's own list is reordered. The class is taken out first and then put
    // next to its target, so moving A behind C turns A, B, C into B, C, A.
    base.MoveClassAfter(a, c, nullptr);
    EXPECT_EQ(order(), (std::vector<ModelClass*>{b, c, a}));
    base.MoveClassBefore(a, b, nullptr);
    EXPECT_EQ(order(), (std::vector<ModelClass*>{a, b, c}));
    base.MoveClassAfter(a, b, nullptr);
    EXPECT_EQ(order(), (std::vector<ModelClass*>{b, a, c}));
    // A class that is not in the list, or a target that is not, moves nothing.
    base.MoveClassAfter(&outside, a, nullptr);
    base.MoveClassBefore(a, &outside, nullptr);
    EXPECT_EQ(order(), (std::vector<ModelClass*>{b, a, c}));
}

TEST_F(ElementsTest, ClassesMoveInTheViewOfAWindowThatShowsItExclusively) {
    ModelClass* a = NewClass("A");
    ModelClass* b = NewClass("B");
    ModelClass* c = NewClass("C");
    auto* view = new View(&base);
    base.GetViewList().Append(view);
    for (ModelClass* cls : {a, b, c}) view->AddClass(cls, true);
    // The window shows only this view, so the move applies to the view's list, and the base keeps
    // A, B, C. The two orders are compared separately to prove that just one of them changed.
    RecordingWindow exclusive(log, "w", WindowInheritance, view, true);
    base.MoveClassAfter(a, c, &exclusive);
    std::vector<ModelClass*> inView, inBase;
    for (ModelClass* cls : view->GetClassList().Items<ModelClass>())
        inView.push_back(cls);
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>())
        inBase.push_back(cls);
    EXPECT_EQ(inView, (std::vector<ModelClass*>{b, c, a}));
    EXPECT_EQ(inBase, (std::vector<ModelClass*>{a, b, c}));
}

// An element that stands for a class, slot or instance is stored by the name of its item. Loading
// looks the item up and moves its existing element into the reading module, so the first module
// ends up empty and nothing is duplicated.
TEST_F(ElementsTest, ElementListsNameTheItemsTheirElementsStandFor) {
    Module* module = new Module(&base, StringI("shapes"));
    ModelClass* shape = NewClass("Shape");
    shape->MoveDeclaration(module);
    Slot* first = NewSlot(shape, SlotMethod, "draw");
    // This method's definition is never moved into the module, so the expected count is three: the
    // class, "draw" and the instance.
    NewSlot(shape, SlotMethod, "move");
    first->MoveDefinition(module);
    auto* instance = new Instance("theShape");
    shape->AddInstance(instance);
    instance->MoveDeclaration(module);
    FILE* file = std::fopen(Path("owned.bin").c_str(), "w+b");
    ASSERT_TRUE(module->StoreElements(file));

    // Read back into another module: the named items' elements move there.
    Module* other = new Module(&base, StringI("other"));
    std::rewind(file);
    ASSERT_TRUE(other->LoadElements(file, FileFormat{}));
    std::fclose(file);
    EXPECT_EQ(shape->GetHeaderModule(false), other);
    EXPECT_EQ(first->GetDefinitionElement().GetModule(), other);
    EXPECT_EQ(instance->GetDeclarationModule(), other);
    EXPECT_EQ(module->GetElements().GetCount(), 0);
    EXPECT_EQ(other->GetElements().GetCount(), 3);
}

// Two instances share a name, so the name alone does not say which one a list means. Storing and
// reading back a module's list must leave both instances where they were, and so must an older
// list that gives only "origin".
TEST_F(ElementsTest, InstancesOfOneNameAreToldApartInElementLists) {
    // Two instances "origin", each defined in a module of its own, as their
    // instance records place them before the element lists are read.
    ModelClass* point = NewClass("Point");
    ModelClass* circle = NewClass("Circle");
    Module* points = new Module(&base, StringI("points"));
    Module* circles = new Module(&base, StringI("circles"));
    std::vector<Instance*> origins;
    for (auto [cls, module] : {std::pair{point, points}, {circle, circles}}) {
        auto* origin = new Instance("origin");
        cls->AddInstance(origin);
        origin->SetDefinitionModule(module);
        origins.push_back(origin);
    }
    // The list a save writes for each module names its own instance.
    for (Module* module : {points, circles}) {
        SCOPED_TRACE(module->GetName().GetStr());
        FILE* file = std::fopen(Path("list.bin").c_str(), "w+b");
        ASSERT_TRUE(module->StoreElements(file));
        std::rewind(file);
        ASSERT_TRUE(module->LoadElements(file, FileFormat{}));
        std::fclose(file);
        EXPECT_EQ(origins[0]->GetDefinitionModule(), points);
        EXPECT_EQ(origins[1]->GetDefinitionModule(), circles);
    }
    // A list of a file written before names the instance by its name alone.
    FILE* file = std::fopen(Path("old.bin").c_str(), "w+b");
    // The list layout, written by hand: the number of elements, then a kind and a name for each,
    // then the stamp. With the plain name, the instance already defined in the reading module has
    // to win over the first one of that name.
    StoreShort(file, 1);
    StoreShort(file, ElementInstanceDefinition);
    StoreStringI(file, StringI("origin"));
    ElementStamp().Write(file);
    std::rewind(file);
    ASSERT_TRUE(circles->LoadElements(file, FileFormat{}));
    std::fclose(file);
    EXPECT_EQ(origins[0]->GetDefinitionModule(), points);
    EXPECT_EQ(origins[1]->GetDefinitionModule(), circles);
}

// The element lists read with the instance name index open (as an open reads
// them) or without it.
class InstanceRecordsTest : public ElementsTest, public ::testing::WithParamInterface<bool> {};

// The steps build on each other, since each load moves instances and the next one starts from the
// result. Point's instance goes from points to others and then to circles, while Line's stays in
// points and Circle's in circles.
TEST_P(InstanceRecordsTest, RecordsOfOneNameFindTheInstanceInTheModuleFirst) {
    // "origin" of Point, Circle and Line (classes in that order), defined in
    // points, circles and points; the element lists of an open come one by
    // one, each record moving the instance it finds.
    Module* points = new Module(&base, StringI("points"));
    Module* circles = new Module(&base, StringI("circles"));
    Module* others = new Module(&base, StringI("others"));
    std::vector<Instance*> origins;
    for (auto [name, module] : {std::pair{"Point", points}, {"Circle", circles}, {"Line", points}}) {
        auto* origin = new Instance("origin");
        NewClass(name)->AddInstance(origin);
        origin->SetDefinitionModule(module);
        origins.push_back(origin);
    }
    Instance* const p = origins[0];
    Instance* const c = origins[1];
    Instance* const l = origins[2];
    // Writes a list in the form that gives names as they are, plain or qualified, with one stamp
    // after all the elements, and reads it into the module at once. The file is emptied by each
    // call.
    auto load = [this](Module* module, std::vector<const char*> names) {
        FILE* file = std::fopen(Path("records.bin").c_str(), "w+b");
        ASSERT_NE(file, nullptr);
        StoreShort(file, static_cast<uint32_t>(names.size()));
        for (const char* name : names) {
            StoreShort(file, ElementInstanceDefinition);
            StoreStringI(file, StringI(name));
        }
        ElementStamp().Write(file);
        std::rewind(file);
        EXPECT_TRUE(module->LoadElements(file, FileFormat{}));
        std::fclose(file);
    };
    auto definitions = [](Module* module) {
        std::vector<Instance*> found;
        for (ModuleElement* element : module->GetElements().Items<ModuleElement>())
            if (element->GetKind() == ElementInstanceDefinition)
                found.push_back(static_cast<InstanceDefinitionElement*>(element)->GetInstance());
        return found;
    };
    std::unique_ptr<InstanceNameIndex> index;
    // The index is opened after the instances are placed but before the loads move them, so it has
    // to follow each move for the later lookups to come out the same as without it.
    if (GetParam()) index = std::make_unique<InstanceNameIndex>(&base);
    // None of the name in the module: the first of the name goes there.
    load(others, {"origin"});
    EXPECT_EQ(p->GetDefinitionModule(), others);
    // The first of those still in the module.
    load(points, {"origin"});
    EXPECT_EQ(p->GetDefinitionModule(), others);
    // Only Line's instance is still in points, so it is found there even though Point's comes
    // first among all the instances of the name.
    EXPECT_EQ(definitions(points), (std::vector<Instance*>{l}));
    // A qualified name brings Point's in before Circle's, and the plain name
    // then finds it there.
    load(circles, {"Point::origin", "origin"});
    // Circle's was there already and Point's came in behind it. The plain name then has two
    // candidates in the module and takes Point's, whose class comes first.
    EXPECT_EQ(definitions(circles), (std::vector<Instance*>{c, p}));
    EXPECT_EQ(definitions(others), std::vector<Instance*>{});
    // A qualified name of a class without such an instance finds none.
    load(others, {"Square::origin", "Point::nothing"});
    // Names that find nothing are passed over: the load still succeeds, and no other "origin" is
    // taken instead.
    EXPECT_EQ(definitions(others), std::vector<Instance*>{});
}

// Runs the test once without the index and once with it, against the same expectations, so both
// ways of looking up must agree.
INSTANTIATE_TEST_SUITE_P(Lookups, InstanceRecordsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Indexed" : "Walked"; });


}  // namespace
