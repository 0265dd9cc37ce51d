#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "diagrams/hierarchy_layout.h"

namespace {

NodeFigure* AddBox(HierarchyLayout& layout, long w, long h) {
    auto* n = new NodeFigure(nullptr, nullptr, FigureClass);
    n->SetRect(Rectangle(0, 0, w, h));
    layout.AddNode(n);
    return n;
}

// No two placed node rectangles share a point.
void ExpectNoOverlap(HierarchyLayout& layout) {
    const auto& nodes = layout.GetNodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (size_t j = i + 1; j < nodes.size(); ++j) {
            EXPECT_FALSE(nodes[i]->GetRect().IsOver(nodes[j]->GetRect()))
                << nodes[i]->GetRect() << " and " << nodes[j]->GetRect();
        }
    }
}

TEST(HierarchyLayout, SingleRootAndBounds) {
    HierarchyLayout layout;
    NodeFigure* a = AddBox(layout, 80, 24);
    layout.Arrange();
    EXPECT_EQ(a->GetRect(), Rectangle(20, 20, 100, 44));
    // r has size (w + 1, h + 1); bounds grow by the row gap on every side.
    EXPECT_EQ(layout.GetBounds(), Rectangle(0, 0, 20 + 80 + 20, 20 + 24 + 20));
}

TEST(HierarchyLayout, TwoRootsStandFiveApart) {
    HierarchyLayout layout;
    NodeFigure* a = AddBox(layout, 80, 24);
    NodeFigure* b = AddBox(layout, 60, 30);
    layout.Arrange();
    EXPECT_EQ(a->GetTop(), 20);
    EXPECT_EQ(b->GetLeft(), 20);
    EXPECT_EQ(b->GetTop(), 20 + 25 + 5);
}

TEST(HierarchyLayout, ParentCentredOnThreeChildren) {
    HierarchyLayout layout;
    NodeFigure* root = AddBox(layout, 80, 24);
    NodeFigure* c[3];
    for (auto& n : c) {
        n = AddBox(layout, 60, 24);
        layout.Connect(root, n);
    }
    layout.Arrange();
    for (NodeFigure* n : c) EXPECT_EQ(n->GetLeft(), 20 + 81 + 50);
    EXPECT_EQ(c[0]->GetTop(), 20);
    EXPECT_EQ(c[1]->GetTop(), 20 + 25 + 5);
    EXPECT_EQ(c[2]->GetTop(), 20 + 2 * 30);
    // Centred between the first child's top and the last child's bottom (+1 each).
    long lowest = c[0]->GetTop(), highest = c[2]->GetTop() + 25;
    EXPECT_EQ(root->GetTop(), (lowest + highest - 25) / 2);
    ExpectNoOverlap(layout);
    // Edge handles: squares of max(50 / 8, 9) between the two boxes.
    EdgeFigure* e = layout.GetEdges().front();
    EXPECT_EQ(e->GetWidth(), 9);
    EXPECT_EQ(e->GetLeft(), (root->GetRight() + c[0]->GetLeft()) / 2 - 4);
}

TEST(HierarchyLayout, DeepestParentPlacesAClass) {
    HierarchyLayout layout;
    NodeFigure* a = AddBox(layout, 40, 20);
    NodeFigure* b = AddBox(layout, 40, 20);
    NodeFigure* c = AddBox(layout, 40, 20);
    layout.Connect(a, b);
    layout.Connect(a, c);
    layout.Connect(b, c);   // c: superclasses at levels 0 and 1
    layout.Arrange();
    EXPECT_EQ(c->GetLevel(), 2);
    EXPECT_EQ(c->GetLeft(), b->GetRight() + 1 + 50);
    ExpectNoOverlap(layout);
}

TEST(HierarchyLayout, NodeReachedFromAColumnFurtherRightMoves) {
    HierarchyLayout layout;
    NodeFigure* r1 = AddBox(layout, 40, 20);
    NodeFigure* r2 = AddBox(layout, 40, 20);
    NodeFigure* mid = AddBox(layout, 40, 20);
    NodeFigure* shared = AddBox(layout, 40, 20);
    layout.Connect(r1, mid);
    layout.Connect(mid, shared);
    layout.Connect(r2, shared);   // level 2 through mid
    layout.Arrange();
    EXPECT_EQ(shared->GetLeft(), mid->GetRight() + 1 + 50);
    EXPECT_EQ(shared->GetPlaced(), 1);
}

