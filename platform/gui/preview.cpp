/*
 * Shows one printed page scaled in a window by recording it once and replaying the recording.
 * Paint asks PagePicture for the current page; on a miss, PagePicture points the page device at a
 * new QPicture and calls the request link, whose drawing lands in that picture. Pictures hold
 * printer pixels, so zoom and offset changes reuse them, and only InvalidatePages drops them. With
 * whole-page zoom, CalcWindowSizePixel has to run to choose the scale; until then painting uses
 * 1/1.
 */
#include "platform/gui/preview.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gui/painter_device.h"
#include "platform/gui/painter_ops.h"
#include "platform/gui/printer.h"
#include "platform/gui/window_impl.h"
#include "platform/tools/print_device.h"

// Draws a page into a picture in the printer's pixels and measures as the
// printer does.
class Preview::PageDevice : public PainterDevice {
public:
    explicit PageDevice(PrintDevice* printer) : printer_(printer) {}
    using PainterDevice::SetPaintDevice;

    Size GetOutputSizePixel() const override { return printer_ ? printer_->GetOutputSizePixel() : Size(); }

protected:
    // Hairlines of the printer stay visible when the page is shown small: a line
    // is at least one screen pixel wide at zoom 1/1.
    void DevDrawLine(const Point& from, const Point& to, const DeviceState& st) override {
        PainterDevice::DevDrawLine(from, to, Visible(st));
    }
    void DevDrawRect(const Rectangle& rect, const DeviceState& st) override {
        PainterDevice::DevDrawRect(rect, Visible(st));
    }
    void DevDrawEllipse(const Rectangle& rect, const DeviceState& st) override {
        PainterDevice::DevDrawEllipse(rect, Visible(st));
    }
    void DevDrawPolygon(const std::vector<Point>& points, const DeviceState& st) override {
        PainterDevice::DevDrawPolygon(points, Visible(st));
    }
    Size DevGetResolution() const override { return printer_ ? printer_->GetPixelsPerInch() : Size(72, 72); }
    Size DevGetTextSize(const String& text, const DeviceState& st) const override {
        return painterops::TextSize(text, st, MeasuringDevice());
    }
    FontMetric DevGetFontMetric(const DeviceState& st) const override {
        return painterops::Metric(st, MeasuringDevice());
    }
    Bitmap DevGetBitmap(const Rectangle&) const override { return Bitmap(); }

private:
    // Works on a copy, so the caller's state keeps its pen width. The division is integral: at 600
    // dpi thinner pens become 600 / 96 = 6 printer pixels wide, while below 96 dpi the minimum is
    // 0 and changes nothing.
    DeviceState Visible(const DeviceState& st) const {
        DeviceState wide = st;
        const long least = DevGetResolution().Height() / 96;
        if (wide.penWidth < least) wide.penWidth = least;
        return wide;
    }
    // A Printer is measured through its own QPrinter, so line breaks match the printout; other
    // print devices get an image of the same resolution.
    const QPaintDevice* MeasuringDevice() const {
        if (auto* printer = dynamic_cast<Printer*>(printer_)) return printer->GetQPrinter();
        const Size dpi = DevGetResolution();
        return painterops::MeasuringDevice(int(dpi.Width()), int(dpi.Height()));
    }

    PrintDevice* printer_;
};

Preview::Preview(Window* parent, PrintDevice* printer)
    : Window(parent, 0), printer_(printer), device_(std::make_unique<PageDevice>(printer)) {}

Preview::~Preview() {
    device_->SetPaintDevice(nullptr);
}

OutputDevice* Preview::GetPageDevice() { return device_.get(); }

Link Preview::ChangeRequestPageHdl(const Link& link) { return std::exchange(requestHdl_, link); }

// Multiplies before dividing to keep precision: 4960 pixels at 600 dpi give 4960 * 72 / 600 = 595
// points. The printer's resolution must not be zero.
Size Preview::GetPaperSize() const {
    if (!printer_) return Size();
    const Size px = printer_->GetPaperSizePixel();
    const Size dpi = printer_->GetPixelsPerInch();
    return Size(px.Width() * 72 / dpi.Width(), px.Height() * 72 / dpi.Height());
}

