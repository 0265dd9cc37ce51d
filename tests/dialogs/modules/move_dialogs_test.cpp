// "Move out" and "Move in" on their own: which modules each offers, when OK
// ends them, and what they hand back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/modules/move_dialogs.h"
#include "tests/dialogs/modules/module_dialog_fixture.h"

namespace dialogtest {
namespace {

// Fixture for both dialogs. It builds one module the user may change and one the user may not,
// next to the ones the base fixture supplies. A test queues its scripted user with AnswerModal
// before RunModal starts, because the call does not return until the dialog ends; the getters are
// read afterwards.
class MoveDialogTest : public ModuleDialogTest {
protected:
    MoveDialogTest() {
        // The returned module is not kept. The call reaches the default module before a dialog is
        // built, and neither expected destination list below contains it.
        base->GetDefaultModule();
        geometry = AddModule("geometry", true);
        locked = AddModule("locked", false);
        // This separates the two dialogs: the protected module must be missing from "Move out" but
        // present in "Move in".
        Protect(locked);
    }
    // Takes its argument by value, so the caller's list keeps its order. The results are compared
    // as whole vectors, which means the order of the entries counts as well as their presence.
    static std::vector<std::string> Sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }

    Module* geometry = nullptr;
    Module* locked = nullptr;
};

TEST_F(MoveDialogTest, MoveOutOffersTheOtherModulesTheUserMayChange) {
    AnswerModal(0, [&](ModalDialog& dialog) {
        DialogDriver d(dialog);
        EXPECT_EQ(d.Text("Edit", 508), "shapes");
        EXPECT_EQ(d.Entries("ObjectListBox", 7901), Sorted({Shown(source), Shown(geometry)}))
            << "not the default module, the module itself or a module the user may not change";
        EXPECT_FALSE(d.IsEnabled("OKButton", 1));
    });
    MoveOutDialog dialog(main.get(), header);
    EXPECT_EQ(RunModal(&dialog), 0);
    EXPECT_EQ(dialog.GetTargetModule(), nullptr);
}

TEST_F(MoveDialogTest, MoveOutKeepsOkDisabledWithoutADestinationAndGivesTheChosenOne) {
    MoveOutDialog dialog(main.get(), header);
    DialogDriver d(dialog);
    // Calls the handler directly, past the disabled button, to show that OK without a destination
    // leaves the button disabled. The same dialog is then run and still accepts a choice.
    dialog.OnOk(nullptr);
    EXPECT_FALSE(d.IsEnabled("OKButton", 1));
    AnswerModal(1, [&](ModalDialog&) {
        d.Choose("ObjectListBox", 7901, Shown(geometry));
        EXPECT_TRUE(d.IsEnabled("OKButton", 1));
    });
    EXPECT_EQ(RunModal(&dialog), 1);
    EXPECT_EQ(dialog.GetTargetModule(), geometry);
}

TEST_F(MoveDialogTest, MoveInOffersEveryOtherModuleAndItsElementsInModuleOrder) {
    AddComment(locked, "first");
    AddStatement(locked, "define SECOND 2");
    AddUserEntry(locked, "int third;");
    AnswerModal(1, [&](ModalDialog& dialog) {
        DialogDriver d(dialog);
        EXPECT_EQ(d.Text("Edit", 508), "shapes");
        EXPECT_TRUE(d.IsChecked("RadioButton", 8031));
        EXPECT_EQ(d.Entries("ObjectListBox", 7901), Sorted({Shown(source), Shown(geometry), Shown(locked)}))
            << "whatever the user's rights";
        EXPECT_FALSE(d.IsEnabled("OKButton", 1));
        d.Choose("ObjectListBox", 7901, Shown(locked));
        EXPECT_EQ(d.Entries("ObjectMultiListBox", 524),
                  (std::vector<std::string>{"// first", "#define SECOND 2", "int third;"}));
        // Picked last to first: they come back in module order.
        auto* list = dynamic_cast<ListBox*>(d.Find("ObjectMultiListBox", 524));
        // A failed ASSERT inside the lambda leaves the lambda alone; the test body goes on after
        // RunModal.
        ASSERT_NE(list, nullptr);
        // Position 2 is "int third;" and position 0 is "// first". "#define SECOND 2" at position
        // 1 stays unselected, so two elements must come back.
        list->SelectEntryPos(2);
        list->SelectEntryPos(0);
        // 8031 was checked on opening; checking 8032 instead is what makes IsMove false below.
        d.Check("RadioButton", 8032);
    });
    MoveInDialog dialog(main.get(), header);
    ASSERT_EQ(RunModal(&dialog), 1);
    EXPECT_EQ(dialog.GetSourceModule(), locked);
    ASSERT_EQ(dialog.GetElements().size(), 2u);
    EXPECT_EQ(dialog.GetElements()[0]->GetListText(), "// first");
    EXPECT_EQ(dialog.GetElements()[1]->GetListText(), "int third;");
    EXPECT_FALSE(dialog.IsMove());
}

TEST_F(MoveDialogTest, MoveInWithoutAChosenElementEndsLikeCancel) {
    AddComment(geometry, "only");
    AnswerModal(1, [&](ModalDialog& dialog) {
        DialogDriver d(dialog);
        d.Choose("ObjectListBox", 7901, Shown(geometry));
        EXPECT_TRUE(d.IsEnabled("OKButton", 1)) << "a source enables OK";
    });
    MoveInDialog dialog(main.get(), header);
    // The scripted answer is 1, yet 0 is expected: the dialog turns OK into the cancel result when
    // no element was selected.
    EXPECT_EQ(RunModal(&dialog), 0);
    EXPECT_TRUE(dialog.GetElements().empty());
}

}  // namespace
}  // namespace dialogtest
