/*
 * Default ways for a graph window to walk the classes it shows, gather the objects of its selected
 * nodes and answer for selected slots.
 */
#include "diagrams/graph_host.h"

#include "model/model_class.h"
#include "model/object_base.h"
#include "model/view.h"

void GraphHost::ForEachClass(const std::function<void(ModelClass*)>& fn) {
    if (View* view = GetKeyView()) {
        for (ModelClass* cls : view->GetClassList().Items<ModelClass>()) fn(cls);
        return;
    }
    ObjectBase* base = GetObjectBase();
    if (!base) return;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) fn(cls);
}

// Appends to the vector without clearing it. Nodes whose object is null are skipped, so no null
// entries are added.
void GraphHost::CollectSelectedObjects(std::vector<Object*>& objects) {
    GraphContainer* graph = GetGraph();
    if (!graph) return;
    for (NodeFigure* node : graph->GetNodes()) {
        if (node->IsSelected() && node->GetObject()) objects.push_back(node->GetObject());
    }
}

const std::vector<SlotSelection*>& GraphHost::GetSelectedSlots() const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<SlotSelection*> none;
    return none;
}
