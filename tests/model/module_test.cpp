// Modules: default file names, include guards, emptiness and display names,
// the module record, include-guard recognition, empty-module deletion,
// dialogs and find and replace.
#include "model/module.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_primitives.h"
#include "model/file_version.h"
#include "model/find_session.h"
#include "model/model_class.h"
#include "model/module_dialogs.h"
#include "model/module_element.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "tests/model/object_base_fixture.h"

namespace {

using testmodel::ObjectBaseFixture;
using testmodel::RecordingWindow;
using testmodel::WindowLog;

// Collects the list texts in module order, so one vector comparison checks which elements remain
// and how they are ordered. The texts are display forms: a statement set as "ifdef DEBUG" comes
// back as "#ifdef DEBUG", and a user entry without text gives an empty string.
std::vector<std::string> Statements(Module* module) {
    std::vector<std::string> texts;
    for (ModuleElement* element : module->GetElements().Items<ModuleElement>())
        texts.push_back(element->GetListText().GetStr());
    return texts;
}

// Adds a preprocessor line at the end of the module. The constructor enters the element into the
// module's list, so nothing is appended here, and the order of the calls is the order of the
// lines. The statement is given without its "#", which the list text adds.
PreprocessorElement* Pre(Module* module, const char* statement) {
    auto* e = new PreprocessorElement(module);
    e->SetStatement(statement);
    return e;
}

// Mode "w+b" empties the file on each open and lets one handle write records and, after
// std::rewind, read them back. The caller closes the handle.
class ModuleTest : public ObjectBaseFixture {
protected:
    // A scratch file for records.
    FILE* OpenScratch() { return std::fopen(Path("records.bin").c_str(), "w+b"); }
};

// "my.module x" is cut at the dot, giving "my", and "Big Name" at the blank, giving "big" in lower
// case. The header flag selects the ending .hpp and the header path, of whose two folders the
// first is used.
TEST_F(ModuleTest, DefaultFileNameTakesTheNameUpToDotOrBlankInTheFirstDirectory) {
    ObjectBase base;
    base.SetHeaderPath((Path("inc") + ";" + Path("more")).c_str());
    Module* header = new Module(&base, StringI("my.module x"));
    header->SetHeader(true);
    EXPECT_STREQ(header->MakeDefaultFileName().GetStr(), (Path("inc") + "/my.hpp").c_str());
    Module* source = new Module(&base, StringI("Big Name"));
    EXPECT_STREQ(source->MakeDefaultFileName().GetStr(), "big.cpp");
    // With a source path set, the bare "big.cpp" gains a folder. The relative "src" is taken from
    // the object base's directory, so both settings feed into the expected path.
    base.SetSourcePath("src");
    base.SetDirectory(Path("").c_str());
    EXPECT_STREQ(source->MakeDefaultFileName().GetStr(), (Path("src") + "/big.cpp").c_str());
}

TEST_F(ModuleTest, ShortNamesAreCutToEightCharactersWithARunningNumber) {
    // Style 1 turns on the eight-character limit, and style 3 further down lifts it again. The
    // setting belongs to the application, not to the object base, so it can change between two
    // modules of one base.
    app.SetPathStyle(1);
    ObjectBase base;
    Module* pattern = base.GetDefaultModule();
    Module* first = new Module(*pattern, StringI("VeryLongName"));
    // This name also shortens to "verylong", which the first module holds. The running number
    // replaces the last character instead of being added, so "verylon1" keeps to eight characters.
    Module* second = new Module(*pattern, StringI("VeryLongNameToo"));
    EXPECT_STREQ(first->GetFileName().GetStr(), "verylong.cpp");
    EXPECT_STREQ(second->GetFileName().GetStr(), "verylon1.cpp");
    EXPECT_EQ(first->GetFileTimeStamp(), 0u);
    // Without short names the whole name counts.
    app.SetPathStyle(3);
    // The uncut "verylongname.cpp" differs from both short file names in use, so it needs no
    // number although a module with the same text as its name came first.
    Module* third = new Module(*pattern, StringI("VeryLongName"));
    EXPECT_STREQ(third->GetFileName().GetStr(), "verylongname.cpp");
}

// Follows the set of file names in use through creation, renaming, deletion and loading. A number
// is added only while another module of the base holds the candidate, and the lowest free one is
// taken: "shape.cpp", then "shape1.cpp", then "shape2.cpp".
TEST_F(ModuleTest, DefaultFileNameCountsOnWhileAnotherModuleHasTheName) {
    ObjectBase base;
    Module* pattern = base.GetDefaultModule();
    Module* first = new Module(*pattern, StringI("Shape"));
    Module* second = new Module(*pattern, StringI("shape"));
    // The three names differ in case, and this one also has a tail after the blank, but all reduce
    // to "shape" and so compete for the same file name.
    Module* third = new Module(*pattern, StringI("SHAPE x"));
    EXPECT_STREQ(first->GetFileName().GetStr(), "shape.cpp");
    EXPECT_STREQ(second->GetFileName().GetStr(), "shape1.cpp");
    EXPECT_STREQ(third->GetFileName().GetStr(), "shape2.cpp");
    // A module's own file name does not count against it.
    EXPECT_STREQ(first->MakeDefaultFileName().GetStr(), "shape.cpp");
    // File names compare without regard to case, and every change counts.
    first->SetFileName("SHAPE.CPP");
    // "SHAPE.CPP" still blocks "shape.cpp", and the second module holds "shape1.cpp". The third
    // module's own "shape2.cpp" does not count against it, so that is the result.
    EXPECT_STREQ(third->MakeDefaultFileName().GetStr(), "shape2.cpp");
    first->SetFileName("other.cpp");
    // The first module has given up the name, so the plain form is free. The call only works out a
    // name: the third module's file name stays "shape2.cpp", which matters for the numbers
    // expected below.
    EXPECT_STREQ(third->MakeDefaultFileName().GetStr(), "shape.cpp");
    // Deleting a module frees its file name as well. With "shape.cpp" and "shape1.cpp" both free,
    // the next two modules take them in that order.
    delete second;
    Module* fourth = new Module(*pattern, StringI("Shape"));
    Module* fifth = new Module(*pattern, StringI("Shape"));
    EXPECT_STREQ(fourth->GetFileName().GetStr(), "shape.cpp");
    EXPECT_STREQ(fifth->GetFileName().GetStr(), "shape1.cpp");

    // A module read from a record brings its file name and gets a name of its own.
    first->SetFileName("shape3.cpp");
    FILE* file = OpenScratch();
    ASSERT_NE(file, nullptr);
    first->Store(file);
    std::rewind(file);
    // The module starts with an empty name and gets its name and file name from the record.
    // "Shape" is still held by the first module, so the loaded one is registered under a different
    // name. The file name is taken over as stored, even though both modules then have
    // "shape3.cpp".
    Module* loaded = new Module(&base, StringI(""));
    loaded->Load(file, FileFormat{CurrentFileFormatVersion, FileKindPlain});
    std::fclose(file);
    EXPECT_STREQ(loaded->GetFileName().GetStr(), "shape3.cpp");
    EXPECT_STRNE(loaded->GetName().GetStr(), "Shape");
    EXPECT_EQ(base.FindModule(loaded->GetName().GetStr()), loaded);
    EXPECT_EQ(base.FindModule("Shape"), first);
    first->SetFileName("other.cpp");
    // The first module has moved away, but the loaded one still holds "shape3.cpp". The fourth,
    // fifth and third modules hold "shape.cpp", "shape1.cpp" and "shape2.cpp", so counting ends at
    // 4.
    Module* sixth = new Module(*pattern, StringI("Shape"));
    EXPECT_STREQ(sixth->GetFileName().GetStr(), "shape4.cpp");
}

// The derived name is "INC_" plus the last part of the path in upper case, with dots and hyphens
// turned into underscores. Both kinds of slash end a folder: "c:\\proj\\types.hpp" leaves
// "types.hpp" and gives "INC_TYPES_HPP". An empty file name leaves the bare prefix.
TEST_F(ModuleTest, IncludeBlockerNameComesFromTheFileNameUnlessSet) {
    ObjectBase base;
    Module* module = new Module(&base, StringI("m"));
    struct Case {
        const char* fileName;
        const char* blocker;
    } cases[] = {
        {"", "INC_"},
        {"c:\\proj\\types.hpp", "INC_TYPES_HPP"},
        {"/x/geo/point.h", "INC_POINT_H"},
        {"my-file.h", "INC_MY_FILE_H"},
    };
    for (const auto& c : cases) {
        module->SetFileName(c.fileName);
        EXPECT_STREQ(module->GetIncludeBlockerName().GetStr(), c.blocker) << c.fileName;
    }
    // A set name wins over the derived one and survives a later change of the file name.
    // GetIncludeBlockerSetting returns what was set, while GetIncludeBlockerName returns the name
    // in effect; here the two agree.
    module->SetIncludeBlockerName("MYHDR");
    module->SetFileName("other.hpp");
    EXPECT_STREQ(module->GetIncludeBlockerName().GetStr(), "MYHDR");
    EXPECT_STREQ(module->GetIncludeBlockerSetting().GetStr(), "MYHDR");
}

// A module copied from the default module already has that pattern's elements, so emptiness cannot
// be read from the element count. The header flag does not make a module count as filled, but an
// element of its own, the library flag or being included elsewhere does.
TEST_F(ModuleTest, AModuleHoldingOnlyThePatternIsEmpty) {
    ObjectBase base;
    Module* io = new Module(*base.GetDefaultModule(), StringI("io"));
    EXPECT_TRUE(io->IsEmpty());
    io->SetHeader(true);
    EXPECT_TRUE(io->IsEmpty());
    EXPECT_STREQ(io->GetDisplayName().GetStr(), "io (header) (empty)");

    // The entry has no text, yet it counts: what matters is that the element exists, not what it
    // says.
    new UserEntryElement(io);
    EXPECT_FALSE(io->IsEmpty());
    EXPECT_STREQ(io->GetDisplayName().GetStr(), "io (header)");

    // This module has nothing beyond the pattern either. The library flag alone keeps it from
    // being empty, so the display name shows "(lib)" and no "(empty)".
    Module* lib = new Module(*base.GetDefaultModule(), StringI("lib"));
    lib->SetHeader(true);
    lib->SetLibrary(true);
    EXPECT_FALSE(lib->IsEmpty());
    EXPECT_STREQ(lib->GetDisplayName().GetStr(), "lib (header) (lib)");

    Module* included = new Module(&base, StringI("inc"));
    EXPECT_TRUE(included->IsEmpty());
    // The include element sits in io and only refers to the other module. That module stays
    // without elements but is no longer empty, because something includes it.
    new IncludeModuleElement(io, included, false);
    EXPECT_FALSE(included->IsEmpty());
}

// Stores a module with each of its settings changed and reads the record into a fresh module, so a
// field that is skipped or read out of order shows up in one of the comparisons.
TEST_F(ModuleTest, ModuleRecordRoundTrip) {
    ObjectBase base;
    Module* module = new Module(&base, StringI("geo"));
    module->SetComment("shapes");
    module->SetFileName("geo.hpp");
    module->SetLibrary(true);
    module->SetHeader(true);
    module->SetIncludeBlockerName("GEO_H");
    // The value uses all four bytes, each different, and has its top bit set. A read that swaps
    // bytes, narrows the value or treats it as signed would not give it back.
    module->SetFileTimeStamp(0x89ABCDEFu);
    FILE* file = OpenScratch();
    module->Store(file);
    // Frees the name "geo" after it has been written. Otherwise the loaded module would find its
    // name taken and get a numbered one, as in the next test.
    module->Rename("old geo");
    std::rewind(file);
    Module* loaded = new Module(&base, StringI(""));
    {
        const FileFormat format{49, FileKindPlain};
        loaded->Load(file, format);
    }
    std::fclose(file);
    EXPECT_STREQ(loaded->GetName().GetStr(), "geo");
    EXPECT_EQ(base.FindModule("geo"), loaded);
    EXPECT_STREQ(loaded->GetComment().GetStr(), "shapes");
    EXPECT_STREQ(loaded->GetFileName().GetStr(), "geo.hpp");
    EXPECT_TRUE(loaded->GetLibraryFlag());
    EXPECT_TRUE(loaded->IsHeader());
    EXPECT_STREQ(loaded->GetIncludeBlockerSetting().GetStr(), "GEO_H");
    EXPECT_EQ(loaded->GetFileTimeStamp(), 0x89ABCDEFu);
    EXPECT_FALSE(loaded->IsDefault());
}

// The same record is stored twice and read by two loads that follow each other in the file. "io"
// is in use at the first load, which gives "io_1"; at the second load "io_1" is in use too, which
// gives "io_2".
TEST_F(ModuleTest, LoadingATakenNameGivesItANumberedSuffix) {
    ObjectBase base;
    // This module lives on the stack and is declared after the base, so it is destroyed first,
    // while the base it is registered with still exists.
    Module io(&base, StringI("io"));
    FILE* file = OpenScratch();
    io.Store(file);
    io.Store(file);
    std::rewind(file);
    const FileFormat format{49, FileKindPlain};
    Module* first = new Module(&base, StringI(""));
    first->Load(file, format);
    Module* second = new Module(&base, StringI(""));
    second->Load(file, format);
    std::fclose(file);
    EXPECT_STREQ(first->GetName().GetStr(), "io_1");
    EXPECT_STREQ(second->GetName().GetStr(), "io_2");
}

// One record of the old layout describes a header and a source file together. Loading makes the
// module being read the header part, named "io header", and hands the source part to "io source".
// That module exists already, so it is filled in, not duplicated, and the base ends with two
// modules.
TEST_F(ModuleTest, AnOldRecordBecomesAHeaderAndASourceModule) {
    ObjectBase base;
    Module* existing = new Module(&base, StringI("io source"));
    // Set to the opposite of what the load should leave, so the check below proves that the source
    // part clears the flag.
    existing->SetHeader(true);
    FILE* file = OpenScratch();
    // The order is the layout: name, header comment, source comment, header file, source file and
    // two further texts that no check looks at. The flag and the stamp must follow directly,
    // because the load reads them from where the texts end.
    for (const char* text : {"io", "header comment", "source comment", "io.h", "io.cpp", "x", "y"})
        StoreStringI(file, StringI(text));
    StoreBool(file, 1);
    // The record holds a single stamp, and its creator is expected in both resulting modules.
    ElementStamp stamp;
    stamp.SetCreator("OLD");
    stamp.Write(file);
    std::rewind(file);
    Module* header = new Module(&base, StringI(""));
    {
        // The version number tells Load which layout to expect. The current layout is read with 49
        // in the tests above; 30 selects the combined one.
        const FileFormat format{30, FileKindPlain};
        header->Load(file, format);
    }
    std::fclose(file);
    EXPECT_STREQ(header->GetName().GetStr(), "io header");
    EXPECT_STREQ(header->GetComment().GetStr(), "header comment");
    EXPECT_STREQ(header->GetFileName().GetStr(), "io.h");
    EXPECT_TRUE(header->IsHeader());
    EXPECT_TRUE(header->GetLibraryFlag());
    EXPECT_STREQ(header->GetCreator().GetStr(), "OLD");
    EXPECT_EQ(base.FindModule("io source"), existing);
    EXPECT_STREQ(existing->GetComment().GetStr(), "source comment");
    EXPECT_STREQ(existing->GetFileName().GetStr(), "io.cpp");
    EXPECT_FALSE(existing->IsHeader());
    EXPECT_STREQ(existing->GetCreator().GetStr(), "OLD");
    EXPECT_EQ(base.GetModuleList().GetCount(), 2);
}

// The closing line has to be matched by nesting. The first "endif" belongs to "ifdef DEBUG", so
// only the last one closes the guard. The three guard lines are then removed, their name becomes
// the include blocker, and the three lines between them stay in order.
TEST_F(ModuleTest, IncludeGuardIsRecognisedAroundNestedConditions) {
    ObjectBase base;
    Module* module = new Module(&base, StringI("m"));
    Pre(module, "ifndef GUARD_H");
    Pre(module, "define GUARD_H");
    Pre(module, "ifdef DEBUG");
    new UserEntryElement(module);
    Pre(module, "endif");
    Pre(module, "endif");
    module->RecognizeIncludeGuard();
    EXPECT_TRUE(module->IsHeader());
    EXPECT_STREQ(module->GetIncludeBlockerSetting().GetStr(), "GUARD_H");
    EXPECT_EQ(Statements(module), (std::vector<std::string>{"#ifdef DEBUG", "", "#endif"}));
}

// Each case breaks one condition: a different blocker is already set, the define names another
// macro, the last "endif" closes the inner "if X", the define gives a value, or a line follows the
// closing "endif". In each of them the statements must stay untouched.
TEST_F(ModuleTest, IncludeGuardIsNotTakenWhenItDoesNotMatch) {
    ObjectBase base;
    struct Case {
        const char* setting;
        std::vector<const char*> statements;
    } cases[] = {
        {"OTHER", {"ifndef GUARD", "define GUARD", "endif"}},
        {"", {"ifndef GUARD", "define OTHER", "endif"}},
        {"", {"ifndef GUARD", "define GUARD", "if X", "endif"}},
        {"", {"ifndef LEVEL", "define LEVEL 0", "endif"}},
        {"", {"ifndef LEVEL", "define LEVEL", "endif", "define OTHER"}},
    };
    for (const auto& c : cases) {
        Module* module = new Module(&base, StringI("m"));
        // The flag starts out set, so the check below shows that a failed recognition clears it
        // and does not merely leave it alone.
        module->SetHeader(true);
        module->SetIncludeBlockerName(c.setting);
        for (const char* s : c.statements) Pre(module, s);
        module->RecognizeIncludeGuard();
        EXPECT_FALSE(module->IsHeader());
        EXPECT_EQ(module->GetElements().GetCount(), static_cast<int32_t>(c.statements.size()));
        delete module;
    }
}

// Takes the question through its answers. Cancel keeps the modules and returns false, No keeps
// them but returns true, and Yes deletes them and returns true. The result therefore tells the
// caller whether to go on, not whether something was deleted.
TEST_F(ModuleTest, EmptyModulesAreDeletedAsTheUserAnswers) {
    ScopedResponder responder;
    ObjectBase base;
    Module* pattern = base.GetDefaultModule();
    auto makeEmpty = [&] { return new Module(*pattern, StringI("e")); };
    Module* kept = new Module(&base, StringI("kept"));
    new UserEntryElement(kept);

    makeEmpty();
    ScriptedResponder::PushButton(MessageResultCancel);
    EXPECT_FALSE(DeleteEmptyModules(nullptr, &base));
    // The three are the default module, "kept" and the empty "e". The default module survives the
    // later deletions too, so the count never falls below two here.
    EXPECT_EQ(base.GetModuleList().GetCount(), 3);
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3160u);

