// Class operations beside the data: texts, box size, property copy, dialogs,
// replace and the class transfer record.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/transfer_archive.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/slot_list_options.h"
#include "model/slot_transfer.h"
#include "tests/model/model_elements_fixture.h"

namespace testmodel {
namespace {

using ClassOperationsTest = ModelElementsTest;

// Turns a template parameter list into the matching argument list. In "class K, class V =
// std::map<K, int>, int N = f(1, 2)" the commas inside <> and () do not split, which leaves three
// parameters; the defaults are dropped and the name of each is kept, giving "K, V, N". A pack
// keeps its dots after the name. A parameter without a name gets one from its position counted
// from 1, hence unnamed_3.
TEST_F(ClassOperationsTest, TemplateArgumentList) {
    ModelClass* cls = NewClass("C");
    struct Case {
        const char* parameters;
        const char* arguments;
    } cases[] = {{"class T, int N", "T, N"},
                 {"class T", "T"},
                 {"", ""},
                 {"typename A,class B", "A, B"},
                 // Defaults, commas inside them and packs.
                 {"class T, bool B = true", "T, B"},
                 {"class K, class V = std::map<K, int>, int N = f(1, 2)", "K, V, N"},
                 {"class... Args", "Args..."},
                 {"template <class> class Op, class... Ts", "Op, Ts..."},
                 // Parenthesized declarators name the parameter inside.
                 {"typename L, void (L::* f) () const, void (L::*g)() const", "L, f, g"},
                 {"void (*hook) (int), int (&table)[3], int (L::*) () const", "hook, table, unnamed_3"},
                 {"class T, FOR_EACH(T* p)", "T, FOR_EACH"}};
    for (const Case& c : cases) {
        // The same class serves all rows: a new parameter text replaces the old one, and the list
        // is built from that text without SetTemplate being called here.
        cls->SetTemplateParameters(c.parameters);
        EXPECT_STREQ(cls->GetTemplateArgumentList().GetStr(), c.arguments) << c.parameters;
    }
}

// The argument asks for the persistence keyword. It appears when three things meet: the argument
// is true, the object base has SetPoetSupport on, and the class has a persistence value. The steps
// below switch these on one after another.
TEST_F(ClassOperationsTest, ForwardDeclarations) {
    ModelClass* cls = NewClass("List");
    EXPECT_STREQ(cls->GetForwardDeclaration(false).GetStr(), "class List;\r\n");
    // The modifier goes between "class" and the name; clearing it must not leave a second blank
    // there.
    cls->SetModifier("FAR");
    EXPECT_STREQ(cls->GetForwardDeclaration(false).GetStr(), "class FAR List;\r\n");
    cls->SetModifier("");
    cls->SetTemplate(true);
    cls->SetTemplateParameters("class T");
    // Persistence alone is not enough: with the argument true but no support in the base, the
    // keyword stays away.
    cls->SetPersistence(1);
    EXPECT_STREQ(cls->GetForwardDeclaration(true).GetStr(), "template < class T >\r\nclass List;\r\n");
    base->SetPoetSupport(true);
    EXPECT_STREQ(cls->GetForwardDeclaration(true).GetStr(), "template < class T >\r\npersistent class List;\r\n");
    // Value 2 selects the spelling with the leading underscore, where 1 gave "persistent".
    cls->SetPersistence(2);
    EXPECT_STREQ(cls->GetForwardDeclaration(true).GetStr(),
                 "template < class T >\r\n_persistent class List;\r\n");
    EXPECT_STREQ(cls->GetForwardDeclaration(false).GetStr(), "template < class T >\r\nclass List;\r\n");

    // C++ cannot declare a nested class from outside its enclosing class, so the text is empty and
    // not a wrong declaration.
    EXPECT_STREQ(NewNestedClass(cls, "Node")->GetForwardDeclaration(false).GetStr(), "");
    ModelClass* index = NewClass("Idx");
    // A class type can also rule out a forward declaration; for "indexdef" nothing is produced.
    index->SetClassType(base->FindClassType("indexdef"));
    EXPECT_STREQ(index->GetForwardDeclaration(false).GetStr(), "");
}

// Replaces font metrics with fixed numbers, so that expected box sizes can be worked out by hand:
// a normal weight text of 10 characters measures 50 by 12.
class FixedMeasure : public ClassBoxMeasure {
public:
    // Every text is 40 wide and 14 high in bold, its length times 5 wide and
    // 12 high in normal weight.
    Size GetTextSize(const String& text, int weight) override {
        if (weight == ModelClass::FontWeightBold) return Size(40, 14);
        return Size(static_cast<long>(text.Len()) * 5, 12);
    }
};

TEST_F(ClassOperationsTest, BoxSize) {
    ModelClass* cls = NewClass("C");
    FixedMeasure measure;
    // The bold name of 40 by 14 gets 7 added to its width and 13 to its height.
    EXPECT_EQ(cls->GetBoxSize(measure, false), Size(47, 27));
    cls->SetLibraryClass(true);
    cls->SetTemplate(true);
    // The library and template flags together widen the head by 7, from 47 to 54; the height does
    // not change.
    EXPECT_EQ(cls->GetBoxSize(measure, false), Size(54, 27));
    cls->SetAbstract(true);
    // The abstract flag adds another 5 to the width.
    EXPECT_EQ(cls->GetBoxSize(measure, false), Size(59, 27));
    // No slot listed: the head and 4.
    EXPECT_EQ(cls->GetBoxSize(measure, true), Size(59, 31));
    // The slots that pass the object base's slot list options, in its display
    // mode: with the method filtered out one line, with both two.
    Slot* a = NewSlot(cls, SlotInteger, "a");
    Slot* method = NewMethod(cls, "aMuchLongerMethodName", "double");
    // Held by reference, because GetBoxSize looks at the base's own options and changes to a copy
    // would have no effect.
    SlotListOptions& options = base->GetSlotListOptions();
    options.SetDisplayFilter(ShowAttributes | ShowPublic | ShowProtected | ShowPrivate);
    const long aWidth = static_cast<long>(a->GetDisplayText(options).Length()) * 5;
    // A slot line takes its text height of 12 plus 7, so the height is 27 + 19 + 4 = 50. The width
    // is the larger of the head's 59 and the slot text plus 25.
    EXPECT_EQ(cls->GetBoxSize(measure, true), Size(std::max(59L, aWidth + 25), 27 + (12 + 7) + 4));
    // With the argument false and the class's own flag not yet set, the slots do not count and the
    // box is the bare head.
    EXPECT_EQ(cls->GetBoxSize(measure, false), Size(59, 27));
    // From here the class's own flag makes the slots count, although the argument below is false.
    cls->SetShowSlotsFlag(true);
    options.SetDisplayFilter(SlotListOptions::DefaultFilter);
    options.SetDisplayMode(DisplayCpp);
    const long methodWidth = static_cast<long>(method->GetDisplayText(options).Length()) * 5;
    // Makes sure that the method line is wider than the head; otherwise the width checked next
    // could come from the head and prove nothing about the slots.
    ASSERT_GT(methodWidth + 25, 59);
    // Two lines of 19 between the head of 27 and the closing 4 make a height of 69.
    EXPECT_EQ(cls->GetBoxSize(measure, false), Size(methodWidth + 25, 27 + 2 * (12 + 7) + 4));
}

// A Latin-1 locale, made for the test in a directory of its own, in which the
// C library folds the Latin-1 capitals as the GUI library's start-up locale
// may; the C locale comes back at the end.
class Latin1Locale {
public:
    explicit Latin1Locale(const std::filesystem::path& directory) {
        // The directory carries the locale's name, because setlocale looks for a directory of that
        // name below LOCPATH.
        const std::string target = (directory / "de_DE.ISO-8859-1").string();
        std::string args[] = {"localedef", "-i", "de_DE", "-f", "ISO-8859-1", target};
        // posix_spawnp wants writable pointers and a null at the end; they point into args, which
        // outlives the call.
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(),
                        args[5].data(), nullptr};
        pid_t pid = 0;
        int status = 0;
        // The outcome is not examined here. If the tool or its source files are absent, setlocale
        // below fails and FoldsLatin1() tells the test.
        if (posix_spawnp(&pid, "localedef", nullptr, nullptr, argv, environ) == 0) waitpid(pid, &status, 0);
        // LOCPATH has to be set before setlocale, which reads it when it loads the locale.
        setenv("LOCPATH", directory.c_str(), 1);
        std::setlocale(LC_ALL, "de_DE.ISO-8859-1");
    }
    // As a destructor this also runs when an ASSERT leaves the test early, so later tests in the
    // process do not inherit the locale.
    ~Latin1Locale() {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
    static bool FoldsLatin1() {
        // The volatile keeps the compiler from working out tolower at build time, which would
        // answer for the C locale and not for the one just set.
        volatile int capital = 0xC4;
        return std::tolower(capital) == 0xE4;
    }
};

// Names compare without regard to ASCII case only, whatever the locale.
TEST_F(ClassOperationsTest, NameOrdersIgnoreAsciiCaseOnlyInAnyLocale) {
    // Has to live through all comparisons below, since its destructor returns to the C locale.
    Latin1Locale latin1(dir.Path());
    // Without a locale that folds these letters, a comparison relying on tolower would pass the
    // rows too, so the test fails here and does not pass without proof.
    ASSERT_TRUE(Latin1Locale::FoldsLatin1()) << "needs localedef and the de_DE locale source";
    // Row four tells the rules apart: by ASCII folding the bytes C4 and E4 differ and the first
    // name comes first, while Latin-1 folding would make them equal and let z against a decide the
    // other way. The last row needs bytes compared as unsigned, since z is 7A and must come before
    // C4. The literal "\\xE4" "a" is split because the a would otherwise be read as another hex
    // digit.
    struct Case {
        const char* a;
        const char* b;
        int order;   // of a against b
    } cases[] = {
        {"Shape", "sHAPE", 0},
        {"Abc", "abd", -1},
        {"\xC4pfel", "\xE4pfel", -1},   // A and a with diaeresis are different letters
        {"\xC4z", "\xE4" "a", -1},
        {"\xE4" "a", "\xC4z", 1},
        {"Zeta", "\xC4", -1},
    };
    // Reduces a result to -1, 0 or 1, since the size of the value is not part of what is tested.
    auto sign = [](int32_t value) { return value < 0 ? -1 : value > 0 ? 1 : 0; };
    for (const Case& c : cases) {
        ModelClass* a = NewClass(c.a);
        ModelClass* b = NewClass(c.b);
        EXPECT_EQ(sign(a->CompareName(b)), c.order) << c.a << " " << c.b;
        // Swapped arguments must give the opposite sign, which also holds the free function to the
        // same rule as the method.
        EXPECT_EQ(sign(CompareClassesByName(b, a)), -c.order) << c.a << " " << c.b;

        // Global datatypes and slots sort by the same rule.
        ObjectBase types;
        for (const char* name : {c.a, c.b}) {
            auto* datatype = new Datatype(&types);
            datatype->SetName(name);
            types.GetDatatypeList().Append(datatype);
        }
        std::vector<ControlEntry> entries = types.CollectSortedDatatypeEntries(false);
        ASSERT_EQ(entries.size(), 2u);
        // An order of 0 expects a first, so names that differ only in ASCII case keep the order in
        // which they were added.
        EXPECT_EQ(std::string(entries[0].text.GetStr()), c.order > 0 ? c.b : c.a) << c.a << " " << c.b;

        ModelClass* holder = NewClass("Holder");
        Slot* first = NewSlot(holder, SlotInteger, c.a);
        Slot* second = NewSlot(holder, SlotInteger, c.b);
        SlotListOptions byName;
        byName.SetSortMode(SortByName);
        IndexedRefList sorted;
        holder->CollectSlots(sorted, byName, true);
        ASSERT_EQ(sorted.Count(), 2);
        // Positions count from 1. The slot added first is expected first unless its name sorts
        // after the other, which includes the row of equal names.
        EXPECT_EQ(sorted.GetObject(1), c.order > 0 ? second : first) << c.a << " " << c.b;
        // The next row makes a "Holder" again, so this row's classes are removed first.
        delete holder;
        delete a;
        delete b;
    }
}

TEST_F(ClassOperationsTest, CopyPropertiesFromAnotherObjectBase) {
    ObjectBase other;
    auto* source = new ModelClass(&other);
    source->SetName("Shape");
    other.GetClassList().Append(source);
    source->SetComment("about");
    source->SetModifier("EXPORT");
    source->SetPersistence(1);
    source->SetCreator("QQ");
    // This class type exists in the other base and not in the target's, which is what forces the
    // fallback checked below.
    other.GetClassTypeList().Append(new ClassTypeRecord(false, "interface", ClassTypeClass));
    source->SetClassType(other.FindClassType("interface"));
    source->SetSourceModule(new Module(&other, StringI("Impl")));

    // A module of the same name in the target's base, but a different object from the source's
    // module.
    Module* impl = new Module(base.get(), StringI("Impl"));
    ModelClass* target = NewClass("Target");
    Module* ownHeader = target->GetHeaderModule(false);
    target->CopyProperties(*source);
    EXPECT_STREQ(target->GetComment().GetStr(), "about");
    EXPECT_STREQ(target->GetModifier().GetStr(), "EXPORT");
    EXPECT_EQ(target->GetPersistence(), 1);
    EXPECT_STREQ(target->GetCreator().GetStr(), "QQ");
    // The type named "interface" is unknown here, so the base's default type is taken and not a
    // pointer into the other base.
    EXPECT_EQ(target->GetClassType(), base->GetDefaultClassType());
    // Modules are matched by name within the target's own base, so the result is this base's
    // "Impl".
    EXPECT_EQ(target->GetSourceModule(false), impl);
    // "Shape header" is no module of this base.
    EXPECT_EQ(target->GetHeaderModule(false), nullptr);
    // The name is no part of the copied properties; copying it would put a second "Shape" in place
    // of the target's identity.
    EXPECT_STREQ(target->GetName().GetStr(), "Target");
    (void)ownHeader;
}

TEST_F(ClassOperationsTest, ANonTemplateIgnoresItsHeaderAsImplementationModule) {
    ModelClass* cls = NewClass("C");
    Module* header = cls->GetHeaderModule(false);
    // For an ordinary class the header is not accepted as implementation module, and the getter
    // returns null. The same call after SetTemplate(true) takes effect, as template bodies
    // commonly stand in the header.
    cls->SetSourceModule(header);
    EXPECT_EQ(cls->GetSourceModule(false), nullptr);
    cls->SetTemplate(true);
    cls->SetSourceModule(header);
    EXPECT_EQ(cls->GetSourceModule(false), header);
}

TEST_F(ClassOperationsTest, ReplaceRenamesWithoutMakingModules) {
    ModelClass* foo = NewClass("Foo");
    ModelClass* user = NewClass("User");
    Slot* slot = NewSlot(user, SlotUserDefined, "item");
    // The slot refers to the class by text and not by pointer, so a rename reaches it just through
    // text replacement.
    slot->SetUserTypeText("Foo");
    foo->SetComment("Foo things");
    // Counted before the replacement, because a rename might otherwise make new modules for "Bar"
    // without being noticed.
    const int32_t modules = base->GetModuleList().GetCount();
    // The base, the renamed class and the class that uses it are asked one by one; the user
    // class's call is what reaches its slot text.
    base->ReplaceText("Foo", "Bar", true, false);
    foo->ReplaceText("Foo", "Bar", true, false);
    user->ReplaceText("Foo", "Bar", true, false);
    EXPECT_STREQ(foo->GetName().GetStr(), "Bar");
    // Lookup has to follow the rename both ways: the new name finds the same object, and the old
    // one finds nothing.
    EXPECT_EQ(base->FindClass("Bar"), foo);
    EXPECT_EQ(base->FindClass("Foo"), nullptr);
    EXPECT_STREQ(foo->GetComment().GetStr(), "Bar things");
    EXPECT_STREQ(slot->GetUserTypeName().GetStr(), "Bar");
    EXPECT_EQ(base->GetModuleList().GetCount(), modules);
}

TEST_F(ClassOperationsTest, DialogsAreMadeOnceAndShown) {
    int made = 0;
    // Dialogs come from replaceable maker functions. This one just returns its window, and the
    // class must keep it so that the second ShowEditDialog makes no new one.
    GetModelDialogMakers().editClass = [&](Window*, ModelClass*) -> ObjectBaseWindow* {
        ++made;
        return new RecordingWindow(log, "edit", WindowDialog);
    };
    // Unlike the edit maker, this one has to register its window with SetClassWindow itself; the
    // second ShowClassWindow finds it there.
    GetModelDialogMakers().classWindow = [&](ModelClass* cls) -> ObjectBaseWindow* {
        auto* window = new RecordingWindow(log, "classwin", WindowClass);
        cls->SetClassWindow(window);
        return window;
    };
    GetModelDialogMakers().restoreWindow = [&](ObjectBaseWindow*) { log.calls.push_back("restored"); };
    ModelClass* cls = NewClass("C");
    cls->ShowEditDialog(nullptr);
    cls->ShowEditDialog(nullptr);
    EXPECT_EQ(made, 1);
    // Both calls show and focus the dialog, so the second one brings the existing dialog back.
    EXPECT_EQ(log.Count("edit:Show"), 2u);
    EXPECT_EQ(log.Count("edit:GrabFocus"), 2u);
    // The dialog goes with the class.
    cls->ShowClassWindow(nullptr);
    ObjectBaseWindow* window = cls->GetClassWindow();
    ASSERT_NE(window, nullptr);
    cls->ShowClassWindow(nullptr);
    EXPECT_EQ(cls->GetClassWindow(), window);
    // One restore and one raise over two calls: these belong to showing a window that already
    // exists, not to making it.
    EXPECT_EQ(log.Count("restored"), 1u);
    EXPECT_EQ(log.Count("classwin:ToTop"), 1u);
    // Deleting the class has to delete both of its windows, which would otherwise be left pointing
    // at a dead object.
    delete cls;
    EXPECT_EQ(log.Count("edit:deleted"), 1u);
    EXPECT_EQ(log.Count("classwin:deleted"), 1u);

    // Without a maker nothing opens.
    ModelClass* plain = NewClass("D");
    // The result is true although no window came up, so it does not tell whether a dialog exists.
    EXPECT_TRUE(plain->ShowInfoDialog(nullptr));
    EXPECT_EQ(plain->GetInfoDialog(), nullptr);
}

// Writes a class from one base and reads it into a class of another name in another base. What
// depends on the base or on the class name has to be found again or renamed on the way, and the
// checks below concentrate on that.
TEST_F(ClassOperationsTest, ClassTransferRoundTrip) {
    ModelClass* source = NewClass("Shape");
    source->SetComment("about");
    source->SetPersistence(1);
    source->SetTemplate(true);
    source->SetTemplateParameters("class T");
    source->SetModifier("EXPORT");
    Slot* method = NewMethod(source, "Area", "double", "int scale = 2");
    method->SetBody("{ return 0; }");
    // A method with the name of its class is a constructor, so its name must change with the
    // class.
    Slot* ctor = NewMethod(source, "Shape", "");
    (void)ctor;
    Slot* local = NewSlot(source, SlotDatatype, "Kind");
    local->GetLocalDatatype()->SetKind(DatatypeEnumeration);
    local->GetLocalDatatype()->AppendElement("round");
    Slot* ref = NewSlot(source, SlotReference, "next");
    ref->SetValueClass(NewClass("Node"));
    source->AddInstance(new Instance("unit"));

    TransferArchive classes, datatypes;
    classes.BeginWrite();
    datatypes.BeginWrite();
    SlotTransferTables writing;
    // Local datatypes travel in an archive of their own. The reading tables below need the
    // matching payload, or the datatype slot would have nothing to read from.
    writing.datatypeArchive = &datatypes;
    source->WriteTransfer(classes, &writing);
    ASSERT_TRUE(classes.IsOk());

    ObjectBase other;
    auto* target = new ModelClass(&other);
    target->SetName("Figure");
    other.GetClassList().Append(target);
    TransferArchive classPayload, datatypePayload;
    // A written archive is not read directly; Reopen hands its content to a second one, from which
    // ReadTransfer takes it.
    ASSERT_TRUE(Reopen(classes, classPayload));
    ASSERT_TRUE(Reopen(datatypes, datatypePayload));
    SlotTransferTables reading;
    reading.datatypeArchive = &datatypePayload;
    target->ReadTransfer(classPayload, &reading);
    EXPECT_TRUE(classPayload.IsOk());
    EXPECT_STREQ(target->GetComment().GetStr(), "about");
    EXPECT_EQ(target->GetPersistence(), 1);
    EXPECT_TRUE(target->IsTemplate());
    EXPECT_STREQ(target->GetModifier().GetStr(), "EXPORT");
    // Area, the constructor, Kind and next, in the order in which they were added; list positions
    // count from 1.
    ASSERT_EQ(target->GetSlotList().GetCount(), 4);
    auto* area = static_cast<Slot*>(target->GetSlotList().GetObject(1));
    EXPECT_STREQ(area->GetName().GetStr(), "Area");
    EXPECT_STREQ(area->GetParameterText().GetStr(), "int scale = 2");
    EXPECT_STREQ(area->GetBody().GetStr(), "{ return 0; }");
    // The definition module is the target's own source module and cannot come from the source
    // base.
    EXPECT_EQ(area->GetDefinitionModule(false), target->GetSourceModule(false));
    // A constructor takes its new class's name.
    EXPECT_STREQ(static_cast<Slot*>(target->GetSlotList().GetObject(2))->GetName().GetStr(), "Figure");
    auto* kind = static_cast<Slot*>(target->GetSlotList().GetObject(3));
    // The full name of a local datatype contains the class, so "Kind" becomes "Figure::Kind".
    EXPECT_STREQ(kind->GetLocalDatatype()->GetName().GetStr(), "Figure::Kind");
    EXPECT_TRUE(kind->GetLocalDatatype()->IsEnumeration());
    // A value class that the target base lacks becomes a library class there.
    auto* next = static_cast<Slot*>(target->GetSlotList().GetObject(4));
    ASSERT_NE(next->GetValueClass(), nullptr);
    EXPECT_STREQ(next->GetValueClass()->GetName().GetStr(), "Node");
    EXPECT_TRUE(next->GetValueClass()->IsLibraryClass());
    ASSERT_EQ(target->GetInstanceList().GetCount(), 1);
    EXPECT_STREQ(static_cast<Instance*>(target->GetInstanceList().GetObject(1))->GetName().GetStr(), "unit");
    EXPECT_EQ(target->GetClassType(), other.GetDefaultClassType());
}

// Nested classes go into the class archive, while the slots of the outer class go into the other.
// Reading fills class objects that the caller has made beforehand.
TEST_F(ClassOperationsTest, NestedClassesTravelInTheClassArchive) {
    ModelClass* source = NewClass("Outer");
    ModelClass* inner = NewNestedClass(source, "Inner");
    NewMethod(inner, "Size", "int");
    TransferArchive slots, classes;
    slots.BeginWrite();
    classes.BeginWrite();
    SlotTransferTables writing;
    writing.classArchive = &classes;
    source->WriteTransfer(slots, &writing);

    ObjectBase other;
    auto* clash = new ModelClass(&other);
    clash->SetName("Figure::Inner");   // a class of the name the nested class would get
    other.GetClassList().Append(clash);
    auto* target = new ModelClass(&other);
    target->SetName("Figure");
    other.GetClassList().Append(target);
    // Made by the caller but not put into the class list; the checks below find it there after the
    // reading.
    auto* prepared = new ModelClass(&other);
    TransferArchive slotPayload, classPayload;
    ASSERT_TRUE(Reopen(slots, slotPayload));
    ASSERT_TRUE(Reopen(classes, classPayload));
    SlotTransferTables reading;
    reading.classArchive = &classPayload;
    reading.preparedClasses.push_back(prepared);
    target->ReadTransfer(slotPayload, &reading);
    EXPECT_TRUE(slotPayload.IsOk());
    EXPECT_TRUE(classPayload.IsOk());
    // The counter tells how many prepared classes have been used, here the single one.
    EXPECT_EQ(reading.classCounter, 1);
    ASSERT_EQ(target->GetSlotList().GetCount(), 1);
    auto* slot = static_cast<Slot*>(target->GetSlotList().GetObject(1));
    // "Figure::Inner" is taken by the clash, so an underscore is added to the slot name, and the
    // class becomes "Figure::Inner_" to match.
    EXPECT_STREQ(slot->GetName().GetStr(), "Inner_");
    EXPECT_EQ(slot->GetNestedClass(), prepared);
    EXPECT_EQ(prepared->GetEnclosingSlot(), slot);
    EXPECT_EQ(other.FindClass("Figure::Inner_"), prepared);
    // Positions start at 1, so a value above 0 means that the class is in the list.
    EXPECT_TRUE(other.GetClassList().GetPos(prepared) > 0);
    ASSERT_EQ(prepared->GetSlotList().GetCount(), 1);
    EXPECT_STREQ(static_cast<Slot*>(prepared->GetSlotList().GetObject(1))->GetName().GetStr(), "Size");
}

TEST_F(ClassOperationsTest, ADamagedClassTransferStopsWithoutCrashing) {
    ModelClass* source = NewClass("Shape");
    NewMethod(source, "f");
    TransferArchive archive;
    archive.BeginWrite();
    source->WriteTransfer(archive);
    // The buffer belongs to the caller and is released with delete[] below.
    uint8_t* bytes = archive.CopyToHeap();
    ASSERT_NE(bytes, nullptr);
    // Put an absurd slot count where the count stands: after the version,
    // three empty strings (modules, comment: default is empty), the
    // implementation comment, the persistence, the library flag and the stamp.
    TransferArchive probe;
    // The probe reads the undamaged bytes in the order in which they were written, just to learn
    // where the slot count stands. A change to the head of the record has to be repeated in these
    // reads, or the damage lands in another field.
    ASSERT_TRUE(probe.PasteFromBytes(bytes, archive.GetLength()));
    probe.GetLong();
    StringI text;
    for (int i = 0; i < 4; ++i) probe.ReadStringI(text);
    probe.GetLong();
    uint8_t flag;
    probe.ReadByte(flag);
    ElementStamp().ReadFromArchive(probe);
    const uint32_t countAt = probe.GetPosition();
    const uint32_t huge = 0x7FFFFFFF;
    // Copied bytewise, because the count need not stand at an aligned address. The value
    // 0x7FFFFFFF is 2147483647, far more slots than the archive can hold.
    std::memcpy(bytes + countAt, &huge, 4);
    TransferArchive damaged;
    ASSERT_TRUE(damaged.PasteFromBytes(bytes, archive.GetLength()));
    delete[] bytes;
    ModelClass* target = NewClass("Target");
    target->ReadTransfer(damaged);
    // The reader has to mark the archive as failed and add no slot, not even the first one, whose
    // data is intact.
    EXPECT_FALSE(damaged.IsOk());
    EXPECT_EQ(target->GetSlotList().GetCount(), 0);
}

}  // namespace
}  // namespace testmodel
