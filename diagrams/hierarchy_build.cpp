/*
 * Builds the inheritance graph of a window from the classes of an object base, and carries
 * deletions made in the graph over to the model. A build resets the node counts, walks down from
 * the root classes, measures the nodes, arranges them and shifts the picture into positive
 * coordinates; a rebuild first empties the layout and afterwards restores selection and current
 * node. The node count kept on each class is the shared state: it stops the walk from expanding a
 * class twice, and it tells DeleteNode when the last node of a class goes. Nodes hold plain
 * pointers to model objects, so after a deletion ForgetRemovedObjects clears those that no longer
 * point to anything.
 */
#include "diagrams/hierarchy_build.h"

#include <algorithm>
#include <unordered_set>

#include "diagrams/graph_host.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/modify_rights.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/view.h"
#include "platform/tools/output_device.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// Class box texts measured in the device's font at a weight.
class DeviceMeasure : public ClassBoxMeasure {
public:
    // Measures with whatever font the device has at the time of the call, changing only its
    // weight, so the class font must be selected beforehand. The font is put back after each text.
    explicit DeviceMeasure(OutputDevice& device) : device_(device) {}
    Size GetTextSize(const String& text, int weight) override {
        Font old = device_.GetFont();
        Font font = old;
        font.ChangeWeight(uint16_t(weight));
        device_.ChangeFont(font);
        Size size = device_.GetTextSize(text);
        device_.ChangeFont(old);
        return size;
    }

private:
    OutputDevice& device_;
};

// The order of "sort graph": two class nodes by their classes' names (ASCII
// case ignored); any other pair compares equal.
bool ClassNodeNameBefore(NodeFigure* a, NodeFigure* b) {
    auto* ca = a->GetKind() == FigureClass ? dynamic_cast<ModelClass*>(a->GetObject()) : nullptr;
    auto* cb = b->GetKind() == FigureClass ? dynamic_cast<ModelClass*>(b->GetObject()) : nullptr;
    return ca && cb && ca->CompareName(cb) < 0;
}

}  // namespace

// Without a window the options keep their defaults.
HierarchyOptions HierarchyOptionsOf(const GraphHost* window) {
    HierarchyOptions options;
    if (window) {
        options.eachClassOnce = window->GetDisplayMode() == 1;
        options.sort = window->IsSortGraph();
        options.showInstances = window->IsShowInstances();
    }
    return options;
}

// Must run before each build. A count of 1 left over from the last build would become 2 in
// AddToHierarchy, which then returns before it adds the subclasses.
void ResetNodeCounts(ObjectBase* base) {
    if (!base) return;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) cls->SetHierarchyNodeCount(0);
}

void AddClassesToHierarchy(ObjectBase* base, HierarchyLayout* layout, GraphHost* window, View* view) {
    if (!base || !layout) return;
    // The view restricts the graph only in a view exclusive window; otherwise the key is null and
    // all classes take part.
    View* key = window && window->IsViewExclusive() ? view : nullptr;
    HierarchyOptions options = HierarchyOptionsOf(window);
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
        if (cls->IsRootInView(key)) AddToHierarchy(cls, layout, options, key, nullptr);
    }
}

