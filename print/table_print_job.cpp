/*
 * Splits a document of heading-and-table blocks into pages, draws them on the printer or the
 * preview device, and writes the same blocks as RTF or plain text. The blocks are built once, on
 * first need, and depend on the page rectangle, which must be computed before. Pagination is lazy:
 * laying out one page records where the next begins, so HasPage measures forward from the last
 * known page until it reaches the one asked for. Drawing and measuring share one routine, which
 * keeps their page breaks equal. RTF and text output skip pagination and walk the blocks directly.
 */
#include "print/table_print_job.h"

#include <string>

#include "docgen/rtf_writer.h"
#include "model/object_base.h"
#include "objectbase/doc_table.h"
#include "platform/tools/output_device.h"
#include "platform/tools/print_device.h"
#include "print/doc_table_drawing.h"
#include "services/busy_indicator.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// Cell texts keep CR LF between their lines; a text file gets the stream's
// own line end for them.
std::string PlainLines(const char* text) {
    std::string out;
    // Null counts as an empty text. Of a CR LF pair the CR is dropped and the LF kept, while a
    // lone CR becomes LF: "a\r\nb\rc" gives three lines. Looking at p[1] is in bounds because it
    // is at worst the terminator.
    for (const char* p = text ? text : ""; *p; ++p) {
        if (p[0] == '\r' && p[1] == '\n') continue;
        out += *p == '\r' ? '\n' : *p;
    }
    return out;
}

bool WriteText(FILE* file, const std::string& text) {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

// A block in RTF: its heading as a paragraph in the heading style; a lone
// unframed cell as a paragraph in the cell's style, any other table as a
// table; an empty paragraph in style 1 per blank line after.
void WriteRtfBlock(RtfWriter& rtf, const TableBlock& block) {
    if (!block.heading.IsEmpty()) rtf.WriteParagraph(block.heading, int32_t(block.headingStyle));
    if (DocTable* table = block.table.get()) {
        if (table->GetRows() == 1 && table->GetColumns() == 1 && !block.framed)
            rtf.WriteParagraph(table->GetCell(0, 0), table->GetStyle(0, 0));
        else
            rtf.WriteTable(*table, block.framed);
    }
    for (int16_t i = 0; i < block.blankLinesAfter; ++i) rtf.WriteParagraph("", 1);
}

}  // namespace

// Defined here, where DocTable is a complete type: the header only declares it, and the unique_ptr
// has to delete it.
TableBlock::~TableBlock() = default;

TablePrintJob::TablePrintJob(Window* parent, PrintDevice* printer, ObjectBase* base)
    : PrintJob(parent, printer), base_(base) {
    pageStarts_[1] = PageStart{};
}

TablePrintJob::~TablePrintJob() = default;

TableBlock* TablePrintJob::GetBlock(int32_t index) const {
    return index >= 0 && index < GetBlockCount() ? blocks_[size_t(index)].get() : nullptr;
}

// Null for a page whose start is not recorded, be it not laid out yet or past the end.
const PageStart* TablePrintJob::GetPageStart(uint16_t page) const {
    auto it = pageStarts_.find(page);
    return it == pageStarts_.end() ? nullptr : &it->second;
}

// Takes ownership of the block and overwrites its blankLinesAfter; a null block is ignored.
void TablePrintJob::AppendBlock(TableBlock* block, int16_t blankLinesAfter) {
    if (!block) return;
    block->blankLinesAfter = blankLinesAfter;
    blocks_.emplace_back(block);
}

void TablePrintJob::AddTextBlock(const String& text, int32_t cellStyle, int16_t blankLinesAfter,
                                 bool startsNewPage) {
    AddTitledTextBlock(text, String(), cellStyle, 0, blankLinesAfter, startsNewPage);
}

void TablePrintJob::AddTitledTextBlock(const String& text, const String& heading, int32_t cellStyle,
                                       uint32_t headingStyle, int16_t blankLinesAfter, bool startsNewPage) {
    auto* block = new TableBlock;
    block->table = std::make_unique<DocTable>(1, 1);
    // The width is read at this moment, so text blocks belong inside BuildTables, after
    // EnsureTablesBuilt has set it.
    block->table->ColumnWidth(0) = CurrentTableWidth;
    block->table->SetCell(0, 0, text.GetStr(), cellStyle);
    block->heading = heading;
    block->headingStyle = headingStyle;
    // Unframed and with a single cell, the block becomes a paragraph instead of a table in RTF.
    // Repeating is off because a continuation page would print row 0 again as column headings, and
    // here row 0 is the text itself.
    block->framed = false;
    block->repeatHeading = false;
    block->startsNewPage = startsNewPage;
    AppendBlock(block, blankLinesAfter);
}

