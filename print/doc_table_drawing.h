// Measuring and drawing the rows of a DocTable on a device, and the word
// wrapping every cell is laid out with. Coordinates are the device's logical
// units; p and q are the horizontal and vertical cell margins.
#pragma once

#include <cstdint>

#include "platform/tools/geometry.h"

class DocTable;
class OutputDevice;

// Only measures: nothing is drawn.
inline constexpr uint16_t WRAP_MEASURE = 0x400;

// Draws or measures `length` bytes of the text (-1: up to its NUL) word-wrapped
// into the rectangle's width and returns the height of the lines used. Words
// end before blanks, TABs and line breaks (CR LF, a lone CR or a lone LF); a TAB
// moves to the next multiple of eight average character widths; a word wider
// than the rectangle is cut into pieces that fit (at least one character each).
// Drawing stops at the first line below the rectangle and, with a clip
// rectangle, draws only lines that lie wholly inside it.
long WrapCellText(OutputDevice& device, const char* text, long length, const Rectangle& rect, uint16_t flags,
                  const Rectangle* clip);

// The height of the tallest cell text of the row.
long TableRowHeight(DocTable& table, OutputDevice& device, int32_t row, long p);
// Whole rows from y (last row -1 or beyond the table: the last row); returns
// the y below the last one.
long PrintTableRows(DocTable& table, OutputDevice& device, long x, long y, long p, long q, int32_t firstRow,
                    int32_t lastRow, bool frames, bool measureOnly);
// The part of one row that lies in the band (a row split across pages), laid
// out from the row's real top; returns the band's bottom, 0 without a band.
long PrintTableRowPart(DocTable& table, OutputDevice& device, long x, long rowTop, long p, long q, int32_t row,
                       bool frames, const Rectangle* band, bool measureOnly);
