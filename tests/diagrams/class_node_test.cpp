/*
 * Checks the geometry and line bookkeeping of a class box without a window or object base. The
 * tests fill a box's side lists by hand with line figures, then ask for connection points, handles
 * and hits, which follow from a line's side and its position in that side's list. Sides are walked
 * clockwise, so left and bottom run against the coordinates; the ordering test relies on the same
 * direction. The last test covers the point-to-segment distance on its own.
 */
#include <gtest/gtest.h>

#include "diagrams/relationship_graph.h"

namespace {

struct Box {
    ClassNode node{nullptr, nullptr, FigureClass};
    explicit Box(Rectangle r) { node.SetRect(r); }
};

// The point for an index lies at (index + 1) / (count + 1) of the side, rounded down: index 1 of 2
// on a top of 100 is 200 / 3 = 66.
TEST(ClassNode, SlotPointsSpreadEvenly) {
    Box b(Rectangle(0, 0, 100, 40));
    struct Case { int32_t side, index, count; Point want; };
    const Case cases[] = {
        {SideRight, 0, 3, Point(100, 10)}, {SideRight, 1, 3, Point(100, 20)}, {SideRight, 2, 3, Point(100, 30)},
        {SideTop, 0, 2, Point(33, 0)},     {SideTop, 1, 2, Point(66, 0)},     {SideTop, 0, 1, Point(50, 0)},
        {SideLeft, 0, 3, Point(0, 30)},   // the first on the left is the lowest
        {SideBottom, 0, 3, Point(75, 40)},   // the first at the bottom the rightmost
        {SideTop, -1, 0, Point(0, 0)},       // not listed: the top-left corner
    };
    for (const Case& c : cases) {
        Point p(-1, -1);
        b.node.GetSlotPoint(p, c.index, c.count, c.side);
        EXPECT_EQ(p, c.want) << "side " << c.side << " index " << c.index << " of " << c.count;
    }
    Point untouched(7, 7);
    // Sides run from 0 to 3; side 4 leaves the point as it was passed in.
    b.node.GetSlotPoint(untouched, 0, 1, 4);
    EXPECT_EQ(untouched, Point(7, 7));
    Box thin(Rectangle(10, 0, 10, 40));   // width 0
    Point p;
    thin.node.GetSlotPoint(p, 1, 3, SideTop);
    EXPECT_EQ(p, Point(10, 0));
}

TEST(ClassNode, SidesHandlesAndHits) {
    Box a(Rectangle(0, 0, 100, 40));
    Box far(Rectangle(300, 0, 400, 40));
    EdgeFigure e1(nullptr, &a.node, &far.node, nullptr, nullptr);
    EdgeFigure e2(nullptr, &a.node, &far.node, nullptr, nullptr);
    EdgeFigure loose(nullptr, &a.node, &far.node, nullptr, nullptr);
    a.node.GetSide(SideRight) = {&e1, &e2};
    EXPECT_EQ(a.node.GetSideOf(&e2), SideRight);
    // An unlisted line is reported on the top side, and its connection point is then the top-left
    // corner, as for index -1 of 0 in the slot point cases.
    EXPECT_EQ(a.node.GetSideOf(&loose), SideTop);
    Point p;
    EXPECT_EQ(a.node.GetConnectionPoint(p, &loose), Point(0, 0));
    EXPECT_EQ(a.node.GetConnectionPoint(p, &e2), Point(100, 26));

    Rectangle r;
    // GetHandleRect reaches the full size to both sides of the point (13 - 8 to 13 + 8), the
    // handle of a connection only half of it (13 - 4 to 13 + 4).
    a.node.GetHandleRect(SideRight, r, Point(100, 13), 8);
    EXPECT_EQ(r, Rectangle(100, 5, 108, 21));
    a.node.GetConnectionHandleRect(r, &e1, SideRight, 8);
    EXPECT_EQ(r, Rectangle(100, 9, 108, 17));

    int32_t end = -1;
    EXPECT_EQ(a.node.HitConnectionHandle(8, Point(104, 13), end, r), nullptr) << "unselected line";
    e1.SetSelected(true);
    EXPECT_EQ(a.node.HitConnectionHandle(8, Point(104, 13), end, r), &e1);
    EXPECT_EQ(end, 0);

    // A line from a box to itself: the top handle is its end.
    EdgeFigure self(nullptr, &a.node, &a.node, nullptr, nullptr);
    self.SetSelected(true);
    // The old lines have to go from the right side, since they would share its height with self.
    // Alone, self connects at 40 / 2 = 20.
    a.node.GetSide(SideRight).clear();
    a.node.GetSide(SideTop) = {&self};
    a.node.GetSide(SideRight) = {&self};
    EXPECT_EQ(a.node.HitConnectionHandle(8, Point(50, -3), end, r), &self);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(a.node.HitConnectionHandle(8, Point(104, 20), end, r), &self);
    EXPECT_EQ(end, 0);
}

// Removal starts from the box it is called on: if that box does not list the line, the other box's
// list is left alone too.
TEST(ClassNode, RemoveConnectionOnlyWhereListed) {
    Box a(Rectangle(0, 0, 100, 40));
    Box b(Rectangle(300, 0, 400, 40));
    EdgeFigure e(nullptr, &a.node, &b.node, nullptr, nullptr);
    b.node.GetSide(SideLeft) = {&e};
    a.node.RemoveConnection(&e, &b.node);   // a does not list it
    EXPECT_EQ(b.node.GetSide(SideLeft).size(), 1u);
    a.node.GetSide(SideRight) = {&e};
    a.node.RemoveConnection(&e, &b.node);
    EXPECT_TRUE(a.node.GetSide(SideRight).empty());
    EXPECT_TRUE(b.node.GetSide(SideLeft).empty());
}

TEST(ClassNode, ConnectionOrder) {
    Box n(Rectangle(100, 100, 200, 140));
    Box high(Rectangle(300, 0, 340, 20));
    Box low(Rectangle(300, 300, 340, 320));
    // Right side: the higher far box first.
    EXPECT_EQ(RelationshipGraph::CompareConnections(&n.node, &high.node, &low.node, true, SideRight), -1);
    EXPECT_EQ(RelationshipGraph::CompareConnections(&n.node, &low.node, &high.node, true, SideRight), 1);
    // Left side: the lower far box first (the side is walked upwards).
    EXPECT_EQ(RelationshipGraph::CompareConnections(&n.node, &low.node, &high.node, true, SideLeft), -1);
    // The box itself (a loop) goes first when leaving, last when entering.
    EXPECT_EQ(RelationshipGraph::CompareConnections(&n.node, &n.node, &low.node, true, SideTop), -1);
    EXPECT_EQ(RelationshipGraph::CompareConnections(&n.node, &n.node, &low.node, false, SideTop), 1);
    EXPECT_EQ(RelationshipGraph::CompareConnections(&n.node, &high.node, &low.node, true, 7), 0);
    // Same far box: before the listed one when leaving, after it when entering.
    EdgeFigure listed(nullptr, &n.node, &high.node, nullptr, nullptr);
    EdgeFigure leaving(nullptr, &n.node, &high.node, nullptr, nullptr);
    EdgeFigure entering(nullptr, &high.node, &n.node, nullptr, nullptr);
    EXPECT_EQ(RelationshipGraph::CompareConnectionEdges(&leaving, &listed, &n.node, SideRight, true), -1);
    EXPECT_EQ(RelationshipGraph::CompareConnectionEdges(&entering, &listed, &n.node, SideRight, false), 1);
}

// Squared distance from c to the segment a b. Beyond an end, that end counts: 13, 4 is 3 and 4
// away from 10, 0, so 9 + 16 = 25. A segment of no length gives the fixed 32767, not the squared
// distance 18.
TEST(SquaredSegmentDistance, Cases) {
    struct Case { Point a, b, c; int32_t want; };
    const Case cases[] = {
        {Point(0, 0), Point(10, 0), Point(5, 3), 9},
        {Point(0, 0), Point(10, 0), Point(13, 4), 25},
        {Point(10, 0), Point(0, 0), Point(-3, 4), 25},
        {Point(0, 0), Point(0, 10), Point(4, 5), 16},
        {Point(3, 3), Point(3, 3), Point(0, 0), 32767},
        // Far-apart 16-bit points: no overflow, the value clamps.
        {Point(-32767, 0), Point(-32760, 0), Point(32767, 32767), INT32_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(SquaredSegmentDistance(c.a, c.b, c.c), c.want) << c.c;
}

}  // namespace
