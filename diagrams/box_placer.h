// Free places for new class boxes. A box that overlaps a node moves down by
// its height until it overlaps none or its top reaches the largest
// coordinate; the placer gives the same final top without taking the steps
// one by one: a grid of cells finds the nodes near a place, each blocking
// node lets the box jump past it at once, and the jumps made for one column
// are remembered for the next box of that column.
//
// The placer follows the graph's node list: nodes appended to it are taken
// in before each placement. It is valid only while the graph gains nodes and
// none moves or goes (as while a graph is built); otherwise make a new one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class NodeFigure;

class BoxPlacer {
public:
    // nodes: the graph's node list (watched, not owned); cellWidth and
    // cellHeight: the size of the boxes to be placed (cells are at least
    // that size).
    BoxPlacer(const std::vector<NodeFigure*>& nodes, long cellWidth, long cellHeight);
    BoxPlacer(const BoxPlacer&) = delete;
    BoxPlacer& operator=(const BoxPlacer&) = delete;

    // The y a box of the size at (x, y) ends at: the first of y, y + step,
    // y + 2 step ... (step: the height, 1 when the height is not positive)
    // whose box, clamped to 16-bit coordinates, overlaps no node of the
    // graph (a shared edge line overlaps), or that is at least the largest
    // coordinate.
    long FindFreeY(long x, long y, long width, long height);

private:
    struct Box {
        long left, top, right, bottom;   // justified, inclusive
    };
    // One column of boxes of one size: the same x extent and y offsets.
    struct ColumnKey {
        long left, right, low, high;
        bool operator==(const ColumnKey&) const = default;
    };
    struct ColumnKeyHash {
        size_t operator()(const ColumnKey& k) const;
    };

    void TakeInNewNodes();
    void AddBox(const Box& box);
    uint64_t CellKey(long cx, long cy) const { return (uint64_t(uint32_t(cx)) << 32) | uint32_t(cy); }
    long CellX(long x) const;
    long CellY(long y) const;
    // The largest y (in the stepping box's terms) up to which the nodes
    // overlapping the box [left, right] x [top, bottom] block it; false when none overlaps.
    bool BlockedUpTo(long left, long right, long top, long bottom, long low, long& upTo) const;

    const std::vector<NodeFigure*>& nodes_;
    size_t taken_ = 0;
    long cellWidth_;
    long cellHeight_;
    std::vector<Box> boxes_;
    std::vector<size_t> bigBoxes_;   // boxes over too many cells, looked at every time
    std::unordered_map<uint64_t, std::vector<size_t>> cells_;
    // Per column: y -> a later y such that every step from the first up to
    // the second (not included) is blocked.
    std::unordered_map<ColumnKey, std::unordered_map<long, long>, ColumnKeyHash> skips_;
    std::vector<long> path_;
};
