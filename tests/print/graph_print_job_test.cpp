// Graph print jobs: tiling order, page ranges, crop marks, the title line, and
// the inheritance diagram laid out for the printer and back for the window.
#include <algorithm>
#include <memory>

#include "diagrams/hierarchy_build.h"
#include "platform/tools/recording_printer.h"
#include "print/graph_print_job.h"
#include "platform/tools/scripted_responder.h"
#include "services/text_loader.h"
#include "tests/diagrams/diagram_fixture.h"

namespace {

using testdiagrams::DiagramTest;
using testdiagrams::TestWindow;

// A diagram of fixed bounds whose painting records the tile it was asked for.
class TileJob : public GraphPrintJob {
public:
    TileJob(GraphHost* window, PrintDevice* printer, ObjectBase* base) : GraphPrintJob(window, printer, base) {}
    String GetDialogTitle() const override { return "Tiles"; }
    // Sets points as the unit and leaves the printer's own font in place.
    void SetupFont() override { printer_->ChangeMapMode(MapMode(MAP_POINT)); }
    // Pages are counted from bounds at this moment, so a test has to set bounds before it calls
    // BeginPrint.
    void BeginPrint() override { CountPages(bounds); }
    Rectangle GetDiagramBounds() const override { return bounds; }

    Rectangle bounds{0, 0, 0, 0};
    std::vector<Point> tiles;

protected:
    void PaintDiagram(OutputDevice& device) override {
        // The corner of the clip region, in diagram coordinates, identifies the tile. Drawing a
        // text at that same corner lets a test find out where the tile lands on the page.
        tiles.push_back(device.GetClipRegion().GetBoundRect().TopLeft());
        device.DrawText(tiles.back(), String("tile"));
    }
};

class GraphJobTest : public DiagramTest {
protected:
    // Prepare runs here because the tests need the body size to choose their bounds, before they
    // call BeginPrint.
    GraphJobTest() : window(base, 0) {
        base->SetName("Shop");
        job = std::make_unique<TileJob>(&window, &printer, base);
        job->Prepare();
    }
    // Body: A4 less 10 mm (28 points) on each side, less the title line and
    // the crop-mark inset.
    long BodyWidth() const { return job->GetBodySize().Width(); }
    long BodyHeight() const { return job->GetBodySize().Height(); }

