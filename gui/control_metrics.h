// Measuring and shared drawing of the program's own controls (the outline
// lists, the tree list, the folder tab).
//
// Controls measure their texts in their own font on their own window. Tests
// install a device with fixed metrics (a RecordingDevice) so that line heights
// and tab widths do not depend on the fonts installed.
#pragma once

#include "platform/tools/geometry.h"
#include "platform/tools/graphics.h"
#include "platform/tools/string.h"

class OutputDevice;

// The size of one line of text in the device's current font, in its logical units.
Size GetControlTextSize(const OutputDevice& device, const String& text);
// The metrics of the device's current font.
FontMetric GetControlFontMetric(const OutputDevice& device);

// Tests: every control measures on this device (with the control's font) instead
// of its own; nullptr restores the controls' own measuring. Not owned.
void SetControlMeasureDevice(OutputDevice* device);

// The width of a scroll bar in pixels, the same for every control.
long GetScrollBarWidth();

// A focus frame: the rectangle's outline in white (erasing an earlier frame),
// then, when shown, dotted black over it. Pen, brush and raster operation of
// the device are kept.
void DrawControlFocusRect(OutputDevice& device, const Rectangle& rect, bool show);
