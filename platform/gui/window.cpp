/*
 * Implements the base window classes on top of Qt widgets: a window keeps a frame widget (the
 * outer one) and a client widget (its output area), which may be one and the same. Attach enters
 * both in a widget-to-window map and installs one shared event filter, which turns Qt events into
 * virtual calls such as Resize, MouseMove or Activate. Such a handler may destroy its window, so
 * code that goes on afterwards first looks at the shared alive pointer, which the destructor sets
 * to null. Invalidate collects a pending region, and Update paints it at once. Resource
 * constructors adopt a widget found by its name instead of making a new one.
 */
#include "platform/gui/window.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QWindow>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <unordered_map>

#include "platform/gui/application.h"
#include "platform/gui/dialog_resource.h"
#include "platform/gui/dragdrop_impl.h"
#include "platform/gui/shell_impl.h"
#include "platform/gui/window_impl.h"
#include "platform/tools/resmgr.h"

int g_paintDepth = 0;

namespace {

// Lets the window system put a top-level window that was just shown on the screen:
// its events are handled until the window is there, two seconds at most. Nothing
// happens inside a paint.
void WaitUntilOnScreen(QWidget* frame) {
    if (!frame || !frame->isWindow() || !frame->isVisible() || g_paintDepth > 0) return;
    // Handling events below can run handlers that delete the frame; the guarded pointer then turns
    // null and ends the loop.
    QPointer<QWidget> guard(frame);
    QElapsedTimer waited;
    waited.start();
    // Being visible is not enough: Qt reports that as soon as the widget is shown, while the
    // platform window is exposed only once the window system has it ready. A window hidden during
    // the wait ends the loop early.
    while (guard && guard->isVisible() && !(guard->windowHandle() && guard->windowHandle()->isExposed()) &&
           waited.elapsed() < 2000) {
        // User input is left in the queue, so no click or key reaches a handler in the middle of
        // the wait. One round handles events for at most 20 ms; the short sleep after it keeps the
        // loop from spinning when there are none.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        if (guard && !(guard->windowHandle() && guard->windowHandle()->isExposed())) QThread::msleep(5);
    }
}

}  // namespace

namespace {

// Widget -> window, for the frame and the output area of every window.
std::unordered_map<const QObject*, Window*>& WidgetOwners() {
    // Allocated once and not freed, so that widgets destroyed late in the program's exit still
    // find a live map to erase themselves from.
    static auto* map = new std::unordered_map<const QObject*, Window*>;
    return *map;
}

// The key handed to Window::KeyInput was not used by anyone.
bool g_keyUnused = false;

// The windows whose Activate runs, the innermost last.
std::vector<std::shared_ptr<Window*>> g_activating;

// Keeps a window on the activation stack while its Activate runs, so that ActivatingWindow can
// name it. The shared alive pointer is stored instead of the window, so the entry reads null if
// the handler destroys the window. Scopes have to nest strictly, because the destructor pops
// whatever entry is last.
class ActivationScope {
public:
    explicit ActivationScope(Window* w) { g_activating.push_back(WindowAccess::Impl(w).alive); }
    ~ActivationScope() { g_activating.pop_back(); }
    ActivationScope(const ActivationScope&) = delete;
    ActivationScope& operator=(const ActivationScope&) = delete;
};

// Control becomes KEY_MOD1 and Alt becomes KEY_MOD2, and the flags add up: Shift with Control
// gives KEY_SHIFT | KEY_MOD1. Other Qt modifiers, such as the keypad flag, are dropped.
uint16_t QtModifiers(Qt::KeyboardModifiers m) {
    uint16_t r = 0;
    if (m & Qt::ShiftModifier) r |= KEY_SHIFT;
    if (m & Qt::ControlModifier) r |= KEY_MOD1;
    if (m & Qt::AltModifier) r |= KEY_MOD2;
    return r;
}

// Takes a single button (press and release) as well as the set of held buttons (move). With no
// button held, or only buttons beyond these three, the result is 0.
uint16_t QtButtons(Qt::MouseButtons b) {
    uint16_t r = 0;
    if (b & Qt::LeftButton) r |= MOUSE_LEFT;
    if (b & Qt::MiddleButton) r |= MOUSE_MIDDLE;
    if (b & Qt::RightButton) r |= MOUSE_RIGHT;
    return r;
}

QCursor PointerCursor(PointerStyle style) {
    switch (style) {
    case POINTER_ARROW: return Qt::ArrowCursor;
    case POINTER_WAIT: return Qt::WaitCursor;
    case POINTER_CROSS: return Qt::CrossCursor;
    case POINTER_TEXT: return Qt::IBeamCursor;
    case POINTER_HELP: return Qt::WhatsThisCursor;
    case POINTER_HAND: return Qt::PointingHandCursor;
    case POINTER_MOVEDATA:
    case POINTER_COPYDATA:
    case POINTER_MOVEFILES:
    case POINTER_COPYFILES: {
        // The pictures a drag shows, the hot spot in their centre.
        const QPixmap picture = DragPointerPixmap(style);
        return QCursor(picture, picture.width() / 2, picture.height() / 2);
    }
    case POINTER_NOTALLOWED: return Qt::ForbiddenCursor;
    case POINTER_HSPLIT: return Qt::SplitHCursor;
    case POINTER_VSPLIT: return Qt::SplitVCursor;
    case POINTER_MOVE: return Qt::SizeAllCursor;
    }
    return Qt::ArrowCursor;
}

// Whether the widget is the application window's frame or lies inside it.
bool IsInApplicationWindow(const QWidget* frame) {
    // The test compares top-level widgets, so a document window's frame inside the application
    // window counts as well. Without an application or an application window the answer is false.
    Application* app = GetpApp();
    const QWidget* main = app ? GetFrameWidget(app->GetAppWindow()) : nullptr;
    return main && frame->window() == main;
}

// While a window's close handler runs (its question before closing is up),
// the toolkit takes a further close request for the same window as granted
// and takes the window off the screen under the question. For as long, the
// window's platform window refuses close requests.
class CloseRequestRefusal : public QObject {
public:
    // Only a top-level frame that already has a platform window is watched; for a document
    // window's frame the object does nothing. The pointer is guarded because the close handler may
    // destroy the window before the destructor runs.
    explicit CloseRequestRefusal(QWidget* frame) : window_(frame && frame->isWindow() ? frame->windowHandle() : nullptr) {
        if (window_) window_->installEventFilter(this);
    }
    ~CloseRequestRefusal() override {
        if (window_) window_->removeEventFilter(this);
    }
    CloseRequestRefusal(const CloseRequestRefusal&) = delete;
    CloseRequestRefusal& operator=(const CloseRequestRefusal&) = delete;

