// Documentation tables built from layout styles: which cells the columns
// land in, widths scaled to the table width, sorting of records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docgen/docu_table.h"
#include "doclayout/docu_layout.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace {

// Turns layout styles into tables and reads back their cells, widths and style keys. Arrange gives
// a style's columns known positions, weights and headings, a DocTable is built from the result for
// a number of records, and SetByKey fills it by column id and record number. Widths are shares of
// the global CurrentTableWidth, which the fixture sets before a test builds its table and sets
// back to 0 afterwards. The grid test at the end works on a bare table without a layout.
class DocTableLayoutTest : public ::testing::Test {
protected:
    DocTableLayoutTest() {
        app.OpenTextLibraries();
        CurrentTableWidth = 1000;
    }
    ~DocTableLayoutTest() override { CurrentTableWidth = 0; }

    // Positions and widths of the columns of a table of the style; columns not
    // named are not printed.
    DocuTableLayout& Arrange(int32_t tableId, const std::vector<std::vector<int32_t>>& idPositionWidth) {
        // This is the layout inside the fixture's style and not a copy, so the returned reference
        // is good for the whole test. The id must exist in the style, as the result is used
        // unchecked.
        DocuTableLayout& layout = *style.GetTable(tableId);
        // Position 0 means not printed. Without this step the columns that the style prints by
        // default would stay in the table.
        for (DocuColumnLayout* column : layout.Columns()) column->position = 0;
        for (const auto& entry : idPositionWidth) {
            DocuColumnLayout* column = layout.GetColumn(entry[0]);
            column->position = entry[1];
            column->width = entry[2];
            // The heading carries the column id, so a cell reading "H61" tells which column landed
            // there.
            column->heading = ("H" + std::to_string(entry[0])).c_str();
        }
        return layout;
    }
    static std::vector<std::string> Column(const DocTable& table, int32_t column) {
        std::vector<std::string> texts;
        for (int32_t r = 0; r < table.GetRows(); ++r) texts.emplace_back(table.GetCell(r, column));
        return texts;
    }

    // Must be declared before app, whose initializer builds its file paths from it. The folder
    // then also outlives app.
    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
    DocuConfig style{dlpDesign};
};

TEST_F(DocTableLayoutTest, OrdinaryTableHasHeadingRowAndShareOfTheTableWidth) {
    DocuTableLayout& layout = Arrange(dtiGlobalTypedefsTable, {{dciGlobalTypedefsTableColName, 1, 3},
                                                              {dciGlobalTypedefsTableColTypedef, 2, 3},
                                                              {dciGlobalTypedefsTableColKommentar, 3, 3}});
    // Two records and the heading row give three rows.
    DocTable table(layout, 2);
    ASSERT_FALSE(table.IsEmpty());
    EXPECT_EQ(table.GetRows(), 3);
    EXPECT_EQ(table.GetColumns(), 3);
    // Equal weights of 3 share 1000: 3 * 1000 / 9 is 333, and the remainder of 1 is dropped.
    for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(table.ColumnWidth(c), 333);
    // Positions count from 1 and grid columns from 0, so position 2 is column 1.
    EXPECT_EQ(Column(table, 1)[0], "H61");
    const DocuColumnLayout* typedefColumn = layout.GetColumn(dciGlobalTypedefsTableColTypedef);
    EXPECT_EQ(table.GetStyle(0, 1), typedefColumn->headingStyleKey);

    table.SetByKey(dciGlobalTypedefsTableColTypedef, 1, "int*");
    // This call and the next must change nothing: the first names a column that is not printed,
    // the second record 5 of a table with two.
    table.SetByKey(dciGlobalTypedefsTableColAutoren, 0, "not printed");
    table.SetByKey(dciGlobalTypedefsTableColName, 5, "beyond the records");
    // Records count from 0 and the heading takes row 0, so record 1 is in row 2.
    EXPECT_STREQ(table.GetCell(2, 1), "int*");
    EXPECT_EQ(table.GetStyle(2, 1), typedefColumn->bodyStyleKey);
    EXPECT_FALSE(table.IsColumnVisible(dciGlobalTypedefsTableColAutoren));
    // Every body cell but the one filled above must still be empty, which shows that the two
    // ignored calls left no trace.
    for (int32_t r = 1; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c) {
            if (!(r == 2 && c == 1)) {
                EXPECT_STREQ(table.GetCell(r, c), "") << r << "," << c;
            }
        }
}

