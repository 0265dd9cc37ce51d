/*
 * Shows a tree with one root as a scrollable list. The entries lie in one flat list, parents
 * before their descendants, and Entered and Leaving keep sibling links, counts and lookup indexes
 * in step with it. Changes to entries or size mark the layout as pending; painting, hit testing or
 * MakeVisible then calls UpdateScrollBars, which derives the page and its top entry from the
 * scroll bars. Input arrives through the list window, moves the current entry, fills in the event
 * fields and calls a handler through Notify. A handler may change the list or delete the control,
 * so code after such a call must check.
 */
#include "gui/tree_list.h"

#include <algorithm>
#include <utility>

#include "foundation/object.h"
#include "gui/control_metrics.h"
#include "gui/gui_services.h"
#include "platform/gui/scrollbar.h"

namespace {

// The cast is valid just for data that was stored as an Object pointer. Callers that store other
// pointers must leave deleteData off.
void DeleteData(void* data) { delete static_cast<Object*>(data); }

}  // namespace

// ---- TreeListEntry -----------------------------------------------------------------------

TreeListEntry::TreeListEntry(TreeListEntry* parent, void* data, const String& text, const Bitmap* bitmap,
                             const Bitmap* selectedBitmap)
    : level_(parent ? uint16_t(parent->level_ + 1) : 0),
      parent_(parent),
      data_(data),
      text_(text),
      bitmap_(bitmap),
      selectedBitmap_(selectedBitmap) {}

TreeListEntry::~TreeListEntry() = default;

// Shared by all trees. A change in one tree therefore also makes the cached visible counts of the
// others stale, which costs them a recount but never a wrong number.
uint64_t TreeListEntry::expansionChanges_ = 0;

// Repaints nothing; TreeListControl::SetExpanded does that as well. The early return keeps the
// cached counts valid when nothing changes.
void TreeListEntry::SetExpanded(bool expand) {
    if (expanded_ == expand) return;
    expanded_ = expand;
    ++expansionChanges_;
}

// The entry's own expanded state plays no part: a collapsed entry is visible as long as all its
// ancestors are expanded. An entry without a parent is visible.
bool TreeListEntry::IsVisible() const {
    for (const TreeListEntry* a = parent_; a; a = a->parent_)
        if (!a->expanded_) return false;
    return true;
}

// An entry does not count as its own descendant, so loops that collect a subtree have to start
// after its root.
bool TreeListEntry::IsDescendantOf(const TreeListEntry* entry) const {
    for (const TreeListEntry* a = parent_; a; a = a->parent_)
        if (a == entry) return true;
    return false;
}

long TreeListEntry::GetX(const TreeListControl&) const { return long(level_) * TreeListControl::Indent; }

// Must match the offsets in Paint. With a 16-pixel picture and a 50-pixel text the box is 72 wide;
// the text starts at 21 and ends at 71, one pixel before the edge.
long TreeListEntry::GetBoxWidth(TreeListControl& list) const {
    long w = GetControlTextSize(list.GetListWindow(), text_).Width() + 4;
    if (bitmap_) w += bitmap_->GetWidth() + 2;
    return w;
}

void TreeListEntry::Paint(TreeListControl& list, const Point& point) {
    TreeListWindow& w = list.GetListWindow();
    const long x = GetX(list);
    const long y = point.Y();
    const long lh = list.GetLineHeight();
    const Color back(selected_ ? COL_HIGHLIGHT : COL_WINDOW);
    // The pen gets the colour of the filling so that the box shows no border.
    const Pen oldPen = w.ChangePen(Pen(back));
    const Brush oldBrush = w.ChangeFillInBrush(Brush(back));
    w.DrawRect(Rectangle(Point(x, y), Size(GetBoxWidth(list), lh)));

    const Font oldFont = w.GetFont();
    Font font = oldFont;
    font.ChangeColor(Color(selected_ ? COL_HIGHLIGHTTEXT : COL_WINDOWTEXT));
    long textX = x + 2;
    if (bitmap_) {
        // The second picture is used just for entries that also have a normal one. The text offset
        // below uses the normal picture's width in both cases, so the text does not jump when the
        // selection changes.
        const Bitmap* picture = selected_ && selectedBitmap_ ? selectedBitmap_ : bitmap_;
        w.DrawBitmap(Point(x + 2, y + 1), *picture);
        textX += bitmap_->GetWidth() + 3;
    }
    w.ChangeFont(font);
    w.DrawText(Point(textX, y + (lh - 1 - list.GetTextAHeight()) / 2), text_);
    w.ChangeFont(oldFont);
    w.ChangePen(oldPen);
    w.ChangeFillInBrush(oldBrush);
}

void TreeListEntry::ShowFocus(TreeListControl& list, const Point& point, bool show) {
    // The frame lies one pixel outside the box on each side, hence the shift by 1 and the growth
    // by 2.
    const Rectangle box(Point(GetX(list) - 1, point.Y() - 1), Size(GetBoxWidth(list) + 2, list.GetLineHeight() + 2));
    list.DrawFocusRect(box, show);
}

// ---- TreeListWindow ----------------------------------------------------------------------

TreeListWindow::TreeListWindow(TreeListControl& owner) : Window(&owner), owner_(owner) {}

// The list window is what the user clicks and types into. It hands its events to the control, with
// mouse positions still relative to the list window.
void TreeListWindow::MouseButtonDown(const MouseEvent& event) { owner_.MouseButtonDown(event); }
void TreeListWindow::MouseButtonUp(const MouseEvent& event) { owner_.MouseButtonUp(event); }
void TreeListWindow::KeyInput(const KeyEvent& event) { owner_.KeyInput(event); }
void TreeListWindow::Paint(const Rectangle& rect) { owner_.PaintList(rect); }
void TreeListWindow::GetFocus() { owner_.GetFocus(); }
void TreeListWindow::LoseFocus() { owner_.LoseFocus(); }

// ---- TreeListControl: construction -----------------------------------------------------