    // Both steps are needed: ignoring the event tells its sender that the close was refused, and
    // returning true keeps the event from reaching the platform window.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close) return false;
        event->ignore();
        return true;
    }

private:
    QPointer<QWindow> window_;
};

// Routes the events of window widgets to the virtual operations of their windows.
class WindowEventRouter : public QObject {
public:
    static WindowEventRouter* Get() {
        static WindowEventRouter* router = new WindowEventRouter;
        return router;
    }

    // Returning true consumes the event, so the widget does not see it; false lets Qt carry on as
    // usual. Frame and client are both mapped, so each window case picks one of them, or a window
    // with two widgets would get its handler twice. After a handler has run, w and d may be gone:
    // test *alive before touching either.
    bool eventFilter(QObject* obj, QEvent* event) override {
        auto it = WidgetOwners().find(obj);
        if (it == WidgetOwners().end()) return false;
        Window* w = it->second;
        WindowImpl& d = WindowAccess::Impl(w);
        const bool isClient = obj == d.client.data();
        const bool isFrame = obj == d.frame.data();
        std::shared_ptr<Window*> alive = d.alive;

        switch (event->type()) {
        case QEvent::Paint:
            // A native control paints itself. For an owner-drawn window the event is consumed, so
            // Qt's own painting of the widget does not follow.
            if (!isClient || !d.ownerDrawn) return false;
            WindowAccess::OnPaintEvent(w, static_cast<QPaintEvent*>(event));
            return true;
        case QEvent::Resize:
            if (!isClient) return false;
            if (d.ownerDrawn) WindowAccess::Backing(w);   // keeps the content, invalidates new area
            {
                CallbackScope scope;
                w->Resize();
            }
            // The test of *alive has to come first, since d refers into the window's state and
            // Resize may have destroyed it.
            if (*alive && d.mdiArea) PlaceMdiArea(w);   // between the bars the program placed
            return false;
        case QEvent::Move:
            if (!isFrame) return false;
            {
                CallbackScope scope;
                w->Move();
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            if (!isClient || !d.ownerDrawn) return false;
            auto* me = static_cast<QMouseEvent*>(event);
            const uint16_t mod = QtModifiers(me->modifiers());
            const uint16_t button = QtButtons(me->button());
            const bool dbl = event->type() == QEvent::MouseButtonDblClick;
            // The click count is 2 for Qt's double click event and 1 otherwise. Qt sends press,
            // release, double click, release, so a double click reaches the window as
            // MouseButtonDown with 1, MouseButtonUp, MouseButtonDown with 2 and MouseButtonUp with
            // 1.
            MouseEvent m(FromQPoint(me->position().toPoint()), dbl ? 2 : 1, MousePressMode(mod), button, mod);
            if (event->type() != QEvent::MouseButtonRelease && d.client->focusPolicy() != Qt::NoFocus &&
                !d.client->hasFocus())
                d.client->setFocus(Qt::MouseFocusReason);
            // Setting the focus above delivers the focus events at once, and their handlers may
            // destroy this window before the click is passed on.
            if (!*alive) return true;
            CallbackScope scope;
            if (event->type() == QEvent::MouseButtonRelease)
                w->MouseButtonUp(m);
            else
                w->MouseButtonDown(m);
            return true;
        }
        case QEvent::MouseMove: {
            if (!isClient || !d.ownerDrawn) return false;
            auto* me = static_cast<QMouseEvent*>(event);
            const uint16_t mod = QtModifiers(me->modifiers());
            // A move uses the set of held buttons, because the single button of a Qt move event is
            // empty.
            const uint16_t buttons = QtButtons(me->buttons());
            MouseEvent m(FromQPoint(me->position().toPoint()), 0, MouseMoveMode(buttons, mod), buttons, mod);
            CallbackScope scope;
            w->MouseMove(m);
            return true;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            if (!isClient) return false;
            auto* fe = static_cast<QFocusEvent*>(event);
            // A menu or other popup borrows the focus for a short time and gives it back with the
            // same reason. Neither change is reported, so the window keeps its focus state while a
            // popup is open.
            if (fe->reason() == Qt::PopupFocusReason) return false;
            CallbackScope scope;
            if (event->type() == QEvent::FocusIn)
                w->GetFocus();
            else
                w->LoseFocus();
            return false;
        }
        case QEvent::Close: {
            if (!isFrame) return false;
            // Refused towards Qt whatever happens next: an accepted close would let Qt hide the
            // widget itself. Whether the window goes is decided by SysWin::Close below, and the
            // window is hidden from here.
            event->ignore();
            // Every close request (the window manager's, a session's, Qt's own)
            // passes here. While a run is in force, a window that waits for it
            // (disabled or held) stays, and so do the application window and
            // its document windows: closing them ends the program's work under
            // the running step.
            if (IsRunInForce() && (!d.frame->isEnabled() || IsInApplicationWindow(d.frame))) return true;
            if (auto* sys = dynamic_cast<SysWin*>(w)) {
                bool closed;
                {
                    CloseRequestRefusal refusal(d.frame);
                    CallbackScope scope;
                    closed = sys->Close();
                }
                // A window that agreed to close and still exists goes out of sight.
                if (closed && *alive && d.frame && d.frame->isVisible()) w->Hide();
            }
            return true;
        }
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate: {
            // Document windows are left out because OnSubWindowActivated calls their Activate and
            // Deactivate; handling them here too would run the handlers twice.
            if (!isFrame || !d.frame->isWindow() || d.type == WindowType::MDIWindow) return false;
            auto* sys = dynamic_cast<SysWin*>(w);
            if (!sys) return false;
            // An activation that arrives after the window was hidden is stale.
            if (event->type() == QEvent::WindowActivate && !d.frame->isVisible()) return false;
            // A window that waits for a running modal dialog (the window manager
            // raised and activated it on a click) gives the dialog back its place
            // above it and the focus.
            if (event->type() == QEvent::WindowActivate && !d.frame->isEnabled()) {
                // This only hands the front place back to the dialog; the waiting window's own
                // Activate still runs below.
                if (QWidget* modal = GetRunningModalFrame(); modal && modal != d.frame && modal->isVisible()) {
                    modal->raise();
                    modal->activateWindow();
                }
            }
            CallbackScope scope;
            if (event->type() == QEvent::WindowActivate) {
                ActivationScope activating(sys);
                sys->Activate();
            } else {
                sys->Deactivate();
            }
            return false;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            return isClient && d.dropEnabled && RouteDropEvent(w, obj, event);
        case QEvent::ToolTip:
            // Consuming the event keeps the balloon from appearing. Without an application object
            // it goes through and Qt shows the tool tip.
            return GetpApp() && !GetpApp()->IsBalloonHelpEnabled();
        default:
            return false;
        }
    }
};

// A hidden frame gets no resize events: its layout places the output area only
// when asked afresh.
void PlaceOutputArea(QWidget* frame) {
    // Invalidating drops the cached geometry, and activating then lays out at once instead of
    // waiting for a posted layout request.
    if (QLayout* layout = frame->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

// Mapping a widget again simply changes its owner. The entry is erased when the widget is
// destroyed, since a later object could get the same address and would be taken for the old
// window's widget. The destroyed handler uses the pointer only as a key.
void MapWidget(QWidget* widget, Window* w) {
    if (!widget) return;
    WidgetOwners()[widget] = w;
    widget->installEventFilter(WindowEventRouter::Get());
    QObject::connect(widget, &QObject::destroyed, [widget](QObject*) {
        auto it = WidgetOwners().find(widget);
        if (it != WidgetOwners().end()) WidgetOwners().erase(it);
    });
}

// The entry is removed only if it still names this window, so a widget that another window has
// taken over stays mapped and keeps its event filter.
void UnmapWidget(QWidget* widget, Window* w) {
    if (!widget) return;
    auto it = WidgetOwners().find(widget);
    if (it != WidgetOwners().end() && it->second == w) {
        WidgetOwners().erase(it);
        widget->removeEventFilter(WindowEventRouter::Get());
    }
}

}  // namespace

// ---- bridge functions ------------------------------------------------------------

QWidget* GetQWidget(const Window* window) { return window ? WindowAccess::Impl(window).client.data() : nullptr; }
QWidget* GetFrameWidget(const Window* window) { return window ? WindowAccess::Impl(window).frame.data() : nullptr; }

// Two cases have to be told apart: a null result means no Activate is running, while a pointer
// that holds null means the window being activated has been destroyed meanwhile.
std::shared_ptr<Window*> ActivatingWindow() { return g_activating.empty() ? nullptr : g_activating.back(); }

Window* GetWindow(const QObject* widget) {
    auto it = WidgetOwners().find(widget);
    return it == WidgetOwners().end() ? nullptr : it->second;
}

// Climbs from the widget to the nearest mapped one, so an inner widget that Qt made for a control,
// such as a combo box's edit field, leads to the control.
Window* FindWindow(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (Window* win = GetWindow(w)) return win;
    return nullptr;
}

Window* GetFocusWindow() { return FindWindow(QApplication::focusWidget()); }

// An active window that was disabled has no focus widget any more; the one Enable(false)
// remembered stands in for it. The result is null when there is neither.
QWidget* KeyboardHolder() {
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    Window* active = GetWindow(QApplication::activeWindow());
    return active ? WindowAccess::Impl(active).focusWhenDisabled.data() : nullptr;
}

bool WindowKeyInputUnused() { return g_keyUnused; }
// Window::KeyInput only ever sets the flag, so it has to be reset before a key is delivered;
// otherwise an earlier unused key would still be reported.
void ResetWindowKeyInputUnused() { g_keyUnused = false; }

// These names are also the first half of the object names that FindResourceWidget searches for, so
// changing one here breaks the lookup of the resource widgets that carry it.
const char* GetWindowTypeName(WindowType type) {
    switch (type) {
    case WindowType::Window: return "Window";
    case WindowType::WorkWindow: return "WorkWindow";
    case WindowType::MDIWindow: return "MDIWindow";
    case WindowType::FloatingWindow: return "FloatingWindow";
    case WindowType::ModalDialog: return "ModalDialog";
    case WindowType::ModelessDialog: return "ModelessDialog";
    case WindowType::FileDialog: return "FileDialog";
    case WindowType::Control: return "Control";
    case WindowType::FixedText: return "FixedText";
    case WindowType::GroupBox: return "GroupBox";
    case WindowType::FixedBitmap: return "FixedBitmap";
    case WindowType::PushButton: return "PushButton";
    case WindowType::OKButton: return "OKButton";
    case WindowType::CancelButton: return "CancelButton";
    case WindowType::HelpButton: return "HelpButton";
    case WindowType::MenuButton: return "MenuButton";
    case WindowType::CheckBox: return "CheckBox";
    case WindowType::TriStateBox: return "TriStateBox";
    case WindowType::RadioButton: return "RadioButton";
    case WindowType::Edit: return "Edit";
    case WindowType::MultiLineEdit: return "MultiLineEdit";
    case WindowType::SpinField: return "SpinField";
    case WindowType::NumericField: return "NumericField";
    case WindowType::SpinButton: return "SpinButton";
    case WindowType::ListBox: return "ListBox";
    case WindowType::MultiListBox: return "MultiListBox";
    case WindowType::ComboBox: return "ComboBox";
    case WindowType::ScrollBar: return "ScrollBar";
    case WindowType::ToolBox: return "ToolBox";
    case WindowType::StatusBar: return "StatusBar";
    case WindowType::Splitter: return "Splitter";
    }
    return "Window";
}

// The pointer is kept, not the characters, so the text has to live as long as the control, as a
// string literal does. A null kind brings back the name of the window type.
void SetControlKindName(Window* control, const char* kind) {
    if (control) WindowAccess::Impl(control).kindName = kind;
}

const char* GetControlKindName(const Window* control) {
    if (!control) return "";
    const WindowImpl& d = WindowAccess::Impl(control);
    return d.kindName ? d.kindName : GetWindowTypeName(d.type);
}

// The mark sits on the client widget, not in the window's state. Replace does not carry it over,
// so a control whose widget is replaced has to be marked afresh.
void SetControlTakesReturn(Window* control, bool on) {
    if (QWidget* w = control ? GetQWidget(control) : nullptr) w->setProperty("zubTakesReturn", on);
}

bool DoesControlTakeReturn(const Window* control) {
    const QWidget* w = control ? GetQWidget(control) : nullptr;
    return w && w->property("zubTakesReturn").toBool();
}

// ---- WindowAccess ----------------------------------------------------------------

void WindowAccess::Attach(Window* w, QWidget* frame, QWidget* client, bool ownerDrawn) {
    // With no client given, the frame serves as both, and it is then mapped once. The widgets must
    // be attached before events are expected, since the router ignores widgets that are not in the
    // map.
    WindowImpl& d = Impl(w);
    d.frame = frame;
    d.client = client ? client : frame;
    d.ownerDrawn = ownerDrawn;
    MapWidget(d.frame, w);
    if (d.client != d.frame) MapWidget(d.client, w);
    if (ownerDrawn && d.client) {
        // Without mouse tracking Qt sends moves only while a button is held. The focus policy set
        // next is a default for drawn windows; a constructor that wants another one has to set it
        // after Attach, as WorkWindow does.
        d.client->setMouseTracking(true);
        d.client->setFocusPolicy(Qt::StrongFocus);
        // Not marked opaque although the retained image covers it: the toolkit would then
        // repaint such an area on its own, after and over a window placed on top of it.
    }
}

// Children go into the output area, so their positions count from its corner and not from the
// frame's.
QWidget* WindowAccess::ChildParentWidget(const Window* parent) {
    if (!parent) return nullptr;
    const WindowImpl& d = Impl(parent);
    return d.client ? d.client.data() : d.frame.data();
}

QWidget* WindowAccess::TopLevelWidget(const Window* w) {
    QWidget* f = w ? Impl(w).frame.data() : nullptr;
    return f ? f->window() : nullptr;
}

// Finds the widget for a resource by type name and number: a PushButton with id 7 is looked up as
// "PushButton_7". The search starts in the parent and climbs until it has searched a top-level
// window or a document window; findChild looks through nested widgets too. Only when that fails is
// a control resource of its own built. The result is null if neither way works.
QWidget* WindowAccess::FindResourceWidget(const Window* parent, WindowType type, uint16_t id) {
    const QString name = QString::fromLatin1(GetWindowTypeName(type)) + QLatin1Char('_') + QString::number(id);
    for (const Window* p = parent; p; p = Impl(p).parent) {
        QWidget* root = Impl(p).frame;
        if (!root) continue;
        if (QWidget* found = root->findChild<QWidget*>(name)) return found;
        // An MDI child's resource is its own: never a control of its frame or siblings.
        if (root->isWindow() || Impl(p).type == WindowType::MDIWindow) break;
    }
    // A control resource of its own: a form whose child has the name.
    if (QWidget* holder = BuildControlResource(id, name)) {
        QWidget* target = ChildParentWidget(parent);
        QWidget* found = holder->findChild<QWidget*>(name);
        if (found && target) {
            // Qt moves a widget to the corner of its new parent when the parent changes, so the
            // geometry is saved first and set again afterwards.
            const QRect geo = found->geometry();
            found->setParent(target);
            found->setGeometry(geo);
        } else {
            found = nullptr;
        }
        // The holder deletes whatever is still inside it. A found widget has been moved out by
        // now; without a target it stays inside and dies here, which is why found was set to null.
        delete holder;
        return found;
    }
    return nullptr;
}

// Puts another widget in the place of the window's present one and attaches it. Name, tool tip,
// geometry, size limits, layout slot, tab position and label buddies are copied while the old
// widget still exists, so the deletion has to come last. If the window has no widget yet, or
// already has this one, only Attach happens.
void WindowAccess::Replace(Window* w, QWidget* replacement, bool ownerDrawn) {
    WindowImpl& d = Impl(w);
    QWidget* old = d.frame;
    if (old && old != replacement) {
        QWidget* parent = old->parentWidget();
        if (replacement->parentWidget() != parent) replacement->setParent(parent);
        replacement->setObjectName(old->objectName());
        replacement->setToolTip(old->toolTip());
        replacement->setGeometry(old->geometry());
        replacement->setSizePolicy(old->sizePolicy());
        replacement->setMinimumSize(old->minimumSize());
        replacement->setMaximumSize(old->maximumSize());
        // This attribute records an explicit disabling of the widget itself. A widget that is
        // disabled merely because its parent is must not pass that on, or the replacement would
        // stay disabled when the parent is enabled.
        replacement->setEnabled(!old->testAttribute(Qt::WA_ForceDisabled));
        bool placed = false;
        if (parent && parent->layout())
            placed = parent->layout()->replaceWidget(old, replacement, Qt::FindChildrenRecursively) != nullptr;
        if (!placed && parent)
            for (QLayout* l : parent->findChildren<QLayout*>())
                if (l->replaceWidget(old, replacement, Qt::FindDirectChildrenOnly)) break;
        // Keep the tab position of the old widget, and the labels whose mnemonic led to it.
        if (QWidget* prev = old->previousInFocusChain(); prev && prev != old && prev != replacement)
            QWidget::setTabOrder(prev, replacement);
        // Qt drops a label's buddy when that widget is deleted, so the labels have to be
        // redirected before the old widget goes.
        for (QLabel* label : old->window()->findChildren<QLabel*>())
            if (label->buddy() == old) label->setBuddy(replacement);
        // Asks for an explicit hiding, not for visibility: in a dialog that is not shown yet no
        // widget is visible, and copying that would leave the replacement hidden once the dialog
        // appears.
        replacement->setVisible(!old->isHidden());
        // Unmapped before the deletion, so that the old widget's last events do not reach the
        // window.
        UnmapWidget(d.client, w);
        UnmapWidget(old, w);
        d.frame = nullptr;
        d.client = nullptr;
        delete old;
    }
    Attach(w, replacement, replacement, ownerDrawn);
}

void WindowAccess::ResourceMissing(WindowType type, uint16_t id) {
    (void)type;
    (void)id;
    if (Application* app = GetpApp()) app->Exception(EXC_RSCNOTLOADED);
}

// ---- Window ----------------------------------------------------------------------

Window::Window(WindowType type, Window* parent, WinBits style) : impl_(std::make_unique<WindowImpl>()) {
    impl_->owner = this;
    impl_->parent = parent;
    impl_->type = type;
    impl_->style = style;
    // The shared pointer holds the window's address, and copies of it outlive the window. Whoever
    // holds a copy can tell after a callback whether the window still exists.
    impl_->alive = std::make_shared<Window*>(this);
    // The list does not own the children: the parent's destructor only clears their parent
    // pointers and does not delete them.
    if (parent) WindowAccess::Impl(parent).children.push_back(this);
}

Window::Window(WindowType type, Window* parent, const ResId& resId) : Window(type, parent, WinBits(0)) {
    impl_->resId = static_cast<uint16_t>(resId.GetId());
    QWidget* widget = WindowAccess::FindResourceWidget(parent, type, impl_->resId);
    if (widget) {
        // Only a plain Window or Control draws its own content here; widgets of the other types
        // paint themselves and get their own mouse events.
        WindowAccess::Attach(this, widget, widget, type == WindowType::Control || type == WindowType::Window);
        // Keeps the text that came with the resource, since ChangeHelpText overwrites the tool
        // tip.
        widget->setProperty("helpText", widget->toolTip());
    } else {
        WindowAccess::ResourceMissing(type, impl_->resId);
    }
}

Window::Window(Window* parent, WinBits style) : Window(WindowType::Window, parent, style) {
    QWidget* w = new QWidget(WindowAccess::ChildParentWidget(parent));
    if (!parent) w->setAttribute(Qt::WA_QuitOnClose, false);
    // The explicit hide matters for a child: Qt shows a child together with its parent unless it
    // was hidden on purpose. New windows therefore stay out of sight until Show.
    w->hide();
    WindowAccess::Attach(this, w, w, true);
}

Window::Window(Window* parent, const ResId& resId) : Window(WindowType::Window, parent, resId) {
    // If the resource gave no widget, the window still gets a blank hidden one, so later calls
    // have something to act on.
    if (!impl_->frame) {
        QWidget* w = new QWidget(WindowAccess::ChildParentWidget(parent));
        w->hide();
        WindowAccess::Attach(this, w, w, true);
    }
}

// The order matters. The alive pointer is cleared first, so code reached from the steps below sees
// the window as gone. The widgets are unmapped before one is disposed of, so no event is routed to
// a window that is half destroyed. A widget the window does not own stays with its Qt parent.
Window::~Window() {
    WindowImpl& d = *impl_;
    *d.alive = nullptr;
    if (d.cursor) WindowAccess::SetCursorWindow(d.cursor, nullptr);
    for (Window* c : d.children) WindowAccess::Impl(c).parent = nullptr;
    if (d.parent) {
        auto& siblings = WindowAccess::Impl(d.parent).children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    if (Application* app = GetpApp()) app->WindowDestroyed(this);
    // A widget that outlives the window would otherwise go on receiving all mouse events.
    if (d.client && QWidget::mouseGrabber() == d.client) d.client->releaseMouse();
    QWidget* frame = d.frame;
    QWidget* client = d.client;
    UnmapWidget(client, this);
    UnmapWidget(frame, this);
    if (d.ownsWidget && frame) DisposeWidget(frame);
}

WindowType Window::GetType() const { return impl_->type; }
WinBits Window::GetStyle() const { return impl_->style; }
Window* Window::GetParent() const { return impl_->parent; }
uint16_t Window::GetResId() const { return impl_->resId; }

Size Window::GetOutputSizePixel() const {
    QWidget* f = impl_->frame;
    QWidget* c = impl_->client;
    if (!c) return Size();
    // A frame that is not shown has not placed its output area since its last resize.
    if (f && f != c && !f->isVisible()) PlaceOutputArea(f);
    return FromQSize(c->size());
}
void Window::MouseMove(const MouseEvent&) {}
void Window::MouseButtonDown(const MouseEvent&) {}
void Window::MouseButtonUp(const MouseEvent&) {}

// An owner-drawn child hands the key to its parent, and so on upwards, until an override uses it
// or the chain ends. It ends at a top-level window, a window without a parent or a native control,
// where the key is marked unused. A key in a drawing inside a document window can thus travel from
// the drawing through the document window to the work window.
void Window::KeyInput(const KeyEvent& event) {
    if (impl_->ownerDrawn && impl_->parent && !(impl_->frame && impl_->frame->isWindow()))
        impl_->parent->KeyInput(event);
    else
        g_keyUnused = true;
}

void Window::Paint(const Rectangle&) {}
void Window::Resize() {}
void Window::Move() {}
void Window::GetFocus() {}
void Window::LoseFocus() {}

// The nearest window with a help id wins, starting with this one. The parents are asked through
// the virtual call, so an override on the way up takes effect. If nobody up to the top has an id,
// nothing happens.
void Window::RequestHelp(const HelpEvent& event) {
    if (impl_->helpId) {
        if (Application* app = GetpApp())
            if (Help* help = app->GetHelp()) help->Start(impl_->helpId);
    } else if (impl_->parent) {
        impl_->parent->RequestHelp(event);
    }
}

bool Window::Drop(const DropEvent&) { return false; }
bool Window::QueryDrop(DropEvent&) { return false; }

void Window::Show(bool visible) {
    QWidget* f = impl_->frame;
    if (!f) return;
    if (visible && f->isWindow() && impl_->parent) {
        // Top-level windows have no Qt parent (so disabling one never disables another);
        // they stay above the window they belong to.
        QWidget* owner = WindowAccess::TopLevelWidget(impl_->parent);
        if (owner && owner != f) {
            // Qt creates platform windows lazily, and asking for the id forces both into being.
            // Without that the handles would be null and the order of the two windows could not be
            // set.
            f->winId();
            owner->winId();
            if (f->windowHandle() && owner->windowHandle())
                f->windowHandle()->setTransientParent(owner->windowHandle());
        }
    }
    // This has to be read before the visibility changes. A top-level window coming from hidden to
    // shown sets the appearing flag, which makes the next Update wait for the window system and
    // paint the whole area.
    const bool appearing = visible && f->isHidden();
    impl_->appearing = appearing && f->isWindow();
    f->setVisible(visible);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f); appearing && sub) FitAppearingDocumentWindow(sub);
}

// Tells whether the window itself is set to be shown: a child that was shown inside a parent still
// hidden counts as visible.
bool Window::IsVisible() const { return impl_->frame && !impl_->frame->isHidden(); }

void Window::Enable(bool enable) {
    QWidget* frame = impl_->frame;
    if (!frame) return;
    if (!frame->isWindow()) {
        frame->setEnabled(enable);
        return;
    }
    // Disabling takes the focus from the window's controls; as a dialog box
    // does, the window gets it back where it was when it is enabled again.
    if (!enable && frame->isEnabled()) impl_->focusWhenDisabled = frame->focusWidget();
    frame->setEnabled(enable);
    if (!enable) return;
    // Taken over and cleared before use, so one disabling restores the focus at most once. The old
    // widget gets it back only if nothing else in the window has been chosen meanwhile and it
    // still belongs to this window and is enabled. Disabling twice does no harm, because only the
    // change from enabled to disabled saves a widget.
    QPointer<QWidget> focus = impl_->focusWhenDisabled;
    impl_->focusWhenDisabled = nullptr;
    if (focus && !frame->focusWidget() && focus->window() == frame && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
}

// Reports the window's own setting. A child that was not disabled itself answers true even while
// its parent is disabled.
bool Window::IsEnabled() const { return impl_->frame && !impl_->frame->testAttribute(Qt::WA_ForceDisabled); }

void Window::SetText(const String& text) {
    if (impl_->frame) impl_->frame->setWindowTitle(ToQString(text));
}

String Window::GetText() const { return impl_->frame ? FromQString(impl_->frame->windowTitle()) : String(); }

void Window::ToTop() {
    QWidget* f = impl_->frame;
    if (!f) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f)) {
        // Activating a document window in its area also brings it to the front there, so no
        // separate raise is needed.
        if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    f->raise();
    if (f->isWindow() && f->isVisible()) {
        f->activateWindow();
        // The request before this is only a wish to the window system, answered later if at all.
        // This makes Qt count the window as active at once, so that focus calls that follow take
        // effect immediately.
        if (QApplication::activeWindow() != f) QApplication::setActiveWindow(f);
    }
}

// Works from the outside in: first the document window, then the top-level window, last the output
// area. In a window that is not active, Qt only remembers the focus widget, so setting it earlier
// would not give the keyboard to this window yet.
void Window::GrabFocus() {
    QWidget* c = impl_->client;
    if (!c) return;
    QWidget* top = c->window();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(impl_->frame.data()))
        if (sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub) sub->mdiArea()->setActiveSubWindow(sub);
    if (top && top->isVisible() && QApplication::activeWindow() != top) {
        top->activateWindow();
        if (QApplication::activeWindow() != top) QApplication::setActiveWindow(top);
    }
    c->setFocus(Qt::OtherFocusReason);
}

