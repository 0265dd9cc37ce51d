// The relationship graph: box size, bounds, building from the object base,
// lines from stored layouts, removal of segments and nodes, look-ups.
#include "diagrams/relationship_graph.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "diagrams/box_placer.h"
#include "diagrams/graph_host.h"
#include "diagrams/graph_label.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/view.h"
#include "platform/tools/output_device.h"
#include "services/busy_indicator.h"

namespace {

// Passes of a rebuild at most: each pass only re-routes lines flagged by the
// one before, so two or three suffice; the cap ends a rebuild that keeps
// flagging.
constexpr int MaxRebuildPasses = 8;

}  // namespace

// ---- ClassGraph --------------------------------------------------------------------------

ClassGraph::ClassGraph(GraphHost* window) : window_(window) {}

// The grid unit follows the width as a tenth, at least 4: a width of 120 gives 12, a width of 30
// gives 4 instead of 3.
void ClassGraph::SetNodeSize(int32_t width, int32_t height) {
    nodeWidth_ = width;
    nodeHeight_ = height;
    gridUnit_ = std::max(nodeWidth_ / 10, int32_t(4));
}

void ClassGraph::Measure(OutputDevice& device) {
    if (!customSize_) {
        widestName_ = 0;
        if (window_) {
            window_->ForEachClass([&](ModelClass* cls) {
                int32_t w = int32_t(device.GetTextSize(String(cls->GetQualifiedNameText())).Width());
                // The 7 is added once even if several of these hold, and the 5 comes on top, so an
                // abstract template is widened by 12.
                if (cls->IsTemplate() || cls->IsPersistent() || cls->IsLibraryClass()) w += 7;
                if (cls->IsAbstract()) w += 5;
                widestName_ = std::max(widestName_, w);
            });
        }
        measuredWidth_ = widestName_ + 12;
        // The height grows with the widest name but does not fall below one text line plus 12. A
        // widest name of 200 gives a box of 212 by 56, provided the text is no higher than 44.
        measuredHeight_ = widestName_ / 4 + 6;
        int32_t minimum = int32_t(device.GetTextSize(String("W")).Height()) + 12;
        if (measuredHeight_ < minimum) measuredHeight_ = minimum;
    } else {
        Size x = device.GetTextSize(String("X"));
        measuredWidth_ = int32_t(x.Width() * nodeWidthSetting_ / 10);
        measuredHeight_ = int32_t(x.Height() * nodeHeightSetting_ / 10);
    }
    SetNodeSize(measuredWidth_, measuredHeight_);
}

void ClassGraph::MeasureForPrint(OutputDevice& printer) {
    savedNodeWidth_ = nodeWidth_;
    savedNodeHeight_ = nodeHeight_;
    Measure(printer);
}

void ClassGraph::ApplyClassFont() {
    if (!window_ || !window_->GetCanvas()) return;
    OutputDevice& canvas = *window_->GetCanvas();
    canvas.ChangeFont(window_->GetClassFont());
    savedNodeWidth_ = nodeWidth_;
    savedNodeHeight_ = nodeHeight_;
    Measure(canvas);
}

void ClassGraph::ComputeBounds() {
    Rectangle u(0, 0, 0, 0);
    bool first = true;
    for (NodeFigure* n : nodes_) {
        u = first ? n->GetRect() : u.GetUnion(n->GetRect());
        first = false;
    }
    // One box of margin goes to the left and top, and the origin stays inside. Nodes from 50 to
    // 400 with a box width of 100 give left = 50 - 100 = -50 and right = 400 + 1000 + 1 = 1401; a
    // leftmost edge at 300 gives 0 rather than 200.
    long left = u.Left() - nodeWidth_;
    long top = u.Top() - nodeHeight_;
    bounds_ = Rectangle(ClampCoord(left <= 0 ? left : 0), ClampCoord(top <= 0 ? top : 0),
                        ClampCoord(u.Right() + 10L * nodeWidth_ + 1), ClampCoord(u.Bottom() + 10L * nodeHeight_ + 1));
}

bool ClassGraph::IsNodeOverlapped(const NodeFigure* node) const {
    for (NodeFigure* other : nodes_) {
        if (other != node && other->GetRect().IsOver(node->GetRect())) return true;
    }
    return false;
}

