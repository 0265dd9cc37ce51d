// The progress dialog of a long run, in the program started as main starts
// it: Generate Documentation > Print of the documentation tables to the PDF
// printer ("printing document..."), the build of the documentation tables
// (the busy indicator's progress box) and Source > Import ("Import from
// source"). While the run goes on, the user presses the dialog's Cancel or
// Stop, its close box, or the key of an application command in it: the dialog
// takes the button and the close box (each ends the run as its Cancel does,
// and the dialog stays the run's), and the key starts no command inside the
// run.
#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/import/import_dialogs.h"
#include "dialogs/print/print_dialogs.h"
#include "gui/progress_dialog.h"
#include "platform/gui/printer.h"
#include "platform/gui/qt_bridge.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

const QEvent::Type kRunEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Calls `act` with the frame of the first window of kind W that comes on the
// screen, at the first pass over the pending events after that at which
// `ready` holds (the run under way).
template <class W>
class WhileShown : public QObject {
public:
    WhileShown(std::function<void(QWidget*)> act, std::function<bool()> ready = [] { return true; })
        : act_(std::move(act)), ready_(std::move(ready)) {
        qApp->installEventFilter(this);
    }
    ~WhileShown() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* obj, QEvent* event) override {
        // A window may come on the screen while it is being made: its kind
        // is known at the next pass.
        if (event->type() == QEvent::Show && !acted && obj->isWidgetType() && static_cast<QWidget*>(obj)->isWindow()) {
            shown_.push_back(static_cast<QWidget*>(obj));
            QCoreApplication::postEvent(this, new QEvent(kRunEvent));
        }
        return false;
    }
    bool event(QEvent* event) override {
        if (event->type() != kRunEvent) return QObject::event(event);
        if (acted) return true;
        QWidget* frame = nullptr;
        for (const QPointer<QWidget>& widget : shown_)
            if (widget && widget->isVisible() && dynamic_cast<W*>(FindWindow(widget))) frame = widget;
        if (!frame) return true;
        if (!ready_()) {   // not yet: the next pass
            QCoreApplication::postEvent(this, new QEvent(kRunEvent));
            return true;
        }
        ++acted;
        act_(frame);
        return true;
    }

    int acted = 0;

private:
    std::function<void(QWidget*)> act_;
    std::function<bool()> ready_;
    std::vector<QPointer<QWidget>> shown_;
};

// A click of the left mouse button on the dialog's button, as the window
// system delivers it.
void ClickButton(QWidget* frame, const char* name) {
    auto* button = frame->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->isEnabled() && button->window()->isEnabled()) << "the button takes no click";
    const QPointF at(button->width() / 2, button->height() / 2);
    const QPointF global = button->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
}

// The window manager's close button of the dialog.
void PressCloseBox(QWidget* frame) {
    ASSERT_NE(frame->windowHandle(), nullptr);
    QCloseEvent close;
    QApplication::sendEvent(frame->windowHandle(), &close);
}

class RunProgressTest : public ProgramTest {
protected:
    void ActivateDiagram(ObjectBase& base) {
        if (base.GetGraphWindows().Count() == 0) Choose(9070);
        ASSERT_EQ(base.GetGraphWindows().Count(), 1u);
        ActivateWindow(static_cast<ObjectBaseWindow*>(base.GetGraphWindows().GetObject(0))->GetWindow());
    }

    // Generate Documentation on the diagram with the dialog filled as `fill`
    // does, then Print; `act` runs with the progress dialog of kind W during
    // the run, once `ready` holds.
    template <class W>
    int GenerateDocumentation(ObjectBase& base, const std::function<void(dialogtest::DialogDriver&)>& fill,
                              const std::function<void(QWidget*)>& act, const std::function<bool()>& ready) {
        ActivateDiagram(base);
        ScriptedAnswer dialog;
        dialog.kind = DialogKind::Modal;
        dialog.code = 0;
        dialog.action = [fill](void* window) {
            dialogtest::DialogDriver driver(*static_cast<Window*>(window));
            fill(driver);
            driver.Press("PushButton", 4);   // Print
        };
        ScriptedResponder::Push(dialog);
        WhileShown<W> during(act, ready);
        EXPECT_TRUE(Choose(713));
        return during.acted;
    }

    // Generate Documentation > Print of the tables to the printer, into the
    // PDF file; `act` runs while a page prints.
    int PrintToPdf(ObjectBase& base, const fs::path& pdf, const std::function<void(QWidget*)>& act) {
        Printer* printer = app->GetPrinter();
        EXPECT_NE(printer, nullptr);
        if (!printer) return 0;
        ScriptedAnswer file;
        file.kind = DialogKind::File;
        file.code = 1;
        file.fileName = String(pdf.string());
        ScriptedResponder::ClearLog();
        const int acted = GenerateDocumentation<PrintProgressDialog>(
            base,
            [&file](dialogtest::DialogDriver& driver) {
                driver.Check("RadioButton", 101);   // tables
                driver.Check("RadioButton", 1);     // to the printer
                ScriptedResponder::Push(file);      // the PDF file asked for when the job starts
            },
            act, [printer] { return printer->IsJobActive() && printer->GetCurPage() >= 2; });
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        for (const AskedDialog& asked : ScriptedResponder::Log())
            EXPECT_NE(asked.kind, DialogKind::MessageBox) << asked.text.Std();
        return acted;
    }
};

