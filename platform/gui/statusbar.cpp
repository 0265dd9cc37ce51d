/*
 * Draws a status bar and turns left clicks on it into Click and DoubleClick calls. Place derives
 * the field rectangles afresh from the stored items and the widget's current size, so painting,
 * hit testing and the rectangle queries agree and nothing has to be laid out again after a change.
 * The methods that change items or texts edit StatusBarData and then ask for a repaint. The widget
 * reaches its StatusBar through a shared pointer cell that is null once the bar is gone, so it
 * checks the cell before each use.
 */
#include "platform/gui/statusbar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <vector>

#include "platform/gui/window_impl.h"

namespace {

// Two pixels leave row 0 for the line along the top and row 1 for the frame that DrawField puts
// around a field.
constexpr int kBorder = 2;     // between the fields and the bar's edges
constexpr int kTextPad = 3;    // between the message field's frame and its text

struct StatusItem {
    uint16_t id = 0;
    long width = 0;
    long offset = 0;
    StatusItemAlign align = SIB_CENTER;
    QString text;
};

}  // namespace

struct StatusBarData {
    std::vector<StatusItem> items;
    QString message;
    bool itemsVisible = true;
    // Holds an item id just while Click or DoubleClick runs; Press sets it before the call and
    // resets it to 0 afterwards.
    uint16_t curId = 0;
};

namespace {

// The fields of a bar of the given size: the message field and each item's text field.
struct Fields {
    QRect message;
    std::vector<QRect> items;
};

// Works from the right edge inwards. In a bar 200 wide with items of width 50 and 40, each with
// offset 5, right is 198 and total 100, so x starts at 98. The items then cover 103 to 152 and 158
// to 197, and the message field starts at 2 with width 96.
Fields Place(const StatusBarData& d, const QSize& size) {
    Fields f;
    const int top = kBorder;
    // A bar lower than its two borders would give a negative height, so it is cut to 0.
    const int height = std::max(0, size.height() - 2 * kBorder);
    int right = size.width() - kBorder;
    // While the items are hidden f.items stays empty, so an item position must not be used as an
    // index into it then.
    if (d.itemsVisible && !d.items.empty()) {
        long total = 0;
        for (const StatusItem& item : d.items) total += item.offset + item.width;
        // Becomes negative when the items need more than the bar's width; the first ones then
        // start left of the bar and the message field shrinks to width 0.
        long x = right - total;
        for (const StatusItem& item : d.items) {
            x += item.offset;
            f.items.push_back(QRect(int(x), top, int(item.width), height));
            x += item.width;
        }
        right = f.items.front().left() - int(d.items.front().offset);
    }
    f.message = QRect(kBorder, top, std::max(0, right - kBorder), height);
    return f;
}

class StatusBarWidget : public QWidget {
public:
    StatusBarWidget(QWidget* parent, std::shared_ptr<Window*> alive) : QWidget(parent), alive_(std::move(alive)) {}

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override { Press(e, false); }
    // Qt sends a normal press before the double click event, so a double click runs Click first
    // and DoubleClick after it.
    void mouseDoubleClickEvent(QMouseEvent* e) override { Press(e, true); }

private:
    void Press(QMouseEvent* e, bool twice);
    std::shared_ptr<Window*> alive_;
};

// A sunken frame just outside the field, so that the whole width shows text.
void DrawField(QPainter& p, QWidget* w, const QRect& field) {
    qDrawShadePanel(&p, field.adjusted(-1, -1, 1, 1), w->palette(), true, 1);
}

}  // namespace

struct StatusBarAccess {
    static StatusBarData& S(const StatusBar* b) { return *b->s_; }
    static void Repaint(StatusBar* b) {
        if (QWidget* w = GetFrameWidget(b)) w->update();
    }
};

// The background and top line need only the widget, so they are painted even when the StatusBar is
// gone; the fields need its data.
void StatusBarWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().mid().color());
    p.drawLine(0, 0, width() - 1, 0);
    if (!*alive_) return;
    const StatusBarData& d = StatusBarAccess::S(static_cast<StatusBar*>(*alive_));
    const Fields f = Place(d, size());
    p.setPen(palette().windowText().color());
    const QRect m = f.message.adjusted(kTextPad, 0, -kTextPad, 0);
    // A message too long for the field ends in an ellipsis instead of running into the items.
    p.drawText(m, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(d.message, Qt::ElideRight, m.width()));
    for (size_t i = 0; i < f.items.size(); ++i) {
        DrawField(p, this, f.items[i]);
        const StatusItem& item = d.items[i];
        // Any alignment value other than left or right is drawn centred.
        const Qt::Alignment a = item.align == SIB_LEFT    ? Qt::AlignLeft
                                : item.align == SIB_RIGHT ? Qt::AlignRight
                                                          : Qt::AlignHCenter;
        p.setPen(palette().windowText().color());
        p.drawText(f.items[i], a | Qt::AlignVCenter, item.text);
    }
}