    RecordingPrinter printer;
    TestWindow window;
    // Declared last so that it is destroyed first: the job holds pointers to the printer and the
    // window.
    std::unique_ptr<TileJob> job;
};

TEST_F(GraphJobTest, BodyLiesInsideTheGraphMargins) {
    EXPECT_EQ(job->GetPageRect(), Rectangle(28, 28, 595 - 28, 842 - 28));
    // A rectangle includes both its edges, hence the + 1. The body is 540 points wide less 15 on
    // each side, which makes 510.
    EXPECT_EQ(BodyWidth(), 595 - 56 + 1 - 30);
    // 787 points less 12 for the title line and 30 for the inset, which makes 745.
    EXPECT_EQ(BodyHeight(), 842 - 56 + 1 - 12 - 30);
}

TEST_F(GraphJobTest, TilesAreNumberedColumnByColumn) {
    struct Case {
        long columns, rows;
        std::vector<Point> order;   // in body units
    };
    const Case cases[] = {
        {1, 2, {{0, 0}, {0, 1}}},
        {2, 2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {3, 1, {{0, 0}, {1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        // The bounds start at -40 to show that tiles count from the corner of the diagram and not
        // from 0. A far edge exactly on a tile boundary adds no further tile.
        job->bounds = Rectangle(-40, -40, -40 + c.columns * BodyWidth(), -40 + c.rows * BodyHeight());
        job->tiles.clear();
        job->BeginPrint();
        EXPECT_EQ(job->GetPageCount(), c.columns * c.rows);
        job->Print();
        std::vector<Point> expected;
        // With a body of 510 by 745, the 2 by 2 case expects (-40,-40), (-40,705), (470,-40) and
        // (470,705): down the first column, then down the second.
        for (const Point& p : c.order) expected.emplace_back(-40 + p.X() * BodyWidth(), -40 + p.Y() * BodyHeight());
        EXPECT_EQ(job->tiles, expected) << c.columns << "x" << c.rows;
    }
    // The last case left three pages, so 4 is just past the end, and numbering starts at 1.
    EXPECT_FALSE(job->HasPage(4));
    EXPECT_FALSE(job->HasPage(0));
}

TEST_F(GraphJobTest, EachTileLandsOnTheBodyOriginOfItsPage) {
    job->bounds = Rectangle(0, 0, 2 * BodyWidth(), BodyHeight());
    job->BeginPrint();
    job->Print();
    for (int page = 1; page <= 2; ++page) {
        for (size_t i = 0; i < printer.GetCalls().size(); ++i) {
            // GetCalls and GetCallPages run in parallel: the same index gives a call and the page
            // it was made on.
            const MetaAction& call = printer.GetCalls()[i];
            if (printer.GetCallPages()[i] != page || call.text != "tile") continue;
            // Body origin: 15 points inside the page rectangle, below the title line.
            EXPECT_EQ(printer.GetPixelCalls().size() > 0, true);
            // The recorded point is in diagram coordinates, (0,0) on page 1 and (510,0) on page 2.
            // The map mode stored with the call carries the shift that brings both to the same
            // pixel, (43,55).
            const Point pixel = printer.LogicToPixel(call.point, call.mapMode);
            EXPECT_EQ(pixel, Point(28 + 15, 28 + 12 + 15)) << page;
        }
    }
}

TEST_F(GraphJobTest, AnEmptyDiagramHasPageOneWithoutATile) {
    // The bounds are still the zero rectangle that the job starts with.
    job->BeginPrint();
    EXPECT_TRUE(job->HasPage(1));
    EXPECT_FALSE(job->HasPage(2));
    // Nothing reaches the printer, and the user is told so.
    ScriptedResponder::PushButton(1);
    // Print reports the empty diagram in a message box. The answer has to be queued beforehand, as
    // above, since the call does not return until the box is answered.
    EXPECT_FALSE(job->Print());
    EXPECT_EQ(printer.GetPagesStarted(), 0);
    EXPECT_EQ(printer.GetEvents().back(), "AbortJob");
    EXPECT_EQ(ScriptedResponder::Log().back().text, LoadResString(12355));
}

TEST_F(GraphJobTest, PrintingHonoursThePageRangeThePreviewShowsAll) {
    job->bounds = Rectangle(0, 0, 2 * BodyWidth(), 2 * BodyHeight());
    job->BeginPrint();
    // In a 2 by 2 diagram numbered by columns, pages 2 and 4 are the lower tiles, at (0,745) and
    // (510,745).
    ASSERT_TRUE(job->SetPageRanges("2;4"));
    job->Print();
    EXPECT_EQ(printer.GetPagesStarted(), 2);
    EXPECT_EQ(job->tiles, (std::vector<Point>{{0, BodyHeight()}, {BodyWidth(), BodyHeight()}}));

    RecordingDevice preview(Size(595, 842), 72);
    preview.ChangeMapMode(MapMode(MAP_POINT));
    job->SetPreviewDevice(&preview);
    job->tiles.clear();
    // Page 1 lies outside the range set above and is painted all the same, because the range
    // applies to printing and not to the preview.
    job->PrintPage(1);
    EXPECT_EQ(job->tiles, std::vector<Point>{Point(0, 0)});
    EXPECT_EQ(printer.GetPagesStarted(), 2);   // no printer page for the preview
}

TEST_F(GraphJobTest, TitleLineNamesTheObjectBaseAndTheView) {
    job->bounds = Rectangle(0, 0, 10, 10);
    job->BeginPrint();
    job->Print();
    EXPECT_EQ(printer.GetTexts(1)[0], "Shop");
    EXPECT_EQ(printer.GetTexts(1)[1], job->GetDateLine());

    View* view = new View(base);
    view->SetName("Sales");
    base->GetViewList().Append(view);
    window.SetView(view, true);
    // Drops the calls of the first print, so that index 0 on page 1 is the new title.
    printer.ClearCalls();
    // BeginPrint is not repeated: the title is put together while printing and picks up the view
    // that was set in between.
    job->Print();
    EXPECT_EQ(printer.GetTexts(1)[0], "Shop - View: Sales");
    // The date stands right-aligned on the title line.
    for (const MetaAction& call : printer.GetCalls())
        if (call.text == job->GetDateLine()) {
            // Characters of this printer are 6 points wide and the right margin is at 567, so a
            // date of ten characters would start at 567 - 60 = 507.
            EXPECT_EQ(call.point, Point(595 - 28 - 6 * long(job->GetDateLine().Len()), 28));
        }
}

TEST_F(GraphJobTest, CropMarksCrossTheBodyCornersAndDotItsEdges) {
    job->bounds = Rectangle(0, 0, 10, 10);
    job->BeginPrint();
    job->Print();
    // At 72 DPI pixels are points: the body corners in pixels.
    const long left = 28 + 15, top = 28 + 12 + 15, right = 595 - 28 - 15, bottom = 842 - 28 - 15;
    // Collects the lines in drawing order; the indexes below depend on that order.
    std::vector<std::pair<Point, Point>> lines;
    for (const PixelCall& call : printer.GetPixelCalls())
        if (call.kind == MetaActionKind::Line) lines.emplace_back(call.points[0], call.points[1]);
    // Two crossing lines at each of four corners make 8, and 21 dots on each of four edges make
    // 84, so 92 in all.
    ASSERT_EQ(lines.size(), 8u + 4u * 21u);
    // A mark reaches 15 points to either side of its corner, which is the inset of the body, so
    // its outer end lies on the edge of the printable part.
    EXPECT_EQ(lines[0], std::make_pair(Point(left - 15, top), Point(left + 15, top)));
    EXPECT_EQ(lines[1], std::make_pair(Point(left, top - 15), Point(left, top + 15)));
    EXPECT_EQ(lines[7], std::make_pair(Point(right, bottom - 15), Point(right, bottom + 15)));
    // Integer division gives 509 / 21 = 24 across and 744 / 21 = 35 down. The remainder is not
    // spread over the dots, so the last one on the top edge is at 43 + 504 = 547, short of the
    // right corner at 552.
    const long stepX = (right - left) / 21, stepY = (bottom - top) / 21;
    EXPECT_EQ(lines[8], std::make_pair(Point(left + stepX, top), Point(left + stepX + 1, top)));
    EXPECT_EQ(lines[8 + 20], std::make_pair(Point(left + 21 * stepX, top), Point(left + 21 * stepX + 1, top)));
    // The two horizontal edges take the first 42 dots, so index 50 is the first dot of the left
    // edge, at (43,90).
    EXPECT_EQ(lines[8 + 42], std::make_pair(Point(left, top + stepY), Point(left, top + stepY + 1)));
}

// The inheritance diagram of a window.
class HierarchyJobTest : public DiagramTest {
protected:
    // One parent with three children gives two layers, the least that ColumnGap needs. The layout
    // is built for the window first, since the tests compare the print layout with that state.
    HierarchyJobTest() : window(base, 0) {
        layout = new HierarchyLayout;
        window.SetGraph(layout);
        ModelClass* animal = AddClass("Animal");
        for (const char* name : {"Dog", "Cat", "Horse"}) base->AddInheritance(animal, AddClass(name), false, AccessPublic, "", 0);
        BuildWindowHierarchy(base, layout, &window);
    }
    // Copies the rectangles, because a print job changes the nodes in place.
    std::vector<Rectangle> Rects() const {
        std::vector<Rectangle> rects;
        for (NodeFigure* node : layout->GetNodes()) rects.push_back(node->GetRect());
        return rects;
    }
    // The gap between the first node's last column and the next layer.
    long ColumnGap() const {
        const auto& nodes = layout->GetNodes();
        // A first node at 0 with width 50 and a next layer at 123 give 123 - 50 - 1 = 72.
        return nodes[1]->GetLeft() - (nodes[0]->GetLeft() + nodes[0]->GetWidth()) - 1;
    }

    TestWindow window;
    HierarchyLayout* layout;
    // Characters of 9 by 20 differ from those of the screen, so a layout measured on the wrong
    // device shows up in the sizes.
    RecordingPrinter printer{Size(595, 842), Point(0, 0), 72, 9, 20};
};

TEST_F(HierarchyJobTest, PrintLayoutIsMeasuredOnThePrinterAndTheScreenLayoutComesBack) {
    const std::vector<Rectangle> screen = Rects();
    std::vector<bool> updates;
    HierarchyPrintJob job(&window, &printer, base, layout, false, false);
    // Records each switch of window repainting, so that the test can check the order as well as
    // the number.
    job.SetWindowUpdateHandler([&](bool on) { updates.push_back(on); });
    job.Prepare();
    job.BeginPrint();
    EXPECT_NE(Rects(), screen);
    // A line of 20 and 7 for the box make 27.
    EXPECT_EQ(layout->GetNodes()[0]->GetHeight(), 20 + 7);   // the printer's line
    EXPECT_GE(job.GetPageCount(), 1);
    job.EndPrint();
    // EndPrint must restore the rectangles exactly, since the window goes on using the same layout
    // object.
    EXPECT_EQ(Rects(), screen);
    EXPECT_EQ(updates, (std::vector<bool>{false, true}));
}

TEST_F(HierarchyJobTest, TheClassBannerSpreadsTwiceAsFarAsTheTree) {
    HierarchyPrintJob tree(&window, &printer, base, layout, false, false);
    tree.Prepare();
    tree.BeginPrint();
    const long treeGap = ColumnGap();
    // Both jobs work on one layout, so the first has to give the screen layout back before the
    // second begins.
    tree.EndPrint();
    HierarchyPrintJob banner(&window, &printer, base, layout, true, false);
    banner.Prepare();
    banner.BeginPrint();
    // The fifth constructor argument, true here, selects the banner: 144 points between the layers
    // where the tree has 72.
    EXPECT_EQ(ColumnGap(), 2 * treeGap);
    EXPECT_EQ(treeGap, 8 * 9);   // eight characters of the printer font
    banner.EndPrint();
}

// The relationship diagram of a window whose relation font differs from its class
// font: Customer at the left edge, Order beyond the first body width.
class RelationWindow : public TestWindow {
public:
    explicit RelationWindow(ObjectBase* base) : TestWindow(base, 1) {}
    Font GetRelationFont() const override { return relationFont; }
    // Stays a default font until a test assigns one, so a test that cares about label sizes sets
    // it before Prepare.
    Font relationFont;
};

class RelationshipJobTest : public DiagramTest {
protected:
    RelationshipJobTest() : window(base) {
        base->SetName("Shop");
        graph = new RelationshipGraph(&window);
        window.SetGraph(graph);
        ModelClass* customer = AddClass("Customer");
        ModelClass* order = AddClass("Order");
        AddReference(customer, order, "orders");
        Place(customer, 0, 0);
        Place(order, 700, 100);
        // Rebuild comes last, once the classes, the reference and the positions are in place.
        // Order at x 700 lies beyond the body width of 510, which makes the diagram two pages
        // wide.
        graph->Rebuild();
    }
    // The texts of a page whose position lies inside the tile clipped to.
    std::vector<std::string> ShownTexts(int page) const {
        std::vector<std::string> texts;
        for (size_t i = 0; i < printer.GetCalls().size(); ++i) {
            const MetaAction& call = printer.GetCalls()[i];
            if (printer.GetCallPages()[i] != page || call.kind != MetaActionKind::Text) continue;
            // The recorder keeps calls that the clip region would hide, so the clip is applied
            // here. The start point alone decides: a text that begins inside the tile and runs
            // over its edge counts as shown. Without a clip, as for a text outside the tiles, the
            // call counts too.
            if (call.clip.IsNull() || call.clip.GetBoundRect().IsInside(call.point)) texts.push_back(call.text.Std());
        }
        return texts;
    }
    // The font height a text was drawn with (-1 when it was not drawn).
    long FontHeightOf(const std::string& text) const {
        // The first match decides; later drawings of the same text, on another page for example,
        // are not looked at.
        for (const MetaAction& call : printer.GetCalls())
            if (call.kind == MetaActionKind::Text && call.text.Std() == text) return call.font.GetSize().Height();
        return -1;
    }

    RelationWindow window;
    RelationshipGraph* graph;
    RecordingPrinter printer;
};

// Class names print in the class font; relationship names in a relation font that
// keeps its height's ratio to the class font, without a width of its own.
TEST_F(RelationshipJobTest, LabelsPrintInTheRelationFontClassesInTheClassFont) {
    struct Case {
        long classHeight, relationHeight;
    };
    // The label font is smaller, larger and equal. With 14 and 10 the ratio is no round number
    // (0.714...), so a height cut off instead of rounded could come out as 9.
    for (const Case& c : {Case{10, 8}, Case{12, 18}, Case{14, 10}, Case{11, 11}}) {
        SCOPED_TRACE(c.classHeight);
        window.classFont = Font("Arial", Size(0, c.classHeight));
        // Name and width differ from the class font on purpose: the checks below expect that
        // neither is taken over and that the height alone counts.
        window.relationFont = Font("Times New Roman", Size(5, c.relationHeight));
        RelationshipGraphPrintJob job(&window, &printer, base, graph);
        job.Prepare();
        // Prepare has put the class font on the printer, so the relation font can be compared with
        // it before anything is drawn.
        EXPECT_EQ(printer.GetFont().GetSize().Height(), c.classHeight);
        EXPECT_DOUBLE_EQ(job.GetRelationFontRatio(), double(c.relationHeight) / double(c.classHeight));
        EXPECT_EQ(job.GetRelationFont().GetSize(), Size(0, c.relationHeight));
        EXPECT_EQ(job.GetRelationFont().GetName(), printer.GetFont().GetName());

        // The printer is shared by all cases, and FontHeightOf would otherwise find the texts of
        // the case before.
        printer.ClearCalls();
        job.BeginPrint();
        ASSERT_TRUE(job.Print());
        job.EndPrint();
        EXPECT_EQ(FontHeightOf("Customer"), c.classHeight);
        EXPECT_EQ(FontHeightOf("orders"), c.relationHeight);
    }
}

TEST_F(RelationshipJobTest, BoxesAreMeasuredOnThePrinterAndTheScreenSizeComesBack) {
    // On the screen (8 x 16 a character): "Customer" and 12, at least a line and 12.
    ASSERT_EQ(graph->GetNodeWidth(), 8 * 8 + 12);
    // This makes a box of 76 by 28 on the screen, to be compared with 60 by 24 on the printer.
    ASSERT_EQ(graph->GetNodeHeight(), 16 + 12);
    std::vector<bool> updates;
    RelationshipGraphPrintJob job(&window, &printer, base, graph);
    job.SetWindowUpdateHandler([&](bool on) { updates.push_back(on); });
    job.Prepare();
    job.BeginPrint();
    EXPECT_EQ(updates, std::vector<bool>{false}) << "the window does not repaint the print layout";
    // On the printer (6 x 12 a character, points).
    EXPECT_EQ(graph->GetNodeWidth(), 8 * 6 + 12);
    EXPECT_EQ(graph->GetNodeHeight(), 12 + 12);
    // Order's box at x 700 reaches past the first body width (510 points).
    EXPECT_EQ(job.GetColumns(), 2);
    // Order ends at about y 124, far above the body height of 745, so one row is enough.
    EXPECT_EQ(job.GetRows(), 1);
    EXPECT_EQ(job.GetPageCount(), 2);
    job.EndPrint();
    EXPECT_EQ(updates, (std::vector<bool>{false, true}));
    EXPECT_EQ(graph->GetNodeWidth(), 8 * 8 + 12);
    EXPECT_EQ(graph->GetNodeHeight(), 16 + 12);
    // The saved size has to agree with the current one again, or the graph would go on holding a
    // size measured for the printer.
    EXPECT_EQ(graph->GetSavedNodeWidth(), graph->GetNodeWidth());
    EXPECT_EQ(graph->GetSavedNodeHeight(), graph->GetNodeHeight());
    // Integer division of the screen width: 76 / 10 = 7. The grid follows the node width and so
    // has to come back with it.
    EXPECT_EQ(graph->GetGridUnit(), (8 * 8 + 12) / 10);
}

TEST_F(RelationshipJobTest, EachClassPrintsOnTheTileThatHoldsIt) {
    // The job is built and run in the fixed order Prepare, BeginPrint, Print, EndPrint; the pages
    // are read from the recorder afterwards.
    RelationshipGraphPrintJob job(&window, &printer, base, graph);
    EXPECT_EQ(job.GetDialogTitle(), "Relationship graph");
    job.Prepare();
    job.BeginPrint();
    ASSERT_TRUE(job.Print());
    job.EndPrint();
    ASSERT_EQ(printer.GetPagesStarted(), 2);
    // ShownTexts leaves out what the clip hides, so a class painted on both pages counts for the
    // tile that holds its name.
    const std::vector<std::string> first = ShownTexts(1), second = ShownTexts(2);
    for (const std::vector<std::string>* page : {&first, &second}) {
        ASSERT_FALSE(page->empty());
        // The title comes first on both pages, since it is drawn before the tile.
        EXPECT_EQ(page->front(), "Shop") << "the title line";
    }
    const auto has = [](const std::vector<std::string>& texts, const char* text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(has(first, "Customer"));
    EXPECT_FALSE(has(first, "Order"));
    EXPECT_TRUE(has(second, "Order"));
    EXPECT_FALSE(has(second, "Customer"));
}

}  // namespace
