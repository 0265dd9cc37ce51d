/*
 * Turns drawing calls in logical units into pixel primitives of a derived target. Each drawing
 * method first reports the call to the observer and the recording metafile, then checks whether
 * there is anything to output, converts the coordinates and passes them on with a newly made
 * DeviceState. Because recording comes first, calls that output nothing are recorded as well.
 * Measuring runs the other way, converting pixel results back with the current map mode. The
 * application font is a single slot shared by all devices.
 */
#include "platform/tools/output_device.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Built on first use, so it does not depend on the order in which source files initialise their
// statics. The reference is writable because SetApplicationFont assigns through it.
Font& AppFontSlot() {
    static Font font = [] {
        Font f("MS Sans Serif", Size(0, 8));
        f.ChangeFamily(FAMILY_SWISS);
        f.ChangePitch(PITCH_VARIABLE);
        f.ChangeWeight(WEIGHT_NORMAL);
        return f;
    }();
    return font;
}

// An invalid or zero fraction counts as 1, so a font size multiplied by it does not collapse to 0.
double ToDouble(const Fraction& f) { return f.IsValid() && f.GetNumerator() != 0 ? double(f) : 1.0; }

}  // namespace

// One level of Push. Push fills it by position, so the order of the fields must match the list
// there. The output switch, the paint clip and the metafile are not part of it and survive a Pop
// unchanged.
struct OutputDevice::Saved {
    Pen pen;
    Brush brush;
    Font font;
    RasterOp rasterOp;
    Region clip;
    MapMode mapMode;
};

OutputDevice::OutputDevice() = default;

OutputDevice::~OutputDevice() {
    if (metafile_) metafile_->device_ = nullptr;
}

void OutputDevice::SetApplicationFont(const Font& font) { AppFontSlot() = font; }
const Font& OutputDevice::GetApplicationFont() { return AppFontSlot(); }

// ---- state -----------------------------------------------------------------------

Font OutputDevice::ChangeFont(const Font& font) { return std::exchange(font_, font); }
Pen OutputDevice::ChangePen(const Pen& pen) { return std::exchange(pen_, pen); }
Brush OutputDevice::ChangeFillInBrush(const Brush& brush) { return std::exchange(brush_, brush); }
RasterOp OutputDevice::ChangeRasterOp(RasterOp op) { return std::exchange(rasterOp_, op); }
Region OutputDevice::ChangeClipRegion(const Region& region) { return std::exchange(clip_, region); }
Region OutputDevice::ChangeClipRegion() { return std::exchange(clip_, Region()); }
MapMode OutputDevice::ChangeMapMode(const MapMode& mode) { return std::exchange(mapMode_, mode); }

void OutputDevice::Push() { stack_.push_back(Saved{pen_, brush_, font_, rasterOp_, clip_, mapMode_}); }

void OutputDevice::Pop() {
    if (stack_.empty()) return;
    // A reference into stack_, so the entry may be removed only after the last field is copied.
    Saved& s = stack_.back();
    pen_ = s.pen;
    brush_ = s.brush;
    font_ = s.font;
    rasterOp_ = s.rasterOp;
    clip_ = s.clip;
    mapMode_ = s.mapMode;
    stack_.pop_back();
}

bool OutputDevice::EnableOutput(bool enable) { return std::exchange(outputEnabled_, enable); }

void OutputDevice::SetPaintClipPixel(const Rectangle* rect) {
    // Kept apart from the rectangle because an empty paint clip blocks all drawing, while no paint
    // clip restricts nothing. The rectangle is copied, so the caller's pointer need not stay
    // valid.
    hasPaintClip_ = rect != nullptr;
    paintClip_ = rect ? *rect : Rectangle();
}

// ---- mapping ---------------------------------------------------------------------

Size OutputDevice::GetPixelsPerInch() const {
    Size r = DevGetResolution();
    // Each axis falls back by itself: a target reporting (0, 300) gives (96, 300).
    if (r.Width() < 1) r.Width() = 96;
    if (r.Height() < 1) r.Height() = 96;
    return r;
}

