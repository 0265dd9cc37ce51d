// Drawing the relationship diagram: class boxes with fitted names, segments
// with their pens, cardinality marks, direction triangles and names, the
// overview, printed pages, and the print extent.
#include <algorithm>
#include <cmath>

#include "diagrams/class_graph_painting.h"
#include "diagrams/drawing_tools.h"
#include "diagrams/graph_host.h"
#include "diagrams/graph_label.h"
#include "diagrams/relationship_graph.h"
#include "model/model_class.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "model/view.h"
#include "platform/tools/output_device.h"
#include "services/busy_indicator.h"
#include "services/text_loader.h"

// ---- Class boxes ---------------------------------------------------------------------------

namespace {

// Measures with whatever font the device holds at the moment, so callers must set the drawing font
// before any wrapping or shortening.
Size Extent(OutputDevice& d, const std::string& s) { return d.GetTextSize(String(s.c_str())); }

// Cut by characters into lines no wider than width; false when a single
// character is already too wide.
bool WrapByCharacters(OutputDevice& d, const std::string& text, long width, std::vector<std::string>& lines) {
    // Emptied first because DrawTextFitted passes the same vector twice, once for the full text
    // and once for the shortened copy.
    lines.clear();
    size_t i = 0;
    while (i < text.size()) {
        // Takes the longest prefix that still fits, measuring the whole prefix each time instead
        // of adding up single widths. If each character is 10 wide and width is 25, "abcde" gives
        // "ab", "cd", "e". Empty text gives no lines and true.
        size_t n = 0;
        while (i + n < text.size() && Extent(d, text.substr(i, n + 1)).Width() <= width) ++n;
        // With n at 0 the index i would not move and the outer loop would never end. Lines cut
        // before this point stay in the vector.
        if (n == 0) return false;
        lines.push_back(text.substr(i, n));
        i += n;
    }
    return true;
}

void DrawLines(OutputDevice& d, const std::vector<std::string>& lines, const Rectangle& r, long textHeight) {
    // Centres the block of lines: in a rectangle from 0 to 40, two lines of height 10 start at 20
    // - 10 = 10. The max keeps a block taller than the rectangle starting at its top edge, so the
    // first lines stay visible.
    long y = r.Top() + std::max(0L, (r.Bottom() - r.Top()) / 2 - long(lines.size()) * textHeight / 2);
    for (const std::string& line : lines) {
        Size s = Extent(d, line);
        d.DrawText(Point(r.Left() + (r.Right() - r.Left() - s.Width()) / 2, y), String(line.c_str()));
        // textHeight serves only the centring above; the step down uses each line's own measured
        // height.
        y += s.Height();
    }
}

// Removes characters from the middle until the copy fits avail (compared as
// an unsigned 16-bit value) or 5 characters are left.
std::string ShortenMiddle(OutputDevice& d, std::string copy, long avail) {
    while (copy.size() > 5 && uint16_t(Extent(d, copy).Width()) > uint16_t(avail)) copy.erase(copy.size() / 2, 1);
    // Erasing at size / 2 keeps both ends of the name: "abcdefgh" becomes "abcdfgh", then
    // "abcfgh". Callers take a result of 5 characters or fewer as unusable and draw the full text
    // instead.
    return copy;
}

}  // namespace

