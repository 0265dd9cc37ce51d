// "Select view" on an inheritance window: OK waits for a choice, the window's
// view is preselected, the list follows "Edit Views", and the choice reaches
// the window through its "Select view" command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagrams/diagram_services.h"
#include "diagrams/window/diagram_window_services.h"
#include "diagrams/window/graph_window_commands.h"
#include "diagrams/window/inheritance_window.h"
#include "dialogs/views/select_view_dialog.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/dialogs/views/view_dialog_fixture.h"

namespace dialogtest {
namespace {

using Names = std::vector<std::string>;

// Sets up an object base with one class and two views, one of them empty, and an inheritance
// window on it, then opens the selection dialog directly or through the window's command. The
// diagram services are installed before the window is made and removed after it is gone. The
// fixture owns the window and deletes it. Tests compare the dialog's choice and the window's view
// with the view pointers kept here.
class SelectViewTest : public ViewDialogTest {
protected:
    SelectViewTest() {
        InstallDiagrams();
        InstallDiagramWindowServices();
        cls = AddClass("Shape");
        alpha = AddView("Alpha", {cls});
        beta = AddView("beta");
        window = new ZubWin(base, main.get());
        window->SetSizePixel(Size(600, 400));
        window->Show();
        Pump();
        base->SetModified(false);
    }
    ~SelectViewTest() override {
        // The hook is global and one test fills it in. Emptying it here also covers a test that an
        // ASSERT ended early.
        GetGraphWindowCommandServices().selectView = nullptr;
        // A test may leave the modeless views list open, so such dialogs go before the window
        // does.
        DeleteModelessDialogs();
        delete window;
        // Events still waiting after the window's end are handled while the diagram services are
        // installed.
        Pump();
        UninstallDiagramWindowServices();
        UninstallDiagrams();
    }
    static Names Entries(SelectViewDialog& dialog) { return DialogDriver(dialog).Entries("ObjectListBox", 601); }

    ModelClass* cls = nullptr;
    View* alpha = nullptr;
    View* beta = nullptr;
    ZubWin* window = nullptr;
};

TEST_F(SelectViewTest, OkWaitsForAChoiceAndTheWindowsViewIsPreselected) {
    {
        // This dialog ends with the block, so the second one is built when the window already has
        // its view.
        SelectViewDialog dialog(window, base);
        DialogDriver d(dialog);
        EXPECT_EQ(Entries(dialog), (Names{"Alpha", "beta"}));
        EXPECT_FALSE(d.IsEnabled("OKButton", 1));
        EXPECT_FALSE(d.IsVisible("CheckBox", 602)) << "\"View exclusive\" is hidden";
        EXPECT_EQ(dialog.OnOk(nullptr), 0) << "no choice: nothing happens";
        d.Choose("ObjectListBox", 601, "beta");
        EXPECT_TRUE(d.IsEnabled("OKButton", 1));
        EXPECT_EQ(dialog.GetView(), beta);
    }
    window->SetView(beta);
    SelectViewDialog dialog(window, base);
    DialogDriver d(dialog);
    EXPECT_EQ(d.Selected("ObjectListBox", 601), "beta");
    EXPECT_TRUE(d.IsEnabled("OKButton", 1));
    EXPECT_EQ(dialog.GetView(), beta);
}

TEST_F(SelectViewTest, ComingBackFromEditViewsRefillsAndKeepsTheChoice) {
    SelectViewDialog dialog(window, base);
    DialogDriver d(dialog);
    d.Choose("ObjectListBox", 601, "beta");
    d.Press("PushButton", 525);
    // The views list is modeless and is reached through the object base, which is why the test can
    // work in both dialogs in turn.
    auto* views = dynamic_cast<EditViewsDialog*>(WindowOf(base->GetViewsDialog()));
    ASSERT_NE(views, nullptr) << "\"Edit...\" opens the views list";
    ASSERT_TRUE(views->IsVisible());
    views->NewView();
    beta->SetName("Zeta");
    // Called by hand in place of the user's return to the dialog; this is the moment when the list
    // is filled again.
    dialog.Activate();
    const std::string unnamed = LoadResText(1132).GetStr();
    // The lines are in name order, not order of creation: the renamed view is older than the
    // unnamed one but comes after it.
    EXPECT_EQ(Entries(dialog), (Names{"Alpha", unnamed, "Zeta"}));
    // The choice follows the view itself and not its text, so it survives the change from "beta"
    // to "Zeta".
    EXPECT_EQ(d.Selected("ObjectListBox", 601), "Zeta");
    EXPECT_EQ(dialog.GetView(), beta);

    // The chosen view deleted meanwhile: no choice, OK disabled.
    views->Refresh();
    Select(views->GetList(), {"Zeta"});
    // Answers the question that DeleteSelection asks before it deletes.
    ScriptedResponder::PushButton(MessageResultYes);
    ASSERT_TRUE(views->DeleteSelection());
    dialog.Activate();
    EXPECT_EQ(dialog.GetView(), nullptr);
    EXPECT_FALSE(d.IsEnabled("OKButton", 1));
}

TEST_F(SelectViewTest, TheWindowsCommandShowsOnlyTheChosenViewsClasses) {
    // The command reaches the dialog through the object base, as in the program.
    GetGraphWindowCommandServices().selectView = [](ObjectBase& b, GraphWindow& w) { b.SelectView(w.GetModelFace()); };
    EXPECT_FALSE(base->SelectView(nullptr));
    // Switched off first, so that the check for an exclusive view further down proves the command
    // switched it on.
    window->SetViewExclusive(false);
    ASSERT_EQ(window->GetView(), nullptr);
    // Code 0 cancels after "Alpha" was picked: a pick in the list alone must not reach the window.
    Answer(0, [](DialogDriver& d, ModalDialog&) { d.Choose("ObjectListBox", 601, "Alpha"); });
    // The command returns true for a cancelled dialog as well, so the outcome has to be read from
    // the window.
    EXPECT_TRUE(window->ExecuteCommand(CmdSelectView));
    EXPECT_EQ(window->GetView(), nullptr) << "cancelled";

    Answer(1, [](DialogDriver& d, ModalDialog&) { d.Choose("ObjectListBox", 601, "Alpha"); });
    EXPECT_TRUE(window->ExecuteCommand(CmdSelectView));
    EXPECT_EQ(window->GetView(), alpha);
    EXPECT_TRUE(window->IsViewExclusive());
    EXPECT_EQ(alpha->GetWindowList().Find(window->GetModelFace()), 1) << "the view knows the window that shows it";

    // A view that goes takes itself out of the window.
    delete alpha;
    // The fixture member would otherwise keep pointing to the deleted view.
    alpha = nullptr;
    EXPECT_EQ(window->GetView(), nullptr);
}

}  // namespace
}  // namespace dialogtest
