/*
 * Shows a print job's pages on screen, with buttons for zoom and page turning. The constructor
 * lays out the window by hand, creates the preview and lends its page device to the job; the
 * destructor takes the device back. When the preview needs a page it calls PrintPageHdl, and the
 * job draws it. Zoom changes run through Zoom and UpdateView, page changes through ChangePage. A
 * zoom_ of zero stands for the whole page, and the layout code depends on that.
 */
#include "dialogs/print/preview_dialog.h"

#include "gui/center_window.h"
#include "platform/gui/system.h"
#include "platform/tools/color.h"
#include "platform/tools/print_device.h"
#include "print/print_job.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"

// Zero, negative and invalid factors all restart at 1/4. From there the steps are 3/8, 9/16,
// 27/32; from 12 the result would be 18 and is cut to 16.
Fraction NextZoomIn(const Fraction& zoom) {
    if (!zoom.IsValid() || zoom.GetNumerator() <= 0) return Fraction(1, 4);
    const Fraction next = zoom * Fraction(3, 2);
    return next > Fraction(16) ? Fraction(16) : next;
}

// From 1/4 the steps are 1/6, 1/9, 2/27; the next, 4/81, is below the limit and becomes 1/16.
Fraction NextZoomOut(const Fraction& zoom) {
    if (!zoom.IsValid() || zoom.GetNumerator() <= 0) return Fraction(1, 4);
    const Fraction next = zoom * Fraction(2, 3);
    return next < Fraction(1, 16) ? Fraction(1, 16) : next;
}

