// Automatic routing of relationship lines: box sides of every line, the 17
// route shapes of straight lines, keeping bends in line after a box moved,
// and the anchor of a line's names.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "diagrams/graph_host.h"
#include "diagrams/relationship_graph.h"
#include "model/relationship.h"

// A segment is listed at both its ends (once when they are the same node).
// Segments deleted during the pass stay listed (here, and in the edge list
// until the pass ends): the walks pass over them (IsLive), and the pass keeps
// them undeleted meanwhile, so that no listed address is reused.
class RelationshipGraph::SegmentIndex {
public:
    // Filling in edge list order leaves every node's list in that order too, which FindSegment
    // relies on to return the same first match as a search through the whole edge list.
    explicit SegmentIndex(const std::vector<EdgeFigure*>& edges) {
        for (EdgeFigure* e : edges) Add(e);
    }
    // A segment made after those listed (the edge list appends).
    void Add(EdgeFigure* e) {
        lists_[e->GetFrom()].push_back(e);
        if (e->GetTo() != e->GetFrom()) lists_[e->GetTo()].push_back(e);
    }
    const std::vector<EdgeFigure*>& At(const NodeFigure* node) const {
        // A node without segments gets this shared empty list, so a lookup neither adds an entry
        // to the map nor returns a dangling reference.
        static const std::vector<EdgeFigure*> none;
        auto it = lists_.find(node);
        return it == lists_.end() ? none : it->second;
    }

private:
    std::unordered_map<const NodeFigure*, std::vector<EdgeFigure*>> lists_;
};

// Works in two passes, sides first: AlignRoutesAt reads the sides that ReassignSidesAt settles, so
// a bend aligned earlier could be in line with a connection point that then moves. Both passes
// share one index, and routeIndex_ opens it to FindSegment meanwhile. The node list is copied
// because routing adds bend nodes. The previous routeIndex_ must come back at the end, since index
// dies with this call.
void RelationshipGraph::RouteAllNodes(bool& changed) {
    EdgeWalk keep(*this);
    SegmentIndex index(edges_);
    SegmentIndex* outer = routeIndex_;
    routeIndex_ = &index;
    for (NodeFigure* node : std::vector<NodeFigure*>(nodes_)) ReassignSidesAt(node, &index);
    for (NodeFigure* node : std::vector<NodeFigure*>(nodes_)) AlignRoutesAt(node, changed, &index);
    routeIndex_ = outer;
}

EdgeFigure* RelationshipGraph::FindSegment(const NodeFigure* from, const NodeFigure* to,
                                           const Relationship* relationship) const {
    auto matches = [&](const EdgeFigure* e) {
        return e->GetFrom() == from && e->GetTo() == to && e->GetObject() == relationship && IsLive(e);
    };
    // The index lists a node's segments in edge list order, each at both its
    // ends (the shorter list serves); those it does not list yet were appended
    // after all it lists.
    if (routeIndex_) {
        const auto& atFrom = routeIndex_->At(from);
        const auto& atTo = routeIndex_->At(to);
        for (EdgeFigure* e : atTo.size() < atFrom.size() ? atTo : atFrom)
            if (matches(e)) return e;
    }
    // Reached without an index, or when the segment was appended during the current node's
    // alignment and is not indexed yet.
    auto it = std::find_if(edges_.begin(), edges_.end(), matches);
    return it == edges_.end() ? nullptr : *it;
}

int32_t RelationshipGraph::ReassignSidesFrom(NodeFigure* node) { return ReassignSidesAt(node, nullptr); }

// Without an index over the whole edge list; with one over the segments at
// the node, which are the only ones acted on (no segment changes its ends).
int32_t RelationshipGraph::ReassignSidesAt(NodeFigure* node, SegmentIndex* index) {
    ClassNode* n = AsClassNode(node);
    if (!n || n->GetChildren().empty()) return 0;
    // Counts down the outgoing segments still to be handled, so a node with 3 children ends the
    // walk after its third one instead of reading the rest of the list.
    size_t left = n->GetChildren().size();
    EdgeWalk walk(*this);
    for (EdgeFigure* e : std::vector<EdgeFigure*>(index ? index->At(n) : edges_)) {
        if (!IsLive(e) || e->GetFrom() != n) continue;
        NodeFigure* to = e->GetTo();
        if (to->GetKind() != FigureClass) {
            AttachFirstSegment(n, to, e);
            NodeFigure* bend = to;
            ClassNode* endBox = nullptr;
            // Follows the first child from bend to bend until a class box ends the line. The guard
            // limits the steps to one more than the number of nodes, so bends linked in a ring
            // cannot keep the loop running. If the chain stops before a box, endBox stays null and
            // only the first segment has been attached.
            for (size_t guard = 0; guard <= nodes_.size(); ++guard) {
                if (bend->GetChildren().empty()) break;
                NodeFigure* next = bend->GetChildren().front();
                if (next->GetKind() == FigureClass) {
                    endBox = AsClassNode(next);
                    break;
                }
                bend = next;
            }
            if (endBox) {
                EdgeFigure* last = nullptr;
                for (EdgeFigure* c : index ? index->At(bend) : edges_) {
                    if (!IsLive(c)) continue;
                    if (c->GetFrom() == bend && c->GetTo() == endBox && c->GetObject() == e->GetObject()) {
                        last = c;
                        break;
                    }
                }
                AttachLastSegment(bend, endBox, last);
            }
        } else {
            AttachDirectLine(n, AsClassNode(to), e);
        }
        if (--left == 0) break;
    }
    return 0;
}

