// A tree of entries shown as an indented list with connecting lines, one line
// per entry whose ancestors are all expanded. The entries are kept flat in
// display order (each entry directly followed by its descendants) under one
// root. One entry is the current one, which is also selected; it moves with
// the mouse, the keys and the typed-text search, and to the parent of a removed
// current entry. The owner hears of it through three handlers, each called with
// the control.
//
// Positions count from 0; NoPos names no entry. The control keeps no pointer
// to an entry after it was removed: a handler may remove entries, clear the
// list or delete the control.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gui/window.h"
#include "platform/tools/bitmap.h"

class ScrollBar;
class TreeListControl;

class TreeListEntry {
public:
    TreeListEntry(TreeListEntry* parent, void* data, const String& text, const Bitmap* bitmap,
                  const Bitmap* selectedBitmap);
    virtual ~TreeListEntry();
    TreeListEntry(const TreeListEntry&) = delete;
    TreeListEntry& operator=(const TreeListEntry&) = delete;

    // Draws the entry's box on the line whose top left is `point`.
    virtual void Paint(TreeListControl& list, const Point& point);
    virtual void ShowFocus(TreeListControl& list, const Point& point, bool show);

    uint16_t GetLevel() const { return level_; }
    TreeListEntry* GetParent() const { return parent_; }
    void* GetData() const { return data_; }
    const String& GetText() const { return text_; }
    const Bitmap* GetBitmap() const { return bitmap_; }
    bool IsSelected() const { return selected_; }
    bool IsExpanded() const { return expanded_; }
    // The flag only; nothing is redrawn.
    void SetExpanded(bool expand);
    // The entries below it (they follow it directly).
    uint32_t GetDescendantCount() const { return descendants_; }
    // Every child came by an insertion that keeps the children in the owner's
    // order (true again once the last child went).
    bool AreChildrenInOrder() const { return childrenInOrder_; }
    // Every ancestor is expanded (the root always is visible).
    bool IsVisible() const;
    bool IsDescendantOf(const TreeListEntry* entry) const;
    // The x of the box and its width.
    long GetX(const TreeListControl& list) const;
    long GetBoxWidth(TreeListControl& list) const;

private:
    friend class TreeListControl;
    // Counts every change of an entry's expanded flag (the visible entries change).
    static uint64_t expansionChanges_;
    uint16_t level_;
    TreeListEntry* parent_;
    void* data_;
    String text_;
    const Bitmap* bitmap_;
    const Bitmap* selectedBitmap_;
    bool selected_ = false;
    bool expanded_ = false;
    bool childrenInOrder_ = true;
    uint32_t descendants_ = 0;
    uint32_t children_ = 0;
    TreeListEntry* previousSibling_ = nullptr;
    TreeListEntry* nextSibling_ = nullptr;
};

// The window the entries are drawn on, inside the control beside its scroll bars.
class TreeListWindow : public Window {
public:
    TreeListWindow(TreeListControl& owner);
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void KeyInput(const KeyEvent& event) override;
    void Paint(const Rectangle& rect) override;
    void GetFocus() override;
    void LoseFocus() override;

private:
    TreeListControl& owner_;
};

// Where a point lies (TreeListControl::HitTest).
enum TreeListZone : uint16_t {
    TREEHIT_ABOVE = 0x1,
    TREEHIT_BELOW = 0x2,
    TREEHIT_BELOWLAST = 0x4,
    TREEHIT_ONLINE = 0x8,
    TREEHIT_BITMAP = 0x20,
    TREEHIT_INDENT = 0x40,
    TREEHIT_TEXT = 0x80,
    TREEHIT_RIGHT = 0x100,
    TREEHIT_LEFTOF = 0x400,
    TREEHIT_RIGHTOF = 0x800,
};

struct TreeListHit {
    TreeListEntry* entry = nullptr;
    uint16_t zone = 0;
};

class TreeListControl : public Control {
public:
    static constexpr uint32_t NoPos = 0xFFFFFFFF;
    static constexpr uint16_t AtEnd = 0xFFFF;
    static constexpr long Indent = 20;
    static constexpr long HorzRange = 3000;

    using CompareFn = int (*)(const void* newData, const void* entryData);

    explicit TreeListControl(Window* parent, WinBits style = 0);
    ~TreeListControl() override;

    // Entries. `where`: 0 first child, AtEnd last child, n after at most n
    // following descendants of the parent. A root (no parent) only into an empty list.
    // inOrder: the owner put the entry where its order of the children wants it.
    bool InsertEntry(TreeListEntry* parent, void* data, const String& text, const Bitmap* bitmap,
                     const Bitmap* selectedBitmap, uint16_t where, bool inOrder = false);
    bool InsertEntrySorted(TreeListEntry* parent, void* data, const String& text, const Bitmap* bitmap,
                           const Bitmap* selectedBitmap, CompareFn compare);
    // With deleteData the data objects (which derive from Object) are deleted too.
    void RemoveEntry(const void* data, bool deleteData);
    void RemoveEntryPos(uint32_t pos, bool deleteData);
    void RemoveChildren(TreeListEntry* entry, bool deleteData);
    void Clear(bool deleteData);
    TreeListEntry* FindEntry(const void* data) const;
    // Entries also by a key the owner gives their data (say, the object an
    // entry shows); the entries of a key in no particular order.
    using KeyOf = std::function<const void*(const void* data)>;
    void SetKeyOf(KeyOf keyOf);
    std::vector<TreeListEntry*> FindEntriesByKey(const void* key) const;
    // Each entry is directly followed by its descendants (no insertion put an
    // entry among the descendants of an earlier sibling since the list was cleared).
    bool IsRegular() const { return !irregular_; }
    TreeListEntry* GetEntry(uint32_t pos) const { return pos < entries_.size() ? entries_[pos].get() : nullptr; }
    void* GetEntryData(uint32_t pos) const;
    uint32_t GetEntryCount() const { return uint32_t(entries_.size()); }
    uint32_t GetEntryPos(const TreeListEntry* entry) const;
    void SetExpanded(TreeListEntry* entry, bool expand);