TreeListControl::TreeListControl(Window* parent, WinBits style) : Control(parent, style) {
    // Notify and other methods hold a copy of this flag across calls that may delete the control.
    alive_ = std::make_shared<bool>(true);
    listWindow_ = std::make_unique<TreeListWindow>(*this);
    horzBar_ = std::make_unique<ScrollBar>(this, WB_HORZ | WB_DRAG);
    vertBar_ = std::make_unique<ScrollBar>(this, WB_VERT | WB_DRAG);
    textHeight_ = GetControlTextSize(*listWindow_, String()).Height();
    horzBar_->ChangeScrollHdl(Link(this, &TreeListControl::HorzScrolled));
    vertBar_->ChangeScrollHdl(Link(this, &TreeListControl::VertScrolled));
    // The bars get their thickness here; Resize later reads it back from the horizontal bar's
    // height.
    horzBar_->SetSizePixel(Size(GetScrollBarWidth(), GetScrollBarWidth()));
    vertBar_->SetSizePixel(Size(GetScrollBarWidth(), GetScrollBarWidth()));
    UpdateScrollBars();
    // Return has to reach KeyInput, where it acts like a double click.
    SetControlTakesReturn(listWindow_.get(), true);
    listWindow_->ChangeBackgroundBrush(Brush(Color(COL_WINDOW)));
    Font font = listWindow_->GetFont();
    font.ChangeTransparent(true);
    listWindow_->ChangeFont(font);
    horzBar_->Show();
    vertBar_->Show();
    listWindow_->Show();
    Show();
}

// The flag is cleared first so that a Notify still on the stack learns that the control is gone.
// The child windows are released here, while the control they refer to still exists. The data of
// the entries is not deleted; callers that want that use Clear(true) before.
TreeListControl::~TreeListControl() {
    *alive_ = false;
    current_ = eventEntry_ = nullptr;
    entries_.clear();
    horzBar_.reset();
    vertBar_.reset();
    listWindow_.reset();
}

// Returns false when the handler deleted the control; the caller must then return without touching
// a member. The local copy of the pointer keeps the flag readable after that. Without a handler
// the result is true.
bool TreeListControl::Notify(const Link& link) {
    if (!link.IsSet()) return true;
    std::shared_ptr<bool> alive = alive_;
    Link copy = link;   // the handler may replace itself
    copy.Call(this);
    return *alive;
}

Link TreeListControl::ChangeSelectHdl(const Link& link) { return std::exchange(selectHdl_, link); }
Link TreeListControl::ChangeDoubleClickHdl(const Link& link) { return std::exchange(doubleClickHdl_, link); }
Link TreeListControl::ChangeContextMenuHdl(const Link& link) { return std::exchange(contextMenuHdl_, link); }

// ---- Entries -----------------------------------------------------------------------------

uint32_t TreeListControl::GetEntryPos(const TreeListEntry* entry) const {
    // A linear search, since positions shift with each insertion and removal and are not stored in
    // the entries. Null and entries of another control give NoPos.
    if (!entry) return NoPos;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].get() == entry) return uint32_t(i);
    return NoPos;
}

// Several entries may carry the same data, and the index has no useful order among them, so their
// positions are compared. A single match skips that search.
TreeListEntry* TreeListControl::FindEntry(const void* data) const {
    auto range = byData_.equal_range(data);
    if (range.first == range.second) return nullptr;
    if (std::next(range.first) == range.second) return range.first->second;
    // The first of them in the list.
    TreeListEntry* first = nullptr;
    uint32_t firstPos = NoPos;
    for (auto it = range.first; it != range.second; ++it) {
        const uint32_t pos = GetEntryPos(it->second);
        if (pos < firstPos) first = it->second, firstPos = pos;
    }
    return first;
}

// Rebuilds the index for the entries already present; an empty function switches it off. The key
// of an entry must not change while it is in the list, because Leaving computes it again to find
// the index record to erase.
void TreeListControl::SetKeyOf(KeyOf keyOf) {
    keyOf_ = std::move(keyOf);
    byKey_.clear();
    if (keyOf_)
        for (const auto& e : entries_) byKey_.emplace(keyOf_(e->data_), e.get());
}

// The matches come in no particular order. Without a key function the result is empty.
std::vector<TreeListEntry*> TreeListControl::FindEntriesByKey(const void* key) const {
    std::vector<TreeListEntry*> found;
    auto range = byKey_.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) found.push_back(it->second);
    return found;
}

// Runs after the entry was put into entries_ at pos, with its parent somewhere before it, so pos -
// 1 exists whenever there is a parent.
void TreeListControl::Entered(uint32_t pos) {
    TreeListEntry* e = entries_[pos].get();
    if (TreeListEntry* parent = e->parent_) {
        // Among the descendants of an earlier sibling when the entry after it
        // is a child of none of its ancestors.
        if (pos + 1 < entries_.size()) {
            // Take P with child A and A's children A1 and A2. Inserting X under P right after A
            // gives P, A, X, A1, A2: the entry after X has the parent A, which is not among X's
            // ancestors. From then on A's descendants no longer follow A directly, and the
            // shortcuts based on descendants_ are off until Clear.
            const TreeListEntry* after = entries_[pos + 1]->parent_;
            const TreeListEntry* a = parent;
            while (a && a != after) a = a->parent_;
            if (!a) irregular_ = true;
        }
        // The sibling before it is the ancestor of the entry before it that
        // is a child of the parent; the one after it follows it directly.
        TreeListEntry* before = entries_[pos - 1].get();
        while (before && before != parent && before->parent_ != parent) before = before->parent_;
        if (before && before != parent) e->previousSibling_ = before;
        if (pos + 1 < entries_.size() && entries_[pos + 1]->parent_ == parent) e->nextSibling_ = entries_[pos + 1].get();
        if (e->previousSibling_) e->previousSibling_->nextSibling_ = e;
        if (e->nextSibling_) e->nextSibling_->previousSibling_ = e;
        ++parent->children_;
        // Each ancestor counts the new entry, not just the parent, because NextVisible and
        // InsertEntryObject jump over whole subtrees with this number.
        for (TreeListEntry* a = parent; a; a = a->parent_) ++a->descendants_;
    }
    byData_.emplace(e->data_, e);
    if (keyOf_) byKey_.emplace(keyOf_(e->data_), e);
    // The cached count is adjusted just while it is current. A stale one is left alone, since
    // VisibleCount will count afresh.
    if (visibleCounted_ == TreeListEntry::expansionChanges_ && e->IsVisible()) ++visibleCount_;
}

