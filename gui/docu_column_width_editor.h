// The live preview of a documentation table's column widths: one preview column
// per printed column with its heading in the first row, and a splitter on each
// border between two columns that the user drags to change the widths.
//
// In a dialog resource it is a plain control: a QWidget named "Control_<id>"
// with the dynamic property zubKind = "DocuColumnWidthEditor".
#pragma once

#include <memory>
#include <vector>

#include "doclayout/docu_column_weights.h"
#include "platform/gui/window.h"
#include "platform/tools/link.h"

class Splitter;

// Cell margins and row height shared by the preview columns (pixels).
struct DocuPreviewMetrics {
    long marginX = 2;
    long marginY = 1;
    long lineHeight = 0;
    long rowHeight = 0;
};

class DocuPreviewColumn : public Control {
public:
    DocuPreviewColumn(Window* parent, const DocuPreviewMetrics& metrics);
    ~DocuPreviewColumn() override;

    void SetRowText(int32_t row, const String& text);
    String GetRowText(int32_t row) const;
    void SetFirst(bool first) { first_ = first; }
    void SetLast(bool last) { last_ = last; }

    void Paint(const Rectangle& rect) override;
    void Resize() override;

private:
    const DocuPreviewMetrics& metrics_;
    bool first_ = false;
    bool last_ = false;
    std::vector<String> rows_;
};

class DocuColumnWidthEditor : public Control {
public:
    DocuColumnWidthEditor(Window* parent, const ResId& resId);
    ~DocuColumnWidthEditor() override;

    void SetColumnCount(int32_t n);
    void InsertColumns(int32_t place, int32_t n, int32_t percent);
    void RemoveColumn(int32_t index);
    void SwapColumns(int32_t a, int32_t b);
    void SetWidth(int32_t index, float weight);
    double GetWidthPercent(int32_t index) const { return weights_.GetWidthPercent(index); }
    void MakeBigger(int32_t index);
    void MakeSmaller(int32_t index);
    int32_t GetColumnCount() const { return weights_.GetCount(); }
    DocuPreviewColumn* GetColumn(int32_t index) const;
    Splitter* GetSplitter(int32_t index) const;
    // Switching it on lays out. Returns the previous mode.
    bool SetUpdateMode(bool on);
    Link SetWidthsChangedHdl(const Link& link);
    float GetTotalWidth() const { return weights_.GetTotalWidth(); }
    Font ChangeFont(const Font& font);
    void ChangeOutputSizePixel(const Size& size);
    const DocuPreviewMetrics& GetMetrics() const { return metrics_; }

    // A splitter dropped at a new position (the handler of every splitter).
    long SplitHdl(Splitter* splitter);

    void Resize() override;

private:
    void RebuildColumns();
    void Relayout();
    void ComputeMetrics();

    DocuColumnWeights weights_;
    std::vector<std::unique_ptr<DocuPreviewColumn>> columns_;
    std::vector<std::unique_ptr<Splitter>> splitters_;
    DocuPreviewMetrics metrics_;
    bool busy_ = false;
    bool updateMode_ = true;
    Link widthsChanged_;
};
