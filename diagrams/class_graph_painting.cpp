/*
 * Paints an inheritance diagram on an output device in three forms: on screen with raised or
 * pressed boxes, as a bare outline, and flat for printing. Each form draws the edges first and the
 * nodes after them, so that boxes lie over the line ends. The screen and print forms both pass
 * through one routine for a class's name and slot rows, which builds its fonts from the font found
 * on the device; callers therefore set font and colours before calling it. The device is the
 * shared state: the box routines save and restore it, while the edge routines leave their last pen
 * selected.
 */
#include "diagrams/class_graph_painting.h"

#include <algorithm>

#include "diagrams/drawing_tools.h"
#include "diagrams/figure.h"
#include "diagrams/graph_host.h"
#include "foundation/indexed_list.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "model/view.h"
#include "platform/tools/output_device.h"

// The name's height with 2 above and below it, but at least 24: a height of 16 gives 24, one of 30
// gives 34. Box and contents both call this with the bold name's height, so markers, name and
// separator agree on where the header ends.
long ClassHeaderHeight(long nameHeight) { return std::max(nameHeight + 4, 24L); }

namespace {

// Runs fn with the device in a pixel map mode and the rectangle in pixels;
// everything the device had is restored afterwards.
template <class F> void InPixels(OutputDevice& device, const Rectangle& r, F fn) {
    // Converted before the map mode changes, because the conversion uses the mode in force.
    // Afterwards an offset of 1 in fn is one pixel, whatever the scale of the diagram.
    Rectangle p = device.LogicToPixel(r);
    device.Push();
    device.ChangeMapMode(MapMode(MAP_PIXEL));
    fn(p.Left(), p.Top(), p.Right(), p.Bottom());
    device.Pop();
}

// Leaves its pen selected. Callers either work between the Push and Pop of InPixels or save the
// pen themselves.
void Line(OutputDevice& d, int pen, long x1, long y1, long x2, long y2) {
    d.ChangePen(ToolPen(pen));
    d.DrawLine(Point(x1, y1), Point(x2, y2));
}

// The rectangle's border is drawn with the pen and its inside with the brush; both stay selected.
void Fill(OutputDevice& d, int brush, int pen, long l, long t, long rt, long b) {
    d.ChangeFillInBrush(ToolBrush(brush));
    d.ChangePen(ToolPen(pen));
    d.DrawRect(Rectangle(l, t, rt, b));
}

}  // namespace

// A filled box whose edges show its state. Pen 11 draws the left and top and pen 7 the right and
// bottom, with pen 8 one pixel inside the latter; pressed exchanges the sides. The fill must come
// first, and where lines meet at a corner the later one shows.
void Draw3dBox(OutputDevice& device, const Rectangle& r, bool pressed) {
    InPixels(device, r, [&](long l, long t, long rt, long b) {
        if (!pressed) {
            Fill(device, 3, 9, l, t, rt, b);
            Line(device, 11, l, b - 1, l, t);
            Line(device, 11, l, t, rt, t);
            Line(device, 7, l, b, rt, b);
            Line(device, 7, rt, b, rt, t);
            Line(device, 8, l + 1, b - 1, rt - 1, b - 1);
            Line(device, 8, rt - 1, b - 1, rt - 1, t + 1);
        } else {
            Fill(device, 4, 10, l, t, rt, b);
            Line(device, 11, rt, t + 1, rt, b);
            Line(device, 11, rt, b, l, b);
            Line(device, 7, rt, t, l, t);
            Line(device, 7, l, t, l, b - 1);
            Line(device, 8, rt - 1, t + 1, l + 1, t + 1);
            Line(device, 8, l + 1, t + 1, l + 1, b - 1);
        }
    });
}

