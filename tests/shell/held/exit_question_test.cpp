// The question before closing a changed object base, asked by each way the
// user closes it (the main window's close button, File > Exit, File > Close,
// the close button of its last diagram window) and by the file editor on the
// way out. While it is up the user presses the main window's close button
// twice more, then Cancel: the program goes on exactly as it was, its main
// window on the screen and the change kept.
#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <string>

#include "editor/editor_install.h"
#include "editor/editor_service.h"
#include "editor/engine/editor_engine.h"
#include "model/model_class.h"
#include "platform/gui/qt_bridge.h"
#include "services/message_box.h"
#include "services/shell_services.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/test_support.h"

namespace {

// The window manager's close request (its close button, Alt+F4) as the window
// system delivers it: to the frame's platform window.
void RequestClose(QWidget* frame) {
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->windowHandle(), nullptr) << "the frame is not on the screen";
    QCloseEvent close;
    QApplication::sendEvent(frame->windowHandle(), &close);
}

class ExitQuestionTest : public ProgramTest {
protected:
    QWidget* MainFrame() { return GetFrameWidget(&Main()); }
    bool MainWindowShown() {
        QWidget* frame = MainFrame();
        return Main().IsVisible() && frame && frame->isVisible() && frame->windowHandle() &&
               frame->windowHandle()->isVisible();
    }

    // Answers the next question with Cancel after the close button was
    // pressed twice while it was up. Whether the question came.
    void CancelAfterTwoCloses(bool& asked, std::string& text) {
        ScriptedAnswer cancel;
        cancel.code = MessageResultCancel;
        cancel.action = [&](void* box) {
            asked = true;
            text = static_cast<MessageDialog*>(box)->GetText().Std();
            RequestClose(MainFrame());
            EXPECT_TRUE(MainWindowShown()) << "the first close took the main window away";
            RequestClose(MainFrame());
            EXPECT_TRUE(MainWindowShown()) << "the second close took the main window away";
            EXPECT_FALSE(app->IsQuitRequested());
        };
        ScriptedResponder::Push(cancel);
    }
};

TEST_F(ExitQuestionTest, CancelKeepsTheChangedObjectBaseAndTheMainWindow) {
    struct Row {
        const char* name;
        std::function<void(ObjectBase&)> close;
    };
    const Row rows[] = {
        {"the main window's close button", [this](ObjectBase&) { RequestClose(MainFrame()); }},
        {"File > Exit", [this](ObjectBase&) { Choose(361); }},
        {"File > Close", [this](ObjectBase&) { Choose(7900); }},
        {"the last diagram window's close button",
         [this](ObjectBase& base) {
             ASSERT_EQ(base.GetGraphWindows().Count(), 1u);
             auto* window = static_cast<ObjectBaseWindow*>(base.GetGraphWindows().GetObject(0));
             auto* frame = qobject_cast<QMdiSubWindow*>(GetFrameWidget(window->GetWindow()));
             ASSERT_NE(frame, nullptr);
             frame->close();
             Pump();
         }},
    };
    const auto file = WriteRichObjectBase("rich.zub");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Run({file.string()}, [&] {
            ASSERT_EQ(app->GetObjectBaseCount(), 1u);
            ObjectBase* base = app->GetObjectBase(0);
            if (base->GetGraphWindows().Count() == 0) Choose(9070);
            ASSERT_EQ(base->GetGraphWindows().Count(), 1u);
            ActivateWindow(static_cast<ObjectBaseWindow*>(base->GetGraphWindows().GetObject(0))->GetWindow());
            auto* added = new ModelClass(base);
            added->SetName("Added");
            base->GetClassList().Append(added);
            base->SetModified(true);

            bool asked = false;
            std::string question;
            CancelAfterTwoCloses(asked, question);
            row.close(*base);
            Pump();
            ASSERT_TRUE(asked) << "no question";
            EXPECT_NE(question.find("changed"), std::string::npos) << question;
            EXPECT_EQ(ScriptedResponder::Pending(), 0u);
            EXPECT_FALSE(app->IsQuitRequested());
            EXPECT_TRUE(MainWindowShown());
            EXPECT_TRUE(Main().IsEnabled());
            ASSERT_EQ(app->GetObjectBaseCount(), 1u);
            EXPECT_EQ(app->GetObjectBase(0), base);
            EXPECT_TRUE(base->IsModified());
            EXPECT_EQ(base->FindClass("Added"), added);
            EXPECT_EQ(base->GetGraphWindows().Count(), 1u);

            // The program goes on: the close button now ends it.
            ScriptedResponder::PushButton(MessageResultNo);
            RequestClose(MainFrame());
            Pump();
            EXPECT_TRUE(app->IsQuitRequested());
            EXPECT_EQ(app->GetObjectBaseCount(), 0u);
        });
    }
}

TEST_F(ExitQuestionTest, CancelOfTheFileEditorsQuestionKeepsTheMainWindow) {
    // No object base open; a file editor with a change. The main window's
    // close button asks about the file.
    const std::filesystem::path notes = dir / "notes.txt";
    testsupport::WriteFileBytes(notes, "notes");
    Run({}, [&] {
        ASSERT_TRUE(GetShellServices().openInternalEditor(&Main(), String(notes.string()), String(), String()));
        Pump();
        EditorService* editors = GetInstalledEditorService();
        ASSERT_NE(editors, nullptr);
        ASSERT_EQ(editors->GetEditors().size(), 1u);
        EditorEngine* editor = editors->GetEditors()[0];
        editor->Execute(EditorCmd::InsertChar, 'x');

        bool asked = false;
        std::string question;
        CancelAfterTwoCloses(asked, question);
        RequestClose(MainFrame());
        Pump();
        ASSERT_TRUE(asked) << "no question";
        EXPECT_NE(question.find(notes.string()), std::string::npos) << question;
        EXPECT_FALSE(app->IsQuitRequested());
        EXPECT_TRUE(MainWindowShown()) << "the program runs on without its main window";
        ASSERT_EQ(editors->GetEditors().size(), 1u);
        EXPECT_TRUE(editors->GetEditors()[0]->IsModified());

        ScriptedResponder::PushButton(MessageResultNo);
        RequestClose(MainFrame());
        Pump();
        EXPECT_TRUE(app->IsQuitRequested());
        EXPECT_EQ(testsupport::ReadFileBytes(notes), "notes");
    });
}

}  // namespace
