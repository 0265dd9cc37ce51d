/*
 * Prints a diagram of any size by cutting it into tiles as large as the page body. GraphPrintJob
 * owns the page geometry, the title line, the crop marks and the walk over the tiles; the two
 * derived jobs supply the layout, its bounds and the painting. Prepare has to run before
 * BeginPrint, because the tile count divides the bounds by the body size. BeginPrint changes the
 * layout the window also uses, and EndPrint lays it out for the window again. PrintJob::Print
 * calls neither of them, so they are left to the caller to pair.
 */
#include "print/graph_print_job.h"

#include "diagrams/class_graph_painting.h"
#include "diagrams/graph_host.h"
#include "diagrams/hierarchy_build.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/relationship_graph.h"
#include "model/object_base.h"
#include "model/view.h"
#include "platform/tools/color.h"
#include "platform/tools/output_device.h"
#include "platform/tools/print_device.h"
#include "services/text_loader.h"

namespace {

const char* const kGraphMarginDefaults[4] = {"10", "10", "10", "10"};

}  // namespace

// ---- GraphPrintJob ------------------------------------------------------------------------

GraphPrintJob::GraphPrintJob(GraphHost* window, PrintDevice* printer, ObjectBase* base)
    : PrintJob(window ? window->GetWindow() : nullptr, printer), window_(window), base_(base) {}

GraphPrintJob::~GraphPrintJob() = default;

// Page 1 exists even for an empty diagram. PrintGraphPage then finds no tile and starts no page,
// which leaves it to Print to report that nothing was printed.
bool GraphPrintJob::HasPage(uint16_t page) {
    if (page < 1) return false;
    if (page == 1) return true;
    return pageCount_ >= page;
}

void GraphPrintJob::PrintPages() {
    // The counter has 16 bits and wraps from 65535 to 0, where the loop ends instead of starting
    // over.
    for (uint16_t page = 1; page != 0 && HasPage(page); ++page) {
        if (printer_ && !printer_->IsJobActive()) break;   // cancelled
        PrintPage(page);
    }
}

void GraphPrintJob::CalcPageRect() { CalcPageRectFrom("PrintBorderGraph", kGraphMarginDefaults); }

// Puts the origin back to 0, the system pageRect_ is given in, so that the title and the marks
// land on the page frame. Unlike the base class it sets no clip region; PrintGraphPage sets one
// for each tile.
void GraphPrintJob::SetClip() {
    OutputDevice& device = GetDevice();
    MapMode mode = device.GetMapMode();
    mode.ChangeOrigin(Point(0, 0));
    device.ChangeMapMode(mode);
}

// Moves the origin to the top left corner of the body: below the title line and half a mark in.
// With marks of 30 and a line height of 12 that is 15 right of and 27 below the corner of
// pageRect_.
void GraphPrintJob::SetPageMapMode() {
    OutputDevice& device = GetDevice();
    MapMode mode = device.GetMapMode();
    const long inset = markSize_ / 2;
    mode.ChangeOrigin(Point(pageRect_.Left() + inset, pageRect_.Top() + lineHeight_ + inset));
    device.ChangeMapMode(mode);
}

// Half a mark is lost on each side and the title line at the top. A page rectangle of 500 by 700
// with a line height of 12 leaves a body of 470 by 658. SetPageMapMode uses the same inset, and
// the two must stay in step.
void GraphPrintJob::CalcBodySize() {
    bodySize_ = Size(pageRect_.GetWidth() - markSize_, pageRect_.GetHeight() - lineHeight_ - markSize_);
}

// Leaves the device with its origin at the body corner, which PrintGraphPage takes as the base for
// shifting the tile.
void GraphPrintJob::PrintPageHeader() {
    OutputDevice& device = GetDevice();
    SetClip();
    String text(base_ ? base_->GetName() : "");
    if (View* view = window_ ? window_->GetView() : nullptr) text += String(" - View: ") + view->GetName().GetStr();
    device.DrawText(pageRect_.TopLeft(), text);
    device.DrawText(Point(pageRect_.Right() - device.GetTextSize(dateLine_).Width(), pageRect_.Top()), dateLine_);
    DrawPageMarks();
    SetPageMapMode();
}

