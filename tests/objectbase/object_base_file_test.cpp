// Writing and reading the current format: the whole model survives, a second
// write gives the same bytes, an empty object base writes every setting, and
// the counts that a 16-bit count cannot carry are refused.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/file_primitives.h"
#include "foundation/transfer_archive.h"
#include "model/class_transfer.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/object_base_file.h"
#include "objectbase/object_base_services.h"
#include "tests/objectbase/fixture_writer.h"
#include "tests/objectbase/object_base_test_support.h"

namespace {

using testob::AddClass;
using testob::AddSlot;
using testob::Describe;
using testob::ReadFromBytes;
using testob::WriteToBytes;

// Object bases come from NewObjectBase as raw pointers, and the tests in this class do not delete
// them themselves.
class ObjectBaseFileTest : public testob::ObjectBaseTest {};

// Reads a 16-bit number stored low byte first: 4713 is 0x1269, so the file holds 0x69 and then
// 0x12. The casts to unsigned char keep a byte of 0x80 or more from being sign-extended and
// spoiling the high half. The index is not checked, so the caller must make sure that both bytes
// exist.
uint16_t U16At(const std::string& bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

TEST_F(ObjectBaseFileTest, RichObjectBaseComesBackEqualAndWritesTheSameBytes) {
    ObjectBase* original = NewObjectBase();
    testob::FillRichObjectBase(original);
    const std::string bytes = WriteToBytes(*original);
    ASSERT_FALSE(bytes.empty());

    ObjectBase* loaded = NewObjectBase();
    ASSERT_EQ(ReadFromBytes(*loaded, bytes), FileReadResult::Ok);
    // The two comparisons catch different losses: a value that the writer leaves out gives equal
    // bytes both times, and shows only where Describe reports it.
    EXPECT_EQ(Describe(*loaded), Describe(*original));
    EXPECT_EQ(WriteToBytes(*loaded), bytes);
}

// With the diagram layer's label storer installed (it stores only its own
// labels), a label record made or read without that layer still stores itself.
TEST_F(ObjectBaseFileTest, LabelRecordIsStoredBesideAnInstalledLabelStorer) {
    ObjectBase* original = NewObjectBase();
    testob::FillRichObjectBase(original);
    const std::string expected = WriteToBytes(*original);
    ObjectBaseFileServices& files = GetObjectBaseFileServices();
    // Counts the calls that reach the installed storer; it has to stay 0, because the labels of
    // this model are records and not the diagram layer's own.
    int foreign = 0;
    files.storeGraphLabel = [&foreign](Object*, FILE*) { ++foreign; };
    const std::string bytes = WriteToBytes(*original);
    // The services object is reached by reference and outlives this test, while the lambda refers
    // to the local counter. It must be taken out before the test ends, or a later write could call
    // it with a dangling reference.
    files.storeGraphLabel = nullptr;
    EXPECT_EQ(foreign, 0);
    EXPECT_EQ(bytes, expected);
    ObjectBase* loaded = NewObjectBase();
    ASSERT_EQ(ReadFromBytes(*loaded, bytes), FileReadResult::Ok);
    EXPECT_EQ(Describe(*loaded), Describe(*original));
}

TEST_F(ObjectBaseFileTest, RichObjectBaseOfEveryFlavourComesBack) {
    // Flavour 1 turns on POET support and flavour 2 ObjectStore support, each with the slot flags
    // and settings that belong to it.
    for (int flavour : {1, 2}) {
        ObjectBase* original = NewObjectBase();
        testob::FillRichObjectBase(original);
        // The database modes exclude each other.
        original->SetSqlSupport(false);
        if (flavour == 1) {
            original->SetPoetSupport(true);
            // List positions start at 1, so this is the first slot of the class.
            auto* slot = static_cast<Slot*>(original->FindClass("Node")->GetSlotList().GetObject(1));
            slot->SetTransient(true);
            slot->SetOnDemand(true);
        } else {
            original->SetObjectStoreSupport(true);
            original->SetObjectStoreBlockFlag(true);
            original->SetObjectStoreSchemaFile("schema.os");
            original->SetBackPointerName("back_ptr");
            static_cast<Slot*>(original->FindClass("Node")->GetSlotList().GetObject(1))->SetIndexable(true);
        }
        const std::string bytes = WriteToBytes(*original);
        ObjectBase* loaded = NewObjectBase();
        ASSERT_EQ(ReadFromBytes(*loaded, bytes), FileReadResult::Ok) << flavour;
        EXPECT_EQ(Describe(*loaded), Describe(*original)) << flavour;
        EXPECT_EQ(WriteToBytes(*loaded), bytes) << flavour;
    }
}

// Looks at the links between nested classes directly, so a failure points at the broken link and
// not just at a difference between two long descriptions.
TEST_F(ObjectBaseFileTest, RichObjectBaseKeepsItsNestedClassesAndTheirNames) {
    ObjectBase* original = NewObjectBase();
    testob::FillRichObjectBase(original);
    ObjectBase* loaded = NewObjectBase();
    ASSERT_EQ(ReadFromBytes(*loaded, WriteToBytes(*original)), FileReadResult::Ok);

    ModelClass* deep = loaded->FindClass("Shape::Inner::Deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_TRUE(deep->IsNested());
    ASSERT_NE(deep->GetEnclosingSlot(), nullptr);
    // The slot and its nested class point at each other, and reading has to restore both
    // directions.
    EXPECT_EQ(deep->GetEnclosingSlot()->GetNestedClass(), deep);
    EXPECT_EQ(deep->GetEnclosingClass(), loaded->FindClass("Shape::Inner"));
    // A nested class has no header module of its own, even after a round trip.
    EXPECT_EQ(deep->GetHeaderModule(false), nullptr);
}

TEST_F(ObjectBaseFileTest, EmptyObjectBaseWritesZeroCountsAndEverySetting) {
    ObjectBase* base = NewObjectBase();
    const std::string bytes = WriteToBytes(*base);
    ASSERT_GE(bytes.size(), 14u);
    EXPECT_EQ(U16At(bytes, 0), 4713);   // kind tag
    EXPECT_EQ(U16At(bytes, 2), 49);     // format version
    EXPECT_EQ(U16At(bytes, 4), 0);      // modules
    EXPECT_EQ(U16At(bytes, 6), 0);      // classes
    EXPECT_EQ(U16At(bytes, 8), 0);      // inheritance links
    EXPECT_EQ(U16At(bytes, 10), 0);     // slots
    EXPECT_EQ(U16At(bytes, 12), 0);     // instances
    EXPECT_EQ(U16At(bytes, 14), 0);     // datatypes

    // The settings of a new object base, written by the test's own writer.
    fixture::Bytes expected;
    // Just the values taken from the object base are filled in; the others keep the fixture's
    // defaults. A new object base whose other settings differ from those defaults therefore fails
    // the comparison below.
    fixture::Settings settings;
    settings.makefile = base->GetMakefileName();
    settings.headerExtension = base->GetHeaderExtension();
    settings.sourceExtension = base->GetSourceExtension();
    settings.name = base->GetName();
    settings.headerPath = base->GetHeaderPath().GetStr();
    settings.sourcePath = base->GetSourcePath().GetStr();
    settings.classChangeTime = base->GetClassChangeTime();
    settings.schemaChangeTime = base->GetSchemaChangeTime();
    settings.reservedString = base->GetReservedString().GetStr();
    // The version and the kind tag are the same two numbers that were checked at offsets 2 and 0.
    fixture::WriteSettings(expected, settings, 49, 4713);
    // Eight 16-bit fields at offsets 0 to 14 take up the first 16 bytes, so the settings begin at
    // offset 16.
    const std::string body = bytes.substr(16);
    ASSERT_GE(body.size(), expected.Size());
    // Compares the leading part of the body only, as long as the expected settings; bytes after it
    // do not matter here.
    EXPECT_EQ(body.substr(0, expected.Size()), expected.Data());

    ObjectBase* loaded = NewObjectBase();
    ASSERT_EQ(ReadFromBytes(*loaded, bytes), FileReadResult::Ok);
    EXPECT_EQ(Describe(*loaded), Describe(*base));
}

TEST_F(ObjectBaseFileTest, KindTagFollowsThePersistenceFlavour) {
    struct Case {
        bool poet, objectStore;
        uint16_t tag;
    };
    // No database gives 4713, POET 4714 and ObjectStore 4716. There is no row with both, since the
    // modes exclude each other.
    for (const Case& c : {Case{false, false, 4713}, Case{true, false, 4714}, Case{false, true, 4716}}) {
        ObjectBase* base = NewObjectBase();
        base->SetPoetSupport(c.poet);
        base->SetObjectStoreSupport(c.objectStore);
        Slot* slot = AddSlot(AddClass(base, "A"), "x", SlotInteger);
        // Only the flavour's own flags are in the file.
        slot->SetTransient(c.poet);
        // In the plain case both flags stay false. A flag set under the wrong flavour would be
        // lost in the file, and the descriptions would then differ.
        slot->SetIndexable(c.objectStore);
        const std::string bytes = WriteToBytes(*base);
        EXPECT_EQ(U16At(bytes, 0), c.tag);
        ObjectBase* loaded = NewObjectBase();
        ASSERT_EQ(ReadFromBytes(*loaded, bytes), FileReadResult::Ok) << c.tag;
        EXPECT_EQ(loaded->HasPoetSupport(), c.poet);
        EXPECT_EQ(loaded->HasObjectStoreSupport(), c.objectStore);
        EXPECT_EQ(Describe(*loaded), Describe(*base)) << c.tag;
    }
}

TEST_F(ObjectBaseFileTest, EachInheritanceEdgeIsWrittenFromBothEnds) {
    ObjectBase* base = NewObjectBase();
    ModelClass* a = AddClass(base, "A");
    ModelClass* b = AddClass(base, "B");
    ModelClass* c = AddClass(base, "C");
    // The first class is the superclass: A ends up with two subclass links, while B and C get one
    // superclass link each.
    base->AddInheritance(a, b, false, AccessPublic, "", 0);
    base->AddInheritance(a, c, true, AccessPrivate, "T", 1);
    const std::string bytes = WriteToBytes(*base);

    ObjectBase* loaded = NewObjectBase();
    ASSERT_EQ(ReadFromBytes(*loaded, bytes), FileReadResult::Ok);
    ModelClass* la = loaded->FindClass("A");
    ModelClass* lc = loaded->FindClass("C");
    ASSERT_EQ(la->GetSubclassLinks().Count(), 2);
    ASSERT_EQ(lc->GetSuperclassLinks().Count(), 1);
    // The two edges differ in access, virtual flag and last number, so a reader that mixed them up
    // would show it in the checks on this link.
    auto* link = static_cast<InheritanceLink*>(lc->GetSuperclassLinks().GetObject(1));
    // A link names the class at its far end, so the link in C's superclass list leads to A.
    EXPECT_EQ(link->GetClass(), la);
    EXPECT_TRUE(link->IsVirtual());
    EXPECT_EQ(link->GetAccess(), AccessPrivate);
    EXPECT_EQ(link->GetSqlMode(), 1);
    // L counts edges; four records follow it.
    EXPECT_EQ(Describe(*loaded), Describe(*base));
}

TEST_F(ObjectBaseFileTest, LongInstanceNameIsStoredCutTo199) {
    ObjectBase* base = NewObjectBase();
    ModelClass* cls = AddClass(base, "A");
    // 250 letters go in and 199 must come back, without the write or the read failing.
    cls->AddInstance(new Instance(std::string(250, 'n').c_str()));
    ObjectBase* loaded = NewObjectBase();
    ASSERT_EQ(ReadFromBytes(*loaded, WriteToBytes(*base)), FileReadResult::Ok);
    auto* instance = static_cast<Instance*>(loaded->FindClass("A")->GetInstanceList().GetObject(1));
    EXPECT_EQ(std::string(instance->GetName().GetStr()), std::string(199, 'n'));
}

// Each module's elements in order; an instance's by its class, name and
// constructor arguments.
std::string ElementLists(ObjectBase& base) {
    // Builds one line for each module: its name, a colon, then kind and text for each element,
    // such as "m1: 4/A::x(1) 5/A::x(1)". Comparing two such texts checks the module, the order and
    // the instance of each element at once.
    std::string out;
    for (Module* module : base.GetModuleList().Items<Module>()) {
        out += std::string(module->GetName().GetStr()) + ":";
        for (ModuleElement* element : module->GetElements().Items<ModuleElement>()) {
            // Stays null for elements that are not about an instance; those are shown by their
            // list text instead.
            Instance* instance = nullptr;
            // The casts are static, so the kind is the only thing that guards them.
            if (element->GetKind() == ElementInstanceDeclaration)
                instance = static_cast<InstanceDeclarationElement*>(element)->GetInstance();
            else if (element->GetKind() == ElementInstanceDefinition)
                instance = static_cast<InstanceDefinitionElement*>(element)->GetInstance();
            out += " " + std::to_string(element->GetKind()) + "/";
            // Two instances can share class and name, so the constructor arguments are what tells
            // them apart; the tests give each instance different ones. The class is used without a
            // null check, so an instance must already belong to one.
            if (instance)
                out += std::string(instance->GetClass()->GetQualifiedName().GetStr()) + "::" +
                       instance->GetName().GetStr() + "(" + instance->GetConstructorParameters().GetStr() + ")";
            else
                out += element->GetListText().GetStr();
        }
        out += "\n";
    }
    return out;
}

TEST_F(ObjectBaseFileTest, RepeatedInstanceNamesKeepTheirModulesAndOrderOverSaveAndReopen) {
    ObjectBase* base = NewObjectBase();
    ModelClass* point = AddClass(base, "Point");
    ModelClass* circle = AddClass(base, "Circle");
    Slot* innerSlot = AddSlot(circle, "Inner", SlotNestedClass);
    auto* inner = new ModelClass(base, innerSlot);
    // The nested class is entered in the object base's class list as well as tied to its slot. The
    // links in both directions are set by hand, and the lookup below confirms that the qualified
    // name works before the test relies on it.
    base->GetClassList().Append(inner);
    innerSlot->SetNestedClass(inner);
    inner->SetEnclosingSlot(innerSlot);
    ASSERT_EQ(base->FindClass("Circle::Inner"), inner);
    Module* pattern = base->GetDefaultModule();
    auto* shapes = new Module(*pattern, StringI("shapes"));
    auto* shapesImpl = new Module(*pattern, StringI("shapes_impl"));
    auto* lines = new Module(*pattern, StringI("lines"));
    auto* linesImpl = new Module(*pattern, StringI("lines_impl"));
    // Names repeated over classes, in one class and in one module.
    struct Row {
        ModelClass* cls;
        const char* name;
        // The module that receives the declaration, and below it the one that receives the
        // definition; the two are moved separately.
        Module* declared;
        Module* defined;
    } rows[] = {
        {circle, "origin", shapes, shapesImpl}, {point, "origin", shapes, shapesImpl},
        {inner, "origin", lines, shapesImpl},   {circle, "origin", lines, linesImpl},
        {point, "unit", lines, linesImpl},      {inner, "unit", shapes, shapesImpl},
        {point, "alone", shapes, linesImpl},
    };
    // Kept in the order of the rows, so that one index serves for both.
    std::vector<Instance*> instances;
    for (const Row& row : rows) {
        auto* instance = new Instance(row.name);
        row.cls->AddInstance(instance);
        // The argument is the number of instances made before this one, "0" to "6" for the seven
        // rows, which gives each instance a mark of its own.
        instance->SetConstructorParameters(std::to_string(instances.size()).c_str());
        instances.push_back(instance);
    }
    // Declarations from the last, definitions from the first, a comment
    // after each.
    for (size_t i = instances.size(); i-- > 0;) {
        // The index runs from 6 down to 0, so the order in a module is not the order of the
        // classes. The module shapes gets alone, Inner's unit, Point's origin and Circle's origin,
        // from rows 6, 5, 1 and 0.
        instances[i]->MoveDeclaration(rows[i].declared);
        new CommentElement(rows[i].declared);
    }
    for (size_t i = 0; i < instances.size(); ++i) {
        instances[i]->MoveDefinition(rows[i].defined);
        // The comment elements between the instances show up a reader that restores the instances
        // in order but puts them all before or after the other elements.
        new CommentElement(rows[i].defined);
    }

    const std::string bytes = WriteToBytes(*base);
    ASSERT_FALSE(bytes.empty());
    ObjectBase* reopened = NewObjectBase();
    ASSERT_EQ(ReadFromBytes(*reopened, bytes), FileReadResult::Ok);
    EXPECT_EQ(ElementLists(*reopened), ElementLists(*base));
    EXPECT_EQ(Describe(*reopened), Describe(*base));
    EXPECT_EQ(WriteToBytes(*reopened), bytes);
}

// Instances whose names no plain or qualified element record tells apart:
// written, read back and written again, every element is in its place and
// the two files are the same.
struct InstancePlaceCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    // Fills the object base: classes, instances and the modules M and N.
    std::function<void(ObjectBase&, Module& m, Module& n)> fill;
};

// An instance of the class with the name, declared in M and defined in N
// after what they hold; its constructor arguments tell it apart.
Instance* AddPlacedInstance(ModelClass* cls, const std::string& name, Module& m, Module& n) {
    auto* instance = new Instance(name.c_str());
    cls->AddInstance(instance);
    // The counter runs on through all calls in the process, so no two instances made here share an
    // argument. The numbers depend on which tests ran before, so expected texts must not spell
    // them out.
    static int made = 0;
    instance->SetConstructorParameters(std::to_string(++made).c_str());
    instance->MoveDeclaration(&m);
    instance->MoveDefinition(&n);
    return instance;
}

const InstancePlaceCase kInstancePlaceCases[] = {
    {"OneNameTwiceInOneClassAndModule",
     [](ObjectBase& base, Module& m, Module& n) {
         ModelClass* point = AddClass(&base, "Point");
         // Class, name and module are all the same for these two; only their order in the module
         // separates them.
         AddPlacedInstance(point, "origin", m, n);
         AddPlacedInstance(point, "origin", m, n);
         AddPlacedInstance(point, "unit", m, n);
     }},
    {"NameReadingAsAnothersQualifiedName",
     [](ObjectBase& base, Module& m, Module& n) {
         ModelClass* c = AddClass(&base, "C");
         ModelClass* b = AddClass(&base, "B");
         ModelClass* a = AddClass(&base, "A");
         // The plain name of A's instance is "B::origin", which is also the qualified name of B's
         // instance, so the text alone fits both.
         AddPlacedInstance(a, "B::origin", m, n);
         AddPlacedInstance(b, "origin", m, n);
         AddPlacedInstance(c, "origin", m, n);
     }},
    {"NamesOfColonsOnly",
     [](ObjectBase& base, Module& m, Module& n) {
         ModelClass* x = AddClass(&base, "X");
         ModelClass* y = AddClass(&base, "Y");
         // These names consist of the separator itself: X's first one is qualified as "X::::" and
         // its second as "X::::::", so looking for "::" does not show where the class name ends.
         AddPlacedInstance(y, "::", m, n);
         AddPlacedInstance(x, "::", m, n);
         AddPlacedInstance(x, "::::", m, n);
     }},
    {"NameOver199Characters",
     [](ObjectBase& base, Module& m, Module& n) {
         AddPlacedInstance(AddClass(&base, "Long"), std::string(250, 'n'), m, n);
     }},
    {"TwoNamesDifferingAfterThe199th",
     [](ObjectBase& base, Module& m, Module& n) {
         ModelClass* cls = AddClass(&base, "Long");
         // Both names are 200 characters long and equal once cut to 199. The one ending in "b"
         // comes first, so sorting cannot bring back the order.
         AddPlacedInstance(cls, std::string(199, 'n') + "b", m, n);
         AddPlacedInstance(cls, std::string(199, 'n') + "a", m, n);
     }},
    {"RenameByReplaceOutOfOrder",
     [](ObjectBase& base, Module& m, Module& n) {
         ModelClass* cls = AddClass(&base, "Point");
         for (const char* name : {"alpha", "middle", "omega"}) AddPlacedInstance(cls, name, m, n);
         // The first instance becomes zeta but keeps its place before middle and omega, so the
         // module is no longer in the order of the names.
         base.ReplaceText("alpha", "zeta", true, false);
     }},
    {"PasteMakingNamesUniqueOutOfOrder",
     [](ObjectBase& base, Module& m, Module& n) {
         ModelClass* held = AddClass(&base, "Held");
         AddPlacedInstance(held, "x", m, n);
         AddPlacedInstance(held, "x0", m, n);
         // A class of the same instances pasted: they become x1 and x01.
         ObjectBase other;
         Module* pattern = other.GetDefaultModule();
         auto* otherM = new Module(*pattern, StringI("m"));
         auto* otherN = new Module(*pattern, StringI("n"));
         std::vector<ModelClass*> copied{AddClass(&other, "Pasted")};
         AddPlacedInstance(copied.front(), "x", *otherM, *otherN);
         AddPlacedInstance(copied.front(), "x0", *otherM, *otherN);
         TransferArchive written;
         // A failed assertion here leaves only this lambda; the test body then carries on with
         // whatever has been filled in so far.
         ASSERT_TRUE(WriteClassTransfer(&other, copied, written));
         std::unique_ptr<uint8_t[]> bytes(written.CopyToHeap());
         // The first four bytes hold the length of what follows them, low byte first. At a
         // position of 300 the rest is 296, or 0x128, stored as 28 01 00 00.
         const uint32_t rest = written.GetPosition() - 4;
         for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(rest >> (8 * i));
         TransferArchive pasted;
         ASSERT_TRUE(pasted.PasteFromBytes(bytes.get(), written.GetPosition()));
         ASSERT_TRUE(ReadClassTransfer(&base, nullptr, pasted));
         // Makes sure the paste really renamed the instances; without that the case would not test
         // what its name says.
         ASSERT_NE(base.FindInstance("x01"), nullptr);
     }},
};

// GoogleTest finds this function through the namespace of the type, so it must stay beside it.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const InstancePlaceCase& row, std::ostream* out) { *out << row.name; }

// The fixture already has its own base class, so the parameter comes in through WithParamInterface
// and not through TestWithParam.
class InstancePlaceTest : public testob::ObjectBaseTest, public ::testing::WithParamInterface<InstancePlaceCase> {};

TEST_P(InstancePlaceTest, ElementsKeepTheirPlacesAndTheSecondSaveWritesTheSameBytes) {
    ObjectBase* base = NewObjectBase();
    // Modules that hold their comment and include entries before the instances.
    Module* pattern = base->GetDefaultModule();
    auto* m = new Module(*pattern, StringI("m"));
    auto* n = new Module(*pattern, StringI("n"));
    GetParam().fill(*base, *m, *n);
    // Added after the case is filled, so the instances have other elements on both sides, and
    // appending them at the end while reading would be noticed.
    new CommentElement(m);
    new CommentElement(n);

    const std::string first = WriteToBytes(*base);
    ASSERT_FALSE(first.empty());
    ObjectBase* reopened = NewObjectBase();
    ASSERT_EQ(ReadFromBytes(*reopened, first), FileReadResult::Ok);
    EXPECT_EQ(ElementLists(*reopened), ElementLists(*base));
    EXPECT_EQ(Describe(*reopened), Describe(*base));
    EXPECT_EQ(WriteToBytes(*reopened), first);
}

INSTANTIATE_TEST_SUITE_P(Names, InstancePlaceTest, ::testing::ValuesIn(kInstancePlaceCases),
                         [](const ::testing::TestParamInfo<InstancePlaceCase>& info) { return info.param.name; });

// Element records of the writer from before position record names whose text
// has their form (the 200th character "#", digits after it): each reads as it
// was written, every element in its instance's module, and saved now the
// model comes back in place. A position record that would read as a
// qualified name written before is written so that it does not.
TEST_F(ObjectBaseFileTest, OlderRecordsInTheFormOfPositionRecordsNameTheirOwnInstances) {
    // The lengths matter: "B::" with 196 letters makes 199 characters, as do the 199 letters
    // below, so a "#" added to either is the 200th character.
    const std::string xs(196, 'x');
    const std::string ns(199, 'n');
    struct OlderInstance {
        // Counts from 1: class 1 is the first name in the file's class list.
        uint32_t cls;
        std::string name;     // as its instance record holds it
        std::string record;   // the text of its element records
        std::string module;   // of both its elements
    };
    struct OlderFile {
        const char* what;
        std::vector<std::string> classes;
        std::vector<OlderInstance> instances;
    };
    const OlderFile files[] = {
        // B's instance is not the first of its name: its class's name, "::"
        // and its name, 201 characters.
        {"qualified name",
         {"A", "B"},
         {{1, "B::" + xs, "B::" + xs, "m1"}, {1, xs + "#1", xs + "#1", "m1"}, {2, xs + "#1", "B::" + xs + "#1", "m2"}}},
        // A's instance was named by all its 201 characters; its instance record
        // cut the name.
        {"name cut by the instance record", {"Z", "A"}, {{1, ns, ns, "m1"}, {2, ns, ns + "#1", "m2"}}},
    };
    // Writes with the current writer, reads back and writes again. Its assertions leave only the
    // lambda, so the caller goes on after a failure; the text passed in says which file it was.
    const auto expectRoundTrip = [this](ObjectBase& base, const char* what) {
        const std::string first = WriteToBytes(base);
        ASSERT_FALSE(first.empty()) << what;
        ObjectBase* reopened = NewObjectBase();
        ASSERT_EQ(ReadFromBytes(*reopened, first), FileReadResult::Ok) << what;
        EXPECT_EQ(ElementLists(*reopened), ElementLists(base)) << what;
        EXPECT_EQ(WriteToBytes(*reopened), first) << what;
    };

    for (const OlderFile& older : files) {
        // The file is put together by the test's own writer, since the current writer would not
        // produce the older records.
        fixture::File file;
        std::string expected;
        for (const char* name : {"m1", "m2"}) {
            fixture::Module module;
            module.name = name;
            file.modules.push_back(module);
            fixture::ElementList list;
            list.moduleName = name;
            expected += std::string(name) + ":";
            for (size_t i = 0; i < older.instances.size(); ++i) {
                const OlderInstance& row = older.instances[i];
                if (row.module != name) continue;
                // Kinds 4 and 5 are the two instance elements, and both carry the same text.
                list.elements.push_back({4, row.record});
                list.elements.push_back({5, row.record});
                // The number in brackets is the row's place counted from 1, given to the instance
                // as its argument further down. In the first file the third record could also be
                // read as the first instance's 199-character name followed by "#1"; expecting (3)
                // in m2 rules that out.
                const std::string shown = older.classes[row.cls - 1] + "::" + row.name + "(" + std::to_string(i + 1) + ")";
                expected += " 4/" + shown + " 5/" + shown;
            }
            file.settings.elementLists.push_back(list);
            expected += "\n";
        }
        // The default module comes last with its three entries, although the loop above adds only
        // m1 and m2.
        expected += "Default Module: 6/@@Comment 6/@@DatatypeInclude 6/@@Includes\n";
        for (const std::string& name : older.classes) {
            fixture::Class cls;
            cls.name = name;
            file.classes.push_back(cls);
        }
        for (size_t i = 0; i < older.instances.size(); ++i) {
            fixture::Instance instance;
            instance.classIndex = older.instances[i].cls;
            instance.name = older.instances[i].name;
            instance.constructorParameters = std::to_string(i + 1);
            instance.declarationModule = instance.definitionModule = older.instances[i].module;
            file.instances.push_back(instance);
        }
        ObjectBase* base = NewObjectBase();
        ASSERT_EQ(ReadFromBytes(*base, fixture::WriteFile(file)), FileReadResult::Ok) << older.what;
        EXPECT_EQ(ElementLists(*base), expected) << older.what;
        // The model read from the older file must also survive the current writer, which picks its
        // own form for the element records.
        expectRoundTrip(*base, older.what);
    }

    // A's name twice in one module: the second's position record ends in
    // "#2", which would read as B's instance of the qualified name.
    ObjectBase* base = NewObjectBase();
    Module* pattern = base->GetDefaultModule();
    auto* m1 = new Module(*pattern, StringI("m1"));
    auto* m2 = new Module(*pattern, StringI("m2"));
    ModelClass* a = AddClass(base, "A");
    ModelClass* b = AddClass(base, "B");
    AddPlacedInstance(a, "B::" + xs, *m1, *m1);
    AddPlacedInstance(a, "B::" + xs, *m1, *m1);
    // Its qualified name has 3 + 196 + 2 = 201 characters, exactly the text that the second
    // instance above would get from its 199-character name and "#2".
    AddPlacedInstance(b, xs + "#2", *m2, *m2);
    new CommentElement(m1);
    expectRoundTrip(*base, "position record");
}

TEST_F(ObjectBaseFileTest, DiagramPositionsBeyondSixteenBitsAreClamped) {
    ObjectBase* base = NewObjectBase();
    ModelClass* cls = AddClass(base, "A");
    // The record belongs to no view, and the lookup after reading passes the same null to find it
    // again.
    cls->GetViewRecords().Append(new ClassViewRecord(nullptr, 70000, -70000));
    ObjectBase* loaded = NewObjectBase();
    ASSERT_EQ(ReadFromBytes(*loaded, WriteToBytes(*base)), FileReadResult::Ok);
    ClassViewRecord* record = loaded->FindClass("A")->FindViewRecord(nullptr);
    ASSERT_NE(record, nullptr);
    // Keeping just the low 16 bits would give 4464 and -4464, a wrong place that looks valid. The
    // lower limit is -32767, not -32768.
    EXPECT_EQ(record->GetX(), 32767);
    EXPECT_EQ(record->GetY(), -32767);
}

TEST_F(ObjectBaseFileTest, CountsBeyond32767AreRefusedBeforeWriting) {
    ObjectBase* base = NewObjectBase();
    ModelClass* cls = AddClass(base, "A");
    // Each slot enters itself in the class's list, so this makes 32768, one more than the count
    // can carry.
    for (int i = 0; i < 32768; ++i) new Slot(cls);
    String what;
    EXPECT_FALSE(CountsFitFile(*base, &what));
    EXPECT_EQ(what, "slots");
    FILE* file = std::tmpfile();
    EXPECT_FALSE(WriteObjectBaseFile(*base, file));
    // The stream is still at its start, so the refusal came before the first byte and leaves no
    // half-written file.
    EXPECT_EQ(std::ftell(file), 0L);
    std::fclose(file);

    // Deleting a slot takes it off the class's list, which leaves 32767. That count still fits, so
    // the limit itself is allowed.
    delete static_cast<Slot*>(cls->GetSlotList().GetObject(1));
    EXPECT_TRUE(CountsFitFile(*base));
}

TEST(ObjectBaseInputTest, PositionAndOverrunAreTheReadersWhateverTheStreamReadsAhead) {
    std::string bytes;
    // Number k lies at offset 4k, 120000 bytes in all, so after two reads the value is 1 and the
    // position 8.
    for (uint32_t i = 0; i < 30000; ++i) bytes.append(reinterpret_cast<const char*>(&i), 4);
    ObjectBaseInput input(bytes);
    FILE* stream = input.GetStream();
    ASSERT_NE(stream, nullptr);
    uint32_t value = 0;
    LoadLong(stream, value);
    LoadLong(stream, value);
    EXPECT_EQ(value, 1u);
    // The position counts what the reader has taken, not what the stream has already fetched into
    // its buffer.
    EXPECT_EQ(input.GetPosition(), 8u);
    EXPECT_EQ(input.GetRemaining(), bytes.size() - 8);
    // The same figure can be had from the stream alone, for code that is handed no input object.
    EXPECT_EQ(RemainingBytes(stream), static_cast<int64_t>(bytes.size() - 8));
    // Reading up to the last byte is no overrun; one byte more is.
    std::string rest(bytes.size() - 8, '\0');
    EXPECT_EQ(LoadBytes(stream, rest.data(), rest.size()), rest.size());
    EXPECT_EQ(rest, bytes.substr(8));
    EXPECT_EQ(input.GetRemaining(), 0u);
    EXPECT_FALSE(input.IsOverrun());
    LoadLong(stream, value);
    // The value held 1 before, so a read past the end sets it to 0 and does not leave the old
    // number standing.
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(input.IsOverrun());

    // A string count beyond the data sends the reader to the end: damage.
    ObjectBaseInput damaged(std::string("\x10\x00\x00\x00" "abc", 7));
    // The count above is 0x10, or 16, with only three bytes behind it. The length 7 is given
    // because the zeros would otherwise end the text early, and the literal is split because "abc"
    // would be taken as further hex digits of the last escape.
    StringI text;
    LoadStringI(damaged.GetStream(), text);
    // The three bytes that were there are not handed over as a partial string.
    EXPECT_STREQ(text.GetStr(), "");
    EXPECT_TRUE(damaged.IsOverrun());
}

}  // namespace
