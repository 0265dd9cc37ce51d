/*
 * Implements list and combo boxes on top of QListWidget and QComboBox. Entries, their data and the
 * selection live in the Qt widget, which the methods look up anew through the window; the classes
 * themselves add just the handlers and the sorted flag. Constructors attach the widget first and
 * then call Setup, which connects Qt's signals to the virtual Select, DoubleClick and Modify, and
 * these call the handlers. Program changes to a list are kept from its select handler by a shared
 * counter, while combo boxes rely on Qt signals that report user actions.
 */
#include "platform/gui/listbox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QItemSelectionModel>
#include <QListWidget>

#include <algorithm>

#include "platform/gui/window_impl.h"
#include "platform/tools/resmgr.h"

namespace {

int g_programChange = 0;   // selection changes made by the program report nothing

// Silences selection reports for as long as it lives. Qt delivers these signals during the change
// itself, so a guard on the stack of the changing method is enough. Counting lets guards nest:
// when an inner one goes, the count falls from 2 to 1 and reports stay off. The counter is shared
// by all list boxes, not kept per box.
class ProgramChange {
public:
    ProgramChange() { ++g_programChange; }
    ~ProgramChange() { --g_programChange; }
};

// Gives null when there is no widget or it is of another class, which is why callers test the
// result.
QListWidget* List(const Window* w) { return qobject_cast<QListWidget*>(GetFrameWidget(w)); }
QComboBox* Combo(const Window* w) { return qobject_cast<QComboBox*>(GetFrameWidget(w)); }

// Hiding it explicitly keeps Qt from showing the list along with its parent.
QListWidget* MakeList(QWidget* parent) {
    auto* l = new QListWidget(parent);
    l->hide();
    return l;
}

QComboBox* MakeCombo(QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->hide();
    return c;
}

// Where a sorted list puts a text: before the first entry that is not less than it.
template <class TextAt>
int SortedPos(int count, const String& text, TextAt textAt) {
    // Binary search: entries before lo are less than the text, those from hi on are not. It needs
    // entries already in this order. With "apple", "Pear", "plum" and the text "pear", mid 1 is
    // not less, so hi becomes 1; mid 0 is less, so lo becomes 1, and the new entry goes before
    // "Pear".
    int lo = 0, hi = count;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (textAt(mid).CompareIgnoreCase(text) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// An entry without data holds an invalid variant, which reads as 0 and so gives a null pointer.
void* DataOf(const QVariant& v) { return reinterpret_cast<void*>(v.value<quintptr>()); }
QVariant DataVariant(void* p) { return QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(p)); }

}  // namespace

// ---- ListBox ---------------------------------------------------------------------

ListBox::ListBox(Window* parent, WinBits style) : ListBox(WindowType::ListBox, parent, style) {}
ListBox::ListBox(Window* parent, const ResId& resId) : ListBox(WindowType::ListBox, parent, resId) {}

ListBox::ListBox(WindowType type, Window* parent, WinBits style) : Control(type, parent, style) {
    QListWidget* l = MakeList(WindowAccess::ChildParentWidget(parent));
    WindowAccess::Attach(this, l, l, false);
    sorted_ = style & WB_SORT;
    // Setup finds the list through the window, so the widget must be attached by now.
    Setup(type == WindowType::MultiListBox);
}

ListBox::ListBox(WindowType type, Window* parent, const ResId& resId) : Control(type, parent, resId) {
    QListWidget* l = WindowAccess::Ensure<QListWidget>(this, MakeList);
    // The wish to sort can come from the property or from Qt's own flag; both have to be read
    // before the next line clears the latter.
    sorted_ = l->property("sorted").toBool() || l->isSortingEnabled();
    // With Qt's sorting left on, an inserted item could move away from the position that
    // InsertEntry returns.
    l->setSortingEnabled(false);   // the layer sorts, as the program expects it
    Setup(type == WindowType::MultiListBox);
}

void ListBox::Setup(bool multi) {
    QListWidget* l = List(this);
    if (!l) return;
    l->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // The connections capture this shared slot instead of the control itself. They look into it at
    // each call, and a null there stops them before a control that is gone would be touched.
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, [alive] {
        if (!*alive || g_programChange) return;
        CallbackScope scope;
        static_cast<ListBox*>(*alive)->Select();
    });
    // No counter is checked here: a double click comes from the user, not from a change made by
    // the program.
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [alive](QListWidgetItem*) {
        if (!*alive) return;
        CallbackScope scope;
        static_cast<ListBox*>(*alive)->DoubleClick();
    });
}

