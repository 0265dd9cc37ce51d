/*
 * Implements the push, menu, check, tri-state and radio buttons on top of Qt widgets. Each
 * constructor creates or obtains the Qt widget, attaches it to the window object and then calls
 * SetupButton, which routes Qt's clicked signal to Click. Captions, check states and menu items
 * live in the Qt widget and are read back from it, so the accessors look the widget up each time
 * and fall back to a neutral result if it is missing. OK, Cancel and Help run a built-in action on
 * the surrounding dialog or window unless a click handler is set. Menu entries take a separate
 * path through SelectItem to Select.
 */
#include "platform/gui/button.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "platform/gui/application.h"
#include "platform/gui/dialog.h"
#include "platform/gui/window_impl.h"
#include "platform/tools/resmgr.h"

namespace {

// Null when the window has no frame widget or the widget is not a Qt button, so callers test the
// result.
QAbstractButton* Btn(const Window* w) { return qobject_cast<QAbstractButton*>(GetFrameWidget(w)); }

// Also serves as the factory passed to WindowAccess::Ensure. Auto-default is turned off because Qt
// would otherwise let a focused button in a dialog take over the Enter key from the default
// button. The explicit hide keeps the button from appearing along with its parent; it has to be
// shown on its own.
QPushButton* MakePushButton(QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setAutoDefault(false);
    b->hide();
    return b;
}

// The dialog a control belongs to, or null.
Dialog* OwnerDialog(Window* w) {
    // The search starts at the parent and stops at the first match, so with nested dialogs the
    // innermost one wins.
    for (Window* p = w->GetParent(); p; p = p->GetParent())
        if (auto* d = dynamic_cast<Dialog*>(p)) return d;
    return nullptr;
}

// The MDI window a control of a window resource belongs to, or null.
MDIWindow* OwnerMdiWindow(Window* w) {
    for (Window* p = w->GetParent(); p; p = p->GetParent())
        if (auto* m = dynamic_cast<MDIWindow*>(p)) return m;
    return nullptr;
}

// Fills in the caption only when the button has none yet, so a text that came with the resource is
// kept.
void StandardCaption(Window* w, const char* caption) {
    if (QAbstractButton* b = Btn(w); b && b->text().isEmpty()) b->setText(QString::fromLatin1(caption));
}

}  // namespace

// ---- Button ----------------------------------------------------------------------

Button::Button(WindowType type, Window* parent, WinBits style) : Control(type, parent, style) {}
Button::Button(WindowType type, Window* parent, const ResId& resId) : Control(type, parent, resId) {}

// Must run after the widget has been attached, since Btn finds nothing before that and the button
// would stay without a click connection.
void Button::SetupButton() {
    QAbstractButton* b = Btn(this);
    if (!b) return;
    // The connection holds the shared cell instead of this. The widget may still emit a click when
    // the window object is gone; the cell then reads null and the click is dropped.
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    QObject::connect(b, &QAbstractButton::clicked, b, [alive] {
        if (!*alive) return;
        CallbackScope scope;
        static_cast<Button*>(*alive)->Click();
    });
}

// Hands back the replaced handler, so a caller can restore it later or call it from its own.
Link Button::ChangeClickHdl(const Link& handler) {
    Link old = click_;
    click_ = handler;
    return old;
}

const Link& Button::GetClickHdl() const { return click_; }

// Calls a local copy, because the handler may install another one or delete this button while it
// runs. No member is touched after the call.
void Button::Click() {
    Link handler = click_;
    handler.Call(this);
}

void Button::SetText(const String& text) {
    if (QAbstractButton* b = Btn(this)) b->setText(ToQtMnemonic(text));
}

String Button::GetText() const {
    QAbstractButton* b = Btn(this);
    return b ? FromQtMnemonic(b->text()) : String();
}

// ---- PushButton and the standard buttons -------------------------------------------

PushButton::PushButton(Window* parent, WinBits style) : PushButton(WindowType::PushButton, parent, style) {}
PushButton::PushButton(Window* parent, const ResId& resId) : PushButton(WindowType::PushButton, parent, resId) {}