// Tries the cheapest layout first: plain text when the rectangle is lower than a line, one centred
// line, wrapped lines, and last a copy shortened in the middle. It uses the device's current font
// and does not clip, so the class box painters set a clip region around the call.
void DrawTextFitted(OutputDevice& device, const String& text, const Rectangle& r) {
    const std::string s(text.GetStr());
    // The rectangle's right and bottom edges belong to it, hence the + 1: from 0 to 99 is 100
    // wide.
    const long rw = r.Right() - r.Left() + 1, rh = r.Bottom() - r.Top() + 1;
    const Size x = Extent(device, "X");
    const long lineH = x.Height();
    // Too low for even one line, so nothing is centred and the text starts at the top left corner.
    // Past this test at least one line fits.
    if (rh < lineH) {
        device.DrawText(r.TopLeft(), text);
        return;
    }
    const Size whole = Extent(device, s);
    if (whole.Width() <= rw) {
        device.DrawText(Point(r.Left() + (r.Right() - r.Left() - whole.Width()) / 2,
                              r.Top() + (r.Bottom() - r.Top()) / 2 - whole.Height() / 2),
                        text);
        return;
    }
    // Only whole lines count: a height of 35 with lines of 10 allows 3.
    const long maxLines = std::max(rh / lineH, 1L);
    std::vector<std::string> lines;
    // A rectangle narrower than a single character leaves the name undrawn.
    if (!WrapByCharacters(device, s, rw, lines)) return;
    if (long(lines.size()) <= maxLines) {
        DrawLines(device, lines, r, whole.Height());
        return;
    }
    // Shared by the single-line cases below; the max stops the text from starting above the
    // rectangle.
    const long y0 = std::max(r.Top(), r.Top() + (r.Bottom() - r.Top()) / 2 - whole.Height() / 2);
    const long dots = Extent(device, "...").Width();
    if (maxLines == 1) {
        long avail = rw - dots;
        if (avail == 0) {
            device.DrawText(Point(r.Left(), y0), text);
            return;
        }
        std::string copy = ShortenMiddle(device, s, avail);
        if (copy.size() <= 5) {
            device.DrawText(Point(r.Left(), y0), text);
            return;
        }
        // For an odd length the longer half comes first: "abcdfgh" becomes "abcd...fgh".
        copy.insert((copy.size() + 1) / 2, "...");
        // Measured again because the inserted dots changed the width that the centring needs.
        Size c = Extent(device, copy);
        device.DrawText(Point(r.Left() + (r.Right() - r.Left() - c.Width()) / 2, y0), String(copy.c_str()));
        return;
    }
    // Treats the lines as one long strip and gives up one "X" per line, since breaking between
    // characters leaves some room unused at line ends. With 3 lines of 100, dots 12 wide and "X" 8
    // wide, 300 - 12 - 24 = 264 remains for the name.
    long avail = maxLines * rw - dots - maxLines * x.Width();
    if (avail == 0) {
        device.DrawText(Point(r.Left(), y0), text);
        return;
    }
    std::string copy = ShortenMiddle(device, s, avail);
    if (copy.size() <= 5) {
        device.DrawText(Point(r.Left() + (r.Right() - r.Left() - whole.Width()) / 2, y0), text);
        return;
    }
    copy.insert((copy.size() + 1) / 2, "...");
    // The dots are ordinary characters to the wrapping, so a line break may fall between them.
    if (!WrapByCharacters(device, copy, rw, lines)) return;
    DrawLines(device, lines, r, Extent(device, copy).Height());
}

