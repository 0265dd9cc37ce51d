/*
 * Checks list and combo boxes that pair each text entry with an object pointer, and that text and
 * pointer stay in step while entries are added, removed, replaced or cleared. Tests create a
 * control on a dialog, change it, and read back positions, usually as one string from Contents.
 * Some controls come from a dialog resource, which then also decides whether they sort. The
 * objects are plain globals compared by address, so a control must not delete them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/dialog_base.h"
#include "gui/object_list_box.h"
#include "gui_test_app.h"
#include "platform/tools/resmgr.h"

namespace {

int A, B, C, D;   // objects; only their addresses matter

// "text:object" per entry, the object as a letter (- for none).
std::string Contents(const ObjectListBox& list) {
    std::string s;
    // An entry such as "bb" without object gives "bb:-". A pointer to anything but the four
    // globals also prints as "-", so the dash alone does not prove a null.
    for (uint16_t i = 0; i < list.GetEntryCount(); ++i) {
        const void* o = list.GetObject(i);
        s += (i ? " " : "") + list.GetEntry(i).Std() + ":" +
             (o == &A ? "A" : o == &B ? "B" : o == &C ? "C" : o == &D ? "D" : "-");
    }
    return s;
}

// The dialog is the parent of the lists. Being a fixture member, it outlives the lists that are
// local to a test body.
class ObjectListBoxTest : public testing::Test {
protected:
    ObjectListBoxTest() : dialog_(nullptr, WinBits(0)) {}
    DialogBase dialog_;
};

}  // namespace

TEST_F(ObjectListBoxTest, SortedListKeepsObjectsWithTheirTexts) {
    ObjectListBox list(&dialog_, WB_SORT);
    ASSERT_TRUE(list.IsSorted());
    list.InsertObject("b", &B, LISTBOX_APPEND);
    list.InsertObject("a", &A, LISTBOX_APPEND);
    list.InsertObject("c", &C, 0);   // the position is ignored: the text decides
    // Lands at 2, between b and c. The object side must get an empty place there too, or C would
    // slip onto "bb".
    list.InsertEntry("bb");
    EXPECT_EQ(Contents(list), "a:A b:B bb:- c:C");
    EXPECT_EQ(list.GetObject(0), &A);
    // Equal texts: the new object goes where the control put the new entry.
    list.InsertObject("b", &D, LISTBOX_APPEND);
    EXPECT_EQ(Contents(list), "a:A b:D b:B bb:- c:C");
    // B was at 1 until D went in before it.
    EXPECT_EQ(list.GetObjectPos(&B), 2);
}

TEST_F(ObjectListBoxTest, UnsortedListInsertsAtTheRequestedPosition) {
    ObjectListBox list(&dialog_, WinBits(0));
    ASSERT_FALSE(list.IsSorted());
    list.InsertObject("b", &B, LISTBOX_APPEND);
    list.InsertObject("a", &A, 0);
    list.InsertObject("c", &C, LISTBOX_APPEND);
    list.InsertObject("d", &D, 99);   // past the end: appended
    EXPECT_EQ(Contents(list), "a:A b:B c:C d:D");
    // An entry without object, and an equal text after it, stay in step.
    ObjectListBox twins(&dialog_, WinBits(0));
    twins.InsertObject("x", &A);
    twins.InsertEntry("x");
    // Finding the place by text would hit position 0 and give B to the first "x"; the object has
    // to follow the new entry's own position.
    twins.InsertObject("x", &B);
    EXPECT_EQ(Contents(twins), "x:A x:- x:B");
}

TEST_F(ObjectListBoxTest, RemovingAndReplacingKeepEntriesAndObjectsInStep) {
    ObjectListBox list(&dialog_, WinBits(0));
    list.InsertObject("a", &A);
    list.InsertObject("b", &B);
    list.InsertObject("c", &C);
    // c moves from 2 to 1 and its object must move with it.
    list.RemoveEntryPos(1);
    EXPECT_EQ(Contents(list), "a:A c:C");
    list.RemoveEntryPos(LISTBOX_APPEND);   // no position: nothing happens
    list.RemoveEntryPos(7);
    EXPECT_EQ(Contents(list), "a:A c:C");
    list.RemoveEntry(String("a"));
    EXPECT_EQ(Contents(list), "c:C");
    // An unknown text removes nothing, so "c" is still at 0 for the next call, which swaps its
    // object and leaves the text.
    list.RemoveEntry(String("zz"));
    list.SetObject(&D, 0);
    list.SetObject(&A, 5);   // past the end: nothing
    EXPECT_EQ(Contents(list), "c:D");
    list.Clear();
    EXPECT_EQ(list.GetEntryCount(), 0);
    EXPECT_EQ(list.GetObject(0), nullptr);
}

TEST_F(ObjectListBoxTest, ObjectPositions) {
    ObjectListBox list(&dialog_, WinBits(0));
    list.InsertObject("a", &A);
    list.InsertEntry("<none>");
    list.InsertObject("c", &C);
    EXPECT_EQ(list.GetObjectPos(&A), 0);
    EXPECT_EQ(list.GetObjectPos(&C), 2) << "found past an entry without object";
    EXPECT_EQ(list.GetObjectPos(&B), -1);
    // Entry 1 has no object, yet null is not found there: null means no object and is not a value
    // to search for.
    EXPECT_EQ(list.GetObjectPos(nullptr), -1);
    EXPECT_EQ(list.GetObject(3), nullptr);
}

TEST_F(ObjectListBoxTest, SelectionIsTheListBoxs) {
    ObjectMultiListBox list(&dialog_, WinBits(0));
    list.SetNoSelection();   // empty: nothing happens
    list.InsertObject("a", &A);
    list.InsertObject("b", &B);
    list.InsertObject("c", &C);
    list.SelectEntryPos(0);
    list.SelectEntryPos(2);
    EXPECT_EQ(list.GetSelectEntryCount(), 2);
    // The second selected entry is position 2. Selection and objects share the same position
    // numbers.
    EXPECT_EQ(list.GetObject(list.GetSelectEntryPos(1)), &C);
    list.SetNoSelection();
    EXPECT_EQ(list.GetSelectEntryCount(), 0);
    EXPECT_EQ(list.GetListBox()->GetType(), WindowType::MultiListBox);
}

TEST_F(ObjectListBoxTest, FromTheDialogResourceWithItsSortedFlag) {
    DialogBase dialog(nullptr, ResId(9981, RSC_MODALDIALOG));
    ObjectListBox sorted(&dialog, ResId(7));
    ObjectListBox unsorted(&dialog, ResId(9));
    ObjectMultiListBox multi(&dialog, ResId(10));
    EXPECT_TRUE(sorted.IsSorted());
    EXPECT_FALSE(unsorted.IsSorted());
    EXPECT_EQ(multi.GetListBox()->GetType(), WindowType::MultiListBox);
    sorted.InsertObject("b", &B);
    sorted.InsertObject("a", &A);
    EXPECT_EQ(Contents(sorted), "a:A b:B");
}

TEST_F(ObjectListBoxTest, ComboBoxPlacesObjectsWhereTheTextWent) {
    DialogBase dialog(nullptr, ResId(9981, RSC_MODALDIALOG));
    ObjectComboBox combo(&dialog, ResId(8));
    combo.InsertObject("beta", &B);
    combo.InsertObject("alpha", &A);
    // This box sorts, so the 0 is ignored and "gamma" ends up at 2, after alpha and beta.
    combo.InsertEntry("gamma", 0);
    EXPECT_EQ(combo.GetObject(0), &A);
    EXPECT_EQ(combo.GetObject(1), &B);
    EXPECT_EQ(combo.GetObject(2), nullptr);
    EXPECT_EQ(combo.GetObjectPos(&B), 1);
    // Leaves beta at 0 and gamma, still without object, at 1.
    combo.RemoveEntryPos(0);
    EXPECT_EQ(combo.GetObject(0), &B);
    combo.SetObject(&C, 1);
    EXPECT_EQ(combo.GetObject(1), &C);

    combo.SetText("gamma");
    EXPECT_EQ(combo.FindTextEntry(), 1);
    combo.SetText("Gamma");
    EXPECT_EQ(combo.FindTextEntry(), LISTBOX_ENTRY_NOTFOUND) << "case counts";
    // A mere beginning of an entry does not count; the whole text has to match.
    combo.SetText("gam");
    EXPECT_EQ(combo.FindTextEntry(), LISTBOX_ENTRY_NOTFOUND);
    combo.Clear();
    EXPECT_EQ(combo.GetObject(0), nullptr);
    EXPECT_EQ(combo.GetEntryCount(), 0);
}
