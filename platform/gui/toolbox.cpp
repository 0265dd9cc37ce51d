/*
 * Shows a row or several rows of buttons, separators and gaps, and reports clicks and pointer
 * movement through handlers. Each button item owns a QToolButton child of the box's widget;
 * inserting or removing an item changes the list and runs Layout, which gives every item its
 * rectangle. Qt events arrive at the button's clicked connection and at two event filters, which
 * update curId, highlighted and inside before they call Select, Highlight, Activate or Deactivate.
 * These callbacks hold the id and a shared pointer cell that is null once the ToolBox is gone, not
 * pointers to items, since items move within the vector.
 */
#include "platform/gui/toolbox.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/shell_impl.h"
#include "platform/gui/window_impl.h"
#include "platform/tools/resmgr.h"

namespace {

// Layout in pixels.
constexpr int kToolBorder = 2;           // around the items
constexpr int kButtonPad = 6;        // button size = picture size + this
constexpr int kMinButton = 22;       // the smallest button (16x16 pictures)
constexpr int kSeparatorWidth = 8;
constexpr int kSpaceWidth = 8;

struct ToolItem {
    ToolBoxItemType type = TOOLBOXITEM_BUTTON;
    uint16_t id = 0;
    QString text;
    QPixmap picture;
    String helpText;
    bool enabled = true;
    // Null for separators, spaces and breaks, and again once Qt has deleted the button.
    QPointer<QToolButton> button;
    QRect rect;   // placed by the layout
};

class ToolBoxWidget : public QWidget {
public:
    explicit ToolBoxWidget(QWidget* parent) : QWidget(parent) {}
    // Rebuilt by Layout; the buttons are child widgets and paint themselves.
    std::vector<QRect> separators;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.setPen(palette().mid().color());
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        for (const QRect& r : separators) {
            // A dark and a light line side by side look like a groove. A separator from x 10 to 17
            // has its centre at 13, so the lines are at 13 and 14.
            const int x = r.center().x();
            p.setPen(palette().mid().color());
            p.drawLine(x, r.top() + 2, x, r.bottom() - 2);
            p.setPen(palette().light().color());
            p.drawLine(x + 1, r.top() + 2, x + 1, r.bottom() - 2);
        }
    }
};

}  // namespace

struct ToolBoxData {
    std::vector<ToolItem> items;
    uint16_t lineCount = 1;
    ToolBoxAlign align = TOOLBOX_ALIGN_TOP;
    // The clicked item during Select, otherwise the highlighted one; 0 for none.
    uint16_t curId = 0;
    uint16_t highlighted = 0;
    Link select, activate, deactivate, highlight;
    // Whether the pointer is in the box, so that Activate and Deactivate run once per visit and in
    // turn.
    bool inside = false;
    // Kept from the last Layout, because CalcWindowSizePixel works from it.
    int lineHeight = kMinButton;
};

struct ToolBoxAccess {
    static ToolBoxData& T(const ToolBox* t) { return *t->t_; }
    static ToolBoxWidget* W(const ToolBox* t) { return static_cast<ToolBoxWidget*>(GetFrameWidget(t)); }

    // A picture takes precedence over text, and neither side falls below kMinButton: a 24x24
    // picture gives 30x30, a 16x16 one 22x22. Text is padded on both its left and right. An item
    // with neither gets an empty button of the smallest size.
    static QSize ButtonSize(const ToolItem& item, const QWidget* w) {
        if (!item.picture.isNull())
            return QSize(std::max(kMinButton, item.picture.width() + kButtonPad),
                         std::max(kMinButton, item.picture.height() + kButtonPad));
        if (!item.text.isEmpty())
            return QSize(std::max(kMinButton, w->fontMetrics().horizontalAdvance(item.text) + 2 * kButtonPad),
                         std::max(kMinButton, w->fontMetrics().height() + kButtonPad));
        return QSize(kMinButton, kMinButton);
    }

