// The print dialogs offscreen: progress and cancel, page margins, the checks
// of "Print Graphic", the preview's zoom and page buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "dialogs/print/preview_dialog.h"
#include "dialogs/print/print_dialogs.h"
#include "diagrams/hierarchy_layout.h"
#include "gui/dialog_base.h"
#include "platform/gui/printer.h"
#include "services/zub_app_services.h"
#include "platform/tools/config.h"
#include "platform/tools/recording_printer.h"
#include "print/graph_print_job.h"
#include "print/table_print_job.h"
#include "services/busy_indicator.h"
#include "services/text_loader.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/diagrams/diagram_fixture.h"
#include "tests/gui/gui_test_app.h"
#include "tests/gui/modeless_probe.h"

namespace {

namespace fs = std::filesystem;
using dialogtest::DialogDriver;

// A diagram of fixed bounds.
class BoxJob : public GraphPrintJob {
public:
    using GraphPrintJob::GraphPrintJob;
    String GetTitle() const override { return "Boxes"; }
    String GetDialogTitle() const override { return "Boxes"; }
    // Map mode in points, so the text position in PaintDiagram counts in points too.
    void SetupFont() override { printer_->ChangeMapMode(MapMode(MAP_POINT)); }
    // Two body widths by one body height make two pages side by side: a body of 500 by 700 gives
    // bounds of 1000 by 700. The preview test below counts on these two pages. Window updates stay
    // off until EndPrint, so the two calls must come in pairs.
    void BeginPrint() override {
        EnableWindowUpdates(false);
        CountPages(Rectangle(0, 0, 2 * bodySize_.Width(), bodySize_.Height()));
    }
    void EndPrint() override { EnableWindowUpdates(true); }
    // Must stay the same rectangle as the one BeginPrint counts pages for.
    Rectangle GetDiagramBounds() const override { return Rectangle(0, 0, 2 * bodySize_.Width(), bodySize_.Height()); }

protected:
    void PaintDiagram(OutputDevice& device) override { device.DrawText(Point(10, 10), String("box")); }
};

// The job points to the printer and the window. Both are declared before it, so they are destroyed
// after it; keep that order of members.
class PrintDialogTest : public testdiagrams::DiagramTest {
protected:
    PrintDialogTest() : window(base, 0) {
        App();
        base->SetName("Shop");
        job = std::make_unique<BoxJob>(&window, &printer, base);
        job->Prepare();
        job->SetTitle("Boxes");
    }
    // The size check catches a picture file that was written but holds next to nothing. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    void Shot(Window& dialog, const char* name) {
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const fs::path path = (shots ? fs::path(shots) : dir.Path()) / (std::string(name) + ".png");
        ASSERT_TRUE(dialog.SaveScreenshot(String(path.string())));
        EXPECT_GT(fs::file_size(path), 1000u);
    }
    // Collects the help ids of the message boxes in the order of the log, which tells the refusals
    // apart without comparing their texts. The log is not cleared here; a caller that wants one
    // step alone clears it first.
    std::vector<uint32_t> BoxHelpIds() const {
        std::vector<uint32_t> ids;
        for (const AskedDialog& asked : ScriptedResponder::Log())
            if (asked.kind == DialogKind::MessageBox) ids.push_back(asked.helpId);
        return ids;
    }

    RecordingPrinter printer;
    testdiagrams::TestWindow window;
    std::unique_ptr<BoxJob> job;
};

