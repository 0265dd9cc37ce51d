/*
 * Checks the side column of a diagram window and the way the window handles refresh requests. The
 * pane tests show, hide and drag an overview pane and a list pane, and compare their pixel
 * positions with the fixture's 803 x 400 output size. The refresh tests count rebuilds, paints and
 * title updates: modes 0 and 1 wait until Pump lets the paint run, while mode 2 retitles at once.
 * The rest covers tracked figure pointers, the selected class nodes and how the class list follows
 * the diagram.
 */
#include <gtest/gtest.h>

#include "diagrams/window/overview_pane.h"
#include "foundation/indexed_list.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/window_layout.h"
#include "services/text_loader.h"
#include "shell/panes/class_list_win.h"
#include "tests/diagrams/window/graph_window_fixture.h"

namespace {

using testwindows::GraphWindowFixture;
using testwindows::Pump;

class GraphPanesTest : public GraphWindowFixture {};

TEST_F(GraphPanesTest, NewWindowGivesTheColumnAQuarter) {
    ASSERT_EQ(W(), 803);
    window->ShowZoomPane();
    // 803 / 4 is 200.75, which comes out as 201.
    EXPECT_EQ(window->GetSidePaneWidth(), 201);
    ZoomWin* zoom = window->GetZoomPane();
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->IsVisible());
    // The column starts at 803 - 201 = 602. The splitter takes two pixels on each side of that
    // line, from 600 to 604, so the canvas is 600 wide and the pane starts at 604 with 201 - 2 =
    // 199 pixels.
    EXPECT_EQ(zoom->GetPosPixel(), Point(803 - 201 + 2, 0));
    EXPECT_EQ(zoom->GetSizePixel(), Size(199, H()));
    EXPECT_EQ(window->GetCanvasWindow()->GetSizePixel().Width(), 803 - 203);
    ASSERT_NE(window->GetSideSplitter(), nullptr);
    // 16 is the scroll bar width the fixture sets; with a height of 400 the splitter starts at y =
    // 384.
    EXPECT_EQ(window->GetSideSplitter()->GetPosPixel(), Point(803 - 201 - 2, H() - 16));
    EXPECT_EQ(window->GetPaneSplitter(), nullptr);
}

// A stored width above 0 and below the window's 803 is kept, as 150 and 802 are. Zero, negative
// values and 803 or more fall back to the quarter, 201.
TEST_F(GraphPanesTest, StoredColumnWidthsOutOfRangeAreReplaced) {
    struct Case { long stored; long expected; };
    const Case cases[] = {{0, 201}, {-40, 201}, {803, 201}, {900, 201}, {150, 150}, {802, 802}};
    for (const Case& c : cases) {
        window->SetSidePaneWidth(c.stored);
        window->ShowZoomPane();
        EXPECT_EQ(window->GetSidePaneWidth(), c.expected) << "stored " << c.stored;
        window->HideZoomPane();
        EXPECT_EQ(window->GetSideSplitter(), nullptr);
    }
}

// The overview's height follows the same rule as the column's width: 0, negative values and H() or
// more become H() / 2, which is 200 here, and 120 stays.
TEST_F(GraphPanesTest, SecondPaneSplitsTheColumn) {
    Window* list = AddListPane();
    struct Case { long stored; long expected; };
    const Case cases[] = {{0, H() / 2}, {-1, H() / 2}, {H(), H() / 2}, {H() + 9, H() / 2}, {120, 120}};
    for (const Case& c : cases) {
        window->SetZoomPaneHeight(c.stored);
        window->ShowListPane();
        window->ShowZoomPane();
        // For the stored height 120 the overview gets 118 pixels, the splitter covers 118 to 122,
        // and the list gets 400 - 120 - 2 = 278 from 122 down, which adds up to 400.
        const long y = c.expected, x = W() - 201 + 2;
        EXPECT_EQ(window->GetZoomPaneHeight(), y) << "stored " << c.stored;
        ASSERT_NE(window->GetPaneSplitter(), nullptr);
        EXPECT_EQ(window->GetPaneSplitter()->GetPosPixel(), Point(W() - 16, y - 2));
        EXPECT_EQ(window->GetZoomPane()->GetPosPixel(), Point(x, 0));
        EXPECT_EQ(window->GetZoomPane()->GetSizePixel(), Size(199, y - 2));
        EXPECT_EQ(list->GetPosPixel(), Point(x, y + 2));
        EXPECT_EQ(list->GetSizePixel(), Size(199, H() - y - 2));
        window->HideZoomPane();
        EXPECT_EQ(window->GetPaneSplitter(), nullptr);
        EXPECT_EQ(list->GetSizePixel(), Size(199, H())) << "the list takes the column again";
        window->HideListPane();
        EXPECT_EQ(window->GetSideSplitter(), nullptr);
    }
}