// Adds a node for the class below the parent and walks on to its subclasses, depth first. Take D
// below both B and C, with E below D. When classes may repeat, D gets a node under B with E below
// it, and a second node under C with nothing below. When each class appears once, C is linked to
// the D node that is already there.
void AddToHierarchy(ModelClass* cls, HierarchyLayout* layout, const HierarchyOptions& options, View* view,
                    NodeFigure* parent) {
    if (!cls || !layout) return;
    if (cls->GetHierarchyNodeCount() != 0 && options.eachClassOnce) {
        NodeFigure* existing = nullptr;
        for (NodeFigure* n : layout->GetNodes()) {
            if (n->GetKind() == FigureClass && n->GetObject() == cls) {
                existing = n;
                break;
            }
        }
        // No node is found when the class was walked before but lies outside the view, since the
        // count rises for such a class too.
        if (existing && parent) layout->Connect(parent, existing);
        return;
    }
    NodeFigure* node = nullptr;
    // A class outside the view gets no node, but the walk still goes on below it. Its subclasses
    // then receive a null parent and are added without a link.
    if (!view || view->ContainsClass(cls)) {
        node = new NodeFigure(nullptr, cls, FigureClass);
        layout->AddNode(node);
        if (parent) layout->Connect(parent, node);
    }
    // Counted before the recursion, so that a class met again further down its own branch is not
    // expanded a second time. Only the first node passes the check below and gets subclasses and
    // instances.
    cls->SetHierarchyNodeCount(cls->GetHierarchyNodeCount() + 1);
    if (cls->GetHierarchyNodeCount() != 1) return;
    if (!cls->IsHideSubclasses()) {
        std::vector<ModelClass*> subclasses;
        for (InheritanceLink* link : cls->GetSubclassLinks().Items<InheritanceLink>())
            subclasses.push_back(link->GetClass());
        for (ModelClass* sub : subclasses) AddToHierarchy(sub, layout, options, view, node);
        // Sorted before the instances are added, so that the comparison sees class nodes only and
        // the instances keep the order of their list.
        if (options.sort && node)
            std::stable_sort(node->GetChildren().begin(), node->GetChildren().end(), ClassNodeNameBefore);
    }
    if (options.showInstances && node) {
        for (Instance* instance : cls->GetInstanceList().Items<Instance>()) {
            auto* in = new NodeFigure(nullptr, instance, FigureInstance);
            layout->AddNode(in);
            layout->Connect(node, in);
        }
    }
}

// Both gaps follow the device's current font. An average width of 6 and a height of 13 give a
// column gap of 48 and a row gap of 16.
void SetGraphGrid(HierarchyLayout* layout, OutputDevice& device) {
    if (!layout) return;
    FontMetric metric = device.GetFontMetric();
    layout->SetColumnGap(int32_t(8 * metric.GetAverageWidth()));
    layout->SetRowGap(int32_t(metric.GetHeight() + 3));
}

// Class nodes take the size the class works out for its own box, with the measurer passed in.
// Other nodes are sized from the instance's name, and a node without an object keeps the size it
// has.
void SizeGraphNodes(HierarchyLayout* layout, OutputDevice& device, bool withSlots, bool force) {
    if (!layout) return;
    DeviceMeasure measure(device);
    for (NodeFigure* n : layout->GetNodes()) {
        if (n->GetKind() == FigureClass) {
            if (auto* cls = dynamic_cast<ModelClass*>(n->GetObject())) {
                Size size = cls->GetBoxSize(measure, force);
                n->SetWidth(size.Width());
                n->SetHeight(size.Height());
            }
        } else if (auto* instance = dynamic_cast<Instance*>(n->GetObject())) {
            Size size = measure.GetTextSize(String(instance->GetName().GetStr()), WEIGHT_NORMAL);
            // The padding is the total for both sides: a name of 40 by 13 becomes a node of 52 by
            // 25. It is left out only when withSlots is set and force is not.
            long pad = withSlots && !force ? 0 : 12;
            n->SetWidth(size.Width() + pad);
            n->SetHeight(size.Height() + pad);
        }
    }
}

// Adds to what the layout already holds, so the caller must empty it first for a fresh graph.
void BuildWindowHierarchy(ObjectBase* base, HierarchyLayout* layout, GraphHost* window) {
    if (!base || !layout) return;
    ResetNodeCounts(base);
    AddClassesToHierarchy(base, layout, window, window ? window->GetView() : nullptr);
    // "Sort graph" orders the roots as well as each node's subclasses.
    if (HierarchyOptionsOf(window).sort)
        std::stable_sort(layout->GetRoots().begin(), layout->GetRoots().end(), ClassNodeNameBefore);
    if (OutputDevice* canvas = window ? window->GetCanvas() : nullptr) {
        // The class font has to be on the canvas before the gaps and node sizes are measured, and
        // both have to be set before Arrange places the nodes. Without a window or canvas the
        // measuring is skipped.
        Font old = canvas->ChangeFont(window->GetClassFont());
        SetGraphGrid(layout, *canvas);
        SizeGraphNodes(layout, *canvas, false, false);
        canvas->ChangeFont(old);
    }
    layout->Arrange();
    // A parent taller than the children it is centred on can reach above 0:
    // the whole picture moves so that no coordinate is negative.
    const Rectangle bounds = layout->GetBounds();
    // With a top of -7, dy is 7: nodes and edges move down by 7 and the bounds start at 0. A top
    // of 0 or more leaves dy at 0, so the picture is never pulled up or to the left.
    const long dx = bounds.Left() < 0 ? -bounds.Left() : 0;
    const long dy = bounds.Top() < 0 ? -bounds.Top() : 0;
    if (dx != 0 || dy != 0) {
        for (NodeFigure* n : layout->GetNodes()) n->Offset(dx, dy);
        for (EdgeFigure* e : layout->GetEdges()) e->Offset(dx, dy);
        layout->SetBounds(Rectangle(bounds.Left() + dx, bounds.Top() + dy, ClampCoord(bounds.Right() + dx),
                                    ClampCoord(bounds.Bottom() + dy)));
    }
    if (window) window->UpdateScrollBars(layout->GetBounds());
}