double Preview::PixelsPerPoint() const {
    const double zoom = zoom_.IsValid() && zoom_.GetNumerator() > 0 ? double(zoom_) : 1.0;
    return zoom * double(GetPixelsPerInch().Height()) / 72.0;
}

Size Preview::CalcWindowSizePixel(const Size& available) {
    const Size paper = GetPaperSize();
    const double screen = double(GetPixelsPerInch().Height()) / 72.0;
    if (wholePage_ && paper.Width() > 0 && paper.Height() > 0) {
        // The tighter direction decides. Paper of 595 x 842 points on a 96 dpi screen with 400 x
        // 600 available gives 0.504 and 0.534, so the zoom becomes 504/1000 and the window 400 x
        // 566. The minimum of 1/1000 matters because PixelsPerPoint reads a zero zoom as 1/1.
        const double fit = std::min(double(available.Width()) / (paper.Width() * screen),
                                    double(available.Height()) / (paper.Height() * screen));
        // In thousandths, rounded down so that the page fits.
        zoom_ = Fraction(std::max(1L, long(std::floor(fit * 1000.0))), 1000);
    }
    const double ppp = PixelsPerPoint();
    return Size(std::min(available.Width(), long(std::ceil(paper.Width() * ppp))),
                std::min(available.Height(), long(std::ceil(paper.Height() * ppp))));
}

Size Preview::GetVisibleSize() const {
    const Size px = GetOutputSizePixel();
    const double ppp = PixelsPerPoint();
    return Size(long(px.Width() / ppp), long(px.Height() / ppp));
}

void Preview::ChangeZoomFactor(const Fraction& zoom) {
    wholePage_ = !zoom.IsValid() || zoom.GetNumerator() <= 0;
    zoom_ = wholePage_ ? Fraction(0, 1) : zoom;
    Invalidate();
}

void Preview::ChangeCurPage(uint16_t page) {
    page_ = page;
    Invalidate();
}

void Preview::ChangePageOffset(const Point& offset) {
    offset_ = offset;
    Invalidate();
}

void Preview::InvalidatePages() {
    pages_.clear();
    Invalidate();
}

const QPicture* Preview::PagePicture(uint16_t page) {
    auto it = pages_.find(page);
    if (it != pages_.end()) return it->second.get();
    // The link runs program code that may repaint this window; a nested request for an undrawn
    // page gets null, and Paint then draws nothing, instead of redirecting the device in
    // mid-recording.
    if (requesting_) return nullptr;
    auto picture = std::make_unique<QPicture>();
    device_->SetPaintDevice(picture.get());
    if (device_->BeginPaint()) {
        requesting_ = true;
        requested_ = page;
        ++requests_;
        requestHdl_.Call(this);
        requesting_ = false;
        device_->EndPaint();
    }
    device_->SetPaintDevice(nullptr);
    // Stored only now: until here the local pointer owns the picture, so InvalidatePages called
    // from the link cannot destroy it while it is drawn on.
    return (pages_[page] = std::move(picture)).get();
}

void Preview::Paint(const Rectangle&) {
    const QPicture* picture = PagePicture(page_);
    QImage* image = WindowAccess::Backing(this);
    if (!picture || !image || !printer_) return;
    QPainter painter(image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const double ppp = PixelsPerPoint();
    const Size dpi = printer_->GetPixelsPerInch();
    // At zoom 1/1 on a 96 dpi screen, a 600 dpi printer gives 96 / 600 = 0.16.
    const double scale = ppp * 72.0 / double(dpi.Height());   // screen pixels per printer pixel
    const Point pageOffset = printer_->GetPageOffsetPixel();
    // QPainter applies the latest transformation first: the picture moves by the printable corner
    // in printer pixels, is scaled, then shifts by the page offset in screen pixels. Reordering
    // these calls would mix the units.
    painter.translate(-double(offset_.X()) * ppp, -double(offset_.Y()) * ppp);
    painter.scale(scale, scale);
    // The picture's origin is the printable area's corner.
    painter.translate(double(pageOffset.X()), double(pageOffset.Y()));
    painter.drawPicture(0, 0, *picture);
    painter.end();
    WindowAccess::ShowChanged(this, image->rect());
}
