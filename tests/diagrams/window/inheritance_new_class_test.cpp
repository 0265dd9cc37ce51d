// The inheritance window's "New class..." (656, also F2/F3 without a focus
// node): disabled while the dialog is missing, and with it the new classes
// join the diagram selected and in view.
#include <algorithm>
#include <string>

#include "model/edit_dialogs.h"
#include "tests/diagrams/window/inheritance_window_fixture.h"

namespace testzub {
namespace {

class NewClassCommandTest : public InheritanceWindowTest {
protected:
    void SetUp() override {
        InheritanceWindowTest::SetUp();
        a = AddClass("A");
        b = AddClass("B");
        Inherit(a, b);
        Open();
    }
    bool BackgroundOffers(uint16_t id) {
        std::vector<PopupItem> items;
        AnswerPopup(items);
        window->ShowNodePopup(Point(0, 0), nullptr);
        return std::find(items.begin(), items.end(), PopupItem{id, true}) != items.end();
    }
    // The dialog answers with the names (asked: how often it ran).
    void InstallNewClassDialog(const char* names) {
        GetModelDialogMakers().runAddNewClass = [this, names](Window*, StringI& n) {
            ++asked;
            n = names;
            return true;
        };
    }
    bool SelectedAndVisible(ModelClass* cls) {
        NodeFigure* node = cls ? NodeOf(cls) : nullptr;
        if (!node || !node->IsSelected()) return false;
        const Rectangle visible = window->GetCanvasWindow()->PixelToLogic(window->GetVisiblePixelRect());
        return visible.IsInside(node->GetRect());
    }

    ModelClass *a = nullptr, *b = nullptr;
    int asked = 0;
};

TEST_F(NewClassCommandTest, WithoutItsDialogTheItemIsDisabledAndDoesNothing) {
    EXPECT_FALSE(BackgroundOffers(656));
    EXPECT_TRUE(window->ExecuteCommand(656));
    EXPECT_EQ(base->GetClassList().Count(), 2);
    InstallNewClassDialog("N");
    EXPECT_TRUE(BackgroundOffers(656));
}

TEST_F(NewClassCommandTest, NewClassesAreSelectedAloneAndScrolledIntoView) {
    // 664 and 702 without a focus node make new classes too.
    for (uint16_t id : {656, 664, 702}) {
        SCOPED_TRACE(id);
        const std::string first = "First" + std::to_string(id), second = "Second" + std::to_string(id);
        const std::string names = first + ", " + second;
        GetModelDialogMakers().runAddNewClass = [names](Window*, StringI& n) {
            n = names.c_str();
            return true;
        };
        window->GetHierarchy()->SelectNode(NodeOf(a), true);
        window->SetFocusNode(nullptr);
        window->ScrollTo(Point(3000, 3000));
        EXPECT_TRUE(window->ExecuteCommand(id));
        ModelClass* added = base->FindClass(first.c_str());
        ASSERT_NE(added, nullptr);
        EXPECT_TRUE(SelectedAndVisible(added));
        EXPECT_TRUE(window->IsClassNodeSelected(base->FindClass(second.c_str())));
        EXPECT_FALSE(window->IsClassNodeSelected(a));
        // The selection survives the next rebuild.
        window->RebuildGraph();
        EXPECT_TRUE(window->IsClassNodeSelected(added));
    }
}

TEST_F(NewClassCommandTest, NothingAddedKeepsTheSelection) {
    GetModelDialogMakers().runAddNewClass = [](Window*, StringI&) { return false; };
    window->GetHierarchy()->SelectNode(NodeOf(a), true);
    EXPECT_TRUE(window->ExecuteCommand(656));
    EXPECT_EQ(base->GetClassList().Count(), 2);
    EXPECT_TRUE(window->IsClassNodeSelected(a));
}

// The double click on the empty canvas runs the same command.
TEST_F(NewClassCommandTest, DoubleClickOnTheEmptyCanvasMakesClasses) {
    InstallNewClassDialog("Clicked");
    const Rectangle bounds = window->GetHierarchy()->GetBounds();
    const Point empty(bounds.Right() + 40, bounds.Bottom() + 40);
    Down(empty, MOUSE_LEFT, 0, 2);
    Up(empty);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(SelectedAndVisible(base->FindClass("Clicked")));
}

}  // namespace
}  // namespace testzub