TEST_F(GraphPanesTest, DroppingThePaneSplitterAtAnEdgeHidesAPane) {
    Window* list = AddListPane();
    struct Case { const char* what; long pos; bool zoomAfter, listAfter; };
    const Case cases[] = {
        {"at the top", 0, false, true},
        {"at H - 2", H() - 2, true, false},
        {"below the window", H() + 30, true, false},
        {"inside", 150, true, true},
    };
    for (const Case& c : cases) {
        window->SetPaneLayout(1, 1, 201, 100);
        ASSERT_NE(window->GetPaneSplitter(), nullptr);
        // ChangeSplitPos places the splitter and Split acts on that place, as a drop after a drag
        // would. The splitter is fetched from the window each time, because a drop at an edge
        // leaves the window without one.
        window->GetPaneSplitter()->ChangeSplitPos(c.pos);
        window->GetPaneSplitter()->Split();
        EXPECT_EQ(window->IsZoomPaneVisible(), c.zoomAfter) << c.what;
        EXPECT_EQ(window->IsListPaneVisible(), c.listAfter) << c.what;
        if (c.zoomAfter && c.listAfter) {
            EXPECT_EQ(window->GetZoomPaneHeight(), c.pos);
            EXPECT_EQ(list->GetPosPixel().Y(), c.pos + 2);
            EXPECT_EQ(window->GetPaneSplitter()->GetPosPixel().Y(), c.pos - 2);
        } else {
            EXPECT_EQ(window->GetPaneSplitter(), nullptr) << c.what;
            Window* left = c.zoomAfter ? static_cast<Window*>(window->GetZoomPane()) : list;
            EXPECT_EQ(left->GetSizePixel(), Size(199, H())) << c.what;
        }
        if (window->IsZoomPaneVisible()) window->HideZoomPane();
        if (window->IsListPaneVisible()) window->HideListPane();
        ASSERT_EQ(window->GetSideSplitter(), nullptr);
    }
}

TEST_F(GraphPanesTest, DroppingTheColumnSplitterAtTheRightEdgeHidesBothPanes) {
    AddListPane();
    window->SetPaneLayout(1, 1, 201, 100);
    // The position counts from the left edge: 803 - 300 = 503 leaves 300 for the column, 298 of it
    // for the pane, and 501 for the canvas.
    window->GetSideSplitter()->ChangeSplitPos(W() - 300);
    window->GetSideSplitter()->Split();
    EXPECT_EQ(window->GetSidePaneWidth(), 300);
    EXPECT_EQ(window->GetCanvasWindow()->GetSizePixel().Width(), W() - 302);
    EXPECT_EQ(window->GetZoomPane()->GetSizePixel().Width(), 298);

    // A drop at 801 leaves a column of 2 pixels, no more than the splitter's own half of it, so
    // both panes go and the canvas gets all 803.
    window->GetSideSplitter()->ChangeSplitPos(W() - 2);
    window->GetSideSplitter()->Split();
    EXPECT_FALSE(window->IsZoomPaneVisible());
    EXPECT_FALSE(window->IsListPaneVisible());
    EXPECT_EQ(window->GetSideSplitter(), nullptr);
    EXPECT_EQ(window->GetPaneSplitter(), nullptr);
    EXPECT_EQ(window->GetCanvasWindow()->GetSizePixel().Width(), W());
}