int32_t RelationshipGraph::AlignRoutesAtNode(NodeFigure* node, bool& changed) {
    return AlignRoutesAt(node, changed, nullptr);
}

int32_t RelationshipGraph::AlignRoutesAt(NodeFigure* node, bool& changed, SegmentIndex* index) {
    ClassNode* n = AsClassNode(node);
    if (!n) return 0;
    View* key = GetKey();
    EdgeWalk walk(*this);
    // The walk goes on over the segments that routing appends meanwhile, so
    // that the first and last bends of lines routed here are aligned too.
    if (n->GetChildren().empty() && n->GetParents().empty()) return 0;   // no segment touches it
    // Works on a copy, because routing a direct line removes its segment and appends new ones
    // while this loop runs.
    std::vector<EdgeFigure*> work(index ? index->At(n) : edges_);
    const size_t listed = work.size();
    std::vector<EdgeFigure*> appended;
    // The previous log is put back after the loop, so an enclosing alignment goes on collecting in
    // its own list.
    std::vector<EdgeFigure*>* outerLog = appendLog_;
    appendLog_ = &appended;
    for (size_t i = 0;; ++i) {
        if (i == work.size()) {
            // Appended segments join once the listed ones are done. With 4 listed and 3 appended,
            // the walk goes on from i = 4 to 6, and it ends when a round brings nothing new.
            work.insert(work.end(), appended.begin(), appended.end());
            appended.clear();
            if (i == work.size()) break;
        }
        EdgeFigure* e = work[i];
        if (!IsLive(e)) continue;
        const bool leaves = e->GetFrom() == n;
        const bool reaches = e->GetTo() == n;
        if (!leaves && !reaches) continue;
        NodeFigure* far = leaves ? e->GetTo() : e->GetFrom();
        if (far->GetKind() == FigureClass) {
            // The line keeps its own direction: its start box goes first even when n is the end.
            // The direct segment is replaced by a chain of bends, whose end segments come up later
            // in this same walk.
            if (leaves) RouteDirectLine(n, AsClassNode(far), e);
            else RouteDirectLine(AsClassNode(far), n, e);
            continue;
        }
        const int32_t s = n->GetSideOf(e);
        Point p;
        n->GetConnectionPoint(p, e);
        const long bx = far->GetCenterX(), by = far->GetCenterY();
        // The bend must lie strictly beyond the side the line uses. With the right side at 100, a
        // bend centred at 130 is in front, one at 100 is not.
        bool inFront = false;
        switch (s) {
        case SideLeft: inFront = bx < n->GetLeft(); break;
        case SideTop: inFront = by < n->GetTop(); break;
        case SideRight: inFront = n->GetRight() < bx; break;
        default: inFront = n->GetBottom() < by; break;
        }
        if (inFront) {
            // Moves the bend along the side only: for a left or right side x stays and y takes the
            // height of the connection point, which makes the segment at the box level. A top or
            // bottom side works the other way round.
            if (s == SideLeft || s == SideRight) static_cast<BendNode*>(far)->Place(bx, p.Y(), gridUnit_);
            else static_cast<BendNode*>(far)->Place(p.X(), by, gridUnit_);
        }
        auto* r = dynamic_cast<Relationship*>(e->GetObject());
        RelationshipLineLayout* layout = r ? r->FindLineLayout(key, false) : nullptr;
        // A bend that is not in front stays where it is; sliding it would not give a straight way
        // out of that side. The stored layout is flagged for rerouting instead, and changed tells
        // the caller.
        if (!inFront && layout) {
            layout->SetRerouteFlag(true);
            changed = true;
        }
        if (layout && layout->GetNodes().Count() > 0) {
            // Stored bends count from 1 in line direction, so a segment leaving n belongs to the
            // first entry and one reaching n to the last.
            auto* entry = static_cast<LineLayoutNode*>(leaves ? layout->GetNodes().GetObject(1)
                                                              : layout->GetNodes().GetObject(layout->GetNodes().Count()));
            entry->SetX(far->GetCenterX());
            entry->SetY(far->GetCenterY());
        }
    }
    appendLog_ = outerLog;
    if (index) {
        // Only the entries past the listed ones are new; adding the others again would list them
        // twice.
        for (size_t i = listed; i < work.size(); ++i) index->Add(work[i]);
    }
    return 0;
}

