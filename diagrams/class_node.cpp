// Class boxes of the relationship diagram: side lists, attachment points,
// end handles and the connection order.
#include "diagrams/relationship_graph.h"

#include "model/model_class.h"
#include "model/relationship.h"

ModelClass* ClassNode::GetClass() const { return dynamic_cast<ModelClass*>(GetObject()); }

// Positions count from 1, and 0 means the edge isn't listed there, so callers that subtract 1 pass
// index -1 for an unlisted edge.
int32_t ClassNode::PositionIn(int32_t side, const EdgeFigure* edge) const {
    const size_t i = sides_[side & 3].IndexOf(edge);
    return i == ConnectionSide::NoPos ? 0 : int32_t(i) + 1;
}

// The first side in index order that lists the edge wins. An unlisted edge also gives SideTop, so
// the result doesn't prove a connection; FindConnectionPoint tells the two cases apart.
int32_t ClassNode::GetSideOf(const EdgeFigure* edge) const {
    for (int32_t s = 0; s < 4; ++s) {
        if (sides_[s].Contains(edge)) return s;
    }
    return SideTop;
}

void ClassNode::InsertConnection(EdgeFigure* edge, int32_t side, bool leaves) {
    WatchPlace();
    (edge->GetFrom() == this ? edge->GetTo() : edge->GetFrom())->WatchPlace();
    sides_[side & 3].InsertInOrder(this, side, edge, leaves);
}

void ClassNode::RemoveEveryConnection(const EdgeFigure* edge) {
    for (auto& side : sides_) {
        // A hand-edited list may hold the edge twice and EraseFirst takes out a single entry, so
        // it repeats until nothing is found.
        while (side.EraseFirst(edge)) {
        }
    }
}

void ClassNode::ConnectionPlacesChanged() {
    for (auto& side : sides_) side.ForgetOrder();
}

// Cuts the side into count + 1 equal steps: with L = 0, R = 100 and three lines on the top, the
// step is 25 and the slots are at x = 25, 50 and 75. The index runs clockwise round the box: up
// the left side, rightwards along the top, down the right side and leftwards along the bottom. An
// unknown side leaves point unchanged.
void ClassNode::GetSlotPoint(Point& point, int32_t index, int32_t count, int32_t side) const {
    if (side < 0 || side > 3) return;
    const int32_t L = GetLeft(), T = GetTop(), R = GetRight(), B = GetBottom();
    const int32_t W = R - L, H = B - T;
    // The step is held as a 32-bit float before it is multiplied.
    const float step = float(side == SideLeft || side == SideRight ? H : W) / float(count + 1);
    const float offset = float(index + 1) * step;
    auto coord = [](float v) { return ClampCoord(long(v)); };
    switch (side) {
    case SideLeft: point = Point(L, coord(float(B) - offset)); break;
    case SideTop: point = Point(coord(float(L) + offset), T); break;
    case SideRight: point = Point(R, coord(float(T) + offset)); break;
    default: point = Point(coord(float(R) - offset), B); break;
    }
}

Point& ClassNode::GetConnectionPoint(Point& point, const EdgeFigure* edge) const {
    int32_t side = GetSideOf(edge);
    // For an unlisted edge the side is SideTop and the index -1, so the offset is 0 and the point
    // is the box's top-left corner.
    GetSlotPoint(point, PositionIn(side, edge) - 1, int32_t(sides_[side].Size()), side);
    return point;
}

Point& ClassNode::GetConnectionPointOnSide(Point& point, const EdgeFigure* edge, int32_t side) const {
    if (side < 0 || side > 3) return point;
    GetSlotPoint(point, PositionIn(side, edge) - 1, int32_t(sides_[side].Size()), side);
    return point;
}

bool ClassNode::FindConnectionPoint(const EdgeFigure* edge, Point& point, int32_t& side) const {
    for (int32_t s = 0; s < 4; ++s) {
        const size_t i = sides_[s].IndexOf(edge);
        if (i == ConnectionSide::NoPos) continue;
        GetSlotPoint(point, int32_t(i), int32_t(sides_[s].Size()), s);
        side = s;
        return true;
    }
    return false;
}

// Takes one entry from this box, then one from other, where the nullptr ends the recursion. If
// other is this same box, the second call takes out the second entry of a line to itself. If this
// box doesn't list the edge, other isn't touched.
void ClassNode::RemoveConnection(EdgeFigure* edge, ClassNode* other) {
    for (auto& side : sides_) {
        if (side.EraseFirst(edge)) {
            if (other) other->RemoveConnection(edge, nullptr);
            return;
        }
    }
}

