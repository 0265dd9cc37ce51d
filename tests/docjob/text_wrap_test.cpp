// Word wrapping of table cells on a device of fixed metrics: every character
// 8 units wide, lines 16 high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tools/metafile.h"
#include "platform/tools/recording_device.h"
#include "print/doc_table_drawing.h"

namespace {

struct Drawn {
    std::string text;
    long x, y;
    friend bool operator==(const Drawn&, const Drawn&) = default;
};

std::vector<Drawn> WordsDrawn(RecordingDevice& device) {
    std::vector<Drawn> words;
    for (const MetaAction& call : device.GetCalls())
        if (call.kind == MetaActionKind::Text) words.push_back({call.text.GetStr(), call.point.X(), call.point.Y()});
    return words;
}

TEST(CellWrapTest, HeightsAndPlacesOfTheWords) {
    struct Case {
        const char* text;
        long widthInChars;
        long measured;               // height when measuring
        std::vector<Drawn> drawn;    // words when drawing
    };
    const Case cases[] = {
        {"ab cd", 3, 32, {{"ab", 0, 0}, {"cd", 0, 16}}},
        {"ab\r\n", 10, 32, {{"ab", 0, 0}}},
        {"a\tb", 20, 16, {{"a", 0, 0}, {"b", 64, 0}}},
        {"ab   cd", 20, 16, {{"ab", 0, 0}, {"cd", 40, 0}}},
        {"abcdefgh", 3, 48, {{"abc", 0, 0}, {"def", 0, 16}, {"gh", 0, 32}}},
        // A CR without LF breaks the line like CR LF.
        {"ab\rcd", 20, 32, {{"ab", 0, 0}, {"cd", 0, 16}}},
        // A TAB that passes the right border wraps the word after it.
        {"abcdefgh\tx", 9, 32, {{"abcdefgh", 0, 0}, {"x", 0, 16}}},
    };
    for (const Case& c : cases) {
        RecordingDevice device(Size(640, 480), 96, 8, 16);
        const Rectangle rect(0, 0, c.widthInChars * 8 - 1, 479);
        EXPECT_EQ(WrapCellText(device, c.text, -1, rect, 0x610, nullptr), c.measured) << c.text;
        EXPECT_TRUE(device.GetCalls().empty());
        WrapCellText(device, c.text, -1, rect, 0x210, nullptr);
        EXPECT_EQ(WordsDrawn(device), c.drawn) << c.text;
    }
}

TEST(CellWrapTest, AFontWithoutAverageWidthStillGetsThroughTabs) {
    RecordingDevice device(Size(640, 480), 96, 0, 16);
    EXPECT_EQ(WrapCellText(device, "a\t\tb\tc", -1, Rectangle(0, 0, 99, 99), 0x610, nullptr), 16);
}

TEST(CellWrapTest, DrawingStopsAtTheBottomAndAClipShowsOnlyWholeLines) {
    RecordingDevice device(Size(640, 480), 96, 8, 16);
    // The third line would start below the rectangle.
    EXPECT_EQ(WrapCellText(device, "aa bb cc", -1, Rectangle(0, 0, 23, 19), 0x210, nullptr), 32);
    EXPECT_EQ(WordsDrawn(device), (std::vector<Drawn>{{"aa", 0, 0}, {"bb", 0, 16}}));
    device.ClearCalls();
    const Rectangle clip(0, 10, 100, 40);
    WrapCellText(device, "aa bb cc", -1, Rectangle(0, 0, 23, 479), 0x210, &clip);
    EXPECT_EQ(WordsDrawn(device), (std::vector<Drawn>{{"bb", 0, 16}}));
}

}  // namespace
