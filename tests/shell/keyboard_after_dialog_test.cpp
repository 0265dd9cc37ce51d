// The keyboard after a dialog or message box, in the program started as main
// starts it: the user types in a window, opens a dialog from there (by a key
// or a menu), ends it by a button, Escape, Return or its close box, and types
// on. The keys must arrive in the control that had them, as the window system
// delivers them (to its focus window), without a click. Which window has the
// keyboard is the window system's answer to the program's requests, so the
// test runs itself once more on a virtual X server (no window manager there to
// hand the keyboard back).
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "browser/browse_win.h"
#include "classwin/class_win.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/window/inheritance_window.h"
#include "diagrams/window/relationship_window.h"
#include "editor/editor_button.h"
#include "editor/editor_button_window.h"
#include "editor/editor_control.h"
#include "editor/editor_mdi_window.h"
#include "editor/engine/editor_engine.h"
#include "model/model_class.h"
#include "platform/gui/dialog.h"
#include "platform/gui/qt_bridge.h"
#include "services/message_box.h"
#include "shell/panes/class_list_win.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/shell/program_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kOnXServerRun = "ZUB_TEST_ON_X_SERVER";

// How the user ends a dialog.
enum class DialogEnd { Button, Escape, Return, CloseBox };

const char* EndingName(DialogEnd end) {
    switch (end) {
    case DialogEnd::Button: return "button";
    case DialogEnd::Escape: return "Escape";
    case DialogEnd::Return: return "Return";
    case DialogEnd::CloseBox: return "close box";
    }
    return "";
}

// The windows' events and the window system's answers.
void SettleWindows(int ms = 0) {
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (ms) QThread::msleep(5);
    } while (timer.elapsed() < ms);
}

bool OnXServerPlatform() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Waits until the condition holds (the window system answers late on X).
bool WaitUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 300; ++i) {
        if (condition()) return true;
        SettleWindows(10);
    }
    return condition();
}

// A key as the window system delivers it: to the window that has the
// keyboard, which hands it to its focus. Gives the object it went to.
QObject* TypeAsDelivered(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* window = QGuiApplication::focusWindow();
    if (!window) return nullptr;
    QObject* receiver = window->focusObject();
    QTest::sendKeyEvent(QTest::Click, window, key, text, modifiers);
    SettleWindows(OnXServerPlatform() ? 30 : 0);
    return receiver;
}

std::string DescribeReceiver(const QObject* object) {
    if (!object) return "nowhere";
    std::string s = object->metaObject()->className();
    if (const Window* w = object->isWidgetType() ? ::FindWindow(static_cast<const QWidget*>(object)) : nullptr)
        s += std::string(" of ") + typeid(*w).name();
    if (object->isWidgetType())
        s += " in \"" + static_cast<const QWidget*>(object)->window()->windowTitle().toStdString() + "\"";
    return s;
}

// The modal dialog or message box that has the keyboard, or none.
QWidget* DialogHoldingKeyboard() {
    QWidget* active = QApplication::activeWindow();
    if (!active || !active->isVisible() || !dynamic_cast<ModalDialog*>(::FindWindow(active))) return nullptr;
    QWindow* focus = QGuiApplication::focusWindow();
    return focus && focus == active->windowHandle() ? active : nullptr;
}

// Ends the next dialog as the user does, once it has the keyboard.
class DialogEnding : public QObject {
public:
    DialogEnding(DialogEnd end, std::string button) : end_(end), button_(std::move(button)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start();
    }

