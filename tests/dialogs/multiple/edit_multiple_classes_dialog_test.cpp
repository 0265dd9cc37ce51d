// "Edit multiple classes": what the fields show for a class selection, what
// "Assign" writes into the selected classes, the rights of modules and
// classes, the diagram's selection, and the persistence entries by support.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/multiple/edit_multiple_classes_dialog.h"
#include "foundation/file_primitives.h"
#include "model/diagram_services.h"
#include "model/object_base_window.h"
#include "platform/gui/button.h"
#include "platform/gui/listbox.h"
#include "services/message_box.h"
#include "tests/dialogs/multiple/multiple_dialog_fixture.h"

namespace dialogtest {
namespace {

using ClassesUser = std::function<void(DialogDriver&, EditMultipleClassesDialog&)>;

// The diagram window's selection as the diagrams report it.
class SelectionOfAGraph : public DiagramServices {
public:
    void BuildHierarchy(ObjectBase*, HierarchyLayout*, ObjectBaseWindow*) override {}
    void RebuildHierarchy(ObjectBase*, ObjectBaseWindow*) override {}
    void PaintWindow(ObjectBase*, ObjectBaseWindow*, int32_t) override {}
    void PaintGraphOutline(ObjectBase*, OutputDevice*, HierarchyLayout*) override {}
    void PaintClassGraph(ObjectBase*, OutputDevice*, GraphContainer*, const Rectangle&, ObjectBaseWindow*) override {}
    // Counts the same vector that CollectSelectedClasses hands out, so the number and the classes
    // agree.
    int32_t CountSelectedClasses(ObjectBase*, ObjectBaseWindow*) override {
        return static_cast<int32_t>(selected.size());
    }
    void DeleteInstanceNode(ObjectBase*, ObjectBaseWindow*, NodeFigure*, int32_t) override {}
    void DeleteNode(ObjectBase*, ObjectBaseWindow*, NodeFigure*, int32_t) override {}
    ModelClass* FindOrCreateQualifiedClass(ObjectBase*, ModelClass*, const char*, bool, int32_t,
                                           const char*) override {
        return nullptr;
    }
    void CollectSelectedClasses(ObjectBaseWindow*, std::vector<ModelClass*>& classes) override {
        // Replaces whatever the caller's vector held; it does not append.
        classes = selected;
    }

    std::vector<ModelClass*> selected;
};

// A bare window that reports the inheritance type, so that the dialog can be started as if from a
// class diagram without building one.
class GraphOfTheTest : public ObjectBaseWindow {
public:
    int GetWindowType() const override { return WindowInheritance; }
};

// Fixture with three classes and two modules besides the inherited "shapes" pair. Run queues a
// scripted user and then starts the dialog through the same entry point as the command; the
// helpers below act on its controls by number. The user works while the dialog is executing, so
// checks inside the lambda see the open dialog and checks after Run see what was written.
class EditMultipleClassesTest : public MultipleDialogTest {
protected:
    EditMultipleClassesTest() {
        shape = AddClass("Shape");
        circle = AddClass("Circle");
        square = AddClass("Square");
        geoHeader = AddModule("geometry", true);
        geoSource = AddModule("geometry_impl", false);
        base->SetModified(false);
    }
    // A test may install services that live on its own stack. Taking them out here, which also
    // happens after a failed assertion, keeps a later test from reaching a destroyed object.
    ~EditMultipleClassesTest() override { InstallDiagramServices(nullptr); }

