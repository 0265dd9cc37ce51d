/*
 * Exercises a Datatype through its life in an ObjectBase: which module it belongs to, how it is
 * found by name, how it is saved, read back and copied, and how texts in it are searched and
 * replaced. Global datatypes are appended to the base's list, while local ones come into being
 * with a slot. The tests share the fixture's base, application, clock and call log, and
 * RecordingFind stands in for the search run. The last test applies the same search to container
 * classes and instances.
 */
#include "model/datatype.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "foundation/transfer_archive.h"
#include "model/container_class.h"
#include "model/file_version.h"
#include "model/find_session.h"
#include "model/find_visit.h"
#include "model/instance.h"
#include "services/text_loader.h"
#include "tests/model/model_elements_fixture.h"

namespace testmodel {

// A find run that records what it was shown and replaces every "Old" by
// "New" when asked to.
class RecordingFind : public FindSession {
public:
    // The label is recorded before anything else, so a visit that stops the run still counts. One
    // call replaces just the first "Old" in the text, and true is returned only if the text was
    // changed; a text that may not be replaced is still recorded.
    bool SearchText(StringI& text, const String& label, bool replaceAllowed) override {
        labels.push_back(label.GetStr());
        if (stopAt && labels.size() == stopAt) stopped = true;
        if (!replace || !replaceAllowed) return false;
        std::string s = text.GetStr();
        size_t at = s.find("Old");
        if (at == std::string::npos) return false;
        s.replace(at, 3, "New");
        text = s.c_str();
        return true;
    }
    // insert() reports whether the element was new; negated, the result is true for an element
    // that was already visited.
    bool MarkSearched(const void* element) override { return !searched.insert(element).second; }
    bool IsStopped() const override { return stopped; }
    bool IsFindOnly() const override { return findOnly; }
    Window* GetParent() const override { return nullptr; }

