// Building and editing the inheritance graph of a window from the classes:
// one node per shown class (or per superclass path), its subclasses below it,
// its instances; sizes and gaps from the canvas font; deleting the selected
// nodes of a window.
#pragma once

#include <cstdint>
#include <vector>

class ElementStamp;
class GraphContainer;
class GraphHost;
class HierarchyLayout;
class ModelClass;
class NodeFigure;
class ObjectBase;
class OutputDevice;
class View;

// What the window decides about the graph.
struct HierarchyOptions {
    bool eachClassOnce = false;   // display mode 1: one node per class
    bool sort = false;            // children sorted by class name
    bool showInstances = false;
};
HierarchyOptions HierarchyOptionsOf(const GraphHost* window);

void ResetNodeCounts(ObjectBase* base);
void AddClassesToHierarchy(ObjectBase* base, HierarchyLayout* layout, GraphHost* window, View* view);
void AddToHierarchy(ModelClass* cls, HierarchyLayout* layout, const HierarchyOptions& options, View* view,
                    NodeFigure* parent);
// Column gap 8 x the character width, row gap the character height + 3.
void SetGraphGrid(HierarchyLayout* layout, OutputDevice& device);
void SizeGraphNodes(HierarchyLayout* layout, OutputDevice& device, bool withSlots, bool force);
// The whole build of a window's graph: nodes, sizes, gaps, layout, scroll bars.
void BuildWindowHierarchy(ObjectBase* base, HierarchyLayout* layout, GraphHost* window);

void RemoveGraphLink(ObjectBase* base, HierarchyLayout* layout, NodeFigure* parent, NodeFigure* child);
void RemoveIncomingLinks(ObjectBase* base, GraphHost* window, NodeFigure* node);
void RemoveOutgoingLinks(ObjectBase* base, HierarchyLayout* layout, NodeFigure* node);
// What deleting the selected nodes changes: their elements and the classes
// of their child nodes (those lose a superclass).
std::vector<const ElementStamp*> ElementsChangedByDeletingSelection(GraphContainer* graph);
// Checks the rights on every selected node, asks (when asked to), then has
// the object base delete the instances, then the classes.
void DeleteSelectedNodes(ObjectBase* base, GraphHost* window, bool ask);

// Empties the window's graph and builds it again from the model, keeping the
// selected classes and the current node (else a neighbour's class, else the
// first root).
void RebuildWindowHierarchy(ObjectBase* base, GraphHost* window);
// Cuts the node's edges (the model loses those inheritances, the instances
// below it go), lowers its class's node count and deletes the class when it
// reaches 0; the node leaves the graph and is deleted.
void DeleteNode(ObjectBase* base, GraphHost* window, NodeFigure* node);
// The instance of an instance node leaves its class and is deleted; the node
// stays, showing nothing.
void DeleteInstanceNode(ObjectBase* base, GraphHost* window, NodeFigure* node);
// Nodes of the window and of every graph window of the object base whose
// class or instance is gone show nothing afterwards.
void ForgetRemovedObjects(ObjectBase* base, GraphHost* window);