    // Runs the dialog as the diagram command does; the user must close it.
    void Run(ClassesUser user, ObjectBaseWindow* graph = nullptr) {
        // What the test built before is no change of the dialog's.
        base->SetModified(false);
        // Has to come before the next call, which does not return until the dialog has been
        // closed.
        WhenAsked<EditMultipleClassesDialog>(std::move(user));
        RunEditMultipleClasses(*base, main.get(), graph);
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    }
    // Adds to the selection of the class list and drops nothing from it. Selecting "Circle" and
    // then "Shape" leaves both selected; use Deselect to take one out.
    static void Select(DialogDriver& d, std::initializer_list<const char*> names) {
        for (const char* name : names) d.Choose("ObjectMultiListBox", 603, name);
    }
    // Changes the entry and then calls Select on the list, so that the dialog hears of the change
    // and refreshes its fields. It returns void because ASSERT_NE needs that.
    static void Deselect(DialogDriver& d, const char* name) {
        auto* list = dynamic_cast<ListBox*>(d.Find("ObjectMultiListBox", 603));
        ASSERT_NE(list, nullptr);
        list->SelectEntryPos(list->GetEntryPos(String(name)), false);
        list->Select();
    }
    // Collects the names by position, so they come in list order and not in the order of
    // selecting. Selecting "Shape" and then "Circle" gives {"Circle", "Shape"}. A list that is not
    // found gives an empty vector.
    static std::vector<std::string> SelectedClasses(DialogDriver& d) {
        std::vector<std::string> names;
        auto* list = dynamic_cast<ListBox*>(d.Find("ObjectMultiListBox", 603));
        for (uint16_t pos = 0; list && pos < list->GetEntryCount(); ++pos)
            if (list->IsEntryPosSelected(pos)) names.push_back(list->GetEntry(pos).Std());
        return names;
    }
    static TriState Library(DialogDriver& d) {
        auto* box = dynamic_cast<TriStateBox*>(d.Find("TriStateBox", 587));
        return box ? box->GetState() : STATE_NOCHECK;
    }
    // Writes the fields into the selected classes and leaves the dialog open, so each user still
    // has to call Close afterwards.
    static void Assign(DialogDriver& d) { d.Press("PushButton", 463); }
    static void Close(DialogDriver& d) { d.Press("OKButton", 1); }