TEST_F(RunProgressTest, CancelPrintingAndTheCloseBoxEndThePrint) {
    struct Row {
        const char* name;
        std::function<void(QWidget*)> cancel;
    };
    const Row rows[] = {
        {"Cancel printing", [](QWidget* dialog) { ClickButton(dialog, "CancelButton_2"); }},
        {"the close box", [](QWidget* dialog) { PressCloseBox(dialog); }},
    };
    if (Printer().GetName() != "Default") GTEST_SKIP() << "a real printer is installed";
    const auto file = WriteRichObjectBase("rich.zub");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path pdf = dir / "documentation.pdf";
        Run({file.string()}, [&] {
            ObjectBase* base = app->GetObjectBase(0);
            ASSERT_NE(base, nullptr);
            ASSERT_EQ(PrintToPdf(*base, pdf, row.cancel), 1) << "no page printed";
            EXPECT_FALSE(fs::exists(pdf)) << "the print went on to its end";
            EXPECT_FALSE(app->GetPrinter()->IsJobActive());
            EXPECT_TRUE(Main().IsEnabled());
            // The program goes on: the next print runs to its end.
            ASSERT_EQ(PrintToPdf(*base, pdf, [](QWidget*) {}), 1);
            EXPECT_TRUE(fs::exists(pdf));
        });
        fs::remove(pdf);
    }
}

TEST_F(RunProgressTest, TheCloseBoxOfTheDocumentationsProgressCancelsIt) {
    // The tables into an RTF file: the progress box of their build is closed.
    const auto file = WriteRichObjectBase("rich.zub");
    const fs::path rtf = dir / "documentation.rtf";
    Run({file.string()}, [&] {
        ObjectBase* base = app->GetObjectBase(0);
        ASSERT_NE(base, nullptr);
        const int acted = GenerateDocumentation<ProgressDialog>(
            *base,
            [&rtf](dialogtest::DialogDriver& driver) {
                driver.Check("RadioButton", 101);   // tables
                driver.Check("RadioButton", 5);     // into a file
                driver.Check("RadioButton", 2);     // RTF
                driver.Type("Edit", 2, rtf.string());
            },
            [](QWidget* box) { PressCloseBox(box); }, [] { return true; });
        ASSERT_EQ(acted, 1) << "no progress box";
        EXPECT_FALSE(fs::exists(rtf)) << "the build went on to its end";
        EXPECT_TRUE(Main().IsEnabled());
    });
}

TEST_F(RunProgressTest, TheCloseBoxOfTheImportWindowStopsTheImport) {
    // Source > Import of two headers; "Import from source" is closed while
    // the first one is read. The import stops before the second.
    std::string first, second;
    for (int i = 0; i < 40; ++i) first += "class First" + std::to_string(i) + " { int a; int b; };\n";
    testsupport::WriteFileBytes(dir / "first.h", first);
    testsupport::WriteFileBytes(dir / "second.h", "class Second { int c; };\n");
    const auto file = WriteRichObjectBase("rich.zub");
    Run({file.string()}, [&] {
        ObjectBase* base = app->GetObjectBase(0);
        ASSERT_NE(base, nullptr);
        ActivateDiagram(*base);
        const auto import = [&](const std::function<void(QWidget*)>& act) {
            ScriptedAnswer select;
            select.kind = DialogKind::Modal;
            select.code = 1;   // Start
            select.action = [&](void* dialog) {
                dialogtest::DialogDriver driver(*static_cast<Window*>(dialog));
                for (const char* name : {"first.h", "second.h"}) {
                    ScriptedResponder::PushFile(String((dir / name).string()));
                    driver.Press("PushButton", 513);   // Add
                }
            };
            ScriptedResponder::Push(select);
            WhileShown<SourceImportWindow> during(act);
            EXPECT_TRUE(Choose(699));
            EXPECT_EQ(ScriptedResponder::Pending(), 0u);
            return during.acted;
        };
        ASSERT_EQ(import([](QWidget* window) { PressCloseBox(window); }), 1) << "no import window";
        EXPECT_EQ(base->FindClass("Second"), nullptr) << "the import went on to the second header";
        EXPECT_TRUE(Main().IsEnabled());
        // The program goes on: the next import reads both headers.
        ASSERT_EQ(import([](QWidget*) {}), 1);
        EXPECT_NE(base->FindClass("First39"), nullptr);
        EXPECT_NE(base->FindClass("Second"), nullptr);
        base->SetModified(false);
    });
}

TEST_F(RunProgressTest, AKeyTypedInThePrintsProgressDialogStartsNoCommand) {
    // Shift+F12 (save) typed into the progress dialog while a page prints:
    // the changed object base stays unsaved and the print runs to its end.
    if (Printer().GetName() != "Default") GTEST_SKIP() << "a real printer is installed";
    const auto file = WriteRichObjectBase("rich.zub");
    const std::string stored = testsupport::ReadFileBytes(file);
    const fs::path pdf = dir / "documentation.pdf";
    Run({file.string()}, [&] {
        ObjectBase* base = app->GetObjectBase(0);
        ASSERT_NE(base, nullptr);
        base->SetModified(true);
        const int acted = PrintToPdf(*base, pdf, [](QWidget* dialog) {
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_F12, Qt::ShiftModifier);
        });
        ASSERT_EQ(acted, 1) << "no page printed";
        EXPECT_TRUE(fs::exists(pdf)) << "the print did not end";
        EXPECT_TRUE(base->IsModified());
        base->SetModified(false);
    });
    EXPECT_TRUE(testsupport::ReadFileBytes(file) == stored) << "the key saved the object base during the print";
}

}  // namespace
