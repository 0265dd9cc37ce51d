// The lookups that keep indexes beside the model's lists: slots that name a
// class added later, the modules with forward declarations, datatypes by name,
// modules by file name and files parsed in an import run; they must answer as
// a walk over the lists would, whatever changed in between. And building
// classes touches the disk only for the time stamps of their new modules.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "model/datatype.h"
#include "model/module_element.h"
#include "model/object_base_parser.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"
#include "tests/model/model_elements_fixture.h"

namespace testmodel {
namespace {

class IndexedLookupsTest : public ModelElementsTest {
protected:
    Slot* Typed(ModelClass* owner, const char* name, const char* type) {
        Slot* slot = NewSlot(owner, SlotUserDefined, name);
        slot->SetUserTypeName(type);
        return slot;
    }
    Module* NewModule(const char* name, const char* file) {
        auto* module = new Module(base.get(), StringI(name));
        module->SetFileName(file);
        return module;
    }
};

TEST_F(IndexedLookupsTest, AddedClassTakesOverTheSlotsThatNameIt) {
    ModelClass* owner = NewClass("Owner");
    Slot* member = Typed(owner, "member", "Shape");
    Slot* pointer = Typed(owner, "pointer", "Shape *");
    Slot* function = Typed(owner, "function", "Shape (*)()");
    Slot* longer = Typed(owner, "longer", "ShapeList");      // the name's characters begin it
    Slot* renamed = Typed(owner, "renamed", "Circle");
    renamed->SetUserTypeName("Shape*");                        // typed after it was made
    Slot* method = NewSlot(owner, SlotMethod, "method");
    method->SetUserTypeName("Shape");                          // not userdefined
    Slot* gone = Typed(owner, "gone", "Shape");
    delete gone;
    ModelClass* outside = new ModelClass(base.get());          // not in the class list
    outside->SetName("Outside");
    Slot* outsider = Typed(outside, "outsider", "Shape");

    auto* shape = new ModelClass(base.get());
    shape->SetName("Shape");
    Slot* own = Typed(shape, "own", "Shape");
    base->AddClass(shape, nullptr);

    const struct {
        Slot* slot;
        uint32_t kind;
        ModelClass* value;
    } cases[] = {
        {member, SlotMemberClass, shape}, {pointer, SlotReference, shape}, {function, SlotUserDefined, nullptr},
        {longer, SlotMemberClass, shape}, {renamed, SlotReference, shape}, {method, SlotMethod, nullptr},
        {outsider, SlotUserDefined, nullptr}, {own, SlotUserDefined, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.slot->GetKind(), c.kind) << c.slot->GetName().GetStr();
        EXPECT_EQ(c.slot->GetValueClass(), c.value) << c.slot->GetName().GetStr();
    }
    delete outside;
}

TEST_F(IndexedLookupsTest, AddedClassMarksTheModulesWithForwardDeclarations) {
    Module* forwards = NewModule("forwards", "forwards.h");
    Module* poet = NewModule("poet", "poet.h");
    Module* plain = NewModule("plain", "plain.h");
    Module* later = NewModule("later", "later.h");
    new MetaCommandElement(forwards, MetaForwards);
    new MetaCommandElement(forwards, MetaPoetForwards);
    new MetaCommandElement(poet, MetaPoetForwards);
    new MetaCommandElement(plain, MetaIncludes);
    auto* changed = new MetaCommandElement(later, MetaIncludes);
    changed->SetCommand(MetaForwards);
    auto* moved = new MetaCommandElement(plain, MetaForwards);
    moved->SetModule(later);

    now += 100;
    auto* cls = new ModelClass(base.get());
    cls->SetName("Fresh");
    base->AddClass(cls, nullptr);
    for (Module* module : {forwards, poet, later}) EXPECT_EQ(module->GetChangeTime(), now) << module->GetName().GetStr();
    EXPECT_LT(plain->GetChangeTime(), now);

    // A nested class marks none.
    now += 100;
    Slot* slot = NewSlot(cls, SlotNestedClass, "Inner");
    auto* nested = new ModelClass(base.get(), slot);
    slot->SetNestedClass(nested);
    nested->SetName("Inner");
    base->AddClass(nested, nullptr);
    EXPECT_LT(forwards->GetChangeTime(), now);
}

TEST_F(IndexedLookupsTest, GlobalDatatypesAreFoundByTheirPresentNames) {
    auto add = [&](const char* name) {
        auto* datatype = new Datatype(base.get(), nullptr);
        base->GetDatatypeList().Append(datatype);
        datatype->SetName(name);
        return datatype;
    };
    Datatype* size = add("size_t");
    EXPECT_EQ(base->FindDatatype("size_t"), size);
    EXPECT_EQ(base->FindDatatype("count_t"), nullptr);
    Datatype* count = add("count_t");                  // added after a lookup
    EXPECT_EQ(base->FindDatatype("count_t"), count);
    size->SetName("length_t");                          // renamed after a lookup
    EXPECT_EQ(base->FindDatatype("size_t"), nullptr);
    EXPECT_EQ(base->FindDatatype("length_t"), size);
    Datatype* twin = add("count_t");                   // the first of a name wins
    EXPECT_EQ(base->FindDatatype("count_t"), count);
    delete count;
    EXPECT_EQ(base->FindDatatype("count_t"), twin);
    twin->SetName("length_t");
    EXPECT_EQ(base->FindDatatype("length_t"), size);
    size->SetName("other_t");
    EXPECT_EQ(base->FindDatatype("length_t"), twin);
}

TEST_F(IndexedLookupsTest, ModulesAreFoundByTheirPresentFileNames) {
    Module* deep = NewModule("deep", "/src/geo/point.h");
    Module* other = NewModule("other", "/lib/point.h");
    EXPECT_EQ(base->FindModuleByFileName("/src/geo/point.h"), deep);
    EXPECT_EQ(base->FindModuleByFileName("GEO/POINT.H"), deep);     // components from the end
    EXPECT_EQ(base->FindModuleByFileName("point.h"), deep);         // the first in module order
    EXPECT_EQ(base->FindModuleByFileName("/lib/point.h"), other);
    EXPECT_EQ(base->FindModuleByFileName("line.h"), nullptr);
    deep->SetFileName("/src/geo/line.h");                            // renamed after a lookup
    EXPECT_EQ(base->FindModuleByFileName("point.h"), other);
    EXPECT_EQ(base->FindModuleByFileName("line.h"), deep);
    Module* added = NewModule("added", "line.h");
    EXPECT_EQ(base->FindModuleByFileName("geo/line.h"), deep);
    delete deep;
    EXPECT_EQ(base->FindModuleByFileName("geo/line.h"), added);
    other->SetFileName("/lib/sub/..");                               // a name that ends in no plain name
    EXPECT_EQ(base->FindModuleByFileName("/lib"), other);
}

TEST_F(IndexedLookupsTest, ClassesAreFoundByTheirPresentImplementationModules) {
    Module* first = NewModule("first", "first.cpp");
    Module* second = NewModule("second", "second.cpp");
    ModelClass* a = NewClass("A");
    ModelClass* b = NewClass("B");
    a->SetSourceModule(first);
    using Classes = std::vector<ModelClass*>;
    EXPECT_EQ(base->ClassesImplementedIn(first), Classes{a});
    EXPECT_TRUE(base->ClassesImplementedIn(second).empty());
    b->SetSourceModule(first);                      // changed after a lookup
    ModelClass* c = NewClass("C");                  // added after a lookup
    c->SetSourceModule(second);
    EXPECT_EQ(base->ClassesImplementedIn(first), (Classes{a, b}));
    EXPECT_EQ(base->ClassesImplementedIn(second), Classes{c});
    delete first;                                   // its classes forget it
    EXPECT_TRUE(base->ClassesImplementedIn(first).empty());
    EXPECT_EQ(a->GetSourceModule(false), nullptr);
    Module* made = b->GetSourceModule(true);        // made on demand
    EXPECT_EQ(base->ClassesImplementedIn(made), Classes{b});
}

TEST_F(IndexedLookupsTest, ParsedAndPendingFilesFollowTheirLists) {
    IndexedList& parsed = base->GetParsedFiles();
    parsed.Append(new StringI("/a/one.h"));
    EXPECT_TRUE(base->IsFileParsed("/A/ONE.H"));
    EXPECT_FALSE(base->IsFileParsed("/a/two.h"));
    auto* two = new StringI("/a/two.h");
    parsed.Append(two);
    EXPECT_TRUE(base->IsFileParsed("/a/x/../two.h"));
    parsed.Delete(two);
    EXPECT_FALSE(base->IsFileParsed("/a/two.h"));
    parsed.DeleteAll();
    EXPECT_FALSE(base->IsFileParsed("/a/one.h"));

    IndexedList& pending = base->GetPendingFiles();
    auto* waiting = new StringI("/b/./w.h");
    pending.Append(waiting);
    EXPECT_TRUE(base->IsFilePending(String("/b/w.h")));
    pending.Append(new StringI("/b/w.h"));
    pending.Delete(waiting);
    EXPECT_TRUE(base->IsFilePending(String("/b/w.h")));
    pending.DeleteAll();
    EXPECT_FALSE(base->IsFilePending(String("/b/w.h")));
}

// Each new class module reads its file's time stamp (one status call of the
// file, one of its directory to use the listing kept from the first one); no
// directory is listed per class.
TEST_F(IndexedLookupsTest, BuildingClassesListsNoDirectoryPerClass) {
    base->SetDirectory(dir.Str().c_str());
    // A clock past every change: the first listing is kept.
    SetDirectoryListingClock([] { return timespec{std::time(nullptr) + 3600, 0}; });
    auto build = [&](int from, int count) {
        const FileSystemCounts before = GetFileSystemCounts();
        char name[32];
        for (int i = from; i < from + count; ++i) {
            std::snprintf(name, sizeof name, "Class%04d", i);
            NewClass(name);
        }
        const FileSystemCounts after = GetFileSystemCounts();
        return FileSystemCounts{after.statCalls - before.statCalls,
                                after.directoryListings - before.directoryListings, 0, 0};
    };
    build(0, 1);
    const FileSystemCounts calls = build(1, 200);
    SetDirectoryListingClock(nullptr);
    EXPECT_EQ(calls.directoryListings, 0u);
    EXPECT_LE(calls.statCalls, 2u * 200u);
    EXPECT_NE(base->FindModule("Class0150 header"), nullptr);
}

}  // namespace
}  // namespace testmodel