TEST_F(PrintDialogTest, ProgressDialogShowsTheJobAndItsButtonCancelsIt) {
    // Counts calls of a handler that was set before the dialog exists. The dialog takes over the
    // printer's notifications while it lives and must give this one back when it is destroyed.
    int oldStarts = 0;
    printer.ChangeStartPrintHdl(Link([&](void*) -> long { return ++oldStarts; }));
    {
        PrintProgressDialog progress(&printer);
        DialogDriver driver(progress);
        // The dialog is made hidden; the start of a job shows it.
        EXPECT_FALSE(progress.IsVisible());
        ASSERT_TRUE(printer.StartJob("Class hierarchy"));
        EXPECT_TRUE(progress.IsVisible());
        EXPECT_EQ(driver.Text("FixedText", 1392), "Class hierarchy");
        EXPECT_EQ(driver.Text("FixedText", 1393), "Default");
        EXPECT_EQ(driver.Text("FixedText", 1394), "FILE:");
        printer.StartPage();
        // The page number follows StartPage, not EndPage: it reads 1 while the first page is still
        // being printed.
        EXPECT_EQ(driver.Text("FixedText", 1391), "1");
        printer.EndPage();
        printer.StartPage();
        EXPECT_EQ(driver.Text("FixedText", 1391), "2");
        Shot(progress, "print_progress_1390");
        driver.Press("CancelButton", 2);
        EXPECT_FALSE(printer.IsJobActive());
        // The button does more than close the dialog: the abort has to arrive at the printer as
        // its last event.
        EXPECT_EQ(printer.GetEvents().back(), "AbortJob");
        EXPECT_FALSE(progress.IsVisible());   // the end of the job hides it
    }
    // Still 0 after a whole job, since the dialog had the notification; the next job, started
    // without a dialog, brings it to 1.
    EXPECT_EQ(oldStarts, 0);
    printer.StartJob("again");   // the printer's own notification is back
    EXPECT_EQ(oldStarts, 1);
}

TEST_F(PrintDialogTest, MarginsShowWhatPrintingUsesAndTakeOnlyWholeNumbers) {
    Config& config = app.GetUserSettings();
    for (bool table : {true, false}) {
        PageMarginsDialog dialog(nullptr, &config, table);
        DialogDriver driver(dialog);
        // Left, Right, Top, Bottom as the fields stand.
        const std::vector<std::string> shown = {driver.Text("Edit", 1), driver.Text("Edit", 2), driver.Text("Edit", 3),
                                                driver.Text("Edit", 4)};
        // Tables and graphics have margins of their own. The table group holds no keys even at the
        // end of this test, so 30, 15, 15 and 20 are defaults and not saved values.
        EXPECT_EQ(shown, table ? (std::vector<std::string>{"30", "15", "15", "20"})
                               : (std::vector<std::string>{"10", "10", "10", "10"}));
        if (table) Shot(dialog, "page_margins_9104");
    }
    PageMarginsDialog dialog(nullptr, &config, false);
    DialogDriver driver(dialog);
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    // The script would end the dialog with 0. The result 1 checked below therefore shows that the
    // OK button closed it.
    answer.code = 0;
    // Runs while the dialog executes, which is the time when pressing OK can either close it or be
    // refused.
    answer.action = [&](void*) {
        // Empty, a trailing letter, a leading blank, a number above 65535 and a negative one.
        // After each the dialog must still be executing, which means that OK did not accept the
        // field.
        for (const char* bad : {"", "1a", " 5", "70000", "-3"}) {
            driver.Type("Edit", 3, bad);
            driver.Press("OKButton", 1);
            EXPECT_TRUE(dialog.IsInExecute()) << "'" << bad << "'";
        }
        // The valid values include both ends of the range, 0 and 65535.
        driver.Type("Edit", 1, "12");
        driver.Type("Edit", 2, "0");
        driver.Type("Edit", 3, "7");
        driver.Type("Edit", 4, "65535");
        driver.Press("OKButton", 1);
    };
    ScriptedResponder::Push(answer);
    const short result = RunModal(&dialog);
    EXPECT_EQ(result, 1);
    // The dialog was made for graphics (table is false), so its values go to this group, and the
    // table group checked below must stay empty.
    config.SetGroup("PrintBorderGraph");
    EXPECT_EQ(config.ReadKey("Left"), "12");
    EXPECT_EQ(config.ReadKey("Right"), "0");
    EXPECT_EQ(config.ReadKey("Top"), "7");
    EXPECT_EQ(config.ReadKey("Bottom"), "65535");
    config.SetGroup("PrintBorderTable");
    EXPECT_EQ(config.GetKeyCount(), 0);
}

