// Classes added to an object base while an inheritance and a relationship
// window are open, both with their class list and overview shown: the window
// updates are off while the classes come (as during an import) and the
// windows rebuild once when they are switched on again; the time per class
// stays the same from 1,000 to 100,000 classes (the class lists hold 65,535).
// Beside it the C++ import of a header of as many small classes, with the two
// windows open, with a browser open and without windows; and with a browser
// whose classes folder is open, which repaints and searches its entries for
// every class (small sizes only). Offscreen; not run by CTest.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "browser/browse_win.h"
#include "browser/browser_node.h"
#include "cpptext/cpp_scanner.h"
#include "diagrams/diagram_services.h"
#include "diagrams/window/diagram_window_services.h"
#include "diagrams/window/inheritance_window.h"
#include "diagrams/window/relationship_window.h"
#include "gui/drag_outline_list.h"
#include "gui/gui_services.h"
#include "gui/tree_list.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "model/view.h"
#include "parser/parser_texts.h"
#include "parser/source_import.h"
#include "platform/gui/application.h"
#include "platform/gui/window.h"
#include "platform/tools/scripted_responder.h"
#include "services/zub_app_services.h"
#include "shell/panes/class_list_win.h"

namespace {

ZubAppServices* app = nullptr;
benchsupport::WorkDir* work = nullptr;

// The toolkit with a document frame, the GUI services, the diagrams and the parser.
class DiagramScope {
public:
    DiagramScope() {
        Application::InitToolkit();
        InstallGuiServices();
        ScriptedResponder::Install();
        InstallDiagrams();
        InstallDiagramWindowServices();
    }
    ~DiagramScope() {
        UninstallDiagramWindowServices();
        UninstallDiagrams();
        ScriptedResponder::Uninstall();
        UninstallGuiServices();
    }
    DiagramScope(const DiagramScope&) = delete;
    DiagramScope& operator=(const DiagramScope&) = delete;

private:
    MDIApplication app_;
};

void Pump() {
    for (int i = 0; i < 3; ++i) GetpApp()->Reschedule();
}

// Carries out a window's pending rebuild (with its class list refill).
void Settle(GraphWindow* window) {
    window->GetCanvasWindow()->Invalidate();
    window->GetCanvasWindow()->Update();
    Pump();
    if (window->refreshPending) window->Paint(Rectangle(0, 0, 0, 0));
}

// An object base of a few classes placed by the user in the relationship
// diagram, and (when asked) an inheritance and a relationship window on it
// with their class lists and overviews shown.
struct World {
    explicit World(bool windows) {
        frame = std::make_unique<WorkWindow>(nullptr);
        GetpApp()->SetAppWindow(frame.get());
        frame->SetSizePixel(Size(1200, 900));
        frame->Show();
        base = new ObjectBase();
        base->SetWarningsEnabled(false);
        base->SetBackupFiles(false);
        app->AppendObjectBase(base);
        const char* names[] = {"Document", "Shape", "View"};
        for (int i = 0; i < 3; ++i) {
            auto* cls = new ModelClass(base);
            cls->SetName(StringI(names[i]));
            base->AddClass(cls, nullptr);
            cls->GetViewRecords().Append(new ClassViewRecord(nullptr, 40 + 200 * i, 40));
        }
        if (!windows) return;
        inheritance = new ZubWin(base, frame.get());
        inheritance->SetSizePixel(Size(800, 600));
        inheritance->Show();
        relationships = new KELWin(frame.get(), base);
        relationships->SetSizePixel(Size(800, 600));
        relationships->Show();
        Pump();
        for (GraphWindow* w : {static_cast<GraphWindow*>(inheritance), static_cast<GraphWindow*>(relationships)}) {
            w->ShowListPane();
            w->ShowZoomPane();
            Settle(w);
        }
    }
    // A browser on the object base, its classes folder opened when asked.
    void OpenBrowser(bool openClasses) {
        browser = new BrowseWin(frame.get(), base);
        if (!openClasses) return;
        BrowserPane& pane = *browser->GetCurrentPane();
        TreeListControl& tree = pane.GetTree();
        for (uint32_t i = 0; i < tree.GetEntryCount(); ++i)
            if (BrowserPane::NodeOf(tree.GetEntry(i))->GetKind() == NodeClasses) {
                browser->RunNodeCommand(pane, BrowserPane::NodeOf(tree.GetEntry(i)), CmdBrowserExpand);
                break;
            }
        Pump();
    }
    ~World() {
        delete browser;
        delete relationships;
        delete inheritance;
        app->RemoveObjectBase(base);
        base->SetModified(false);
        delete base;
        GetpApp()->SetAppWindow(nullptr);
        frame.reset();
        Pump();
    }
    void SettleWindows() {
        if (inheritance) Settle(inheritance);
        if (relationships) Settle(relationships);
    }

