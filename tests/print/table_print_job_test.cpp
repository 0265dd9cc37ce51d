// Pagination of table documents on a recording printer: the body is 153
// points high (a sheet of 301 x 201 points without margins, less four lines of
// 12 points), half the page is 100, the cell margin 6.
#include <algorithm>
#include <functional>
#include <memory>

#include "objectbase/doc_table.h"
#include "print/table_print_job.h"
#include "services/text_loader.h"
#include "tests/print/print_fixture.h"

namespace {

// A cell of n lines "<prefix>1" .. "<prefix>n".
std::string Lines(const std::string& prefix, int n) {
    std::string text;
    // The line break goes in front of every line but the first, so Lines("L", 3) is
    // "L1\r\nL2\r\nL3" and n lines do not end in an empty one.
    for (int i = 1; i <= n; ++i) text += (i > 1 ? "\r\n" : "") + prefix + std::to_string(i);
    return text;
}

// A one-column table whose rows have the given texts.
std::unique_ptr<DocTable> Column(const std::vector<std::string>& rows) {
    // One string is one row. Row 0 serves as the heading row that continuation pages repeat.
    auto table = std::make_unique<DocTable>(int32_t(rows.size()), 1);
    table->ColumnWidth(0) = 100;
    for (size_t r = 0; r < rows.size(); ++r) table->SetCell(int32_t(r), 0, rows[r].c_str(), 0);
    return table;
}

// Hands the building of the document to a function given by the test. The function runs when
// BuildTables is called, not when the job is constructed, so whatever it captures must still be
// valid then.
class BlocksJob : public TablePrintJob {
public:
    BlocksJob(PrintDevice* printer, std::function<void(BlocksJob&)> build)
        : TablePrintJob(nullptr, printer), build_(std::move(build)) {}
    void BuildTables() override { build_(*this); }
    // Returns the appended block so that the caller can still set startsNewPage or repeatHeading.
    // Both take effect although the block is already in the job.
    TableBlock* Add(std::unique_ptr<DocTable> table, const char* heading = "", int16_t blankLines = 0) {
        auto* block = new TableBlock;
        block->table = std::move(table);
        block->heading = heading;
        AppendBlock(block, blankLines);
        return block;
    }

private:
    std::function<void(BlocksJob&)> build_;
};

class TablePagesTest : public testprint::PrintTest {
protected:
    TablePagesTest() {
        // Geometry and margins have to be set before Make, since Prepare derives the page
        // rectangle from them. They give a body of 200 + 1 - 4 * 12 = 153 points.
        printer.SetGeometry(Size(300, 200), Point(0, 0));
        SetMargins("PrintBorderTable", "0", "0", "0", "0");
    }
    std::unique_ptr<BlocksJob> Make(std::function<void(BlocksJob&)> build) {
        auto job = std::make_unique<BlocksJob>(&printer, std::move(build));
        job->Prepare();
        job->SetTitle("T");
        return job;
    }
    // Prints the whole job; the texts of each printed page (header and footer left out).
    std::vector<std::vector<std::string>> PrintAll(BlocksJob& job) {
        // Drops what earlier prints recorded. The test that loops over repeatHeading prints two
        // jobs on this same printer and would otherwise mix their pages.
        printer.ClearCalls();
        job.Print();
        std::vector<std::vector<std::string>> pages;
        for (int p = 1; p <= printer.GetPagesStarted(); ++p) {
            std::vector<std::string> texts = printer.GetTexts(p);
            // The limit keeps erase inside the vector when a page has fewer than three texts; such
            // a page becomes empty.
            texts.erase(texts.begin(), texts.begin() + std::min<size_t>(3, texts.size()));   // title, number, date
            pages.push_back(texts);
        }
        return pages;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// A row of n lines takes 6 + 12 * n - 1 points, so "H" takes 17 and leaves 136. Ten lines need 125
// and fit, eleven need 137 and do not, which puts ten lines on each of the three pages.
TEST_F(TablePagesTest, ARowTallerThanTheBodyIsSplitIntoWholeLines) {
    auto job = Make([](BlocksJob& j) { j.Add(Column({"H", Lines("L", 30)})); });
    ASSERT_EQ(job->GetBodySize().Height(), 153);
    const auto pages = PrintAll(*job);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], (std::vector<std::string>{"H", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10"}));
    // Continuation pages repeat the heading row, then go on with whole lines.
    EXPECT_EQ(pages[1], (std::vector<std::string>{"H", "L11", "L12", "L13", "L14", "L15", "L16", "L17", "L18",
                                                  "L19", "L20"}));
    EXPECT_EQ(pages[2].front(), "H");
    EXPECT_EQ(pages[2].back(), "L30");
    EXPECT_EQ(*job->GetPageStart(2), (PageStart{0, 1, 10}));
    EXPECT_FALSE(job->HasPage(4));
}

// The heading row and the "a" row take 17 + 101 = 118 points, past the middle at 100. The "b" row
// needs 65 more and would end at 183, beyond 153, so it moves as a whole instead of being split.
TEST_F(TablePagesTest, ARowStartingBelowTheMiddleMovesToTheNextPage) {
    auto job = Make([](BlocksJob& j) { j.Add(Column({"H", Lines("a", 8), Lines("b", 5)})); });
    const auto pages = PrintAll(*job);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_FALSE(Has(pages[0], "b1"));
    EXPECT_EQ(pages[1], (std::vector<std::string>{"H", "b1", "b2", "b3", "b4", "b5"}));
}

TEST_F(TablePagesTest, ABlockThatDoesNotFitBelowTheMiddleStartsTheNextPageAndTheDocumentGoesOn) {
    // The first block ends below the middle of page 1 at y 130; the second
    // block's heading and heading row need 30 more points of the 153.
    auto job = Make([](BlocksJob& j) {
        j.Add(Column({"H", Lines("a", 9)}));
        j.Add(Column({"G", Lines("b", 5)}), "Second");
        j.Add(Column({"K", "last"}));
    });
    const auto pages = PrintAll(*job);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].back(), "a9");
    // The third block follows on the same page: heading, "G" and the "b" row take 12 + 17 + 65 =
    // 94 points, and "K" and "last" end at 128, within the 153.
    EXPECT_EQ(pages[1], (std::vector<std::string>{"Second", "G", "b1", "b2", "b3", "b4", "b5", "K", "last"}));
    // The page starts at row 0 of block 1, so the heading moves along with its table and is not
    // left alone at the foot of page 1.
    EXPECT_EQ(*job->GetPageStart(2), (PageStart{1, 0, 0}));
    EXPECT_FALSE(job->HasPage(3));
}

// repeatHeading governs the heading and the heading row together. When the heading is repeated,
// text 1050 is added to it; without repeatHeading the page goes straight on with "b1".
TEST_F(TablePagesTest, ContinuationRepeatsTheHeadingOnlyWhenTheBlockAsksForIt) {
    for (bool repeat : {true, false}) {
        auto job = Make([repeat](BlocksJob& j) {
            j.Add(Column({"H", Lines("a", 8), Lines("b", 5)}), "Classes")->repeatHeading = repeat;
        });
        const auto pages = PrintAll(*job);
        ASSERT_EQ(pages.size(), 2u) << repeat;
        EXPECT_EQ(pages[0].front(), "Classes");
        if (repeat)
            EXPECT_EQ(pages[1], (std::vector<std::string>{"Classes" + LoadResString(1050).Std(), "H", "b1", "b2",
                                                          "b3", "b4", "b5"}));
        else
            EXPECT_EQ(pages[1], (std::vector<std::string>{"b1", "b2", "b3", "b4", "b5"}));
    }
}

TEST_F(TablePagesTest, NewPageBlocksAndBlankLinesAfterABlock) {
    auto job = Make([](BlocksJob& j) {
        j.Add(Column({"one"}), "", 2);
        j.Add(Column({"two"}));
        j.Add(Column({"three"}))->startsNewPage = true;
    });
    printer.ClearCalls();
    job->Print();
    ASSERT_EQ(printer.GetPagesStarted(), 2);
    // The second block starts two blank lines below the first row's band.
    long yOne = -1, yTwo = -1;
    for (size_t i = 0; i < printer.GetCalls().size(); ++i) {
        const MetaAction& call = printer.GetCalls()[i];
        if (call.kind != MetaActionKind::Text) continue;
        if (call.text == "one") yOne = call.point.Y();
        if (call.text == "two") yTwo = call.point.Y();
    }
    EXPECT_EQ(yTwo - yOne, 6 + 12 - 1 + 2 * 12);
    EXPECT_TRUE(Has(printer.GetTexts(2), "three"));
    EXPECT_FALSE(Has(printer.GetTexts(1), "three"));
}

TEST_F(TablePagesTest, RangesChooseThePrintedPagesWhileThePreviewShowsAll) {
    auto job = Make([](BlocksJob& j) {
        // The comparison is evaluated first, so the flag is false for the first block and true for
        // the other three, giving one block a page.
        for (int i = 1; i <= 4; ++i) j.Add(Column({"p" + std::to_string(i)}))->startsNewPage = i > 1;
    });
    ASSERT_TRUE(job->SetPageRanges("2-3"));
    const auto pages = PrintAll(*job);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], std::vector<std::string>{"p2"});
    EXPECT_EQ(pages[1], std::vector<std::string>{"p3"});
    // The ranges only filter what is printed; the layout still has all four pages.
    EXPECT_TRUE(job->HasPage(4));

