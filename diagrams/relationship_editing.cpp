// Editing the relationship graph: selection, line-end hits, box sides of line
// ends, single segments, joining two relationships, and class placement.
#include <algorithm>
#include <cstdlib>

#include "diagrams/graph_host.h"
#include "diagrams/graph_label.h"
#include "diagrams/hierarchy_build.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/relationship_graph.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "model/view.h"
#include "platform/tools/output_device.h"
#include "services/message_box.h"
#include "services/text_loader.h"

// ---- Selection ------------------------------------------------------------------------

void RelationshipGraph::ToggleClassNodeAt(const Point& pixel) {
    OutputDevice* canvas = window_ ? window_->GetCanvas() : nullptr;
    Point p = canvas ? canvas->PixelToLogic(pixel) : pixel;
    if (ClassNode* node = FindClassNodeAt(p)) {
        ToggleNode(node, [&](NodeFigure* n) { window_->InvalidateNode(n, true); });
    }
}

// The given box goes through ToggleNode, the other selected class boxes through SelectNode. A null
// node makes this a plain clearing of the class, line and label selection.
void RelationshipGraph::SelectOnly(ClassNode* node) {
    NodeNotify repaint = [&](NodeFigure* n) {
        if (window_) window_->InvalidateNode(n, true);
    };
    if (node) ToggleNode(node, repaint);
    for (NodeFigure* n : nodes_) {
        if (n != node && n->GetKind() == FigureClass && n->IsSelected()) SelectNode(n, false, repaint);
    }
    for (EdgeFigure* e : edges_) e->SetSelected(false);
    for (Figure* f : labels_) {
        if (f->IsSelected()) {
            f->SetSelected(false);
            if (window_) window_->InvalidateFigure(f);
        }
    }
}

void RelationshipGraph::DeselectAll() {
    NodeNotify repaint = [&](NodeFigure* n) {
        if (window_) window_->InvalidateNode(n, true);
    };
    for (NodeFigure* n : nodes_) {
        if (n->GetKind() == FigureClass) SelectNode(n, false, repaint);
    }
    DeselectAllLines();
    for (Figure* f : labels_) {
        if (f->IsSelected()) {
            f->SetSelected(false);
            if (window_) window_->InvalidateFigure(f);
        }
    }
}

void RelationshipGraph::DeselectAllLines() {
    for (EdgeFigure* e : edges_) e->SetSelected(false);
}

void RelationshipGraph::SelectAllClasses() {
    for (NodeFigure* n : nodes_) {
        if (n->GetKind() == FigureClass)
            SelectNode(n, true, [&](NodeFigure* c) {
                if (window_) window_->InvalidateNode(c, true);
            });
    }
}

void RelationshipGraph::SelectInTrackRect(const Rectangle& track) {
    for (NodeFigure* n : nodes_) {
        // The whole box rectangle is tested against the track, and nothing is deselected, so a
        // track adds to what was selected before.
        if (n->GetKind() == FigureClass && track.IsInside(n->GetRect()))
            SelectNode(n, true, [&](NodeFigure* c) {
                if (window_) window_->InvalidateNode(c, true);
            });
    }
    for (Figure* f : labels_) {
        auto* anchor = dynamic_cast<LineLabel*>(f);
        // Labels attached to a line are left out; a label without an edge stands by itself, like
        // those Rebuild makes from the graph label list.
        if (anchor && !anchor->GetEdge() && track.IsInside(f->GetRect()) && !f->IsSelected()) {
            f->SetSelected(true);
            if (window_) window_->InvalidateFigure(f);
        }
    }
}

// Appends without clearing the list; the result tells whether this call added a class, not whether
// the list is filled.
bool RelationshipGraph::CollectSelectedClasses(std::vector<ModelClass*>& list) const {
    bool any = false;
    for (NodeFigure* n : nodes_) {
        if (n->GetKind() != FigureClass || !n->IsSelected()) continue;
        if (auto* cls = dynamic_cast<ModelClass*>(n->GetObject())) {
            list.push_back(cls);
            any = true;
        }
    }
    return any;
}