// Draws the face, then the markers from the right edge inwards, each narrowing r, and last the
// name in what remains. Without a window the device's own font is used and the box gets the 3D
// face; without a graph the name is drawn unfitted.
void PaintRelationshipClassBox(ClassNode* node, ModelClass* cls, OutputDevice& device, GraphHost* window,
                               const RelationshipGraph* graph) {
    const Rectangle& box = node->GetRect();
    const bool selected = node->IsSelected();
    View* view = window ? window->GetView() : nullptr;
    // The etched face singles out a class that the window's view does not contain. It is used only
    // when there is a view and that view is not exclusive.
    if (!view || window->IsViewExclusive() || view->ContainsClass(cls)) Draw3dBox(device, box, selected);
    else DrawEtchedBox(device, box, selected);
    // Both variants have the same size; selection moves the contents one unit right and down. A
    // box from 0 to 50 has its inner area from 1 to 48, or from 2 to 49 when selected.
    Rectangle r = selected ? Rectangle(box.Left() + 2, box.Top() + 2, box.Right() - 1, box.Bottom() - 1)
                           : Rectangle(box.Left() + 1, box.Top() + 1, box.Right() - 2, box.Bottom() - 2);
    const long H = r.Bottom() - r.Top();
    // One column shared by the three bitmaps: library at the bottom, persistent in the middle,
    // template at the top, so a class can show all of them. With r.Right() at 100 the column
    // starts at 93; the abstract marker cuts the name area to 93 and moves the column to 88.
    long markerX = r.Right() - 7;
    if (cls->IsAbstract()) {
        DrawAbstractMarker(device, Rectangle(Point(r.Right() - 5, r.Top() + 2), Size(3, H - 4)));
        r.Right() = markerX;
        markerX -= 5;
    }
    if (cls->IsLibraryClass()) {
        // The bitmap branches do not move markerX, so setting the same right edge in several of
        // them narrows the name area only once.
        r.Right() = markerX;
        DrawLibraryBitmap(device, Point(markerX, r.Top() + H - 8));
    }
    if (cls->IsPersistent()) {
        r.Right() = markerX;
        DrawPersistentBitmap(device, Point(markerX, r.Top() + (H - 6) / 2));
    }
    if (cls->IsTemplate()) {
        r.Right() = markerX;
        DrawTemplateBitmap(device, Point(markerX, r.Top() + 2));
    }
    Font old = device.GetFont();
    Font font = window ? window->GetClassFont() : old;
    font.ChangeColor(ToolColor(cls->MayModify() ? 9 : 8));
    font.ChangeFillColor(ToolColor(selected ? 7 : 5));
    device.ChangeFont(font);
    String name(cls->GetQualifiedNameText());
    // Only boxes of a custom size need fitting, as otherwise the size is measured from the class
    // names. The clip region is r, already narrowed, so a long name cannot run over the markers.
    if (graph && graph->IsCustomSize()) {
        Region oldClip = device.ChangeClipRegion(Region(r));
        DrawTextFitted(device, name, r);
        device.ChangeClipRegion(oldClip);
    } else {
        Size s = device.GetTextSize(name);
        device.DrawText(Point(r.Left() + (r.Right() - r.Left() - s.Width()) / 2,
                              r.Top() + (r.Bottom() - r.Top()) / 2 - s.Height() / 2),
                        name);
    }
    // Puts back the caller's font, so the colours chosen for this box do not carry over to later
    // drawing.
    device.ChangeFont(old);
}

// ---- Whole diagram ----------------------------------------------------------------------------

void RelationshipGraph::PaintWindow(const Rectangle& update) {
    // Leaves before BeginWait, so that the begin and end calls stay paired.
    if (!window_ || !window_->GetCanvas()) return;
    BusyIndicator& busy = GetBusyIndicator();
    busy.BeginWait();
    OutputDevice& canvas = *window_->GetCanvas();
    canvas.ChangeFont(window_->GetClassFont());
    Paint(canvas, update);
    busy.EndWait();
}

// Paints boxes, then lines, then free labels, so later figures lie on top of earlier ones. The
// device's font is not restored afterwards, unlike in PaintForPrint.
void RelationshipGraph::Paint(OutputDevice& device, const Rectangle& update) {
    Font classFont = window_ ? window_->GetClassFont() : device.GetFont();
    Font relationFont = window_ ? window_->GetRelationFont() : device.GetFont();
    device.ChangeFont(classFont);
    for (NodeFigure* n : nodes_) {
        ClassNode* box = AsClassNode(n);
        auto* cls = box ? box->GetClass() : nullptr;
        if (!cls) continue;
        // The figure's right and bottom lie one past its last unit, while Rectangle includes its
        // edges: a box from 10 to 60 covers 10 to 59.
        Rectangle area(n->GetLeft(), n->GetTop(), n->GetRight() - 1, n->GetBottom() - 1);
        if (area.IsOver(update)) PaintRelationshipClassBox(box, cls, device, window_, this);
    }
    device.ChangeFont(relationFont);
    // Walks a copy, so a change to edges_ would not invalidate the loop. PaintLine ignores the
    // update area: each line of a shown kind is drawn, which also refreshes its stored rectangle.
    for (EdgeFigure* e : std::vector<EdgeFigure*>(edges_)) PaintLine(e, device, false, &update);
    for (Figure* f : labels_) {
        auto* anchor = dynamic_cast<LineLabel*>(f);
        // Anchors that have a segment are drawn with it by PaintLine; only free labels are left
        // for this loop.
        if (!anchor || anchor->GetEdge()) continue;
        if (auto* label = dynamic_cast<GraphLabel*>(anchor->GetObject())) label->Paint(device, anchor->IsSelected());
    }
}

