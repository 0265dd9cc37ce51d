// What the SQL pages add: the list of SQL types, the column options that
// "transient" switches off, and the flag the POET pages share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/sql_type_conversion.h"
#include "tests/dialogs/slot_pages/value_page_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

class SqlPageTest : public ValuePageTest {
protected:
    // Replaces the conversions with a fixed list in which "INTEGER" comes first, second and fifth,
    // so both the removal of duplicates and the resulting order can be checked. SQL support is on
    // before any test opens a page.
    SqlPageTest() {
        SqlTypeConversionTable& conversions = base->GetSqlTypeConversions();
        conversions.Clear();
        conversions.Append("int", "INTEGER");
        conversions.Append("long", "INTEGER");
        conversions.Append("char*", "VARCHAR(255)");
        conversions.Append("double", "FLOAT");
        conversions.Append("short", "INTEGER");
        SetSupport(Support::Sql);
    }
};

// Each SQL type once, in the order of its first conversion; made once per
// page, not again on a refill.
TEST_F(SqlPageTest, TheTypeListHoldsEachTypeOnceInTableOrder) {
    Slot* slot = AddDataSlot("width");
    // None of the conversions yields this type, so it may appear as the box's text but not among
    // its entries.
    slot->SetSqlType("NUMBER(7,2)");
    Window* page = Open(slot);
    ASSERT_NE(page, nullptr);
    DialogDriver d(*page);
    const std::vector<std::string> types{"INTEGER", "VARCHAR(255)", "FLOAT"};
    EXPECT_EQ(d.Entries("ObjectComboBox", 8939), types);
    EXPECT_EQ(d.Text("ObjectComboBox", 8939), "NUMBER(7,2)") << "a type no conversion gives is shown too";

    // Adds a type while the page is open. Touch and Activate then cause a refill, and the entries
    // must still be the three from the opening, without "BIT".
    base->GetSqlTypeConversions().Append("bool", "BIT");
    slot->Touch();
    Activate(page);
    EXPECT_EQ(d.Entries("ObjectComboBox", 8939), types);
}

TEST_F(SqlPageTest, TransientSwitchesTheColumnOptionsOffAndOn) {
    for (bool reference : {false, true}) {
        SCOPED_TRACE(reference ? "reference page" : "data page");
        Slot* slot = reference ? AddReference("center", point) : AddDataSlot("width");
        // Starts from transient with every option already filled in, so the test can tell a
        // disabled option from an emptied one.
        slot->SetTransient(true);
        slot->SetSqlNotNull(true);
        slot->SetSqlType("INTEGER");
        slot->SetSqlDefault("5");
        slot->SetSqlConstraints("CHECK (width > 0)");
        slot->SetSqlForeignKeyConstraints("ON DELETE CASCADE");
        Window* page = Open(slot);
        ASSERT_NE(page, nullptr);
        DialogDriver d(*page);
        std::vector<std::pair<const char*, uint16_t>> dependents{{"CheckBox", 9012},       {"CheckBox", 9013},
                                                                 {"ObjectComboBox", 8939}, {"Edit", 9014},
                                                                 {"EditorControl", 9015}};
        // The reference page has two more dependents, so seven controls are checked there and five
        // on the data page.
        if (reference) dependents.insert(dependents.end(), {{"CheckBox", 9016}, {"EditorControl", 9017}});
        for (const auto& [kind, id] : dependents) EXPECT_FALSE(d.IsEnabled(kind, id)) << kind << " " << id;
        // Disabled, the options still show what is stored.
        EXPECT_TRUE(d.IsChecked("CheckBox", 9013));
        EXPECT_EQ(d.Text("Edit", 9014), "5");

        d.Check("CheckBox", 467, false);
        for (const auto& [kind, id] : dependents) EXPECT_TRUE(d.IsEnabled(kind, id)) << kind << " " << id;
        d.Check("CheckBox", 467, true);
        EXPECT_FALSE(d.IsEnabled("Edit", 9014)) << "every change follows the box";
        // Leaves the box unchecked, since OK stores its last state and the checks below expect the
        // slot not to be transient.
        d.Check("CheckBox", 467, false);

        // Watching starts after the setters above, so only what OK does is observed.
        Watch(slot);
        d.Press("OKButton", 1);
        EXPECT_FALSE(slot->IsTransient());
        // The options were never edited, only disabled and enabled again, so OK must leave them as
        // they were set before the page opened.
        EXPECT_TRUE(slot->IsSqlNotNull());
        EXPECT_STREQ(slot->GetSqlType().GetStr(), "INTEGER");
        EXPECT_STREQ(slot->GetSqlDefault().GetStr(), "5");
        EXPECT_STREQ(slot->GetSqlConstraints().GetStr(), "CHECK (width > 0)");
        EXPECT_EQ(Observed(), (Effects{.modified = true, .schema = true}));
    }
}

// A refill takes the options' state from the slot's flag again.
TEST_F(SqlPageTest, ARefillFollowsTheStoredTransientFlag) {
    Slot* slot = AddDataSlot("width");
    slot->SetTransient(true);
    Window* page = Open(slot);
    ASSERT_NE(page, nullptr);
    DialogDriver d(*page);
    EXPECT_FALSE(d.IsEnabled("Edit", 9014));
    // Changes the slot directly and not through the page, so the box and the options can only
    // follow by way of the refill.
    slot->SetTransient(false);
    slot->Touch();
    Activate(page);
    EXPECT_FALSE(d.IsChecked("CheckBox", 467));
    EXPECT_TRUE(d.IsEnabled("Edit", 9014));
}

// POET's "transient" and the SQL one are the same flag of the slot.
TEST_F(SqlPageTest, TransientSetOnAPoetPageShowsOnTheSqlPage) {
    // Overrides the SQL support set by the fixture's constructor, so the first page opened is a
    // POET one.
    SetSupport(Support::Poet);
    Slot* slot = AddDataSlot("cache");
    Window* poet = Open(slot);
    ASSERT_NE(poet, nullptr);
    DialogDriver(*poet).Check("CheckBox", 467, true);
    DialogDriver(*poet).Press("OKButton", 1);
    // The POET page has to be gone before the slot is opened again; while it is open, Open would
    // return that same page whatever the support.
    Pump();

    SetSupport(Support::Sql);
    Window* sql = Open(slot);
    ASSERT_NE(sql, nullptr);
    DialogDriver d(*sql);
    // The column option's presence shows that this is an SQL page. It is disabled because the flag
    // was stored through the POET page's OK.
    EXPECT_TRUE(d.Has("CheckBox", 9012));
    EXPECT_TRUE(d.IsChecked("CheckBox", 467));
    EXPECT_FALSE(d.IsEnabled("CheckBox", 9012));
}

}  // namespace
}  // namespace dialogtest
