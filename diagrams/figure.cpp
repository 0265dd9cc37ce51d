/*
 * Keeps the geometry, links and selection of a diagram graph consistent. The setters for a
 * figure's rectangle all end in SetRect, which clamps it and reports real changes; a watched node
 * passes that on to its neighbours. The container owns nodes, edges and labels, and Connect and
 * Disconnect update the edge list, both neighbour lists, the levels and the roots together. Nodes
 * that gain a parent leave the root list lazily, so code here calls CompactRoots before relying on
 * that list. Hit tests and searches scan in list order, and the first match wins.
 */
#include "diagrams/figure.h"

#include <algorithm>
#include <unordered_set>

#include "diagrams/drawing_tools.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "platform/tools/output_device.h"

// ---- Figure ----------------------------------------------------------------------

void Figure::SetRect(const Rectangle& rect) {
    // Each side is clamped separately, so a rectangle reaching over the limit loses size instead
    // of being shifted back. The comparison uses the clamped values, so setting the same place
    // again triggers no RectChanged.
    const Rectangle clamped(ClampCoord(rect.Left()), ClampCoord(rect.Top()), ClampCoord(rect.Right()),
                            ClampCoord(rect.Bottom()));
    if (clamped.Left() == rect_.Left() && clamped.Top() == rect_.Top() && clamped.Right() == rect_.Right() &&
        clamped.Bottom() == rect_.Bottom())
        return;
    rect_ = clamped;
    RectChanged();
}

void Figure::MoveTo(long x, long y) {
    long w = rect_.Right() - rect_.Left();
    long h = rect_.Bottom() - rect_.Top();
    SetRect(Rectangle(x, y, x + w, y + h));
}

void Figure::SetWidth(long w) { SetRect(Rectangle(rect_.Left(), rect_.Top(), rect_.Left() + w, rect_.Bottom())); }

void Figure::SetHeight(long h) { SetRect(Rectangle(rect_.Left(), rect_.Top(), rect_.Right(), rect_.Top() + h)); }

void Figure::Offset(long dx, long dy) {
    SetRect(Rectangle(rect_.Left() + dx, rect_.Top() + dy, rect_.Right() + dx, rect_.Bottom() + dy));
}

// Swaps the axes: corners (10, 20) and (30, 60), 20 wide and 40 high, become (20, 10) and (60,
// 30).
void Figure::Transpose() {
    long w = rect_.Right() - rect_.Left();
    long h = rect_.Bottom() - rect_.Top();
    SetRect(Rectangle(rect_.Top(), rect_.Left(), rect_.Top() + h, rect_.Left() + w));
}

void Figure::PaintSelection(OutputDevice* device, bool highlight) {
    if (!device) return;
    // Converted while the device still has its logical map mode; after the switch to MAP_PIXEL the
    // diagram's scale would be lost. Working in pixels keeps the frame one pixel outside at any
    // zoom.
    Rectangle pixels = device->LogicToPixel(rect_);
    device->Push();
    device->ChangeMapMode(MapMode(MAP_PIXEL));
    device->ChangePen(Pen(highlight ? Color(COL_BLACK) : ToolColor(2), 0, PEN_SOLID));
    device->ChangeFillInBrush(Brush(BRUSH_NULL));
    device->DrawRect(Rectangle(pixels.Left() - 1, pixels.Top() - 1, pixels.Right() + 1, pixels.Bottom() + 1));
    device->Pop();
}

// ---- NodeFigure --------------------------------------------------------------------------

void NodeFigure::RectChanged() {
    // Most moves need no notice, so nodes opt in through WatchPlace. A neighbour joined by several
    // edges is told once per edge.
    if (!placeWatched_) return;
    ConnectionPlacesChanged();
    for (NodeFigure* n : parents_) n->ConnectionPlacesChanged();
    for (NodeFigure* n : children_) n->ConnectionPlacesChanged();
}