void RelationshipGraph::PaintOverview(OutputDevice& device) {
    for (NodeFigure* n : nodes_) {
        if (n->GetKind() == FigureClass) device.DrawRect(n->GetRect());
    }
    // The plain variant draws no marks or names and stores no rectangles, so the overview leaves
    // the areas recorded by PaintLine untouched.
    for (EdgeFigure* e : edges_) PaintLinePlain(e, device);
}

// Follows the order of Paint, but with flat boxes, the print pens, no update area and free labels
// drawn as unselected.
void RelationshipGraph::PaintForPrint(OutputDevice& device, bool /*flag*/, const Font& relationFont) {
    Font old = device.GetFont();
    Font classFont = window_ ? window_->GetClassFont() : old;
    classFont.ChangeFillColor(ToolColor(6));
    device.ChangeFont(classFont);
    for (NodeFigure* n : nodes_) {
        device.ChangeFillInBrush(Brush(BRUSH_NULL));
        device.ChangePen(ToolPen(7));
        if (ClassNode* box = AsClassNode(n)) {
            if (box->GetClass()) PaintClassBox(box, device, box->GetRect());
        }
    }
    Font f = relationFont;
    f.ChangeFillColor(ToolColor(6));
    device.ChangeFont(f);
    // The boxes were drawn with a null brush; left in place, it would make the direction triangles
    // and the circles come out unfilled.
    device.ChangeFillInBrush(ToolBrush(5));
    // The true argument ends up as the print flag of SelectRelationshipPen, so a selected line is
    // not widened on paper.
    for (EdgeFigure* e : edges_) PaintLine(e, device, true, nullptr);
    for (Figure* fig : labels_) {
        auto* anchor = dynamic_cast<LineLabel*>(fig);
        if (!anchor || anchor->GetEdge()) continue;
        if (auto* label = dynamic_cast<GraphLabel*>(anchor->GetObject())) label->Paint(device, false);
    }
    device.ChangeFont(old);
}

void RelationshipGraph::PaintClassBox(ClassNode* node, OutputDevice& device, const Rectangle& r) const {
    ModelClass* cls = node->GetClass();
    if (!cls) return;
    String name(cls->GetQualifiedNameText());
    device.DrawRect(r);
    if (!customSize_) {
        Size s = device.GetTextSize(name);
        device.DrawText(Point(r.Left() + ((r.Right() - r.Left()) - s.Width()) / 2,
                              r.Top() + ((r.Bottom() - r.Top()) / 2 - s.Height() / 2)),
                        name);
    } else {
        // Keeps the fitted name inside the box, since DrawTextFitted may fall back to drawing the
        // full text.
        Region oldClip = device.ChangeClipRegion(Region(r));
        DrawTextFitted(device, name, r);
        device.ChangeClipRegion(oldClip);
    }
}

void RelationshipGraph::ComputePrintExtent(OutputDevice& /*device*/, bool a, bool b) {
    // The extent is only widened, starting from whatever printExtent_ holds. A caller wanting a
    // fresh measurement must set it through GetPrintExtent first; with the initial zeros the
    // origin is always included.
    for (NodeFigure* n : nodes_) ExtendGraphExtent(n, a, b);
}

int32_t RelationshipGraph::ExtendGraphExtent(NodeFigure* node, bool a, bool b) {
    ClassNode* box = AsClassNode(node);
    if (!box || !box->GetClass()) return 0;
    // The margin is dropped only when a is set and b is not.
    const int32_t m = a && !b ? 0 : 12;
    const int32_t U = nodeWidth_, V = nodeHeight_;
    const int32_t x = node->GetLeft() + U, y = node->GetTop() + V;
    printExtent_.right = std::max(printExtent_.right, x + U + m);
    printExtent_.bottom = std::max(printExtent_.bottom, y + V + m);
    printExtent_.top = std::min(printExtent_.top, y - V - m);
    printExtent_.left = std::min(printExtent_.left, x - U - m);
    return 0;
}

// ---- Pens and end marks --------------------------------------------------------------------------

