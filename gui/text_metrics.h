// Text measurement for laying out dialogs: the width of a text and the line
// height of the font the dialogs use, in pixels.
#pragma once

#include "platform/tools/string.h"

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual long GetTextWidth(const String& text) const = 0;
    // One line: the font's height plus its leading.
    virtual long GetLineHeight() const = 0;
};

// The metrics of the application font, which dialogs use, unless others are set.
const TextMetrics& GetDialogTextMetrics();
// Tests install fixed metrics; nullptr goes back to the application font.
void SetDialogTextMetrics(const TextMetrics* metrics);
// True while metrics set with SetDialogTextMetrics replace the application font's.
bool AreDialogTextMetricsReplaced();

// The height the text takes word-wrapped into `width` pixels: the line height
// times the number of lines. Lines break at line feeds (a carriage return
// before one is part of the break) and before a word that would pass the
// width; a word wider than the width is broken into pieces that fit. 0 for an
// empty text or a width below one pixel.
long MeasureTextWrapped(const TextMetrics& metrics, const String& text, long width);