// Returns the first selected line with a handle under the point. An end at a bend has no box sides
// and is passed over, so a bent line is caught by its first or last segment.
EdgeFigure* RelationshipGraph::HitLineHandle(const Point& p) const {
    for (EdgeFigure* e : edges_) {
        if (!e->IsSelected()) continue;
        for (NodeFigure* end : {e->GetFrom(), e->GetTo()}) {
            ClassNode* box = AsClassNode(end);
            if (!box) continue;
            for (int32_t s = 0; s < 4; ++s) {
                if (!box->IsOnSide(e, s)) continue;
                Rectangle handle;
                box->GetConnectionHandleRect(handle, e, s, gridUnit_);
                if (handle.IsInside(p)) return e;
            }
        }
    }
    return nullptr;
}

// ---- Sides --------------------------------------------------------------------------------

int32_t RelationshipGraph::ClassifyPoint(const Point& p, const Rectangle& r) {
    // The code is a column (0 left, 1 right, 2 within) plus a row (0 above, 4 below, 8 within);
    // the border counts as within. For a box from 100 to 200 across and 50 to 90 down, the point
    // (250, 70) gives 1 + 8 = 9, right of the box, and 10 means inside.
    int32_t h = p.X() < r.Left() ? 0 : p.X() > r.Right() ? 1 : 2;
    int32_t v = p.Y() < r.Top() ? 0 : p.Y() > r.Bottom() ? 4 : 8;
    return h + v;
}

void RelationshipGraph::InsertConnection(ClassNode* node, EdgeFigure* edge, int32_t side, bool leaves) {
    node->InsertConnection(edge, side, leaves);
}

namespace {

// Side of the first or last segment of a bent line at the box.
int32_t BentLineSide(const ClassNode* box, const NodeFigure* bend, const NodeFigure* beyond) {
    const Point p(bend->GetCenterX(), bend->GetCenterY());
    int32_t code = RelationshipGraph::ClassifyPoint(p, box->GetRect());
    bool vertical = false;
    // In these four corner regions the bend could be reached through two sides of the box. The
    // direction of the line behind the bend decides, given that it turns there at a right angle.
    if (code == 0 || code == 1 || code == 4 || code == 5) {
        if (!beyond) {
            vertical = true;
        } else if (beyond->GetKind() != FigureClass) {
            // A second bend at another x means the line goes on sideways, so the piece at the box
            // is vertical. With the box at 0 to 100 by 0 to 40 and the bend at (150, -30), a next
            // bend at (300, -30) gives the top side, one at (150, -80) the right side.
            vertical = beyond->GetCenterX() != p.X();
        } else {
            int32_t c = RelationshipGraph::ClassifyPoint(p, beyond->GetRect());
            // Codes 8 and 9 put the bend level with the far box, which the line then enters
            // sideways, so this end is vertical.
            vertical = c == 8 || c == 9;
        }
    }
    switch (code) {
    case 0: return vertical ? SideTop : SideLeft;
    case 1: return vertical ? SideTop : SideRight;
    case 2: return SideTop;
    case 4: return vertical ? SideBottom : SideLeft;
    case 5: return vertical ? SideBottom : SideRight;
    case 6: return SideBottom;
    case 8: return SideLeft;
    case 9: return SideRight;
    // Code 10, the bend's centre inside the box, ends up here.
    default: return SideBottom;
    }
}

}  // namespace

void RelationshipGraph::AttachFirstSegment(ClassNode* node, NodeFigure* bend, EdgeFigure* edge) {
    if (!edge || !node || !bend) return;
    // The line is taken off the box first, so that a side chosen earlier does not stay listed
    // beside the new one.
    node->RemoveConnection(edge, nullptr);
    // The line leaves this box, so the node behind the bend is the bend's first child; with no
    // child yet, a corner region resolves to top or bottom.
    NodeFigure* beyond = bend->GetChildren().empty() ? nullptr : bend->GetChildren().front();
    InsertConnection(node, edge, BentLineSide(node, bend, beyond), true);
}

