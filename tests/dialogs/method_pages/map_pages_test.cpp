// The MESSAGE_MAP and RESPONSE_TABLE pages: the map's body reaches only the
// definition; the response table's parameters in their three states.
#include <gtest/gtest.h>

#include <string>

#include "tests/dialogs/method_pages/method_page_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

// Opens the two map macro pages through a slot, edits them with a DialogDriver and reads the
// result back from the model. Change counts taken just before OK tell a definition change from a
// declaration change. The response table's parameter text has three states: empty means the
// defaults are generated, a single dash means no parameters, and anything else is the list itself.
// The fill cases go from stored text to controls, the apply cases from controls to stored text and
// back into a reopened page.
class MapPagesTest : public MethodPageTest {};

TEST_F(MapPagesTest, AMapBodyChangeReachesOnlyTheDefinition) {
    // Both slots go into the same class, so the second round runs with the first slot still there.
    for (PageKind kind : {PageKind::MessageMap, PageKind::ResponseTable}) {
        Slot* slot = AddSlotFor(kind);
        // DefinitionChanged also asks whether the object base is modified, so the flag has to be
        // down before OK for that part to prove anything.
        base->SetModified(false);
        DialogDriver driver(*OpenSlotPage(slot));
        driver.Type("EditorControl", 497, "ON_WM_PAINT()\r\nON_WM_SIZE()");
        // Taken after the typing, so only what OK does can show up as a difference.
        const Counts before = CountsOf(slot);
        driver.Press("OKButton", 1);
        Pump();
        EXPECT_EQ(slot->GetBody().AsString().Std(), "ON_WM_PAINT()\r\nON_WM_SIZE()");
        EXPECT_FALSE(DeclarationChanged(before)) << "Slot::Changed is not called";
        EXPECT_EQ(slot->GetDefinitionModule(false), source);
        EXPECT_TRUE(DefinitionChanged(slot, before));
        EXPECT_EQ(slot->GetParameterText().AsString().Std(), "") << "the parameters stay as they were";
    }
}

// The stored parameter text and how the page shows it.
struct ResponseFillCase {
    const char* name;
    const char* stored;
    // State of the box; the edit is expected to be enabled exactly when this is false.
    bool generate;
    // For the stored dash this is empty: the dash is a marker and does not reach the edit.
    const char* shown;
};

class ResponseTableFillTest : public MethodPageTest, public ::testing::WithParamInterface<ResponseFillCase> {};

TEST_P(ResponseTableFillTest, TheParameterStateIsShown) {
    const ResponseFillCase& row = GetParam();
    Slot* slot = AddSlotFor(PageKind::ResponseTable);
    slot->SetParameters(row.stored);
    Window* page = OpenSlotPage(slot);
    ASSERT_TRUE(IsPageOf(PageKind::ResponseTable, page));
    DialogDriver driver(*page);
    EXPECT_EQ(driver.IsChecked("CheckBox", 8904), row.generate);
    EXPECT_EQ(driver.Text("Edit", 496), row.shown);
    EXPECT_EQ(driver.IsEnabled("Edit", 496), !row.generate);
    EXPECT_FALSE(driver.IsEnabled("OKButton", 1)) << "OK is disabled after the construction";
}

// Two rows show an empty edit, for stored "" and for "-"; only the box tells them apart.
INSTANTIATE_TEST_SUITE_P(States, ResponseTableFillTest,
                         ::testing::Values(ResponseFillCase{"GenerateDefaults", "", true, ""},
                                           ResponseFillCase{"NoParameters", "-", false, ""},
                                           ResponseFillCase{"OwnParameters", "TWindow, TFrame", false,
                                                            "TWindow, TFrame"}),
                         [](const ::testing::TestParamInfo<ResponseFillCase>& info) {
                             return std::string(info.param.name);
                         });

// What the user leaves in the box and the edit, and the text stored.
struct ResponseApplyCase {
    const char* name;
    const char* stored;
    bool generate;
    // Typed while the box is off. If the box is then switched on, the text stays visible in the
    // edit but is not stored.
    const char* typed;
    const char* expected;
};

class ResponseTableApplyTest : public MethodPageTest, public ::testing::WithParamInterface<ResponseApplyCase> {};