    // Places the items: from the left, a break starting the next line.
    static void Layout(ToolBox* t) {
        ToolBoxData& d = T(t);
        ToolBoxWidget* w = W(t);
        if (!w) return;
        // A first pass finds the tallest button, because all lines share one height and it must be
        // known before anything is placed. With 22 pixel buttons the first starts at x 2 and a
        // separator after it at 24; after a break the next line begins at x 2, y 24.
        int lineHeight = kMinButton;
        for (const ToolItem& item : d.items)
            if (item.type == TOOLBOXITEM_BUTTON) lineHeight = std::max(lineHeight, ButtonSize(item, w).height());
        d.lineHeight = lineHeight;
        int x = kToolBorder;
        int line = 0;
        w->separators.clear();
        for (ToolItem& item : d.items) {
            const int top = kToolBorder + line * lineHeight;
            switch (item.type) {
            case TOOLBOXITEM_BREAK:
                // A break takes no room, so its rectangle is empty.
                item.rect = QRect();
                x = kToolBorder;
                ++line;
                break;
            case TOOLBOXITEM_SEPARATOR:
                item.rect = QRect(x, top, kSeparatorWidth, lineHeight);
                w->separators.push_back(item.rect);
                x += kSeparatorWidth;
                break;
            case TOOLBOXITEM_SPACE:
                item.rect = QRect(x, top, kSpaceWidth, lineHeight);
                x += kSpaceWidth;
                break;
            default: {
                const QSize s = ButtonSize(item, w);
                // Lower buttons are centred in the line: one 22 high in a line of 30 sits 4 pixels
                // down.
                item.rect = QRect(x, top + (lineHeight - s.height()) / 2, s.width(), s.height());
                if (item.button) item.button->setGeometry(item.rect);
                x += s.width();
                break;
            }
            }
        }
        w->update();
    }

    // Builds the button for an item that is not in the list yet, so the connection captures the id
    // by value and looks the item up again at each click. Returns null if the box has no widget;
    // the item is then kept without a button.
    static QToolButton* MakeButton(ToolBox* t, ToolItem& item) {
        ToolBoxWidget* w = W(t);
        if (!w) return nullptr;
        auto* b = new QToolButton(w);
        b->setObjectName(QStringLiteral("ToolBoxItem_%1").arg(item.id));
        b->setAutoRaise(true);
        // Clicking a tool leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        if (!item.picture.isNull()) {
            b->setIcon(QIcon(item.picture));
            b->setIconSize(item.picture.size());
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        } else {
            b->setText(item.text);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        b->setToolTip(ToQString(item.helpText));
        b->setEnabled(item.enabled);
        // The filter is a child of the button and is deleted with it.
        b->installEventFilter(new ButtonFilter(WindowAccess::Impl(t).alive, item.id, b));
        std::shared_ptr<Window*> alive = WindowAccess::Impl(t).alive;
        const uint16_t id = item.id;
        QObject::connect(b, &QToolButton::clicked, b, [alive, id] {
            if (!*alive) return;
            auto* self = static_cast<ToolBox*>(*alive);
            // Also false for an id that is no longer in the box, so a late click on a removed item
            // does nothing.
            if (!self->IsItemEnabled(id)) return;
            T(self).curId = id;
            {
                CallbackScope scope;
                self->Select();
            }
            // The handler may have deleted the box, hence the test. Afterwards the current item is
            // again the one under the pointer.
            if (*alive) T(self).curId = T(self).highlighted;
        });
        // A child made after its parent was shown stays hidden until it is shown itself.
        b->show();
        return b;
    }

    // Highlight on entering a button, balloon help only while it is switched on.
    class ButtonFilter : public QObject {
    public:
        ButtonFilter(std::shared_ptr<Window*> alive, uint16_t id, QObject* parent)
            : QObject(parent), alive_(std::move(alive)), id_(id) {}
        bool eventFilter(QObject*, QEvent* e) override {
            // Returning true swallows the tooltip event, so no help appears while balloon help is
            // off.
            if (e->type() == QEvent::ToolTip) return GetpApp() && !GetpApp()->IsBalloonHelpEnabled();
            if (!*alive_) return false;
            auto* self = static_cast<ToolBox*>(*alive_);
            // Going from one button to the next first highlights 0 on leaving and then the new id.
            // A leave that comes after the box itself was left is ignored, because BoxFilter has
            // already reset the highlight.
            if (e->type() == QEvent::Enter)
                SetHighlight(self, id_);
            else if (e->type() == QEvent::Leave && T(self).inside)
                SetHighlight(self, 0);
            return false;
        }

    private:
        std::shared_ptr<Window*> alive_;
        uint16_t id_;
    };

    static void SetHighlight(ToolBox* t, uint16_t id) {
        // Entering the item that is already highlighted does not call the handler again.
        if (T(t).highlighted == id) return;
        T(t).highlighted = id;
        T(t).curId = id;
        CallbackScope scope;
        // Comes last because the handler may delete the box; nothing of it is used afterwards.
        t->Highlight();
    }

