/*
 * Keeps the lines on one side of a box in a treap whose nodes refer to each other by vector index,
 * with a map from edges to nodes and a plain list rebuilt on demand. InsertInOrder searches the
 * tree while sorted_ holds; otherwise it walks the list, and CheckSorted then tries to establish
 * sorted_ again. Edit hands out the plain list, and the next call that needs the tree rebuilds it
 * through TakeBackEdit. The remembered order is valid for one box and one side, so callers must
 * keep passing the same pair and call ForgetOrder when a box moves.
 */
#include "diagrams/connection_side.h"

#include <algorithm>

#include "diagrams/relationship_graph.h"

namespace {

const NodeFigure* FarEnd(const EdgeFigure* edge, const NodeFigure* box) {
    return edge->GetFrom() == box ? edge->GetTo() : edge->GetFrom();
}

int64_t CornerOf(const NodeFigure* node) {
    // Going through uint32_t keeps the sign of a negative top out of the left half: left 1 and top
    // -1 give 0x1FFFFFFFF.
    return int64_t(uint32_t(node->GetLeft())) << 32 | uint32_t(node->GetTop());
}

}  // namespace

// ---- The tree ------------------------------------------------------------------------

void ConnectionSide::Pull(int32_t t) {
    Node& n = nodes_[size_t(t)];
    n.size = uint32_t(1 + SizeOf(n.left) + SizeOf(n.right));
    n.uniform = n.corner;
    for (int32_t c : {n.left, n.right}) {
        if (c < 0) continue;
        nodes_[size_t(c)].parent = t;
        if (nodes_[size_t(c)].uniform != n.corner) n.uniform = MixedCorners;
    }
}

void ConnectionSide::Resummarize(int32_t t) {
    if (t < 0) return;
    Resummarize(nodes_[size_t(t)].left);
    Resummarize(nodes_[size_t(t)].right);
    Pull(t);
}

// a: the first `count` entries of t, b: the others.
void ConnectionSide::Split(int32_t t, size_t count, int32_t& a, int32_t& b) {
    if (t < 0) {
        a = b = -1;
        return;
    }
    Node& n = nodes_[size_t(t)];
    const size_t leftSize = SizeOf(n.left);
    if (count <= leftSize) {
        int32_t l = -1;
        Split(n.left, count, a, l);
        nodes_[size_t(t)].left = l;
        b = t;
    } else {
        int32_t r = -1;
        Split(n.right, count - leftSize - 1, r, b);
        nodes_[size_t(t)].right = r;
        a = t;
    }
    Pull(t);
}

// The entries of a must all precede those of b in the list. The root with the higher priority
// stays on top, which keeps the expected depth logarithmic.
int32_t ConnectionSide::Merge(int32_t a, int32_t b) {
    if (a < 0) return b;
    if (b < 0) return a;
    if (nodes_[size_t(a)].priority > nodes_[size_t(b)].priority) {
        const int32_t r = Merge(nodes_[size_t(a)].right, b);
        nodes_[size_t(a)].right = r;
        Pull(a);
        return a;
    }
    const int32_t l = Merge(a, nodes_[size_t(b)].left);
    nodes_[size_t(b)].left = l;
    Pull(b);
    return b;
}

int32_t ConnectionSide::NodeAt(size_t index) const {
    int32_t t = root_;
    while (t >= 0) {
        const Node& n = nodes_[size_t(t)];
        const size_t leftSize = SizeOf(n.left);
        if (index < leftSize) {
            t = n.left;
        } else if (index == leftSize) {
            return t;
        } else {
            index -= leftSize + 1;
            t = n.right;
        }
    }
    return -1;
}

// Climbs to the root; coming up from a right child adds the parent and its left subtree, which lie
// earlier in the list. The climb ends at a parent of -1, so a new root must have its link reset
// before this is called.
size_t ConnectionSide::RankOf(int32_t node) const {
    size_t rank = SizeOf(nodes_[size_t(node)].left);
    for (int32_t t = node, p = nodes_[size_t(t)].parent; p >= 0; t = p, p = nodes_[size_t(p)].parent) {
        if (nodes_[size_t(p)].right == t) rank += SizeOf(nodes_[size_t(p)].left) + 1;
    }
    return rank;
}

int32_t ConnectionSide::InsertAt(size_t index, EdgeFigure* edge, int64_t corner) {
    int32_t x;
    if (!free_.empty()) {
        x = free_.back();
        free_.pop_back();
    } else {
        x = int32_t(nodes_.size());
        nodes_.push_back(Node{});
    }
    // A xorshift step yields the next priority; a nonzero seed never turns into zero, from which
    // it could not leave.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    nodes_[size_t(x)] = Node{edge, corner, corner, -1, -1, -1, 1, seed_};
    int32_t a = -1, b = -1;
    Split(root_, index, a, b);
    root_ = Merge(Merge(a, x), b);
    nodes_[size_t(root_)].parent = -1;
    entries_.emplace(edge, x);
    itemsValid_ = false;
    return x;
}