void RelationshipGraph::AttachLastSegment(NodeFigure* bend, ClassNode* node, EdgeFigure* edge) {
    if (!edge || !node || !bend) return;
    node->RemoveConnection(edge, nullptr);
    // Mirror image of AttachFirstSegment: the line arrives at this box, so the node behind the
    // bend is its first parent.
    NodeFigure* beyond = bend->GetParents().empty() ? nullptr : bend->GetParents().front();
    InsertConnection(node, edge, BentLineSide(node, bend, beyond), false);
}

void RelationshipGraph::AttachDirectLine(ClassNode* a, ClassNode* b, EdgeFigure* edge) {
    if (!edge || !a || !b) return;
    a->RemoveConnection(edge, nullptr);
    b->RemoveConnection(edge, nullptr);
    const long dx = long(a->GetRight()) - b->GetRight();
    const long dy = long(a->GetTop()) - b->GetTop();
    const long g = gridUnit_;
    // The boxes count as stacked when their horizontal ranges meet within one grid unit; otherwise
    // the vertical ranges are tried. With a at 0 to 100, b at 300 to 400, equal tops and a grid
    // unit of 10, 110 >= 300 fails, so the line goes from the right of a to the left of b.
    const bool vertical = a->GetLeft() - g <= b->GetRight() && a->GetRight() + g >= b->GetLeft();
    const bool horizontal = !vertical && a->GetTop() - g <= b->GetBottom() && a->GetBottom() + g >= b->GetTop();
    int32_t sa, sb;
    // Equal position, which includes a line from a box to itself: two different sides keep the
    // ends apart.
    if (dx == 0 && dy == 0) {
        sa = SideRight, sb = SideTop;
    } else if (horizontal && dx < 0) {
        sa = SideRight, sb = SideLeft;
    } else if (horizontal && dx > 0) {
        sa = SideLeft, sb = SideRight;
    } else if (vertical && dy > 0) {
        sa = SideTop, sb = SideBottom;
    } else if (vertical && dy < 0) {
        sa = SideBottom, sb = SideTop;
    } else if (vertical) {
        // The tops are equal, so neither box lies above the other; with both ends on top the line
        // can pass over the boxes.
        sa = SideTop, sb = SideTop;
    } else if (horizontal) {
        sa = SideRight, sb = SideRight;
    } else if (dx > 0 && dy > 0) {
        // Here a lies below and to the right of b; p and q are the gaps down and across. With p =
        // 60 and q = 40 the line leaves the top of a and enters b from the right; with equal gaps
        // it takes left and bottom.
        long p = long(a->GetTop()) - b->GetBottom(), q = long(a->GetLeft()) - b->GetRight();
        sa = p > q ? SideTop : SideLeft, sb = p > q ? SideRight : SideBottom;
    } else if (dx > 0 && dy < 0) {
        long p = long(a->GetBottom()) - b->GetTop(), q = long(a->GetLeft()) - b->GetRight();
        sa = -q > p ? SideBottom : SideLeft, sb = -q > p ? SideRight : SideTop;
    } else if (dx < 0 && dy > 0) {
        long p = long(a->GetBottom()) - b->GetTop(), q = long(a->GetRight()) - b->GetLeft();
        sa = -p < q ? SideTop : SideRight, sb = -p < q ? SideLeft : SideBottom;
    } else if (dx < 0 && dy < 0) {
        long p = long(a->GetTop()) - b->GetBottom(), q = long(a->GetRight()) - b->GetLeft();
        sa = p < q ? SideBottom : SideRight, sb = p < q ? SideLeft : SideTop;
    } else {
        // Cannot happen for boxes of positive size; a fixed choice instead of a stop.
        sa = SideRight, sb = SideLeft;
    }
    InsertConnection(a, edge, sa, true);
    InsertConnection(b, edge, sb, false);
}