// The handle lies outside the box and touches its side, gridUnit deep and twice that along it:
// unit 4 at (100, 50) on the left side gives (96, 46, 100, 54).
void ClassNode::GetHandleRect(int32_t side, Rectangle& rect, const Point& p, int32_t gridUnit) const {
    const long d = int16_t(gridUnit);
    const long x = p.X(), y = p.Y();
    switch (side) {
    case SideLeft: rect = Rectangle(x - d, y - d, x, y + d); break;
    case SideTop: rect = Rectangle(x - d, y - d, x + d, y); break;
    case SideRight: rect = Rectangle(x, y - d, x + d, y + d); break;
    default: rect = Rectangle(x - d, y, x + d, y + d); break;
    }
}

EdgeFigure* ClassNode::HitConnectionHandle(int32_t gridUnit, const Point& p, int32_t& end, Rectangle& rect) const {
    for (int32_t s = 0; s < 4; ++s) {
        const auto& list = sides_[s].Items();
        for (size_t j = 0; j < list.size(); ++j) {
            EdgeFigure* edge = list[j];
            if (!edge->IsSelected()) continue;
            Point slot;
            GetSlotPoint(slot, int32_t(j), int32_t(list.size()), s);
            Rectangle handle;
            GetHandleRect(s, handle, slot, gridUnit);
            if (!handle.IsInside(p)) continue;
            rect = handle;
            // end is 0 for the from end and 1 for the to end. A line from the box to itself has
            // both ends here, so the side decides: a handle on the top is the to end, one
            // elsewhere the from end.
            if (edge->GetFrom() == this && edge->GetTo() == this) end = s == SideTop ? 1 : 0;
            else end = edge->GetFrom() == this ? 0 : 1;
            return edge;
        }
    }
    return nullptr;
}

// Unlike gridUnit in GetHandleRect, z is the full extent: the handle reaches z outwards and z / 2
// to each side of the point. The half is cut to an integer, so z = 7 gives 7 outwards by 6 along
// the side.
void ClassNode::GetConnectionHandleRect(Rectangle& rect, const EdgeFigure* edge, int32_t side, int32_t z) const {
    if (side < 0 || side > 3) {
        rect = Rectangle();
        return;
    }
    Point p;
    GetConnectionPointOnSide(p, edge, side);
    const long h = z / 2, x = p.X(), y = p.Y();
    switch (side) {
    case SideLeft: rect = Rectangle(x - z, y - h, x, y + h); break;
    case SideTop: rect = Rectangle(x - h, y - z, x + h, y); break;
    case SideRight: rect = Rectangle(x, y - h, x + z, y + h); break;
    default: rect = Rectangle(x - h, y, x + h, y + z); break;
    }
}

// ---- Bends --------------------------------------------------------------------------

BendNode::BendNode(Relationship* relationship) : NodeFigure(nullptr, relationship, FigureBend) {}

void BendNode::Place(long x, long y, long r) { SetRect(Rectangle(x - r, y - r, x + r, y + r)); }

// ---- Segment ends and connection order -------------------------------------------------

void RelationshipGraph::GetEdgeStart(Point& point, const EdgeFigure* edge) {
    if (!edge) {
        point = Point(0, 0);
        return;
    }
    NodeFigure* from = edge->GetFrom();
    // Slots along the sides exist on class boxes; at another node, such as a bend, the segment
    // starts at the centre.
    if (auto* box = from->GetKind() == FigureClass ? dynamic_cast<ClassNode*>(from) : nullptr) {
        box->GetConnectionPoint(point, edge);
    } else {
        point = Point(from->GetCenterX(), from->GetCenterY());
    }
}

void RelationshipGraph::GetEdgeEnd(Point& point, const EdgeFigure* edge) {
    if (!edge) {
        point = Point(0, 0);
        return;
    }
    NodeFigure* to = edge->GetTo();
    if (auto* box = to->GetKind() == FigureClass ? dynamic_cast<ClassNode*>(to) : nullptr) {
        box->GetConnectionPoint(point, edge);
    } else {
        point = Point(to->GetCenterX(), to->GetCenterY());
    }
}

Point RelationshipGraph::EdgeStart(const EdgeFigure* edge) {
    Point p;
    GetEdgeStart(p, edge);
    return p;
}

Point RelationshipGraph::EdgeEnd(const EdgeFigure* edge) {
    Point p;
    GetEdgeEnd(p, edge);
    return p;
}

