// "Generate Documentation" offscreen: the class choice, how the mode, target
// and format switch the controls and complete the file name, the checks of
// the entries, what the job takes from the dialog, and a run that writes the
// documentation of the rich object base as RTF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "dialogs/documentation/generate_documentation_dialog.h"
#include "docjob/docu_job.h"
#include "gui/dialog_base.h"
#include "objectbase/statistics.h"
#include "platform/gui/qt_bridge.h"
#include "platform/tools/config.h"
#include "platform/tools/direntry.h"
#include "platform/tools/recording_printer.h"
#include "services/text_loader.h"
#include "tests/diagrams/diagram_fixture.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/gui/gui_test_app.h"
#include "tests/objectbase/object_base_test_support.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using dialogtest::DialogDriver;

// Drives the documentation dialog offscreen on an object base called "Shop" and a recording
// printer. Tests build the dialog on a DocumentationPrintJob, work its controls by kind and id
// through a DialogDriver, and read the effect back from the controls, the job, the logged message
// boxes or the files on disk. Output takes two steps: RunModal returns 1 after a scripted button
// press, then Generate does the work. Scripted answers have to be queued before the call that
// opens the window they belong to.
class GenerateDialogTest : public testdiagrams::DiagramTest {
protected:
    GenerateDialogTest() : startDirectory(fs::current_path()), window(base, 0) {
        App();
        base->SetName("Shop");
        job = std::make_unique<DocumentationPrintJob>(&window, &printer, base);
        job->Prepare();
        job->SetTitle(job->GetTitle());
    }
    // Both things put back here outlive the fixture. A test may have set the service to a lambda
    // that refers to its own locals, and a changed current directory would alter how later tests
    // resolve relative names.
    ~GenerateDialogTest() override {
        GetSelectedClassesService() = nullptr;
        fs::current_path(startDirectory);
    }
    // With the variable set, the pictures stay in that folder to be looked at; otherwise they land
    // in the test's own folder.
    fs::path ShotPath(const char* name) const {
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        return (shots ? fs::path(shots) : dir.Path()) / name;
    }
    // Keeps the order of the log and skips its other entries, such as modal runs. Tests that check
    // several cases clear the log before each one, or the ids of earlier cases would be counted
    // again.
    std::vector<uint32_t> BoxHelpIds() const {
        std::vector<uint32_t> ids;
        for (const AskedDialog& asked : ScriptedResponder::Log())
            if (asked.kind == DialogKind::MessageBox) ids.push_back(asked.helpId);
        return ids;
    }
    // Expected names take the same DirEntry spelling that the dialog shows, so that a comparison
    // does not depend on how std::filesystem writes a path.
    std::string Full(const std::string& name) const { return DirEntry(String(name.c_str())).GetFull().GetStr(); }

    fs::path startDirectory;
    RecordingPrinter printer;
    testdiagrams::TestWindow window;
    // Declared last and so destroyed first: the job was given pointers to the window and the
    // printer above.
    std::unique_ptr<DocumentationPrintJob> job;
};

// The preselected button follows a fixed precedence: a selection wins over a view, and a view wins
// over all classes. The buttons for view and selection are enabled only when there is something
// behind them, while "all" can be chosen in each case.
TEST_F(GenerateDialogTest, ClassChoiceFollowsTheSelectionAndTheView) {
    ModelClass* a = AddClass("A");
    auto* view = new View(base);
    base->GetViewList().Append(view);
    struct Case {
        bool view, selection;
        int checked;   // 627 all, 628 in view, 629 selected
    };
    for (const Case& c : {Case{false, false, 627}, Case{true, false, 628}, Case{true, true, 629}, Case{false, true, 629}}) {
        window.SetView(c.view ? view : nullptr, false);
        // Set before the dialog is built, because the preselection is checked right after
        // construction. The lambda refers to this round's case, so it must not be called later;
        // the next round replaces it and the fixture's destructor clears it.
        GetSelectedClassesService() = [&](ObjectBaseWindow*) {
            return c.selection ? std::vector<ModelClass*>{a} : std::vector<ModelClass*>{};
        };
        DocumentationDialog dialog(nullptr, base, job.get());
        DialogDriver driver(dialog);
        for (uint16_t id : {627, 628, 629}) EXPECT_EQ(driver.IsChecked("RadioButton", id), id == c.checked) << id;
        EXPECT_TRUE(driver.IsEnabled("RadioButton", 627));
        EXPECT_EQ(driver.IsEnabled("RadioButton", 628), c.view);
        EXPECT_EQ(driver.IsEnabled("RadioButton", 629), c.selection);
    }
}