bool Window::HasFocus() const {
    QWidget* c = impl_->client;
    QWidget* f = QApplication::focusWidget();
    if (!c || !f) return false;
    if (f == c) return true;
    // The inner widgets of a native control (a combo box's edit field) count as the control.
    return !impl_->ownerDrawn && c->isAncestorOf(f) && FindWindow(f) == this;
}

namespace {
// The widget a child's pixel position is measured in when it is not its Qt parent:
// the output area of its parent window (controls inside a layout's frames). A
// document window is measured in its MDI area, the area below the main window's
// bars, so that its place does not move with the height of a wrapping tool bar.
QWidget* PositionBase(const WindowImpl& impl, QWidget* frame) {
    if (frame->isWindow() || qobject_cast<QMdiSubWindow*>(frame)) return nullptr;
    QWidget* pc = impl.parent ? WindowAccess::ChildParentWidget(impl.parent) : nullptr;
    QWidget* qp = frame->parentWidget();
    // A base is returned only when the widget sits deeper than directly in the parent's output
    // area. Example: a button at (5, 5) in a group frame that stands at (100, 40) is reported by
    // GetPosPixel as (105, 45), and ChangePosPixel turns (105, 45) back into (5, 5).
    return pc && qp && qp != pc && pc->isAncestorOf(frame) ? pc : nullptr;
}
}  // namespace

