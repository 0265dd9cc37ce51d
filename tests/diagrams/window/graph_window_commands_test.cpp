/*
 * Runs the graph window's commands by number and compares what each one sets off. Work outside the
 * window, such as the view dialogs, documentation and statistics, is replaced by lambdas that add
 * a name to a shared log, while the effects on view, refresh, title and panes are read from the
 * window itself. A table runs the commands in several starting states; the other tests cover the
 * pane toggles and the commands whose service is not installed.
 */
#include <gtest/gtest.h>

#include "diagrams/window/graph_window_commands.h"
#include "diagrams/window/overview_pane.h"
#include "model/object_base.h"
#include "objectbase/doc_table.h"
#include "objectbase/statistics.h"
#include "tests/diagrams/window/graph_window_fixture.h"

namespace {

using testwindows::GraphWindowFixture;
using testwindows::Pump;

class GraphCommandsTest : public GraphWindowFixture {
protected:
    void SetUp() override {
        GraphWindowFixture::SetUp();
        GraphWindowCommandServices& s = GetGraphWindowCommandServices();
        s.selectView = [this](ObjectBase&, GraphWindow&) { calls.push_back("selectView"); };
        s.showViewsDialog = [this](ObjectBase&, GraphWindow&) { calls.push_back("views"); };
        s.generateDocumentation = [this](ObjectBase&, GraphWindow&) { calls.push_back("documentation"); };
        s.editMultipleClasses = [this](ObjectBase&, GraphWindow&) { calls.push_back("multiple"); };
        // Compares the address, so that the log shows whether the command passed on the window it
        // was run in.
        s.editAccess = [this](ObjectBase&, GraphWindow& w) {
            calls.push_back(&w == window ? "access over the window" : "access elsewhere");
        };
        GetStatisticsDialogService() = [this](Window*, const DocTable&) { calls.push_back("statistics"); };
        Pump();
    }
    void TearDown() override {
        // The lambdas capture this fixture and the services outlive it, so they are cleared here;
        // a later test could otherwise call into a dead object.
        GetGraphWindowCommandServices() = {};
        GetStatisticsDialogService() = nullptr;
        GraphWindowFixture::TearDown();
    }
    // The graph gets a heap node; the table test removes and deletes the nodes left by the row
    // before.
    void SelectNode(uint32_t kind) {
        auto* node = new NodeFigure(&window->graph, &someClass, kind);
        node->SetSelected(true);
        window->graph.AddNode(node);
    }
    std::vector<std::string> calls;
    Object someClass;
};

TEST_F(GraphCommandsTest, SharedCommandTable) {
    // A stand-in for a view: the window only compares it with none.
    auto* view = reinterpret_cast<View*>(&someClass);
    enum Setup { Nothing, WithView, ClassSelected, InstanceSelected };
    struct Row {
        uint16_t id;
        Setup setup;
        bool handled;
        std::vector<std::string> calls;
        int setViews;           // SetView calls
        int pending;            // pending refresh mode, -1 none
        int titles;             // UpdateTitle calls
        bool zoomShown;
    };
    // Read a row like this: 745 with a view calls SetView once, leaves a rebuild pending (0) and
    // renews the title once; without a view it is handled but does nothing. 8962 needs a view, and
    // 8963 a selected class node, before the statistics open.
    const Row rows[] = {
        {745, Nothing, true, {}, 0, -1, 0, false},
        {745, WithView, true, {}, 1, 0, 1, false},
        {744, Nothing, true, {"selectView"}, 0, 0, 1, false},
        {746, Nothing, true, {"views"}, 0, -1, 0, false},
        {674, Nothing, true, {}, 0, -1, 0, true},
        {679, Nothing, true, {}, 0, -1, 0, false},   // the window has no list pane
        {713, Nothing, true, {"documentation"}, 0, -1, 0, false},
        {749, Nothing, true, {"multiple"}, 0, -1, 0, false},
        {766, Nothing, true, {"access over the window"}, 0, -1, 0, false},
        {8962, Nothing, true, {}, 0, -1, 0, false},
        {8962, WithView, true, {"statistics"}, 0, -1, 0, false},
        {8963, Nothing, true, {}, 0, -1, 0, false},
        {8963, InstanceSelected, true, {}, 0, -1, 0, false},
        {8963, ClassSelected, true, {"statistics"}, 0, -1, 0, false},
        {0x29d, WithView, false, {}, 0, -1, 0, false},
        {0, Nothing, false, {}, 0, -1, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "command " << r.id << " setup " << r.setup);
        Pump();
        calls.clear();
        window->graph.SelectAll(false);
        // Works on a copy of the node list, because RemoveNode changes the graph's own list during
        // the loop.
        for (NodeFigure* n : std::vector<NodeFigure*>(window->graph.GetNodes())) {
            window->graph.RemoveNode(n);
            delete n;
        }
        window->view_ = r.setup == WithView ? view : nullptr;
        if (r.setup == ClassSelected) SelectNode(FigureClass);
        if (r.setup == InstanceSelected) SelectNode(FigureInstance);
        // Cleared after the setup, so that the checks count what the command alone did.
        window->setViewCalls = window->titleUpdates = 0;
        window->refreshPending = false;

        EXPECT_EQ(window->ExecuteCommand(r.id), r.handled);
        EXPECT_EQ(calls, r.calls);
        EXPECT_EQ(window->setViewCalls, r.setViews);
        // The mode counts while refreshPending is set; otherwise -1 stands for no request.
        EXPECT_EQ(window->refreshPending ? window->pendingRefresh : -1, r.pending);
        EXPECT_EQ(window->titleUpdates, r.titles);
        EXPECT_EQ(window->IsZoomPaneVisible(), r.zoomShown);
        if (r.setViews) {
            EXPECT_EQ(window->GetView(), nullptr);
        }
        // 674 opens the overview pane; it is closed again so that the following rows start without
        // it.
        if (window->IsZoomPaneVisible()) window->HideZoomPane();
    }
}

TEST_F(GraphCommandsTest, PaneTogglesShowAndHideTheSamePanes) {
    Window* list = AddListPane();
    EXPECT_TRUE(window->ExecuteCommand(CmdOverviewPane));
    ZoomWin* pane = window->GetZoomPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(window->ExecuteCommand(CmdClassListPane));
    EXPECT_TRUE(list->IsVisible());
    // The splitter between the panes is there while both are shown, and goes when one is hidden.
    EXPECT_NE(window->GetPaneSplitter(), nullptr);
    EXPECT_TRUE(window->ExecuteCommand(CmdOverviewPane));
    EXPECT_FALSE(pane->IsVisible());
    EXPECT_TRUE(window->ExecuteCommand(CmdOverviewPane));
    EXPECT_EQ(window->GetZoomPane(), pane) << "shown again, not made again";
    EXPECT_TRUE(pane->IsVisible());
    EXPECT_TRUE(window->ExecuteCommand(CmdClassListPane));
    EXPECT_FALSE(list->IsVisible());
    EXPECT_EQ(window->GetPaneSplitter(), nullptr);
}

TEST_F(GraphCommandsTest, CommandsWithoutTheirWorkAreNotBuilt) {
    // Empties the command services but not the statistics service from SetUp, which is held
    // separately.
    GetGraphWindowCommandServices() = {};
    for (uint16_t id : {CmdSelectView, CmdEditViews, CmdGenerateDocumentation, CmdEditMultipleClasses, CmdEditAccess})
        EXPECT_FALSE(IsGraphWindowCommandBuilt(id)) << id;
    for (uint16_t id : {CmdViewOff, CmdOverviewPane, CmdClassListPane, CmdStatisticsView, CmdStatisticsSelection})
        EXPECT_TRUE(IsGraphWindowCommandBuilt(id)) << id;
    EXPECT_FALSE(IsGraphWindowCommandBuilt(0x29d));
    // Select view cancelled (or missing) still rebuilds and retitles.
    EXPECT_TRUE(window->ExecuteCommand(CmdSelectView));
    EXPECT_TRUE(window->refreshPending);
    EXPECT_EQ(window->pendingRefresh, 0);
    EXPECT_EQ(window->titleUpdates, 1);
}

}  // namespace
