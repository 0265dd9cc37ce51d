// The catalogues and the built-in default rows: consistency of the data and
// the styles built from it.
#include <map>
#include <set>

#include "tests/doclayout/doclayout_fixture.h"

using doclayouttest::DocLayoutTest;
using doclayouttest::PrintedColumns;

namespace {

// The column ids each table owns.
struct TableColumnsCase {
    int32_t tableId;
    int32_t firstColumn;
    int32_t lastColumn;
};
// The ranges are closed at both ends and together cover the column ids 1 to 93 without gap or
// overlap. They stand in order of table id, which is not the order of the columns: table 3 owns 60
// to 63, while table 8 owns 8 to 18.
const TableColumnsCase kTableColumnRanges[] = {
    {1, 1, 3},    {2, 4, 7},    {3, 60, 63},  {4, 64, 67},  {5, 73, 77},  {6, 68, 72},
    {7, 19, 26},  {8, 8, 18},   {9, 27, 28},  {10, 29, 33}, {11, 34, 45}, {12, 46, 55},
    {13, 56, 59}, {14, 78, 82}, {15, 83, 83}, {16, 84, 84}, {17, 85, 86}, {18, 87, 93},
};

// Since the ranges do not overlap, the first hit is the only one. Column 20, for example, passes
// over tables 1 to 6 and is found in 19 to 26, table 7.
int32_t TableOfColumn(int32_t columnId) {
    for (const TableColumnsCase& c : kTableColumnRanges)
        if (columnId >= c.firstColumn && columnId <= c.lastColumn) return c.tableId;
    // Ids outside 1 to 93 end here; -1 is the id of no table in the list.
    return -1;
}

}  // namespace

TEST(DocuCatalogue, ColumnsBelongToTheirTablesAndCarryTheirTexts) {
    const auto& columns = DocuColumnCatalogue();
    ASSERT_EQ(columns.size(), 93u);
    std::set<int32_t> nameTexts;
    for (size_t i = 0; i < columns.size(); ++i) {
        const DocuColumnCatalogueRow& c = columns[i];
        SCOPED_TRACE(c.columnId);
        // Row i holds column i + 1, so a row can be found by id minus one. There is no row for
        // column 0.
        EXPECT_EQ(c.columnId, int32_t(i + 1));
        EXPECT_EQ(c.tableId, TableOfColumn(c.columnId));
        // The even ids from 10000 to 10186 are 94 numbers for 93 columns, so one of them stays
        // without a column.
        EXPECT_TRUE(c.nameTextId >= 10000 && c.nameTextId <= 10186 && c.nameTextId % 2 == 0);
        EXPECT_TRUE(nameTexts.insert(c.nameTextId).second) << "name text used twice";
    }
    const auto& tables = DocuTableCatalogue();
    // Unlike the columns, the tables have a row for id 0, so here the index is the id itself: 19
    // rows for ids 0 to 18.
    ASSERT_EQ(tables.size(), 19u);
    for (size_t i = 0; i < tables.size(); ++i) EXPECT_EQ(tables[i].tableId, int32_t(i));
    // Only the low eight bits count as the number tested here; a value of 256 would pass for zero.
    EXPECT_NE(tables[dtiInfoTable].fixedColumns & 0xFF, 0);
    EXPECT_NE(tables[dtiClassSuperAndSubTable].fixedColumns & 0xFF, 0);
    for (int32_t t = 2; t <= 18; ++t)
        if (t != dtiClassSuperAndSubTable) {
            EXPECT_EQ(tables[t].fixedColumns & 0xFF, 0) << t;
        }
}

