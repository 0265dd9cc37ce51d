// The application's printer: its job setup, and the selection and configuration
// dialogs as the scripted responder answers them.
#include <gtest/gtest.h>

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/gui/printer.h"
#include "platform/tools/scripted_responder.h"
#include "tests/support/test_support.h"

namespace {

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override { App().Reset(); }
    static ScriptedAnswer Answer(DialogKind kind, int code, std::map<std::string, String> values) {
        ScriptedAnswer answer;
        answer.kind = kind;
        answer.code = code;
        answer.values = std::move(values);
        return answer;
    }
};

TEST_F(PrinterTest, JobSetupCarriesPaperAndOrientationToAnotherPrinter) {
    Printer a;
    Printer b;
    {
        ScopedResponder responder;
        ScriptedResponder::Push(Answer(DialogKind::Printer, 1, {{"paper", "Letter"}, {"orientation", "landscape"}}));
        ASSERT_TRUE(a.Setup(nullptr));
    }
    EXPECT_EQ(a.GetPaperName(), "Letter");
    EXPECT_TRUE(a.IsLandscape());
    ASSERT_TRUE(b.SetJobSetup(a.GetJobSetup()));
    EXPECT_EQ(b.GetPaperName(), "Letter");
    EXPECT_TRUE(b.IsLandscape());
    EXPECT_EQ(b.GetName(), a.GetName());
    EXPECT_EQ(b.GetPaperSizePixel(), a.GetPaperSizePixel());
    EXPECT_GT(a.GetPaperSizePixel().Width(), a.GetPaperSizePixel().Height());
    EXPECT_EQ(a.GetJobSetupSize(), a.GetJobSetup().size());
}

TEST_F(PrinterTest, DamagedJobSetupsChangeNothing) {
    Printer printer;
    const std::string paper = printer.GetPaperName().ToUtf8();
    const bool landscape = printer.IsLandscape();
    std::vector<char> setup = printer.GetJobSetup();
    std::vector<std::vector<char>> damaged = {{}, {'x', 'y', 'z'}};
    for (size_t cut = 1; cut < setup.size(); cut += 7) damaged.emplace_back(setup.begin(), setup.begin() + long(cut));
    std::vector<char> badVersion = setup;
    badVersion[7] ^= 0x40;
    damaged.push_back(badVersion);
    for (const std::vector<char>& bytes : damaged) {
        EXPECT_FALSE(printer.SetJobSetup(bytes)) << bytes.size() << " bytes";
        EXPECT_EQ(printer.GetPaperName().ToUtf8(), paper);
        EXPECT_EQ(printer.IsLandscape(), landscape);
    }
}

TEST_F(PrinterTest, SelectionDialogTakesAllOrNothing) {
    Printer printer;
    PrinterSetupDialog dialog(nullptr, WinBits(0x24), &printer);
    dialog.ChangeHelpId(84);
    std::vector<std::string> failures;
    ScriptedResponder::SetFailureHandler([&](const std::string& m) { failures.push_back(m); });
    {
        ScopedResponder responder;
        // Cancel leaves the printer alone.
        ScriptedResponder::Push(Answer(DialogKind::Printer, 0, {{"orientation", "landscape"}}));
        EXPECT_EQ(dialog.Execute(), 0);
        EXPECT_FALSE(printer.IsLandscape());
        // A value the dialog does not offer changes nothing, not even the valid ones.
        ScriptedResponder::Push(
            Answer(DialogKind::Printer, 1, {{"orientation", "landscape"}, {"paper", "Napkin"}}));
        EXPECT_EQ(dialog.Execute(), 0);
        EXPECT_FALSE(printer.IsLandscape());
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find("no paper"), std::string::npos) << failures[0];
        ScriptedResponder::Push(Answer(DialogKind::Printer, 1, {{"printer", "No Such Printer"}}));
        EXPECT_EQ(dialog.Execute(), 0);
        ASSERT_EQ(failures.size(), 2u);
        EXPECT_NE(failures[1].find("no printer"), std::string::npos) << failures[1];

        ScriptedResponder::Push(Answer(DialogKind::Printer, 1,
                                       {{"printer", Printer::GetPrinterNames()[0]}, {"paper", "A5"}, {"orientation", "landscape"}}));
        EXPECT_EQ(dialog.Execute(), 1);
        EXPECT_TRUE(printer.IsLandscape());
        EXPECT_EQ(printer.GetPaperName(), "A5");
        ASSERT_FALSE(ScriptedResponder::Log().empty());
        EXPECT_EQ(ScriptedResponder::Log().back().kind, DialogKind::Printer);
        EXPECT_EQ(ScriptedResponder::Log().back().helpId, 84u);
        EXPECT_EQ(ScriptedResponder::Log().back().text, printer.GetName());
    }
    ScriptedResponder::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
}

