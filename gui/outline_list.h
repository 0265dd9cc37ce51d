// The program's own list control: it draws every line itself, keeps its own
// selection with a focus line and an anchor, scrolls with two scroll bars and
// tells its owner what the user does through nine handlers (each called with
// the list).
//
// Each line is an OutlineItem: a text, an optional bitmap (owned elsewhere) and
// a data pointer the list never uses. Positions count from 0; NoPos (65535)
// means "no item" in results and "the end" in insertions.
//
// The list keeps no pointer to an item beyond the call at hand: the focus, the
// top line, the anchor and a pending press are positions, kept on their items
// when lines are inserted or removed before them. A handler may insert, remove
// or clear items, or delete the list's window; the list stops there.
//
// The two scroll bars lie inside the control along its right and bottom edges;
// the lines fill the rest (the view). The horizontal range is always 30000
// pixels wide. Line tops and the total height are long values and lines are
// drawn at their top less the vertical scroll offset, so a list taller than
// the window's 16-bit coordinates scrolls to its end.
//
// In a dialog resource the list is a plain control: a widget named
// "Control_<id>" with the dynamic property zubKind = "OutlineList".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/object.h"
#include "platform/gui/event.h"
#include "platform/gui/window.h"
#include "platform/tools/bitmap.h"

class OutlineList;
class ScrollBar;

class OutlineItem : public Object {
public:
    OutlineItem(void* data, const String& text, const Bitmap* bitmap);
    ~OutlineItem() override;

    // The line's size: width 30000 and the cached height, measured on first use
    // (the bitmap's height, raised to the height of "A", plus 2).
    virtual Size GetSize(OutlineList& list);
    // Draws the line at its top: background, selection bar, bitmap and text.
    virtual void Paint(OutlineList& list);
    // Shows or hides the focus frame around the line's text.
    virtual void ShowFocus(OutlineList& list, bool show);

    void* GetData() const { return data_; }
    const String& GetText() const { return text_; }
    const Bitmap* GetBitmap() const { return bitmap_; }
    bool IsSelected() const { return selected_; }
    long GetTop() const { return top_; }   // in the list, from 0 at the first line
    long GetHeight() const { return height_; }

protected:
    // The line's top in the window (its top in the list less the scroll offset).
    long GetWindowTop(const OutlineList& list) const;
    // The x of the text and the y of its top, in the window.
    long GetTextX() const;
    long GetTextY(OutlineList& list) const;
    // The selection bar (and focus frame) rectangle.
    Rectangle GetBarRect(OutlineList& list) const;

    long height_ = 0;   // 0: not measured yet

private:
    friend class OutlineList;
    void* data_;
    String text_;
    const Bitmap* bitmap_;
    bool selected_ = false;
    long top_ = 0;
};

class OutlineList : public Control {
public:
    static constexpr uint16_t NoPos = 0xFFFF;
    static constexpr long LineWidth = 30000;

    OutlineList(Window* parent, const ResId& resId);
    explicit OutlineList(Window* parent, WinBits style = 0);
    ~OutlineList() override;

    // Items. The text is copied. False only when no item could be made (the
    // list holds 65535 items at most).
    bool InsertItem(void* data, const String& text, uint16_t pos = NoPos);
    bool InsertBitmapItem(void* data, const String& text, const Bitmap* bitmap, uint16_t pos = NoPos);
    // Before the first item for which compare(data, item's data) is negative;
    // the items must be in compare's order (a binary search finds the place).
    using CompareFn = int (*)(const void* newData, const void* itemData);
    bool InsertItemSorted(void* data, const String& text, CompareFn compare);
    void RemoveItem(const void* data);
    void RemoveItemPos(uint16_t pos);
    void Clear();
    uint16_t GetItemPos(const void* data) const;
    void* GetItemData(uint16_t pos) const;
    String GetItemText(uint16_t pos) const;   // "" for no item
    uint16_t GetItemCount() const { return uint16_t(items_.size()); }

    // Selection. None of these moves the focus or the anchor or calls a handler.
    void SelectItem(const void* data, bool select = true);
    void SelectItemText(const String& text, bool select = true);
    void SelectItemPos(uint16_t pos, bool select = true);
    void SetNoSelection();
    uint16_t GetSelectCount() const;
    // The n-th selected item (from 0, in list order).
    String GetSelectText(uint16_t n) const;
    void* GetSelectData(uint16_t n) const;
    uint16_t GetSelectPos(uint16_t n) const;
    bool IsItemPosSelected(uint16_t pos) const;