Point OutputDevice::LogicToPixel(const Point& p, const MapMode& mode) const {
    const Size dpi = GetPixelsPerInch();
    const UnitScale u = GetUnitScale(mode.GetMapUnit(), dpi.Width(), dpi.Height());
    return Point(LogicToPixelCoord(p.X(), mode.GetOrigin().X(), mode.GetScaleX(), u.x),
                 LogicToPixelCoord(p.Y(), mode.GetOrigin().Y(), mode.GetScaleY(), u.y));
}

Size OutputDevice::LogicToPixel(const Size& s, const MapMode& mode) const {
    const Size dpi = GetPixelsPerInch();
    const UnitScale u = GetUnitScale(mode.GetMapUnit(), dpi.Width(), dpi.Height());
    // A size is a distance, so the map mode's origin is left out by passing 0; only scale and unit
    // apply.
    return Size(LogicToPixelCoord(s.Width(), 0, mode.GetScaleX(), u.x),
                LogicToPixelCoord(s.Height(), 0, mode.GetScaleY(), u.y));
}

Rectangle OutputDevice::LogicToPixel(const Rectangle& r, const MapMode& mode) const {
    // Otherwise both corners are converted as points, so the origin applies to each of them.
    if (r.IsEmpty()) return Rectangle();
    return Rectangle(LogicToPixel(r.TopLeft(), mode), LogicToPixel(r.BottomRight(), mode));
}

Point OutputDevice::PixelToLogic(const Point& p, const MapMode& mode) const {
    const Size dpi = GetPixelsPerInch();
    const UnitScale u = GetUnitScale(mode.GetMapUnit(), dpi.Width(), dpi.Height());
    return Point(PixelToLogicCoord(p.X(), mode.GetOrigin().X(), mode.GetScaleX(), u.x),
                 PixelToLogicCoord(p.Y(), mode.GetOrigin().Y(), mode.GetScaleY(), u.y));
}

Size OutputDevice::PixelToLogic(const Size& s, const MapMode& mode) const {
    const Size dpi = GetPixelsPerInch();
    const UnitScale u = GetUnitScale(mode.GetMapUnit(), dpi.Width(), dpi.Height());
    return Size(PixelToLogicCoord(s.Width(), 0, mode.GetScaleX(), u.x),
                PixelToLogicCoord(s.Height(), 0, mode.GetScaleY(), u.y));
}

Rectangle OutputDevice::PixelToLogic(const Rectangle& r, const MapMode& mode) const {
    if (r.IsEmpty()) return Rectangle();
    return Rectangle(PixelToLogic(r.TopLeft(), mode), PixelToLogic(r.BottomRight(), mode));
}

DeviceState OutputDevice::MakeDeviceState() const {
    DeviceState st;
    st.pen = pen_;
    st.penWidth = 1;
    // Widths up to 1 are one pixel in every map mode. Larger ones follow the horizontal scale
    // only: a result of -3 under a mirrored scale becomes 3, and one that rounds to 0 becomes 1.
    if (pen_.GetWidth() > 1) st.penWidth = std::max(1L, std::labs(LogicToPixel(Size(pen_.GetWidth(), 0)).Width()));
    st.brush = brush_;
    st.rasterOp = rasterOp_;

    // The font: an empty name stands for the application font, whose height is in points.
    const Font& app = AppFontSlot();
    st.font = font_;
    const Size dpi = GetPixelsPerInch();
    if (font_.GetName().IsEmpty()) {
        st.font.ChangeName(app.GetName());
        // Only attributes still unknown are filled in, so an unnamed font with a weight of its own
        // keeps it.
        if (font_.GetFamily() == FAMILY_DONTKNOW) st.font.ChangeFamily(app.GetFamily());
        if (font_.GetPitch() == PITCH_DONTKNOW) st.font.ChangePitch(app.GetPitch());
        if (font_.GetWeight() == WEIGHT_DONTKNOW) st.font.ChangeWeight(app.GetWeight());
    }
    // Independent of the name: a named font of height 0 also takes its height and width from the
    // application font, whatever width it has itself. The map mode plays no part here; 8 points at
    // 96 dpi give 8 * 96 / 72, about 10.67 pixels.
    if (font_.GetSize().Height() == 0) {
        st.fontHeight = std::abs(double(app.GetSize().Height())) * double(dpi.Height()) / 72.0;
        st.fontWidth = std::abs(double(app.GetSize().Width())) * double(dpi.Width()) / 72.0;
    } else {
        const UnitScale u = GetUnitScale(mapMode_.GetMapUnit(), dpi.Width(), dpi.Height());
        // Calculated in double instead of through LogicToPixel, so fractions of a pixel are kept.
        // The absolute value covers negative heights and mirrored scales.
        st.fontHeight = std::abs(double(font_.GetSize().Height()) * ToDouble(mapMode_.GetScaleY()) * ToDouble(u.y));
        st.fontWidth = std::abs(double(font_.GetSize().Width()) * ToDouble(mapMode_.GetScaleX()) * ToDouble(u.x));
    }

    if (!clip_.IsNull()) {
        st.clipped = true;
        // A region of several parts clips as the box around them. Justify is needed because a
        // mirrored scale can swap the corners.
        st.clipRect = LogicToPixel(clip_.GetBoundRect());
        st.clipRect.Justify();
    }
    if (hasPaintClip_) {
        // The paint clip is already in pixels and is not converted. Where both clips exist, only
        // their common area remains.
        st.clipRect = st.clipped ? st.clipRect.GetIntersection(paintClip_) : paintClip_;
        // Set even when the intersection is empty, so two clips that do not meet allow no drawing
        // rather than unrestricted drawing.
        st.clipped = true;
    }
    return st;
}

