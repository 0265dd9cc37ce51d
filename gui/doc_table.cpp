/*
 * Stores the cell texts row after row in one flat vector and checks row and column before each
 * access.
 */
#include "gui/doc_table.h"

DocTable::DocTable(int32_t rows, int32_t columns)
    : rows_(rows < 0 ? 0 : rows), columns_(columns < 0 ? 0 : columns),
      cells_(size_t(rows_) * size_t(columns_)), weights_(size_t(columns_), 1) {}

const char* DocTable::GetCell(int32_t row, int32_t column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return nullptr;
    // With 3 columns, row 2 and column 1 give element 2 * 3 + 1 = 7.
    return cells_[size_t(row) * size_t(columns_) + size_t(column)].c_str();
}

void DocTable::SetCell(int32_t row, int32_t column, const char* text) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
    cells_[size_t(row) * size_t(columns_) + size_t(column)] = text ? text : "";
}

int32_t& DocTable::ColumnWidth(int32_t column) {
    if (column < 0 || column >= columns_) {
        // The dummy is reset at each use, so a value written through an earlier out-of-range call
        // is not read back.
        dummy_ = 1;
        return dummy_;
    }
    int32_t& weight = weights_[size_t(column)];
    if (weight == 0) weight = 1;
    return weight;
}
