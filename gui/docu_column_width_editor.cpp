/*
 * Shows table columns side by side as child windows and lets the user drag the borders between
 * them. The weights object holds the widths; each change goes to it first, and Relayout then turns
 * the weights into pixel positions for columns and splitters. A drag takes the opposite way:
 * SplitHdl converts the dropped position into new weights, lays out again and then tells the
 * listener. Changing the number of columns recreates all child windows, so there is one column per
 * weight and one splitter fewer.
 */
#include "gui/docu_column_width_editor.h"

#include <algorithm>

#include "platform/gui/splitter.h"
#include "platform/tools/color.h"
#include "platform/tools/graphics.h"

// --- DocuPreviewColumn ----------------------------------------------------------

DocuPreviewColumn::DocuPreviewColumn(Window* parent, const DocuPreviewMetrics& metrics)
    : Control(parent), metrics_(metrics) {
    // Window background and font fill are both white, so that no differently coloured box shows
    // behind the text.
    ChangeBackgroundBrush(Brush(Color(COL_WHITE)));
    Font font = GetFont();
    font.ChangeFillColor(Color(COL_WHITE));
    Control::ChangeFont(font);
}

DocuPreviewColumn::~DocuPreviewColumn() = default;

void DocuPreviewColumn::SetRowText(int32_t row, const String& text) {
    if (row < 0) return;
    // Rows skipped over become empty texts: setting row 2 of a new column also creates rows 0 and
    // 1.
    if (size_t(row) >= rows_.size()) rows_.resize(size_t(row) + 1);
    rows_[size_t(row)] = text;
    Invalidate();
}

String DocuPreviewColumn::GetRowText(int32_t row) const {
    return row >= 0 && size_t(row) < rows_.size() ? rows_[size_t(row)] : String();
}

void DocuPreviewColumn::Resize() { Invalidate(); }

void DocuPreviewColumn::Paint(const Rectangle&) {
    const Size size = GetOutputSizePixel();
    // A row height of 0 would keep y from growing and the loop below from ending, hence the
    // minimum of 1.
    const long mx = metrics_.marginX, my = metrics_.marginY, rowHeight = std::max(1L, metrics_.rowHeight);
    const Pen old = GetPen();
    const Pen horizontal{Color(COL_BLACK), uint16_t(my)};
    // Inner borders are drawn by both neighbours, so each uses half the width; the outer edges of
    // the table have no neighbour and take the full margin.
    const Pen left{Color(COL_BLACK), uint16_t(first_ ? mx : std::max(1L, mx / 2))};
    const Pen right{Color(COL_BLACK), uint16_t(last_ ? mx : std::max(1L, mx / 2))};
    for (int32_t r = 0;; ++r) {
        const long y = my / 2 + r * rowHeight;
        // Only rows that fit completely are drawn. With marginY 3, rowHeight 21 and a height of
        // 100, rows start at 1, 22, 43 and 64; the next at 85 would end at 106.
        if (y + rowHeight > size.Height()) break;
        ChangePen(horizontal);
        DrawLine(Point(0, y), Point(size.Width() - 1, y));
        ChangePen(left);
        DrawLine(Point(0, y), Point(0, y + rowHeight));
        ChangePen(right);
        DrawLine(Point(size.Width() - 1, y), Point(size.Width() - 1, y + rowHeight));
        if (size_t(r) < rows_.size() && !rows_[size_t(r)].IsEmpty()) {
            // Keeps a long text within the cell's margins. The old clip region must come back
            // before the next row's lines are drawn, or they would be cut off too.
            const Region oldClip =
                ChangeClipRegion(Region(Rectangle(Point(mx, y + my), Size(size.Width() - 1 - 2 * mx, metrics_.lineHeight))));
            DrawText(Point(mx, y + my), rows_[size_t(r)]);
            ChangeClipRegion(oldClip);
        }
    }
    ChangePen(old);
}

// --- DocuColumnWidthEditor ----------------------------------------------------------

DocuColumnWidthEditor::DocuColumnWidthEditor(Window* parent, const ResId& resId) : Control(parent, resId) {
    SetControlKindName(this, "DocuColumnWidthEditor");
    ChangeBackgroundBrush(Brush(Color(COL_WHITE)));
    ComputeMetrics();
}

DocuColumnWidthEditor::~DocuColumnWidthEditor() {
    // The columns hold a reference to metrics_, which is declared after them and would be
    // destroyed first, so they are cleared here by hand.
    splitters_.clear();
    columns_.clear();
}