TEST_F(PrintDialogTest, PrintGraphicChecksPagesAndStartNumber) {
    struct Case {
        bool range;
        const char* pages;
        const char* start;
        uint32_t helpId;   // 0: accepted
    };
    // An empty range gives 3222, a backward or unreadable one 3223, and a bad start number 3224.
    // "99999" is refused although it consists of digits alone.
    const Case cases[] = {
        {false, "", "1", 0},       {true, "2-3;5", "4", 0},  {true, "", "1", 3222},  {true, "3-1", "1", 3223},
        {true, "a", "1", 3223},    {false, "", " ", 3224},   {false, "", "x", 3224}, {false, "", "", 3224},
        {true, "2", "99999", 3224},
    };
    for (const Case& c : cases) {
        PrintGraphicDialog dialog(nullptr, job.get());
        DialogDriver driver(dialog);
        // A new dialog starts with the page field disabled, even after an earlier case has given
        // the shared job its ranges.
        EXPECT_FALSE(driver.IsEnabled("Edit", 3));
        if (c.range) {
            driver.Check("RadioButton", 12);
            EXPECT_TRUE(driver.IsEnabled("Edit", 3));
            driver.Type("Edit", 3, c.pages);
        }
        driver.Type("Edit", 584, c.start);
        ScriptedResponder::ClearLog();
        // An accepted case shows no box, so an answer queued for it would be left over for the
        // next case.
        if (c.helpId) ScriptedResponder::PushButton(1);
        EXPECT_EQ(dialog.CheckOptions(), c.helpId == 0) << c.pages << " / " << c.start;
        EXPECT_EQ(BoxHelpIds(), c.helpId ? std::vector<uint32_t>{c.helpId} : std::vector<uint32_t>{});
        if (c.helpId == 0 && c.range) {
            // "2-3;5" becomes two ranges; the single page 5 is stored as a range that starts and
            // ends at 5.
            EXPECT_EQ(job->GetPageRanges(), (std::vector<PageRange>{{2, 3}, {5, 5}}));
            EXPECT_EQ(job->GetFirstPageNumber(), 4);
        }
    }
}

TEST_F(PrintDialogTest, PrintGraphicShowsPrinterAndFontAndNeedsAPrinter) {
    Font font("Arial", Size(0, 10));
    // Set before the dialog is made, which shows the printer's font as name and size: "Arial 10".
    printer.ChangeFont(font);
    PrintGraphicDialog dialog(nullptr, job.get());
    DialogDriver driver(dialog);
    EXPECT_EQ(dialog.GetText(), "Boxes");
    EXPECT_EQ(driver.Text("FixedText", 3), "Default");
    EXPECT_EQ(driver.Text("FixedText", 8), "Arial 10");
    Shot(dialog, "print_graphic_9103");

    // The name is taken away while the dialog is open, so the check has to happen when the button
    // is pressed and not when the dialog is built.
    printer.SetName("");
    ScriptedResponder::PushButton(1);
    driver.Press("PushButton", 4);
    EXPECT_EQ(BoxHelpIds(), std::vector<uint32_t>{3170});
    EXPECT_EQ(ScriptedResponder::Log().back().text, LoadResString(1667));
}

// Names of printers, fonts, jobs and output files are shown as they are: a "~"
// or "&" in them is no mnemonic.
TEST_F(PrintDialogTest, NamesAreShownAsTheyAre) {
    // Besides "&" and "~" the name contains tags, which a label that reads rich text would swallow
    // and show as bold.
    const std::string name = "R&D~Plotter <b>2</b>";
    printer.SetName(String(name.c_str()));
    {
        PrintGraphicDialog dialog(nullptr, job.get());
        DialogDriver driver(dialog);
        EXPECT_EQ(driver.Shown("FixedText", 3), name);
    }
    {
        PrintProgressDialog progress(&printer);
        DialogDriver driver(progress);
        ASSERT_TRUE(printer.StartJob("~Shapes & Co"));
        EXPECT_EQ(driver.Shown("FixedText", 1392), "~Shapes & Co");
        EXPECT_EQ(driver.Shown("FixedText", 1393), name);
        // Ends the job while the progress dialog still exists.
        printer.AbortJob();
    }
}