    RecordingDevice preview(Size(300, 200), 72, 6, 12);
    preview.ChangeMapMode(MapMode(MAP_POINT));
    job->SetPreviewDevice(&preview);
    // Page 1 is outside the range 2-3 and must still be drawn on the preview device.
    job->PrintPage(1);
    bool shown = false;
    for (const MetaAction& call : preview.GetCalls()) shown |= call.text == "p1";
    EXPECT_TRUE(shown);
}

TEST_F(TablePagesTest, PageNumbersCountFromTheFirstNumber) {
    auto job = Make([](BlocksJob& j) {
        j.Add(Column({"a"}));
        j.Add(Column({"b"}))->startsNewPage = true;
    });
    // Only the printed number changes. The job still starts with its first page, which the printer
    // records as page 1.
    job->SetFirstPageNumber(5);
    job->Print();
    EXPECT_EQ(printer.GetTexts(1)[1], "Page 5");
    EXPECT_EQ(printer.GetTexts(2)[1], "Page 6");
    // The number stands right-aligned on the footer line, the date at its left.
    for (size_t i = 0; i < printer.GetCalls().size(); ++i) {
        const MetaAction& call = printer.GetCalls()[i];
        if (call.text == "Page 5") {
            // "Page 5" has 6 characters of 6 points, so it starts at 300 - 36 = 264 to end at the
            // right edge. The footer line begins one line height above the bottom, at 188.
            EXPECT_EQ(call.point, Point(300 - 6 * 6, 200 - 12));
        }
        if (call.text == job->GetDateLine()) {
            EXPECT_EQ(call.point, Point(0, 200 - 12));
        }
    }
}

