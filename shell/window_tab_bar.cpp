/*
 * Draws a row of overlapping tabs and reports a change of selection through one link. The tabs lie
 * in a vector and selected_ is a position in it, so inserting and removing have to move it along
 * with the tab it marks. A click goes through TabAt to SelectTabPos, which repaints and notifies;
 * painting and hit testing both take their rectangles from TabRect. The data pointers serve as
 * keys: they are compared and handed back, never dereferenced or deleted here.
 */
#include "shell/window_tab_bar.h"

#include <algorithm>

#include "platform/gui/event.h"

namespace {
constexpr long kSlant = 8;
constexpr long kGap = 2;
}  // namespace

WindowTabBar::WindowTabBar(Window* parent, int /*orientation*/, WinBits style) : Control(parent, style) {
    ChangeBackgroundBrush(Brush(Color(COL_LIGHTGRAY)));
}

WindowTabBar::~WindowTabBar() = default;

void WindowTabBar::ChangeSelectHdl(const Link& link, bool callNow) {
    selectHdl_ = link;
    if (callNow) Notify();
}

void WindowTabBar::InsertTab(const String& text, void* data, uint16_t pos) {
    // The default NoPos lies past the end and so means appending.
    if (pos > tabs_.size()) pos = uint16_t(tabs_.size());
    tabs_.insert(tabs_.begin() + pos, Tab{text, data, 0});
    // With tab 2 selected, an insertion at 1 makes the mark 3, which is the same tab as before.
    if (selected_ != NoPos && selected_ >= pos) ++selected_;
    Invalidate();
}

void WindowTabBar::RemoveTab(const void* data) {
    const short pos = GetTabPos(data);
    if (pos >= 0) RemoveTabPos(uint16_t(pos));
}

void WindowTabBar::RemoveTabPos(uint16_t pos) {
    if (pos >= tabs_.size()) return;
    tabs_.erase(tabs_.begin() + pos);
    // Removing the selected tab leaves none selected, and the link is not called for it.
    if (selected_ == pos)
        selected_ = NoPos;
    else if (selected_ != NoPos && selected_ > pos)
        --selected_;
    Invalidate();
}

short WindowTabBar::GetTabPos(const void* data) const {
    for (size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i].data == data) return short(i);
    return -1;
}

void WindowTabBar::SelectTab(const void* data) {
    const short pos = GetTabPos(data);
    if (pos >= 0) SelectTabPos(uint16_t(pos));
}

void WindowTabBar::SelectTabPos(uint16_t pos) {
    if (pos >= tabs_.size()) {
        // No tab there: only the mark goes.
        selected_ = NoPos;
        Invalidate();
        return;
    }
    // Compared before the assignment: choosing the selected tab again repaints but does not
    // notify.
    const bool changed = selected_ != pos;
    selected_ = pos;
    Invalidate();
    if (changed) Notify();
}

void* WindowTabBar::GetSelectedData() const {
    return selected_ < tabs_.size() ? tabs_[selected_].data : nullptr;
}

void WindowTabBar::NumberTabs(uint16_t first) {
    // The number follows the position in the bar, not the distance from first: NumberTabs(3) gives
    // the tab at index 3 the number 4. From index 9 on the number is 0, which shows none.
    for (size_t i = first; i < tabs_.size(); ++i) tabs_[i].number = i < 9 ? short(i + 1) : 0;
    Invalidate();
}

String WindowTabBar::GetTabLabel(uint16_t pos) const {
    if (pos >= tabs_.size()) return String();
    const Tab& tab = tabs_[pos];
    if (tab.number > 0) return String(long(tab.number)) + " " + tab.text;
    return tab.text;
}

void WindowTabBar::Notify() {
    if (selectHdl_.IsSet()) selectHdl_.Call(this);
}

Rectangle WindowTabBar::TabRect(uint16_t pos) const {
    long x = 0;
    const long h = GetOutputSizePixel().Height();
    for (uint16_t i = 0; i < tabs_.size(); ++i) {
        const long w = GetTextSize(GetTabLabel(i)).Width() + 2 * kSlant + 4;
        if (i == pos) return Rectangle(x, 0, x + w - 1, h - 1);
        // The next tab starts 6 pixels before the end of this one. A 40 pixel label gives w = 40 +
        // 16 + 4 = 60, so the first tab covers 0 to 59 and the second starts at 54.
        x += w + kGap - kSlant;
    }
    return Rectangle();
}

uint16_t WindowTabBar::TabAt(const Point& pos) const {
    // The selected tab lies on top of its neighbours.
    if (selected_ < tabs_.size() && TabRect(selected_).IsInside(pos)) return selected_;
    for (uint16_t i = 0; i < tabs_.size(); ++i)
        if (TabRect(i).IsInside(pos)) return i;
    return NoPos;
}

void WindowTabBar::Paint(const Rectangle&) {
    const long h = GetOutputSizePixel().Height();
    Font font = GetFont();
    auto paintTab = [&](uint16_t i) {
        const Rectangle r = TabRect(i);
        const bool sel = i == selected_;
        // A trapezoid: full width at the top and kSlant narrower on each side at the bottom.
        Polygon shape({Point(r.Left(), 0), Point(r.Right(), 0), Point(r.Right() - kSlant, h - 1),
                       Point(r.Left() + kSlant, h - 1)});
        ChangePen(Pen(Color(COL_BLACK)));
        ChangeFillInBrush(Brush(Color(sel ? COL_WHITE : COL_LIGHTGRAY)));
        DrawPolygon(shape);
        Font f = font;
        f.ChangeWeight(sel ? WEIGHT_BOLD : WEIGHT_NORMAL);
        ChangeFont(f);
        const Size ts = GetTextSize(GetTabLabel(i));
        DrawText(Point(r.Left() + kSlant + 2, std::max<long>(0, (h - ts.Height()) / 2)), GetTabLabel(i));
    };
    for (uint16_t i = 0; i < tabs_.size(); ++i)
        if (i != selected_) paintTab(i);
    // Painted last, so that its slanted sides cover those of its neighbours.
    if (selected_ < tabs_.size()) paintTab(selected_);
    // TabRect measures labels with the current font; a bold one left behind would shift the tab
    // positions for the next click.
    ChangeFont(font);
}

void WindowTabBar::MouseButtonDown(const MouseEvent& event) {
    if (!event.IsLeft()) return;
    const uint16_t pos = TabAt(event.GetPosPixel());
    // A click beside the tabs must stop here, since SelectTabPos would take NoPos as an order to
    // clear the mark.
    if (pos != NoPos) SelectTabPos(pos);
}
