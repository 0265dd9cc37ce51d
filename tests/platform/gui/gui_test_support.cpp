#include "gui_test_support.h"

#include <gtest/gtest.h>

#include "platform/gui/timer.h"

TestApp& App() {
    static TestApp* app = new TestApp;
    return *app;
}

void Pump(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App().Reschedule();
    }
}

void SendKey(Qt::Key key, Qt::KeyboardModifiers mods, const QString& text, QWidget* target) {
    QWidget* w = target ? target : QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no widget has the focus";
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    if (QWidget* now = target ? target : QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(now, &release);
    }
}

namespace {
class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // The test runner sets these; a program started by hand gets them here.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
        App();
        Application::InitToolkit();
    }
};
testing::Environment* const env = testing::AddGlobalTestEnvironment(new GuiEnvironment);
}  // namespace