TEST(DocuDefaults, RowsCoverEveryColumnOncePerPhase) {
    const auto& rows = DefaultColumnLayouts();
    // 83 columns have a row for each of three phases, which makes 249. The 9 columns of the group
    // and user list tables have one row each, and one column of the methods table has none: 249 +
    // 9 = 258.
    ASSERT_EQ(rows.size(), 258u);
    std::map<int32_t, std::vector<int32_t>> phasesOf;   // column -> phases in row order
    for (const DocuDefaultColumnLayout& r : rows) {
        EXPECT_EQ(r.tableId, TableOfColumn(r.columnId)) << r.columnId;
        // The phases are kept in row order and with repetitions, so the comparisons below also
        // fail on a doubled row or on phases out of order.
        phasesOf[r.columnId].push_back(r.phase);
    }
    for (int32_t column = 1; column <= 93; ++column) {
        SCOPED_TRACE(column);
        const int32_t table = TableOfColumn(column);
        if (column == dciClassMethodsTableColImplKommentar)
            EXPECT_EQ(phasesOf.count(column), 0u);
        else if (table == dtiGroupListTable || table == dtiUserListTable)
            EXPECT_EQ(phasesOf[column], (std::vector<int32_t>{0}));
        else
            EXPECT_EQ(phasesOf[column], (std::vector<int32_t>{1, 2, 3}));
    }
}

TEST(DocuDefaults, RowsStandInTableOrderThenColumnThenPhase) {
    // This is the order of the tables' first columns: table 8 begins at column 8 and table 7 at
    // column 19, so 8 stands before 7.
    const std::vector<int32_t> tableOrder = {1, 2, 8, 7, 9, 10, 11, 12, 13, 3, 4, 6, 5, 14, 15, 16, 17, 18};
    std::vector<int32_t> seenTables;
    const auto& rows = DefaultColumnLayouts();
    for (size_t i = 0; i < rows.size(); ++i) {
        // A table is noted whenever it differs from the one before. If its rows were split into
        // two runs it would appear twice and the final comparison would fail.
        if (seenTables.empty() || seenTables.back() != rows[i].tableId) seenTables.push_back(rows[i].tableId);
        if (i > 0 && rows[i].tableId == rows[i - 1].tableId) {
            // Pairs compare by column first and by phase second, so (46, 3) comes before (47, 1).
            // The strict comparison also rules out two rows for the same column and phase.
            EXPECT_LT(std::make_pair(rows[i - 1].columnId, rows[i - 1].phase),
                      std::make_pair(rows[i].columnId, rows[i].phase)) << "row " << i;
        }
    }
    EXPECT_EQ(seenTables, tableOrder);
}

TEST(DocuDefaults, PositionsPerTableAndPhaseRunFromOneWithoutGaps) {
    std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> positions;   // (table, phase) -> positions
    for (const DocuDefaultColumnLayout& r : DefaultColumnLayouts()) {
        // Position 0 means that the column is not printed in that phase, so it takes no part in
        // the numbering.
        if (r.position > 0) positions[{r.tableId, r.phase}].push_back(r.position);
        // Only two unprinted rows carry width 0; every printed row has a weight.
        if (r.width == 0) {
            EXPECT_TRUE((r.columnId == 54 || r.columnId == 58) && r.phase == 2 && r.position == 0) << r.columnId;
        }
        if (r.position > 0) {
            EXPECT_TRUE(r.width >= 1 && r.width <= 40) << r.columnId;
        }
    }
    for (auto& [key, list] : positions) {
        std::sort(list.begin(), list.end());
        // After sorting, the value at index i must be i + 1. A gap such as 1, 3 and a repetition
        // such as 1, 1, 2 both fail at index 1.
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i], int32_t(i + 1)) << "table " << key.first << " phase " << key.second;
    }
    // Every table prints something in every phase, but for the module element
    // and source tables outside "Implementation" and the methods table there.
    for (int32_t table = 1; table <= 18; ++table)
        for (int32_t phase = 1; phase <= 3; ++phase) {
            // Tables 17 and 18 have their rows under phase 0 only, so all three phases look up
            // that same list.
            const int32_t stored = (table >= 17) ? 0 : phase;
            // The map's operator[] creates an empty list for a pair without printed rows, so a
            // missing pair and an empty one look the same.
            const bool empty = positions[{table, stored}].empty();
            // Tables 15 and 16 are the only ones that may be empty, and only in phases 1 and 2.
            // The methods table still has column 54 in phase 3.
            const bool expectedEmpty = (table == 15 || table == 16) && phase != 3;
            EXPECT_EQ(empty, expectedEmpty) << "table " << table << " phase " << phase;
        }
}

