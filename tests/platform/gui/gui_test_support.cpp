/*
 * Holds what the GUI tests share: one application object, synthetic input, a private X server and
 * the reading of the helper program's output. The environment object at the end creates the
 * application and initialises the toolkit before the first test runs. Tests then drive it through
 * App(), Pump() and SendKey().
 */
#include "gui_test_support.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include "platform/gui/timer.h"

TestApp& App() {
    // Never deleted, so it outlives other static objects.
    static TestApp* app = new TestApp;
    return *app;
}

void Pump(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        // Deferred deletes are requested by type because ordinary event processing can hold them
        // back outside a running event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App().Reschedule();
    }
}

void SendKey(Qt::Key key, Qt::KeyboardModifiers mods, const QString& text, QWidget* target) {
    QWidget* w = target ? target : QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no widget has the focus";
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    // Looks up the focus again, as the press may have moved it or closed the window.
    if (QWidget* now = target ? target : QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(now, &release);
    }
}

bool XServer::Start() {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) return false;
    // With -displayfd 1 the server picks a free display number and writes it to its standard
    // output, which is read below.
    process_.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
    if (!process_.waitForStarted(10000)) return false;
    QByteArray out;
    while (!out.contains('\n') && process_.waitForReadyRead(10000)) out += process_.readAllStandardOutput();
    bool ok = false;
    const int number = out.trimmed().toInt(&ok);
    if (ok) display_ = ":" + QString::number(number);
    return ok;
}

XServer::~XServer() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
}

QProcessEnvironment XServer::Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("WAYLAND_DISPLAY");
    return env;
}

QString ExchangeHelperPath() { return QCoreApplication::applicationDirPath() + "/zub_exchange_helper"; }

std::map<std::string, std::string> ParseHelperLines(const QByteArray& out) {
    std::map<std::string, std::string> lines;
    for (const QByteArray& line : out.split('\n')) {
        const qsizetype blank = line.lastIndexOf(' ');   // names may hold blanks
        if (blank > 0) lines[line.left(blank).toStdString()] = line.mid(blank + 1).toStdString();
    }
    return lines;
}

namespace {
class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // The test runner sets these; a program started by hand gets them here.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
        // Must follow the defaults above: Qt reads them when the application is created.
        App();
        Application::InitToolkit();
    }
};
testing::Environment* const env = testing::AddGlobalTestEnvironment(new GuiEnvironment);
}  // namespace