    ModelClass* shape = nullptr;
    ModelClass* circle = nullptr;
    ModelClass* square = nullptr;
    Module* geoHeader = nullptr;
    Module* geoSource = nullptr;
};

// ---------------------------------------------------------------------------
// What the fields show

TEST_F(EditMultipleClassesTest, OpensWithEveryClassAndModuleAndNothingSelected) {
    Run([&](DialogDriver& d, EditMultipleClassesDialog&) {
        EXPECT_EQ(d.Entries("ObjectMultiListBox", 603).size(), 3u);
        EXPECT_TRUE(SelectedClasses(d).empty());
        // Both module lists offer the same four modules, without a split into headers and sources,
        // and both are disabled as long as no class is selected.
        for (uint16_t list : {416, 7904}) {
            const std::vector<std::string> modules = d.Entries("ObjectListBox", list);
            EXPECT_EQ(modules, (std::vector<std::string>{Shown(geoHeader), Shown(geoSource), Shown(header),
                                                         Shown(source)}));
            EXPECT_FALSE(d.IsEnabled("ObjectListBox", list));
        }
        // With no class selected there is no common value to show, so the box is undecided instead
        // of unchecked.
        EXPECT_EQ(Library(d), STATE_DONTKNOW);
        EXPECT_FALSE(d.IsEnabled("TriStateBox", 587));
        EXPECT_FALSE(d.IsEnabled("PushButton", 463));
        EXPECT_FALSE(d.IsEnabled("PushButton", 475)) << "no diagram selection";
        EXPECT_TRUE(d.IsEnabled("OKButton", 1));
        Close(d);
    });
    EXPECT_FALSE(base->IsModified());
}

struct ClassesShownCase {
    const char* name;
    // Changes the two classes before the dialog opens. The fixture comes along so that a row can
    // also get at its modules through Other.
    std::function<void(EditMultipleClassesTest&, ModelClass* shape, ModelClass* circle)> prepare;
    TriState library;
    bool headerShown;    // "shapes" selected in "Header module"
    bool sourceShown;    // "shapes_impl" selected in "Def. source module"
    // Independent of the values shown: a row may show common values and still have its fields
    // disabled.
    bool enabled;        // the fields and "Assign"
};

class EditMultipleClassesShownTest : public EditMultipleClassesTest,
                                     public ::testing::WithParamInterface<ClassesShownCase> {
public:
    // The rows' lambdas stand outside the class and cannot read the protected modules, so this
    // public function does it for them. The cast is valid because the test passes *this, which is
    // an EditMultipleClassesShownTest, and C++ allows access to the protected members through that
    // type.
    static Module* Other(EditMultipleClassesTest& t, bool isHeader) {
        return isHeader ? static_cast<EditMultipleClassesShownTest&>(t).geoHeader
                        : static_cast<EditMultipleClassesShownTest&>(t).geoSource;
    }
};

TEST_P(EditMultipleClassesShownTest, FieldsShowWhatTheSelectedClassesShare) {
    const ClassesShownCase& row = GetParam();
    // Runs before Run, which clears the modified flag. The check at the end therefore proves that
    // selecting and looking change nothing.
    row.prepare(*this, shape, circle);
    Run([&](DialogDriver& d, EditMultipleClassesDialog&) {
        Select(d, {"Shape", "Circle"});
        EXPECT_EQ(Library(d), row.library);
        // An empty string means that no module is selected, which is how the list shows that the
        // classes differ.
        EXPECT_EQ(d.Selected("ObjectListBox", 416), row.headerShown ? Shown(header) : "");
        EXPECT_EQ(d.Selected("ObjectListBox", 7904), row.sourceShown ? Shown(source) : "");
        for (auto [kind, id] : {std::pair{"TriStateBox", 587}, std::pair{"ObjectListBox", 416},
                                std::pair{"ObjectListBox", 7904}, std::pair{"PushButton", 463}})
            EXPECT_EQ(d.IsEnabled(kind, uint16_t(id)), row.enabled) << kind << " " << id;
        EXPECT_FALSE(d.IsEnabled("ObjectListBox", 586)) << "no database support";
        Close(d);
    });
    EXPECT_FALSE(base->IsModified());
}

// Each row but the first departs from the common state in one point. In "LibraryFlagDiffers" Shape
// is a library class and Circle is not, so the box is undecided while both modules are still
// shown. In the last row Circle belongs to another group, and that one class disables the fields
// for the whole selection, though the shared values stay visible.
INSTANTIATE_TEST_SUITE_P(
    Rules, EditMultipleClassesShownTest,
    ::testing::Values(
        ClassesShownCase{"AllShared",
                         [](EditMultipleClassesTest&, ModelClass* s, ModelClass* c) {
                             s->SetLibraryClass(true);
                             c->SetLibraryClass(true);
                         },
                         STATE_CHECK, true, true, true},
        ClassesShownCase{"LibraryFlagDiffers",
                         [](EditMultipleClassesTest&, ModelClass* s, ModelClass*) { s->SetLibraryClass(true); },
                         STATE_DONTKNOW, true, true, true},
        ClassesShownCase{"HeaderModuleDiffers",
                         [](EditMultipleClassesTest& t, ModelClass*, ModelClass* c) {
                             c->SetHeaderModule(EditMultipleClassesShownTest::Other(t, true));
                         },
                         STATE_NOCHECK, false, true, true},
        ClassesShownCase{"SourceModuleDiffers",
                         [](EditMultipleClassesTest& t, ModelClass*, ModelClass* c) {
                             c->SetSourceModule(EditMultipleClassesShownTest::Other(t, false));
                         },
                         STATE_NOCHECK, true, false, true},
        ClassesShownCase{"AClassTheUserMayNotChangeDisablesEverything",
                         [](EditMultipleClassesTest&, ModelClass*, ModelClass* c) { c->SetOwnerGroupName("Other"); }, STATE_NOCHECK,
                         true, true, false}),
    [](const ::testing::TestParamInfo<ClassesShownCase>& info) { return std::string(info.param.name); });

// Each new selection shows its own values; a module shown for one selection
// is not taken as chosen for the next.
TEST_F(EditMultipleClassesTest, ANewSelectionShowsItsOwnValues) {
    circle->SetHeaderModule(geoHeader);
    Run([&](DialogDriver& d, EditMultipleClassesDialog&) {
        Select(d, {"Circle"});
        EXPECT_EQ(d.Selected("ObjectListBox", 416), Shown(geoHeader));
        d.Choose("ObjectListBox", 7904, Shown(geoSource));   // chosen for Circle alone
        Select(d, {"Shape"});
        // Circle has geoHeader and Shape has header, so there is no common module to show.
        EXPECT_EQ(d.Selected("ObjectListBox", 416), "");
        Deselect(d, "Circle");
        // Shape is the one class left, and its own header module appears.
        EXPECT_EQ(d.Selected("ObjectListBox", 416), Shown(header));
        d.Check("TriStateBox", 587, true);
        // The source module picked while Circle alone was selected must be forgotten by now. Were
        // it still held as a choice, Assign would ask about moving definitions and write geoSource
        // into Shape.
        Assign(d);   // no module chosen: no question
        Deselect(d, "Shape");
        EXPECT_EQ(Library(d), STATE_DONTKNOW);
        EXPECT_FALSE(d.IsEnabled("PushButton", 463));
        Close(d);
    });
    EXPECT_TRUE(shape->IsLibraryClass());
    // Circle was out of the selection when Assign was pressed, so it stays untouched.
    EXPECT_FALSE(circle->IsLibraryClass());
    EXPECT_EQ(circle->GetHeaderModule(false), geoHeader);
    EXPECT_EQ(shape->GetHeaderModule(false), header) << "modules only shown are not written";
    EXPECT_EQ(shape->GetSourceModule(false), source);
}

// ---------------------------------------------------------------------------
// Persistence by database support

struct PersistenceCase {
    const char* name;
    std::function<void(ObjectBase*)> support;
    // An entry's position is the persistence value it stands for: with SQL support, "transient" is
    // 0 and "create table" is 1.
    std::vector<std::string> entries;
    bool enabled;
};

class EditMultipleClassesPersistenceTest : public EditMultipleClassesTest,
                                           public ::testing::WithParamInterface<PersistenceCase> {};

// Starts with Shape and Circle at 1 and Square at 0. With support, the shared value is shown,
// adding Square empties the field, and the last entry is then assigned to the three classes.
// Without support the field stays disabled and Assign must leave the values alone.
TEST_P(EditMultipleClassesPersistenceTest, EntriesFollowTheSupport) {
    const PersistenceCase& row = GetParam();
    row.support(base);
    shape->SetPersistence(1);
    circle->SetPersistence(1);
    base->SetModified(false);
    Run([&](DialogDriver& d, EditMultipleClassesDialog&) {
        EXPECT_EQ(d.Entries("ObjectListBox", 586), row.entries);
        Select(d, {"Shape", "Circle"});
        EXPECT_EQ(d.IsEnabled("ObjectListBox", 586), row.enabled);
        // Reads entries[1] for enabled rows alone; the row without support has a single entry.
        EXPECT_EQ(d.Selected("ObjectListBox", 586), row.enabled ? row.entries[1] : "");
        if (row.enabled) {
            Select(d, {"Square"});
            EXPECT_EQ(d.Selected("ObjectListBox", 586), "") << "the persistences differ";
            d.Choose("ObjectListBox", 586, row.entries.back());
        }
        Assign(d);
        Close(d);
    });
    // The last entry's position. The three Poet entries give 2, two entries give 1, and the
    // disabled row keeps the 1 set above.
    const uint16_t expected = row.enabled ? uint16_t(row.entries.size() - 1) : 1;
    EXPECT_EQ(shape->GetPersistence(), expected);
    EXPECT_EQ(circle->GetPersistence(), expected);
    EXPECT_EQ(square->GetPersistence(), row.enabled ? expected : 0);
}

// The last row turns on both SQL and Poet and expects Poet's three entries, so Poet goes before
// SQL whichever was set first.
INSTANTIATE_TEST_SUITE_P(
    Supports, EditMultipleClassesPersistenceTest,
    ::testing::Values(
        PersistenceCase{"None", [](ObjectBase*) {}, {"transient"}, false},
        PersistenceCase{"Poet", [](ObjectBase* b) { b->SetPoetSupport(true); },
                        {"transient", "persistent", "_persistent"}, true},
        PersistenceCase{"ObjectStore", [](ObjectBase* b) { b->SetObjectStoreSupport(true); },
                        {"transient", "persistent"}, true},
        PersistenceCase{"Sql", [](ObjectBase* b) { b->SetSqlSupport(true); }, {"transient", "create table"}, true},
        PersistenceCase{"PoetBeforeSql",
                        [](ObjectBase* b) {
                            b->SetSqlSupport(true);
                            b->SetPoetSupport(true);
                        },
                        {"transient", "persistent", "_persistent"}, true}),
    [](const ::testing::TestParamInfo<PersistenceCase>& info) { return std::string(info.param.name); });

// Uses two clock values to show when the stamp is taken. 5000000 holds while the dialog opens and
// 7000000 from just before the choice, so a stamp of 7000000 can come from nothing earlier than
// that.
TEST_F(EditMultipleClassesTest, PersistenceSetStampsTheSchema) {
    base->SetSqlSupport(true);
    SetClockSource([] { return time_t(5000000); });
    base->SetModified(false);
    Run([&](DialogDriver& d, EditMultipleClassesDialog&) {
        Select(d, {"Shape"});
        SetClockSource([] { return time_t(7000000); });
        d.Choose("ObjectListBox", 586, "create table");
        Assign(d);
        Close(d);
    });
    // Removes the test's clock, which would otherwise stay set for the tests that follow.
    SetClockSource({});
    EXPECT_EQ(shape->GetPersistence(), 1u);
    EXPECT_EQ(base->GetSchemaChangeTime(), 7000000u);
    EXPECT_TRUE(base->IsModified());
}

// ---------------------------------------------------------------------------
// Assign

TEST_F(EditMultipleClassesTest, AssignWritesOnlyWhatIsSetAndStaysOpen) {
    shape->SetLibraryClass(true);
    Run([&](DialogDriver& d, EditMultipleClassesDialog& dialog) {
        Select(d, {"Shape", "Circle"});
        // Shape has the library flag and Circle does not, so the box is undecided. Assign must
        // then leave each class with its own flag instead of making them equal.
        Assign(d);   // library undecided, modules only shown
        EXPECT_TRUE(dialog.IsInExecute());
        EXPECT_TRUE(shape->IsLibraryClass());
        EXPECT_FALSE(circle->IsLibraryClass());

        d.Check("TriStateBox", 587, true);
        Assign(d);
        EXPECT_TRUE(circle->IsLibraryClass());
        EXPECT_TRUE(dialog.IsInExecute()) << "the dialog stays open";
        // Assign keeps the selection, so further values can be assigned to the same classes. The
        // names are in list order.
        EXPECT_EQ(SelectedClasses(d), (std::vector<std::string>{"Circle", "Shape"}));
        Close(d);
    });
    EXPECT_FALSE(square->IsLibraryClass());
    EXPECT_EQ(circle->GetHeaderModule(false), header);
    EXPECT_TRUE(base->IsModified());
}

struct ModuleRefusalCase {
    const char* name;
    // Also decides how the test creates the module: 416 passes true to AddModule, the other list
    // false.
    uint16_t list;      // the module list of the protected module
    uint32_t helpId;
};

class EditMultipleClassesRefusalTest : public EditMultipleClassesTest,
                                       public ::testing::WithParamInterface<ModuleRefusalCase> {};

// The refusal has to come before anything is written. The library box is checked along with the
// forbidden module, and neither may reach the classes.
TEST_P(EditMultipleClassesRefusalTest, ModuleTheUserMayNotChangeIsRefused) {
    const ModuleRefusalCase& row = GetParam();
    Module* archive = AddModule("archive", row.list == 416);
    Protect(archive);
    Run([&](DialogDriver& d, EditMultipleClassesDialog& dialog) {
        dialog.Show();   // shown, as a running dialog is, to take the focus
        Select(d, {"Shape", "Circle"});
        d.Check("TriStateBox", 587, true);
        d.Choose("ObjectListBox", row.list, Shown(archive));
        // The button for the message box is queued first, because the box opens and waits inside
        // Assign.
        ScriptedResponder::PushButton(MessageResultOk);
        // Messages are counted from here, so that earlier ones do not matter. Exactly one more may
        // appear: the error, without the question about moving definitions.
        const size_t before = MessageCount();
        Assign(d);
        ASSERT_EQ(MessageCount(), before + 1) << "no question after the error";
        ExpectMessage(before, 1576, row.helpId, MessageStyleOk);
        // The focus goes to the list holding the refused module, and the dialog stays open for
        // another choice.
        EXPECT_TRUE(d.Find("ObjectListBox", row.list)->HasFocus());
        EXPECT_TRUE(dialog.IsInExecute());
        Close(d);
    });
    EXPECT_FALSE(shape->IsLibraryClass()) << "nothing written";
    EXPECT_EQ(shape->GetHeaderModule(false), header);
    EXPECT_EQ(shape->GetSourceModule(false), source);
    EXPECT_FALSE(base->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Modules, EditMultipleClassesRefusalTest,
                         ::testing::Values(ModuleRefusalCase{"Header", 416, 3009},
                                           ModuleRefusalCase{"Source", 7904, 3010}),
                         [](const ::testing::TestParamInfo<ModuleRefusalCase>& info) {
                             return std::string(info.param.name);
                         });

// Chosen modules: one question for the whole selection; Yes moves inline
// definitions to the header module and the others to the source module.
struct MoveCase {
    const char* name;
    // The message box result queued as the user's answer.
    short answer;
    bool moved;
};

class EditMultipleClassesMoveTest : public EditMultipleClassesTest, public ::testing::WithParamInterface<MoveCase> {};

// Sets up one inline method in the header module, one ordinary method in the source module for
// each class, and a data slot without a definition. The answer decides about the definitions
// alone; the classes get the chosen modules either way.
TEST_P(EditMultipleClassesMoveTest, ChosenModulesAskOnceWhetherDefinitionsMove) {
    const MoveCase& row = GetParam();
    Slot* area = AddMethod(shape, "Area", "double");
    area->SetInline(true);
    // Area begins in the header module and must end in the new header module, while Draw and Move
    // go to the new source module.
    area->SetDefinitionModule(header);
    Slot* draw = AddMethod(shape, "Draw");
    draw->SetDefinitionModule(source);
    Slot* move = AddMethod(circle, "Move");
    move->SetDefinitionModule(source);
    Slot* width = AddSlot(circle, "width", SlotInteger);
    // AddMethod and the setters are preparation and not the dialog's work. Run clears the flag
    // again for the same reason.
    base->SetModified(false);
    Run([&](DialogDriver& d, EditMultipleClassesDialog&) {
        Select(d, {"Shape", "Circle"});
        d.Choose("ObjectListBox", 416, Shown(geoHeader));
        d.Choose("ObjectListBox", 7904, Shown(geoSource));
        // A single answer is queued although two classes are selected: the question covers both.
        ScriptedResponder::PushButton(row.answer);
        const size_t before = MessageCount();
        Assign(d);
        ASSERT_EQ(MessageCount(), before + 1) << "one question for the selection";
        ExpectMessage(before, 1419, 3011, MessageStyleYesNo);
        Close(d);
    });
    // Holds for Yes and No alike, since the modules are assigned whatever happens to the
    // definitions.
    for (ModelClass* cls : {shape, circle}) {
        EXPECT_EQ(cls->GetHeaderModule(false), geoHeader);
        EXPECT_EQ(cls->GetSourceModule(false), geoSource);
    }
    EXPECT_EQ(square->GetHeaderModule(false), header);
    // After No, Area stays in header although its class has moved to geoHeader.
    EXPECT_EQ(area->GetDefinitionModule(false), row.moved ? geoHeader : header);
    EXPECT_EQ(draw->GetDefinitionModule(false), row.moved ? geoSource : source);
    EXPECT_EQ(move->GetDefinitionModule(false), row.moved ? geoSource : source);
    EXPECT_EQ(width->GetDefinitionModule(false), nullptr) << "a slot without definition is not placed";
    EXPECT_TRUE(base->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Answers, EditMultipleClassesMoveTest,
                         ::testing::Values(MoveCase{"Yes", MessageResultYes, true},
                                           MoveCase{"No", MessageResultNo, false}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// "Sel. class."

TEST_F(EditMultipleClassesTest, SelectGraphClassesAddsTheDiagramSelection) {
    // A local object behind an installed pointer; the fixture's destructor uninstalls it.
    SelectionOfAGraph diagrams;
    InstallDiagramServices(&diagrams);
    GraphOfTheTest graph;
    // The window is passed but its selection is empty, so the button stays disabled. A diagram
    // alone is not enough.
    Run([&](DialogDriver& d, EditMultipleClassesDialog&) {
        EXPECT_FALSE(d.IsEnabled("PushButton", 475)) << "nothing selected in the diagram";
        Close(d);
    }, &graph);

    // Filled between the runs, so the second dialog opens with two classes selected in the
    // diagram.
    diagrams.selected = {circle, square};
    square->SetLibraryClass(true);
    circle->SetLibraryClass(true);
    Run([&](DialogDriver& d, EditMultipleClassesDialog&) {
        ASSERT_TRUE(d.IsEnabled("PushButton", 475));
        Select(d, {"Shape", "Circle"});
        // Circle is selected in both places and Square in the diagram alone. The result is the
        // union of both selections, with Circle listed once.
        d.Press("PushButton", 475);
        EXPECT_EQ(SelectedClasses(d), (std::vector<std::string>{"Circle", "Shape", "Square"}))
            << "the list's own selection is kept";
        // Shape is no library class while Circle and Square are, so the box is undecided. Once
        // Shape is taken out below, the other two agree and it is checked.
        EXPECT_EQ(Library(d), STATE_DONTKNOW) << "the fields follow the new selection";
        Deselect(d, "Shape");
        EXPECT_EQ(Library(d), STATE_CHECK);
        Close(d);
    }, &graph);
}

TEST_F(EditMultipleClassesTest, Screenshot) {
    // Set before the dialog is built, so that the persistence list has database entries in the
    // picture.
    base->SetSqlSupport(true);
    shape->SetLibraryClass(true);
    circle->SetLibraryClass(true);
    // Built directly and shown without executing, so no scripted user is needed. The null argument
    // means there is no diagram window.
    EditMultipleClassesDialog dialog(main.get(), base, nullptr);
    DialogDriver d(dialog);
    Select(d, {"Shape", "Circle"});
    dialog.Show();
    Shot(dialog, "262_edit_multiple_classes");
}

}  // namespace
}  // namespace dialogtest