// ---- recording -------------------------------------------------------------------

void OutputDevice::DrawCall(const MetaAction&) {}

// Copies the whole current state into the action; the caller then fills in the fields its kind
// uses.
MetaAction OutputDevice::NewAction(MetaActionKind kind) const {
    MetaAction a;
    a.kind = kind;
    a.pen = pen_;
    a.brush = brush_;
    a.font = font_;
    a.rasterOp = rasterOp_;
    a.clip = clip_;
    a.mapMode = mapMode_;
    return a;
}

void OutputDevice::Emit(MetaAction& action) {
    // The observer has to come first, since the push below moves the contents out. The caller must
    // not read its action after Emit.
    if (observeCalls_) DrawCall(action);
    if (metafile_) metafile_->actions_.push_back(std::move(action));
}

// ---- drawing ---------------------------------------------------------------------

void OutputDevice::DrawLine(const Point& from, const Point& to) {
    // Saves copying the pen, font, clip and the rest when nobody listens.
    if (WantsAction()) {
        MetaAction a = NewAction(MetaActionKind::Line);
        a.point = from;
        a.point2 = to;
        Emit(a);
    }
    if (!outputEnabled_ || pen_.IsEmpty()) return;
    DevDrawLine(LogicToPixel(from), LogicToPixel(to), MakeDeviceState());
}

void OutputDevice::DrawRect(const Rectangle& rect) {
    if (WantsAction()) {
        MetaAction a = NewAction(MetaActionKind::Rect);
        a.rect = rect;
        Emit(a);
    }
    // Either a pen or a brush is enough to draw; the call is dropped only when both are empty.
    if (!outputEnabled_ || rect.IsEmpty() || (pen_.IsEmpty() && brush_.IsEmpty())) return;
    Rectangle r = LogicToPixel(rect);
    DevDrawRect(r.Justify(), MakeDeviceState());
}

void OutputDevice::DrawEllipse(const Rectangle& rect) {
    if (WantsAction()) {
        MetaAction a = NewAction(MetaActionKind::Ellipse);
        a.rect = rect;
        Emit(a);
    }
    if (!outputEnabled_ || rect.IsEmpty() || (pen_.IsEmpty() && brush_.IsEmpty())) return;
    Rectangle r = LogicToPixel(rect);
    DevDrawEllipse(r.Justify(), MakeDeviceState());
}

void OutputDevice::DrawPolygon(const Polygon& polygon) {
    if (WantsAction()) {
        MetaAction a = NewAction(MetaActionKind::Polygon);
        a.polygon = polygon;
        Emit(a);
    }
    if (!outputEnabled_ || polygon.GetSize() == 0 || (pen_.IsEmpty() && brush_.IsEmpty())) return;
    std::vector<Point> points;
    points.reserve(polygon.GetSize());
    for (const Point& p : polygon.GetPoints()) points.push_back(LogicToPixel(p));
    DevDrawPolygon(points, MakeDeviceState());
}