// ---- Segments ------------------------------------------------------------------------------------

EdgeFigure* RelationshipGraph::ConnectFromSide(ClassNode* from, NodeFigure* to, Relationship* r, int32_t side) {
    if (!from || !to || !r) return nullptr;
    // NewSegment links the nodes but enters no side; that is done here for the class box at the
    // start, not for the other end.
    EdgeFigure* edge = NewSegment(from, to, r);
    InsertConnection(from, edge, side, true);
    return edge;
}

EdgeFigure* RelationshipGraph::ConnectToSide(NodeFigure* from, ClassNode* to, Relationship* r, int32_t side) {
    if (!from || !to || !r) return nullptr;
    EdgeFigure* edge = NewSegment(from, to, r);
    InsertConnection(to, edge, side, false);
    return edge;
}

EdgeFigure* RelationshipGraph::ConnectSegment(NodeFigure* from, NodeFigure* to, Relationship* r) {
    if (!from || !to || !r) return nullptr;
    return NewSegment(from, to, r);
}

// Takes away one piece of a line and leaves the relationship object alone, whereas
// RemoveRelationship can delete it.
bool RelationshipGraph::RemoveSegment(NodeFigure* from, NodeFigure* to, Relationship* r) {
    if (!from || !to) return false;
    EdgeFigure* edge = FindSegment(from, to, r);
    if (!edge) return false;
    if (Holds(from->GetChildren(), to)) {
        if (ClassNode* box = AsClassNode(from)) box->RemoveConnection(edge, AsClassNode(to));
        // One entry goes per segment: NewSegment adds the neighbour again for each parallel line,
        // so the others keep their entries.
        EraseFirst(from->GetChildren(), to);
    }
    if (Holds(to->GetParents(), from)) {
        if (ClassNode* box = AsClassNode(to)) box->RemoveConnection(edge, AsClassNode(from));
        EraseFirst(to->GetParents(), from);
    }
    // Comes last, because the steps above still pass the edge pointer, which may be dangling
    // afterwards.
    DeleteEdge(edge);
    return true;
}

// ---- Join -------------------------------------------------------------------------------------

namespace {

bool Refuse(Window* parent, long text, uint32_t help) {
    ErrorMessageBox box(parent, MessageStyleOk, String(LoadResText(text).GetStr()));
    box.ChangeHelpId(help);
    ShowMessageBox(&box);
    return false;
}

}  // namespace

bool RelationshipGraph::JoinRelationships(Window* parent, EdgeFigure* a, EdgeFigure* b, ObjectBase* base) {
    auto* r1 = a ? dynamic_cast<Relationship*>(a->GetObject()) : nullptr;
    auto* r2 = b ? dynamic_cast<Relationship*>(b->GetObject()) : nullptr;
    if (!r1 || !r2) return false;
    if (r1->GetKind() == RelationshipInheritance || r2->GetKind() == RelationshipInheritance)
        return Refuse(parent, 1205, 3105);
    if (r1->GetInverse() || r2->GetInverse()) return Refuse(parent, 1206, 3106);
    // Two segments of one relationship (a bent self-relationship) do not make
    // a pair: the relationship would become its own inverse and leave the list.
    if (r1 != r2 && r1->GetSourceClass() == r2->GetTargetClass() && r2->GetSourceClass() == r1->GetTargetClass()) {
        // The ends must be opposite, such as A to B with B to A. Two distinct relationships from a
        // class to itself also qualify.
        MakeInversePair(r1, r2, base);
        return true;
    }
    return Refuse(parent, 1221, 3107);
}

