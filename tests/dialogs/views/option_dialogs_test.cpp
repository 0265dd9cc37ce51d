// "Edit slotlist options", "Change grid" and "ObjectStore options": fill,
// the OK rule and the write-back, through the makers the model calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/views/option_dialogs.h"
#include "model/object_base.h"
#include "model/slot_list_options.h"
#include "model/view.h"
#include "tests/dialogs/views/view_dialog_fixture.h"

namespace dialogtest {
namespace {

using OptionDialogsTest = ViewDialogTest;

// ---------------------------------------------------------------------------
// Slot list options

struct FilterBoxRow {
    // The number of the check box, paired with the one filter bit it stands for.
    uint16_t box;
    uint32_t bit;
};

TEST_F(OptionDialogsTest, EachFilterBoxIsItsBit) {
    const FilterBoxRow rows[] = {{434, ShowMethods},  {435, ShowAttributes}, {8948, ShowTypes},
                                 {8949, ShowComments}, {8950, ShowOther},      {436, ShowPublic},
                                 {437, ShowProtected}, {438, ShowPrivate}};
    for (const FilterBoxRow& row : rows) {
        SCOPED_TRACE(row.box);
        SlotListOptions options(true);
        // All filter bits are set, so every box starts checked, together with some bits that no
        // box shows. Clearing one box must then clear its own bit and leave all others, shown or
        // not.
        options.SetDisplayFilter(0x7E00 | SlotListFilterBits);
        SlotListOptionsDialog dialog(main.get(), &options);
        DialogDriver d(dialog);
        EXPECT_TRUE(d.IsChecked("CheckBox", row.box));
        EXPECT_FALSE(d.IsEnabled("OKButton", 1));
        d.Check("CheckBox", row.box, false);
        ASSERT_TRUE(d.IsEnabled("OKButton", 1));
        d.Press("OKButton", 1);
        EXPECT_EQ(options.GetDisplayFilter(), (0x7E00u | SlotListFilterBits) & ~row.bit)
            << "the bits without a box are kept";
    }
}

// The filter before and after, and the expected state of box 444. The box is visible only for the
// list of a class window, and it is checked when ShowInherited is not set.
struct OwnSlotsRow {
    const char* name;
    bool classList;
    uint32_t filter;
    bool visible;
    bool checked;
    std::function<void(DialogDriver&)> change;
    uint32_t after;
};

TEST_F(OptionDialogsTest, ShowOwnSlotsOnlyIsTheInvertedInheritedBit) {
    // Changes a box and puts it back, so OK can be pressed while the filter ends as it began. The
    // first two rows use it to show that the hidden box 444 does not alter ShowInherited.
    const auto touchMethods = [](DialogDriver& d) {
        d.Check("CheckBox", 434, false);
        d.Check("CheckBox", 434, true);
    };
    // In the third row the filter has no ShowInherited, so the box starts checked, and unchecking
    // it adds the bit; the fourth row goes the other way and removes it.
    const OwnSlotsRow rows[] = {
        {"object base, bit clear", false, ShowMethods, false, true, touchMethods, ShowMethods},
        {"object base, bit set: kept", false, ShowMethods | ShowInherited, false, false, touchMethods,
         ShowMethods | ShowInherited},
        {"class window, unchecked", true, ShowMethods, true, true,
         [](DialogDriver& d) { d.Check("CheckBox", 444, false); }, ShowMethods | ShowInherited},
        {"class window, checked", true, ShowMethods | ShowInherited, true, false,
         [](DialogDriver& d) { d.Check("CheckBox", 444, true); }, ShowMethods},
    };
    for (const OwnSlotsRow& row : rows) {
        SCOPED_TRACE(row.name);
        SlotListOptions options(row.classList);
        options.SetDisplayFilter(row.filter);
        // The callback refers to the row, which is fine because Edit below runs it within the same
        // pass of the loop.
        Answer(1, [&row](DialogDriver& d, ModalDialog&) {
            EXPECT_EQ(d.IsVisible("CheckBox", 444), row.visible);
            EXPECT_EQ(d.IsChecked("CheckBox", 444), row.checked);
            row.change(d);
        });
        EXPECT_TRUE(options.Edit(main.get()));
        EXPECT_EQ(options.GetDisplayFilter(), row.after);
    }
    // A class window's list then shows the inherited slots.
    SlotListOptions classList(true);
    Answer(1, [](DialogDriver& d, ModalDialog&) { d.Check("CheckBox", 444, false); });
    ASSERT_TRUE(RunSlotListOptions(classList, main.get()));
    EXPECT_FALSE(classList.IsOwnSlotsOnly());
}

TEST_F(OptionDialogsTest, TheRadioButtonsAreTheDisplayAndSortModes) {
    // The place of a button in these arrays is the mode it stands for, so 617 is display mode 0
    // and 443 is sort mode 4.
    const uint16_t displays[] = {617, 618, 619};
    const uint16_t sorts[] = {439, 440, 441, 442, 443};
    for (int32_t display = 0; display < 3; ++display) {
        for (int32_t sort = 0; sort < 5; ++sort) {
            SCOPED_TRACE(std::to_string(display) + "/" + std::to_string(sort));
            SlotListOptions options;
            // Starts one step beyond the mode to be chosen, so that each choice is a real change;
            // the remainder wraps the last one round, and sort mode 4 starts from (4 + 1) % 5 = 0.
            options.SetDisplayMode((display + 1) % 3);
            options.SetSortMode((sort + 1) % 5);
            SlotListOptionsDialog dialog(main.get(), &options);
            DialogDriver d(dialog);
            EXPECT_TRUE(d.IsChecked("RadioButton", displays[(display + 1) % 3]));
            EXPECT_TRUE(d.IsChecked("RadioButton", sorts[(sort + 1) % 5]));
            d.Check("RadioButton", displays[display]);
            d.Check("RadioButton", sorts[sort]);
            d.Press("OKButton", 1);
            EXPECT_EQ(options.GetDisplayMode(), display);
            EXPECT_EQ(options.GetSortMode(), sort);
        }
    }
    // Values out of range check none and come back as 0.
    SlotListOptions odd;
    odd.SetDisplayMode(7);
    odd.SetSortMode(-1);
    SlotListOptionsDialog dialog(main.get(), &odd);
    DialogDriver d(dialog);
    for (uint16_t id : sorts) EXPECT_FALSE(d.IsChecked("RadioButton", id));
    // Changes something other than the radio buttons, so that OK can be pressed while no button of
    // the sort group is checked.
    d.Check("CheckBox", 434, false);
    d.Press("OKButton", 1);
    EXPECT_EQ(odd.GetDisplayMode(), 0);
    EXPECT_EQ(odd.GetSortMode(), 0);
}

TEST_F(OptionDialogsTest, CancelLeavesTheOptions) {
    SlotListOptions options;
    const uint32_t filter = options.GetDisplayFilter();
    // The code 0 ends the dialog as a cancel; the changes made in it must reach neither the filter
    // nor the display mode.
    Answer(0, [](DialogDriver& d, ModalDialog&) {
        d.Check("CheckBox", 434, false);
        d.Check("RadioButton", 619);
    });
    EXPECT_FALSE(options.Edit(main.get()));
    EXPECT_EQ(options.GetDisplayFilter(), filter);
    EXPECT_EQ(options.GetDisplayMode(), SlotListOptions::DefaultDisplayMode);
}

// ---------------------------------------------------------------------------
// Change grid

struct GridRow {
    // Each row starts from a size of 12 by 8; the width and height are those expected after OK,
    // and the two flags are the state of the box before and after the change.
    const char* name;
    bool enabled;
    std::function<void(DialogDriver&)> change;
    bool enabledAfter;
    long width;
    long height;
};

TEST_F(OptionDialogsTest, GridFieldsFollowTheBoxAndOkWritesFlagAndSize) {
    // A value beyond the range is brought to its limit, so 999 becomes 200, and a text that is no
    // number becomes 1. Switching the grid off keeps the size, so that it is there when the grid
    // is switched on again.
    const GridRow rows[] = {
        {"new size", true, [](DialogDriver& d) { d.Type("NumericField", 9094, "25"); }, true, 25, 8},
        {"off keeps the size", true, [](DialogDriver& d) { d.Check("CheckBox", 9093, false); }, false, 12, 8},
        {"on again", false, [](DialogDriver& d) { d.Check("CheckBox", 9093, true); }, true, 12, 8},
        {"beyond the range", true, [](DialogDriver& d) { d.Type("NumericField", 9095, "999"); }, true, 12, 200},
        {"no number", true, [](DialogDriver& d) { d.Type("NumericField", 9095, "x"); }, true, 12, 1},
    };
    for (const GridRow& row : rows) {
        SCOPED_TRACE(row.name);
        SnapGrid grid;
        grid.Set(row.enabled, Size(12, 8));
        Answer(1, [&row](DialogDriver& d, ModalDialog&) {
            EXPECT_EQ(d.Text("NumericField", 9094), "12");
            EXPECT_EQ(d.Text("NumericField", 9095), "8");
            EXPECT_EQ(d.IsEnabled("NumericField", 9094), row.enabled);
            EXPECT_EQ(d.IsEnabled("NumericField", 9095), row.enabled);
            EXPECT_FALSE(d.IsEnabled("OKButton", 1));
            row.change(d);
            // Checked while the dialog still runs: the fields follow the box at once and do not
            // wait for OK.
            EXPECT_EQ(d.IsEnabled("NumericField", 9094), row.enabledAfter);
            EXPECT_TRUE(d.IsEnabled("OKButton", 1));
        });
        EXPECT_TRUE(ShowChangeGridDialog(&grid, main.get()));
        EXPECT_EQ(grid.IsEnabled(), row.enabledAfter);
        EXPECT_EQ(grid.GetSize(), Size(row.width, row.height));
    }
    // A grid nobody has set, so after a cancel it must still have the default step in both
    // directions.
    SnapGrid grid;
    Answer(0, [](DialogDriver& d, ModalDialog&) { d.Type("NumericField", 9094, "30"); });
    EXPECT_FALSE(ShowChangeGridDialog(&grid, main.get()));
    EXPECT_EQ(grid.GetSize(), Size(SnapGrid::DefaultStep, SnapGrid::DefaultStep));
}

// ---------------------------------------------------------------------------
// ObjectStore options

struct StoreRow {
    // The change is made in the dialog, which then ends with the code, 1 for OK and 0 for cancel;
    // the file names and the flag are those expected in the object base afterwards.
    const char* name;
    std::function<void(DialogDriver&)> change;
    int code;
    const char* schemaFile;
    const char* headerFile;
    bool modified;
};

TEST_F(OptionDialogsTest, ObjectStoreOptionsStoreTheTextsAsTyped) {
    // Texts are stored untouched: an empty name stays empty, and " types " keeps its blanks and
    // gets no extension. "Default" builds its names from the extensions set below, so "cpp" gives
    // scheme.cpp and "h" gives ostypes.h.
    const StoreRow rows[] = {
        {"cancel", [](DialogDriver& d) { d.Type("Edit", 385, "other.cpp"); }, 0, "mine.cxx", "my.hxx", false},
        {"cleared file name", [](DialogDriver& d) { d.Type("Edit", 385, ""); }, 1, "", "my.hxx", true},
        {"no extension", [](DialogDriver& d) { d.Type("Edit", 387, " types "); }, 1, "mine.cxx", " types ", true},
        {"default", [](DialogDriver& d) { d.Press("PushButton", 507); }, 1, "scheme.cpp", "ostypes.h", true},
    };
    for (const StoreRow& row : rows) {
        SCOPED_TRACE(row.name);
        base->SetSourceExtension("cpp");
        base->SetHeaderExtension("h");
        base->SetObjectStoreSchemaFile("mine.cxx");
        base->SetObjectStoreTypespecHeaderFile("my.hxx");
        base->SetObjectStoreTypespecSourceScheme("own.ctp");
        // Cleared after the setters above, so that the flag checked at the end of the row comes
        // from the dialog alone.
        base->SetModified(false);
        Answer(row.code, [&row](DialogDriver& d, ModalDialog&) {
            EXPECT_EQ(d.Text("Edit", 385), "mine.cxx");
            EXPECT_EQ(d.Text("Edit", 387), "my.hxx");
            EXPECT_EQ(d.Text("Edit", 390), "own.ctp");
            EXPECT_FALSE(d.IsEnabled("OKButton", 1));
            row.change(d);
            // Also holds for the row that is cancelled: OK becomes available there, but it is not
            // used.
            EXPECT_TRUE(d.IsEnabled("OKButton", 1));
        });
        EXPECT_EQ(EditObjectStoreOptions(*base, main.get()), row.code == 1);
        EXPECT_STREQ(base->GetObjectStoreSchemaFile().GetStr(), row.schemaFile);
        EXPECT_STREQ(base->GetObjectStoreTypespecHeaderFile().GetStr(), row.headerFile);
        EXPECT_EQ(base->IsModified(), row.modified);
    }
    // Looks at what the last row left, so the "default" row has to stay last; each row sets this
    // text back to own.ctp at its start.
    EXPECT_STREQ(base->GetObjectStoreTypespecSourceScheme().GetStr(), "ostypes.ctp") << "\"Default\" filled all six";
}

}  // namespace
}  // namespace dialogtest