    // Handlers; each setter returns the handler it replaces.
    Link ChangeSelectHdl(const Link& link);        // a mouse selection, every keyboard focus move
    Link ChangeDoubleClickHdl(const Link& link);   // a left double click
    Link ChangeContextMenuHdl(const Link& link);   // a right press, the Space key
    Link ChangeReturnHdl(const Link& link);        // Return
    Link ChangeNewHdl(const Link& link);           // Insert, the New key function
    Link ChangeCopyHdl(const Link& link);          // Ctrl+Insert, the Copy key and function
    Link ChangePasteHdl(const Link& link);         // Shift+Insert, the Paste key and function
    Link ChangeCutHdl(const Link& link);           // Shift+Delete, the Cut key and function
    Link ChangeDeleteHdl(const Link& link);        // Delete

    // For handlers: the screen point for a context menu, and the position the
    // last select or context event was about (NoPos for a right press in an
    // empty list).
    Point GetContextMenuPos() const { return contextMenuPos_; }
    uint16_t GetEventPos() const { return eventPos_; }

    // The position under a logical point of the window, or NoPos.
    uint16_t GetItemPosAt(const Point& logic);

    // The position of the top line and the number of lines that start in the view.
    uint16_t GetTopPos() const { return topPos_; }
    uint16_t GetVisibleCount() const { return visibleCount_; }

    const ScrollBar& GetHorzScrollBar() const { return *horzBar_; }
    const ScrollBar& GetVertScrollBar() const { return *vertBar_; }

    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void KeyInput(const KeyEvent& event) override;
    void Paint(const Rectangle& rect) override;
    void Resize() override;
    void Move() override;
    void GetFocus() override;
    void LoseFocus() override;

    // For items: the size of the area the lines show in (without the scroll
    // bars), the right end of a line, the height of "A" in the list's font,
    // and the focus frame.
    Size GetViewSizePixel() const;
    long GetLineRight() const;
    long GetTextHeight();
    void DrawFocusRect(const Rectangle& rect, bool show);
    // A line's rectangle in the window's logical coordinates. Lines scroll
    // vertically by this offset (a long value: the window's coordinates are
    // 16-bit), horizontally by the map origin.
    Rectangle GetItemRect(uint16_t pos) const;
    long GetScrollOffsetY() const;

protected:
    // The items as the derived lists see them, for their own insertions.
    bool InsertItemObject(std::unique_ptr<OutlineItem> item, uint16_t pos);
    OutlineItem* GetItem(uint16_t pos) const { return pos < items_.size() ? items_[pos].get() : nullptr; }
    // Item tops are out of date from this position on.
    void InvalidateLayout(uint16_t pos);
    // The last mouse button event the list acted on.
    const MouseEvent& GetLastMouseEvent() const { return lastMouseEvent_; }
    // A press whose selection waits for the release is forgotten.
    void CancelPendingPress() { pressedPos_ = NoPos; }
    // Calls a handler with the list; false when the list was deleted meanwhile.
    bool CallHandler(const Link& link);

private:
    enum class ClickKind { Plain, Toggle, Range, RangeKeep };

    void Init();
    void PlaceScrollBars();
    void LayoutItems();
    void UpdateScrollBars();
    void SyncOrigin();
    long VertScrolled(ScrollBar*);
    long HorzScrolled(ScrollBar*);
    void PaintItem(uint16_t pos);
    void PaintCorner();
    void ShowEmptyFocus(bool show);
    bool HasFocusItem() const { return !items_.empty(); }
    uint16_t LastPos() const { return uint16_t(items_.size() - 1); }
    uint16_t HitOrLast(const Point& pixel);
    uint16_t PosAtListPoint(long x, long y);
    static ClickKind KindOf(uint16_t mode);
    // The selection step of a click: focus to p, the range set to state.
    bool ApplyClick(uint16_t first, uint16_t last, bool state, bool deselectAll, uint16_t p, const MouseEvent& event);
    void MoveFocusTo(uint16_t pos, const KeyCode& key);
    void ScrollIntoView(uint16_t pos);
    uint16_t SearchText(uint16_t start) const;
    void ShowSearchText();

    std::vector<std::unique_ptr<OutlineItem>> items_;
    String searchText_;
    Point contextMenuPos_;
    std::unique_ptr<ScrollBar> horzBar_;
    std::unique_ptr<ScrollBar> vertBar_;
    uint16_t topPos_ = 0;
    uint16_t focusPos_ = 0;
    uint16_t visibleCount_ = 1;
    bool layoutPending_ = false;
    uint16_t eventPos_ = NoPos;
    MouseEvent lastMouseEvent_;
    uint16_t pressedPos_ = NoPos;
    long totalHeight_ = 0;
    uint16_t layoutFrom_ = NoPos;
    uint16_t anchorPos_ = 0;
    Link selectHdl_, doubleClickHdl_, contextMenuHdl_, returnHdl_, newHdl_, copyHdl_, pasteHdl_, cutHdl_,
        deleteHdl_;
    std::shared_ptr<bool> alive_;
};
