// The print preview window: shows one page of a printout at a zoom factor.
//
// The pages come from the program: when the window needs a page it does not
// have, it calls the page-request link (argument: the Preview), and the program
// draws page GetRequestedPage() on GetPageDevice(). The page device has the
// printer's resolution and paper and measures text as the printer does, so a
// page looks and breaks as it will print. Drawn pages are kept as pictures and
// shown scaled; InvalidatePages forgets them.
//
// Zoom 1/1 shows the page at its real size on the screen; zoom 0 fits the whole
// page into the size given to CalcWindowSizePixel (GetZoomFactor then tells the
// zoom chosen). The page offset (points) is the page position shown at the
// window's top-left corner.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/gui/window.h"
#include "platform/tools/fraction.h"
#include "platform/tools/link.h"

class PrintDevice;
class QPicture;

class Preview : public Window {
public:
    Preview(Window* parent, PrintDevice* printer);
    ~Preview() override;

    // The device the requested page is drawn on.
    OutputDevice* GetPageDevice();
    Link ChangeRequestPageHdl(const Link& link);
    uint16_t GetRequestedPage() const { return requested_; }
    // The setting the print dialogs give the page device (kept, no effect).
    void SetPageDeviceSetting(long value) { setting_ = value; }
    long GetPageDeviceSetting() const { return setting_; }

    // The window size the page needs at the current zoom, at most `available`
    // (zoom 0 also chooses the zoom that fits the page into it).
    Size CalcWindowSizePixel(const Size& available);
    // The part of the page the window shows, in points.
    Size GetVisibleSize() const;
    // The paper in points.
    Size GetPaperSize() const;

    void ChangeZoomFactor(const Fraction& zoom);
    const Fraction& GetZoomFactor() const { return zoom_; }
    bool IsWholePage() const { return wholePage_; }
    void ChangeCurPage(uint16_t page);
    uint16_t GetCurPage() const { return page_; }
    void ChangePageOffset(const Point& offset);
    const Point& GetPageOffset() const { return offset_; }
    // Forgets the drawn pages (the next paint asks again).
    void InvalidatePages();
    // How often a page was asked for (tests).
    int GetRequestCount() const { return requests_; }

    void Paint(const Rectangle& rect) override;

private:
    class PageDevice;
    const QPicture* PagePicture(uint16_t page);
    // Screen pixels per point at the zoom.
    double PixelsPerPoint() const;

    PrintDevice* printer_;
    std::unique_ptr<PageDevice> device_;
    std::map<uint16_t, std::unique_ptr<QPicture>> pages_;
    Link requestHdl_;
    uint16_t requested_ = 0;
    uint16_t page_ = 1;
    Fraction zoom_{0, 1};
    bool wholePage_ = true;
    Point offset_;
    long setting_ = 0;
    int requests_ = 0;
    bool requesting_ = false;
};
