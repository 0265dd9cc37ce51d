/*
 * Stands in for a real printer in tests and records instead of printing. The job and page hooks
 * log their events and move currentPage_, and DrawCall stamps that page on each logical call it
 * stores, so calls_ and callPages_ run in parallel. The pixel-level hooks go through Add into a
 * separate list that carries no page. Cancelling, refusing and failing a job are armed beforehand,
 * and each is used up by the hook that acts on it.
 */
#include "platform/tools/recording_printer.h"

// A dpi of zero or less falls back to 72.
RecordingPrinter::RecordingPrinter(const Size& paperPixel, const Point& offsetPixel, long dpi, long charWidth,
                                   long lineHeight)
    : paper_(paperPixel), offset_(offsetPixel), dpi_(dpi > 0 ? dpi : 72), charWidth_(charWidth),
      lineHeight_(lineHeight) {
    ObserveDrawCalls(true);
}

Size RecordingPrinter::GetOutputSizePixel() const {
    // A size set explicitly wins, and later calls of SetGeometry do not change it.
    if (outputSet_) return output_;
    // The offset counts on both sides: paper 595 x 842 with offset (20, 30) leaves 555 x 782.
    return Size(paper_.Width() - 2 * offset_.X(), paper_.Height() - 2 * offset_.Y());
}

void RecordingPrinter::SetGeometry(const Size& paperPixel, const Point& offsetPixel) {
    paper_ = paperPixel;
    offset_ = offsetPixel;
}

// Page 0 selects texts drawn outside a page. Numbers restart with each job, so without ClearCalls
// in between, page 1 holds the texts of several jobs.
std::vector<std::string> RecordingPrinter::GetTexts(int page) const {
    std::vector<std::string> texts;
    for (size_t i = 0; i < calls_.size(); ++i)
        if (callPages_[i] == page && calls_[i].kind == MetaActionKind::Text) texts.push_back(calls_[i].text.Std());
    return texts;
}

// calls_ and callPages_ must be emptied together, since GetTexts indexes both with one counter.
// Events and page counters stay.
void RecordingPrinter::ClearCalls() {
    calls_.clear();
    callPages_.clear();
    pixelCalls_.clear();
}

bool RecordingPrinter::DevStartJob(const String& jobName) {
    // Cancelling is tested first; if a refusal is armed as well, it waits for the next job.
    if (cancelJob_) {
        cancelJob_ = false;
        events_.push_back("CancelJob " + jobName.Std());
        SetJobCancelled();
        return false;
    }
    if (refuseJob_) {
        refuseJob_ = false;
        events_.push_back("RefuseJob " + jobName.Std());
        SetJobError(refuseReason_);
        return false;
    }
    events_.push_back("StartJob " + jobName.Std());
    // Reached only by an accepted job, so after a refused one GetPagesStarted still tells the
    // previous job's count.
    pagesStarted_ = 0;
    currentPage_ = 0;
    return true;
}

bool RecordingPrinter::DevEndJob() {
    events_.push_back("EndJob");
    // A job in which no page was started also ends with false, but without an error being set
    // here.
    if (failEnd_.IsEmpty()) return pagesStarted_ > 0;
    SetJobError(failEnd_);
    failEnd_ = String();
    return false;
}

void RecordingPrinter::DevAbortJob() {
    events_.push_back("AbortJob");
    currentPage_ = 0;
}

void RecordingPrinter::DevStartPage() {
    events_.push_back("StartPage");
    // The page is numbered before the action runs, so what the action draws is recorded on this
    // page.
    currentPage_ = ++pagesStarted_;
    if (pageAction_) pageAction_(*this);
}

void RecordingPrinter::DevEndPage() {
    events_.push_back("EndPage");
    currentPage_ = 0;
}

void RecordingPrinter::DrawCall(const MetaAction& action) {
    calls_.push_back(action);
    callPages_.push_back(currentPage_);
}

// The reference holds only until the next Add, which may reallocate the vector; callers fill the
// record at once.
PixelCall& RecordingPrinter::Add(MetaActionKind kind, const DeviceState& state) {
    PixelCall& c = pixelCalls_.emplace_back();
    c.kind = kind;
    c.state = state;
    return c;
}

void RecordingPrinter::DevDrawLine(const Point& from, const Point& to, const DeviceState& state) {
    Add(MetaActionKind::Line, state).points = {from, to};
}

void RecordingPrinter::DevDrawRect(const Rectangle& rect, const DeviceState& state) {
    Add(MetaActionKind::Rect, state).rect = rect;
}

void RecordingPrinter::DevDrawEllipse(const Rectangle& rect, const DeviceState& state) {
    Add(MetaActionKind::Ellipse, state).rect = rect;
}

void RecordingPrinter::DevDrawPolygon(const std::vector<Point>& points, const DeviceState& state) {
    Add(MetaActionKind::Polygon, state).points = points;
}

void RecordingPrinter::DevDrawText(const Point& pos, const String& text, const DeviceState& state) {
    PixelCall& c = Add(MetaActionKind::Text, state);
    c.points = {pos};
    c.text = text;
}

void RecordingPrinter::DevDrawBitmap(const Rectangle& dest, const Bitmap&, const DeviceState& state) {
    Add(MetaActionKind::Bitmap, state).rect = dest;
}

void RecordingPrinter::DevDrawPixel(const Point& pos, const Color& color, const DeviceState& state) {
    PixelCall& c = Add(MetaActionKind::Pixel, state);
    c.points = {pos};
    c.color = color;
}

void RecordingPrinter::DevInvert(const Rectangle& rect, const DeviceState& state) {
    Add(MetaActionKind::Invert, state).rect = rect;
}

Size RecordingPrinter::DevGetTextSize(const String& text, const DeviceState&) const {
    return Size(charWidth_ * text.Len(), lineHeight_);
}

FontMetric RecordingPrinter::DevGetFontMetric(const DeviceState&) const {
    // Integer division: a line height of 12 gives 9 as the second value, and 10 gives 8.
    return FontMetric(lineHeight_, lineHeight_ - lineHeight_ / 4, leading_, charWidth_, true);
}

Bitmap RecordingPrinter::DevGetBitmap(const Rectangle& rect) const { return Bitmap(rect.GetSize()); }
