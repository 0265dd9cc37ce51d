/*
 * Checks what the class diagrams draw by letting the painting functions run against a
 * RecordingDevice and then reading back the recorded calls. A test builds model classes and
 * figures, paints, and filters the recording by kind with the two helpers below, comparing points,
 * pens and texts with fixed numbers. The recording grows with further painting, so tests that
 * paint repeatedly clear it in between. Logical drawing calls and device pixel calls are recorded
 * separately, and a few tests look at the pixel side. The inheritance tests place figures by hand,
 * while the relationship tests go through the graph and its own painting methods.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "diagrams/class_graph_painting.h"
#include "diagrams/drawing_tools.h"
#include "diagrams/graph_label.h"
#include "model/inheritance_link.h"
#include "tests/diagrams/diagram_fixture.h"

namespace testdiagrams {
namespace {

// Returns pointers into the device's own recording, in drawing order. They go stale once
// ClearCalls runs, so a test has to call this again after clearing, and copy out any value it
// wants to compare later.
std::vector<const MetaAction*> Calls(const RecordingDevice& d, MetaActionKind kind) {
    std::vector<const MetaAction*> out;
    for (const MetaAction& a : d.GetCalls()) {
        if (a.kind == kind) out.push_back(&a);
    }
    return out;
}

// Copies the strings instead of pointing at them, so the result outlives a later ClearCalls.
std::vector<std::string> Texts(const RecordingDevice& d) {
    std::vector<std::string> out;
    for (const MetaAction* a : Calls(d, MetaActionKind::Text)) out.push_back(a->text.GetStr());
    return out;
}

// ---- Inheritance diagram -----------------------------------------------------------------

class InheritancePaintTest : public DiagramTest {
protected:
    InheritancePaintTest() : window(base, 0) {
        layout = new HierarchyLayout;
        window.SetGraph(layout);
    }
    // Bypasses the layout's own placement: the rectangle given here is the one painted, which lets
    // the tests predict coordinates exactly.
    NodeFigure* Node(ModelClass* cls, Rectangle r) {
        auto* n = new NodeFigure(nullptr, cls, FigureClass);
        n->SetRect(r);
        layout->AddNode(n);
        return n;
    }
    TestWindow window;
    HierarchyLayout* layout;
};

TEST_F(InheritancePaintTest, HeaderHeight) {
    EXPECT_EQ(ClassHeaderHeight(14), 24);
    // The header follows the text height with 4 units to spare (22 gives 26), but a height of 14
    // gives 24 and not 18, so small fonts meet a minimum.
    EXPECT_EQ(ClassHeaderHeight(22), 26);
}

TEST_F(InheritancePaintTest, EdgePensByAccessAndHandles) {
    ModelClass* super = AddClass("Super");
    ModelClass* sub = AddClass("Sub");
    base->AddInheritance(super, sub, true, AccessProtected, "", 0);
    NodeFigure* a = Node(super, Rectangle(20, 20, 100, 44));
    NodeFigure* b = Node(sub, Rectangle(150, 20, 230, 44));
    layout->Connect(a, b);
    // The handle sits in the gap between the boxes, which runs from x = 100 to x = 150. The mark
    // is later expected at (121, 29), one unit inside this rectangle's upper left corner.
    layout->GetEdges()[0]->SetRect(Rectangle(120, 28, 129, 37));

    RecordingDevice& d = window.canvas;
    base->SetShowHandles(true);
    PaintClassGraph(base, d, layout, Rectangle(1000, 1000, 1100, 1100), &window);   // nodes outside: skipped
    auto lines = Calls(d, MetaActionKind::Line);
    ASSERT_FALSE(lines.empty());
    // The edge joins the middles of the facing sides: right side of the first box, left side of
    // the second, both at y = (20 + 44) / 2 = 32. It is drawn although both boxes lie outside the
    // painted rectangle.
    EXPECT_EQ(lines[0]->point, Point(100, 32));
    EXPECT_EQ(lines[0]->point2, Point(150, 32));
    EXPECT_EQ(lines[0]->pen, ToolPen(14)) << "protected";
    auto bitmaps = Calls(d, MetaActionKind::Bitmap);
    ASSERT_EQ(bitmaps.size(), 1u) << "virtual inheritance mark on the handle";
    EXPECT_EQ(bitmaps[0]->point, Point(121, 29));
    EXPECT_TRUE(Texts(d).empty());

    // The earlier pointers in lines and bitmaps are invalid from here on; lines is filled again
    // before its next use.
    d.ClearCalls();
    base->SetShowHandles(false);
    PaintClassGraph(base, d, layout, Rectangle(1000, 1000, 1100, 1100), &window);
    lines = Calls(d, MetaActionKind::Line);
    ASSERT_EQ(lines.size(), 1u) << "no handle squares";
    // With the handles off the access no longer picks the pen: the same protected edge changes
    // from pen 14 to pen 13.
    EXPECT_EQ(lines[0]->pen, ToolPen(13));
}

TEST_F(InheritancePaintTest, ClassBoxMarkersColoursAndSelection) {
    ModelClass* cls = AddClass("Gizmo");
    cls->SetAbstract(true);
    cls->SetLibraryClass(true);
    cls->SetTemplate(true);
    cls->SetPersistence(1);
    NodeFigure* n = Node(cls, Rectangle(20, 20, 140, 50));
    RecordingDevice& d = window.canvas;
    PaintClassBox(n, cls, d, &window);
    auto bitmaps = Calls(d, MetaActionKind::Bitmap);
    // Four properties are set above but three bitmaps are expected. They share one column at x =
    // 138 - 12 = 126, and the order of drawing matters to the checks: the first is the lowest (y =
    // 37), the last the highest (y = 23).
    ASSERT_EQ(bitmaps.size(), 3u);
    const long innerRight = 140 - 2;
    for (const MetaAction* b : bitmaps) EXPECT_EQ(b->point.X(), innerRight - 12);
    EXPECT_EQ(bitmaps[0]->point.Y(), 21 + 24 - 8);   // library at the bottom of the header
    EXPECT_EQ(bitmaps[2]->point.Y(), 21 + 2);        // template at the top
    auto texts = Calls(d, MetaActionKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->font.GetColor(), ToolColor(9));
    EXPECT_EQ(texts[0]->font.GetFillColor(), ToolColor(5));
    // Copied by value, because the recorded call it comes from is dropped by the ClearCalls below.
    Point unselected = texts[0]->point;

    d.ClearCalls();
    n->SetSelected(true);
    // A node count above one changes the text colour from 9 to 13, whereas selection accounts for
    // the shift by one unit and the fill colour 7. Both states are set together, so the checks
    // cover their combination.
    cls->SetHierarchyNodeCount(2);
    PaintClassBox(n, cls, d, &window);
    texts = Calls(d, MetaActionKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->point, unselected + Point(1, 1));
    EXPECT_EQ(texts[0]->font.GetColor(), ToolColor(13)) << "shown more than once";
    EXPECT_EQ(texts[0]->font.GetFillColor(), ToolColor(7));
}

TEST_F(InheritancePaintTest, ClassOutsideANonExclusiveViewIsEtched) {
    ModelClass* in = AddClass("In");
    ModelClass* out = AddClass("Out");
    auto* view = new View(base);
    base->GetViewList().Append(view);
    view->AddClass(in, true);
    // The view is not exclusive, so a class missing from it is still painted, only with a
    // different face. That difference is what the pixel counts measure.
    window.SetView(view, false);
    RecordingDevice& d = window.canvas;
    // Adds a fresh figure to the layout on each call but paints just that one, so figures from
    // earlier calls cannot influence the count.
    auto pixelCount = [&](ModelClass* cls) {
        d.ClearCalls();
        PaintClassBox(Node(cls, Rectangle(0, 0, 80, 30)), cls, d, &window);
        return std::count_if(d.GetPixelCalls().begin(), d.GetPixelCalls().end(),
                             [](const PixelCall& c) { return c.kind == MetaActionKind::Pixel; });
    };
    EXPECT_EQ(pixelCount(in), 0);
    EXPECT_EQ(pixelCount(out), 2) << "the etched face sets two corner pixels";
}

TEST_F(InheritancePaintTest, RaisedBoxDrawsInPixels) {
    RecordingDevice& d = window.canvas;
    // A scale of 2 separates logical from pixel coordinates: the box from 10 to 20 must arrive as
    // 20 to 40. Its pen width stays 1 pixel, which a pen scaled with the map mode would not give.
    d.ChangeMapMode(MapMode(MAP_PIXEL, Point(0, 0), Fraction(2, 1), Fraction(2, 1)));
    Draw3dBox(d, Rectangle(10, 10, 20, 20), false);
    const auto& calls = d.GetPixelCalls();
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].rect, Rectangle(20, 20, 40, 40));
    EXPECT_EQ(calls[0].state.brush, ToolBrush(3));
    // The line starts at y = 39, one pixel above the rectangle's bottom value of 40.
    EXPECT_EQ(calls[1].points[0], Point(20, 39));   // light line up the left edge
    EXPECT_EQ(calls[1].state.penWidth, 1);
    EXPECT_EQ(d.GetMapMode().GetScaleX(), Fraction(2, 1)) << "map mode restored";
}

TEST_F(InheritancePaintTest, SlotRowsAndPrintBoxes) {
    ModelClass* cls = AddClass("Shape");
    cls->SetShowSlotsFlag(true);
    auto* s1 = new Slot(cls);
    s1->SetName("width");
    s1->SetKind(SlotInteger);
    NodeFigure* n = Node(cls, Rectangle(0, 0, 200, 80));
    RecordingDevice& d = window.canvas;
    PaintClassBox(n, cls, d, &window);
    auto texts = Calls(d, MetaActionKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, String("Shape"));
    // The first slot row starts at x = 1 + 8 + 2 = 11 and at y = 1 + 24 + 4 + 2 = 31, where 24 is
    // the smallest header height. A change to the header height moves this expectation too.
    EXPECT_EQ(texts[1]->point, Point(1 + 8 + 2, 1 + 24 + 4 + 2));

    d.ClearCalls();
    PaintClassGraphForPrint(d, layout, false, false, &window);
    // The class shows its slots: its box outline in pen 7 without fill.
    auto rects = Calls(d, MetaActionKind::Rect);
    // The last rectangle is the one examined, so the outline has to be drawn after any other
    // rectangle of the class.
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.back()->pen, ToolPen(7));
    EXPECT_TRUE(rects.back()->brush.IsEmpty());
}

// ---- Relationship diagram ---------------------------------------------------------------

class LinePaintTest : public RelationshipTest {
protected:
    // Gives the classes positions but creates no boxes. Tests that need boxes or segments have to
    // build them, for example with Rebuild; the others call a painting method directly with points
    // of their own.
    LinePaintTest() {
        a = AddClass("A");
        b = AddClass("B");
        Place(a, 0, 0);
        Place(b, 300, 100);
    }
    ModelClass* a;
    ModelClass* b;
};

TEST_F(LinePaintTest, EndMarksAtGridUnits8And10) {
    RecordingDevice& d = window.canvas;
    graph->SetNodeSize(80, 40);   // grid unit 8
    graph->PaintEndMarkLeft(d, 4, 100, 50);
    auto lines = Calls(d, MetaActionKind::Line);
    ASSERT_EQ(lines.size(), 3u);
    // For a line ending at x = 100 the bar stands at x = 91, and the two slanted lines run from x
    // = 99 to meet at (91, 50), 4 units either side of the line's height.
    EXPECT_EQ(lines[0]->point, Point(91, 46));
    EXPECT_EQ(lines[0]->point2, Point(91, 54));
    EXPECT_EQ(lines[1]->point, Point(99, 46));
    EXPECT_EQ(lines[1]->point2, Point(91, 50));
    EXPECT_EQ(lines[2]->point, Point(99, 54));
    auto ellipses = Calls(d, MetaActionKind::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0]->rect, Rectangle(81, 46, 88, 53));
    d.ClearCalls();
    graph->PaintEndMarkRight(d, 4, 100, 50);
    // Indexing the temporary vector is fine, since the pointer taken from it refers to the
    // device's recording. The circle is placed by its left edge, so the distances differ by one
    // grid unit: 99 - 81 = 18 on the left, 111 - 101 = 10 on the right.
    EXPECT_EQ(Calls(d, MetaActionKind::Ellipse)[0]->rect, Rectangle(111, 46, 118, 53));

    graph->SetNodeSize(100, 40);   // grid unit 10: e = 23 and 13
    d.ClearCalls();
    graph->PaintEndMarkTop(d, 3, 100, 50);
    EXPECT_EQ(Calls(d, MetaActionKind::Ellipse)[0]->rect.Top(), 49 - 23);
    d.ClearCalls();
    graph->PaintEndMarkBottom(d, 3, 100, 50);
    EXPECT_EQ(Calls(d, MetaActionKind::Ellipse)[0]->rect.Top(), 51 + 13);
    struct Case { int32_t style; size_t lines, ellipses; };
    // Line and circle counts by style: styles 3 and 4 are styles 1 and 2 with a circle added, and
    // a style outside 1 to 4, such as 0 or 5, draws nothing.
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 3, 0}, {3, 1, 1}, {4, 3, 1}, {5, 0, 0}};
    for (const Case& c : cases) {
        d.ClearCalls();
        graph->PaintEndMarkLeft(d, c.style, 100, 50);
        EXPECT_EQ(Calls(d, MetaActionKind::Line).size(), c.lines) << c.style;
        EXPECT_EQ(Calls(d, MetaActionKind::Ellipse).size(), c.ellipses) << c.style;
    }
}

TEST_F(LinePaintTest, PensByKindScreenAndPrint) {
    RecordingDevice& d = window.canvas;
    Relationship* ref = AddReference(a, b, "ref");
    Relationship* part = AddReference(a, b, "part", 1);
    graph->SelectRelationshipPen(d, ref, false, true);
    // Colour and width are compared separately here, because the width must be 2 whatever width
    // ToolPen(4) itself carries. The other three cases expect a tool pen unchanged.
    EXPECT_EQ(d.GetPen().GetColor(), ToolPen(4).GetColor());
    EXPECT_EQ(d.GetPen().GetWidth(), 2);
    graph->SelectRelationshipPen(d, ref, true, true);
    EXPECT_EQ(d.GetPen(), ToolPen(1));
    graph->SelectRelationshipPen(d, part, true, false);
    EXPECT_EQ(d.GetPen(), ToolPen(3));
    graph->SelectRelationshipPen(d, part, false, false);
    EXPECT_EQ(d.GetPen(), ToolPen(6));
}

TEST_F(LinePaintTest, DirectionTriangleAndLabelRectangle) {
    RecordingDevice& d = window.canvas;
    graph->SetNodeSize(100, 40);   // g = 10
    Relationship* r = AddReference(a, b, "owner");
    EdgeFigure e(graph, nullptr, nullptr, nullptr, r);
    LineLabel label(&e);
    label.SetObject(r);
    struct Case { Point p1, p2; int32_t dx; Point tip; };
    // The anchor is P1.x + dx and the tip lies g / 2 = 5 beyond it, so 100 + 50 + 5 = 155. The tip
    // is then kept on the line: an offset of 500 stops at 200. With P1 on the right, 200 + 50
    // would lie before the start, so the tip is held at 200 - 10 = 190.
    const Case cases[] = {
        {Point(100, 20), Point(200, 20), 50, Point(155, 20)},
        {Point(100, 20), Point(200, 20), 500, Point(200, 20)},   // stops at the end
        {Point(200, 20), Point(100, 20), 50, Point(190, 20)},    // right to left: at most P1.x - s
        {Point(200, 20), Point(100, 20), -500, Point(100, 20)},
    };
    for (const Case& c : cases) {
        d.ClearCalls();
        label.SetOffset(c.dx, 0);
        graph->PaintLineLabel(d, &label, c.p1, c.p2);
        auto polygons = Calls(d, MetaActionKind::Polygon);
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_EQ(polygons[0]->polygon[0], c.tip) << c.dx;
    }
    d.ClearCalls();
    label.SetOffset(50, 0);
    graph->PaintLineLabel(d, &label, Point(100, 20), Point(200, 20));
    auto polygon = Calls(d, MetaActionKind::Polygon)[0];
    EXPECT_EQ(polygon->polygon[1], Point(145, 15));
    EXPECT_EQ(polygon->polygon[2], Point(145, 25));
    auto texts = Calls(d, MetaActionKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    const long w = 5 * 8, h = 16;   // "owner" at 8 x 16
    EXPECT_EQ(texts[0]->point, Point(150 - w / 2, 20 - h - 5));
    // No inverse: the rectangle still reaches g / 2 + h below the anchor.
    EXPECT_EQ(label.GetRect(), Rectangle(150 - w / 2, 20 - h - 5, 150 - w / 2 + w - 1, 20 + 5 + h - 1));
    graph->SetShowLabels(0);
    d.ClearCalls();
    graph->PaintLineLabel(d, &label, Point(100, 20), Point(200, 20));
    EXPECT_TRUE(Texts(d).empty());
}

TEST_F(LinePaintTest, SegmentsAreFilteredAndMarked) {
    RecordingDevice& d = window.canvas;
    Relationship* r = AddReference(a, b, "ref");
    graph->Rebuild();
    // Marker rectangles that painting would not produce. Whether they survive tells if Paint
    // updated a segment or passed over it.
    for (EdgeFigure* e : graph->GetEdges()) e->SetRect(Rectangle(1, 1, 2, 2));
    graph->SetShowReferences(0);
    d.ClearCalls();
    graph->Paint(d, Rectangle(-1000, -1000, 1000, 1000));
    const Point p1 = RelationshipGraph::EdgeStart(graph->GetEdges()[0]);
    const Point p2 = RelationshipGraph::EdgeEnd(graph->GetEdges()[0]);
    // Looks for a line with exactly the segment's two ends in this direction, so that lines
    // belonging to end marks or boxes do not count.
    auto drawsSegment = [&] {
        for (const MetaAction* l : Calls(d, MetaActionKind::Line)) {
            if (l->point == p1 && l->point2 == p2) return true;
        }
        return false;
    };
    EXPECT_FALSE(drawsSegment());
    EXPECT_EQ(graph->GetEdges()[0]->GetRect(), Rectangle(1, 1, 2, 2)) << "rectangle kept";
    graph->SetShowReferences(1);
    d.ClearCalls();
    graph->Paint(d, Rectangle(-1000, -1000, 1000, 1000));
    EXPECT_TRUE(drawsSegment());
    EXPECT_NE(graph->GetEdges()[0]->GetRect(), Rectangle(1, 1, 2, 2));
    EXPECT_EQ(Texts(d).front(), "A");
    EXPECT_NE(std::find(Texts(d).begin(), Texts(d).end(), "ref"), Texts(d).end());
    // The overview: no names, no marks.
    d.ClearCalls();
    graph->PaintOverview(d);
    EXPECT_TRUE(Texts(d).empty());
    EXPECT_TRUE(Calls(d, MetaActionKind::Polygon).empty());
    (void)r;
}

TEST_F(LinePaintTest, PrintExtent) {
    graph->SetNodeSize(100, 40);
    graph->AddClassNodeStep(a);
    ClassNode* box = graph->FindClassNode(a);
    box->MoveTo(10, 20);
    graph->ExtendGraphExtent(box, false, false);
    PrintExtent& x = graph->GetPrintExtent();
    // The box covers (10, 20) to (110, 60). The right value is 110 + 100 + 12 = 222 and the bottom
    // 60 + 40 + 12 = 112, thus one more box size and a margin of 12; the left is 10 - 12 = -2.
    EXPECT_EQ((std::vector<int32_t>{x.left, x.top, x.right, x.bottom}), (std::vector<int32_t>{-2, 0, 222, 112}));
    // x refers to the graph's own extent, so this assignment resets it. Without it the second call
    // would extend the larger values of the first. With the first flag set the margin of 12 is
    // gone: 210 and 100.
    x = PrintExtent();
    graph->ExtendGraphExtent(box, true, false);
    EXPECT_EQ((std::vector<int32_t>{x.left, x.top, x.right, x.bottom}), (std::vector<int32_t>{0, 0, 210, 100}));
}

TEST_F(LinePaintTest, FittedNames) {
    RecordingDevice& d = window.canvas;   // 8 x 16 per character
    struct Case { const char* what; const char* text; Rectangle r; std::vector<std::string> lines; };
    // A width of 0 to 63 holds 8 characters and a height of 0 to 39 holds two lines of 16. The 24
    // letters would need three lines, so the middle is dropped: 6 letters and two dots, then one
    // dot and the last 5 letters. At a height of 0 to 9 not even one line fits and the text is
    // drawn whole.
    const std::vector<Case> cases = {
        {"fits: once, centred", "Abc", Rectangle(0, 0, 79, 39), {"Abc"}},
        {"twice as wide, two lines", "ABCDEFGHIJKLMNOP", Rectangle(0, 0, 63, 39), {"ABCDEFGH", "IJKLMNOP"}},
        {"three lines' worth in two: shortened", "ABCDEFGHIJKLMNOPQRSTUVWX", Rectangle(0, 0, 63, 39),
         {"ABCDEF..", ".TUVWX"}},
        {"lower than X: at the corner", "ABCDEFGHIJKLMNOP", Rectangle(0, 0, 63, 9), {"ABCDEFGHIJKLMNOP"}},
    };
    for (const Case& c : cases) {
        d.ClearCalls();
        DrawTextFitted(d, String(c.text), c.r);
        EXPECT_EQ(Texts(d), c.lines) << c.what;
    }
    d.ClearCalls();
    DrawTextFitted(d, String("Abc"), Rectangle(0, 0, 79, 39));
    EXPECT_EQ(Calls(d, MetaActionKind::Text)[0]->point, Point((79 - 24) / 2, 19 - 8));
}

TEST_F(DiagramTest, GraphLabelStoreLoadAndPaint) {
    auto* view = new View(base);
    view->SetName("Main");
    base->GetViewList().Append(view);
    GraphLabel label(base, view);
    label.SetPosition(Point(10, 20));
    label.SetSize(Size(40, 31));   // two lines of 16
    label.SetText(StringI("one two three four five six"));
    Font font(String("Arial"), Size(0, 12));
    font.ChangeColor(Color(10, 20, 30));
    font.ChangeWeight(WEIGHT_BOLD);
    font.ChangeItalic(true);
    label.SetFont(font);
    std::string path = (dir / "label.bin").string();
    // Opened for writing and reading at once; the rewind between Store and Load is needed both to
    // start at the beginning and because C demands repositioning when a stream turns from output
    // to input.
    FILE* f = std::fopen(path.c_str(), "w+b");
    label.Store(f);
    std::rewind(f);
    GraphLabel back(base, nullptr);
    back.Load(f);
    std::fclose(f);
    // The loaded label started with no view, so Load has to arrive at the same View object again.
    // The view is therefore named and in the base's list before Store.
    EXPECT_EQ(back.GetView(), view);
    EXPECT_EQ(back.GetRect(), label.GetRect());
    EXPECT_EQ(back.GetText(), label.GetText());
    EXPECT_EQ(back.GetFont().GetName(), String("Arial"));
    EXPECT_EQ(back.GetFont().GetSize().Height(), 12);
    EXPECT_EQ(back.GetFont().GetColor().GetRGB(), 0x0A141Eu);
    EXPECT_TRUE(back.GetFont().IsItalic());
    EXPECT_EQ(back.GetFont().GetWeight(), WEIGHT_BOLD);
    // Neither transparency nor this fill colour was set on the font above, so they are supplied by
    // the label itself and not by the caller.
    EXPECT_TRUE(back.GetFont().IsTransparent());
    EXPECT_EQ(back.GetFont().GetFillColor(), ToolColor(5));

    RecordingDevice d;
    back.Paint(d, true);
    auto texts = Texts(d);
    // At 8 units a character, 40 units hold five letters. "one two" would need 56, so each word
    // takes a line of its own and the height leaves room for two of them.
    EXPECT_EQ(texts, std::vector<std::string>({"one", "two"})) << "only the lines that fit";
    for (const MetaAction* t : Calls(d, MetaActionKind::Text)) EXPECT_EQ(t->clip, Region(back.GetRect()));
    EXPECT_EQ(Calls(d, MetaActionKind::Rect).size(), 1u) << "frame when selected";
}

}  // namespace
}  // namespace testdiagrams