    std::vector<std::string> labels;
    std::set<const void*> searched;
    bool replace = false;
    bool stopped = false;
    bool findOnly = false;
    // Number of the label at which the run stops, counted from 1. With 0 it runs to the end.
    size_t stopAt = 0;
};

namespace {

using DatatypeTest = ModelElementsTest;

// The constructor without a module argument makes a global datatype, which ends up in "Global
// types". Passing nullptr as the module, as other tests do, leaves it without one.
Datatype* NewGlobal(ObjectBase* base, const char* name) {
    auto* datatype = new Datatype(base);
    datatype->SetName(name);
    base->GetDatatypeList().Append(datatype);
    return datatype;
}

TEST_F(DatatypeTest, GlobalDatatypesLandInGlobalTypes) {
    ASSERT_EQ(base->FindModule("Global types"), nullptr);
    Datatype* count = NewGlobal(base.get(), "Count");
    Module* globalTypes = base->FindModule("Global types");
    ASSERT_NE(globalTypes, nullptr);
    EXPECT_EQ(count->GetModule(), globalTypes);
    EXPECT_TRUE(count->IsTypedef());
    EXPECT_FALSE(count->IsLocal());

    // One made without module moves there when its module is asked for.
    auto* loose = new Datatype(base.get(), nullptr);
    base->GetDatatypeList().Append(loose);
    // GetModuleElement() shows the stored reference and must be asked first, because GetModule()
    // itself puts a global datatype without a module into "Global types".
    EXPECT_EQ(loose->GetModuleElement().GetModule(), nullptr);
    EXPECT_EQ(loose->GetModule(), globalTypes);

    ModelClass* cls = NewClass("C");
    Slot* slot = NewSlot(cls, SlotDatatype, "T");
    // A local datatype has no module of its own, and asking for it does not assign one.
    EXPECT_EQ(slot->GetLocalDatatype()->GetModule(), nullptr);
    EXPECT_EQ(base->FindModule("Global types"), globalTypes);
}

TEST_F(DatatypeTest, LocalAndGlobalLookup) {
    ModelClass* outer = NewClass("A");
    ModelClass* inner = NewNestedClass(outer, "B");
    Slot* slot = NewSlot(inner, SlotDatatype, "T");
    Datatype* global = NewGlobal(base.get(), "A::B::T");
    // Both datatypes answer to this name and the local one wins. The global one is found only
    // after slot T and the nested class B are gone, as the last check shows.
    EXPECT_EQ(FindDatatypeInBase(base.get(), "A::B::T"), slot->GetLocalDatatype());
    EXPECT_EQ(FindDatatypeInBase(base.get(), "A::B::U"), nullptr);
    delete slot;
    outer->DeleteSlot(inner->GetEnclosingSlot());
    EXPECT_EQ(FindDatatypeInBase(base.get(), "A::B::T"), global);
}

TEST_F(DatatypeTest, TransferWritesTheBareNameAndMakesMissingModules) {
    Datatype* source = NewGlobal(base.get(), "Outer::Colour");
    source->SetKind(DatatypeEnumeration);
    for (const char* name : {"red", "green", "blue"}) source->AppendElement(name);
    Module* own = new Module(base.get(), StringI("Palette"));
    source->SetModule(own);
    TransferArchive archive;
    archive.BeginWrite();
    source->WriteToArchive(archive);

    ObjectBase other;
    auto* copy = new Datatype(&other, nullptr);
    other.GetDatatypeList().Append(copy);
    // The other base has no module "Palette". Reading the payload therefore has to create it, as a
    // header, instead of leaving the datatype without a module.
    TransferArchive payload;
    ASSERT_TRUE(Reopen(archive, payload));
    copy->ReadFromArchive(payload);
    EXPECT_TRUE(payload.IsOk());
    // Only the part after the last "::" travels: "Outer::Colour" arrives as "Colour".
    EXPECT_STREQ(copy->GetName().GetStr(), "Colour");
    EXPECT_TRUE(copy->IsEnumeration());
    ASSERT_EQ(copy->GetElements().GetCount(), 3);
    EXPECT_STREQ(static_cast<EnumerationElement*>(copy->GetElements().GetObject(3))->GetName().GetStr(), "blue");
    Module* made = other.FindModule("Palette");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsHeader());
    EXPECT_EQ(copy->GetModule(), made);
}

TEST_F(DatatypeTest, CopyKeepsAnEnumerationWithItsElementsInOrder) {
    Datatype* source = NewGlobal(base.get(), "Colour");
    source->SetKind(DatatypeEnumeration);
    source->SetComment("hues");
    for (const char* name : {"red", "green", "blue"}) source->AppendElement(name);
    source->SetCreator("XY");
    ObjectBase other;
    auto* copy = new Datatype(&other, nullptr);
    other.GetDatatypeList().Append(copy);
    copy->CopyFrom(*source);
    EXPECT_TRUE(copy->IsEnumeration());
    EXPECT_STREQ(copy->GetComment().GetStr(), "hues");
    EXPECT_STREQ(copy->GetCreator().GetStr(), "XY");
    // Joining the names checks number and order in one comparison.
    std::string names;
    for (EnumerationElement* element : copy->GetElements().Items<EnumerationElement>())
        names += std::string(element->GetName().GetStr()) + ",";
    EXPECT_EQ(names, "red,green,blue,");
    // "Global types" of the other base is not the source's module by name
    // unless it exists there.
    EXPECT_EQ(copy->GetModuleElement().GetModule(), nullptr);
}

TEST_F(DatatypeTest, RecordFieldsFollowTheirVersions) {
    // The versions lie on both sides of each change in the record: the stamp is there from 3 on,
    // the library flag from 11 and the module name from 36.
    struct Case {
        int32_t version;
        bool library, stamp, module;
    } cases[] = {{2, false, false, false}, {3, false, true, false}, {10, false, true, false},
                 {11, true, true, false},  {35, true, true, false}, {36, true, true, true}};
    // The record holds only the module's name, so a module called "Types" must exist in the base
    // for the reference to be resolved.
    Module* module = new Module(base.get(), StringI("Types"));
    for (const Case& c : cases) {
        FILE* file = std::tmpfile();
        StoreStringI(file, StringI("Size"));
        if (c.library) StoreBool(file, 1);
        StoreShort(file, DatatypeEnumeration);
        StoreStringI(file, StringI("def"));
        StoreStringI(file, StringI("comment"));
        StoreShort(file, 2);
        StoreStringI(file, StringI("small"));
        StoreStringI(file, StringI("large"));
        // The stamp's five fields in file order: creator, creation time, owner group, last
        // changer, change time.
        if (c.stamp) {
            StoreStringI(file, StringI("AB"));
            StoreLong(file, 5);
            StoreStringI(file, StringI("Grp"));
            StoreStringI(file, StringI("CD"));
            StoreLong(file, 6);
        }
        if (c.module) StoreStringI(file, StringI("Types"));
        // A marker behind the record. If Read() took a field too many or too few for the version,
        // the string loaded next would not be "after".
        StoreStringI(file, StringI("after"));
        std::rewind(file);
        auto* datatype = new Datatype(base.get(), nullptr);
        {
            datatype->Read(file, FileFormat{c.version, FileKindPlain});
        }
        EXPECT_EQ(datatype->IsLibraryType(), c.library) << c.version;
        EXPECT_TRUE(datatype->IsEnumeration()) << c.version;
        EXPECT_EQ(datatype->GetElements().GetCount(), 2) << c.version;
        EXPECT_EQ(datatype->GetCreator() == "AB", c.stamp) << c.version;
        EXPECT_EQ(datatype->GetModuleElement().GetModule(), c.module ? module : nullptr) << c.version;
        StringI next;
        LoadStringI(file, next);
        EXPECT_STREQ(next.GetStr(), "after") << c.version;
        // This datatype was never appended to the base's list, so the test deletes it itself.
        delete datatype;
        std::fclose(file);
    }
}

TEST_F(DatatypeTest, RecordRoundTrip) {
    Datatype* source = NewGlobal(base.get(), "Flags");
    source->SetLibraryType(true);
    source->SetDefinition("unsigned long");
    source->AppendElement("ignored for a typedef");
    FILE* file = std::tmpfile();
    source->Write(file);
    std::rewind(file);
    auto* copy = new Datatype(base.get(), nullptr);
    // A default FileFormat has to match what Write() puts out, including the library flag and the
    // module name that old versions lack.
    copy->Read(file, FileFormat{});
    EXPECT_STREQ(copy->GetName().GetStr(), "Flags");
    EXPECT_TRUE(copy->IsLibraryType());
    EXPECT_TRUE(copy->IsTypedef());
    EXPECT_STREQ(copy->GetDefinition().GetStr(), "unsigned long");
    // Elements are stored whatever the kind is: the typedef keeps the one it was given, though it
    // has no use for it.
    EXPECT_EQ(copy->GetElements().GetCount(), 1);
    EXPECT_EQ(copy->GetModuleElement().GetModule(), source->GetModule());
    delete copy;
    std::fclose(file);
}

TEST_F(DatatypeTest, ReplacingATextMarksTheModuleChanged) {
    Datatype* datatype = NewGlobal(base.get(), "FooList");
    Module* module = datatype->GetModule();
    // Moves the clock past the module's change time, so that a new stamp can be told from the old
    // one. Clearing the log drops the calls made while the datatype was set up.
    Tick();
    log.calls.clear();
    // "Bar" does not occur in "FooList", so neither the module's time nor the browser may be
    // touched.
    datatype->ReplaceText("Bar", "Baz", false, false);
    EXPECT_LT(module->GetChangeTime(), now);
    EXPECT_EQ(log.Count("browser:UpdateDatatype"), 0u);
    datatype->ReplaceText("Foo", "Bar", false, false);
    EXPECT_STREQ(datatype->GetName().GetStr(), "BarList");
    EXPECT_EQ(module->GetChangeTime(), now);
    EXPECT_EQ(log.Count("browser:UpdateDatatype"), 1u);
}

TEST_F(DatatypeTest, FindVisitsEachDatatypeOnceWithItsLabels) {
    Datatype* datatype = NewGlobal(base.get(), "OldSize");
    datatype->SetComment("c");
    datatype->SetKind(DatatypeEnumeration);
    datatype->AppendElement("OldSmall");
    RecordingFind find;
    find.replace = true;
    EXPECT_TRUE(datatype->FindText(find));
    ASSERT_EQ(find.labels.size(), 4u);
    // The labels keep the name the datatype had when the visit began: they still say "OldSize"
    // although the name is replaced by "NewSize" during the same visit.
    const std::string context = std::string(LoadResText(2055).GetStr()) + "OldSize: ";
    EXPECT_EQ(find.labels[0], "Datatype OldSize: Name");
    EXPECT_EQ(find.labels[1], context);
    EXPECT_EQ(find.labels[3], context + LoadResText(2059).GetStr());
    EXPECT_STREQ(datatype->GetName().GetStr(), "NewSize");
    EXPECT_STREQ(static_cast<EnumerationElement*>(datatype->GetElements().GetObject(1))->GetName().GetStr(),
                 "NewSmall");
    // MarkSearched() now reports the datatype as visited, so no label is added. The result is
    // still true, which lets the search go on.
    EXPECT_TRUE(datatype->FindText(find));
    EXPECT_EQ(find.labels.size(), 4u);
}

TEST_F(DatatypeTest, StoppingAFindOnlySearchOpensTheDialog) {
    int opened = 0;
    GetModelDialogMakers().editDatatype = [&](Window*, Datatype*) -> ObjectBaseWindow* {
        ++opened;
        return new RecordingWindow(log, "edit", WindowDialog);
    };
    Datatype* global = NewGlobal(base.get(), "Size");
    RecordingFind find;
    find.findOnly = true;
    // The run stops at the first label, the name. FindText() then returns false, and because the
    // run only searches, it opens the dialog of the element where it stopped.
    find.stopAt = 1;
    EXPECT_FALSE(global->FindText(find));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(find.labels.size(), 1u);
    EXPECT_EQ(log.Count("edit:Show"), 1u);

    int slotDialogs = 0;
    GetModelDialogMakers().editSlot = [&](Window*, Slot*) -> ObjectBaseWindow* {
        ++slotDialogs;
        return new RecordingWindow(log, "slot", WindowDialog);
    };
    ModelClass* cls = NewClass("C");
    Slot* slot = NewSlot(cls, SlotDatatype, "T");
    RecordingFind local;
    local.findOnly = true;
    local.stopAt = 1;
    // A local datatype is edited through its slot, so the slot dialog opens and the counter for
    // datatype dialogs stays at 1.
    EXPECT_FALSE(slot->GetLocalDatatype()->FindText(local));
    EXPECT_EQ(slotDialogs, 1);
    EXPECT_EQ(opened, 1);
}

TEST_F(DatatypeTest, ContainerClassesAndInstancesHaveTheirOwnVisits) {
    ContainerClass container(base.get(), "Old", "OldList", true);
    RecordingFind find;
    find.replace = true;
    EXPECT_TRUE(FindTextInContainerClass(container, find));
    // The second label still says "Old" although the first text was already replaced.
    EXPECT_EQ(find.labels, (std::vector<std::string>{"Container class Old: Name", "Container class Old: class name"}));
    EXPECT_STREQ(container.GetCardinalityName().GetStr(), "New");
    EXPECT_STREQ(container.GetContainerClassName().GetStr(), "NewList");

    // Both groups have level 1. The user is no supervisor, and an equal level gives no right to
    // elements of another group, so an instance owned by "Other" is closed to him.
    app.GetGroupList().Append(new UserGroup("Dev", 1));
    app.GetGroupList().Append(new UserGroup("Other", 1));
    User user("dev", "DV", false);
    user.SetGroupName("Dev");
    app.LogIn(user);
    ModelClass* cls = NewClass("Point");
    auto* instance = new Instance("OldOrigin");
    cls->AddInstance(instance);
    instance->SetOwnerGroupName("Other");
    RecordingFind second;
    second.replace = true;
    EXPECT_TRUE(instance->FindText(second));
    // The missing right only blocks replacing: all three texts are still shown to the search,
    // under the name of the instance's class.
    ASSERT_EQ(second.labels.size(), 3u);
    EXPECT_EQ(second.labels[2], "Instance Point: Template parameters");
    // Without the right nothing is replaced.
    EXPECT_STREQ(instance->GetName().GetStr(), "OldOrigin");
}

}  // namespace
}  // namespace testmodel