    ScriptedResponder::PushButton(MessageResultNo);
    EXPECT_TRUE(DeleteEmptyModules(nullptr, &base));
    EXPECT_EQ(base.GetModuleList().GetCount(), 3);

    // An empty module that goes while the question is up (another window
    // deletes it) is not deleted again.
    Module* second = new Module(*pattern, StringI("e2"));
    // The action runs while the question is open, after "e2" has been counted among the modules
    // but before the answer takes effect. The deletion that follows must not use a pointer to it,
    // and "e" must still go.
    ScriptedAnswer meanwhile;
    meanwhile.code = MessageResultYes;
    meanwhile.action = [second](void*) { delete second; };
    ScriptedResponder::Push(meanwhile);
    EXPECT_TRUE(DeleteEmptyModules(nullptr, &base));
    EXPECT_EQ(base.GetModuleList().GetCount(), 2);
    EXPECT_TRUE(base.FindModule("kept"));

    // With warnings off nothing is asked.
    makeEmpty();
    base.SetWarningsEnabled(false);
    EXPECT_TRUE(DeleteEmptyModules(nullptr, &base));
    EXPECT_EQ(base.GetModuleList().GetCount(), 2);
    // The three entries come from the Cancel, No and Yes rounds. Neither the run with warnings off
    // nor the last one, which finds nothing to delete, may add another.
    EXPECT_EQ(ScriptedResponder::Log().size(), 3u);
    EXPECT_TRUE(DeleteEmptyModules(nullptr, &base));
}