    // Activation when the pointer enters the tool box, deactivation when it leaves.
    class BoxFilter : public QObject {
    public:
        BoxFilter(std::shared_ptr<Window*> alive, QObject* parent) : QObject(parent), alive_(std::move(alive)) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (!*alive_ || (e->type() != QEvent::Enter && e->type() != QEvent::Leave)) return false;
            auto* self = static_cast<ToolBox*>(*alive_);
            ToolBoxData& d = T(self);
            if (e->type() == QEvent::Enter && !d.inside) {
                d.inside = true;
                CallbackScope scope;
                self->Activate();
            } else if (e->type() == QEvent::Leave && d.inside) {
                d.inside = false;
                // Reset before Deactivate, so its handler already sees item 0. Highlight is not
                // called for this change.
                d.curId = d.highlighted = 0;
                CallbackScope scope;
                self->Deactivate();
            }
            // The events are only watched, so the widget still gets them.
            return false;
        }

    private:
        std::shared_ptr<Window*> alive_;
    };

    // Shared end of all the insert methods: a position past the end appends, only button items get
    // a widget, and the whole box is laid out again since later items shift.
    static void Insert(ToolBox* t, ToolItem item, uint16_t pos) {
        ToolBoxData& d = T(t);
        if (pos > d.items.size()) pos = static_cast<uint16_t>(d.items.size());
        if (item.type == TOOLBOXITEM_BUTTON) item.button = MakeButton(t, item);
        d.items.insert(d.items.begin() + pos, std::move(item));
        Layout(t);
    }
};

ToolBox::ToolBox(Window* parent, WinBits style)
    : Window(WindowType::ToolBox, parent, style), t_(std::make_unique<ToolBoxData>()) {
    auto* w = new ToolBoxWidget(WindowAccess::ChildParentWidget(parent));
    w->setObjectName(QStringLiteral("ToolBox"));
    w->setAttribute(Qt::WA_Hover, true);
    w->hide();
    WindowAccess::Attach(this, w, w, false);
    w->installEventFilter(new ToolBoxAccess::BoxFilter(WindowAccess::Impl(this).alive, w));
    // A box without items comes out 4 wide and 26 high. Later inserts place the items but leave
    // the widget's size alone, so the caller has to apply CalcWindowSizePixel again.
    w->resize(CalcWindowSizePixel().Width(), CalcWindowSizePixel().Height());
}

ToolBox::~ToolBox() = default;

// Without a resource manager, without the resource, or when the data is not a readable PNG, the
// picture stays null and the item is still inserted, as an empty button.
void ToolBox::InsertItem(uint16_t id, const ResId& bitmap, uint16_t pos) {
    ToolItem item;
    item.id = id;
    if (ResMgr* mgr = Resource::GetResManager()) {
        size_t size = 0;
        const void* data = mgr->GetResource(RSC_BITMAP, bitmap.GetId(), size);
        if (data) {
            QImage image = QImage::fromData(static_cast<const uchar*>(data), int(size), "PNG");
            if (!image.isNull()) item.picture = QPixmap::fromImage(image);
        }
    }
    ToolBoxAccess::Insert(this, std::move(item), pos);
}

void ToolBox::InsertItem(uint16_t id, const String& text, uint16_t pos) {
    ToolItem item;
    item.id = id;
    item.text = ToQString(text);
    ToolBoxAccess::Insert(this, std::move(item), pos);
}

void ToolBox::InsertSpace(uint16_t pos) {
    ToolItem item;
    item.type = TOOLBOXITEM_SPACE;
    ToolBoxAccess::Insert(this, std::move(item), pos);
}

void ToolBox::InsertSeparator(uint16_t pos) {
    ToolItem item;
    item.type = TOOLBOXITEM_SEPARATOR;
    ToolBoxAccess::Insert(this, std::move(item), pos);
}

void ToolBox::InsertBreak(uint16_t pos) {
    ToolItem item;
    item.type = TOOLBOXITEM_BREAK;
    ToolBoxAccess::Insert(this, std::move(item), pos);
}

void ToolBox::RemoveItem(uint16_t pos) {
    // A position past the end, such as TOOLBOX_ITEM_NOTFOUND from GetItemPos, is ignored.
    if (pos >= t_->items.size()) return;
    if (QToolButton* b = t_->items[pos].button) {
        // Hidden at once, so it is gone from view whenever DisposeWidget deletes it.
        b->hide();
        DisposeWidget(b);
    }
    t_->items.erase(t_->items.begin() + pos);
    ToolBoxAccess::Layout(this);
}

void ToolBox::Clear() {
    // Buttons must be disposed of before the items go, as the list holds the only pointers to them
    // here.
    for (ToolItem& item : t_->items)
        if (QToolButton* b = item.button) DisposeWidget(b);
    t_->items.clear();
    ToolBoxAccess::Layout(this);
}

uint16_t ToolBox::GetItemCount() const { return static_cast<uint16_t>(t_->items.size()); }

