// A table of cell texts: rows by columns, one relative width per column and
// one style key per cell (a paragraph style of the RTF writer). Row 0 of an
// ordinary table holds the column headings.
//
// A table built from a documentation table layout prints the layout's
// printed columns; a fixed-columns table is turned by a quarter: one row per
// printed field, column 0 the field headings and column r + 1 record r.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/tools/string.h"

struct DocuTableLayout;
class StringI;

// The width available to documentation tables (page body width in the page's
// units), set before the tables are built.
extern int32_t CurrentTableWidth;

class DocTable {
public:
    DocTable(int32_t rows, int32_t columns);
    // The table of `records` records of a layout; widths are the layout's
    // weights scaled to CurrentTableWidth. Empty when no column is printed.
    DocTable(const DocuTableLayout& layout, int32_t records);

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

    // ---- Tables built from a layout ------------------------------------------------
    bool IsEmpty() const { return empty_; }
    bool IsFixedColumns() const { return fixed_; }
    bool IsColumnVisible(int32_t columnId) const { return visible_.count(columnId) != 0; }
    const DocuTableLayout* GetLayout() const { return layout_; }
    // Stores the text in the cell of that column and record with the column's
    // body style; nothing for an empty table or a column that is not printed.
    void SetByKey(int32_t columnId, int32_t record, const char* text);
    void SetByKey(int32_t columnId, int32_t record, const String& text) { SetByKey(columnId, record, text.GetStr()); }
    void SetByKey(int32_t columnId, int32_t record, const StringI& text);
    void SetByKey(int32_t columnId, int32_t record, const std::string& text) {
        SetByKey(columnId, record, text.c_str());
    }
    // Sorts the records of an ordinary table by that column's texts (the
    // heading row stays); nothing for a fixed-columns table or a column that is
    // not printed.
    void SortByColumn(int32_t columnId);

    // Stable sort of the rows first..last by the texts of one column, case
    // folded for A to Z only; the style keys stay where they are. Nothing unless
    // the column and both rows lie inside the grid.
    void SortRows(int32_t column, int32_t first, int32_t last);

private:
    struct PrintedColumn {
        int32_t position;    // 1, 2, ... without gaps
        int32_t bodyStyle;
    };

    bool Inside(int32_t row, int32_t column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }
    size_t Index(int32_t row, int32_t column) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
    }
    void Allocate(int32_t rows, int32_t columns);

    int32_t rows_ = 0;
    int32_t columns_ = 0;
    std::vector<std::string> cells_;
    std::vector<int32_t> styles_;
    std::vector<int32_t> widths_;

    bool empty_ = false;
    bool fixed_ = false;
    std::map<int32_t, PrintedColumn> visible_;   // by column id
    const DocuTableLayout* layout_ = nullptr;
};
