/*
 * Checks an editable copy of one relationship line against hand-computed coordinates. The fixture
 * puts two boxes in a graph, and most tests first have it build a line with two bends; a Route is
 * then constructed from one of the graph's edges, which becomes the segment being edited. Tests
 * drag that segment or a label and read back ends, bends and label links, so box rectangles are
 * changed before the Route is made. The last test draws the route and converts it to its stored
 * form.
 */
#include <gtest/gtest.h>

#include "diagrams/route.h"
#include "tests/diagrams/diagram_fixture.h"

namespace testdiagrams {
namespace {

// Lists bend positions in route order without the two ends, so one vector comparison checks count,
// order and place together.
std::vector<Point> Centres(const Route& route) {
    std::vector<Point> out;
    for (BendNode* b : route.GetBends()) out.push_back(Point(b->GetCenterX(), b->GetCenterY()));
    return out;
}

// Box A (0,0)-(100,40) and box B (300,200)-(400,240), grid unit 10.
class RouteTest : public RelationshipTest {
protected:
    RouteTest() {
        a = AddClass("A");
        b = AddClass("B");
        Place(a, 0, 0);
        Place(b, 300, 200);
        r = AddReference(a, b, "ref");
    }
    // The line A right -> (200,20) -> (200,220) -> B left, as a rebuild makes it;
    // its name sits on the longest, middle segment.
    void BuildBentLine() {
        graph->SetNodeSize(100, 40);
        graph->AddClassNodeStep(a);
        graph->AddClassNodeStep(b);
        boxA = graph->FindClassNode(a);
        boxB = graph->FindClassNode(b);
        EdgeFigure* e = graph->ConnectFromSide(boxA, boxB, r, SideRight);
        // The edge is entered at B's left side by hand before routing; RouteDirectLine then leaves
        // three edges in line order, so index 1 is the vertical middle one.
        boxB->GetSide(SideLeft).push_back(e);
        graph->RouteDirectLine(boxA, boxB, e);
        // ASSERT_EQ needs a function returning void, and a failure here leaves only this helper,
        // not the calling test.
        ASSERT_EQ(graph->GetEdges().size(), 3u);
    }
    ModelClass* a;
    ModelClass* b;
    Relationship* r;
    // Both box pointers stay null until BuildBentLine runs; a test that skips it must look the
    // boxes up in the graph.
    ClassNode* boxA = nullptr;
    ClassNode* boxB = nullptr;
};

TEST_F(RouteTest, CopyOfABentLine) {
    BuildBentLine();
    EdgeFigure* middle = graph->GetEdges()[1];
    Route route(graph, middle);
    EXPECT_EQ(route.GetStart(), Point(100, 20));
    EXPECT_EQ(route.GetEnd(), Point(300, 220));
    EXPECT_EQ(Centres(route), std::vector<Point>({Point(200, 20), Point(200, 220)}));
    ASSERT_NE(route.GetSegment(), nullptr);
    EXPECT_EQ(route.GetSegment()->GetFrom(), route.GetBends()[0]);
    EXPECT_EQ(route.GetSegment()->GetTo(), route.GetBends()[1]);
    EXPECT_TRUE(route.IsVertical());
    EXPECT_EQ(route.GetStartNode(), boxA);
    EXPECT_EQ(route.GetEndNode(), boxB);
    ASSERT_EQ(route.GetLabelLinks().size(), 1u);
    EXPECT_EQ(route.GetLabelLinks()[0].fromBend, route.GetBends()[0]);
    EXPECT_EQ(route.GetLabelLinks()[0].toBend, route.GetBends()[1]);
}

TEST_F(RouteTest, CopyOfAStraightLine) {
    graph->SetNodeSize(100, 40);
    graph->AddClassNodeStep(a);
    graph->AddClassNodeStep(b);
    EdgeFigure* e = graph->ConnectFromSide(graph->FindClassNode(a), graph->FindClassNode(b), r, SideRight);
    graph->FindClassNode(b)->GetSide(SideLeft).push_back(e);
    Route route(graph, e);
    // Even an unbent line yields one entry in GetBends, so a non-empty list does not prove that
    // the line turns. Its place is the middle of B's left side: y = (200 + 240) / 2 = 220.
    ASSERT_EQ(route.GetBends().size(), 1u);
    EXPECT_EQ(Centres(route)[0], Point(300, 220)) << "the one copy sits on the end box";
    EXPECT_EQ(route.GetSegment()->GetTo(), graph->FindClassNode(b));
    Route empty(graph, nullptr);
    EXPECT_EQ(empty.GetSegment(), nullptr);
}

TEST_F(RouteTest, DraggingTheMiddleSegmentMovesItsBends) {
    BuildBentLine();
    Route route(graph, graph->GetEdges()[1]);
    // A vertical segment takes only the x of the target: both bends go from x 200 to 250, while y
    // 70 is ignored and they keep 20 and 220.
    route.MoveSegmentTo(Point(250, 70));
    EXPECT_EQ(Centres(route), std::vector<Point>({Point(250, 20), Point(250, 220)}));
}

TEST_F(RouteTest, DraggedAcrossTheStartBoxEdgeSnapsAndDropsBends) {
    BuildBentLine();
    boxA->SetRect(Rectangle(150, -20, 250, 60));   // the start box now reaches over the segment's start
    Route route(graph, graph->GetEdges()[1]);
    // The segment runs from y 20 to 220 at x 200, and the box covers y -20 to 60. The bend at y 20
    // lies inside it and goes, so the route now starts at y 60.
    route.MoveSegmentTo(Point(200, 100));   // x inside the box: its bottom edge cuts the segment
    EXPECT_EQ(route.GetSegment()->GetFrom(), boxA);
    EXPECT_EQ(route.GetStart(), Point(200, 60));
    EXPECT_EQ(Centres(route), std::vector<Point>({Point(200, 220)}));
    EXPECT_TRUE(route.GetLabelLinks().empty()) << "the label's segment began at a removed bend";
}

TEST_F(RouteTest, FirstSegmentDraggedOffItsBoxGetsANewBend) {
    BuildBentLine();
    EdgeFigure* first = graph->GetEdges()[0];   // horizontal, from A's right side
    Route route(graph, first);
    ASSERT_FALSE(route.IsVertical());
    // A horizontal segment takes only the y. At -30 it misses A, which spans 0 to 40, so the route
    // becomes (50,0), (50,-30), (200,-30), (200,220) and on to B: three bends instead of two.
    route.MoveSegmentTo(Point(150, -30));   // above A
    ASSERT_EQ(route.GetBends().size(), 3u);
    // Leaves A's top side at its middle, turns at the mouse height.
    EXPECT_EQ(route.GetStart(), Point(50, 0));
    EXPECT_EQ(Centres(route)[0], Point(50, -30));
    EXPECT_EQ(Centres(route)[1], Point(200, -30));
}

TEST_F(RouteTest, LabelLinksNeverKeepARemovedBend) {
    BuildBentLine();
    // A label on the middle segment; the end box is moved under the segment so
    // that dragging cuts the bends behind it.
    boxB->SetRect(Rectangle(150, 80, 250, 300));
    Route route(graph, graph->GetEdges()[1]);
    route.MoveSegmentTo(Point(200, 60));   // the box's top edge cuts the segment's end
    EXPECT_EQ(route.GetSegment()->GetTo(), boxB);
    for (const RouteLabelLink& link : route.GetLabelLinks()) {
        for (BendNode* bend : {link.fromBend, link.toBend}) {
            // A null bend is valid in a link and stands for the route's own start or end.
            if (!bend) continue;
            EXPECT_NE(std::find(route.GetBends().begin(), route.GetBends().end(), bend), route.GetBends().end());
        }
    }
    // Losing the bend at the segment's end keeps the link, unlike losing the one at its start,
    // which drops it.
    ASSERT_EQ(route.GetLabelLinks().size(), 1u);
    EXPECT_EQ(route.GetLabelLinks()[0].toBend, nullptr) << "re-pointed to the route end";
}

TEST_F(RouteTest, LabelMovesToTheNearestLongEnoughSegment) {
    BuildBentLine();
    Route route(graph, graph->GetEdges()[1]);
    LineLabel* label = route.GetLabelLinks()[0].label;
    label->SetRect(Rectangle(190, 60, 210, 80));   // centre (200, 70)
    route.MoveLabel(label, -100, -45);             // to (100, 25): next to the first segment
    EXPECT_EQ(route.GetLabelLinks()[0].fromBend, nullptr);
    EXPECT_EQ(route.GetLabelLinks()[0].toBend, route.GetBends()[0]);
    // The offset counts from the nearest point of the segment, here (100, 20), not from its middle
    // at x 150.
    EXPECT_EQ(label->GetOffsetX(), 0);
    EXPECT_EQ(label->GetOffsetY(), 5);
    // This delta again starts from the rectangle's centre (200, 70), not from the previous target:
    // 200 + 110 = 310 and 70 + 95 = 165.
    route.MoveLabel(label, 110, 95);   // to (310, 165): beyond the end, last segment
    EXPECT_EQ(route.GetLabelLinks()[0].fromBend, route.GetBends()[1]);
    EXPECT_EQ(route.GetLabelLinks()[0].toBend, nullptr);
}

TEST_F(RouteTest, RubberBandIsDrawnWithExclusiveOr) {
    BuildBentLine();
    Route route(graph, graph->GetEdges()[1]);
    RecordingDevice& d = window.canvas;
    d.ClearCalls();
    route.DrawRubberBand(d);
    route.DrawRubberBand(d);
    const auto& calls = d.GetCalls();
    // Each band draws three lines, start to bend, bend to bend and bend to end, so call i of the
    // first pairs with i + 3 of the second.
    ASSERT_EQ(calls.size(), 6u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].rasterOp, ROP_XOR);
        EXPECT_EQ(calls[i].point, calls[i + 3].point);   // the second band erases the first
        EXPECT_EQ(calls[i].point2, calls[i + 3].point2);
    }
    // Drawing must put the raster operation back, or later output on the device would be inverted
    // too.
    EXPECT_EQ(d.GetRasterOp(), ROP_OVERPAINT);
    LineRoute stored = route.ToLineRoute();
    // Only the bends are stored as elements; the ends on the boxes are left out.
    EXPECT_EQ(stored.elements, std::vector<Point>({Point(200, 20), Point(200, 220)}));
    ASSERT_EQ(stored.points.size(), 1u);
    EXPECT_EQ(stored.points[0].element, 1);
}

}  // namespace
}  // namespace testdiagrams
