/*
 * Keeps the cell texts and styles of a fixed grid in flat arrays, row after row, and answers a
 * position outside it with null, 0 or a spare width.
 */
#include "objectbase/doc_table.h"

#include <algorithm>

// Negative sizes become 0; cells_ is sized from rows_ and columns_, so those must be declared
// first.
DocTable::DocTable(int32_t rows, int32_t columns)
    : rows_(std::max(rows, 0)),
      columns_(std::max(columns, 0)),
      cells_(static_cast<size_t>(rows_) * static_cast<size_t>(columns_)),
      styles_(cells_.size(), 0),
      widths_(static_cast<size_t>(columns_), 1) {}

const char* DocTable::SetCell(int32_t row, int32_t column, const char* text, int32_t style) {
    if (!Inside(row, column)) return nullptr;
    // With 4 columns, row 2, column 1 gives 2 * 4 + 1 = 9.
    const size_t index = static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
    cells_[index] = text ? text : "";
    styles_[index] = style;
    return cells_[index].c_str();
}

const char* DocTable::GetCell(int32_t row, int32_t column) const {
    if (!Inside(row, column)) return nullptr;
    return cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)].c_str();
}

int32_t DocTable::GetStyle(int32_t row, int32_t column) const {
    if (!Inside(row, column)) return 0;
    return styles_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)];
}

int32_t& DocTable::ColumnWidth(int32_t column) {
    static int32_t spare = 1;
    if (column < 0 || column >= columns_) return spare;
    int32_t& width = widths_[static_cast<size_t>(column)];
    // A 0 written through the reference reads as 1 next time.
    if (width == 0) width = 1;
    return width;
}