// The widget must be attached before SetupButton looks it up through the window.
PushButton::PushButton(WindowType type, Window* parent, WinBits style) : Button(type, parent, style) {
    QPushButton* b = MakePushButton(WindowAccess::ChildParentWidget(parent));
    WindowAccess::Attach(this, b, b, false);
    if (style & WB_DEFBUTTON) b->setDefault(true);
    SetupButton();
}

PushButton::PushButton(WindowType type, Window* parent, const ResId& resId) : Button(type, parent, resId) {
    QPushButton* b = WindowAccess::Ensure<QPushButton>(this, MakePushButton);
    // Repeats the setting of MakePushButton so that it holds for whatever widget Ensure returns,
    // not just for one the factory made.
    b->setAutoDefault(false);
    SetupButton();
}

void PushButton::SetDefaultButton(bool on) {
    if (auto* b = qobject_cast<QPushButton*>(GetFrameWidget(this))) b->setDefault(on);
}

bool PushButton::IsDefaultButton() const {
    auto* b = qobject_cast<QPushButton*>(GetFrameWidget(this));
    return b && b->isDefault();
}

OKButton::OKButton(Window* parent, WinBits style) : PushButton(WindowType::OKButton, parent, style) {
    StandardCaption(this, "OK");
}
OKButton::OKButton(Window* parent, const ResId& resId) : PushButton(WindowType::OKButton, parent, resId) {
    StandardCaption(this, "OK");
}

// A set click handler replaces the built-in action completely; it then has to close the dialog
// itself. Without one, a modal dialog inside Execute ends with result 1, and any other dialog is
// just closed. Outside a dialog nothing happens, even in an MDI window, unlike with CancelButton.
void OKButton::Click() {
    if (GetClickHdl().IsSet()) {
        PushButton::Click();
        return;
    }
    Dialog* d = OwnerDialog(this);
    if (auto* m = dynamic_cast<ModalDialog*>(d); m && m->IsInExecute())
        m->EndDialog(1);
    else if (d)
        d->Close();
}

CancelButton::CancelButton(Window* parent, WinBits style) : PushButton(WindowType::CancelButton, parent, style) {
    StandardCaption(this, "Cancel");
}
CancelButton::CancelButton(Window* parent, const ResId& resId)
    : PushButton(WindowType::CancelButton, parent, resId) {
    StandardCaption(this, "Cancel");
}

// As with OKButton, a handler replaces the built-in action. Otherwise the nearest dialog is
// closed, whether or not it is executing, and an MDI window is considered only when no dialog
// encloses the button.
void CancelButton::Click() {
    if (GetClickHdl().IsSet()) {
        PushButton::Click();
        return;
    }
    if (Dialog* d = OwnerDialog(this))
        d->Close();
    else if (MDIWindow* m = OwnerMdiWindow(this))
        m->Close();   // may delete the window and this button
}

HelpButton::HelpButton(Window* parent, WinBits style) : PushButton(WindowType::HelpButton, parent, style) {
    StandardCaption(this, "Help");
}
HelpButton::HelpButton(Window* parent, const ResId& resId) : PushButton(WindowType::HelpButton, parent, resId) {
    StandardCaption(this, "Help");
}

void HelpButton::Click() {
    if (GetClickHdl().IsSet()) {
        PushButton::Click();
        return;
    }
    // The help id comes from the enclosing dialog, else from the enclosing MDI window, and only
    // without either from the button itself. An id set on the button is therefore ignored inside a
    // dialog.
    Window* owner = OwnerDialog(this);
    if (!owner) owner = OwnerMdiWindow(this);
    if (Application* app = GetpApp())
        if (Help* help = app->GetHelp()) help->Start(owner ? owner->GetHelpId() : GetHelpId());
}

// ---- MenuButton ------------------------------------------------------------------

MenuButton::MenuButton(Window* parent, WinBits style) : PushButton(WindowType::MenuButton, parent, style) { Setup(); }

// Setup has to come before the items are read, because InsertItem does nothing while the button
// has no menu.
MenuButton::MenuButton(Window* parent, const ResId& resId) : PushButton(WindowType::MenuButton, parent, resId) {
    Setup();
    // Items from the resource: "id:text;id:text".
    QPushButton* b = qobject_cast<QPushButton*>(GetFrameWidget(this));
    const QString items = b ? b->property("popupItems").toString() : QString();
    // For example, "1:Open;;x:Bad;3:A:B" yields item 1 "Open" and item 3 "A:B". The empty part is
    // skipped, "x" fails the number conversion, and only the first colon separates, so later ones
    // stay in the text.
    for (const QString& item : items.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        if (colon <= 0) continue;
        bool ok = false;
        const uint id = item.left(colon).trimmed().toUInt(&ok);
        if (ok) InsertItem(static_cast<uint16_t>(id), FromQString(item.mid(colon + 1)));
    }
}