bool TablePrintJob::EnsureTablesBuilt() {
    if (tablesBuilt_) return true;
    uint8_t aborted = 0;
    // The flag lives on this stack frame, so the pointer is valid just while BuildTables runs and
    // is reset right after.
    buildAbort_ = &aborted;
    BusyPhase phase(ZubMainWindow(), LoadResString(1531), true, &aborted);
    // With the page rectangle from 57 to 538 the tables get 480 points. A later change of the
    // rectangle does not resize tables already built.
    CurrentTableWidth = int32_t(pageRect_.Right() - pageRect_.Left() - 1);
    BuildTables();
    buildAbort_ = nullptr;
    phase.End();
    if (aborted) {
        // Nothing of a cancelled build is kept: a later build starts afresh.
        blocks_.clear();
        return false;
    }
    // Set only after a complete build; after a cancelled one the next call builds again.
    tablesBuilt_ = true;
    return true;
}

void TablePrintJob::SetupFont() {
    if (!printer_) return;
    // Points must be the printer's unit before PointsToLogic converts the font size below. Without
    // an object base, or with a stored size of 0, the printer keeps its font.
    printer_->ChangeMapMode(MapMode(MAP_POINT));
    if (!base_) return;
    const uint16_t points = base_->GetPrintFontPoints(ObjectBaseRoot::PrintFontTable);
    if (points == 0) return;
    Font font = base_->GetPrintFont(ObjectBaseRoot::PrintFontTable);
    font.ChangeSize(Size(0, PointsToLogic(Size(0, points), *printer_).Height()));
    printer_->ChangeFont(font);
}

void TablePrintJob::CalcBodySize() {
    // A page rectangle 700 high with a line height of 12 leaves a body of 652. Both inputs must be
    // current, so this runs after the page rectangle and the font metric are computed.
    bodySize_ = Size(pageRect_.GetWidth(), pageRect_.GetHeight() - 4L * lineHeight_);
}

void TablePrintJob::PrintPageHeader() {
    OutputDevice& device = GetDevice();
    // Header and footer are placed in paper coordinates, hence SetClip first; SetPageMapMode at
    // the end moves the origin to the body, where RenderBlocks counts y from 0.
    SetClip();
    device.DrawText(pageRect_.TopLeft(), title_);
    const long footer = pageRect_.Bottom() - lineHeight_;
    // The user's first page number shifts the count: first number 5 on page 3 prints 7.
    const String number =
        FormatPrintText(LoadResString(1033), String(long(firstPageNumber_) + long(currentPage_) - 1));
    device.DrawText(Point(pageRect_.Right() - device.GetTextSize(number).Width(), footer), number);
    device.DrawText(Point(pageRect_.Left(), footer), dateLine_);
    SetPageMapMode();
}

bool TablePrintJob::HasPage(uint16_t page) {
    if (!EnsureTablesBuilt() || page < 1) return false;
    if (page > pagesKnown_) {
        if (layoutComplete_) return false;
        // Measures each page from the last known one up to the page before the one asked for. With
        // one page known, asking for page 3 measures pages 1 and 2; if either records no following
        // start, the document ends there.
        for (uint16_t p = uint16_t(pagesKnown_); p < page; ++p) {
            const PageStart* start = GetPageStart(p);
            if (!start || start->block >= blocks_.size()) return false;
            RenderPage(p, nullptr, true);
            const PageStart* nextStart = GetPageStart(uint16_t(p + 1));
            if (!nextStart || nextStart->block >= blocks_.size()) return false;
        }
        return true;
    }
    const PageStart* start = GetPageStart(page);
    // Page 1 has a start even in an empty document, so the block index is checked too.
    return start && start->block < blocks_.size();
}

void TablePrintJob::PrintPages() {
    if (!EnsureTablesBuilt()) return;
    // The test for 0 ends the loop when the 16-bit page number wraps after 65535.
    for (uint16_t page = 1; page != 0 && HasPage(page); ++page) {
        if (printer_ && !printer_->IsJobActive()) break;   // cancelled
        PrintPage(page);
    }
}

void TablePrintJob::PrintPage(uint16_t page) {
    if (HasPage(page)) RenderPage(page, nullptr, false);
}

bool TablePrintJob::WriteTextBody(FILE* file) {
    if (!EnsureTablesBuilt()) return false;
    BusyPhase phase(ZubMainWindow(), LoadResString(1654));
    bool written = true;
    // Page 1 is known from the start, so this merely asks whether there are blocks. An empty
    // document writes nothing and still succeeds; a cancelled build returns false above.
    if (HasPage(1)) written = WriteBlocks(nullptr, file);
    phase.End();
    return written;
}