PreviewDialog::PreviewDialog(PrintJob* job)
    : DialogBase(GetApplicationWindow(), WinBits(0x24)),
      job_(job),
      control_(this),
      vert_(this, WinBits(0x6010)),
      horz_(this, WinBits(0x5010)),
      zoomIn_(this),
      zoomOut_(this),
      zoomLabel_(this),
      zoomValue_(this),
      pageLabel_(this),
      pageValue_(this),
      zoomOne_(this),
      zoomPage_(this),
      firstPage_(this),
      previousPage_(this),
      nextPage_(this),
      lastPage_(this),
      print_(this),
      close_(this) {
    ChangeHelpId(79);
    SetText(job_->GetTitle() + LoadResString(1540));
    SetPosSizePixel(Point(0, 0), System::GetScreenSizePixel());
    CenterWindow(this);

    zoomIn_.SetText(LoadResString(1425));
    zoomOut_.SetText(LoadResString(1426));
    zoomLabel_.SetText(LoadResString(1535));
    pageLabel_.SetText(LoadResString(1536));
    zoomOne_.SetText(LoadResString(1427));
    zoomPage_.SetText(LoadResString(1428));
    firstPage_.SetText(LoadResString(1429));
    previousPage_.SetText(LoadResString(1537));
    nextPage_.SetText(LoadResString(1430));
    lastPage_.SetText(LoadResString(1538));
    print_.SetText(LoadResString(1668));
    close_.SetText(LoadResString(1669));
    print_.SetDefaultButton();

    // The controls stand in a column at the right, the page fills the rest.
    const Size out = GetOutputSizePixel();
    // The width is used as a divisor below, so it is kept at 1 or more.
    const long W = out.Width() > 0 ? out.Width() : 1, H = out.Height();
    const Size text = GetTextSize(LoadResString(1537));
    const long tw = text.Width(), th = text.Height();
    const Size button(2 * tw, 2 * th);
    const long unit = 2 * th;
    // Width of the button column in percent of the window, raised by one to make up for the
    // integer division. With W = 1000 and tw = 45 this gives 9 + 1 = 10, so x is 860: the 90 pixel
    // buttons end at 950, leaving a margin at the right.
    const long p = 200 * tw / W + ((2 * tw) % W != 0 ? 1 : 0);
    const long x = W * (100 - p - 4) / 100;
    // One button height plus a fifth as spacing: th = 16 gives a unit of 32 and a step of 38, the
    // fraction being cut off.
    const long step = long(1.2 * double(unit));
    long y = 2 * unit;
    const Size zoomLabelSize = GetTextSize(zoomLabel_.GetText());
    zoomLabel_.SetPosSizePixel(Point(x, y), zoomLabelSize);
    const long gap = GetTextSize(LoadResString(1541)).Width();
    // The value fields are still empty here, so their size comes from a resource text; ShowZoom
    // and ShowPage fill them later.
    zoomValue_.SetPosSizePixel(Point(x + zoomLabelSize.Width() + gap, y), GetTextSize(LoadResString(1542)));
    for (PushButton* b : {&zoomIn_, &zoomOut_, &zoomOne_, &zoomPage_}) {
        y += step;
        b->SetPosSizePixel(Point(x, y), button);
    }
    y += 2 * step;
    const Size pageLabelSize = GetTextSize(pageLabel_.GetText());
    pageLabel_.SetPosSizePixel(Point(x, y), pageLabelSize);
    pageValue_.SetPosSizePixel(Point(x + pageLabelSize.Width() + gap, y), GetTextSize(LoadResString(1543)));
    for (PushButton* b : {&firstPage_, &previousPage_, &nextPage_, &lastPage_}) {
        y += step;
        b->SetPosSizePixel(Point(x, y), button);
    }
    y += step;
    // The two buttons have different types, and a braced list in a range-based for needs a single
    // one, hence the casts.
    for (PushButton* b : {static_cast<PushButton*>(&print_), static_cast<PushButton*>(&close_)}) {
        y += step;
        b->SetPosSizePixel(Point(x, y), button);
    }
    const long barWidth = System::GetScrollBarWidthPixel();
    const Point controlPos(barWidth, unit);
    // The three bar widths are the left margin, the vertical scroll bar and the gap before the
    // buttons. With x = 860 and bars of 16 the page area runs from 16 to 828 and the bar to 844.
    const Size controlSize(x - 3 * barWidth, H - unit - 2 * barWidth);
    control_.SetPosSizePixel(controlPos, controlSize);
    control_.ChangeBackgroundBrush(Brush(Color(COL_GRAY)));
    vert_.SetPosSizePixel(Point(controlPos.X() + controlSize.Width(), controlPos.Y()),
                          Size(barWidth, controlSize.Height()));
    horz_.SetPosSizePixel(Point(controlPos.X(), controlPos.Y() + controlSize.Height()),
                          Size(controlSize.Width(), barWidth));

    // Linked to the end of scrolling, so the page moves once the thumb is let go, not while it is
    // dragged.
    vert_.ChangeEndScrollHdl(Link(this, &PreviewDialog::ScrollHdl));
    horz_.ChangeEndScrollHdl(Link(this, &PreviewDialog::ScrollHdl));
    zoomIn_.ChangeClickHdl(Link(this, &PreviewDialog::ZoomInHdl));
    zoomOut_.ChangeClickHdl(Link(this, &PreviewDialog::ZoomOutHdl));
    zoomOne_.ChangeClickHdl(Link(this, &PreviewDialog::ZoomOneHdl));
    zoomPage_.ChangeClickHdl(Link(this, &PreviewDialog::ZoomPageHdl));
    firstPage_.ChangeClickHdl(Link(this, &PreviewDialog::FirstPageHdl));
    previousPage_.ChangeClickHdl(Link(this, &PreviewDialog::PreviousPageHdl));
    nextPage_.ChangeClickHdl(Link(this, &PreviewDialog::NextPageHdl));
    lastPage_.ChangeClickHdl(Link(this, &PreviewDialog::LastPageHdl));

    // The page: drawn by the job on the preview's page device, which has the
    // printer's paper and resolution.
    preview_ = std::make_unique<Preview>(&control_, job_->GetPrinter());
    job_->SetPreviewDevice(preview_->GetPageDevice());
    // Taken after control_ has its final size; centring and scroll bars measure against it from
    // here on.
    available_ = control_.GetOutputSizePixel();
    preview_->ChangeBackgroundBrush(Brush(Color(COL_WHITE)));
    preview_->SetPageDeviceSetting(10);
    // Must be set before the preview is shown, or its page requests would find no one to draw.
    preview_->ChangeRequestPageHdl(Link(this, &PreviewDialog::PrintPageHdl));
    if (PrintDevice* printer = job_->GetPrinter()) preview_->GetPageDevice()->ChangeFont(printer->GetFont());
    preview_->GetPageDevice()->ChangeMapMode(MapMode(MAP_POINT));

    UpdateView();
    ShowPage();
    // The scroll bars are left out on purpose: UpdateScrollBars has already shown or hidden them.
    for (Window* w : std::initializer_list<Window*>{&control_, &zoomIn_, &zoomOut_, &zoomLabel_, &zoomValue_,
                                                    &pageLabel_, &pageValue_, &zoomOne_, &zoomPage_, &firstPage_,
                                                    &previousPage_, &nextPage_, &lastPage_, &print_, &close_,
                                                    preview_.get()})
        w->Show();
}