// The button is the menu's parent, so Qt deletes the menu with it. A menu that is already there is
// kept.
void MenuButton::Setup() {
    auto* b = qobject_cast<QPushButton*>(GetFrameWidget(this));
    if (b && !b->menu()) b->setMenu(new QMenu(b));
}

void MenuButton::InsertItem(uint16_t id, const String& text) {
    auto* b = qobject_cast<QPushButton*>(GetFrameWidget(this));
    if (!b || !b->menu()) return;
    QAction* a = b->menu()->addAction(ToQtMnemonic(text));
    // The id travels as the action's data; lookups by id and GetItemId read it from there, so no
    // separate item list has to be kept in step.
    a->setData(id);
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    // With the action as context, the connection ends when the action is deleted. No CallbackScope
    // is opened here because SelectItem opens its own.
    QObject::connect(a, &QAction::triggered, a, [alive, id] {
        if (*alive) static_cast<MenuButton*>(*alive)->SelectItem(id);
    });
}

void MenuButton::RemoveAllItems() {
    auto* b = qobject_cast<QPushButton*>(GetFrameWidget(this));
    if (b && b->menu()) b->menu()->clear();
}

uint16_t MenuButton::GetItemCount() const {
    auto* b = qobject_cast<QPushButton*>(GetFrameWidget(this));
    return b && b->menu() ? static_cast<uint16_t>(b->menu()->actions().size()) : 0;
}

// Returns 0 for a position past the end, which cannot be told apart from an item inserted with id
// 0.
uint16_t MenuButton::GetItemId(uint16_t pos) const {
    auto* b = qobject_cast<QPushButton*>(GetFrameWidget(this));
    if (!b || !b->menu() || pos >= b->menu()->actions().size()) return 0;
    return static_cast<uint16_t>(b->menu()->actions().at(pos)->data().toUInt());
}

// With duplicate ids the first item's text is returned, whereas EnableItem changes every item with
// that id.
String MenuButton::GetItemText(uint16_t id) const {
    auto* b = qobject_cast<QPushButton*>(GetFrameWidget(this));
    if (b && b->menu())
        for (QAction* a : b->menu()->actions())
            if (a->data().toUInt() == id) return FromQtMnemonic(a->text());
    return String();
}

void MenuButton::EnableItem(uint16_t id, bool enable) {
    auto* b = qobject_cast<QPushButton*>(GetFrameWidget(this));
    if (b && b->menu())
        for (QAction* a : b->menu()->actions())
            if (a->data().toUInt() == id) a->setEnabled(enable);
}

Link MenuButton::ChangeSelectHdl(const Link& handler) {
    Link old = select_;
    select_ = handler;
    return old;
}

void MenuButton::Select() {
    Link handler = select_;
    handler.Call(this);
}

// The current item id is set only for the duration of the select handler and goes back to 0
// afterwards.
void MenuButton::SelectItem(uint16_t id) {
    curItemId_ = id;
    // The handler may delete this button, so the cell is copied to the stack beforehand and tested
    // before the member is written again.
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    {
        // The inner block makes the scope end before the cell is tested, so whatever its
        // destructor does is already taken into account.
        CallbackScope scope;
        Select();
    }
    if (*alive) curItemId_ = 0;
}

// ---- CheckBox, TriStateBox, RadioButton ----------------------------------------------

namespace {
QCheckBox* MakeCheckBox(QWidget* parent) {
    auto* b = new QCheckBox(parent);
    b->hide();
    return b;
}
QRadioButton* MakeRadioButton(QWidget* parent) {
    auto* b = new QRadioButton(parent);
    b->hide();
    return b;
}
}  // namespace

CheckBox::CheckBox(Window* parent, WinBits style) : CheckBox(WindowType::CheckBox, parent, style) {}
CheckBox::CheckBox(Window* parent, const ResId& resId) : CheckBox(WindowType::CheckBox, parent, resId) {}