// Tells whether a rectangle of the node's size with its upper left corner at p would meet a class
// box. The node itself is not left out unless the caller lists it in excluded.
bool ClassGraph::IsAreaOccupied(const Point& p, const NodeFigure* node,
                                const std::vector<NodeFigure*>& excluded) const {
    const long w = node->GetWidth(), h = node->GetHeight();
    if (w == 0 || h == 0) return false;   // the empty rectangle meets nothing
    Rectangle area(p.X(), p.Y(), p.X() + w - 1, p.Y() + h - 1);
    for (NodeFigure* other : nodes_) {
        if (other->GetKind() != FigureClass) continue;
        if (std::find(excluded.begin(), excluded.end(), other) != excluded.end()) continue;
        if (other->GetRect().IsOver(area)) return true;
    }
    return false;
}

// ---- RelationshipGraph ---------------------------------------------------------------------

RelationshipGraph::RelationshipGraph(GraphHost* window) : ClassGraph(window) {
    bounds_ = Rectangle(0, 0, 0, 0);
    SetNodeSize(measuredWidth_, measuredHeight_);
    gridUnit_ = 4;
    savedNodeWidth_ = nodeWidth_;
    savedNodeHeight_ = nodeHeight_;
}

RelationshipGraph::~RelationshipGraph() {
    awaitingLabel_.clear();
    classesToSelect_.clear();
    Clear();
}

// While an EdgeWalk exists, deleted segments stay in edges_ so that loops over the list remain
// valid. Walks may nest, and the cleaning up is left to the end of the outermost one.
RelationshipGraph::EdgeWalk::~EdgeWalk() {
    if (--graph.walks_ > 0) return;
    // The edges deleted meanwhile leave the edge list in one pass.
    if (!graph.buried_.empty())
        std::erase_if(graph.edges_, [this](const EdgeFigure* e) { return graph.buried_.count(e) != 0; });
    // The lists are emptied before the deletions, so that code run by an edge's destructor finds
    // no pending segments.
    std::vector<EdgeFigure*> dead;
    dead.swap(graph.graveyard_);
    graph.buried_.clear();
    for (EdgeFigure* e : dead) delete e;
}

bool RelationshipGraph::ShowsKind(int32_t kind) const {
    switch (kind) {
    case 0: return showIsA_;
    case 1: return showPartOf_;
    default: return showReferences_;
    }
}

// A null key means no restricting view: AddClassNodeStep and AddVisibleRelationship then skip
// their membership tests, and positions are looked up under the null key.
View* RelationshipGraph::GetKey() const { return window_ ? window_->GetKeyView() : nullptr; }

ClassNode* RelationshipGraph::AsClassNode(NodeFigure* node) const {
    return node && node->GetKind() == FigureClass ? dynamic_cast<ClassNode*>(node) : nullptr;
}

// Removes the segment from the edge list and from the sides of its boxes. The children and parents
// lists of its end nodes are the caller's task.
void RelationshipGraph::DeleteEdge(EdgeFigure* edge) {
    if (walks_ == 0) EraseFirst(edges_, edge);
    // No side list keeps a deleted segment.
    for (NodeFigure* end : {edge->GetFrom(), edge->GetTo()}) {
        if (ClassNode* box = AsClassNode(end)) box->RemoveEveryConnection(edge);
    }
    if (walks_ > 0) {
        // The labels go now; the segment itself when the walk ends.
        for (Figure* f : edge->GetAttached()) RemoveLabelFigure(f);
        buried_.insert(edge);
        graveyard_.push_back(edge);
        return;
    }
    delete edge;
}

// Adds one child and one parent entry per segment, so two parallel lines leave two entries, and
// removal has to take out one for each segment. The sides of class boxes are not touched.
EdgeFigure* RelationshipGraph::NewSegment(NodeFigure* from, NodeFigure* to, Relationship* relationship) {
    auto* edge = new EdgeFigure(this, from, to, nullptr, relationship);
    edges_.push_back(edge);
    if (appendLog_) appendLog_->push_back(edge);
    from->GetChildren().push_back(to);
    to->GetParents().push_back(from);
    return edge;
}