// Printing order of characteristic tables in the built-in styles.
TEST_F(DocLayoutTest, BuiltInStylesPrintTheirColumnsInOrder) {
    struct Case {
        DocuLayoutPhase phase;
        int32_t table;
        // Expected ids in printing order, which need not be ascending: the class table in Design
        // prints 14 between 11 and 12. An empty list means that nothing is printed.
        std::vector<int32_t> columns;
    };
    const Case cases[] = {
        {dlpImplementation, dtiClassMethodsTable, {54}},
        {dlpDesign, dtiClassMethodsTable, {46, 47, 48, 49, 50, 51, 53, 55}},
        {dlpAnalysis, dtiClassMethodsTable, {46, 51, 53}},
        {dlpAnalysis, dtiClassTable, {8, 9, 10, 11, 12, 18}},
        {dlpDesign, dtiClassTable, {8, 9, 10, 11, 14, 12, 13, 18}},
        {dlpImplementation, dtiClassTable, {8, 9, 10, 11, 14, 12, 13, 15, 16, 17, 18}},
        {dlpAnalysis, dtiRelationTable, {19, 20, 21, 22, 23, 24, 25}},
        {dlpDesign, dtiRelationTable, {19, 20, 21, 22, 23, 26, 24}},
        {dlpImplementation, dtiClassDataSlotsTable, {34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45}},
        {dlpAnalysis, dtiModuleSourceTable, {}},
        {dlpImplementation, dtiModuleSourceTable, {84}},
        {dlpDesign, dtiClassInstancesTable, {56, 59, 57}},
        {dlpAnalysis, dtiUserListTable, {87, 88, 89, 90, 91, 92, 93}},
    };
    for (const Case& c : cases) {
        const DocuConfig style(c.phase);
        EXPECT_EQ(PrintedColumns(style, c.table), c.columns) << "phase " << c.phase << " table " << c.table;
    }
    // Widths of a few columns, among them the two unprinted rows of width 0.
    const DocuConfig analysis(dlpAnalysis), design(dlpDesign);
    EXPECT_EQ(analysis.GetTable(dtiClassTable)->GetColumn(11)->width, 35);
    EXPECT_EQ(design.GetTable(dtiClassTable)->GetColumn(11)->width, 40);
    // The default rows of 54 and 58 store 0 for this phase, but the style reports 1. Column 52 has
    // no default row and keeps 0.
    EXPECT_EQ(design.GetTable(dtiClassMethodsTable)->GetColumn(54)->width, 1);
    EXPECT_EQ(design.GetTable(dtiClassInstancesTable)->GetColumn(58)->width, 1);
    EXPECT_EQ(design.GetTable(dtiClassMethodsTable)->GetColumn(52)->width, 0);
}

TEST_F(DocLayoutTest, TablesStartWithTheirTextsAndFlags) {
    const DocuConfig style(dlpDesign);
    const std::vector<DocuTableLayout*> tables = style.Tables();
    ASSERT_EQ(tables.size(), 18u);
    for (size_t i = 0; i < tables.size(); ++i) {
        const DocuTableLayout& t = *tables[i];
        SCOPED_TRACE(t.tableId);
        EXPECT_EQ(t.tableId, int32_t(i + 1));
        EXPECT_FALSE(t.heading.IsEmpty());
        EXPECT_FALSE(t.description.IsEmpty());
        EXPECT_NE(t.heading, t.description);
        EXPECT_EQ(t.frames, 1);
        EXPECT_EQ(t.newPage, 0);
        // Tables without fixed columns have a null pointer here, so code that reads the weights
        // must test it first.
        EXPECT_EQ(t.fixedWidths != nullptr, t.HasFixedColumns());
        for (DocuColumnLayout* c : t.Columns()) {
            EXPECT_FALSE(c->heading.IsEmpty()) << c->columnId;
            EXPECT_FALSE(c->description.IsEmpty()) << c->columnId;
        }
    }
    const DocuFixedWidths* info = style.GetTable(dtiInfoTable)->fixedWidths;
    const DocuFixedWidths* inherit = style.GetTable(dtiClassSuperAndSubTable)->fixedWidths;
    // The pointers are dereferenced below, so the test has to stop here if one is null.
    ASSERT_TRUE(info && inherit);
    EXPECT_EQ(std::vector<int32_t>(info->weights, info->weights + info->count), (std::vector<int32_t>{8, 8}));
    EXPECT_EQ(std::vector<int32_t>(inherit->weights, inherit->weights + inherit->count), (std::vector<int32_t>{2, 4}));
    EXPECT_TRUE(info->ownsArray);
    // The style needs an array apart from the defaults, because callers change weights in place;
    // in a shared array such a change would reach the defaults too.
    EXPECT_NE(info->weights, GetDefaultDocuFixedWidths(dtiInfoTable)->weights);
    // Ids without a table give null. So does 0, although the catalogue has a row for it, and so
    // does a column asked of a table that does not own it: column 1 belongs to table 1.
    EXPECT_EQ(style.GetTable(19), nullptr);
    EXPECT_EQ(style.GetTable(0), nullptr);
    EXPECT_EQ(style.GetTable(dtiClassTable)->GetColumn(1), nullptr);
}

