// The graph model both diagram kinds keep: figures with a rectangle in diagram
// coordinates, nodes joined by edges, and the container that owns them and
// answers the hit tests, selection walks and column navigation of the windows.
//
// Coordinates are signed 16-bit values; every setter clamps to that range.
#pragma once

#include <cstdint>
#include <functional>
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "foundation/object.h"
#include "platform/tools/geometry.h"

class EdgeFigure;
class GraphContainer;
class ModelClass;
class OutputDevice;
class Slot;

// Kinds of figures.
enum FigureKind : uint32_t {
    FigureClass = 0,      // class node (also edges and line labels)
    FigureInstance = 1,   // instance node
    FigureBend = 2,       // bend point of a relationship line
};

class Figure : public Object {
public:
    Figure(Object* owner, Object* object, uint32_t kind) : owner_(owner), object_(object), kind_(kind) {}
    ~Figure() override = default;
    Figure(const Figure&) = delete;
    Figure& operator=(const Figure&) = delete;

    uint32_t GetKind() const { return kind_; }
    Object* GetOwner() const { return owner_; }
    Object* GetObject() const { return object_; }
    void SetObject(Object* object) { object_ = object; }

    const Rectangle& GetRect() const { return rect_; }
    // Clamped to 16-bit coordinates.
    void SetRect(const Rectangle& rect);
    bool Contains(const Point& p) const { return rect_.IsInside(p); }

    int32_t GetLeft() const { return int32_t(rect_.Left()); }
    int32_t GetTop() const { return int32_t(rect_.Top()); }
    int32_t GetRight() const { return int32_t(rect_.Right()); }
    int32_t GetBottom() const { return int32_t(rect_.Bottom()); }
    int32_t GetWidth() const { return GetRight() - GetLeft(); }
    int32_t GetHeight() const { return GetBottom() - GetTop(); }
    int32_t GetCenterX() const { return (GetLeft() + GetRight()) / 2; }
    int32_t GetCenterY() const { return (GetTop() + GetBottom()) / 2; }
    // Top-left corner to (x, y), keeping width and height.
    void MoveTo(long x, long y);
    void SetWidth(long w);
    void SetHeight(long h);
    void Offset(long dx, long dy);
    // (left, top, w, h) becomes (top, left, h, w).
    void Transpose();

    int32_t GetPlaced() const { return placed_; }
    void SetPlaced(int32_t placed) { placed_ = placed; }

    bool IsSelected() const { return selected_ != 0; }
    void SetSelected(bool on) { selected_ = on ? 1 : 0; }

    // The 1-pixel selection frame one pixel outside the rectangle: black with
    // highlight, else the face colour (which takes the frame away again).
    virtual void PaintSelection(OutputDevice* device, bool highlight);

protected:
    // After SetRect changed the rectangle.
    virtual void RectChanged() {}

private:
    Object* owner_;
    Object* object_;
    uint32_t kind_;
    Rectangle rect_{0, 0, 0, 0};
    int32_t placed_ = 0;
    uint8_t selected_ = 0;
};

class NodeFigure;

// A node's neighbours: a list whose first entry goes without moving the
// others (a box with many lines gives them up in the order they came).
class NeighbourList {
public:
    using value_type = NodeFigure*;
    using iterator = NodeFigure**;
    using const_iterator = NodeFigure* const*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    NeighbourList() = default;
    NeighbourList(std::initializer_list<NodeFigure*> items) : items_(items) {}

