// The working copy of one relationship line while the user drags one of its
// segments or labels: bend copies, label links, the two end points. Drawn as
// an exclusive-or rubber band; stored into the line layout at the end.
#pragma once

#include <cstdint>
#include <vector>

#include "diagrams/relationship_graph.h"

class Relationship;
struct LineRoute;

// Which segment of the route a label sits on (null bends: the route's ends).
struct RouteLabelLink {
    BendNode* fromBend = nullptr;
    BendNode* toBend = nullptr;
    LineLabel* label = nullptr;
};

class Route {
public:
    Route(RelationshipGraph* graph, EdgeFigure* grabbed);
    ~Route();
    Route(const Route&) = delete;
    Route& operator=(const Route&) = delete;

    Relationship* GetRelationship() const { return relationship_; }
    EdgeFigure* GetSegment() const { return segment_; }
    const std::vector<BendNode*>& GetBends() const { return bends_; }
    const std::vector<RouteLabelLink>& GetLabelLinks() const { return links_; }
    const Point& GetStart() const { return start_; }
    const Point& GetEnd() const { return end_; }
    bool IsVertical() const { return vertical_; }
    ClassNode* GetStartNode() const { return startNode_; }
    ClassNode* GetEndNode() const { return endNode_; }

    void MoveSegmentTo(const Point& p);
    void MoveLabel(LineLabel* label, long dx, long dy);
    void DrawRubberBand(OutputDevice& device) const;
    Point& PreviewConnectionPoint(Point& point, ClassNode* node, int32_t side, const Point& towards, int end) const;
    // The route as the line layout takes it (bend centres, label points).
    LineRoute ToLineRoute() const;

private:
    BendNode* NewCopy(const Point& centre) const;
    static Point Centre(const NodeFigure* n) { return Point(n->GetCenterX(), n->GetCenterY()); }
    static void Recentre(NodeFigure* n, const Point& p) { n->SetRect(Rectangle(p.X(), p.Y(), p.X(), p.Y())); }

    Relationship* relationship_ = nullptr;
    RelationshipGraph* graph_;
    EdgeFigure* segment_ = nullptr;
    std::vector<BendNode*> bends_;
    std::vector<RouteLabelLink> links_;
    Point start_, end_;
    bool vertical_ = false;
    ClassNode* startNode_ = nullptr;
    ClassNode* endNode_ = nullptr;
};
