/*
 * Wraps Qt's text and spin widgets as edit fields, spin fields and spin buttons. Edit does the
 * shared text and selection work and looks its widget up on each call through PlainOf or
 * LineEditOf, so the spin classes can reuse it with widgets of their own. Changes arrive in the
 * notify function of Setup, which passes them to UserModified and Modify unless g_settingText
 * marks them as the program's. Setup connects to the widget it finds, so a constructor must attach
 * the widget first.
 */
#include "platform/gui/edit.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "platform/gui/window_impl.h"
#include "platform/tools/resmgr.h"

namespace {

// Needed because QPlainTextEdit::textChanged and QSpinBox::valueChanged also fire when the program
// sets a text or value; without the flag each SetText or SetValue could look like user input.
bool g_settingText = false;   // the program, not the user, changes a text

class SettingText {
public:
    // Keeps the former state, so an inner guard that ends inside an outer one leaves the flag set.
    SettingText() : old_(g_settingText) { g_settingText = true; }
    ~SettingText() { g_settingText = old_; }

private:
    bool old_;
};

// An edit field with up and down buttons that only reports the steps.
class SpinFieldWidget : public QAbstractSpinBox {
public:
    explicit SpinFieldWidget(QWidget* parent) : QAbstractSpinBox(parent) {}
    std::function<void(int)> step;
    // Replaces the base behaviour entirely: the text stays as it is, and the owner of `step`
    // decides what a step means.
    void stepBy(int steps) override {
        if (step && steps) step(steps);
    }
    QLineEdit* Edit() const { return lineEdit(); }

protected:
    // There is no range at whose end a button would have to be disabled.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

class SpinButtonWidget : public QWidget {
public:
    explicit SpinButtonWidget(QWidget* parent) : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        up = new QToolButton(this);
        up->setArrowType(Qt::UpArrow);
        // While the button is held down, clicked is emitted again and again, so one long press
        // gives many steps.
        up->setAutoRepeat(true);
        down = new QToolButton(this);
        down->setArrowType(Qt::DownArrow);
        down->setAutoRepeat(true);
        layout->addWidget(up);
        layout->addWidget(down);
    }
    QToolButton* up;
    QToolButton* down;
};

// Finds the line edit itself or the one inside a spin box, which lets Edit's methods work for spin
// and numeric fields. Null for a multi-line field or a window without such a widget.
QLineEdit* LineEditOf(const Window* w) {
    QWidget* f = GetFrameWidget(w);
    if (auto* e = qobject_cast<QLineEdit*>(f)) return e;
    if (auto* s = qobject_cast<QAbstractSpinBox*>(f)) return s->findChild<QLineEdit*>();
    return nullptr;
}

QPlainTextEdit* PlainOf(const Window* w) { return qobject_cast<QPlainTextEdit*>(GetFrameWidget(w)); }

QLineEdit* MakeLineEdit(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    // An explicitly hidden child does not appear by itself when its parent is shown.
    e->hide();
    return e;
}

QPlainTextEdit* MakePlainEdit(QWidget* parent) {
    auto* e = new QPlainTextEdit(parent);
    e->hide();
    return e;
}

QSpinBox* MakeSpinBox(QWidget* parent) {
    auto* s = new QSpinBox(parent);
    // QSpinBox starts with the range 0 to 99, which would cut off larger values until SetMin and
    // SetMax are called.
    s->setRange(-2147483647, 2147483647);
    s->hide();
    return s;
}

// A text's character positions as 8-bit characters and Qt's are the same, since every
// Windows-1252 character is one UTF-16 unit.
Selection SelectionOf(const QTextCursor& c) { return Selection(c.selectionStart(), c.selectionEnd()); }

}  // namespace

// ---- Edit ------------------------------------------------------------------------

Edit::Edit(Window* parent, WinBits style) : Edit(WindowType::Edit, parent, style) {}
Edit::Edit(Window* parent, const ResId& resId) : Edit(WindowType::Edit, parent, resId) {}

// Builds a widget just for the two plain edit types. For the others nothing is attached here, and
// the derived constructor has to attach its own widget and call Setup.
Edit::Edit(WindowType type, Window* parent, WinBits style) : Control(type, parent, style) {
    QWidget* pw = WindowAccess::ChildParentWidget(parent);
    if (type == WindowType::Edit) {
        QLineEdit* e = MakeLineEdit(pw);
        WindowAccess::Attach(this, e, e, false);
        if (style & WB_PASSWORD) e->setEchoMode(QLineEdit::Password);
        if (style & WB_READONLY) e->setReadOnly(true);
        Setup();
    } else if (type == WindowType::MultiLineEdit) {
        QPlainTextEdit* e = MakePlainEdit(pw);
        WindowAccess::Attach(this, e, e, false);
        if (style & WB_READONLY) e->setReadOnly(true);
        Setup();
    }
}