void GraphPrintJob::DrawPageMarks() {
    OutputDevice& device = GetDevice();
    const long inset = markSize_ / 2;
    const Rectangle body(pageRect_.Left() + inset, pageRect_.Top() + lineHeight_ + inset, pageRect_.Right() - inset,
                         pageRect_.Bottom() - inset);
    // The conversion needs the logical map mode, so it comes before the switch to pixels. It also
    // relies on the origin SetClip has set.
    const Rectangle r = device.LogicToPixel(body);
    const MapMode saved = device.ChangeMapMode(MapMode(MAP_PIXEL));
    // This half mark is in pixels, while inset above is in logical units, so the printed length of
    // the arms depends on the device's resolution.
    const long arm = markSize_ / 2;
    for (const Point& c : {r.TopLeft(), r.TopRight(), r.BottomLeft(), r.BottomRight()}) {
        device.DrawLine(Point(c.X() - arm, c.Y()), Point(c.X() + arm, c.Y()));
        device.DrawLine(Point(c.X(), c.Y() - arm), Point(c.X(), c.Y() + arm));
    }
    const auto dotsAcross = [&](long a, long b, long y) {
        // The division drops the remainder: a side of 2000 pixels gives steps of 95 and a last dot
        // at 1995, short of the corner.
        const long step = (b - a) / 21;
        for (long i = 1; i <= 21; ++i) device.DrawLine(Point(a + i * step, y), Point(a + i * step + 1, y));
    };
    const auto dotsDown = [&](long a, long b, long x) {
        const long step = (b - a) / 21;
        for (long i = 1; i <= 21; ++i) device.DrawLine(Point(x, a + i * step), Point(x, a + i * step + 1));
    };
    dotsAcross(r.Left(), r.Right(), r.Top());
    dotsAcross(r.Left(), r.Right(), r.Bottom());
    dotsDown(r.Top(), r.Bottom(), r.Left());
    dotsDown(r.Top(), r.Bottom(), r.Right());
    device.ChangeMapMode(saved);
}

// Rounds up, so that a partly filled tile gets its page: 1000 units across a body 470 wide make
// (1000 + 469) / 470 = 3 columns. The loops in PrintGraphPage take the same steps, 0, 470 and 940,
// and both must change together. An empty diagram or body gives 0 pages.
void GraphPrintJob::CountPages(const Rectangle& bounds) {
    const long width = bodySize_.Width(), height = bodySize_.Height();
    const long across = bounds.Right() - bounds.Left(), down = bounds.Bottom() - bounds.Top();
    columns_ = width > 0 && across > 0 ? int32_t((across + width - 1) / width) : 0;
    rows_ = height > 0 && down > 0 ? int32_t((down + height - 1) / height) : 0;
    pageCount_ = columns_ * rows_;
}

void GraphPrintJob::EnableWindowUpdates(bool on) {
    if (windowUpdates_) windowUpdates_(on);
}

void GraphPrintJob::PrintGraphPage(uint16_t page) {
    if (!HasPage(page)) return;
    // Printing honours the page ranges; the preview shows every page.
    if (!previewDevice_ && !IsPageSelected(page)) return;
    const long width = bodySize_.Width(), height = bodySize_.Height();
    // The loops below advance by these sizes and would not end with a step of 0.
    if (width <= 0 || height <= 0) return;
    const Rectangle bounds = GetDiagramBounds();
    long count = 0;
    for (long x = bounds.Left(); x < bounds.Right(); x += width) {
        for (long y = bounds.Top(); y < bounds.Bottom(); y += height) {
            // The inner loop runs down a column, so with 2 rows page 3 is the top tile of the
            // second column.
            if (++count != page) continue;
            OutputDevice& device = GetDevice();
            const bool printing = !previewDevice_;
            if (printing && printer_) printer_->StartPage();
            device.Push();
            Font font = device.GetFont();
            font.ChangeFillColor(Color(COL_WHITE));
            device.ChangeFont(font);
            PrintPageHeader();
            const MapMode saved = device.GetMapMode();
            MapMode tile = saved;
            // Shifts the diagram so that its point (x, y) falls on the body corner: for the tile
            // at x 470 the origin moves 470 to the left.
            tile.ChangeOrigin(Point(saved.GetOrigin().X() - x, saved.GetOrigin().Y() - y));
            device.ChangeMapMode(tile);
            // The clip is given in diagram coordinates, so the shifted map mode has to be set
            // before it. It keeps neighbouring tiles out of the margins.
            device.ChangeClipRegion(Region(Rectangle(x, y, x + width, y + height)));
            PaintDiagram(device);
            device.ChangeClipRegion();
            device.ChangeMapMode(saved);
            device.Pop();
            if (printing && printer_) printer_->EndPage();
            return;
        }
    }
}

// ---- HierarchyPrintJob --------------------------------------------------------------------

HierarchyPrintJob::HierarchyPrintJob(GraphHost* window, PrintDevice* printer, ObjectBase* base,
                                     HierarchyLayout* layout, bool withSlots, bool vertical)
    : GraphPrintJob(window, printer, base), layout_(layout), withSlots_(withSlots), vertical_(vertical) {}

String HierarchyPrintJob::GetTitle() const { return LoadResString(1527); }

void HierarchyPrintJob::SetupFont() {
    if (!printer_) return;
    printer_->ChangeMapMode(MapMode(MAP_POINT));
    if (window_) printer_->ChangeFont(window_->GetClassFont());
}