void RelationshipGraph::Clear() {
    std::vector<EdgeFigure*> edges;
    edges.swap(edges_);
    // The anchors go with their segments: the label list is out of the way
    // meanwhile, so that no segment searches it.
    std::vector<Figure*> labels;
    labels.swap(labels_);
    std::unordered_set<const Figure*> attached;
    for (EdgeFigure* e : edges) {
        if (!IsLive(e)) continue;   // buried already, deleted when the walk ends
        // Noted before the edge goes: these labels belong to their segment, and the last loop must
        // not delete them again.
        for (Figure* f : e->GetAttached()) attached.insert(f);
        if (walks_ > 0) {
            buried_.insert(e);
            graveyard_.push_back(e);
        } else {
            delete e;
        }
    }
    std::vector<NodeFigure*> nodes;
    nodes.swap(nodes_);
    for (NodeFigure* n : nodes) {
        // The links may point at nodes this loop has already deleted, so they are emptied before
        // the destructor runs.
        n->GetParents().clear();
        n->GetChildren().clear();
        delete n;
    }
    for (Figure* f : labels)
        if (!attached.count(f)) delete f;
}

bool RelationshipGraph::AddNode(NodeFigure* node) {
    if (!node) return false;
    nodes_.push_back(node);
    return true;
}

// Cuts the node's lines and takes it off the lists without deleting it, so it then belongs to the
// caller. The result tells whether it was listed.
bool RelationshipGraph::RemoveNode(NodeFigure* node) {
    if (!node) return false;
    // Every entry should have its segment; an entry without one is dropped so
    // that the walk ends.
    while (!node->GetChildren().empty()) {
        NodeFigure* child = node->GetChildren().front();
        if (!RemoveRelationship(node, child, nullptr)) EraseFirst(node->GetChildren(), child);
    }
    while (!node->GetParents().empty()) {
        NodeFigure* parent = node->GetParents().front();
        if (!RemoveRelationship(parent, node, nullptr)) EraseFirst(node->GetParents(), parent);
    }
    bool listed = EraseFirst(nodes_, node);
    CompactRoots();
    EraseFirst(roots_, node);
    return listed;
}

void RelationshipGraph::RemoveLineFigures(const Relationship* relationship) {
    for (EdgeFigure* e : std::vector<EdgeFigure*>(edges_)) {
        if (e->GetObject() != relationship || !IsLive(e)) continue;
        if (ClassNode* from = AsClassNode(e->GetFrom())) from->RemoveConnection(e, nullptr);
        if (ClassNode* to = AsClassNode(e->GetTo())) to->RemoveConnection(e, nullptr);
        EraseFirst(e->GetFrom()->GetChildren(), e->GetTo());
        EraseFirst(e->GetTo()->GetParents(), e->GetFrom());
        DeleteEdge(e);
    }
    // Bends go after the segments, because DeleteEdge looks at the kind of both end nodes.
    for (NodeFigure* n : std::vector<NodeFigure*>(nodes_)) {
        if (n->GetKind() != FigureBend || n->GetObject() != relationship) continue;
        EraseFirst(nodes_, n);
        delete n;
    }
    // Otherwise Rebuild could place a label for a relationship that is about to be deleted.
    EraseFirst(awaitingLabel_, relationship);
}

// If the segment found shows the given relationship, its whole line and the relationship object
// itself are deleted, so the caller's pointer is dead afterwards. With null, as RemoveNode passes,
// just the first live segment between the nodes goes.
bool RelationshipGraph::RemoveRelationship(NodeFigure* from, NodeFigure* to, Relationship* relationship) {
    if (!from || !to) return false;
    auto it = std::find_if(edges_.begin(), edges_.end(),
                           [&](EdgeFigure* e) { return e->GetFrom() == from && e->GetTo() == to && IsLive(e); });
    if (it == edges_.end()) return false;
    EdgeFigure* edge = *it;
    if (relationship && edge->GetObject() == relationship) {
        // The relationship goes: no figure may keep it.
        RemoveLineFigures(relationship);
        ObjectBase* base = window_ ? window_->GetObjectBase() : nullptr;
        if (base) base->DeleteRelationshipObject(relationship, false);
        else delete relationship;
        return true;
    }
    DeleteEdge(edge);
    EraseFirst(from->GetChildren(), to);
    EraseFirst(to->GetParents(), from);
    return true;
}