    std::unique_ptr<WorkWindow> frame;
    ObjectBase* base = nullptr;
    ZubWin* inheritance = nullptr;
    KELWin* relationships = nullptr;
    BrowseWin* browser = nullptr;
};

// The classes of the generated header: C00000 ... in groups of ten, the first
// of each group the superclass of the other nine; or all of them subclasses of
// Base; or all of them referring to Base (a pointer member).
std::string ClassName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "C%05d", i);
    return name;
}

enum class Shape { Groups, OneSuperclass, OneReferenced };

// The time per class, from the time of an iteration.
benchmark::Counter PerClass(int count) {
    return benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void AddClasses(benchmark::State& state, Shape shape) {
    const int count = static_cast<int>(state.range(0));
    size_t boxes = 0, entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(true);
        state.ResumeTiming();
        ObjectBase* base = world->base;
        base->EnableWindowUpdates(false);
        std::vector<ModelClass*> classes;
        ModelClass* shared = nullptr;
        if (shape != Shape::Groups) {
            shared = new ModelClass(base);
            shared->SetName(StringI("Base"));
            base->AddClass(shared, nullptr);
        }
        for (int i = 0; i < count; ++i) {
            auto* cls = new ModelClass(base);
            cls->SetName(StringI(ClassName(i).c_str()));
            base->AddClass(cls, nullptr);
            if (shape == Shape::OneSuperclass) {
                base->AddInheritance(shared, cls, false, AccessPublic, "", 0);
            } else if (shape == Shape::OneReferenced) {
                auto* slot = new Slot(cls);
                slot->SetName("base");
                slot->SetKind(SlotReference);
                slot->SetValueClass(shared);
                base->GetRelationshipList().Append(new Relationship(cls, shared, RelationshipReference, slot));
            } else if (i % 10 != 0) {
                base->AddInheritance(classes[size_t(i - i % 10)], cls, false, AccessPublic, "", 0);
            }
            classes.push_back(cls);
        }
        base->EnableWindowUpdates(true);
        world->SettleWindows();
        state.PauseTiming();
        boxes = world->relationships->GetRelationshipGraph()->GetNodes().size();
        entries = world->relationships->GetClassList()->GetList().GetItemCount();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["boxes"] = double(boxes);
    state.counters["entries"] = double(entries);
    state.counters["per_class"] = PerClass(count);
}

void BM_AddClassesToOpenWindows(benchmark::State& state) { AddClasses(state, Shape::Groups); }
void BM_AddSubclassesOfOneToOpenWindows(benchmark::State& state) { AddClasses(state, Shape::OneSuperclass); }
void BM_AddReferencesToOneToOpenWindows(benchmark::State& state) { AddClasses(state, Shape::OneReferenced); }

// The header of `count` small classes (nine lines each), written once.
std::string HeaderOf(int count, Shape shape) {
    static const char* const kinds[] = {"classes", "subclasses", "referrers"};
    const std::string path = *work / (kinds[int(shape)] + std::to_string(count) + ".h");
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        std::fclose(f);
        return path;
    }
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) std::exit(1);
    std::fprintf(f, "#ifndef CLASSES_H\n#define CLASSES_H\n");
    if (shape != Shape::Groups) std::fprintf(f, "class Base {\npublic:\n    virtual ~Base();\n};\n\n");
    for (int i = 0; i < count; ++i) {
        const std::string name = ClassName(i);
        const std::string super = shape == Shape::OneSuperclass ? std::string(" : public Base")
                                  : shape == Shape::OneReferenced || i % 10 == 0 ? std::string()
                                                                                 : " : public " + ClassName(i - i % 10);
        // The pointer member takes the place of the int.
        const char* member = shape == Shape::OneReferenced ? "Base* base" : "int value";
        std::fprintf(f,
                     "class %s%s {\npublic:\n    %s();\n    int Get() const;\n    void Set(int v);\nprivate:\n"
                     "    %s;\n};\n\n",
                     name.c_str(), super.c_str(), name.c_str(), member);
    }
    std::fprintf(f, "#endif\n");
    std::fclose(f);
    return path;
}

