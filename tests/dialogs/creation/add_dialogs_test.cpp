// The four add dialogs through the makers the model calls: what they offer,
// when "Add" is usable, what they hand back, and the names limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/creation/add_dialogs.h"
#include "model/edit_dialogs.h"
#include "model/instance.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/dialogs/creation/creation_fixture.h"

namespace dialogtest {
namespace {

// These tests call the dialog makers from GetModelDialogMakers, or the model commands that reach
// them, and compare what comes back. Answer has to be queued before the call, because the modal
// dialog is driven and closed while the maker is still running. Its action reads or changes
// controls and leaves the findings in captured locals, which are checked once the maker has
// returned. Typed names come back in a StringI, the inheritance mode in an AddInheritanceChoice,
// and chosen existing classes as a list on the object base.
class AddDialogsTest : public CreationDialogTest {
protected:
    static ModelDialogMakers& Makers() { return GetModelDialogMakers(); }
    // Chosen existing classes are handed over on the object itself, not in the choice. Copying
    // them in list order lets a test compare the order as well as the names.
    static std::vector<std::string> Pending(ObjectBase* in) {
        std::vector<std::string> names;
        for (const StringI& name : in->GetChosenClassNames()) names.push_back(name.AsString().Std());
        return names;
    }
};

// ---- Add new class ---------------------------------------------------------------------------------------

TEST_F(AddDialogsTest, NewClassAddsAlsoWithNoNames) {
    bool addEnabled = false;
    Answer(1, [&](DialogDriver& d, ModalDialog& dialog) {
        EXPECT_EQ(dialog.GetText().Std(), "Add new class");
        addEnabled = d.IsEnabled("OKButton", 1);
    });
    // Starts non-empty so that the empty result below shows the maker overwrote it, not that it
    // left the argument alone.
    StringI names("old");
    EXPECT_TRUE(Makers().runAddNewClass(main.get(), names));
    EXPECT_TRUE(addEnabled);
    EXPECT_EQ(names.AsString().Std(), "");

    // Cancel has to give false even though a name has been typed.
    Answer(0, [](DialogDriver& d, ModalDialog&) { d.Type("Edit", 484, "Shape"); });
    EXPECT_FALSE(Makers().runAddNewClass(main.get(), names));
}

TEST_F(AddDialogsTest, NewClassNamesBecomeClasses) {
    // The separators differ on purpose: the blank after the first comma must not end up in the
    // name, or FindClass("Circle") would find nothing.
    Answer(1, [](DialogDriver& d, ModalDialog&) { d.Type("Edit", 484, "Shape, Circle,Square"); });
    base->AddNewClassesToBase(nullptr);
    for (const char* name : {"Shape", "Circle", "Square"}) EXPECT_NE(base->FindClass(name), nullptr) << name;
    EXPECT_TRUE(base->IsModified());
}

// A names text never reaches a command longer than it takes: the field
// refuses more, and what it hands on is bounded.
TEST_F(AddDialogsTest, NamesAreCappedAtWhatTheCommandsTake) {
    const std::string longName(60, 'N');
    std::string many;
    // Ten names of 61 characters, two of 62 and eleven commas make 745 characters. The assertion
    // below guards the premise: if the limit grew past that, the test would no longer exercise the
    // cut.
    for (int i = 0; i < 12; ++i) many += (i ? "," : "") + longName + std::to_string(i);
    ASSERT_GT(many.size(), MaxNamesListLength);
    // The run member hides the differing maker signatures, so one loop can check the three
    // dialogs; kind and id locate the names field in each.
    struct Row {
        const char* name;
        const char* kind;
        uint16_t id;
        std::function<bool(StringI&)> run;
    };
    const std::vector<Row> rows = {
        {"new class", "Edit", 484, [this](StringI& n) { return Makers().runAddNewClass(main.get(), n); }},
        {"instance", "Edit", 500, [this](StringI& n) { return Makers().runAddInstance(main.get(), n); }},
        {"new subclass", "Edit", 484,
         [this](StringI& n) {
             AddInheritanceChoice choice;
             return Makers().runAddNewSubclass(main.get(), 0, n, choice);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string shown;
        Answer(1, [&](DialogDriver& d, ModalDialog&) {
            d.Type(row.kind, row.id, many);
            // Read back inside the action, while the dialog and its field still exist.
            shown = d.Text(row.kind, row.id);
        });
        StringI names;
        ASSERT_TRUE(row.run(names));
        // The text is cut at the end, possibly in the middle of a name, and the next check ties
        // the string handed back to what the field showed.
        EXPECT_EQ(shown, many.substr(0, MaxNamesListLength));
        EXPECT_EQ(names.AsString().Std(), shown);
    }
}

// ---- Add instance ---------------------------------------------------------------------------------------------

TEST_F(AddDialogsTest, InstanceAddIsUsableOnlyAfterAnEdit) {
    // Both start as the opposite of what is expected, so the test also fails if the action does
    // not run.
    bool before = true, after = false;
    Answer(1, [&](DialogDriver& d, ModalDialog& dialog) {
        EXPECT_EQ(dialog.GetText().Std(), "Add instance");
        before = d.IsEnabled("OKButton", 1);
        d.Type("Edit", 500, "origin");
        after = d.IsEnabled("OKButton", 1);
    });
    StringI names;
    EXPECT_TRUE(Makers().runAddInstance(main.get(), names));
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    EXPECT_EQ(names.AsString().Std(), "origin");

    Answer(0, [](DialogDriver& d, ModalDialog&) { d.Type("Edit", 500, "unit"); });
    EXPECT_FALSE(Makers().runAddInstance(main.get(), names));
}

// The instance command splits the names: blanks before a name go, blanks
// after it stay; a name taken already is reported (968, help 3132) and skipped.
TEST_F(AddDialogsTest, InstanceNamesBecomeInstancesOfTheClass) {
    ModelClass* point = AddClass("Point");
    ModelClass* other = AddClass("Other");
    // The taken name belongs to an instance of another class, so the clash is found beyond the
    // class being added to.
    other->AddInstance(new Instance(StringI("unit")));
    // Cleared after the setup, so the last check of this test can be met only by the command
    // itself.
    base->SetModified(false);
    // Splits into "origin", "unit", "far " and an empty piece after the last comma. The empty
    // piece gives no instance, and "unit" is refused, which leaves two.
    Answer(1, [](DialogDriver& d, ModalDialog&) { d.Type("Edit", 500, "origin,  unit, far ,"); });
    // The report about "unit" opens while AddInstances is still running, so its OK must be queued
    // beforehand, after the answer for the dialog.
    ScriptedResponder::PushButton(MessageResultOk);
    // Skipping one taken name does not make the command fail.
    EXPECT_TRUE(base->AddInstances(nullptr, point));
    std::vector<std::string> names;
    for (Instance* instance : point->GetInstanceList().Items<Instance>()) {
        names.push_back(instance->GetName().AsString().Std());
        EXPECT_EQ(instance->GetDeclarationModule(), header);
        EXPECT_EQ(instance->GetDefinitionModule(), source);
    }
    // Sorted so that the comparison does not depend on the order in which the class keeps its
    // instances.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"far ", "origin"}));
    // The add dialog itself is entry 0 of the log, so the message is entry 1.
    ExpectMessage(1, 968, 3132, 0);
    EXPECT_NE(ScriptedResponder::Log()[1].text.Std().find("unit"), std::string::npos);
    EXPECT_TRUE(base->IsModified());
}

// ---- Add existing sub- or superclass --------------------------------------------------------------------------

TEST_F(AddDialogsTest, ExistingClassesTitleHelpAndOfferedClasses) {
    ModelClass* shape = AddClass("Shape");
    AddClass("Circle");
    ModelClass* locked = AddClass("Locked");
    Protect(locked);
    // A nested class by its qualified name.
    Slot* slot = AddSlot(shape, "Corner", SlotNestedClass);
    // Slot and class refer to each other: the constructor takes the slot, and SetNestedClass sets
    // the way back. The expected entry "Shape::Corner" depends on that connection to Shape.
    auto* corner = new ModelClass(base, slot);
    slot->SetNestedClass(corner);
    corner->SetName("Corner");
    base->GetClassList().Append(corner);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // The log carries over between rounds. Without clearing it, the second round would count
        // two modal dialogs and read the title of the first.
        ScriptedResponder::ClearLog();
        std::vector<std::string> offered;
        Answer(0, [&](DialogDriver& d, ModalDialog&) { offered = d.Entries("ObjectMultiListBox", 483); });
        AddInheritanceChoice choice;
        EXPECT_FALSE(Makers().runAddExistingSubclass(main.get(), base, mode, choice));
        ASSERT_EQ(AskedModals().size(), 1u);
        EXPECT_EQ(AskedModals()[0].title, LoadResString(mode == 1 ? 971 : 970));
        EXPECT_EQ(AskedModals()[0].helpId, mode == 1 ? 3u : 4u);
        // Classes the user may not change are not offered; the list is sorted.
        EXPECT_EQ(offered, (std::vector<std::string>{"Circle", "Shape", "Shape::Corner"}));
    }
}

// One case: choose drives the open dialog, the rest is expected afterwards. The mode fields are
// compared only when addEnabled is true.
struct ExistingRow {
    const char* name;
    std::function<void(DialogDriver&)> choose;
    bool addEnabled;
    std::vector<std::string> pending;   // newest first
    bool isVirtual;
    // 1 is public (radio 640), 2 protected (8817) and 0 private (641).
    int32_t access;
    bool setDefault;
};

class ExistingClassesTest : public AddDialogsTest, public ::testing::WithParamInterface<ExistingRow> {};

// The defaults are: virtual, protected.
TEST_P(ExistingClassesTest, AddHandsBackTheChoice) {
    const ExistingRow& row = GetParam();
    for (const char* name : {"Shape", "Circle", "Square"}) AddClass(name);
    // These defaults differ from the not virtual, public mode the new-subclass tests start with,
    // so the starting checks below show that the dialog reads them from the object base.
    base->SetDefaultInheritanceVirtual(true);
    base->SetDefaultInheritanceAccess(2);
    bool enabled = false, startVirtual = false, startProtected = false;
    Answer(1, [&](DialogDriver& d, ModalDialog&) {
        startVirtual = d.IsChecked("CheckBox", 494);
        startProtected = d.IsChecked("RadioButton", 8817);
        // Filling in the defaults must not count as an edit; "Add" has to wait for the user.
        EXPECT_FALSE(d.IsEnabled("OKButton", 1));
        row.choose(d);
        enabled = d.IsEnabled("OKButton", 1);
    });
    AddInheritanceChoice choice;
    // True is expected even for the row whose "Add" stays disabled, so this result alone does not
    // prove that the button was usable. The enabled flag does that.
    EXPECT_TRUE(Makers().runAddExistingSubclass(main.get(), base, 0, choice));
    EXPECT_TRUE(startVirtual);
    EXPECT_TRUE(startProtected);
    EXPECT_EQ(enabled, row.addEnabled);
    EXPECT_EQ(Pending(base), row.pending);
    if (!row.addEnabled) return;
    EXPECT_EQ(choice.isVirtual, row.isVirtual);
    EXPECT_EQ(choice.access, row.access);
    EXPECT_EQ(choice.setDefault, row.setDefault);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ExistingClassesTest,
    ::testing::Values(
        // Pushed in list order, so the newest (last) comes first.
        ExistingRow{"TwoClasses",
                    [](DialogDriver& d) {
                        // Chosen as Square, then Shape, yet the result follows the list: Shape is
                        // pushed first, Square second, and newest first gives Square, Shape. Click
                        // order would have given the reverse.
                        d.Choose("ObjectMultiListBox", 483, "Square");
                        d.Choose("ObjectMultiListBox", 483, "Shape");
                    },
                    true, {"Square", "Shape"}, true, 2, false},
        // A mode control makes "Add" usable with no class chosen: nothing is pushed.
        ExistingRow{"ModeOnly",
                    [](DialogDriver& d) {
                        // Each of the three controls moves away from its starting state: virtual
                        // goes off, protected (2) becomes private (0), and "set default" goes on.
                        d.Check("CheckBox", 494, false);
                        d.Check("RadioButton", 641);
                        d.Check("CheckBox", 596);
                    },
                    true, {}, false, 0, true},
        ExistingRow{"PublicAndDefault",
                    [](DialogDriver& d) {
                        // The virtual box is left alone here, so the expected true is the default
                        // carried through.
                        d.Choose("ObjectMultiListBox", 483, "Circle");
                        d.Check("RadioButton", 640);
                        d.Check("CheckBox", 596);
                    },
                    true, {"Circle"}, true, 1, true},
        // "set default" alone does not make "Add" usable.
        ExistingRow{"SetDefaultAlone", [](DialogDriver& d) { d.Check("CheckBox", 596); }, false, {}, true, 2, true}),
    [](const ::testing::TestParamInfo<ExistingRow>& info) { return std::string(info.param.name); });

// ---- Add new sub- or superclass --------------------------------------------------------------------------------

TEST_F(AddDialogsTest, NewSubclassesTitleHelpAndStartingMode) {
    struct Row {
        int mode;
        bool isVirtual;
        int32_t access;
        uint16_t radio;
    };
    // The third row starts with access 5, which has no radio of its own and is shown as private
    // (641).
    for (const Row& row : {Row{0, true, 2, 8817}, Row{1, false, 1, 640}, Row{0, false, 5, 641}}) {
        SCOPED_TRACE(row.access);
        ScriptedResponder::ClearLog();
        // Each local starts opposite to its expected value, so an action that did not run cannot
        // pass.
        bool isVirtual = !row.isVirtual, radio = false, enabled = true;
        Answer(0, [&](DialogDriver& d, ModalDialog&) {
            isVirtual = d.IsChecked("CheckBox", 494);
            radio = d.IsChecked("RadioButton", row.radio);
            enabled = d.IsEnabled("OKButton", 1);
        });
        AddInheritanceChoice choice;
        // Here the choice is input as well as output: the dialog takes its starting mode from it,
        // whereas the existing-classes dialog starts from the defaults of the object base.
        choice.isVirtual = row.isVirtual;
        choice.access = row.access;
        StringI names;
        EXPECT_FALSE(Makers().runAddNewSubclass(main.get(), row.mode, names, choice));
        ASSERT_EQ(AskedModals().size(), 1u);
        EXPECT_EQ(AskedModals()[0].title, LoadResString(row.mode == 1 ? 966 : 965));
        EXPECT_EQ(AskedModals()[0].helpId, row.mode == 1 ? 6u : 7u);
        EXPECT_EQ(isVirtual, row.isVirtual);
        EXPECT_TRUE(radio);
        EXPECT_FALSE(enabled);
    }
}

// One case: change drives the dialog, the rest is what the maker should hand back. With addEnabled
// false, names and mode are not compared.
struct NewRow {
    const char* name;
    std::function<void(DialogDriver&)> change;
    bool addEnabled;
    const char* names;
    bool isVirtual;
    int32_t access;
    bool setDefault;
};

class NewSubclassesTest : public AddDialogsTest, public ::testing::WithParamInterface<NewRow> {};

// The starting mode: not virtual, public.
TEST_P(NewSubclassesTest, AddHandsBackNamesAndMode) {
    const NewRow& row = GetParam();
    bool enabled = false;
    Answer(1, [&](DialogDriver& d, ModalDialog&) {
        row.change(d);
        enabled = d.IsEnabled("OKButton", 1);
    });
    AddInheritanceChoice choice;
    StringI names;
    const bool added = Makers().runAddNewSubclass(main.get(), 0, names, choice);
    EXPECT_EQ(enabled, row.addEnabled);
    EXPECT_TRUE(added);
    if (!row.addEnabled) return;
    EXPECT_EQ(names.AsString().Std(), row.names);
    EXPECT_EQ(choice.isVirtual, row.isVirtual);
    EXPECT_EQ(choice.access, row.access);
    EXPECT_EQ(choice.setDefault, row.setDefault);
}

// The names come back as typed, "Square, Rect" with comma and blank; splitting is left to the
// command. A mode change alone also enables "Add", as the Protected row shows with its empty
// names, while "set default" alone does not.
INSTANTIATE_TEST_SUITE_P(
    Rows, NewSubclassesTest,
    ::testing::Values(NewRow{"Names", [](DialogDriver& d) { d.Type("Edit", 484, "Square, Rect"); }, true,
                             "Square, Rect", false, 1, false},
                      NewRow{"VirtualPrivateDefault",
                             [](DialogDriver& d) {
                                 d.Check("CheckBox", 494);
                                 d.Check("RadioButton", 641);
                                 d.Check("CheckBox", 596);
                                 d.Type("Edit", 484, "Base");
                             },
                             true, "Base", true, 0, true},
                      NewRow{"Protected", [](DialogDriver& d) { d.Check("RadioButton", 8817); }, true, "", false, 2,
                             false},
                      NewRow{"SetDefaultAlone", [](DialogDriver& d) { d.Check("CheckBox", 596); }, false, "", false,
                             1, true}),
    [](const ::testing::TestParamInfo<NewRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dialogtest