TEST_F(GenerateDialogTest, FontTextShowsTheFontTheOutputUses) {
    // The application font is shared by the whole process, so it is kept here and set again at the
    // end of the test.
    const Font appFont = OutputDevice::GetApplicationFont();
    Font small("Arial", Size(0, 9));
    OutputDevice::SetApplicationFont(small);
    struct Case {
        const char* storedName;
        uint16_t storedPoints;   // 0: none stored, the printer's own font
        const char* shown;
    };
    // The height 12 given to the stored font below must not appear in either text. The first case
    // shows the 9 of the application font, the second the 11 points that are stored separately
    // from the font.
    for (const Case& c : {Case{"", 0, "Arial 9"}, Case{"Times New Roman", 11, "Times New Roman 11"}}) {
        SCOPED_TRACE(c.shown);
        // Both cases use the same printer, so a font left on it by the first would otherwise carry
        // over into the second.
        printer.ChangeFont(Font());
        base->SetPrintFont(ObjectBaseRoot::PrintFontTable, Font(c.storedName, Size(0, 12)));
        base->SetPrintFontPoints(ObjectBaseRoot::PrintFontTable, c.storedPoints);
        // The fixture's job went through Prepare before these fonts were stored, so each case
        // prepares a job of its own.
        DocumentationPrintJob stored(&window, &printer, base);
        stored.Prepare();
        DocumentationDialog dialog(nullptr, base, &stored);
        EXPECT_EQ(DialogDriver(dialog).Text("FixedText", 8), c.shown);
    }
    OutputDevice::SetApplicationFont(appFont);
}

// One dialog is led through all the modes, each step starting from the state the last one left.
// The file name shows the path taken: out.rtf, out.hlp, out.htm, out.rtf and finally out.txt.
TEST_F(GenerateDialogTest, ModesTargetsAndFormatsSwitchTheControlsAndTheExtension) {
    DocumentationDialog dialog(nullptr, base, job.get());
    DialogDriver driver(dialog);
    // At the start: tables to the printer; formats and file name disabled.
    EXPECT_TRUE(driver.IsChecked("RadioButton", 101));
    EXPECT_TRUE(driver.IsChecked("RadioButton", 1));
    for (uint16_t id : {2, 3, 4, 6}) EXPECT_FALSE(driver.IsEnabled("RadioButton", id)) << id;
    EXPECT_FALSE(driver.IsEnabled("Edit", 2));
    EXPECT_TRUE(driver.IsEnabled("PushButton", 5));
    EXPECT_TRUE(driver.IsEnabled("ObjectListBox", 1));

    driver.Check("RadioButton", 5);   // "File"
    EXPECT_FALSE(driver.IsEnabled("PushButton", 5));   // no preview of a file
    EXPECT_TRUE(driver.IsEnabled("PushButton", 4));
    EXPECT_TRUE(driver.IsEnabled("RadioButton", 2));
    EXPECT_TRUE(driver.IsEnabled("RadioButton", 3));
    EXPECT_FALSE(driver.IsEnabled("RadioButton", 4));
    // Typed with its extension, so that the later steps show an extension being replaced and not
    // merely added.
    driver.Type("Edit", 2, (dir / "out.rtf").string());

    driver.Check("RadioButton", 103);   // "Hypertext"
    EXPECT_FALSE(driver.IsEnabled("RadioButton", 1));
    EXPECT_TRUE(driver.IsChecked("RadioButton", 5));
    EXPECT_FALSE(driver.IsEnabled("RadioButton", 2));
    EXPECT_FALSE(driver.IsEnabled("RadioButton", 3));
    EXPECT_TRUE(driver.IsEnabled("RadioButton", 4));
    EXPECT_TRUE(driver.IsEnabled("RadioButton", 6));
    EXPECT_FALSE(driver.IsEnabled("ObjectListBox", 1));
    EXPECT_FALSE(driver.IsEnabled("MenuButton", 3));
    EXPECT_EQ(driver.Text("Edit", 2), Full((dir / "out.hlp").string()));
    driver.Check("RadioButton", 6);   // "HTML"
    EXPECT_EQ(driver.Text("Edit", 2), Full((dir / "out.htm").string()));

    // HTML was checked until now and does not belong to this mode, so the dialog itself has to
    // move the check to RTF and change the extension with it.
    driver.Check("RadioButton", 102);   // "Manual Style"
    EXPECT_TRUE(driver.IsChecked("RadioButton", 2));
    EXPECT_FALSE(driver.IsEnabled("RadioButton", 3));
    EXPECT_EQ(dialog.GetDefaultExtension().GetStr(), std::string("rtf"));
    EXPECT_EQ(driver.Text("Edit", 2), Full((dir / "out.rtf").string()));

    driver.Check("RadioButton", 101);
    driver.Check("RadioButton", 3);   // "Plain Text"
    EXPECT_EQ(driver.Text("Edit", 2), Full((dir / "out.txt").string()));
    // The names typed below are relative and are shown with their full path, which depends on the
    // current directory.
    fs::current_path(dir.Path());
    struct Case {
        const char* typed;
        std::string shown;
    };
    // A name without a dot gets the extension of the format. A trailing dot counts as an answer
    // and is kept, and so is "doc", unlike the extensions of the dialog's own formats, which were
    // replaced above.
    for (const Case& c : {Case{"notes", Full((dir / "notes.txt").string())}, Case{"notes.", Full((dir / "notes.").string())},
                          Case{"a.doc", Full((dir / "a.doc").string())}}) {
        driver.Type("Edit", 2, c.typed);
        driver.Check("RadioButton", 3);   // the name is completed when the format is set
        EXPECT_EQ(driver.Text("Edit", 2), c.shown) << c.typed;
    }
}