// Undoes Entered. It has to run while the parent still exists and before the entry's data is
// deleted, because it walks up the parents and calls the key function on the data. The entry must
// have no children left.
void TreeListControl::Leaving(TreeListEntry* e) {
    if (e->previousSibling_) e->previousSibling_->nextSibling_ = e->nextSibling_;
    if (e->nextSibling_) e->nextSibling_->previousSibling_ = e->previousSibling_;
    if (TreeListEntry* parent = e->parent_) {
        if (--parent->children_ == 0) parent->childrenInOrder_ = true;
        for (TreeListEntry* a = parent; a; a = a->parent_) --a->descendants_;
    }
    // Looks for the record of this very entry, since erasing by key would also drop other entries
    // with the same key.
    auto erase = [e](std::unordered_multimap<const void*, TreeListEntry*>& index, const void* key) {
        auto range = index.equal_range(key);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == e) {
                index.erase(it);
                return;
            }
    };
    erase(byData_, e->data_);
    if (keyOf_) erase(byKey_, keyOf_(e->data_));
    if (visibleCounted_ == TreeListEntry::expansionChanges_ && e->IsVisible()) --visibleCount_;
}

void* TreeListControl::GetEntryData(uint32_t pos) const {
    const TreeListEntry* e = GetEntry(pos);
    return e ? e->data_ : nullptr;
}

// Takes ownership of the entry; on failure the entry is destroyed, but not its data. Fails when
// the parent is not in this list, or when an entry without a parent comes to a list that already
// has its root.
bool TreeListControl::InsertEntryObject(std::unique_ptr<TreeListEntry> entry, uint16_t where, bool inOrder) {
    size_t pos = 0;
    if (TreeListEntry* parent = entry->parent_) {
        const uint32_t p = GetEntryPos(parent);
        if (p == NoPos) return false;
        const size_t limit = where == AtEnd ? entries_.size() : size_t(where);
        // The argument where counts all descendants of the parent, not just its children. With the
        // parent at 2 and three descendants, where 1 gives position 4, while AtEnd is limited to
        // the three and gives 6.
        if (!irregular_) {
            // The parent's descendants follow it directly.
            pos = p + 1 + std::min<size_t>(limit, parent->descendants_);
        } else {
            pos = p + 1;
            for (size_t n = 0; n < limit && pos < entries_.size() && entries_[pos]->IsDescendantOf(parent); ++n) ++pos;
        }
        if (!inOrder) parent->childrenInOrder_ = false;
    } else if (!entries_.empty()) {
        return false;
    }
    TreeListEntry* e = entry.get();
    entries_.insert(entries_.begin() + long(pos), std::move(entry));
    Entered(uint32_t(pos));
    // The first entry becomes current and selected without a call to the select handler.
    if (!current_) {
        current_ = e;
        e->selected_ = true;
    }
    // The first picture with a height sets the line height for the whole list; later pictures do
    // not change it.
    if (e->bitmap_ && bitmapSize_.Height() == 0) bitmapSize_ = e->bitmap_->GetSizePixel();
    InvalidateFrom(uint32_t(pos));
    return true;
}

bool TreeListControl::InsertEntry(TreeListEntry* parent, void* data, const String& text, const Bitmap* bitmap,
                                  const Bitmap* selectedBitmap, uint16_t where, bool inOrder) {
    return InsertEntryObject(std::make_unique<TreeListEntry>(parent, data, text, bitmap, selectedBitmap), where,
                             inOrder);
}

// Goes before the first child that compares greater, so a new entry lands behind its equals. This
// expects the children to be sorted already.
bool TreeListControl::InsertEntrySorted(TreeListEntry* parent, void* data, const String& text, const Bitmap* bitmap,
                                        const Bitmap* selectedBitmap, CompareFn compare) {
    uint16_t where = 0;
    if (parent) {
        const uint32_t p = GetEntryPos(parent);
        if (p == NoPos) return false;
        // The offset includes the descendants of earlier children. With the parent at 0 and the
        // greater child at 4, where becomes 3, which InsertEntryObject turns back into position 4.
        // The limit AtEnd - 1 keeps a large offset from being read as AtEnd.
        size_t i = p + 1;
        for (; i < entries_.size() && entries_[i]->IsDescendantOf(parent); ++i)
            if (entries_[i]->parent_ == parent && compare(data, entries_[i]->data_) < 0) break;
        where = uint16_t(std::min<size_t>(i - p - 1, AtEnd - 1));
    }
    return InsertEntry(parent, data, text, bitmap, selectedBitmap, where);
}

// Moves the current entry and its selection but calls no handler and does not scroll. Callers fill
// in the event fields and notify afterwards. Null leaves the list without a current entry.
void TreeListControl::MakeCurrent(TreeListEntry* entry) {
    if (current_ && current_ != entry) {
        current_->selected_ = false;
        PaintEntry(current_);
    }
    current_ = entry;
    if (entry) {
        entry->selected_ = true;
        PaintEntry(entry);
    }
}

// Removes all descendants, not just direct children; a null entry means the whole list. Each round
// either moves the current entry out of the subtree or removes one entry, and then looks
// everything up again.
void TreeListControl::RemoveChildren(TreeListEntry* entry, bool deleteData) {
    if (!entry) {
        Clear(deleteData);
        return;
    }
    for (;;) {
        // Found again each time: the select handler may have changed the list.
        const uint32_t pos = GetEntryPos(entry);
        if (pos == NoPos) return;
        size_t end = pos + 1;
        while (end < entries_.size() && entries_[end]->IsDescendantOf(entry)) ++end;
        if (end == pos + 1) return;
        if (current_ && current_->IsDescendantOf(entry)) {
            MakeCurrent(entry);
            // Tells the handler that the program, not the user, caused the change.
            userEvent_ = false;
            eventPos_ = pos;
            eventEntry_ = entry;
            // False means the handler deleted the control. Otherwise the round starts over, since
            // the handler may have moved the current entry back into the subtree.
            if (!Notify(selectHdl_)) return;
            continue;
        }
        // The last descendant first, so that no entry outlives its parent.
        Leaving(entries_[end - 1].get());
        std::unique_ptr<TreeListEntry> gone = std::move(entries_[end - 1]);
        entries_.erase(entries_.begin() + long(end) - 1);
        if (eventEntry_ == gone.get()) eventEntry_ = nullptr;
        // The data goes after Leaving, which may still need it to compute the key.
        if (deleteData) DeleteData(gone->data_);
        gone.reset();
        InvalidateFrom(uint32_t(end - 1));
    }
}

