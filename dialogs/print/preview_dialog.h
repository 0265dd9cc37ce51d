// The print preview of any print job: page by page, zoomed and scrolled; "Print"
// ends it with 1 (the caller prints), "Close" with 0.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/gui/preview.h"
#include "platform/gui/scrollbar.h"
#include "platform/tools/fraction.h"

class PrintJob;

// The whole-page and zoom steps: in x 3/2 (from whole page 1/4, at most 16),
// out x 2/3 (from whole page 1/4, at least 1/16).
Fraction NextZoomIn(const Fraction& zoom);
Fraction NextZoomOut(const Fraction& zoom);

class PreviewDialog : public DialogBase {
public:
    explicit PreviewDialog(PrintJob* job);
    ~PreviewDialog() override;

    long ScrollHdl(ScrollBar* bar);
    long ZoomInHdl(void*);
    long ZoomOutHdl(void*);
    long ZoomOneHdl(void*);
    long ZoomPageHdl(void*);
    long FirstPageHdl(void*);
    long PreviousPageHdl(void*);
    long NextPageHdl(void*);
    long LastPageHdl(void*);
    long PrintPageHdl(Preview* preview);

    uint16_t GetCurrentPage() const { return page_; }
    const Fraction& GetZoom() const { return zoom_; }
    Preview& GetPreview() { return *preview_; }
    const String& GetZoomText() const { return zoomText_; }
    const String& GetPageText() const { return pageText_; }
    ScrollBar& GetHorzScrollBar() { return horz_; }
    ScrollBar& GetVertScrollBar() { return vert_; }

private:
    void UpdateView();
    void ArrangePreview();
    void UpdateScrollBars();
    void ShowZoom();
    void ShowPage();
    void ChangePage(uint16_t page);
    void Zoom(const Fraction& zoom);

    PrintJob* job_;
    Window control_;
    ScrollBar vert_;
    ScrollBar horz_;
    PushButton zoomIn_;
    PushButton zoomOut_;
    FixedText zoomLabel_;
    FixedText zoomValue_;
    FixedText pageLabel_;
    FixedText pageValue_;
    PushButton zoomOne_;
    PushButton zoomPage_;
    PushButton firstPage_;
    PushButton previousPage_;
    PushButton nextPage_;
    PushButton lastPage_;
    OKButton print_;
    CancelButton close_;
    uint16_t page_ = 1;
    Fraction zoom_{0, 1};
    Point offset_;
    Size available_;
    std::unique_ptr<Preview> preview_;
    std::vector<char> jobSetup_;
    String zoomText_;
    String pageText_;
};
