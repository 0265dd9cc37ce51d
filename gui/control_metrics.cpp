/*
 * Chooses the device that text is measured on, either the control's own or one shared replacement,
 * and draws the focus outline that controls have in common.
 */
#include "gui/control_metrics.h"

#include "platform/gui/system.h"
#include "platform/tools/output_device.h"

namespace {

OutputDevice* g_measure = nullptr;

// The device a control measures on, with the control's font.
const OutputDevice& Measurer(const OutputDevice& device) {
    if (!g_measure) return device;
    // The shared device keeps the font of the last control measured, so the caller's font is set
    // before each measurement.
    g_measure->ChangeFont(device.GetFont());
    return *g_measure;
}

}  // namespace

Size GetControlTextSize(const OutputDevice& device, const String& text) { return Measurer(device).GetTextSize(text); }

FontMetric GetControlFontMetric(const OutputDevice& device) { return Measurer(device).GetFontMetric(); }

void SetControlMeasureDevice(OutputDevice* device) { g_measure = device; }

long GetScrollBarWidth() { return System::GetScrollBarWidthPixel(); }

void DrawControlFocusRect(OutputDevice& device, const Rectangle& rect, bool show) {
    if (rect.IsEmpty()) return;
    const Pen oldPen = device.ChangePen(Pen(Color(COL_WHITE)));
    // With a null brush only the outline is drawn, and what lies inside the rectangle stays.
    const Brush oldBrush = device.ChangeFillInBrush(Brush(BRUSH_NULL));
    const RasterOp oldOp = device.ChangeRasterOp(ROP_OVERPAINT);
    // White comes first even when the frame is shown, because the dotted pen leaves gaps in which
    // an older frame would stay visible.
    device.DrawRect(rect);
    if (show) {
        device.ChangePen(Pen(Color(COL_BLACK), 0, PEN_DOT));
        device.DrawRect(rect);
    }
    device.ChangePen(oldPen);
    device.ChangeFillInBrush(oldBrush);
    device.ChangeRasterOp(oldOp);
}
