/*
 * Implements a list control that lays out, paints, scrolls and selects its own lines. Inserting or
 * removing a line only notes the first outdated position; tops, total height and scroll ranges are
 * worked out later, by the next paint, hit test or key that needs them. Mouse and keyboard input
 * end in ApplyClick or MoveFocusTo, which set focus, anchor and selection, repaint the lines
 * concerned and then call the select handler. A handler may delete the list, so code that runs
 * after one first checks the result of CallHandler.
 */
#include "gui/outline_list.h"

#include <algorithm>
#include <utility>

#include "gui/control_metrics.h"
#include "gui/gui_services.h"
#include "platform/gui/scrollbar.h"

namespace {

constexpr long TextLeft = 3;   // x of a line's bitmap, or of its text without one

// Moves a stored position over an insertion at `pos`.
void ShiftForInsert(uint16_t& p, uint16_t pos) {
    // An item at the insertion point itself moves down too, so p == pos also counts up: with the
    // focus on 2, an insertion at 2 gives 3, the same item as before.
    if (p != OutlineList::NoPos && p >= pos) ++p;
}

// Moves a stored position over the removal of `pos`; a position on the removed
// item becomes NoPos when `drop`, else stays (naming the item that follows).
void ShiftForRemove(uint16_t& p, uint16_t pos, bool drop) {
    if (p == OutlineList::NoPos) return;
    if (p > pos)
        --p;
    else if (p == pos && drop)
        p = OutlineList::NoPos;
}

// An empty pattern is in every text (F3 without a search text goes to the next item).
bool ContainsText(const String& text, const String& lowerPattern) {
    // Only the text is lowered here; the caller must pass a pattern that is already in lower case,
    // or a capital in it would never match.
    return lowerPattern.IsEmpty() || text.Lower().Search(lowerPattern) != String::NotFound;
}

}  // namespace

// ---- OutlineItem ----------------------------------------------------------------------

OutlineItem::OutlineItem(void* data, const String& text, const Bitmap* bitmap)
    : data_(data), text_(text), bitmap_(bitmap) {}

OutlineItem::~OutlineItem() = default;

// The height is measured once and kept, with 0 standing for "not measured". A bitmap 16 high
// beside text 13 high gives 16 + 2 = 18. LayoutItems calls this for its effect on height_, which
// the drawing and hit testing then read directly.
Size OutlineItem::GetSize(OutlineList& list) {
    if (height_ == 0) {
        const long bitmapHeight = bitmap_ ? bitmap_->GetHeight() : 0;
        height_ = std::max(bitmapHeight, list.GetTextHeight()) + 2;
    }
    return Size(OutlineList::LineWidth, height_);
}

// With a bitmap 16 wide the text starts at 3 + 16 + 3 = 22; without one it starts at 3, where the
// bitmap would have been.
long OutlineItem::GetTextX() const { return bitmap_ ? TextLeft + bitmap_->GetWidth() + 3 : TextLeft; }

long OutlineItem::GetWindowTop(const OutlineList& list) const { return top_ - list.GetScrollOffsetY(); }

// Centres the text in the line: height 18 and text height 13 put it (18 - 13) / 2 = 2 below the
// line's top. It relies on height_ being measured and top_ being current, so the layout must have
// run.
long OutlineItem::GetTextY(OutlineList& list) const { return GetWindowTop(list) + (height_ - list.GetTextHeight()) / 2; }

Rectangle OutlineItem::GetBarRect(OutlineList& list) const {
    const long y = GetTextY(list);
    // The bar reaches one pixel beyond the text at the left and above, and its right end lies past
    // the widest line, so that no right edge shows at whatever horizontal scroll position.
    return Rectangle(GetTextX() - 1, y - 1, OutlineList::LineWidth + 1, y + list.GetTextHeight());
}

void OutlineItem::Paint(OutlineList& list) {
    // The pen gets the background colour as well as the brush, so the rectangle's outline leaves
    // no visible edge. The old pen and brush are kept from these first changes; the later changes
    // for the selection bar drop their return values, so the restore at the end brings back the
    // caller's settings.
    const Color background = list.GetBackgroundBrush().GetColor();
    const Pen oldPen = list.ChangePen(Pen(background));
    const Brush oldBrush = list.ChangeFillInBrush(Brush(background));
    const long top = GetWindowTop(list);
    list.DrawRect(Rectangle(0, top, list.GetLineRight(), top + height_ - 1));

    const Font oldFont = list.GetFont();
    Font font = oldFont;
    if (selected_) {
        list.ChangePen(Pen(Color(COL_BLUE)));
        list.ChangeFillInBrush(Brush(Color(COL_BLUE)));
        list.DrawRect(GetBarRect(list));
        font.ChangeColor(Color(COL_WHITE));
    } else {
        font.ChangeColor(Color(COL_BLACK));
    }
    if (bitmap_) list.DrawBitmap(Point(TextLeft, top + 1), *bitmap_);
    list.ChangeFont(font);
    list.DrawText(Point(GetTextX(), GetTextY(list)), text_);
    list.ChangeFont(oldFont);
    list.ChangePen(oldPen);
    list.ChangeFillInBrush(oldBrush);
}