uint16_t ListBox::InsertEntry(const String& text, uint16_t pos) {
    QListWidget* l = List(this);
    // Positions have 16 bits and 0xFFFF means "none", so the last usable position is 65534 and a
    // box with 65535 entries takes no more.
    if (!l || l->count() >= LISTBOX_APPEND) return LISTBOX_ENTRY_NOTFOUND;
    ProgramChange guard;
    // A sorted list ignores pos. Otherwise a pos past the end appends: 9 in a list of 4 entries
    // becomes 4.
    int at;
    if (sorted_)
        at = SortedPos(l->count(), text, [l](int i) { return FromQString(l->item(i)->text()); });
    else
        at = pos == LISTBOX_APPEND || pos > l->count() ? l->count() : pos;
    l->insertItem(at, ToQString(text));
    return static_cast<uint16_t>(at);
}

// Removes the first match. For an unknown text the position is 0xFFFF, which the range check of
// the other overload turns away.
void ListBox::RemoveEntry(const String& text) { RemoveEntry(GetEntryPos(text)); }

void ListBox::RemoveEntry(uint16_t pos) {
    QListWidget* l = List(this);
    if (!l || pos >= l->count()) return;
    ProgramChange guard;
    // Qt moves the selection to a neighbour of a removed entry; the program expects the
    // other entries to keep theirs.
    QList<QListWidgetItem*> keep = l->selectedItems();
    // The removed item has to leave the list of kept ones before it is deleted, or the loop below
    // would use a dangling pointer.
    keep.removeAll(l->item(pos));
    // takeItem hands the item's ownership to the caller, hence the delete.
    delete l->takeItem(pos);
    l->clearSelection();
    for (QListWidgetItem* item : keep) item->setSelected(true);
}

void ListBox::Clear() {
    if (QListWidget* l = List(this)) {
        ProgramChange guard;
        l->clear();
    }
}

uint16_t ListBox::GetEntryCount() const {
    QListWidget* l = List(this);
    return l ? static_cast<uint16_t>(l->count()) : 0;
}

String ListBox::GetEntry(uint16_t pos) const {
    QListWidget* l = List(this);
    return l && pos < l->count() ? FromQString(l->item(pos)->text()) : String();
}

// Compares exactly, including case, although sorting ignores case: "pear" does not find "Pear".
uint16_t ListBox::GetEntryPos(const String& text) const {
    QListWidget* l = List(this);
    if (!l) return LISTBOX_ENTRY_NOTFOUND;
    const QString q = ToQString(text);
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text() == q) return static_cast<uint16_t>(i);
    return LISTBOX_ENTRY_NOTFOUND;
}

// The bare pointer is stored with the item and moves with it when positions shift. The list does
// not free it on removal or in Clear.
void ListBox::SetEntryData(uint16_t pos, void* data) {
    QListWidget* l = List(this);
    if (l && pos < l->count()) l->item(pos)->setData(Qt::UserRole, DataVariant(data));
}

void* ListBox::GetEntryData(uint16_t pos) const {
    QListWidget* l = List(this);
    return l && pos < l->count() ? DataOf(l->item(pos)->data(Qt::UserRole)) : nullptr;
}

void ListBox::SelectEntry(const String& text, bool select) {
    const uint16_t pos = GetEntryPos(text);
    if (pos != LISTBOX_ENTRY_NOTFOUND) SelectEntryPos(pos, select);
}

void ListBox::SelectEntryPos(uint16_t pos, bool select) {
    QListWidget* l = List(this);
    if (!l || pos >= l->count()) return;
    ProgramChange guard;
    // In single selection the current row moves too, so the arrow keys go on from the chosen
    // entry. Otherwise just this entry's state changes and the rest of the selection stays.
    if (select && l->selectionMode() == QAbstractItemView::SingleSelection) {
        l->setCurrentRow(pos);
        l->item(pos)->setSelected(true);
    } else {
        l->item(pos)->setSelected(select);
    }
}