// The counterpart of Draw3dBox for classes outside the current view. Unpressed, it has two
// outlines shifted by one pixel against each other; pressed, it is like the pressed 3D box, but
// with a pen 8 shade two lines wide.
void DrawEtchedBox(OutputDevice& device, const Rectangle& r, bool pressed) {
    InPixels(device, r, [&](long l, long t, long rt, long b) {
        if (!pressed) {
            Fill(device, 3, 9, l, t, rt, b);
            auto outline = [&](int pen, long x0, long y0, long x1, long y1) {
                Line(device, pen, x0, y0, x1, y0);
                Line(device, pen, x1, y0, x1, y1);
                Line(device, pen, x1, y1, x0, y1);
                Line(device, pen, x0, y1, x0, y0);
            };
            outline(8, l, t, rt - 1, b - 1);
            outline(11, l + 1, t + 1, rt, b);
            // The shifted outlines miss two corners. For a box from 0 to 10 the first covers 0 to
            // 9 and the second 1 to 10, so neither reaches (0, 10) or (10, 0); these pixels are
            // set singly.
            device.DrawPixel(Point(l, b), ToolPen(8).GetColor());
            device.DrawPixel(Point(rt, t), ToolPen(8).GetColor());
        } else {
            Fill(device, 4, 10, l, t, rt, b);
            Line(device, 11, rt, t + 1, rt, b);
            Line(device, 11, l, b, rt, b);
            Line(device, 7, rt, t, l, t);
            Line(device, 7, l, t, l, b);
            Line(device, 8, rt - 1, t + 1, l + 1, t + 1);
            Line(device, 8, l + 1, t + 1, l + 1, b);
            Line(device, 8, rt - 1, t + 2, l + 2, t + 2);
            Line(device, 8, l + 2, t + 2, l + 2, b - 1);
        }
    });
}

// Draws four sides and no fill, so what lies inside stays. It works in the map mode in force:
// pixels when called from DrawAbstractMarker, logical units for the separator and slot frames. The
// pen is restored because callers go on drawing.
void DrawSunkenFrame(OutputDevice& device, const Rectangle& r) {
    Pen old = device.GetPen();
    Line(device, 8, r.Left(), r.Bottom(), r.Left(), r.Top());
    Line(device, 8, r.Left(), r.Top(), r.Right(), r.Top());
    Line(device, 11, r.Right(), r.Top(), r.Right(), r.Bottom());
    Line(device, 11, r.Right(), r.Bottom(), r.Left(), r.Bottom());
    device.ChangePen(old);
}

void DrawAbstractMarker(OutputDevice& device, const Rectangle& r) {
    InPixels(device, r, [&](long l, long t, long rt, long b) {
        DrawSunkenFrame(device, Rectangle(l, t, rt, b));
        Line(device, 16, l + 1, t + 1, l + 1, b - 1);
    });
}

void DrawTemplateBitmap(OutputDevice& device, const Point& p) { device.DrawBitmap(p, ToolBitmap(8906)); }
void DrawPersistentBitmap(OutputDevice& device, const Point& p) { device.DrawBitmap(p, ToolBitmap(8907)); }
void DrawLibraryBitmap(OutputDevice& device, const Point& p) { device.DrawBitmap(p, ToolBitmap(8908)); }

// ---- Inheritance diagram ----------------------------------------------------------------------

void PaintClassGraph(ObjectBase* base, OutputDevice& device, GraphContainer* graph, const Rectangle& update,
                     GraphHost* window) {
    if (!graph) return;
    bool handles = base && base->GetShowHandles();
    // Edges are painted without a test against the update rectangle; only nodes are skipped when
    // they lie outside it.
    for (EdgeFigure* edge : graph->GetEdges()) PaintInheritanceEdge(edge, device, handles, true);
    for (NodeFigure* node : graph->GetNodes()) PaintVisibleNode(node, device, update, window);
}

// Joins the middle of the right side of the superclass figure to the middle of the left side of
// the subclass or instance. With pens false the line takes whatever pen the device has, as
// PaintGraphOutline needs; with pens true the chosen pen stays selected afterwards.
void PaintInheritanceEdge(EdgeFigure* edge, OutputDevice& device, bool handles, bool pens) {
    NodeFigure* from = edge->GetFrom();
    NodeFigure* to = edge->GetTo();
    if (!from || !to) return;
    Point start(long(from->GetLeft()) + from->GetWidth(), from->GetTop() + from->GetHeight() / 2);
    Point end(to->GetLeft(), to->GetTop() + to->GetHeight() / 2);
    auto* parentClass = dynamic_cast<ModelClass*>(from->GetObject());
    auto* childClass = to->GetKind() == FigureClass ? dynamic_cast<ModelClass*>(to->GetObject()) : nullptr;
    InheritanceLink* link = nullptr;
    // The link is looked up only when handles are shown. Without them each edge to a class takes
    // pen 13, whatever its access.
    if (handles && childClass && parentClass) link = childClass->FindSuperclassLink(parentClass);
    if (pens) {
        if (to->GetKind() == FigureInstance) {
            device.ChangePen(ToolPen(12));
        } else if (link) {
            int access = link->GetAccess();
            device.ChangePen(ToolPen(access == 1 ? 13 : access == 2 ? 14 : 15));
        } else {
            device.ChangePen(ToolPen(13));
        }
    }
    device.DrawLine(start, end);
    // The handle is drawn after the line so that it covers it. Edges to instances have none, and
    // only a link found above can add the virtual mark.
    if (handles && to->GetKind() == FigureClass) {
        Draw3dBox(device, edge->GetRect(), false);
        if (link && link->IsVirtual()) {
            device.DrawBitmap(Point(edge->GetLeft() + 1, edge->GetTop() + 1), ToolBitmap(8917));
        }
    }
}