void HierarchyPrintJob::BeginPrint() {
    EnableWindowUpdates(false);
    if (layout_ && printer_) {
        SizeGraphNodes(layout_, *printer_, true, withSlots_);
        // The gaps are read before SetGraphGrid and put back after arranging, so the doubled gaps
        // for boxes with slots count for this arrangement only. A gap standing at 20 after
        // SetGraphGrid is arranged as 40.
        const int32_t columnGap = layout_->GetColumnGap(), rowGap = layout_->GetRowGap();
        SetGraphGrid(layout_, *printer_);
        if (withSlots_) {
            layout_->SetColumnGap(2 * layout_->GetColumnGap());
            layout_->SetRowGap(2 * layout_->GetRowGap());
        }
        if (vertical_) layout_->ArrangeVertical();
        else layout_->Arrange();
        layout_->SetColumnGap(columnGap);
        layout_->SetRowGap(rowGap);
    }
    // Must follow the arrangement, since the bounds are taken from the layout.
    CountPages(GetDiagramBounds());
}

// Measures the nodes again with the window's canvas and font, without slots, and arranges them
// horizontally whatever the print form was. Without a canvas the layout keeps its print form.
void HierarchyPrintJob::EndPrint() {
    OutputDevice* canvas = window_ ? window_->GetCanvas() : nullptr;
    if (layout_ && canvas) {
        // As the window builds its graph: the class font on its canvas.
        const Font old = canvas->ChangeFont(window_->GetClassFont());
        SetGraphGrid(layout_, *canvas);
        SizeGraphNodes(layout_, *canvas, false, false);
        canvas->ChangeFont(old);
        layout_->Arrange();
        window_->UpdateScrollBars(layout_->GetBounds());
    }
    // Comes last, so that the window repaints with its own layout and not with the printer's.
    EnableWindowUpdates(true);
}

Rectangle HierarchyPrintJob::GetDiagramBounds() const {
    return layout_ ? layout_->GetBounds() : Rectangle(0, 0, 0, 0);
}

void HierarchyPrintJob::PaintDiagram(OutputDevice& device) {
    if (layout_) PaintClassGraphForPrint(device, layout_, withSlots_, vertical_, window_);
}

// ---- RelationshipGraphPrintJob -------------------------------------------------------------

RelationshipGraphPrintJob::RelationshipGraphPrintJob(GraphHost* window, PrintDevice* printer, ObjectBase* base,
                                                     RelationshipGraph* graph)
    : GraphPrintJob(window, printer, base), graph_(graph) {}

String RelationshipGraphPrintJob::GetTitle() const { return LoadResString(1530); }

void RelationshipGraphPrintJob::SetupFont() {
    if (!printer_) return;
    const Font classFont = window_ ? window_->GetClassFont() : printer_->GetFont();
    const Font relationFont = window_ ? window_->GetRelationFont() : classFont;
    const long classHeight = classFont.GetSize().Height();
    // With a class font 10 high and a relation font 8 high the ratio is 0.8. If the class font is
    // 12 high on the printer, the relation font becomes 9, as 9.6 is cut to a whole number. A
    // class height of 0 gives the ratio 1.
    ratio_ = classHeight != 0 ? double(relationFont.GetSize().Height()) / double(classHeight) : 1.0;
    printer_->ChangeMapMode(MapMode(MAP_POINT));
    printer_->ChangeFont(classFont);
    relationFont_ = printer_->GetFont();
    relationFont_.ChangeSize(Size(0, long(double(printer_->GetFont().GetSize().Height()) * ratio_)));
}

void RelationshipGraphPrintJob::MeasureBounds() {
    if (!graph_ || !printer_) return;
    // The extent kept in the graph is reset first, so that the bounds of an earlier layout are not
    // the starting point of the new measurement.
    graph_->GetPrintExtent() = PrintExtent{};
    graph_->ComputePrintExtent(*printer_, true, false);
}

void RelationshipGraphPrintJob::BeginPrint() {
    EnableWindowUpdates(false);
    if (graph_ && printer_) {
        graph_->MeasureForPrint(*printer_);
        MeasureBounds();
    }
    // GetDiagramBounds reads the extent MeasureBounds has just stored, so counting any earlier
    // would use the old size.
    CountPages(GetDiagramBounds());
}

void RelationshipGraphPrintJob::EndPrint() {
    if (graph_) {
        // The kept screen size becomes the current one again (the grid step
        // follows); kept and current are equal afterwards.
        graph_->SetNodeSize(graph_->GetSavedNodeWidth(), graph_->GetSavedNodeHeight());
        MeasureBounds();
    }
    EnableWindowUpdates(true);
}

Rectangle RelationshipGraphPrintJob::GetDiagramBounds() const {
    if (!graph_) return Rectangle(0, 0, 0, 0);
    const PrintExtent& e = graph_->GetPrintExtent();
    return Rectangle(e.left, e.top, e.right, e.bottom);
}

void RelationshipGraphPrintJob::PaintDiagram(OutputDevice& device) {
    // relationFont_ is filled by SetupFont, which has to run before the first page is painted.
    if (graph_) graph_->PaintForPrint(device, false, relationFont_);
}
