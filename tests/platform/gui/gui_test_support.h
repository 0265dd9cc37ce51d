// The application object of the GUI tests and small helpers.
#pragma once

#include <QApplication>
#include <QKeyEvent>

#include <functional>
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
        SetDialogKeyFilter(nullptr);
    }
};

TestApp& App();

// Processes pending events (posted events, deferred deletes) a few times.
void Pump(int rounds = 3);

// Sends a key press (and release) to the widget that has the focus, or to `target`.
void SendKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString(),
             QWidget* target = nullptr);
