// render-diagrams: the inheritance diagram and the relationship diagram of the
// rich test object base drawn offscreen, at 100% zoom, into PNG files: as the
// base is (its class Shape hides its subclasses), and once more with Shape's
// subclasses shown ("-all" files); then the relationship window with its
// class list as it shows on the screen (window.png), and a graph window zoomed
// and scrolled with the overview pane shown (window-overview.png).
//
//   render-diagrams OUTPUT-DIRECTORY
#include <QApplication>
#include <QImage>

#include <cstdio>
#include <string>

#include "diagrams/class_graph_painting.h"
#include "diagrams/diagram_services.h"
#include "diagrams/graph_host.h"
#include "diagrams/hierarchy_build.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/relationship_graph.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "diagrams/window/relationship_window.h"
#include "platform/gui/splitter.h"
#include "platform/gui/application.h"
#include "platform/gui/painter_device.h"
#include "platform/tools/config.h"
#include "shell/panes/class_list_win.h"
#include "services/zub_app_services.h"
#include "tests/objectbase/object_base_test_support.h"
#include "tests/support/test_support.h"

namespace {

class RenderWindow : public GraphHost {
public:
    RenderWindow(ObjectBase* base, int type, OutputDevice* canvas) : base_(base), type_(type), canvas_(canvas) {}
    int GetWindowType() const override { return type_; }
    ObjectBase* GetObjectBase() const override { return base_; }
    OutputDevice* GetCanvas() override { return canvas_; }
    GraphContainer* GetGraph() override { return graph; }
    Font GetClassFont() const override {
        Font font(String("Arial"), Size(0, 9));
        font.ChangeFamily(FAMILY_SWISS);
        return font;
    }
    void SetClassFont(const Font&) override {}
    int32_t GetDisplayMode() const override { return 1; }
    bool IsShowInstances() const override { return true; }
    GraphContainer* graph = nullptr;

private:
    ObjectBase* base_;
    int type_;
    OutputDevice* canvas_;
};

// Diagram coordinates are points at 100%; the picture covers the bounds.
bool Render(const char* path, const Rectangle& bounds, const std::function<void(PainterDevice&)>& paint) {
    const long w = (bounds.Right() - bounds.Left() + 1) * 96 / 72 + 1;
    const long h = (bounds.Bottom() - bounds.Top() + 1) * 96 / 72 + 1;
    QImage image(int(w), int(h), QImage::Format_ARGB32);
    image.fill(Qt::white);
    PainterDevice device(&image);
    device.ChangeMapMode(MapMode(MAP_POINT, Point(-bounds.Left(), -bounds.Top()), Fraction(1, 1), Fraction(1, 1)));
    paint(device);
    return image.save(path);
}


bool RenderBoth(ObjectBase* base, PainterDevice& measure, const std::string& inheritancePath,
                const std::string& relationshipPath) {
    RenderWindow inheritance(base, 0, &measure);
    HierarchyLayout layout;
    inheritance.graph = &layout;
    BuildWindowHierarchy(base, &layout, &inheritance);
    bool ok = Render(inheritancePath.c_str(), layout.GetBounds(), [&](PainterDevice& device) {
        device.ChangeFont(inheritance.GetClassFont());
        PaintClassGraph(base, device, &layout, layout.GetBounds(), &inheritance);
    });
    RenderWindow relationships(base, 1, &measure);
    RelationshipGraph graph(&relationships);
    relationships.graph = &graph;
    graph.Rebuild();
    // The bounds leave room for ten more boxes; the picture shows what is drawn.
    Rectangle used(0, 0, 0, 0);
    bool first = true;
    for (NodeFigure* n : graph.GetNodes()) {
        used = first ? n->GetRect() : used.GetUnion(n->GetRect());
        first = false;
    }
    for (EdgeFigure* e : graph.GetEdges()) {
        used.Union(Rectangle(RelationshipGraph::EdgeStart(e), RelationshipGraph::EdgeEnd(e)).Justify());
    }
    used = Rectangle(used.Left() - 60, used.Top() - 60, used.Right() + 60, used.Bottom() + 60);
    return Render(relationshipPath.c_str(), used, [&](PainterDevice& device) { graph.Paint(device, used); }) &&
           ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render-diagrams OUTPUT-DIRECTORY\n");
        return 2;
    }
    const std::string out = argv[1];
    qputenv("QT_QPA_PLATFORM", "offscreen");
    MDIApplication gui;
    Application::InitToolkit();
    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
    Config& system = app.GetSystemSettings();
    system.SetGroup("SlotTypes");
    system.WriteKey("Count", "1");
    system.WriteKey("Def0", "Money:15");
    system.SetGroup("ClassTypes");
    system.WriteKey("Count", "1");
    system.WriteKey("Def0", "interface:s");
    app.OpenTextLibraries();
    InstallDiagrams();
    auto* base = new ObjectBase();
    app.AppendObjectBase(base);
    testob::FillRichObjectBase(base);
    base->SetShowHandles(true);

    // Measuring happens on an image device of the same resolution.
    QImage probe(8, 8, QImage::Format_ARGB32);
    PainterDevice measure(&probe);
    measure.ChangeMapMode(MapMode(MAP_POINT));
    bool ok = true;
    for (const char* suffix : {"", "-all"}) {
        if (*suffix) {
            if (ModelClass* shape = base->FindClass("Shape")) shape->SetHideSubclasses(false);
            for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) cls->GetViewRecords().DeleteAll();
        }
        ok = RenderBoth(base, measure, out + "/inheritance" + suffix + ".png",
                        out + "/relationships" + suffix + ".png") && ok;
    }
    {
        WorkWindow main(nullptr);
        gui.SetAppWindow(&main);
        main.SetSizePixel(Size(760, 520));
        main.Show();
        main.SetSizePixel(Size(980, 560));
        auto* window = new KELWin(&main, base);
        Font font(String("Arial"), Size(0, 9));
        font.ChangeFamily(FAMILY_SWISS);
        window->SetClassFont(font);
        // The class list beside the diagram.
        window->SetSidePaneWidth(220);
        window->SetSideSplitter(std::make_unique<Splitter>(window));
        window->GetClassList()->Show();
        window->SetSizePixel(Size(940, 500));
        window->Show();
        for (int i = 0; i < 3; ++i) gui.Reschedule();
        window->RebuildGraph();
        window->GetClassList()->Refill();
        window->Resize();
        window->GetCanvasWindow()->Invalidate();
        for (int i = 0; i < 3; ++i) gui.Reschedule();
        ok = window->SaveScreenshot(String((out + "/window.png").c_str())) && ok;
        // The same window at 60% zoom, scrolled to its second class box, with
        // the overview pane beside the canvas.
        window->ShowZoomPane();
        window->SetZoom(60);
        const std::vector<NodeFigure*>& nodes = window->GetGraph()->GetNodes();
        if (nodes.size() > 1) window->ScrollTo(Point(nodes[1]->GetLeft() - 40, nodes[1]->GetTop() - 40));
        for (int i = 0; i < 3; ++i) gui.Reschedule();
        ok = window->SaveScreenshot(String((out + "/window-overview.png").c_str())) && ok;
        delete window;
        gui.SetAppWindow(nullptr);
    }
    UninstallDiagrams();
    return ok ? 0 : 1;
}
