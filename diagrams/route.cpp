/*
 * Keeps the edit state of one dragged relationship line: bend copies between two end points, with
 * links that tie labels to segments. The constructor follows the edge chain from class box to
 * class box and copies it; MoveSegmentTo and MoveLabel then work on that state. DrawRubberBand
 * shows it, and ToLineRoute turns it into bend centres and label offsets. bends_, links_ and
 * segment_ point to the same bend copies, so a change to one must be carried into the others.
 */
#include "diagrams/route.h"

#include <algorithm>
#include <utility>

#include "model/relationship.h"
#include "platform/tools/output_device.h"

namespace {

// Gives null for a null node or a bend, which is how the code below tells class boxes from bends.
ClassNode* Box(NodeFigure* n) { return n && n->GetKind() == FigureClass ? dynamic_cast<ClassNode*>(n) : nullptr; }

}  // namespace

// Expects axis-parallel segments: differing X values mean horizontal, measured at a's Y. Past the
// ends, the distance to the nearer end counts. With a (0, 0), b (10, 0) and c (13, 4), c lies
// beyond b, so the result is 9 + 16 = 25. The sum is formed in 64 bits and capped at INT32_MAX.
int32_t SquaredSegmentDistance(const Point& a, const Point& b, const Point& c) {
    auto square = [](int64_t v) { return v * v; };
    auto distance = [&](const Point& p) { return square(c.X() - p.X()) + square(c.Y() - p.Y()); };
    int64_t d;
    if (a.X() != b.X()) {
        if (c.X() >= std::min(a.X(), b.X()) && c.X() <= std::max(a.X(), b.X())) d = square(c.Y() - a.Y());
        else d = (c.X() < a.X()) == (a.X() < b.X()) ? distance(a) : distance(b);
    } else if (a.Y() != b.Y()) {
        if (c.Y() >= std::min(a.Y(), b.Y()) && c.Y() <= std::max(a.Y(), b.Y())) d = square(c.X() - a.X());
        else d = (c.Y() < a.Y()) == (a.Y() < b.Y()) ? distance(a) : distance(b);
    } else {
        // A segment of no length gets the value MoveLabel starts its search with.
        return 32767;
    }
    return int32_t(std::min<int64_t>(d, INT32_MAX));
}

// The caller must put the copy into bends_, since the destructor deletes only the bends it finds
// there.
BendNode* Route::NewCopy(const Point& centre) const {
    auto* copy = new BendNode(relationship_);
    Recentre(copy, centre);
    return copy;
}