void OutlineItem::ShowFocus(OutlineList& list, bool show) {
    // Hiding the frame of a selected line draws the line again, so that its bar
    // keeps its edge.
    if (!show && selected_) {
        Paint(list);
        return;
    }
    list.DrawFocusRect(GetBarRect(list), show);
}

// ---- OutlineList ----------------------------------------------------------------------

OutlineList::OutlineList(Window* parent, const ResId& resId) : Control(parent, resId) {
    SetControlKindName(this, "OutlineList");
    Init();
}

OutlineList::OutlineList(Window* parent, WinBits style) : Control(parent, style) { Init(); }

// The flag is cleared first, so that a CallHandler still on the stack, which holds its own share
// of it, learns that the list is gone. The items then go while the list's other members still
// exist.
OutlineList::~OutlineList() {
    *alive_ = false;
    items_.clear();
}

// Shared by both constructors. The bars must exist before they are placed or updated, as the
// geometry methods read their thumb positions. The font is made transparent so that the blue
// selection bar stays visible behind the text.
void OutlineList::Init() {
    alive_ = std::make_shared<bool>(true);
    horzBar_ = std::make_unique<ScrollBar>(this, WB_HORZ | WB_DRAG);
    vertBar_ = std::make_unique<ScrollBar>(this, WB_VERT | WB_DRAG);
    horzBar_->ChangeScrollHdl(Link(this, &OutlineList::HorzScrolled));
    vertBar_->ChangeScrollHdl(Link(this, &OutlineList::VertScrolled));
    PlaceScrollBars();
    horzBar_->Show();
    vertBar_->Show();
    ChangeBackgroundBrush(Brush(Color(COL_WHITE)));
    Font font = GetFont();
    font.ChangeTransparent(true);
    ChangeFont(font);
    UpdateScrollBars();
}

// Returns true for an unset handler, as nothing can have happened to the list. The local share of
// the flag outlives the list, and after the call no member is touched. On false the caller must
// return at once without using its members.
bool OutlineList::CallHandler(const Link& link) {
    if (!link.IsSet()) return true;
    std::shared_ptr<bool> alive = alive_;
    Link copy = link;   // the handler may replace itself
    copy.Call(this);
    return *alive;
}

// ---- Geometry -----------------------------------------------------------------------

Size OutlineList::GetViewSizePixel() const {
    // The bars' width is taken off both sides, and a window smaller than a scroll bar gives 0
    // instead of a negative size.
    const Size out = GetOutputSizePixel();
    const long s = GetScrollBarWidth();
    return Size(std::max(0L, out.Width() - s), std::max(0L, out.Height() - s));
}

// In logical coordinates, where the origin is shifted left by the thumb position: a view 400 wide
// scrolled by 200 shows x from 200, and its lines end at 600.
long OutlineList::GetLineRight() const { return GetViewSizePixel().Width() + horzBar_->GetThumbPos(); }

long OutlineList::GetTextHeight() { return GetControlTextSize(*this, String("A")).Height(); }

Rectangle OutlineList::GetItemRect(uint16_t pos) const {
    const OutlineItem* item = GetItem(pos);
    if (!item) return Rectangle();
    const long top = item->GetWindowTop(*this);
    return Rectangle(0, top, GetLineRight(), top + item->height_ - 1);
}

long OutlineList::GetScrollOffsetY() const { return vertBar_->GetThumbPos(); }

void OutlineList::PlaceScrollBars() {
    const Size out = GetOutputSizePixel();
    const long s = GetScrollBarWidth();
    const Size view = GetViewSizePixel();
    vertBar_->SetPosSizePixel(Point(view.Width(), 0), Size(s, view.Height()));
    horzBar_->SetPosSizePixel(Point(0, view.Height()), Size(view.Width(), s));
    (void)out;
}

void OutlineList::InvalidateLayout(uint16_t pos) {
    // Keeps the lowest outdated position: with 5 noted, a change at 2 lowers it to 2, while a
    // change at 7 is already covered. NoPos means that the tops are all current. layoutPending_ is
    // separate: it says that the scroll bars and the view still have to catch up, even if a hit
    // test has already renewed the tops.
    if (layoutFrom_ == NoPos || layoutFrom_ > pos) {
        layoutFrom_ = pos;
        layoutPending_ = true;
    }
}