TEST_F(DocTableLayoutTest, FixedColumnsTableIsTurnedAndTakesItsFixedWeights) {
    // The info table of the style: three fields, weights 8 and 8.
    DocTable table(*style.GetTable(dtiInfoTable), 1);
    // In a turned table the fields run downwards: column 0 holds the headings and column 1 the
    // single record.
    ASSERT_FALSE(table.IsEmpty());
    EXPECT_TRUE(table.IsFixedColumns());
    EXPECT_EQ(table.GetRows(), 3);
    EXPECT_EQ(table.GetColumns(), 2);
    // 8 of 16 parts of 1000 give 500.
    EXPECT_EQ(table.ColumnWidth(0), 500);
    EXPECT_EQ(table.ColumnWidth(1), 500);
    const DocuColumnLayout* comment = style.GetTable(dtiInfoTable)->GetColumn(dciInfoTableColKommentar);
    EXPECT_EQ(std::string(table.GetCell(2, 0)), comment->heading.GetStr());

    // The comment is the third field, so it goes to row 2, and record 0 goes to column 1 beside
    // the headings.
    table.SetByKey(dciInfoTableColKommentar, 0, "the comment");
    table.SetByKey(dciInfoTableColName, 0, "the name");
    EXPECT_STREQ(table.GetCell(2, 1), "the comment");
    EXPECT_STREQ(table.GetCell(0, 1), "the name");
    EXPECT_EQ(table.GetStyle(2, 1), comment->bodyStyleKey);
    table.SortByColumn(dciInfoTableColName);   // turned tables are never sorted
    EXPECT_STREQ(table.GetCell(0, 1), "the name");
}

TEST_F(DocTableLayoutTest, ALayoutPrintingNoColumnGivesAnEmptyTableThatIgnoresEverything) {
    DocTable table(Arrange(dtiViewsTable, {}), 3);
    EXPECT_TRUE(table.IsEmpty());
    table.SetByKey(dciViewsTableColViewname, 0, "x");
    table.SortByColumn(dciViewsTableColViewname);
    // The loop holds for whatever size the empty table reports, including no cells at all.
    for (int32_t r = 0; r < table.GetRows(); ++r)
        for (int32_t c = 0; c < table.GetColumns(); ++c) EXPECT_STREQ(table.GetCell(r, c), "");
}

TEST_F(DocTableLayoutTest, RepeatedAndGappedPositionsStillGiveEveryPrintedColumnItsOwnCells) {
    // A hand-edited style: two columns claim position 2, the next jumps to 7.
    DocuTableLayout& layout = Arrange(dtiViewsTable, {{dciViewsTableColViewname, 2, 1},
                                                     {dciViewsTableColKommentar, 2, 1},
                                                     {dciViewsTableColKlassen, 7, 2}});
    DocTable table(layout, 1);
    // Positions give only the order. Columns with the same position keep the order of the layout
    // and gaps are closed, so 2, 2 and 7 become columns 0, 1 and 2.
    ASSERT_EQ(table.GetColumns(), 3);
    EXPECT_EQ(Column(table, 0)[0], "H68");
    EXPECT_EQ(Column(table, 1)[0], "H69");
    EXPECT_EQ(Column(table, 2)[0], "H70");
    // The weights are 1, 1 and 2, so the last column gets 2 * 1000 / 4 = 500.
    EXPECT_EQ(table.ColumnWidth(2), 500);
    table.SetByKey(dciViewsTableColViewname, 0, "v");
    table.SetByKey(dciViewsTableColKommentar, 0, "c");
    table.SetByKey(dciViewsTableColKlassen, 0, "k");
    EXPECT_EQ(Column(table, 0)[1], "v");
    EXPECT_EQ(Column(table, 1)[1], "c");
    EXPECT_EQ(Column(table, 2)[1], "k");
}

