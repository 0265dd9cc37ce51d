// Layout styles built by name, read from and written to the settings file,
// copied; the name lists; the contents settings.
#include "doclayout/docu_settings.h"
#include "services/text_loader.h"
#include "tests/doclayout/doclayout_fixture.h"

using doclayouttest::DocLayoutTest;
using doclayouttest::PrintedColumns;
using doclayouttest::StateOf;

TEST_F(DocLayoutTest, StyleByNameTakesThePhaseOfExactlyItsName) {
    EXPECT_TRUE(StateOf(DocuConfig(Ini(), "Design")) == StateOf(DocuConfig(dlpDesign)));
    EXPECT_TRUE(StateOf(DocuConfig(Ini(), "Analysis")) == StateOf(DocuConfig(dlpAnalysis)));
    // Shows that the comparison does tell two phases apart, without which the two equalities above
    // would prove little.
    EXPECT_FALSE(StateOf(DocuConfig(Ini(), "Analysis")) == StateOf(DocuConfig(dlpDesign)));

    // The name is compared with regard to case, so "design" selects no built-in phase.
    const DocuConfig other(Ini(), "design");
    EXPECT_EQ(other.GetName(), "design");
    EXPECT_EQ(other.GetGroup(), "DocuConfig_design");
    for (DocuTableLayout* table : other.Tables()) {
        const std::vector<int32_t> printed = PrintedColumns(other, table->tableId);
        // Without a phase only two kinds of tables print: the two lists, whose default rows are
        // stored under phase 0, and the tables with fixed columns.
        if (table->tableId == dtiGroupListTable || table->tableId == dtiUserListTable || table->HasFixedColumns())
            EXPECT_FALSE(printed.empty()) << table->tableId;
        else
            EXPECT_TRUE(printed.empty()) << table->tableId;
    }
    // A style of no built-in phase still prints the two turned tables.
    EXPECT_EQ(PrintedColumns(other, dtiInfoTable), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(PrintedColumns(other, dtiClassSuperAndSubTable), (std::vector<int32_t>{27, 28}));
    EXPECT_FALSE(Ini().IsModified()) << "building a style writes nothing";
}

// Values of table, column and widths keys as they are read.
TEST_F(DocLayoutTest, ReadsTableColumnAndWidthsValues) {
    struct TableCase {
        const char* value;
        int frames, newPage;
        const char* heading;   // null: the default heading stays
    };
    // A value is frames, new page and heading, divided by "$". The heading is the whole rest, so
    // it may contain "$" itself. Without a third part it becomes empty, whereas an empty value
    // leaves all defaults. A new page value of 2 is read as 1.
    const TableCase tableCases[] = {
        {"1$0", 1, 0, ""},
        {"0$1$Classes of the base", 0, 1, "Classes of the base"},
        {"65536$2$X", 0, 1, "X"},   // a 16-bit number: 65536 is 0
        {"1$0$Cost in $ and EUR", 1, 0, "Cost in $ and EUR"},
        {"", 1, 0, nullptr},
    };
    struct ColumnCase {
        const char* value;
        int32_t position, width;
        const char* heading;
    };
    // Position, width and heading. A width of 0 is read as 1, but -3 is kept as it is. Position 0
    // hides the column without losing its width or heading.
    const ColumnCase columnCases[] = {
        {"3$0$Name", 3, 1, "Name"},
        {"0$7$Kept", 0, 7, "Kept"},
        {"2$15", 2, 15, ""},
        {"4$-3$Odd", 4, -3, "Odd"},
        {"1$5$a$b", 1, 5, "a$b"},
    };
    for (const TableCase& c : tableCases) {
        SCOPED_TRACE(c.value);
        // Removes what the previous case wrote, so that each style is read from one key alone.
        Ini().DeleteGroup("DocuConfig_Mine");
        Ini().SetGroup("DocuConfig_Mine");
        Ini().WriteKey("dtiClassTable", c.value);
        const DocuConfig style(Ini(), "Mine");
        const DocuTableLayout* table = style.GetTable(dtiClassTable);
        EXPECT_EQ(table->frames, c.frames);
        EXPECT_EQ(table->newPage, c.newPage);
        EXPECT_EQ(table->heading, c.heading ? String(c.heading) : LoadResString(10302));
    }
    for (const ColumnCase& c : columnCases) {
        SCOPED_TRACE(c.value);
        Ini().DeleteGroup("DocuConfig_Design");
        Ini().SetGroup("DocuConfig_Design");
        Ini().WriteKey("dciClassTableColModul", c.value);
        const DocuConfig style(Ini(), "Design");
        const DocuColumnLayout* column = style.GetTable(dtiClassTable)->GetColumn(dciClassTableColModul);
        EXPECT_EQ(column->position, c.position);
        EXPECT_EQ(column->width, c.width);
        EXPECT_EQ(column->heading, c.heading);
        // The other columns keep the phase defaults.
        EXPECT_EQ(style.GetTable(dtiClassTable)->GetColumn(dciClassTableColKommentar)->width, 40);
    }
    struct WidthsCase {
        const char* value;
        std::vector<int32_t> weights;
    };
    // A missing second weight, a 0 and a text that is not a number all become 1, and parts after
    // the second are ignored. An empty value leaves the default 8 and 8.
    const WidthsCase widthsCases[] = {
        {"5", {5, 1}}, {"3$0", {3, 1}}, {"30$70$99", {30, 70}}, {"", {8, 8}}, {"x$y", {1, 1}},
    };
    for (const WidthsCase& c : widthsCases) {
        SCOPED_TRACE(c.value);
        Ini().DeleteGroup("DocuConfig_Mine");
        Ini().SetGroup("DocuConfig_Mine");
        Ini().WriteKey("dtiInfoTablewidths", c.value);
        // The positions of a turned table's columns are never read.
        Ini().WriteKey("dciInfoTableColName", "0$9$Never");
        const DocuConfig style(Ini(), "Mine");
        const DocuTableLayout* table = style.GetTable(dtiInfoTable);
        EXPECT_EQ(std::vector<int32_t>(table->fixedWidths->weights, table->fixedWidths->weights + 2), c.weights);
        // The key written above asks for position 0 and would hide the column if it were read.
        EXPECT_EQ(table->GetColumn(dciInfoTableColName)->position, 1);
        EXPECT_NE(table->GetColumn(dciInfoTableColName)->heading, "Never");
    }
}

TEST_F(DocLayoutTest, UnboundCopyWritesNothingAndTheBoundStyleWritesEveryKey) {
    DocuConfig bound(Ini(), "Review");
    DocuConfig copy(bound);
    // Copying takes over name and group but not the settings file, so the copy has nowhere to
    // write to or read from.
    EXPECT_EQ(copy.GetConfig(), nullptr);
    EXPECT_EQ(copy.GetName(), "Review");
    EXPECT_EQ(copy.GetGroup(), "DocuConfig_Review");
    copy.GetTable(dtiClassTable)->GetColumn(dciClassTableColKlassenname)->position = 1;
    copy.GetTable(dtiClassTable)->heading = "All classes";
    copy.Write();
    // With a file behind it, this would bring back stored or default values; here the changed
    // heading must survive.
    copy.Read();
    EXPECT_FALSE(Ini().HasGroup("DocuConfig_Review"));
    EXPECT_EQ(copy.GetTable(dtiClassTable)->heading, "All classes");

    bound = copy;
    // Assignment brings the settings of the copy but leaves the target tied to its own file, so
    // the changes made in the copy can now be written.
    EXPECT_EQ(bound.GetConfig(), &Ini());
    bound.Write();
    Ini().SetGroup("DocuConfig_Review");
    // 18 table keys, 2 widths keys for the turned tables, and one key for each of the 88 columns
    // outside them: 93 less the 3 and 2 columns of the turned tables. 18 + 2 + 88 = 108.
    EXPECT_EQ(Ini().GetKeyCount(), 108);
    EXPECT_EQ(Ini().ReadKey("dtiClassTable"), "1$0$All classes");
    // No default row gives this style's columns a width; 0 is written as it is.
    EXPECT_EQ(Ini().ReadKey("dciClassTableColKlassenname"), "1$0$" + LoadResString(10014));
    EXPECT_EQ(Ini().ReadKey("dciClassTableColModul"), "0$0$" + LoadResString(10024));
    EXPECT_EQ(Ini().ReadKey("dtiInfoTablewidths"), "8$8");
    EXPECT_EQ(Ini().ReadKey("dtiClassSuperAndSubTablewidths"), "2$4");
    // Columns of a turned table get no key, and reading a missing key gives an empty text.
    EXPECT_EQ(Ini().ReadKey("dciInfoTableColName"), "");

    // Writing again neither adds nor deletes keys; a foreign key stays.
    Ini().WriteKey("SomethingElse", "x");
    bound.Write();
    // The 108 keys of the style and the foreign one.
    EXPECT_EQ(Ini().GetKeyCount(), 109);
}

TEST_F(DocLayoutTest, WrittenStyleReadsBackWhole) {
    DocuConfig style(Ini(), "Implementation");
    DocuTableLayout* methods = style.GetTable(dtiClassMethodsTable);
    methods->frames = 0;
    methods->newPage = 1;
    // Braces and "$" must survive the file; the "$" can, because the heading is the last part of
    // the value.
    methods->heading = "Methods {all} $ more";
    methods->GetColumn(dciClassMethodsTableColSlotname)->position = 2;
    methods->GetColumn(dciClassMethodsTableColSlotname)->width = 33;
    methods->GetColumn(dciClassMethodsTableColMethodenrumpf)->heading = "Body $1";
    style.GetTable(dtiClassSuperAndSubTable)->fixedWidths->weights[1] = 17;
    style.Write();

    const DocuConfig again(Ini(), "Implementation");
    // The one column without a default row has width 0 until a value is read.
    EXPECT_EQ(methods->GetColumn(dciClassMethodsTableColImplKommentar)->width, 0);
    // The column is written with width 0, and reading turns 0 into 1. The next line makes the same
    // change in the original, since otherwise the two styles would differ in this one width.
    EXPECT_EQ(again.GetTable(dtiClassMethodsTable)->GetColumn(dciClassMethodsTableColImplKommentar)->width, 1);
    methods->GetColumn(dciClassMethodsTableColImplKommentar)->width = 1;
    EXPECT_TRUE(StateOf(again) == StateOf(style));
    // Column 54 keeps its default place 1, and column 46, hidden in this phase by default, now
    // follows at 2.
    EXPECT_EQ(PrintedColumns(again, dtiClassMethodsTable), (std::vector<int32_t>{54, 46}));
}

TEST_F(DocLayoutTest, AssignmentCopiesSettingsButKeepsIdentity) {
    DocuConfig target(Ini(), "Target");
    const DocuConfig source(dlpImplementation);
    target = source;
    EXPECT_EQ(target.GetName(), "Target");
    EXPECT_EQ(target.GetGroup(), "DocuConfig_Target");
    EXPECT_EQ(target.GetConfig(), &Ini());
    // The target's name matches no built-in phase, so all its Implementation values come from the
    // assignment.
    EXPECT_TRUE(StateOf(target) == StateOf(source));

    // One table copied alone.
    DocuConfig design(dlpDesign);
    *design.GetTable(dtiClassMethodsTable) = *source.GetTable(dtiClassMethodsTable);
    // Design would print eight columns of this table; after the copy only the method body is left,
    // and the class table keeps its own order.
    EXPECT_EQ(PrintedColumns(design, dtiClassMethodsTable), (std::vector<int32_t>{54}));
    EXPECT_EQ(PrintedColumns(design, dtiClassTable), PrintedColumns(DocuConfig(dlpDesign), dtiClassTable));
    // Weights of a turned table are the copy's own array.
    DocuConfig other(dlpAnalysis);
    other.GetTable(dtiInfoTable)->fixedWidths->weights[0] = 3;
    design = other;
    // Changed after the assignment: if both styles used one array, the check below would find 4
    // instead of 3.
    other.GetTable(dtiInfoTable)->fixedWidths->weights[0] = 4;
    EXPECT_EQ(design.GetTable(dtiInfoTable)->fixedWidths->weights[0], 3);
}

TEST_F(DocLayoutTest, NameListsOfferTheBuiltInNamesOnce) {
    // The second "Review" is gone when the list is read. Built-in names that were not stored
    // follow at the end, while "Design" stays where it was written.
    WriteDocuLayoutStyleNames(Ini(), {"Review", "Design", "Review", "Print"});
    EXPECT_EQ(ReadDocuLayoutStyleNames(Ini()),
              (std::vector<String>{"Review", "Design", "Print", "Analysis", "Implementation"}));
    Ini().DeleteGroup("DocuLayoutStyles");
    EXPECT_EQ(ReadDocuLayoutStyleNames(Ini()), (std::vector<String>{"Analysis", "Design", "Implementation"}));

    EXPECT_EQ(ReadDocuSettingStyleNames(Ini()), (std::vector<String>{"Standard"}));
    WriteDocuSettingStyleNames(Ini(), {"Short", "Standard"});
    EXPECT_EQ(ReadDocuSettingStyleNames(Ini()), (std::vector<String>{"Short", "Standard"}));
    Ini().SetGroup("DocuSettingStyles");
    // Each name is stored under its index in the list, counted from 0.
    EXPECT_EQ(Ini().ReadKey("0"), "Short");
    EXPECT_EQ(Ini().ReadKey("1"), "Standard");
    EXPECT_EQ(Ini().GetKeyCount(), 2);
}

TEST_F(DocLayoutTest, ContentsSettingsDefaultOnAndRoundTrip) {
    DocuSettings settings;
    settings.Read(Ini(), "Short");
    // The group does not exist yet, and for a missing key the flag stays on.
    EXPECT_TRUE(settings == DocuSettings{});
    for (int i = 0; i < DocuSettings::kFlagCount; ++i) EXPECT_EQ(settings.Flag(i), 1) << i;

    settings.methods = 0;
    settings.userlist = 0;
    settings.Write(Ini(), "Short");
    Ini().SetGroup("DocuSettings_Short");
    // Flags that are on are written as well, one key for each, so the file does not depend on the
    // defaults.
    EXPECT_EQ(Ini().GetKeyCount(), 13);
    EXPECT_EQ(Ini().ReadKey("Methods"), "0");
    EXPECT_EQ(Ini().ReadKey("Userlist"), "0");
    EXPECT_EQ(Ini().ReadKey("Info"), "1");
    // Only the low eight bits of a value count.
    Ini().WriteKey("Classes", "256");
    Ini().WriteKey("Views", "257");

    DocuSettings read;
    read.Read(Ini(), "Short");
    DocuSettings expected;
    // 256 has zero in its low eight bits, so classes reads as off. 257 leaves 1, so views stays on
    // and is not listed here.
    expected.methods = expected.userlist = expected.classes = 0;
    EXPECT_TRUE(read == expected);

    // Without a Config, the application's "zub.ini".
    DocuSettings viaApp;
    // Finds the same values because Ini() is the user settings object of the fixture's
    // application.
    viaApp.Read("Short");
    EXPECT_TRUE(viaApp == expected);
}