void RelationshipGraph::SelectRelationshipPen(OutputDevice& device, const Relationship* relationship, bool print,
                                              bool selected) const {
    // A segment without a relationship is treated as kind 2, the same fallback that PaintLine uses
    // for its visibility test.
    int32_t kind = relationship ? relationship->GetKind() : 2;
    // Pens 1 to 3 are for printing and 4 to 6 for the screen, three apart for the same kind: kind
    // 1 takes pen 3 on paper and pen 6 on the screen.
    int pen = kind == 0 ? (print ? 2 : 5) : kind == 1 ? (print ? 3 : 6) : (print ? 1 : 4);
    Pen p = ToolPen(pen);
    if (!print && selected) p.ChangeWidth(uint16_t(p.GetWidth() * 2));
    device.ChangePen(p);
}

namespace {

// The far offset of the circle, a double product truncated toward zero.
long CircleOffset(long d, double factor) { return long(double(d) * factor); }

}  // namespace

// The four mark methods share one scheme, turned to their side. Styles 1 to 4 all draw a bar one
// grid unit from the box; 2 and 4 add two lines spreading from the bar towards the box, 3 and 4 a
// circle beyond the bar. Other styles draw nothing.
void RelationshipGraph::PaintEndMarkLeft(OutputDevice& device, int32_t style, long x, long y) const {
    const long d = gridUnit_, h = d / 2;
    // Steps off the box's edge so the mark does not touch the outline.
    x -= 1;
    if (style < 1 || style > 4) return;
    device.DrawLine(Point(x - d, y - h), Point(x - d, y + h));
    if (style == 2 || style == 4) {
        device.DrawLine(Point(x, y - h), Point(x - d, y));
        device.DrawLine(Point(x, y + h), Point(x - d, y));
    }
    if (style == 3 || style == 4) {
        // A rectangle is placed by its top left corner, so on this side the offset must include
        // the circle's own diameter: 2.3 here matches 1.3 on the right. Either way the circle
        // begins about 0.3 units beyond the bar.
        long e = CircleOffset(d, 2.3);
        device.DrawEllipse(Rectangle(Point(x - e, y - h), Size(d, d)));
    }
}

void RelationshipGraph::PaintEndMarkRight(OutputDevice& device, int32_t style, long x, long y) const {
    const long d = gridUnit_, h = d / 2;
    x += 1;
    if (style < 1 || style > 4) return;
    device.DrawLine(Point(x + d, y - h), Point(x + d, y + h));
    if (style == 2 || style == 4) {
        device.DrawLine(Point(x, y - h), Point(x + d, y));
        device.DrawLine(Point(x, y + h), Point(x + d, y));
    }
    if (style == 3 || style == 4) {
        // The corner nearest the box is the one given here, so the diameter is not added to the
        // offset.
        long e = CircleOffset(d, 1.3);
        device.DrawEllipse(Rectangle(Point(x + e, y - h), Size(d, d)));
    }
}

void RelationshipGraph::PaintEndMarkTop(OutputDevice& device, int32_t style, long x, long y) const {
    const long d = gridUnit_, h = d / 2;
    y -= 1;
    if (style < 1 || style > 4) return;
    device.DrawLine(Point(x - h, y - d), Point(x + h, y - d));
    if (style == 2 || style == 4) {
        device.DrawLine(Point(x - h, y), Point(x, y - d));
        device.DrawLine(Point(x + h, y), Point(x, y - d));
    }
    if (style == 3 || style == 4) {
        // As on the left, the corner is the far one, so the factor includes the diameter.
        long e = CircleOffset(d, 2.3);
        device.DrawEllipse(Rectangle(Point(x - h, y - e), Size(d, d)));
    }
}

void RelationshipGraph::PaintEndMarkBottom(OutputDevice& device, int32_t style, long x, long y) const {
    const long d = gridUnit_, h = d / 2;
    y += 1;
    if (style < 1 || style > 4) return;
    device.DrawLine(Point(x - h, y + d), Point(x + h, y + d));
    if (style == 2 || style == 4) {
        device.DrawLine(Point(x - h, y), Point(x, y + d));
        device.DrawLine(Point(x + h, y), Point(x, y + d));
    }
    if (style == 3 || style == 4) {
        // As on the right, the circle grows away from the box, so the smaller factor applies.
        long e = CircleOffset(d, 1.3);
        device.DrawEllipse(Rectangle(Point(x - h, y + e), Size(d, d)));
    }
}