// Gathers neighbouring positions into ranges and selects them with one call: {2, 3, 4, 8} becomes
// the ranges 2 to 4 and 8 to 8. What was selected before stays selected.
void ListBox::SelectEntryPositions(const std::vector<uint16_t>& positions) {
    QListWidget* l = List(this);
    if (!l || !l->selectionModel()) return;
    ProgramChange guard;
    QItemSelection selection;
    size_t i = 0;
    while (i < positions.size()) {
        size_t j = i;
        while (j + 1 < positions.size() && positions[j + 1] == positions[j] + 1) ++j;
        // The last position of a run is its highest, so checking it covers the whole run.
        if (positions[j] < l->count())
            selection.select(l->model()->index(positions[i], 0), l->model()->index(positions[j], 0));
        i = j + 1;
    }
    l->selectionModel()->select(selection, QItemSelectionModel::Select);
}

void ListBox::SetNoSelection() {
    if (QListWidget* l = List(this)) {
        ProgramChange guard;
        l->clearSelection();
    }
}

uint16_t ListBox::GetSelectEntryCount() const {
    QListWidget* l = List(this);
    return l ? static_cast<uint16_t>(l->selectedItems().size()) : 0;
}

// Counts selected entries from top to bottom, not in the order they were clicked; n grows at
// selected entries alone. With 1, 4 and 6 selected, index 1 passes over 1 and returns 4.
uint16_t ListBox::GetSelectEntryPos(uint16_t index) const {
    QListWidget* l = List(this);
    if (!l) return LISTBOX_ENTRY_NOTFOUND;
    uint16_t n = 0;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected() && n++ == index) return static_cast<uint16_t>(i);
    return LISTBOX_ENTRY_NOTFOUND;
}

String ListBox::GetSelectEntry(uint16_t index) const {
    const uint16_t pos = GetSelectEntryPos(index);
    return pos == LISTBOX_ENTRY_NOTFOUND ? String() : GetEntry(pos);
}

bool ListBox::IsEntryPosSelected(uint16_t pos) const {
    QListWidget* l = List(this);
    return l && pos < l->count() && l->item(pos)->isSelected();
}

// With duplicate texts this looks at the first such entry and not at later ones.
bool ListBox::IsEntrySelected(const String& text) const {
    const uint16_t pos = GetEntryPos(text);
    return pos != LISTBOX_ENTRY_NOTFOUND && IsEntryPosSelected(pos);
}

void ListBox::SetTopEntry(uint16_t pos) {
    QListWidget* l = List(this);
    if (l && pos < l->count()) l->scrollToItem(l->item(pos), QAbstractItemView::PositionAtTop);
}

bool ListBox::IsSorted() const { return sorted_; }

Link ListBox::ChangeSelectHdl(const Link& handler) {
    Link old = select_;
    select_ = handler;
    return old;
}

Link ListBox::ChangeDoubleClickHdl(const Link& handler) {
    Link old = doubleClick_;
    doubleClick_ = handler;
    return old;
}

// Calls a copy of the handler, because the handler may replace select_ through ChangeSelectHdl
// while it runs. Nothing touches the control after the call.
void ListBox::Select() {
    Link handler = select_;
    handler.Call(this);
}

void ListBox::DoubleClick() {
    Link handler = doubleClick_;
    handler.Call(this);
}

void ListBox::SetText(const String& text) { Window::SetText(text); }
String ListBox::GetText() const { return Window::GetText(); }

MultiListBox::MultiListBox(Window* parent, WinBits style) : ListBox(WindowType::MultiListBox, parent, style) {}
MultiListBox::MultiListBox(Window* parent, const ResId& resId) : ListBox(WindowType::MultiListBox, parent, resId) {}

// ---- ComboBox --------------------------------------------------------------------

ComboBox::ComboBox(Window* parent, WinBits style) : Control(WindowType::ComboBox, parent, style) {
    QComboBox* c = MakeCombo(WindowAccess::ChildParentWidget(parent));
    // Has to be settled before Setup, which ties its filters and the typing signal to the line
    // edit that an editable box has.
    c->setEditable(!(style & WB_DROPDOWN));
    WindowAccess::Attach(this, c, c, false);
    sorted_ = style & WB_SORT;
    Setup();
}

