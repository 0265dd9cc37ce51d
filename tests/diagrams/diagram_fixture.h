// An application with the text libraries, an object base, and a graph window
// stand-in on a recording device (fixed metrics: 8 x 16 per character at 96
// DPI in pixel map mode, so logical units are pixels).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "diagrams/diagram_services.h"
#include "diagrams/graph_host.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/relationship_graph.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "model/view.h"
#include "platform/tools/recording_device.h"
#include "platform/tools/scripted_responder.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace testdiagrams {

// A GraphHost that answers from plain public fields, which a test sets beforehand or reads
// afterwards. It owns the graph, but neither the object base nor the view.
class TestWindow : public GraphHost {
public:
    TestWindow(ObjectBase* base, int type) : base_(base), type_(type) {}
    // The graph is deleted in the destructor body, while canvas and the other members it can reach
    // through the host still exist.
    ~TestWindow() override { delete graph_; }

    int GetWindowType() const override { return type_; }
    View* GetView() const override { return view_; }
    bool IsViewExclusive() const override { return exclusive_; }
    ObjectBase* GetObjectBase() const override { return base_; }
    OutputDevice* GetCanvas() override { return &canvas; }
    GraphContainer* GetGraph() override { return graph_; }
    Font GetClassFont() const override { return classFont; }
    void SetClassFont(const Font& font) override { classFont = font; }
    // Just counts the calls; which node was meant is not kept.
    void InvalidateNode(NodeFigure*, bool) override { ++invalidated; }
    void UpdateScrollBars(const Rectangle& extent) override { lastExtent = extent; }
    int32_t GetDisplayMode() const override { return displayMode; }
    bool IsShowInstances() const override { return showInstances; }
    bool IsSortGraph() const override { return sortGraph; }

    void SetView(View* view, bool exclusive) {
        view_ = view;
        exclusive_ = exclusive;
    }
    // Takes ownership and deletes the graph held so far, so the argument must be a different
    // object, or null to drop the graph.
    void SetGraph(GraphContainer* graph) {
        delete graph_;
        graph_ = graph;
    }

    RecordingDevice canvas;
    Font classFont;
    Rectangle lastExtent;
    int invalidated = 0;
    int32_t displayMode = 0;
    bool showInstances = false;
    bool sortGraph = false;

private:
    ObjectBase* base_;
    int type_;
    View* view_ = nullptr;
    bool exclusive_ = true;
    GraphContainer* graph_ = nullptr;
};

class DiagramTest : public ::testing::Test {
protected:
    // The libraries and the diagram services are set up before the object base is made. The
    // destructor body uninstalls the diagrams while app is still alive, since members go after it.
    DiagramTest() {
        app.OpenTextLibraries();
        InstallDiagrams();
        base = new ObjectBase();
        app.AppendObjectBase(base);
    }
    ~DiagramTest() override { UninstallDiagrams(); }

    ModelClass* AddClass(const char* name) {
        auto* cls = new ModelClass(base);
        cls->SetName(name);
        base->GetClassList().Append(cls);
        return cls;
    }
    // A reference relationship from source to target through a new slot.
    Relationship* AddReference(ModelClass* source, ModelClass* target, const char* name, int32_t kind = 2) {
        auto* slot = new Slot(source);
        slot->SetName(name);
        // Kind 1 gives a member class slot, any other value a reference slot; the relationship
        // itself receives kind unchanged.
        slot->SetKind(kind == 1 ? SlotMemberClass : SlotReference);
        slot->SetValueClass(target);
        auto* r = new Relationship(source, target, kind, slot);
        base->GetRelationshipList().Append(r);
        return r;
    }
    // Reuses the record the class has for this view and appends one only if there is none. Placing
    // a class at (10, 20) and then at (30, 20) therefore leaves one record, at (30, 20).
    void Place(ModelClass* cls, long x, long y, View* view = nullptr) {
        ClassViewRecord* record = cls->FindViewRecord(view);
        if (!record) {
            record = new ClassViewRecord(view, 0, 0);
            cls->GetViewRecords().Append(record);
        }
        record->SetPosition(int32_t(x), int32_t(y));
    }

    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
    ScopedResponder responder;
    ObjectBase* base = nullptr;
};

// A relationship window with its graph.
class RelationshipTest : public DiagramTest {
protected:
    // The base class constructor has already run, so base is valid here. The graph needs the
    // window's address, hence the window comes first and is given the graph afterwards.
    RelationshipTest() : window(base, 1) {
        graph = new RelationshipGraph(&window);
        window.SetGraph(graph);
    }
    // As a member of the derived class it is destroyed, together with its graph, before
    // ~DiagramTest uninstalls the diagrams.
    TestWindow window;
    // Not owned: window deletes it.
    RelationshipGraph* graph;
};

}  // namespace testdiagrams
