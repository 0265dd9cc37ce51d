/*
 * Holds a grid of texts with a style key per cell and a relative width per column, stored row by
 * row in flat vectors. Built from a layout, it sorts the printed columns, gives them places from 1
 * on, and writes the headings and scaled widths; SetByKey then finds a cell by column id and
 * record, so callers need not know whether the table is turned. CurrentTableWidth is read during
 * that construction, so it must be set before. SortByColumn is for the time after the records are
 * filled in, since it moves only the texts present.
 */
#include "docgen/docu_table.h"

#include <algorithm>

#include "doclayout/docu_layout.h"
#include "foundation/stringi.h"

int32_t CurrentTableWidth = 0;

namespace {

// Letters A to Z fold to a to z; everything else compares by byte value.
int CompareFoldedAscii(const std::string& a, const std::string& b) {
    // The shared length is compared first, then the shorter text goes first: "Key" stands before
    // "key1". The bytes are unsigned, so those above 127 sort behind all ASCII characters.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// trunc(weight x width / sum), the quotient in floating point.
int32_t ScaledWidth(int32_t weight, int32_t sum) {
    // The product is formed in 64 bits because two 32-bit factors can exceed 32 bits. Weights 1
    // and 2 at a width of 100 give 33 and 66, so the results may add up to less than the width.
    // The caller makes sure that sum is not 0.
    const double product = double(int64_t(weight) * int64_t(CurrentTableWidth));
    return int32_t(product / double(sum));
}

}  // namespace

DocTable::DocTable(int32_t rows, int32_t columns) { Allocate(rows, columns); }

void DocTable::Allocate(int32_t rows, int32_t columns) {
    // Negative counts become 0, and earlier texts, styles and widths are dropped. Widths start at
    // 1, which is what a column keeps when no weight is applied to it.
    rows_ = std::max(rows, 0);
    columns_ = std::max(columns, 0);
    cells_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), std::string());
    styles_.assign(cells_.size(), 0);
    widths_.assign(static_cast<size_t>(columns_), 1);
}

DocTable::DocTable(const DocuTableLayout& layout, int32_t records) : layout_(&layout) {
    if (records < 0) records = 0;
    fixed_ = layout.HasFixedColumns();
    // The printed columns in the order of their positions; a hand-edited
    // position that repeats or leaves a gap still gives every printed column a
    // place of its own (ties by column id).
    std::vector<const DocuColumnLayout*> printed;
    for (const DocuColumnLayout* column : layout.Columns())
        if (column->position != 0) printed.push_back(column);
    std::stable_sort(printed.begin(), printed.end(), [](const DocuColumnLayout* a, const DocuColumnLayout* b) {
        if (a->position != b->position) return a->position < b->position;
        return a->columnId < b->columnId;
    });
    const int32_t count = int32_t(printed.size());
    if (fixed_)
        Allocate(count, records + 1);
    else
        Allocate(records + 1, count);
    // Places are renumbered from the sorted order. Columns 7, 4 and 3 at positions 2, 5 and 5 get
    // the places 1, 3 and 2, because the equal positions are ordered by id.
    for (int32_t i = 0; i < count; ++i) visible_[printed[size_t(i)]->columnId] = {i + 1, printed[size_t(i)]->bodyStyleKey};
    empty_ = visible_.empty();
    if (empty_) return;

    if (fixed_) {
        const DocuFixedWidths* fixedWidths = layout.fixedWidths;
        if (fixedWidths && fixedWidths->weights) {
            // Only weights that have a column count towards the sum, so surplus weights do not
            // narrow the table. Weight 0 belongs to the heading column; columns beyond the last
            // weight keep width 1.
            const int32_t n = std::min(fixedWidths->count, columns_);
            int64_t sum = 0;
            for (int32_t c = 0; c < n; ++c) sum += fixedWidths->weights[c];
            if (sum != 0)
                for (int32_t c = 0; c < n; ++c) widths_[size_t(c)] = ScaledWidth(fixedWidths->weights[c], int32_t(sum));
        }
        for (int32_t i = 0; i < rows_; ++i)
            SetCell(i, 0, printed[size_t(i)]->heading.GetStr(), printed[size_t(i)]->headingStyleKey);
        return;
    }
    int64_t sum = 0;
    for (int32_t c = 0; c < columns_; ++c) {
        SetCell(0, c, printed[size_t(c)]->heading.GetStr(), printed[size_t(c)]->headingStyleKey);
        sum += printed[size_t(c)]->width;
    }
    if (sum != 0)
        for (int32_t c = 0; c < columns_; ++c) widths_[size_t(c)] = ScaledWidth(printed[size_t(c)]->width, int32_t(sum));
}

