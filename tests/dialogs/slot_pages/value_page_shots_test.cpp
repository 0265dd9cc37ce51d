// Each value page drawn once over a realistic slot, into $ZUB_DIALOG_SHOTS
// when set (to look at), else into the test's directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/dialogs/slot_pages/value_page_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

namespace fs = std::filesystem;

// One picture: the file name without its extension, the support to switch on, and the maker of the
// slot. The maker is a function and not a finished slot because it has to run after SetSupport.
struct ShotRow {
    const char* file;
    Support support;
    std::function<Slot*(ValuePageTest&)> make;
};

class ValuePageShotTest : public ValuePageTest {};

TEST_F(ValuePageShotTest, EveryPageDraws) {
    // One maker serves all four supports, so it sets the SQL values as well, even for the pages of
    // the other supports.
    auto data = [](ValuePageTest& t) {
        Slot* slot = t.AddDataSlot("width");
        slot->SetMinCardinality(0);
        slot->SetInitialValue("100");
        slot->SetConst(true);
        slot->SetSqlType("INTEGER");
        slot->SetSqlDefault("0");
        slot->SetSqlConstraints("CHECK (width >= 0)");
        return slot;
    };
    auto reference = [](ValuePageTest& t) {
        Slot* slot = t.AddReference("center", t.point);
        slot->SetMaxCardinality("m");
        slot->SetValueClassTemplateParameters("double");
        slot->SetInitialValue("nullptr");
        slot->SetSqlForeignKeyConstraints("ON DELETE CASCADE");
        return slot;
    };
    auto enumeration = [](ValuePageTest& t) {
        Slot* slot = t.AddEnumSlot("fill");
        slot->SetInitialValue("Green");
        slot->SetSqlNotNull(true);
        return slot;
    };
    // Four supports times three makers. The file names must differ, since a second picture of the
    // same name would replace the first.
    const ShotRow rows[] = {
        {"266_edit_data_slot", Support::Plain, data},
        {"267_edit_reference", Support::Plain, reference},
        {"268_edit_enum_slot", Support::Plain, enumeration},
        {"272_poet_data_slot", Support::Poet, data},
        {"273_poet_enum_slot", Support::Poet, enumeration},
        {"274_poet_reference", Support::Poet, reference},
        {"8604_os_data_slot", Support::ObjectStore, data},
        {"8605_os_enum_slot", Support::ObjectStore, enumeration},
        {"8606_os_reference", Support::ObjectStore, reference},
        {"9018_sql_data_slot", Support::Sql, data},
        {"9019_sql_reference", Support::Sql, reference},
        {"9020_sql_enum_slot", Support::Sql, enumeration},
    };
    const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
    const fs::path directory = shots ? fs::path(shots) : dir.Path();
    // Makes missing parent directories too and does nothing when the directory is already there.
    fs::create_directories(directory);
    for (const ShotRow& row : rows) {
        SetSupport(row.support);
        Slot* slot = row.make(*this);
        Window* page = Open(slot);
        ASSERT_NE(page, nullptr) << row.file;
        // The box is checked before the picture is taken, and the events are pumped after it, so
        // that the page is drawn in its changed state.
        DialogDriver(*page).Check("CheckBox", 7905, true);
        Pump();
        const fs::path path = directory / (std::string(row.file) + ".png");
        ASSERT_TRUE(page->SaveScreenshot(String(path.string()))) << row.file;
        // Only a lower bound on the size, to catch an empty or broken file; the picture itself is
        // not compared with anything.
        EXPECT_GT(fs::file_size(path), 1000u) << row.file;
        // Later rows make a slot of the same name again, for instance "width" four times, so each
        // one goes before the next is made.
        delete slot;
    }
}

}  // namespace
}  // namespace dialogtest
