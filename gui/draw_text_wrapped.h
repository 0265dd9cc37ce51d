// Word-wrapped text on a device, in its current font.
#pragma once

#include <cstdint>

#include "platform/tools/geometry.h"

class OutputDevice;

// Only measures: nothing is drawn.
inline constexpr uint16_t DRAWTEXT_MEASURE = 0x400;

// Draws `length` bytes of the text (-1: up to its NUL) word-wrapped into the
// rectangle from its top-left corner: a line breaks at CR LF (or LF) and before
// a word that would pass the right edge; a word wider than the rectangle is
// broken into pieces that fit. Lines are one font line height apart; drawing
// stops at the first line that would not fit above the rectangle's bottom (a
// measurement counts every line). Drawing is clipped to `clip` when given.
// Returns the line height times the number of lines; 0 for a null or empty
// text or a rectangle narrower or lower than one pixel.
long DrawTextWrapped(OutputDevice& device, const char* text, long length, const Rectangle& rect, uint16_t flags,
                     const Rectangle* clip);