    std::string failure;   // what went wrong, if anything
    std::string title;     // the dialog's, once ended
    bool Acted() const { return done_; }

private:
    void Poll() {
        if (done_) return;
        QWidget* dialog = DialogHoldingKeyboard();
        if (!dialog) {
            if (++polls_ < 500) return;
            failure = "no dialog got the keyboard";
            Stop();
            for (QWidget* w : QApplication::topLevelWidgets())   // no endless wait
                if (auto* modal = dynamic_cast<ModalDialog*>(::FindWindow(w)); modal && w->isVisible())
                    modal->EndDialog(0);
            return;
        }
        Stop();
        title = dialog->windowTitle().toStdString();
        QWindow* window = dialog->windowHandle();
        switch (end_) {
        case DialogEnd::Escape:
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_Escape, "\x1b", Qt::NoModifier);
            break;
        case DialogEnd::Return:
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_Return, "\r", Qt::NoModifier);
            break;
        case DialogEnd::CloseBox: {
            QCloseEvent close;
            QApplication::sendEvent(window, &close);
            break;
        }
        case DialogEnd::Button: {
            QAbstractButton* button = nullptr;
            for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->text().remove('&').remove('~').toStdString() == button_) button = b;
            if (!button) {
                failure = "no button \"" + button_ + "\"";
                if (auto* modal = dynamic_cast<ModalDialog*>(::FindWindow(dialog))) modal->EndDialog(0);
                return;
            }
            const QPointF at(button->width() / 2, button->height() / 2);
            QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(button, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(button, &release);
            break;
        }
        }
    }
    void Stop() {
        done_ = true;
        timer_.stop();
    }

    DialogEnd end_;
    std::string button_;
    QTimer timer_;
    int polls_ = 0;
    bool done_ = false;
};

// A dialog the user opens in a window, and the ways it ends.
struct OpenedDialog {
    std::string name;
    std::function<void()> open;   // typed or chosen in the window; returns when the dialog has ended
    std::vector<DialogEnd> ends;
    std::string button;           // the button of DialogEnd::Button
};

// A window kind: the control a user types into, the dialogs opened there.
struct TypingPlace {
    std::string name;
    std::function<Window*()> control;   // opens the window; its control, the keyboard in it
    std::function<std::string()> text;  // the text typing shows in, where the control has one
    std::vector<OpenedDialog> dialogs;
};

class KeyboardAfterDialogTest : public ProgramTest {
protected:
    // The keyboard put into the control as the user does it; the control's widget.
    QWidget* KeyboardInto(Window* control) {
        control->GrabFocus();
        QWidget* widget = GetQWidget(control);
        WaitUntil([&] {
            QWindow* focus = QGuiApplication::focusWindow();
            return focus && focus->focusObject() == widget;
        });
        return widget;
    }

    // Runs the dialog row with each end: before, the keyboard is in the
    // control and a typed key goes there; after the end, the next typed keys
    // go there too.
    void CheckPlace(const TypingPlace& place) {
        for (const OpenedDialog& dialog : place.dialogs)
            for (DialogEnd end : dialog.ends) {
                SCOPED_TRACE(place.name + ", " + dialog.name + ", ended by " + EndingName(end));
                Window* control = place.control();
                ASSERT_NE(control, nullptr);
                QWidget* widget = KeyboardInto(control);
                ASSERT_TRUE(widget && widget->isVisible()) << "the control is not shown";
                ASSERT_EQ(DescribeReceiver(TypeAsDelivered(Qt::Key_Shift, QString())), DescribeReceiver(widget))
                    << "the keyboard is not in the control at the start";

                ScriptedResponder::Uninstall();
                DialogEnding ending(end, dialog.button);
                dialog.open();
                ScriptedResponder::Install();
                ASSERT_TRUE(ending.Acted()) << "no dialog came";
                EXPECT_EQ(ending.failure, "");
                WaitUntil([] { return QGuiApplication::focusWindow() && QApplication::focusWidget(); });
                SettleWindows(OnXServerPlatform() ? 100 : 0);

                const std::string before = place.text ? place.text() : "";
                QObject* first = TypeAsDelivered(Qt::Key_Z, "z");
                QObject* second = TypeAsDelivered(Qt::Key_Z, "z");
                EXPECT_EQ(DescribeReceiver(first), DescribeReceiver(widget)) << "after \"" << ending.title << "\"";
                EXPECT_EQ(DescribeReceiver(second), DescribeReceiver(widget));
                if (place.text) {
                    std::string after = place.text();
                    const size_t at = after.find("zz");
                    EXPECT_NE(at, std::string::npos) << "the typed text does not show";
                    if (at != std::string::npos) after.erase(at, 2);
                    EXPECT_EQ(after, before);
                }
            }
    }

