// "Edit container class": the fill, the "Use class" choice, the checks of OK
// and what OK stores, run through Edit of the list as the user reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/edit_dialogs.h"
#include "model/module.h"
#include "model/slot.h"
#include "services/message_box.h"
#include "tests/dialogs/instances/instance_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

// Adds to the instance fixture a template class Grid with a nested class Cell, and two container
// classes, "m" and "v". Most tests edit "v" through Edit, which goes the whole way: open the list,
// select the entry, press its button, work in the dialog that appears.
class ContainerClassTest : public InstanceDialogTest {
protected:
    ContainerClassTest() {
        grid = AddModule("grid", true);
        Grid = AddClass("Grid");
        Grid->SetHeaderModule(grid);
        Grid->SetTemplate(true);
        // The nesting is stated from both sides: the slot of Grid is handed to the constructor of
        // Cell, and Cell is then set as the slot's nested class. Cell also goes into the class
        // list, and the dialog offers it as "Grid::Cell".
        Slot* slot = AddSlot(Grid, "Cell", SlotNestedClass);
        Cell = new ModelClass(base, slot);
        slot->SetNestedClass(Cell);
        Cell->SetName("Cell");
        base->GetClassList().Append(Cell);
        SetContainerClasses({{"m", "ZubList", true}, {"v", "std::vector", false}});
        // Looked up only after the list is filled. A test that calls SetContainerClasses again has
        // to look its class up again as well, as OkStoresTheFields does.
        vector = base->FindContainerClass("v");
    }

    // Runs Edit of the list on the container class: the action drives
    // "Edit container class", then the code presses OK or Cancel.
    void Edit(ContainerClass* edited, int code, std::function<void(DialogDriver&)> action) {
        // A fresh list dialog for each call, so its entries reflect the container classes as they
        // are now.
        ContainerClassesDialog dialog(main.get(), base);
        OutlineList& list = ListOf(dialog);
        // The list is sorted, so the position comes from the list itself and not from the order in
        // the object base.
        SelectByKeys(list, list.GetItemPos(edited), 1);
        bool ran = false;
        // The answer has to be set up before the button is pressed, because the press runs the
        // modal dialog and comes back only when that has ended.
        AnswerModal(code, [&](ModalDialog& edit) {
            ran = true;
            DialogDriver e(edit);
            action(e);
        });
        DialogDriver(dialog).Press("PushButton", 525);
        // The expectations of a test sit inside the action. If the dialog did not open, they would
        // be skipped without a sound; this check turns that into a failure.
        EXPECT_TRUE(ran);
    }

    Module* grid = nullptr;
    ModelClass* Grid = nullptr;
    ModelClass* Cell = nullptr;
    ContainerClass* vector = nullptr;
};

TEST_F(ContainerClassTest, ShowsTheContainerClassAmongClassesAndModules) {
    Module* library = AddModule("stl", true);
    library->SetLibrary(true);
    // The default module is fetched here, yet the expected modules below do not include it: four
    // entries, not five.
    base->GetDefaultModule();
    vector->SetHasIncludeModule(true);
    vector->SetIncludeModule(library);
    Edit(vector, 0, [&](DialogDriver& e) {
        EXPECT_EQ(e.Text("Edit", 499), "v");
        EXPECT_EQ(e.Text("ObjectComboBox", 484), "std::vector");
        // The classes come in the order of the object base, a nested one with its outer class in
        // front. "std::vector" is the text of the box but no entry, since no class of the object
        // base has that name.
        EXPECT_EQ(e.Entries("ObjectComboBox", 484), (std::vector<std::string>{"Shape", "Grid", "Grid::Cell"}));
        EXPECT_FALSE(e.IsChecked("CheckBox", 432));
        EXPECT_TRUE(e.IsChecked("CheckBox", 426));
        std::vector<std::string> modules{Shown(header), Shown(source), Shown(grid), Shown(library)};
        // The list box shows its modules sorted by their text, so the expected ones are sorted the
        // same way.
        std::sort(modules.begin(), modules.end());
        EXPECT_EQ(e.Entries("ObjectListBox", 7901), modules);
        EXPECT_EQ(e.Selected("ObjectListBox", 7901), Shown(library));
        // OK is enabled at once, without a change first; "Edit instance" differs in this.
        EXPECT_TRUE(e.IsEnabled("OKButton", 1));
        EXPECT_TRUE(e.IsEnabled("PushButton", 7902));
    });
}