// An include refers to its target by pointer, so deleting the target must remove the include from
// the module that holds it. Both includes leave a's list and the base's own list of elements,
// while the unrelated entry moves up to position 1; positions count from 1.
TEST_F(ModuleTest, DeletingAModuleDeletesTheIncludesThatNameIt) {
    ObjectBase base;
    Module* a = new Module(&base, StringI("a"));
    Module* b = new Module(&base, StringI("b"));
    new IncludeModuleElement(a, b, false);
    new IncludeModuleElement(a, b, true);
    auto* keep = new UserEntryElement(a);
    EXPECT_EQ(b->GetIncluders().GetCount(), 2);
    int32_t registered = base.GetModuleElementList().GetCount();
    delete b;
    ASSERT_EQ(a->GetElements().GetCount(), 1);
    EXPECT_EQ(a->GetElements().GetObject(1), keep);
    EXPECT_EQ(base.GetModuleElementList().GetCount(), registered - 2);
}

// A deleted module deletes its plain elements and the model items its other
// elements stand for. While the whole object base goes, the items go with
// their own lists and their elements only leave the module.
TEST_F(ModuleTest, DeletingAModuleDeletesItsPlainElementsAndTheItemsOfTheOthers) {
    using Log = std::vector<std::string>;
    // The two logging types write a word when they are destroyed, which makes the order of
    // deletion visible. They keep a reference to the log, so the log is declared before the base
    // that destroys them.
    struct LoggedEntry : UserEntryElement {
        LoggedEntry(Module* module, Log& log) : UserEntryElement(module), log(log) {}
        ~LoggedEntry() override { log.push_back("entry"); }
        Log& log;
    };
    struct LoggedClass : ModelClass {
        LoggedClass(ObjectBase* base, Log& log) : ModelClass(base), log(log) {}
        ~LoggedClass() override { log.push_back("class"); }
        Log& log;
    };
    for (bool wholeBase : {false, true}) {
        SCOPED_TRACE(wholeBase ? "object base" : "module");
        Log log;
        auto base = std::make_unique<ObjectBase>();
        auto* cls = new LoggedClass(base.get(), log);
        cls->SetName("Foo");
        base->GetClassList().Append(cls);
        // The class has a header module without being given one, and that module already holds the
        // element that stands for the class. The entry added next therefore comes last, as the
        // assertion on its position confirms.
        Module* header = cls->GetHeaderModule(false);
        ASSERT_NE(header, nullptr);
        auto* entry = new LoggedEntry(header, log);
        ASSERT_EQ(header->GetElements().GetObject(header->GetElements().GetCount()), entry);
        if (wholeBase) {
            base.reset();
            // When the base goes, the modules empty themselves first: the entry dies with its
            // module, and the class follows later with the class list. That is the reverse of the
            // order expected below.
            EXPECT_EQ(log, (Log{"entry", "class"}));
            continue;
        }
        const int32_t classes = base->GetClassList().GetCount();
        // Deleting the header alone also deletes the class declared in it, although the class
        // belongs to the base's class list, so the list and the lookup by name must both lose it.
        delete header;
        EXPECT_EQ(log, (Log{"class", "entry"}));   // in the module's order
        EXPECT_EQ(base->GetClassList().GetCount(), classes - 1);
        EXPECT_EQ(base->FindClass("Foo"), nullptr);
        EXPECT_FALSE(base->GetModuleElementList().Contains(entry));
        base.reset();
        // Still two entries after the base is gone, so neither object was destroyed a second time.
        EXPECT_EQ(log.size(), 2u);
    }
}

