// The inheritance window's class list pane: filled from the diagram's
// classes, in step with the node selection both ways, refilled by rebuilds
// and kept in the desktop record.
#include "model/window_layout.h"
#include "shell/panes/class_list_win.h"
#include "tests/diagrams/window/inheritance_window_fixture.h"

namespace testzub {
namespace {

// Works on four classes and three links, all made before Open so that the window's first layout
// already has them. The helpers read the pane and the nodes afresh at each call, which keeps them
// usable after a rebuild.
class InheritanceClassListTest : public InheritanceWindowTest {
protected:
    void SetUp() override {
        InheritanceWindowTest::SetUp();
        shape = AddClass("Shape");
        // The lower case name shows that the list sorts without regard to case: it is expected
        // between Label and Shape, while plain byte order would put it last.
        named = AddClass("named");
        circle = AddClass("Circle");
        // Under two superclasses: a new window shows it once under each.
        label = AddClass("Label");
        Inherit(shape, circle);
        Inherit(shape, label);
        Inherit(named, label);
        Open();
    }
    ClassListWin* Pane() { return window->GetClassList(); }
    DragOutlineList& List() { return Pane()->GetList(); }
    std::vector<std::string> Entries() {
        std::vector<std::string> names;
        for (uint16_t i = 0; i < List().GetItemCount(); ++i) names.push_back(List().GetItemText(i).Std());
        return names;
    }
    std::vector<std::string> SelectedEntries() {
        std::vector<std::string> names;
        for (uint16_t i = 0; i < List().GetSelectCount(); ++i) names.push_back(List().GetSelectText(i).Std());
        return names;
    }
    // A class can have several nodes; Label has one under each of its two superclasses, so two
    // come back.
    std::vector<NodeFigure*> NodesOf(ModelClass* cls) {
        std::vector<NodeFigure*> nodes;
        for (NodeFigure* n : window->GetHierarchy()->GetNodes())
            if (n->GetKind() == FigureClass && n->GetObject() == cls) nodes.push_back(n);
        return nodes;
    }
    // A left click on the entry's line, as the mouse gives it.
    void ClickEntry(const char* name) {
        DragOutlineList& list = List();
        uint16_t pos = 0;
        while (pos < list.GetItemCount() && list.GetItemText(pos).Std() != name) ++pos;
        // A failed assertion leaves only this helper, not the calling test, which goes on to its
        // own checks.
        ASSERT_LT(pos, list.GetItemCount()) << name;
        // The line is found by asking the list what lies at each pixel row, so no line height is
        // assumed. An entry scrolled out of view is never met and ends in the failure below.
        for (long y = 0; y < list.GetOutputSizePixel().Height(); ++y) {
            if (list.GetItemPosAt(list.PixelToLogic(Point(10, y))) != pos) continue;
            const Point at(10, y);
            list.MouseButtonDown(MouseEvent(at, 1, MousePressMode(0), MOUSE_LEFT, 0));
            list.MouseButtonUp(MouseEvent(at, 1, MousePressMode(0), MOUSE_LEFT, 0));
            return;
        }
        ADD_FAILURE() << "no line of " << name << " on the screen";
    }

    void ClickNode(NodeFigure* node) {
        Hover(TitleOf(node));
        Click(TitleOf(node));
    }