void OutlineList::LayoutItems() {
    if (layoutFrom_ == NoPos) return;
    size_t p = std::min<size_t>(layoutFrom_, items_.size());
    layoutFrom_ = NoPos;
    // The line before may wait for its measuring too (a grid row whose cells changed).
    long y = p == 0 ? 0 : items_[p - 1]->top_ + items_[p - 1]->GetSize(*this).Height();
    for (; p < items_.size(); ++p) {
        OutlineItem& item = *items_[p];
        item.GetSize(*this);
        item.top_ = y;
        y += item.height_;
    }
    totalHeight_ = y;
}

uint16_t OutlineList::GetItemPosAt(const Point& logic) { return PosAtListPoint(logic.X(), logic.Y() + GetScrollOffsetY()); }

uint16_t OutlineList::PosAtListPoint(long x, long y) {
    LayoutItems();
    if (items_.empty() || x < 0 || x > GetLineRight()) return NoPos;
    // The first line whose bottom lies at or below the point.
    auto it = std::lower_bound(items_.begin(), items_.end(), y,
                               [](const std::unique_ptr<OutlineItem>& item, long y) {
                                   return item->top_ + item->height_ - 1 < y;
                               });
    // The end means a point below the last line; a top beyond y means a point above the first one,
    // as the lines follow each other without gaps.
    if (it == items_.end() || (*it)->top_ > y) return NoPos;
    return uint16_t(it - items_.begin());
}

uint16_t OutlineList::HitOrLast(const Point& pixel) {
    // A click in the free space below the lines counts as one on the last line. The result is
    // NoPos only for an empty list, so callers that have ruled that out may index items_ with it.
    const uint16_t p = GetItemPosAt(PixelToLogic(pixel));
    return p == NoPos && !items_.empty() ? LastPos() : p;
}

void OutlineList::SyncOrigin() {
    // Only the horizontal scroll position goes into the map mode. The vertical one is subtracted
    // in GetWindowTop, so code that turns a window point into a list point has to add it again, as
    // GetItemPosAt does.
    MapMode mode = GetMapMode();
    mode.ChangeOrigin(Point(-horzBar_->GetThumbPos(), 0));
    ChangeMapMode(mode);
}

void OutlineList::UpdateScrollBars() {
    // While updating is switched off the work is only marked as due; Paint or ScrollIntoView does
    // it later. This spares a new layout for each change in a long run of them.
    if (!IsUpdateMode()) {
        layoutPending_ = true;
        return;
    }
    LayoutItems();
    const Size view = GetViewSizePixel();
    const long h = view.Height();
    // Lines that start inside the view, from the top line on.
    long rest = h;
    uint16_t count = 0;
    for (size_t i = topPos_; i < items_.size() && rest >= 1; ++i) {
        ++count;
        rest -= items_[i]->height_;
    }
    visibleCount_ = std::max<uint16_t>(1, count);

    const long oldV = vertBar_->GetThumbPos();
    const long oldH = horzBar_->GetThumbPos();
    vertBar_->ChangePageSize(std::max(1L, h));
    if (!items_.empty()) vertBar_->ChangeLineSize(std::max(1L, totalHeight_ / long(items_.size())));
    if (h < totalHeight_) {
        // The largest offset puts the end of the last line at the bottom of the view: a total
        // height of 1000 in a view 300 high gives a range of 0 to 700.
        vertBar_->ChangeRange(Range(0, totalHeight_ - h));
    } else {
        vertBar_->ChangeRange(Range(0, 0));
        vertBar_->ChangeThumbPos(0);
    }
    const long w = view.Width();
    horzBar_->ChangeRange(w <= LineWidth ? Range(0, LineWidth - w) : Range(0, 0));
    // A new range can move a thumb, and then the origin and the top line must follow it.
    // VertScrolled comes first because it syncs the horizontal origin as well, so one call is
    // enough when both thumbs moved. With neither moved, the top position is only kept within the
    // items.
    if (vertBar_->GetThumbPos() != oldV)
        VertScrolled(vertBar_.get());
    else if (horzBar_->GetThumbPos() != oldH)
        HorzScrolled(horzBar_.get());
    else
        topPos_ = std::min<uint16_t>(topPos_, items_.empty() ? 0 : LastPos());
    layoutPending_ = false;
    Invalidate();
}

long OutlineList::VertScrolled(ScrollBar*) {
    SyncOrigin();
    // The top line is the one under the view's upper left corner. The x passed is the thumb
    // position because the hit test works in logical coordinates, where the view's left edge lies
    // there.
    const uint16_t p = PosAtListPoint(horzBar_->GetThumbPos(), vertBar_->GetThumbPos());
    topPos_ = p != NoPos ? p : (items_.empty() ? 0 : LastPos());
    Invalidate();
    return 0;
}

long OutlineList::HorzScrolled(ScrollBar*) {
    SyncOrigin();
    Invalidate();
    return 0;
}