// The module begins with the elements copied from the pattern and gets four more of different
// types. A count of zero covers both groups.
TEST_F(ModuleTest, ReleasingElementsDeletesThePlainOnes) {
    ObjectBase base;
    Module* module = new Module(*base.GetDefaultModule(), StringI("m"));
    new UserEntryElement(module);
    new CommentElement(module);
    Pre(module, "define X");
    new IncludeModuleElement(module, base.GetDefaultModule(), false);
    module->ReleaseElements();
    EXPECT_EQ(module->GetElements().GetCount(), 0);
}

// Makes recording windows in place of real dialogs. Each edit dialog gets the next number in its
// name, so a second one would log as "edit2" and could not pass for the first. The log is held by
// reference and must outlive the factory and its windows.
class FakeFactory : public ModuleDialogFactory {
public:
    explicit FakeFactory(WindowLog& log) : log_(log) {}
    ObjectBaseWindow* CreateModuleEditDialog(Window*, Module*) override {
        return new RecordingWindow(log_, "edit" + std::to_string(++made), WindowDialog);
    }
    ObjectBaseWindow* CreateModuleCommentDialog(Window*, Module*) override {
        return new RecordingWindow(log_, "comment", WindowDialog);
    }
    ObjectBaseWindow* CreateElementEditDialog(Window*, ModuleElement*) override {
        return new RecordingWindow(log_, "element", WindowDialog);
    }
    // Leaves the items in their order and only records what the name callback returns for each.
    // The 7 is an arbitrary mark by which the caller can tell that this result was passed through.
    int RunOrderItemsDialog(Window*, IndexedListBase& items, const std::function<StringI(Object*)>& name,
                            const std::function<int(Object*, Object*)>&) override {
        for (Object* item : items.Items<Object>()) names.push_back(name(item).GetStr());
        return 7;
    }
    int made = 0;
    std::vector<std::string> names;

private:
    WindowLog& log_;
};