TEST_F(GraphPanesTest, PaneLayoutRoundTripAndReuse) {
    // Starting from -1 makes a zero below proof that GetPaneLayout wrote the value.
    int32_t zoom = -1, list = -1, h = -1, v = -1;
    window->GetPaneLayout(zoom, list, h, v);
    EXPECT_EQ(zoom, 0) << "no overview pane was made";
    EXPECT_EQ(list, 0) << "no list pane was made";
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);

    AddListPane();
    window->SetPaneLayout(1, 1, 250, 140);
    window->GetPaneLayout(zoom, list, h, v);
    EXPECT_EQ(std::vector<int32_t>({zoom, list, h, v}), std::vector<int32_t>({1, 1, 250, 140}));

    ZoomWin* first = window->GetZoomPane();
    // Hiding clears the pane's flag but not the sizes: 250 and 140 are still reported, and used
    // when the pane is shown again.
    window->HideZoomPane();
    window->GetPaneLayout(zoom, list, h, v);
    EXPECT_EQ(std::vector<int32_t>({zoom, list, h, v}), std::vector<int32_t>({0, 1, 250, 140}));
    window->ShowZoomPane();
    EXPECT_EQ(window->GetZoomPane(), first) << "the same overview pane comes back";
    EXPECT_EQ(window->GetZoomPaneHeight(), 140) << "at the last split";

    // Through a desktop record, into a window of its own.
    WindowLayout layout;
    window->HideListPane();
    window->GetPaneLayout(layout);
    EXPECT_TRUE(layout.zoomWindow);
    EXPECT_FALSE(layout.listWindow);
    EXPECT_EQ(layout.hSplitPos, 250);
    auto* other = new testwindows::TestGraphWindow(main.get());
    other->Show();
    Pump();
    // Sized before the layout is set, because a stored width has to be smaller than the window to
    // be kept.
    other->SetOutputSizePixel(Size(803, 400));
    other->SetPaneLayout(layout);
    EXPECT_TRUE(other->IsZoomPaneVisible());
    EXPECT_EQ(other->GetSidePaneWidth(), 250);
    delete other;
}

// ---- Refresh ------------------------------------------------------------------------------

class GraphRefreshTest : public GraphWindowFixture {
protected:
    void SetUp() override {
        // The fixture's setup shows and pumps the window, so the counters go back to zero after
        // it.
        GraphWindowFixture::SetUp();
        window->rebuilds = window->paints = window->titleUpdates = 0;
    }
};

// Mode 0 asks for a rebuild and 1 for a repaint, and the lower number wins while a request waits:
// 1 then 0 leaves 0, and 0 then 1 stays 0.
TEST_F(GraphRefreshTest, RequestsAreCoalescedUntilThePaint) {
    struct Case { std::vector<int> calls; int pendingMode; int rebuilds; };
    const Case cases[] = {
        {{0}, 0, 1},
        {{1}, 1, 0},
        {{0, 1}, 0, 1},          // a rebuild is never lowered
        {{1, 0}, 0, 1},          // a repaint is raised
        {{1, 1, 0, 1, 0}, 0, 1},  // any number of calls: one rebuild
    };
    for (const Case& c : cases) {
        window->rebuilds = window->paints = 0;
        for (int mode : c.calls) window->Refresh(mode);
        EXPECT_TRUE(window->refreshPending);
        EXPECT_EQ(window->pendingRefresh, c.pendingMode);
        Pump();
        EXPECT_FALSE(window->refreshPending) << "the paint carried the request out";
        EXPECT_EQ(window->rebuilds, c.rebuilds);
        EXPECT_GE(window->paints, 1);
    }
}

