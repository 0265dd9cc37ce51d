// A table of rows and columns of cell texts with a width weight per column,
// as the documentation tables give it to the list grid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DocTable {
public:
    DocTable(int32_t rows, int32_t columns);

    int32_t GetRowCount() const { return rows_; }
    int32_t GetColumnCount() const { return columns_; }
    // The cell's text, null when row or column is out of range.
    const char* GetCell(int32_t row, int32_t column) const;
    void SetCell(int32_t row, int32_t column, const char* text);
    // The column's width weight; a weight of 0 reads as 1, and a column out of
    // range gives a shared dummy weight.
    int32_t& ColumnWidth(int32_t column);

private:
    int32_t rows_, columns_;
    std::vector<std::string> cells_;
    std::vector<int32_t> weights_;
    int32_t dummy_ = 1;
};