void ConnectionSide::EraseNode(int32_t node) {
    // The rank is read first, because the splits below rewrite the parent links it relies on.
    const size_t rank = RankOf(node);
    int32_t a = -1, rest = -1, one = -1, b = -1;
    Split(root_, rank, a, rest);
    Split(rest, 1, one, b);
    root_ = Merge(a, b);
    if (root_ >= 0) nodes_[size_t(root_)].parent = -1;
    auto range = entries_.equal_range(nodes_[size_t(node)].edge);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == node) {
            entries_.erase(it);
            break;
        }
    }
    nodes_[size_t(node)].edge = nullptr;
    free_.push_back(node);
    itemsValid_ = false;
}

void ConnectionSide::InOrder(std::vector<int32_t>& out) const {
    out.clear();
    out.reserve(SizeOf(root_));
    std::vector<int32_t> stack;
    int32_t t = root_;
    while (t >= 0 || !stack.empty()) {
        while (t >= 0) {
            stack.push_back(t);
            t = nodes_[size_t(t)].left;
        }
        t = stack.back();
        stack.pop_back();
        out.push_back(t);
        t = nodes_[size_t(t)].right;
    }
}

size_t ConnectionSide::FirstOtherCorner(int32_t t, size_t base, size_t start, int64_t corner) const {
    if (t < 0) return NoPos;
    const Node& n = nodes_[size_t(t)];
    // base is the list index of the subtree's first entry. A subtree that ends before start or
    // holds nothing but this corner is skipped whole; NoPos means that no entry differs.
    if (base + n.size <= start || n.uniform == corner) return NoPos;
    const size_t own = base + SizeOf(n.left);
    if (start < own) {
        const size_t found = FirstOtherCorner(n.left, base, start, corner);
        if (found != NoPos) return found;
    }
    if (own >= start && n.corner != corner) return own;
    return FirstOtherCorner(n.right, own + 1, start, corner);
}

template <class Before> size_t ConnectionSide::PartitionPoint(Before before) const {
    size_t base = 0, answer = SizeOf(root_);
    int32_t t = root_;
    while (t >= 0) {
        const Node& n = nodes_[size_t(t)];
        if (before(n.edge)) {
            base += SizeOf(n.left) + 1;
            t = n.right;
        } else {
            answer = base + SizeOf(n.left);
            t = n.left;
        }
    }
    return answer;
}

// A list edited by hand becomes the tree again.
void ConnectionSide::TakeBackEdit() const {
    if (!editing_) return;
    editing_ = false;
    std::vector<EdgeFigure*> items;
    items.swap(items_);
    nodes_.clear();
    free_.clear();
    entries_.clear();
    root_ = -1;
    auto* self = const_cast<ConnectionSide*>(this);
    // Corner 0 is a placeholder: Edit has cleared sorted_, and CheckSorted fills in the real
    // corners before they are used again.
    for (EdgeFigure* e : items) self->InsertAt(SizeOf(root_), e, 0);
    items_.swap(items);
    itemsValid_ = true;
}

// ---- Access -------------------------------------------------------------------------------

size_t ConnectionSide::Size() const {
    TakeBackEdit();
    return SizeOf(root_);
}

EdgeFigure* ConnectionSide::At(size_t index) const {
    TakeBackEdit();
    const int32_t t = NodeAt(index);
    return t < 0 ? nullptr : nodes_[size_t(t)].edge;
}

int32_t ConnectionSide::FirstNodeOf(const EdgeFigure* edge) const {
    TakeBackEdit();
    auto range = entries_.equal_range(edge);
    int32_t first = -1;
    size_t firstRank = 0;
    for (auto it = range.first; it != range.second; ++it) {
        const size_t rank = RankOf(it->second);
        // The map says nothing about list order among the entries of one edge, so the lowest rank
        // has to be searched for.
        if (first < 0 || rank < firstRank) first = it->second, firstRank = rank;
    }
    return first;
}

size_t ConnectionSide::IndexOf(const EdgeFigure* edge) const {
    const int32_t t = FirstNodeOf(edge);
    return t < 0 ? NoPos : RankOf(t);
}

bool ConnectionSide::Contains(const EdgeFigure* edge) const {
    TakeBackEdit();
    return entries_.count(edge) != 0;
}

const std::vector<EdgeFigure*>& ConnectionSide::Items() const {
    if (editing_) return items_;
    if (!itemsValid_) {
        std::vector<int32_t> order;
        InOrder(order);
        items_.clear();
        items_.reserve(order.size());
        for (int32_t t : order) items_.push_back(nodes_[size_t(t)].edge);
        itemsValid_ = true;
    }
    return items_;
}

std::vector<EdgeFigure*>& ConnectionSide::Edit() {
    Items();
    editing_ = true;
    // This must come before the rebuild, since corners_ holds node indexes that TakeBackEdit
    // assigns anew.
    ForgetOrder();
    return items_;
}