// Builds the figures of one line between two boxes. With a usable stored layout it makes a bend
// for each stored node and joins them in order; otherwise one straight segment stands in until
// routing.
bool RelationshipGraph::AddRelationship(ClassNode* a, ClassNode* b, Relationship* r) {
    if (!a || !b || !r) return false;
    RelationshipLineLayout* layout = r->FindLineLayout(GetKey(), false);
    // A set reroute flag makes the stored bends count as absent; Rebuild sets it for lines that
    // came out slanted.
    if (!layout || layout->IsRerouteFlagSet()) {
        NewSegment(a, b, r);
        return false;
    }
    // Segments are kept in order because stored label points refer to them by index. Two stored
    // nodes give a to bend 1, bend 1 to bend 2 and bend 2 to b, so indexes 0 to 2 are valid.
    std::vector<EdgeFigure*> line;
    NodeFigure* p = a;
    for (LineLayoutNode* entry : layout->GetNodes().Items<LineLayoutNode>()) {
        auto* bend = new BendNode(r);
        AddNode(bend);
        bend->Place(entry->GetX(), entry->GetY(), gridUnit_);
        line.push_back(NewSegment(p, bend, r));
        p = bend;
    }
    // With no stored nodes p is still a, and this is the single segment. Its child and parent
    // entries follow below, after the labels.
    auto* last = new EdgeFigure(this, p, b, nullptr, r);
    edges_.push_back(last);
    line.push_back(last);
    bool labelled = false;
    for (LineLayoutPoint* point : layout->GetPoints().Items<LineLayoutPoint>()) {
        int32_t i = point->GetNodeIndex();
        if (i < 0 || size_t(i) >= line.size()) continue;
        auto* label = new LineLabel(line[size_t(i)]);
        label->SetOffset(int32_t(point->GetPoint().X()), int32_t(point->GetPoint().Y()));
        label->SetObject(r);
        line[size_t(i)]->AttachFigure(label);
        labelled = true;
    }
    p->GetChildren().push_back(b);
    b->GetParents().push_back(p);
    // A line without a stored label waits for Rebuild to place one; the search keeps a
    // relationship from being entered twice.
    if (!labelled && std::find(awaitingLabel_.begin(), awaitingLabel_.end(), r) == awaitingLabel_.end())
        awaitingLabel_.push_back(r);
    return false;
}

void RelationshipGraph::AddVisibleRelationship(Relationship* r) {
    if (!r) return;
    ModelClass* c1 = r->GetSourceClass();
    ModelClass* c2 = r->GetTargetClass();
    if (View* view = GetKey()) {
        if (!view->ContainsClass(c1) || !view->ContainsClass(c2)) return;
    }
    AddRelationship(FindClassNode(c1), FindClassNode(c2), r);
}

namespace {

// Points the member at the value for as long as it lives, then at nothing.
template <class T> class SetWhileAlive {
public:
    // type_identity_t keeps the value out of template deduction: T comes from the member alone,
    // and the value may be a pointer that converts to it.
    SetWhileAlive(T*& member, std::type_identity_t<T>* value) : member_(member) { member_ = value; }
    // Sets null and not the former value, so two of these on the same member must not be nested.
    ~SetWhileAlive() { member_ = nullptr; }
    SetWhileAlive(const SetWhileAlive&) = delete;
    SetWhileAlive& operator=(const SetWhileAlive&) = delete;

private:
    T*& member_;
};

}  // namespace

void RelationshipGraph::Populate() {
    if (!window_) return;
    if (OutputDevice* canvas = window_->GetCanvas()) Measure(*canvas);
    {
        // One placer for all the boxes: the graph only gains nodes meanwhile.
        BoxPlacer placer(nodes_, nodeWidth_, nodeHeight_);
        // CreateClassNode uses this shared placer while it is set. The block ends before the lines
        // are built, as these add bends to the node list the placer was made from.
        const SetWhileAlive use(placer_, &placer);
        window_->ForEachClass([&](ModelClass* cls) { AddClassNodeStep(cls); });
    }
    ObjectBase* base = window_->GetObjectBase();
    if (!base) return;
    // The lines add only bends: each class's box is looked up in one table.
    std::unordered_map<const Object*, ClassNode*> boxes;
    // emplace keeps the first box of a class, the same one that FindClassNode's search through
    // nodes_ would return.
    for (NodeFigure* n : nodes_)
        if (n->GetKind() == FigureClass) boxes.emplace(n->GetObject(), AsClassNode(n));
    // From here to the end of the function FindClassNode answers from the table, so a class box
    // added meanwhile would not be found.
    const SetWhileAlive use(boxIndex_, &boxes);
    for (Relationship* r : base->GetRelationshipList().Items<Relationship>()) AddVisibleRelationship(r);
}

