// The layered layout of the inheritance diagram: superclasses left of their
// subclasses, each parent centred on its children, collisions resolved by
// sliding a node and its placed subtree down against the occupied area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "diagrams/figure.h"

// Rectangles placed during one layout run, with their bounding rectangle.
class OccupiedArea {
public:
    void Add(const Rectangle& r);
    // Whether r shares at least one point with a stored rectangle.
    bool Overlaps(const Rectangle& r) const;
    // A stored rectangle r overlaps, or none.
    const Rectangle* FindOverlap(const Rectangle& r) const;
    // The same among the first count rectangles stored.
    const Rectangle* FindOverlap(const Rectangle& r, size_t count) const;
    size_t GetCount() const { return rects_.size(); }
    // (0, 0, 0, 0) while empty.
    const Rectangle& GetBounds() const { return bounds_; }

private:
    std::vector<Rectangle> rects_;
    Rectangle bounds_{0, 0, 0, 0};
};

class HierarchyLayout : public GraphContainer {
public:
    HierarchyLayout() = default;

    int32_t GetRowGap() const { return rowGap_; }
    void SetRowGap(int32_t gap) { rowGap_ = gap; }
    int32_t GetColumnGap() const { return columnGap_; }
    void SetColumnGap(int32_t gap) { columnGap_ = gap; }

    // Left to right; sets the bounds and the edges' handle squares.
    void Arrange();
    // Top to bottom (the same run on transposed figures).
    void ArrangeVertical();
    // Side of the edge handle squares: max(column gap / 8, 9).
    int32_t GetHandleSize() const;

private:
    struct Context {
        OccupiedArea* area;
        int32_t x;
        int32_t lowestTop;
        int32_t highestBottom;
        int32_t nextY;
        bool root;
        int32_t level;
        int32_t placed;
    };
    void PlaceNode(NodeFigure* node, Context& c);
    static void PlaceEdgeHandle(EdgeFigure* edge, int32_t s);

    int32_t rowGap_ = 20;
    int32_t columnGap_ = 50;
    // The nodes in the order the run placed them (a node again when it moved).
    std::vector<NodeFigure*> placedInRun_;
};