const char* DocTable::SetCell(int32_t row, int32_t column, const char* text, int32_t style) {
    if (!Inside(row, column)) return nullptr;
    const size_t index = Index(row, column);
    cells_[index] = text ? text : "";
    styles_[index] = style;
    return cells_[index].c_str();
}

const char* DocTable::GetCell(int32_t row, int32_t column) const {
    if (!Inside(row, column)) return nullptr;
    return cells_[Index(row, column)].c_str();
}

int32_t DocTable::GetStyle(int32_t row, int32_t column) const {
    if (!Inside(row, column)) return 0;
    return styles_[Index(row, column)];
}

int32_t& DocTable::ColumnWidth(int32_t column) {
    static int32_t spare = 1;
    if (column < 0 || column >= columns_) return spare;
    int32_t& width = widths_[static_cast<size_t>(column)];
    // The 1 is stored, not just returned, so a column whose scaled width was cut to 0 still takes
    // part when the widths are summed and divided.
    if (width == 0) width = 1;
    return width;
}

void DocTable::SetByKey(int32_t columnId, int32_t record, const char* text) {
    if (empty_) return;
    auto it = visible_.find(columnId);
    if (it == visible_.end()) return;
    // Places count from 1 and records from 0, while row or column 0 holds the headings: place 2,
    // record 0 is cell (1, 1) in an ordinary table and also in a turned one, but record 3 is (4,
    // 1) there and (1, 4) here.
    const int32_t place = it->second.position - 1;
    if (fixed_)
        SetCell(place, record + 1, text, it->second.bodyStyle);
    else
        SetCell(record + 1, place, text, it->second.bodyStyle);
}

void DocTable::SetByKey(int32_t columnId, int32_t record, const StringI& text) {
    SetByKey(columnId, record, text.GetStr());
}

void DocTable::SortByColumn(int32_t columnId) {
    if (empty_ || fixed_) return;
    auto it = visible_.find(columnId);
    if (it == visible_.end()) return;
    // Starting at row 1 keeps the headings in place. Without records rows_ is 1, so the first row
    // lies outside the grid and SortRows returns at once.
    SortRows(it->second.position - 1, 1, rows_ - 1);
}

void DocTable::SortRows(int32_t column, int32_t first, int32_t last) {
    if (column < 0 || column >= columns_ || first < 0 || first >= rows_ || last < 0 || last >= rows_) return;
    // A bubble sort that moves whole rows: equal keys keep their order.
    int32_t end = last;
    // Each pass carries the greatest remaining text to the end, so the range shrinks by one row; a
    // pass without a swap ends the sort early. "b", "A", "c" needs one swap and a second pass that
    // finds nothing to do.
    bool swapped = true;
    while (swapped && end > first) {
        swapped = false;
        for (int32_t i = first; i < end; ++i) {
            if (CompareFoldedAscii(cells_[Index(i, column)], cells_[Index(i + 1, column)]) > 0) {
                for (int32_t c = 0; c < columns_; ++c) std::swap(cells_[Index(i, c)], cells_[Index(i + 1, c)]);
                swapped = true;
            }
        }
        --end;
    }
}
