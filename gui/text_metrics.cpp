/*
 * Computes how many pixels high a text becomes when wrapped to a width. MeasureTextWrapped cuts
 * the text at line feeds, CountLines wraps each paragraph greedily, and the metrics object passed
 * in supplies widths and line height.
 */
#include "gui/text_metrics.h"

#include <string>
#include <vector>

namespace {

const TextMetrics* g_metrics = nullptr;

long Width(const TextMetrics& m, const std::string& s) { return m.GetTextWidth(String(s.c_str())); }

// Lines of one paragraph (a text without line breaks).
long CountLines(const TextMetrics& m, const std::string& paragraph, long width) {
    // Two blanks in a row give an empty word between them, so extra blanks still count towards the
    // width. An empty paragraph gives one empty word and so takes one line.
    std::vector<std::string> words;
    size_t start = 0;
    for (;;) {
        const size_t blank = paragraph.find(' ', start);
        words.push_back(paragraph.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    long lines = 1;
    std::string line;
    bool lineEmpty = true;
    for (std::string word : words) {
        if (!lineEmpty) {
            if (Width(m, line + " " + word) <= width) {
                line += " " + word;
                continue;
            }
            ++lines;
            line.clear();
            lineEmpty = true;
        }
        // A word wider than the line is cut into pieces that fit (at least one character each).
        while (word.size() > 1 && Width(m, word) > width) {
            // With 10-pixel characters and a width of 30, an 8-character word loses 3, then 3, and
            // its last 2 stay as the current line: three lines.
            size_t fit = 1;
            while (fit + 1 < word.size() && Width(m, word.substr(0, fit + 1)) <= width) ++fit;
            word.erase(0, fit);
            ++lines;
        }
        line = word;
        lineEmpty = false;
    }
    return lines;
}

}  // namespace

void SetDialogTextMetrics(const TextMetrics* metrics) { g_metrics = metrics; }
bool AreDialogTextMetricsReplaced() { return g_metrics != nullptr; }

const TextMetrics& ApplicationFontMetrics();   // text_metrics_font.cpp

const TextMetrics& GetDialogTextMetrics() { return g_metrics ? *g_metrics : ApplicationFontMetrics(); }

long MeasureTextWrapped(const TextMetrics& metrics, const String& text, long width) {
    if (text.Len() == 0 || width < 1) return 0;
    long lines = 0;
    const std::string& s = text.Std();
    size_t start = 0;
    for (;;) {
        size_t lf = s.find('\n', start);
        std::string paragraph = s.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        std::erase(paragraph, '\r');
        lines += CountLines(metrics, paragraph, width);
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    // A blank line counts too: "a\n\nb" has three paragraphs and gives three line heights.
    return lines * metrics.GetLineHeight();
}
