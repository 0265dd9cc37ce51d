/*
 * Word-wraps cell text into a rectangle and builds the measuring and drawing of table rows on
 * that. TableRowHeight runs WrapCellText in measuring mode over a row's cells, and PrintTableRows
 * advances by that height plus the margin q. Both give the text the same width, so a drawn cell
 * breaks its lines where the measured one did. PrintTableRowPart draws one row through a band,
 * using the clip test of WrapCellText to choose the lines.
 */
#include "print/doc_table_drawing.h"

#include <cstring>
#include <string>

#include "objectbase/doc_table.h"
#include "platform/tools/output_device.h"

long WrapCellText(OutputDevice& device, const char* text, long length, const Rectangle& rect, uint16_t flags,
                  const Rectangle* clip) {
    if (!text || length == 0) return 0;
    if (length < 0) length = long(std::strlen(text));
    // Both edges belong to the rectangle, hence the one added: 0 to 99 is 100 wide.
    const long width = rect.Right() - rect.Left() + 1;
    const long height = rect.Bottom() - rect.Top() + 1;
    if (width < 1 || height < 1) return 0;
    const bool measure = (flags & WRAP_MEASURE) != 0;

    const FontMetric metric = device.GetFontMetric();
    long lineHeight = metric.GetHeight() + metric.GetLeading();
    if (lineHeight < 1) lineHeight = 1;
    long tab = 8 * metric.GetAverageWidth();
    if (tab < 1) tab = 1;   // a font without an average width still moves on

    const auto widthOf = [&](const std::string& s) { return s.empty() ? 0L : device.GetTextSize(String(s)).Width(); };
    long x = 0, y = 0;
    long pos = 0;
    while (pos < length) {
        if (text[pos] == '\t') {
            // With a tab of 40, x 50 moves to 80, and x 40 also moves to 80, so a TAB always
            // advances. It never wraps by itself; the word after it does.
            x += tab - (x % tab);
            ++pos;
            continue;
        }
        long end = pos;
        while (end < length && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' && text[end] != '\n') ++end;
        std::string word(text + pos, size_t(end - pos));
        long blanks = 0;
        bool hardBreak = false;
        long next = end;
        // A TAB after the word leaves next at the TAB, so the next pass of the loop handles it.
        if (end < length) {
            if (text[end] == ' ') {
                while (next < length && text[next] == ' ') ++next;
                blanks = next - end;
            } else if (text[end] == '\r') {
                hardBreak = true;
                next = end + (end + 1 < length && text[end + 1] == '\n' ? 2 : 1);
            } else if (text[end] == '\n') {
                hardBreak = true;
                next = end + 1;
            }
        }

        long wordWidth = widthOf(word);
        if (x + wordWidth > width) {
            // A word that is too wide at the start of a line is not moved down, as that would only
            // leave an empty line above it.
            if (x != 0) {
                x = 0;
                y += lineHeight;
                if (!measure && y > height) return y;
            }
            bool cut = false;
            // With 10 units a character and a width of 100, a word of 25 characters comes out as
            // 10, 10 and 5. One character is kept even if it is too wide; otherwise pos would
            // stand still.
            while (wordWidth > width && word.size() > 1) {
                word.pop_back();
                wordWidth = widthOf(word);
                cut = true;
            }
            if (cut) {
                // The rest of the word starts a new line. The blanks behind it are dropped here
                // because the pass that reaches the word's end finds them again.
                hardBreak = true;
                blanks = 0;
                next = pos + long(word.size());
            }
        }
        if (!measure && !word.empty()) {
            // The clip is tested at the line's left edge only, at its top and its last unit. A
            // line that crosses the clip's edge is left out whole, but x and y still advance.
            const Point at(rect.Left() + x, rect.Top() + y);
            if (!clip || (clip->IsInside(at) && clip->IsInside(Point(at.X(), at.Y() + lineHeight - 1))))
                device.DrawText(at, String(word));
        }
        x += wordWidth;
        if (hardBreak) {
            x = 0;
            y += lineHeight;
            if (!measure && y > height - lineHeight) return y;
        } else if (blanks > 0) {
            x += widthOf(std::string(size_t(blanks), ' '));
        }
        pos = next;
    }
    // y is the top of the last line, so one line height is added. Text that ends in a line break
    // therefore counts an empty line after it.
    return y + lineHeight;
}

// The vertical margin is not included; PrintTableRows adds q. A row with only empty cells gives 0.
long TableRowHeight(DocTable& table, OutputDevice& device, int32_t row, long p) {
    long tallest = 0;
    for (int32_t c = 0; c < table.GetColumns(); ++c) {
        const char* text = table.GetCell(row, c);
        if (!text || !*text) continue;
        const Rectangle r(p / 2, 0, long(table.ColumnWidth(c)) + 1 - p / 2, 0x7FFF);
        const long h = WrapCellText(device, text, -1, r, WRAP_MEASURE | 0x210, nullptr);
        if (h > tallest) tallest = h;
    }
    return tallest;
}

namespace {

// Cell frames are outlines: the fill brush is empty while they are drawn.
void DrawCellFrame(OutputDevice& device, const Rectangle& r) {
    const Brush old = device.ChangeFillInBrush(Brush(BRUSH_NULL));
    device.DrawRect(r);
    device.ChangeFillInBrush(old);
}

}  // namespace

long PrintTableRows(DocTable& table, OutputDevice& device, long x, long y, long p, long q, int32_t firstRow,
                    int32_t lastRow, bool frames, bool measureOnly) {
    // An empty table makes lastRow -1, so the loop does not run and y comes back unchanged.
    if (lastRow < 0 || lastRow >= table.GetRows()) lastRow = table.GetRows() - 1;
    for (int32_t r = firstRow < 0 ? 0 : firstRow; r <= lastRow; ++r) {
        const long h = q + TableRowHeight(table, device, r, p);
        long x0 = x;
        for (int32_t c = 0; c < table.GetColumns(); ++c) {
            const long w = table.ColumnWidth(c);
            // The right and bottom edges reach one unit past the start of the next cell, so
            // neighbouring frames overlap instead of leaving a gap.
            const Rectangle cell(x0, y, x0 + w + 1, y + h + 1);
            if (!measureOnly) {
                if (frames) DrawCellFrame(device, cell);
                const Rectangle inner(cell.Left() + p / 2, cell.Top() + q / 2, cell.Right() - p / 2,
                                      cell.Bottom() - q / 2);
                WrapCellText(device, table.GetCell(r, c), -1, inner, 0x210, nullptr);
            }
            x0 += w;
        }
        y += h;
    }
    return y;
}

long PrintTableRowPart(DocTable& table, OutputDevice& device, long x, long rowTop, long p, long q, int32_t row,
                       bool frames, const Rectangle* band, bool measureOnly) {
    if (!band) return 0;
    long x0 = x;
    for (int32_t c = 0; c < table.GetColumns(); ++c) {
        const long w = table.ColumnWidth(c);
        if (!measureOnly) {
            if (frames) DrawCellFrame(device, Rectangle(x0, band->Top(), x0 + w + 1, band->Bottom()));
            // The text starts at the row's real top, which may lie above the band, so its lines
            // keep their places however the row is split. With q 0, a line height of 12 and rowTop
            // 24 above the band, two lines are skipped and the third is the first one drawn.
            const Rectangle inner(x0 + p / 2, rowTop + q / 2, x0 + w + 1 - p / 2, band->Bottom() - q / 2);
            WrapCellText(device, table.GetCell(row, c), -1, inner, 0x210, band);
        }
        x0 += w;
    }
    return band->Bottom();
}