TEST_F(ModuleTest, DialogsAreMadeOnceAndKeptUntilTheyClose) {
    WindowLog log;
    FakeFactory factory(log);
    SetModuleDialogFactory(&factory);
    {
        ObjectBase base;
        Module* module = new Module(*base.GetDefaultModule(), StringI("m"));
        // Two calls must lead to one dialog: the first makes it, the second finds it open. Both
        // calls show it and give it the focus, hence one creation but two of each entry in the
        // log.
        module->ShowEditDialog(nullptr);
        module->ShowEditDialog(nullptr);
        EXPECT_EQ(factory.made, 1);
        EXPECT_EQ(log.Count("edit1:Show"), 2u);
        EXPECT_EQ(log.Count("edit1:GrabFocus"), 2u);
        module->ShowCommentDialog(nullptr);
        EXPECT_EQ(log.Count("comment:GrabFocus"), 0u);
        // An element change reaches the open edit dialog.
        new UserEntryElement(module);
        EXPECT_EQ(log.Count("edit1:UpdateElement"), 0u);
        // Positions 1 to 3 hold the pattern's elements, so 4 is the new user entry. Adding it sent
        // no update to the dialog; only marking it as changed does.
        static_cast<ModuleElement*>(module->GetElements().GetObject(4))->MarkChanged();
        EXPECT_EQ(log.Count("edit1:UpdateElement"), 1u);
        EXPECT_EQ(module->OrderElements(nullptr), 7);
        EXPECT_EQ(factory.names, (std::vector<std::string>{"@@Comment", "@@DatatypeInclude", "@@Includes", ""}));
        // The module deletes its open dialogs when it goes, so both windows must log their end
        // here, before the base is destroyed.
        delete module;
        EXPECT_EQ(log.Count("edit1:deleted"), 1u);
        EXPECT_EQ(log.Count("comment:deleted"), 1u);
    }
    // The factory is a local object and is installed through a global pointer, so it is taken out
    // again before the test ends. The rest checks that without a factory no dialog is opened and
    // ordering returns 0.
    SetModuleDialogFactory(nullptr);
    ObjectBase base;
    Module plain(&base, StringI("p"));
    plain.ShowEditDialog(nullptr);
    EXPECT_EQ(plain.GetEditDialog(), nullptr);
    EXPECT_EQ(plain.OrderElements(nullptr), 0);
}