TEST_P(ResponseTableApplyTest, TheParameterStateIsStored) {
    const ResponseApplyCase& row = GetParam();
    Slot* slot = AddSlotFor(PageKind::ResponseTable);
    slot->SetParameters(row.stored);
    base->SetModified(false);
    DialogDriver driver(*OpenSlotPage(slot));
    // The box goes off first because the edit is enabled only then; a slot with empty parameters
    // opens with it on.
    driver.Check("CheckBox", 8904, false);
    EXPECT_TRUE(driver.IsEnabled("Edit", 496));
    driver.Type("Edit", 496, row.typed);
    // Sets the state in which OK finds the box, after the typing is done.
    driver.Check("CheckBox", 8904, row.generate);
    EXPECT_EQ(driver.IsEnabled("Edit", 496), !row.generate);
    EXPECT_EQ(driver.Text("Edit", 496), row.typed) << "the edit keeps its text";
    const Counts before = CountsOf(slot);
    driver.Press("OKButton", 1);
    Pump();
    EXPECT_EQ(slot->GetParameterText().AsString().Std(), row.expected);
    EXPECT_FALSE(DeclarationChanged(before));
    // The std::string makes this a comparison of contents; two const char pointers would be
    // compared by address.
    if (std::string(row.stored) != row.expected) {
        EXPECT_TRUE(DefinitionChanged(slot, before));
    } else {
        // Reached by UnchangedTextIsNoChange alone, where "TWindow" is typed over "TWindow" and
        // the slot must not be stamped.
        EXPECT_EQ(slot->GetChangeCount(), before.slot);
    }

    // Reopened, the page shows what was stored.
    DialogDriver reopened(*OpenSlotPage(slot));
    // Only an empty stored text brings the box back on; "-" leaves it off with a blank edit.
    EXPECT_EQ(reopened.IsChecked("CheckBox", 8904), std::string(row.expected).empty());
    EXPECT_EQ(reopened.Text("Edit", 496), std::string(row.expected) == "-" ? "" : row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    States, ResponseTableApplyTest,
    ::testing::Values(ResponseApplyCase{"BoxOnDropsTheTypedText", "TWindow", true, "TFrame", ""},
                      ResponseApplyCase{"BoxOffAndEmptyStoresNone", "", false, "", "-"},
                      ResponseApplyCase{"BoxOffTakesTheText", "-", false, "TWindow, TFrame", "TWindow, TFrame"},
                      ResponseApplyCase{"UnchangedTextIsNoChange", "TWindow", false, "TWindow", "TWindow"}),
    [](const ::testing::TestParamInfo<ResponseApplyCase>& info) { return std::string(info.param.name); });

TEST_F(MapPagesTest, ALockedResponseTableKeepsItsParameterEditDisabled) {
    Slot* slot = AddSlotFor(PageKind::ResponseTable);
    slot->SetParameters("TWindow");
    // The right is taken away before the page opens, so the first fill has to apply it.
    Protect(cls);
    DialogDriver driver(*OpenSlotPage(slot));
    EXPECT_EQ(driver.Text("Edit", 496), "TWindow");
    EXPECT_FALSE(driver.IsEnabled("Edit", 496));
    EXPECT_FALSE(driver.IsEnabled("CheckBox", 8904));
    EXPECT_TRUE(driver.IsReadOnly("EditorControl", 497));
    EXPECT_FALSE(driver.IsEnabled("OKButton", 1));
}

TEST_F(MapPagesTest, ARefillOfTheResponseTableShowsTheNewStateAndLeavesOkEnabled) {
    Slot* slot = AddSlotFor(PageKind::ResponseTable);
    Window* page = OpenSlotPage(slot);
    DialogDriver driver(*page);
    EXPECT_FALSE(driver.IsEnabled("OKButton", 1));
    // The model changes behind the open page; Activate is then called directly to make the page
    // take up the new state.
    slot->SetParameters("TWindow");
    slot->Changed(true);
    static_cast<EditResponseTableDialog*>(page)->Activate();
    EXPECT_FALSE(driver.IsChecked("CheckBox", 8904));
    EXPECT_EQ(driver.Text("Edit", 496), "TWindow");
    EXPECT_TRUE(driver.IsEnabled("Edit", 496));
    // The first fill ended with OK disabled, whereas this refill must end with it enabled.
    EXPECT_TRUE(driver.IsEnabled("OKButton", 1));
}

}  // namespace
}  // namespace dialogtest
