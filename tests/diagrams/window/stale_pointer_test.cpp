// No diagram window, pane or label reads a figure, class, slot or view that
// was deleted: node deletions, slot deletions elsewhere, stale graphs
// awaiting their rebuild, and views going with their labels. The memory
// faults these tests catch show under the address sanitizer.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "diagrams/graph_label.h"
#include "diagrams/hierarchy_build.h"
#include "diagrams/relationship_graph.h"
#include "diagrams/window/overview_pane.h"
#include "diagrams/window/relationship_window.h"
#include "model/relationship.h"
#include "tests/diagrams/window/inheritance_window_fixture.h"

namespace testzub {
namespace {

class StalePointerTest : public InheritanceWindowTest {
protected:
    // The relationship window was created on the fixture's main window and object base, so it is
    // deleted before the fixture tears down its own parts. Tests that never opened one delete a
    // null pointer, which does nothing.
    void TearDown() override {
        delete relationships;
        relationships = nullptr;
        InheritanceWindowTest::TearDown();
    }
    // A relationship window on the same object base, every class placed.
    KELWin* OpenRelationshipWindow() {
        // The classes are placed in one column, 120 apart: three of them get y = 20, 140 and 260,
        // so no two share a position.
        long y = 20;
        for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
            cls->GetViewRecords().Append(new ClassViewRecord(nullptr, 20, int32_t(y)));
            y += 120;
        }
        relationships = new KELWin(main.get(), base);
        relationships->SetSizePixel(Size(640, 440));
        relationships->Show();
        Pump();
        // The graph is rebuilt here at once, so that callers can look up class nodes as soon as
        // they have the window.
        relationships->RebuildGraph();
        return relationships;
    }
    // The names of the slots the window would draw in the class's box: each
    // slot is read, as the painter reads it.
    std::string ShownSlots(ModelClass* cls) {
        std::vector<Slot*> shown;
        window->GetDisplayedSlots(cls, shown);
        std::string names;
        for (Slot* s : shown) names += std::string(s->GetName().GetStr()) + " ";
        return names;
    }
    // Only addresses are compared and the slot itself is not read, so this may be asked about a
    // slot that is already deleted. ShownSlots, by contrast, reads each slot it gets.
    bool HoldsSlotAddress(ModelClass* cls, const Slot* slot) {
        std::vector<Slot*> shown;
        window->GetDisplayedSlots(cls, shown);
        return std::find(shown.begin(), shown.end(), slot) != shown.end();
    }
    // A class can have several nodes, one for each path to it in the hierarchy; this collects them
    // in the order of the layout's node list.
    std::vector<NodeFigure*> NodesOf(ModelClass* cls) {
        std::vector<NodeFigure*> nodes;
        for (NodeFigure* n : window->GetHierarchy()->GetNodes())
            if (n->GetObject() == cls) nodes.push_back(n);
        return nodes;
    }

