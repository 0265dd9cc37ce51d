// Painting of the inheritance diagram (class boxes, instance boxes, lines with
// access pens and handles, on screen and for print) and the 3-D primitives
// the relationship diagram shares. Everything draws in the device's logical
// coordinates, except the 3-D primitives, which draw in pixels so that their
// lines stay one pixel wide at any zoom.
#pragma once

#include <vector>

#include "platform/tools/geometry.h"

class EdgeFigure;
class GraphContainer;
class GraphHost;
class Instance;
class ModelClass;
class NodeFigure;
class ObjectBase;
class OutputDevice;
class Slot;

// Header height of a class box: max(name height + 4, 24).
long ClassHeaderHeight(long nameHeight);

void Draw3dBox(OutputDevice& device, const Rectangle& r, bool pressed);
void DrawEtchedBox(OutputDevice& device, const Rectangle& r, bool pressed);
void DrawSunkenFrame(OutputDevice& device, const Rectangle& r);
void DrawAbstractMarker(OutputDevice& device, const Rectangle& r);
void DrawTemplateBitmap(OutputDevice& device, const Point& p);
void DrawPersistentBitmap(OutputDevice& device, const Point& p);
void DrawLibraryBitmap(OutputDevice& device, const Point& p);

// Every edge, then every node whose rectangle meets the update rectangle.
void PaintClassGraph(ObjectBase* base, OutputDevice& device, GraphContainer* graph, const Rectangle& update,
                     GraphHost* window);
void PaintInheritanceEdge(EdgeFigure* edge, OutputDevice& device, bool handles, bool pens);
void PaintVisibleNode(NodeFigure* node, OutputDevice& device, const Rectangle& update, GraphHost* window);
void PaintClassBox(NodeFigure* node, ModelClass* cls, OutputDevice& device, GraphHost* window);
void PaintInstanceBox(NodeFigure* node, Instance* instance, OutputDevice& device);
void PaintClassContents(ModelClass* cls, OutputDevice& device, const Rectangle& r, bool showSlots, bool etched,
                        const std::vector<Slot*>& selectedSlots, GraphHost* window);
void PaintNodeFrame(NodeFigure* node, OutputDevice& device);
void PaintHiddenSubclassMarker(OutputDevice& device, const Rectangle& r);
// The overview: node frames and plain edges in the current pen.
void PaintGraphOutline(OutputDevice& device, GraphContainer* graph);
void PaintClassGraphForPrint(OutputDevice& device, GraphContainer* graph, bool showAllSlots, bool topDown,
                             GraphHost* window);