bool TablePrintJob::WriteRtfBody(RtfWriter& writer) {
    if (!EnsureTablesBuilt()) return false;
    BusyPhase phase(ZubMainWindow(), LoadResString(1655));
    if (HasPage(1)) RenderPage(1, &writer, nullptr, false);
    phase.End();
    return true;
}

void TablePrintJob::WriteRtfHeader(RtfWriter& writer) {
    // The title may carry model texts (an object base's name): escaped, as the
    // header is written unchanged.
    writer.WriteHeader(EscapeRtfText(title_.GetStr()).c_str());
    writer.WriteFooter(EscapeRtfText(MakeDateLine().GetStr()).c_str());
}

void TablePrintJob::RenderPage(uint16_t page, RtfWriter* rtf, FILE* file, bool measureOnly) {
    if (measureOnly && (file || rtf)) return;
    // On the printer a page outside the user's ranges is still laid out, since the next page's
    // start comes from it: for "3-4" pages 1 and 2 are measured without being output. A preview
    // shows pages regardless of the ranges.
    if (!file && !rtf && !previewDevice_ && !IsPageSelected(page)) measureOnly = true;
    currentPage_ = page;
    const PageStart* start = GetPageStart(page);
    if (!start || start->block >= blocks_.size() || !blocks_[start->block]) return;
    if (rtf && page == 1) WriteRtfHeader(*rtf);
    if (file || rtf) {
        WriteBlocks(rtf, file);
        return;
    }
    const PageStart from = *start;
    const bool realPrint = !previewDevice_ && !measureOnly;
    OutputDevice& device = GetDevice();
    device.Push();
    if (realPrint && printer_) printer_->StartPage();
    if (!measureOnly) PrintPageHeader();
    RenderBlocks(page, from, realPrint, measureOnly);
    // Reached after a cancel inside RenderBlocks as well, which keeps StartPage and EndPage, Push
    // and Pop paired.
    if (realPrint && printer_) printer_->EndPage();
    device.Pop();
}