// Keys pressed one by one in a line edit, as a user types them.
void TypeKeys(Window* edit, const std::string& text) {
    QWidget* widget = GetQWidget(edit);
    auto* line = qobject_cast<QLineEdit*>(widget);
    // The window's widget can be the line edit itself or a container that holds it.
    if (!line && widget) line = widget->findChild<QLineEdit*>();
    // A failed ASSERT leaves only this helper; the calling test goes on with nothing typed.
    ASSERT_NE(line, nullptr);
    for (char c : text) {
        // Each byte becomes one Latin-1 character, so the text must not contain UTF-8 sequences of
        // several bytes.
        const QString key = QString::fromLatin1(&c, 1);
        // QLineEdit inserts the text carried by the event, so an unknown key code is enough even
        // for characters such as < or |.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(line, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(line, &release);
    }
}

// Ends a modal run of the dialog with a press of "Print".
void PushPrintPress(DialogDriver& driver) {
    // Only queues the answer; the press happens once RunModal takes it from the queue. The driver
    // is held by reference and must still exist then. The tests expect RunModal to return 1, which
    // comes from the press and not from the code 0 set here.
    ScriptedAnswer run;
    run.kind = DialogKind::Modal;
    run.code = 0;
    run.action = [&driver](void*) { driver.Press("PushButton", 4); };
    ScriptedResponder::Push(run);
}

// Lists one level only and includes folders, which lets a test notice an unexpected directory too.
// As a set, the result does not depend on the order in which the file system returns the entries.
std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// Completing the name after each key would put an extension behind the first letter and spoil the
// rest of the typing. The edit must therefore still read "doc" at the end, and become "doc.rtf"
// only when Print is pressed.
TEST_F(GenerateDialogTest, AFileNameTypedKeyByKeyStaysAsTypedUntilTheOutputStarts) {
    DocumentationDialog dialog(nullptr, base, job.get());
    DialogDriver driver(dialog);
    driver.Check("RadioButton", 5);   // "File"
    const std::string typed = (dir / "doc").string();
    TypeKeys(driver.Find("Edit", 2), typed);
    EXPECT_EQ(driver.Text("Edit", 2), typed);
    PushPrintPress(driver);
    ASSERT_EQ(RunModal(&dialog), 1);
    EXPECT_EQ(dialog.GetFileName().GetStr(), Full((dir / "doc.rtf").string()));
}