// The real selection dialog, driven as a user drives it: "Print to File"
// with a file name, then OK.
TEST_F(PrinterTest, PrintToFileInTheDialogNamesTheJobsFileAndTheDialogOffersNoPageRangeNorCopies) {
    testsupport::TempDir dir;
    const std::string file = (dir / "chosen.pdf").string();
    Printer printer;
    PrinterSetupDialog dialog(nullptr, WinBits(0x24), &printer);
    bool shown = false, rangeOffered = true, currentPageOffered = true, selectionOffered = true;
    bool rangeShown = true, optionsShown = false;
    // What a PDF file cannot do is not offered while the output is a file.
    std::vector<std::string> offeredForAFile;
    QTimer::singleShot(0, [&] {
        auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!print) return;
        shown = true;
        rangeOffered = print->testOption(QAbstractPrintDialog::PrintPageRange);
        currentPageOffered = print->testOption(QAbstractPrintDialog::PrintCurrentPage);
        selectionOffered = print->testOption(QAbstractPrintDialog::PrintSelection);
        // The options opened as a user opens them: the page range is not among them.
        for (QPushButton* button : print->findChildren<QPushButton*>())
            if (button->text().contains("Options")) button->click();
        QWidget* range = print->findChild<QWidget*>("gbPrintRange");
        rangeShown = range && range->isVisibleTo(print);
        optionsShown = false;
        if (QWidget* copies = print->findChild<QWidget*>("copies")) optionsShown = copies->isVisibleTo(print);
        auto* printers = print->findChild<QComboBox*>("printers");
        auto* name = print->findChild<QLineEdit*>("filename");
        if (printers && name) {
            for (int i = 0; i < printers->count(); ++i)
                if (printers->itemText(i).contains("File")) printers->setCurrentIndex(i);
            name->setText(QString::fromStdString(file));
        }
        for (const char* control : {"copies", "collate", "reverse"})
            if (QWidget* w = print->findChild<QWidget*>(control); !w || w->isEnabled()) offeredForAFile.push_back(control);
        if (QSpinBox* copies = print->findChild<QSpinBox*>("copies")) copies->setValue(3);
        print->accept();
    });
    ASSERT_EQ(dialog.Execute(), 1);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(rangeOffered);
    EXPECT_FALSE(currentPageOffered);
    EXPECT_FALSE(selectionOffered);
    EXPECT_TRUE(optionsShown);
    EXPECT_FALSE(rangeShown);
    EXPECT_EQ(offeredForAFile, std::vector<std::string>());
    EXPECT_EQ(printer.GetQPrinter()->copyCount(), 1);
    // No second question for the file: the responder would fail the test.
    ScopedResponder responder;
    ASSERT_TRUE(printer.StartJob("Chosen"));
    printer.StartPage();
    printer.DrawText(Point(10, 10), "text");
    EXPECT_TRUE(printer.EndJob());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(printer.GetLastFileName(), file);
}

