// A printer for tests of printing code: it measures with fixed metrics like the
// recording device, keeps every drawing call (in logical units, with the state
// of the moment, and as it reached the device in pixels) together with the page
// it went to, and logs the job and page protocol ("StartJob <name>", "StartPage",
// "EndPage", "EndJob", "AbortJob").
//
// By default it is an A4 sheet at 72 DPI (pixels are points) with a printable
// area inset by the page offset on every side.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/tools/print_device.h"
#include "platform/tools/recording_device.h"

class RecordingPrinter : public PrintDevice {
public:
    explicit RecordingPrinter(const Size& paperPixel = Size(595, 842), const Point& offsetPixel = Point(0, 0),
                              long dpi = 72, long charWidth = 6, long lineHeight = 12);

    void SetName(const String& name) { name_ = name; }
    String GetName() const override { return name_; }
    String GetPortName() const override { return port_; }
    void SetPortName(const String& port) { port_ = port; }
    Size GetPaperSizePixel() const override { return paper_; }
    Point GetPageOffsetPixel() const override { return offset_; }
    // The printable area: the paper less the offset on every side, unless set.
    Size GetOutputSizePixel() const override;
    void SetOutputSizePixel(const Size& size) {
        output_ = size;
        outputSet_ = true;
    }
    void SetGeometry(const Size& paperPixel, const Point& offsetPixel);

    void SetCharWidth(long width) { charWidth_ = width; }
    void SetLineHeight(long height) { lineHeight_ = height; }
    void SetLeading(long leading) { leading_ = leading; }
    // The next StartJob is refused (with the reason given), or cancelled as a
    // user cancels a file dialog.
    void SetRefuseJob(bool refuse, const String& why = String()) {
        refuseJob_ = refuse;
        refuseReason_ = why;
    }
    void SetCancelJob(bool cancel) { cancelJob_ = cancel; }
    // The next EndJob fails with the reason given.
    void SetFailEndJob(const String& why) { failEnd_ = why; }
    // Runs inside StartPage after the page began (a test may cancel from there).
    void SetPageAction(std::function<void(RecordingPrinter&)> action) { pageAction_ = std::move(action); }

    const std::vector<std::string>& GetEvents() const { return events_; }
    const std::vector<MetaAction>& GetCalls() const { return calls_; }
    const std::vector<PixelCall>& GetPixelCalls() const { return pixelCalls_; }
    // The page (1 = the first page started in the job, 0 = outside a page) of
    // each call, in the order of GetCalls.
    const std::vector<int>& GetCallPages() const { return callPages_; }
    int GetPagesStarted() const { return pagesStarted_; }
    // The texts drawn on one page, in order.
    std::vector<std::string> GetTexts(int page) const;
    void ClearCalls();

protected:
    bool DevStartJob(const String& jobName) override;
    bool DevEndJob() override;
    void DevAbortJob() override;
    void DevStartPage() override;
    void DevEndPage() override;

    void DrawCall(const MetaAction& action) override;
    void DevDrawLine(const Point& from, const Point& to, const DeviceState& state) override;
    void DevDrawRect(const Rectangle& rect, const DeviceState& state) override;
    void DevDrawEllipse(const Rectangle& rect, const DeviceState& state) override;
    void DevDrawPolygon(const std::vector<Point>& points, const DeviceState& state) override;
    void DevDrawText(const Point& pos, const String& text, const DeviceState& state) override;
    void DevDrawBitmap(const Rectangle& dest, const Bitmap& bitmap, const DeviceState& state) override;
    void DevDrawPixel(const Point& pos, const Color& color, const DeviceState& state) override;
    void DevInvert(const Rectangle& rect, const DeviceState& state) override;
    Size DevGetTextSize(const String& text, const DeviceState& state) const override;
    FontMetric DevGetFontMetric(const DeviceState& state) const override;
    Bitmap DevGetBitmap(const Rectangle& rect) const override;
    Size DevGetResolution() const override { return Size(dpi_, dpi_); }

private:
    PixelCall& Add(MetaActionKind kind, const DeviceState& state);

    String name_ = "Default";
    String port_ = "FILE:";
    Size paper_;
    Point offset_;
    Size output_;
    bool outputSet_ = false;
    long dpi_;
    long charWidth_;
    long lineHeight_;
    long leading_ = 0;
    bool refuseJob_ = false;
    String refuseReason_;
    bool cancelJob_ = false;
    String failEnd_;
    std::function<void(RecordingPrinter&)> pageAction_;
    int pagesStarted_ = 0;
    int currentPage_ = 0;
    std::vector<std::string> events_;
    std::vector<MetaAction> calls_;
    std::vector<int> callPages_;
    std::vector<PixelCall> pixelCalls_;
};
