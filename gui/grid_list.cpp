/*
 * Shows a table as rows of bordered, word-wrapped cells inside an outline list. The list holds the
 * column widths, while each row holds its texts and a cached height and asks the list for widths
 * and margin when it measures or paints. Changing a cell's text drops that row's height, so the
 * next GetSize measures it anew. Fill runs the whole sequence: column count, widths, empty rows,
 * then texts.
 */
#include "gui/grid_list.h"

#include <algorithm>

#include "gui/control_metrics.h"
#include "objectbase/doc_table.h"
#include "gui/draw_text_wrapped.h"

// ---- GridRow ------------------------------------------------------------------------

GridRow::GridRow() : OutlineItem(nullptr, String(), nullptr) {}

GridRow::~GridRow() = default;

// A height of 0 means not yet measured; any other value is returned as it is. The tallest wrapped
// cell plus one margin gives the height: with a margin of 8 and cells needing 16 and 48 pixels,
// the row is 56 high. A row without cells is one margin high.
Size GridRow::GetSize(OutlineList& list) {
    auto& grid = static_cast<GridList&>(list);
    if (height_ == 0) {
        const long m = grid.GetMargin();
        long tallest = 0;
        for (size_t i = 0; i < cells_.size(); ++i) {
            const Rectangle box(m / 2, 0, long(grid.GetColumnWidth(uint16_t(i))) + 1 - m / 2, 1);
            tallest = std::max(tallest, DrawTextWrapped(grid, cells_[i].GetStr(), -1, box, DRAWTEXT_MEASURE, nullptr));
        }
        height_ = m + tallest;
    }
    return Size(grid.GetViewSizePixel().Width(), height_);
}

void GridRow::Paint(OutlineList& list) {
    auto& grid = static_cast<GridList&>(list);
    const long top = GetWindowTop(grid);
    const long m = grid.GetMargin();
    const Pen oldPen = grid.ChangePen(Pen(Color(COL_WHITE)));
    const Brush oldBrush = grid.ChangeFillInBrush(Brush(Color(COL_WHITE)));
    grid.DrawRect(Rectangle(0, top, grid.GetViewSizePixel().Width(), top + height_));
    // The grid's own pen and null brush must be back before the cells are drawn; with the white
    // brush still set, each outline would be filled.
    grid.ChangePen(oldPen);
    grid.ChangeFillInBrush(oldBrush);

    const Font oldFont = grid.GetFont();
    Font font = oldFont;
    // Opaque text lets the fill colour show behind the characters, which is how a selected row
    // gets its blue.
    font.ChangeTransparent(false);
    if (IsSelected()) {
        font.ChangeColor(Color(COL_WHITE));
        font.ChangeFillColor(Color(COL_BLUE));
    } else {
        font.ChangeColor(Color(COL_BLACK));
        font.ChangeFillColor(grid.GetBackgroundBrush().GetColor());
    }
    grid.ChangeFont(font);
    long x = 0;
    for (size_t i = 0; i < cells_.size(); ++i) {
        const long w = grid.GetColumnWidth(uint16_t(i));
        const Rectangle cell(x, top, x + w, top + height_);
        grid.DrawRect(cell);   // an outline: the grid's pen, its null brush
        const Rectangle box(cell.Left() + m / 2, cell.Top() + m / 2, cell.Right() - m / 2, cell.Bottom() - m / 2);
        DrawTextWrapped(grid, cells_[i].GetStr(), -1, box, 0, nullptr);
        x += w;
    }
    grid.ChangeFont(oldFont);
}

void GridRow::ShowFocus(OutlineList&, bool) {}

// ---- GridList -----------------------------------------------------------------------

GridList::GridList(Window* parent, WinBits style) : OutlineList(parent, style) {
    ChangeFillInBrush(Brush(BRUSH_NULL));
    ChangePen(Pen(Color(COL_BLACK), 0, PEN_SOLID));
}

GridList::~GridList() = default;

long GridList::GetMargin() { return GetControlTextSize(*this, String("X")).Height() / 2; }

void GridList::SetColumnCount(uint16_t n) {
    while (columns_.size() < n) columns_.push_back(GridColumn());
    columnCount_ = std::max<uint16_t>(columnCount_, n);
}

void GridList::SetColumnWidth(uint16_t column, uint16_t width) {
    if (column >= columnCount_ || column >= columns_.size() || columns_[column].width == width) return;
    columns_[column].width = width;
    Invalidate();
}

uint16_t GridList::GetColumnWidth(uint16_t column) const {
    return column < columnCount_ && column < columns_.size() ? columns_[column].width : 0;
}

bool GridList::InsertRow(uint16_t pos) { return InsertItemObject(std::make_unique<GridRow>(), pos); }

void GridList::SetCellText(uint16_t row, uint16_t column, const String& text) {
    auto* r = static_cast<GridRow*>(GetItem(row));
    if (!r) return;
    if (r->cells_.size() < size_t(column) + 1) r->cells_.resize(size_t(column) + 1);
    r->cells_[column] = text;
    r->height_ = 0;
    // A new height moves the rows below but not this row's own top, hence row + 1.
    InvalidateLayout(uint16_t(row + 1));
    if (row < GetTopPos() + GetVisibleCount()) Invalidate();
}

String GridList::GetCellText(uint16_t row, uint16_t column) const {
    const auto* r = dynamic_cast<const GridRow*>(GetItem(row));
    return r && column < r->cells_.size() ? r->cells_[column] : String();
}

// Rows are appended but texts are written from position 0, so the list has to be empty at the
// call. Widths come before rows because heights are measured against them.
void GridList::Fill(DocTable& table) {
    const long w = GetViewSizePixel().Width();
    const int32_t columns = std::max<int32_t>(0, table.GetColumns());
    SetColumnCount(uint16_t(std::min<int32_t>(columns, 0xFFFF)));
    long sum = 0;
    for (int32_t c = 0; c < columns; ++c) sum += table.ColumnWidth(c);
    // Weights 1 and 3 over 400 pixels give 100 and 300. Fractions are cut off, so the widths may
    // add up to slightly less than the list's; with a sum of 0 the columns keep the widths they
    // have.
    for (int32_t c = 0; c < columns && sum > 0; ++c) {
        const float share = float(table.ColumnWidth(c)) / float(sum);
        SetColumnWidth(uint16_t(c), uint16_t(std::clamp(long(double(w) * double(share)), 0L, 0xFFFFL)));
    }
    // Keeps row numbers below NoPos, which cannot serve as a row's position.
    const int32_t rows = std::min<int32_t>(table.GetRows(), NoPos - 1);
    for (int32_t r = 0; r < rows; ++r) InsertRow(NoPos);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
            if (const char* text = table.GetCell(r, c)) SetCellText(uint16_t(r), uint16_t(c), String(text));
}
