// The relationship diagram's graph: one fixed-size box per class shown, one
// chain of segments per relationship (box -> bend ... bend -> box), the
// anchors of the relationship names and of the free labels, the box size,
// the display flags and two work lists. Rebuilt from the object base on every
// refresh: figure pointers are valid only until the next rebuild.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "diagrams/connection_side.h"
#include "diagrams/figure.h"
#include "platform/tools/font.h"

class BoxPlacer;
class GraphHost;
class GraphLabel;
class HierarchyLayout;
class ModelClass;
class ObjectBase;
class OutputDevice;
class Relationship;
class RelationshipGraph;
class View;
class Window;

// Sides of a class box.
enum BoxSide : int32_t { SideLeft = 0, SideTop = 1, SideRight = 2, SideBottom = 3 };

// A class box with the ordered lists of the segments ending on its four sides.
class ClassNode : public NodeFigure {
public:
    ClassNode(Object* owner, Object* object, uint32_t kind) : NodeFigure(owner, object, kind) {}
    ~ClassNode() override = default;

    ModelClass* GetClass() const;
    const std::vector<EdgeFigure*>& GetSide(int32_t side) const { return sides_[side & 3].Items(); }
    // The side's list to edit by hand (valid until the next call on the box).
    std::vector<EdgeFigure*>& GetSide(int32_t side) { return sides_[side & 3].Edit(); }
    bool IsOnSide(const EdgeFigure* edge, int32_t side) const { return sides_[side & 3].Contains(edge); }
    size_t GetSideSize(int32_t side) const { return sides_[side & 3].Size(); }
    // Whether the side's next insertion finds its place by binary search.
    bool IsSideOrderKnown(int32_t side) const { return sides_[side & 3].IsKnownSorted(); }
    // Inserts the segment by the connection order (CompareConnectionEdges).
    void InsertConnection(EdgeFigure* edge, int32_t side, bool leaves);
    // Takes every entry of the edge out of every side.
    void RemoveEveryConnection(const EdgeFigure* edge);

    // The first side holding the edge; 1 (top) when none does.
    int32_t GetSideOf(const EdgeFigure* edge) const;
    // Attachment point index (0-based) of count points on the side; another
    // side leaves the point unchanged.
    void GetSlotPoint(Point& point, int32_t index, int32_t count, int32_t side) const;
    Point& GetConnectionPoint(Point& point, const EdgeFigure* edge) const;
    Point& GetConnectionPointOnSide(Point& point, const EdgeFigure* edge, int32_t side) const;
    // False (outputs untouched) when no side lists the edge.
    bool FindConnectionPoint(const EdgeFigure* edge, Point& point, int32_t& side) const;
    // Takes the edge out of the first side listing it and, when it was here,
    // out of the other node too.
    void RemoveConnection(EdgeFigure* edge, ClassNode* other);
    void GetHandleRect(int32_t side, Rectangle& rect, const Point& p, int32_t gridUnit) const;
    // The selected connection whose end handle holds the point; end 0 at the
    // line's start, 1 at its end.
    EdgeFigure* HitConnectionHandle(int32_t gridUnit, const Point& p, int32_t& end, Rectangle& rect) const;
    void GetConnectionHandleRect(Rectangle& rect, const EdgeFigure* edge, int32_t side, int32_t size) const;

protected:
    // The box or a far end of its lines moved.
    void ConnectionPlacesChanged() override;

private:
    int32_t PositionIn(int32_t side, const EdgeFigure* edge) const;   // 1-based, 0 when absent
    ConnectionSide sides_[4];
};

// A bend point of one relationship line: the square (x - r, y - r, x + r, y + r).
class BendNode : public NodeFigure {
public:
    explicit BendNode(Relationship* relationship);
    void Place(long x, long y, long r);
};

// The anchor of a relationship's names on a segment, or (edge none) of a
// free label, whose model object is then the label.
class LineLabel : public Figure {
public:
    explicit LineLabel(EdgeFigure* edge) : Figure(nullptr, nullptr, FigureClass), edge_(edge) {}
    EdgeFigure* GetEdge() const { return edge_; }
    int32_t GetOffsetX() const { return offsetX_; }
    int32_t GetOffsetY() const { return offsetY_; }
    void SetOffset(int32_t dx, int32_t dy) { offsetX_ = dx; offsetY_ = dy; }

private:
    int32_t offsetX_ = 0;
    int32_t offsetY_ = 0;
    EdgeFigure* edge_;
};