void TreeListControl::RemoveEntryPos(uint32_t pos, bool deleteData) {
    TreeListEntry* entry = GetEntry(pos);
    if (!entry) return;
    // RemoveChildren may call the select handler, and that may delete the control. The flag is the
    // one thing that can still be read then.
    std::shared_ptr<bool> alive = alive_;
    RemoveChildren(entry, deleteData);
    if (!*alive) return;
    pos = GetEntryPos(entry);
    if (pos == NoPos) return;   // a handler removed it meanwhile
    Leaving(entry);
    std::unique_ptr<TreeListEntry> gone = std::move(entries_[pos]);
    entries_.erase(entries_.begin() + long(pos));
    if (eventEntry_ == gone.get()) eventEntry_ = nullptr;
    if (deleteData) DeleteData(gone->data_);
    // The parent is noted while the entry still exists, and current_ is cleared before the entry
    // is deleted, so that it does not point to freed memory during the repaint request. The
    // handler comes last, as nothing may follow it unchecked.
    TreeListEntry* parent = gone->parent_;
    const bool wasCurrent = gone.get() == current_;
    if (wasCurrent) current_ = nullptr;
    gone.reset();
    InvalidateFrom(pos);
    if (wasCurrent) EntryRemoved(parent);
}

// The parent takes over as current entry. After the root was removed there is none, and the
// handler sees a null entry with NoPos.
void TreeListControl::EntryRemoved(TreeListEntry* parent) {
    if (parent) MakeCurrent(parent);
    userEvent_ = false;
    eventEntry_ = current_;
    eventPos_ = current_ ? GetEntryPos(current_) : NoPos;
    Notify(selectHdl_);
}

void TreeListControl::RemoveEntry(const void* data, bool deleteData) { RemoveEntryPos(GetEntryPos(FindEntry(data)), deleteData); }

void TreeListControl::Clear(bool deleteData) {
    current_ = eventEntry_ = nullptr;
    // The entries are moved out and the indexes emptied first, so code that runs while the data is
    // deleted finds a list that is already empty. No select handler is called.
    std::deque<std::unique_ptr<TreeListEntry>> gone;
    gone.swap(entries_);
    byData_.clear();
    byKey_.clear();
    irregular_ = false;
    visibleCount_ = 0;
    // Marks the count of 0 as current, so that later insertions can simply add to it.
    visibleCounted_ = TreeListEntry::expansionChanges_;
    if (deleteData)
        for (auto& e : gone) DeleteData(e->data_);
    gone.clear();
    topIndex_ = 0;
    UpdateScrollBars();
    listWindow_->Invalidate();
}

void TreeListControl::SetExpanded(TreeListEntry* entry, bool expand) {
    const uint32_t pos = GetEntryPos(entry);
    // The position is tested first, since it is also the guard against a null entry.
    if (pos == NoPos || entry->expanded_ == expand) return;
    entry->SetExpanded(expand);
    InvalidateFrom(pos);
}

// ---- Selection ---------------------------------------------------------------------------

void TreeListControl::SelectEntryPos(uint32_t pos, bool select) {
    TreeListEntry* entry = GetEntry(pos);
    if (!entry) return;
    // Deselects all entries, including the one asked for, so at most one is selected afterwards.
    // The current entry stays where it is and no handler is called.
    for (auto& e : entries_)
        if (e->selected_) {
            e->selected_ = false;
            PaintEntry(e.get());
        }
    entry->selected_ = select;
    PaintEntry(entry);
}

void TreeListControl::SelectEntry(const void* data, bool select) { SelectEntryPos(GetEntryPos(FindEntry(data)), select); }

// Counts n down at each selected entry, so 0 asks for the first one. When there are too few, the
// result is 0xFFFF.
uint32_t TreeListControl::GetSelectPos(uint32_t n) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->selected_ && n-- == 0) return uint32_t(i);
    return 0xFFFF;
}

// ---- Geometry and scrolling --------------------------------------------------------------

long TreeListControl::GetLineHeight() const { return std::max(textHeight_, bitmapSize_.Height()) + 2; }

// Entries are drawn in coordinates shifted by the horizontal thumb, so a line must be that much
// longer to reach the right edge: a 200-pixel view scrolled by 50 needs 250.
Size TreeListControl::GetLineSize() const {
    return Size(listWindow_->GetOutputSizePixel().Width() + horzBar_->GetThumbPos(), GetLineHeight());
}

long TreeListControl::GetTextAHeight() { return GetControlTextSize(*listWindow_, String("A")).Height(); }

void TreeListControl::DrawFocusRect(const Rectangle& rect, bool show) { DrawControlFocusRect(*listWindow_, rect, show); }

bool TreeListControl::HasListFocus() const { return listWindow_->HasFocus(); }

// Expects pos itself to be visible. A collapsed entry at 4 with three descendants leads to 8, an
// expanded one to 5. In an irregular list the descendants may lie elsewhere, so the following
// entries are tested one by one.
size_t TreeListControl::NextVisible(size_t pos) const {
    if (irregular_) return FirstVisibleFrom(pos + 1);
    const TreeListEntry& e = *entries_[pos];
    return pos + 1 + (e.expanded_ ? 0 : e.descendants_);
}

size_t TreeListControl::FirstVisibleFrom(size_t pos) const {
    while (pos < entries_.size() && !entries_[pos]->IsVisible()) ++pos;
    return pos;
}