// A find run that replaces one text by another everywhere it may.
class ReplacingSession : public FindSession {
public:
    ReplacingSession(const char* find, const char* replacement) : find_(find), replacement_(replacement) {}
    // Logs the label before deciding anything, so refused and unmatched texts are listed too. A
    // text matches only as a whole: "io" does not match "radio". The session reports a stop once
    // stopAt labels have been seen, and 0 means it never stops by itself; the text at which it
    // stops is still compared.
    bool SearchText(StringI& text, const String& label, bool replaceAllowed) override {
        labels.push_back(label.GetStr());
        if (stopAt && labels.size() >= stopAt) stopped = true;
        if (!replaceAllowed || !(text == find_)) return false;
        text = replacement_;
        return true;
    }
    bool MarkSearched(const void*) override { return false; }
    bool IsStopped() const override { return stopped; }
    bool IsFindOnly() const override { return findOnly; }
    Window* GetParent() const override { return nullptr; }

    std::vector<std::string> labels;
    size_t stopAt = 0;
    bool stopped = false;
    bool findOnly = false;

private:
    const char* find_;
    const char* replacement_;
};

TEST_F(ModuleTest, FindTextSearchesTheModuleTextsAndElements) {
    // Declared before the base because the module's edit dialog is still open at the end.
    // Destroying the base deletes the module and with it the dialog, which then writes to this
    // log.
    WindowLog log;
    FakeFactory factory(log);
    ObjectBase base;
    Module* module = new Module(&base, StringI("io"));
    module->SetComment("io");
    auto* entry = new UserEntryElement(module);
    entry->SetText("io");
    ReplacingSession session("io", "xy");
    // Replacing the name has to go through the base's lookup as well, so afterwards "xy" is found
    // and "io" is not.
    EXPECT_TRUE(module->FindText(session));
    EXPECT_STREQ(module->GetName().GetStr(), "xy");
    EXPECT_EQ(base.FindModule("xy"), module);
    EXPECT_EQ(base.FindModule("io"), nullptr);
    EXPECT_STREQ(module->GetComment().GetStr(), "xy");
    EXPECT_STREQ(entry->GetText().GetStr(), "xy");
    // Five texts are offered: name, file name, include blocker, comment and the entry. The
    // module's own labels keep "Module io" after the name is replaced, while the element's label
    // is made later and already says "Module xy".
    ASSERT_EQ(session.labels.size(), 5u);
    EXPECT_EQ(session.labels[0], "Module io: Module name");
    EXPECT_EQ(session.labels[1], "Module io: Module file name");
    EXPECT_EQ(session.labels[2], "Module io: IncludeBlocker");
    EXPECT_EQ(session.labels[4], "Module xy: User Entry");

    SetModuleDialogFactory(&factory);
    // "none" matches no text, so the false result comes from a run without a replacement. It stops
    // at the second label, and since it only finds, the module opens its edit dialog to show the
    // place.
    ReplacingSession stopping("none", "");
    stopping.stopAt = 2;
    stopping.findOnly = true;
    EXPECT_FALSE(module->FindText(stopping));
    EXPECT_EQ(factory.made, 1);
    SetModuleDialogFactory(nullptr);
}

