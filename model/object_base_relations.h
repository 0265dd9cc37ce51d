// The services of other subsystems that the relationship level, the
// relationships and the views reach: the relationship and view dialogs, the
// relationship diagram windows and the relationship graph print job. The
// dialog, diagram and print code fills them at start-up; an unfilled service
// opens nothing and answers as a cancelled dialog would.
#pragma once

#include <functional>

#include "platform/tools/string.h"

class ModelClass;
class NodeFigure;
class ObjectBase;
class ObjectBaseWindow;
class Relationship;
class SnapGrid;
class View;
class Window;

struct RelationsServices {
    // "Edit relationship", modeless (parent, relationship, "new relationship" flag).
    std::function<ObjectBaseWindow*(Window* parent, Relationship* relationship, bool isNew)> editRelationship;
    // "Edit view", modeless.
    std::function<ObjectBaseWindow*(Window* parent, View* view)> editView;
    // "Change grid" (9096), modal on the grid: true when confirmed.
    std::function<bool(Window* parent, SnapGrid* grid)> runChangeGrid;
    // "Create relationship" (880), modal, with the class as source: the
    // target class chosen, none when cancelled.
    std::function<ModelClass*(Window* parent, ModelClass* source)> runCreateRelationship;
    // The relationship whose line end a relationship window is moving.
    std::function<Relationship*(ObjectBaseWindow* window)> reconnectRelationship;
    // The class a diagram node shows (none for other nodes).
    std::function<ModelClass*(NodeFigure* node)> nodeClass;
    // A window stops showing its view (GraphWindow::SetView with none); the
    // window leaves the view's window list.
    std::function<void(ObjectBaseWindow* window, View* view)> setWindowView;
    // Prints the relationship graph of the window: the job on the
    // application's printer with the title, the "Print Graphic" dialog and,
    // when confirmed, the object base's relationship-graph print font taken
    // from the printer, then printing or preview.
    std::function<void(ObjectBase* base, ObjectBaseWindow* window, const String& title)> printRelationshipGraph;
};

RelationsServices& GetRelationsServices();
// Empties every service (tests).
void ResetRelationsServices();