// Finds the item under the pointer, publishes its id in curId for the handler and then calls it.
void StatusBarWidget::Press(QMouseEvent* e, bool twice) {
    if (!*alive_ || e->button() != Qt::LeftButton) return;
    auto* bar = static_cast<StatusBar*>(*alive_);
    StatusBarData& d = StatusBarAccess::S(bar);
    const Fields f = Place(d, size());
    // Stays 0 when no item field is hit, which covers the message field and the gaps between
    // items.
    d.curId = 0;
    for (size_t i = 0; i < f.items.size(); ++i)
        if (f.items[i].contains(e->position().toPoint())) d.curId = d.items[i].id;
    // A local copy keeps the cell readable after the handler, which may delete the bar and with it
    // this widget and its alive_ member.
    std::shared_ptr<Window*> alive = alive_;
    {
        CallbackScope scope;
        if (twice)
            bar->DoubleClick();
        else
            bar->Click();
    }
    // d refers to data owned by the bar, so it may be touched only if the bar survived the
    // handler.
    if (*alive) d.curId = 0;
}

StatusBar::StatusBar(Window* parent, WinBits style)
    : Window(WindowType::StatusBar, parent, style), s_(std::make_unique<StatusBarData>()) {
    auto* w = new StatusBarWidget(WindowAccess::ChildParentWidget(parent), WindowAccess::Impl(this).alive);
    w->setObjectName(QStringLiteral("StatusBar"));
    w->hide();
    WindowAccess::Attach(this, w, w, false);
    // One text line, the two borders and 4 spare pixels: a font 16 high gives a bar of 24.
    const int height = w->fontMetrics().height() + 2 * kBorder + 4;
    QWidget* p = w->parentWidget();
    w->resize(p ? p->width() : 0, height);
}

// Defined here because the unique_ptr needs the complete StatusBarData to delete it.
StatusBar::~StatusBar() = default;

// Negative widths and offsets become 0, and a position past the end, such as STATUSBAR_APPEND,
// appends. Ids are not checked for duplicates; the lookups by id find the first match. An item
// with id 0 could not be told from the message field in GetCurItemId.
void StatusBar::InsertItem(uint16_t id, long width, StatusItemAlign align, long offset, uint16_t pos) {
    StatusItem item;
    item.id = id;
    item.width = std::max(0L, width);
    item.offset = std::max(0L, offset);
    item.align = align;
    if (pos > s_->items.size()) pos = static_cast<uint16_t>(s_->items.size());
    s_->items.insert(s_->items.begin() + pos, item);
    StatusBarAccess::Repaint(this);
}

void StatusBar::RemoveItem(uint16_t id) {
    const uint16_t pos = GetItemPos(id);
    if (pos == STATUSBAR_ITEM_NOTFOUND) return;
    s_->items.erase(s_->items.begin() + pos);
    StatusBarAccess::Repaint(this);
}

void StatusBar::Clear() {
    s_->items.clear();
    StatusBarAccess::Repaint(this);
}

uint16_t StatusBar::GetItemCount() const { return static_cast<uint16_t>(s_->items.size()); }
// Returns 0 for a position past the end.
uint16_t StatusBar::GetItemId(uint16_t pos) const { return pos < s_->items.size() ? s_->items[pos].id : 0; }

uint16_t StatusBar::GetItemPos(uint16_t id) const {
    for (size_t i = 0; i < s_->items.size(); ++i)
        if (s_->items[i].id == id) return static_cast<uint16_t>(i);
    return STATUSBAR_ITEM_NOTFOUND;
}

Rectangle StatusBar::GetItemRect(uint16_t id) const {
    const uint16_t pos = GetItemPos(id);
    QWidget* w = GetFrameWidget(this);
    // The visibility test must come before the indexing below, since Place returns no item fields
    // while the items are hidden.
    if (pos == STATUSBAR_ITEM_NOTFOUND || !s_->itemsVisible || !w) return Rectangle();
    return FromQRect(Place(*s_, w->size()).items[pos]);
}

void StatusBar::SetItemText(uint16_t id, const String& text) {
    const uint16_t pos = GetItemPos(id);
    if (pos == STATUSBAR_ITEM_NOTFOUND) return;
    s_->items[pos].text = ToQString(text);
    StatusBarAccess::Repaint(this);
}

String StatusBar::GetItemText(uint16_t id) const {
    const uint16_t pos = GetItemPos(id);
    return pos == STATUSBAR_ITEM_NOTFOUND ? String() : FromQString(s_->items[pos].text);
}

void StatusBar::SetText(const String& text) {
    s_->message = ToQString(text);
    StatusBarAccess::Repaint(this);
}

String StatusBar::GetText() const { return FromQString(s_->message); }

Rectangle StatusBar::GetTextRect() const {
    QWidget* w = GetFrameWidget(this);
    // The whole field, including the kTextPad pixels on both sides that painting keeps free of
    // text.
    return w ? FromQRect(Place(*s_, w->size()).message) : Rectangle();
}

void StatusBar::HideItems() {
    // The items and their texts are kept and can still be changed while hidden; ShowItems brings
    // them back as they are then.
    s_->itemsVisible = false;
    StatusBarAccess::Repaint(this);
}

void StatusBar::ShowItems() {
    s_->itemsVisible = true;
    StatusBarAccess::Repaint(this);
}

bool StatusBar::AreItemsVisible() const { return s_->itemsVisible; }
uint16_t StatusBar::GetCurItemId() const { return s_->curId; }
void StatusBar::Click() {}
void StatusBar::DoubleClick() {}