// The folders of the header path are tried and the matching one is cut off the front. Case does
// not matter for the match, so "/P/SRC/x.h" becomes "x.h". A file outside the folders keeps its
// full path, and one without a folder stays as it is.
TEST_F(ModuleTest, IncludeNamesAreRelativeToTheFirstMatchingDirectory) {
    ObjectBase base;
    base.SetHeaderPath("/p/inc;/p/src");
    base.SetDirectory("/p/base");
    Module* module = new Module(&base, StringI("m"));
    struct Case {
        const char* fileName;
        const char* includeName;
    } cases[] = {
        {"/p/inc/geo/Point.hpp", "geo/Point.hpp"},
        {"/P/SRC/x.h", "x.h"},
        {"local.h", "local.h"},
        {"/q/outside.h", "/q/outside.h"},
    };
    for (const auto& c : cases) {
        module->SetFileName(c.fileName);
        EXPECT_STREQ(module->GetIncludeName(nullptr).GetStr(), c.includeName) << c.fileName;
    }
    // The full path puts the base's directory in front and resolves the "..":
    // "/p/base/sub/../other.h" becomes "/p/base/other.h".
    module->SetFileName("sub/../other.h");
    EXPECT_STREQ(module->GetFullPath().GetStr(), "/p/base/other.h");
}

