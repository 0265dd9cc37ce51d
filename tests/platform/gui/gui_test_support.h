// The application object of the GUI tests and small helpers.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QProcessEnvironment>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/window.h"

class TestApp : public MDIApplication {
public:
    std::function<void(uint32_t, void*)> onUserEvent;
    std::function<void(int, char**)> onMain;
    std::function<bool()> onQueryExit;
    std::vector<short> exceptions;

    void UserEvent(uint32_t event, void* data) override {
        if (onUserEvent) onUserEvent(event, data);
    }
    void Main(int argc, char* argv[]) override {
        if (onMain) onMain(argc, argv);
    }
    bool QueryExit() override { return onQueryExit ? onQueryExit() : true; }
    // Records the failure instead of ending the test program.
    void Exception(short kind) override { exceptions.push_back(kind); }

    void Reset() {
        onUserEvent = nullptr;
        onMain = nullptr;
        onQueryExit = nullptr;
        exceptions.clear();
        SetAppWindow(nullptr);
    }
};

TestApp& App();

// Processes pending events (posted events, deferred deletes) a few times.
void Pump(int rounds = 3);

// Sends a key press (and release) to the widget that has the focus, or to `target`.
void SendKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString(),
             QWidget* target = nullptr);

// An X server of its own (Xvfb) for tests between processes or with real drags, which
// the offscreen platform cannot run. Start is false when Xvfb is missing or fails.
class XServer {
public:
    bool Start();
    ~XServer();
    // The environment of a program that runs on this server.
    QProcessEnvironment Environment() const;

private:
    QProcess process_;
    QString display_;
};

// The helper program beside the test program (exchange_helper/), and its output
// lines "<key> <value>" split at the last blank.
QString ExchangeHelperPath();
std::map<std::string, std::string> ParseHelperLines(const QByteArray& out);