// Takes the edge out of the graph and the relation it stands for out of the model. For a class
// child that is the inheritance link, and the class itself stays. An instance cannot stay without
// its class, so it is deleted and the child node is left in the graph with no object.
void RemoveGraphLink(ObjectBase* base, HierarchyLayout* layout, NodeFigure* parent, NodeFigure* child) {
    if (!layout || !parent || !child) return;
    layout->Disconnect(parent, child);
    if (child->GetKind() == FigureClass) {
        auto* sub = dynamic_cast<ModelClass*>(child->GetObject());
        auto* super = dynamic_cast<ModelClass*>(parent->GetObject());
        if (base && sub && super) base->RemoveInheritance(super, sub, 1);
        if (sub) sub->UpdateAbstractFlag();
    } else if (auto* instance = dynamic_cast<Instance*>(child->GetObject())) {
        auto* cls = dynamic_cast<ModelClass*>(parent->GetObject());
        // Deleted only if it was in the list of this class. The node's pointer is cleared in
        // either case.
        if (cls && cls->GetInstanceList().Remove(instance)) delete instance;
        child->SetObject(nullptr);
    }
}

void RemoveIncomingLinks(ObjectBase* base, GraphHost* window, NodeFigure* node) {
    auto* layout = window ? dynamic_cast<HierarchyLayout*>(window->GetGraph()) : nullptr;
    if (!layout || !node) return;
    // The search starts over after each removal, because RemoveGraphLink changes the edge list
    // being walked. The loop ends because each round disconnects the edge it found.
    for (;;) {
        EdgeFigure* found = nullptr;
        for (EdgeFigure* e : layout->GetEdges()) {
            if (e->GetTo() == node && e->GetFrom()->GetKind() == FigureClass) {
                found = e;
                break;
            }
        }
        if (!found) return;
        RemoveGraphLink(base, layout, found->GetFrom(), node);
    }
}

void RemoveOutgoingLinks(ObjectBase* base, HierarchyLayout* layout, NodeFigure* node) {
    if (!layout || !node) return;
    // A copy is needed, since disconnecting a child changes the node's own list of children.
    const NodeFigure::Neighbours children = node->GetChildren();
    for (NodeFigure* child : children) RemoveGraphLink(base, layout, node, child);
}

std::vector<const ElementStamp*> ElementsChangedByDeletingSelection(GraphContainer* graph) {
    // The selected elements, and the subclasses below selected class nodes,
    // which lose a superclass.
    std::vector<const ElementStamp*> changed;
    if (!graph) return changed;
    for (NodeFigure* n : graph->GetNodes()) {
        if (!n->IsSelected()) continue;
        // An entry is null when the node shows no object, and a class can occur twice, for
        // instance when it is selected itself and also lies below a selected class.
        changed.push_back(dynamic_cast<ElementStamp*>(n->GetObject()));
        if (n->GetKind() != FigureClass) continue;
        for (NodeFigure* child : n->GetChildren())
            if (child->GetKind() == FigureClass) changed.push_back(dynamic_cast<ElementStamp*>(child->GetObject()));
    }
    return changed;
}

