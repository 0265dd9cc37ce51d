/*
 * Exercises the graph container and its parts without a window or an object base: nodes are
 * created bare, given rectangles by hand and joined by edges. The container tests check what
 * connecting, disconnecting and removing do to roots, levels, edges and labels, then hit lookups,
 * selection and column navigation. Two tests with fixed random seeds apply the same steps to the
 * real structure and to a plain vector and compare them after the steps. The last tests cover the
 * geometry of a single figure and its selection frame on a recording device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "diagrams/figure.h"
#include "platform/tools/recording_device.h"

namespace {

// A container whose nodes are made here and deleted with it.
struct Graph {
    GraphContainer g;
    // The container owns the node from here on, until a test takes it out with RemoveNode. A new
    // node has no parent and so starts as a root.
    NodeFigure* Add(uint32_t kind = FigureClass, Rectangle r = Rectangle(0, 0, 10, 10)) {
        auto* n = new NodeFigure(nullptr, nullptr, kind);
        n->SetRect(r);
        g.AddNode(n);
        return n;
    }
    bool IsRoot(NodeFigure* n) {
        for (NodeFigure* r : g.GetRoots()) {
            if (r == n) return true;
        }
        return false;
    }
};

TEST(GraphContainer, ConnectAndDisconnectKeepRootsAndLevels) {
    Graph t;
    NodeFigure* a = t.Add();
    NodeFigure* b = t.Add();
    NodeFigure* c = t.Add();
    ASSERT_TRUE(t.g.Connect(a, b));
    EXPECT_TRUE(t.IsRoot(a));
    EXPECT_FALSE(t.IsRoot(b));
    EXPECT_EQ(b->GetLevel(), 1);
    EXPECT_EQ(t.g.GetEdges().size(), 1u);
    ASSERT_TRUE(t.g.Disconnect(a, b));
    // The roots went from a, b, c to a, c and now to a, c, b: a node that loses its last parent
    // does not return to its old place.
    EXPECT_EQ(t.g.GetRoots().back(), b);   // back at the end of the roots
    EXPECT_EQ(b->GetLevel(), 0);
    EXPECT_TRUE(t.g.GetEdges().empty());
    // The edge is already gone, so a second call reports false; a null at either end is refused in
    // the same way.
    EXPECT_FALSE(t.g.Disconnect(a, b));
    EXPECT_FALSE(t.g.Connect(a, nullptr));
    EXPECT_FALSE(t.g.Disconnect(nullptr, c));
}

TEST(GraphContainer, LevelIsTheLongestChainAndFollowsDisconnects) {
    Graph t;
    NodeFigure* p0 = t.Add();
    NodeFigure* chain[3];
    NodeFigure* prev = p0;
    // n is a reference into the array, so the loop fills chain while linking it: p0 is at level 0
    // and the chain at 1, 2 and 3.
    for (auto& n : chain) {
        n = t.Add();
        t.g.Connect(prev, n);
        prev = n;
    }
    ASSERT_EQ(chain[2]->GetLevel(), 3);
    NodeFigure* x = t.Add();
    NodeFigure* below = t.Add();
    t.g.Connect(x, below);
    NodeFigure* root0 = t.Add();
    t.g.Connect(root0, x);         // x: level 1
    t.g.Connect(chain[2], x);      // parents at levels 0 and 3: level 4
    EXPECT_EQ(x->GetLevel(), 4);
    // A level is one more than the deepest parent's, and a change is carried on to the
    // descendants: below was not touched itself.
    EXPECT_EQ(below->GetLevel(), 5);
    // With the deep parent gone, root0 at level 0 decides again, so x falls from 4 to 1 and below
    // from 5 to 2.
    t.g.Disconnect(chain[2], x);
    EXPECT_EQ(x->GetLevel(), 1);
    EXPECT_EQ(below->GetLevel(), 2);
}

TEST(GraphContainer, RemoveNodeLeavesNoEdgeAndFreesChildren) {
    Graph t;
    NodeFigure* p = t.Add();
    NodeFigure* n = t.Add();
    NodeFigure* c1 = t.Add();
    NodeFigure* c2 = t.Add();
    NodeFigure* other = t.Add();
    t.g.Connect(p, n);
    t.g.Connect(n, c1);
    t.g.Connect(n, c2);
    t.g.Connect(other, c2);
    // RemoveNode takes the node and its edges out but does not delete it, so n can still be
    // compared below and the test must delete it at the end.
    EXPECT_TRUE(t.g.RemoveNode(n));
    for (EdgeFigure* e : t.g.GetEdges()) {
        EXPECT_NE(e->GetFrom(), n);
        EXPECT_NE(e->GetTo(), n);
    }
    EXPECT_TRUE(t.IsRoot(c1));
    EXPECT_FALSE(t.IsRoot(c2));   // still has another parent
    EXPECT_TRUE(p->GetChildren().empty());
    EXPECT_FALSE(t.g.RemoveNode(n));
    delete n;
}

TEST(GraphContainer, DeletingAnEdgeDeletesItsAttachedLabels) {
    Graph t;
    NodeFigure* a = t.Add();
    NodeFigure* b = t.Add();
    t.g.Connect(a, b);
    EdgeFigure* e = t.g.GetEdges().front();
    auto* label = new Figure(nullptr, nullptr, FigureClass);
    label->SetRect(Rectangle(100, 100, 120, 110));
    e->AttachFigure(label);
    // The label was never added to the container: attaching it to an edge is enough for the lookup
    // to find it.
    EXPECT_EQ(t.g.LabelFigureAt(Point(110, 105)), label);
    t.g.Disconnect(a, b);
    // label points to a deleted figure from here on, so the checks ask the container and do not
    // touch it.
    EXPECT_TRUE(t.g.GetLabelFigures().empty());
    EXPECT_EQ(t.g.LabelFigureAt(Point(110, 105)), nullptr);
}

// Random connections, disconnections and removals: the roots stand in the
// order they became roots, as when each change took them out at once.
TEST(GraphContainer, RootsFollowEveryChangeInTheOrderTheyCame) {
    Graph t;
    // roots is the expected list, kept by hand in step with the container.
    std::vector<NodeFigure*> nodes, roots;
    std::mt19937 random(5);
    for (int step = 0; step < 600; ++step) {
        // Of ten values, two add a node, four connect, three disconnect and one removes; with
        // fewer than two nodes a step always adds.
        const unsigned what = random() % 10;
        if (what < 2 || nodes.size() < 2) {
            nodes.push_back(t.Add());
            roots.push_back(nodes.back());
        } else if (what < 6) {
            // Earlier nodes are parents of later ones, once each: no cycle.
            size_t p = random() % nodes.size(), c = random() % nodes.size();
            if (p == c) continue;
            NodeFigure* parent = nodes[std::min(p, c)];
            NodeFigure* child = nodes[std::max(p, c)];
            // A pair that is already joined is skipped, which keeps every connection single.
            if (std::find(parent->GetChildren().begin(), parent->GetChildren().end(), child) !=
                parent->GetChildren().end())
                continue;
            t.g.Connect(parent, child);
            // Does nothing if the child already had a parent and so was no root.
            std::erase(roots, child);
        } else if (what < 9) {
            NodeFigure* child = nodes[random() % nodes.size()];
            if (child->GetParents().empty()) continue;
            NodeFigure* parent = child->GetParents()[random() % child->GetParents().size()];
            t.g.Disconnect(parent, child);
            if (child->GetParents().empty() && std::find(roots.begin(), roots.end(), child) == roots.end())
                roots.push_back(child);
        } else {
            const size_t i = random() % nodes.size();
            NodeFigure* gone = nodes[i];
            // Copied first, because RemoveNode changes the list of children that the loop below
            // needs.
            std::vector<NodeFigure*> children(gone->GetChildren().begin(), gone->GetChildren().end());
            t.g.RemoveNode(gone);
            // Children left without a parent become roots at the end, in child order; those with
            // another parent stay where they are.
            for (NodeFigure* c : children)
                if (c->GetParents().empty() && std::find(roots.begin(), roots.end(), c) == roots.end())
                    roots.push_back(c);
            std::erase(roots, gone);
            nodes.erase(nodes.begin() + long(i));
            delete gone;
        }
        // Compares the order too, not just which nodes are roots.
        ASSERT_EQ(t.g.GetRoots(), roots) << "step " << step;
    }
}

// A node's neighbours: the first one goes without moving the rest, any
// other as from a vector; the order stays that of a vector.
TEST(NeighbourList, BehavesAsAVector) {
    std::vector<NodeFigure*> nodes;
    // The nodes serve as mere pointers here and may stand in the list several times. No container
    // owns them, so the test deletes them at the end.
    for (int i = 0; i < 8; ++i) nodes.push_back(new NodeFigure(nullptr, nullptr, FigureBend));
    NeighbourList list;
    std::vector<NodeFigure*> ref;
    std::mt19937 random(3);
    for (int step = 0; step < 3000; ++step) {
        const unsigned what = random() % 8;
        // Half of the values append and three of eight erase one entry, so the list tends to grow.
        // Clearing also needs a step divisible by 97, as frequent clearing would keep the list
        // short.
        if (what < 4 || ref.empty()) {
            NodeFigure* n = nodes[random() % nodes.size()];
            list.push_back(n);
            ref.push_back(n);
        } else if (what < 6) {
            list.erase(list.begin());
            ref.erase(ref.begin());
        } else if (what < 7) {
            const size_t at = random() % ref.size();
            // erase returns the place of the entry that moved up, which has the same index as the
            // one erased.
            EXPECT_EQ(list.erase(list.begin() + at) - list.begin(), long(at)) << "step " << step;
            ref.erase(ref.begin() + long(at));
        } else if (step % 97 == 0) {
            list.clear();
            ref.clear();
        }
        ASSERT_EQ(std::vector<NodeFigure*>(list.begin(), list.end()), ref) << "step " << step;
        ASSERT_EQ(list.size(), ref.size());
        if (!ref.empty()) {
            EXPECT_EQ(list.front(), ref.front());
            EXPECT_EQ(list.back(), ref.back());
            EXPECT_EQ(*list.rbegin(), ref.back());
        }
    }
    for (NodeFigure* n : nodes) delete n;
}

TEST(GraphContainer, HitLookupsReturnTheFirstInListOrder) {
    Graph t;
    NodeFigure* a = t.Add(FigureClass, Rectangle(0, 0, 50, 50));
    NodeFigure* b = t.Add(FigureClass, Rectangle(40, 40, 90, 90));
    // The point lies in both rectangles; a wins because it was added first.
    EXPECT_EQ(t.g.NodeAt(Point(45, 45)), a);
    EXPECT_EQ(t.g.NodeAt(Point(60, 60)), b);
    EXPECT_EQ(t.g.NodeAt(Point(95, 95)), nullptr);
    t.g.Connect(a, b);
    // The edge gets its rectangle by hand, so the lookup is tested apart from the drawing of
    // lines.
    t.g.GetEdges().front()->SetRect(Rectangle(60, 20, 70, 30));
    EXPECT_EQ(t.g.EdgeAt(Point(65, 25)), t.g.GetEdges().front());
    EXPECT_EQ(t.g.EdgeAt(Point(75, 25)), nullptr);
}

TEST(GraphContainer, SelectionWalksNotifyOnlyOnChange) {
    Graph t;
    NodeFigure* a = t.Add();
    NodeFigure* b = t.Add(FigureInstance);
    NodeFigure* c = t.Add();
    NodeFigure* d = t.Add();
    t.g.Connect(a, b);
    t.g.Connect(a, c);
    t.g.Connect(b, d);
    t.g.Connect(c, d);   // d reached on two paths
    std::vector<NodeFigure*> told;
    NodeNotify notify = [&](NodeFigure* n) { told.push_back(n); };

    EXPECT_TRUE(t.g.SelectNode(b, true, notify));
    // The second call changes nothing but still returns true: the result says that there was a
    // node, not that its state changed, and told stays at one entry.
    EXPECT_TRUE(t.g.SelectNode(b, true, notify));
    EXPECT_EQ(told, std::vector<NodeFigure*>({b}));
    told.clear();
    // b is passed over in silence, yet the walk goes on below it to d. d is then met again through
    // c but is told once.
    t.g.ToggleSubtree(a, notify);   // a unselected -> all selected; b already was
    EXPECT_EQ(told, std::vector<NodeFigure*>({a, d, c}));   // depth first: a, b, d, c
    // The argument is a mask of figure kinds: all four nodes match the full mask, three are
    // classes and b is the instance.
    EXPECT_EQ(t.g.CountSelected(0xFFFFFFFFu), 4);
    EXPECT_EQ(t.g.CountSelected(FigureClass), 3);
    EXPECT_EQ(t.g.CountSelected(FigureInstance), 1);
    told.clear();
    // Two toggles are two changes, so c is told twice and ends up selected; that is why clearing
    // the selection afterwards tells all four.
    t.g.ToggleNode(c, notify);
    t.g.ToggleNode(c, notify);
    EXPECT_EQ(told.size(), 2u);
    told.clear();
    t.g.SelectAll(false, notify);
    EXPECT_EQ(told.size(), 4u);
    EXPECT_FALSE(t.g.SelectNode(nullptr, true, notify));
    EXPECT_FALSE(t.g.IsSelected(nullptr));
}

TEST(GraphContainer, ColumnNavigation) {
    Graph t;
    // Roots stand in the column at x 0 and children at x 50; the tops alone decide what is above
    // or below.
    NodeFigure* r1 = t.Add(FigureClass, Rectangle(0, 0, 10, 10));
    NodeFigure* r2 = t.Add(FigureClass, Rectangle(0, 40, 10, 50));
    NodeFigure* c1 = t.Add(FigureClass, Rectangle(50, -10, 60, 0));
    NodeFigure* c2 = t.Add(FigureClass, Rectangle(50, 30, 60, 40));
    NodeFigure* c3 = t.Add(FigureClass, Rectangle(50, 60, 60, 70));
    t.g.Connect(r1, c1);
    t.g.Connect(r1, c2);
    t.g.Connect(r2, c3);
    struct Case { const char* what; NodeFigure* got; NodeFigure* want; };
    Case cases[] = {
        {"below a root", t.g.NodeBelow(r1), r2},
        {"below the last root", t.g.NodeBelow(r2), r2},
        {"above a root", t.g.NodeAbove(r2), r1},
        {"above a child", t.g.NodeAbove(c2), c1},
        {"topmost child skips negative tops", t.g.TopmostChild(r1), c2},
        {"topmost child of a leaf", t.g.TopmostChild(c3), c3},
        {"topmost parent of a root", t.g.TopmostParent(r1), r1},
        {"topmost parent", t.g.TopmostParent(c3), r2},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    // c2's group is the children of r1: c1 (top -10) and c2.
    EXPECT_EQ(t.g.NodeBelow(c2), c2) << "no lower sibling in c2's group";
    // The group of c2 is the children of all its parents, so the new parent r2 brings in c3, whose
    // top 60 is below 30.
    t.g.Connect(r2, c2);   // now c3 is a sibling through r2
    EXPECT_EQ(t.g.NodeBelow(c2), c3);
    c1->SetRect(Rectangle(50, -20, 60, -10));
    // Now the tops are -20 and -5, so no child qualifies and the result is null, unlike a leaf,
    // which returns itself.
    c2->MoveTo(50, -5);
    EXPECT_EQ(t.g.TopmostChild(r1), nullptr) << "every child's top negative";
}

TEST(Figure, RectangleOperations) {
    Figure f(nullptr, nullptr, FigureClass);
    EXPECT_EQ(f.GetRect(), Rectangle(0, 0, 0, 0));
    f.SetRect(Rectangle(10, 20, 40, 30));
    EXPECT_EQ(f.GetWidth(), 30);
    EXPECT_EQ(f.GetHeight(), 10);
    EXPECT_EQ(f.GetCenterX(), 25);
    // Moves the top left corner and keeps the size of 30 by 10, giving right 25 and bottom 17.
    f.MoveTo(-5, 7);
    EXPECT_EQ(f.GetRect(), Rectangle(-5, 7, 25, 17));
    // Swaps x and y of both corners, so width and height change places as well.
    f.Transpose();
    EXPECT_EQ(f.GetRect(), Rectangle(7, -5, 17, 25));
    // 7 + 40000 is 40007, beyond the largest 16-bit value 32767, where the left edge stops.
    f.Offset(40000, 0);   // clamps, never wraps
    EXPECT_EQ(f.GetLeft(), 32767);
    EXPECT_TRUE(f.Contains(Point(32767, 0)));
}

TEST(Figure, SelectionFrameIsOnePixelOutsideInPixels) {
    RecordingDevice device;
    // 72 points are an inch, 96 pixels at full scale and 48 at half, so 72 to 144 points become 48
    // to 96 pixels. One pixel outside that is 47 to 97.
    device.ChangeMapMode(MapMode(MAP_POINT, Point(0, 0), Fraction(1, 2), Fraction(1, 2)));
    Figure f(nullptr, nullptr, FigureClass);
    f.SetRect(Rectangle(72, 72, 144, 144));   // 1-2 inches at half scale: 48..96 pixels
    f.PaintSelection(&device, true);
    ASSERT_EQ(device.GetPixelCalls().size(), 1u);
    // A reference into the recorded calls, so it must not be used after ClearCalls.
    const PixelCall& call = device.GetPixelCalls()[0];
    EXPECT_EQ(call.rect, Rectangle(47, 47, 97, 97));
    EXPECT_EQ(call.state.pen.GetColor(), Color(COL_BLACK));
    EXPECT_TRUE(call.state.brush.IsEmpty());
    EXPECT_EQ(device.GetMapMode().GetMapUnit(), MAP_POINT);   // restored
    device.ClearCalls();
    // Deselecting paints too: the pen takes the face colour instead of black.
    f.PaintSelection(&device, false);
    EXPECT_EQ(device.GetPixelCalls()[0].state.pen.GetColor(), Color(COL_3DFACE));
}

}  // namespace
