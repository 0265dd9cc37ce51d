// Printing a 1,000-class inheritance diagram to a PDF file (the graph print
// job on the application's PDF printer: layout for the printer, every tile a
// page), beside laying the same diagram out and painting it into one image.
#include <benchmark/benchmark.h>

#include <QImage>

#include <cstdio>
#include <memory>
#include <string>

#include "diagrams/class_graph_painting.h"
#include "diagrams/graph_host.h"
#include "diagrams/hierarchy_build.h"
#include "diagrams/hierarchy_layout.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "platform/gui/application.h"
#include "platform/gui/painter_device.h"
#include "platform/gui/printer.h"
#include "platform/tools/recording_device.h"
#include "print/graph_print_job.h"
#include "services/zub_app_services.h"

namespace {

// Supplies what layout and painting ask of a host window without opening one: the canvas is a
// recording device of fixed size and the font is constant. The object base is borrowed, not owned.
class BenchWindow : public GraphHost {
public:
    explicit BenchWindow(ObjectBase* base) : base_(base) {}
    int GetWindowType() const override { return 0; }
    ObjectBase* GetObjectBase() const override { return base_; }
    OutputDevice* GetCanvas() override { return &canvas_; }
    GraphContainer* GetGraph() override { return graph; }
    Font GetClassFont() const override { return Font("Arial", Size(0, 10)); }
    void SetClassFont(const Font&) override {}
    GraphContainer* graph = nullptr;

private:
    ObjectBase* base_;
    RecordingDevice canvas_{Size(800, 600), 96, 7, 13};
};

// 1,000 classes: four roots, every further class a subclass of an earlier one.
struct Diagram {
    // Members are built in declaration order, so the application services exist before the object
    // base, the window and the layout.
    Diagram() : app("/tmp/print-bench-zub.ini", "/tmp/print-bench-zubsys.ini", "/tmp/print-bench-users.zub") {
        app.OpenTextLibraries();
        base.SetName("Bench");
        std::vector<ModelClass*> classes;
        for (int i = 0; i < 1000; ++i) {
            auto* cls = new ModelClass(&base);
            cls->SetName(("Class" + std::to_string(i)).c_str());
            base.GetClassList().Append(cls);
            // Classes 0 to 3 are the roots. Class 4 to 7 get (i - 4) / 4 = 0 as parent, 8 to 11
            // get class 1, and 999 gets 995 / 4 = 248, so the index is below i and already filled.
            if (i >= 4) base.AddInheritance(classes[size_t((i - 4) / 4)], cls, false, AccessPublic, "", 0);
            classes.push_back(cls);
        }
        // Set before the build, so that GetGraph already returns this layout if the build asks the
        // window for it.
        window.graph = &layout;
        BuildWindowHierarchy(&base, &layout, &window);
    }
    ZubAppServices app;
    ObjectBase base;
    BenchWindow window{&base};
    HierarchyLayout layout;
};

// Built on the first call and shared by both benchmarks, outside their timed loops. It is never
// deleted, so no destructor of it runs at exit. Both callers initialise the toolkit first.
Diagram& TheDiagram() {
    static Diagram* diagram = new Diagram;
    return *diagram;
}

void PrintThousandClassesToPdf(benchmark::State& state) {
    Application::InitToolkit();
    Diagram& d = TheDiagram();
    Printer printer;
    const std::string file = "/tmp/print-bench-hierarchy.pdf";
    printer.SetOutputFileName(String(file));
    int pages = 0;
    for (auto _ : state) {
        // A new job per pass puts its construction and destruction into the measured time too.
        HierarchyPrintJob job(&d.window, &printer, &d.base, &d.layout, false, false);
        job.Prepare();
        job.SetTitle("Class hierarchy");
        job.BeginPrint();
        job.Print();
        job.EndPrint();
        pages = job.GetPageCount();
    }
    state.counters["pages"] = pages;
    std::remove(file.c_str());
}
BENCHMARK(PrintThousandClassesToPdf)->Unit(benchmark::kMillisecond);

void LayOutAndPaintThousandClassesToImage(benchmark::State& state) {
    Application::InitToolkit();
    Diagram& d = TheDiagram();
    long pixels = 0;
    for (auto _ : state) {
        // The same work as the screen: sizes and layout, then every box painted.
        BuildWindowHierarchy(&d.base, &d.layout, &d.window);
        // Read after the build, because the image takes its size from the finished layout.
        const Rectangle bounds = d.layout.GetBounds();
        QImage image(int(bounds.GetWidth()), int(bounds.GetHeight()), QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so the background has to be filled before
        // painting.
        image.fill(Qt::white);
        PainterDevice device(&image);
        device.BeginPaint();
        device.ChangeFont(d.window.GetClassFont());
        PaintClassGraph(&d.base, device, &d.layout, bounds, &d.window);
        device.EndPaint();
        // Widened before the multiplication, so that the product is not computed in int.
        pixels = long(image.width()) * image.height();
    }
    state.counters["pixels"] = double(pixels);
}
BENCHMARK(LayOutAndPaintThousandClassesToImage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
