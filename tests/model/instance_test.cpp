/*
 * Takes instances of a class through paste, file records, text replacement and deletion, and
 * checks their names, modules and change times. There are two stored forms: the transfer archive,
 * which names modules by text and can be read into another object base, and the file record, whose
 * reading depends on the format version. In both cases the instance gets its class before it is
 * read. The last test does the same for a container class record whose include module may be
 * unknown.
 */
#include "model/instance.h"

#include <cstdio>

#include "foundation/transfer_archive.h"
#include "model/container_class.h"
#include "model/file_version.h"
#include "tests/model/model_elements_fixture.h"

namespace testmodel {
namespace {

using InstanceTest = ModelElementsTest;

TEST_F(InstanceTest, PastedInstancesGetTheNextFreeName) {
    ModelClass* point = NewClass("Point");
    ModelClass* other = NewClass("Other");
    point->AddInstance(new Instance("x"));
    // x1 belongs to an instance of another class. With x and x1 both taken, the first paste
    // becomes x2 and the second x3.
    other->AddInstance(new Instance("x1"));
    auto* source = new Instance("x");
    source->SetComment("origin");
    source->SetConstructorParameters("0, 0");
    point->AddInstance(source);

    TransferArchive archive;
    archive.BeginWrite();
    source->WriteTransfer(archive);
    // Written twice so that the payload holds two records in a row; the loop below reads one per
    // paste, and the second read is right only if the first stopped at its end.
    source->WriteTransfer(archive);
    TransferArchive payload;
    ASSERT_TRUE(Reopen(archive, payload));
    for (const char* expected : {"x2", "x3"}) {
        auto* pasted = new Instance();
        pasted->SetClass(point);
        pasted->ReadTransfer(payload);
        point->AddInstance(pasted);
        EXPECT_STREQ(pasted->GetName().GetStr(), expected);
        EXPECT_STREQ(pasted->GetComment().GetStr(), "origin");
        EXPECT_STREQ(pasted->GetConstructorParameters().GetStr(), "0, 0");
    }
    EXPECT_TRUE(payload.IsOk());
}

TEST_F(InstanceTest, TransferNamesEachModuleOrNone) {
    ModelClass* cls = NewClass("C");
    Module* source = new Module(base.get(), StringI("C source"));
    auto* defined = new Instance("a");
    auto* declared = new Instance("b");
    cls->AddInstance(defined);
    cls->AddInstance(declared);
    // Each instance has just one of its two modules set, so a swap of the two names in the archive
    // would show.
    defined->SetDefinitionModule(source);
    declared->SetDeclarationModule(source);
    for (Instance* instance : {defined, declared}) {
        TransferArchive archive;
        archive.BeginWrite();
        instance->WriteTransfer(archive);
        TransferArchive payload;
        ASSERT_TRUE(Reopen(archive, payload));
        EXPECT_EQ(payload.GetLong(), Instance::TransferVersion);
        StringI text;
        // These texts, the stamp and one more text are read only to get to the module names behind
        // them. A new field in WriteTransfer before the names has to be added here as well.
        for (int i = 0; i < 3; ++i) payload.ReadStringI(text);
        ElementStamp stamp;
        stamp.ReadFromArchive(payload);
        payload.ReadStringI(text);
        StringI declaration, definition;
        payload.ReadStringI(declaration);
        payload.ReadStringI(definition);
        // A module that is not set is written as an empty string rather than left out, which keeps
        // the fields after it in place.
        EXPECT_STREQ(declaration.GetStr(), instance == declared ? "C source" : "");
        EXPECT_STREQ(definition.GetStr(), instance == defined ? "C source" : "");
    }

    // A pasted instance makes the modules it names as library modules.
    TransferArchive archive;
    archive.BeginWrite();
    defined->WriteTransfer(archive);
    ObjectBase other;
    auto* target = new ModelClass(&other);
    target->SetName("T");
    other.GetClassList().Append(target);
    auto* pasted = new Instance();
    // The class is the pasted instance's only tie to the second object base, so the module is made
    // there and not in the fixture's base.
    pasted->SetClass(target);
    TransferArchive payload;
    ASSERT_TRUE(Reopen(archive, payload));
    pasted->ReadTransfer(payload);
    target->AddInstance(pasted);
    Module* made = other.FindModule("C source");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetLibraryFlag());
    EXPECT_EQ(pasted->GetDefinitionModule(), made);
    // The empty declaration name stays without a module; none is made for it.
    EXPECT_EQ(pasted->GetDeclarationModule(), nullptr);
}

TEST_F(InstanceTest, RecordOfVersion35PlacesItsElementsFromTheClass) {
    ModelClass* outer = NewClass("Outer");
    ModelClass* inner = NewNestedClass(outer, "Inner");
    // Inner must start without a source module, or the later check could not tell that reading the
    // record provided it.
    ASSERT_EQ(inner->GetSourceModule(false), nullptr);
    FILE* file = std::tmpfile();
    // The fields are stored by hand in the order in which Read takes them for version 35. A change
    // to that order in Read breaks old records, and this test with them.
    StoreStringI(file, StringI("comment"));
    StoreStringI(file, StringI("AB"));
    StoreLong(file, 1);
    StoreStringI(file, StringI("G"));
    StoreStringI(file, StringI("AB"));
    StoreLong(file, 2);
    StoreStringI(file, StringI("1, 2"));
    StoreStringI(file, StringI("<int>"));
    // Not part of the record. Finding it as the next string after Read proves that exactly the
    // record was consumed.
    StoreStringI(file, StringI("after"));
    std::rewind(file);
    auto* instance = new Instance("i");
    inner->AddInstance(instance);
    {
        instance->Read(file, FileFormat{35, FileKindPlain});
    }
    // For a nested class the header is the one of the class around it. The source module that
    // Inner gains is likewise Outer's own.
    EXPECT_EQ(instance->GetDeclarationModule(), outer->GetHeaderModule(false));
    ASSERT_NE(inner->GetSourceModule(false), nullptr);
    EXPECT_EQ(instance->GetDefinitionModule(), inner->GetSourceModule(false));
    EXPECT_EQ(inner->GetSourceModule(false), outer->GetSourceModule(false));
    EXPECT_STREQ(instance->GetConstructorParameters().GetStr(), "1, 2");
    EXPECT_STREQ(instance->GetTemplateParameters().GetStr(), "<int>");
    StringI next;
    LoadStringI(file, next);
    EXPECT_STREQ(next.GetStr(), "after");
    std::fclose(file);
}

TEST_F(InstanceTest, RecordRoundTrip) {
    ModelClass* cls = NewClass("C");
    auto* instance = new Instance("it");
    cls->AddInstance(instance);
    instance->SetComment("c");
    instance->SetTemplateParameters("<T>");
    // Only the declaration module is set, so the round trip also covers a null definition module.
    instance->SetDeclarationModule(cls->GetHeaderModule(false));
    FILE* file = std::tmpfile();
    instance->Write(file);
    std::rewind(file);
    auto* copy = new Instance("copy");
    cls->AddInstance(copy);
    copy->Read(file, FileFormat{});
    EXPECT_STREQ(copy->GetComment().GetStr(), "c");
    EXPECT_STREQ(copy->GetTemplateParameters().GetStr(), "<T>");
    EXPECT_EQ(copy->GetDeclarationModule(), cls->GetHeaderModule(false));
    EXPECT_EQ(copy->GetDefinitionModule(), nullptr);
    std::fclose(file);
}

TEST_F(InstanceTest, DeletingAnInstanceRedrawsItsClass) {
    ModelClass* cls = NewClass("C");
    auto* instance = new Instance("it");
    cls->AddInstance(instance);
    base->AddWindow(new RecordingWindow(log, "graph", WindowInheritance));
    // Cleared after the set-up, so that the count below covers the deletion alone.
    log.calls.clear();
    // The destructor takes the instance out of its class's list, and the graph window is refreshed
    // once.
    delete instance;
    EXPECT_EQ(cls->GetInstanceList().GetCount(), 0);
    EXPECT_EQ(log.Count("graph:Refresh0"), 1u);
}

TEST_F(InstanceTest, ReplaceTouchesOncePerChangedText) {
    ModelClass* cls = NewClass("C");
    auto* instance = new Instance("oldOne");
    cls->AddInstance(instance);
    instance->SetDefinitionModule(cls->GetSourceModule(true));
    instance->SetComment("old");
    instance->SetTemplateParameters("old");
    // Moves the clock on, so that a change time equal to now can only come from the replacement.
    Tick();
    instance->ReplaceText("old", "new", false, false);
    EXPECT_STREQ(instance->GetName().GetStr(), "newOne");
    EXPECT_STREQ(instance->GetComment().GetStr(), "new");
    // Template parameters are not among the texts replaced, although "old" occurs in them.
    EXPECT_STREQ(instance->GetTemplateParameters().GetStr(), "old");
    EXPECT_EQ(instance->GetChangeTime(), now);
    // The change reaches the module that holds the definition, not just the instance.
    EXPECT_EQ(cls->GetSourceModule(false)->GetChangeTime(), now);
}

TEST_F(InstanceTest, ContainerClassWithAnUnknownIncludeModuleKeepsItsFlag) {
    Module* lists = new Module(base.get(), StringI("lists"));
    ContainerClass known(base.get(), "v", "Vector", true, true, lists);
    FILE* file = std::tmpfile();
    known.Write(file);
    std::rewind(file);
    // Made with empty names and no template flag, so the values checked below must come from the
    // record.
    ContainerClass same(base.get(), "", "", false);
    same.Read(file);
    EXPECT_EQ(same.GetIncludeModule(), lists);
    EXPECT_TRUE(same.IsTemplate());
    EXPECT_STREQ(same.GetCardinalityName().GetStr(), "v");

    std::rewind(file);
    ObjectBase other;
    ContainerClass elsewhere(&other, "", "", false);
    elsewhere.Read(file);
    // The second base has no module "lists". The pointer stays null, yet HasIncludeModule is still
    // true, so that answer must not be taken as leave to use the pointer.
    EXPECT_EQ(elsewhere.GetIncludeModule(), nullptr);
    EXPECT_TRUE(elsewhere.HasIncludeModule());
    EXPECT_STREQ(elsewhere.GetContainerClassName().GetStr(), "Vector");
    std::fclose(file);
}

}  // namespace
}  // namespace testmodel