class ClassGraph : public GraphContainer {
public:
    explicit ClassGraph(GraphHost* window);

    GraphHost* GetWindow() const { return window_; }
    uint16_t GetNodeWidthSetting() const { return nodeWidthSetting_; }
    uint16_t GetNodeHeightSetting() const { return nodeHeightSetting_; }
    void SetNodeSizeSettings(uint16_t width, uint16_t height) {
        nodeWidthSetting_ = width;
        nodeHeightSetting_ = height;
    }
    bool IsCustomSize() const { return customSize_; }
    void SetCustomSize(bool on) { customSize_ = on; }

    int32_t GetNodeWidth() const { return nodeWidth_; }
    int32_t GetNodeHeight() const { return nodeHeight_; }
    int32_t GetGridUnit() const { return gridUnit_; }
    int32_t GetSavedNodeWidth() const { return savedNodeWidth_; }
    int32_t GetSavedNodeHeight() const { return savedNodeHeight_; }
    void SetNodeSize(int32_t width, int32_t height);   // grid unit follows

    // Box size from the class names on the device (whose font is the class font).
    void Measure(OutputDevice& device);
    // Saves the current size, then measures on the printer's device.
    void MeasureForPrint(OutputDevice& printer);
    // Class font onto the canvas, size saved, measured there.
    void ApplyClassFont();
    void ComputeBounds();
    bool IsNodeOverlapped(const NodeFigure* node) const;
    bool IsAreaOccupied(const Point& p, const NodeFigure* node, const std::vector<NodeFigure*>& excluded) const;

protected:
    GraphHost* window_;
    uint16_t nodeWidthSetting_ = 0;
    uint16_t nodeHeightSetting_ = 0;
    bool customSize_ = false;
    int32_t widestName_ = 0;
    int32_t nodeWidth_ = 1;
    int32_t savedNodeHeight_ = 1;
    int32_t nodeHeight_ = 1;
    int32_t savedNodeWidth_ = 1;
    int32_t gridUnit_ = 4;
    int32_t measuredWidth_ = 1;
    int32_t measuredHeight_ = 1;
};

// The area the class boxes cover when printed.
struct PrintExtent {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
};

class RelationshipGraph : public ClassGraph {
public:
    explicit RelationshipGraph(GraphHost* window);
    ~RelationshipGraph() override;

    bool IsShowIsA() const { return showIsA_; }
    bool IsShowPartOf() const { return showPartOf_; }
    bool IsShowReferences() const { return showReferences_; }
    bool IsShowLabels() const { return showLabels_; }
    void SetShowIsA(uint8_t on) { showIsA_ = on != 0; }
    void SetShowPartOf(uint8_t on) { showPartOf_ = on != 0; }
    void SetShowReferences(uint8_t on) { showReferences_ = on != 0; }
    void SetShowLabels(uint8_t on) { showLabels_ = on != 0; }
    // Whether the display flags let lines of the relationship's kind show.
    bool ShowsKind(int32_t kind) const;

    PrintExtent& GetPrintExtent() { return printExtent_; }
    std::vector<Relationship*>& GetAwaitingLabel() { return awaitingLabel_; }
    std::vector<ModelClass*>& GetClassesToSelect() { return classesToSelect_; }
    // The view the stored layouts and positions belong to.
    View* GetKey() const;

    // ---- Container operations --------------------------------------------------
    bool AddNode(NodeFigure* node) override;
    bool RemoveNode(NodeFigure* node) override;
    // Builds the line of one relationship (from its stored layout, else
    // straight). Always false.
    virtual bool AddRelationship(ClassNode* from, ClassNode* to, Relationship* relationship);
    // Removes the first segment from -> to. When its relationship is the one
    // given, the relationship's whole line goes first and then the
    // relationship itself.
    virtual bool RemoveRelationship(NodeFigure* from, NodeFigure* to, Relationship* relationship);
    void Clear();
    void Rebuild();
    void Populate();
    void AddVisibleRelationship(Relationship* relationship);