Route::Route(RelationshipGraph* graph, EdgeFigure* grabbed) : graph_(graph) {
    relationship_ = grabbed ? dynamic_cast<Relationship*>(grabbed->GetObject()) : nullptr;
    if (!graph || !grabbed) return;
    const auto& edges = graph->GetEdges();
    EdgeFigure* e0 = nullptr;
    for (EdgeFigure* e : edges) {
        if (e->GetObject() == relationship_ && Box(e->GetFrom())) {
            e0 = e;
            break;
        }
    }
    NodeFigure* pairFrom = nullptr;
    NodeFigure* pairTo = nullptr;
    if (e0) {
        start_ = RelationshipGraph::EdgeStart(e0);
        startNode_ = Box(e0->GetFrom());
        BendNode* c0 = NewCopy(RelationshipGraph::EdgeEnd(e0));
        bends_.push_back(c0);
        if (e0 == grabbed) pairFrom = startNode_, pairTo = c0;
        for (Figure* f : e0->GetAttached()) links_.push_back({nullptr, c0, dynamic_cast<LineLabel*>(f)});
        BendNode* prev = c0;
        EdgeFigure* current = e0;
        // The next segment is the edge that leaves the bend where the current one ends. The
        // segment that reaches the class box gets no bend copy, so its label links keep a null
        // toBend.
        while (current->GetTo()->GetKind() != FigureClass) {
            NodeFigure* bend = current->GetTo();
            EdgeFigure* next = nullptr;
            for (EdgeFigure* e : edges) {
                if (e->GetFrom() == bend) {
                    next = e;
                    break;
                }
            }
            if (!next) break;   // a broken chain ends at the last complete segment
            current = next;
            if (current == grabbed) pairFrom = prev;
            BendNode* nextCopy = nullptr;
            if (current->GetTo()->GetKind() != FigureClass) {
                nextCopy = NewCopy(RelationshipGraph::EdgeEnd(current));
                bends_.push_back(nextCopy);
                if (current == grabbed) pairTo = nextCopy;
            }
            for (Figure* f : current->GetAttached()) links_.push_back({prev, nextCopy, dynamic_cast<LineLabel*>(f)});
            prev = nextCopy;
        }
        end_ = RelationshipGraph::EdgeEnd(current);
        endNode_ = Box(current->GetTo());
        if (current == grabbed) {
            pairFrom = bends_.back();
            pairTo = endNode_ ? static_cast<NodeFigure*>(endNode_) : current->GetTo();
        }
        // This edge joins the copies, so MoveSegmentTo can change its ends without touching the
        // grabbed edge.
        if (pairFrom && pairTo) segment_ = new EdgeFigure(graph, pairFrom, pairTo, nullptr, relationship_);
    }
    vertical_ = RelationshipGraph::EdgeStart(grabbed).X() == RelationshipGraph::EdgeEnd(grabbed).X();
}

// The route owns segment_ and the bends; class boxes and labels are only pointed to.
Route::~Route() {
    delete segment_;
    for (BendNode* b : bends_) delete b;
}

// Finds where a new connection would land on a side without adding it. The probe goes before the
// first edge whose far node sorts after it, and behind equal ones. With three edges and the probe
// sorting before the third, k is 2 of 4 slots, counted from 0. end is 0 if the node starts the
// line.
Point& Route::PreviewConnectionPoint(Point& point, ClassNode* node, int32_t side, const Point& towards,
                                     int end) const {
    BendNode probe(nullptr);
    Recentre(&probe, towards);
    const auto& list = std::as_const(*node).GetSide(side);
    int32_t k = 0;
    for (EdgeFigure* e : list) {
        NodeFigure* far = end == 0 ? e->GetTo() : e->GetFrom();
        if (RelationshipGraph::CompareConnections(node, &probe, far, end != 0, side) < 0) break;
        ++k;
    }
    node->GetSlotPoint(point, k, int32_t(list.size()) + 1, side);
    return point;
}