void Window::ChangePosPixel(const Point& pos) {
    QWidget* f = impl_->frame;
    if (!f) return;
    QPoint p = ToQPoint(pos);
    if (QWidget* base = PositionBase(*impl_, f)) p = f->parentWidget()->mapFrom(base, p);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f); sub && sub->mdiArea())
        PlaceDocumentWindow(sub, &p, nullptr);
    else
        f->move(p);
}

Point Window::GetPosPixel() const {
    QWidget* f = impl_->frame;
    if (!f) return Point();
    if (QWidget* base = PositionBase(*impl_, f)) return FromQPoint(f->mapTo(base, QPoint(0, 0)));
    return FromQPoint(f->pos());
}

void Window::ChangeSizePixel(const Size& size) {
    QWidget* f = impl_->frame;
    if (!f) return;
    // Negative sizes are raised to zero, one dimension at a time: -10 by 50 becomes 0 by 50.
    const QSize s = ToQSize(size).expandedTo(QSize(0, 0));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f); sub && sub->mdiArea())
        PlaceDocumentWindow(sub, nullptr, &s);
    else
        f->resize(s);
}

Size Window::GetSizePixel() const { return impl_->frame ? FromQSize(impl_->frame->size()) : Size(); }

void Window::SetPosSizePixel(const Point& pos, const Size& size) {
    ChangePosPixel(pos);
    ChangeSizePixel(size);
}