// Checks the right to modify, asks if wanted, then deletes the selected instances and after them
// the classes. Nodes are looked up afresh for each deletion, since the graph may have been rebuilt
// by the one before.
void DeleteSelectedNodes(ObjectBase* base, GraphHost* window, bool ask) {
    GraphContainer* graph = window ? window->GetGraph() : nullptr;
    if (!base || !graph) return;
    int classes = 0, instances = 0;
    for (NodeFigure* n : graph->GetNodes()) {
        if (!n->IsSelected()) continue;
        if (n->GetKind() == FigureInstance) ++instances;
        else ++classes;
    }
    if (!CheckMayModify(window->GetWindow(), ElementsChangedByDeletingSelection(graph))) return;
    if (classes == 0 && instances == 0) return;
    // From here on the end of the function must be reached, or the windows stay without updates.
    // That is why a "no" is kept in a flag instead of returning.
    base->EnableWindowUpdates(false);
    bool go = true;
    if (ask) {
        long text;
        // The text depends on both counts, each taken as none, one or more. Two classes and one
        // instance give 2102; two classes alone give 2107.
        if (instances == 0) text = classes == 1 ? 2106 : 2107;
        else if (instances == 1) text = classes == 0 ? 2100 : classes == 1 ? 2101 : 2102;
        else text = classes == 0 ? 2103 : classes == 1 ? 2104 : 2105;
        QueryMessageBox box(window->GetWindow(), MessageStyleYesNo, String(LoadResText(text).GetStr()));
        box.ChangeHelpId(3116);
        go = ShowMessageBox(&box) == MessageResultYes;
        // The question leaves the other windows usable: a class or instance
        // may go while it is up (the graph is not rebuilt meanwhile). Its
        // node shows nothing from here on.
        ForgetRemovedObjects(base, window);
    }
    auto pass = [&](uint32_t kind) {
        for (;;) {
            NodeFigure* found = nullptr;
            for (NodeFigure* n : graph->GetNodes()) {
                if (n->IsSelected() && (kind == FigureInstance) == (n->GetKind() == FigureInstance)) {
                    found = n;
                    break;
                }
            }
            if (!found) return;
            if (window->GetSelectedNode() == found) window->SetSelectedNode(nullptr);
            // Deselecting first is what ends the loop: a node that survives the deletion would
            // otherwise be found again and again. It also keeps a rebuild from selecting the class
            // again.
            found->SetSelected(false);
            if (kind == FigureInstance) {
                base->DeleteInstanceNode(window, found, 1);
                // The instance is gone: its node goes too.
                window->NodeRemoving(found);
                if (graph->RemoveNode(found)) delete found;
            } else if (found->GetObject()) {
                // Nodes of classes deleted with another node show nothing.
                base->DeleteNode(window, found, 1);
            }
            base->SetModified();
            // The deletion may have rebuilt the graph.
            graph = window->GetGraph();
            if (!graph) return;
        }
    };
    if (go) {
        // Instances go first because a rebuild restores the selection of class nodes only;
        // instances still selected at that point would be missed.
        if (instances > 0) pass(FigureInstance);
        pass(FigureClass);
    }
    base->EnableWindowUpdates(true);
}

namespace {

// The addresses of the classes and instances still in the object base.
std::unordered_set<const Object*> LiveObjects(ObjectBase* base) {
    std::unordered_set<const Object*> live;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
        live.insert(cls);
        for (Instance* instance : cls->GetInstanceList().Items<Instance>()) live.insert(instance);
    }
    return live;
}

// Addresses only: a removed object must not be touched.
void ForgetRemovedObjectsIn(GraphContainer* graph, const std::unordered_set<const Object*>& live) {
    // The cast also yields null for a window without a graph. Graphs of other kinds are left
    // alone.
    if (!dynamic_cast<HierarchyLayout*>(graph)) return;
    for (NodeFigure* n : graph->GetNodes())
        if (n->GetObject() && !live.count(n->GetObject())) n->SetObject(nullptr);
}

}  // namespace

void ForgetRemovedObjects(ObjectBase* base, GraphHost* window) {
    if (!base) return;
    const std::unordered_set<const Object*> live = LiveObjects(base);
    // The window may be none of the object base's windows (a test's).
    if (window) ForgetRemovedObjectsIn(window->GetGraph(), live);
    // Other windows may show the same objects, so each hierarchy among the object base's windows
    // is swept as well. The given window may be swept twice; the second time finds nothing to
    // clear.
    for (ObjectBaseWindow* each : base->GetGraphWindows().Items<ObjectBaseWindow>()) {
        if (auto* host = dynamic_cast<GraphHost*>(each)) ForgetRemovedObjectsIn(host->GetGraph(), live);
    }
}

