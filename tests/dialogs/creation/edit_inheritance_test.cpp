// "Edit inheritance" (301) and its SQL variant (9008), opened from the
// inheritance window's line as the user opens them: which one, what they
// show, what OK writes, the rights, and how long they live.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/creation/edit_inheritance_dialog.h"
#include "gui/modeless_dialog.h"
#include "tests/dialogs/creation/creation_fixture.h"

namespace dialogtest {
namespace {

// These tests open the edit dialog from the line in an inheritance window, drive its controls
// directly and then look at the link between Shape and Circle. Unlike the add dialogs it is
// modeless, so no answer is queued: the test presses OK or Cancel itself and pumps events before
// checking that the dialog has closed. The link knows its open dialog through GetEditDialog, and
// opening the line again while it is open gives the same dialog. That is why loops close it before
// the next round.
class EditInheritanceTest : public CreationDialogTest {
protected:
    // The classes must exist before the link, and the modified flag is cleared last so that the
    // setup does not count as a change.
    EditInheritanceTest() {
        shape = AddClass("Shape");
        circle = AddClass("Circle");
        link = Inherit(shape, circle, false, 1, "");
        base->SetModified(false);
    }
    // Opens the dialog of the line from Shape to Circle as a double click does.
    Window* OpenFromLine() {
        if (!window) OpenInheritanceWindow();
        // Looked up again on each call, because a rebuild of the diagram replaces its lines and an
        // edge kept from earlier would dangle.
        EdgeFigure* edge = EdgeOf(shape, circle);
        EXPECT_NE(edge, nullptr);
        window->EditInheritanceLine(edge);
        return WindowOf(link->GetEditDialog());
    }
    static std::string CheckedAccess(DialogDriver& d) {
        std::string checked;
        // A second checked radio turns the result into something like "public and more", which
        // matches no expected name.
        for (auto [id, name] : {std::pair<uint16_t, const char*>{640, "public"}, {8817, "protected"}, {641, "private"}})
            if (d.IsChecked("RadioButton", id)) checked += checked.empty() ? name : " and more";
        return checked;
    }

public:
    // Public because the rows of the last test reach these through an EditInheritanceTest
    // reference. The test class derives from it, and C++ does not let a derived class use
    // protected members through a reference to its base.
    ModelClass* shape = nullptr;
    ModelClass* circle = nullptr;
    InheritanceLink* link = nullptr;
};

// SQL support and a persistent subclass choose the SQL variant.
TEST_F(EditInheritanceTest, SqlSupportAndPersistenceChooseTheDialog) {
    struct Row {
        bool sql;
        uint16_t persistence;
        bool sqlDialog;
    };
    // The first two rows each lack one of the two conditions and get the plain dialog; only both
    // together give the SQL one.
    for (const Row& row : {Row{false, 1, false}, Row{true, 0, false}, Row{true, 1, true}}) {
        SCOPED_TRACE(std::to_string(row.sql) + "/" + std::to_string(row.persistence));
        base->SetSqlSupport(row.sql);
        circle->SetPersistence(row.persistence);
        Window* dialog = OpenFromLine();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dynamic_cast<SqlEditInheritanceDialog*>(dialog) != nullptr, row.sqlDialog);
        EXPECT_EQ(dynamic_cast<EditInheritanceDialog*>(dialog) != nullptr, !row.sqlDialog);
        EXPECT_EQ(DialogDriver(*dialog).Has("ObjectListBox", 9009), row.sqlDialog);
        DialogDriver(*dialog).Press("CancelButton", 2);
        PumpEvents();
        // Also the precondition for the next round: with the old dialog still attached, opening
        // would raise it instead of choosing a new one.
        EXPECT_EQ(link->GetEditDialog(), nullptr);
    }
}

TEST_F(EditInheritanceTest, FillShowsTheLink) {
    // The first five fields are written to the link and the superclass; radio and mapping are the
    // texts the dialog should show for them.
    struct Row {
        bool isVirtual;
        int32_t access;
        const char* arguments;
        bool superIsTemplate;
        int32_t sqlMode;
        const char* radio;
        const char* mapping;
    };
    const std::vector<Row> rows = {
        {true, 1, "int", true, 0, "public", "default"},
        {false, 2, "", false, 1, "protected", "use foreign key"},
        // Stored arguments show also when the superclass is no template.
        {false, 0, "T, 4", false, 2, "private", "add columns"},
        {true, 9, "", false, 0, "private", "default"},
    };
    base->SetSqlSupport(true);
    circle->SetPersistence(1);
    // The link is changed in the loop after this, so the final check also relies on those setters
    // leaving the flag alone.
    base->SetModified(false);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.access);
        link->SetVirtual(row.isVirtual);
        // The last row uses access 9, which has no radio of its own and shows as private.
        link->SetAccess(row.access);
        link->SetTemplateParameters(row.arguments);
        link->SetSqlMode(row.sqlMode);
        shape->SetTemplate(row.superIsTemplate);
        Window* dialog = OpenFromLine();
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        EXPECT_EQ(dialog->GetText().Std(), "Edit inheritance");
        EXPECT_EQ(d.Text("FixedText", 595), "Shape");
        EXPECT_EQ(d.Text("FixedText", 594), "Circle");
        EXPECT_EQ(d.IsChecked("CheckBox", 494), row.isVirtual);
        EXPECT_EQ(CheckedAccess(d), row.radio);
        EXPECT_EQ(d.Text("Edit", 433), row.arguments);
        // The position in this list equals the stored SQL mode: 0 default, 1 foreign key, 2
        // columns.
        EXPECT_EQ(d.Entries("ObjectListBox", 9009),
                  (std::vector<std::string>{"default", "use foreign key", "add columns"}));
        EXPECT_EQ(d.Selected("ObjectListBox", 9009), row.mapping);
        // Usable in every row, also where the superclass is no template; OK, in contrast, waits
        // for an edit.
        EXPECT_TRUE(d.IsEnabled("Edit", 433));
        EXPECT_FALSE(d.IsEnabled("OKButton", 1));
        // Without closing here, the next round would get this same dialog with the old values in
        // it.
        d.Press("CancelButton", 2);
        PumpEvents();
    }
    EXPECT_FALSE(base->IsModified());
}