// The printer is named as the output chosen in the selection dialog: after its
// "print to file" entry it is called as that entry, on a real run of the dialog
// as under the responder, and no longer "Default" (the name of the default
// printer); choosing "Default" by name gives the name back.
TEST_F(PrinterTest, ThePrinterIsNamedAsTheOutputChosenInTheSelectionDialog) {
    testsupport::TempDir dir;
    const std::string file = (dir / "chosen.pdf").string();
    Printer printer;
    QString entry;
    {
        PrinterSetupDialog dialog(nullptr, WinBits(0x24), &printer);
        QTimer::singleShot(0, [&] {
            auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!print) return;
            auto* printers = print->findChild<QComboBox*>("printers");
            auto* name = print->findChild<QLineEdit*>("filename");
            if (printers && name) {
                for (int i = 0; i < printers->count(); ++i)
                    if (printers->itemText(i).contains("File")) printers->setCurrentIndex(i);
                entry = printers->currentText();
                name->setText(QString::fromStdString(file));
            }
            print->accept();
        });
        ASSERT_EQ(dialog.Execute(), 1);
    }
    ASSERT_TRUE(entry.contains("File")) << "no print to file entry";
    EXPECT_EQ(printer.GetName().ToUtf8(), entry.toStdString());
    EXPECT_EQ(printer.GetPortName(), "FILE:");

    Printer scripted;
    ScopedResponder responder;
    struct Step {
        std::map<std::string, String> values;
        std::string name;
    };
    for (const Step& step : {Step{{{"file", String(file)}}, entry.toStdString()},
                             Step{{{"paper", "A5"}}, entry.toStdString()},
                             Step{{{"printer", "Default"}}, "Default"}}) {
        ScriptedResponder::Push(Answer(DialogKind::Printer, 1, step.values));
        PrinterSetupDialog dialog(nullptr, WinBits(0x24), &scripted);
        ASSERT_EQ(dialog.Execute(), 1);
        EXPECT_EQ(scripted.GetName().ToUtf8(), step.name) << step.values.begin()->first;
    }
}

// OK in the real selection dialog keeps a file for later jobs only when the
// user put it into the file field: not the name the dialog fills in by itself,
// nor a folder.
TEST_F(PrinterTest, TheSelectionDialogKeepsOnlyAFileTheUserNamed) {
    testsupport::TempDir dir;
    const QString typed = QString::fromStdString((dir / "typed.pdf").string());
    Printer printer;
    if (printer.GetName() != "Default") GTEST_SKIP() << "a system printer is installed";
    PrinterSetupDialog dialog(nullptr, WinBits(0x24), &printer);
    // Runs the dialog; `edit` gets its file field and types into it or not.
    auto run = [&](const std::function<void(QLineEdit&)>& edit) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!print) return;
            auto* name = print->findChild<QLineEdit*>("filename");
            if (!name) return;
            shown = true;
            edit(*name);
            print->accept();
        });
        EXPECT_EQ(dialog.Execute(), 1);
        EXPECT_TRUE(shown);
    };
    QString offered;
    run([&](QLineEdit& name) { offered = name.text(); });
    EXPECT_FALSE(offered.isEmpty());
    EXPECT_EQ(printer.GetOutputFileName(), "");
    run([&](QLineEdit& name) { name.setText(QString::fromStdString(dir.Str())); });
    EXPECT_EQ(printer.GetOutputFileName(), "");
    run([&](QLineEdit& name) { name.setText(typed); });
    EXPECT_EQ(printer.GetOutputFileName(), FromQString(typed));
    // Untouched, the file named before stays.
    run([](QLineEdit&) {});
    EXPECT_EQ(printer.GetOutputFileName(), FromQString(typed));
}

TEST_F(PrinterTest, WithoutAnInstalledPrinterTheDefaultWritesFiles) {
    const std::vector<String> names = Printer::GetPrinterNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], "Default");
    Printer printer;
    if (names.size() == 1) {
        EXPECT_EQ(printer.GetName(), "Default");
        EXPECT_EQ(printer.GetPortName(), "FILE:");
    }
    EXPECT_GT(printer.GetPaperSizePixel().Height(), 0);
}

}  // namespace
