// The menu bars of the menu modes, built from their resources.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gui/application.h"
#include "platform/gui/menu.h"
#include "platform/tools/resmgr.h"
#include "shell/menu_tables.h"

namespace {

// Builds menu bars from their resources and compares them with expected tables. Bar prepares the
// toolkit and the menu registrations and returns a bar for one id, owned by the caller. Shape and
// PopupShape flatten a menu, with its nested popups, into one string, so the order of items,
// separators and submenus is checked by a single comparison. The label and help tests look items
// up by id on a new bar for each row, so no row depends on another. The last test reads item
// resources directly and builds no bar.
std::unique_ptr<MenuBar> Bar(uint16_t id) {
    Application::InitToolkit();
    // The bar below is looked up by its resource id, so the registrations come first. Both calls
    // are repeated for each bar a test builds and must therefore bear running many times in one
    // process.
    RegisterShellMenus();
    return std::make_unique<MenuBar>(ResId(id, RSC_MENU));
}

// The items of a menu as "id id | id(sub ids) ..."; separators as "|".
std::string Shape(const Menu& menu) {
    std::string out;
    for (uint16_t pos = 0; pos < menu.GetItemCount(); ++pos) {
        // The space goes in front of an item, not behind it, so the string has no blank at either
        // end: items 692 and 691 give "692 691".
        if (!out.empty()) out += ' ';
        const uint16_t id = menu.GetItemId(pos);
        // A separator contributes its bar and nothing else; skipping the rest keeps its id out of
        // the string. One at the end of a menu stays visible as a trailing "|", as in the File
        // popups.
        if (menu.GetItemType(pos) == MENUITEM_SEPARATOR) {
            out += '|';
            continue;
        }
        out += std::to_string(id);
        // The recursion writes a submenu straight after its id without a space: 8960 holding three
        // items becomes "8960(8961 8962 8963)".
        if (const Menu* popup = menu.GetPopupMenu(id)) out += "(" + Shape(*popup) + ")";
    }
    return out;
}

std::string PopupShape(const MenuBar& bar, uint16_t popup) {
    const Menu* menu = bar.GetPopupMenu(popup);
    // A popup that does not exist yields a word that no expected shape contains, so the comparison
    // fails with a readable message instead of following a null pointer.
    return menu ? Shape(*menu) : "missing";
}

// The shared shapes are in Shape's notation and are expected from each of the four bars in the
// popup test, so a change to one of these menus has to reach those four bars together.
const char* const kSharedSource = "668 707 | 699 9031 | 690 | 767";
const char* const kSharedDatatypes = "686 | 764";
const char* const kSharedMake = "695 751 | 706 742 696 8814 | 697 | 705";
const char* const kSharedOptions =
    "740 769 743 775 | 752 8967 753 8997 | 906 908 | 763 784 8612 | 8610 8611 9004";
// The inner 9070 and 9040 repeat the id of the popup that holds them. Shape's recursion ends there
// because the inner menu must not find a popup of its own under that id.
const char* const kSharedWindow = "372 373 374 375 376 377 | 9070(9070) 9040(9040)";
// The File popup of the class window and query bars: the longer one of the two diagram bars
// without the group that starts with 713.
const char* const kFileShort = "8609 693 682 7900 669 671 | 683 | 714 8960(8961 8962 8963) | 673 359 | 655 361 |";

}  // namespace

TEST(MenuTables, StartBarHasFilesUserOptionsAndHelpOnly) {
    auto bar = Bar(MENU_START);
    // Shape of a whole bar also spells out its popups, so the string starts "356(". The first
    // three characters are enough to show which popup comes first; the count below covers the
    // length.
    EXPECT_EQ(Shape(*bar).substr(0, 3), "356");
    EXPECT_EQ(bar->GetItemCount(), 4);
    EXPECT_EQ(PopupShape(*bar, 356), "8609 693 682 | 673 359 | 655 361 |");
    EXPECT_EQ(PopupShape(*bar, 367), "692 691");
    EXPECT_EQ(PopupShape(*bar, 368), "906 908 8997 743");
    EXPECT_EQ(PopupShape(*bar, 369), "711 8866 717 9194 | 712 | 654");
    // The start bar has no Window popup, so looking up 371 has to give null.
    EXPECT_EQ(bar->GetPopupMenu(371), nullptr);
}