EdgeFigure* RelationshipGraph::RouteDirectLine(ClassNode* n1, ClassNode* n2, EdgeFigure* edge) {
    if (!n1 || !n2 || !edge) return nullptr;
    Point p1, p2;
    // A self loop has one segment for both ends, so asking the box for its side would give the
    // same answer twice. The sides are fixed to right and top instead.
    if (n1 == n2) {
        n1->GetConnectionPointOnSide(p1, edge, SideRight);
        n2->GetConnectionPointOnSide(p2, edge, SideTop);
        return RouteSidePair(n1, n2, edge, SideRight, SideTop, p1, p2, true);
    }
    n1->GetConnectionPoint(p1, edge);
    n2->GetConnectionPoint(p2, edge);
    return RouteSidePair(n1, n2, edge, n1->GetSideOf(edge), n2->GetSideOf(edge), p1, p2, false);
}

EdgeFigure* RelationshipGraph::RouteSidePair(ClassNode* n1, ClassNode* n2, EdgeFigure* edge, int32_t s1,
                                             int32_t s2, const Point& p1, const Point& p2, bool selfLoop) {
    const long x1 = p1.X(), y1 = p1.Y(), x2 = p2.X(), y2 = p2.Y();
    const long U = nodeWidth_, V = nodeHeight_;
    const bool horizontal1 = s1 == SideLeft || s1 == SideRight;
    const bool horizontal2 = s2 == SideLeft || s2 == SideRight;
    std::vector<Point> bends;
    if (selfLoop) {
        // The loop widens with the distance d of its start from the top edge, so loops starting at
        // different heights nest. With x1 = 200, y1 = 140, top = 100 and V = 60, d is 40 and the
        // bends are (300, 140), (300, 0) and (x2, 0).
        long d = y1 - n1->GetTop();
        bends = {Point(x1 + V + d, y1), Point(x1 + V + d, n1->GetTop() - V - d), Point(x2, n1->GetTop() - V - d)};
    } else if (horizontal1 && !horizontal2) {
        bends = {Point(x2, y1)};
    } else if (!horizontal1 && horizontal2) {
        bends = {Point(x1, y2)};
    } else if ((s1 == SideRight && s2 == SideLeft) || (s1 == SideLeft && s2 == SideRight)) {
        // Opposite sides meet halfway: x1 = 100 and x2 = 300 put both bends at x = 200.
        long m = (x1 + x2) / 2;
        bends = {Point(m, y1), Point(m, y2)};
    } else if ((s1 == SideBottom && s2 == SideTop) || (s1 == SideTop && s2 == SideBottom)) {
        long m = (y1 + y2) / 2;
        bends = {Point(x1, m), Point(x2, m)};
    } else if (s1 == SideRight) {
        // Equal sides share a run U / 2 outside the first connection point: x1 = 200 and U = 80
        // put it at x = 240.
        bends = {Point(x1 + U / 2, y1), Point(x1 + U / 2, y2)};
    } else if (s1 == SideLeft) {
        bends = {Point(x1 - U / 2, y1), Point(x1 - U / 2, y2)};
    } else if (s1 == SideBottom) {
        bends = {Point(x1, y1 + U / 2), Point(x2, y1 + U / 2)};
    } else {
        bends = {Point(x1, y1 - U / 2), Point(x2, y1 - U / 2)};
    }
    auto* r = dynamic_cast<Relationship*>(edge->GetObject());
    std::vector<NodeFigure*> chain;
    for (const Point& b : bends) {
        auto* bend = new BendNode(r);
        AddNode(bend);
        bend->Place(ClampCoord(b.X()), ClampCoord(b.Y()), gridUnit_);
        chain.push_back(bend);
    }
    // The direct segment goes before its replacements are connected. The edge is not used after
    // this, which is why its relationship was read above.
    RemoveSegment(n1, n2, r);
    std::vector<EdgeFigure*> segments;
    // Every branch above gives at least one bend, so front and back exist. The end segments are
    // tied to the sides the bends were computed for.
    segments.push_back(ConnectFromSide(n1, chain.front(), r, s1));
    for (size_t i = 1; i < chain.size(); ++i) segments.push_back(ConnectSegment(chain[i - 1], chain[i], r));
    segments.push_back(ConnectToSide(chain.back(), n2, r, s2));
    return PlaceLineLabel(segments, r);
}

EdgeFigure* RelationshipGraph::PlaceLineLabel(const std::vector<EdgeFigure*>& edges, Relationship* relationship) {
    EdgeFigure* best = nullptr;
    int64_t bestLength = -1;
    for (EdgeFigure* e : edges) {
        if (!e) continue;
        Point s = EdgeStart(e), t = EdgeEnd(e);
        int64_t dx = s.X() - t.X(), dy = s.Y() - t.Y();
        int64_t length = dx * dx + dy * dy;
        // Squared lengths compare like lengths. Starting at -1 lets even a zero-length segment
        // win, and on a tie the earlier one stays.
        if (length > bestLength) {
            best = e;
            bestLength = length;
        }
    }
    if (!best) return nullptr;
    Point s = EdgeStart(best), t = EdgeEnd(best);
    auto* label = new LineLabel(best);
    // The offset counts from the segment's start: from (100, 50) to (300, 50) it is (100, 0), the
    // middle.
    label->SetOffset(int32_t((s.X() + t.X()) / 2 - s.X()), int32_t((s.Y() + t.Y()) / 2 - s.Y()));
    label->SetObject(relationship);
    best->AttachFigure(label);
    return best;
}
