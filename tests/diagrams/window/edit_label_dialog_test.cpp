// "Edit label" as the diagram windows' services install it: what it shows,
// when it offers OK, the font through the font dialog, and what OK and Cancel
// leave in the label.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "diagrams/graph_label.h"
#include "diagrams/window/diagram_window_services.h"
#include "diagrams/window/edit_label_dialog.h"
#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "platform/gui/application.h"
#include "platform/gui/fixed.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/window.h"
#include "platform/tools/mapmode.h"
#include "platform/tools/scripted_responder.h"
#include "services/zub_app_services.h"
#include "tests/diagrams/window/graph_window_fixture.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/support/test_support.h"

namespace {

using dialogtest::DialogDriver;

// Every test edits one label through label.Edit() while ScriptedResponder answers the dialogs.
// Checks on the open dialog run inside the steps given to Edit; checks on what the label kept come
// after it returns.
class EditLabelDialogTest : public testing::Test {
protected:
    // The ini file has to be on disk before ReadStartSettings, and the window services have to be
    // installed before a test calls label.Edit, which opens the dialog through them.
    void SetUp() override {
        testwindows::App();
        Application::InitToolkit();
        testsupport::WriteFileBytes(dir / "zub.ini", "[Editor]\r\nEnableWordWrap=0\r\n");
        services = std::make_unique<ZubAppServices>(String((dir / "zub.ini").string()),
                                                    String((dir / "zubsys.ini").string()),
                                                    String((dir / "users.zub").string()));
        services->OpenTextLibraries();
        services->ReadStartSettings();
        InstallDiagramWindowServices();
        main = std::make_unique<WorkWindow>(nullptr);
        testwindows::App().SetAppWindow(main.get());
        main->SetSizePixel(Size(800, 600));
        main->Show();
        // The diagram canvas holds sizes in points.
        main->ChangeMapMode(MapMode(MAP_POINT));
        label.SetText("Note");
        Font font(String("Liberation Sans"), Size(0, 10));
        font.ChangeColor(Color(COL_LIGHTRED));
        label.SetFont(font);
    }
    // The application lets go of the window before the window is destroyed, so it is not left with
    // a dangling pointer; the pump then handles events still queued.
    void TearDown() override {
        UninstallDiagramWindowServices();
        testwindows::App().SetAppWindow(nullptr);
        main.reset();
        testwindows::Pump();
    }
    // Runs the label's editor; the next dialog gets `steps`, then ends with `code`.
    bool Edit(int code, std::function<void(EditLabelDialog&)> steps) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = code;
        answer.action = [steps](void* dialog) {
            // The void pointer is read back as ModalDialog first; the dynamic_cast then proves the
            // real type. ASSERT_NE returns from this lambda alone, so a wrong dialog skips the
            // steps and Edit carries on.
            auto* edit = dynamic_cast<EditLabelDialog*>(static_cast<ModalDialog*>(dialog));
            ASSERT_NE(edit, nullptr) << "the label editor is not the \"Edit label\" dialog";
            steps(*edit);
        };
        ScriptedResponder::Push(answer);
        // main is passed for both parameters, so the map mode set on it decides the unit of the
        // label's font height.
        const bool ok = label.Edit(main.get(), main.get());
        // An answer still queued would mean that no dialog took it, and that the steps with their
        // checks did not run.
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        return ok;
    }
    // Call this before pressing the button that opens the font dialog. Inside Edit's steps the
    // outer answer is already taken, so this one is next in the queue.
    static void AnswerFontDialog(int code, std::map<std::string, String> values = {}) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::Font;
        answer.code = code;
        answer.values = std::move(values);
        ScriptedResponder::Push(answer);
    }
    static std::string FontLine(EditLabelDialog& dialog) { return DialogDriver(dialog).Text("FixedText", 547); }

    // Members are destroyed in reverse order, so the directory goes last, after the services that
    // were given paths in it.
    testsupport::TempDir dir;
    ScopedResponder responder;
    std::unique_ptr<ZubAppServices> services;
    std::unique_ptr<WorkWindow> main;
    GraphLabel label{nullptr, nullptr};
};

