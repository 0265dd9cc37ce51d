#include "diagrams/hierarchy_layout.h"

#include <algorithm>

void OccupiedArea::Add(const Rectangle& r) {
    bounds_ = rects_.empty() ? r : bounds_.GetUnion(r);
    rects_.push_back(r);
}

const Rectangle* OccupiedArea::FindOverlap(const Rectangle& r) const {
    if (rects_.empty() || !bounds_.IsOver(r)) return nullptr;
    for (const Rectangle& stored : rects_) {
        if (stored.IsOver(r)) return &stored;
    }
    return nullptr;
}

const Rectangle* OccupiedArea::FindOverlap(const Rectangle& r, size_t count) const {
    for (size_t i = 0; i < count && i < rects_.size(); ++i) {
        if (rects_[i].IsOver(r)) return &rects_[i];
    }
    return nullptr;
}

bool OccupiedArea::Overlaps(const Rectangle& r) const { return FindOverlap(r) != nullptr; }

int32_t HierarchyLayout::GetHandleSize() const { return std::max(columnGap_ / 8, int32_t(9)); }

void HierarchyLayout::Arrange() {
    OccupiedArea area;
    Context root{&area, rowGap_, 32767, -32767, rowGap_, true, 0, 0};
    ClearPlaced();
    placedInRun_.clear();
    std::vector<NodeFigure*> roots = GetRoots();
    for (NodeFigure* node : roots) PlaceNode(node, root);
    placedInRun_.clear();
    const Rectangle& b = area.GetBounds();
    bounds_ = Rectangle(ClampCoord(b.Left() - rowGap_), ClampCoord(b.Top() - rowGap_),
                        ClampCoord(b.Right() + rowGap_), ClampCoord(b.Bottom() + rowGap_));
    int32_t s = GetHandleSize();
    for (EdgeFigure* edge : edges_) PlaceEdgeHandle(edge, s);
}

namespace {

// The test rectangle of a box: its left and top edges 5 out, its right and bottom edges 10 out.
Rectangle TestRect(const Rectangle& r) { return Rectangle(r.Left() - 5, r.Top() - 5, r.Right() + 10, r.Bottom() + 10); }

}  // namespace

void HierarchyLayout::PlaceNode(NodeFigure* node, Context& c) {
    if (node->GetLevel() != c.level) return;
    if (node->GetPlaced() > 0 && node->GetLeft() >= c.x) return;
    c.placed += 1;
    const long w = long(node->GetWidth()) + 1;
    const long h = long(node->GetHeight()) + 1;
    Context d{c.area, int32_t(ClampCoord(long(c.x) + columnGap_ + w)), 32767, -32767,
              c.root ? int32_t(c.area->GetBounds().Bottom() + rowGap_) : c.nextY, false, c.level + 1, 0};
    // What lay in the area before this node's subtree, and the subtree's nodes.
    const size_t before = c.area->GetCount();
    const size_t firstPlaced = placedInRun_.size();
    const NodeFigure::Neighbours children = node->GetChildren();
    for (NodeFigure* child : children) PlaceNode(child, d);
    std::vector<NodeFigure*> subtree(placedInRun_.begin() + long(firstPlaced), placedInRun_.end());
    std::sort(subtree.begin(), subtree.end());
    subtree.erase(std::unique(subtree.begin(), subtree.end()), subtree.end());

    long y;
    if (d.lowestTop == 32767) {
        y = c.nextY;
    } else {
        y = (long(d.lowestTop) + d.highestBottom - h) / 2;
        c.nextY = d.highestBottom;
    }
    Rectangle r(c.x, y, c.x + w - 1, y + h - 1);
    Rectangle t = TestRect(r);
    // Sliding one unit at a time stops at the first place without overlap;
    // while a stored rectangle overlaps, every place above its bottom does
    // too, so the slide jumps there at once. The subtree slides with the
    // node: each of its boxes must also come to lie clear of what the area
    // held before the subtree (a box placed under another superclass may lie
    // below it), else the slide goes on.
    long k = 0;
    for (bool clear = false; !clear;) {
        while (const Rectangle* hit = c.area->FindOverlap(t)) {
            const long step = hit->Bottom() + 1 - t.Top();
            t.Move(0, step);
            k += step;
        }
        clear = true;
        for (NodeFigure* n : subtree) {
            if (k == 0) break;
            Rectangle moved = TestRect(n->GetRect());
            moved.Move(0, k);
            if (const Rectangle* hit = c.area->FindOverlap(moved, before)) {
                const long step = hit->Bottom() + 1 - moved.Top();
                t.Move(0, step);
                k += step;
                clear = false;
                break;
            }
        }
    }
    y += k;
    if (k > 0) {
        r.Move(0, k);
        // Only the boxes placed in this call move; their old rectangles stay occupied.
        for (NodeFigure* n : subtree) {
            n->Offset(0, k);
            c.area->Add(n->GetRect());
        }
    }
    c.nextY = int32_t(std::max<long>(c.nextY, y));
    c.lowestTop = int32_t(std::min<long>(c.lowestTop, y));
    c.highestBottom = int32_t(std::max<long>(c.highestBottom, y + h));
    node->SetRect(r);
    node->SetPlaced(node->GetPlaced() + 1);
    c.area->Add(node->GetRect());
    placedInRun_.push_back(node);
}

void HierarchyLayout::PlaceEdgeHandle(EdgeFigure* edge, int32_t s) {
    NodeFigure* from = edge->GetFrom();
    NodeFigure* to = edge->GetTo();
    long fromCentre = from->GetTop() + from->GetHeight() / 2;
    long toCentre = to->GetTop() + to->GetHeight() / 2;
    long left = (long(from->GetRight()) + to->GetLeft()) / 2 - s / 2;
    long top = (fromCentre + toCentre) / 2 - s / 2;
    edge->SetRect(Rectangle(left, top, left + s, top + s));
}

void HierarchyLayout::ArrangeVertical() {
    for (NodeFigure* n : nodes_) n->Transpose();
    Arrange();
    for (NodeFigure* n : nodes_) n->Transpose();
    bounds_ = Rectangle(bounds_.Top(), bounds_.Left(), bounds_.Bottom(), bounds_.Right());
    int32_t s = GetHandleSize();
    for (EdgeFigure* edge : edges_) PlaceEdgeHandle(edge, s);
}