PreviewDialog::~PreviewDialog() {
    // The job outlives the dialog, so it has to let go of the device before the preview that owns
    // it is deleted.
    job_->SetPreviewDevice(nullptr);
    preview_.reset();
}

// The order matters: the scroll bars are computed from the size ArrangePreview gives the preview.
void PreviewDialog::UpdateView() {
    ArrangePreview();
    UpdateScrollBars();
    ShowZoom();
}

// Centres the preview on each axis where it is smaller than the area, else puts it at 0: 600 in
// 800 starts at 400 - 300 = 100.
void PreviewDialog::ArrangePreview() {
    const Size need = preview_->CalcWindowSizePixel(available_);
    const long x = need.Width() < available_.Width() ? available_.Width() / 2 - need.Width() / 2 : 0;
    const long y = need.Height() < available_.Height() ? available_.Height() / 2 - need.Height() / 2 : 0;
    preview_->SetPosSizePixel(Point(x, y), need);
}

void PreviewDialog::UpdateScrollBars() {
    if (zoom_.GetNumerator() == 0) {
        horz_.Hide();
        vert_.Hide();
        horz_.ChangeThumbPos(0);
        vert_.ChangeThumbPos(0);
        offset_ = Point(0, 0);
    } else {
        const Size paper = preview_->GetPaperSize();
        const Size visible = preview_->GetVisibleSize();
        const Size shown = preview_->GetSizePixel();
        if (shown.Width() < available_.Width()) {
            horz_.Hide();
            horz_.ChangeThumbPos(0);
        } else {
            // The range covers the part of the paper that is out of sight: paper 595 and visible
            // 200 give 0 to 395, with a line step of 20 and a page step of 66. The lower limits
            // keep the range from going negative and the steps from being 0.
            horz_.ChangeRange(Range(0, std::max(0L, paper.Width() - visible.Width())));
            horz_.ChangeLineSize(std::max(1L, visible.Width() / 10));
            horz_.ChangePageSize(std::max(1L, visible.Width() / 3));
            horz_.Show();
        }
        if (shown.Height() < available_.Height()) {
            vert_.Hide();
            vert_.ChangeThumbPos(0);
        } else {
            vert_.ChangeRange(Range(0, std::max(0L, paper.Height() - visible.Height())));
            vert_.ChangeLineSize(std::max(1L, visible.Height() / 10));
            vert_.ChangePageSize(std::max(1L, visible.Height() / 3));
            vert_.Show();
        }
        // Read back only after both bars are set up; a hidden bar was put to 0 and so adds no
        // offset.
        offset_ = Point(horz_.GetThumbPos(), vert_.GetThumbPos());
    }
    preview_->ChangePageOffset(offset_);
}