// The heading row takes 6 + 8 * 12 - 1 = 101 points, just past the middle at 100. The 30-line row
// moves to page 2, meets the same repeated heading there and would move on without end, so the
// layout stops with the message.
TEST_F(TablePagesTest, FontTooBigEndsTheDocument) {
    // The repeated heading row ends below the middle; the next row fits nowhere.
    auto job = Make([](BlocksJob& j) { j.Add(Column({Lines("h", 8), Lines("x", 30)})); });
    const auto pages = PrintAll(*job);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].back(), "Font too big");
    EXPECT_TRUE(job->IsLayoutComplete());
    EXPECT_FALSE(job->HasPage(3));
}

// 60 + 1 - 4 * 12 leaves 13 points, while even the one-line heading row needs 17. The layout must
// still finish, with a single page that carries the message.
TEST_F(TablePagesTest, ABodyLowerThanOneLineEndsTheLayoutInsteadOfLoopingForEver) {
    printer.SetGeometry(Size(300, 60), Point(0, 0));   // the body is 13 points high
    auto job = Make([](BlocksJob& j) { j.Add(Column({"H", "x"})); });
    EXPECT_TRUE(job->HasPage(1));
    EXPECT_FALSE(job->HasPage(2));
    const auto pages = PrintAll(*job);
    ASSERT_EQ(pages.size(), 1u);
    // back() on an empty vector is undefined, so the test has to stop here if the page has no
    // text.
    ASSERT_FALSE(pages[0].empty());
    EXPECT_EQ(pages[0].back(), "Font too big");
}

}  // namespace