enum class Browser { None, AsOpened, ClassesFolderOpen };

// The import of the header; with windows, their rebuild after it.
void Import(benchmark::State& state, bool windows, Browser browser = Browser::None, Shape shape = Shape::Groups) {
    // The parser's texts come from the text libraries, open by now.
    static const bool parser = [] {
        CppScanner::InitTables();
        InitParserTexts();
        InstallSourceImport();
        return true;
    }();
    (void)parser;
    const std::string header = HeaderOf(static_cast<int>(state.range(0)), shape);
    size_t classes = 0, relationships = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(windows);
        if (browser != Browser::None) world->OpenBrowser(browser == Browser::ClassesFolderOpen);
        world->base->SetDirectory(work->Str().c_str());
        state.ResumeTiming();
        ImportFiles(*world->base, {String(header.c_str())}, world->frame.get());
        world->SettleWindows();
        state.PauseTiming();
        classes = world->base->GetClassList().Count();
        relationships = world->base->GetRelationshipList().Count();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["classes"] = double(classes);
    state.counters["relationships"] = double(relationships);
    state.counters["per_class"] = PerClass(static_cast<int>(state.range(0)));
}

void BM_ImportWithWindows(benchmark::State& state) { Import(state, true); }
void BM_ImportWithoutWindows(benchmark::State& state) { Import(state, false); }
void BM_ImportWithBrowser(benchmark::State& state) { Import(state, false, Browser::AsOpened); }
void BM_ImportWithClassesFolderOpen(benchmark::State& state) { Import(state, false, Browser::ClassesFolderOpen); }
void BM_ImportSubclassesOfOneWithWindows(benchmark::State& state) {
    Import(state, true, Browser::None, Shape::OneSuperclass);
}
void BM_ImportSubclassesOfOneWithoutWindows(benchmark::State& state) {
    Import(state, false, Browser::None, Shape::OneSuperclass);
}
void BM_ImportReferencesToOneWithWindows(benchmark::State& state) {
    Import(state, true, Browser::None, Shape::OneReferenced);
}
void BM_ImportReferencesToOneWithoutWindows(benchmark::State& state) {
    Import(state, false, Browser::None, Shape::OneReferenced);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(12500)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(BM_AddClassesToOpenWindows)->Apply(Sizes);
BENCHMARK(BM_AddSubclassesOfOneToOpenWindows)->Apply(Sizes);
BENCHMARK(BM_AddReferencesToOneToOpenWindows)->Apply(Sizes);
BENCHMARK(BM_ImportWithWindows)->Apply(Sizes);
BENCHMARK(BM_ImportSubclassesOfOneWithWindows)->Apply(Sizes);
BENCHMARK(BM_ImportSubclassesOfOneWithoutWindows)->Apply(Sizes);
BENCHMARK(BM_ImportReferencesToOneWithWindows)->Apply(Sizes);
BENCHMARK(BM_ImportReferencesToOneWithoutWindows)->Apply(Sizes);
BENCHMARK(BM_ImportWithBrowser)->Apply(Sizes);
BENCHMARK(BM_ImportWithoutWindows)->Apply(Sizes);
BENCHMARK(BM_ImportWithClassesFolderOpen)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return benchsupport::RunBenchmarks<DiagramScope>(argc, argv, work, app);
}