TEST(MenuTables, PopupsOfTheBarsWithAnObjectBase) {
    struct Case {
        uint16_t bar;
        // Popup ids differ between bars: the source popup is 7896 in MENU_KELWIN and 362 in the
        // other three. Each row therefore names its own ids beside the shapes expected under them.
        uint16_t source, datatypes, make, help, edit, view;
        const char* file;
        const char* editShape;
        const char* viewShape;
        const char* helpShape;
    };
    const Case cases[] = {
        {MENU_ZUBWIN, 362, 364, 365, 369, 357, 366,
         "8609 693 682 7900 669 671 | 683 | 714 8960(8961 8962 8963) | 713 358(672 360(747 748)) 673 359 | 655 361 |",
         "657 658 659 652 | 708 | 709(9182 9181) | 656 749 | 766 | 8721",
         "744 745 746 796 797 | 674 679 | 9111 8843 750 | 675 680 741 774 765 | 710 | 758 759 760 761 762",
         "711 8866 717 9194 712 | 654"},
        {MENU_KELWIN, 7896, 7897, 7898, 892, 894, 893,
         "8609 693 682 7900 669 671 | 683 | 714 8960(8961 8962 8963) | 713 358(672) 673 359 | 655 361 |",
         "657 658 659 660 | 846 869 | 709(9182 9181) | 656 749 | 766 | 8721",
         "744 745 746 796 797 | 828 829 830 | 798 | 674 679 | 9111 8843 750 | 896(857) 9097 | 863 842 | 765",
         "711 8866 717 9194 806 | 654"},
        {MENU_CLASSWIN, 362, 364, 365, 369, 357, 366, kFileShort, "657 658 659 652 | 708 | 8909 | 8721",
         "765 8921 | 9111 8843 750", "711 8866 717 9194 712 | 654"},
        {MENU_QUERY, 362, 364, 365, 369, 357, 366, kFileShort, "656 | 8721", "9111 8843 750",
         "711 8866 717 9194 712 | 654"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        auto bar = Bar(c.bar);
        // Fatal on a mismatch, because the loop below reads positions 0 to 9.
        ASSERT_EQ(bar->GetItemCount(), 10);
        // The popups 356, 367, 368 and 371 have the same ids in these bars; the other six come
        // from the row. The array fixes the order from left to right.
        const uint16_t order[] = {356, c.edit, c.view, c.source, c.datatypes, c.make, 367, 368, 371, c.help};
        for (uint16_t i = 0; i < 10; ++i) EXPECT_EQ(bar->GetItemId(i), order[i]) << i;
        EXPECT_EQ(PopupShape(*bar, 356), c.file);
        EXPECT_EQ(PopupShape(*bar, c.edit), c.editShape);
        EXPECT_EQ(PopupShape(*bar, c.view), c.viewShape);
        EXPECT_EQ(PopupShape(*bar, c.source), kSharedSource);
        EXPECT_EQ(PopupShape(*bar, c.datatypes), kSharedDatatypes);
        EXPECT_EQ(PopupShape(*bar, c.make), kSharedMake);
        EXPECT_EQ(PopupShape(*bar, 367), "692 691");
        EXPECT_EQ(PopupShape(*bar, 368), kSharedOptions);
        EXPECT_EQ(PopupShape(*bar, 371), kSharedWindow);
        EXPECT_EQ(PopupShape(*bar, c.help), c.helpShape);
    }
}

TEST(MenuTables, LabelsAndKeysIncludingTheKeptSpellings) {
    struct Case {
        uint16_t bar;
        uint16_t id;
        const char* label;
        // A default KeyCode() is a real expectation: the item must carry no key in that bar, as
        // with 711 in MENU_KELWIN, which has one in MENU_START.
        KeyCode key;
    };
    const Case cases[] = {
        {MENU_START, 693, "~Open...", KeyCode(KEY_O, KEY_MOD1)},
        {MENU_START, 361, "E~xit", KeyCode(KEY_F4, KEY_MOD2)},
        {MENU_START, 655, "Lo~gout", KeyCode(KEY_X, KEY_MOD1)},
        {MENU_START, 711, "~Index", KeyCode(KEY_F1, KEY_MOD1 | KEY_MOD2)},
        {MENU_START, 717, "Actual ~topic", KeyCode(KEY_F1)},
        {MENU_ZUBWIN, 671, "Save ~as...", KeyCode(KEY_S, KEY_MOD1 | KEY_SHIFT)},
        {MENU_ZUBWIN, 376, "Arrange ic~ons", KeyCode()},
        {MENU_KELWIN, 376, "Arrance ic~ons", KeyCode()},
        {MENU_CLASSWIN, 376, "Arrance ic~ons", KeyCode()},
        {MENU_QUERY, 376, "Arrange ic~ons", KeyCode()},
        {MENU_ZUBWIN, 797, "R~emove selecteded classes from view", KeyCode(KEY_SUBTRACT, KEY_MOD1)},
        {MENU_ZUBWIN, 796, "~Add connected classes into view", KeyCode(KEY_ADD, KEY_MOD1)},
        {MENU_ZUBWIN, 657, "~Cut", KeyCode(KEY_DELETE, KEY_MOD1)},
        {MENU_ZUBWIN, 659, "~Paste", KeyCode(KEY_INSERT, KEY_SHIFT)},
        {MENU_ZUBWIN, 675, "M~ultiple inheritance tree display", KeyCode(KEY_R, KEY_MOD1)},
        {MENU_ZUBWIN, 9031, "~Import ~changed modules...", KeyCode(KEY_P, KEY_MOD1)},
        {MENU_ZUBWIN, 372, "~Cascade", KeyCode(KEY_F5, KEY_SHIFT)},
        {MENU_ZUBWIN, 373, "~Tile", KeyCode(KEY_F4, KEY_SHIFT)},
        {MENU_ZUBWIN, 9111, "E~xplorer", KeyCode(KEY_F5, KEY_MOD2)},
        {MENU_ZUBWIN, 750, "Q~uick reference", KeyCode(KEY_F5, KEY_MOD1)},
        {MENU_KELWIN, 711, "~Index", KeyCode()},
        {MENU_KELWIN, 806, "~Help on Help", KeyCode()},
        {MENU_KELWIN, 829, "show 'contains' relationships", KeyCode()},
        {MENU_KELWIN, 9097, "G~rid", KeyCode(KEY_R, KEY_MOD1)},
        {MENU_KELWIN, 660, "~Delete", KeyCode(KEY_DELETE)},
        {MENU_CLASSWIN, 657, "~Cut", KeyCode()},
        {MENU_CLASSWIN, 8909, "~New slot...", KeyCode(KEY_F6)},
        {MENU_QUERY, 656, "~New class...", KeyCode(KEY_N, KEY_MOD1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bar) + " " + std::to_string(c.id));
        auto bar = Bar(c.bar);
        // Labels are compared literally, including the tilde and the spelling. Item 376 reads
        // differently in different bars, so a label edited in one bar must be matched in that
        // bar's row.
        EXPECT_EQ(bar->GetItemText(c.id), c.label);
        EXPECT_EQ(bar->GetAccelKey(c.id).GetFullCode(), c.key.GetFullCode());
    }
}

TEST(MenuTables, HelpTexts) {
    struct Case {
        uint16_t bar;
        uint16_t id;
        const char* help;
    };
    const Case cases[] = {
        {MENU_START, 8866, "Switch QuickInfo on and off. Shows a help text for every element."},
        {MENU_START, 8997, "Save open windows when saving the objectbase"},
        {MENU_START, 8609, "Create a new ZUB project"},
        {MENU_START, 356, "File operations"},
        {MENU_START, 367, "User and group management"},
        {MENU_START, 368, "various options"},
        {MENU_START, 369, "Help on various topics"},
        {MENU_ZUBWIN, 707, "Update source code (only necessary files are generated)"},
        {MENU_ZUBWIN, 751, "Update source code and start make program"},
        {MENU_ZUBWIN, 675, "Display multiple inheritance as a tree"},
        {MENU_ZUBWIN, 710, "Change font for class and slot names (class names are always bold)"},
        {MENU_ZUBWIN, 758, "Show slots of selected classes (show class tree banner)"},
        {MENU_ZUBWIN, 8610, "Current objectbase gets POET database support"},
        {MENU_ZUBWIN, 8611, "Current objectbase gets ObjectStore database support"},
        {MENU_ZUBWIN, 9004, "Current objectbase gets SQL database support"},
        {MENU_ZUBWIN, 357, "Clipboard handling"},
        {MENU_ZUBWIN, 362, "operations on source code"},
        {MENU_ZUBWIN, 364, "Datatypes operations"},
        {MENU_ZUBWIN, 365, "Makefile operations"},
        {MENU_ZUBWIN, 366, "Modify the display"},
        {MENU_ZUBWIN, 371, "Window operations"},
        {MENU_CLASSWIN, 8921, "Define the order of the slots in the source code."},
        {MENU_CLASSWIN, 708, "Select all slots"},
        {MENU_KELWIN, 857, "formats the classes like the inheritance display"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bar) + " " + std::to_string(c.id));
        auto bar = Bar(c.bar);
        EXPECT_EQ(bar->GetHelpText(c.id), c.help);
    }
    // Every item has a help text.
    for (uint16_t id : {MENU_START, MENU_ZUBWIN, MENU_KELWIN, MENU_CLASSWIN, MENU_QUERY}) {
        auto bar = Bar(id);
        // The lambda calls itself, which needs a named std::function captured by reference; with
        // auto it could not be used in its own initializer.
        std::function<void(const Menu&)> walk = [&](const Menu& menu) {
            for (uint16_t pos = 0; pos < menu.GetItemCount(); ++pos) {
                const uint16_t item = menu.GetItemId(pos);
                // An id of 0 gives nothing to look a help text up by, so such entries are passed
                // over.
                if (item == 0) continue;
                EXPECT_FALSE(menu.GetHelpText(item).IsEmpty()) << id << " " << item;
                // A popup's own entry needs a help text too: it is checked first, then its items.
                // The lookup goes through the menu that holds the entry, which ends the walk at
                // the inner 9070 and 9040.
                if (const Menu* popup = menu.GetPopupMenu(item)) walk(*popup);
            }
        };
        walk(*bar);
    }
}

TEST(MenuTables, ItemResourcesOfTheClassListAndTheSqlOptions) {
    RegisterShellMenus();
    struct Case {
        uint16_t id;
        const char* text;
    };
    // The element type is spelled out because a range-for cannot deduce it from nested braces
    // alone.
    for (const Case& c : {Case{8947, "Edit slots..."}, Case{663, "Edit class..."}, Case{718, "Edit class info..."},
                          Case{8922, "Add to view"}, Case{8923, "Delete from view"}, Case{8816, "Show ~all classes"},
                          Case{744, "Select view..."}, Case{745, "Vie~w off"}, Case{746, "E~dit views..."},
                          Case{9005, "SQL options..."}}) {
        const MenuItemResource* item = FindMenuItemResource(c.id);
        // Fatal, since the next line reads through the pointer; the ids after a missing one are
        // then not checked.
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_STREQ(item->text, c.text);
    }
}