// Shifts the grabbed segment across its own direction, so only p's X counts for a vertical one and
// only its Y for a horizontal one. Each end then docks on a box, gains a new bend because it left
// its box, or moves along with its bend.
void Route::MoveSegmentTo(const Point& p) {
    if (!segment_) return;
    Point S = segment_->GetFrom() == startNode_ ? start_ : RelationshipGraph::EdgeStart(segment_);
    Point E = segment_->GetTo() == endNode_ ? end_ : RelationshipGraph::EdgeEnd(segment_);
    bool a = false, b = false;
    if (vertical_) S.X() = E.X() = p.X();
    else S.Y() = E.Y() = p.Y();
    // a and b record that S or E now lies on a box edge. For a vertical segment with box top 100,
    // S.Y 120 and E.Y 50, S.Y becomes 100 and a is set. Equality counts, so an end already on the
    // edge stays docked.
    for (ClassNode* n : {startNode_, endNode_}) {
        if (!n) continue;
        if (vertical_) {
            if (n->GetLeft() > p.X() || p.X() > n->GetRight()) continue;
            if (n->GetTop() <= S.Y() && n->GetTop() > E.Y()) a = true, S.Y() = n->GetTop();
            else if (n->GetTop() <= E.Y() && n->GetTop() > S.Y()) b = true, E.Y() = n->GetTop();
            else if (n->GetBottom() >= S.Y() && n->GetBottom() < E.Y()) a = true, S.Y() = n->GetBottom();
            else if (n->GetBottom() >= E.Y() && n->GetBottom() < S.Y()) b = true, E.Y() = n->GetBottom();
        } else {
            if (n->GetTop() > p.Y() || p.Y() > n->GetBottom()) continue;
            if (n->GetLeft() <= S.X() && n->GetLeft() > E.X()) a = true, S.X() = n->GetLeft();
            else if (n->GetLeft() <= E.X() && n->GetLeft() > S.X()) b = true, E.X() = n->GetLeft();
            else if (n->GetRight() >= S.X() && n->GetRight() < E.X()) a = true, S.X() = n->GetRight();
            else if (n->GetRight() >= E.X() && n->GetRight() < S.X()) b = true, E.X() = n->GetRight();
        }
    }
    // The start has left its box. For a box from X 100 to 200 and p.X 230, the side is SideRight;
    // if the slot is at (200, 140), the new bend goes to (230, 140) and a short horizontal piece
    // joins them.
    if (!a && Box(segment_->GetFrom()) && startNode_) {
        int32_t side = vertical_ ? (p.X() < startNode_->GetLeft() ? SideLeft : SideRight)
                                 : (p.Y() < startNode_->GetTop() ? SideTop : SideBottom);
        Point q;
        PreviewConnectionPoint(q, startNode_, side, E, 0);
        BendNode* copy = NewCopy(vertical_ ? Point(p.X(), q.Y()) : Point(q.X(), p.Y()));
        bends_.insert(bends_.begin(), copy);
        segment_->SetFrom(copy);
        start_ = q;
        if (vertical_) S.Y() = q.Y();
        else S.X() = q.X();
    }
    if (!b && Box(segment_->GetTo()) && endNode_) {
        int32_t side = vertical_ ? (p.X() < endNode_->GetLeft() ? SideLeft : SideRight)
                                 : (p.Y() < endNode_->GetTop() ? SideTop : SideBottom);
        Point q;
        PreviewConnectionPoint(q, endNode_, side, S, 1);
        BendNode* copy = NewCopy(vertical_ ? Point(p.X(), q.Y()) : Point(q.X(), p.Y()));
        bends_.push_back(copy);
        // Links with a null toBend sat on the last segment, which now ends at the new bend.
        for (RouteLabelLink& link : links_) {
            if (!link.toBend) link.toBend = copy;
        }
        segment_->SetTo(copy);
        end_ = q;
        if (vertical_) E.Y() = q.Y();
        else E.X() = q.X();
    }
    std::vector<BendNode*> removed;
    // Docking cuts off the bends up to and including the segment's start. They are only collected
    // here, because links_ still holds their addresses.
    if (a) {
        start_ = S;
        if (auto* from = dynamic_cast<BendNode*>(segment_->GetFrom())) {
            auto it = std::find(bends_.begin(), bends_.end(), from);
            if (it != bends_.end()) {
                removed.insert(removed.end(), bends_.begin(), it + 1);
                bends_.erase(bends_.begin(), it + 1);
            }
            segment_->SetFrom(startNode_);
        }
    } else {
        // A class box was replaced by a bend copy above, so this does not shrink a box to a point.
        Recentre(segment_->GetFrom(), S);
    }
    if (b) {
        end_ = E;
        if (auto* to = dynamic_cast<BendNode*>(segment_->GetTo())) {
            auto it = std::find(bends_.begin(), bends_.end(), to);
            if (it != bends_.end()) {
                removed.insert(removed.end(), it, bends_.end());
                bends_.erase(it, bends_.end());
            }
            segment_->SetTo(endNode_);
        }
    } else {
        Recentre(segment_->GetTo(), E);
    }
    auto isRemoved = [&](BendNode* bend) {
        return bend && std::find(removed.begin(), removed.end(), bend) != removed.end();
    };
    // Drops the labels of segments that began at a removed bend, and of the first segment if its
    // far bend went.
    links_.erase(std::remove_if(links_.begin(), links_.end(),
                                [&](const RouteLabelLink& link) {
                                    return isRemoved(link.fromBend) || (!link.fromBend && isRemoved(link.toBend));
                                }),
                 links_.end());
    // A link whose far end went keeps no pointer to it: it now ends at the route's end.
    for (RouteLabelLink& link : links_) {
        if (isRemoved(link.toBend)) link.toBend = nullptr;
    }
    // Deleting comes last, when bends_, links_ and segment_ no longer refer to these bends.
    for (BendNode* bend : removed) delete bend;
}