// An average width of 7, a height of 16 and a leading of 2 give marginX 3, lineHeight 18, marginY
// 3 and rowHeight 21. The minimums keep borders visible with tiny fonts.
void DocuColumnWidthEditor::ComputeMetrics() {
    const FontMetric metric = GetFontMetric();
    metrics_.marginX = std::max(2L, metric.GetAverageWidth() / 2);
    metrics_.lineHeight = metric.GetHeight() + metric.GetLeading();
    metrics_.marginY = std::max(1L, metrics_.lineHeight / 6);
    metrics_.rowHeight = metrics_.lineHeight + metrics_.marginY;
}

Font DocuColumnWidthEditor::ChangeFont(const Font& font) {
    const Font old = Control::ChangeFont(font);
    // The columns read these metrics by reference, so they must be renewed before anything is laid
    // out or painted again.
    ComputeMetrics();
    for (auto& column : columns_) {
        Font f = font;
        f.ChangeFillColor(Color(COL_WHITE));
        column->ChangeFont(f);
    }
    Relayout();
    return old;
}

void DocuColumnWidthEditor::ChangeOutputSizePixel(const Size& size) {
    Control::ChangeOutputSizePixel(size);
    Relayout();
}

void DocuColumnWidthEditor::Resize() { Relayout(); }

DocuPreviewColumn* DocuColumnWidthEditor::GetColumn(int32_t index) const {
    return index >= 0 && size_t(index) < columns_.size() ? columns_[size_t(index)].get() : nullptr;
}

Splitter* DocuColumnWidthEditor::GetSplitter(int32_t index) const {
    return index >= 0 && size_t(index) < splitters_.size() ? splitters_[size_t(index)].get() : nullptr;
}

// While the mode is off, Relayout returns at once, so several changes can be made with a single
// layout at the end.
bool DocuColumnWidthEditor::SetUpdateMode(bool on) {
    const bool old = updateMode_;
    updateMode_ = on;
    if (on) Relayout();
    return old;
}

Link DocuColumnWidthEditor::SetWidthsChangedHdl(const Link& link) {
    Link old = widthsChanged_;
    widthsChanged_ = link;
    return old;
}

// All columns are created anew and their texts are not carried over, unlike in InsertColumns and
// RemoveColumn.
void DocuColumnWidthEditor::SetColumnCount(int32_t n) {
    weights_.SetColumnCount(n);
    RebuildColumns();
    Relayout();
}

void DocuColumnWidthEditor::InsertColumns(int32_t place, int32_t n, int32_t percent) {
    // A place equal to the count is allowed and appends.
    if (n < 0 || place < 0 || place > weights_.GetCount()) return;
    // The texts of the old columns move with them.
    std::vector<String> texts;
    for (auto& column : columns_) texts.push_back(column->GetRowText(0));
    weights_.InsertColumns(place, n, percent);
    // Headings A, B, C with two columns inserted at place 1 become A, empty, empty, B, C. Only row
    // 0 is carried over.
    texts.insert(texts.begin() + place, size_t(n), String());
    RebuildColumns();
    for (size_t i = 0; i < columns_.size() && i < texts.size(); ++i) columns_[i]->SetRowText(0, texts[i]);
    Relayout();
}

void DocuColumnWidthEditor::RemoveColumn(int32_t index) {
    if (index < 0 || index >= weights_.GetCount()) return;
    std::vector<String> texts;
    for (auto& column : columns_) texts.push_back(column->GetRowText(0));
    weights_.RemoveColumn(index);
    texts.erase(texts.begin() + index);
    RebuildColumns();
    for (size_t i = 0; i < columns_.size() && i < texts.size(); ++i) columns_[i]->SetRowText(0, texts[i]);
    Relayout();
}

void DocuColumnWidthEditor::SwapColumns(int32_t a, int32_t b) {
    if (!weights_.SwapColumns(a, b)) return;
    // The windows themselves change places, so their texts go along without a rebuild. First and
    // last are then set again, because they decide the border widths.
    std::swap(columns_[size_t(a)], columns_[size_t(b)]);
    for (size_t i = 0; i < columns_.size(); ++i) {
        columns_[i]->SetFirst(i == 0);
        columns_[i]->SetLast(i + 1 == columns_.size());
    }
    Relayout();
}