// Deletes one node with its links in the model, and the class only when this was its last node.
// With two nodes for a class the count falls from 2 to 1 and the class lives on in the other; at 0
// it is deleted.
void DeleteNode(ObjectBase* base, GraphHost* window, NodeFigure* node) {
    auto* layout = window ? dynamic_cast<HierarchyLayout*>(window->GetGraph()) : nullptr;
    if (!base || !layout || !node) return;
    // The window lets go of the node before its class (and the class's slots) can go.
    window->NodeRemoving(node);
    RemoveIncomingLinks(base, window, node);
    RemoveOutgoingLinks(base, layout, node);
    ModelClass* cls = nullptr;
    // The address is looked up among the live objects before the cast, because dynamic_cast reads
    // the object and must not be given one already deleted.
    if (node->GetKind() == FigureClass && LiveObjects(base).count(node->GetObject()))
        cls = dynamic_cast<ModelClass*>(node->GetObject());
    if (cls) {
        cls->SetHierarchyNodeCount(cls->GetHierarchyNodeCount() - 1);
        if (cls->GetHierarchyNodeCount() <= 0) {
            // Cleared before the delete, so that the node does not point to a class that is being
            // destroyed.
            node->SetObject(nullptr);
            // The destructor takes the class out of the lists, the views and
            // the relationships, and deletes its nested classes.
            delete cls;
        }
    }
    if (window->GetSelectedNode() == node) window->SetSelectedNode(nullptr);
    if (layout->RemoveNode(node)) delete node;
    // Classes nested in the deleted one have gone with it, and other nodes or windows may still
    // point to them.
    ForgetRemovedObjects(base, window);
}

// Deletes the instance but leaves its node in the graph with no object; DeleteSelectedNodes then
// removes and deletes that node. A node whose instance is already gone is ignored.
void DeleteInstanceNode(ObjectBase* base, GraphHost* window, NodeFigure* node) {
    if (!base || !node || node->GetKind() != FigureInstance || !LiveObjects(base).count(node->GetObject())) return;
    auto* instance = dynamic_cast<Instance*>(node->GetObject());
    node->SetObject(nullptr);
    if (!instance) return;
    // Taken out of its class's list first, so that the list never holds a deleted instance.
    if (ModelClass* cls = instance->GetClass()) cls->GetInstanceList().Remove(instance);
    delete instance;
    ForgetRemovedObjects(base, window);
}

void RebuildWindowHierarchy(ObjectBase* base, GraphHost* window) {
    auto* layout = window ? dynamic_cast<HierarchyLayout*>(window->GetGraph()) : nullptr;
    if (!base || !layout) return;
    BusyIndicator& busy = GetBusyIndicator();
    busy.BeginWait();
    // The current node's object and its neighbours' in node order.
    std::vector<Object*> focus;
    if (NodeFigure* current = window->GetSelectedNode()) {
        std::vector<NodeFigure*>& nodes = layout->GetNodes();
        auto at = std::find(nodes.begin(), nodes.end(), current);
        if (at != nodes.end()) {
            focus.push_back(current->GetObject());
            if (at + 1 != nodes.end()) focus.push_back((*(at + 1))->GetObject());
            if (at != nodes.begin()) focus.push_back((*(at - 1))->GetObject());
        }
    }
    std::vector<Object*> selected;
    for (NodeFigure* n : layout->GetNodes())
        if (n->IsSelected() && n->GetKind() == FigureClass && n->GetObject()) selected.push_back(n->GetObject());
    // The window must drop its current node before the nodes are deleted.
    window->SetSelectedNode(nullptr);
    while (!layout->GetNodes().empty()) {
        NodeFigure* node = layout->GetNodes().front();
        layout->RemoveNode(node);
        delete node;
    }
    // Cleared so that no pointer to a deleted root is left when the new graph is built.
    layout->GetRoots().clear();
    BuildWindowHierarchy(base, layout, window);
    // FindNode returns a single node, so a class shown several times gets just one of its nodes
    // selected again.
    for (Object* object : selected)
        if (NodeFigure* n = layout->FindNode(object)) n->SetSelected(true);
    NodeFigure* current = nullptr;
    for (Object* object : focus) {
        if (object && (current = layout->FindNode(object))) break;
    }
    // When none of the remembered objects has a node, the first root becomes current; in an empty
    // graph there is none.
    if (!current && !layout->GetRoots().empty()) current = layout->GetRoots().front();
    window->SetSelectedNode(current);
    busy.EndWait();
}