void Window::ChangeOutputSizePixel(const Size& size) {
    QWidget* f = impl_->frame;
    QWidget* c = impl_->client;
    if (!f || !c) return;
    if (f != c && !f->isVisible()) PlaceOutputArea(f);
    // What the frame needs around the output area is added to the size asked for. Example: with a
    // frame of 400 x 330 around an area of 400 x 300, asking for 500 x 400 makes the frame 500 x
    // 430. A hidden frame is laid out first, because a stale client size would make this
    // difference wrong.
    const QSize extra = f == c ? QSize(0, 0) : f->size() - c->size();
    f->resize((ToQSize(size) + extra).expandedTo(QSize(0, 0)));
}

Point Window::OutputToScreenPixel(const Point& pos) const {
    return impl_->client ? FromQPoint(impl_->client->mapToGlobal(ToQPoint(pos))) : pos;
}

Point Window::ScreenToOutputPixel(const Point& pos) const {
    return impl_->client ? FromQPoint(impl_->client->mapFromGlobal(ToQPoint(pos))) : pos;
}

void Window::ChangeHelpId(uint32_t helpId) { impl_->helpId = helpId; }
uint32_t Window::GetHelpId() const { return impl_->helpId; }

void Window::ChangeHelpText(const String& text) {
    if (impl_->frame) impl_->frame->setToolTip(ToQString(text));
}