    // The control's engine text.
    static std::string TextOf(EditorWindowHost& host) { return host.GetEngine()->GetDocument().GetText().Std(); }
};

}  // namespace

TEST_F(KeyboardAfterDialogTest, KeysTypedAfterADialogEndsGoToTheControlThatHadThem) {
    const fs::path file = WriteRichObjectBase("rich.zub");
    const fs::path textFile = dir / "notes.txt";
    std::ofstream(textFile) << "text\n";
    Run({file.string()}, [&] {
        ASSERT_EQ(app->GetObjectBaseCount(), 1u);
        ObjectBase* base = app->GetObjectBase(0);
        if (!FindWindow<ZubWin>(base)) Choose(9070);
        if (!FindWindow<KELWin>(base)) Choose(9040);
        ZubWin* inheritance = FindWindow<ZubWin>(base);
        KELWin* relationships = FindWindow<KELWin>(base);
        ASSERT_NE(inheritance, nullptr);
        ASSERT_NE(relationships, nullptr);
        ModelClass* shape = base->FindClass("Shape");
        ASSERT_NE(shape, nullptr);
        auto select = [&](const char* name) {
            ActivateWindow(inheritance);
            NodeFigure* node = inheritance->GetHierarchy()->FindNode(base->FindClass(name));
            ASSERT_NE(node, nullptr);
            Click(*inheritance, Point(node->GetLeft() + 4, node->GetTop() + 6), MOUSE_LEFT);
            Pump();
        };
        auto ctrl = [](char letter) {
            TypeAsDelivered(Qt::Key(Qt::Key_A + (letter - 'A')), QString(QChar(letter - 'A' + 1)), Qt::ControlModifier);
        };
        const OpenedDialog about{"Help > About",
                                 [&] { Choose(654); },
                                 {DialogEnd::Button, DialogEnd::Escape, DialogEnd::Return, DialogEnd::CloseBox},
                                 "OK"};

        // The file editor (File > Editor).
        ScriptedResponder::PushFile(String(textFile.string()));
        ASSERT_TRUE(Choose(682));
        auto* fileEditor = dynamic_cast<EditorMDIWindow*>(app->GetActiveWindow());
        ASSERT_NE(fileEditor, nullptr);
        // The "Editor..." window of the class information's comment.
        select("Shape");
        ASSERT_TRUE(Choose(718));
        Window* info = shape->GetInfoDialog() ? shape->GetInfoDialog()->GetWindow() : nullptr;
        ASSERT_NE(info, nullptr);
        dialogtest::DialogDriver driver(*info);
        auto* editorButton = dynamic_cast<EditorButton*>(driver.Find("EditorButton", 383));
        ASSERT_NE(editorButton, nullptr);
        driver.Press("EditorButton", 383);
        Pump();
        EditorButtonWindow* editorWindow = editorButton->GetWindow();
        ASSERT_NE(editorWindow, nullptr);
        // The class window (Return on a class in the inheritance window).
        select("Shape");
        inheritance->GetCanvasWindow()->GrabFocus();
        TypeAsDelivered(Qt::Key_Return, "\r");
        Pump();
        auto* classFace = dynamic_cast<ListWindowFace*>(shape->GetClassWindow());
        auto* classWindow = classFace ? dynamic_cast<ClassWin*>(classFace->GetListWindow()) : nullptr;
        ASSERT_NE(classWindow, nullptr);
        // The browser (View > Explorer).
        ASSERT_TRUE(Choose(9111));
        BrowseWin* browser = nullptr;
        for (ObjectBaseWindow* w : base->GetBrowserWindows().Items<ObjectBaseWindow>())
            if (auto* face = dynamic_cast<BrowserFace*>(w)) browser = face->GetBrowser();
        ASSERT_NE(browser, nullptr);
        ASSERT_NE(browser->GetCurrentPane(), nullptr);

        const std::vector<TypingPlace> places = {
            {"the file editor",
             [&]() -> Window* {
                 ActivateWindow(fileEditor);
                 return fileEditor->GetView();
             },
             [&] { return TextOf(*fileEditor); },
             {{"Ctrl+E's file dialog",
               [&] { ctrl('E'); },
               {DialogEnd::Button, DialogEnd::Escape, DialogEnd::CloseBox},
               "Cancel"},
              about}},
            {"the \"Editor...\" window", [&]() -> Window* { return editorWindow->GetView(); },
             [&] { return TextOf(*editorWindow); },
             {{"Ctrl+K R's file dialog",
               [&] {
                   ctrl('K');
                   TypeAsDelivered(Qt::Key_R, "r");
               },
               {DialogEnd::Button, DialogEnd::Escape, DialogEnd::CloseBox},
               "Cancel"},
              {"Ctrl+Q F's find dialog",
               [&] {
                   ctrl('Q');
                   TypeAsDelivered(Qt::Key_F, "f");
               },
               {DialogEnd::Button, DialogEnd::Escape, DialogEnd::CloseBox},
               "Cancel"}}},
            {"the browser's text",
             [&]() -> Window* {
                 ActivateWindow(browser);
                 return &browser->GetCurrentPane()->GetEditor();
             },
             nullptr,
             {{"Ctrl+Q F's find dialog",
               [&] {
                   ctrl('Q');
                   TypeAsDelivered(Qt::Key_F, "f");
               },
               {DialogEnd::Button, DialogEnd::Escape, DialogEnd::CloseBox},
               "Cancel"},
              about}},
            {"the class window's slots",
             [&]() -> Window* {
                 ActivateWindow(classWindow);
                 classWindow->GetSlotList().SetNoSelection();
                 classWindow->GetSlotList().SelectItemPos(0);
                 return &classWindow->GetSlotList();
             },
             nullptr,
             {{"Delete's question", [&] { TypeAsDelivered(Qt::Key_Delete, "\x7f"); },
               {DialogEnd::Button, DialogEnd::Escape, DialogEnd::CloseBox, DialogEnd::Return}, "Cancel"},
              about}},
            {"the inheritance window",
             [&]() -> Window* {
                 select("Shape");
                 return inheritance->GetCanvasWindow();
             },
             nullptr,
             {{"F2's new subclass dialog", [&] { TypeAsDelivered(Qt::Key_F2, QString()); },
               {DialogEnd::Button, DialogEnd::Escape, DialogEnd::CloseBox}, "Cancel"},
              about}},
            {"the class list",
             [&]() -> Window* {
                 ActivateWindow(inheritance);
                 if (!inheritance->IsListPaneVisible()) Choose(679);   // View > Class list
                 return inheritance->GetClassList() ? &inheritance->GetClassList()->GetList() : nullptr;
             },
             nullptr,
             {about}},
            {"the relationship window",
             [&]() -> Window* {
                 ActivateWindow(relationships);
                 return relationships->GetCanvasWindow();
             },
             nullptr,
             {about}},
        };
        for (const TypingPlace& place : places) CheckPlace(place);

        // The texts are dropped.
        driver.Press("CancelButton", 2);
        Pump();
        if (fileEditor->GetEngine()->IsModified()) ScriptedResponder::PushButton(MessageResultNo);
        if (base->IsModified()) ScriptedResponder::PushButton(MessageResultNo);
    });

    // Once more on a virtual X server.
    if (std::getenv(kOnXServerRun) || HasFailure()) return;
    testsupport::VirtualDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "no X server could be started (Xvfb missing or failing)";
    const pid_t child =
        testsupport::Spawn({fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=KeyboardAfterDialogTest.*"},
                           {"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb", std::string(kOnXServerRun) + "=1"});
    ASSERT_GT(child, 0);
    EXPECT_EQ(testsupport::WaitExit(child), 0) << "the run on the X server failed (its output is above)";
}
