// The print job of documents made of blocks, each a heading and a table of
// text cells: lazy pagination (a page's start is recorded when the page before
// it is laid out; rows taller than the space left are split line by line; a
// continuation page repeats the block's heading and column heading row), the
// page header and footer, and the plain-text form of the document.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "print/print_job.h"

class DocTable;
class ObjectBase;

// The width available to a table: page rectangle right - left - 1, set before
// the tables are built.
extern int32_t CurrentTableWidth;

struct TableBlock {
    TableBlock() = default;
    ~TableBlock();
    TableBlock(const TableBlock&) = delete;
    TableBlock& operator=(const TableBlock&) = delete;

    std::unique_ptr<DocTable> table;   // none: a heading alone
    String heading;
    uint32_t headingStyle = 0;         // RTF paragraph style of the heading
    bool repeatHeading = true;
    int16_t indent = 0;
    bool framed = true;
    int16_t blankLinesAfter = 0;
    bool startsNewPage = false;
};

struct PageStart {
    uint32_t block = 0;
    int16_t row = 0;
    int16_t linesDone = 0;
    friend bool operator==(const PageStart&, const PageStart&) = default;
};

class TablePrintJob : public PrintJob {
public:
    // The object base whose documentation font the job prints with (or none).
    TablePrintJob(Window* parent, PrintDevice* printer, ObjectBase* base = nullptr);
    ~TablePrintJob() override;

    bool IsRTFAllowed() const override { return true; }
    bool HasPage(uint16_t page) override;
    void PrintPages() override;
    void PrintPage(uint16_t page) override;
    void PrintPageHeader() override;
    // Page rectangle width by its height less four lines.
    void CalcBodySize() override;
    // The object base's documentation print font when it keeps one.
    void SetupFont() override;
    // Fills the blocks; polls the build abort flag.
    virtual void BuildTables() = 0;

    // The job owns the block from here on.
    void AppendBlock(TableBlock* block, int16_t blankLinesAfter);
    void AddTextBlock(const String& text, int32_t cellStyle, int16_t blankLinesAfter, bool startsNewPage);
    void AddTitledTextBlock(const String& text, const String& heading, int32_t cellStyle, uint32_t headingStyle,
                            int16_t blankLinesAfter, bool startsNewPage);
    // Builds the tables once (under the busy indicator, which may abort it).
    bool EnsureTablesBuilt();
    // Lays out, prints or previews one page, or writes the whole document to
    // the RTF writer or the text file.
    void RenderPage(uint16_t page, RtfWriter* rtf, FILE* file, bool measureOnly);
    void RenderPage(uint16_t page, FILE* file, bool measureOnly) { RenderPage(page, nullptr, file, measureOnly); }
    bool WriteTextBody(FILE* file) override;
    bool WriteRtfBody(RtfWriter& writer) override;
    // The job title as the page header and a fresh date line as the footer.
    void WriteRtfHeader(RtfWriter& writer);

    int32_t GetBlockCount() const { return int32_t(blocks_.size()); }
    TableBlock* GetBlock(int32_t index) const;
    bool AreTablesBuilt() const { return tablesBuilt_; }
    bool IsLayoutComplete() const { return layoutComplete_; }
    int32_t GetPagesKnown() const { return pagesKnown_; }
    const PageStart* GetPageStart(uint16_t page) const;
    ObjectBase* GetObjectBase() const { return base_; }
    // The builders poll it: non-zero means stop.
    const uint8_t* GetBuildAbortFlag() const { return buildAbort_; }

private:
    void RenderBlocks(uint16_t page, const PageStart& start, bool realPrint, bool measureOnly);
    bool WriteBlocks(RtfWriter* rtf, FILE* file);

    ObjectBase* base_;
    bool tablesBuilt_ = false;
    uint8_t* buildAbort_ = nullptr;
    std::vector<std::unique_ptr<TableBlock>> blocks_;
    std::map<uint16_t, PageStart> pageStarts_;
    int32_t pagesKnown_ = 1;
    bool layoutComplete_ = false;
};