void OutlineList::Resize() {
    PlaceScrollBars();
    const long w = GetViewSizePixel().Width();
    // Page and line size follow the view's width: 400 pixels make a step of 40 for the Left and
    // Right keys. The lower bound of 1 keeps the bar movable in a very narrow window. The vertical
    // bar is left to the update that the next paint makes.
    horzBar_->ChangePageSize(std::max(1L, w));
    horzBar_->ChangeLineSize(std::max(1L, w / 10));
    layoutPending_ = true;
    Invalidate();
}

void OutlineList::Move() {}

// ---- Painting -----------------------------------------------------------------------

void OutlineList::Paint(const Rectangle& rect) {
    if (!IsUpdateMode()) return;
    Rectangle area = rect;
    if (layoutPending_) {
        UpdateScrollBars();
        // The origin may have moved: draw the whole view in the new coordinates.
        area = PixelToLogic(Rectangle(Point(), GetOutputSizePixel()));
    }
    // The area is cleared without an outline first, since the lines cover only part of the view
    // when the list is short.
    const Pen oldPen = ChangePen(Pen(PEN_NULL));
    const Brush oldBrush = ChangeFillInBrush(GetBackgroundBrush());
    DrawRect(area);
    ChangePen(oldPen);
    ChangeFillInBrush(oldBrush);

    uint16_t p = GetItemPosAt(area.TopLeft());
    // No line under the area's corner means that it lies above the first line or outside the
    // lines, so drawing starts at the first or the last one. In an empty list p stays NoPos, which
    // is beyond the item count, and the loop does not run.
    if (p == NoPos && !items_.empty()) p = items_.front()->GetWindowTop(*this) > area.Top() ? 0 : LastPos();
    for (size_t i = p; i < items_.size() && area.Bottom() >= items_[i]->GetWindowTop(*this); ++i)
        if (GetItemRect(uint16_t(i)).IsOver(area)) PaintItem(uint16_t(i));
    PaintCorner();
    if (!HasFocusItem() && HasFocus()) ShowEmptyFocus(true);
}

void OutlineList::PaintItem(uint16_t pos) {
    OutlineItem* item = GetItem(pos);
    // With a layout pending the tops may be wrong, so nothing is drawn here; the coming Paint
    // draws the line in its new place. Callers can therefore change an item's state first and call
    // this without checking.
    if (!item || !IsUpdateMode() || layoutPending_) return;
    const Rectangle visible = PixelToLogic(Rectangle(Point(), GetViewSizePixel()));
    if (!GetItemRect(pos).IsOver(visible)) return;
    item->Paint(*this);
    if (pos == focusPos_ && HasFocus()) item->ShowFocus(*this, true);
}

// The box where the two scroll bars meet.
void OutlineList::PaintCorner() {
    const Size out = GetOutputSizePixel();
    const Size view = GetViewSizePixel();
    // The box is given in window pixels, so the scrolled origin and the clip region are put aside
    // for it; Pop brings both back together with the pen and brush.
    Push();
    ChangeMapMode(MapMode());
    ChangeClipRegion();
    ChangePen(Pen(PEN_NULL));
    ChangeFillInBrush(Brush(Color(COL_3DFACE)));
    DrawRect(Rectangle(view.Width(), view.Height(), out.Width() - 1, out.Height() - 1));
    Pop();
}

void OutlineList::DrawFocusRect(const Rectangle& rect, bool show) { DrawControlFocusRect(*this, rect, show); }

void OutlineList::ShowEmptyFocus(bool show) {
    const Size view = GetViewSizePixel();
    const long h = GetControlTextSize(*this, String()).Height();
    DrawFocusRect(Rectangle(Point(2, 2), Size(view.Width() - 4, h)), show);
}

void OutlineList::GetFocus() {
    if (OutlineItem* item = GetItem(focusPos_)) {
        // With a layout pending the frame is left to Paint, which draws it on the focus line as
        // long as the list has the focus.
        if (!layoutPending_) item->ShowFocus(*this, true);
    } else {
        ShowEmptyFocus(true);
    }
}

void OutlineList::LoseFocus() {
    if (OutlineItem* item = GetItem(focusPos_)) {
        if (!layoutPending_) item->ShowFocus(*this, false);
    } else {
        ShowEmptyFocus(false);
    }
}

// ---- Items --------------------------------------------------------------------------

bool OutlineList::InsertItemObject(std::unique_ptr<OutlineItem> item, uint16_t pos) {
    // Refusing at 65535 items keeps the highest position at 65534, so NoPos can never name an
    // item. The refused item is destroyed with the parameter.
    if (!item || items_.size() >= NoPos) return false;
    const bool wasEmpty = items_.empty();
    // NoPos lies beyond the item count at this point, so it becomes the end like other positions
    // that are too large.
    if (pos > items_.size()) pos = uint16_t(items_.size());
    items_.insert(items_.begin() + pos, std::move(item));
    if (wasEmpty) {
        focusPos_ = anchorPos_ = topPos_ = 0;
    } else {
        ShiftForInsert(focusPos_, pos);
        ShiftForInsert(anchorPos_, pos);
        ShiftForInsert(eventPos_, pos);
        ShiftForInsert(pressedPos_, pos);
    }
    InvalidateLayout(pos);
    Invalidate();
    return true;
}