    KELWin* relationships = nullptr;
};

// ---- Deleting class nodes -----------------------------------------------------------------------------------

struct NodeDeletion {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and has to differ between the parameters.
    const char* how;
    // One route of deleting the node. It gets the window, the object base and the node, and leaves
    // unused what its route does not need.
    std::function<void(ZubWin* window, ObjectBase* base, NodeFigure* node)> remove;
};

class NodeDeletionTest : public StalePointerTest, public testing::WithParamInterface<NodeDeletion> {};

// Two slots are selected, one on each class, so that dropping just the entry of the deleted node
// can be told from dropping the whole selection or nothing.
TEST_P(NodeDeletionTest, DeletedClassNodeTakesItsSlotSelectionWithIt) {
    ModelClass* a = AddClass("A", true);
    ModelClass* b = AddClass("B", true);
    Inherit(a, b);
    Slot* one = AddSlot(a, "one");
    Slot* bee = AddSlot(b, "bee");
    Open();
    window->SetSlotSelected(NodeOf(a), one, Rectangle(0, 0, 0, 0), true);
    window->SetSlotSelected(NodeOf(b), bee, Rectangle(0, 0, 0, 0), true);
    // Looked up before the deletion because the route needs the figure; after the remove call this
    // pointer may dangle and is not used again.
    NodeFigure* gone = NodeOf(b);
    base->SetWarningsEnabled(false);
    GetParam().remove(window, base, gone);
    ASSERT_EQ(base->FindClass("B"), nullptr);
    EXPECT_EQ(window->GetSelectedSlots().size(), 1u) << "only the entry of the deleted node goes";
    EXPECT_EQ(window->GetSelectedSlots()[0]->GetSlot(), one);
    // The rebuild carries the selection over by reading every entry's node.
    Settle();
    // An assertion, not an expectation, because the next line indexes the list and reads the
    // entry.
    ASSERT_EQ(window->GetSelectedSlots().size(), 1u);
    // A's node is looked up anew, since the rebuild may have replaced the figure; the surviving
    // entry has to point at the current one.
    EXPECT_EQ(window->GetSelectedSlots()[0]->GetNode(), NodeOf(a));
    window->ClearSlotSelection();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NodeDeletionTest,
    testing::Values(NodeDeletion{"DeleteClassCommand",
                                 [](ZubWin* window, ObjectBase*, NodeFigure* node) {
                                     // The command takes no node as argument and acts on the focus
                                     // node, so the focus has to be set first.
                                     window->SetFocusNode(node);
                                     EXPECT_TRUE(window->ExecuteCommand(666));
                                 }},
                    NodeDeletion{"DeleteSelectedNodes",
                                 [](ZubWin* window, ObjectBase* base, NodeFigure* node) {
                                     // This route finds its targets by their selected state, not
                                     // by the focus.
                                     node->SetSelected(true);
                                     DeleteSelectedNodes(base, window, false);
                                 }},
                    NodeDeletion{"DeleteNode",
                                 [](ZubWin* window, ObjectBase* base, NodeFigure* node) {
                                     // Here the node is passed directly, with neither focus nor
                                     // node selection set.
                                     base->DeleteNode(window, node, 1);
                                 }}),
    [](const testing::TestParamInfo<NodeDeletion>& info) { return std::string(info.param.how); });

// Deleting one node of a class that has another must not delete the class, and must drop only the
// slot entry tied to that node, although both entries name the same slot.
TEST_F(StalePointerTest, OneOfTwoNodesOfAClassGoesAndTheOtherKeepsItsSelection) {
    // Every path shown: C stands under A and under B.
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    ModelClass* c = AddClass("C", true);
    Inherit(a, c);
    Inherit(b, c);
    Slot* sea = AddSlot(c, "sea");
    Open();
    std::vector<NodeFigure*> nodes = NodesOf(c);
    ASSERT_EQ(nodes.size(), 2u);
    for (NodeFigure* n : nodes) window->SetSlotSelected(n, sea, Rectangle(0, 0, 0, 0), true);
    // The test does not settle between this and the checks, as a rebuild could replace the figures
    // and nodes[1] would no longer be the one to compare with. nodes[0] is not used after this
    // line.
    base->DeleteNode(window, nodes[0], 1);
    ASSERT_NE(base->FindClass("C"), nullptr) << "the class keeps its other node";
    EXPECT_EQ(window->GetSelectedSlots().size(), 1u);
    EXPECT_EQ(window->GetSelectedSlots()[0]->GetNode(), nodes[1]);
    // Clearing reads each entry's node for the line to repaint.
    window->ClearSlotSelection();
    EXPECT_TRUE(window->GetSelectedSlots().empty());
}

// ---- Slots deleted elsewhere ----------------------------------------------------------------------------------

struct SlotDeletion {
    const char* where;
    bool viewWithoutTheOwner;   // else all classes, with window updates held back
};

class SlotDeletionTest : public StalePointerTest, public testing::WithParamInterface<SlotDeletion> {};

// A slot is deleted while the window has it in its cached lines, its slot selection and its focus.
// All three have to let go of it at once, in situations where an ordinary refresh would not reach
// the class's box.
TEST_P(SlotDeletionTest, NoCachedLineOrSelectionKeepsTheSlot) {
    ModelClass* a = AddClass("A", true);
    ModelClass* other = AddClass("Other", true);
    Slot* kept = AddSlot(a, "kept");
    Slot* gone = AddSlot(a, "gone");
    AddSlot(other, "o");
    Open();
    window->SetSlotSelected(NodeOf(a), gone, Rectangle(0, 0, 0, 0), true);
    window->SetFocusNode(NodeOf(a));
    // Asking for the lines before the deletion makes sure that they were computed with the slot
    // among them; otherwise the checks below could pass on lines that never held it. ShownSlots
    // puts a blank after each name, hence the one at the end.
    ASSERT_EQ(ShownSlots(a), "kept gone ");
    if (GetParam().viewWithoutTheOwner) {
        // The window now shows a view of Other only; its cache still serves A.
        auto* view = new View(base);
        view->SetName("Others");
        base->GetViewList().Append(view);
        view->AddClass(other, true);
        window->SetView(view);
        window->SetViewExclusive(true);
    } else {
        base->EnableWindowUpdates(false);
    }
    // Cleared last, after opening and after the change of view, so that finding it set below can
    // only come from the deletion.
    window->refreshPending = false;
    // The test calls nothing on the window afterwards to announce the deletion, so the slot's
    // destructor has to set off the cleaning up.
    delete gone;   // by a dialog, another window or the browser
    // The address check comes first because it does not read the slot, while the name check after
    // it reads whatever the window still lists.
    EXPECT_FALSE(HoldsSlotAddress(a, gone));
    EXPECT_EQ(ShownSlots(a), "kept ");
    EXPECT_TRUE(window->GetSelectedSlots().empty());
    EXPECT_NE(window->GetFocusSlot(), gone);
    EXPECT_TRUE(window->refreshPending) << "its boxes showed the slot: rebuilt at the next paint";
    // Needed by the case that held the updates back, so that the window can settle; the other case
    // never turned them off.
    base->EnableWindowUpdates(true);
    Settle();
    // The same answer is expected from the rebuilt window as from the cleaned cache before it.
    EXPECT_EQ(ShownSlots(a), "kept ");
    (void)kept;
}

INSTANTIATE_TEST_SUITE_P(Windows, SlotDeletionTest,
                         testing::Values(SlotDeletion{"ViewWithoutTheOwner", true},
                                         SlotDeletion{"UpdatesHeldBack", false}),
                         [](const testing::TestParamInfo<SlotDeletion>& info) { return std::string(info.param.where); });

// A rebuild carries over the selected slots, but only those still displayed. A's slots are hidden
// after the selection was made, so of the two entries only B's is left.
TEST_F(StalePointerTest, RebuildDropsSelectedSlotsOfClassesWhoseSlotsAreHidden) {
    ModelClass* a = AddClass("A", true);
    ModelClass* b = AddClass("B", true);
    Slot* one = AddSlot(a, "one");
    Slot* bee = AddSlot(b, "bee");
    Open();
    window->SetSlotSelected(NodeOf(a), one, Rectangle(0, 0, 0, 0), true);
    window->SetSlotSelected(NodeOf(b), bee, Rectangle(0, 0, 0, 0), true);
    a->SetShowSlotsFlag(false);
    window->Refresh(UpdateRebuild);
    Settle();
    ASSERT_EQ(window->GetSelectedSlots().size(), 1u);
    EXPECT_EQ(window->GetSelectedSlots()[0]->GetSlot(), bee);
}

// ---- Stale graphs awaiting their rebuild ----------------------------------------------------------------------

TEST_F(StalePointerTest, OverviewPanePaintsTheRebuiltInheritanceGraph) {
    ModelClass* a = AddClass("A");
    ModelClass* c = AddClass("C");
    Inherit(a, c);
    Open();
    window->ShowZoomPane();
    ZoomWin* pane = window->GetZoomPane();
    ASSERT_NE(pane, nullptr);
    Pump();
    // Deleted as the relationship window or the browser deletes a class.
    delete c;
    // Deleting the class directly leaves the windows to be told. This call only marks the rebuild
    // as pending, which the assertion after it checks, so the graph is still the old one when the
    // pane paints.
    base->UpdateGraphWindows(UpdateRebuild, nullptr, nullptr);
    ASSERT_TRUE(window->refreshPending);
    // Paint is called directly, not by pumping events, so that the pane is the first to touch the
    // outdated graph, before the window's own repaint can rebuild it.
    pane->Paint(Rectangle(0, 0, 10, 10));
    EXPECT_EQ(NodeOf(c), nullptr) << "the pane carried out the pending rebuild before painting";
    EXPECT_NE(NodeOf(a), nullptr);
    Settle();
}

// Two deletions follow, each met by a different first reader of the outdated graph: Alpha's by the
// overview pane's painting, Gamma's by the mouse move over the canvas.
TEST_F(StalePointerTest, RelationshipOverviewPaneAndMouseNeverReadAClassDeletedElsewhere) {
    ModelClass* alpha = AddClass("Alpha");
    ModelClass* beta = AddClass("Beta");
    ModelClass* gamma = AddClass("Gamma");
    auto* slot = new Slot(alpha);
    slot->SetName("beta");
    slot->SetKind(SlotReference);
    slot->SetValueClass(beta);
    // This is the only relationship, so once Alpha is gone the graph must have no edge left; Beta
    // remains as a node without one.
    base->GetRelationshipList().Append(new Relationship(alpha, beta, RelationshipReference, slot));
    Open();
    KELWin* kel = OpenRelationshipWindow();
    kel->ShowZoomPane();
    ZoomWin* pane = kel->GetZoomPane();
    ASSERT_NE(pane, nullptr);
    Pump();
    // The pointer is kept across both rebuilds below, so a rebuild has to refill this graph, not
    // put another in its place.
    RelationshipGraph* graph = kel->GetRelationshipGraph();
    // The centre is taken now, while Gamma still has a node to ask for it.
    const Point gammaBox(graph->FindClassNode(gamma)->GetCenterX(), graph->FindClassNode(gamma)->GetCenterY());

    // Alpha goes with its relationship, from the inheritance window.
    window->SetFocusNode(NodeOf(alpha));
    base->SetWarningsEnabled(false);
    EXPECT_TRUE(window->ExecuteCommand(666));
    ASSERT_EQ(base->FindClass("Alpha"), nullptr);
    // The command ran in the inheritance window, yet the relationship window has to be marked as
    // well.
    ASSERT_TRUE(kel->refreshPending);
    pane->Paint(Rectangle(0, 0, 10, 10));
    EXPECT_EQ(graph->FindClassNode(alpha), nullptr);
    EXPECT_TRUE(graph->GetEdges().empty());

    // Gamma goes as the browser would delete it; the pointer then moves over its box.
    delete gamma;
    // This only requests the rebuild; the graph still holds Gamma's box until the mouse move
    // arrives.
    kel->Refresh(UpdateRebuild);
    Window* canvas = kel->GetCanvasWindow();
    // Mouse events carry pixel positions while the box centre is in logical coordinates, so it is
    // converted first; otherwise the pointer could miss the outdated box.
    canvas->MouseMove(MouseEvent(canvas->LogicToPixel(gammaBox), 0, MOUSE_SIMPLEMOVE, 0, 0));
    EXPECT_EQ(graph->FindClassNode(gamma), nullptr) << "the move carried out the rebuild before hit-testing";
}

// The reverse direction: the class is deleted through the relationship window and the inheritance
// window is questioned before it has rebuilt. The deleted class must be gone from its answers
// while A's selection is kept.
TEST_F(StalePointerTest, ClassDeletedInTheRelationshipWindowLeavesNoNodeInTheInheritanceWindow) {
    ModelClass* a = AddClass("A");
    ModelClass* c = AddClass("C");
    Inherit(a, c);
    Open();
    window->SetClassNodeSelected(a, true);
    KELWin* kel = OpenRelationshipWindow();
    kel->GetRelationshipGraph()->FindClassNode(c)->SetSelected(true);
    base->SetWarningsEnabled(false);
    // This command works on the nodes selected in the relationship graph, where C is the one
    // selected.
    EXPECT_TRUE(kel->ExecuteCommand(660));
    ASSERT_EQ(base->FindClass("C"), nullptr);
    // Before its rebuild the inheritance window answers its class list pane.
    EXPECT_EQ(NodeOf(c), nullptr);
    EXPECT_TRUE(window->IsClassNodeSelected(a));
    EXPECT_FALSE(window->HasClassNode(c));
    EXPECT_TRUE(window->refreshPending);
    Settle();
    EXPECT_EQ(NodeOf(c), nullptr);
}

// The menus' states and the commands, from the menu bar or a key, may come
// before the window's repaint: they read the rebuilt graph, not a class
// deleted meanwhile (as the browser or the modules list deletes one).
TEST_F(StalePointerTest, MenusAndCommandsBeforeTheRepaintNeverReadAClassDeletedElsewhere) {
    // C goes in the first round, where the menus are activated, and B in the second, where
    // commands run. A is never deleted and shows that nothing else was removed.
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    ModelClass* c = AddClass("C");
    Inherit(a, c);
    Open();
    KELWin* kel = OpenRelationshipWindow();
    base->SetWarningsEnabled(false);
    PopupMenu edit, kelEdit;
    for (uint16_t id : {657, 658, 659, 652}) edit.InsertItem(id, "x");
    for (uint16_t id : {657, 658, 659, 660, 869}) kelEdit.InsertItem(id, "x");
    MenuBar bar;
    // Each popup is attached to the bar item of the given id, so the item has to be inserted
    // before its popup.
    for (auto [id, popup] : {std::pair<uint16_t, PopupMenu*>{357, &edit}, {894, &kelEdit}}) {
        bar.InsertItem(id, "x");
        bar.ChangePopupMenu(id, popup);
    }
    App().ChangeAppMenu(&bar);
    // Makes the class a target everywhere a command may look: the hierarchy's selection and focus
    // in one window, the selected node in the other. Each of these would be left pointing at the
    // class once it is deleted.
    auto select = [&](ModelClass* cls) {
        window->GetHierarchy()->SelectNode(NodeOf(cls), true);
        window->SetFocusNode(NodeOf(cls));
        kel->GetRelationshipGraph()->FindClassNode(cls)->SetSelected(true);
    };

    select(c);
    delete c;
    base->UpdateGraphWindows(UpdateRebuild, nullptr, nullptr);
    ASSERT_TRUE(window->refreshPending);
    ASSERT_TRUE(kel->refreshPending);
    // Activating the menu is the first thing that happens to the window after the deletion. It has
    // to rebuild before working out the item states, which is why the node is gone right after it.
    window->MenuActivate(&edit);
    EXPECT_EQ(NodeOf(c), nullptr);
    EXPECT_FALSE(edit.IsItemEnabled(658)) << "nothing left to copy";
    // The relationship window has its own pending rebuild; the one just done in the inheritance
    // window does not serve it.
    kel->MenuActivate(&kelEdit);
    EXPECT_EQ(kel->GetRelationshipGraph()->FindClassNode(c), nullptr);
    EXPECT_FALSE(kelEdit.IsItemEnabled(660)) << "nothing left to delete";

    // Commands on the focus and on the selection.
    select(b);
    delete b;
    base->UpdateGraphWindows(UpdateRebuild, nullptr, nullptr);
    EXPECT_TRUE(window->ExecuteCommand(718));   // the focus class's information
    EXPECT_EQ(NodeOf(b), nullptr);
    EXPECT_TRUE(kel->ExecuteCommand(660));      // delete the selection
    EXPECT_EQ(kel->GetRelationshipGraph()->FindClassNode(b), nullptr);
    // With its only selected class already gone, the delete command finds an empty selection and
    // must leave the other classes alone.
    EXPECT_NE(base->FindClass("A"), nullptr);
    EXPECT_TRUE(ScriptedResponder::Log().empty());
    // The bar and its popups are local to this test, so the application has to let go of them
    // before they go out of scope.
    App().ChangeAppMenu(nullptr);
    Settle();
}

// ---- Labels of a deleted view -------------------------------------------------------------------------------

TEST_F(StalePointerTest, DeletingAViewDeletesItsLabelsAndNoneKeepsItsAddress) {
    auto* gone = new View(base);
    gone->SetName("Gone");
    auto* stays = new View(base);
    stays->SetName("Stays");
    base->GetViewList().Append(gone);
    base->GetViewList().Append(stays);
    auto label = [&](View* view, const char* text) {
        auto* l = new GraphLabel(base, view);
        l->SetText(text);
        base->GetGraphLabelList().Append(l);
        return l;
    };
    // The view's two labels stand first and last in the list with the others between them, so
    // stopping at the first match would leave one behind.
    label(gone, "on gone");
    GraphLabel* free = label(nullptr, "free");
    GraphLabel* other = label(stays, "on stays");
    label(gone, "on gone too");
    delete gone;
    std::vector<GraphLabel*> left;
    // An entry that is no label would come out as null and fail the comparison below, which also
    // checks that the remaining labels keep their order.
    for (Object* o : base->GetGraphLabelList().Items<Object>()) left.push_back(dynamic_cast<GraphLabel*>(o));
    EXPECT_EQ(left, (std::vector<GraphLabel*>{free, other}));
    // Storing names each label's view.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // A label that kept the address of the deleted view would read it here. The temporary file
    // vanishes when it is closed.
    for (GraphLabel* l : left) l->Store(file);
    std::fclose(file);
    EXPECT_EQ(other->GetView(), stays);
}

// ---- The picture ------------------------------------------------------------------------------------------------

TEST_F(StalePointerTest, MultipleInheritanceWithSortedRootsIsDrawnWithoutOverlaps) {
    ModelClass* window_ = AddClass("Window", true);
    ModelClass* stream = AddClass("Stream");
    // The lower case name is deliberate input for the sorting: the expected order is Area,
    // control, Stream, Window, whereas comparing by character code would put control after Window.
    ModelClass* control = AddClass("control");
    ModelClass* area = AddClass("Area");
    ModelClass* edit = AddClass("EditWindow", true);
    ModelClass* logged = AddClass("LoggedEdit");
    ModelClass* button = AddClass("Button");
    AddSlot(window_, "Paint()");
    AddSlot(window_, "Resize()");
    AddSlot(window_, "Move()");
    AddSlot(edit, "text");
    Inherit(window_, edit);
    Inherit(stream, edit);
    Inherit(control, button);
    Inherit(window_, button);
    Inherit(edit, logged);
    Inherit(area, logged);
    // The window is set up by hand here, not through Open, so that display mode and sorting are in
    // place before it is first shown.
    window = new ZubWin(base, main.get());
    window->SetDisplayMode(1);       // each class once: a class with two superclasses has one box
    window->SetDisplaySortGraph(1);
    window->SetSizePixel(Size(800, 600));
    window->Show();
    Pump();
    window->Refresh(UpdateRebuild);
    Settle();
    HierarchyLayout* layout = window->GetHierarchy();
    std::vector<std::string> roots;
    for (NodeFigure* n : layout->GetRoots()) roots.push_back(ClassOfNode(n)->GetName().GetStr());
    EXPECT_EQ(roots, (std::vector<std::string>{"Area", "control", "Stream", "Window"}));
    const std::vector<NodeFigure*>& nodes = layout->GetNodes();
    // Each pair of boxes is compared once: seven classes with one box each give 21 pairs.
    for (size_t i = 0; i < nodes.size(); ++i)
        for (size_t j = i + 1; j < nodes.size(); ++j)
            EXPECT_FALSE(nodes[i]->GetRect().IsOver(nodes[j]->GetRect()))
                << ClassOfNode(nodes[i])->GetName().GetStr() << " and " << ClassOfNode(nodes[j])->GetName().GetStr();
    // Both superclasses, EditWindow and Area, have to be parents of the one box, although one is
    // itself a subclass and the other a root.
    EXPECT_EQ(NodeOf(logged)->GetParents().size(), 2u);

    const char* shots = std::getenv("ZUB_SCREENSHOT_DIR");
    // The picture goes to the directory named by the environment variable if it is set, else to
    // the test's own directory.
    const std::filesystem::path path =
        (shots ? std::filesystem::path(shots) : dir.Path()) / "inheritance-multiple-sorted.png";
    // The directory named in the environment need not exist yet, and the file could not be written
    // into a missing one.
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(window->SaveScreenshot(String(path.string().c_str())));
    // Reached only if saving succeeded, as file_size would throw for a missing file. The bound is
    // a rough one that rules out an empty or nearly empty picture.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
}  // namespace testzub