void RelationshipGraph::PaintEndMark(OutputDevice& device, ClassNode* node, EdgeFigure* edge) const {
    auto* r = dynamic_cast<Relationship*>(edge->GetObject());
    if (!r) return;
    // Falls back to the top side when no side lists the edge.
    const int32_t s = node->GetSideOf(edge);
    Point p;
    node->GetConnectionPoint(p, edge);
    // The end away from the source class shows the relationship's cardinality, and the end at the
    // source class shows the inverse one.
    const int32_t style = node->GetClass() != r->GetSourceClass() ? r->GetCardinalityKind()
                                                                   : r->GetInverseCardinalityKind();
    switch (s) {
    case SideLeft: PaintEndMarkLeft(device, style, p.X(), p.Y()); break;
    case SideTop: PaintEndMarkTop(device, style, p.X(), p.Y()); break;
    case SideRight: PaintEndMarkRight(device, style, p.X(), p.Y()); break;
    default: PaintEndMarkBottom(device, style, p.X(), p.Y()); break;
    }
}

// ---- Segments ----------------------------------------------------------------------------------------

int32_t RelationshipGraph::PaintLine(EdgeFigure* edge, OutputDevice& device, bool highlight,
                                     const Rectangle* /*update*/) {
    auto* r = dynamic_cast<Relationship*>(edge->GetObject());
    // A hidden line returns before its rectangle is stored, so it keeps the one from its last
    // painting.
    if (!ShowsKind(r ? r->GetKind() : 2)) return 0;
    const Point p1 = EdgeStart(edge), p2 = EdgeEnd(edge);
    Pen old = device.GetPen();
    SelectRelationshipPen(device, r, highlight, edge->IsSelected());
    device.DrawLine(p1, p2);
    Rectangle rect(p1, p2);
    rect.Justify();
    // Painting also records the segment's area, widened by a grid unit so that a straight line has
    // some thickness. A line from (50, 10) to (20, 10) with unit 4 gets 16 to 54 across and 6 to
    // 14 down; Justify has first put the corners in order.
    edge->SetRect(Rectangle(rect.Left() - gridUnit_, rect.Top() - gridUnit_, rect.Right() + gridUnit_,
                            rect.Bottom() + gridUnit_));
    // Only an end at a class box gets a mark; where segments meet at a bend there is none.
    if (ClassNode* from = AsClassNode(edge->GetFrom())) PaintEndMark(device, from, edge);
    if (ClassNode* to = AsClassNode(edge->GetTo())) PaintEndMark(device, to, edge);
    for (Figure* f : edge->GetAttached()) {
        if (auto* label = dynamic_cast<LineLabel*>(f)) PaintLineLabel(device, label, p1, p2);
    }
    device.ChangePen(old);
    return 0;
}

int32_t RelationshipGraph::PaintLinePlain(EdgeFigure* edge, OutputDevice& device) const {
    auto* r = dynamic_cast<Relationship*>(edge->GetObject());
    if (!ShowsKind(r ? r->GetKind() : 2)) return 0;
    // The pen stays on the device afterwards, unlike in PaintLine, which restores the old one.
    SelectRelationshipPen(device, r, false, edge->IsSelected());
    device.DrawLine(EdgeStart(edge), EdgeEnd(edge));
    return 0;
}