TEST_F(GenerateDialogTest, ATypedPathIsWrittenAsTypedForEveryFormat) {
    AddClass("Shape");
    struct Case {
        uint16_t mode, format;
        const char* name;
        std::set<std::string> written;   // besides the HTML pages
    };
    const Case cases[] = {
        {101, 2, "tables.rtf", {"tables.rtf"}},
        {101, 3, "tables.txt", {"tables.txt"}},
        {102, 2, "manual.rtf", {"manual.rtf"}},
        {103, 4, "help.hlp", {"help.rtf", "help.hpj", "help.bat"}},
        {103, 6, "shapes.htm", {"shapes.htm", "zubdoc.lst"}},
        // Characters other systems keep out of file names.
        {101, 2, "t?b*l\"e<s>|.rtf", {"t?b*l\"e<s>|.rtf"}},
        {102, 2, "m|a<n>.rtf", {"m|a<n>.rtf"}},
        {103, 4, "h?e*l|p.hlp", {"h?e*l|p.rtf", "h?e*l|p.hpj", "h?e*l|p.bat"}},
        {103, 6, "s<h>a\"p|e?s*.htm", {"s<h>a\"p|e?s*.htm", "zubdoc.lst"}},
    };
    // The running number gives each case a folder of its own, so files left by one case cannot
    // satisfy the check of another.
    int n = 0;
    for (const Case& c : cases) {
        const fs::path parent = dir / ("case" + std::to_string(++n));
        fs::create_directories(parent / "dochtml");
        // A new job for each case keeps the choices and results of the previous run out of this
        // one.
        auto runJob = std::make_unique<DocumentationPrintJob>(&window, &printer, base);
        runJob->Prepare();
        DocumentationDialog dialog(nullptr, base, runJob.get());
        DialogDriver driver(dialog);
        driver.Check("RadioButton", c.mode);
        // In this mode the formats are disabled as long as the printer is the target, so "File"
        // has to come first. The other two modes take their format directly.
        if (c.mode == 101) driver.Check("RadioButton", 5);
        driver.Check("RadioButton", c.format);
        // Typed after the format is chosen, because setting a format may change the extension of a
        // name already there.
        TypeKeys(driver.Find("Edit", 2), (parent / "dochtml" / c.name).string());
        PushPrintPress(driver);
        ASSERT_EQ(RunModal(&dialog), 1) << c.name;
        // Queued before Generate, since the box opens inside that call. The other formats get no
        // answer because no box is expected for them.
        if (c.format == 4) ScriptedResponder::PushButton(1);   // the note on the help project
        dialog.Generate();
        // Nothing may be written beside the folder that was typed, only into it.
        EXPECT_EQ(FilesIn(parent), std::set<std::string>{"dochtml"}) << c.name;
        std::set<std::string> files = FilesIn(parent / "dochtml");
        // Each expected file is taken out of the set, and a result of 1 proves that it was there.
        // What remains may only be HTML pages, and some must remain for format 6 and none for the
        // others. For help.hlp the rtf, hpj and bat files are removed and the set is empty, so a
        // file named help.hlp would fail the test.
        for (const std::string& name : c.written) EXPECT_EQ(files.erase(name), 1u) << name;
        for (const std::string& page : files) EXPECT_EQ(fs::path(page).extension(), ".htm") << c.name << " " << page;
        EXPECT_EQ(files.empty(), c.format != 6) << c.name;
    }
}