// The window as the object base lists it.
struct ModelFace : ObjectBaseWindow {
    explicit ModelFace(GraphWindow* w) : window(w) {}
    int GetWindowType() const override { return WindowInheritance; }
    void Refresh(int kind) override { window->Refresh(kind); }
    View* GetView() const override { return window->GetView(); }
    void SetWindowText(const String& text) override { window->SetText(text); }
    GraphWindow* window;
};

TEST_F(GraphRefreshTest, ChangesWhileUpdatesAreOffCostOneRebuild) {
    ModelFace face(window);
    base->AddWindow(&face);
    base->EnableWindowUpdates(false);
    base->UpdateWindows(0, nullptr, nullptr);
    base->UpdateWindowsForSlot(1, nullptr);
    Pump();
    EXPECT_EQ(window->rebuilds, 0);
    EXPECT_FALSE(window->refreshPending);
    base->EnableWindowUpdates(true);
    // The repaint and then the rebuild arrive before one pump, so they merge into a single
    // rebuild.
    base->UpdateWindows(1, nullptr, nullptr);
    base->UpdateWindows(0, nullptr, nullptr);
    Pump();
    EXPECT_EQ(window->rebuilds, 1);

    base->SetFileName("F.zub");
    base->UpdateWindowTitle(&face);
    EXPECT_EQ(std::string(window->GetText().GetStr()), std::string(LoadResText(1027).GetStr()) + "F.zub");
    // face is a local that the object base lists by address, so it has to come off the list before
    // it goes out of scope.
    base->DetachGraphWindow(&face);
}

TEST_F(GraphRefreshTest, TitlesAreRenewedAtOnceWithoutPaint) {
    window->ShowZoomPane();
    window->MakeClassListPane(base.get());
    ClassListWin* list = window->GetClassList();
    ASSERT_NE(list, nullptr);
    window->HideZoomPane();   // hidden panes are retitled too
    // Uses up the paints caused by showing and hiding the pane, so that the count below starts
    // from a quiet window.
    Pump();
    window->paints = 0;
    window->SetText("Inheritance: other.zub");
    // Mode 2 works at once and leaves nothing pending; each pane's title becomes its resource
    // text, a space and the window's text.
    window->Refresh(2);
    EXPECT_EQ(window->titleUpdates, 1);
    EXPECT_EQ(list->GetText().Std(), LoadResString(1417).Std() + " Inheritance: other.zub");
    EXPECT_EQ(std::string(window->GetZoomPane()->GetText().GetStr()),
              std::string(LoadResText(1009).GetStr()) + " Inheritance: other.zub");
    EXPECT_FALSE(window->refreshPending);
    Pump();
    EXPECT_EQ(window->paints, 0);
}

TEST_F(GraphRefreshTest, RequestsWithoutALiveObjectBaseAreDropped) {
    // The object base is still attached but its destruction has begun; that drops even mode 2,
    // which otherwise acts without waiting.
    base->MarkBeingDestroyed();
    window->Refresh(0);
    window->Refresh(2);
    EXPECT_FALSE(window->refreshPending);
    EXPECT_EQ(window->titleUpdates, 0);
    window->SetObjectBase(nullptr);
    window->Refresh(1);
    EXPECT_FALSE(window->refreshPending);
}

TEST_F(GraphRefreshTest, NoFigurePointerOutlivesARebuildOrARemoval) {
    auto* a = new NodeFigure(&window->graph, nullptr, FigureClass);
    auto* b = new NodeFigure(&window->graph, nullptr, FigureInstance);
    window->graph.AddNode(a);
    window->graph.AddNode(b);
    NodeFigure* popupNode = a;
    Figure* dropTarget = b;
    // Registers the variable itself, not the figure it points to, so the window can set it to null
    // later.
    window->TrackFigurePointer(popupNode);
    window->TrackFigurePointer(dropTarget);

    window->ForgetFigure(b);
    EXPECT_EQ(dropTarget, nullptr) << "the removed figure is forgotten";
    EXPECT_EQ(popupNode, a) << "others stay";

    window->Refresh(1);
    Pump();
    EXPECT_EQ(popupNode, a) << "a repaint keeps the graph";
    // The test window's RebuildGraph just counts and frees no figure, so the null below comes from
    // the window's own bookkeeping.
    window->Refresh(0);
    Pump();
    EXPECT_EQ(popupNode, nullptr) << "a rebuild forgets every figure";

    window->UntrackFigurePointer(&popupNode);
    popupNode = a;
    window->Refresh(0);
    Pump();
    EXPECT_EQ(popupNode, a);
}

