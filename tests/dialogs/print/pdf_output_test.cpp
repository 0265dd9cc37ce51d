// Real output: the rich test object base's inheritance diagram and a table
// document printed on the application's PDF printer, read back with the PDF
// tools (pdfinfo, pdftotext), page 1 rendered to PNG (pdftoppm) to look at; and
// screenshots of the preview.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "diagrams/hierarchy_build.h"
#include "dialogs/print/preview_dialog.h"
#include "dialogs/print/print_dialogs.h"
#include "model/model_class.h"
#include "objectbase/doc_table.h"
#include "platform/gui/printer.h"
#include "print/graph_print_job.h"
#include "print/table_print_job.h"
#include "platform/tools/scripted_responder.h"
#include "services/text_loader.h"
#include "tests/support/test_support.h"
#include "tests/diagrams/diagram_fixture.h"
#include "tests/gui/gui_test_app.h"
#include "tests/objectbase/object_base_test_support.h"

namespace {

namespace fs = std::filesystem;

using testsupport::CommandOutput;
using testsupport::HaveTool;
using testsupport::PdfPageCount;

// gtest builds this fixture anew for each test, so the output file, font and page handler that one
// test sets on the printer do not reach the next.
class PdfOutputTest : public testdiagrams::DiagramTest {
protected:
    // The printer is held by pointer so that it can be made here in the body, after App() has run.
    PdfOutputTest() {
        App();
        printer = std::make_unique<Printer>();
        printer->GetQPrinter();   // the PDF printer on a machine without printers
    }
    // With ZUB_DIALOG_SHOTS set, the PDFs and pictures go to that folder; otherwise they go to the
    // test's own directory. A variable set to nothing gives an empty path, which puts the files in
    // the current directory.
    fs::path ShotDir() const {
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        return shots ? fs::path(shots) : dir.Path();
    }
    // Does nothing where pdftoppm is missing, so the picture is an extra and no condition of the
    // tests. With -singlefile the tool adds ".png" to the given name itself, so callers pass the
    // name without an extension.
    void RenderFirstPage(const fs::path& pdf, const std::string& name) {
        if (!HaveTool("pdftoppm")) return;
        const fs::path png = ShotDir() / name;
        CommandOutput("pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + png.string() + "'");
        EXPECT_TRUE(fs::exists(png.string() + ".png"));
    }

    std::unique_ptr<Printer> printer;
};

TEST_F(PdfOutputTest, InheritanceDiagramOfTheRichObjectBase) {
    if (!HaveTool("pdfinfo") || !HaveTool("pdftotext")) GTEST_SKIP() << "the PDF tools (poppler-utils) are missing";
    if (printer->GetName() != "Default") GTEST_SKIP() << "a real printer is installed";
    testob::FillRichObjectBase(base);
    base->SetName("Rich");
    testdiagrams::TestWindow window(base, 0);
    window.classFont = Font("Arial", Size(0, 10));
    auto* layout = new HierarchyLayout;
    window.SetGraph(layout);
    BuildWindowHierarchy(base, layout, &window);
    // The loop over the nodes below would pass without checking anything if the layout were empty.
    ASSERT_GT(layout->GetNodes().size(), 2u);

    const fs::path pdf = ShotDir() / "inheritance_diagram.pdf";
    // The shot folder may still hold the PDF of an earlier run, which would satisfy the exists
    // check below. Removing a file that is not there is no error.
    fs::remove(pdf);
    printer->SetOutputFileName(String(pdf.string()));
    HierarchyPrintJob job(&window, printer.get(), base, layout, true, false);
    job.Prepare();
    job.SetTitle("Class hierarchy");
    // The test calls BeginPrint and EndPrint around Print itself; the table tests below call Print
    // alone.
    job.BeginPrint();
    ASSERT_TRUE(job.Print());
    job.EndPrint();
    ASSERT_TRUE(fs::exists(pdf));
    // The pages counted in the finished file must agree with the job's own count.
    EXPECT_EQ(PdfPageCount(pdf), job.GetPageCount());
    const std::string text = CommandOutput("pdftotext -layout '" + pdf.string() + "' -");
    EXPECT_NE(text.find("Rich"), std::string::npos);
    for (NodeFigure* node : layout->GetNodes()) {
        auto* cls = dynamic_cast<ModelClass*>(node->GetObject());
        // The cast gives null for a node whose object is no class; such a node has no qualified
        // name to look for.
        if (!cls) continue;
        EXPECT_NE(text.find(cls->GetQualifiedName().GetStr()), std::string::npos) << cls->GetQualifiedName().GetStr();
    }
    RenderFirstPage(pdf, "inheritance_diagram_page1");
}

// A document of headed tables, long enough for three pages.
class ReportJob : public TablePrintJob {
public:
    using TablePrintJob::TablePrintJob;
    void BuildTables() override {
        AddTitledTextBlock("Printed by the table print job.", "Report", 0, 0, 1, false);
        auto* block = new TableBlock;
        block->heading = "Classes";
        // 120 rows by 3 columns: row 0 holds the headings and rows 1 to 119 the entries.
        block->table = std::make_unique<DocTable>(120, 3);
        const char* headings[3] = {"Name", "Kind", "Description"};
        for (int c = 0; c < 3; ++c) {
            block->table->SetCell(0, c, headings[c], 0);
            // The first two columns take a quarter of the width each and the last one half: a
            // width of 1000 gives 250, 250 and 500, which uses it up exactly.
            block->table->ColumnWidth(c) = CurrentTableWidth * (c == 2 ? 2 : 1) / 4;
        }
        for (int r = 1; r < 120; ++r) {
            block->table->SetCell(r, 0, ("Class" + std::to_string(r)).c_str(), 0);
            block->table->SetCell(r, 1, r % 3 ? "class" : "struct", 0);
            // Every seventh row, from 7 to 119, gets the long text, so rows of different heights
            // meet the page breaks. The text tests both wrapping by width and an explicit line
            // break within a cell.
            block->table->SetCell(r, 2, r % 7 ? "One line." : "A longer description that wraps over more than one "
                                                              "line of its cell,\r\nwith a line break.", 0);
        }
        AppendBlock(block, 0);
    }
};

TEST_F(PdfOutputTest, TableDocument) {
    if (!HaveTool("pdfinfo") || !HaveTool("pdftotext")) GTEST_SKIP() << "the PDF tools (poppler-utils) are missing";
    if (printer->GetName() != "Default") GTEST_SKIP() << "a real printer is installed";
    printer->ChangeFont(Font("Arial", Size(0, 10)));
    const fs::path pdf = ShotDir() / "table_document.pdf";
    // Removed first for the same reason as in the diagram test: a file left in the shot folder
    // must not pass for new output.
    fs::remove(pdf);
    printer->SetOutputFileName(String(pdf.string()));
    ReportJob job(nullptr, printer.get());
    job.Prepare();
    job.SetTitle("Documentation");
    ASSERT_TRUE(job.Print());
    ASSERT_TRUE(fs::exists(pdf));
    const int pages = PdfPageCount(pdf);
    EXPECT_GE(pages, 3);
    const std::string text = CommandOutput("pdftotext -layout '" + pdf.string() + "' -");
    // The space after "Class1" keeps Class10 and its like from matching. Class119 is the last row,
    // so it shows that the table was printed to its end. "Page 1" and "(continued)" are not among
    // the texts of ReportJob; they come from the base job.
    for (const char* expected : {"Report", "Classes", "Class1 ", "Class119", "Page 1", "(continued)"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    RenderFirstPage(pdf, "table_document_page1");

    // The preview of the same job, page 2, whole page and at 100 %.
    PreviewDialog preview(&job);
    preview.NextPageHdl(nullptr);
    preview.GetPreview().Update();
    ASSERT_TRUE(preview.SaveScreenshot(String((ShotDir() / "preview_whole_page.png").string())));
    preview.ZoomOneHdl(nullptr);
    preview.GetPreview().Update();
    ASSERT_TRUE(preview.SaveScreenshot(String((ShotDir() / "preview_100.png").string())));
}

// Lists the names directly in the folder, subfolders included, without descending into them. The
// tests use the count to notice stray files.
std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// The texts of the message boxes shown since the log was cleared.
std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    // Other kinds of dialog are passed over, so a file question does not count as a message.
    for (const AskedDialog& asked : ScriptedResponder::Log())
        if (asked.kind == DialogKind::MessageBox) texts.push_back(asked.text.Std());
    return texts;
}

TEST_F(PdfOutputTest, APdfThatIsNotWrittenSaysWhyOrNothingWhenCancelledAndKeepsTheOlderFile) {
    if (printer->GetName() != "Default") GTEST_SKIP() << "a real printer is installed";
    printer->ChangeFont(Font("Arial", Size(0, 10)));
    const fs::path older = dir / "report.pdf";
    testsupport::WriteFileBytes(older, "older");
    struct Case {
        const char* name;
        std::string file;                      // "" : the file question, cancelled
        const char* ranges;
        std::function<std::string()> message;  // none: no message
    };
    const std::string missing = (dir / "missing" / "report.pdf").string();
    // The expected messages are functions, so their texts are put together when a case is
    // compared. The two path cases expect the resource text, a line break, the path and the
    // system's reason; the cancelled question expects no box.
    const Case cases[] = {
        {"file question cancelled", "", "", nullptr},
        {"folder missing", missing, "",
         [&] { return LoadResString(1423).Std() + "\n" + missing + ": " + std::strerror(ENOENT); }},
        {"a folder of the name", dir.Str(), "",
         [&] { return LoadResString(1423).Std() + "\n" + dir.Str() + ": " + std::strerror(EISDIR); }},
        {"range beyond the document", older.string(), "50-60",
         [] { return FormatPrintText(LoadResString(12354), "50-60").Std(); }},
    };
    for (const Case& c : cases) {
        ScriptedResponder::ClearLog();
        printer->SetOutputFileName(String(c.file));
        // Answers must be queued before Print asks. An empty name makes the job ask for a file,
        // and code 0 cancels that question; a case with a message needs a further answer for its
        // box.
        if (c.file.empty()) ScriptedResponder::PushFile("", 0);
        if (c.message) ScriptedResponder::PushButton(1);
        ReportJob job(nullptr, printer.get());
        job.Prepare();
        job.SetTitle("Documentation");
        if (*c.ranges) {
            // "50-60" is well formed and therefore accepted here; it is Print that refuses it,
            // once no page of the document falls into it.
            ASSERT_TRUE(job.SetPageRanges(c.ranges));
        }
        EXPECT_FALSE(job.Print()) << c.name;
        // Comparing whole lists also catches a second box, or a box after a cancel.
        EXPECT_EQ(BoxTexts(), c.message ? std::vector<std::string>{c.message()} : std::vector<std::string>{})
            << c.name;
        // This matters most in the range case, where the older file is itself the target.
        EXPECT_EQ(testsupport::ReadFileBytes(older), "older") << c.name;
        EXPECT_EQ(FilesIn(dir.Path()).size(), 1u) << c.name;   // no temporary file left
    }

    // A job cancelled on its second page keeps the older file too; a whole
    // job replaces it.
    printer->SetOutputFileName(String(older.string()));
    printer->ChangePrintPageHdl(Link([&](void*) -> long {
        if (printer->GetCurPage() == 3) printer->AbortJob();
        return 0;
    }));
    {
        // The inner block ends the job's life before the file is read.
        ReportJob job(nullptr, printer.get());
        job.Prepare();
        EXPECT_TRUE(job.Print());   // a cancel is no failure
    }
    // Print returned true although nothing was written, so its result alone does not tell whether
    // the file was replaced.
    EXPECT_EQ(testsupport::ReadFileBytes(older), "older");
    // The handler stays on the printer after the job that it stopped; left in place, it would
    // abort the next job as well.
    printer->ChangePrintPageHdl(Link());
    {
        ReportJob job(nullptr, printer.get());
        job.Prepare();
        ASSERT_TRUE(job.Print());
    }
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the file begins with "%PDF".
    EXPECT_EQ(testsupport::ReadFileBytes(older).rfind("%PDF", 0), 0u);
    EXPECT_EQ(FilesIn(dir.Path()).size(), 1u);
}

TEST_F(PdfOutputTest, CancelledPdfJobLeavesNoFile) {
    const fs::path pdf = dir / "cancelled.pdf";
    printer->SetOutputFileName(String(pdf.string()));
    // Drives the printer directly, without a print job, and aborts while a page is still open.
    ASSERT_TRUE(printer->StartJob("x"));
    printer->StartPage();
    printer->DrawText(Point(10, 10), "text");
    printer->AbortJob();
    EXPECT_FALSE(fs::exists(pdf));
    // Without a preset file the job asks for one; Cancel refuses the job.
    printer->SetOutputFileName("");
    ScriptedResponder::PushFile("", 0);
    EXPECT_FALSE(printer->StartJob("y"));
}

}  // namespace