// Throws the figures away and builds them anew from the object base: the selection is noted,
// passes of clearing, filling and routing follow while lines are flagged, and missing labels come
// last. Figure pointers held from before are invalid afterwards.
void RelationshipGraph::Rebuild() {
    if (!window_) return;
    ObjectBase* base = window_->GetObjectBase();
    OutputDevice* canvas = window_->GetCanvas();
    View* key = GetKey();
    if (canvas) {
        canvas->ChangeFont(window_->GetClassFont());
        Measure(*canvas);
    }
    bool placed = false;
    window_->ForEachClass([&](ModelClass* cls) {
        ClassViewRecord* record = cls->FindViewRecord(key);
        // A record at (0, 0) reads as not placed; one class elsewhere is enough to keep the stored
        // arrangement.
        if (record && (record->GetX() != 0 || record->GetY() != 0)) placed = true;
    });
    if (!placed) ArrangeLikeHierarchy(true);

    BusyIndicator& busy = GetBusyIndicator();
    busy.BeginWait();
    // The old figures may show classes and relationships deleted since: only
    // those the object base still lists are looked at.
    std::vector<ModelClass*> selectedClasses;
    // Kept as model objects, since the figures that carry the selection are deleted by Clear.
    std::vector<Relationship*> selectedRelationships;
    if (base) {
        for (NodeFigure* n : nodes_) {
            if (n->GetKind() == FigureClass && n->IsSelected() && base->GetClassList().Contains(n->GetObject()))
                selectedClasses.push_back(static_cast<ModelClass*>(n->GetObject()));
        }
        for (EdgeFigure* e : edges_) {
            Object* o = e->GetObject();
            if (!e->IsSelected() || !base->GetRelationshipList().Contains(o)) continue;
            auto* r = static_cast<Relationship*>(o);
            if (std::find(selectedRelationships.begin(), selectedRelationships.end(), r) == selectedRelationships.end())
                selectedRelationships.push_back(r);
        }
    }

    bool again = true;
    for (int pass = 0; again && pass < MaxRebuildPasses; ++pass) {
        again = false;
        Clear();
        awaitingLabel_.clear();
        Populate();
        auto select = [&](ModelClass* cls) {
            if (ClassNode* node = FindClassNode(cls)) node->SetSelected(true);
        };
        for (ModelClass* cls : selectedClasses) select(cls);
        for (ModelClass* cls : classesToSelect_) select(cls);
        for (Relationship* r : selectedRelationships) SelectRelationship(r);
        selectedClasses.clear();
        selectedRelationships.clear();
        classesToSelect_.clear();
        if (canvas) {
            canvas->ChangeFont(window_->GetClassFont());
            Measure(*canvas);
        }
        ComputeBounds();
        window_->UpdateScrollBars(bounds_);
        RouteAllNodes(again);
        for (EdgeFigure* e : edges_) {
            NodeFigure* from = e->GetFrom();
            NodeFigure* to = e->GetTo();
            // Pieces between bends are meant to run straight across or down. Centres (100, 50) and
            // (140, 80) share neither coordinate, so the line is flagged and the next pass starts
            // it without its stored bends; (100, 50) and (100, 80) share x and stay.
            if (from->GetKind() != FigureBend || to->GetKind() != FigureBend) continue;
            if (from->GetCenterX() == to->GetCenterX() || from->GetCenterY() == to->GetCenterY()) continue;
            auto* r = dynamic_cast<Relationship*>(e->GetObject());
            if (RelationshipLineLayout* layout = r ? r->FindLineLayout(key, false) : nullptr) {
                layout->SetRerouteFlag(true);
                again = true;
            }
        }
    }

    if (base) {
        // These labels belong to no line. They are added after the last pass, because Clear would
        // delete them.
        for (Object* o : base->GetGraphLabelList().Items<Object>()) {
            auto* label = dynamic_cast<GraphLabel*>(o);
            if (!label || label->GetView() != window_->GetView()) continue;
            auto* anchor = new LineLabel(nullptr);
            anchor->SetObject(label);
            anchor->SetRect(label->GetRect());
            AddLabelFigure(anchor);
        }
    }
    for (Relationship* r : std::vector<Relationship*>(awaitingLabel_)) {
        std::vector<EdgeFigure*> segments;
        size_t labels = 0;
        for (EdgeFigure* e : edges_) {
            if (e->GetObject() != r) continue;
            segments.push_back(e);
            labels += e->GetAttached().size();
        }
        if (labels == 0) PlaceLineLabel(segments, r);
    }
    busy.EndWait();
}