void DocuColumnWidthEditor::SetWidth(int32_t index, float weight) {
    weights_.SetWidth(index, weight);
    Relayout();
}

void DocuColumnWidthEditor::MakeBigger(int32_t index) {
    if (weights_.MakeBigger(index)) Relayout();
}

void DocuColumnWidthEditor::MakeSmaller(int32_t index) {
    if (weights_.MakeSmaller(index)) Relayout();
}

void DocuColumnWidthEditor::RebuildColumns() {
    splitters_.clear();
    columns_.clear();
    const int32_t count = weights_.GetCount();
    // Zero or one column gives no splitter.
    for (int32_t i = 0; i + 1 < count; ++i) {
        auto splitter = std::make_unique<Splitter>(this, WB_HORZ);
        splitter->ChangeSplitHdl(Link(this, &DocuColumnWidthEditor::SplitHdl));
        splitters_.push_back(std::move(splitter));
    }
    for (int32_t i = 0; i < count; ++i) {
        auto column = std::make_unique<DocuPreviewColumn>(this, metrics_);
        column->ChangeHelpText(GetHelpText());
        column->SetFirst(i == 0);
        column->SetLast(i + 1 == count);
        columns_.push_back(std::move(column));
    }
}

void DocuColumnWidthEditor::Relayout() {
    const Size size = GetOutputSizePixel();
    if (!updateMode_ || size.Width() <= 0 || size.Height() <= 0) return;
    // SplitHdl ignores calls while this is set, so moving the splitters below is not taken for a
    // drag by the user.
    busy_ = true;
    weights_.Layout(size.Width());
    const long mx = metrics_.marginX, my = metrics_.marginY;
    const long innerWidth = size.Width() - 2 * mx, innerHeight = size.Height() - 2 * my;
    // Rounds down to whole rows, so splitters end with the last full row: 100 pixels at 21 per row
    // give 84.
    const long rowsHeight = metrics_.rowHeight > 0 ? innerHeight / metrics_.rowHeight * metrics_.rowHeight : innerHeight;
    const std::vector<long> pixels = weights_.ColumnPixelWidths(innerWidth);
    std::vector<long> lefts;
    long x = mx;
    for (size_t i = 0; i < columns_.size(); ++i) {
        lefts.push_back(x);
        columns_[i]->SetPosSizePixel(Point(x, my), Size(pixels[i], innerHeight));
        columns_[i]->Show();
        columns_[i]->Invalidate();
        x += pixels[i];
    }
    for (size_t i = 0; i < splitters_.size(); ++i) {
        Splitter& splitter = *splitters_[i];
        const long border = lefts[i] + pixels[i];
        splitter.SetPosSizePixel(Point(border, my), Size(mx, rowsHeight));
        splitter.ChangeSplitPos(border);
        // The drag range stays two margins inside the pair of columns. With marginX 3, a left
        // column at 3 of width 100 and a right one of width 80, it runs from 9 to 176. For very
        // narrow columns the maximum below prevents a reversed rectangle.
        long from = lefts[i] + 2 * mx;
        const long to = lefts[i + 1] + pixels[i + 1] - 1 - 2 * mx;
        splitter.ChangeDragRectPixel(Rectangle(from, my, std::max(from, to), my + rowsHeight));
        splitter.Show();
    }
    busy_ = false;
    Invalidate();
}

long DocuColumnWidthEditor::SplitHdl(Splitter* splitter) {
    if (busy_ || !splitter) return 0;
    size_t index = 0;
    while (index < splitters_.size() && splitters_[index].get() != splitter) ++index;
    if (index >= splitters_.size()) return 0;
    const Rectangle range = splitter->GetDragRectPixel();
    const long pos = splitter->GetSplitPos();
    if (pos < range.Left() || pos > range.Right()) return 0;
    DocuPreviewColumn& left = *columns_[index];
    DocuPreviewColumn& right = *columns_[index + 1];
    // The drop position becomes the left column's new width: a column at 3 with the splitter
    // dropped at 123 gets 120. The old widths of both columns are passed along.
    weights_.SplitAt(int32_t(index), left.GetSizePixel().Width(), right.GetSizePixel().Width(),
                     pos - left.GetPosPixel().X());
    Relayout();
    // Called after the layout, so the listener finds the new widths in place. Changes made through
    // the other methods do not call it.
    widthsChanged_.Call(this);
    return 1;
}