bool ConnectionSide::EraseFirst(const EdgeFigure* edge) {
    const int32_t t = FirstNodeOf(edge);
    if (t < 0) return false;
    if (sorted_) {
        auto group = corners_.find(nodes_[size_t(t)].corner);
        if (group != corners_.end()) {
            // The set compares entries through RankOf, so the node must leave it while still
            // linked in the tree, before EraseNode. An emptied group goes too, because
            // InsertInOrder reads the first entry of a group it finds.
            group->second.erase(t);
            if (group->second.empty()) corners_.erase(group);
        }
    }
    EraseNode(t);
    return true;
}

void ConnectionSide::ForgetOrder() {
    if (!sorted_) return;
    sorted_ = false;
    corners_.clear();
}

// ---- Insertion by the connection order -----------------------------------------------------

void ConnectionSide::InsertByWalk(const NodeFigure* box, int32_t side, EdgeFigure* edge, bool leaves) {
    const std::vector<EdgeFigure*>& items = Items();
    size_t i = 0;
    while (i < items.size() && RelationshipGraph::CompareConnectionEdges(edge, items[i], box, side, leaves) >= 0) ++i;
    InsertAt(i, edge, 0);
    CheckSorted(box, side);
}

void ConnectionSide::CheckSorted(const NodeFigure* box, int32_t side) {
    ForgetOrder();
    if (side < 0 || side > 3) return;
    std::vector<int32_t> order;
    InOrder(order);
    ConnectionPlace previous{};
    for (size_t i = 0; i < order.size(); ++i) {
        const NodeFigure* far = FarEnd(nodes_[size_t(order[i])].edge, box);
        // A line from the box to itself has no place to compare, so the list stays marked unsorted
        // and later insertions walk it.
        if (far == box) return;
        const ConnectionPlace place = RelationshipGraph::GetConnectionPlace(box, far, side);
        if (i > 0 && place < previous) return;
        previous = place;
    }
    corners_.reserve(order.size());
    for (int32_t t : order) {
        Node& n = nodes_[size_t(t)];
        n.corner = CornerOf(FarEnd(n.edge, box));
        auto& group = corners_.try_emplace(n.corner, ByPosition{this}).first->second;
        group.insert(group.end(), t);
    }
    // The corners were overwritten in list order, so the subtree summaries are rebuilt here from
    // the leaves up.
    Resummarize(root_);
    sorted_ = true;
}

// In a list sorted by places, the walk passes every entry of a smaller place
// and stops at the first of a greater one, and for an equal place it goes on
// or stops by ConnectionTieOrder. Only entries whose far end has the new far
// end's top-left corner differ: the walk stops at them when the line leaves
// the box and passes them when it enters it.
void ConnectionSide::InsertInOrder(const NodeFigure* box, int32_t side, EdgeFigure* edge, bool leaves) {
    TakeBackEdit();
    const NodeFigure* far = FarEnd(edge, box);
    if (!sorted_ || side < 0 || side > 3) {
        InsertByWalk(box, side, edge, leaves);
        return;
    }
    if (far == box) {
        // Before every entry when it leaves, after every one when it enters.
        InsertAt(leaves ? 0 : SizeOf(root_), edge, 0);
        ForgetOrder();
        return;
    }
    const ConnectionPlace place = RelationshipGraph::GetConnectionPlace(box, far, side);
    auto placeOf = [&](const EdgeFigure* e) { return RelationshipGraph::GetConnectionPlace(box, FarEnd(e, box), side); };
    const size_t lo = PartitionPoint([&](const EdgeFigure* e) { return placeOf(e) < place; });
    const size_t hi = PartitionPoint([&](const EdgeFigure* e) { return placeOf(e) <= place; });
    // If the new place equals that of entries 1 and 2 out of four, lo is 1 and hi is 3; the tie
    // rule picks the one where the walk would stop.
    size_t at = RelationshipGraph::ConnectionTieOrder(box, far, side) < 0 ? lo : hi;
    const int64_t corner = CornerOf(far);
    auto group = corners_.find(corner);
    if (group != corners_.end()) {
        if (leaves) {
            // A leaving line stops at the first entry that shares its corner, if that comes before
            // at.
            at = std::min(at, RankOf(*group->second.begin()));
        } else {
            // An entering line passes entries that share its corner: with at = 2 and entries 2 and
            // 3 sharing it, the line goes in at 4.
            const size_t other = FirstOtherCorner(root_, 0, at, corner);
            at = other == NoPos ? SizeOf(root_) : other;
        }
    }
    const int32_t x = InsertAt(at, edge, corner);
    if (group == corners_.end()) group = corners_.try_emplace(corner, ByPosition{this}).first;
    // This has to follow InsertAt, because the set's comparison needs the rank of x in the tree.
    group->second.insert(x);
    // A line placed by a shared corner may leave the list unsorted.
    const size_t count = SizeOf(root_);
    // The list was sorted before, so checking the two neighbours is enough. They can be out of
    // order when far boxes share a corner but differ in size, and so in centre; the next insertion
    // then walks.
    if ((at > 0 && place < placeOf(At(at - 1))) || (at + 1 < count && placeOf(At(at + 1)) < place)) ForgetOrder();
}