TEST_F(EditLabelDialogTest, ShowsTheLabelAndOffersOkOnlyAfterTheTextChanged) {
    EXPECT_FALSE(Edit(0, [](EditLabelDialog& dialog) {
        DialogDriver driver(dialog);
        EXPECT_EQ(dialog.GetText().Std(), "Edit label");
        EXPECT_EQ(dialog.GetHelpId(), 99u);
        EXPECT_EQ(driver.Text("EditorControl", 421), "Note");
        EXPECT_FALSE(driver.IsReadOnly("EditorControl", 421));
        auto* editor = static_cast<EditorControl*>(driver.Find("EditorControl", 421));
        EXPECT_FALSE(editor->GetWordWrap()) << "[Editor] EnableWordWrap=0";
        EXPECT_EQ(editor->GetVariableContext(), 4);
        // "Editor..." edits the control's text under the dialog's title.
        auto* button = static_cast<EditorButton*>(driver.Find("EditorButton", 532));
        EXPECT_EQ(button->GetControl(), editor);
        EXPECT_EQ(button->GetTitle().Std(), "Edit label");
        // The font line: name and points, in the font's colour.
        EXPECT_EQ(FontLine(dialog), "Liberation Sans, 10");
        const Color shown = static_cast<FixedText*>(driver.Find("FixedText", 547))->GetTextColor();
        EXPECT_EQ(shown.GetRGB(), Color(COL_LIGHTRED).GetRGB());

        EXPECT_FALSE(driver.IsEnabled("OKButton", 1)) << "nothing changed yet";
        driver.Type("EditorControl", 421, "Changed");
        EXPECT_TRUE(driver.IsEnabled("OKButton", 1));
    }));
    // Cancel after the change leaves the label as it was.
    EXPECT_EQ(label.GetText().AsString().Std(), "Note");
    EXPECT_EQ(label.GetFont().GetName().Std(), "Liberation Sans");
}

// Keys typed one by one into the text: the first one offers OK.
TEST_F(EditLabelDialogTest, TheFirstTypedKeyOffersOk) {
    EXPECT_TRUE(Edit(1, [](EditLabelDialog& dialog) {
        DialogDriver driver(dialog);
        auto* editor = static_cast<EditorControl*>(driver.Find("EditorControl", 421));
        ASSERT_NE(editor, nullptr);
        // Qt gives keyboard focus to a widget in the active window, so the dialog is shown and
        // activated, and the pump delivers that before GrabFocus.
        dialog.Show();
        GetFrameWidget(&dialog)->activateWindow();
        testwindows::Pump();
        editor->GrabFocus();
        ASSERT_TRUE(editor->HasFocus());
        // Press and release, to the widget the window system hands the keys.
        auto type = [](Qt::Key key, const char* text) {
            for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
                // sendEvent delivers at once and does not take ownership, so the event can live on
                // the stack and OK can be checked right after each key.
                QKeyEvent event(t, key, Qt::NoModifier, QString::fromLatin1(text));
                QApplication::sendEvent(QApplication::focusWidget(), &event);
            }
        };
        EXPECT_FALSE(driver.IsEnabled("OKButton", 1));
        type(Qt::Key_H, "H");
        EXPECT_TRUE(driver.IsEnabled("OKButton", 1)) << "after the first key";
        type(Qt::Key_I, "i");
        // The cursor starts before the old text: H gives "HNote", then i gives "HiNote".
        EXPECT_EQ(driver.Text("EditorControl", 421), "HiNote");
    }));
    EXPECT_EQ(label.GetText().AsString().Std(), "HiNote");
}