// Turns a list position into a line number counted from the start of the tree, which is the unit
// of the vertical scroll bar. Called with the size of the list, it gives the number of visible
// entries.
uint32_t TreeListControl::VisibleIndex(uint32_t pos) const {
    uint32_t n = 0;
    for (size_t i = FirstVisibleFrom(0); i < pos && i < entries_.size(); i = NextVisible(i)) ++n;
    return n;
}

// The reverse of VisibleIndex. An index past the end gives the last visible entry, and an empty
// list gives 0, so callers must check for an empty list themselves.
uint32_t TreeListControl::PosOfVisible(uint32_t index) const {
    uint32_t last = 0;
    for (size_t i = FirstVisibleFrom(0); i < entries_.size(); i = NextVisible(i)) {
        last = uint32_t(i);
        if (index-- == 0) return last;
    }
    return last;
}

// Counts again just after an expansion change; insertions and removals keep the number up to date
// otherwise.
uint32_t TreeListControl::VisibleCount() const {
    if (visibleCounted_ != TreeListEntry::expansionChanges_) {
        visibleCount_ = VisibleIndex(uint32_t(entries_.size()));
        visibleCounted_ = TreeListEntry::expansionChanges_;
    }
    return visibleCount_;
}

// The line is counted from the top of the page. Entries above or below the page and hidden ones
// give -1; a partly shown last line still counts.
long TreeListControl::LineOf(const TreeListEntry* entry) const {
    long line = 0;
    for (size_t i = FirstVisibleFrom(topIndex_); i < entries_.size() && line < long(lines_); i = NextVisible(i)) {
        if (entries_[i].get() == entry) return line;
        ++line;
    }
    return -1;
}

Rectangle TreeListControl::GetEntryRect(const TreeListEntry* entry, bool fullOnly) {
    const long line = LineOf(entry);
    // An empty rectangle means not on the page. With fullOnly this includes an entry on the
    // cut-off last line, which makes MakeVisible scroll it fully into view.
    if (line < 0 || (fullOnly && line >= long(fullLines_))) return Rectangle();
    return Rectangle(Point(0, line * GetLineHeight()), GetLineSize());
}

void TreeListControl::Resize() {
    const Size out = GetOutputSizePixel();
    // The thickness of the bars leaves a square free in the corner. An output of 300 by 260 with
    // bars of 16 gives the list 284 by 244.
    const long s = horzBar_->GetSizePixel().Height();
    vertBar_->SetPosSizePixel(Point(out.Width() - s, 0), Size(s, std::max(0L, out.Height() - s)));
    horzBar_->SetPosSizePixel(Point(0, out.Height() - s), Size(std::max(0L, out.Width() - s), s));
    listWindow_->SetPosSizePixel(Point(), Size(std::max(0L, out.Width() - s), std::max(0L, out.Height() - s)));
    horzBar_->ChangePageSize(std::max(1L, out.Width()));
    horzBar_->ChangeLineSize(std::max(1L, out.Width() / 20));
    // The page size is worked out later, by UpdateScrollBars, when the list is painted or its
    // geometry is needed.
    layoutPending_ = true;
    listWindow_->Invalidate();
}

void TreeListControl::UpdateScrollBars() {
    if (!IsUpdateMode()) {
        layoutPending_ = true;
        return;
    }
    const long lh = GetLineHeight();
    const Size view = listWindow_->GetOutputSizePixel();
    // A view of 100 pixels with lines of 18 has 5 full lines and 6 with the partial one. Both are
    // at least 1, so paging still moves in a tiny window.
    fullLines_ = uint32_t(std::max(1L, view.Height() / lh));
    lines_ = std::max<uint32_t>(1, uint32_t(view.Height() / lh + (view.Height() % lh ? 1 : 0)));
    vertBar_->ChangePageSize(long(fullLines_));
    vertBar_->ChangeLineSize(1);
    const uint32_t v = VisibleCount();
    if (fullLines_ >= v) {
        vertBar_->ChangeRange(Range(0, 0));
        vertBar_->ChangeThumbPos(0);
    } else {
        vertBar_->ChangeRange(Range(0, long(v)));
    }
    vertBar_->ChangeVisibleSize(long(fullLines_));
    horzBar_->ChangeRange(view.Width() <= HorzRange ? Range(0, HorzRange - view.Width()) : Range(0, 0));
    // The top line follows the thumb (entries may have come or gone above it).
    vertThumb_ = vertBar_->GetThumbPos();
    topIndex_ = entries_.empty() ? 0 : PosOfVisible(uint32_t(vertThumb_));
    // A new range may have moved the horizontal thumb, so the drawing origin is brought in line
    // with it.
    HorzScrolled(horzBar_.get());
    layoutPending_ = false;
    listWindow_->Invalidate();
}

long TreeListControl::VertScrolled(ScrollBar*) {
    const long thumb = vertBar_->GetThumbPos();
    const long delta = thumb - vertThumb_;
    vertThumb_ = thumb;
    // The thumb counts visible entries while topIndex_ is a position in the full list, so the two
    // differ as soon as something is collapsed above.
    topIndex_ = entries_.empty() ? 0 : PosOfVisible(uint32_t(thumb));
    // A thumb going from 3 to 5 with lines of 18 pixels moves the content up by 36.
    if (delta != 0) listWindow_->Scroll(0, -GetLineHeight() * delta);
    return 0;
}

// The map mode's origin records how far the window is scrolled, so comparing it with the thumb
// shows whether there is anything to do. Shifting the origin lets the painting code ignore
// horizontal scrolling.
long TreeListControl::HorzScrolled(ScrollBar*) {
    MapMode mode = listWindow_->GetMapMode();
    const long old = -mode.GetOrigin().X();
    const long thumb = horzBar_->GetThumbPos();
    if (old == thumb) return 0;
    mode.ChangeOrigin(Point(-thumb, 0));
    listWindow_->ChangeMapMode(mode);
    listWindow_->Invalidate();
    return 0;
}