    iterator begin() { return items_.data() + head_; }
    iterator end() { return items_.data() + items_.size(); }
    const_iterator begin() const { return items_.data() + head_; }
    const_iterator end() const { return items_.data() + items_.size(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    size_t size() const { return items_.size() - head_; }
    bool empty() const { return size() == 0; }
    NodeFigure*& front() { return items_[head_]; }
    NodeFigure* front() const { return items_[head_]; }
    NodeFigure*& back() { return items_.back(); }
    NodeFigure* back() const { return items_.back(); }
    NodeFigure*& operator[](size_t i) { return items_[head_ + i]; }
    NodeFigure* operator[](size_t i) const { return items_[head_ + i]; }
    NodeFigure* at(size_t i) const { return items_.at(head_ + i); }
    void push_back(NodeFigure* node) { items_.push_back(node); }
    void clear() {
        items_.clear();
        head_ = 0;
    }
    iterator erase(iterator it) {
        const size_t at = size_t(it - begin());
        if (at == 0) {
            // The gone entries in front are dropped once they are the half.
            if (++head_ * 2 > items_.size()) {
                items_.erase(items_.begin(), items_.begin() + long(head_));
                head_ = 0;
            }
        } else {
            items_.erase(items_.begin() + long(head_ + at));
        }
        return begin() + at;
    }
    bool operator==(const NeighbourList& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

private:
    std::vector<NodeFigure*> items_;
    size_t head_ = 0;
};

class NodeFigure : public Figure {
public:
    NodeFigure(Object* owner, Object* object, uint32_t kind) : Figure(owner, object, kind) {}
    ~NodeFigure() override = default;

    // Not owning. A node may appear more than once (one entry per edge).
    using Neighbours = NeighbourList;
    Neighbours& GetParents() { return parents_; }
    Neighbours& GetChildren() { return children_; }
    const Neighbours& GetParents() const { return parents_; }
    const Neighbours& GetChildren() const { return children_; }
    int32_t GetLevel() const { return level_; }
    void SetLevel(int32_t level) { level_ = level; }

    // Class boxes order the lines on their sides by the places of the lines'
    // far ends. A node that is such a box or far end tells itself and its
    // neighbours (the nodes its segments join it to) when it moves.
    void WatchPlace() const { placeWatched_ = true; }

protected:
    void RectChanged() override;
    // The node or a neighbour moved.
    virtual void ConnectionPlacesChanged() {}

private:
    Neighbours parents_;
    Neighbours children_;
    int32_t level_ = 0;
    mutable bool placeWatched_ = false;
};

// The class a class node stands for; none for other nodes.
ModelClass* ClassOfNode(NodeFigure* node);

class EdgeFigure : public Figure {
public:
    EdgeFigure(GraphContainer* graph, NodeFigure* from, NodeFigure* to, Object* owner, Object* object)
        : Figure(owner, object, FigureClass), from_(from), to_(to), graph_(graph) {}
    // Takes the attached figures out of the graph's label list and deletes them.
    ~EdgeFigure() override;

    NodeFigure* GetFrom() const { return from_; }
    NodeFigure* GetTo() const { return to_; }
    void SetFrom(NodeFigure* node) { from_ = node; }
    void SetTo(NodeFigure* node) { to_ = node; }
    GraphContainer* GetGraph() const { return graph_; }
    // Owned.
    const std::vector<Figure*>& GetAttached() const { return attached_; }
    // Appends to the attached figures and to the graph's label figures.
    void AttachFigure(Figure* figure);

private:
    NodeFigure* from_;
    NodeFigure* to_;
    GraphContainer* graph_;
    std::vector<Figure*> attached_;
};

// Called for each node whose selected flag a selection operation changed.
using NodeNotify = std::function<void(NodeFigure* node)>;

class GraphContainer : public Object {
public:
    GraphContainer() = default;
    // Deletes every edge (with its anchors), node and label figure.
    ~GraphContainer() override;
    GraphContainer(const GraphContainer&) = delete;
    GraphContainer& operator=(const GraphContainer&) = delete;

    virtual bool AddNode(NodeFigure* node);
    // Disconnects the node from its children and parents and takes it out of
    // the node and root lists; the node is not deleted.
    virtual bool RemoveNode(NodeFigure* node);
    virtual bool Connect(NodeFigure* parent, NodeFigure* child);
    virtual bool Disconnect(NodeFigure* parent, NodeFigure* child);

    std::vector<NodeFigure*>& GetNodes() { return nodes_; }
    std::vector<EdgeFigure*>& GetEdges() { return edges_; }
    std::vector<NodeFigure*>& GetRoots() {
        CompactRoots();
        return roots_;
    }
    std::vector<Figure*>& GetLabelFigures() { return labels_; }
    const std::vector<NodeFigure*>& GetNodes() const { return nodes_; }
    const std::vector<EdgeFigure*>& GetEdges() const { return edges_; }
    const Rectangle& GetBounds() const { return bounds_; }
    void SetBounds(const Rectangle& bounds) { bounds_ = bounds; }

    void AddLabelFigure(Figure* figure);
    void RemoveLabelFigure(Figure* figure);

    Figure* LabelFigureAt(const Point& p) const;
    NodeFigure* FindNode(const Object* object) const;
    NodeFigure* NodeAt(const Point& p) const;
    EdgeFigure* EdgeAt(const Point& p) const;

    bool IsSelected(const NodeFigure* node) const { return node && node->IsSelected(); }
    bool SelectNode(NodeFigure* node, bool value, const NodeNotify& notify = {});
    bool ToggleNode(NodeFigure* node, const NodeNotify& notify = {});
    bool ToggleSubtree(NodeFigure* node, const NodeNotify& notify = {});
    void SelectAll(bool value, const NodeNotify& notify = {});
    // Selected nodes of the kind; kind 0xFFFFFFFF counts every kind.
    int32_t CountSelected(uint32_t kind) const;

    NodeFigure* TopmostParent(NodeFigure* node) const;
    NodeFigure* TopmostChild(NodeFigure* node) const;
    NodeFigure* NodeBelow(NodeFigure* node) const;
    NodeFigure* NodeAbove(NodeFigure* node) const;

    void ClearPlaced();

protected:
    // Recomputes the level of the node and, when it changed, of its descendants.
    static void UpdateLevel(NodeFigure* node);
    // Removes the first entry of the value; false when absent.
    template <class List, class T> static bool EraseFirst(List& list, const T* value) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == value) {
                list.erase(it);
                return true;
            }
        }
        return false;
    }
    template <class List, class T> static bool Holds(const List& list, const T* value) {
        for (T* e : list) {
            if (e == value) return true;
        }
        return false;
    }

    // The roots that got a parent leave the list when it is next looked at:
    // a connection costs no search of the list.
    void CompactRoots() const;

    std::vector<NodeFigure*> nodes_;
    std::vector<EdgeFigure*> edges_;
    // The nodes without parents, in the order they became roots (read it
    // through CompactRoots).
    mutable std::vector<NodeFigure*> roots_;
    mutable bool rootsStale_ = false;
    std::vector<Figure*> labels_;
    Rectangle bounds_{0, 0, 0, 0};

private:
    void SetSubtree(NodeFigure* node, bool value, const NodeNotify& notify);
};

// One selected slot inside a class box of a graph window.
class SlotSelection : public Object {
public:
    SlotSelection(NodeFigure* node, Slot* slot);
    NodeFigure* GetNode() const { return node_; }
    Slot* GetSlot() const { return slot_; }
    ModelClass* GetClass() const { return class_; }

private:
    NodeFigure* node_;
    Slot* slot_;
    ModelClass* class_;
};
