/*
 * Shows a strip of overlapping, slanted tabs beside a bar of four scroll buttons. FolderTab owns
 * both and connects them: a bar button changes the bar's position and BarMoved selects that tab in
 * the strip; the strip's selection comes back through StripSelected, which sets the bar's position
 * and calls the owner's handler. Adding or removing tabs changes the strip first and then the
 * bar's maximum. The strip computes in coordinates along and across itself, and ToWindow turns
 * them for the orientation.
 */
#include "gui/folder_tab.h"

#include <algorithm>
#include <utility>

#include "gui/control_metrics.h"
#include "services/message_box.h"

namespace {

constexpr long Thick = FolderTabStrip::Thickness;
constexpr long Slant = FolderTabStrip::Slant;

// Orientations 2 and 3 run from top to bottom, the others from left to right.
bool IsVertical(int orientation) { return orientation == 2 || orientation == 3; }

void InfoBox(const char* text) {
    InfoMessageBox box(GetApplicationWindow(), String(text));
    ShowMessageBox(&box);
}

// The 12 x 12 pictures of the four buttons ('#' drawn black).
const char* const Pictures[4][12] = {
    {"            ", "  ##    ##  ", "  ##   ###  ", "  ##  ####  ", "  ## #####  ", "  ########  ",
     "  ########  ", "  ## #####  ", "  ##  ####  ", "  ##   ###  ", "  ##    ##  ", "            "},
    {"            ", "       ##   ", "      ###   ", "     ####   ", "    #####   ", "   ######   ",
     "   ######   ", "    #####   ", "     ####   ", "      ###   ", "       ##   ", "            "},
    {"            ", "   ##       ", "   ###      ", "   ####     ", "   #####    ", "   ######   ",
     "   ######   ", "   #####    ", "   ####     ", "   ###      ", "   ##       ", "            "},
    {"            ", "  ##    ##  ", "  ###   ##  ", "  ####  ##  ", "  ##### ##  ", "  ########  ",
     "  ########  ", "  ##### ##  ", "  ####  ##  ", "  ###   ##  ", "  ##    ##  ", "            "},
};

// A picture, turned by 90 degrees for a vertical bar (the arrows then point down the strip).
Bitmap MakePicture(int button, bool vertical) {
    // Unmarked pixels keep alpha 0 and let the button face show. The vertical form swaps row and
    // column: the mark in row 1, column 7 goes to index 7 * 12 + 1 = 85 instead of 1 * 12 + 7 =
    // 19.
    std::vector<uint32_t> argb(12 * 12, 0x00000000);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (Pictures[button][y][x] == '#') argb[size_t(vertical ? x * 12 + y : y * 12 + x)] = 0xFF000000;
    return Bitmap(12, 12, std::move(argb));
}

}  // namespace

// ---- FolderTabItem ---------------------------------------------------------------------

FolderTabItem::FolderTabItem(FolderTabStrip* strip, const String& text, void* data, const Size& size)
    : size_(size), text_(text), data_(data), strip_(strip) {}

FolderTabItem::~FolderTabItem() = default;

// MeasureTab puts the length into the height for a vertical strip and the strip's thickness into
// the other side, so the side must be chosen by orientation here too.
long FolderTabItem::GetLength() const {
    return IsVertical(strip_->GetOrientation()) ? size_.Height() : size_.Width();
}

// A number of -1 means that the tab shows its text alone; with 3 the label is "3 " and the text.
String FolderTabItem::GetLabel() const {
    if (number_ == -1) return text_;
    return String(int(number_)) + String(" ") + text_;
}