void TreeListControl::ScrollToTop(uint32_t newTop, bool blit) {
    if (topIndex_ == newTop) return;
    const long oldThumb = vertBar_->GetThumbPos();
    vertBar_->ChangeThumbPos(long(VisibleIndex(newTop)));
    // The bar may limit the position to its range, so the value is read back and the top entry
    // follows what the bar accepted. With blit the existing pixels are moved; after an expansion
    // they no longer fit and the window is repainted.
    const long thumb = vertBar_->GetThumbPos();
    if (thumb == oldThumb) return;
    vertThumb_ = thumb;
    topIndex_ = PosOfVisible(uint32_t(thumb));
    if (blit)
        listWindow_->Scroll(0, GetLineHeight() * (oldThumb - thumb));
    else
        listWindow_->Invalidate();
}

void TreeListControl::MakeVisible(TreeListEntry* entry) {
    bool blit = true;
    TreeListEntry* outermost = nullptr;
    // The walk goes from the inside out, so the last ancestor it had to expand is the outermost.
    // The picture changes from that line downwards.
    for (TreeListEntry* a = entry->parent_; a; a = a->parent_)
        if (!a->expanded_) {
            a->SetExpanded(true);
            outermost = a;
        }
    if (outermost) {
        InvalidateFrom(GetEntryPos(outermost));
        blit = false;
    }
    if (layoutPending_) UpdateScrollBars();
    if (!GetEntryRect(entry, true).IsEmpty()) return;
    const uint32_t pos = GetEntryPos(entry);
    uint32_t newTop = pos;
    if (pos > topIndex_) {
        // The entry ends on the last full line.
        uint32_t counted = 0;
        for (uint32_t i = pos + 1; i-- > 0;) {
            if (!entries_[i]->IsVisible()) continue;
            newTop = i;
            if (++counted == fullLines_) break;
        }
    }
    ScrollToTop(newTop, blit);
}

void TreeListControl::InvalidateFrom(uint32_t pos) {
    layoutPending_ = true;
    if (!IsUpdateMode()) {
        // Painted whole once the updates come back.
        listWindow_->Invalidate();
        return;
    }
    // A change at or above the top entry can shift the whole page, so all of it is repainted.
    // Otherwise the lines above the change stay as they are.
    if (pos == NoPos || pos == 0xFFFF || topIndex_ >= pos) {
        listWindow_->Invalidate();
        return;
    }
    const Size out = listWindow_->GetOutputSizePixel();
    const long origin = -listWindow_->GetMapMode().GetOrigin().X();
    long line = 0;
    for (size_t i = FirstVisibleFrom(topIndex_); i < entries_.size() && line < long(lines_); i = NextVisible(i)) {
        // The entry at pos may itself be hidden; the first visible one at or after it marks where
        // the repaint starts.
        if (i >= pos) {
            listWindow_->Invalidate(Rectangle(Point(origin, line * GetLineHeight()), Point(origin + out.Width(), out.Height())));
            return;
        }
        ++line;
    }
    // Removed from the end of the page: the lines below the last one go.
    if (line < long(lines_))
        listWindow_->Invalidate(Rectangle(Point(origin, line * GetLineHeight()), Point(origin + out.Width(), out.Height())));
}

// ---- Painting ----------------------------------------------------------------------------

void TreeListControl::PaintList(const Rectangle& rect) {
    if (!IsUpdateMode()) return;
    Rectangle area = rect;
    // With a pending layout the top entry and line count may be outdated. They are computed now,
    // and the whole window is painted instead of the requested part.
    if (layoutPending_) {
        UpdateScrollBars();
        area = listWindow_->PixelToLogic(Rectangle(Point(), listWindow_->GetOutputSizePixel()));
    }
    TreeListWindow& w = *listWindow_;
    const Pen oldPen = w.ChangePen(Pen(PEN_NULL));
    const Brush oldBrush = w.ChangeFillInBrush(w.GetBackgroundBrush());
    w.DrawRect(area);
    w.ChangePen(oldPen);
    w.ChangeFillInBrush(oldBrush);

    const long lh = GetLineHeight();
    const Size lineSize = GetLineSize();
    const bool focus = HasListFocus();
    std::vector<TreeListEntry*> drawn;
    Point p(0, 0);
    size_t i = FirstVisibleFrom(topIndex_);
    // Goes through all lines of the page, even those outside the area, because the connecting
    // lines of later entries depend on where their parents were drawn.
    for (uint32_t line = 0; line < lines_; ++line) {
        if (i >= entries_.size()) break;
        TreeListEntry* e = entries_[i].get();
        i = NextVisible(i);
        if (Rectangle(p, lineSize).IsOver(area)) {
            e->Paint(*this, p);
            if (e == current_ && focus) e->ShowFocus(*this, p, true);
        }
        if (e->parent_) {
            const long xe = long(e->level_) * Indent;
            const long xl = xe - Indent / 2;
            const long ym = p.Y() + lh / 2;
            auto it = std::find(drawn.begin(), drawn.end(), e->parent_);
            const long d = it != drawn.end() ? long(drawn.end() - it) - 1 : long(drawn.size()) + 1;
            const long ytop = ym - lh * d - lh / 2;
            w.DrawLine(Point(xl, ytop), Point(xl, ym));
            w.DrawLine(Point(xl, ym), Point(xe, ym));
        }
        drawn.push_back(e);
        p.Y() += lh;
    }

    // Lines that go on below the page, to later children of the ancestors:
    // the later siblings of the last entry's ancestor below each of them.
    const TreeListEntry* last = nullptr;
    for (auto it = drawn.rbegin(); it != drawn.rend() && !last; ++it)
        if ((*it)->parent_) last = *it;
    if (last) {
        const long height = w.GetOutputSizePixel().Height();
        const uint32_t lastPos = irregular_ ? GetEntryPos(last) : NoPos;
        // Climbs from the last drawn entry to the root. At each level with a later sibling, a
        // vertical line runs from below the parent, or from the top edge if the parent is not on
        // the page, down to the bottom of the window.
        for (const TreeListEntry* c = last; c->parent_; c = c->parent_) {
            const TreeListEntry* a = c->parent_;
            const TreeListEntry* later = c->nextSibling_;
            // In an irregular list the next sibling may already lie before the last drawn entry,
            // so a child after that entry is searched for instead.
            if (irregular_) {
                later = nullptr;
                for (size_t k = lastPos + 1; k < entries_.size() && !later; ++k)
                    if (entries_[k]->parent_ == a) later = entries_[k].get();
            }
            if (!later) continue;
            const long x = long(later->level_) * Indent - Indent / 2;
            auto at = std::find(drawn.begin(), drawn.end(), a);
            const long top = at != drawn.end() ? long(at - drawn.begin() + 1) * lh : 0;
            w.DrawLine(Point(x, top), Point(x, height));
        }
    }
    if (!current_ && focus) ShowEmptyFocus(true);
}

