// The operations of the object base whose work belongs to the diagrams: the
// inheritance graph of a window, its painting, the deletion of its nodes and
// the lookup of qualified base classes. The diagram code installs one
// implementation at start; without one the object base answers as a base
// without diagrams would (nothing built, nothing painted, nothing found).
#pragma once

#include <cstdint>
#include <vector>

class GraphContainer;
class HierarchyLayout;
class ModelClass;
class NodeFigure;
class ObjectBase;
class ObjectBaseWindow;
class OutputDevice;
class Point;
class Rectangle;
class View;

class DiagramServices {
public:
    virtual ~DiagramServices() = default;

    virtual void BuildHierarchy(ObjectBase* base, HierarchyLayout* layout, ObjectBaseWindow* window) = 0;
    virtual void RebuildHierarchy(ObjectBase* base, ObjectBaseWindow* window) = 0;
    virtual void PaintWindow(ObjectBase* base, ObjectBaseWindow* window, int32_t flag) = 0;
    virtual void PaintGraphOutline(ObjectBase* base, OutputDevice* device, HierarchyLayout* layout) = 0;
    virtual void PaintClassGraph(ObjectBase* base, OutputDevice* device, GraphContainer* graph,
                                 const Rectangle& area, ObjectBaseWindow* window) = 0;
    virtual int32_t CountSelectedClasses(ObjectBase* base, ObjectBaseWindow* window) = 0;
    virtual void DeleteInstanceNode(ObjectBase* base, ObjectBaseWindow* window, NodeFigure* node, int32_t flag) = 0;
    virtual void DeleteNode(ObjectBase* base, ObjectBaseWindow* window, NodeFigure* node, int32_t flag) = 0;
    virtual ModelClass* FindOrCreateQualifiedClass(ObjectBase* base, ModelClass* subclass, const char* name,
                                                   bool isVirtual, int32_t access,
                                                   const char* templateArguments) = 0;
    // The font dialog on the window's class font; true when the window took a
    // new font (none changed without the diagrams' dialog).
    virtual bool ChangeClassFont(ObjectBase* /*base*/, ObjectBaseWindow* /*window*/) { return false; }
    // The classes of the selected nodes of a graph window, each once, in node order.
    virtual void CollectSelectedClasses(ObjectBaseWindow* /*window*/, std::vector<ModelClass*>& /*classes*/) {}
    // A view is being deleted: the labels of its diagram go with it.
    virtual void ViewRemoved(ObjectBase* /*base*/, View* /*view*/) {}
};

// The installed implementation (none: the object base's own least answers).
// The caller keeps the object alive while it is installed.
void InstallDiagramServices(DiagramServices* services);
DiagramServices* GetDiagramServices();