// ---- Look-ups ---------------------------------------------------------------------------------

ClassNode* RelationshipGraph::FindClassNode(const ModelClass* cls) const {
    if (!cls) return nullptr;
    // Set only while Populate adds the lines; at other times the node list is searched.
    if (boxIndex_) {
        auto it = boxIndex_->find(cls);
        return it == boxIndex_->end() ? nullptr : it->second;
    }
    for (NodeFigure* n : nodes_) {
        if (n->GetKind() == FigureClass && n->GetObject() == cls) return AsClassNode(n);
    }
    return nullptr;
}

ClassNode* RelationshipGraph::FindClassNodeAt(const Point& p) const {
    for (NodeFigure* n : nodes_) {
        if (n->GetKind() == FigureClass && n->Contains(p)) return AsClassNode(n);
    }
    return nullptr;
}

EdgeFigure* RelationshipGraph::FindEdgeAt(const Point& p) const {
    for (EdgeFigure* e : edges_) {
        if (e->Contains(p)) return e;
    }
    return nullptr;
}

void RelationshipGraph::CollectSelectedRelationships(std::vector<Relationship*>& list) const {
    list.clear();
    for (EdgeFigure* e : edges_) {
        auto* r = dynamic_cast<Relationship*>(e->GetObject());
        if (e->IsSelected() && r && std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
    }
}

// Marks every segment of the line, so a bent one is selected along its full length; repainting is
// left to the caller.
void RelationshipGraph::SelectRelationship(const Relationship* relationship) {
    for (EdgeFigure* e : edges_) {
        if (e->GetObject() == relationship) e->SetSelected(true);
    }
}

// ---- Class boxes -------------------------------------------------------------------------------

ClassNode* RelationshipGraph::CreateClassNode(ModelClass* cls) {
    if (!cls) return nullptr;
    auto* node = new ClassNode(nullptr, cls, FigureClass);
    View* key = window_ ? window_->GetKeyView() : nullptr;
    ClassViewRecord* record = cls->FindViewRecord(key);
    // A class not placed before gets a record at (0, 0), from which the free place is searched.
    if (!record) {
        record = new ClassViewRecord(key, 0, 0);
        cls->GetViewRecords().Append(record);
    }
    long x = record->GetX(), y = record->GetY();
    // Down by the box height while any node overlaps the box.
    std::unique_ptr<BoxPlacer> single;
    BoxPlacer* placer = placer_;
    if (!placer) {
        single = std::make_unique<BoxPlacer>(nodes_, nodeWidth_, nodeHeight_);
        placer = single.get();
    }
    y = placer->FindFreeY(x, y, nodeWidth_, nodeHeight_);
    node->SetRect(Rectangle(x, y, x + nodeWidth_, y + nodeHeight_));
    // The place found is written back, so the next build starts from what is shown and not from
    // the overlapped position.
    record->SetPosition(int32_t(x), int32_t(node->GetTop()));
    node->SetRect(Rectangle(x, node->GetTop(), x + nodeWidth_, node->GetTop() + nodeHeight_));
    return node;
}

void RelationshipGraph::AddClassNodeStep(ModelClass* cls) {
    if (window_) window_->ClearDropTarget();
    if (View* key = GetKey()) {
        // Tested before CreateClassNode, which would otherwise give a class outside the view a
        // record for it.
        if (!key->ContainsClass(cls)) return;
    }
    ClassNode* node = CreateClassNode(cls);
    if (!node) return;
    node->SetSelected(false);
    AddNode(node);
}

// ---- Positions ------------------------------------------------------------------------------------

Point GetClassViewPosition(ModelClass* cls, View* view) {
    ClassViewRecord* record = cls ? cls->FindViewRecord(view) : nullptr;
    return record ? Point(record->GetX(), record->GetY()) : Point(0, 0);
}

// Creates no record: without one the position is silently dropped, so a caller that needs it kept
// must see to the record first.
void SetClassViewPosition(ModelClass* cls, View* view, const Point& p) {
    if (ClassViewRecord* record = cls ? cls->FindViewRecord(view) : nullptr)
        record->SetPosition(int32_t(p.X()), int32_t(p.Y()));
}
