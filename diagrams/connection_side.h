// The lines ending on one side of a class box, in their order along the side.
// The order is kept in a balanced tree by position (a treap), so that a line's
// position, an insertion and a removal cost the logarithm of the side's
// length; the plain list is made from it when asked for.
//
// Lines inserted by their order (InsertInOrder) go where the walk over the
// list with RelationshipGraph::CompareConnectionEdges puts them. While the list
// is known to be sorted by the far ends' places (ConnectionPlace) the place is
// found by binary search, else by that walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

class EdgeFigure;
class NodeFigure;

// A far end's place as seen from a side of a box (RelationshipGraph::
// GetConnectionPlace): for far ends other than the box, CompareConnections
// says "before" exactly when the first place is the smaller; for equal
// places it says ConnectionTieOrder.
struct ConnectionPlace {
    int32_t group;   // 0, 1, 2 along the side
    long along;      // within the group
    auto operator<=>(const ConnectionPlace&) const = default;
};

class ConnectionSide {
public:
    static constexpr size_t NoPos = size_t(-1);

    ConnectionSide() = default;
    ConnectionSide(const ConnectionSide&) = delete;
    ConnectionSide& operator=(const ConnectionSide&) = delete;

    size_t Size() const;
    bool Empty() const { return Size() == 0; }
    EdgeFigure* At(size_t index) const;
    // Position of the edge's first entry, or NoPos.
    size_t IndexOf(const EdgeFigure* edge) const;
    bool Contains(const EdgeFigure* edge) const;
    // The entries in order.
    const std::vector<EdgeFigure*>& Items() const;
    // The list to edit by hand; the side takes it back at its next use (the
    // order is then no longer known to be sorted).
    std::vector<EdgeFigure*>& Edit();

    // Inserts the line of the box where the walk with CompareConnectionEdges
    // (the line leaving the box or not) puts it.
    void InsertInOrder(const NodeFigure* box, int32_t side, EdgeFigure* edge, bool leaves);
    // Takes out the edge's first entry; false when the edge is not listed.
    bool EraseFirst(const EdgeFigure* edge);
    // A far end or the box moved: the order is no longer known to be sorted.
    void ForgetOrder();

    bool IsKnownSorted() const { return sorted_; }

private:
    static constexpr int64_t MixedCorners = INT64_MIN;
    struct Node {
        EdgeFigure* edge;
        int64_t corner;    // the far end's top-left corner (while sorted)
        int64_t uniform;   // the corner of every entry of the subtree, or MixedCorners
        int32_t left, right, parent;
        uint32_t size;
        uint32_t priority;
    };
    // Entries by their order in the list (which insertions elsewhere keep).
    struct ByPosition {
        const ConnectionSide* side;
        bool operator()(int32_t a, int32_t b) const { return side->RankOf(a) < side->RankOf(b); }
    };
    size_t SizeOf(int32_t t) const { return t < 0 ? 0 : nodes_[size_t(t)].size; }
    void Pull(int32_t t);
    void Split(int32_t t, size_t count, int32_t& a, int32_t& b);
    int32_t Merge(int32_t a, int32_t b);
    int32_t NodeAt(size_t index) const;
    size_t RankOf(int32_t node) const;
    int32_t FirstNodeOf(const EdgeFigure* edge) const;
    int32_t InsertAt(size_t index, EdgeFigure* edge, int64_t corner);
    void EraseNode(int32_t node);
    void TakeBackEdit() const;
    void InOrder(std::vector<int32_t>& out) const;
    void Resummarize(int32_t t);
    // First index whose entry is not `before`, for a predicate true on a prefix.
    template <class Before> size_t PartitionPoint(Before before) const;
    // The first index from `start` on whose entry's far corner is another, or the size.
    size_t FirstOtherCorner(int32_t t, size_t base, size_t start, int64_t corner) const;
    // The walk with CompareConnectionEdges, then whether the list is sorted.
    void InsertByWalk(const NodeFigure* box, int32_t side, EdgeFigure* edge, bool leaves);
    void CheckSorted(const NodeFigure* box, int32_t side);

    mutable std::vector<Node> nodes_;
    mutable std::vector<int32_t> free_;
    mutable int32_t root_ = -1;
    mutable uint32_t seed_ = 0x9E3779B9u;
    // Every entry of each edge (a hand-made list may hold an edge twice).
    mutable std::unordered_multimap<const EdgeFigure*, int32_t> entries_;
    mutable std::vector<EdgeFigure*> items_;
    mutable bool itemsValid_ = true;
    mutable bool editing_ = false;
    // Sorted by the far ends' places, no line from the box to itself, and
    // nothing moved since; then corners_ holds the entries of each far corner.
    bool sorted_ = false;
    std::unordered_map<int64_t, std::set<int32_t, ByPosition>> corners_;
};