// An include keeps the name it was written with while that name still leads
// to the file (beside the includer for a quoted name, along a search folder
// as the tail of its path); a quoted include of a file outside every search
// folder is named from its includer's folder when it lies in or below it.
TEST_F(ModuleTest, IncludesKeepTheirWrittenNamesWhileTheyLeadToTheFile) {
    ObjectBase base;
    base.SetHeaderPath("/p/inc");
    base.SetDirectory("/p/base");
    Module* includer = new Module(&base, StringI("a"));
    Module* included = new Module(&base, StringI("b"));
    // In the third case "c.h" beside the includer is another file, so the name falls back to
    // "lib/b.h", counted from the base's directory. "../lib/t.h" leads to "/p/base/lib/t.h" and is
    // dropped for the same reason. "Point.hpp" is kept as a whole tail of the path, but
    // "eo/Point.hpp" starts inside a folder name and is not. The last two cases lie outside every
    // search folder and cannot use the includer's folder, so the full path remains.
    struct Case {
        const char* includerFile;
        const char* includedFile;
        const char* written;
        bool library;
        const char* name;
    } cases[] = {
        {"/p/base/lib/a.h", "/p/base/lib/b.h", "b.h", false, "b.h"},
        {"/p/base/lib/a.h", "/p/base/lib/b.h", "", false, "lib/b.h"},
        {"/p/base/lib/a.h", "/p/base/lib/b.h", "c.h", false, "lib/b.h"},
        {"/p/base/lib/a.h", "/p/base/common/t.h", "../common/t.h", false, "../common/t.h"},
        {"/p/base/lib/a.h", "/p/base/common/t.h", "../lib/t.h", false, "common/t.h"},
        {"/p/base/lib/a.h", "/p/inc/geo/Point.hpp", "Point.hpp", false, "Point.hpp"},
        {"/p/base/lib/a.h", "/p/inc/geo/Point.hpp", "geo/Point.hpp", true, "geo/Point.hpp"},
        {"/p/base/lib/a.h", "/p/inc/geo/Point.hpp", "eo/Point.hpp", true, "geo/Point.hpp"},
        {"/q/ext/a.h", "/q/ext/g.h", "", false, "g.h"},
        {"/q/ext/a.h", "/q/ext/sub/m.h", "", false, "sub/m.h"},
        {"/q/ext/a.h", "/q/ext/sub/m.h", "", true, "/q/ext/sub/m.h"},
        {"/p/base/lib/a.h", "/q/ext/g.h", "", false, "/q/ext/g.h"},
    };
    // The test creates none of these files, so the names have to follow from the path texts and
    // the two folder settings alone. The two modules are reused for all cases, and both file names
    // are set anew each time.
    for (const auto& c : cases) {
        includer->SetFileName(c.includerFile);
        included->SetFileName(c.includedFile);
        EXPECT_STREQ(included->GetIncludeName(includer, c.written, c.library).GetStr(), c.name)
            << c.includerFile << " " << c.includedFile << " " << c.written;
    }
}

}  // namespace