TEST_F(GenerateDialogTest, AFileNameThatCannotBeUsedIsRefusedWithTheReason) {
    fs::create_directories(dir / "sub");
    fs::create_directories(dir / "folder.htm");
    struct Case {
        const char* typed;
        long text;
        std::string named;
    };
    // All four names get the same help id, so the reason can be told only by the text. A missing
    // folder is named instead of the file, a path that ends in no file name is quoted as typed,
    // and an existing folder is refused although its name looks like a file.
    const Case cases[] = {
        {"missing/x.htm", 12351, Full((dir / "missing").string())},
        {"sub/", 12350, (dir / "sub/").string()},
        {"sub/..", 12350, (dir / "sub/..").string()},
        {"folder.htm", 12352, Full((dir / "folder.htm").string())},
    };
    for (const Case& c : cases) {
        ScriptedResponder::ClearLog();
        DocumentationDialog dialog(nullptr, base, job.get());
        DialogDriver driver(dialog);
        driver.Check("RadioButton", 103);
        driver.Check("RadioButton", 6);
        TypeKeys(driver.Find("Edit", 2), (dir / c.typed).string());
        // The answer to the box has to be waiting before the press, because the box opens while
        // the press is handled.
        ScriptedResponder::PushButton(1);
        driver.Press("PushButton", 4);
        ASSERT_EQ(BoxHelpIds(), std::vector<uint32_t>{3168}) << c.typed;
        EXPECT_EQ(ScriptedResponder::Log().back().text, FormatPrintText(LoadResString(c.text), c.named)) << c.typed;
    }
    // A refusal must leave the disk as it was: the missing folder is not created and nothing is
    // written into the existing one.
    EXPECT_EQ(FilesIn(dir.Path()).count("missing"), 0u);
    EXPECT_TRUE(FilesIn(dir / "sub").empty());
}

TEST_F(GenerateDialogTest, EntriesAreCheckedBeforeTheOutputStarts) {
    struct Case {
        bool file;
        const char* fileName;
        bool range;
        const char* ranges;
        const char* first;
        std::vector<uint32_t> boxes;   // help ids; none: accepted
    };
    // Page ranges matter only while button 12 is checked, which is why "junk" passes in the fourth
    // case. An empty range and the descending "9-3" are refused with different help ids, and a
    // first page of "1x" is refused just like "x".
    const Case cases[] = {
        {false, "", true, "", "1", {3222}},
        {false, "", true, "5-19;22", "1", {}},
        {false, "", true, "9-3", "1", {3223}},
        {false, "", false, "junk", "1", {}},
        {false, "", false, "", "x", {3224}},
        {true, "", false, "", "1", {3168}},
        {true, "out", false, "", "1x", {3224}},
        {true, "out", false, "", "3", {}},
    };
    // The relative name "out" then refers to the test's own folder.
    fs::current_path(dir.Path());
    for (const Case& c : cases) {
        ScriptedResponder::ClearLog();
        DocumentationDialog dialog(nullptr, base, job.get());
        DialogDriver driver(dialog);
        if (c.range) {
            driver.Check("RadioButton", 12);
            driver.Type("Edit", 3, c.ranges);
        }
        driver.Type("Edit", 584, c.first);
        if (c.file) {
            driver.Check("RadioButton", 5);
            driver.Type("Edit", 2, c.fileName);
        }
        // One answer for each expected box; accepted entries leave the queue empty.
        for (size_t i = 0; i < c.boxes.size(); ++i) ScriptedResponder::PushButton(1);
        driver.Press("PushButton", 4);
        EXPECT_EQ(BoxHelpIds(), c.boxes) << c.ranges << "/" << c.first << "/" << c.fileName;
        // The job is shared by all the cases, so its range choice says something about this case
        // only if the entries were accepted.
        if (c.boxes.empty()) {
            EXPECT_EQ(job->IsRangeSelected(), c.range);
        }
    }

    // Done after the loop, because the cases above use the same printer. From here a press on the
    // preview button must end in box 3170 with text 1667, the same pair that the command gives
    // when the application has no printer.
    printer.SetName("");
    DocumentationDialog dialog(nullptr, base, job.get());
    DialogDriver driver(dialog);
    ScriptedResponder::ClearLog();
    ScriptedResponder::PushButton(1);
    driver.Press("PushButton", 5);
    EXPECT_EQ(BoxHelpIds(), std::vector<uint32_t>{3170});
    EXPECT_EQ(ScriptedResponder::Log().back().text, LoadResString(1667));
}

