#include "diagrams/box_placer.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "diagrams/figure.h"
#include "platform/tools/geometry.h"

namespace {

// A box over more cells than this is looked at on every test instead.
constexpr long MaxCellsPerBox = 64;

}  // namespace

size_t BoxPlacer::ColumnKeyHash::operator()(const ColumnKey& k) const {
    size_t h = 0;
    for (long v : {k.left, k.right, k.low, k.high})
        h = h * 1000003u ^ std::hash<long>()(v);
    return h;
}

BoxPlacer::BoxPlacer(const std::vector<NodeFigure*>& nodes, long cellWidth, long cellHeight)
    : nodes_(nodes),
      cellWidth_(std::clamp(std::labs(cellWidth) + 1, 32L, 65535L)),
      cellHeight_(std::clamp(std::labs(cellHeight) + 1, 32L, 65535L)) {}

long BoxPlacer::CellX(long x) const { return (x - COORD_MIN) / cellWidth_; }
long BoxPlacer::CellY(long y) const { return (y - COORD_MIN) / cellHeight_; }

void BoxPlacer::TakeInNewNodes() {
    if (nodes_.size() < taken_) {
        // Nodes went: start afresh.
        taken_ = 0;
        boxes_.clear();
        bigBoxes_.clear();
        cells_.clear();
        skips_.clear();
    }
    for (; taken_ < nodes_.size(); ++taken_) {
        Rectangle r = nodes_[taken_]->GetRect();
        if (r.IsEmpty()) continue;   // overlaps nothing
        r.Justify();
        AddBox(Box{r.Left(), r.Top(), r.Right(), r.Bottom()});
    }
}

void BoxPlacer::AddBox(const Box& box) {
    const size_t index = boxes_.size();
    boxes_.push_back(box);
    const long x1 = CellX(box.left), x2 = CellX(box.right), y1 = CellY(box.top), y2 = CellY(box.bottom);
    if ((x2 - x1 + 1) * (y2 - y1 + 1) > MaxCellsPerBox) {
        bigBoxes_.push_back(index);
        return;
    }
    for (long cx = x1; cx <= x2; ++cx)
        for (long cy = y1; cy <= y2; ++cy) cells_[CellKey(cx, cy)].push_back(index);
}

bool BoxPlacer::BlockedUpTo(long left, long right, long top, long bottom, long low, long& upTo) const {
    bool blocked = false;
    auto test = [&](const Box& b) {
        if (b.left > right || left > b.right || b.top > bottom || top > b.bottom) return;
        // The box stays over b while its clamped top is not below b's bottom;
        // a bottom at the largest coordinate blocks every step.
        const long last = b.bottom >= COORD_MAX ? LONG_MAX : b.bottom - low;
        upTo = blocked ? std::max(upTo, last) : last;
        blocked = true;
    };
    for (size_t index : bigBoxes_) test(boxes_[index]);
    const long x1 = CellX(left), x2 = CellX(right), y1 = CellY(top), y2 = CellY(bottom);
    for (long cx = x1; cx <= x2; ++cx) {
        for (long cy = y1; cy <= y2; ++cy) {
            auto it = cells_.find(CellKey(cx, cy));
            if (it == cells_.end()) continue;
            for (size_t index : it->second) test(boxes_[index]);
        }
    }
    return blocked;
}

long BoxPlacer::FindFreeY(long x, long y, long width, long height) {
    if (y >= COORD_MAX) return y;
    TakeInNewNodes();
    const long x1 = ClampCoord(x), x2 = ClampCoord(x + width);
    const long left = std::min(x1, x2), right = std::max(x1, x2);
    // The box's clamped top and bottom, in order, are those of y + low and y + high.
    const long low = std::min(0L, height), high = std::max(0L, height);
    const long step = height > 0 ? height : 1;
    // The first step at or past the largest coordinate: the box stops there.
    const long end = y + (COORD_MAX - y + step - 1) / step * step;
    // Entries are keyed by y: boxes whose steps fall elsewhere never meet them.
    std::unordered_map<long, long>& skips = skips_[ColumnKey{left, right, low, high}];
    path_.clear();
    long at = y;
    while (at < COORD_MAX) {
        if (auto it = skips.find(at); it != skips.end()) {
            path_.push_back(at);
            at = it->second;
            continue;
        }
        long upTo = 0;
        if (!BlockedUpTo(left, right, ClampCoord(at + low), ClampCoord(at + high), low, upTo)) break;
        // Every step from here up to upTo is blocked by the same node.
        const long next = upTo >= end ? end : at + ((upTo - at) / step + 1) * step;
        path_.push_back(at);
        at = next;
    }
    for (long p : path_) skips[p] = at;
    return at;
}