// Draws the tab with its near slant starting at `pos` along the strip. The tab is widest at across
// 0, the content side, and loses Slant at each end towards the far edge. Pen, brush and font are
// put back at the end, because the strip paints several tabs in a row on the same device.
void FolderTabItem::Paint(long pos, const Font& font) {
    FolderTabStrip& s = *strip_;
    const long end = pos + GetLength() - 1;
    const long far = Thick - 2;   // one pixel short of the strip's far edge
    auto at = [&](long along, long across) { return s.ToWindow(along, across); };

    const Pen oldPen = s.ChangePen(Pen(Color(COL_BLACK)));
    const Brush oldBrush = s.ChangeFillInBrush(Brush(Color(selected_ ? s.GetHighlightColor() : COL_3DFACE)));
    s.DrawPolygon(Polygon{at(pos, 0), at(pos + Slant, far), at(end - Slant, far), at(end, 0)});

    // Raised edges: light along the near slant and the far side, shadow along the other slant.
    s.ChangePen(Pen(Color(COL_3DLIGHT)));
    s.DrawLine(at(pos + 1, 0), at(pos + Slant + 1, far - 1));
    s.DrawLine(at(pos + 2, 0), at(pos + Slant + 2, far - 1));
    s.DrawLine(at(pos + Slant + 1, far - 1), at(end - Slant - 1, far - 1));
    if (selected_) {
        // Joins the tab to the content.
        s.ChangePen(Pen(Color(s.GetHighlightColor())));
        s.DrawLine(at(pos + 1, 0), at(end - 1, 0));
    } else {
        s.ChangePen(Pen(Color(COL_3DSHADOW)));
        s.DrawLine(at(end - 1, 0), at(end - Slant - 1, far - 1));
        s.DrawLine(at(end - 2, 0), at(end - Slant - 2, far - 1));
    }

    const Font oldFont = s.ChangeFont(font);
    const String label = GetLabel();
    const Size text = GetControlTextSize(s, label);
    const long mid = pos + GetLength() / 2;
    Point origin;
    switch (s.GetOrientation()) {
    case 2:
    case 3:
        // Rotated text runs upwards from its start: it starts its own width below
        // the middle and lies its own height to the right of its start.
        origin = Point(Thick / 2 - text.Height() / 2, mid + text.Width() / 2);
        break;
    default: origin = Point(mid - text.Width() / 2, Thick / 2 - text.Height() / 2); break;
    }
    s.DrawText(origin, label);
    s.ChangeFont(oldFont);
    s.ChangePen(oldPen);
    s.ChangeFillInBrush(oldBrush);
}

// ---- FolderTabStrip ---------------------------------------------------------------------

FolderTabStrip::FolderTabStrip(Window* parent, int orientation) : Control(parent), orientation_(orientation) {
    ChangeBackgroundBrush(Brush(Color(COL_3DFACE)));
    tabFont_ = Font(String("Arial"), Size(0, 12));
    tabFont_.ChangeTransparent(true);
    if (IsVertical(orientation_)) tabFont_.ChangeLineOrientation(900);
    // Copied only after transparency and orientation are set, so the selected tab's font differs
    // from the others in weight alone.
    labelFont_ = tabFont_;
    labelFont_.ChangeWeight(3);
}

FolderTabStrip::~FolderTabStrip() { current_ = nullptr; }

Link FolderTabStrip::ChangeSelectHdl(const Link& link) { return std::exchange(selectHdl_, link); }

// Across 0 is the edge at the content, where the tabs are widest. Orientations 0 and 2 mirror it,
// so there it becomes Thick - 1 in the window; in the others it stays 0.
Point FolderTabStrip::ToWindow(long along, long across) const {
    switch (orientation_) {
    case 0: return Point(along, Thick - 1 - across);
    case 2: return Point(Thick - 1 - across, along);
    case 3: return Point(across, along);
    default: return Point(along, across);
    }
}

long FolderTabStrip::Along(const Point& p) const { return IsVertical(orientation_) ? p.Y() : p.X(); }

// Gives the plain window coordinate, without the mirroring ToWindow does for orientations 0 and 2.
// That is enough for TabAt, which only checks that the point lies within the thickness.
long FolderTabStrip::Across(const Point& p) const { return IsVertical(orientation_) ? p.X() : p.Y(); }

