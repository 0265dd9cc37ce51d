// Helpers of the control tests: fixed text metrics, a shown host window, and
// mouse and key input sent through the windowing layer as the user makes it.
#pragma once

#include <QtCore/Qt>

#include <memory>
#include <string>

#include "gui/control_metrics.h"
#include "platform/gui/window.h"
#include "platform/tools/recording_device.h"

// Every control measures with fixed metrics for the scope: each character
// `charWidth` pixels wide, each line `lineHeight` pixels high (no leading).
class ScopedControlMetrics {
public:
    explicit ScopedControlMetrics(long charWidth = 8, long lineHeight = 13)
        : device_(Size(640, 480), 96, charWidth, lineHeight) {
        SetControlMeasureDevice(&device_);
    }
    ~ScopedControlMetrics() { SetControlMeasureDevice(nullptr); }
    ScopedControlMetrics(const ScopedControlMetrics&) = delete;
    ScopedControlMetrics& operator=(const ScopedControlMetrics&) = delete;

private:
    RecordingDevice device_;
};

// A shown, active top-level window to put controls in.
class HostWindow : public Window {
public:
    explicit HostWindow(const Size& size = Size(400, 300));
};

// Shows a control at a place in its parent and paints what is pending.
void Place(Window& control, const Point& pos, const Size& size);

// Mouse input through the layer, at a point of the window's output area.
void Press(Window& w, const Point& p, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers mods = Qt::NoModifier);
void Release(Window& w, const Point& p, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers mods = Qt::NoModifier);
void Click(Window& w, const Point& p, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers mods = Qt::NoModifier);
// Press, release, double-click press, release, as the toolkit delivers a double click.
void DoubleClick(Window& w, const Point& p);
// A move with the left button held.
void DragMove(Window& w, const Point& p, Qt::KeyboardModifiers mods = Qt::NoModifier);

// A key typed into the window (its output area), through the layer's key routing.
void Key(Window& w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const char* text = "");
// Each character typed as a key with its text (capitals with Shift).
void Type(Window& w, const std::string& text);

// The pixel of the window's retained image (0xRRGGBB).
uint32_t PixelAt(const Window& w, const Point& p);