// There are no style bits here, so the password mode comes from a property of the form.
Edit::Edit(WindowType type, Window* parent, const ResId& resId) : Control(type, parent, resId) {
    if (type == WindowType::Edit) {
        QLineEdit* e = WindowAccess::Ensure<QLineEdit>(this, MakeLineEdit);
        if (e->property("password").toBool()) e->setEchoMode(QLineEdit::Password);
        // 32767 is QLineEdit's default and is taken as no limit, so maxLen_ keeps its initial
        // value; a form with a length of 20 sets it to 20.
        if (e->maxLength() < 32767) maxLen_ = static_cast<uint16_t>(e->maxLength());
        Setup();
    } else if (type == WindowType::MultiLineEdit) {
        WindowAccess::Ensure<QPlainTextEdit>(this, MakePlainEdit);
        Setup();
    }
}

// The lambda holds the shared flag and not `this`, so a signal that comes after the window is gone
// does nothing.
void Edit::Setup() {
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    auto notify = [alive] {
        if (!*alive || g_settingText) return;
        static_cast<Edit*>(*alive)->UserModified();
    };
    if (auto* e = qobject_cast<QLineEdit*>(GetFrameWidget(this))) {
        QObject::connect(e, &QLineEdit::textEdited, e, notify);
    } else if (auto* p = PlainOf(this)) {
        // textChanged does not tell typing from setPlainText, so here the filter is g_settingText.
        QObject::connect(p, &QPlainTextEdit::textChanged, p, notify);
    } else if (auto* s = qobject_cast<QSpinBox*>(GetFrameWidget(this))) {
        // Must come before the line edit case, since a spin box contains a line edit too.
        // valueChanged also reports steps made with the arrows, which textEdited does not.
        QObject::connect(s, &QSpinBox::valueChanged, s, notify);
    } else if (QLineEdit* le = LineEditOf(this)) {
        QObject::connect(le, &QLineEdit::textEdited, le, notify);
    }
}

void Edit::UserModified() {
    // Set before the handler runs, so that IsModified is already true inside it.
    modified_ = true;
    CallbackScope scope;
    Modify();
}

// Neither sets nor clears the modified flag. For a multi-line field the line ends are first
// converted to LF, in a copy because the conversion works in place.
void Edit::SetText(const String& text) {
    SettingText guard;
    if (QPlainTextEdit* p = PlainOf(this)) {
        String t = text;
        t.ConvertLineEnd(LineEnd::LF);
        p->setPlainText(ToQString(t));
    } else if (QLineEdit* e = LineEditOf(this)) {
        e->setText(ToQString(text));
    }
}

String Edit::GetText() const {
    if (QPlainTextEdit* p = PlainOf(this)) return FromQString(p->toPlainText());
    if (QLineEdit* e = LineEditOf(this)) return FromQString(e->text());
    return String();
}

void Edit::SetMaxTextLen(uint16_t maxLen) {
    maxLen_ = maxLen;
    // A length of 0 means no limit and is passed on as QLineEdit's default, while GetMaxTextLen
    // still returns 0.
    if (QLineEdit* e = LineEditOf(this)) e->setMaxLength(maxLen ? maxLen : 32767);
}

uint16_t Edit::GetMaxTextLen() const { return maxLen_; }

void Edit::SetReadOnly(bool readOnly) {
    if (QPlainTextEdit* p = PlainOf(this))
        p->setReadOnly(readOnly);
    else if (QLineEdit* e = LineEditOf(this))
        e->setReadOnly(readOnly);
}

bool Edit::IsReadOnly() const {
    if (QPlainTextEdit* p = PlainOf(this)) return p->isReadOnly();
    if (QLineEdit* e = LineEditOf(this)) return e->isReadOnly();
    return false;
}

bool Edit::IsPassword() const {
    QLineEdit* e = LineEditOf(this);
    return e && e->echoMode() == QLineEdit::Password;
}

void Edit::SetSelection(const Selection& selection) {
    Selection s = selection;
    // Puts the ends in order, so a selection given backwards selects the same text.
    s.Justify();
    if (QPlainTextEdit* p = PlainOf(this)) {
        QTextCursor c = p->textCursor();
        // characterCount includes the final paragraph separator: "abc" counts 4, so the last valid
        // position is 3.
        const int len = p->document()->characterCount() - 1;
        c.setPosition(int(std::clamp<long>(s.Min(), 0, len)));
        // The first setPosition placed the anchor, and KeepAnchor stretches the selection from
        // there to the upper end.
        c.setPosition(int(std::clamp<long>(s.Max(), 0, len)), QTextCursor::KeepAnchor);
        p->setTextCursor(c);
    } else if (QLineEdit* e = LineEditOf(this)) {
        const long len = e->text().size();
        // Both ends are limited to the text, so in "abc" a selection from 1 to 100 becomes 1 to 3,
        // which is passed on as start 1 and length 2.
        const long from = std::clamp<long>(s.Min(), 0, len);
        const long to = std::clamp<long>(s.Max(), 0, len);
        e->setSelection(int(from), int(to - from));
    }
}