TEST_F(DocTableLayoutTest, SortingKeepsTheHeadingAndEqualKeysInOrderWithCaseFoldedLetters) {
    DocuTableLayout& layout =
        Arrange(dtiViewsTable, {{dciViewsTableColViewname, 1, 1}, {dciViewsTableColKommentar, 2, 1}});
    const std::vector<std::string> keys{"beta", "Alpha", "alpha", "", "_x", "Zed"};
    DocTable table(layout, int32_t(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i) {
        table.SetByKey(dciViewsTableColViewname, int32_t(i), keys[i].c_str());
        // The second column records where each row started, so its order after sorting shows that
        // whole rows moved together.
        table.SetByKey(dciViewsTableColKommentar, int32_t(i), std::to_string(i).c_str());
    }
    // Read before sorting, to compare with the style of the row that takes this place afterwards.
    const int32_t bodyStyle = table.GetStyle(1, 0);
    table.SortByColumn(dciViewsTableColViewname);
    // '_' (0x5F) lies between upper and lower case letters: only because A to
    // Z fold does it come before "Alpha" as well as before "alpha".
    EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"H68", "", "_x", "Alpha", "alpha", "beta", "Zed"}));
    // "Alpha" (1) and "alpha" (2) are equal once folded and keep their order; the empty key (3)
    // comes first.
    EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"H69", "3", "4", "1", "2", "0", "5"}));
    EXPECT_EQ(table.GetStyle(1, 0), bodyStyle);
    EXPECT_EQ(table.GetStyle(0, 0), layout.GetColumn(dciViewsTableColViewname)->headingStyleKey);
}

TEST(DocTableGridTest, CellsOutsideAndWidthsOfZeroAndOutsideColumns) {
    DocTable table(2, 2);
    // Valid rows and columns here are 0 and 1. Outside them both SetCell and GetCell return null,
    // unlike an empty cell, which gives "".
    EXPECT_EQ(table.SetCell(2, 0, "x", 1), nullptr);
    EXPECT_EQ(table.GetCell(0, 2), nullptr);
    // A null text is stored as an empty one, and the style is still set.
    EXPECT_STREQ(table.SetCell(1, 1, nullptr, 7), "");
    EXPECT_EQ(table.GetStyle(1, 1), 7);

    table.ColumnWidth(0) = 0;
    // The 0 was written through the returned reference; asking for the width again gives at least
    // 1, so no column counts for nothing.
    EXPECT_EQ(table.ColumnWidth(0), 1);
    // A column outside the grid yields a reference to one spare value, which gives a stray write a
    // place to land without touching a real width.
    int32_t& spare = table.ColumnWidth(5);
    spare = 99;
    EXPECT_EQ(&table.ColumnWidth(-1), &spare);
    EXPECT_EQ(table.ColumnWidth(1), 1);
    // Puts the spare back, since a later request for an outside column would otherwise read 99.
    spare = 1;

    // Sorting outside the grid does nothing.
    table.SetCell(0, 0, "b", 0);
    table.SetCell(1, 0, "a", 0);
    // The last argument is the final row and is included: 2 is outside this grid and leaves it
    // alone, while 1 further down sorts both rows.
    table.SortRows(0, 0, 2);
    table.SortRows(3, 0, 1);
    EXPECT_STREQ(table.GetCell(0, 0), "b");
    table.SortRows(0, 0, 1);
    EXPECT_STREQ(table.GetCell(0, 0), "a");
}

}  // namespace