TEST_F(GenerateDialogTest, TheCommandWithoutAPrinterSaysSo) {
    // The precondition of the test: with a printer present, the message checked below would prove
    // nothing.
    ASSERT_EQ(app.GetPrinter(), nullptr);
    ScriptedResponder::ClearLog();
    ScriptedResponder::PushButton(1);
    GenerateDocumentation(*base, &window);
    EXPECT_EQ(BoxHelpIds(), std::vector<uint32_t>{3170});
    // Calling back() on an empty log would be undefined, so the test stops here if no box was
    // shown.
    ASSERT_FALSE(ScriptedResponder::Log().empty());
    EXPECT_EQ(ScriptedResponder::Log().back().text, LoadResString(1667));
}

TEST_F(GenerateDialogTest, TheJobTakesTheChoicesAndTheObjectBaseRemembersTheStyles) {
    Config& config = app.GetUserSettings();
    DocuSettings only;
    for (int i = 0; i < DocuSettings::kFlagCount; ++i) only.Flag(i) = i == 6;
    // The settings and the list of style names have to be in the configuration before the dialog
    // is built, since its list is compared right away. "Standard" is listed although the test
    // never writes it.
    only.Write(config, "Short");
    WriteDocuSettingStyleNames(config, {String("Short")});
    {
        DocumentationDialog dialog(nullptr, base, job.get());
        DialogDriver driver(dialog);
        EXPECT_EQ(driver.Entries("ObjectListBox", 2), (std::vector<std::string>{"Short", "Standard"}));
        EXPECT_EQ(driver.Selected("ObjectListBox", 2), "Short");
        // "Short" is already selected. Going through "Standard" and back makes the settings in the
        // job the result of two changes of choice, the last of which must win.
        driver.Choose("ObjectListBox", 2, "Standard");
        driver.Choose("ObjectListBox", 2, "Short");
        driver.Choose("ObjectListBox", 1, "Implementation");
        driver.Check("RadioButton", 12);
        driver.Type("Edit", 3, "2-3");
        driver.Type("Edit", 584, "7");
        driver.Press("PushButton", 4);
    }
    // The dialog is already destroyed, so these values must have reached the job itself. "2-3"
    // counts as one range, and the class choice is 0 because there is neither a view nor a
    // selection.
    EXPECT_TRUE(job->GetSettings() == only);
    EXPECT_EQ(job->GetLayoutStyleName().GetStr(), std::string("Implementation"));
    EXPECT_EQ(job->GetFirstPageNumber(), 7);
    EXPECT_EQ(job->GetPageRanges().size(), 1u);
    EXPECT_EQ(job->GetClassChoice(), 0);
    DocumentationDialog again(nullptr, base, job.get());
    DialogDriver driver(again);
    EXPECT_EQ(driver.Selected("ObjectListBox", 1), "Implementation");
    EXPECT_EQ(driver.Selected("ObjectListBox", 2), "Short");
}

TEST_F(GenerateDialogTest, PreviewClosedWithoutPrintingPrintsNothing) {
    AddClass("A");
    DocumentationDialog dialog(nullptr, base, job.get());
    DialogDriver driver(dialog);
    ScriptedAnswer choose;
    choose.kind = DialogKind::Modal;
    choose.code = 0;
    // The first of two modal answers: this one ends the dialog with a press on the preview button,
    // the second serves the preview window that Generate opens.
    choose.action = [&](void*) { driver.Press("PushButton", 5); };
    ScriptedResponder::Push(choose);
    ASSERT_EQ(RunModal(&dialog), 1);
    EXPECT_TRUE(dialog.IsPreviewChosen());
    ScriptedAnswer close;
    close.kind = DialogKind::Modal;
    close.code = 0;   // "Close"
    // Runs while the preview is open, so it sees the device during the preview and not after it.
    close.action = [&](void*) { EXPECT_NE(job->GetPreviewDevice(), nullptr); };
    ScriptedResponder::Push(close);
    dialog.Generate();
    // The tables are laid out for the preview even though the printer records no event.
    EXPECT_TRUE(job->AreTablesBuilt());
    EXPECT_EQ(printer.GetEvents(), std::vector<std::string>{});
}