// The label font is the one the selected tab is painted with, so a tab keeps its length when it is
// selected. The "x " reserves room for the digit and blank that NumberTabs may add later, and
// twice Slant covers the two sloping ends.
Size FolderTabStrip::MeasureTab(const String& text) const {
    // Measured with the label font, unrotated.
    Font font = labelFont_;
    font.ChangeLineOrientation(0);
    // Measuring needs the font set on the device, hence the cast in a const method; the old font
    // is back before the return.
    FolderTabStrip& self = const_cast<FolderTabStrip&>(*this);
    const Font old = self.ChangeFont(font);
    const long width = GetControlTextSize(*this, String("x ") + text).Width() + 2 * Slant;
    self.ChangeFont(old);
    return IsVertical(orientation_) ? Size(Thick, width) : Size(width, Thick);
}

void FolderTabStrip::InsertTab(const String& text, void* data, uint16_t pos) {
    auto tab = std::make_unique<FolderTabItem>(this, text, data, MeasureTab(text));
    // A position past the end appends the tab.
    if (pos > tabs_.size()) pos = uint16_t(tabs_.size());
    tabs_.insert(tabs_.begin() + pos, std::move(tab));
    // Keeps the same tab first in view: with firstVisible_ 2, an insertion at 1 moves that tab to
    // 3. The very first tab shifts nothing. Layout limits the result afterwards.
    if (firstVisible_ >= pos && tabs_.size() > 1) ++firstVisible_;
    Layout();
    Invalidate();
}

void FolderTabStrip::RemoveTabPos(uint16_t pos) {
    if (pos >= tabs_.size()) return;
    // current_ points into tabs_ without owning, so it must be cleared before the erase destroys
    // the tab. The select handler is not called for this.
    if (tabs_[pos].get() == current_) current_ = nullptr;
    tabs_.erase(tabs_.begin() + pos);
    // The first visible tab itself gone: the layout puts the tab at max first there.
    if (firstVisible_ == pos) firstVisible_ = FolderTab::NoPos;
    else if (firstVisible_ > pos) --firstVisible_;
    Layout();
    Invalidate();
}

void FolderTabStrip::RemoveTab(const void* data) {
    // Removes every tab that carries this data. The position is looked up again after each
    // removal, because the later tabs have moved down by one.
    for (uint16_t p = GetTabPos(data); p != FolderTab::NoPos; p = GetTabPos(data)) RemoveTabPos(p);
}

uint16_t FolderTabStrip::GetTabPos(const void* data) const {
    for (size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i]->data_ == data) return uint16_t(i);
    return FolderTab::NoPos;
}

uint16_t FolderTabStrip::GetCurrentPos() const {
    for (size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i].get() == current_) return uint16_t(i);
    return FolderTab::NoPos;
}

void FolderTabStrip::SetAvailableSize(const Size& size) {
    available_ = size;
    Layout();
    Invalidate();
}

// Recomputes how many tabs fit and how far the strip may scroll, so it has to run after each
// change of the tabs or of the available size. Neighbours overlap by Slant: if Slant were 10,
// three tabs of 50 would end at 50, 90 and 130.
void FolderTabStrip::Layout() {
    SetSizePixel(available_);
    long total = 0;
    for (size_t i = 0, start = 0; i < tabs_.size(); ++i) {
        total = long(start) + tabs_[i]->GetLength();
        start = total - Slant;
    }
    const long available = IsVertical(orientation_) ? available_.Height() : available_.Width();
    const long usable = std::min(available, total + 1);
    uint16_t count = 0;
    for (long start = 0; count < tabs_.size(); ++count) {
        const long end = start + tabs_[count]->GetLength();
        // A tab counts as visible when its end without the last slant lies before the limit. With
        // those three tabs and 100 available, 40 and 80 pass and 120 does not, so two are visible
        // and maxFirst_ is 1.
        if (end - Slant >= usable) break;
        start = end - Slant;
    }
    // At least one, even when the first tab alone is too long; with a count of 0, maxFirst_ would
    // be the number of tabs, one past the last index.
    visibleCount_ = std::max<uint16_t>(1, count);
    maxFirst_ = uint16_t(tabs_.size() > visibleCount_ ? tabs_.size() - visibleCount_ : 0);
    if (firstVisible_ > maxFirst_ || firstVisible_ >= tabs_.size()) firstVisible_ = maxFirst_;
}

