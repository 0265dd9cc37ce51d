/*
 * Guards the class edits started on a node of an inheritance window. The node is first resolved to
 * its class, then the rights on the classes that would change are checked, and only then does the
 * object base do the work. Unsuitable input ends at the first step, so no rights message appears
 * for it.
 */
#include "diagrams/node_commands.h"

#include "diagrams/graph_host.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/modify_rights.h"
#include "model/model_class.h"
#include "model/object_base.h"

namespace {

// The class of a class node of the window's inheritance graph.
ModelClass* ClassOf(ObjectBase* base, GraphHost* window, NodeFigure* node) {
    if (!base || !window || !node || node->GetKind() != FigureClass) return nullptr;
    if (!dynamic_cast<HierarchyLayout*>(window->GetGraph())) return nullptr;
    auto* cls = dynamic_cast<ModelClass*>(node->GetObject());
    // A class that the object base does not list counts as none.
    return cls && base->GetClassList().Contains(cls) ? cls : nullptr;
}

bool MayChange(GraphHost* window, ModelClass* cls) { return CheckMayModify(window->GetWindow(), {cls}); }

}  // namespace

bool AddInstances(ObjectBase* base, GraphHost* window, NodeFigure* node) {
    ModelClass* cls = ClassOf(base, window, node);
    return cls && MayChange(window, cls) && base->AddInstances(window, cls);
}

bool AddNewSubclasses(ObjectBase* base, GraphHost* window, NodeFigure* node) {
    // New subclasses change only themselves.
    ModelClass* cls = ClassOf(base, window, node);
    return cls && base->AddNewInheritances(window, cls, false);
}

bool AddNewSuperclasses(ObjectBase* base, GraphHost* window, NodeFigure* node) {
    ModelClass* cls = ClassOf(base, window, node);
    // A new superclass changes this class itself, so a refusal must stop the chain before the
    // object base is called.
    return cls && MayChange(window, cls) && base->AddNewInheritances(window, cls, true);
}

bool AddExistingSubclasses(ObjectBase* base, GraphHost* window, NodeFigure* node) {
    ModelClass* cls = ClassOf(base, window, node);
    // Here the subclasses change, not cls, so the check is handed over to be applied to them.
    return cls && base->AddExistingSubclasses(window, cls, [window](ModelClass* sub) { return MayChange(window, sub); });
}

bool AddExistingSuperclasses(ObjectBase* base, GraphHost* window, NodeFigure* node) {
    ModelClass* cls = ClassOf(base, window, node);
    return cls && MayChange(window, cls) && base->AddExistingSuperclasses(window, cls);
}
