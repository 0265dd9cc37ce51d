// Graph print jobs: a diagram laid out again for the printer (in points, with
// the printer's font) and cut into body-sized tiles, one a page, numbered
// column by column, each page with a title line, the date and crop marks.
// Between BeginPrint and EndPrint the window's diagram is in its print layout
// and the window does not repaint.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/tools/font.h"
#include "print/print_job.h"

class GraphHost;
class HierarchyLayout;
class ObjectBase;
class RelationshipGraph;

class GraphPrintJob : public PrintJob {
public:
    GraphPrintJob(GraphHost* window, PrintDevice* printer, ObjectBase* base);
    ~GraphPrintJob() override;

    bool IsRTFAllowed() const override { return false; }
    // Page 1 always; further pages while the diagram has tiles.
    bool HasPage(uint16_t page) override;
    void PrintPages() override;
    void PrintPage(uint16_t page) override { PrintGraphPage(page); }
    // Margins of "PrintBorderGraph", 10 mm on each side by default.
    void CalcPageRect() override;
    void SetClip() override;
    void SetPageMapMode() override;
    void PrintPageHeader() override;
    void CalcBodySize() override;

    virtual String GetDialogTitle() const = 0;
    // Lays the diagram out for the printer and counts the tiles.
    virtual void BeginPrint() {}
    // Lays it out for the window again and repaints the window.
    virtual void EndPrint() {}
    // Prints tile n (pages outside the page ranges are skipped when printing).
    virtual void PrintGraphPage(uint16_t page);
    // The crop marks around the body.
    void DrawPageMarks();

    // The window's repainting on and off (the window layer sets it; with it
    // on again the window is invalidated and updated).
    void SetWindowUpdateHandler(std::function<void(bool on)> handler) { windowUpdates_ = std::move(handler); }

    GraphHost* GetWindow() const { return window_; }
    ObjectBase* GetObjectBase() const { return base_; }
    int32_t GetColumns() const { return columns_; }
    int32_t GetRows() const { return rows_; }
    int32_t GetPageCount() const { return pageCount_; }
    int32_t GetMarkSize() const { return markSize_; }
    // The diagram's extent in the print layout (left, top, right, bottom).
    virtual Rectangle GetDiagramBounds() const = 0;

protected:
    virtual void PaintDiagram(OutputDevice& device) = 0;
    // Columns, rows and page count for the bounds.
    void CountPages(const Rectangle& bounds);
    void EnableWindowUpdates(bool on);

    GraphHost* window_;
    ObjectBase* base_;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
    int32_t pageCount_ = 0;
    int32_t markSize_ = 30;
    std::function<void(bool on)> windowUpdates_;
};

// The inheritance diagram: the class tree, or the class banner (boxes with
// their slots), horizontal or vertical.
class HierarchyPrintJob : public GraphPrintJob {
public:
    HierarchyPrintJob(GraphHost* window, PrintDevice* printer, ObjectBase* base, HierarchyLayout* layout,
                      bool withSlots, bool vertical);

    String GetTitle() const override;
    String GetDialogTitle() const override { return GetTitle(); }
    // The window's class font in points.
    void SetupFont() override;
    void BeginPrint() override;
    void EndPrint() override;
    Rectangle GetDiagramBounds() const override;

    HierarchyLayout* GetLayout() const { return layout_; }
    bool IsWithSlots() const { return withSlots_; }
    bool IsVertical() const { return vertical_; }

protected:
    void PaintDiagram(OutputDevice& device) override;

private:
    HierarchyLayout* layout_;
    bool withSlots_;
    bool vertical_;
};

// The relationship diagram.
class RelationshipGraphPrintJob : public GraphPrintJob {
public:
    RelationshipGraphPrintJob(GraphHost* window, PrintDevice* printer, ObjectBase* base, RelationshipGraph* graph);

    String GetTitle() const override;
    String GetDialogTitle() const override { return GetTitle(); }
    // The class font on the printer; the relation font keeps its ratio to it.
    void SetupFont() override;
    void BeginPrint() override;
    void EndPrint() override;
    Rectangle GetDiagramBounds() const override;

    const Font& GetRelationFont() const { return relationFont_; }
    double GetRelationFontRatio() const { return ratio_; }

protected:
    void PaintDiagram(OutputDevice& device) override;

private:
    void MeasureBounds();

    RelationshipGraph* graph_;
    Font relationFont_;
    double ratio_ = 1.0;
};