void RelationshipGraph::MakeInversePair(Relationship* r1, Relationship* r2, ObjectBase* base) {
    // A relationship without a slot counts as not limited to one.
    bool one1 = r1->GetSlot() && r1->GetSlot()->IsMaxCardinalityOne();
    bool one2 = r2->GetSlot() && r2->GetSlot()->IsMaxCardinalityOne();
    Relationship* primary = r1;
    Relationship* half = r2;
    // The side not limited to one becomes the primary: if r1 has maximum one and r2 does not, r2
    // leads. In the other cases r1 stays primary.
    if (one1 && !one2) std::swap(primary, half);
    // The half leaves the list first; the primary then owns it as its inverse.
    if (base && base->ContainsRelationship(half)) base->GetRelationshipList().RemoveCurrent();
    primary->SetInverse(half);
    primary->SetIsInverse(false);
    half->SetInverse(primary);
    half->SetIsInverse(true);
    if (primary->GetSlot()) primary->GetSlot()->SetInverseSlot(half->GetSlot());
    if (half->GetSlot()) half->GetSlot()->SetInverseSlot(primary->GetSlot());
    // 2 if both ends are limited to one, 1 if exactly one is, 0 if neither.
    primary->SetPairCardinality(one1 && one2 ? 2 : one1 != one2 ? 1 : 0);
    if (base) {
        base->SetModified();
        base->UpdateGraphWindows(0, primary->GetSourceClass(), primary->GetTargetClass());
    }
}

// ---- Placement ---------------------------------------------------------------------------------

void RelationshipGraph::ArrangeLikeHierarchy(bool noQuery) {
    if (!window_) return;
    // The same flag decides about the question here and the modified mark at the end; Rebuild
    // passes true for a diagram without stored places.
    if (!noQuery) {
        WarningMessageBox box(window_->GetWindow(), MessageStyleOkCancel, String(LoadResText(1226).GetStr()));
        box.ChangeHelpId(3109);
        if (ShowMessageBox(&box) != MessageResultOk) return;
    }
    ObjectBase* base = window_->GetObjectBase();
    if (!base) return;
    HierarchyLayout layout;
    layout.SetRowGap(nodeHeight_);
    layout.SetColumnGap(nodeWidth_);
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) cls->SetHierarchyNodeCount(0);
    View* key = GetKey();
    // Each class once, whatever its number of superclasses.
    HierarchyOptions options;
    options.eachClassOnce = true;
    window_->ForEachClass([&](ModelClass* cls) {
        if (cls->IsRootInView(key)) AddToHierarchy(cls, &layout, options, key, nullptr);
    });
    for (NodeFigure* n : layout.GetNodes()) {
        n->SetWidth(nodeWidth_);
        n->SetHeight(nodeHeight_);
    }
    layout.Arrange();
    for (NodeFigure* n : layout.GetNodes()) StoreLayoutPosition(n);
    // Asked for by the user: the positions kept in the file changed. (The
    // arrangement of a diagram never placed before is no change of the user's.)
    if (!noQuery) base->SetModified();
}

void RelationshipGraph::StoreLayoutPosition(NodeFigure* layoutNode) {
    if (!layoutNode || layoutNode->GetKind() != FigureClass) return;
    auto* cls = dynamic_cast<ModelClass*>(layoutNode->GetObject());
    if (!cls) return;
    const long x = layoutNode->GetLeft(), y = layoutNode->GetTop();
    // A class without a record for the key gets one, so that the arrangement
    // of a diagram never placed before is kept.
    ClassViewRecord* record = cls->FindViewRecord(GetKey());
    if (!record) {
        record = new ClassViewRecord(GetKey(), 0, 0);
        cls->GetViewRecords().Append(record);
    }
    // The record is what lasts: CreateClassNode reads it at the next build. A box already on the
    // diagram is moved as well.
    record->SetPosition(int32_t(x), int32_t(y));
    if (ClassNode* box = FindClassNode(cls)) {
        box->MoveTo(x, y);
        box->SetWidth(0);
        box->SetHeight(0);
    }
}