    ModelClass* shape = nullptr;
    ModelClass* named = nullptr;
    ModelClass* circle = nullptr;
    ModelClass* label = nullptr;
};

TEST_F(InheritanceClassListTest, ClassListCommandShowsTheDiagramsClasses) {
    ASSERT_NE(Pane(), nullptr) << "the window makes its pane";
    EXPECT_FALSE(window->IsListPaneVisible());
    // Command 679 is a toggle: the first call shows the pane, the second hides it and the third
    // shows it again.
    EXPECT_TRUE(window->ExecuteCommand(679));
    ASSERT_TRUE(window->IsListPaneVisible());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Circle", "Label", "named", "Shape"}));
    EXPECT_EQ(Pane()->GetText().Std(), LoadResString(1417).Std() + " " + window->GetText().Std());
    EXPECT_GT(Pane()->GetSizePixel().Width(), 0);

    // A class made while the pane was hidden is listed when it shows again.
    EXPECT_TRUE(window->ExecuteCommand(679));
    EXPECT_FALSE(window->IsListPaneVisible());
    // No refresh is asked for after this; showing the pane must itself fill the list anew.
    AddClass("Area");
    EXPECT_TRUE(window->ExecuteCommand(679));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Area", "Circle", "Label", "named", "Shape"}));
}

TEST_F(InheritanceClassListTest, NodeAndEntrySelectionFollowEachOther) {
    window->ExecuteCommand(679);
    Pump();
    ClickNode(NodeOf(circle));
    EXPECT_EQ(SelectedEntries(), std::vector<std::string>{"Circle"});
    ClickNode(NodeOf(shape));
    EXPECT_EQ(SelectedEntries(), std::vector<std::string>{"Shape"}) << "the old node's entry goes off with it";

    // Shape's node is still selected from the click before, so this also shows that choosing an
    // entry deselects the nodes of other classes.
    ClickEntry("Label");
    EXPECT_EQ(SelectedEntries(), std::vector<std::string>{"Label"});
    const std::vector<NodeFigure*> labels = NodesOf(label);
    ASSERT_EQ(labels.size(), 2u);
    for (NodeFigure* n : labels) EXPECT_TRUE(n->IsSelected()) << "every node of the class";
    EXPECT_FALSE(NodeOf(shape)->IsSelected());
    EXPECT_FALSE(NodeOf(circle)->IsSelected());

    // A rebuild keeps the entry of a still selected node selected.
    labels[0]->SetSelected(false);
    window->Refresh(UpdateRebuild);
    Settle();
    EXPECT_EQ(SelectedEntries(), std::vector<std::string>{"Label"});
}

TEST_F(InheritanceClassListTest, RebuildAfterAClassWentDropsItsEntry) {
    window->ExecuteCommand(679);
    ASSERT_EQ(Entries().size(), 4u);
    delete circle;   // the class leaves the object base
    // The fixture's pointer is cleared because the object is gone; the rebuild below has to manage
    // without it as well.
    circle = nullptr;
    window->Refresh(UpdateRebuild);
    Settle();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Label", "named", "Shape"}));
}

TEST_F(InheritanceClassListTest, RetitlingReachesTheHiddenPane) {
    auto* view = new View(base);
    view->SetName("Figures");
    base->GetViewList().Append(view);
    // The pane has not been shown yet, but its caption must already name the view, or it would
    // appear later with a stale title.
    window->SetView(view);
    EXPECT_EQ(Pane()->GetText().Std(), LoadResString(1417).Std() + " Figures - " + LoadResString(2052).Std());
}

TEST_F(InheritanceClassListTest, DesktopRecordBringsTheListPaneBack) {
    struct Case {
        int32_t zoomShown, listShown;
    };
    // List alone, both panes, zoom alone: with two flags in one record, mixing them up shows in
    // the first and last rows.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{1, 0}}) {
        window->SetPaneLayout(c.zoomShown, c.listShown, 230, 120);
        WindowLayout layout;
        ASSERT_TRUE(window->GetLayout(layout));
        EXPECT_EQ(layout.listWindow, c.listShown != 0);
        // As the desktop reader does: the record first, then the window is shown.
        auto* reopened = new ZubWin(base, main.get());
        reopened->ApplyLayout(layout);
        reopened->Show();
        Pump();
        WindowLayout back;
        ASSERT_TRUE(reopened->GetLayout(back));
        EXPECT_EQ(reopened->IsListPaneVisible(), c.listShown != 0);
        // All that is checked below is copied into locals before the window is deleted.
        const uint16_t entries = reopened->GetClassList()->GetList().GetItemCount();
        delete reopened;
        EXPECT_EQ(back.listWindow, layout.listWindow) << "zoom " << c.zoomShown << " list " << c.listShown;
        EXPECT_EQ(back.zoomWindow, layout.zoomWindow);
        EXPECT_EQ(back.hSplitPos, 230);
        // The entry count is checked only for a shown list, as a hidden one need not be filled
        // until it appears.
        if (c.listShown) {
            EXPECT_EQ(entries, 4);
        }
        // Both panes are put away so that the next row starts from the same state.
        if (window->IsListPaneVisible()) window->HideListPane();
        if (window->IsZoomPaneVisible()) window->HideZoomPane();
    }
}

}  // namespace
}  // namespace testzub
