// "Edit container classes": the sorted list, New with its default names and
// its rollback on Cancel, Edit, Delete with its query, the selection messages
// and the list's keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/slot.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/dialogs/instances/instance_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

// Three container classes whose order in the object base (m, v, Set) differs from the order in the
// list (m, Set, v). Tests that select by position mean the list's order, while ContainerNames
// tells that of the object base.
class ContainerClassesTest : public InstanceDialogTest {
protected:
    ContainerClassesTest() {
        SetContainerClasses({{"m", "ZubList", true}, {"v", "std::vector", false}, {"Set", "ZubSet", true}});
    }
    // The text of new names (text 1132).
    static std::string NewName() { return LoadResText(1132).GetStr(); }
};

TEST_F(ContainerClassesTest, ListIsSortedByNameFoldingOnlyCase) {
    struct Row {
        const char* name;
        std::vector<ContainerRow> classes;   // in the object base's order
        std::vector<std::string> entries;
    };
    // In plain character order "B" (66) would come before "a" (97); with case folded "a" comes
    // first. Names that are then equal stay in the order of the object base, so "b", "B", "b" give
    // L1, L2, L5. "List" equals the start of "list2" and, being shorter, goes first.
    const std::vector<Row> rows = {
        {"texts", {{"m", "ZubList", true}, {"v", "std::vector", false}}, {"m -> ZubList<...>", "v -> std::vector"}},
        {"capital B after small a", {{"B", "L", false}, {"a", "L", false}}, {"a -> L", "B -> L"}},
        {"names equal but for case keep their order",
         {{"b", "L1", false}, {"B", "L2", false}, {"a", "L3", false}, {"A", "L4", false}, {"b", "L5", false}},
         {"a -> L3", "A -> L4", "b -> L1", "B -> L2", "b -> L5"}},
        {"shorter name first", {{"list2", "L", false}, {"List", "L", false}}, {"List -> L", "list2 -> L"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        base->GetContainerClassList().DeleteAll();
        for (const ContainerRow& c : row.classes)
            base->GetContainerClassList().Append(new ContainerClass(base, c.cardinality, c.className, c.isTemplate));
        // Made after the classes are in place, since the entries are expected right after
        // construction.
        ContainerClassesDialog dialog(main.get(), base);
        EXPECT_EQ(Entries(ListOf(dialog)), row.entries);
    }
}

// Edit and Delete stay enabled until the selection says otherwise; then they
// are enabled for exactly one selected entry.
TEST_F(ContainerClassesTest, EditAndDeleteFollowTheSelection) {
    ContainerClassesDialog dialog(main.get(), base);
    DialogDriver d(dialog);
    OutlineList& list = ListOf(dialog);
    EXPECT_TRUE(d.IsEnabled("PushButton", 525));
    EXPECT_TRUE(d.IsEnabled("PushButton", 514));
    EXPECT_TRUE(Selected(list).empty());
    // The sequence goes back to one entry after two, so the buttons must be enabled again and not
    // just switched off once. Three is the whole list.
    for (uint16_t count : {1, 2, 1, 3}) {
        SCOPED_TRACE(count);
        SelectByKeys(list, 0, count);
        EXPECT_EQ(Selected(list).size(), count);
        EXPECT_EQ(d.IsEnabled("PushButton", 525), count == 1);
        EXPECT_EQ(d.IsEnabled("PushButton", 514), count == 1);
    }
}

// Without exactly one selected entry Edit and Delete only tell so: by their
// buttons when nothing is selected, by the keys when several are.
TEST_F(ContainerClassesTest, EditAndDeleteNeedOneSelectedEntry) {
    struct Row {
        const char* name;
        uint16_t selected;
        std::function<void(DialogDriver&, OutlineList&)> act;
        long text;
        uint32_t helpId;
    };
    // With several entries selected both buttons are disabled, so those rows go through the list's
    // keys, which must do the same check themselves. Text and help id differ by case: the text
    // tells none from several, the help id also tells Edit from Delete.
    const std::vector<Row> rows = {
        {"Edit, none", 0, [](DialogDriver& d, OutlineList&) { d.Press("PushButton", 525); }, 1705, 3028},
        {"Edit, several", 2, [](DialogDriver&, OutlineList& l) { Key(l, Qt::Key_Return); }, 1706, 3029},
        {"Delete, none", 0, [](DialogDriver& d, OutlineList&) { d.Press("PushButton", 514); }, 1705, 3030},
        {"Delete, several", 2, [](DialogDriver&, OutlineList& l) { Key(l, Qt::Key_Delete); }, 1706, 3031},
    };
    // Counts on over the rows, so each row has to bring exactly one message for the next index to
    // fit.
    size_t asked = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ContainerClassesDialog dialog(main.get(), base);
        DialogDriver d(dialog);
        OutlineList& list = ListOf(dialog);
        if (row.selected) SelectByKeys(list, 0, row.selected);
        // Queued before the action, because the message is answered while the action is still
        // running.
        ScriptedResponder::PushButton(MessageResultOk);
        row.act(d, list);
        ExpectMessage(asked++, row.text, row.helpId, MessageStyleOk);
        EXPECT_EQ(ContainerNames(), (std::vector<std::string>{"m", "v", "Set"}));
        EXPECT_FALSE(base->IsModified());
    }
}

// New takes text 1132, then with 1, 2 ... appended while the name is taken;
// the class is in the object base's list while its dialog runs. OK puts its
// entry in its place, selected; Cancel takes it out again.
TEST_F(ContainerClassesTest, NewNamesTheClassAndCancelTakesItBack) {
    const std::string t = NewName();
    const std::string first = "* -> ZubList<...>";
    struct Row {
        const char* name;
        std::vector<std::string> taken;
        std::string expected;
        int answer;
        std::vector<std::string> entries;   // after OK
    };
    // With t and t1 taken, t fails, t1 fails and t2 is free, so the new class is called t2. With
    // only t1 taken the plain text is free and is used as it is; the search does not start from
    // the highest number.
    const std::vector<Row> rows = {
        {"free", {}, t, 1, {first, t + " -> ZubBag"}},
        {"taken once", {t}, t + "1", 1, {first, t + " -> L", t + "1 -> ZubBag"}},
        {"taken with 1", {t, t + "1"}, t + "2", 1, {first, t + " -> L", t + "1 -> L", t + "2 -> ZubBag"}},
        {"only the numbered one taken", {t + "1"}, t, 1, {first, t + " -> ZubBag", t + "1 -> L"}},
        {"cancelled", {t}, t + "1", 0, {first, t + " -> L"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetContainerClasses({{"*", "ZubList", true}});
        for (const std::string& name : row.taken)
            base->GetContainerClassList().Append(new ContainerClass(base, name.c_str(), "L", false));
        // The names as they stood before New, against which both outcomes are measured. The
        // cancelled row also expects an unmodified object base, so the filling above must not
        // leave it marked as modified.
        const std::vector<std::string> before = ContainerNames();
        ContainerClassesDialog dialog(main.get(), base);
        DialogDriver d(dialog);
        bool ran = false;
        // Runs while New is still waiting for its dialog, so it sees the class already in the
        // object base but not yet confirmed.
        AnswerModal(row.answer, [&](ModalDialog& edit) {
            ran = true;
            DialogDriver e(edit);
            EXPECT_EQ(e.Text("Edit", 499), row.expected);
            EXPECT_EQ(e.Text("ObjectComboBox", 484), "");
            EXPECT_FALSE(e.IsChecked("CheckBox", 432));
            EXPECT_FALSE(e.IsChecked("CheckBox", 426));
            EXPECT_EQ(ContainerNames().size(), before.size() + 1) << "in the list before the dialog runs";
            EXPECT_NE(base->FindContainerClass(row.expected.c_str()), nullptr);
            // Typed in the cancelled row too, where neither the class nor this name may remain.
            e.Type("ObjectComboBox", 484, "ZubBag");
        });
        d.Press("PushButton", 604);
        ASSERT_TRUE(ran);
        EXPECT_EQ(Entries(ListOf(dialog)), row.entries);
        if (row.answer == 1) {
            // In the object base the new class goes to the end; only the list dialog sorts it in.
            // The two orders are therefore checked separately.
            std::vector<std::string> names = before;
            names.push_back(row.expected);
            EXPECT_EQ(ContainerNames(), names);
            EXPECT_EQ(Selected(ListOf(dialog)), std::vector<std::string>{row.expected + " -> ZubBag"});
            EXPECT_TRUE(base->IsModified());
        } else {
            EXPECT_EQ(ContainerNames(), before);
            EXPECT_FALSE(base->IsModified());
        }
    }
}

// Edit writes through "Edit container class"; a new name moves the entry to
// its place.
TEST_F(ContainerClassesTest, EditMovesTheEntryToItsNewPlace) {
    ContainerClassesDialog dialog(main.get(), base);
    DialogDriver d(dialog);
    OutlineList& list = ListOf(dialog);
    ASSERT_EQ(Entries(list), (std::vector<std::string>{"m -> ZubList<...>", "Set -> ZubSet<...>", "v -> std::vector"}));
    // Position 2 is "v" in the sorted list, although it is second in the object base.
    SelectByKeys(list, 2, 1);
    AnswerModal(1, [](ModalDialog& edit) {
        DialogDriver e(edit);
        EXPECT_EQ(e.Text("Edit", 499), "v");
        EXPECT_EQ(e.Text("ObjectComboBox", 484), "std::vector");
        e.Type("Edit", 499, "a");
        e.Check("CheckBox", 432, true);
    });
    d.Press("PushButton", 525);
    // "a" now sorts before "m", so the entry moves from the last place to the first and takes the
    // selection with it. The object base keeps the class where it was, between "m" and "Set".
    EXPECT_EQ(Entries(list),
              (std::vector<std::string>{"a -> std::vector<...>", "m -> ZubList<...>", "Set -> ZubSet<...>"}));
    EXPECT_EQ(Selected(list), std::vector<std::string>{"a -> std::vector<...>"});
    EXPECT_EQ(ContainerNames(), (std::vector<std::string>{"m", "a", "Set"}));
    EXPECT_TRUE(base->IsModified());

    // Cancel, and OK without a change, store nothing.
    for (int answer : {0, 1}) {
        // The edit above left the object base modified, and an OK would hide behind that flag.
        // With answer 0 a different name, "b", is typed and cancelled; with answer 1 the present
        // name "a" is typed again and confirmed.
        base->SetModified(false);
        AnswerModal(answer, [answer](ModalDialog& edit) { DialogDriver(edit).Type("Edit", 499, answer ? "a" : "b"); });
        // No new selection is made: Edit works on the entry that the previous round left selected.
        d.Press("PushButton", 525);
        EXPECT_EQ(ContainerNames(), (std::vector<std::string>{"m", "a", "Set"}));
        EXPECT_FALSE(base->IsModified());
    }
}

// Delete asks first with Warnings on; slots keep the cardinality name they
// use, which then names no container class.
TEST_F(ContainerClassesTest, DeleteAsksWithWarningsAndLeavesTheSlots) {
    struct Row {
        const char* name;
        bool warnings;
        int answer;
        bool deleted;
    };
    // The answer of the last row is not used, since no query comes without warnings.
    const std::vector<Row> rows = {
        {"warnings on, yes", true, MessageResultYes, true},
        {"warnings on, no", true, MessageResultNo, false},
        {"warnings off", false, 0, true},
    };
    // One slot serves all rows. It survives the deletes with its text "v", and a refilled list
    // gives that text its meaning back.
    Slot* items = AddSlot(cls, "items", SlotInteger);
    items->SetMaxCardinality("v");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Brings "v" back after a row that deleted it. The "no" row follows a delete and expects
        // an unmodified object base, so this has to leave the flag cleared.
        SetContainerClasses({{"m", "ZubList", true}, {"v", "std::vector", false}, {"Set", "ZubSet", true}});
        base->SetWarningsEnabled(row.warnings);
        ContainerClassesDialog dialog(main.get(), base);
        DialogDriver d(dialog);
        OutlineList& list = ListOf(dialog);
        SelectByKeys(list, 2, 1);
        const size_t asked = MessageCount();
        // Queued only when a query is due; an unused answer would be left over for some later
        // message.
        if (row.warnings) ScriptedResponder::PushButton(row.answer);
        d.Press("PushButton", 514);
        if (row.warnings) ExpectMessage(asked, 1380, 3032, MessageStyleYesNo);
        // With warnings off no message at all may come, which the check above would not notice.
        EXPECT_EQ(MessageCount(), asked + (row.warnings ? 1u : 0u));
        const std::vector<std::string> kept =
            row.deleted ? std::vector<std::string>{"m", "Set"} : std::vector<std::string>{"m", "v", "Set"};
        EXPECT_EQ(ContainerNames(), kept);
        EXPECT_EQ(Entries(list).size(), row.deleted ? 2u : 3u);
        EXPECT_EQ(base->IsModified(), row.deleted);
        EXPECT_EQ(items->GetMaxCardinality(), "v");
        // Once "v" is gone the slot's text names no container class and counts as a fixed array
        // size; after a No it still names one.
        EXPECT_EQ(items->HasFixedArrayCardinality(), row.deleted);
    }
}

// The list's keys and double click: Insert is New, Return and a double click
// are Edit, Delete is Delete.
TEST_F(ContainerClassesTest, ListKeysReachNewEditAndDelete) {
    // Without this the Delete key at the end would bring up the query, for which no answer is
    // queued.
    base->SetWarningsEnabled(false);
    ContainerClassesDialog dialog(main.get(), base);
    dialog.Show();
    Pump();
    OutlineList& list = ListOf(dialog);
    SelectByKeys(list, 1, 1);   // "Set"
    std::vector<std::string> shown;
    // Notes the name shown by each dialog, which tells afterwards which entry the key or click
    // reached.
    auto note = [&shown](ModalDialog& edit) { shown.push_back(DialogDriver(edit).Text("Edit", 499)); };
    // Each dialog is cancelled, so the class made by Insert is taken back and "Set" is still the
    // selected entry when Return comes.
    AnswerModal(0, note);
    Key(list, Qt::Key_Insert);
    AnswerModal(0, note);
    Key(list, Qt::Key_Return);
    AnswerModal(0, note);
    // The double click selects the entry it hits, "m", and the Delete key below therefore removes
    // "m" and not "Set".
    DoubleClick(list, list.GetItemRect(0).Center());
    EXPECT_EQ(shown, (std::vector<std::string>{NewName(), "Set", "m"}));
    Key(list, Qt::Key_Delete);
    EXPECT_EQ(ContainerNames(), (std::vector<std::string>{"v", "Set"}));
}

TEST_F(ContainerClassesTest, CommandRunsTheListUntilClose) {
    bool ran = false;
    // Set up first, as RunContainerClasses returns only after the list is closed, which the press
    // of button 430 does.
    AnswerModal(1, [&](ModalDialog& list) {
        ran = true;
        EXPECT_EQ(Entries(ListOf(list)).size(), 3u);
        DialogDriver(list).Press("PushButton", 430);
    });
    RunContainerClasses(*base, main.get());
    EXPECT_TRUE(ran);
    EXPECT_FALSE(base->IsModified());
}

TEST_F(ContainerClassesTest, Screenshot) {
    SetContainerClasses({{"m", "ZubList", true},
                         {"v", "std::vector", true},
                         {"Set", "ZubSet", true},
                         {"dict", "ZubDictionary", true},
                         {"array", "CArray", false}});
    ContainerClassesDialog dialog(main.get(), base);
    dialog.Show();
    Pump();
    // Sorted, the entries are array, dict, m, Set, v, so position 2 is "m". The second Pump lets
    // the selection be drawn before the picture is taken.
    SelectByKeys(ListOf(dialog), 2, 1);
    Pump();
    Shot(dialog, "276_container_classes");
}

}  // namespace
}  // namespace dialogtest
