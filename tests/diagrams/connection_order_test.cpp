// The order of the lines on a box side, from the binary search on sorted
// sides, against the walk over the list that placed every line before.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "diagrams/relationship_graph.h"
#include "model/relationship.h"

namespace {

// The reference: the first entry before which the comparison puts the line.
void InsertByWalk(std::vector<EdgeFigure*>& list, EdgeFigure* edge, const ClassNode* box, int32_t side,
                  bool leaves) {
    auto it = list.begin();
    for (; it != list.end(); ++it) {
        if (RelationshipGraph::CompareConnectionEdges(edge, *it, box, side, leaves) < 0) break;
    }
    list.insert(it, edge);
}

// Nodes on a grid of 10 units with a few sizes, so that centres, corners
// and places meet (a bend and a box on one corner, equal centres of different
// corners); on a dense grid often, on a wide one seldom.
Rectangle RandomRect(std::mt19937& rng, bool dense) {
    static const Size sizes[] = {Size(100, 40), Size(8, 8), Size(20, 20), Size(21, 19), Size(0, 0)};
    const unsigned cells = dense ? 4 : 201;
    const long x = long(rng() % cells) * 10 - 50, y = long(rng() % cells) * 10 - 50;
    const Size s = sizes[rng() % 5];
    return Rectangle(x, y, x + s.Width(), y + s.Height());
}

struct RandomDiagram {
    explicit RandomDiagram(unsigned seed) : rng(seed), dense(seed % 2 != 0) {
        for (int i = 0; i < 3; ++i) {
            auto* box = new ClassNode(nullptr, nullptr, FigureClass);
            box->SetRect(RandomRect(rng, dense));
            graph.AddNode(box);
            boxes.push_back(box);
        }
        for (int i = 0; i < 8; ++i) {
            auto* bend = new BendNode(nullptr);
            const Rectangle r = RandomRect(rng, dense);
            bend->Place(r.Left() + 4, r.Top() + 4, 4);
            graph.AddNode(bend);
            bends.push_back(bend);
        }
    }
    NodeFigure* AnyNode() {
        const size_t i = rng() % (boxes.size() + bends.size());
        return i < boxes.size() ? static_cast<NodeFigure*>(boxes[i]) : bends[i - boxes.size()];
    }
    // One step: mostly a line joined to a side, else a move or a removal.
    void Step() {
        const unsigned what = rng() % 25;
        if (what < 1) {
            NodeFigure* n = AnyNode();
            n->SetRect(RandomRect(rng, dense));
            return;
        }
        if (what < 3 && !graph.GetEdges().empty()) {
            EdgeFigure* picked = graph.GetEdges()[rng() % graph.GetEdges().size()];
            NodeFigure* from = picked->GetFrom();
            NodeFigure* to = picked->GetTo();
            // The segment RemoveSegment takes: the first one from -> to.
            EdgeFigure* gone = *std::find_if(graph.GetEdges().begin(), graph.GetEdges().end(),
                                             [&](EdgeFigure* e) { return e->GetFrom() == from && e->GetTo() == to; });
            for (auto& [key, list] : expected) list.erase(std::remove(list.begin(), list.end(), gone), list.end());
            ASSERT_TRUE(graph.RemoveSegment(from, to, &relationship));
            return;
        }
        ClassNode* box = boxes[rng() % boxes.size()];
        // Lines from the first box to itself now and then.
        NodeFigure* far = box == boxes[0] && rng() % 10 == 0 ? box : AnyNode();
        while (far == box && box != boxes[0]) far = AnyNode();
        const int32_t side = int32_t(rng() % 4);
        const bool leaves = rng() % 2;
        if (std::as_const(*box).IsSideOrderKnown(side)) ++searched;
        ++inserted;
        EdgeFigure* e = leaves ? graph.ConnectFromSide(box, far, &relationship, side)
                               : graph.ConnectToSide(far, box, &relationship, side);
        InsertByWalk(expected[{box, side}], e, box, side, leaves);
    }
    // Every line goes (the sides are empty again).
    void RemoveAll() {
        while (!graph.GetEdges().empty()) {
            EdgeFigure* e = graph.GetEdges().back();
            ASSERT_TRUE(graph.RemoveSegment(e->GetFrom(), e->GetTo(), &relationship));
        }
        expected.clear();
    }
    void ExpectSidesAsWalked(int step) {
        for (ClassNode* box : boxes)
            for (int32_t side = 0; side < 4; ++side)
                ASSERT_EQ(std::as_const(*box).GetSide(side), (expected[{box, side}]))
                    << "side " << side << " after step " << step;
    }

    std::mt19937 rng;
    bool dense;
    Relationship relationship;
    RelationshipGraph graph{nullptr};
    std::vector<ClassNode*> boxes;
    std::vector<BendNode*> bends;
    std::map<std::pair<ClassNode*, int32_t>, std::vector<EdgeFigure*>> expected;
    int searched = 0;
    int inserted = 0;
};

TEST(ConnectionOrder, BinarySearchPlacesEveryLineAsTheWalkDid) {
    int searched = 0, inserted = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        RandomDiagram d(seed);
        for (int step = 0; step < 200; ++step) {
            if (step % 50 == 0) d.RemoveAll();
            d.Step();
            d.ExpectSidesAsWalked(step);
            if (testing::Test::HasFatalFailure()) {
                ADD_FAILURE() << "seed " << seed;
                return;
            }
        }
        searched += d.searched;
        inserted += d.inserted;
    }
    // Most lines went the binary search's way.
    EXPECT_GT(searched, inserted / 2) << searched << " of " << inserted;
}

// Every order the places give agrees with CompareConnections on far ends
// other than the box: smaller place "before", greater "after", equal as
// ConnectionTieOrder says.
TEST(ConnectionOrder, PlacesOrderAsTheComparison) {
    std::mt19937 rng(7);
    int ties = 0;
    for (int i = 0; i < 20000; ++i) {
        ClassNode n(nullptr, nullptr, FigureClass), a(nullptr, nullptr, FigureClass), b(nullptr, nullptr, FigureClass);
        n.SetRect(RandomRect(rng, true));
        a.SetRect(RandomRect(rng, true));
        b.SetRect(RandomRect(rng, true));
        const int32_t s = int32_t(rng() % 4);
        const bool f = rng() % 2;
        const ConnectionPlace pa = RelationshipGraph::GetConnectionPlace(&n, &a, s);
        const ConnectionPlace pb = RelationshipGraph::GetConnectionPlace(&n, &b, s);
        const int32_t want = pa < pb ? -1 : pb < pa ? 1 : RelationshipGraph::ConnectionTieOrder(&n, &a, s);
        ties += pa == pb;
        ASSERT_EQ(RelationshipGraph::CompareConnections(&n, &a, &b, f, s), want)
            << "side " << s << " box " << n.GetRect() << " a " << a.GetRect() << " b " << b.GetRect();
    }
    EXPECT_GT(ties, 100);
}

}  // namespace