String Window::GetHelpText() const { return impl_->frame ? FromQString(impl_->frame->toolTip()) : String(); }

// Returns the previous mode so that callers can put it back. What was invalidated while updates
// were off stays in the pending region and is handed to Qt when they are turned on again. Without
// a widget the answer is true.
bool Window::ChangeUpdateMode(bool on) {
    QWidget* f = impl_->frame;
    if (!f) return true;
    const bool old = f->updatesEnabled();
    f->setUpdatesEnabled(on);
    if (on && !old && impl_->client && !impl_->pending.isEmpty()) impl_->client->update(impl_->pending);
    return old;
}

bool Window::IsUpdateMode() const { return !impl_->frame || impl_->frame->updatesEnabled(); }

void Window::Invalidate() {
    if (QWidget* c = impl_->client) {
        // The region is kept beside Qt's own update request, because Update has to know at once
        // what to paint, without waiting for the event loop.
        impl_->pending += c->rect();
        c->update();
    }
}

void Window::Invalidate(const Rectangle& rect) {
    if (QWidget* c = impl_->client) {
        // The rectangle comes in logical units and is clipped to the output area in pixels. One
        // that lies wholly outside adds nothing and causes no paint.
        const QRect r = ToQRect(LogicToPixel(rect)).intersected(c->rect());
        if (r.isEmpty()) return;
        impl_->pending += r;
        c->update(r);
    }
}