TEST_F(DocLayoutTest, SettingsKeysOfTablesAndColumns) {
    const std::pair<int32_t, const char*> tableKeys[] = {
        {0, "dtiNoTable"}, {1, "dtiInfoTable"}, {2, "dtiStatisticsTable"}, {8, "dtiClassTable"}, {18, "dtiUserListTable"}};
    for (const auto& [id, key] : tableKeys) EXPECT_EQ(GetDocuTableKey(id), key) << id;
    // The boundaries of the runs of key texts.
    const std::pair<int32_t, const char*> columnKeys[] = {
        {0, "dciNoColumn"},
        {14, "dciClassTableColTemplateParameter"},
        {15, "dciClassTableColImplModul"},
        {18, "dciClassTableColStorage"},
        {19, "dciRelationTableColFromClassName"},
        {42, "dciClassDataSlotsTableColAutoren"},
        {43, "dciClassDataSlotsTableColModule"},
        {45, "dciClassDataSlotsTableColConst"},
        {46, "dciClassMethodsTableColSlotname"},
        {54, "dciClassMethodsTableColMethodenrumpf"},
        {55, "dciClassMethodsTableColThrow"},
        {56, "dciClassInstancesTableColInstanzname"},
        {81, "dciModulesTableColModuleComment"},
        {82, "dciModulesTableColModuleFileName"},
        {83, "dciModuleElementsTableColModuleElements"},
        {93, "dciUserListTableColLocked"},
    };
    // These texts are the key names in the settings file, so changing one would cut off the values
    // already stored under it.
    for (const auto& [id, key] : columnKeys) EXPECT_EQ(GetDocuColumnKey(id), key) << id;
    // Every key distinct and of its kind.
    std::set<std::string> keys;
    for (int32_t t = 0; t <= 18; ++t) {
        const String key = GetDocuTableKey(t);
        EXPECT_EQ(key.Copy(0, 3), "dti") << t;
        EXPECT_TRUE(keys.insert(key.Std()).second) << key;
    }
    for (int32_t c = 0; c <= 93; ++c) {
        const String key = GetDocuColumnKey(c);
        EXPECT_EQ(key.Copy(0, 3), "dci") << c;
        EXPECT_TRUE(keys.insert(key.Std()).second) << key;
    }
}

using DocLayoutDeathTest = DocLayoutTest;

// Each statement runs in a child process that must die with the given text in its error output.
// The suite name ends in DeathTest so that googletest runs it before the other suites.
TEST_F(DocLayoutDeathTest, ConsistencyStops) {
    EXPECT_DEATH(GetDocuTableKey(19), "DOCUCONF");
    EXPECT_DEATH(GetDocuColumnKey(94), "DOCUCONF");
    EXPECT_DEATH(GetDocuColumnKey(-1), "DOCUCONF");
    // The style itself is valid, so the stop must come from the phase number 4, the first one
    // above the three built-in phases.
    EXPECT_DEATH({ DocuConfig style(dlpDesign); style.ApplyDefaults(4); }, "DOCUCONF");
    EXPECT_DEATH({ DocuConfig style(dlpAny); }, "DOCUCONF");
}