bool OutlineList::InsertItem(void* data, const String& text, uint16_t pos) {
    return InsertItemObject(std::make_unique<OutlineItem>(data, text, nullptr), pos);
}

bool OutlineList::InsertBitmapItem(void* data, const String& text, const Bitmap* bitmap, uint16_t pos) {
    return InsertItemObject(std::make_unique<OutlineItem>(data, text, bitmap), pos);
}

bool OutlineList::InsertItemSorted(void* data, const String& text, CompareFn compare) {
    if (items_.size() >= NoPos) return false;
    // The items are in compare's order: the place is found by halving.
    const auto at = std::upper_bound(items_.begin(), items_.end(), data,
                                     [compare](const void* newData, const std::unique_ptr<OutlineItem>& item) {
                                         return compare(newData, item->data_) < 0;
                                     });
    return InsertItem(data, text, uint16_t(at - items_.begin()));
}

void OutlineList::RemoveItemPos(uint16_t pos) {
    // Covers NoPos as well, so RemoveItem with data that no item holds changes nothing.
    if (pos >= items_.size()) return;
    items_.erase(items_.begin() + pos);
    const uint16_t last = items_.empty() ? 0 : LastPos();
    // Focus, anchor and top line pass to the item that follows, or to the new last one: with the
    // focus on 2 of three items, removing 2 leaves it at 2 and the clamp below makes it 1.
    ShiftForRemove(focusPos_, pos, false);
    ShiftForRemove(anchorPos_, pos, false);
    ShiftForRemove(topPos_, pos, false);
    focusPos_ = std::min(focusPos_, last);
    anchorPos_ = std::min(anchorPos_, last);
    topPos_ = std::min(topPos_, last);
    // These two must not pass to the next item: a release after the removal would otherwise act on
    // a line that was never pressed.
    ShiftForRemove(eventPos_, pos, true);
    ShiftForRemove(pressedPos_, pos, true);
    InvalidateLayout(pos);
    Invalidate();
}

void OutlineList::RemoveItem(const void* data) { RemoveItemPos(GetItemPos(data)); }

void OutlineList::Clear() {
    items_.clear();
    topPos_ = focusPos_ = anchorPos_ = 0;
    pressedPos_ = eventPos_ = NoPos;
    totalHeight_ = 0;
    layoutFrom_ = NoPos;
    // With no items the range shrinks to 0 and the vertical thumb goes back to the start, so a
    // list filled again shows its first line.
    UpdateScrollBars();
    Invalidate();
}

uint16_t OutlineList::GetItemPos(const void* data) const {
    // Looks through the items from the start and compares pointers only; if several items hold the
    // same data, the first one is found.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->data_ == data) return uint16_t(i);
    return NoPos;
}

void* OutlineList::GetItemData(uint16_t pos) const {
    const OutlineItem* item = GetItem(pos);
    return item ? item->data_ : nullptr;
}

String OutlineList::GetItemText(uint16_t pos) const {
    const OutlineItem* item = GetItem(pos);
    return item ? item->text_ : String();
}

// ---- Selection ----------------------------------------------------------------------

void OutlineList::SelectItemPos(uint16_t pos, bool select) {
    OutlineItem* item = GetItem(pos);
    if (!item) return;
    item->selected_ = select;
    PaintItem(pos);
}

void OutlineList::SelectItem(const void* data, bool select) { SelectItemPos(GetItemPos(data), select); }

void OutlineList::SelectItemText(const String& text, bool select) {
    // Only the first item with exactly this text is changed; further ones with the same text keep
    // their state.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->text_ == text) return SelectItemPos(uint16_t(i), select);
}

void OutlineList::SetNoSelection() {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->selected_) SelectItemPos(uint16_t(i), false);
}

uint16_t OutlineList::GetSelectCount() const {
    return uint16_t(std::count_if(items_.begin(), items_.end(), [](const auto& item) { return item->selected_; }));
}

uint16_t OutlineList::GetSelectPos(uint16_t n) const {
    // n counts down only at selected items, as the right side of the condition is not evaluated
    // for the others. With 1, 4 and 6 selected, n = 1 drops to 0 at item 1 and matches at item 4.
    // A caller that deselects items while counting n up would skip some, because the later ones
    // move forward.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->selected_ && n-- == 0) return uint16_t(i);
    return NoPos;
}

String OutlineList::GetSelectText(uint16_t n) const {
    const OutlineItem* item = GetItem(GetSelectPos(n));
    return item ? item->text_ : String();
}

void* OutlineList::GetSelectData(uint16_t n) const {
    const OutlineItem* item = GetItem(GetSelectPos(n));
    return item ? item->data_ : nullptr;
}