void FolderTabStrip::SelectTabPos(uint16_t pos) {
    if (current_) current_->selected_ = false;
    if (pos >= tabs_.size()) {
        Invalidate();
        return;
    }
    current_ = tabs_[pos].get();
    current_->selected_ = true;
    // Goes back from the selected tab by up to half the visible count, so that it stands near the
    // middle. For position 5 with 4 visible, the first becomes 3; with 6 tabs maxFirst_ is 2 and
    // wins, which leaves no gap at the end.
    uint16_t first = pos;
    while (pos - first < visibleCount_ / 2 && first > 0) --first;
    firstVisible_ = std::min(first, maxFirst_);
    Invalidate();
    // Comes last, when selection and scroll position are already set, so the handler can query the
    // strip. The call uses a copy of the link, which the handler may replace meanwhile.
    if (selectHdl_.IsSet()) Link(selectHdl_).Call(this);
}

void FolderTabStrip::NumberTabs(uint16_t first) {
    // Only the first nine tabs get a number, which is their position plus one: `first` 2 starts
    // with 3 on the third tab. The number belongs to the tab, and inserting or removing others
    // does not change it.
    for (size_t i = first; i < tabs_.size() && i < 9; ++i) tabs_[i]->number_ = short(i + 1);
    Invalidate();
    Update();
}

uint16_t FolderTabStrip::TabAt(const Point& p) const {
    const long along = Along(p);
    const long across = Across(p);
    const long thickness = IsVertical(orientation_) ? GetOutputSizePixel().Width() : GetOutputSizePixel().Height();
    if (across < 0 || across >= std::max(thickness, Thick)) return FolderTab::NoPos;
    long start = 0;
    for (size_t i = firstVisible_; i < tabs_.size(); ++i) {
        const long length = tabs_[i]->GetLength();
        const long end = start + length;
        // Each tab gives up half a slant at both ends, where it overlaps its neighbour. If Slant
        // were 10, a first tab of length 50 would take 6 to 44 and the next, starting at 40, from
        // 46 on; 45 hits neither.
        if (along >= start && along < end && along - start > Slant / 2 && end - along > Slant / 2) return uint16_t(i);
        start = end - Slant;
    }
    return FolderTab::NoPos;
}

void FolderTabStrip::MouseButtonDown(const MouseEvent& event) {
    const uint16_t p = TabAt(event.GetPosPixel());
    // A press on the current tab is ignored, so the select handler does not run again for it.
    if (p == FolderTab::NoPos || tabs_[p].get() == current_) return;
    SelectTabPos(p);
    Update();
}

void FolderTabStrip::Paint(const Rectangle&) {
    const Size out = GetOutputSizePixel();
    const Pen oldPen = ChangePen(Pen(PEN_NULL));
    const Brush oldBrush = ChangeFillInBrush(GetBackgroundBrush());
    DrawRect(Rectangle(Point(), out));
    ChangePen(Pen(Color(COL_BLACK)));
    const long length = IsVertical(orientation_) ? out.Height() : out.Width();
    // The border line to the content, drawn before the tabs so that the selected tab can paint
    // over its part of it.
    DrawLine(ToWindow(0, 0), ToWindow(length - 1, 0));
    ChangePen(oldPen);
    ChangeFillInBrush(oldBrush);

    long start = 0;
    // Stays -1 when the selected tab lies before the first visible one or beyond the end of the
    // strip; then it is not painted.
    long selectedStart = -1;
    for (size_t i = firstVisible_; i < tabs_.size() && start < length; ++i) {
        FolderTabItem& tab = *tabs_[i];
        if (tab.selected_)
            selectedStart = start;
        else
            tab.Paint(start, tabFont_);
        start += tab.GetLength() - Slant;
    }
    // Painted after all the others, so that it covers the slants of both neighbours.
    if (current_ && selectedStart >= 0) current_->Paint(selectedStart, labelFont_);
}

