// diagram-benchmark: layout of a generated hierarchy of 1,000 classes several
// levels deep, and a relationship diagram of 1,000 classes with 2,000
// relationships rebuilt and routed from scratch.
#include <benchmark/benchmark.h>

#include <memory>

#include "diagrams/graph_host.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/relationship_graph.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "platform/tools/recording_device.h"
#include "services/zub_app_services.h"

namespace {

// Builds a fresh layout for each iteration with the clock stopped, so Arrange never sees nodes
// that are already placed. The layout is destroyed at the end of the loop body, after the clock
// resumes, so that time is counted too.
void LayoutThousandClasses(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto layout = std::make_unique<HierarchyLayout>();
        std::vector<NodeFigure*> nodes;
        // Four roots, then every class a subclass of an earlier one: about
        // six levels, three to five children each.
        for (int i = 0; i < 1000; ++i) {
            auto* n = new NodeFigure(nullptr, nullptr, FigureClass);
            // Varies the boxes in a repeatable way: right edges run from 60 to 149, bottom edges
            // are 27, 41 or 55.
            n->SetRect(Rectangle(0, 0, 60 + (i * 37) % 90, 27 + (i % 3) * 14));
            layout->AddNode(n);
            // Nodes 4 to 7 go under node 0, 8 to 11 under node 1, and so on. The parent's index is
            // always lower, so it is already in nodes.
            if (i >= 4) layout->Connect(nodes[size_t((i - 4) / 4)], n);
            nodes.push_back(n);
        }
        state.ResumeTiming();
        layout->Arrange();
        benchmark::DoNotOptimize(layout->GetBounds());
    }
}
BENCHMARK(LayoutThousandClasses)->Unit(benchmark::kMillisecond);

// The smallest host a RelationshipGraph can be built on here. The graph takes the window in its
// constructor, so the graph member stays null until it is set afterwards.
class BenchWindow : public GraphHost {
public:
    explicit BenchWindow(ObjectBase* base) : base_(base) {}
    int GetWindowType() const override { return 1; }
    ObjectBase* GetObjectBase() const override { return base_; }
    OutputDevice* GetCanvas() override { return &canvas_; }
    GraphContainer* GetGraph() override { return graph; }
    Font GetClassFont() const override { return Font(); }
    void SetClassFont(const Font&) override {}
    GraphContainer* graph = nullptr;

private:
    ObjectBase* base_;
    RecordingDevice canvas_;
};

void RouteTwoThousandRelationships(benchmark::State& state) {
    ZubAppServices app("/tmp/diagram-benchmark-zub.ini", "/tmp/diagram-benchmark-zubsys.ini",
                       "/tmp/diagram-benchmark-users.zub");
    ObjectBase base;
    std::vector<ModelClass*> classes;
    // Class 41 lands in column 1, row 1, at (250, 120).
    for (int i = 0; i < 1000; ++i) {
        auto* cls = new ModelClass(&base);
        cls->SetName(("Class" + std::to_string(i)).c_str());
        base.GetClassList().Append(cls);
        // A 40 x 25 grid with room between the boxes.
        cls->GetViewRecords().Append(new ClassViewRecord(nullptr, (i % 40) * 250, (i / 40) * 120));
        classes.push_back(cls);
    }
    // Each class is the source twice and the target twice. Relationships i and i + 1000 join the
    // same pair, since 7 * 1000 vanishes modulo 1000, so every pair has two parallel lines. No
    // class refers to itself.
    for (int i = 0; i < 2000; ++i) {
        ModelClass* source = classes[size_t(i % 1000)];
        ModelClass* target = classes[size_t((i * 7 + 13) % 1000)];
        auto* slot = new Slot(source);
        slot->SetName(("r" + std::to_string(i)).c_str());
        slot->SetKind(SlotReference);
        slot->SetValueClass(target);
        base.GetRelationshipList().Append(new Relationship(source, target, 2, slot));
    }
    BenchWindow window(&base);
    RelationshipGraph graph(&window);
    window.graph = &graph;
    // The model is built once, outside the timing; each iteration rebuilds the same graph object.
    for (auto _ : state) {
        graph.Rebuild();
        benchmark::DoNotOptimize(graph.GetEdges().size());
    }
    // Counts edges after the last rebuild. A line with bends is a chain of several edges, so this
    // can exceed 2,000.
    state.counters["segments"] = double(graph.GetEdges().size());
}
BENCHMARK(RouteTwoThousandRelationships)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