// ---- EdgeFigure ------------------------------------------------------------------------

EdgeFigure::~EdgeFigure() {
    // Each figure leaves the graph's label list before it is deleted, or the list would keep a
    // dangling pointer.
    for (Figure* figure : attached_) {
        if (graph_) graph_->RemoveLabelFigure(figure);
        delete figure;
    }
}

void EdgeFigure::AttachFigure(Figure* figure) {
    if (!figure) return;
    // The edge owns the figure from here on; the graph's label list merely refers to it for hit
    // tests.
    attached_.push_back(figure);
    if (graph_) graph_->AddLabelFigure(figure);
}

// ---- GraphContainer ---------------------------------------------------------------------

GraphContainer::~GraphContainer() {
    // Everything goes at once: no edge is looked up, no level recomputed. The
    // label list is out of the way while the edges delete their anchors.
    std::vector<Figure*> labels;
    labels.swap(labels_);
    // Gathered while the edges still exist. Afterwards the set tells by address alone which labels
    // the edges have already deleted.
    std::unordered_set<const Figure*> attached;
    for (EdgeFigure* edge : edges_)
        for (Figure* figure : edge->GetAttached()) attached.insert(figure);
    for (EdgeFigure* edge : edges_) delete edge;
    edges_.clear();
    for (NodeFigure* node : nodes_) delete node;
    nodes_.clear();
    roots_.clear();
    // Only labels that belonged to no edge are left to delete; the others would be deleted twice.
    for (Figure* figure : labels)
        if (!attached.count(figure)) delete figure;
}

// The container takes ownership, and the node starts as a root, so it should arrive without
// parents. Nothing checks for duplicates: a node added twice would be listed, and later deleted,
// twice.
bool GraphContainer::AddNode(NodeFigure* node) {
    if (!node) return false;
    nodes_.push_back(node);
    roots_.push_back(node);
    return true;
}

bool GraphContainer::RemoveNode(NodeFigure* node) {
    if (!node || !Holds(nodes_, node)) return false;
    CompactRoots();
    // Disconnect shortens the list on success. If no edge matches, the entry is erased directly,
    // since otherwise the loop would never end.
    while (!node->GetChildren().empty()) {
        NodeFigure* child = node->GetChildren().front();
        if (!Disconnect(node, child)) EraseFirst(node->GetChildren(), child);
    }
    while (!node->GetParents().empty()) {
        NodeFigure* parent = node->GetParents().front();
        if (!Disconnect(parent, node)) EraseFirst(node->GetParents(), parent);
    }
    EraseFirst(nodes_, node);
    // Must follow the loops: losing its last parent makes Disconnect append the node to the roots.
    EraseFirst(roots_, node);
    return true;
}

// Parallel connections are allowed, and each adds its own edge and its own entry in both neighbour
// lists.
bool GraphContainer::Connect(NodeFigure* parent, NodeFigure* child) {
    if (!parent || !child) return false;
    edges_.push_back(new EdgeFigure(this, parent, child, nullptr, nullptr));
    parent->GetChildren().push_back(child);
    child->GetParents().push_back(parent);
    // Reads the child's parent list, so it has to come after the new parent is entered.
    UpdateLevel(child);
    // Its first parent: it is a root no longer.
    if (child->GetParents().size() == 1) rootsStale_ = true;
    return true;
}

void GraphContainer::CompactRoots() const {
    if (!rootsStale_) return;
    // One pass drops all nodes that gained a parent since the last look and keeps the order of the
    // rest.
    std::erase_if(roots_, [](const NodeFigure* n) { return !n->GetParents().empty(); });
    rootsStale_ = false;
}

