// The object base in its layers: lists, name hashes, lookups, list fillers,
// the default and "Global types" modules, rename propagation, window
// notifications and destruction.
#include "model/object_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/class_types.h"
#include "model/container_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/name_hash.h"
#include "platform/tools/direntry.h"
#include "services/text_loader.h"
#include "tests/model/object_base_fixture.h"

namespace {

using testmodel::ObjectBaseFixture;
using testmodel::RecordingWindow;
using testmodel::WindowLog;

// Stand-ins for elements the root only keeps pointers to.
ModelClass* FakeClass(Object* o) { return reinterpret_cast<ModelClass*>(o); }
// The result serves only as an identity to compare. It points at an int, so it must not be
// dereferenced as a View.
View* FakeView(int& i) { return reinterpret_cast<View*>(&i); }

// A list control that records its entries.
struct FakeList {
    // The three vectors run in parallel: each insert appends to all of them, so one index
    // describes one entry.
    std::vector<std::string> texts;
    std::vector<void*> objects;
    std::vector<int32_t> data;
    // Counts the calls of Clear and is not reset by it, so a test can tell that a filler emptied
    // the list exactly once.
    int clears = 0;
    void Clear() {
        ++clears;
        texts.clear();
        objects.clear();
        data.clear();
    }
    // The third argument is ignored, and the data value is padded with 0 to keep the vectors the
    // same length.
    void InsertObject(const String& text, void* object, uint16_t) {
        texts.push_back(text.GetStr());
        objects.push_back(object);
        data.push_back(0);
    }
    // An entry without an object gets a null pointer in its place, for the same reason.
    void InsertEntry(const String& text, int32_t d) {
        texts.push_back(text.GetStr());
        objects.push_back(nullptr);
        data.push_back(d);
    }
    // Redrawing means nothing for a recorded list, so this call and the next leave no trace.
    void ChangeUpdateMode(bool) {}
    void Invalidate() {}
};

// Gives one number per element in module order. Elements of another kind become -1 instead of
// being skipped, so an unexpected one breaks the comparison; the cast is made only after the kind
// has been checked.
std::vector<int32_t> MetaCommandsOf(Module* module) {
    std::vector<int32_t> commands;
    for (ModuleElement* e : module->GetElements().Items<ModuleElement>()) {
        commands.push_back(e->GetKind() == ElementMetaCommand ? static_cast<MetaCommandElement*>(e)->GetCommand() : -1);
    }
    return commands;
}

class ObjectBaseTest : public ObjectBaseFixture {};

TEST_F(ObjectBaseTest, NewObjectBaseHasItsBuiltInListsAndIsUnmodified) {
    ObjectBase base;
    // This must stop the test on failure, since the next line casts the entry at position 1.
    // Positions in these lists count from 1.
    ASSERT_EQ(base.GetContainerClassList().GetCount(), 1);
    auto* c = static_cast<ContainerClass*>(base.GetContainerClassList().GetObject(1));
    EXPECT_STREQ(c->GetCardinalityName().GetStr(), "m");
    EXPECT_STREQ(c->GetContainerClassName().GetStr(), "ZubList");
    EXPECT_TRUE(c->IsTemplate());
    EXPECT_FALSE(c->HasIncludeModule());

    ASSERT_GE(base.GetClassTypeList().GetCount(), 3);
    EXPECT_STREQ(base.GetDefaultClassType()->GetName().GetStr(), "class");
    EXPECT_TRUE(base.FindClassType("union"));
    EXPECT_FALSE(base.FindClassType("Union"));

    EXPECT_EQ(base.GetModuleList().GetCount(), 0);
    EXPECT_EQ(base.GetClassList().GetCount(), 0);
    EXPECT_FALSE(base.IsModified());
    EXPECT_FALSE(base.IsBeingDestroyed());
    EXPECT_FALSE(base.IsImporting());
    // The initial name comes from the text resources, so the test loads the same entry instead of
    // repeating its wording.
    EXPECT_STREQ(base.GetName(), LoadResText(1132).GetStr());
    EXPECT_EQ(ObjectBaseRoot::GetFileMarkerValue(), 1);
    EXPECT_EQ(String(base.GetDirectory().GetStr()), DirEntry::GetCWD().GetFull());
}

TEST_F(ObjectBaseTest, ModuleLookupIsExactAndCaseSensitive) {
    ObjectBase base;
    // The constructor itself enters the module into the object base, which is why no separate call
    // adds it before the lookups.
    Module* foo = new Module(&base, StringI("foo"));
    Module* bar = new Module(&base, StringI("Bar"));
    EXPECT_EQ(base.FindModule("foo"), foo);
    EXPECT_EQ(base.FindModule("Bar"), bar);
    EXPECT_EQ(base.FindModule("Foo"), nullptr);
    EXPECT_EQ(base.FindModule("bar"), nullptr);
    EXPECT_EQ(base.FindModule("fo"), nullptr);
    // Renaming has to move the entry in the name lookup: the new spelling is found and the old one
    // must no longer lead to the module.
    foo->Rename("Foo");
    EXPECT_EQ(base.FindModule("Foo"), foo);
    EXPECT_EQ(base.FindModule("foo"), nullptr);
    // Deleting a module directly takes it out of both the lookup and the module list, whose count
    // drops from 2 to 1.
    delete bar;
    EXPECT_EQ(base.FindModule("Bar"), nullptr);
    EXPECT_EQ(base.GetModuleList().GetCount(), 1);
}

TEST_F(ObjectBaseTest, ClassLookupByQualifiedNameIsCaseSensitive) {
    ObjectBase base;
    Object outer, inner;
    // Plain objects are enough here because the hash stores only pointers under names, and the
    // test compares the results without using them as classes.
    base.GetClassHash().Enter(&outer, "Outer");
    base.GetClassHash().Enter(&inner, "Outer::Inner");
    EXPECT_EQ(base.FindClass("Outer::Inner"), FakeClass(&inner));
    EXPECT_EQ(base.FindClass("outer::inner"), nullptr);
    // The key is the whole qualified name, so the last part alone finds nothing.
    EXPECT_EQ(base.FindClass("Inner"), nullptr);

    // A rename: the class leaves the hash under its old name and enters again.
    base.GetClassHash().Remove(&inner);
    base.GetClassHash().Enter(&inner, "Outer::Renamed");
    EXPECT_EQ(base.FindClass("Outer::Inner"), nullptr);
    EXPECT_EQ(base.FindClass("Outer::Renamed"), FakeClass(&inner));
    // The entered objects are locals declared after the object base and so are destroyed before
    // it. Clearing the hash keeps it from holding pointers to them during its own destruction.
    base.GetClassHash().Clear();
}

TEST_F(ObjectBaseTest, QualifiedNamesSplitAtTheLastScope) {
    ObjectBase base;
    Object ab;
    base.GetClassHash().Enter(&ab, "A::B");
    // The flag tells "no class part" from "class part not found", which both give a null class.
    // "A::B::T" splits into "A::B" and "T"; "A::B" splits into "A", which is not entered, and "B";
    // "::T" counts as having a class part although it is empty.
    struct Case {
        const char* text;
        bool hasClassPart;
        ModelClass* cls;
        const char* member;
    } cases[] = {
        {"A::B::T", true, FakeClass(&ab), "T"},
        {"X::B::T", true, nullptr, "T"},
        {"T", false, nullptr, "T"},
        {"A::B", true, nullptr, "B"},
        {"::T", true, nullptr, "T"},
    };
    for (const auto& c : cases) {
        StringI member;
        bool hasClass = false;
        EXPECT_EQ(base.SplitQualifiedName(c.text, member, &hasClass), c.cls) << c.text;
        EXPECT_EQ(hasClass, c.hasClassPart) << c.text;
        EXPECT_STREQ(member.GetStr(), c.member) << c.text;
    }
    base.GetClassHash().Clear();
}

TEST(NameHash, ItemsOfOneNameStayApart) {
    NameHash hash;
    Object a, b, c;
    hash.Enter(&a, "io");
    hash.Enter(&b, "io");
    hash.Enter(&c, "abc");
    // Removing one of two items of a name leaves the other findable.
    hash.Remove(&a);
    EXPECT_EQ(hash.Find("io"), &b);
    hash.Remove(&b);
    EXPECT_EQ(hash.Find("io"), nullptr);
    EXPECT_EQ(hash.Find("abc"), &c);
    // Entering an item again moves it to the new name.
    hash.Enter(&c, "xyz");
    EXPECT_EQ(hash.Find("abc"), nullptr);
    EXPECT_EQ(hash.Find("xyz"), &c);
    // Only the third item is left. Entering it under a second name moved it, so it counts once.
    EXPECT_EQ(hash.GetCount(), 1u);
}

TEST(NameHash, FindGivesTheItemOfANameEnteredFirst) {
    NameHash hash;
    Object a, b, c;
    // The items of one name form a queue and Find returns its head. After these calls the queue of
    // "io" is a, b, c.
    hash.Enter(&a, "io");
    hash.Enter(&b, "io");
    hash.Enter(&c, "io");
    EXPECT_EQ(hash.Find("io"), &a);
    hash.Remove(&a);
    EXPECT_EQ(hash.Find("io"), &b);
    // Entering under the same name keeps the item's place; under another
    // name and back makes it the latest of its name.
    hash.Enter(&b, "io");
    EXPECT_EQ(hash.Find("io"), &b);
    hash.Enter(&b, "abc");
    hash.Enter(&b, "io");
    // Leaving for "abc" and coming back cost b its place: the queue went from b, c to c, b.
    EXPECT_EQ(hash.Find("io"), &c);
    // HasOther asks whether the name has an item besides the given one; here that is b.
    EXPECT_TRUE(hash.HasOther("io", &c));
    // Requeueing makes an item the latest of its name, as removing and
    // entering it again would; alone under its name it stays found.
    hash.Enter(&a, "io");
    // With a entered again the queue is c, b, a. Requeueing c gives b, a, c, and requeueing b then
    // gives a, c, b, so removing a leaves c in front.
    hash.Requeue(&c);
    EXPECT_EQ(hash.Find("io"), &b);
    hash.Requeue(&b);
    EXPECT_EQ(hash.Find("io"), &a);
    hash.Remove(&a);
    EXPECT_EQ(hash.Find("io"), &c);
    Object alone;
    hash.Enter(&alone, "solo");
    hash.Requeue(&alone);
    EXPECT_EQ(hash.Find("solo"), &alone);
    hash.Remove(&alone);
    // The item is no longer in the hash, so requeueing it must do nothing, and above all not enter
    // it again.
    hash.Requeue(&alone);
    EXPECT_EQ(hash.Find("solo"), nullptr);
    hash.Remove(&b);
    EXPECT_FALSE(hash.HasOther("io", &c));
    // The item passed in need not be entered itself: a has been removed, and c is still another
    // item of the name.
    EXPECT_TRUE(hash.HasOther("io", &a));
    EXPECT_FALSE(hash.HasOther("abc", nullptr));
    // Names compare byte for byte: a prefix or another case is another name.
    EXPECT_EQ(hash.Find("i"), nullptr);
    EXPECT_EQ(hash.Find("IO"), nullptr);
    EXPECT_EQ(hash.Find("io "), nullptr);
}

TEST(NameHash, NamesEnteredInSortedOrderAndRenamedAreAllFound) {
    // The order an object base file brings: sorted names, each entered
    // unnamed, named, then renamed once more.
    constexpr int count = 20000;
    // The vector is sized once and does not grow, so the addresses used as identities stay valid
    // throughout.
    std::vector<Object> items(count);
    NameHash hash;
    // The zero padding to six digits makes alphabetical order agree with numeric order, which
    // gives the sorted input this test is about.
    auto nameOf = [](const char* prefix, int i) {
        char text[32];
        std::snprintf(text, sizeof text, "%s%06d", prefix, i);
        return std::string(text);
    };
    // All 20000 items share the empty name at first, and the next loop takes them out one by one,
    // so moving an item must stay fast even in a very long queue.
    for (int i = 0; i < count; ++i) hash.Enter(&items[i], "");
    for (int i = 0; i < count; ++i) hash.Enter(&items[i], nameOf("Class", i).c_str());
    for (int i = 0; i < count; ++i) hash.Enter(&items[i], nameOf("Renamed", i).c_str());
    EXPECT_EQ(hash.GetCount(), static_cast<size_t>(count));
    // Checking every seventh item keeps the test short while still covering the whole range.
    for (int i = 0; i < count; i += 7) {
        ASSERT_EQ(hash.Find(nameOf("Renamed", i).c_str()), &items[i]) << i;
        ASSERT_EQ(hash.Find(nameOf("Class", i).c_str()), nullptr) << i;
    }
    // No item may be left behind under the empty name once all have been given another.
    EXPECT_EQ(hash.Find(""), nullptr);
    // Starts at 19999 and steps down by two, so the items with odd numbers go. 19999 is then
    // missing, 19998 is still found, and 10000 remain.
    for (int i = count - 1; i >= 0; i -= 2) hash.Remove(&items[i]);
    EXPECT_EQ(hash.Find(nameOf("Renamed", count - 1).c_str()), nullptr);
    EXPECT_EQ(hash.Find(nameOf("Renamed", count - 2).c_str()), &items[count - 2]);
    EXPECT_EQ(hash.GetCount(), static_cast<size_t>(count / 2));
}

TEST(NameHash, AgreesWithAPlainModelThroughEntriesRenamesAndRemovals) {
    // Few names for many items, so that runs of colliding slots form and
    // removals in their middle must keep the names behind them findable.
    constexpr int itemCount = 300;
    std::vector<Object> items(itemCount);
    std::map<const void*, std::string> nameOf;                         // item -> name
    // The vector keeps the order of entry, so its front is the item Find has to return.
    std::map<std::string, std::vector<const void*>> itemsOf;           // name -> items by entry
    NameHash hash;
    // The fixed seed repeats the same sequence in each run, so a failing step number can be
    // reproduced.
    std::mt19937 random(7);
    auto nameFor = [](unsigned n) { return "n" + std::to_string(n); };
    // Takes an item out of both maps and does nothing for an unknown one. A name whose last item
    // goes is erased too, so the front() in the check below does not meet an empty vector.
    auto forget = [&](const void* item) {
        auto known = nameOf.find(item);
        if (known == nameOf.end()) return;
        auto& list = itemsOf[known->second];
        list.erase(std::find(list.begin(), list.end(), item));
        if (list.empty()) itemsOf.erase(known->second);
        nameOf.erase(known);
    };
    for (int step = 0; step < 20000; ++step) {
        Object* item = &items[random() % itemCount];
        // The requested room can be smaller than the number of items already held; such a call
        // must not drop entries or change their order.
        if (step % 997 == 0) hash.Reserve(random() % 1000);   // room made now and then changes nothing
        // About one step in four removes; the item may not be entered at all, and then neither
        // side changes. The other steps enter or rename.
        if (random() % 4 == 0) {
            hash.Remove(item);
            forget(item);
        } else {
            const std::string name = nameFor(random() % 150);
            hash.Enter(item, name.c_str());
            auto known = nameOf.find(item);
            // The model changes only when the name differs, because entering an item again under
            // its present name keeps its place in the queue.
            if (known == nameOf.end() || known->second != name) {
                forget(item);
                nameOf[item] = name;
                itemsOf[name].push_back(item);
            }
        }
        // A full comparison looks up all 150 names, so it is made only at every 97th step.
        if (step % 97 != 0) continue;
        ASSERT_EQ(hash.GetCount(), nameOf.size()) << step;
        for (unsigned n = 0; n < 150; ++n) {
            auto known = itemsOf.find(nameFor(n));
            const void* first = known == itemsOf.end() ? nullptr : known->second.front();
            ASSERT_EQ(hash.Find(nameFor(n).c_str()), first) << step << " " << n;
        }
    }
}

TEST_F(ObjectBaseTest, DefaultModuleIsMadeOnceWithItsThreeMetaCommands) {
    ObjectBase base;
    EXPECT_FALSE(base.HasDefaultModule());
    Module* module = base.GetDefaultModule();
    ASSERT_TRUE(module);
    // The module is created by the first request, so a second request must return the same one and
    // not add another.
    EXPECT_EQ(base.GetDefaultModule(), module);
    EXPECT_STREQ(module->GetName().GetStr(), "Default Module");
    EXPECT_TRUE(module->IsDefault());
    EXPECT_TRUE(module->IsLibrary());
    EXPECT_FALSE(module->IsEmpty());
    // The exact order counts, and no -1 appears, so the module holds nothing but these meta
    // commands.
    EXPECT_EQ(MetaCommandsOf(module), (std::vector<int32_t>{0, 2, 1}));
    EXPECT_EQ(base.FindModule("Default Module"), module);
    EXPECT_EQ(base.GetModuleList().GetCount(), 1);
    EXPECT_STREQ(module->GetDisplayName().GetStr(), "Default Module (default module)");
    // Its comment is the object base's default module comment.
    base.SetDefaultModuleComment("shared text");
    // The comment is set after the module was made, so a copy taken at creation would fail here.
    EXPECT_STREQ(module->GetComment().GetStr(), "shared text");
}

TEST_F(ObjectBaseTest, GlobalTypesModuleIsAHeaderInTheFirstHeaderDirectory) {
    ObjectBase base;
    // With an empty header path the file name further down carries no directory.
    base.SetHeaderPath("");
    Module* types = base.GetGlobalTypesModule();
    ASSERT_TRUE(types);
    EXPECT_EQ(base.GetGlobalTypesModule(), types);
    EXPECT_STREQ(types->GetName().GetStr(), "Global types");
    EXPECT_TRUE(types->IsHeader());
    EXPECT_FALSE(types->IsLibrary());
    EXPECT_FALSE(types->IsDefault());
    EXPECT_STREQ(types->GetFileName().GetStr(), "types.hpp");
    // The default module's elements, without the include of itself, and the
    // forward declarations.
    EXPECT_EQ(MetaCommandsOf(types), (std::vector<int32_t>{0, 1, 3}));
    // Only the global types module was asked for, but making it also makes the default module,
    // hence two.
    EXPECT_EQ(base.GetModuleList().GetCount(), 2);

    ObjectBase other;
    // A semicolon separates the directories and the first one is used, so "inc;src" with extension
    // "h" gives "inc/types.h". The extension is given without its dot. Both settings are in place
    // before the module is first requested.
    other.SetHeaderPath((Path("inc") + ";" + Path("src")).c_str());
    other.SetHeaderExtension("h");
    EXPECT_STREQ(other.GetGlobalTypesModule()->GetFileName().GetStr(), (Path("inc") + "/types.h").c_str());
}

TEST_F(ObjectBaseTest, DeletingTheGlobalTypesModuleMakesTheRootForgetIt) {
    ObjectBase base;
    Module* types = base.GetGlobalTypesModule();
    delete types;
    // The Has functions only look, while the Get functions create on demand. Asking with Get here
    // would hide whether the pointer had been dropped.
    EXPECT_FALSE(base.HasGlobalTypesModule());
    Module* again = base.GetGlobalTypesModule();
    // The new module may be allocated at the address of the deleted one, so it is compared with
    // null and not with the old pointer.
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(base.FindModule("Global types"), again);
    // A deleted default module is made again on the next request.
    delete base.GetDefaultModule();
    EXPECT_FALSE(base.HasDefaultModule());
    EXPECT_TRUE(base.GetDefaultModule()->IsDefault());
}

TEST_F(ObjectBaseTest, ModuleListShowsModulesByFlagsAndNeverTheDefaultModule) {
    ObjectBase base;
    // The default module is made first, so that it really is in the module list while the filler
    // runs and has to be left out.
    Module* def = base.GetDefaultModule();
    Module* header = new Module(&base, StringI("h"));
    header->SetHeader(true);
    Module* source = new Module(&base, StringI("s"));
    Module* libHeader = new Module(&base, StringI("lh"));
    libHeader->SetHeader(true);
    libHeader->SetLibrary(true);
    // "lh" is a header, yet it appears only when ModuleListLibraries is set along with
    // ModuleListHeaders. Entries come in the order the modules were made, and flags of 0 select
    // nothing.
    struct Case {
        uint32_t flags;
        std::vector<std::string> texts;
    } cases[] = {
        {0, {}},
        {ModuleListHeaders, {"h (header) (empty)"}},
        {ModuleListSources, {"s (empty)"}},
        {ModuleListHeaders | ModuleListSources, {"h (header) (empty)", "s (empty)"}},
        {ModuleListHeaders | ModuleListLibraries, {"h (header) (empty)", "lh (header) (lib)"}},
        {ModuleListLibraries | ModuleListHeaders | ModuleListSources,
         {"h (header) (empty)", "s (empty)", "lh (header) (lib)"}},
    };
    for (const auto& c : cases) {
        FakeList list;
        // This entry goes in directly, without a Clear, so both the count of 1 and the missing
        // "stale" text show that the filler empties the list first.
        list.InsertEntry("stale", 0);
        base.FillModuleList(list, false, c.flags);
        EXPECT_EQ(list.clears, 1);
        EXPECT_EQ(list.texts, c.texts) << c.flags;
        for (void* o : list.objects) EXPECT_NE(o, def);
    }
    EXPECT_EQ(source->GetObjectBase(), &base);
}

TEST_F(ObjectBaseTest, OnlyChangeableModulesLeaveOutModulesOfOtherGroups) {
    app.GetGroupList().Append(new UserGroup("A", 1));
    app.GetGroupList().Append(new UserGroup("B", 1));
    // The logged-in user belongs to group A, so the module given to group B further down is one
    // this user may not change.
    User user("u", "U", false);
    user.SetGroupName("A");
    app.LogIn(user);
    ObjectBase base;
    Module* mine = new Module(&base, StringI("mine"));
    Module* theirs = new Module(&base, StringI("theirs"));
    theirs->SetOwnerGroupName("B");
    FakeList list;
    base.FillModuleList(list, true, ModuleListSources);
    // Must stop the test on failure, because the next line reads the first entry.
    ASSERT_EQ(list.objects.size(), 1u);
    EXPECT_EQ(list.objects[0], mine);
    base.FillModuleList(list, false, ModuleListSources);
    // The same list is filled a second time and holds two entries, not three, because each filling
    // starts by clearing it.
    EXPECT_EQ(list.objects.size(), 2u);
}

TEST_F(ObjectBaseTest, CardinalityComboStartsWithOneAndSlotTypesCarryKind18) {
    ObjectBase base;
    FakeList combo;
    base.FillCardinalityCombo(combo);
    // "1" stands for no container class, so it is put in front of the names taken from the list.
    EXPECT_EQ(combo.texts, (std::vector<std::string>{"1", "m"}));
    while (base.GetContainerClassList().First()) base.GetContainerClassList().DeleteCurrent();
    base.FillCardinalityCombo(combo);
    // "1" is still offered when no container class is left.
    EXPECT_EQ(combo.texts, (std::vector<std::string>{"1"}));

    // The record is made with 7, but the combo entry must carry 18, so the entry's data is not
    // this number.
    base.GetSlotTypeList().Append(new SlotTypeRecord(false, "Money", 7));
    FakeList types;
    base.AddSlotTypesToCombo(types);
    ASSERT_EQ(types.texts, (std::vector<std::string>{"Money"}));
    EXPECT_EQ(types.data[0], 18);
    EXPECT_TRUE(base.FindSlotType("Money"));
    EXPECT_FALSE(base.FindSlotType("money"));
}

TEST_F(ObjectBaseTest, ReplaceTextReachesTheObjectBaseTextsAndTheModules) {
    ObjectBase base;
    base.SetName("Shape base");
    base.SetDescription("A Shape and ShapeLists");
    base.SetComment("nothing here");
    Module* module = new Module(&base, StringI("m"));
    // The element attaches itself to the module it is given, and that is how the replacement
    // reaches it.
    auto* entry = new UserEntryElement(module);
    entry->SetText("Shape* s; ShapeList l;");
    // The calls above may have marked the object base as modified. Resetting the flag ties the
    // later check to the replacement alone.
    base.SetModified(false);
    base.ReplaceText("Shape", "Figure", true, false);
    EXPECT_STREQ(base.GetName(), "Figure base");
    // With these arguments only whole words are replaced: "Shape" changes, while "ShapeLists"
    // stays as it is.
    EXPECT_STREQ(base.GetDescription().GetStr(), "A Figure and ShapeLists");
    EXPECT_STREQ(base.GetComment().GetStr(), "nothing here");
    EXPECT_STREQ(entry->GetText().GetStr(), "Figure* s; ShapeList l;");
    EXPECT_TRUE(base.IsModified());

    base.SetModified(false);
    base.ReplaceText("absent", "x", true, false);
    // A replacement that finds nothing must not mark the object base as modified.
    EXPECT_FALSE(base.IsModified());
}

TEST_F(ObjectBaseTest, BrowsersAndTheModulesDialogHearOfModuleChanges) {
    // Declared before the object base so that it is destroyed after it: windows still report their
    // deletion here while the object base goes.
    WindowLog log;
    ObjectBase base;
    auto* browser = new RecordingWindow(log, "browser", WindowBrowser);
    base.AddBrowser(browser);
    auto* dialog = new RecordingWindow(log, "modules", WindowDialog);
    base.SetModulesDialog(dialog);

    Module* module = new Module(&base, StringI("m"));
    EXPECT_EQ(log.Count("browser:UpdateModule"), 1u);
    module->MarkChanged(true);
    // The log is not cleared between the steps, so a total of 1 means the dialog heard of this
    // change but not of the module's creation, while the browser heard of both.
    EXPECT_EQ(log.Count("modules:UpdateModule"), 1u);
    EXPECT_EQ(log.Count("browser:UpdateModule"), 2u);
    EXPECT_TRUE(base.IsModified());
    // Gives the module something to take down with it, so that deleting it must also report a
    // removed element to the browser.
    new UserEntryElement(module);
    delete module;
    EXPECT_EQ(log.Count("browser:UpdateModule(removed)"), 1u);
    EXPECT_EQ(log.Count("modules:UpdateModule(removed)"), 1u);
    EXPECT_GE(log.Count("browser:UpdateElement(removed)"), 1u);

    // A browser does not belong to the object base, so the test takes it out of the list and then
    // deletes it. The dialog is left for the object base to delete.
    base.RemoveBrowser(browser);
    delete browser;
}

TEST_F(ObjectBaseTest, WindowUpdatesReachTheGraphWindowsOnlyWhileOn) {
    WindowLog log;
    ObjectBase base;
    int coreView = 0, otherView = 0;
    // This window has no view; the other two carry different ones, so that updates for a single
    // view can be told apart later on.
    base.AddWindow(new RecordingWindow(log, "plain", WindowInheritance));
    base.AddWindow(new RecordingWindow(log, "core", WindowRelationship, FakeView(coreView), true));
    base.AddWindow(new RecordingWindow(log, "other", WindowInheritance, FakeView(otherView), false));

    base.UpdateWindows(UpdateRepaint, nullptr, nullptr);
    // Windows are told in the order they were added. The digit is the kind of update: 1 for
    // repaint, 0 for rebuild and 2 for title.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"plain:Refresh1", "core:Refresh1", "other:Refresh1"}));

    log.calls.clear();
    // The return value is the previous state, hence true here and false at the later call that
    // switches updates on again.
    EXPECT_TRUE(base.EnableWindowUpdates(false));
    base.UpdateWindows(UpdateRebuild, nullptr, nullptr);
    base.UpdateWindowsForSlot(UpdateRebuild, nullptr);
    base.UpdateWindowsForView(UpdateRebuild, FakeView(coreView));
    EXPECT_TRUE(log.calls.empty());
    // Switching on rebuilds every graph window once; on again does nothing.
    EXPECT_FALSE(base.EnableWindowUpdates(true));
    // Suppressed updates are not replayed one by one: after three ignored calls each window gets a
    // single rebuild, which covers whatever was missed.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"plain:Refresh0", "core:Refresh0", "other:Refresh0"}));
    log.calls.clear();
    base.EnableWindowUpdates(true);
    EXPECT_TRUE(log.calls.empty());

    base.UpdateWindowsForView(UpdateRepaint, FakeView(coreView));
    // A null view addresses the windows without a view, not all of them, so only "plain" gets the
    // title update.
    base.UpdateWindowsForView(UpdateTitle, nullptr);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"core:Refresh1", "plain:Refresh2"}));
    log.calls.clear();
    // Slot changes concern inheritance windows only.
    base.UpdateWindowsForSlot(UpdateRepaint, nullptr);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"plain:Refresh1", "other:Refresh1"}));
}