TEST(HierarchyLayout, VerticalArrangementIsTheTransposedPicture) {
    HierarchyLayout layout;
    NodeFigure* root = AddBox(layout, 80, 24);
    NodeFigure* a = AddBox(layout, 60, 24);
    NodeFigure* b = AddBox(layout, 60, 24);
    layout.Connect(root, a);
    layout.Connect(root, b);
    layout.ArrangeVertical();
    EXPECT_EQ(root->GetTop(), 20);
    EXPECT_EQ(root->GetWidth(), 80);
    EXPECT_EQ(a->GetTop(), root->GetBottom() + 1 + 50);
    EXPECT_EQ(a->GetTop(), b->GetTop());
    EXPECT_LT(a->GetRight(), b->GetLeft());
    EXPECT_EQ(layout.GetBounds().Top(), 0);
    ExpectNoOverlap(layout);
}

// A generated single-inheritance hierarchy: boxes never overlap, children
// stand right of their parents, everything lies inside the bounds.
TEST(HierarchyLayout, GeneratedHierarchyHasNoOverlaps) {
    HierarchyLayout layout;
    std::vector<NodeFigure*> nodes;
    for (int i = 0; i < 200; ++i) {
        NodeFigure* n = AddBox(layout, 40 + (i * 7) % 60, 20 + (i * 3) % 15);
        if (i > 0) layout.Connect(nodes[(i - 1) / 3], n);
        nodes.push_back(n);
    }
    layout.Arrange();
    ExpectNoOverlap(layout);
    for (EdgeFigure* e : layout.GetEdges()) EXPECT_LT(e->GetFrom()->GetRight(), e->GetTo()->GetLeft());
    for (NodeFigure* n : nodes) EXPECT_TRUE(layout.GetBounds().IsInside(n->GetRect()));
}

// Generated hierarchies with multiple inheritance, each class one node under
// all of its superclasses (the "each class once" display): a node placed under
// one parent and reached again from another, and subtrees slid down beside
// them, never come to lie on another box.
TEST(HierarchyLayout, MultipleInheritanceLeavesNoBoxOnAnother) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        HierarchyLayout layout;
        std::vector<NodeFigure*> nodes;
        unsigned r = seed;
        auto next = [&r](unsigned n) {
            r = r * 1103515245u + 12345u;
            return (r >> 16) % n;
        };
        for (int i = 0; i < 60; ++i) {
            NodeFigure* n = AddBox(layout, 30 + long(next(90)), 15 + long(next(60)));
            // One to three superclasses among the earlier classes; some roots.
            if (i > 0 && next(5) != 0) {
                const unsigned supers = 1 + next(3);
                for (unsigned k = 0; k < supers; ++k) {
                    NodeFigure* super = nodes[next(unsigned(nodes.size()))];
                    if (std::find(n->GetParents().begin(), n->GetParents().end(), super) == n->GetParents().end())
                        layout.Connect(super, n);
                }
            }
            nodes.push_back(n);
        }
        layout.Arrange();
        ExpectNoOverlap(layout);
        for (NodeFigure* n : nodes) EXPECT_TRUE(layout.GetBounds().IsInside(n->GetRect()));
    }
}

TEST(OccupiedArea, OverlapsSharesAPoint) {
    OccupiedArea area;
    EXPECT_FALSE(area.Overlaps(Rectangle(0, 0, 5, 5)));
    EXPECT_EQ(area.GetBounds(), Rectangle(0, 0, 0, 0));
    area.Add(Rectangle(10, 10, 20, 20));
    area.Add(Rectangle(40, 10, 50, 20));
    EXPECT_EQ(area.GetBounds(), Rectangle(10, 10, 50, 20));
    EXPECT_TRUE(area.Overlaps(Rectangle(20, 20, 30, 30)));    // corner point
    EXPECT_FALSE(area.Overlaps(Rectangle(21, 10, 39, 20)));   // the gap between
    EXPECT_FALSE(area.Overlaps(Rectangle(0, 30, 60, 40)));
}

}  // namespace