// Ties the label to the segment nearest its moved centre and stores the offset from that segment's
// start: centre (50, 30) and start (20, 30) give (30, 0). A label without a link here stays
// unchanged.
void Route::MoveLabel(LineLabel* label, long dx, long dy) {
    if (!label) return;
    const Point c((label->GetLeft() + label->GetRight()) / 2 + dx, (label->GetTop() + label->GetBottom()) / 2 + dy);
    const int64_t g = graph_ ? graph_->GetGridUnit() : 4;
    BendNode* bestFrom = nullptr;
    BendNode* bestTo = nullptr;
    bool taken = false;
    int32_t bestDistance = 32767;
    Point bestStart(0, 0);
    Point prev = start_;
    BendNode* prevBend = nullptr;
    for (BendNode* bend : bends_) {
        Point p = Centre(bend);
        int32_t d = SquaredSegmentDistance(prev, p, c);
        int64_t lx = p.X() - prev.X(), ly = p.Y() - prev.Y();
        // The first segment is taken at any length; later bends must be strictly nearer and their
        // segment longer than the grid unit. With unit 4, length 4 fails (16 > 16) and length 5
        // passes. The final piece to end_ has no length test.
        if (!taken || (d < bestDistance && lx * lx + ly * ly > g * g)) {
            taken = true;
            bestFrom = prevBend, bestTo = bend, bestStart = prev, bestDistance = d;
        }
        prev = p;
        prevBend = bend;
    }
    int32_t d = SquaredSegmentDistance(prev, end_, c);
    if (d < bestDistance) bestFrom = prevBend, bestTo = nullptr, bestStart = prev;
    for (RouteLabelLink& link : links_) {
        if (link.label != label) continue;
        link.fromBend = bestFrom;
        link.toBend = bestTo;
        label->SetOffset(int32_t(c.X() - bestStart.X()), int32_t(c.Y() - bestStart.Y()));
        return;
    }
}

// Drawing the same lines twice with exclusive-or restores the picture, so the band must be drawn
// again before the route changes in order to erase it.
void Route::DrawRubberBand(OutputDevice& device) const {
    RasterOp old = device.ChangeRasterOp(ROP_XOR);
    Point prev = start_;
    for (BendNode* bend : bends_) {
        Point p = Centre(bend);
        device.DrawLine(prev, p);
        prev = p;
    }
    device.DrawLine(prev, end_);
    device.ChangeRasterOp(old);
}

LineRoute Route::ToLineRoute() const {
    LineRoute route;
    for (BendNode* bend : bends_) route.elements.push_back(Centre(bend));
    for (const RouteLabelLink& link : links_) {
        LineRoute::RoutePoint point;
        // The segment index: the position of the segment's start bend + 1 (0 from the route start).
        int32_t index = 0;
        // With two bends, a label whose segment starts at the second gets index 2, the last
        // segment.
        if (link.fromBend) {
            auto it = std::find(bends_.begin(), bends_.end(), link.fromBend);
            index = int32_t(it - bends_.begin()) + 1;
        }
        point.element = index;
        if (link.label) point.point = Point(link.label->GetOffsetX(), link.label->GetOffsetY());
        route.points.push_back(point);
    }
    return route;
}