// ---- Selection and list pane ---------------------------------------------------------------

TEST_F(GraphRefreshTest, SelectedClassNodesAreCollectedOnce) {
    ModelClass shape(nullptr), circle(nullptr);
    auto node = [&](Object* object, uint32_t kind, bool selected) {
        auto* n = new NodeFigure(&window->graph, object, kind);
        n->SetSelected(selected);
        window->graph.AddNode(n);
        return n;
    };
    node(&shape, FigureInstance, true);
    node(&circle, FigureBend, true);
    IndexedRefList objects;
    EXPECT_FALSE(window->CollectSelectedObjects(objects)) << "instance nodes and bends only";
    EXPECT_EQ(objects.Count(), 0);

    node(&shape, FigureClass, true);
    node(&shape, FigureClass, true);   // shown twice
    node(&circle, FigureClass, false);
    // circle is in the list beforehand, so the count of 2 below is circle plus shape, added once
    // although two of its nodes are selected.
    objects.Append(&circle);
    EXPECT_TRUE(window->CollectSelectedObjects(objects));
    EXPECT_EQ(objects.Count(), 2);
    EXPECT_FALSE(window->CollectSelectedObjects(objects)) << "already in the list";
    // Counts nodes, not classes: shape's two selected nodes give 2.
    EXPECT_EQ(window->CountSelectedClassNodes(), 2);
    objects.Clear();
}

TEST_F(GraphRefreshTest, InvalidateNodeLetsTheListFollowClassNodesOnly) {
    auto* shape = new ModelClass(base.get());
    shape->SetName("Shape");
    base->GetClassList().Append(shape);
    window->MakeClassListPane(base.get());
    DragOutlineList& list = window->GetClassList()->GetList();
    ASSERT_EQ(list.GetItemCount(), 1);
    NodeFigure cls(&window->graph, shape, FigureClass), inst(&window->graph, shape, FigureInstance),
        bend(&window->graph, shape, FigureBend);
    for (NodeFigure* n : {&cls, &inst, &bend}) n->SetSelected(true);
    window->InvalidateNode(&inst, true);
    window->InvalidateNode(&bend, true);
    // The third way to leave the row alone, after an instance node and a bend: a class node with
    // the flag false.
    window->InvalidateNode(&cls, false);
    EXPECT_FALSE(list.IsItemPosSelected(0));
    window->InvalidateNode(&cls, true);
    EXPECT_TRUE(list.IsItemPosSelected(0));
    cls.SetSelected(false);
    window->InvalidateNode(&cls, true);
    EXPECT_FALSE(list.IsItemPosSelected(0));
}

TEST_F(GraphRefreshTest, RebuildRefillsAVisibleListOnly) {
    window->MakeClassListPane(base.get());
    DragOutlineList& list = window->GetClassList()->GetList();
    // Adds to the object base without telling the window, so the list's count changes when the
    // list is refilled and not before.
    auto addClass = [&](const char* name) {
        auto* cls = new ModelClass(base.get());
        cls->SetName(name);
        base->GetClassList().Append(cls);
    };
    addClass("Shape");
    window->Refresh(0);
    Pump();
    EXPECT_EQ(list.GetItemCount(), 0) << "hidden list";
    window->ShowListPane();
    EXPECT_EQ(list.GetItemCount(), 1) << "showing fills it";
    addClass("Circle");
    window->Refresh(1);
    Pump();
    EXPECT_EQ(list.GetItemCount(), 1);
    window->Refresh(0);
    Pump();
    EXPECT_EQ(list.GetItemCount(), 2);
}

}  // namespace
