/*
 * Exercises the relationship diagram's graph without painting: measuring and placing boxes,
 * turning relationships into chains of segments and bends, choosing box sides, routing, joining
 * and selecting. A class gets a box first, since a line is drawn between existing boxes; a line
 * with bends becomes several segments that share one relationship object. Positions and bends are
 * kept in the model, per view, with a null view standing for the diagram without a view, so many
 * tests check both the figures and the stored records. Routing depends on the side lists of the
 * boxes, which tests fill by hand or through the graph before they route. Questions to the user
 * are answered by button presses queued in advance.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "diagrams/graph_label.h"
#include "services/message_box.h"
#include "tests/diagrams/diagram_fixture.h"

namespace testdiagrams {
namespace {

// Keeps the order of the graph's node list, so a comparison with a list of points also checks that
// bends were added in the order of the route.
std::vector<Point> BendCentres(RelationshipGraph& g) {
    std::vector<Point> out;
    for (NodeFigure* n : g.GetNodes()) {
        if (n->GetKind() == FigureBend) out.push_back(Point(n->GetCenterX(), n->GetCenterY()));
    }
    return out;
}

// A line with n bends consists of n + 1 segments that all carry the relationship as their object,
// so 0 means not shown and 1 means a straight line.
size_t SegmentsOf(RelationshipGraph& g, const Relationship* r) {
    return size_t(std::count_if(g.GetEdges().begin(), g.GetEdges().end(),
                                [&](EdgeFigure* e) { return e->GetObject() == r; }));
}

TEST_F(RelationshipTest, MeasureFromTheWidestName) {
    window.canvas.SetCharWidth(10);
    ModelClass* wide = AddClass("TenLetters");   // 100 units
    wide->SetTemplate(true);
    wide->SetAbstract(true);
    AddClass("Short");
    graph->Measure(window.canvas);
    // The width is 124: the longest name plus allowances. The height is the larger of 112 / 4 + 6
    // = 34 and 16 + 12 = 28, so 34. The grid unit is a tenth of the width, 124 / 10 = 12 in whole
    // numbers.
    EXPECT_EQ(graph->GetNodeWidth(), 100 + 7 + 5 + 12);
    EXPECT_EQ(graph->GetNodeHeight(), std::max(112 / 4 + 6, 16 + 12));
    EXPECT_EQ(graph->GetGridUnit(), 12);

    graph->SetCustomSize(true);
    // Both settings act as tenths: 100 stands for ten characters of width 10, and 12 for 1.2 text
    // lines, 16 * 12 / 10 = 19. The names of the classes no longer matter.
    graph->SetNodeSizeSettings(100, 12);
    graph->Measure(window.canvas);
    EXPECT_EQ(graph->GetNodeWidth(), 100);        // ten "X"
    EXPECT_EQ(graph->GetNodeHeight(), 16 * 12 / 10);
    // Two characters make a box 20 wide, whose tenth would be 2, so the lower limit of 4 takes
    // effect.
    graph->SetNodeSizeSettings(20, 12);
    graph->Measure(window.canvas);
    EXPECT_EQ(graph->GetGridUnit(), 4) << "never below 4";
}

TEST_F(RelationshipTest, EmptyBoundsLeaveRoomForTenBoxes) {
    graph->SetNodeSize(100, 40);
    graph->ComputeBounds();
    // Without any box the bounds still keep one box size free on the left and top, and ten box
    // sizes to the right and below: 10 * 100 and 10 * 40, plus 1.
    EXPECT_EQ(graph->GetBounds(), Rectangle(-100, -40, 1001, 401));
}

TEST_F(RelationshipTest, NewBoxesArePushedDownUntilFree) {
    graph->SetNodeSize(100, 40);
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    graph->AddClassNodeStep(a);
    graph->AddClassNodeStep(b);
    ASSERT_EQ(graph->GetNodes().size(), 2u);
    EXPECT_EQ(graph->GetNodes()[0]->GetRect(), Rectangle(0, 0, 100, 40));
    // The first box ends at y = 40. A box starting at 40 would share that edge and counts as
    // overlapping, so the next free place is 80. The result is written to the class's record for
    // the null view, not just to the figure.
    EXPECT_EQ(graph->GetNodes()[1]->GetRect(), Rectangle(0, 80, 100, 120));   // a shared edge overlaps
    EXPECT_EQ(b->FindViewRecord(nullptr)->GetY(), 80);
}

TEST_F(RelationshipTest, ExclusiveViewShowsOnlyItsClasses) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    auto* view = new View(base);
    base->GetViewList().Append(view);
    view->AddClass(a, true);
    window.SetView(view, true);
    Relationship* r = AddReference(a, b, "toB");
    graph->Populate();
    EXPECT_EQ(graph->GetNodes().size(), 1u);
    // Without a box for B the relationship has no second end, so no segment is made, although A is
    // in the view.
    EXPECT_EQ(SegmentsOf(*graph, r), 0u);
    window.SetView(view, false);
    // Populate adds to what is there, so the graph is emptied first. Now the view no longer
    // restricts the diagram and B gets a box despite not being one of the view's classes.
    graph->Clear();
    graph->Populate();
    EXPECT_EQ(graph->GetNodes().size(), 2u);
    EXPECT_EQ(SegmentsOf(*graph, r), 1u);
}

TEST_F(RelationshipTest, LineFromAStoredLayout) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    Relationship* r = AddReference(a, b, "toB");
    // The second argument asks for the layout to be created when there is none, so the result can
    // be filled straight away.
    RelationshipLineLayout* layout = r->FindLineLayout(nullptr, true);
    layout->GetNodes().Append(new LineLayoutNode(200, 20));
    layout->GetNodes().Append(new LineLayoutNode(200, 120));
    // The first number is the index of a segment, counted from 0. Two bends make segments 0 to 2,
    // so this entry puts the label on the last one; the entry for segment 3 below matches nothing
    // and yields no label figure.
    layout->GetPoints().Append(new LineLayoutPoint(2, Point(5, 6)));
    layout->GetPoints().Append(new LineLayoutPoint(3, Point(1, 1)));
    graph->SetNodeSize(100, 40);
    // Both boxes have to exist before the relationship is added, since its segments are connected
    // to them.
    graph->AddClassNodeStep(a);
    graph->AddClassNodeStep(b);
    graph->AddVisibleRelationship(r);
    EXPECT_EQ(BendCentres(*graph), std::vector<Point>({Point(200, 20), Point(200, 120)}));
    ASSERT_EQ(SegmentsOf(*graph, r), 3u);
    EXPECT_TRUE(graph->GetEdges()[0]->GetAttached().empty());
    ASSERT_EQ(graph->GetEdges()[2]->GetAttached().size(), 1u);
    auto* label = static_cast<LineLabel*>(graph->GetEdges()[2]->GetAttached()[0]);
    EXPECT_EQ(label->GetOffsetX(), 5);
    EXPECT_EQ(graph->GetLabelFigures().size(), 1u);
    EXPECT_TRUE(graph->GetAwaitingLabel().empty());
    // Chain: A -> bend -> bend -> B.
    NodeFigure* bend1 = graph->GetEdges()[0]->GetTo();
    EXPECT_EQ(bend1->GetParents(), NodeFigure::Neighbours({graph->FindClassNode(a)}));
    EXPECT_EQ(graph->FindClassNode(b)->GetParents().size(), 1u);

    // The flag marks the stored bends as outdated. They remain in the layout but are not turned
    // into figures, so the line comes out straight.
    layout->SetRerouteFlag(true);
    graph->Clear();
    graph->AddClassNodeStep(a);
    graph->AddClassNodeStep(b);
    graph->AddVisibleRelationship(r);
    EXPECT_EQ(SegmentsOf(*graph, r), 1u) << "a flagged layout gives a straight line";
}

TEST_F(RelationshipTest, RemovingARelationshipTakesAllItsFigures) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    Relationship* r = AddReference(a, b, "toB");
    Relationship* other = AddReference(b, a, "toA");
    RelationshipLineLayout* layout = r->FindLineLayout(nullptr, true);
    layout->GetNodes().Append(new LineLayoutNode(200, 20));
    layout->GetNodes().Append(new LineLayoutNode(200, 120));
    layout->GetPoints().Append(new LineLayoutPoint(1, Point(5, 6)));
    graph->SetNodeSize(100, 40);
    graph->AddClassNodeStep(a);
    graph->AddClassNodeStep(b);
    graph->AddVisibleRelationship(r);
    graph->AddVisibleRelationship(other);
    EdgeFigure* first = graph->GetEdges()[0];
    // One segment is enough to name the line; the bends, the other segments and the label go with
    // it, and the relationship leaves the base. Afterwards r serves merely as an address to search
    // for and is not dereferenced.
    EXPECT_TRUE(graph->RemoveRelationship(first->GetFrom(), first->GetTo(), r));
    EXPECT_FALSE(base->ContainsRelationship(r));
    for (EdgeFigure* e : graph->GetEdges()) EXPECT_EQ(e->GetObject(), other);
    for (NodeFigure* n : graph->GetNodes()) EXPECT_EQ(n->GetKind(), uint32_t(FigureClass));
    EXPECT_TRUE(graph->GetLabelFigures().empty());
    EXPECT_EQ(graph->FindClassNode(a)->GetChildren().size(), 0u);
    // The neighbour lists of the boxes must be cleaned along with the segments. The other line
    // runs from B to A, so for A it counts among the parents and has to stay.
    EXPECT_EQ(graph->FindClassNode(a)->GetParents().size(), 1u);   // the other line
}

TEST_F(RelationshipTest, RemovingABoxRemovesItsSegmentsNotTheRelationships) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    Relationship* r = AddReference(a, b, "toB");
    graph->Populate();
    ClassNode* boxA = graph->FindClassNode(a);
    ClassNode* boxB = graph->FindClassNode(b);
    // Fills the side lists before the removal. Otherwise they could be empty from the start and
    // the check on B's sides below would prove nothing.
    graph->ReassignSidesFrom(boxA);   // the line is listed on a side of both boxes
    EXPECT_TRUE(graph->RemoveNode(boxA));
    EXPECT_TRUE(graph->GetEdges().empty());
    for (int32_t side = 0; side < 4; ++side) EXPECT_TRUE(boxB->GetSide(side).empty()) << "no deleted segment kept";
    EXPECT_TRUE(base->ContainsRelationship(r));
    // RemoveNode takes the box out of the graph but does not delete it. That is why a second
    // removal can be tried and returns false, and why the test deletes the box itself.
    EXPECT_FALSE(graph->RemoveNode(boxA));
    delete boxA;
}

// ---- Sides -------------------------------------------------------------------------

struct TwoBoxes {
    ClassNode a{nullptr, nullptr, FigureClass};
    ClassNode b{nullptr, nullptr, FigureClass};
};

TEST_F(RelationshipTest, DirectLineSides) {
    graph->SetNodeSize(100, 40);   // grid unit 10
    struct Case { const char* what; Rectangle a, b; int32_t sa, sb; };
    // Boxes that overlap in one direction use facing sides, and a gap smaller than the grid unit
    // still counts as overlapping: 108 - 100 = 8 is below 10. Diagonal boxes get sides that allow
    // a single bend. With gaps of 20 across and 40 down, A leaves by its top and the line enters B
    // from the right; with the gaps exchanged it is A's left and B's bottom.
    const Case cases[] = {
        {"same place", Rectangle(0, 0, 100, 40), Rectangle(0, 0, 100, 40), SideRight, SideTop},
        {"left of, level", Rectangle(0, 0, 100, 40), Rectangle(300, 10, 400, 50), SideRight, SideLeft},
        {"right of, level", Rectangle(300, 10, 400, 50), Rectangle(0, 0, 100, 40), SideLeft, SideRight},
        {"below", Rectangle(0, 200, 100, 240), Rectangle(50, 0, 150, 40), SideTop, SideBottom},
        {"above, within the grid unit", Rectangle(0, 0, 100, 40), Rectangle(108, 200, 208, 240), SideBottom,
         SideTop},
        {"right-below, gaps 20 x 40", Rectangle(220, 80, 320, 120), Rectangle(0, 0, 200, 40), SideTop, SideRight},
        {"right-below, gaps 40 x 20", Rectangle(240, 60, 340, 100), Rectangle(0, 0, 200, 40), SideLeft,
         SideBottom},
    };
    for (const Case& c : cases) {
        // New boxes for each case, because the side lists keep the edges entered before.
        TwoBoxes t;
        t.a.SetRect(c.a);
        t.b.SetRect(c.b);
        EdgeFigure e(graph, &t.a, &t.b, nullptr, nullptr);
        graph->AttachDirectLine(&t.a, &t.b, &e);
        EXPECT_EQ(t.a.GetSideOf(&e), c.sa) << c.what;
        EXPECT_EQ(t.b.GetSideOf(&e), c.sb) << c.what;
    }
}

TEST_F(RelationshipTest, BentLineSides) {
    graph->SetNodeSize(100, 40);
    struct Case { const char* what; Point bend; Point beyond; bool beyondIsBend; int32_t want; };
    // When the bend lies diagonally to the box, the segment after it decides. If that runs
    // vertically, the first one has to be horizontal and leaves by the left side; if it runs
    // horizontally, the first one is vertical and leaves by the top. Straight beside or below the
    // box the bend's position alone decides, and a bend inside the box gives the bottom.
    const Case cases[] = {
        {"above-left, line goes on vertically", Point(-50, -50), Point(-50, 200), true, SideLeft},
        {"above-left, line goes on horizontally", Point(-50, -50), Point(300, -50), true, SideTop},
        {"inside", Point(50, 20), Point(300, 20), true, SideBottom},
        {"right", Point(200, 20), Point(200, 300), true, SideRight},
        {"below", Point(50, 100), Point(300, 100), true, SideBottom},
    };
    for (const Case& c : cases) {
        ClassNode box(nullptr, nullptr, FigureClass);
        box.SetRect(Rectangle(0, 0, 100, 40));
        BendNode bend(nullptr);
        bend.Place(c.bend.X(), c.bend.Y(), 10);
        BendNode beyond(nullptr);
        beyond.Place(c.beyond.X(), c.beyond.Y(), 10);
        // Linked by hand because these figures are not in the graph; the next point of the line is
        // found through the bend's children.
        bend.GetChildren().push_back(&beyond);
        EdgeFigure e(graph, &box, &bend, nullptr, nullptr);
        graph->AttachFirstSegment(&box, &bend, &e);
        EXPECT_EQ(box.GetSideOf(&e), c.want) << c.what;
    }
}

TEST(RegionCodes, ClassifyPoint) {
    const Rectangle r(10, 10, 20, 20);
    struct Case { Point p; int32_t code; };
    // The code is a sum of a column value (0 left, 1 right, 2 within) and a row value (0 above, 4
    // below, 8 within). Right and below gives 1 + 4 = 5. Points on the border count as within, so
    // the corner (10, 20) gives 2 + 8 = 10.
    const Case cases[] = {{Point(0, 0), 0},  {Point(30, 0), 1},  {Point(15, 0), 2},  {Point(0, 30), 4},
                          {Point(30, 30), 5}, {Point(15, 30), 6}, {Point(0, 15), 8}, {Point(30, 15), 9},
                          {Point(10, 20), 10}};
    for (const Case& c : cases) EXPECT_EQ(RelationshipGraph::ClassifyPoint(c.p, r), c.code) << c.p;
}

// ---- Routing -------------------------------------------------------------------------

class RoutingTest : public RelationshipTest {
protected:
    RoutingTest() {
        // Set before the boxes are created, since they take their size from it. A then covers (0,
        // 0) to (100, 40) and B (300, 100) to (400, 140). No lines are added here, so each test
        // starts with two unconnected boxes.
        graph->SetNodeSize(100, 40);
        a = AddClass("A");
        b = AddClass("B");
        Place(a, 0, 0);
        Place(b, 300, 100);
        graph->AddClassNodeStep(a);
        graph->AddClassNodeStep(b);
        boxA = graph->FindClassNode(a);
        boxB = graph->FindClassNode(b);
    }
    // Prepares the state that routing expects: a single segment listed on one side of each box.
    // ConnectFromSide enters it on the side of the first box, and the entry at the second box is
    // made here.
    EdgeFigure* Straight(Relationship* r, int32_t sideA, int32_t sideB) {
        EdgeFigure* e = graph->ConnectFromSide(boxA, boxB, r, sideA);
        boxB->GetSide(sideB).push_back(e);
        return e;
    }
    ModelClass* a;
    ModelClass* b;
    ClassNode* boxA;
    ClassNode* boxB;
};

TEST_F(RoutingTest, RouteShapesOfTheExamples) {
    struct Case { const char* what; int32_t sa, sb; std::vector<Point> bends; };
    // Bends follow from the middles of the sides. From A's right (100, 20) to B's left (300, 120)
    // the line turns halfway, at x = 200. From bottom to top it turns at y = (40 + 100) / 2 = 70.
    // Where the sides are at right angles one bend is enough, such as (350, 20) above the middle
    // of B's top.
    const std::vector<Case> cases = {
        {"right to left", SideRight, SideLeft, {Point(200, 20), Point(200, 120)}},
        {"right to top", SideRight, SideTop, {Point(350, 20)}},
        {"top to left", SideTop, SideLeft, {Point(50, 120)}},
        {"bottom to top", SideBottom, SideTop, {Point(50, 70), Point(350, 70)}},
        {"right to right", SideRight, SideRight, {Point(150, 20), Point(150, 120)}},
        {"top to top", SideTop, SideTop, {Point(50, -50), Point(350, -50)}},
    };
    for (const Case& c : cases) {
        Relationship* r = AddReference(a, b, "ref");
        EdgeFigure* e = Straight(r, c.sa, c.sb);
        // New bends are appended to the node list, so the nodes from this index on are those of
        // the route just made, in order.
        size_t before = graph->GetNodes().size();
        EdgeFigure* labelled = graph->RouteDirectLine(boxA, boxB, e);
        std::vector<Point> bends;
        for (size_t i = before; i < graph->GetNodes().size(); ++i)
            bends.push_back(Point(graph->GetNodes()[i]->GetCenterX(), graph->GetNodes()[i]->GetCenterY()));
        EXPECT_EQ(bends, c.bends) << c.what;
        // Counts exactly the segments of the new route, so the straight segment must not remain
        // beside them.
        EXPECT_EQ(SegmentsOf(*graph, r), c.bends.size() + 1) << c.what;
        ASSERT_NE(labelled, nullptr);
        EXPECT_EQ(labelled->GetAttached().size(), 1u);
        // The line is re-entered on its sides.
        EXPECT_EQ(boxA->GetSideOf(graph->GetEdges()[graph->GetEdges().size() - c.bends.size() - 1]), c.sa);
        // Taking the box out removes the segments attached to it while the box itself survives, so
        // the same object can be put back for the next shape.
        graph->RemoveNode(boxA);   // start afresh for the next shape
        graph->AddNode(boxA);
        // Runs over a copy of the list, because RemoveNode changes the graph's own list during the
        // loop.
        for (NodeFigure* n : std::vector<NodeFigure*>(graph->GetNodes())) {
            if (n->GetKind() == FigureBend) {
                graph->RemoveNode(n);
                delete n;
            }
        }
        for (int s = 0; s < 4; ++s) boxB->GetSide(s).clear();
    }
}

TEST_F(RoutingTest, SelfLoop) {
    Relationship* r = AddReference(a, a, "self");
    EdgeFigure* e = graph->ConnectFromSide(boxA, boxA, r, SideRight);
    boxA->GetSide(SideTop).push_back(e);
    graph->RouteDirectLine(boxA, boxA, e);
    // The loop leaves A's right side at (100, 20), goes 60 units out to x = 160, up to 60 units
    // above the top at y = -60, and back over the middle of the top side at x = 50.
    EXPECT_EQ(BendCentres(*graph), std::vector<Point>({Point(160, 20), Point(160, -60), Point(50, -60)}));
}

TEST_F(RoutingTest, LabelOnTheLongestFirstSegment) {
    Relationship* r = AddReference(a, b, "ref");
    BendNode* m = new BendNode(r);
    graph->AddNode(m);
    m->Place(200, 20, 10);
    EdgeFigure* e1 = graph->ConnectSegment(boxA, m, r);
    boxA->GetSide(SideRight).push_back(e1);   // starts at (100, 20)
    BendNode* n = new BendNode(r);
    graph->AddNode(n);
    n->Place(200, 120, 10);
    EdgeFigure* e2 = graph->ConnectSegment(m, n, r);   // both 100 long
    // Both segments are 100 long, so this pins down the tie: the earlier one wins. The label then
    // sits at its middle, 100 / 2 = 50 along the line and 0 across. An empty list is allowed and
    // gives null.
    EXPECT_EQ(graph->PlaceLineLabel({e1, e2}, r), e1);
    auto* label = static_cast<LineLabel*>(e1->GetAttached()[0]);
    EXPECT_EQ(label->GetOffsetX(), 50);
    EXPECT_EQ(label->GetOffsetY(), 0);
    EXPECT_EQ(graph->PlaceLineLabel({}, r), nullptr);
}

TEST_F(RoutingTest, BendsFollowAMovedBoxOrFlagTheLayout) {
    Relationship* r = AddReference(a, b, "ref");
    RelationshipLineLayout* layout = r->FindLineLayout(nullptr, true);
    layout->GetNodes().Append(new LineLayoutNode(250, 10));
    layout->GetNodes().Append(new LineLayoutNode(250, 120));
    graph->AddVisibleRelationship(r);
    EdgeFigure* first = graph->GetEdges()[0];
    boxA->GetSide(SideRight).push_back(first);   // attachment point (100, 20)
    bool changed = false;
    // The bend at (250, 10) is not level with the attachment point (100, 20), so it is moved to y
    // = 20 and its x stays. The flag reports a layout that needs new routing and not a moved bend,
    // which is why it remains false here.
    graph->AlignRoutesAtNode(boxA, changed);
    EXPECT_FALSE(changed);
    NodeFigure* bend = first->GetTo();
    EXPECT_EQ(Point(bend->GetCenterX(), bend->GetCenterY()), Point(250, 20));
    // The list counts from 1, so this is the first bend, the one that moved. The stored layout has
    // to follow the figure, or the old position would return with the next build.
    auto* entry = static_cast<LineLayoutNode*>(layout->GetNodes().GetObject(1));
    EXPECT_EQ(entry->GetY(), 20);

    // A's right side is now at x = 360, while the bend is still at 250. No shift in y could give a
    // segment leaving to the right, so the bend is left where it is and the layout is flagged for
    // new routing.
    boxA->MoveTo(260, 0);   // the bend now lies behind the right side
    graph->AlignRoutesAtNode(boxA, changed);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(layout->IsRerouteFlagSet());
    EXPECT_EQ(bend->GetCenterX(), 250);
}

TEST_F(RoutingTest, RebuildRoutesAndSecondPassForSkewedLayouts) {
    Relationship* r = AddReference(a, b, "ref");
    RelationshipLineLayout* layout = r->FindLineLayout(nullptr, true);
    layout->GetNodes().Append(new LineLayoutNode(200, 20));
    // The bends differ in both x (200 and 230) and y (20 and 120), so the segment between them
    // would be slanted. Rebuild finds this after placing the stored bends and has to route the
    // line once more.
    layout->GetNodes().Append(new LineLayoutNode(230, 120));   // not axis-parallel
    graph->Rebuild();
    EXPECT_TRUE(layout->IsRerouteFlagSet());
    // Second pass: routed afresh from the sides of the boxes.
    for (EdgeFigure* e : graph->GetEdges()) {
        Point s = RelationshipGraph::EdgeStart(e), t = RelationshipGraph::EdgeEnd(e);
        EXPECT_TRUE(s.X() == t.X() || s.Y() == t.Y()) << s << " " << t;
    }
    // One label after two passes: the first pass must not leave its label figure behind.
    EXPECT_EQ(graph->GetLabelFigures().size(), 1u);
    EXPECT_EQ(window.lastExtent, graph->GetBounds());
}

TEST_F(RelationshipTest, RebuildArrangesAnUnplacedDiagram) {
    ModelClass* top = AddClass("Top");
    ModelClass* sub = AddClass("Sub");
    base->AddInheritance(top, sub, false, AccessPublic, "", 0);
    graph->Rebuild();
    ClassNode* t = graph->FindClassNode(top);
    ClassNode* s = graph->FindClassNode(sub);
    ASSERT_TRUE(t && s);
    // No class has been given a position, so the rebuild arranges them itself, stores the result
    // in the view records and does so without asking, unlike the arrangement started from the
    // menu.
    EXPECT_LT(t->GetRight(), s->GetLeft()) << "subclass right of its superclass";
    EXPECT_NE(top->FindViewRecord(nullptr)->GetX(), 0);
    EXPECT_TRUE(ScriptedResponder::Log().empty()) << "no question from a rebuild";
}

// ---- Join -----------------------------------------------------------------------------

TEST_F(RelationshipTest, JoinRefusals) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    base->AddInheritance(a, b, false, AccessPublic, "", 0);
    Relationship* isA = nullptr;
    // The loop keeps the last relationship in the list. It has to run before the references below
    // are added, while the inheritance is the sole entry; otherwise isA would point to one of
    // them.
    for (Relationship* r : base->GetRelationshipList().Items<Relationship>()) isA = r;
    ASSERT_NE(isA, nullptr);
    Relationship* ab1 = AddReference(a, b, "one");
    Relationship* ab2 = AddReference(a, b, "two");
    Relationship* self = AddReference(a, a, "self");
    EdgeFigure e0(graph, nullptr, nullptr, nullptr, isA);
    EdgeFigure e1(graph, nullptr, nullptr, nullptr, ab1);
    EdgeFigure e2(graph, nullptr, nullptr, nullptr, ab2);
    EdgeFigure s1(graph, nullptr, nullptr, nullptr, self);
    EdgeFigure s2(graph, nullptr, nullptr, nullptr, self);
    struct Case { EdgeFigure* x; EdgeFigure* y; uint32_t help; };
    // An inheritance cannot be joined with a reference (3105). Two references in the same
    // direction cannot become each other's inverse (3107), and neither can two segments of one
    // bent self-relationship, which are the same relationship met twice.
    const Case cases[] = {{&e0, &e1, 3105}, {&e1, &e2, 3107}, {&s1, &s2, 3107}};
    for (const Case& c : cases) {
        ScriptedResponder::ClearLog();
        // The answer has to be queued before the call, since the message box is raised inside
        // JoinRelationships.
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(graph->JoinRelationships(nullptr, c.x, c.y, base));
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        EXPECT_EQ(ScriptedResponder::Log()[0].helpId, c.help);
    }
    EXPECT_TRUE(base->ContainsRelationship(self)) << "a bent self-relationship stays listed";
    EXPECT_EQ(self->GetInverse(), nullptr);
}

TEST_F(RelationshipTest, JoinToOneWithToManyMakesTheToManyPrimary) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    Relationship* toOne = AddReference(a, b, "partner");
    toOne->GetSlot()->SetMaxCardinality("1");
    Relationship* toMany = AddReference(b, a, "items");
    toMany->GetSlot()->SetMaxCardinality("m");
    ASSERT_TRUE(toOne->GetSlot()->IsMaxCardinalityOne());
    EdgeFigure e1(graph, nullptr, nullptr, nullptr, toOne);
    EdgeFigure e2(graph, nullptr, nullptr, nullptr, toMany);
    // The order of the arguments does not decide the roles: toOne is passed first and still
    // becomes the inverse. The pair is afterwards listed in the base once, under toMany, and toOne
    // is reached through GetInverse.
    EXPECT_TRUE(graph->JoinRelationships(nullptr, &e1, &e2, base));
    EXPECT_EQ(toMany->GetPairCardinality(), 1);
    EXPECT_FALSE(toMany->IsInverse());
    EXPECT_TRUE(toOne->IsInverse());
    EXPECT_EQ(toMany->GetInverse(), toOne);
    EXPECT_FALSE(base->ContainsRelationship(toOne));
    EXPECT_TRUE(base->ContainsRelationship(toMany));
    EXPECT_EQ(toMany->GetSlot()->GetInverseSlot(), toOne->GetSlot());
}

// ---- Placement ---------------------------------------------------------------------------

TEST_F(RelationshipTest, ConnectedClassesGoOnRingsAroundTheClass) {
    graph->SetNodeSize(100, 20);
    ModelClass* c = AddClass("C");
    auto* view = new View(base);
    base->GetViewList().Append(view);
    view->AddClass(c, true);
    window.SetView(view, true);
    ModelClass* blocker = AddClass("Blocker");
    // The record has to exist before a position can be set in it, so the class joins the view
    // first.
    view->AddClass(blocker, true);
    SetClassViewPosition(blocker, view, Point(200, -40));   // takes the first place
    ModelClass* d = AddClass("D");
    ModelClass* e = AddClass("E");
    AddReference(c, d, "d1");
    AddReference(d, c, "d2");   // related twice: placed once
    AddReference(e, c, "e");
    AddReference(c, c, "self");
    graph->AddConnectedClasses(c);
    EXPECT_TRUE(view->ContainsClass(d));
    EXPECT_TRUE(view->ContainsClass(e));
    // Places are tried downwards in steps of the box height, 20. A place is tested from half a box
    // further up and left, so y = -20 is tested from -30 and still meets the blocker, which ends
    // at -20; y = 0 is tested from -10 and is free.
    EXPECT_EQ(GetClassViewPosition(d, view), Point(200, 0));    // (200,-40) and (200,-20) are taken
    EXPECT_EQ(GetClassViewPosition(e, view), Point(200, 40));   // one free place between
    EXPECT_EQ(GetClassViewPosition(blocker, view), Point(200, -40));
    // New classes are noted in the order of their relationships, without repeats and without the
    // class itself, although it has a relationship to itself.
    EXPECT_EQ(graph->GetClassesToSelect(), std::vector<ModelClass*>({d, e}));
}

TEST_F(RelationshipTest, ArrangeFromTheMenuAsksAndCancelKeepsPositions) {
    ModelClass* a = AddClass("A");
    Place(a, 77, 88);
    graph->SetNodeSize(100, 40);
    ScriptedResponder::PushButton(MessageResultCancel);
    graph->ArrangeLikeHierarchy(false);
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3109u);
    // The question comes before anything is changed, so a cancel has nothing to restore. With OK
    // the given position is overwritten by the arranged one.
    EXPECT_EQ(GetClassViewPosition(a, nullptr), Point(77, 88));
    ScriptedResponder::PushButton(MessageResultOk);
    graph->ArrangeLikeHierarchy(false);
    EXPECT_EQ(GetClassViewPosition(a, nullptr), Point(40, 40));   // row gap = node height
}

TEST_F(RelationshipTest, RemoveSelectedFromViewDropsOnlyThatRecord) {
    ModelClass* a = AddClass("A");
    auto* view = new View(base);
    base->GetViewList().Append(view);
    view->AddClass(a, true);
    Place(a, 5, 5);
    window.SetView(view, false);
    graph->Populate();
    graph->FindClassNode(a)->SetSelected(true);
    graph->RemoveSelectedFromView();
    EXPECT_FALSE(view->ContainsClass(a));
    // The record of the view goes while the one for the null view stays, so the class keeps its
    // place in the diagram without a view.
    EXPECT_EQ(a->FindViewRecord(view), nullptr);
    EXPECT_NE(a->FindViewRecord(nullptr), nullptr);
}

TEST_F(RelationshipTest, SelectionOperations) {
    graph->SetNodeSize(100, 40);
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    Place(a, 0, 0);
    Place(b, 300, 0);
    Relationship* r = AddReference(a, b, "r");
    graph->Populate();
    ClassNode* boxA = graph->FindClassNode(a);
    ClassNode* boxB = graph->FindClassNode(b);
    graph->SelectRelationship(r);
    // The line is selected first to show that SelectOnly clears selected lines as well as boxes.
    graph->SelectOnly(boxA);
    EXPECT_TRUE(boxA->IsSelected());
    EXPECT_FALSE(graph->GetEdges()[0]->IsSelected());
    // The rectangle ends 10 units past B's left edge at x = 300. A box has to lie inside
    // completely to be selected, which the next rectangle, reaching to 450, provides.
    graph->SelectInTrackRect(Rectangle(-5, -5, 310, 50));   // B (20 wide) only partly inside
    EXPECT_FALSE(boxB->IsSelected());
    graph->SelectInTrackRect(Rectangle(-5, -5, 450, 50));
    EXPECT_TRUE(boxB->IsSelected());
    std::vector<ModelClass*> classes;
    EXPECT_TRUE(graph->CollectSelectedClasses(classes));
    EXPECT_EQ(classes.size(), 2u);
    graph->DeselectAll();
    EXPECT_EQ(graph->CountSelected(FigureClass), 0);
    EXPECT_GT(window.invalidated, 0);
    // Line handles: only of selected lines.
    graph->ReassignSidesFrom(boxA);
    Point end = RelationshipGraph::EdgeEnd(graph->GetEdges()[0]);
    // Two units back along the line from its end at B's left side, a point that belongs to the
    // handle once the line is selected.
    Point inside(end.X() - 2, end.Y());
    EXPECT_EQ(graph->HitLineHandle(inside), nullptr);
    graph->SelectRelationship(r);
    EXPECT_EQ(graph->HitLineHandle(inside), graph->GetEdges()[0]);
}

TEST_F(RelationshipTest, IsPlaceFreeTestsHalfABoxUpperLeft) {
    graph->SetNodeSize(100, 20);
    ModelClass* a = AddClass("A");
    auto* view = new View(base);
    base->GetViewList().Append(view);
    view->AddClass(a, true);
    SetClassViewPosition(a, view, Point(0, 0));
    // The position was set for the view alone, so the same spot is free without a view and taken
    // within it.
    EXPECT_TRUE(graph->IsPlaceFree(nullptr, Point(0, 0)));
    EXPECT_FALSE(graph->IsPlaceFree(view, Point(0, 0)));
    // The test area starts half a box up and left: (140 - 50, 20 - 10) = (90, 10), inside A, which
    // ends at x = 100. From x = 150 it starts at 100, and touching the edge counts as free here.
    EXPECT_FALSE(graph->IsPlaceFree(view, Point(140, 20)));   // test area from (90, 10)
    EXPECT_TRUE(graph->IsPlaceFree(view, Point(150, 20)));
}

TEST_F(RelationshipTest, FreeLabelsOfTheViewGetAnchors) {
    auto* label = new GraphLabel(base, nullptr);
    label->SetPosition(Point(10, 10));
    label->SetSize(Size(80, 30));
    base->GetGraphLabelList().Append(label);
    auto* view = new View(base);
    base->GetViewList().Append(view);
    // This label belongs to a view that the window does not show, so just the first label may get
    // a figure.
    base->GetGraphLabelList().Append(new GraphLabel(base, view));
    graph->Rebuild();
    ASSERT_EQ(graph->GetLabelFigures().size(), 1u);
    EXPECT_EQ(graph->GetLabelFigures()[0]->GetObject(), label);
    EXPECT_EQ(graph->LabelFigureAt(Point(50, 20)), graph->GetLabelFigures()[0]);
}

TEST_F(RelationshipTest, ALabelEditedWhileItsViewWentTakesNothing) {
    // The dialog is modal, yet the views list stays usable: there the
    // label's view goes (a listed label with it) before OK.
    View* view = nullptr;
    // Captures the local variable by reference, so each later assignment to view decides what the
    // next Edit deletes. The variable dangles after the callback and must be set again before the
    // following Edit, or the same view would be deleted twice.
    GraphLabel::SetEditor([&view](GraphLabel& edited, Window*, OutputDevice*) {
        delete view;
        edited.SetText("new");
        return true;
    });
    auto newView = [this] {
        auto* made = new View(base);
        base->GetViewList().Append(made);
        return made;
    };
    view = newView();
    auto* listed = new GraphLabel(base, view);
    base->GetGraphLabelList().Append(listed);
    // The label is gone together with its view when Edit returns, so listed must not be touched
    // any more; the test looks at the list instead.
    EXPECT_FALSE(listed->Edit(nullptr, nullptr));
    EXPECT_EQ(base->GetGraphLabelList().Count(), 0);

    view = newView();
    GraphLabel made(base, view);   // being added: not listed yet
    // An unlisted label does not go with its view, so Edit has to notice the missing view by
    // itself and refuse the new text's acceptance.
    EXPECT_FALSE(made.Edit(nullptr, nullptr)) << "a label of a view that went is not added";

    // Deleting a null pointer does nothing, so this run shows the normal case: the text is taken
    // and Edit returns true.
    view = nullptr;
    GraphLabel free(base, nullptr);
    EXPECT_TRUE(free.Edit(nullptr, nullptr));
    EXPECT_STREQ(free.GetText().GetStr(), "new");
    // The editor is shared by all labels and refers to a local variable of this test, so it has to
    // be reset before that variable goes out of scope.
    GraphLabel::SetEditor(nullptr);
}

}  // namespace
}  // namespace testdiagrams
