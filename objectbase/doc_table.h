// A table of cell texts: rows by columns, one relative width per column and
// one style key per cell. Row 0 is the column heading row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DocTable {
public:
    DocTable(int32_t rows, int32_t columns);

    int32_t GetRows() const { return rows_; }
    int32_t GetColumns() const { return columns_; }
    // Outside the grid: nothing stored, none returned. A null text is stored
    // as the empty text.
    const char* SetCell(int32_t row, int32_t column, const char* text, int32_t style);
    // None outside the grid.
    const char* GetCell(int32_t row, int32_t column) const;
    int32_t GetStyle(int32_t row, int32_t column) const;
    // A width of 0 reads as 1; a column outside the grid gives a spare word
    // that belongs to no table.
    int32_t& ColumnWidth(int32_t column);

private:
    bool Inside(int32_t row, int32_t column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }

    int32_t rows_;
    int32_t columns_;
    std::vector<std::string> cells_;
    std::vector<int32_t> styles_;
    std::vector<int32_t> widths_;
};
