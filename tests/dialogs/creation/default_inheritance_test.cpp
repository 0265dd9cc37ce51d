// "Default inheritance mode" (300) and its SQL variant (9010) as command 740
// runs them: which one opens, what they show, what OK stores.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/creation/default_inheritance_dialog.h"
#include "tests/dialogs/creation/creation_fixture.h"

namespace dialogtest {
namespace {

// The tests run RunDefaultInheritance on the fixture's object base, with a modal answer queued
// beforehand that reads or changes the controls. Each test first puts the defaults into a known
// state with the modified flag cleared, so the flag afterwards tells whether the dialog stored
// anything. Access is 1 for public, 2 for protected and 0 for private; other numbers are shown as
// private. The apply tests then compare the stored mode, the SQL option and the schema change
// time.
class DefaultInheritanceTest : public CreationDialogTest {
protected:
    // The modified flag is cleared last, so that storing the defaults here cannot be mistaken for
    // a change made by the dialog.
    void SetDefaults(bool isVirtual, int32_t access) {
        base->SetDefaultInheritanceVirtual(isVirtual);
        base->SetDefaultInheritanceAccess(access);
        base->SetModified(false);
    }
    // The checked access radio: "public", "protected", "private" or "" / "several".
    static std::string CheckedAccess(DialogDriver& d) {
        std::string checked;
        // A second checked radio adds " and more", giving for example "public and more". That
        // matches no expected name, so a broken radio group fails the comparison.
        for (auto [id, name] : {std::pair<uint16_t, const char*>{640, "public"}, {8817, "protected"}, {641, "private"}})
            if (d.IsChecked("RadioButton", id)) checked += checked.empty() ? name : " and more";
        return checked;
    }
};

TEST_F(DefaultInheritanceTest, TheObjectBasesSqlSupportChoosesTheDialog) {
    for (bool sql : {false, true}) {
        SCOPED_TRACE(sql ? "SQL" : "plain");
        base->SetSqlSupport(sql);
        bool isSql = false, isPlain = false;
        Answer(0, [&](DialogDriver& d, ModalDialog& dialog) {
            isSql = dynamic_cast<SqlDefaultInheritanceDialog*>(&dialog) != nullptr;
            // Both casts are checked because the two dialogs must exclude each other: the SQL
            // dialog must not pass as a plain one either.
            isPlain = dynamic_cast<DefaultInheritanceDialog*>(&dialog) != nullptr;
            EXPECT_EQ(d.Has("CheckBox", 9011), sql);
        });
        RunDefaultInheritance(*base, main.get());
        EXPECT_EQ(isSql, sql);
        EXPECT_EQ(isPlain, !sql);
    }
}

// What the dialog shows of the defaults; OK stays disabled until a mode
// control is clicked.
TEST_F(DefaultInheritanceTest, FillShowsTheDefaults) {
    struct Row {
        bool isVirtual;
        int32_t access;
        bool byColumns;
        const char* radio;
    };
    const std::vector<Row> rows = {
        {false, 1, false, "public"},
        {true, 2, true, "protected"},
        {false, 0, true, "private"},
        // Any other access shows as private.
        {true, 7, false, "private"},
    };
    // Keeps the SQL variant open for all rows, since the plain dialog has no check box 9011.
    base->SetSqlSupport(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.access);
        // Set before SetDefaults, which then clears the modified flag after all the setup.
        base->SetSqlInheritanceByColumns(row.byColumns);
        SetDefaults(row.isVirtual, row.access);
        Answer(0, [&](DialogDriver& d, ModalDialog& dialog) {
            EXPECT_EQ(dialog.GetText().Std(), "Default inheritance mode");
            EXPECT_EQ(d.IsChecked("CheckBox", 494), row.isVirtual);
            EXPECT_EQ(CheckedAccess(d), row.radio);
            // The box means the opposite of the stored option: ticked stands for foreign key, so
            // storage by columns shows it unticked.
            EXPECT_EQ(d.IsChecked("CheckBox", 9011), !row.byColumns);
            EXPECT_FALSE(d.IsEnabled("OKButton", 1));
        });
        RunDefaultInheritance(*base, main.get());
        EXPECT_FALSE(base->IsModified());
    }
}

// One case: sql and code choose the dialog and the button, change drives the controls, and the
// rest is the state expected of the object base afterwards.
struct DefaultApplyRow {
    const char* name;
    bool sql;
    int code;                                   // 1 OK, 0 Cancel
    std::function<void(DialogDriver&)> change;
    bool isVirtual;                             // defaults afterwards
    int32_t access;
    bool byColumns;
    // True when the schema change time, reset to 0 beforehand, is no longer 0.
    bool schemaStamped;
    bool modified;
};

class DefaultInheritanceApplyTest : public DefaultInheritanceTest, public ::testing::WithParamInterface<DefaultApplyRow> {};

// The defaults start as: not virtual, access 7 (shown private), columns.
TEST_P(DefaultInheritanceApplyTest, OkStoresTheMode) {
    const DefaultApplyRow& row = GetParam();
    base->SetSqlSupport(row.sql);
    base->SetSqlInheritanceByColumns(true);
    // Access 7 tells showing from storing: the dialog displays it as private, OK writes that back
    // as 0, and Cancel leaves the 7.
    SetDefaults(false, 7);
    base->SetSchemaChangeTime(0);
    bool okEnabled = false;
    Answer(row.code, [&](DialogDriver& d, ModalDialog&) {
        row.change(d);
        okEnabled = d.IsEnabled("OKButton", 1);
    });
    RunDefaultInheritance(*base, main.get());
    // Holds for the Cancel row too: its edits did enable OK, so it is the cancelling that keeps
    // them from being stored.
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(base->GetDefaultInheritanceVirtual(), row.isVirtual);
    EXPECT_EQ(base->GetDefaultInheritanceAccess(), row.access);
    EXPECT_EQ(base->IsSqlInheritanceByColumns(), row.byColumns);
    EXPECT_EQ(base->GetSchemaChangeTime() != 0, row.schemaStamped);
    EXPECT_EQ(base->IsModified(), row.modified);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DefaultInheritanceApplyTest,
    ::testing::Values(
        DefaultApplyRow{"Virtual", false, 1, [](DialogDriver& d) { d.Check("CheckBox", 494); }, true, 0, true, false, true},
        DefaultApplyRow{"Public", false, 1, [](DialogDriver& d) { d.Check("RadioButton", 640); }, false, 1, true, false,
                 true},
        DefaultApplyRow{"Protected", true, 1, [](DialogDriver& d) { d.Check("RadioButton", 8817); }, false, 2, true, false,
                 true},
        // A click that returns to the old state still stores (the access as 0).
        DefaultApplyRow{"VirtualTwice", false, 1,
                 [](DialogDriver& d) {
                     // The box ends where it began, but the clicks have enabled OK. It then stores
                     // the whole mode, so access goes from 7 to 0 and the object base counts as
                     // modified.
                     d.Check("CheckBox", 494, true);
                     d.Check("CheckBox", 494, false);
                 },
                 false, 0, true, false, true},
        DefaultApplyRow{"ForeignKey", true, 1, [](DialogDriver& d) { d.Check("CheckBox", 9011); }, false, 0, false, true,
                 true},
        // Ticked and unticked again: the option stays, the schema is not stamped.
        DefaultApplyRow{"ForeignKeyTwice", true, 1,
                 [](DialogDriver& d) {
                     // The stamp depends on the final state differing from the stored one, not on
                     // the number of clicks. The mode is still written, so the modified flag is
                     // set.
                     d.Check("CheckBox", 9011, true);
                     d.Check("CheckBox", 9011, false);
                 },
                 false, 0, true, false, true},
        DefaultApplyRow{"Cancel", true, 0,
                 [](DialogDriver& d) {
                     // Changes all three kinds of setting, so a Cancel that let even one through
                     // would show up in the expected values.
                     d.Check("CheckBox", 494);
                     d.Check("RadioButton", 640);
                     d.Check("CheckBox", 9011);
                 },
                 false, 7, true, false, false}),
    [](const ::testing::TestParamInfo<DefaultApplyRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dialogtest
