// What the diagram code asks of the window that shows a graph: its object
// base and view, its drawing canvas and fonts, the repaint requests, and the
// settings of the inheritance window. The graph windows implement it; tests
// use a window of their own on a recording device.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "diagrams/figure.h"
#include "model/object_base_window.h"
#include "platform/tools/font.h"

class ModelClass;
class ObjectBase;
class OutputDevice;
class Slot;
class View;

class GraphHost : public ObjectBaseWindow {
public:
    ~GraphHost() override = default;

    virtual ObjectBase* GetObjectBase() const = 0;
    // The device the diagram is drawn and measured on.
    virtual OutputDevice* GetCanvas() = 0;
    virtual GraphContainer* GetGraph() = 0;

    virtual Font GetClassFont() const = 0;
    virtual void SetClassFont(const Font& font) = 0;
    virtual Font GetRelationFont() const { return GetClassFont(); }
    virtual void SetRelationFont(const Font& font) { SetClassFont(font); }

    // A class font the user chose becomes the default of the windows of this
    // kind opened later (nothing kept here).
    virtual void KeepClassFontForNewWindows(const Font& /*font*/) {}

    virtual void InvalidateFigure(Figure* /*figure*/) {}
    virtual void InvalidateNode(NodeFigure* /*node*/, bool /*updateList*/) {}
    virtual void UpdateScrollBars(const Rectangle& /*extent*/) {}

    // The view whose classes take part: the view when the window shows it
    // exclusively, else none.
    View* GetKeyView() const { return IsViewExclusive() ? GetView() : nullptr; }
    // Over the view's classes when the window is view exclusive and shows a
    // view, else over all classes of the object base.
    virtual void ForEachClass(const std::function<void(ModelClass*)>& fn);
    // The model objects of the selected nodes, in node order.
    virtual void CollectSelectedObjects(std::vector<Object*>& objects);

    // Inheritance window: the selected slots the class boxes highlight, the
    // display mode (1: each class once), sorting and instances.
    virtual const std::vector<SlotSelection*>& GetSelectedSlots() const;
    virtual int32_t GetDisplayMode() const { return 0; }
    virtual bool IsSortGraph() const { return false; }
    virtual bool IsShowInstances() const { return false; }
    // The window's own slot list for a class; false when it keeps none.
    virtual bool GetClassSlots(ModelClass* /*cls*/, std::vector<Slot*>& /*slots*/) { return false; }
    // The node the inheritance window has selected (none).
    virtual NodeFigure* GetSelectedNode() const { return nullptr; }
    virtual void SetSelectedNode(NodeFigure* /*node*/) {}

    // Relationship window: forget the remembered drop-target node.
    virtual void ClearDropTarget() {}

    // Around a rebuild of the graph in place: the window lets go of its
    // figures before and finds them again by their model objects after.
    virtual void GraphRebuilding() {}
    virtual void GraphRebuilt() {}
    // A node is about to leave the graph and be deleted outside a rebuild: the
    // window lets go of what it keeps of it (focus, pressed node, slot selection).
    virtual void NodeRemoving(NodeFigure* /*node*/) {}
};