void TreeListControl::PaintEntry(TreeListEntry* entry) {
    // With updates off or the layout pending, the line positions are unreliable and a repaint has
    // already been requested, so nothing is drawn here.
    if (!IsUpdateMode() || layoutPending_ || !entry) return;
    const Rectangle r = GetEntryRect(entry, false);
    if (r.IsEmpty()) return;
    const Rectangle visible = listWindow_->PixelToLogic(Rectangle(Point(), listWindow_->GetOutputSizePixel()));
    if (!r.IsOver(visible)) return;
    entry->Paint(*this, r.TopLeft());
    if (HasListFocus()) entry->ShowFocus(*this, r.TopLeft(), entry == current_);
}

void TreeListControl::ShowEmptyFocus(bool show) {
    const long w = listWindow_->GetOutputSizePixel().Width();
    DrawFocusRect(Rectangle(Point(2, 2), Size(w - 4, textHeight_)), show);
}

void TreeListControl::ShowCurrentFocus(bool show) {
    // Stale line positions would put the frame in the wrong place; the coming paint draws it when
    // the list has the focus.
    if (layoutPending_) return;
    if (!current_) {
        if (entries_.empty()) ShowEmptyFocus(show);
        return;
    }
    const Rectangle r = GetEntryRect(current_, false);
    if (!r.IsEmpty()) current_->ShowFocus(*this, r.TopLeft(), show);
}

void TreeListControl::GetFocus() {
    // The control passes the focus to its list window, whose own GetFocus calls this method again;
    // the second time the rest is carried out.
    if (!listWindow_->HasFocus()) {
        listWindow_->GrabFocus();
        return;
    }
    if (!current_ && !entries_.empty()) MakeCurrent(entries_.front().get());
    ShowCurrentFocus(true);
}

void TreeListControl::LoseFocus() { ShowCurrentFocus(false); }

// ---- Input -------------------------------------------------------------------------------

TreeListHit TreeListControl::HitTest(const MouseEvent& event) {
    TreeListHit hit;
    const Point pixel = event.GetPosPixel();
    const Size out = listWindow_->GetOutputSizePixel();
    if (pixel.Y() < 0) hit.zone |= TREEHIT_ABOVE;
    if (pixel.Y() >= out.Height()) hit.zone |= TREEHIT_BELOW;
    if (pixel.X() < 0) hit.zone |= TREEHIT_LEFTOF;
    if (pixel.X() >= out.Width()) hit.zone |= TREEHIT_RIGHTOF;
    // Outside the window the zones can combine, for example above and left of it, and no entry is
    // returned.
    if (hit.zone) return hit;
    if (layoutPending_) UpdateScrollBars();
    // Entry coordinates do not include horizontal scrolling, so the thumb position is added to the
    // pixel.
    const long x = pixel.X() + horzBar_->GetThumbPos();
    const long line = pixel.Y() / GetLineHeight();
    long k = 0;
    for (size_t i = FirstVisibleFrom(topIndex_); i < entries_.size() && k < long(lines_); i = NextVisible(i)) {
        if (k++ == line) {
            hit.entry = entries_[i].get();
            break;
        }
    }
    if (!hit.entry) {
        hit.zone = TREEHIT_BELOWLAST;
        return hit;
    }
    TreeListEntry& e = *hit.entry;
    hit.zone = TREEHIT_ONLINE;
    // The edge moves right over indent, picture and text. For an entry at x 20 with a 16-pixel
    // picture and a 50-pixel text, 20 to 37 hits the picture, 38 to 91 the text, and 92 onwards
    // lies to the right.
    long edge = e.GetX(*this);
    if (x < edge) return hit.zone |= TREEHIT_INDENT, hit;
    if (e.bitmap_) {
        edge += e.bitmap_->GetWidth() + 2;
        if (x < edge) return hit.zone |= TREEHIT_BITMAP, hit;
    }
    edge += GetControlTextSize(*listWindow_, e.text_).Width() + 4;
    hit.zone |= x < edge ? TREEHIT_TEXT : TREEHIT_RIGHT;
    return hit;
}

void TreeListControl::ToggleCurrent() {
    if (!current_) return;
    current_->SetExpanded(!current_->expanded_);
    InvalidateFrom(GetEntryPos(current_));
}

void TreeListControl::MouseButtonDown(const MouseEvent& event) {
    std::shared_ptr<bool> alive = alive_;
    // Movements outside the window still arrive until the button is released. The right button
    // releases the mouse at once, before its handler runs.
    listWindow_->CaptureMouse();
    if (event.IsRight()) {
        const TreeListHit hit = HitTest(event);
        eventEntry_ = hit.entry;
        eventPos_ = GetEntryPos(hit.entry);
        contextMenuPos_ = listWindow_->OutputToScreenPixel(event.GetPosPixel());
        listWindow_->ReleaseMouse();
        userEvent_ = true;
        Notify(contextMenuHdl_);
        return;
    }
    if (!event.IsLeft()) return;
    listWindow_->GrabFocus();
    // Taking the focus can run other code, which may have deleted the control.
    if (!*alive) return;
    if (event.GetClicks() == 2) {
        // A double click acts on the current entry, not on a new hit test. The handler runs first
        // and the entry is expanded or collapsed afterwards, provided that the control still
        // exists.
        if (!current_) return;
        userEvent_ = true;
        eventEntry_ = current_;
        eventPos_ = GetEntryPos(current_);
        if (!Notify(doubleClickHdl_)) return;
        ToggleCurrent();
        return;
    }
    const TreeListHit hit = HitTest(event);
    eventEntry_ = hit.entry;
    eventPos_ = GetEntryPos(hit.entry);
    // Clicks on the indent or to the right of the text do not move the current entry, and clicking
    // the current entry again calls no handler. The event fields are set in each case.
    if (!(hit.zone & (TREEHIT_BITMAP | TREEHIT_TEXT)) || !hit.entry || hit.entry == current_) return;
    MakeCurrent(hit.entry);
    userEvent_ = true;
    Notify(selectHdl_);
}

