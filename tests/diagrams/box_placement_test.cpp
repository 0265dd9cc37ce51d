// New class boxes and rebuilt lines of the relationship diagram come out as
// the step-by-step search and the node-by-node routing put them: both are
// kept here as the reference and run on a twin of the same object base.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/diagrams/diagram_fixture.h"

namespace testdiagrams {
namespace {

// The placement as it was: down by the box height while any node of the
// graph overlaps the box, until the top reaches the largest coordinate.
ClassNode* StepwisePlace(RelationshipGraph& graph, ModelClass* cls, bool add) {
    auto* node = new ClassNode(nullptr, cls, FigureClass);
    // The null window selects the same view record that the tests read back later. A class without
    // one gets a record at 0, 0, so an unplaced class starts its search at the origin.
    ClassViewRecord* record = cls->FindViewRecord(nullptr);
    if (!record) {
        record = new ClassViewRecord(nullptr, 0, 0);
        cls->GetViewRecords().Append(record);
    }
    const long w = graph.GetNodeWidth(), h = graph.GetNodeHeight();
    long x = record->GetX(), y = record->GetY();
    node->SetRect(Rectangle(x, y, x + w, y + h));
    // The coordinate is tested before each step, so a box that starts at COORD_MAX or beyond stays
    // put even on top of another, and the last step may carry y past COORD_MAX.
    while (graph.IsNodeOverlapped(node) && y < COORD_MAX) {
        // A height of 0 would never move the box and a negative one would move it up, so both fall
        // back to a step of 1. With h = 40 a box from 0 tries 40, 80, 120.
        y += h > 0 ? h : 1;
        node->SetRect(Rectangle(x, y, x + w, y + h));
    }
    record->SetPosition(int32_t(x), int32_t(node->GetTop()));
    node->SetRect(Rectangle(x, node->GetTop(), x + w, node->GetTop() + h));
    // An added node is an obstacle for the boxes placed after it. Without add the graph stays as
    // it was and the caller has to delete the node.
    if (add) graph.AddNode(node);
    return node;
}

// A relationship window's graph on an object base of its own.
struct Twin {
    explicit Twin(ObjectBase* b) : base(b), window(b, 1), graph(new RelationshipGraph(&window)) {
        window.SetGraph(graph);
    }
    // Classes join the list in call order, which lets the tests pair the classes of two twins by
    // index. Without a position no view record is made; the placement has to create it.
    ModelClass* Add(const std::string& name, std::optional<Point> at) {
        auto* cls = new ModelClass(base);
        cls->SetName(name.c_str());
        base->GetClassList().Append(cls);
        if (at) cls->GetViewRecords().Append(new ClassViewRecord(nullptr, int32_t(at->X()), int32_t(at->Y())));
        return cls;
    }
    ObjectBase* base;
    TestWindow window;
    RelationshipGraph* graph;   // the window's
};

// Deterministic pseudo-random numbers.
struct Numbers {
    uint32_t state;
    // Steps the state modulo 2^32 and drops its low 8 bits, the least random ones of such a
    // generator. Both ends of the range can come up: from state 5, Next(0, 35) is 3993073 % 36 =
    // 25.
    long Next(long low, long high) {
        state = state * 1664525u + 1013904223u;
        return low + long((state >> 8) % uint32_t(high - low + 1));
    }
};

// One start situation for the placement: the box size and, in creation order, where each class
// already stands. The order matters, since a box has to avoid the ones before it.
struct Layout {
    const char* what;
    uint16_t widthSetting, heightSetting;   // the box is 8 x 16 units per 10 of a setting
    std::vector<std::optional<Point>> records;   // none: the class has no position yet
};

std::vector<Layout> Layouts() {
    std::vector<Layout> layouts;
    {
        // 100 x 400: a stack of new boxes runs past the largest coordinate.
        Layout l{"new classes stacked from the origin", 125, 250, {}};
        // At the origin a new box overlaps the one at 40, 40, and still does at top 400, because
        // that one reaches down to 440. The 100 new boxes alone need 40000 units of height.
        for (long x : {40L, 240L, 440L}) l.records.push_back(Point(x, 40));
        for (int i = 0; i < 100; ++i) l.records.push_back(std::nullopt);
        layouts.push_back(l);
    }
    {
        Layout l{"boxes on one place and at the ends of the coordinates", 100, 20, {}};
        // The settings 100 and 20 give boxes of 80 x 32. With thirty on one spot, each later box
        // has to step down past the earlier ones in units of 32.
        for (int i = 0; i < 30; ++i) l.records.push_back(Point(0, 1000));
        for (long y : {32767L, 32766L, 32750L, 32767L, 32700L}) l.records.push_back(Point(0, y));
        for (long y : {-32800L, -40000L, -32767L, -32790L, -40000L}) l.records.push_back(Point(10, y));
        l.records.push_back(Point(20000, -2147483000L));
        l.records.push_back(Point(-40000, 0));
        l.records.push_back(Point(-40000, 5));
        l.records.push_back(Point(32760, 5));
        l.records.push_back(Point(32760, 5));
        l.records.push_back(Point(0, 2147483000L));
        layouts.push_back(l);
    }
    {
        Layout l{"new boxes inside a grid of placed ones", 125, 25, {}};
        // The boxes are 100 x 40 and the rows of a column are 60 apart, which leaves gaps of 20. A
        // new box on a column therefore can't fit between two rows and has to fall past them.
        for (long i = 0; i < 15; ++i)
            for (long j = 0; j < 15; ++j) l.records.push_back(Point(i * 130 + (j % 3) * 7, j * 60 + (i % 4) * 11));
        Numbers n{7};
        for (int i = 0; i < 60; ++i)
            l.records.push_back(i % 5 == 0 ? std::optional<Point>() : Point(n.Next(-50, 2000), n.Next(-50, 900)));
        layouts.push_back(l);
    }
    {
        Layout l{"overlapping boxes at random places", 60, 15, {}};
        Numbers n{42};
        for (int i = 0; i < 300; ++i) {
            // The boxes are 48 x 24 but these 16 spots are only 30 x 17 apart, so a third of the
            // boxes crowd together and push one another down through their neighbours.
            if (i % 3 == 0) l.records.push_back(Point(n.Next(0, 3) * 30, n.Next(0, 3) * 17));
            else l.records.push_back(Point(n.Next(-2000, 2000), n.Next(-2000, 2000)));
        }
        layouts.push_back(l);
    }
    {
        Layout l{"flat boxes move one unit at a time", 125, 0, {}};
        for (int i = 0; i < 40; ++i) l.records.push_back(std::nullopt);
        for (int i = 0; i < 10; ++i) l.records.push_back(Point(50, 3));
        layouts.push_back(l);
    }
    {
        Layout l{"boxes without width", 0, 25, {}};
        for (int i = 0; i < 30; ++i) l.records.push_back(Point(i % 2, 0));
        layouts.push_back(l);
    }
    return layouts;
}

class BoxPlacementTest : public DiagramTest {
protected:
    ObjectBase* NewBase() {
        auto* b = new ObjectBase();
        app.AppendObjectBase(b);
        return b;
    }
};

TEST_F(BoxPlacementTest, BoxesOfABuildEndWhereTheStepwiseSearchPutsThem) {
    for (const Layout& layout : Layouts()) {
        Twin built(NewBase()), reference(NewBase());
        std::vector<ModelClass*> classes, twins;
        for (size_t i = 0; i < layout.records.size(); ++i) {
            classes.push_back(built.Add("C" + std::to_string(i), layout.records[i]));
            twins.push_back(reference.Add("C" + std::to_string(i), layout.records[i]));
        }
        for (Twin* t : {&built, &reference}) {
            t->graph->SetCustomSize(true);
            t->graph->SetNodeSizeSettings(layout.widthSetting, layout.heightSetting);
        }
        built.graph->Populate();
        // StepwisePlace reads the box size from the graph, and the reference graph is not
        // populated, so it is measured explicitly before the first box is placed.
        reference.graph->Measure(reference.window.canvas);
        // Same order as the class list: each box is added before the next is searched, so another
        // order would give other positions.
        for (ModelClass* cls : twins) StepwisePlace(*reference.graph, cls, true);

        ASSERT_EQ(built.graph->GetNodes().size(), classes.size()) << layout.what;
        for (size_t i = 0; i < classes.size(); ++i) {
            const ClassViewRecord* got = classes[i]->FindViewRecord(nullptr);
            const ClassViewRecord* want = twins[i]->FindViewRecord(nullptr);
            ASSERT_TRUE(got && want) << layout.what;
            EXPECT_EQ(Point(got->GetX(), got->GetY()), Point(want->GetX(), want->GetY()))
                << layout.what << ", class " << i;
            EXPECT_EQ(built.graph->GetNodes()[i]->GetRect(), reference.graph->GetNodes()[i]->GetRect())
                << layout.what << ", class " << i;
        }
    }
}

// A box made on its own (not during a build) among boxes, bends and lines,
// for box sizes a build never measures.
TEST_F(BoxPlacementTest, ABoxMadeOnItsOwnAmongLinesEndsAsTheStepwiseSearch) {
    Twin t(base);
    ModelClass* a = t.Add("A", Point(0, 0));
    ModelClass* b = t.Add("B", Point(300, 0));
    Relationship* r = AddReference(a, b, "toB");
    RelationshipLineLayout* layout = r->FindLineLayout(nullptr, true);
    for (long y : {60L, 100L, 140L}) layout->GetNodes().Append(new LineLayoutNode(150, int32_t(y)));
    t.graph->SetCustomSize(true);
    t.graph->SetNodeSizeSettings(125, 25);
    t.graph->Populate();
    ASSERT_GT(t.graph->GetNodes().size(), 2u) << "bends";
    struct Size2 { long w, h; };
    // For heights 0 and -40 the search steps by 1; -50 x 30 is a box whose right edge lies left of
    // its left edge, still stepping by 30.
    for (Size2 size : {Size2{100, 40}, Size2{0, 0}, Size2{100, -40}, Size2{-50, 30}, Size2{4, 2}}) {
        t.graph->SetNodeSize(int32_t(size.w), int32_t(size.h));
        for (Point at : {Point(0, 0), Point(140, 50), Point(150, -20), Point(300, 10), Point(145, 139)}) {
            ModelClass* cls = t.Add("N", at);
            std::unique_ptr<ClassNode> want(StepwisePlace(*t.graph, cls, false));
            // The reference search has stored its result in the record. Without this reset
            // CreateClassNode would start from the final position instead of from at. The graph
            // itself is unchanged, so both searches meet the same obstacles.
            cls->FindViewRecord(nullptr)->SetPosition(int32_t(at.X()), int32_t(at.Y()));
            std::unique_ptr<ClassNode> got(t.graph->CreateClassNode(cls));
            EXPECT_EQ(got->GetRect(), want->GetRect()) << size.w << " x " << size.h << " at " << at;
        }
    }
}

// ---- Routing ------------------------------------------------------------------------------

// Classes on a grid with lines between them: straight ones, stored ones with
// bends (some not in line, which flags them), lines to the class itself.
void BuildLines(Twin& t) {
    std::vector<ModelClass*> classes;
    for (int i = 0; i < 36; ++i)
        classes.push_back(t.Add("K" + std::to_string(i), Point((i % 6) * 220 + (i / 6 % 2) * 40, (i / 6) * 150)));
    auto reference = [&](ModelClass* from, ModelClass* to, int32_t kind) {
        auto* slot = new Slot(from);
        slot->SetName("s");
        slot->SetKind(kind == 1 ? SlotMemberClass : SlotReference);
        slot->SetValueClass(to);
        auto* r = new Relationship(from, to, kind, slot);
        t.base->GetRelationshipList().Append(r);
        return r;
    };
    // The seed is local, so each call draws the same sequence and the twins start out alike.
    // Drawing a number on a condition that differs between the twins would break this.
    Numbers n{5};
    for (int i = 0; i < 60; ++i) {
        ModelClass* from = classes[size_t(n.Next(0, 35))];
        ModelClass* to = i % 11 == 0 ? from : classes[size_t(n.Next(0, 35))];
        Relationship* r = reference(from, to, int32_t(1 + i % 2));
        if (i % 3 == 0) {
            RelationshipLineLayout* layout = r->FindLineLayout(nullptr, true);
            long x = n.Next(0, 1300), y = n.Next(0, 800);
            if (i % 2 == 0) {
                // The first bend on the class's own box: behind any side.
                const ClassViewRecord* at = from->FindViewRecord(nullptr);
                x = at->GetX() + 30;
                y = at->GetY() + 10;
            }
            layout->GetNodes().Append(new LineLayoutNode(int32_t(x), int32_t(y)));
            // For odd i both bends share x, so the piece between them is vertical; for even i they
            // are 13 apart, so it slants. Of the stored lines, i = 3 is straight there and i = 6
            // slanted.
            layout->GetNodes().Append(new LineLayoutNode(int32_t(x + (i % 2 ? 0 : 13)), int32_t(n.Next(0, 800))));
        }
    }
}

// What a rebuilt graph shows: nodes, segments by node positions, side lists
// and labels by segment positions, and the stored bends.
std::string Describe(Twin& t) {
    RelationshipGraph& g = *t.graph;
    // Pointers differ between the twins, so figures are written as their positions in the node and
    // edge lists. Equal strings then mean equal structure, including list order.
    std::map<const Figure*, size_t> nodeAt, edgeAt;
    for (size_t i = 0; i < g.GetNodes().size(); ++i) nodeAt[g.GetNodes()[i]] = i;
    for (size_t i = 0; i < g.GetEdges().size(); ++i) edgeAt[g.GetEdges()[i]] = i;
    std::ostringstream out;
    for (NodeFigure* node : g.GetNodes()) {
        out << "node " << node->GetKind() << " " << node->GetRect();
        if (auto* box = dynamic_cast<ClassNode*>(node)) {
            for (int32_t side = 0; side < 4; ++side) {
                out << " |";
                for (EdgeFigure* e : box->GetSide(side)) out << " " << edgeAt[e];
            }
        }
        out << "\n";
    }
    for (EdgeFigure* e : g.GetEdges()) {
        out << "edge " << nodeAt[e->GetFrom()] << " " << nodeAt[e->GetTo()];
        for (Figure* f : e->GetAttached()) {
            auto* label = static_cast<LineLabel*>(f);
            out << " label " << label->GetOffsetX() << "," << label->GetOffsetY();
        }
        out << "\n";
    }
    for (Relationship* r : t.base->GetRelationshipList().Items<Relationship>()) {
        if (RelationshipLineLayout* layout = r->FindLineLayout(nullptr, false)) {
            out << "layout " << layout->IsRerouteFlagSet();
            for (LineLayoutNode* p : layout->GetNodes().Items<LineLayoutNode>()) out << " " << p->GetX() << "," << p->GetY();
            out << "\n";
        }
    }
    return out.str();
}

TEST_F(BoxPlacementTest, ThePassOverAllNodesRoutesAsNodeByNode) {
    Twin pass(NewBase()), byNode(NewBase());
    for (Twin* t : {&pass, &byNode}) {
        BuildLines(*t);
        t->graph->Populate();
    }
    ASSERT_EQ(Describe(pass), Describe(byNode));
    bool passChanged = false, nodeChanged = false;
    pass.graph->RouteAllNodes(passChanged);
    // Sides are reassigned at all nodes before any route is aligned, the order the pass has to
    // match. Both loops walk a copy of the node list, so a call that changes the list can't upset
    // the iteration.
    for (NodeFigure* node : std::vector<NodeFigure*>(byNode.graph->GetNodes())) byNode.graph->ReassignSidesFrom(node);
    for (NodeFigure* node : std::vector<NodeFigure*>(byNode.graph->GetNodes()))
        byNode.graph->AlignRoutesAtNode(node, nodeChanged);
    EXPECT_EQ(passChanged, nodeChanged);
    EXPECT_TRUE(nodeChanged) << "some stored lines are flagged";
    EXPECT_GT(byNode.graph->GetEdges().size(), 60u) << "lines were routed";
    EXPECT_EQ(Describe(pass), Describe(byNode));
}

}  // namespace
}  // namespace testdiagrams