    // Single selection; none of these moves the current entry or notifies.
    void SelectEntry(const void* data, bool select = true);
    void SelectEntryPos(uint32_t pos, bool select = true);
    // The n-th selected entry's position, or 65535.
    uint32_t GetSelectPos(uint32_t n) const;
    // Makes a listed entry the current and selected one, without notifying.
    void SetCurrentEntry(TreeListEntry* entry) {
        if (GetEntryPos(entry) != NoPos) MakeCurrent(entry);
    }

    Link ChangeSelectHdl(const Link& link);
    Link ChangeDoubleClickHdl(const Link& link);
    Link ChangeContextMenuHdl(const Link& link);

    // For handlers: the entry the last notification is about, the screen point
    // for a context menu, and whether the mouse or a key made it.
    TreeListEntry* GetCurrentEntry() const { return eventEntry_; }
    uint32_t GetEventPos() const { return eventPos_; }
    Point GetContextMenuPos() const { return contextMenuPos_; }
    bool IsUserEvent() const { return userEvent_; }
    // The current (selected) entry and its position.
    TreeListEntry* GetCurrent() const { return current_; }
    uint32_t GetCurrentPos() const { return current_ ? GetEntryPos(current_) : 0; }

    // Geometry.
    long GetLineHeight() const;
    Size GetLineSize() const;
    uint32_t GetTopIndex() const { return topIndex_; }
    uint32_t GetLines() const { return lines_; }
    uint32_t GetFullLines() const { return fullLines_; }
    Rectangle GetEntryRect(const TreeListEntry* entry, bool fullOnly);
    TreeListHit HitTest(const MouseEvent& event);
    TreeListWindow& GetListWindow() { return *listWindow_; }
    const ScrollBar& GetVertScrollBar() const { return *vertBar_; }
    const ScrollBar& GetHorzScrollBar() const { return *horzBar_; }
    long GetTextAHeight();
    void DrawFocusRect(const Rectangle& rect, bool show);

    void MakeVisible(TreeListEntry* entry);
    void InvalidateFrom(uint32_t pos);
    void PaintList(const Rectangle& rect);
    void PaintEntry(TreeListEntry* entry);
    // The list window has the focus.
    bool HasListFocus() const;

    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void KeyInput(const KeyEvent& event) override;
    void Resize() override;
    void Move() override {}
    void GetFocus() override;
    void LoseFocus() override;

private:
    bool InsertEntryObject(std::unique_ptr<TreeListEntry> entry, uint16_t where, bool inOrder);
    // The bookkeeping of an entry that came or (a leaf) goes.
    void Entered(uint32_t pos);
    void Leaving(TreeListEntry* entry);
    // From a visible entry: the next visible one (past the descendants of a
    // collapsed entry), or the end.
    size_t NextVisible(size_t pos) const;
    size_t FirstVisibleFrom(size_t pos) const;
    void EntryRemoved(TreeListEntry* parent);
    // The entry becomes the current one and selected (the old one deselected), both repainted.
    void MakeCurrent(TreeListEntry* entry);
    bool Notify(const Link& link);
    void UpdateScrollBars();
    long VertScrolled(ScrollBar*);
    long HorzScrolled(ScrollBar*);
    void ScrollToTop(uint32_t newTop, bool blit);
    uint32_t VisibleIndex(uint32_t pos) const;   // visible entries before pos
    uint32_t PosOfVisible(uint32_t index) const;
    uint32_t VisibleCount() const;
    // The line of the page an entry is on, or -1.
    long LineOf(const TreeListEntry* entry) const;
    void MoveBy(long n);
    void SearchText(uint32_t start);
    void ShowEmptyFocus(bool show);
    void ShowCurrentFocus(bool show);
    void ToggleCurrent();

    String searchText_;
    std::unique_ptr<TreeListWindow> listWindow_;
    Point contextMenuPos_;
    std::unique_ptr<ScrollBar> horzBar_;
    std::unique_ptr<ScrollBar> vertBar_;
    // A deque: an entry put near either end moves only the entries on that side.
    std::deque<std::unique_ptr<TreeListEntry>> entries_;
    uint32_t topIndex_ = 0;
    TreeListEntry* current_ = nullptr;
    uint32_t lines_ = 1, fullLines_ = 1;
    bool layoutPending_ = false;
    Link doubleClickHdl_;
    uint32_t eventPos_ = NoPos;
    TreeListEntry* eventEntry_ = nullptr;
    Size bitmapSize_;
    long textHeight_ = 0;
    Link selectHdl_, contextMenuHdl_;
    bool userEvent_ = false;
    long vertThumb_ = 0;   // the thumb the content shows
    std::shared_ptr<bool> alive_;
    KeyOf keyOf_;
    std::unordered_multimap<const void*, TreeListEntry*> byData_;
    std::unordered_multimap<const void*, TreeListEntry*> byKey_;
    // An insertion put an entry among the descendants of an earlier sibling:
    // the descendants no longer follow each entry directly (until the list is cleared).
    bool irregular_ = false;
    // The visible entries, counted while no expanded flag changed.
    mutable uint32_t visibleCount_ = 0;
    mutable uint64_t visibleCounted_ = ~uint64_t(0);
};