TEST_F(GenerateDialogTest, ManualStyleAndHtmlGoToTheirWriters) {
    testob::FillRichObjectBase(base);
    struct Case {
        uint16_t mode, format;
        const char* typed;
        const char* written;
    };
    for (const Case& c : {Case{102, 2, "manual", "manual.rtf"}, Case{103, 6, "pages", "pages.htm"}}) {
        auto runJob = std::make_unique<DocumentationPrintJob>(&window, &printer, base);
        runJob->Prepare();
        DocumentationDialog dialog(nullptr, base, runJob.get());
        DialogDriver driver(dialog);
        driver.Check("RadioButton", c.mode);
        driver.Check("RadioButton", c.format);
        driver.Type("Edit", 2, (dir / c.typed).string());
        // Typing alone leaves the name as it is. Checking the format again completes it, so
        // "manual" becomes "manual.rtf" and "pages" becomes "pages.htm".
        driver.Check("RadioButton", c.format);
        ScriptedAnswer run;
        run.kind = DialogKind::Modal;
        run.code = 0;
        run.action = [&](void*) { driver.Press("PushButton", 4); };
        ScriptedResponder::Push(run);
        ASSERT_EQ(RunModal(&dialog), 1);
        EXPECT_EQ(dialog.GetFileName().GetStr(), Full((dir / c.written).string()));
        dialog.Generate();
        EXPECT_TRUE(fs::exists(dir / c.written)) << c.written;
        // The contents setting is left alone outside the documentation in tables.
        EXPECT_TRUE(runJob->GetSettings() == DocuSettings());
    }
    // The second case writes under another name, so the file of the first is still there to be
    // read.
    EXPECT_NE(testsupport::ReadFileBytes(dir / "manual.rtf").find("Shape"), std::string::npos);
}


TEST_F(GenerateDialogTest, ARunWritesTheRichObjectBaseAsRtfThatAReaderOpens) {
    testob::FillRichObjectBase(base);
    DocumentationDialog dialog(nullptr, base, job.get());
    DialogDriver driver(dialog);
    driver.Choose("ObjectListBox", 1, "Design");
    driver.Check("RadioButton", 5);
    const fs::path file = dir / "rich.rtf";
    driver.Type("Edit", 2, file.string());
    const fs::path shot = ShotPath("9102_generate_documentation.png");
    ASSERT_TRUE(dialog.SaveScreenshot(String(shot.string().c_str())));
    ScriptedAnswer run;
    run.kind = DialogKind::Modal;
    run.code = 0;
    run.action = [&](void*) { driver.Press("PushButton", 4); };
    ScriptedResponder::Push(run);
    ASSERT_EQ(RunModal(&dialog), 1);
    dialog.Generate();
    ASSERT_TRUE(fs::exists(file));
    const std::string rtf = testsupport::ReadFileBytes(file);
    // rfind with position 0 can match only at the very start, so this checks how the file begins
    // without searching the rest.
    EXPECT_EQ(rtf.rfind("{\\rtf1\r\n\\ansi\r\n{\\stylesheet\r\n", 0), 0u);

    // The checks of the file itself come before this point, so they count even where the reader is
    // not installed.
    if (std::system("command -v unrtf >/dev/null 2>&1") != 0) GTEST_SKIP() << "no RTF reader (unrtf) installed";
    const std::string text = testsupport::CommandOutput("unrtf --text '" + file.string() + "' 2>/dev/null");
    for (const char* name : {"Shape", "Circle", "Node", "Main view", "Rich model"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
    // The reader's HTML form, drawn into a picture for review by eye.
    const std::string html = testsupport::CommandOutput("unrtf --html '" + file.string() + "' 2>/dev/null");
    ASSERT_FALSE(html.empty());
    QTextDocument document;
    document.setHtml(QString::fromLatin1(html.c_str()));
    // The text wraps at the width of the picture; whatever runs below its 1400 rows is cut off.
    document.setTextWidth(800);
    QImage image(800, 1400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    document.drawContents(&painter, QRectF(0, 0, 800, 1400));
    // The painter has to let go of the image before the image is saved.
    painter.end();
    EXPECT_TRUE(image.save(QString::fromStdString(ShotPath("rich_documentation_rtf.png").string())));
}

}  // namespace