ComboBox::ComboBox(Window* parent, const ResId& resId) : Control(WindowType::ComboBox, parent, resId) {
    QComboBox* c = WindowAccess::Ensure<QComboBox>(this, [](QWidget* p) {
        QComboBox* made = MakeCombo(p);
        made->setEditable(true);
        return made;
    });
    sorted_ = c->property("sorted").toBool();
    Setup();
}

namespace {

// Marks the end of an edit in an editable combo box (Return, or the focus
// leaving): Qt then makes an entry with the typed text current and reports it
// as activated, which is no choice of the user's.
class EditEndWatch : public QObject {
public:
    explicit EditEndWatch(QObject* parent) : QObject(parent) {}
    // True from the event that ends an edit until the event loop comes round again.
    bool ending = false;

protected:
    // A filter sees the event before the edit does, so the flag is up by the time Qt reports the
    // entry as activated. The event itself is passed on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::FocusOut) {
            ending = true;
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) ending = true;
        }
        // The zero timer fires after the current event has been dealt with. Were the flag left up,
        // the user's next real choice would be swallowed.
        if (ending) QTimer::singleShot(0, this, [this] { ending = false; });
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void ComboBox::Setup() {
    QComboBox* c = Combo(this);
    if (!c) return;
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setDuplicatesEnabled(true);
    // The text stays as typed: no completion from the entries.
    if (c->isEditable()) c->setCompleter(nullptr);
    // Stays null for a box without an edit field, where each activation counts as a choice.
    EditEndWatch* watch = nullptr;
    if (QLineEdit* e = c->lineEdit()) {
        // The line edit owns the watch and the activated connection keeps a bare pointer to it, so
        // the box must stay editable once it is set up.
        watch = new EditEndWatch(e);
        e->installEventFilter(watch);
        // The box is the edit's focus proxy: the focus leaving reaches the box,
        // which hands it to the edit directly, past the edit's filters.
        c->installEventFilter(watch);
    }
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    // Qt sends this for the user's choices, even of the entry already current, and not for
    // setCurrentIndex; so the program change counter is not needed here.
    QObject::connect(c, &QComboBox::activated, c, [alive, watch](int) {
        if (!*alive || (watch && watch->ending)) return;
        CallbackScope scope;
        static_cast<ComboBox*>(*alive)->Select();
    });
    if (QLineEdit* e = c->lineEdit())
        QObject::connect(e, &QLineEdit::textEdited, e, [alive] {
            if (!*alive) return;
            CallbackScope scope;
            static_cast<ComboBox*>(*alive)->Modify();
        });
}

// Same limit and placing rules as ListBox::InsertEntry.
uint16_t ComboBox::InsertEntry(const String& text, uint16_t pos) {
    QComboBox* c = Combo(this);
    if (!c || c->count() >= LISTBOX_APPEND) return LISTBOX_ENTRY_NOTFOUND;
    ProgramChange guard;
    int at;
    if (sorted_)
        at = SortedPos(c->count(), text, [c](int i) { return FromQString(c->itemText(i)); });
    else
        at = pos == LISTBOX_APPEND || pos > c->count() ? c->count() : pos;
    // Qt makes the first entry put into an empty box current, which would overwrite the typed
    // text; so the text is saved before and put back after.
    const QString edit = c->isEditable() ? c->currentText() : QString();
    c->insertItem(at, ToQString(text));
    if (c->isEditable()) c->setEditText(edit);   // inserting never changes the edit text
    return static_cast<uint16_t>(at);
}

void ComboBox::RemoveEntry(const String& text) { RemoveEntry(GetEntryPos(text)); }

void ComboBox::RemoveEntry(uint16_t pos) {
    QComboBox* c = Combo(this);
    if (!c || pos >= c->count()) return;
    ProgramChange guard;
    // Removing the current entry makes Qt move to a neighbour and show its text; the saved text
    // undoes that in the edit.
    const QString edit = c->isEditable() ? c->currentText() : QString();
    c->removeItem(pos);
    if (c->isEditable()) c->setEditText(edit);
}

void ComboBox::Clear() {
    QComboBox* c = Combo(this);
    if (!c) return;
    ProgramChange guard;
    // Qt's clear empties the edit along with the entries, but here the typed text outlives them.
    const QString edit = c->isEditable() ? c->currentText() : QString();
    c->clear();
    if (c->isEditable()) c->setEditText(edit);
}