bool GraphContainer::Disconnect(NodeFigure* parent, NodeFigure* child) {
    if (!parent || !child) return false;
    // Has to run before the child loses its parent. With roots A, B, C and A connected to B, this
    // first drops B; disconnecting then appends it, giving A, C, B. Without it, the stale entry
    // would keep B at its old place.
    CompactRoots();
    auto it = std::find_if(edges_.begin(), edges_.end(),
                           [&](EdgeFigure* e) { return e->GetFrom() == parent && e->GetTo() == child; });
    if (it == edges_.end()) return false;
    EdgeFigure* edge = *it;
    edges_.erase(it);
    delete edge;
    // One entry goes from each list for the one edge removed, so a parallel connection survives
    // and the child then does not become a root.
    EraseFirst(parent->GetChildren(), child);
    EraseFirst(child->GetParents(), parent);
    if (child->GetParents().empty() && !Holds(roots_, child)) roots_.push_back(child);
    UpdateLevel(child);
    return true;
}

// A level is one more than the highest parent level: parents at 0 and 2 give 3, and no parents
// give 0 because m starts at -1. The graph must be free of cycles, as the levels in a cycle would
// keep raising each other.
void GraphContainer::UpdateLevel(NodeFigure* node) {
    // Iterative, so that deep graphs cannot exhaust the stack.
    std::vector<NodeFigure*> work{node};
    while (!work.empty()) {
        NodeFigure* n = work.back();
        work.pop_back();
        int32_t m = -1;
        for (NodeFigure* p : n->GetParents()) m = std::max(m, p->GetLevel());
        // An unchanged level ends this branch, since the descendants depend on nothing else that
        // changed here.
        if (m + 1 == n->GetLevel()) continue;
        n->SetLevel(m + 1);
        const auto& children = n->GetChildren();
        // Pushed in reverse so that the first child is popped first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) work.push_back(*it);
    }
}

void GraphContainer::AddLabelFigure(Figure* figure) {
    if (figure) labels_.push_back(figure);
}

void GraphContainer::RemoveLabelFigure(Figure* figure) { EraseFirst(labels_, figure); }

Figure* GraphContainer::LabelFigureAt(const Point& p) const {
    for (Figure* f : labels_) {
        if (f->Contains(p)) return f;
    }
    return nullptr;
}

NodeFigure* GraphContainer::FindNode(const Object* object) const {
    for (NodeFigure* n : nodes_) {
        if (n->GetObject() == object) return n;
    }
    return nullptr;
}

NodeFigure* GraphContainer::NodeAt(const Point& p) const {
    for (NodeFigure* n : nodes_) {
        if (n->Contains(p)) return n;
    }
    return nullptr;
}

EdgeFigure* GraphContainer::EdgeAt(const Point& p) const {
    for (EdgeFigure* e : edges_) {
        if (e->Contains(p)) return e;
    }
    return nullptr;
}

// The result tells whether there was a node, not whether its flag changed; notify runs only on a
// change.
bool GraphContainer::SelectNode(NodeFigure* node, bool value, const NodeNotify& notify) {
    if (!node) return false;
    if (node->IsSelected() != value) {
        node->SetSelected(value);
        if (notify) notify(node);
    }
    return true;
}

bool GraphContainer::ToggleNode(NodeFigure* node, const NodeNotify& notify) {
    if (!node) return false;
    node->SetSelected(!node->IsSelected());
    if (notify) notify(node);
    return true;
}

// A node reached again already has the value, so it is notified at most once.
void GraphContainer::SetSubtree(NodeFigure* node, bool value, const NodeNotify& notify) {
    // Depth first, children in list order; a node reached on several paths
    // is visited once per path.
    std::vector<NodeFigure*> work{node};
    while (!work.empty()) {
        NodeFigure* n = work.back();
        work.pop_back();
        SelectNode(n, value, notify);
        const auto& children = n->GetChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) work.push_back(*it);
    }
}

bool GraphContainer::ToggleSubtree(NodeFigure* node, const NodeNotify& notify) {
    if (!node) return false;
    // The new value is taken from the top node before the walk, so the whole subtree ends up alike
    // instead of each node being flipped.
    SetSubtree(node, !node->IsSelected(), notify);
    return true;
}