void PreviewDialog::ShowZoom() {
    // Asks the preview instead of zoom_, which is 0 while the whole page is shown. Fractions of a
    // percent are dropped: 3/8 gives 37.
    const Fraction& zoom = preview_->GetZoomFactor();
    const long percent = zoom.GetDenominator() != 0 ? zoom.GetNumerator() * 100 / zoom.GetDenominator() : 0;
    zoomText_ = String(percent < 0 ? -percent : percent);
    zoomValue_.SetText(zoomText_);
}

void PreviewDialog::ShowPage() {
    pageText_ = String(long(preview_->GetCurPage()));
    pageValue_.SetText(pageText_);
}

// Serves both bars and reads both positions, so it does not matter which one moved.
long PreviewDialog::ScrollHdl(ScrollBar*) {
    offset_ = Point(horz_.GetThumbPos(), vert_.GetThumbPos());
    preview_->ChangePageOffset(offset_);
    preview_->Update();
    return 0;
}

// zoom_ and the preview's factor must both be set before UpdateView, which reads each of them.
void PreviewDialog::Zoom(const Fraction& zoom) {
    zoom_ = zoom;
    preview_->ChangeZoomFactor(zoom_);
    UpdateView();
}

long PreviewDialog::ZoomInHdl(void*) {
    Zoom(NextZoomIn(zoom_));
    return 0;
}

long PreviewDialog::ZoomOutHdl(void*) {
    Zoom(NextZoomOut(zoom_));
    return 0;
}

long PreviewDialog::ZoomOneHdl(void*) {
    Zoom(Fraction(1));
    return 0;
}

long PreviewDialog::ZoomPageHdl(void*) {
    Zoom(Fraction(0, 1));
    // Only after Zoom has laid out the page with zero is the real factor taken over, so the next
    // step starts from what is seen: a page shown at 1/2 goes to 3/4, not to 1/4.
    zoom_ = preview_->GetZoomFactor();
    return 0;
}

// Does not check the page; callers make sure that it exists.
void PreviewDialog::ChangePage(uint16_t page) {
    page_ = page;
    preview_->ChangeCurPage(page_);
    preview_->Update();
    ShowPage();
}

long PreviewDialog::FirstPageHdl(void*) {
    ChangePage(1);
    return 0;
}

long PreviewDialog::PreviousPageHdl(void*) {
    if (page_ > 1) ChangePage(uint16_t(page_ - 1));
    return 0;
}

long PreviewDialog::NextPageHdl(void*) {
    // The limit keeps page_ + 1 from wrapping round to 0 in 16 bits.
    if (page_ < 0xFFFF && job_->HasPage(uint16_t(page_ + 1))) ChangePage(uint16_t(page_ + 1));
    return 0;
}

long PreviewDialog::LastPageHdl(void*) {
    if (page_ >= 0xFFFF) return 0;
    uint8_t aborted = 0;
    BusyIndicator& busy = GetBusyIndicator();
    BusyPhase phase(this, LoadResString(1656), true, &aborted);
    busy.SetTitleText("%s", LoadResString(1657).GetStr());
    uint16_t page = page_;
    // The job offers no page count here, so pages are tried one by one from the current one: on
    // page 3 of 7 it asks for 4 to 8 and stops at 7. If aborted, the last page reached is shown.
    while (!aborted && page < 0xFFFF && job_->HasPage(uint16_t(page + 1))) {
        ++page;
        busy.SetStatusText("%u", unsigned(page));
        busy.Reschedule();
    }
    phase.End();
    ChangePage(page);
    return 0;
}

long PreviewDialog::PrintPageHdl(Preview* preview) {
    // Uses the page the preview asks for, not page_.
    job_->PrintPage(preview->GetRequestedPage());
    return 0;
}