// Draws a triangle pointing from p1 to p2, then the names around the point at the label's offset
// from p1. Point a is the tip; b1 and b2 form the base, one grid unit behind it.
void RelationshipGraph::PaintLineLabel(OutputDevice& device, LineLabel* label, const Point& p1, const Point& p2) {
    const long s = gridUnit_, dx = label->GetOffsetX(), dy = label->GetOffsetY();
    Point a, b1, b2;
    if (p1.X() != p2.X()) {
        if (p2.X() <= p1.X()) {
            // The tip stays at least one unit from p1 but never passes p2, and p2 wins on a very
            // short segment. From 100 to 20 with offset -40 and unit 4, the tip is at 100 - 40 - 2
            // = 58 and the base at 62.
            long ax = std::max(std::min(p1.X() + dx - s / 2, p1.X() - s), p2.X());
            a = Point(ax, p1.Y());
            b1 = Point(ax + s, p1.Y() - s / 2);
            b2 = Point(ax + s, p1.Y() + s / 2);
        } else {
            long ax = std::min(std::max(p1.X() + s / 2 + dx, p1.X() + s), p2.X());
            a = Point(ax, p1.Y());
            b1 = Point(ax - s, p1.Y() - s / 2);
            b2 = Point(ax - s, p1.Y() + s / 2);
        }
    } else if (p2.Y() <= p1.Y()) {
        // A segment of zero length also comes here, and its tip lands on p2.
        long ay = std::max(std::min(p1.Y() + dy - s / 2, p1.Y() - s), p2.Y());
        a = Point(p1.X(), ay);
        b1 = Point(p1.X() - s / 2, ay + s);
        b2 = Point(p1.X() + s / 2, ay + s);
    } else {
        long ay = std::min(std::max(p1.Y() + s / 2 + dy, p1.Y() + s), p2.Y());
        a = Point(p1.X(), ay);
        b1 = Point(p1.X() - s / 2, ay - s);
        b2 = Point(p1.X() + s / 2, ay - s);
    }
    device.DrawPolygon(Polygon{a, b1, b2});
    // The triangle shows the direction even with names switched off. The label's rectangle then
    // keeps its earlier value.
    if (!showLabels_) return;
    auto* r = dynamic_cast<Relationship*>(label->GetObject());
    if (!r) return;
    StringI name = r->GetName();
    // An unnamed relationship borrows the name of its slot; with no slot either, the text stays
    // empty.
    if (name.IsEmpty() && r->GetSlot()) name = r->GetSlot()->GetName();
    String text1(name.GetStr());
    Size e1 = device.GetTextSize(text1);
    // The names keep half a unit above and below the anchor point, leaving room for the line. With
    // the point at 50, text height 10 and unit 4, the upper name starts at 38 and the lower one at
    // 52.
    Point at1(p1.X() + dx - e1.Width() / 2, p1.Y() + dy - e1.Height() - s / 2);
    device.DrawText(at1, text1);
    Rectangle r1(at1, e1);
    // Stands in for the lower name, with the upper one's size, so the stored area reaches below
    // the line even when no inverse name is drawn.
    Rectangle r2(Point(p1.X() + dx - e1.Width() / 2, p1.Y() + s / 2 + dy), e1);
    if (r->GetKind() != 0) {
        if (Relationship* inverse = r->GetInverse()) {
            StringI inverseName = r->GetInverseName();
            if (inverseName.IsEmpty() && inverse->GetSlot()) inverseName = inverse->GetSlot()->GetName();
            String text2(inverseName.GetStr());
            Size e2 = device.GetTextSize(text2);
            Point at2(p1.X() + dx - e2.Width() / 2, p1.Y() + s / 2 + dy);
            device.DrawText(at2, text2);
            r2 = Rectangle(at2, e2);
        }
    }
    // The union covers both names and the gap between them, so the label has one area however many
    // names it shows.
    label->SetRect(r1.GetUnion(r2));
}

// ---- Font dialogs ----------------------------------------------------------------------------------

namespace {

FontChooser& Chooser() {
    // Created on first use, so a chooser can be installed even while other static objects are
    // still being set up.
    static FontChooser chooser;
    return chooser;
}

}  // namespace

void SetFontChooser(FontChooser chooser) { Chooser() = std::move(chooser); }

bool ChooseDiagramFont(Font& font, OutputDevice* device) {
    // An empty function tests false and the && stops there; calling it would throw.
    return Chooser() && Chooser()(font, device, String(LoadResText(1030).GetStr()));
}

bool RelationshipGraph::ChooseClassFont() {
    if (!window_) return false;
    // The dialog works on a copy, which reaches the window only after a confirmed choice, so
    // Cancel leaves the class font as it was.
    Font font = window_->GetClassFont();
    if (!ChooseDiagramFont(font, window_->GetCanvas())) return false;
    window_->SetClassFont(font);
    return true;
}

bool RelationshipGraph::ChooseRelationFont() {
    if (!window_) return false;
    Font font = window_->GetRelationFont();
    // The canvas is passed because the font's size is in that device's units.
    if (!ChooseDiagramFont(font, window_->GetCanvas())) return false;
    window_->SetRelationFont(font);
    return true;
}