ToolBoxItemType ToolBox::GetItemType(uint16_t pos) const {
    return pos < t_->items.size() ? t_->items[pos].type : TOOLBOXITEM_DONTKNOW;
}

uint16_t ToolBox::GetItemId(uint16_t pos) const {
    // Items that are not buttons have no id of their own and report 0.
    return pos < t_->items.size() && t_->items[pos].type == TOOLBOXITEM_BUTTON ? t_->items[pos].id : 0;
}

uint16_t ToolBox::GetItemPos(uint16_t id) const {
    for (size_t i = 0; i < t_->items.size(); ++i)
        if (t_->items[i].type == TOOLBOXITEM_BUTTON && t_->items[i].id == id) return static_cast<uint16_t>(i);
    return TOOLBOX_ITEM_NOTFOUND;
}

Rectangle ToolBox::GetItemRect(uint16_t pos) const {
    if (pos >= t_->items.size()) return Rectangle();
    // The position from the last Layout; empty for a break.
    return FromQRect(t_->items[pos].rect);
}

// Reaches every button with this id, while GetHelpText reads the first one. An unknown id changes
// nothing.
void ToolBox::ChangeHelpText(uint16_t id, const String& text) {
    for (ToolItem& item : t_->items)
        if (item.type == TOOLBOXITEM_BUTTON && item.id == id) {
            item.helpText = text;
            if (item.button) item.button->setToolTip(ToQString(text));
        }
}

String ToolBox::GetHelpText(uint16_t id) const {
    for (const ToolItem& item : t_->items)
        if (item.type == TOOLBOXITEM_BUTTON && item.id == id) return item.helpText;
    return String();
}

void ToolBox::EnableItem(uint16_t id, bool enable) {
    for (ToolItem& item : t_->items)
        if (item.type == TOOLBOXITEM_BUTTON && item.id == id) {
            // The flag is stored as well as set on the button, because the click handler asks
            // IsItemEnabled.
            item.enabled = enable;
            if (item.button) item.button->setEnabled(enable);
        }
}

bool ToolBox::IsItemEnabled(uint16_t id) const {
    for (const ToolItem& item : t_->items)
        if (item.type == TOOLBOXITEM_BUTTON && item.id == id) return item.enabled;
    return false;
}

// Never below 1. It only raises the height from CalcWindowSizePixel; lines are broken by break
// items alone.
void ToolBox::ChangeLineCount(uint16_t lines) { t_->lineCount = std::max<uint16_t>(lines, 1); }
uint16_t ToolBox::GetLineCount() const { return t_->lineCount; }

// Takes the right edge of the widest line from the last Layout. Two buttons 22 wide cover 2 to 23
// and 24 to 45, so width is 46 and the box 48 wide; one line of 22 makes it 26 high.
Size ToolBox::CalcWindowSizePixel() const {
    int width = 0;
    int lines = 1;
    for (const ToolItem& item : t_->items) {
        if (item.type == TOOLBOXITEM_BREAK)
            ++lines;
        else
            width = std::max(width, item.rect.right() + 1);
    }
    // One line plus one per break, or the set line count if that is larger.
    lines = std::max(lines, int(t_->lineCount));
    return Size(std::max(width, kToolBorder) + kToolBorder, lines * t_->lineHeight + 2 * kToolBorder);
}

void ToolBox::ChangeAlign(ToolBoxAlign align) { t_->align = align; }
ToolBoxAlign ToolBox::GetAlign() const { return t_->align; }
uint16_t ToolBox::GetCurItemId() const { return t_->curId; }

// Like the three setters below, returns the handler that was installed before.
Link ToolBox::ChangeSelectHdl(const Link& handler) { return std::exchange(t_->select, handler); }
Link ToolBox::ChangeActivateHdl(const Link& handler) { return std::exchange(t_->activate, handler); }
Link ToolBox::ChangeDeactivateHdl(const Link& handler) { return std::exchange(t_->deactivate, handler); }
Link ToolBox::ChangeHighlightHdl(const Link& handler) { return std::exchange(t_->highlight, handler); }
const Link& ToolBox::GetSelectHdl() const { return t_->select; }

void ToolBox::Select() {
    // Called through a copy, here and in the three methods below, because the handler may install
    // another one or delete the box while it runs.
    Link h = t_->select;
    h.Call(this);
}
void ToolBox::Activate() {
    Link h = t_->activate;
    h.Call(this);
}
void ToolBox::Deactivate() {
    Link h = t_->deactivate;
    h.Call(this);
}
void ToolBox::Highlight() {
    Link h = t_->highlight;
    h.Call(this);
}