// The figure's kind decides which object type is expected; a node whose object is not of that type
// is left unpainted.
void PaintVisibleNode(NodeFigure* node, OutputDevice& device, const Rectangle& update, GraphHost* window) {
    if (!node->GetRect().IsOver(update)) return;
    if (node->GetKind() == FigureClass) {
        if (auto* cls = dynamic_cast<ModelClass*>(node->GetObject())) PaintClassBox(node, cls, device, window);
    } else if (node->GetKind() == FigureInstance) {
        if (auto* instance = dynamic_cast<Instance*>(node->GetObject())) PaintInstanceBox(node, instance, device);
    }
}

void PaintClassBox(NodeFigure* node, ModelClass* cls, OutputDevice& device, GraphHost* window) {
    const Rectangle& box = node->GetRect();
    Font old = device.GetFont();
    Font font = old;
    bool selected = node->IsSelected();
    View* view = window ? window->GetView() : nullptr;
    // Without a window or a view each class counts as in view, and so it does when the view is
    // exclusive. Otherwise a class the view does not contain gets the etched box.
    bool inView = !view || (window && window->IsViewExclusive()) || view->ContainsClass(cls);
    if (inView) Draw3dBox(device, box, selected);
    else DrawEtchedBox(device, box, selected);
    if (cls->IsHideSubclasses() && cls->GetSubclassLinks().Count() > 0) PaintHiddenSubclassMarker(device, box);

    // Both rectangles have the same size, but the pressed one lies one unit further right and
    // down, so the contents move with the box: a box from 0 to 100 gives 1 to 98 raised and 2 to
    // 99 pressed.
    Rectangle r = selected ? Rectangle(box.Left() + 2, box.Top() + 2, box.Right() - 1, box.Bottom() - 1)
                           : Rectangle(box.Left() + 1, box.Top() + 1, box.Right() - 2, box.Bottom() - 2);
    Font nameFont = font;
    nameFont.ChangeWeight(WEIGHT_BOLD);
    device.ChangeFont(nameFont);
    // Measured in bold, as PaintClassContents measures it; with another weight the markers could
    // miss the header that routine lays out.
    long H = ClassHeaderHeight(device.GetTextSize(String(cls->GetQualifiedNameText())).Height());
    device.ChangeFont(old);
    long markerX = r.Right() - 7;
    if (cls->IsAbstract()) {
        // The abstract marker takes the right end of the header and pushes the bitmaps 5 to the
        // left. With r.Right() at 98 they start at 91 without it and at 86 with it.
        DrawAbstractMarker(device, Rectangle(Point(r.Right() - 5, r.Top() + 2), Size(3, H - 4)));
        markerX -= 5;
    }
    // The three bitmaps share a column and have a height each, so they can appear together. In a
    // header of 24 their tops are 16, 9 and 2 below the top of r.
    if (cls->IsLibraryClass()) DrawLibraryBitmap(device, Point(markerX, r.Top() + H - 8));
    if (cls->IsPersistent()) DrawPersistentBitmap(device, Point(markerX, r.Top() + (H - 6) / 2));
    if (cls->IsTemplate()) DrawTemplateBitmap(device, Point(markerX, r.Top() + 2));

    bool mayModify = cls->MayModify();
    if (cls->GetHierarchyNodeCount() < 2) font.ChangeColor(ToolColor(mayModify ? 9 : 8));
    else font.ChangeColor(ToolColor(mayModify ? 13 : 12));
    font.ChangeFillColor(ToolColor(selected ? 7 : 5));
    // PaintClassContents derives its bold and normal fonts from the device's font, so this is how
    // the text colours reach it.
    device.ChangeFont(font);

    std::vector<Slot*> selectedSlots;
    if (window) {
        for (SlotSelection* s : window->GetSelectedSlots()) selectedSlots.push_back(s->GetSlot());
    }
    PaintClassContents(cls, device, r, cls->IsShowSlots(), true, selectedSlots, window);
    device.ChangeFont(old);
}

