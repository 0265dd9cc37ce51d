// A documentation table shown as a grid of word-wrapped cells: an outline list
// whose lines are rows of cells, each as high as its tallest cell. The list
// keeps its scrolling, selection, keys and mouse; a row shows no focus frame.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/outline_list.h"

class DocTable;
class GridList;

struct GridColumn {
    uint16_t width = 100;
};

class GridRow : public OutlineItem {
public:
    GridRow();
    ~GridRow() override;

    Size GetSize(OutlineList& list) override;
    void Paint(OutlineList& list) override;
    void ShowFocus(OutlineList& list, bool show) override;

    const std::vector<String>& GetCells() const { return cells_; }

private:
    friend class GridList;
    std::vector<String> cells_;
};

class GridList : public OutlineList {
public:
    explicit GridList(Window* parent, WinBits style = 0);
    ~GridList() override;

    // Adds columns of width 100 up to n (the grid is filled once; fewer
    // columns than it has already leave it as it is).
    void SetColumnCount(uint16_t n);
    uint16_t GetColumnCount() const { return columnCount_; }
    void SetColumnWidth(uint16_t column, uint16_t width);
    uint16_t GetColumnWidth(uint16_t column) const;
    bool InsertRow(uint16_t pos = NoPos);
    void SetCellText(uint16_t row, uint16_t column, const String& text);
    // "" for a missing row or cell.
    String GetCellText(uint16_t row, uint16_t column) const;
    // Columns sized by the table's weights over the list's width, one row per table row.
    void Fill(DocTable& table);

    // Half the height of "X" in the list's font: the rows' padding.
    long GetMargin();

private:
    uint16_t columnCount_ = 0;
    std::vector<GridColumn> columns_;
};