void OutputDevice::DrawText(const Point& pos, const String& text) {
    if (WantsAction()) {
        MetaAction a = NewAction(MetaActionKind::Text);
        a.point = pos;
        a.text = text;
        Emit(a);
    }
    // The pen is not checked, as text takes its colour from the font.
    if (!outputEnabled_ || text.IsEmpty()) return;
    DevDrawText(LogicToPixel(pos), text, MakeDeviceState());
}

void OutputDevice::DrawBitmap(const Point& pos, const Bitmap& bitmap) {
    if (WantsAction()) {
        MetaAction a = NewAction(MetaActionKind::Bitmap);
        a.point = pos;
        a.bitmap = bitmap;
        Emit(a);
    }
    if (!outputEnabled_ || bitmap.IsEmpty()) return;
    // Only the position goes through the map mode. The size is the bitmap's own in pixels, so it
    // is not scaled.
    DevDrawBitmap(Rectangle(LogicToPixel(pos), bitmap.GetSizePixel()), bitmap, MakeDeviceState());
}

void OutputDevice::DrawBitmap(const Point& pos, const Size& size, const Bitmap& bitmap) {
    if (WantsAction()) {
        MetaAction a = NewAction(MetaActionKind::ScaledBitmap);
        a.point = pos;
        a.size = size;
        a.bitmap = bitmap;
        Emit(a);
    }
    if (!outputEnabled_ || bitmap.IsEmpty()) return;
    Rectangle dest(LogicToPixel(pos), LogicToPixel(size));
    // Checked after the conversion, because a small logical size can shrink to no pixels.
    if (dest.IsEmpty()) return;
    DevDrawBitmap(dest.Justify(), bitmap, MakeDeviceState());
}

void OutputDevice::DrawPixel(const Point& pos) {
    if (WantsAction()) {
        // hasColor stays false, so playback takes the colour from the pen stored in the same
        // action.
        MetaAction a = NewAction(MetaActionKind::Pixel);
        a.point = pos;
        Emit(a);
    }
    if (!outputEnabled_) return;
    DevDrawPixel(LogicToPixel(pos), pen_.GetColor(), MakeDeviceState());
}

void OutputDevice::DrawPixel(const Point& pos, const Color& color) {
    if (WantsAction()) {
        MetaAction a = NewAction(MetaActionKind::Pixel);
        a.point = pos;
        a.hasColor = true;
        a.color = color;
        Emit(a);
    }
    if (!outputEnabled_) return;
    DevDrawPixel(LogicToPixel(pos), color, MakeDeviceState());
}

void OutputDevice::Invert(const Rectangle& rect) {
    if (WantsAction()) {
        MetaAction a = NewAction(MetaActionKind::Invert);
        a.rect = rect;
        Emit(a);
    }
    if (!outputEnabled_ || rect.IsEmpty()) return;
    Rectangle r = LogicToPixel(rect);
    DevInvert(r.Justify(), MakeDeviceState());
}

// ---- measuring and reading -------------------------------------------------------

Size OutputDevice::GetTextSize(const String& text) const {
    // Measured with the resolved pixel font and then converted, so the logical result depends on
    // the device's resolution. Switching output off does not affect it.
    return PixelToLogic(DevGetTextSize(text, MakeDeviceState()));
}

FontMetric OutputDevice::GetFontMetric() const {
    const FontMetric px = DevGetFontMetric(MakeDeviceState());
    // Converted as sizes so that the origin of the map mode does not shift them. Width and height
    // share one conversion; ascent and leading need only the vertical part.
    const Size hw = PixelToLogic(Size(px.GetAverageWidth(), px.GetHeight()));
    const Size al = PixelToLogic(Size(0, px.GetAscent()));
    const Size le = PixelToLogic(Size(0, px.GetLeading()));
    return FontMetric(hw.Height(), al.Height(), le.Height(), hw.Width(), px.IsFixedPitch());
}

Bitmap OutputDevice::GetBitmap(const Point& pos, const Size& size) const {
    Rectangle r(LogicToPixel(pos), LogicToPixel(size));
    // An area without pixels gives a default bitmap and the target is not asked.
    if (r.IsEmpty()) return Bitmap();
    return DevGetBitmap(r.Justify());
}