void TablePrintJob::RenderBlocks(uint16_t page, const PageStart& from, bool realPrint, bool measureOnly) {
    OutputDevice& device = GetDevice();
    // At least 1, because the line height is a divisor below.
    const long lh = lineHeight_ < 1 ? 1 : lineHeight_;
    const long m = lh / 2;
    const long bodyHeight = bodySize_.Height();
    const long half = halfPageHeight_;
    const auto cancelled = [&] { return realPrint && printer_ && !printer_->IsJobActive(); };
    const auto fontTooBig = [&](long y) {
        if (!measureOnly) device.DrawText(Point(0, y), String("Font too big"));
        // Ends the pagination, so HasPage stops asking for further pages.
        layoutComplete_ = true;
    };

    uint32_t index = from.block;
    int16_t row = from.row;
    int16_t linesDone = from.linesDone;
    long y = 0;
    bool done = false;
    bool firstBlock = true;
    while (index < blocks_.size() && !done) {
        if (cancelled()) return;
        TableBlock& block = *blocks_[index];
        DocTable* table = block.table.get();
        const bool hasHeading = !block.heading.IsEmpty();
        // Heading, first row and margin are taken together, so that a heading is not left alone at
        // the foot of a page. A block that does not fit moves on only from below the half-page
        // mark; higher up it starts here and its rows are split.
        const long needed = m + (table ? TableRowHeight(*table, device, 0, m) : 0) + (hasHeading ? lh : 0);
        if (y + needed >= bodyHeight && y > half) {
            done = true;   // the page is full: the next one starts with this block
            break;
        }

        // Applies when the page opens in the middle of a block: the heading is repeated with text
        // 1050 appended, then row 0 as the column headings.
        if (firstBlock && (row > 0 || linesDone > 0) && block.repeatHeading) {
            if (hasHeading) {
                if (!measureOnly) device.DrawText(Point(block.indent, y), block.heading + LoadResString(1050));
                y += lh;
            }
            if (table) y = PrintTableRows(*table, device, block.indent, y, m, m, 0, 0, block.framed, measureOnly);
        }
        if (!table) {
            // A block that is only a heading.
            if (hasHeading && !measureOnly) device.DrawText(Point(block.indent, y), block.heading);
            if (hasHeading) y += lh;
        }

        int rowsPrinted = 0;
        bool pageDone = false;
        while (table && row < table->GetRows()) {
            if (cancelled()) return;
            const long extra = row == 0 && hasHeading ? lh : 0;
            const long rowHeight = m + TableRowHeight(*table, device, row, m);
            if (y + extra + rowHeight >= bodyHeight && y > half) {
                // With no row printed yet, y can only have passed the half through the repeated
                // heading and column headings; they would take the same space on the next page
                // too.
                if (rowsPrinted == 0) fontTooBig(y);
                pageDone = true;
                break;
            }
            const long available = bodyHeight - y - extra;
            const long rowLines = (rowHeight - m) / lh;
            // Whole lines that fit, less those printed on earlier pages. With line height 12,
            // margin 6, body 600 and y 280, a 40-line row gets (320 - 6) / 12 = 26 lines in a band
            // 318 high; the next page starts with linesDone 26 and prints the other 14.
            long fitting = (available - m) / lh;
            if (fitting > rowLines - linesDone) fitting = rowLines - linesDone;
            if (fitting < 0) fitting = 0;
            long partHeight = lh * fitting + m;
            if (partHeight > rowHeight) partHeight = rowHeight;
            const long linesNow = (partHeight - m) / lh;
            if (row == 0 && hasHeading) {
                if (!measureOnly) device.DrawText(Point(block.indent, y), block.heading);
                y += lh;
            }
            const Rectangle band(0, y, paperSize_.Width(), y + partHeight - 1);
            // The row is placed higher by the lines already printed, 26 * 12 = 312 in that
            // example, so they fall above the band and the remaining lines start at its top.
            PrintTableRowPart(*table, device, block.indent, y - long(linesDone) * lh, m, m, row, block.framed, &band,
                              measureOnly);
            // The next row starts on the band's last unit, so neighbouring rows share that edge.
            y = band.Bottom();
            ++rowsPrinted;
            linesDone = int16_t(linesDone + linesNow);
            if (rowLines - linesDone > 0) {
                pageDone = true;   // the next page continues this row
                break;
            }
            ++row;
            linesDone = 0;
        }
        if (pageDone) {
            done = true;
            break;
        }
        ++index;
        row = 0;
        linesDone = 0;
        firstBlock = false;
        // After the last block no page start is recorded, which is how HasPage learns that the
        // document has ended.
        if (index == blocks_.size()) {
            layoutComplete_ = true;
            done = true;
            break;
        }
        y += long(block.blankLinesAfter) * lh;
        if (blocks_[index]->startsNewPage) done = true;
    }
    if (!done || index >= blocks_.size()) return;
    const PageStart next{index, row, linesDone};
    // Without this check a page that makes no progress would hand its own start to the next page,
    // and the same layout would repeat page after page.
    if (next == from) {
        // Not even one line fits on an empty page: the layout ends here.
        fontTooBig(y);
        return;
    }
    if (layoutComplete_) return;
    // A page drawn again leaves the recorded starts alone; the limit keeps the 16-bit key from
    // wrapping to 0.
    if (page + 1 > pagesKnown_ && page < 0xFFFF) {
        pageStarts_[uint16_t(page + 1)] = next;
        pagesKnown_ = page + 1;
    }
}

bool TablePrintJob::WriteBlocks(RtfWriter* rtf, FILE* file) {
    BusyIndicator& busy = GetBusyIndicator();
    const size_t count = blocks_.size();
    bool written = true;
    for (size_t index = 0; index < count; ++index) {
        busy.Reschedule();
        // Share of blocks already finished: four blocks show 0, 25, 50 and 75.
        busy.SetStatusText("%d %%", int(double(index) / double(count) * 100.0));
        const TableBlock* block = blocks_[index].get();
        if (!block) continue;
        if (rtf) {
            WriteRtfBlock(*rtf, *block);
            continue;
        }
        // A failed write makes the result false for good, though the loop still goes through the
        // remaining blocks.
        if (!block->heading.IsEmpty()) written &= WriteText(file, PlainLines(block->heading.GetStr()) + "\n");
        if (const DocTable* table = block->table.get()) {
            for (int32_t r = 0; r < table->GetRows(); ++r) {
                // One line per table row with tabs between the cells; a cell of several lines
                // breaks that line in the file.
                std::string line;
                for (int32_t c = 0; c < table->GetColumns(); ++c) {
                    if (c > 0) line += '\t';
                    line += PlainLines(table->GetCell(r, c));
                }
                written &= WriteText(file, line + "\n");
            }
        }
        for (int16_t i = 0; i < block->blankLinesAfter; ++i) written &= WriteText(file, "\n");
    }
    layoutComplete_ = true;
    return written;
}