int32_t RelationshipGraph::CompareConnections(const NodeFigure* n, const NodeFigure* a, const NodeFigure* b, bool f,
                                              int32_t s) {
    if (s < 0 || s > 3) return 0;
    // A far end that is the box itself has no place along the side, so f settles it: with f set it
    // comes first, whether it is a or b, and otherwise last.
    if (a == n) return f ? -1 : 1;
    if (b == n) return f ? 1 : -1;
    const long ax = a->GetLeft() + a->GetWidth() / 2, ay = a->GetTop() + a->GetHeight() / 2;
    const long bx = b->GetLeft() + b->GetWidth() / 2, by = b->GetTop() + b->GetHeight() / 2;
    // Both tell where a far centre lies across the box: 1 before its left or top edge, -1 beyond
    // its right or bottom edge, 0 between them.
    auto h = [&](long cx) { return n->GetLeft() > cx ? 1 : n->GetRight() < cx ? -1 : 0; };
    auto v = [&](long cy) { return n->GetTop() > cy ? 1 : n->GetBottom() < cy ? -1 : 0; };
    switch (s) {
    case SideLeft: {
        int va = v(ay), vb = v(by);
        // If both centres lie above the box, the smaller x comes first; if both lie below, va
        // flips the comparison and the larger x does. Otherwise the lower centre comes first,
        // because slots on the left side run upwards.
        if (va == vb && va != 0) return va * bx > va * ax ? -1 : 1;
        return by < ay ? -1 : 1;
    }
    case SideRight: {
        int va = v(ay), vb = v(by);
        if (va == vb && va != 0) return va * bx < va * ax ? 1 : -1;
        return by > ay ? -1 : 1;
    }
    case SideTop: {
        int ha = h(ax), hb = h(bx);
        if (ha == hb && ha != 0) return ha * by > ha * ay ? 1 : -1;
        return bx > ax ? -1 : 1;
    }
    default: {
        int ha = h(ax), hb = h(bx);
        if (ha == hb && ha != 0) return ha * by > ha * ay ? 1 : -1;
        return bx < ax ? -1 : 1;
    }
    }
}

// The order CompareConnections gives as places: per side three groups along
// it, by where the far centre lies across the box, and in each group by x or
// y, ascending or descending.
ConnectionPlace RelationshipGraph::GetConnectionPlace(const NodeFigure* n, const NodeFigure* a, int32_t s) {
    // Callers deal with a == n beforehand. On the left side of a box from y = 0 to 100, far
    // centres (-50, 200) and (-200, 200) both fall in group 0 with along 50 and 200, so the first
    // gets the lower slot.
    const long ax = a->GetLeft() + a->GetWidth() / 2, ay = a->GetTop() + a->GetHeight() / 2;
    const int h = n->GetLeft() > ax ? 1 : n->GetRight() < ax ? -1 : 0;
    const int v = n->GetTop() > ay ? 1 : n->GetBottom() < ay ? -1 : 0;
    switch (s) {
    case SideLeft: return v < 0 ? ConnectionPlace{0, -ax} : v == 0 ? ConnectionPlace{1, -ay} : ConnectionPlace{2, ax};
    case SideRight: return v > 0 ? ConnectionPlace{0, ax} : v == 0 ? ConnectionPlace{1, ay} : ConnectionPlace{2, -ax};
    case SideTop: return h > 0 ? ConnectionPlace{0, -ay} : h == 0 ? ConnectionPlace{1, ax} : ConnectionPlace{2, ay};
    default: return h < 0 ? ConnectionPlace{0, ay} : h == 0 ? ConnectionPlace{1, -ax} : ConnectionPlace{2, -ay};
    }
}

int32_t RelationshipGraph::ConnectionTieOrder(const NodeFigure* n, const NodeFigure* a, int32_t s) {
    // Equal places in the outer groups: "before", except on the left side.
    return s != SideLeft && GetConnectionPlace(n, a, s).group != 1 ? -1 : 1;
}

int32_t RelationshipGraph::CompareConnectionEdges(const EdgeFigure* e1, const EdgeFigure* e2, const NodeFigure* n,
                                                  int32_t s, bool f) {
    const NodeFigure* far1 = e1->GetFrom() == n ? e1->GetTo() : e1->GetFrom();
    const NodeFigure* far2 = e2->GetFrom() == n ? e2->GetTo() : e2->GetFrom();
    // Sameness is judged by the top-left corner, not by the centre CompareConnections uses, so
    // boxes of different size at one corner count as the same place. e1 then goes before e2 when f
    // is set, and after it otherwise.
    if (far1 == far2 || (far1->GetLeft() == far2->GetLeft() && far1->GetTop() == far2->GetTop())) return f ? -1 : 1;
    return CompareConnections(n, far1, far2, f, s);
}
