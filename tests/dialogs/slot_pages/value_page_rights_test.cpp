// Without the right to change the slot every input of a value page is
// disabled, but for the initial value of the plain and SQL data pages, which
// is read-only; OK stays disabled whatever happens.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/dialogs/slot_pages/value_page_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

using Control = std::pair<const char*, uint16_t>;

// The numeric values matter: RightsRowName uses them as an index into its array of names and
// PrintTo prints them, so a kind added or moved here needs the same change there.
enum class PageKind { Data, Reference, Enumeration };

struct RightsRow {
    Support support;
    PageKind kind;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the row in
// failure messages; without it the row would be printed as raw bytes.
void PrintTo(const RightsRow& row, std::ostream* out) { *out << SupportName(row.support) << int(row.kind); }

// The inputs of the page, and whether its initial value is made read-only
// rather than disabled.
std::vector<Control> InputsOf(const RightsRow& row) {
    // These four are on every page, whatever the support and the kind; the code below only adds to
    // them.
    std::vector<Control> inputs{
        {"ObjectComboBox", 498}, {"ObjectComboBox", 499}, {"CheckBox", 598}, {"CheckBox", 7905}};
    const bool reference = row.kind == PageKind::Reference;
    if (reference) {
        inputs.insert(inputs.end(), {{"ObjectListBox", 477}, {"Edit", 433}, {"EditorControl", 480}});
    }
    if (row.kind == PageKind::Enumeration) inputs.push_back({"ObjectListBox", 509});
    // The plain and SQL data pages have input 480 too, but it is left out for them: there it stays
    // enabled and read-only, and the test's loop would fail on it. InitialValueReadOnly picks
    // exactly those two rows for a check of their own.
    if (row.kind == PageKind::Data && (row.support == Support::Poet || row.support == Support::ObjectStore))
        inputs.push_back({"EditorControl", 480});
    switch (row.support) {
    case Support::Plain: break;
    case Support::Poet:
        inputs.insert(inputs.end(), {{"CheckBox", 467}, {"CheckBox", 468}});
        if (reference) inputs.push_back({"CheckBox", 469});
        break;
    case Support::ObjectStore: inputs.push_back({"CheckBox", 8607}); break;
    case Support::Sql:
        inputs.insert(inputs.end(), {{"CheckBox", 467}, {"CheckBox", 9012}, {"CheckBox", 9013},
                                     {"ObjectComboBox", 8939}, {"Edit", 9014}, {"EditorControl", 9015}});
        if (reference) inputs.insert(inputs.end(), {{"CheckBox", 9016}, {"EditorControl", 9017}});
        break;
    }
    return inputs;
}
bool InitialValueReadOnly(const RightsRow& row) {
    return row.kind == PageKind::Data && (row.support == Support::Plain || row.support == Support::Sql);
}

class RightsTest : public ValuePageTest, public ::testing::WithParamInterface<RightsRow> {
protected:
    Slot* MakeSlot(const char* name) {
        switch (GetParam().kind) {
        case PageKind::Data: return AddDataSlot(name);
        case PageKind::Reference: return AddReference(name, point);
        case PageKind::Enumeration: return AddEnumSlot(name);
        }
        // Reached only by a value outside the enumeration; the switch returns for all three kinds.
        return nullptr;
    }
};

TEST_P(RightsTest, WithoutTheRightEveryInputIsLockedAndOkStaysDisabled) {
    const RightsRow& row = GetParam();
    SetSupport(row.support);
    // The open slot is the control: the same inputs must be enabled on its page, so a page that
    // disabled everything for another reason would not pass.
    Slot* open = MakeSlot("open");
    ModelClass* locked = AddClass("Locked");
    Slot* closed = MakeSlot("closed");
    // Only this slot moves to the class that is then protected; the other one keeps the owner it
    // was made with and so its rights.
    closed->SetOwnerClass(locked);
    Protect(locked);

    Window* openPage = Open(open);
    Window* closedPage = Open(closed);
    ASSERT_NE(openPage, nullptr);
    ASSERT_NE(closedPage, nullptr);
    DialogDriver may(*openPage);
    DialogDriver mayNot(*closedPage);
    for (const auto& [kind, id] : InputsOf(row)) {
        EXPECT_TRUE(may.IsEnabled(kind, id)) << kind << " " << id;
        EXPECT_FALSE(mayNot.IsEnabled(kind, id)) << kind << " " << id;
    }
    EXPECT_FALSE(may.IsReadOnly("ObjectComboBox", 498));
    if (InitialValueReadOnly(row)) {
        // Both halves count: enabled, so that a long initial value can still be scrolled and
        // copied, and read-only, so that it cannot be edited.
        EXPECT_TRUE(mayNot.IsEnabled("EditorControl", 480));
        EXPECT_TRUE(mayNot.IsReadOnly("EditorControl", 480));
        EXPECT_FALSE(may.IsReadOnly("EditorControl", 480));
    }

    // A change notification that still comes does not enable OK.
    mayNot.Check("CheckBox", 598, true);
    EXPECT_FALSE(mayNot.IsEnabled("OKButton", 1));
    EXPECT_TRUE(mayNot.IsEnabled("CancelButton", 2));
    mayNot.Press("CancelButton", 2);
    // Runs the pending events first, so that the closing is finished when the slot is asked for
    // its dialog.
    Pump();
    EXPECT_EQ(closed->GetPropertiesDialog(), nullptr);
    // The box checked above belonged to a page that was cancelled, so the slot must not have taken
    // it over.
    EXPECT_FALSE(closed->IsConst());
}

std::vector<RightsRow> AllPages() {
    // Four supports times three kinds give twelve rows, each pair once, which also keeps the names
    // from RightsRowName distinct.
    std::vector<RightsRow> rows;
    for (Support s : {Support::Plain, Support::Poet, Support::ObjectStore, Support::Sql})
        for (PageKind k : {PageKind::Data, PageKind::Reference, PageKind::Enumeration}) rows.push_back({s, k});
    return rows;
}

// GoogleTest needs a unique name for each row, made of letters, digits and underscores only; a
// space or a dash here would be refused when the tests are registered.
std::string RightsRowName(const ::testing::TestParamInfo<RightsRow>& info) {
    static const char* const kinds[] = {"Data", "Reference", "Enumeration"};
    return SupportName(info.param.support) + kinds[int(info.param.kind)];
}

INSTANTIATE_TEST_SUITE_P(ValuePages, RightsTest, ::testing::ValuesIn(AllPages()), RightsRowName);

}  // namespace
}  // namespace dialogtest