bool OutlineList::IsItemPosSelected(uint16_t pos) const {
    const OutlineItem* item = GetItem(pos);
    return item && item->selected_;
}

// ---- Handlers -----------------------------------------------------------------------

Link OutlineList::ChangeSelectHdl(const Link& link) { return std::exchange(selectHdl_, link); }
Link OutlineList::ChangeDoubleClickHdl(const Link& link) { return std::exchange(doubleClickHdl_, link); }
Link OutlineList::ChangeContextMenuHdl(const Link& link) { return std::exchange(contextMenuHdl_, link); }
Link OutlineList::ChangeReturnHdl(const Link& link) {
    // The list claims the Return key only while a handler is set; without one, KeyInput hands the
    // key on to the base class.
    SetControlTakesReturn(this, link.IsSet());
    return std::exchange(returnHdl_, link);
}
Link OutlineList::ChangeNewHdl(const Link& link) { return std::exchange(newHdl_, link); }
Link OutlineList::ChangeCopyHdl(const Link& link) { return std::exchange(copyHdl_, link); }
Link OutlineList::ChangePasteHdl(const Link& link) { return std::exchange(pasteHdl_, link); }
Link OutlineList::ChangeCutHdl(const Link& link) { return std::exchange(cutHdl_, link); }
Link OutlineList::ChangeDeleteHdl(const Link& link) { return std::exchange(deleteHdl_, link); }

// ---- Mouse --------------------------------------------------------------------------

OutlineList::ClickKind OutlineList::KindOf(uint16_t mode) {
    const bool multi = mode & MOUSE_MULTISELECT;
    const bool range = mode & MOUSE_RANGESELECT;
    // Both keys together must be tested before either alone, or the combination would be taken for
    // a simple toggle.
    if (multi && range) return ClickKind::RangeKeep;
    if (multi) return ClickKind::Toggle;
    if (range) return ClickKind::Range;
    return ClickKind::Plain;
}

bool OutlineList::ApplyClick(uint16_t first, uint16_t last, bool state, bool deselectAll, uint16_t p,
                             const MouseEvent& event) {
    if (deselectAll) SetNoSelection();
    const uint16_t oldFocus = focusPos_;
    if (oldFocus != p)
        if (OutlineItem* old = GetItem(oldFocus); old && !layoutPending_) old->ShowFocus(*this, false);
    // Set before the lines are painted, as PaintItem draws the frame on whichever line focusPos_
    // names.
    focusPos_ = p;
    const uint16_t from = std::min(first, last);
    // The anchor can be on either side of the click, hence the sorting. LastPos needs a list that
    // is not empty, and as it is at most 65534 the 16-bit counter cannot wrap round and loop for
    // ever.
    const uint16_t to = std::min<uint16_t>(std::max(first, last), LastPos());
    for (uint16_t i = from; i <= to; ++i) {
        OutlineItem& item = *items_[i];
        // Lines already in the wanted state are skipped to save drawing, except the old and the
        // new focus line, whose frames have changed.
        if (item.selected_ == state && i != p && i != oldFocus) continue;
        item.selected_ = state;
        PaintItem(i);
    }
    if (!selectHdl_.IsSet()) return true;
    eventPos_ = p;
    lastMouseEvent_ = event;
    return CallHandler(selectHdl_);
}

void OutlineList::MouseButtonDown(const MouseEvent& event) {
    // Taking the focus can run foreign code that deletes the list, so the flag is held locally and
    // checked before a member is used.
    std::shared_ptr<bool> alive = alive_;
    GrabFocus();
    if (!*alive) return;
    uint16_t p = HitOrLast(event.GetPosPixel());
    // A right press goes on in an empty list so that a context menu can still open; its position
    // is then NoPos. Past the right button's branch the list has items and p is a valid index.
    if (items_.empty() && !event.IsRight()) return;
    pressedPos_ = p;
    lastMouseEvent_ = event;

    if (event.IsRight()) {
        eventPos_ = p;
        contextMenuPos_ = OutputToScreenPixel(event.GetPosPixel());
        CallHandler(contextMenuHdl_);
        return;
    }
    if (!event.IsLeft()) return;
    if (event.GetClicks() == 2) {
        // The release of a double click selects nothing more.
        pressedPos_ = NoPos;
        CallHandler(doubleClickHdl_);
        return;
    }
    const OutlineItem& item = *items_[p];
    bool done = true;
    switch (KindOf(event.GetMode())) {
    case ClickKind::RangeKeep: {
        const OutlineItem* anchor = GetItem(anchorPos_);
        // The range takes the anchor's state, so with an unselected anchor at 2 a click on 5
        // deselects 2 to 5. The state is read before ApplyClick runs, which matters in the Range
        // case below, where the whole selection is cleared first.
        done = ApplyClick(anchorPos_, p, anchor ? anchor->selected_ : true, false, p, event);
        break;
    }
    case ClickKind::Toggle:
        if (item.selected_) return;   // deselected at the release, so that a drag can start
        anchorPos_ = p;
        done = ApplyClick(p, p, true, false, p, event);
        break;
    case ClickKind::Range: {
        const OutlineItem* anchor = GetItem(anchorPos_);
        done = ApplyClick(anchorPos_, p, anchor ? anchor->selected_ : true, true, p, event);
        break;
    }
    case ClickKind::Plain:
        if (item.selected_) return;   // reduced to this item at the release
        anchorPos_ = p;
        done = ApplyClick(p, p, true, true, p, event);
        break;
    }
    // A press that has done its work must not act again at the release: otherwise the line just
    // selected by a toggle click would be deselected at once. If the list is gone, the member must
    // not be written.
    if (done) pressedPos_ = NoPos;
}