TEST_F(ObjectBaseTest, ADetachedGraphWindowForgetsItsObjectBase) {
    WindowLog log;
    ObjectBase base;
    auto* window = new RecordingWindow(log, "w", WindowInheritance);
    base.AddWindow(window);
    base.DetachGraphWindow(window);
    // The window is told to drop its pointer, so it cannot reach the object base after being
    // detached.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"w:SetObjectBase(none)"}));
    EXPECT_EQ(base.GetGraphWindows().GetCount(), 0);
    base.UpdateWindows(UpdateRebuild, nullptr, nullptr);
    EXPECT_EQ(log.calls.size(), 1u);
    // Once detached, the window is no longer deleted by the object base, so the test has to do it.
    delete window;
}

TEST_F(ObjectBaseTest, DestroyingTheObjectBaseTouchesNoWindow) {
    WindowLog log;
    // Made on the heap so that the test can destroy it while the application, the log and the
    // browser still exist and can be examined.
    auto* base = new ObjectBase;
    app.AppendObjectBase(base);
    app.SetCurrentObjectBase(base);
    base->AddWindow(new RecordingWindow(log, "graph", WindowInheritance));
    base->AddWindow(new RecordingWindow(log, "relations", WindowRelationship));
    // The browser stays in the test's ownership, whereas the windows handed over as plain new
    // objects are deleted by the object base.
    auto browser = std::make_unique<RecordingWindow>(log, "browser", WindowBrowser);
    base->AddBrowser(browser.get());
    base->SetQueryWindow(new RecordingWindow(log, "query", WindowQuery));
    base->SetQuickReference(new RecordingWindow(log, "quickref", WindowQuickReference));
    base->SetViewsDialog(new RecordingWindow(log, "views", WindowDialog));
    base->SetModulesDialog(new RecordingWindow(log, "modules", WindowDialog));
    base->SetDatatypesDialog(new RecordingWindow(log, "datatypes", WindowDialog));

    // A model with modules that include each other and plain elements.
    Module* a = new Module(base, StringI("a"));
    Module* b = new Module(base, StringI("b"));
    // The two modules include each other, so whichever is destroyed first is still referred to by
    // an element of the other.
    new IncludeModuleElement(a, b, false);
    new IncludeModuleElement(b, a, true);
    new UserEntryElement(a);
    base->GetGlobalTypesModule();
    // Building the model caused notifications of its own; from here on the log holds only what the
    // destruction causes.
    log.calls.clear();

    delete base;
    // The streamed text is evaluated only on failure, and then the log holds at least one call, so
    // front() has something to return.
    EXPECT_EQ(log.Updates(), 0u) << log.calls.front();
    for (const char* gone : {"graph", "relations", "query", "quickref", "views", "modules", "datatypes"})
        EXPECT_EQ(log.Count(std::string(gone) + ":deleted"), 1u) << gone;
    // The browser closes itself later, without coming back to the object base.
    EXPECT_EQ(log.Count("browser:SetObjectBase(none)"), 1u);
    EXPECT_EQ(log.Count("browser:Close"), 1u);
    EXPECT_EQ(log.Count("browser:deleted"), 0u);
    // The destructor also takes the object base out of the application's list and clears the
    // current one, so no pointer to it stays behind there.
    EXPECT_EQ(app.GetObjectBaseCount(), 0u);
    EXPECT_EQ(app.GetCurrentObjectBase(), nullptr);
}

