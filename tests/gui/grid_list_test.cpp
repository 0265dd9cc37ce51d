/*
 * Checks how a grid list shares its width among columns, sizes rows to their wrapped text and
 * paints a clicked row, and how a separate function wraps text. The grid tests place a list in a
 * host window, fill it from a table or cell by cell, and then read its geometry or the drawing
 * actions recorded from a repaint. Fixed text metrics make the pixel values exact, so a change to
 * them changes the expected row heights and line breaks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_test_support.h"
#include "gui/draw_text_wrapped.h"
#include "gui/grid_list.h"
#include "gui_test_app.h"
#include "objectbase/doc_table.h"
#include "platform/tools/metafile.h"

namespace {

// Fixed metrics: characters 8 wide, lines 13 high, so "X" is 13 high and the
// margin m is 6.
class GridListTest : public testing::Test {
protected:
    void SetUp() override {
        App().Reset();
        grid_ = std::make_unique<GridList>(&host_);
    }
    void TearDown() override {
        grid_.reset();
        Pump();
    }
    // A view of `width` pixels beside the scroll bars.
    void Size(long width, long height = 200) {
        // The scroll bar width is added on both axes, so `width` and `height` are what remains for
        // the cells. The method hides the type of the same name in this class, which is why the
        // type needs its leading colons.
        Place(*grid_, Point(0, 0), ::Size(width + GetScrollBarWidth(), height + GetScrollBarWidth()));
    }

    ScopedControlMetrics metrics_;
    HostWindow host_{::Size(500, 400)};
    std::unique_ptr<GridList> grid_;
};

TEST_F(GridListTest, ColumnsShareTheWidthByTheirWeights) {
    struct Case {
        long width;
        std::vector<int32_t> weights;
        std::vector<uint16_t> widths;
    } cases[] = {
        {301, {1, 2}, {100, 200}},
        {300, {0, 0, 0}, {100, 100, 100}},   // a weight of 0 counts as 1
        {100, {1, 1, 1}, {33, 33, 33}},      // truncated: a pixel short
        {250, {3, 0, 1}, {150, 50, 50}},
    };
    // A share is the width times the weight over the sum of the weights, rounded down. For 250
    // pixels and weights 3, 0 and 1 the zero counts as 1, the sum is 5, and the columns get 150,
    // 50 and 50. A new list per case keeps the columns of the last one out.
    for (const Case& c : cases) {
        grid_ = std::make_unique<GridList>(&host_);
        Size(c.width);
        DocTable table(2, int32_t(c.weights.size()));
        for (size_t i = 0; i < c.weights.size(); ++i) table.ColumnWidth(int32_t(i)) = c.weights[i];
        grid_->Fill(table);
        std::vector<uint16_t> widths;
        for (uint16_t i = 0; i < grid_->GetColumnCount(); ++i) widths.push_back(grid_->GetColumnWidth(i));
        EXPECT_EQ(widths, c.widths) << "width " << c.width;
        EXPECT_EQ(grid_->GetItemCount(), 2);
    }
    EXPECT_EQ(grid_->GetColumnWidth(3), 0) << "no such column";
}

TEST_F(GridListTest, ARowIsAsHighAsItsTallestWrappedCell) {
    Size(400);
    grid_->SetColumnCount(2);
    EXPECT_EQ(grid_->GetColumnWidth(1), 100) << "new columns are 100 wide";
    grid_->InsertRow();
    grid_->InsertRow();
    grid_->InsertRow();
    // Column 0 gives the text 3 to 98, 96 pixels a line: 12 characters.
    grid_->SetCellText(0, 0, "one two three four five");   // "one two", "three four", "five"
    grid_->SetCellText(0, 1, "short");
    grid_->SetCellText(1, 1, "x");                                    // column 0 stays empty
    grid_->Update();
    // The height is the margin of 6 plus 13 for each line of the cell with the most lines: 6 + 39
    // = 45, which is also where row 1 starts.
    EXPECT_EQ(grid_->GetItemRect(0).GetHeight(), 6 + 3 * 13);
    EXPECT_EQ(grid_->GetItemRect(1).GetHeight(), 6 + 13);
    EXPECT_EQ(grid_->GetItemRect(2).GetHeight(), 6) << "a row without cells";
    EXPECT_EQ(grid_->GetItemRect(1).Top(), 45);
    // Changing a cell measures the row again and moves the rows below it.
    grid_->SetCellText(0, 0, "one");
    grid_->Update();
    EXPECT_EQ(grid_->GetItemRect(0).GetHeight(), 19);
    EXPECT_EQ(grid_->GetItemRect(1).Top(), 19);
    // A missing row changes nothing.
    grid_->SetCellText(7, 0, "nothing");
    EXPECT_EQ(grid_->GetItemCount(), 3);
}

TEST_F(GridListTest, AClickedRowIsWhiteOnBlueAndShowsNoFocusFrame) {
    Size(400);
    DocTable table(3, 2);
    table.SetCell(0, 0, "Classes", 0);
    table.SetCell(0, 1, "12", 0);
    table.SetCell(1, 0, "Slots", 0);
    table.SetCell(1, 1, "40", 0);
    grid_->Fill(table);
    grid_->Update();
    grid_->GrabFocus();
    // Each row holds one line and is 13 + 6 = 19 high, so y = 24 falls in row 1.
    Click(*grid_, Point(20, 19 + 5));   // the second row
    EXPECT_EQ(grid_->GetSelectPos(0), 1);

    GDIMetaFile mtf;
    mtf.Record(grid_.get());
    // Recording starts after the click, and invalidating makes the update paint anew, so the
    // actions show the row in its selected state.
    grid_->Invalidate();
    grid_->Update();
    mtf.Stop();
    bool slotsSelected = false, classesPlain = false, dotted = false;
    std::vector<Rectangle> outlines;
    for (const MetaAction& a : mtf.GetActions()) {
        if (a.kind == MetaActionKind::Text && a.text == "Slots")
            slotsSelected = a.font.GetColor() == Color(COL_WHITE) && a.font.GetFillColor() == Color(COL_BLUE) &&
                            !a.font.IsTransparent();
        if (a.kind == MetaActionKind::Text && a.text == "Classes")
            classesPlain = a.font.GetColor() == Color(COL_BLACK);
        if (a.kind == MetaActionKind::Rect && a.pen.GetStyle() == PEN_DOT) dotted = true;
        if (a.kind == MetaActionKind::Rect && a.brush.IsEmpty() && a.pen.GetColor() == Color(COL_BLACK))
            outlines.push_back(a.rect);
    }
    EXPECT_TRUE(slotsSelected);
    EXPECT_TRUE(classesPlain);
    EXPECT_FALSE(dotted) << "no focus frame on a row";
    // Neighbouring cells share their border column.
    ASSERT_GE(outlines.size(), 2u);
    EXPECT_EQ(outlines[0], Rectangle(0, 0, 200, 19));
    EXPECT_EQ(outlines[1], Rectangle(200, 0, 400, 19));
}

TEST_F(GridListTest, WrappedTextBreaksAtLineEndsAndLongWords) {
    RecordingDevice device(::Size(200, 200), 96, 8, 13);
    struct Case {
        const char* text;
        long width, height;
        uint16_t flags;
        long result;
    } cases[] = {
        {"alpha beta", 80, 100, DRAWTEXT_MEASURE, 13},         // 10 characters fit in 80
        {"alpha beta", 79, 100, DRAWTEXT_MEASURE, 26},
        {"a\r\nb\nc", 80, 100, DRAWTEXT_MEASURE, 39},
        {"abcdefghijkl", 40, 100, DRAWTEXT_MEASURE, 39},      // five characters a line
        {"one two three", 40, 1, DRAWTEXT_MEASURE, 39},       // measuring counts every line
        {"one two three", 40, 30, 0, 26},                     // drawing stops above the bottom
        {"", 40, 30, 0, 0},
        {"text", 0, 30, 0, 0},
    };
    // At 40 pixels a line holds five characters, so "one two three" takes three lines, 39 high.
    // Drawn into a height of 30 it stops after two, at 26, because the third would end at 39. A
    // width of 0 is passed as an empty rectangle, which gives 0.
    for (const Case& c : cases) {
        const Rectangle rect = c.width > 0 ? Rectangle(Point(0, 0), ::Size(c.width, c.height)) : Rectangle();
        EXPECT_EQ(DrawTextWrapped(device, c.text, -1, rect, c.flags, nullptr), c.result) << c.text << " in " << c.width;
    }
    EXPECT_EQ(DrawTextWrapped(device, nullptr, -1, Rectangle(0, 0, 50, 50), 0, nullptr), 0);
}

}  // namespace