CheckBox::CheckBox(WindowType type, Window* parent, WinBits style) : Button(type, parent, style) {
    QCheckBox* b = MakeCheckBox(WindowAccess::ChildParentWidget(parent));
    WindowAccess::Attach(this, b, b, false);
    if (style & WB_CHECKED) b->setChecked(true);
    SetupButton();
}

CheckBox::CheckBox(WindowType type, Window* parent, const ResId& resId) : Button(type, parent, resId) {
    QCheckBox* b = WindowAccess::Ensure<QCheckBox>(this, MakeCheckBox);
    if (b->property("checked").toBool()) b->setChecked(true);
    SetupButton();
}

// Does not run the click handler: SetupButton listens to clicked, which Qt emits for user clicks
// but not when the state is set by code.
void CheckBox::Check(bool check) {
    if (auto* b = qobject_cast<QCheckBox*>(GetFrameWidget(this))) b->setCheckState(check ? Qt::Checked : Qt::Unchecked);
}

// A partially checked box counts as not checked, so a TriStateBox in STATE_DONTKNOW gives false
// here; GetState tells the two apart.
bool CheckBox::IsChecked() const {
    auto* b = qobject_cast<QCheckBox*>(GetFrameWidget(this));
    return b && b->checkState() == Qt::Checked;
}

TriStateBox::TriStateBox(Window* parent, WinBits style) : CheckBox(WindowType::TriStateBox, parent, style) {
    if (auto* b = qobject_cast<QCheckBox*>(GetFrameWidget(this))) b->setTristate(true);
}

TriStateBox::TriStateBox(Window* parent, const ResId& resId) : CheckBox(WindowType::TriStateBox, parent, resId) {
    if (auto* b = qobject_cast<QCheckBox*>(GetFrameWidget(this))) b->setTristate(true);
}

// Any value other than STATE_CHECK and STATE_DONTKNOW clears the box.
void TriStateBox::SetState(TriState state) {
    if (auto* b = qobject_cast<QCheckBox*>(GetFrameWidget(this)))
        b->setCheckState(state == STATE_CHECK ? Qt::Checked
                         : state == STATE_DONTKNOW ? Qt::PartiallyChecked
                                                   : Qt::Unchecked);
}

TriState TriStateBox::GetState() const {
    auto* b = qobject_cast<QCheckBox*>(GetFrameWidget(this));
    if (!b) return STATE_NOCHECK;
    switch (b->checkState()) {
    case Qt::Checked: return STATE_CHECK;
    case Qt::PartiallyChecked: return STATE_DONTKNOW;
    default: return STATE_NOCHECK;
    }
}

RadioButton::RadioButton(Window* parent, WinBits style) : Button(WindowType::RadioButton, parent, style) {
    QRadioButton* b = MakeRadioButton(WindowAccess::ChildParentWidget(parent));
    WindowAccess::Attach(this, b, b, false);
    if (style & WB_CHECKED) b->setChecked(true);
    SetupButton();
}

RadioButton::RadioButton(Window* parent, const ResId& resId) : Button(WindowType::RadioButton, parent, resId) {
    WindowAccess::Ensure<QRadioButton>(this, MakeRadioButton);
    SetupButton();
}

// Checking lets Qt clear the other buttons of the group. Unchecking can leave the whole group
// without a choice: if B of A, B and C is on, Check(false) on B leaves all three off.
void RadioButton::Check(bool check) {
    auto* b = qobject_cast<QRadioButton*>(GetFrameWidget(this));
    if (!b) return;
    if (check) {
        b->setChecked(true);
        return;
    }
    // Qt refuses to clear the checked button of an exclusive group.
    QButtonGroup* group = b->group();
    // Exclusivity can come from a button group or from auto-exclusive siblings under one parent.
    // Both are remembered and lifted around the change, then restored as they were, so a group
    // that was not exclusive does not become so. Restoring them does not check a button again.
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = b->autoExclusive();
    if (groupExclusive) group->setExclusive(false);
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(autoExclusive);
    if (groupExclusive) group->setExclusive(true);
}

bool RadioButton::IsChecked() const {
    auto* b = qobject_cast<QRadioButton*>(GetFrameWidget(this));
    return b && b->isChecked();
}
