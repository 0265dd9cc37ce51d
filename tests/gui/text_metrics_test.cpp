#include <gtest/gtest.h>

#include "gui/text_metrics.h"
#include "gui_test_app.h"

TEST(TextMetricsTest, WrappedHeight) {
    const FixedMetrics m(10, 13);   // 10 pixels per character
    const struct {
        const char* text;
        long width;
        long lines;
    } cases[] = {
        {"", 100, 0},
        {"abc", 0, 0},
        {"abc def", 70, 1},           // exactly fits
        {"abc def", 69, 2},
        {"abc def ghi", 70, 2},
        {"abcdefghij", 40, 3},        // a long word is cut: abcd efgh ij
        {"ab abcdefghij", 40, 4},     // ab / abcd / efgh / ij
        {"a\r\nb", 100, 2},
        {"a\n\nb", 100, 3},           // an empty line counts
        {"x", 5, 1},                  // one character always takes a line
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeasureTextWrapped(m, c.text, c.width), c.lines * 13) << c.text << " in " << c.width;
}

TEST(TextMetricsTest, ApplicationFontMeasuresSomething) {
    const TextMetrics& m = GetDialogTextMetrics();
    EXPECT_GT(m.GetLineHeight(), 0);
    EXPECT_GT(m.GetTextWidth("Message"), m.GetTextWidth("M"));
    const FixedMetrics fixed(1, 1);
    SetDialogTextMetrics(&fixed);
    EXPECT_EQ(&GetDialogTextMetrics(), &fixed);
    SetDialogTextMetrics(nullptr);
    EXPECT_NE(&GetDialogTextMetrics(), &fixed);
}
