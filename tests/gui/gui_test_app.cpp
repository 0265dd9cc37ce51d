/*
 * Provides the GUI tests with one shared application object, event pumping, synthetic key strokes
 * and the toolkit's start and end. The environment registered at the bottom starts the toolkit
 * before the first test, so tests can use the application at once. Posted user events reach the
 * handler a test has set, except the deferred delete, which is handled and counted here.
 */
#include "gui_test_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "gui/dialog_base.h"
#include "gui/gui_services.h"
#include "gui/modeless_dialog.h"

void GuiTestApp::UserEvent(uint32_t event, void* data) {
    if (event == UserEventDeferredDelete) {
        if (HandleDeferredDelete(data)) ++deferredDeletes;
        return;
    }
    if (!onUserEvent) return;
    auto handler = onUserEvent;   // the handler may replace itself
    handler(event, data);
}

void GuiTestApp::Reset() {
    onUserEvent = nullptr;
    exceptions.clear();
    deferredDeletes = 0;
    SetAppWindow(nullptr);
}

GuiTestApp& App() {
    static GuiTestApp* app = new GuiTestApp;
    return *app;
}

void Pump(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        // Qt holds back deferred deletions while plain events are processed outside an event loop,
        // so they are sent explicitly first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App().Reschedule();
    }
}

void WhenModal(std::function<void(ModalDialog*)> action) {
    App().onUserEvent = [action](uint32_t, void*) {
        // Clearing the handler first makes it run once, even if the action posts more events.
        App().onUserEvent = nullptr;
        ModalDialog* dialog = GetInnermostModalDialog();
        ASSERT_NE(dialog, nullptr) << "no modal dialog is running";
        action(dialog);
    };
    App().PostUserEvent(100);
}

void TypeKey(Qt::Key key, const char* text, Qt::KeyboardModifiers mods) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    TypeKeyTo(target, key, text, mods);
}

void TypeKeyTo(QWidget* target, Qt::Key key, const char* text, Qt::KeyboardModifiers mods) {
    ASSERT_NE(target, nullptr) << "no widget takes keys";
    QKeyEvent press(QEvent::KeyPress, key, mods, QString::fromLatin1(text));
    QApplication::sendEvent(target, &press);
    // The press may have moved the focus, so the release goes to the widget that has it now.
    if (QWidget* now = QApplication::focusWidget() ? QApplication::focusWidget() : target) {
        QKeyEvent release(QEvent::KeyRelease, key, mods, QString::fromLatin1(text));
        QApplication::sendEvent(now, &release);
    }
}

namespace {
class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // Qt reads these when the application starts, so they must precede InitToolkit; values
        // already set are kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
        App();
        Application::InitToolkit();
        InstallGuiServices();
    }
    void TearDown() override {
        DeleteModelessDialogs();
        UninstallGuiServices();
    }
};
testing::Environment* const env = testing::AddGlobalTestEnvironment(new GuiEnvironment);
}  // namespace