// ---- TabScrollBar -----------------------------------------------------------------------

TabScrollBar::TabScrollBar(Window* parent, int orientation) : Window(parent), orientation_(orientation) {
    ChangeBackgroundBrush(Brush(Color(COL_3DFACE)));
    for (int i = 0; i < 4; ++i) pictures_[i] = MakePicture(i, IsVertical(orientation));
}

TabScrollBar::~TabScrollBar() = default;

Rectangle TabScrollBar::GetButtonRect(int button) const {
    const long offset = button * ButtonSize;
    return IsVertical(orientation_) ? Rectangle(Point(0, offset), Size(ButtonSize, ButtonSize))
                                    : Rectangle(Point(offset, 0), Size(ButtonSize, ButtonSize));
}

void TabScrollBar::Paint(const Rectangle&) {
    for (int i = 0; i < 4; ++i) {
        const Rectangle r = GetButtonRect(i);
        const bool down = i == pressed_;
        ChangePen(Pen(PEN_NULL));
        ChangeFillInBrush(Brush(Color(COL_3DFACE)));
        DrawRect(r);
        // A raised (or, while pressed, sunken) button face.
        ChangePen(Pen(Color(down ? COL_3DSHADOW : COL_3DLIGHT)));
        DrawLine(r.TopLeft(), Point(r.Right() - 1, r.Top()));
        DrawLine(r.TopLeft(), Point(r.Left(), r.Bottom() - 1));
        ChangePen(Pen(Color(down ? COL_3DLIGHT : COL_BLACK)));
        DrawLine(Point(r.Left(), r.Bottom()), r.BottomRight());
        DrawLine(Point(r.Right(), r.Top()), r.BottomRight());
        // While pressed, the picture moves one pixel right and down along with the swapped light
        // and dark edges.
        const long shift = down ? 1 : 0;
        DrawBitmap(Point(r.Left() + 2 + shift, r.Top() + 2 + shift), pictures_[i]);
    }
    ChangePen(Pen());
    ChangeFillInBrush(Brush());
}

void TabScrollBar::MouseButtonDown(const MouseEvent& event) {
    if (!event.IsLeft()) return;
    for (int i = 0; i < 4; ++i)
        if (GetButtonRect(i).IsInside(event.GetPosPixel())) pressed_ = i;
    Invalidate();
}

// Acts only when the release is over the button that was pressed; moving off it before the release
// cancels the press.
void TabScrollBar::MouseButtonUp(const MouseEvent& event) {
    const int button = pressed_;
    // Reset before the action runs, because the action can reach the owner's handler, and a
    // repaint from there must show the button released.
    pressed_ = -1;
    Invalidate();
    if (button < 0 || !GetButtonRect(button).IsInside(event.GetPosPixel())) return;
    // The cases follow the order of Pictures and of GetButtonRect, so all three have to change
    // together.
    switch (button) {
    case 0: First(); break;
    case 1: Previous(); break;
    case 2: Next(); break;
    default: Last(); break;
    }
}

// ---- FolderTabScrollBar -----------------------------------------------------------------

FolderTabScrollBar::FolderTabScrollBar(Window* parent, int orientation) : TabScrollBar(parent, orientation) {}

Link FolderTabScrollBar::ChangeNotifyHdl(const Link& link) { return std::exchange(notifyHdl_, link); }

void FolderTabScrollBar::Notify() {
    if (notifyHdl_.IsSet()) Link(notifyHdl_).Call(this);
}

// First and Last notify even when the position stays the same, so the tab is selected again;
// Previous and Next return silently at their ends.
void FolderTabScrollBar::First() {
    pos_ = 0;
    Notify();
}

void FolderTabScrollBar::Last() {
    pos_ = maxPos_;
    Notify();
}

void FolderTabScrollBar::Previous() {
    if (pos_ == 0) return;
    --pos_;
    Notify();
}

void FolderTabScrollBar::Next() {
    if (pos_ == maxPos_) return;
    ++pos_;
    Notify();
}