void GraphContainer::SelectAll(bool value, const NodeNotify& notify) {
    for (NodeFigure* n : nodes_) SelectNode(n, value, notify);
}

int32_t GraphContainer::CountSelected(uint32_t kind) const {
    int32_t count = 0;
    for (NodeFigure* n : nodes_) {
        if (n->IsSelected() && (kind == 0xFFFFFFFFu || n->GetKind() == kind)) ++count;
    }
    return count;
}

namespace {

// The candidate with the smallest non-negative top; none when every top is negative.
NodeFigure* SmallestTop(const NodeFigure::Neighbours& candidates) {
    // Tops of -5, 40 and 12 give the node at 12; among equal tops the earlier candidate stays.
    NodeFigure* best = nullptr;
    for (NodeFigure* c : candidates) {
        if (c->GetTop() < 0) continue;
        if (!best || c->GetTop() < best->GetTop()) best = c;
    }
    return best;
}

}  // namespace

NodeFigure* GraphContainer::TopmostParent(NodeFigure* node) const {
    if (!node) return nullptr;
    // A node without parents answers itself, whereas null means that all parents have a negative
    // top.
    if (node->GetParents().empty()) return node;
    return SmallestTop(node->GetParents());
}

NodeFigure* GraphContainer::TopmostChild(NodeFigure* node) const {
    if (!node) return nullptr;
    if (node->GetChildren().empty()) return node;
    return SmallestTop(node->GetChildren());
}

namespace {

// The node's group: the roots, or the children of all of its parents.
template <class F> void ForEachInGroup(const std::vector<NodeFigure*>& roots, NodeFigure* node, F fn) {
    if (node->GetParents().empty()) {
        for (NodeFigure* r : roots) fn(r);
        return;
    }
    // Siblings sharing several parents are passed repeatedly, and the node itself is included; the
    // callers' comparisons of tops make both harmless.
    for (NodeFigure* p : node->GetParents()) {
        for (NodeFigure* c : p->GetChildren()) fn(c);
    }
}

}  // namespace

// Finds the nearest top strictly below the node's: from 10, with group tops 10, 30 and 20, it
// picks 20. At the end of the column the node itself comes back, so a caller can step without a
// null check.
NodeFigure* GraphContainer::NodeBelow(NodeFigure* node) const {
    if (!node) return nullptr;
    NodeFigure* best = nullptr;
    CompactRoots();
    ForEachInGroup(roots_, node, [&](NodeFigure* c) {
        if (c->GetTop() >= node->GetTop() + 1 && (!best || c->GetTop() < best->GetTop())) best = c;
    });
    return best ? best : node;
}

// The mirror of NodeBelow, taking the largest of the smaller tops: from 10, with 5 and 8, it picks
// 8.
NodeFigure* GraphContainer::NodeAbove(NodeFigure* node) const {
    if (!node) return nullptr;
    NodeFigure* best = nullptr;
    CompactRoots();
    ForEachInGroup(roots_, node, [&](NodeFigure* c) {
        if (c->GetTop() <= node->GetTop() - 1 && (!best || c->GetTop() > best->GetTop())) best = c;
    });
    return best ? best : node;
}

void GraphContainer::ClearPlaced() {
    for (NodeFigure* n : nodes_) n->SetPlaced(0);
}

// ---- SlotSelection -------------------------------------------------------------------------

SlotSelection::SlotSelection(NodeFigure* node, Slot* slot)
    : node_(node), slot_(slot), class_(slot ? slot->GetOwnerClass() : nullptr) {}

// A class node whose object is null or not a ModelClass also gives null, so callers have to check.
ModelClass* ClassOfNode(NodeFigure* node) {
    return node && node->GetKind() == FigureClass ? dynamic_cast<ModelClass*>(node->GetObject()) : nullptr;
}
