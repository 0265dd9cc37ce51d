// The application object of the GUI service tests and small helpers.
#pragma once

#include <QtCore/Qt>

#include <cstdint>
#include <functional>
#include <vector>

#include "gui/text_metrics.h"
#include "platform/gui/application.h"
#include "platform/tools/recording_device.h"

class ModalDialog;
class QWidget;

class GuiTestApp : public MDIApplication {
public:
    // Events other than the deferred delete.
    std::function<void(uint32_t, void*)> onUserEvent;
    int deferredDeletes = 0;

    void UserEvent(uint32_t event, void* data) override;
    void Exception(short kind) override { exceptions.push_back(kind); }
    std::vector<short> exceptions;

    void Reset();
};

GuiTestApp& App();

// Processes pending events a few times.
void Pump(int rounds = 3);

// Runs `action` inside the nested loop of the next modal dialog (from a posted
// user event), with the innermost dialog running through RunModal.
void WhenModal(std::function<void(ModalDialog*)> action);

// A key press and release as the user would type it, delivered to the widget
// that has the focus (or to the active window).
void TypeKey(Qt::Key key, const char* text = "", Qt::KeyboardModifiers mods = Qt::NoModifier);
void TypeKeyTo(QWidget* target, Qt::Key key, const char* text = "", Qt::KeyboardModifiers mods = Qt::NoModifier);

// Text metrics of fixed size: every character `charWidth` pixels wide, lines
// `lineHeight` high, measured as the recording device measures.
class FixedMetrics : public TextMetrics {
public:
    FixedMetrics(long charWidth, long lineHeight) : device_(Size(640, 480), 96, charWidth, lineHeight) {}
    long GetTextWidth(const String& text) const override { return device_.GetTextSize(text).Width(); }
    long GetLineHeight() const override { return device_.GetFontMetric().GetLineHeight(); }

private:
    RecordingDevice device_;
};

// Installs fixed metrics for a scope.
class ScopedMetrics {
public:
    explicit ScopedMetrics(const TextMetrics& metrics) { SetDialogTextMetrics(&metrics); }
    ~ScopedMetrics() { SetDialogTextMetrics(nullptr); }
};