void OutlineList::MouseButtonUp(const MouseEvent& event) {
    if (items_.empty()) {
        pressedPos_ = NoPos;
        return;
    }
    const uint16_t p = HitOrLast(event.GetPosPixel());
    const uint16_t pressed = pressedPos_;
    pressedPos_ = NoPos;
    // Only a press still waiting on this same line goes on. pressedPos_ is NoPos when the press
    // was already handled or cancelled, and p is never NoPos here.
    if (p != pressed || !event.IsLeft()) return;
    if (event.GetClicks() == 2) {
        CallHandler(doubleClickHdl_);
        return;
    }
    const OutlineItem& item = *items_[p];
    if (!item.selected_) return;
    // The modifier keys count as they were at the press, so letting go of one before the button
    // does not change what the click means.
    switch (KindOf(lastMouseEvent_.GetMode())) {
    case ClickKind::Toggle:
        anchorPos_ = p;
        ApplyClick(p, p, false, false, p, lastMouseEvent_);
        break;
    case ClickKind::Plain:
        anchorPos_ = p;
        ApplyClick(p, p, true, true, p, lastMouseEvent_);
        break;
    default:
        break;
    }
}

// ---- Keyboard -----------------------------------------------------------------------

void OutlineList::ShowSearchText() { SetMainStatusText(searchText_); }

uint16_t OutlineList::SearchText(uint16_t start) const {
    const String pattern = searchText_.Lower();
    size_t i = start;
    for (bool first = true;; first = false) {
        // The search wraps round and ends at the focus: with five items and the focus on 3, F3
        // tests 4, 0, 1, 2 and then returns 3. With the focus on 0, reaching the end already means
        // that the rest was tested. The flag lets a search that starts on the focus line test that
        // line first.
        if (i >= items_.size()) {
            if (focusPos_ == 0) return 0;
            i = 0;
        }
        if (!first && i == focusPos_) return focusPos_;
        if (ContainsText(items_[i]->text_, pattern)) return uint16_t(i);
        ++i;
    }
}

void OutlineList::ScrollIntoView(uint16_t pos) {
    // The scroll range must fit the current items before the thumb is set. If updating is off this
    // does nothing, and the layout call after it still renews the tops.
    if (layoutPending_) UpdateScrollBars();
    LayoutItems();
    const OutlineItem* item = GetItem(pos);
    if (!item) return;
    // In the list's own coordinates.
    const long h = GetViewSizePixel().Height();
    const long top = item->top_;
    const long bottom = top + item->height_ - 1;
    const long viewTop = GetScrollOffsetY();
    if (top < viewTop) {
        vertBar_->ChangeThumbPos(top);
        VertScrolled(vertBar_.get());
    } else if (bottom > viewTop + h - 1) {
        // Scrolls just far enough to show the whole line at the bottom: a line at 90 to 107 in a
        // view 100 high gives the offset 107 - 100 + 1 = 8.
        vertBar_->ChangeThumbPos(bottom - h + 1);
        VertScrolled(vertBar_.get());
    }
}

void OutlineList::MoveFocusTo(uint16_t pos, const KeyCode& key) {
    // With Shift alone the anchor stays and the selection stretches from it: anchor 3 and a move
    // from 5 to 6 select 3 to 6. In the other cases the anchor moves along and only the new line
    // is selected.
    if (key.GetModifier() != KEY_SHIFT) anchorPos_ = pos;
    const uint16_t old = focusPos_;
    focusPos_ = pos;
    // A selected line is left out, as clearing the selection below paints it again without its
    // frame.
    if (old != pos)
        if (OutlineItem* item = GetItem(old); item && !item->selected_ && !layoutPending_) item->ShowFocus(*this, false);
    ScrollIntoView(pos);
    SetNoSelection();
    const uint16_t from = std::min(pos, anchorPos_);
    const uint16_t to = std::max(pos, anchorPos_);
    for (uint16_t i = from; i <= to && i < items_.size(); ++i) SelectItemPos(i, true);
    eventPos_ = focusPos_;
    // This must stay the last step, since the handler may delete the list. It is also called when
    // the focus stays where it was, for example for Down on the last line.
    CallHandler(selectHdl_);
}