Selection Edit::GetSelection() const {
    if (QPlainTextEdit* p = PlainOf(this)) return SelectionOf(p->textCursor());
    if (QLineEdit* e = LineEditOf(this)) {
        // Without a selection QLineEdit::selectionStart returns -1, so the cursor position serves
        // as both ends.
        if (!e->hasSelectedText()) return Selection(e->cursorPosition(), e->cursorPosition());
        return Selection(e->selectionStart(), e->selectionStart() + e->selectedText().size());
    }
    return Selection();
}

String Edit::GetSelected() const {
    if (QPlainTextEdit* p = PlainOf(this)) {
        QString t = p->textCursor().selectedText();
        // QTextCursor::selectedText separates paragraphs with U+2029 instead of a line feed.
        t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        return FromQString(t);
    }
    if (QLineEdit* e = LineEditOf(this)) return FromQString(e->selectedText());
    return String();
}

// With nothing selected the text is inserted at the cursor. The guard keeps the modify handler
// from being called for it.
void Edit::ReplaceSelected(const String& text) {
    SettingText guard;
    if (QPlainTextEdit* p = PlainOf(this))
        p->textCursor().insertText(ToQString(text));
    else if (QLineEdit* e = LineEditOf(this))
        e->insert(ToQString(text));
}

bool Edit::IsModified() const { return modified_; }
void Edit::SetModifyFlag() { modified_ = true; }
void Edit::ClearModifyFlag() { modified_ = false; }

Link Edit::ChangeModifyHdl(const Link& handler) {
    Link old = modify_;
    modify_ = handler;
    return old;
}

void Edit::Modify() {
    // Called through a copy, so the handler may replace the link while it runs.
    Link handler = modify_;
    handler.Call(this);
}

// ---- MultiLineEdit ---------------------------------------------------------------

MultiLineEdit::MultiLineEdit(Window* parent, WinBits style) : Edit(WindowType::MultiLineEdit, parent, style) {}
MultiLineEdit::MultiLineEdit(Window* parent, const ResId& resId) : Edit(WindowType::MultiLineEdit, parent, resId) {}

// ---- SpinField -------------------------------------------------------------------

namespace {
// Makes sure the window's frame is a SpinFieldWidget and connects its steps to Up and Down. The
// class has no Q_OBJECT macro, so dynamic_cast and not qobject_cast has to recognise it.
void InstallSpinField(Window* w, bool fromResource) {
    QWidget* have = GetFrameWidget(w);
    if (!dynamic_cast<SpinFieldWidget*>(have)) {
        auto* s = new SpinFieldWidget(WindowAccess::ChildParentWidget(w->GetParent()));
        s->hide();
        QString text;
        // Read before Replace, so that the text of a line edit that came with the form is carried
        // over to the new widget.
        if (auto* e = qobject_cast<QLineEdit*>(have)) text = e->text();
        if (have || fromResource)
            WindowAccess::Replace(w, s, false);
        else
            WindowAccess::Attach(w, s, s, false);
        s->Edit()->setText(text);
    }
    auto* s = static_cast<SpinFieldWidget*>(GetFrameWidget(w));
    std::shared_ptr<Window*> alive = WindowAccess::Impl(w).alive;
    // Just the sign of the steps counts: Page Up, which Qt reports as 10 steps, gives a single
    // Up().
    s->step = [alive](int steps) {
        if (!*alive) return;
        CallbackScope scope;
        if (steps > 0)
            static_cast<SpinField*>(*alive)->Up();
        else
            static_cast<SpinField*>(*alive)->Down();
    };
}
}  // namespace

SpinField::SpinField(Window* parent, WinBits style) : Edit(WindowType::SpinField, parent, style) {
    // The base constructor attaches no widget for this type, so the field has to be installed
    // before Setup can find its line edit.
    InstallSpinField(this, false);
    Setup();
}

SpinField::SpinField(Window* parent, const ResId& resId) : Edit(WindowType::SpinField, parent, resId) {
    InstallSpinField(this, true);
    Setup();
}

// For derived types with a widget of their own: neither a widget nor a signal connection is made
// here.
SpinField::SpinField(WindowType type, Window* parent, WinBits style) : Edit(type, parent, style) {}
SpinField::SpinField(WindowType type, Window* parent, const ResId& resId) : Edit(type, parent, resId) {}

Link SpinField::ChangeUpHdl(const Link& handler) {
    Link old = up_;
    up_ = handler;
    return old;
}