// "Modules..." opens the modules list beside the modal dialog; modules made
// there are offered, and the chosen one stays chosen.
TEST_F(ContainerClassTest, ModulesOpensTheModulesListBesideAndTheListIsRefilled) {
    std::vector<Window*> parents;
    // The maker is shared state that outlives the test, while the lambda holds references to
    // locals of this body. It therefore has to be reset at the end, or a later press of
    // "Modules..." would call into a dead frame.
    GetModelDialogMakers().showModulesDialog = [&](ObjectBase& of, Window* parent) {
        EXPECT_EQ(&of, base);
        parents.push_back(parent);
        AddModule("made_there", true);
    };
    Edit(vector, 1, [&](DialogDriver& e) {
        e.Check("CheckBox", 426);
        e.Choose("ObjectListBox", 7901, Shown(grid));
        e.Press("PushButton", 7902);
        // An ASSERT inside the action leaves only the lambda, so the reset of the maker at the end
        // of the test is still reached.
        ASSERT_EQ(parents.size(), 1u);
        EXPECT_NE(dynamic_cast<ContainerClassDialog*>(parents[0]), nullptr) << "the dialog is the list's parent";
        const std::vector<std::string> modules = e.Entries("ObjectListBox", 7901);
        EXPECT_NE(std::find(modules.begin(), modules.end(), Shown(base->FindModule("made_there"))), modules.end());
        EXPECT_EQ(e.Selected("ObjectListBox", 7901), Shown(grid));
    });
    // The choice made before the refill is also what OK stores, not just what the list box shows.
    EXPECT_EQ(vector->GetIncludeModule(), grid);
    GetModelDialogMakers().showModulesDialog = nullptr;
}