// Draws the name and, with showSlots, a separator and one row per slot. The font on entry is the
// base for all text and is put back at the end. Etched means the caller has already painted a box
// under the contents.
void PaintClassContents(ModelClass* cls, OutputDevice& device, const Rectangle& r, bool showSlots, bool etched,
                        const std::vector<Slot*>& selectedSlots, GraphHost* window) {
    Font old = device.GetFont();
    Font nameFont = old;
    nameFont.ChangeWeight(WEIGHT_BOLD);
    device.ChangeFont(nameFont);
    String name(cls->GetQualifiedNameText());
    Size nameSize = device.GetTextSize(name);
    long H = ClassHeaderHeight(nameSize.Height());
    if (showSlots) {
        device.DrawText(Point(r.Left() + 2, r.Top() + (H - nameSize.Height()) / 2), name);
        Font slotFont = old;
        slotFont.ChangeWeight(WEIGHT_NORMAL);
        device.ChangeFont(slotFont);
        if (etched) {
            DrawSunkenFrame(device, Rectangle(r.Left() + 2, r.Top() + H, r.Right() - 3, r.Top() + H + 1));
        } else {
            Pen oldPen = device.ChangePen(ToolPen(7));
            device.DrawLine(Point(r.Left() + 2, r.Top() + H), Point(r.Right() - 3, r.Top() + H));
            device.ChangePen(oldPen);
        }
        std::vector<Slot*> slots;
        ObjectBase* base = cls->GetObjectBase();
        // A slot list supplied by the window takes precedence. Otherwise the slots are collected
        // from the class with the options of its object base, and without a base none are
        // collected.
        if (!window || !window->GetClassSlots(cls, slots)) {
            IndexedRefList list;
            if (base) cls->CollectSlots(list, base->GetSlotListOptions(), true);
            for (Slot* s : list.Items<Slot>()) slots.push_back(s);
        }
        // Must follow the change to the slot font, since the rows are spaced by its height and not
        // by the bold name's.
        long lineHeight = device.GetTextSize(String("X")).Height();
        // Leaves 8 free on either side. A line height of 13 gives rows of 19, each 20 below the
        // last. The loop does not look at the bottom of r, so the node's height has to allow for
        // the rows.
        Size row(r.Right() - r.Left() - 16, lineHeight + 6);
        Point p(r.Left() + 8, r.Top() + H + 4);
        for (Slot* slot : slots) {
            if (std::find(selectedSlots.begin(), selectedSlots.end(), slot) != selectedSlots.end()) {
                DrawSunkenFrame(device, Rectangle(p, Size(row.Width(), row.Height())));
            }
            String text = base ? String(slot->GetDisplayText(base->GetSlotListOptions()).GetStr())
                               : String(slot->GetName().GetStr());
            device.DrawText(Point(p.X() + 2, p.Y() + 2), text);
            p.Y() += row.Height() + 1;
        }
    } else if (etched) {
        device.DrawText(Point(r.Left() + 2, r.Top() + (H - nameSize.Height()) / 2), name);
    } else {
        // Nobody has painted a box in this case, so the rectangle is drawn here, before the name
        // because its fill would cover it. The name is centred on the full height, not on a
        // header.
        device.DrawRect(r);
        device.DrawText(Point(r.Left() + 3, (r.Top() + r.Bottom() - nameSize.Height()) / 2), name);
    }
    device.ChangeFont(old);
}