TEST_F(PrintDialogTest, ClosingThePreviewPrintsNothingAndRestoresTheWindow) {
    std::vector<bool> updates;
    // Records each switch of the window updates. BoxJob turns them off in BeginPrint and on in
    // EndPrint, so one complete run leaves false, true.
    job->SetWindowUpdateHandler([&](bool on) { updates.push_back(on); });
    PrintGraphicDialog dialog(nullptr, job.get());
    DialogDriver driver(dialog);
    ScriptedAnswer choose;
    choose.kind = DialogKind::Modal;
    choose.code = 0;
    // This button closes the dialog with 1 and marks the preview as chosen. The preview itself
    // opens later, in PrintOrPreview.
    choose.action = [&](void*) { driver.Press("PushButton", 5); };
    ScriptedResponder::Push(choose);
    ASSERT_EQ(RunModal(&dialog), 1);
    EXPECT_TRUE(dialog.IsPreviewChosen());
    ScriptedAnswer close;
    close.kind = DialogKind::Modal;
    close.code = 0;   // "Close"
    // The preview device exists while the preview is open and must be gone once PrintOrPreview has
    // returned.
    close.action = [&](void*) { EXPECT_NE(job->GetPreviewDevice(), nullptr); };
    ScriptedResponder::Push(close);
    dialog.PrintOrPreview();
    EXPECT_EQ(printer.GetEvents(), std::vector<std::string>{});
    // The updates come back on although nothing was printed; otherwise the window would stay
    // frozen after a closed preview.
    EXPECT_EQ(updates, (std::vector<bool>{false, true}));
    EXPECT_EQ(job->GetPreviewDevice(), nullptr);

    // "Print" in the preview prints.
    updates.clear();
    ScriptedResponder::PushButton(1, DialogKind::Modal);   // "Print"
    dialog.PrintOrPreview();
    EXPECT_EQ(printer.GetPagesStarted(), 2);
    // One pair, not two: previewing and then printing run inside the same BeginPrint and EndPrint.
    EXPECT_EQ(updates, (std::vector<bool>{false, true}));
}

TEST(PreviewZoomTest, ZoomStepsUpAndDownToTheirLimits) {
    // A zoom of 0 has no next step, so stepping in starts at 1/4. Each step multiplies by 3/2:
    // 1/4, 3/8, 9/16. The loop ends only if the limit of 16 is hit exactly, which fractions allow
    // without rounding.
    std::vector<Fraction> in{NextZoomIn(Fraction(0, 1))};
    while (in.back() != Fraction(16)) in.push_back(NextZoomIn(in.back()));
    EXPECT_EQ(in[0], Fraction(1, 4));
    EXPECT_EQ(in[1], Fraction(3, 8));
    EXPECT_EQ(in[2], Fraction(9, 16));
    EXPECT_EQ(in[in.size() - 2], Fraction(59049, 4096));   // then 16, cut back from 177147/8192
    EXPECT_EQ(NextZoomIn(Fraction(16)), Fraction(16));
    // Stepping out also starts at 1/4 and multiplies by 2/3. After 2/27 the next value would be
    // 4/81, which is below 1/16, so it is raised to that limit.
    std::vector<Fraction> out{NextZoomOut(Fraction(0, 1))};
    while (out.back() != Fraction(1, 16)) out.push_back(NextZoomOut(out.back()));
    EXPECT_EQ(out, (std::vector<Fraction>{Fraction(1, 4), Fraction(1, 6), Fraction(1, 9), Fraction(2, 27),
                                          Fraction(1, 16)}));
}

// A job of ten pages whose page search the user stops at page 4.
class TenPagesJob : public TablePrintJob {
public:
    using TablePrintJob::TablePrintJob;
    void BuildTables() override {
        // The last argument is false for the first text and true for the others, which puts each
        // of those on a new page and leaves no empty page in front.
        for (int i = 1; i <= 10; ++i) AddTextBlock(String("Page text ") + String(long(i)), 0, 0, i > 1);
    }
    // Abort comes before the base class looks for the page, but the lookup still runs. The page at
    // which the user stops is therefore laid out and can be shown.
    bool HasPage(uint16_t page) override {
        if (stopAt && page == stopAt) GetBusyIndicator().Abort();
        return TablePrintJob::HasPage(page);
    }
    // 0 means that the search is not stopped; pages count from 1, so it cannot be mistaken for a
    // page.
    uint16_t stopAt = 0;
};