    // ---- Look-ups --------------------------------------------------------------
    ClassNode* FindClassNode(const ModelClass* cls) const;
    ClassNode* FindClassNodeAt(const Point& p) const;
    EdgeFigure* FindEdgeAt(const Point& p) const;
    void CollectSelectedRelationships(std::vector<Relationship*>& list) const;
    void SelectRelationship(const Relationship* relationship);
    static void GetEdgeStart(Point& point, const EdgeFigure* edge);
    static void GetEdgeEnd(Point& point, const EdgeFigure* edge);
    static Point EdgeStart(const EdgeFigure* edge);
    static Point EdgeEnd(const EdgeFigure* edge);
    static int32_t CompareConnections(const NodeFigure* n, const NodeFigure* a, const NodeFigure* b, bool f,
                                      int32_t s);
    // The place of the far end a by which CompareConnections orders it, and
    // what it says for two far ends of equal places.
    static ConnectionPlace GetConnectionPlace(const NodeFigure* n, const NodeFigure* a, int32_t s);
    static int32_t ConnectionTieOrder(const NodeFigure* n, const NodeFigure* a, int32_t s);
    static int32_t CompareConnectionEdges(const EdgeFigure* e1, const EdgeFigure* e2, const NodeFigure* n,
                                          int32_t s, bool f);

    // ---- Class boxes -------------------------------------------------------------
    ClassNode* CreateClassNode(ModelClass* cls);
    void AddClassNodeStep(ModelClass* cls);
    // Has no effect (the window calls it after an edit).
    void Notify(Object* /*unused*/) {}

    // ---- Editing -------------------------------------------------------------------
    void ToggleClassNodeAt(const Point& pixel);
    void SelectOnly(ClassNode* node);
    void DeselectAll();
    void DeselectAllLines();
    void SelectAllClasses();
    // Boxes and free labels wholly inside the logical rectangle.
    void SelectInTrackRect(const Rectangle& track);
    bool CollectSelectedClasses(std::vector<ModelClass*>& list) const;
    EdgeFigure* HitLineHandle(const Point& p) const;
    static int32_t ClassifyPoint(const Point& p, const Rectangle& r);
    void AttachFirstSegment(ClassNode* node, NodeFigure* bend, EdgeFigure* edge);
    void AttachLastSegment(NodeFigure* bend, ClassNode* node, EdgeFigure* edge);
    void AttachDirectLine(ClassNode* a, ClassNode* b, EdgeFigure* edge);
    EdgeFigure* ConnectFromSide(ClassNode* from, NodeFigure* to, Relationship* relationship, int32_t side);
    EdgeFigure* ConnectToSide(NodeFigure* from, ClassNode* to, Relationship* relationship, int32_t side);
    EdgeFigure* ConnectSegment(NodeFigure* from, NodeFigure* to, Relationship* relationship);
    bool RemoveSegment(NodeFigure* from, NodeFigure* to, Relationship* relationship);
    bool JoinRelationships(Window* parent, EdgeFigure* a, EdgeFigure* b, ObjectBase* base);
    void MakeInversePair(Relationship* r1, Relationship* r2, ObjectBase* base);

    // ---- Placement ------------------------------------------------------------------
    void ArrangeLikeHierarchy(bool noQuery);
    void AddConnectedClasses(ModelClass* cls);
    void AddConnectedOfSelected();
    void RemoveSelectedFromView();
    bool IsPlaceFree(View* view, const Point& p) const;
    void StoreLayoutPosition(NodeFigure* layoutNode);

    // ---- Routing ----------------------------------------------------------------------
    int32_t ReassignSidesFrom(NodeFigure* node);
    // Both over every node, as a rebuild pass does.
    void RouteAllNodes(bool& changed);
    int32_t AlignRoutesAtNode(NodeFigure* node, bool& changed);
    EdgeFigure* RouteDirectLine(ClassNode* n1, ClassNode* n2, EdgeFigure* edge);
    EdgeFigure* PlaceLineLabel(const std::vector<EdgeFigure*>& edges, Relationship* relationship);