bool RelationshipGraph::IsPlaceFree(View* view, const Point& p) const {
    if (!view) return true;
    const long w = nodeWidth_, h = nodeHeight_;
    Rectangle test(p.X() - w / 2, p.Y() - h / 2, p.X() + w / 2, p.Y() + h / 2);
    for (ModelClass* cls : view->GetClassList().Items<ModelClass>()) {
        ClassViewRecord* record = cls->FindViewRecord(view);
        if (!record) continue;
        Rectangle box(record->GetX(), record->GetY(), long(record->GetX()) + w - 1, long(record->GetY()) + h - 1);
        if (box.IsOver(test)) return false;
    }
    return true;
}

void RelationshipGraph::AddConnectedClasses(ModelClass* cls) {
    View* view = window_ ? window_->GetView() : nullptr;
    ObjectBase* base = window_ ? window_->GetObjectBase() : nullptr;
    if (!view || !base || !cls) return;
    const Point centre = GetClassViewPosition(cls, view);
    const long cx = centre.X(), cy = centre.Y(), W = nodeWidth_, H = nodeHeight_;
    std::vector<ModelClass*> candidates;
    // The class may be at either end. Relationships to itself and classes already shown drop out,
    // and two relationships to the same class give one candidate.
    for (Relationship* r : base->GetRelationshipList().Items<Relationship>()) {
        ModelClass* other = r->GetSourceClass() == cls   ? r->GetTargetClass()
                            : r->GetTargetClass() == cls ? r->GetSourceClass()
                                                         : nullptr;
        if (!other || other == cls || view->ContainsClass(other)) continue;
        if (std::find(candidates.begin(), candidates.end(), other) == candidates.end()) candidates.push_back(other);
    }
    // Places are tried on square rings round the class, ring r having 8 * r of them. r and k carry
    // over between candidates, so a later one goes on where the former stopped.
    long r = 2, k = 0;
    for (ModelClass* candidate : candidates) {
        Point p;
        for (;;) {
            if (k >= 8 * r) {
                ++r;
                k = 0;
            }
            // A ring runs down the right side, left along the bottom, up the left side and back
            // along the top. For r = 2, k = 0 gives (cx + 2W, cy - 2H), k = 4 (cx + 2W, cy + 2H),
            // k = 8 (cx - 2W, cy + 2H), and k = 16 moves on to ring 3.
            if (k < 2 * r) p = Point(cx + W * r, cy - H * r + H * k);
            else if (k < 4 * r) p = Point(cx + W * r - W * (k - 2 * r), cy + H * r);
            else if (k < 6 * r) p = Point(cx - W * r, cy + H * r - H * (k - 4 * r));
            else p = Point(cx - W * r + W * (k - 6 * r), cy - H * r);
            p = Point(ClampCoord(p.X()), ClampCoord(p.Y()));
            // Counted before the test, so that the place just taken is not the next candidate's
            // first try.
            ++k;
            if (IsPlaceFree(view, p)) break;
            // Ends the search on a full plane; the last point tried is then used though occupied.
            if (r > 32767) break;   // the whole plane is taken
        }
        view->AddClass(candidate, true);
        // SetClassViewPosition ignores a class without a record for the view, so it follows
        // AddClass.
        SetClassViewPosition(candidate, view, p);
        // Rebuild selects these classes once their boxes exist and empties the list.
        classesToSelect_.push_back(candidate);
    }
}

void RelationshipGraph::AddConnectedOfSelected() {
    for (NodeFigure* n : std::vector<NodeFigure*>(nodes_)) {
        if (n->GetKind() != FigureClass || !n->IsSelected()) continue;
        // The starting class loses its selection, so that the next Rebuild does not select it
        // again beside the added neighbours.
        n->SetSelected(false);
        AddConnectedClasses(dynamic_cast<ModelClass*>(n->GetObject()));
    }
}

void RelationshipGraph::RemoveSelectedFromView() {
    View* view = window_ ? window_->GetView() : nullptr;
    if (!view) return;
    std::vector<ModelClass*> classes;
    CollectSelectedClasses(classes);
    for (ModelClass* cls : classes) view->RemoveClass(cls);
}
