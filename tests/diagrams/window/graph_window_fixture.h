// An application window with one graph window on it (offscreen, 96 DPI,
// 16-pixel scroll bars, 803 x 400 output pixels) on an empty object base; the
// diagram is a plain graph container the test fills, and the window counts its
// rebuilds, paints and overview paints.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "diagrams/figure.h"
#include "diagrams/window/graph_window.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "platform/gui/application.h"
#include "platform/gui/system.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace testwindows {

inline MDIApplication& App() {
    // One application for every fixture of the test program: the platform
    // serves only the one made last.
    static MDIApplication* app = [] {
        auto* running = dynamic_cast<MDIApplication*>(GetpApp());
        return running ? running : new MDIApplication;
    }();
    return *app;
}

inline void Pump() {
    for (int i = 0; i < 3; ++i) App().Reschedule();
}

class TestGraphWindow : public GraphWindow {
public:
    explicit TestGraphWindow(Window* frame) : GraphWindow(frame, WB_STDWORK) {}
    ~TestGraphWindow() override { DeleteClassListPane(); }
    using GraphWindow::MakeClassListPane;
    const char* GetKindName() const override { return "TestWin"; }
    int GetWindowType() const override { return 0; }
    bool HasClassNode(ModelClass* cls) const override { return graph.FindNode(cls) != nullptr; }
    bool IsClassNodeSelected(ModelClass* cls) const override {
        const NodeFigure* node = graph.FindNode(cls);
        return node && node->IsSelected();
    }
    void SetClassNodeSelected(ModelClass* cls, bool selected) override {
        if (NodeFigure* node = graph.FindNode(cls)) node->SetSelected(selected);
    }
    bool CenterOnClass(ModelClass*) override { return false; }
    void PaintOverview(OutputDevice* device) override {
        ++overviewPaints;
        overviewMode = device->GetMapMode();
        const Rectangle r = GetGraphRect();
        device->DrawRect(Rectangle(r.Left() + 10, r.Top() + 10, r.Right() - 10, r.Bottom() - 10));
    }
    void SetView(View* view) override {
        view_ = view;
        ++setViewCalls;
    }
    View* GetView() const override { return view_; }
    GraphContainer* GetGraph() override { return &graph; }
    void RebuildGraph() override { ++rebuilds; }
    void PaintGraph(const Rectangle&) override { ++paints; }
    void PaintVisibleArea() override {}
    void UpdateTitle() override { ++titleUpdates; }

    GraphContainer graph;
    View* view_ = nullptr;
    MapMode overviewMode;
    int overviewPaints = 0, rebuilds = 0, paints = 0, titleUpdates = 0, setViewCalls = 0;
};

// An object base whose destruction the test can mark as begun.
struct MarkableBase : ObjectBase {
    using ObjectBaseRoot::MarkBeingDestroyed;
};

class GraphWindowFixture : public testing::Test {
protected:
    void SetUp() override {
        App();
        Application::InitToolkit();
        System::SetScrollBarWidthOverride(16);
        appServices.OpenTextLibraries();
        main = std::make_unique<WorkWindow>(nullptr);
        App().SetAppWindow(main.get());
        main->SetSizePixel(Size(1000, 700));
        main->Show();
        window = new TestGraphWindow(main.get());
        window->SetText("Inheritance: shapes.zub");
        window->Show();
        Pump();
        window->SetOutputSizePixel(Size(803, 400));
        base = std::make_unique<MarkableBase>();
        window->SetObjectBase(base.get());
        Pump();
    }
    void TearDown() override {
        window->SetObjectBase(nullptr);
        delete window;
        main.reset();
        App().SetAppWindow(nullptr);
        System::SetScrollBarWidthOverride(0);
        Pump();
    }
    // A list pane as the diagram windows give it.
    Window* AddListPane() {
        auto* list = new Window(window, 0);
        list->Hide();
        window->SetListWindow(list);
        return list;
    }
    long W() const { return window->GetOutputSizePixel().Width(); }
    long H() const { return window->GetOutputSizePixel().Height(); }

    testsupport::TempDir dir;
    ZubAppServices appServices{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                               String((dir / "users.zub").string())};
    std::unique_ptr<MarkableBase> base;
    std::unique_ptr<WorkWindow> main;
    TestGraphWindow* window = nullptr;
};

}  // namespace testwindows
