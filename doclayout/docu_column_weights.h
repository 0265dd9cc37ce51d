// The relative widths of the columns of a documentation table preview: the
// weights behind the column width editor of the layout configuration dialog,
// without any window. Widths are stored as whole percentages of the total.
#pragma once

#include <cstdint>
#include <vector>

class DocuColumnWeights {
public:
    int32_t GetCount() const { return int32_t(widths_.size()); }
    float GetWeight(int32_t index) const;
    void SetWidth(int32_t index, float weight);
    // The sum of the weights after the last layout.
    float GetTotalWidth() const { return total_; }

    // n weights of 0 (the next layout makes them equal).
    void SetColumnCount(int32_t n);
    // n new columns at place, each p percent of the new total (100 each when
    // the total is 0); nothing for a negative n or an invalid place.
    void InsertColumns(int32_t place, int32_t n, int32_t percent);
    void RemoveColumn(int32_t index);
    // False when an index is invalid or both are equal.
    bool SwapColumns(int32_t a, int32_t b);

    // weight * 100 / total; 0 without columns or total.
    double GetWidthPercent(int32_t index) const;
    // One percentage point more (less) for the column, taken from (given to)
    // the others that can spare (take) it. False when nothing changed.
    bool MakeBigger(int32_t index);
    bool MakeSmaller(int32_t index);

    // Lays out on a width in pixels: all-zero weights become equal, the weights
    // become pixel widths of that width and their sum the total. Without a
    // width the weights stay and only the total is taken.
    void Layout(long pixelWidth);
    // The pixel width of each column within an inner width (truncated shares).
    std::vector<long> ColumnPixelWidths(long innerWidth) const;
    // A splitter between columns index and index + 1 dropped at x pixels from
    // the left of column index, both columns being pixelsLeft and pixelsRight wide.
    void SplitAt(int32_t index, long pixelsLeft, long pixelsRight, long x);

private:
    bool Valid(int32_t index) const { return index >= 0 && index < GetCount(); }

    std::vector<float> widths_;
    float total_ = 0;
};
