/*
 * Splits a text at its line feeds, wraps each paragraph by measured width, then either counts the
 * resulting lines or draws them downwards until the rectangle is full. Measuring and drawing share
 * the same line list.
 */
#include "gui/draw_text_wrapped.h"

#include <cstring>
#include <string>
#include <vector>

#include "gui/control_metrics.h"
#include "platform/tools/output_device.h"

namespace {

// The lines of one paragraph (a text without line breaks) in `width`.
void BreakParagraph(const OutputDevice& device, const std::string& paragraph, long width,
                    std::vector<std::string>& lines) {
    auto fits = [&](const std::string& s) { return GetControlTextSize(device, String(s.c_str())).Width() <= width; };
    std::vector<std::string> words;
    for (size_t start = 0;;) {
        // Two blanks in a row give an empty word between them, so joining restores the spacing: "a
        // b" becomes "a", "", "b" and then "a  b" again. An empty paragraph gives one empty word
        // and so one empty line.
        const size_t blank = paragraph.find(' ', start);
        words.push_back(paragraph.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    std::string line;
    // Kept apart from line.empty(), because a line that starts with a blank holds an empty first
    // word and still has to get its separator.
    bool lineEmpty = true;
    for (std::string word : words) {
        if (!lineEmpty) {
            if (fits(line + " " + word)) {
                line += " " + word;
                continue;
            }
            lines.push_back(line);
            line.clear();
            lineEmpty = true;
        }
        // A word wider than the line is cut into pieces that fit (at least one character each).
        while (word.size() > 1 && !fits(word)) {
            size_t fit = 1;
            while (fit + 1 < word.size() && fits(word.substr(0, fit + 1))) ++fit;
            lines.push_back(word.substr(0, fit));
            word.erase(0, fit);
        }
        // What is left of a cut word opens the line, and the following words may still join it.
        line = word;
        lineEmpty = false;
    }
    lines.push_back(line);
}

}  // namespace

long DrawTextWrapped(OutputDevice& device, const char* text, long length, const Rectangle& rect, uint16_t flags,
                     const Rectangle* clip) {
    if (!text || rect.IsEmpty() || rect.GetWidth() < 1 || rect.GetHeight() < 1) return 0;
    const std::string all(text, length < 0 ? std::strlen(text) : size_t(length));
    if (all.empty()) return 0;
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        const size_t lf = all.find('\n', start);
        std::string paragraph = all.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        std::erase(paragraph, '\r');
        BreakParagraph(device, paragraph, rect.GetWidth(), lines);
        if (lf == std::string::npos) break;
        // A text that ends in LF gets one more, empty line: "a\n" counts as two.
        start = lf + 1;
    }
    const long lineHeight = GetControlFontMetric(device).GetLineHeight();
    if (flags & DRAWTEXT_MEASURE) return long(lines.size()) * lineHeight;

    const Region oldClip = device.GetClipRegion();
    if (clip) device.ChangeClipRegion(Region(*clip));
    long drawn = 0;
    for (const std::string& line : lines) {
        const long y = rect.Top() + drawn * lineHeight;
        if (y + lineHeight - 1 > rect.Bottom()) break;
        device.DrawText(Point(rect.Left(), y), String(line.c_str()));
        ++drawn;
    }
    if (clip) device.ChangeClipRegion(oldClip);
    return drawn * lineHeight;
}