// One case: change is the single edit made in the dialog; the fields after it describe the whole
// link, so settings that were not touched are checked to have survived.
struct EditApplyRow {
    const char* name;
    std::function<void(DialogDriver&)> change;
    bool isVirtual;       // the link afterwards
    int32_t access;
    const char* arguments;
    int32_t sqlMode;
    bool schemaStamped;
};

class EditInheritanceApplyTest : public EditInheritanceTest, public ::testing::WithParamInterface<EditApplyRow> {};

// The link starts as: not virtual, public, arguments "T" on a superclass that
// is no template, SQL mapping "default". OK stamps the subclass and marks the
// object base modified in every case.
TEST_P(EditInheritanceApplyTest, OkWritesTheLink) {
    const EditApplyRow& row = GetParam();
    base->SetSqlSupport(true);
    circle->SetPersistence(1);
    // Shape is not a template here, so the rows expecting "T" show that OK does not drop stored
    // arguments for such a superclass.
    link->SetTemplateParameters("T");
    base->SetModified(false);
    base->SetSchemaChangeTime(0);
    // Taken before the dialog opens. The count only has to grow, so the check does not depend on
    // how many steps OK causes.
    const uint32_t stamp = circle->GetChangeCount();
    Window* dialog = OpenFromLine();
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    row.change(d);
    d.Press("OKButton", 1);
    PumpEvents();
    EXPECT_EQ(link->GetEditDialog(), nullptr);
    EXPECT_EQ(link->IsVirtual(), row.isVirtual);
    EXPECT_EQ(link->GetAccess(), row.access);
    EXPECT_EQ(link->GetTemplateParameters().AsString().Std(), row.arguments);
    EXPECT_EQ(link->GetSqlMode(), row.sqlMode);
    // The time was reset to 0 above, so any other value means that OK stamped the schema.
    EXPECT_EQ(base->GetSchemaChangeTime() != 0, row.schemaStamped);
    EXPECT_GT(circle->GetChangeCount(), stamp);
    EXPECT_TRUE(base->IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EditInheritanceApplyTest,
    ::testing::Values(
        // Changing only the access keeps the stored template arguments.
        EditApplyRow{"Protected", [](DialogDriver& d) { d.Check("RadioButton", 8817); }, false, 2, "T", 0, false},
        EditApplyRow{"Private", [](DialogDriver& d) { d.Check("RadioButton", 641); }, false, 0, "T", 0, false},
        EditApplyRow{"Virtual", [](DialogDriver& d) { d.Check("CheckBox", 494); }, true, 1, "T", 0, false},
        EditApplyRow{"Arguments", [](DialogDriver& d) { d.Type("Edit", 433, "Point, 3"); }, false, 1, "Point, 3", 0,
                     false},
        EditApplyRow{"ArgumentsCleared", [](DialogDriver& d) { d.Type("Edit", 433, ""); }, false, 1, "", 0, false},
        // The SQL mapping stamps the schema.
        EditApplyRow{"ForeignKey", [](DialogDriver& d) { d.ChoosePos("ObjectListBox", 9009, 1); }, false, 1, "T", 1,
                     true},
        EditApplyRow{"Columns", [](DialogDriver& d) { d.ChoosePos("ObjectListBox", 9009, 2); }, false, 1, "T", 2,
                     true},
        EditApplyRow{"SameMapping",
                     [](DialogDriver& d) {
                         // Goes to "add columns" and back to "default". The mapping ends as
                         // stored, so OK writes the link without stamping the schema.
                         d.ChoosePos("ObjectListBox", 9009, 2);
                         d.ChoosePos("ObjectListBox", 9009, 0);
                     },
                     false, 1, "T", 0, false}),
    [](const ::testing::TestParamInfo<EditApplyRow>& info) { return std::string(info.param.name); });

TEST_F(EditInheritanceTest, CancelWritesNothing) {
    Window* dialog = OpenFromLine();
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // Changes flag, access and arguments, so the checks below against the constructor's values
    // would catch any edit applied before OK.
    d.Check("CheckBox", 494);
    d.Check("RadioButton", 641);
    d.Type("Edit", 433, "int");
    d.Press("CancelButton", 2);
    PumpEvents();
    EXPECT_EQ(link->GetEditDialog(), nullptr);
    EXPECT_FALSE(link->IsVirtual());
    EXPECT_EQ(link->GetAccess(), 1);
    EXPECT_EQ(link->GetTemplateParameters().AsString().Std(), "");
    EXPECT_FALSE(base->IsModified());
}

// A user who may not change the subclass sees the mode but cannot change it.
TEST_F(EditInheritanceTest, WithoutRightsOnTheSubclassEverythingIsLocked) {
    // SQL support and persistence bring up the variant with the mapping list, so that 9009 can be
    // checked along with the other controls.
    base->SetSqlSupport(true);
    circle->SetPersistence(1);
    link->SetTemplateParameters("T");
    Protect(circle);
    Window* dialog = OpenFromLine();
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // Locked does not mean empty: the stored arguments and the access are still shown.
    EXPECT_EQ(d.Text("Edit", 433), "T");
    EXPECT_TRUE(d.IsChecked("RadioButton", 640));
    // Covers the editing controls and OK; Cancel is checked separately, since the user must still
    // be able to close the dialog.
    for (auto [kind, id] : {std::pair<const char*, uint16_t>{"CheckBox", 494}, {"RadioButton", 640},
                            {"RadioButton", 8817}, {"RadioButton", 641}, {"Edit", 433}, {"ObjectListBox", 9009},
                            {"OKButton", 1}}) {
        SCOPED_TRACE(std::string(kind) + " " + std::to_string(id));
        EXPECT_FALSE(d.IsEnabled(kind, id));
    }
    EXPECT_TRUE(d.IsEnabled("CancelButton", 2));
}

// The same link raises its open dialog; the rebuild of the diagram deletes
// the line the dialog was opened on, and the dialog still edits the link.
TEST_F(EditInheritanceTest, TheDialogOutlivesTheDiagramsLine) {
    Window* dialog = OpenFromLine();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(OpenFromLine(), dialog);
    // After this the edge that opened the dialog is gone, so what follows works only if the dialog
    // holds on to the link and not to the line.
    window->RebuildGraph();
    window->RebuildGraph();
    DialogDriver d(*dialog);
    EXPECT_EQ(d.Text("FixedText", 595), "Shape");
    d.Check("RadioButton", 8817);
    d.Type("Edit", 433, "int");
    d.Press("OKButton", 1);
    PumpEvents();
    EXPECT_EQ(link->GetAccess(), 2);
    EXPECT_EQ(link->GetTemplateParameters().AsString().Std(), "int");
}

// When the link goes - the inheritance removed, either class deleted - its
// dialog goes with it.
TEST_F(EditInheritanceTest, TheDialogClosesWhenTheLinkGoes) {
    // Three ways to lose the link. The rows take the test as a parameter because the classes are
    // replaced between rounds, and each row must act on the current ones.
    const std::vector<std::pair<const char*, std::function<void(EditInheritanceTest&)>>> rows = {
        {"inheritance removed", [](EditInheritanceTest& t) { t.circle->GetObjectBase()->RemoveInheritance(t.shape, t.circle, 1); }},
        {"superclass deleted", [](EditInheritanceTest& t) { delete t.shape; }},
        {"subclass deleted", [](EditInheritanceTest& t) { delete t.circle; }},
    };
    for (const auto& [name, remove] : rows) {
        SCOPED_TRACE(name);
        // Replaces only the class that the previous round deleted; its pointer was set to null at
        // the end of that round.
        if (!shape) shape = AddClass("Shape");
        if (!circle) circle = AddClass("Circle");
        // The link of the previous round is gone with its inheritance or class, so the pointer has
        // to be fetched again before the dialog is opened.
        link = Inherit(shape, circle);
        // From the second round on the window is already open and must take in the new link first;
        // otherwise EdgeOf would find no line for it.
        if (window) Settle();
        auto* dialog = dynamic_cast<ModelessDialogBase*>(OpenFromLine());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(IsModelessDialogOpen(dialog));
        remove(*this);
        PumpEvents();
        // The dialog may already be deleted, so the pointer is only handed to the lookup and not
        // dereferenced here.
        EXPECT_FALSE(IsModelessDialogOpen(dialog));
        // The row deleted the object, so the member would dangle; null makes the next round create
        // a new class.
        if (std::string(name) == "superclass deleted") shape = nullptr;
        if (std::string(name) == "subclass deleted") circle = nullptr;
    }
}

}  // namespace
}  // namespace dialogtest
