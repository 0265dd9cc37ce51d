/*
 * Stores drawing calls instead of drawing them. calls_ receives each call in logical units,
 * pixelCalls_ what reaches the primitives, in pixels with the state. The lists can differ in
 * length, since the base reports a call before it drops those with output off or nothing to draw.
 */
#include "platform/tools/recording_device.h"

RecordingDevice::RecordingDevice(const Size& outputSizePixel, long dpi, long charWidth, long lineHeight)
    : size_(outputSizePixel), dpi_(dpi > 0 ? dpi : 96), charWidth_(charWidth), lineHeight_(lineHeight) {
    // Without this the base does not report calls to DrawCall, and calls_ stays empty.
    ObserveDrawCalls(true);
}

void RecordingDevice::ClearCalls() {
    calls_.clear();
    pixelCalls_.clear();
}

void RecordingDevice::DrawCall(const MetaAction& action) { calls_.push_back(action); }

PixelCall& RecordingDevice::Add(MetaActionKind kind, const DeviceState& state) {
    PixelCall& c = pixelCalls_.emplace_back();
    c.kind = kind;
    c.state = state;
    return c;
}

void RecordingDevice::DevDrawLine(const Point& from, const Point& to, const DeviceState& state) {
    Add(MetaActionKind::Line, state).points = {from, to};
}

void RecordingDevice::DevDrawRect(const Rectangle& rect, const DeviceState& state) {
    Add(MetaActionKind::Rect, state).rect = rect;
}

void RecordingDevice::DevDrawEllipse(const Rectangle& rect, const DeviceState& state) {
    Add(MetaActionKind::Ellipse, state).rect = rect;
}

void RecordingDevice::DevDrawPolygon(const std::vector<Point>& points, const DeviceState& state) {
    Add(MetaActionKind::Polygon, state).points = points;
}

void RecordingDevice::DevDrawText(const Point& pos, const String& text, const DeviceState& state) {
    PixelCall& c = Add(MetaActionKind::Text, state);
    c.points = {pos};
    c.text = text;
}

void RecordingDevice::DevDrawBitmap(const Rectangle& dest, const Bitmap&, const DeviceState& state) {
    // Both forms of DrawBitmap arrive here; dest shows the scaling, and the bitmap itself is kept
    // only in calls_.
    Add(MetaActionKind::Bitmap, state).rect = dest;
}

void RecordingDevice::DevDrawPixel(const Point& pos, const Color& color, const DeviceState& state) {
    PixelCall& c = Add(MetaActionKind::Pixel, state);
    c.points = {pos};
    c.color = color;
}

void RecordingDevice::DevInvert(const Rectangle& rect, const DeviceState& state) {
    Add(MetaActionKind::Invert, state).rect = rect;
}

Size RecordingDevice::DevGetTextSize(const String& text, const DeviceState&) const {
    // The font is ignored: with a character width of 8 and a line height of 16, five characters
    // measure 40 by 16 pixels, and empty text 0 by 16.
    return Size(charWidth_ * text.Len(), lineHeight_);
}

FontMetric RecordingDevice::DevGetFontMetric(const DeviceState&) const {
    // The ascent is about three quarters of the height, by integer division: 16 gives 12, 10 gives
    // 8.
    return FontMetric(lineHeight_, lineHeight_ - lineHeight_ / 4, 0, charWidth_, true);
}

Bitmap RecordingDevice::DevGetBitmap(const Rectangle& rect) const { return Bitmap(rect.GetSize()); }