// ---- FolderTab ----------------------------------------------------------------------------

FolderTab::FolderTab(Window* parent, int orientation, WinBits style)
    : Control(parent, style), orientation_(orientation) {
    bar_ = std::make_unique<FolderTabScrollBar>(this, orientation);
    bar_->SetPosSizePixel(Point(), IsVertical(orientation) ? Size(Thick, BarLength) : Size(BarLength, Thick));
    bar_->ChangeNotifyHdl(Link(this, &FolderTab::BarMoved));
    bar_->Show();
    strip_ = std::make_unique<FolderTabStrip>(this, orientation);
    // The strip begins where the bar ends; its size comes later, from Resize.
    strip_->SetPosPixel(IsVertical(orientation) ? Point(0, BarLength) : Point(BarLength, 0));
    strip_->ChangeSelectHdl(Link(this, &FolderTab::StripSelected));
    strip_->Show();
    Show();
}

FolderTab::~FolderTab() {
    // The strip goes first, since its select link leads to StripSelected, which uses bar_.
    strip_.reset();
    bar_.reset();
}

void FolderTab::ChangeSelectHdl(const Link& link, bool callNow) {
    selectHdl_ = link;
    // Records that the owner has chosen, even if the link is empty; without it StripSelected shows
    // its message at each selection.
    selectHdlSet_ = true;
    if (callNow) Link(selectHdl_).Call(this);
}

long FolderTab::StripSelected(FolderTabStrip* strip) {
    // The bar follows before the owner's handler runs, so a tab picked with the mouse is also
    // where Previous and Next continue from.
    bar_->SetPos(strip->GetCurrentPos());
    if (!selectHdlSet_) InfoBox("FolderTab Handle not initialized");
    if (selectHdl_.IsSet()) Link(selectHdl_).Call(this);
    return 0;
}

long FolderTab::BarMoved(FolderTabScrollBar* bar) {
    strip_->SelectTabPos(bar->GetPos());
    return 0;
}

void FolderTab::UpdateMaxPos() {
    const uint16_t count = strip_->GetTabCount();
    bar_->SetMaxPos(uint16_t(count - 1));
}

void FolderTab::InsertTab(const String& text, void* data, uint16_t pos) {
    strip_->InsertTab(text, data, pos);
    UpdateMaxPos();
}

void FolderTab::RemoveTab(const void* data) {
    strip_->RemoveTab(data);
    UpdateMaxPos();
}

void FolderTab::RemoveTabPos(uint16_t pos) {
    strip_->RemoveTabPos(pos);
    UpdateMaxPos();
}

short FolderTab::GetTabPos(const void* data) const {
    const uint16_t p = strip_->GetTabPos(data);
    // Callers of this method get -1 for unknown data, not NoPos.
    return p == NoPos ? short(-1) : short(p);
}

void FolderTab::SelectTab(const void* data) { strip_->SelectTabPos(strip_->GetTabPos(data)); }

void FolderTab::SelectTabPos(uint16_t pos) { strip_->SelectTabPos(pos); }

void* FolderTab::GetSelectedData() const {
    const FolderTabItem* tab = strip_->GetCurrent();
    // Null can mean that no tab is current or that the current tab was inserted with null data.
    return tab ? tab->GetData() : nullptr;
}

uint16_t FolderTab::GetSelectedPos() const { return strip_->GetCurrentPos(); }

void FolderTab::NumberTabs(uint16_t first) { strip_->NumberTabs(first); }

// The bar keeps its fixed length and the strip gets the rest, never less than 0 when the window is
// shorter than the bar. SetAvailableSize also lays the tabs out anew, so the visible count follows
// the window's size.
void FolderTab::Resize() {
    const Size size = GetOutputSizePixel();
    lastSize_ = size;
    if (IsVertical(orientation_))
        strip_->SetAvailableSize(Size(size.Width(), std::max(0L, size.Height() - BarLength)));
    else
        strip_->SetAvailableSize(Size(std::max(0L, size.Width() - BarLength), size.Height()));
}