void OutlineList::KeyInput(const KeyEvent& event) {
    const KeyCode& key = event.GetKeyCode();
    switch (key.GetFunction()) {
    // Each of these branches returns directly after the handler, because the list may no longer
    // exist.
    case KeyFuncType::New: CallHandler(newHdl_); return;
    case KeyFuncType::Cut: CallHandler(cutHdl_); return;
    case KeyFuncType::Copy: CallHandler(copyHdl_); return;
    case KeyFuncType::Paste: CallHandler(pasteHdl_); return;
    default: break;
    }
    const bool empty = items_.empty();
    uint16_t target = focusPos_;
    switch (key.GetCode()) {
    case KEY_RETURN:
        if (returnHdl_.IsSet())
            CallHandler(returnHdl_);
        else
            Control::KeyInput(event);
        return;
    case KEY_RIGHT:
    case KEY_LEFT: {
        const long step = horzBar_->GetLineSize();
        horzBar_->ChangeThumbPos(horzBar_->GetThumbPos() + (key.GetCode() == KEY_RIGHT ? step : -step));
        HorzScrolled(horzBar_.get());
        return;
    }
    case KEY_INSERT:
        CallHandler(key.IsMod1() ? copyHdl_ : key.IsShift() ? pasteHdl_ : newHdl_);
        return;
    case KEY_DELETE:
        CallHandler(key.IsShift() ? cutHdl_ : deleteHdl_);
        return;
    case KEY_CUT: CallHandler(cutHdl_); return;
    case KEY_COPY: CallHandler(copyHdl_); return;
    case KEY_PASTE: CallHandler(pasteHdl_); return;
    case KEY_SPACE: {
        const Size view = GetViewSizePixel();
        Point point(view.Width() / 2, view.Height() / 2);
        if (!empty) {
            LayoutItems();
            // The menu opens at the top of the focus line, halfway across the view; in an empty
            // list it opens in the middle. As Space is used up here, it never gets into the search
            // text.
            point = Point(view.Width() / 2, items_[focusPos_]->GetWindowTop(*this));
        }
        eventPos_ = empty ? NoPos : focusPos_;
        contextMenuPos_ = OutputToScreenPixel(point);
        CallHandler(contextMenuHdl_);
        return;
    }
    case KEY_ESCAPE:
        searchText_ = String();
        ShowSearchText();
        return;
    case KEY_BACKSPACE:
        if (!searchText_.IsEmpty()) {
            // Shortening the search text leaves the focus alone; the next character typed or F3
            // searches with what remains.
            searchText_.Erase(uint16_t(searchText_.Len() - 1));
            ShowSearchText();
        }
        return;
    case KEY_DOWN:
        if (empty) return;
        target = focusPos_ < LastPos() ? focusPos_ + 1 : focusPos_;
        break;
    case KEY_UP:
        if (empty) return;
        target = focusPos_ > 0 ? focusPos_ - 1 : 0;
        break;
    case KEY_HOME:
        if (empty) return;
        target = 0;
        break;
    case KEY_END:
        if (empty) return;
        target = LastPos();
        break;
    case KEY_PAGEUP: {
        if (empty) return;
        LayoutItems();
        const long top = items_[focusPos_]->top_;
        const long h = GetViewSizePixel().Height();
        if (h >= top) {
            target = 0;
        } else {
            target = PosAtListPoint(0, top - h);
            if (target == NoPos) target = LastPos();
            if (target == focusPos_ && focusPos_ > 0) --target;
        }
        break;
    }
    case KEY_PAGEDOWN: {
        if (empty) return;
        LayoutItems();
        const long top = items_[focusPos_]->top_;
        const long h = GetViewSizePixel().Height();
        if (totalHeight_ - h > top) {
            target = PosAtListPoint(0, h + top);
            if (target == NoPos) target = LastPos();
            // A line taller than the view would be hit again by its own page step, so the focus is
            // moved on by one to keep the key from getting stuck.
            if (target == focusPos_ && focusPos_ < LastPos()) ++target;
        } else {
            target = LastPos();
        }
        break;
    }
    case KEY_F3:
        if (empty) return;
        target = SearchText(uint16_t(focusPos_ + 1));
        break;
    default: {
        const unsigned char c = static_cast<unsigned char>(event.GetCharCode());
        if (c >= 32 && c <= 127 && !key.IsMod1() && !key.IsMod2() && !empty) {
            searchText_ += char(c);
            ShowSearchText();
            // Starts on the focus line itself, unlike F3, so that typing more letters stays on an
            // item that still matches. If no item matches, the focus stays, but the character
            // remains in the search text.
            target = SearchText(focusPos_);
            break;
        }
        Control::KeyInput(event);
        return;
    }
    }
    MoveFocusTo(target, key);
}