    // ---- Painting ---------------------------------------------------------------------
    void PaintWindow(const Rectangle& update);
    void Paint(OutputDevice& device, const Rectangle& update);
    void PaintOverview(OutputDevice& device);
    void PaintForPrint(OutputDevice& device, bool flag, const Font& relationFont);
    void ComputePrintExtent(OutputDevice& device, bool a, bool b);
    void SelectRelationshipPen(OutputDevice& device, const Relationship* relationship, bool print,
                               bool selected) const;
    void PaintEndMarkLeft(OutputDevice& device, int32_t style, long x, long y) const;
    void PaintEndMarkTop(OutputDevice& device, int32_t style, long x, long y) const;
    void PaintEndMarkRight(OutputDevice& device, int32_t style, long x, long y) const;
    void PaintEndMarkBottom(OutputDevice& device, int32_t style, long x, long y) const;
    void PaintEndMark(OutputDevice& device, ClassNode* node, EdgeFigure* edge) const;
    void PaintClassBox(ClassNode* node, OutputDevice& device, const Rectangle& r) const;
    int32_t PaintLine(EdgeFigure* edge, OutputDevice& device, bool highlight, const Rectangle* update);
    void PaintLineLabel(OutputDevice& device, LineLabel* label, const Point& p1, const Point& p2);
    int32_t PaintLinePlain(EdgeFigure* edge, OutputDevice& device) const;
    int32_t ExtendGraphExtent(NodeFigure* node, bool a, bool b);
    bool ChooseClassFont();
    bool ChooseRelationFont();

private:
    // Deleting edges while a walk of the edge list is under way keeps them
    // until it ends, so the walk can step over them.
    struct EdgeWalk {
        explicit EdgeWalk(RelationshipGraph& g) : graph(g) { ++graph.walks_; }
        ~EdgeWalk();
        RelationshipGraph& graph;
    };
    bool IsLive(const EdgeFigure* edge) const { return buried_.empty() || !buried_.count(edge); }
    // Takes the edge out of the edge list (not out of node or side lists) and deletes it.
    // During a walk the edge stays listed, buried, until the walk ends.
    void DeleteEdge(EdgeFigure* edge);
    // The first live segment from -> to of the relationship in edge list order.
    EdgeFigure* FindSegment(const NodeFigure* from, const NodeFigure* to, const Relationship* relationship) const;
    EdgeFigure* NewSegment(NodeFigure* from, NodeFigure* to, Relationship* relationship);
    // Every segment, bend and anchor of the relationship's line.
    void RemoveLineFigures(const Relationship* relationship);
    ClassNode* AsClassNode(NodeFigure* node) const;
    void InsertConnection(ClassNode* node, EdgeFigure* edge, int32_t side, bool leaves);
    // The segments at each node in edge list order, for the walks of one
    // routing pass over all nodes.
    class SegmentIndex;
    int32_t ReassignSidesAt(NodeFigure* node, SegmentIndex* index);
    int32_t AlignRoutesAt(NodeFigure* node, bool& changed, SegmentIndex* index);
    EdgeFigure* RouteSidePair(ClassNode* n1, ClassNode* n2, EdgeFigure* edge, int32_t s1, int32_t s2,
                              const Point& p1, const Point& p2, bool selfLoop);

    PrintExtent printExtent_;
    bool showLabels_ = true;
    bool showReferences_ = true;
    bool showPartOf_ = true;
    bool showIsA_ = true;
    std::vector<Relationship*> awaitingLabel_;
    std::vector<ModelClass*> classesToSelect_;
    int walks_ = 0;
    std::unordered_set<const EdgeFigure*> buried_;
    std::vector<EdgeFigure*> graveyard_;
    // While set, new segments are also appended here (the walk that routes).
    std::vector<EdgeFigure*>* appendLog_ = nullptr;
    // While a routing pass over all nodes runs: its index of the segments.
    SegmentIndex* routeIndex_ = nullptr;
    // While the class boxes of a build are placed: the placer they share.
    BoxPlacer* placer_ = nullptr;
    // While the lines of a build are added: the first box of each class.
    const std::unordered_map<const Object*, ClassNode*>* boxIndex_ = nullptr;
};

// The font dialog the diagram windows' font commands run (font, device
// whose units the size is in, title): true when the user chose a font. The
// window layer installs it; without it the commands change nothing.
using FontChooser = std::function<bool(Font& font, OutputDevice* device, const String& title)>;
void SetFontChooser(FontChooser chooser);
// The installed chooser on the font, titled with text 1030: true when the user
// chose one (the font is then the choice); false on Cancel or without a chooser.
bool ChooseDiagramFont(Font& font, OutputDevice* device);

// Draws the text into the rectangle, wrapped by characters and shortened in
// the middle with "..." when it does not fit.
void DrawTextFitted(OutputDevice& device, const String& text, const Rectangle& r);
// The relationship diagram's class box (face, markers, fitted or centred name).
void PaintRelationshipClassBox(ClassNode* node, ModelClass* cls, OutputDevice& device, GraphHost* window,
                               const RelationshipGraph* graph);
// Squared distance of c from the axis-parallel segment a-b, in 64 bits and
// clamped to 32 bits; 32767 for a point segment.
int32_t SquaredSegmentDistance(const Point& a, const Point& b, const Point& c);
// Position of a class's record for the view ((0, 0) when none) and writing it.
Point GetClassViewPosition(ModelClass* cls, View* view);
void SetClassViewPosition(ModelClass* cls, View* view, const Point& p);