void TreeListControl::MouseButtonUp(const MouseEvent&) { listWindow_->ReleaseMouse(); }

// Moves over n visible entries, downwards for positive n. With fewer left it stops at the last
// visible entry or at the root, which is how End and Home work with a large n. The handler is
// called just when the current entry changes.
void TreeListControl::MoveBy(long n) {
    if (!current_) return;
    const uint32_t pos = GetEntryPos(current_);
    uint32_t target = pos;
    if (n > 0) {
        long counted = 0;
        for (size_t i = pos + 1; i < entries_.size() && counted < n; ++i)
            if (entries_[i]->IsVisible()) {
                target = uint32_t(i);
                ++counted;
            }
    } else {
        long counted = 0;
        target = pos;
        for (size_t i = pos; i-- > 0 && counted < -n;)
            if (entries_[i]->IsVisible()) {
                target = uint32_t(i);
                ++counted;
            }
        if (counted < -n) target = 0;
    }
    TreeListEntry* e = entries_[target].get();
    if (e == current_) return;
    MakeCurrent(e);
    MakeVisible(e);
    eventEntry_ = e;
    eventPos_ = GetEntryPos(e);
    Notify(selectHdl_);
}

// Finds the text anywhere in an entry, ignoring case, and wraps round at the end of the list.
// Hidden entries are skipped.
void TreeListControl::SearchText(uint32_t start) {
    const String pattern = searchText_.Lower();
    // An empty pattern is in every text (F3 without a search text goes to the next entry).
    if (entries_.empty()) return;
    const uint32_t currentPos = GetCurrentPos();
    size_t i = start;
    for (bool first = true;; first = false) {
        if (i >= entries_.size()) {
            if (currentPos == 0) return;
            i = 0;
        }
        // The start may be the current entry itself, so it is not taken as the end of the search
        // in the first round. With five entries and the current one at 3, F3 tests 4, 0, 1 and 2
        // and then stops.
        if (!first && i == currentPos) return;
        const TreeListEntry& e = *entries_[i];
        if (e.IsVisible() && (pattern.IsEmpty() || e.text_.Lower().Search(pattern) != String::NotFound)) break;
        ++i;
    }
    TreeListEntry* e = entries_[i].get();
    if (e == current_) return;
    MakeCurrent(e);
    MakeVisible(e);
    eventEntry_ = e;
    eventPos_ = uint32_t(i);
    Notify(selectHdl_);
}

void TreeListControl::KeyInput(const KeyEvent& event) {
    userEvent_ = true;
    const KeyCode& key = event.GetKeyCode();
    // Key combinations that stand for a function of their own are ignored here.
    if (key.GetFunction() != KeyFuncType::DontKnow) return;
    switch (key.GetCode()) {
    case KEY_INSERT:
    case KEY_DELETE:
    case KEY_CUT:
    case KEY_COPY:
    case KEY_PASTE: return;
    case KEY_RETURN:
        if (!current_) return;
        eventEntry_ = current_;
        eventPos_ = GetEntryPos(current_);
        if (!Notify(doubleClickHdl_)) return;
        ToggleCurrent();
        return;
    case KEY_LEFT:
    case KEY_RIGHT: {
        const long step = horzBar_->GetLineSize();
        horzBar_->ChangeThumbPos(horzBar_->GetThumbPos() + (key.GetCode() == KEY_RIGHT ? step : -step));
        // The window follows the thumb through this direct call; it does nothing when the bar was
        // already at its limit.
        HorzScrolled(horzBar_.get());
        return;
    }
    // Opens the context menu from the keyboard, halfway across the control at the current entry's
    // line. The top edge is used when that line is not on the page.
    case KEY_SPACE: {
        const Size out = GetOutputSizePixel();
        Point point(out.Width() / 2, out.Height() / 2);
        eventEntry_ = current_;
        eventPos_ = current_ ? GetEntryPos(current_) : NoPos;
        if (current_) {
            const long line = LineOf(current_);
            point = Point(out.Width() / 2, line < 0 ? 0 : line * GetLineHeight());
        }
        contextMenuPos_ = OutputToScreenPixel(point);
        Notify(contextMenuHdl_);
        return;
    }
    case KEY_ESCAPE:
        searchText_ = String();
        SetMainStatusText(searchText_);
        return;
    case KEY_BACKSPACE:
        if (!searchText_.IsEmpty()) {
            // Drops the last character: with "abc" the erasing starts at 2 and leaves "ab". The
            // shorter text is shown but not searched for again.
            searchText_.Erase(uint16_t(searchText_.Len() - 1));
            SetMainStatusText(searchText_);
        }
        return;
    case KEY_F3: SearchText(GetCurrentPos() + 1); return;
    case KEY_DOWN: MoveBy(1); return;
    case KEY_UP: MoveBy(-1); return;
    case KEY_PAGEDOWN: MoveBy(long(fullLines_)); return;
    case KEY_PAGEUP: MoveBy(-long(fullLines_)); return;
    case KEY_END: MoveBy(32767); return;
    case KEY_HOME: MoveBy(-32767); return;
    default: break;
    }
    // Unsigned, so that codes above 127 fail the range test instead of turning negative.
    const unsigned char c = static_cast<unsigned char>(event.GetCharCode());
    if (c >= 32 && c <= 127 && !key.IsMod1() && !key.IsMod2() && !entries_.empty()) {
        searchText_ += char(c);
        SetMainStatusText(searchText_);
        // Starts at the current entry rather than after it, so the selection stays put while
        // further typed letters still match.
        SearchText(GetCurrentPos());
        return;
    }
    Control::KeyInput(event);
}