uint16_t ComboBox::GetEntryCount() const {
    QComboBox* c = Combo(this);
    return c ? static_cast<uint16_t>(c->count()) : 0;
}

String ComboBox::GetEntry(uint16_t pos) const {
    QComboBox* c = Combo(this);
    return c && pos < c->count() ? FromQString(c->itemText(pos)) : String();
}

uint16_t ComboBox::GetEntryPos(const String& text) const {
    QComboBox* c = Combo(this);
    if (!c) return LISTBOX_ENTRY_NOTFOUND;
    const QString q = ToQString(text);
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i) == q) return static_cast<uint16_t>(i);
    return LISTBOX_ENTRY_NOTFOUND;
}

void ComboBox::SetEntryData(uint16_t pos, void* data) {
    QComboBox* c = Combo(this);
    if (c && pos < c->count()) c->setItemData(pos, DataVariant(data));
}

void* ComboBox::GetEntryData(uint16_t pos) const {
    QComboBox* c = Combo(this);
    return c && pos < c->count() ? DataOf(c->itemData(pos)) : nullptr;
}

// Deselecting has an effect just when pos is the current entry; then index -1 leaves the box
// without a choice. In an editable box both index changes alter the edit text too.
void ComboBox::SelectEntryPos(uint16_t pos, bool select) {
    QComboBox* c = Combo(this);
    if (!c || pos >= c->count()) return;
    ProgramChange guard;
    if (select)
        c->setCurrentIndex(pos);
    else if (c->currentIndex() == pos)
        c->setCurrentIndex(-1);
}

// Typing does not move Qt's current index. If "red" at 0 is chosen and then shortened to "re", the
// index is still 0, but the comparison of texts makes the answer "none".
uint16_t ComboBox::GetSelectEntryPos() const {
    QComboBox* c = Combo(this);
    if (!c || c->currentIndex() < 0) return LISTBOX_ENTRY_NOTFOUND;
    // In an edit combo the entry counts as chosen only while the edit shows it.
    if (c->isEditable() && c->currentText() != c->itemText(c->currentIndex())) return LISTBOX_ENTRY_NOTFOUND;
    return static_cast<uint16_t>(c->currentIndex());
}

String ComboBox::GetSelectEntry() const {
    const uint16_t pos = GetSelectEntryPos();
    return pos == LISTBOX_ENTRY_NOTFOUND ? String() : GetEntry(pos);
}

bool ComboBox::IsSorted() const { return sorted_; }

// In an editable box any text is taken. A drop-down box can show entries alone, so an unknown text
// gives -1 from findText and clears the choice.
void ComboBox::SetText(const String& text) {
    QComboBox* c = Combo(this);
    if (!c) return;
    ProgramChange guard;
    if (c->isEditable())
        c->setEditText(ToQString(text));
    else
        c->setCurrentIndex(c->findText(ToQString(text), Qt::MatchExactly));
}

String ComboBox::GetText() const {
    QComboBox* c = Combo(this);
    return c ? FromQString(c->currentText()) : String();
}

// 0 lifts the limit back to 32767, the default of QLineEdit. A shorter limit also cuts text
// already in the edit; a box without an edit ignores the call.
void ComboBox::SetMaxTextLen(uint16_t maxLen) {
    QComboBox* c = Combo(this);
    if (c && c->lineEdit()) c->lineEdit()->setMaxLength(maxLen ? maxLen : 32767);
}

Link ComboBox::ChangeSelectHdl(const Link& handler) {
    Link old = select_;
    select_ = handler;
    return old;
}

Link ComboBox::ChangeModifyHdl(const Link& handler) {
    Link old = modify_;
    modify_ = handler;
    return old;
}

Link ComboBox::ChangeDoubleClickHdl(const Link& handler) {
    Link old = doubleClick_;
    doubleClick_ = handler;
    return old;
}

// Calls a copy, as ListBox::Select does, so that the handler may exchange itself during the call.
void ComboBox::Select() {
    Link handler = select_;
    handler.Call(this);
}

void ComboBox::Modify() {
    Link handler = modify_;
    handler.Call(this);
}

void ComboBox::DoubleClick() {
    Link handler = doubleClick_;
    handler.Call(this);
}
