// The print job framework: page ranges, the page rectangle from the margins,
// the conversions, printing with its protocol and failures, text files.
#include <filesystem>
#include <memory>

#include "objectbase/doc_table.h"
#include "platform/tools/file_stream.h"
#include "print/print_job.h"
#include "print/table_print_job.h"
#include "services/text_loader.h"
#include "tests/print/print_fixture.h"

namespace {

using testprint::PrintTest;

// For a valid text, ranges holds only what the parser appends, without the {100, 200} entry the
// test puts in the list first. For an invalid text it holds the complete list after the call.
struct RangeCase {
    const char* text;
    bool valid;
    std::vector<PageRange> ranges;
};

TEST(PageRangeTest, ParsesTheGrammarAndRefusesWhatNamesNoPage) {
    // Blanks are dropped before the digits are joined, so "1 2" is page 12 and " 1 - 3 ; 5 "
    // equals "1-3;5". One trailing semicolon is accepted, but an empty part such as in "1;;2"
    // makes the whole text invalid. 32767 is the largest page number taken, and 32768 is refused.
    const RangeCase cases[] = {
        {"1-3;5", true, {{1, 3}, {5, 5}}},
        {"5-19", true, {{5, 19}}},
        {" 1 - 3 ; 5 ", true, {{1, 3}, {5, 5}}},
        {"1 2", true, {{12, 12}}},
        {"7", true, {{7, 7}}},
        {"2;", true, {{2, 2}}},
        {"32767", true, {{32767, 32767}}},
        {"1-", false, {}},
        {"-", false, {}},
        {"1-2-3", false, {}},
        {"1-;4", false, {}},
        {"", false, {}},
        {"   ", false, {}},
        {"1a", false, {{100, 200}}},   // a foreign character: the list is left alone
        {"x", false, {{100, 200}}},
        // Beyond the grammar: no first number, reversed, too large.
        {"-5", false, {}},
        {";", false, {}},
        {"1;;2", false, {}},
        {"9-3", false, {}},
        {"32768", false, {}},
        {"1-70000", false, {}},
    };
    for (const RangeCase& c : cases) {
        // The entry already in the list tells three outcomes apart: "7" leaves {100, 200}, {7, 7};
        // "9-3" leaves nothing; "1a" leaves {100, 200} untouched.
        std::vector<PageRange> list{{100, 200}};
        EXPECT_EQ(ParsePageRanges(c.text, &list), c.valid) << c.text;
        std::vector<PageRange> expected = c.ranges;   // an invalid text empties the list
        if (c.valid) expected.insert(expected.begin(), PageRange{100, 200});   // appended to what was there
        EXPECT_EQ(list, expected) << c.text;
        // Without a list the parser only judges the text, and its verdict must be the same as with
        // one.
        EXPECT_EQ(ParsePageRanges(c.text, nullptr), c.valid) << c.text;
    }
}

// A job that adds no blocks, for tests that need only the page selection or the page geometry.
class FixedPagesJob : public TablePrintJob {
public:
    using TablePrintJob::TablePrintJob;
    void BuildTables() override {}
};

TEST_F(PrintTest, PageSelectionFollowsTheRanges) {
    // The job is not prepared here, because the page selection depends on the ranges alone and
    // needs no layout.
    FixedPagesJob job(nullptr, &printer);
    for (long page : {1L, 7L, 400L}) EXPECT_TRUE(job.IsPageSelected(page));   // no ranges: every page
    EXPECT_TRUE(job.SetPageRanges("2-3;9"));
    EXPECT_FALSE(job.IsPageSelected(1));
    EXPECT_TRUE(job.IsPageSelected(2));
    EXPECT_TRUE(job.IsPageSelected(3));
    EXPECT_FALSE(job.IsPageSelected(4));
    EXPECT_TRUE(job.IsPageSelected(9));
    EXPECT_FALSE(job.SetPageRanges("9-3"));
    EXPECT_TRUE(job.GetPageRanges().empty());   // an invalid text clears earlier ranges too
}

// Millimetres become points by mm * 72 / 25.4 with the fraction cut off, not rounded: 15 mm is
// 42.5 and gives 42, 20 mm is 56.7 and gives 56.
TEST_F(PrintTest, PageRectangleComesFromTheMarginsInPoints) {
    FixedPagesJob table(nullptr, &printer);
    table.Prepare();
    // 30, 15, 15, 20 mm: 85, 42, 42, 56 points.
    EXPECT_EQ(table.GetPaperSize(), Size(595, 842));
    EXPECT_EQ(table.GetPageRect(), Rectangle(85, 42, 595 - 42, 842 - 56));
    // The half height is that of the page rectangle, not of the sheet: (786 - 42) / 2 = 372.
    EXPECT_EQ(table.GetHalfPageHeight(), (842 - 56 - 42) / 2);
    EXPECT_EQ(table.GetLineHeight(), 12);
    // The rectangle's edges are inclusive, hence the + 1: the width is 553 - 85 + 1 = 469. The
    // height also gives up four lines of 12 points: 786 - 42 + 1 - 48 = 697.
    EXPECT_EQ(table.GetBodySize(), Size(595 - 42 - 85 + 1, 842 - 56 - 42 + 1 - 4 * 12));

    // CalcPageRect reads the margins from the settings again, so a change takes effect without
    // another Prepare. 10, 100 and 5 mm give 28, 283 and 14 points, and a right margin of 0
    // reaches the sheet's edge at 595.
    SetMargins("PrintBorderTable", "10", "0", "100", "5");
    table.CalcPageRect();
    EXPECT_EQ(table.GetPageRect(), Rectangle(28, 283, 595, 842 - 14));
}

TEST_F(PrintTest, PageRectangleIsCutToThePrintableArea) {
    // 20 points unprintable on every side.
    printer.SetGeometry(Size(595, 842), Point(20, 20));
    FixedPagesJob job(nullptr, &printer);
    SetMargins("PrintBorderTable", "0", "0", "0", "0");
    job.Prepare();
    // Coordinates start at the corner of the printable area, which is 595 - 2 * 20 = 555 wide and
    // 842 - 2 * 20 = 802 high. Margins of zero are therefore cut to that area instead of reaching
    // the sheet's edge.
    EXPECT_EQ(job.GetPageRect(), Rectangle(0, 0, 555, 802));
    SetMargins("PrintBorderTable", "30", "30", "30", "30");   // 85 points from the sheet's edge
    job.CalcPageRect();
    // Margins count from the sheet's edge, so the 20 unprintable points are already part of the
    // 85: left and top start at 85 - 20 = 65, the right edge is at 490 and the bottom at 737.
    EXPECT_EQ(job.GetPageRect(), Rectangle(65, 65, 595 - 85 - 20, 842 - 85 - 20));
}

TEST_F(PrintTest, PointsAndDeviceUnitsConvertBothWays) {
    // 144 DPI: a point is two pixels.
    RecordingPrinter fine(Size(1190, 1684), Point(0, 0), 144);
    // The origin (5, 7) would show up in the results if the conversion treated a size like a
    // position.
    fine.ChangeMapMode(MapMode(MAP_PIXEL, Point(5, 7), Fraction(1), Fraction(1)));
    EXPECT_EQ(PointsToLogic(Size(10, 12), fine), Size(20, 24));
    EXPECT_EQ(LogicToPoints(Size(20, 24), fine), Size(10, 12));
    EXPECT_EQ(fine.GetMapMode().GetOrigin(), Point(5, 7));   // the device's map mode is left alone
    // In a map mode of points the logical unit is the point itself, so the resolution no longer
    // matters and 10 stays 10.
    fine.ChangeMapMode(MapMode(MAP_POINT));
    EXPECT_EQ(PointsToLogic(Size(10, 0), fine), Size(10, 0));
}

// A document of n one-line blocks, each starting a new page.
class PagesJob : public TablePrintJob {
public:
    PagesJob(PrintDevice* printer, int pages) : TablePrintJob(nullptr, printer), pages_(pages) {}
    void BuildTables() override {
        for (int i = 0; i < pages_; ++i) {
            // The last argument asks for a new page. The first block passes false, so n blocks
            // give n pages and zero blocks give a document with no page.
            AddTextBlock(String("page text ") + String(long(i + 1)), 0, 0, i > 0);
        }
    }

private:
    int pages_;
};

TEST_F(PrintTest, PrintingRunsTheJobPageByPageAndCountsPages) {
    std::vector<std::string> pageNotes;
    printer.ChangePrintPageHdl(Link([&](void* p) -> long {
        // The handler runs once for each of the three pages and finds the current page number
        // already moved on, so it notes 2, 3, 4 instead of 1, 2, 3.
        pageNotes.push_back(std::to_string(static_cast<PrintDevice*>(p)->GetCurPage()));
        return 0;
    }));
    PagesJob job(&printer, 3);
    job.Prepare();
    job.SetTitle("Doc");
    EXPECT_TRUE(job.Print());
    EXPECT_EQ(printer.GetEvents(), (std::vector<std::string>{"StartJob Doc", "StartPage", "EndPage", "StartPage",
                                                              "EndPage", "StartPage", "EndPage", "EndJob"}));
    EXPECT_EQ(pageNotes, (std::vector<std::string>{"2", "3", "4"}));
    // The title opens the texts of the second page too, so it belongs to the page header and not
    // just to the job name.
    EXPECT_EQ(printer.GetTexts(2)[0], "Doc");
}

TEST_F(PrintTest, APrinterThatRefusesTheJobGivesTheErrorBox) {
    PagesJob job(&printer, 1);
    job.Prepare();
    printer.SetRefuseJob(true);
    // The answer has to be queued before Print, because the box is asked while Print is running.
    ScriptedResponder::PushButton(1);
    EXPECT_FALSE(job.Print());
    EXPECT_EQ(BoxHelpIds(), std::vector<uint32_t>{3173});
    EXPECT_EQ(ScriptedResponder::Log().back().text, LoadResString(1423));
    EXPECT_EQ(printer.GetPagesStarted(), 0);
}

// A cancelled job is not a failed one: Print still returns true, but the events end with AbortJob
// instead of EndJob and pages 3 to 5 are not started.
TEST_F(PrintTest, ACancelledJobSkipsTheRestAndTheEndOfJob) {
    PagesJob job(&printer, 5);
    job.Prepare();
    printer.SetPageAction([](RecordingPrinter& p) {
        if (p.GetPagesStarted() == 2) p.AbortJob();
    });
    EXPECT_TRUE(job.Print());
    EXPECT_EQ(printer.GetEvents().back(), "AbortJob");
    EXPECT_EQ(printer.GetPagesStarted(), 2);
}

TEST_F(PrintTest, TheProgressDialogLivesWhileTheJobPrints) {
    // Counts its living instances through a reference to the test's counter, so the test can see
    // when the job creates and destroys it.
    struct Progress : PrintProgress {
        explicit Progress(int& alive) : alive_(alive) { ++alive_; }
        ~Progress() override { --alive_; }
        int& alive_;
    };
    int alive = 0;
    // -1 tells a page action that never ran from one that ran without a living dialog.
    int aliveOnPage = -1;
    GetPrintJobServices().makeProgress = [&](PrintDevice*) { return std::make_unique<Progress>(alive); };
    printer.SetPageAction([&](RecordingPrinter&) { aliveOnPage = alive; });
    PagesJob job(&printer, 1);
    job.Prepare();
    job.Print();
    // The factory is kept in shared services and captures the local alive by reference, so it must
    // be removed before the test returns.
    GetPrintJobServices().makeProgress = nullptr;
    EXPECT_EQ(aliveOnPage, 1);
    EXPECT_EQ(alive, 0);
}

TEST_F(PrintTest, TextFileHoldsHeadingsTabbedRowsAndBlankLines) {
    struct Job : TablePrintJob {
        using TablePrintJob::TablePrintJob;
        void BuildTables() override {
            auto* block = new TableBlock;
            block->heading = "Head";
            block->table = std::make_unique<DocTable>(2, 2);
            block->table->SetCell(0, 0, "A", 0);
            block->table->SetCell(0, 1, "B", 0);
            // A line break inside a cell is written as it stands, so this row covers two lines of
            // the file and the tab to "z" follows "y".
            block->table->SetCell(1, 0, "x\r\ny", 0);
            block->table->SetCell(1, 1, "z", 0);
            AppendBlock(block, 1);
            AddTextBlock("end", 0, 0, false);
        }
    } job(nullptr, &printer);
    job.Prepare();
    const auto file = dir / "out.txt";
    ASSERT_TRUE(job.WriteTextFile(file.string()));
    // The blank line between the row and "end" comes from the 1 passed to AppendBlock.
    EXPECT_EQ(testsupport::ReadFileBytes(file), "Head\r\nA\tB\r\nx\r\ny\tz\r\n\r\nend\r\n");
}

TEST_F(PrintTest, AFailedTextFileLeavesNoTemporaryFileInAFolderWithANonAsciiName) {
    PagesJob job(&printer, 2);
    job.Prepare();
    // The folder is created from a Unicode name, while the job gets the same letter as the single
    // byte 0xfc in its String.
    const std::filesystem::path folder = dir.Path() / std::filesystem::path(u8"Entw\u00fcrfe");
    std::filesystem::create_directory(folder);
    {
        // The simulated full disk lasts only for this inner block, so the directory check below
        // runs after it has ended.
        WriteFailureScope full(4);
        ScriptedResponder::PushButton(1);
        EXPECT_FALSE(job.WriteTextFile(String(dir.Path().string() + "/Entw\xfcrfe/keep.txt")));
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a temporary file was left";
}

TEST_F(PrintTest, TextFileFailuresKeepTheOldFileAndShowTheBox) {
    PagesJob job(&printer, 2);
    job.Prepare();
    const auto file = dir / "keep.txt";
    testsupport::WriteFileBytes(file, "old");
    {
        WriteFailureScope full(4);   // the disk fills after 4 bytes
        ScriptedResponder::PushButton(1);
        EXPECT_FALSE(job.WriteTextFile(file.string()));
    }
    EXPECT_EQ(testsupport::ReadFileBytes(file), "old");
    ScriptedResponder::PushButton(1);
    // The second failure has another cause, a folder that does not exist, yet asks a box with the
    // same help id.
    EXPECT_FALSE(job.WriteTextFile((dir / "missing" / "x.txt").string()));
    EXPECT_EQ(BoxHelpIds(), (std::vector<uint32_t>{3171, 3171}));
    EXPECT_EQ(ScriptedResponder::Log().back().text, LoadResString(1409));
    // rfind with position 0 matches only at the start of the name, so "keep.txt" itself passes and
    // names beginning with ".keep" fail.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))   // no temporary left
        EXPECT_EQ(entry.path().filename().string().rfind(".keep", 0), std::string::npos) << entry.path();
}

TEST_F(PrintTest, ADocumentWithoutBlocksHasNoPage) {
    PagesJob job(&printer, 0);
    job.Prepare();
    EXPECT_FALSE(job.HasPage(1));
    ScriptedResponder::PushButton(1);
    EXPECT_FALSE(job.Print());
    EXPECT_EQ(printer.GetPagesStarted(), 0);
    EXPECT_EQ(ScriptedResponder::Log().back().text, LoadResString(12355));
    const auto file = dir / "empty.txt";
    // Printing nothing is refused with a message, but writing nothing succeeds and leaves a file
    // of zero bytes.
    ASSERT_TRUE(job.WriteTextFile(file.string()));
    EXPECT_EQ(testsupport::ReadFileBytes(file), "");
}

}  // namespace