void Window::Validate() { impl_->pending = QRegion(); }

void Window::Update() {
    QWidget* c = impl_->client;
    if (c && impl_->appearing && !impl_->inPaint && c->updatesEnabled()) {
        // A window that has just appeared is painted whole, once the window system has
        // put it on the screen (it waits nothing on a screen that shows windows at once).
        impl_->appearing = false;
        const std::shared_ptr<Window*> alive = impl_->alive;
        WaitUntilOnScreen(impl_->frame);
        // A handler that ran during the wait may have destroyed the window or given it another
        // widget; c must not be used then.
        if (!*alive || impl_->client != c) return;
        impl_->pending += c->rect();
    }
    if (!c || impl_->pending.isEmpty() || !c->updatesEnabled() || impl_->inPaint) return;
    // A copy is needed for the repaint below, since the pending region is emptied before that.
    const QRegion region = impl_->pending;
    // A drawing window paints into its image, shown or not; a native control repaints.
    if (impl_->ownerDrawn) {
        if (!WindowAccess::PaintPending(this)) return;
    } else {
        impl_->pending = QRegion();
    }
    // A hidden window stops here: a drawing window has its image up to date by now, but there is
    // nothing on the screen to refresh.
    if (c->isVisible()) c->repaint(region);
}

void Window::CaptureMouse() {
    if (impl_->client) impl_->client->grabMouse();
    impl_->captured = true;
}

void Window::ReleaseMouse() {
    // The grab is given up only if this window's widget holds it, so another widget's grab is left
    // alone. The window's own flag is cleared either way.
    if (impl_->client && QWidget::mouseGrabber() == impl_->client) impl_->client->releaseMouse();
    impl_->captured = false;
}

bool Window::IsMouseCaptured() const { return impl_->captured; }

Pointer Window::ChangePointer(const Pointer& pointer) {
    Pointer old = impl_->pointer;
    impl_->pointer = pointer;
    if (impl_->client) {
        if (pointer.GetStyle() == POINTER_ARROW)
            impl_->client->unsetCursor();
        else
            impl_->client->setCursor(PointerCursor(pointer.GetStyle()));
    }
    return old;
}

const Pointer& Window::GetPointer() const { return impl_->pointer; }

bool Window::EnableDrop(bool enable) {
    const bool old = impl_->dropEnabled;
    impl_->dropEnabled = enable;
    if (impl_->client) impl_->client->setAcceptDrops(enable);
    return old;
}

bool Window::IsDropEnabled() const { return impl_->dropEnabled; }

bool Window::SaveScreenshot(const String& path) const {
    QWidget* f = impl_->frame;
    if (!f) return false;
    // A window that was never shown has not been styled or laid out, so both are done before it is
    // drawn into the picture. The file is PNG whatever its name ends with, and the result is false
    // if the drawing or the saving fails.
    f->ensurePolished();
    if (f->layout()) f->layout()->activate();
    const QPixmap pixmap = f->grab();
    return !pixmap.isNull() && pixmap.save(ToQString(path), "PNG");
}

// ---- SysWin ----------------------------------------------------------------------

void SysWin::Activate() {}
void SysWin::Deactivate() {}

// Closing the application window means leaving the program: QueryExit may refuse, and the window
// then stays as it is. After Quit the window may already be gone, so the alive pointer, copied
// beforehand, is tested before Hide. Any other window is just hidden, not destroyed, and can be
// shown again.
bool SysWin::Close() {
    Application* app = GetpApp();
    if (app && app->GetAppWindow() == this) {
        std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
        if (!app->QueryExit()) return false;
        app->Quit();
        if (!*alive) return true;
    }
    Hide();
    return true;
}

// ---- WorkWindow ------------------------------------------------------------------

WorkWindow::WorkWindow(Window* parent, WinBits style) : SysWin(WindowType::WorkWindow, parent, style) {
    auto* main = new QMainWindow();
    main->setAttribute(Qt::WA_QuitOnClose, false);
    auto* client = new QWidget(main);
    main->setCentralWidget(client);
    main->hide();
    WindowAccess::Attach(this, main, client, true);
    // Lowers the policy set by Attach, so it has to follow it: a click on the background takes the
    // focus, but the Tab key does not stop there.
    client->setFocusPolicy(Qt::ClickFocus);
}