Link SpinField::ChangeDownHdl(const Link& handler) {
    Link old = down_;
    down_ = handler;
    return old;
}

void SpinField::Up() {
    Link handler = up_;
    handler.Call(this);
}

void SpinField::Down() {
    Link handler = down_;
    handler.Call(this);
}

// ---- NumericField ----------------------------------------------------------------

NumericField::NumericField(Window* parent, WinBits style) : SpinField(WindowType::NumericField, parent, style) {
    QSpinBox* s = MakeSpinBox(WindowAccess::ChildParentWidget(parent));
    // Attached before Setup, which then finds the QSpinBox and listens to valueChanged.
    WindowAccess::Attach(this, s, s, false);
    Setup();
}

NumericField::NumericField(Window* parent, const ResId& resId) : SpinField(WindowType::NumericField, parent, resId) {
    WindowAccess::Ensure<QSpinBox>(this, MakeSpinBox);
    Setup();
}

void NumericField::Setup() { Edit::Setup(); }

void NumericField::SetMin(long min) {
    if (auto* s = qobject_cast<QSpinBox*>(GetFrameWidget(this))) {
        SettingText guard;
        // Raising the minimum can push the current value up and emit valueChanged; the guard keeps
        // that from counting as user input.
        s->setMinimum(int(min));
    }
}

long NumericField::GetMin() const {
    auto* s = qobject_cast<QSpinBox*>(GetFrameWidget(this));
    return s ? s->minimum() : 0;
}

void NumericField::SetMax(long max) {
    if (auto* s = qobject_cast<QSpinBox*>(GetFrameWidget(this))) {
        SettingText guard;
        s->setMaximum(int(max));
    }
}

long NumericField::GetMax() const {
    auto* s = qobject_cast<QSpinBox*>(GetFrameWidget(this));
    return s ? s->maximum() : 0;
}

void NumericField::SetValue(long value) {
    if (auto* s = qobject_cast<QSpinBox*>(GetFrameWidget(this))) {
        SettingText guard;
        // Limited while still a long, so the cast to int cannot wrap. In a range of 0 to 100, the
        // value 250 becomes 100.
        s->setValue(int(std::clamp<long>(value, s->minimum(), s->maximum())));
    }
}

long NumericField::GetValue() const {
    auto* s = qobject_cast<QSpinBox*>(GetFrameWidget(this));
    return s ? s->value() : 0;
}

// The value changes first, so the up handler sees the new one. SetValue is guarded, so Modify is
// not called. At the maximum the value stays, yet the handler is still called. The spin box's own
// arrows change the value inside Qt and arrive through valueChanged instead.
void NumericField::Up() {
    SetValue(GetValue() + 1);
    SpinField::Up();
}

void NumericField::Down() {
    SetValue(GetValue() - 1);
    SpinField::Down();
}

// ---- SpinButton ------------------------------------------------------------------

SpinButton::SpinButton(Window* parent, WinBits style) : Control(WindowType::SpinButton, parent, style) {
    auto* w = new SpinButtonWidget(WindowAccess::ChildParentWidget(parent));
    w->hide();
    WindowAccess::Attach(this, w, w, false);
    Setup();
}

SpinButton::SpinButton(Window* parent, const ResId& resId) : Control(WindowType::SpinButton, parent, resId) {
    // A form may supply some other widget for this control; it is replaced so that the cast in
    // Setup holds.
    if (!dynamic_cast<SpinButtonWidget*>(GetFrameWidget(this))) {
        auto* w = new SpinButtonWidget(WindowAccess::ChildParentWidget(parent));
        w->hide();
        WindowAccess::Replace(this, w, false);
    }
    Setup();
}

// Needs the frame to be a SpinButtonWidget already, as both constructors ensure, because the cast
// is not checked.
void SpinButton::Setup() {
    auto* w = static_cast<SpinButtonWidget*>(GetFrameWidget(this));
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    QObject::connect(w->up, &QToolButton::clicked, w, [alive] {
        // Auto-repeat can deliver another click after a handler has destroyed the window.
        if (!*alive) return;
        CallbackScope scope;
        static_cast<SpinButton*>(*alive)->Up();
    });
    QObject::connect(w->down, &QToolButton::clicked, w, [alive] {
        if (!*alive) return;
        CallbackScope scope;
        static_cast<SpinButton*>(*alive)->Down();
    });
}

Link SpinButton::ChangeUpHdl(const Link& handler) {
    Link old = up_;
    up_ = handler;
    return old;
}

Link SpinButton::ChangeDownHdl(const Link& handler) {
    Link old = down_;
    down_ = handler;
    return old;
}

void SpinButton::Up() {
    // The copy lets the handler exchange the link during the call, for instance through
    // ChangeUpHdl.
    Link handler = up_;
    handler.Call(this);
}

void SpinButton::Down() {
    Link handler = down_;
    handler.Call(this);
}