// Choosing a class of the object base copies its template flag and selects
// the header module of its outermost class; "#include module" stays.
TEST_F(ContainerClassTest, ChoosingAClassTakesItsTemplateFlagAndHeader) {
    struct Row {
        const char* name;
        std::function<void(DialogDriver&)> choose;
        bool isTemplate;
        std::string module;
    };
    // Each row starts from "m", whose template flag is true. Grid keeps it true, Grid::Cell and
    // Shape turn it off. "Grid2" matches no class, so the flag stays true and no module gets
    // selected. Grid::Cell yields the module of Grid, its outermost class.
    const std::vector<Row> rows = {
        {"template class", [](DialogDriver& e) { e.Choose("ObjectComboBox", 484, "Grid"); }, true, Shown(grid)},
        {"nested class", [](DialogDriver& e) { e.Choose("ObjectComboBox", 484, "Grid::Cell"); }, false, Shown(grid)},
        {"plain class", [](DialogDriver& e) { e.Choose("ObjectComboBox", 484, "Shape"); }, false, Shown(header)},
        {"typed name of no class", [](DialogDriver& e) { e.Type("ObjectComboBox", 484, "Grid2"); }, true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetContainerClasses({{"m", "ZubList", true}});
        // Code 0 cancels, as only the state of the controls matters here.
        Edit(base->FindContainerClass("m"), 0, [&](DialogDriver& e) {
            row.choose(e);
            EXPECT_EQ(e.IsChecked("CheckBox", 432), row.isTemplate);
            EXPECT_EQ(e.Selected("ObjectListBox", 7901), row.module);
            EXPECT_FALSE(e.IsChecked("CheckBox", 426));
        });
    }
}

// A failed check shows its message, keeps the dialog open and changes
// nothing: the answer's own OK press after the action meets the check again.
TEST_F(ContainerClassTest, FailedChecksKeepTheDialogAndTheClass) {
    struct Row {
        const char* name;
        std::function<void(DialogDriver&)> change;
        long text;
        uint32_t helpId;
    };
    // The first row takes the name of the other container class, "m"; the second checks the
    // include box while no module is selected.
    const std::vector<Row> rows = {
        {"name of another container class", [](DialogDriver& e) { e.Type("Edit", 499, "m"); }, 962, 3033},
        {"include without a module", [](DialogDriver& e) { e.Check("CheckBox", 426, true); }, 1408, 3205},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        size_t asked = 0;
        Edit(vector, 1, [&](DialogDriver& e) {
            // A valid change next to the faulty one: if OK stored field by field, this name would
            // show up in the class after the failed check.
            e.Type("ObjectComboBox", 484, "ZubVector");
            row.change(e);
            // Two answers, because the message comes twice: once for the press below and once for
            // the OK that AnswerModal presses after the action.
            ScriptedResponder::PushButton(MessageResultOk);
            ScriptedResponder::PushButton(MessageResultOk);
            asked = MessageCount();
            e.Press("OKButton", 1);
            ExpectMessage(asked, row.text, row.helpId, MessageStyleOk);
            EXPECT_EQ(e.Text("ObjectComboBox", 484), "ZubVector") << "the input stays";
        });
        // Exactly two messages, at the indexes asked and asked + 1.
        ASSERT_EQ(MessageCount(), asked + 2);
        ExpectMessage(asked + 1, row.text, row.helpId, MessageStyleOk);
        EXPECT_EQ(vector->GetCardinalityName(), "v");
        EXPECT_EQ(vector->GetContainerClassName(), "std::vector");
        EXPECT_FALSE(vector->HasIncludeModule());
        EXPECT_FALSE(base->IsModified());
    }
}

TEST_F(ContainerClassTest, OkStoresTheFields) {
    struct Row {
        const char* name;
        std::function<void(DialogDriver&)> change;
        const char* cardinality;
        const char* className;
        bool isTemplate;
        bool include;
        Module* module;
    };
    // The name check must leave out the edited class itself, so "v" and "V" both pass, and "V" is
    // stored as typed. An empty name passes too.
    const std::vector<Row> rows = {
        {"own name", [](DialogDriver& e) { e.Type("Edit", 499, "v"); }, "v", "std::vector", false, false, nullptr},
        {"own name in another case", [](DialogDriver& e) { e.Type("Edit", 499, "V"); }, "V", "std::vector", false,
         false, nullptr},
        {"empty name", [](DialogDriver& e) { e.Type("Edit", 499, ""); }, "", "std::vector", false, false, nullptr},
        {"class and template",
         [](DialogDriver& e) {
             e.Type("ObjectComboBox", 484, "std::deque");
             e.Check("CheckBox", 432, true);
         },
         "v", "std::deque", true, false, nullptr},
        {"include module",
         [this](DialogDriver& e) {
             e.Check("CheckBox", 426, true);
             e.Choose("ObjectListBox", 7901, Shown(grid));
         },
         "v", "std::vector", false, true, grid},
        // A module chosen without the box is not kept.
        {"module without include",
         [this](DialogDriver& e) { e.Choose("ObjectListBox", 7901, Shown(grid)); }, "v", "std::vector", false,
         false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row gets new container classes, so that what one row stored does not show in the
        // next; the edited class is looked up after that.
        SetContainerClasses({{"m", "ZubList", true}, {"v", "std::vector", false}});
        ContainerClass* edited = base->FindContainerClass("v");
        Edit(edited, 1, row.change);
        EXPECT_EQ(edited->GetCardinalityName(), row.cardinality);
        EXPECT_EQ(edited->GetContainerClassName(), row.className);
        EXPECT_EQ(edited->IsTemplate(), row.isTemplate);
        EXPECT_EQ(edited->HasIncludeModule(), row.include);
        EXPECT_EQ(edited->GetIncludeModule(), row.module);
    }
}

TEST_F(ContainerClassTest, UncheckingTheIncludeDropsTheModule) {
    vector->SetHasIncludeModule(true);
    vector->SetIncludeModule(grid);
    // Only the box is touched. Clearing it must also drop the pointer set above, not merely the
    // flag.
    Edit(vector, 1, [](DialogDriver& e) { e.Check("CheckBox", 426, false); });
    EXPECT_FALSE(vector->HasIncludeModule());
    EXPECT_EQ(vector->GetIncludeModule(), nullptr);
    EXPECT_TRUE(base->IsModified());
}

// A renamed container class no longer serves the slots that name the old
// cardinality; their texts stay.
TEST_F(ContainerClassTest, RenameLeavesTheSlots) {
    Slot* items = AddSlot(cls, "items", SlotInteger);
    // While "v" names a container class the slot's cardinality is not a fixed array size. After
    // the rename to "vec" nothing is called "v", so the same text counts as one.
    items->SetMaxCardinality("v");
    ASSERT_FALSE(items->HasFixedArrayCardinality());
    Edit(vector, 1, [](DialogDriver& e) { e.Type("Edit", 499, "vec"); });
    EXPECT_EQ(vector->GetCardinalityName(), "vec");
    EXPECT_EQ(items->GetMaxCardinality(), "v");
    EXPECT_TRUE(items->HasFixedArrayCardinality());
}

TEST_F(ContainerClassTest, Screenshot) {
    vector->SetHasIncludeModule(true);
    vector->SetIncludeModule(grid);
    vector->SetTemplate(true);
    // Built directly on the class and shown without a modal loop, so that the test can go on and
    // take the picture; Pump lets the window be drawn first.
    ContainerClassDialog dialog(main.get(), vector, base);
    dialog.Show();
    Pump();
    Shot(dialog, "8951_container_class");
}

}  // namespace
}  // namespace dialogtest