TEST_F(ObjectBaseTest, ClosedDialogsAndWindowsAreForgotten) {
    WindowLog log;
    ObjectBase base;
    // These windows are locals and are destroyed before the object base. Unless it forgets them
    // first, it would go on to delete objects it must not delete and that are already gone.
    RecordingWindow modules(log, "modules", WindowDialog), datatypes(log, "datatypes", WindowDialog);
    RecordingWindow query(log, "query", WindowQuery), views(log, "views", WindowDialog);
    base.SetModulesDialog(&modules);
    base.SetDatatypesDialog(&datatypes);
    base.SetQueryWindow(&query);
    base.SetViewsDialog(&views);
    base.ForgetModuleDialog();
    base.ForgetDatatypeDialog();
    base.ForgetQueryWindow();
    base.ForgetViewsDialog();
    EXPECT_EQ(base.GetModulesDialog(), nullptr);
    EXPECT_EQ(base.GetDatatypesDialog(), nullptr);
    EXPECT_EQ(base.GetQueryWindow(), nullptr);
    EXPECT_EQ(base.GetViewsDialog(), nullptr);
}

TEST_F(ObjectBaseTest, ChosenClassNamesAreKeptNewestFirst) {
    ObjectBase base;
    base.AddChosenClassName("A");
    base.AddChosenClassName("B");
    std::vector<std::string> names;
    for (const StringI& n : base.GetChosenClassNames()) names.push_back(n.GetStr());
    // Each name goes in at the front, so adding "A" and then "B" gives B, A.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "A"}));
    base.ClearChosenClassNames();
    EXPECT_TRUE(base.GetChosenClassNames().empty());
}

TEST_F(ObjectBaseTest, VirtualOperationsWithoutWorkAnswerAsTheirCallersExpect) {
    ObjectBase base;
    // With no import work behind it, the call reports success, and it has to accept a null last
    // argument.
    EXPECT_TRUE(base.RunSourceImport(".", "a.h b.h", nullptr));
    EXPECT_EQ(base.CountSelectedClasses(nullptr), 0);
    ObjectBaseRoot& root = base;
    // Asked through the root type with null classes, it must answer false and not use the
    // pointers.
    EXPECT_FALSE(root.AddInheritance(nullptr, nullptr, false, 1, "", 0));
}

}  // namespace