void PaintInstanceBox(NodeFigure* node, Instance* instance, OutputDevice& device) {
    Draw3dBox(device, node->GetRect(), node->IsSelected());
    Font old = device.GetFont();
    Font font = old;
    font.ChangeColor(ToolColor(instance->MayModify() ? 11 : 10));
    font.ChangeWeight(WEIGHT_NORMAL);
    device.ChangeFont(font);
    device.DrawText(Point(node->GetLeft() + 6, node->GetTop() + 6), String(instance->GetName().GetStr()));
    device.ChangeFont(old);
}

void PaintNodeFrame(NodeFigure* node, OutputDevice& device) { device.DrawRect(node->GetRect()); }

// Three lines fan out from the middle of the right side to 10 units outside the rectangle: from
// (100, 50) they end at (110, 40), (110, 50) and (110, 60).
void PaintHiddenSubclassMarker(OutputDevice& device, const Rectangle& r) {
    Pen old = device.ChangePen(ToolPen(7));
    long my = (r.Top() + r.Bottom()) / 2;
    device.DrawLine(Point(r.Right(), my), Point(r.Right() + 10, my - 10));
    device.DrawLine(Point(r.Right(), my), Point(r.Right() + 10, my));
    device.DrawLine(Point(r.Right(), my), Point(r.Right() + 10, my + 10));
    device.ChangePen(old);
}

// Sets neither pen nor brush, so the whole outline appears in those the caller selected.
void PaintGraphOutline(OutputDevice& device, GraphContainer* graph) {
    if (!graph) return;
    for (EdgeFigure* edge : graph->GetEdges()) PaintInheritanceEdge(edge, device, false, false);
    for (NodeFigure* node : graph->GetNodes()) PaintNodeFrame(node, device);
}

// Draws its own edges instead of using PaintInheritanceEdge, because they can also run downwards
// and carry neither handles nor access pens. showAllSlots overrides the setting of the single
// classes.
void PaintClassGraphForPrint(OutputDevice& device, GraphContainer* graph, bool showAllSlots, bool topDown,
                             GraphHost* window) {
    if (!graph) return;
    for (EdgeFigure* edge : graph->GetEdges()) {
        NodeFigure* from = edge->GetFrom();
        NodeFigure* to = edge->GetTo();
        device.ChangePen(ToolPen(to->GetKind() == FigureInstance ? 12 : 13));
        if (topDown) {
            // From the middle of the lower side of the upper figure to the middle of the top of
            // the lower one.
            device.DrawLine(Point(from->GetLeft() + from->GetWidth() / 2, from->GetTop() + from->GetHeight()),
                            Point(to->GetLeft() + to->GetWidth() / 2, to->GetTop()));
        } else {
            device.DrawLine(Point(long(from->GetLeft()) + from->GetWidth(), from->GetTop() + from->GetHeight() / 2),
                            Point(to->GetLeft(), to->GetTop() + to->GetHeight() / 2));
        }
    }
    Font old = device.GetFont();
    Font font = window ? window->GetClassFont() : old;
    font.ChangeFillColor(ToolColor(6));
    device.ChangeFont(font);
    for (NodeFigure* node : graph->GetNodes()) {
        if (node->GetKind() == FigureInstance) {
            if (auto* instance = dynamic_cast<Instance*>(node->GetObject())) {
                Point p = showAllSlots ? Point(node->GetLeft() + 6, node->GetTop() + 6)
                                       : Point(node->GetLeft(), node->GetTop());
                device.DrawText(p, String(instance->GetName().GetStr()));
            }
            continue;
        }
        auto* cls = dynamic_cast<ModelClass*>(node->GetObject());
        if (!cls) continue;
        bool slots = showAllSlots || cls->IsShowSlots();
        PaintClassContents(cls, device, node->GetRect(), slots, false, {}, window);
        // The slot layout draws no rectangle of its own, so the frame is added here. It comes
        // after the contents and needs the empty brush, or its fill would cover the text.
        if (slots) {
            Pen oldPen = device.ChangePen(ToolPen(7));
            Brush oldBrush = device.ChangeFillInBrush(Brush(BRUSH_NULL));
            device.DrawRect(node->GetRect());
            device.ChangePen(oldPen);
            device.ChangeFillInBrush(oldBrush);
        }
        if (cls->IsHideSubclasses() && cls->GetSubclassLinks().Count() > 0) {
            PaintHiddenSubclassMarker(device, node->GetRect());
        }
    }
    device.ChangeFont(old);
}