TEST_F(PrintDialogTest, PreviewPagesFromFirstToLastAndStopsTheSearch) {
    TenPagesJob pages(nullptr, &printer);
    pages.Prepare();
    pages.SetTitle("Documentation");
    PreviewDialog preview(&pages);
    EXPECT_EQ(preview.GetText(), LoadResString(1540));   // a job without a fixed title
    preview.GetPreview().Update();
    // Showing the first page takes a single page request, not one for each of the ten pages.
    EXPECT_EQ(preview.GetPreview().GetRequestCount(), 1);
    EXPECT_EQ(preview.GetPageText(), "1");

    // There is no page before the first, so the preview stays where it is; NextPageHdl does the
    // same on page 10 below.
    preview.PreviousPageHdl(nullptr);
    EXPECT_EQ(preview.GetCurrentPage(), 1);
    preview.NextPageHdl(nullptr);
    EXPECT_EQ(preview.GetCurrentPage(), 2);
    EXPECT_EQ(preview.GetPageText(), "2");
    pages.stopAt = 6;
    preview.LastPageHdl(nullptr);
    EXPECT_EQ(preview.GetCurrentPage(), 6);   // Stop pressed while page 6 was laid out
    // Cleared so that the next search can run to the end. The earlier stop must not carry over
    // into it.
    pages.stopAt = 0;
    preview.LastPageHdl(nullptr);
    EXPECT_EQ(preview.GetCurrentPage(), 10);
    preview.NextPageHdl(nullptr);
    EXPECT_EQ(preview.GetCurrentPage(), 10);
    preview.FirstPageHdl(nullptr);
    EXPECT_EQ(preview.GetCurrentPage(), 1);
    EXPECT_TRUE(printer.GetEvents().empty());   // nothing went to the printer
}

TEST_F(PrintDialogTest, PreviewZoomsAndScrolls) {
    PreviewDialog preview(job.get());
    EXPECT_EQ(preview.GetText(), "Boxes - Preview");
    EXPECT_FALSE(preview.GetHorzScrollBar().IsVisible());
    // The whole-page zoom depends on the space available, so it is remembered here and compared
    // later instead of being written as a number.
    const std::string whole = preview.GetZoomText().Std();
    EXPECT_NE(whole, "0");
    preview.ZoomOneHdl(nullptr);
    EXPECT_EQ(preview.GetZoomText(), "100");
    preview.ZoomInHdl(nullptr);
    // One step in from 100 multiplies by 3/2.
    EXPECT_EQ(preview.GetZoomText(), "150");
    EXPECT_TRUE(preview.GetVertScrollBar().IsVisible());   // an A4 page at 150 % is taller than the screen
    preview.ZoomPageHdl(nullptr);
    EXPECT_EQ(preview.GetZoomText().Std(), whole);
    EXPECT_FALSE(preview.GetVertScrollBar().IsVisible());
}

TEST_F(PrintDialogTest, WhileADiagramPrintsTheModelessDialogsWait) {
    // There the user could delete a class that the window's graph, which the
    // job draws, still holds.
    struct PrinterApp : ZubAppServices {
        using ZubAppServices::ZubAppServices;
        // PrintHierarchy takes no printer as an argument, so this application supplies one. The
        // fixture's recording printer plays no part here.
        Printer* GetPrinter() const override { return printer.get(); }
        std::unique_ptr<Printer> printer = std::make_unique<Printer>();
    };
    // Has settings files of its own in the test directory, apart from those of the fixture's
    // application.
    PrinterApp withPrinter{String((dir / "printing.ini").string()), String((dir / "printingsys.ini").string()),
                           String((dir / "printing.zub").string())};
    auto* probe = new ModelessProbe;
    AddClass("Shape");
    auto* layout = new HierarchyLayout;
    window.SetGraph(layout);
    // Starts as true, so the check below also fails if the action never ran.
    bool enabledDuring = true;
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = 0;
    // Looks at the probe while the print dialog is open, the time when the modeless dialogs have
    // to be disabled.
    answer.action = [&enabledDuring, probe](void*) { enabledDuring = probe->IsEnabled(); };
    ScriptedResponder::Push(answer);
    PrintHierarchy(base, &window, layout, false, false);
    // An answer still pending would mean that no modal dialog asked for it.
    EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "the print dialog ran";
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(probe->IsEnabled()) << "enabled again after the print";
    // The probe had to outlive the print, because its state is checked again afterwards.
    delete probe;
}

}  // namespace