TEST_F(EditLabelDialogTest, ChangeRunsTheFontDialogAndOnlyAChosenFontOffersOk) {
    EXPECT_TRUE(Edit(1, [](EditLabelDialog& dialog) {
        DialogDriver driver(dialog);
        AnswerFontDialog(0);
        driver.Press("PushButton", 429);
        EXPECT_FALSE(driver.IsEnabled("OKButton", 1)) << "the font dialog was cancelled";
        EXPECT_EQ(FontLine(dialog), "Liberation Sans, 10");

        // The scripted size is in tenths of a point: 140 comes out as 14 in the font line and in
        // the stored font. Colour 1 comes out as COL_BLUE.
        AnswerFontDialog(1, {{"name", String("Liberation Serif")}, {"size", String("140")}, {"color", String("1")}});
        driver.Press("PushButton", 429);
        // Guards back() on the log, which must not be called on an empty one; the last entry
        // belongs to the second font dialog.
        ASSERT_GE(ScriptedResponder::Log().size(), 2u);
        const AskedDialog& asked = ScriptedResponder::Log().back();
        EXPECT_EQ(asked.kind, DialogKind::Font);
        EXPECT_EQ(asked.text.Std(), "Liberation Sans") << "the dialog starts from the label's font";
        EXPECT_TRUE(driver.IsEnabled("OKButton", 1));
        EXPECT_EQ(FontLine(dialog), "Liberation Serif, 14");
        EXPECT_EQ(static_cast<FixedText*>(driver.Find("FixedText", 547))->GetTextColor().GetRGB(),
                  Color(COL_BLUE).GetRGB());
    }));
    // OK wrote the chosen font (its size in the device's units) and the text.
    const Font font = label.GetFont();
    EXPECT_EQ(font.GetName().Std(), "Liberation Serif");
    // The main window measures in points here, so 14 points are stored as 14.
    EXPECT_EQ(font.GetSize().Height(), 14);
    EXPECT_TRUE(font.GetColor() == Color(COL_BLUE));
    // The text was not touched: the font alone was enough to offer OK.
    EXPECT_EQ(label.GetText().AsString().Std(), "Note");
}

TEST_F(EditLabelDialogTest, OkStoresTheEditedTextWithItsLines) {
    EXPECT_TRUE(Edit(1, [](EditLabelDialog& dialog) {
        // Type replaces the old text: the label ends with just these two lines, without "Note",
        // and the line break between them is kept as typed.
        DialogDriver(dialog).Type("EditorControl", 421, "First line\r\nsecond line");
    }));
    EXPECT_EQ(label.GetText().AsString().Std(), "First line\r\nsecond line");
    EXPECT_EQ(label.GetFont().GetName().Std(), "Liberation Sans");
    EXPECT_TRUE(label.GetFont().GetColor() == Color(COL_LIGHTRED));
}

// The font line gives points, whatever unit the device keeps the size in; a
// font without a name is drawn in the application font and shown so.
TEST_F(EditLabelDialogTest, TheFontLineGivesTheNameDrawnAndTheSizeInPoints) {
    // The application font can differ between machines, so its name is read at run time. An empty
    // name would make the third case prove nothing.
    const std::string application = OutputDevice::GetApplicationFont().GetName().Std();
    ASSERT_FALSE(application.empty());
    struct Case {
        const char* name;
        MapUnit unit;
        long height;
        std::string line;
    } cases[] = {
        {"Liberation Sans", MAP_POINT, 10, "Liberation Sans, 10"},
        {"Liberation Sans", MAP_PIXEL, 40, "Liberation Sans, 30"},   // 96 dots per inch
        {"", MAP_POINT, 8, application + ", 8"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        // Set before the label is edited, since the height is read in this unit: 40 pixels at 96
        // per inch are 40 * 72 / 96 = 30 points.
        main->ChangeMapMode(MapMode(k.unit));
        Font font = label.GetFont();
        font.ChangeName(String(k.name));
        font.ChangeSize(Size(0, k.height));
        label.SetFont(font);
        Edit(0, [&](EditLabelDialog& dialog) { EXPECT_EQ(FontLine(dialog), k.line); });
        // In the third case the line shows the application font's name while the label's own name
        // stays empty.
        EXPECT_EQ(label.GetFont().GetName().Std(), k.name) << "the label keeps its font";
    }
}

}  // namespace