void WorkWindow::Maximize() {
    // Changes only the state flags, so a hidden window stays hidden and comes up maximized when it
    // is shown.
    if (QWidget* f = GetFrameWidget(this)) f->setWindowState((f->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}
void WorkWindow::Minimize() {
    // The maximized flag is left as it is, so a window minimized from full size can come back at
    // full size.
    if (QWidget* f = GetFrameWidget(this)) f->setWindowState(f->windowState() | Qt::WindowMinimized);
}
void WorkWindow::Restore() {
    if (QWidget* f = GetFrameWidget(this)) f->setWindowState(f->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}
bool WorkWindow::IsMaximized() const {
    QWidget* f = GetFrameWidget(this);
    return f && (f->windowState() & Qt::WindowMaximized);
}
bool WorkWindow::IsMinimized() const {
    QWidget* f = GetFrameWidget(this);
    return f && (f->windowState() & Qt::WindowMinimized);
}

// ---- MDIWindow -------------------------------------------------------------------

namespace {
MDIWindow* g_activeMdi = nullptr;
// Belongs to g_activeMdi, which may be used only while this pointer holds a window; both are
// always set together.
std::shared_ptr<Window*> g_activeMdiAlive;

void OnSubWindowActivated(QMdiArea* area, QMdiSubWindow* sub) {
    MDIWindow* next = sub ? GetMdiWindow(sub) : nullptr;
    if (!next) {
        // Focus moving to another top-level window is no deactivation; only the last
        // visible child going away is.
        bool anyVisible = false;
        for (QMdiSubWindow* s : area->subWindowList())
            if (s->isVisible() && GetMdiWindow(s)) anyVisible = true;
        if (anyVisible) return;
    }
    MDIWindow* old = (g_activeMdiAlive && *g_activeMdiAlive) ? g_activeMdi : nullptr;
    if (next == old) return;
    // The new window is recorded before the handlers run, so during the old one's Deactivate
    // GetActiveMdiWindow already names the new one.
    g_activeMdi = next;
    g_activeMdiAlive = next ? WindowAccess::Impl(next).alive : nullptr;
    std::shared_ptr<Window*> nextAlive = g_activeMdiAlive;
    CallbackScope scope;
    if (old) old->Deactivate();
    // Deactivate may destroy the new window or activate yet another. Example: switching from A to
    // B, A's Deactivate activates C; the nested call runs B's Deactivate and C's Activate, and
    // back here g_activeMdi is C, so B's Activate is skipped.
    if (next && nextAlive && *nextAlive && g_activeMdi == next) {
        ActivationScope activating(next);
        next->Activate();
    }
}
}  // namespace

// A null sub window, or one whose owner is not a document window, gives null.
MDIWindow* GetMdiWindow(QMdiSubWindow* sub) { return dynamic_cast<MDIWindow*>(GetWindow(sub)); }

MDIWindow* GetActiveMdiWindow() { return (g_activeMdiAlive && *g_activeMdiAlive) ? g_activeMdi : nullptr; }

// The area is made once, on the first request with create set, and only for a work window. Other
// calls return the existing area or null, so callers have to expect null.
QMdiArea* GetMdiAreaOf(Window* frameWindow, bool create) {
    if (!frameWindow) return nullptr;
    WindowImpl& d = WindowAccess::Impl(frameWindow);
    if (!d.mdiArea && create && d.client && d.type == WindowType::WorkWindow) {
        auto* area = new QMdiArea(d.client);
        area->setGeometry(QRect(QPoint(0, 0), d.client->size()));
        area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
        // Document windows beyond the visible part are reached through scroll bars.
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->show();
        QObject::connect(area, &QMdiArea::subWindowActivated, area,
                         [area](QMdiSubWindow* sub) { OnSubWindowActivated(area, sub); });
        d.mdiArea = area;
        WatchMdiClient(frameWindow);
    }
    return d.mdiArea;
}

QMdiArea* GetAppMdiArea(bool create) {
    Application* app = GetpApp();
    return app ? GetMdiAreaOf(app->GetAppWindow(), create) : nullptr;
}

MDIWindow::MDIWindow(Window* parent, WinBits style) : SysWin(WindowType::MDIWindow, parent, style) {
    QMdiArea* area = nullptr;
    if (parent && parent->GetType() == WindowType::WorkWindow) area = GetMdiAreaOf(parent, true);
    // A parent that is no work window leads to the application window's area. If there is none
    // either, the client widget becomes the window's frame itself.
    if (!area) area = GetAppMdiArea(true);
    auto* client = new QWidget();
    QMdiSubWindow* sub = nullptr;
    if (area) {
        sub = area->addSubWindow(client);
        // Qt sets a sub window it creates to delete itself when closed, while here the window
        // object decides how long it lives.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->hide();
        // Until a size is set, three quarters of the area, as desktops size new
        // document windows (the content's own hint is often a few pixels).
        QSize room = area->viewport()->size();
        // An area that has not been laid out yet is taken as 800 x 600. Examples: an area of 1000
        // x 800 gives 750 x 600; one of 400 x 300 would give 300 x 225 and is raised to 320 x 240.
        if (room.width() < 100 || room.height() < 100) room = QSize(800, 600);
        sub->resize(std::max(320, room.width() * 3 / 4), std::max(240, room.height() * 3 / 4));
    }
    WindowAccess::Attach(this, sub ? static_cast<QWidget*>(sub) : client, client, true);
}

MDIWindow::MDIWindow(Window* parent, const ResId& resId) : MDIWindow(parent, WB_STDWORK) {
    WindowImpl& d = WindowAccess::Impl(this);
    d.resId = static_cast<uint16_t>(resId.GetId());
    QWidget* frame = d.frame;
    QWidget* client = d.client;
    // The controls are built straight into the output area. If that fails, the window stays usable
    // as an empty document window of the default size.
    if (!client || !BuildDialogResource(d.resId, client)) {
        WindowAccess::ResourceMissing(WindowType::MDIWindow, d.resId);
        return;
    }
    const QSize inner = client->size();
    frame->setWindowTitle(client->windowTitle());
    d.helpId = client->property("helpId").toUInt();
    // The resource's style replaces WB_STDWORK only if it names one.
    if (const QVariant style = client->property("style"); style.isValid()) d.style = style.toUInt();
    client->setMouseTracking(true);
    client->setFocusPolicy(Qt::NoFocus);   // clicks between the controls leave the focus where it is
    // The size read after the build is the size of the content, so the frame is made larger by its
    // title bar and borders.
    ChangeOutputSizePixel(FromQSize(inner));
}

bool MDIWindow::IsMDIActivate() const { return GetActiveMdiWindow() == this; }

void MDIWindow::Maximize() {
    // Unlike WorkWindow, which changes only the state, this call also shows a hidden document
    // window; Minimize and Restore below do the same.
    if (QWidget* f = GetFrameWidget(this)) f->showMaximized();
}
void MDIWindow::Minimize() {
    if (QWidget* f = GetFrameWidget(this)) f->showMinimized();
}
void MDIWindow::Restore() {
    if (QWidget* f = GetFrameWidget(this)) f->showNormal();
}
bool MDIWindow::IsMaximized() const {
    QWidget* f = GetFrameWidget(this);
    return f && f->isMaximized();
}
bool MDIWindow::IsMinimized() const {
    QWidget* f = GetFrameWidget(this);
    return f && f->isMinimized();
}

// ---- FloatingWindow, Control -----------------------------------------------------

FloatingWindow::FloatingWindow(Window* parent, WinBits style) : SysWin(WindowType::FloatingWindow, parent, style) {
    // It has no Qt parent, so disabling the owner does not disable it; Show ties it to the owner's
    // top-level window.
    auto* w = new QWidget(nullptr, Qt::Tool);
    w->setAttribute(Qt::WA_QuitOnClose, false);
    w->hide();
    WindowAccess::Attach(this, w, w, true);
}

Control::Control(Window* parent, WinBits style) : Window(WindowType::Control, parent, style) {
    auto* w = new QWidget(WindowAccess::ChildParentWidget(parent));
    w->hide();
    WindowAccess::Attach(this, w, w, true);
}

Control::Control(Window* parent, const ResId& resId) : Window(WindowType::Control, parent, resId) {
    // As with a plain Window, a missing resource leaves a blank, hidden, owner-drawn widget, so
    // the control can still be placed and shown.
    if (!GetFrameWidget(this)) {
        auto* w = new QWidget(WindowAccess::ChildParentWidget(parent));
        w->hide();
        WindowAccess::Attach(this, w, w, true);
    }
}
