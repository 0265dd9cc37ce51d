#include "platform/gui/application.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QCoreApplication>
#include <QStyle>
#include <QLayout>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/accel.h"
#include "platform/gui/dialog.h"
#include "platform/gui/font_map.h"
#include "platform/gui/menu_impl.h"
#include "platform/gui/painter_ops.h"
#include "platform/gui/shell_impl.h"
#include "platform/gui/system_clipboard.h"
#include "platform/gui/timer.h"
#include "platform/gui/window_impl.h"
#include "platform/tools/mapmode.h"
#include "platform/tools/output_device.h"
#include "platform/tools/scripted_responder.h"

namespace {

Application* g_app = nullptr;
int g_notifyDepth = 0;
int g_callbackDepth = 0;
bool g_inKeyDelivery = false;
std::function<void(const String&)> g_abortHandler;
Application::RunHoldHandlers g_runHold;
// The last window of the program that lost the keyboard lost it by being hidden
// (none has got it since).
bool g_keyboardLeftWithHiddenWindow = false;

// Holds a Reschedule took, each with the handler depth that lasts it.
struct RescheduleHold {
    int depth;
    uint64_t token;
};
std::vector<RescheduleHold> g_rescheduleHolds;

int HandlerDepth() { return g_notifyDepth + g_callbackDepth; }

// Gives back the holds of handlers that have returned; at the end of a pass
// outside any handler, also the hold of that pass.
void ReleaseRescheduleHolds(bool passEnded = false) {
    while (!g_rescheduleHolds.empty() && (g_rescheduleHolds.back().depth > HandlerDepth() ||
                                          (passEnded && g_rescheduleHolds.back().depth == 0))) {
        const uint64_t token = g_rescheduleHolds.back().token;
        g_rescheduleHolds.pop_back();
        if (g_runHold.release) g_runHold.release(token);
    }
}

const QEvent::Type kUserEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

class UserQEvent : public QEvent {
public:
    UserQEvent(uint32_t id, void* data) : QEvent(kUserEventType), id(id), data(data) {}
    uint32_t id;
    void* data;
};

// Receives the posted user events; they are delivered at any loop depth.
class UserEventDispatcher : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() != kUserEventType) return QObject::event(e);
        auto* ue = static_cast<UserQEvent*>(e);
        if (g_app) {
            CallbackScope scope;
            g_app->UserEvent(ue->id, ue->data);
        }
        return true;
    }
};

UserEventDispatcher* Dispatcher() {
    static QPointer<UserEventDispatcher> d;
    if (!d) d = new UserEventDispatcher;
    return d;
}

// ---- key routing -----------------------------------------------------------------

struct KeySig {
    int key = 0;
    int modifiers = 0;
    QString text;
    quint32 scan = 0;
    bool set = false;
    bool Matches(const QKeyEvent* e) const {
        return set && key == e->key() && modifiers == int(e->modifiers()) && text == e->text() &&
               scan == e->nativeScanCode();
    }
    void Take(const QKeyEvent* e) {
        key = e->key();
        modifiers = int(e->modifiers());
        text = e->text();
        scan = e->nativeScanCode();
        set = true;
    }
};

KeySig g_swallow;   // handled at ShortcutOverride: swallow the press that follows
KeySig g_routed;    // offered at ShortcutOverride, not handled: the press goes to the window

// The windows that keep keys from the application-wide accelerators (SetAccelKeyClaim).
struct KeyClaim {
    std::shared_ptr<Window*> window;
    Link link;
};
std::vector<KeyClaim> g_keyClaims;

// Whether a window at or above the focus keeps the key for itself.
bool KeyClaimed(QWidget* focus, const KeyEvent& key) {
    const std::vector<KeyClaim> claims = g_keyClaims;
    for (const KeyClaim& claim : claims) {
        QWidget* frame = *claim.window ? GetFrameWidget(*claim.window) : nullptr;
        if (!frame || (frame != focus && !frame->isAncestorOf(focus))) continue;
        KeyEvent offered = key;
        if (claim.link.Call(&offered)) return true;
    }
    return false;
}

// Whether a key at the focus is typed in the window: in it, or, for the active
// document window, in its frame window outside the other document windows.
bool KeyTypedIn(Window* window, QWidget* focus) {
    QWidget* frame = GetFrameWidget(window);
    if (!frame) return false;
    if (frame == focus || frame->isAncestorOf(focus)) return true;
    if (window->GetType() != WindowType::MDIWindow || GetActiveMdiWindow() != window ||
        frame->window() != focus->window())
        return false;
    for (QWidget* w = focus; w; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w)) return false;
    return true;
}

// Hook, accelerators, dialog keys and help; true when one of them took the key.
bool RouteBeforeWindow(QWidget* focus, const QKeyEvent* e, const KeyEvent& key) {
    Window* focusWin = FindWindow(focus);
    Dialog* dialog = FindDialog(focus);
    std::shared_ptr<Window*> dialogAlive = dialog ? WindowAccess::Impl(dialog).alive : nullptr;

    // 1. The message-filter hooks of dialogs.
    if (dialog && OfferKeyToMessageHooks(focus, e)) return true;
    if (dialog && !*dialogAlive) return true;

    // A modeless dialog's own keys (its default button, Escape, Tab, mnemonics) are
    // its own before they are the application's: an accelerator of the active
    // document window takes none of them.
    auto* modal = dynamic_cast<ModalDialog*>(dialog);
    const bool modeless = dialog && !(modal && modal->IsInExecute());
    if (modeless && HandleDialogKey(dialog, focus, key)) return true;

    // 2. Application accelerators, the most recently inserted first. While a modal
    //    dialog has the focus only the accelerators inserted for it are asked.
    //    Otherwise a window's accelerators get only the keys typed in it, and
    //    what is typed (keys without Ctrl or Alt, but the function keys) into a
    //    window out of the application window (dialogs, editor windows) reaches
    //    no application-wide one.
    const uint16_t code = key.GetKeyCode().GetCode();
    const bool typed = !(key.GetKeyCode().GetModifier() & (KEY_MOD1 | KEY_MOD2)) && !(code >= KEY_F1 && code <= KEY_F24);
    if (g_app && code) {
        // A key the window at the focus keeps for itself reaches no application-wide one.
        const bool claimed = KeyClaimed(focus, key);
        const bool inModal = dialog && !modeless;
        const uint64_t base = inModal ? DialogAccelBase(dialog) : 0;
        Window* appWindow = g_app->GetAppWindow();
        const bool typedOutside = typed && appWindow && focus->window() != WindowAccess::TopLevelWidget(appWindow);
        // While a run is in force, no key of a modeless dialog that takes input
        // (the running step's progress dialog) starts an application command.
        const bool typedInRun = modeless && IsRunInForce();
        std::vector<Accelerator*> accels = g_app->GetAccelerators();
        for (auto it = accels.rbegin(); it != accels.rend(); ++it) {
            Accelerator* a = *it;
            // Skip accelerators removed by an earlier handler.
            const auto& now = g_app->GetAccelerators();
            if (std::find(now.begin(), now.end(), a) == now.end()) continue;
            if (inModal) {
                if (AccelSequence(a) <= base) continue;
            } else if (std::shared_ptr<Window*> owner = AccelOwner(a)) {
                if (!*owner || !KeyTypedIn(*owner, focus)) continue;
            } else if (typedOutside || typedInRun || claimed) {
                continue;
            }
            if (a->Dispatch(key.GetKeyCode(), key.GetRepeat())) return true;
        }
    }
    if (dialog && !*dialogAlive) return true;

    // The keys of the application's menu bar.
    if (!dialog && DispatchMenuAccel(focus, key)) return true;

    // 3. Dialog keys.
    if (dialog && !modeless && HandleDialogKey(dialog, focus, key)) return true;

    // F1: help for the focused window.
    if (key.GetKeyCode().GetFullCode() == KEY_F1 && focusWin) {
        CallbackScope scope;
        focusWin->RequestHelp(HelpEvent(FromQPoint(QCursor::pos()), HELPMODE_CONTEXT));
        return true;
    }
    (void)e;
    return false;
}

// 4. The focused window's KeyInput. True when the key was used; false hands it to Qt.
bool RouteToWindow(QWidget* focus, const KeyEvent& key) {
    Window* w = FindWindow(focus);
    if (!w) return false;
    ResetWindowKeyInputUnused();
    {
        CallbackScope scope;
        w->KeyInput(key);
    }
    return !WindowKeyInputUnused();
}

bool RouteKey(QWidget* receiver, QKeyEvent* e) {
    if (!receiver->isEnabled() || !receiver->window()->isEnabled()) return false;
    if (receiver->window()->windowType() == Qt::Popup) return false;   // an open popup menu or list
    if (e->type() == QEvent::KeyRelease) {
        Dialog* dialog = FindDialog(receiver);
        return dialog && OfferKeyToMessageHooks(receiver, e);
    }
    KeyEvent key;
    const bool known = TranslateKey(e, key);
    if (e->type() == QEvent::ShortcutOverride) {
        g_swallow.set = false;
        g_routed.set = false;
        if (!known) return false;
        if (RouteBeforeWindow(receiver, e, key)) {
            e->accept();
            g_swallow.Take(e);
            return true;
        }
        g_routed.Take(e);
        // A key the window keeps is its own before Qt's shortcuts too (an MDI
        // child's Ctrl+W would close it): the press goes to the window.
        if (KeyClaimed(receiver, key)) {
            e->accept();
            return true;
        }
        return false;
    }
    // KeyPress
    if (g_swallow.Matches(e)) {
        g_swallow.set = false;
        return true;
    }
    g_swallow.set = false;
    const bool routed = g_routed.Matches(e);
    g_routed.set = false;
    if (!known) return FindDialog(receiver) && OfferKeyToMessageHooks(receiver, e);   // Shift, Ctrl, Alt
    if (!routed && RouteBeforeWindow(receiver, e, key)) return true;
    return RouteToWindow(receiver, key);
}

class LayerApplication : public QApplication {
public:
    LayerApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* e) override {
        const QEvent::Type t = e->type();
        if ((t == QEvent::WindowActivate || t == QEvent::WindowDeactivate) && receiver->isWidgetType() &&
            static_cast<QWidget*>(receiver)->isWindow())
            g_keyboardLeftWithHiddenWindow =
                t == QEvent::WindowDeactivate && static_cast<QWidget*>(receiver)->isHidden();
        if ((t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride) &&
            receiver->isWidgetType() && !g_inKeyDelivery) {
            if (RouteKey(static_cast<QWidget*>(receiver), static_cast<QKeyEvent*>(e))) return true;
            if (t == QEvent::ShortcutOverride) {
                ++g_notifyDepth;
                const bool r = QApplication::notify(receiver, e);
                --g_notifyDepth;
                return r;
            }
            ++g_notifyDepth;
            g_inKeyDelivery = true;
            const bool r = QApplication::notify(receiver, e);
            g_inKeyDelivery = false;
            --g_notifyDepth;
            if (!g_rescheduleHolds.empty()) ReleaseRescheduleHolds();
            return r;
        }
        ++g_notifyDepth;
        const bool r = QApplication::notify(receiver, e);
        --g_notifyDepth;
        if (!g_rescheduleHolds.empty()) ReleaseRescheduleHolds();
        return r;
    }
};

// The system colours of Color from the application palette (Fusion).
void InstallSystemColors() {
    const QPalette pal = QApplication::palette();
    auto set = [&](ColorName name, QPalette::ColorRole role) {
        const QColor c = pal.color(QPalette::Active, role);
        Color::SetSystemColor(name, uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
    };
    set(COL_WINDOWTEXT, QPalette::Text);
    set(COL_WINDOW, QPalette::Base);
    set(COL_HIGHLIGHT, QPalette::Highlight);
    set(COL_HIGHLIGHTTEXT, QPalette::HighlightedText);
    set(COL_3DFACE, QPalette::Button);
    set(COL_3DLIGHT, QPalette::Light);
    set(COL_3DSHADOW, QPalette::Dark);
    set(COL_SCROLLBARCORNER, QPalette::Window);
}

// The application-font map unit: a quarter of the average width of the letters and an
// eighth of the height of the application font, as dialog units are measured.
void InstallAppFontCell() {
    const QFontMetrics fm(QApplication::font());
    const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    AppFontCell cell;
    cell.width = std::max(1, (letters / 26 + 1) / 2);
    cell.height = std::max(1, fm.height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        cell.dpiX = std::lround(screen->logicalDotsPerInchX());
        cell.dpiY = std::lround(screen->logicalDotsPerInchY());
    }
    SetAppFontCell(cell);
}

int g_argc = 1;
char g_arg0[] = "zub";
char* g_argv[] = {g_arg0, nullptr};

}  // namespace

// ---- bridge: callbacks and widget disposal -----------------------------------------

static std::vector<bool> g_keyDeliveryStack;

CallbackScope::CallbackScope() {
    ++g_callbackDepth;
    g_keyDeliveryStack.push_back(g_inKeyDelivery);
    g_inKeyDelivery = false;   // keys of nested loops started here are routed again
}

CallbackScope::~CallbackScope() {
    --g_callbackDepth;
    g_inKeyDelivery = g_keyDeliveryStack.back();
    g_keyDeliveryStack.pop_back();
    if (!g_rescheduleHolds.empty()) ReleaseRescheduleHolds();
}

LoopHold::LoopHold() {
    // Taken before the hold disables windows (which takes their focus).
    keyboard_ = KeyboardHolder();
    window_ = keyboard_ ? keyboard_->window() : QApplication::activeWindow();
    if (g_runHold.hold) token_ = g_runHold.hold();
}

LoopHold::~LoopHold() {
    if (g_runHold.release) g_runHold.release(token_);
    if (!window_ || !window_->isVisible()) return;
    QWidget* active = QApplication::activeWindow();
    if (active && active != window_) return;   // the keyboard is in another window of the program
    // A window keeps its focus while disabled (Window::Enable); one that lost it
    // gets the control back (one of a window still disabled gets it on enabling).
    if (keyboard_ && !window_->focusWidget() && keyboard_->window() == window_ && keyboard_->isVisible() &&
        keyboard_->isEnabled())
        keyboard_->setFocus(Qt::ActiveWindowFocusReason);
    if (!active && g_keyboardLeftWithHiddenWindow) {
        window_->activateWindow();
        if (QApplication::activeWindow() != window_) QApplication::setActiveWindow(window_);
    }
}

bool InLayerCallback() { return g_notifyDepth > 0 || g_callbackDepth > 0; }

bool IsRunInForce() { return g_runHold.held && g_runHold.held(); }

void DisposeWidget(QWidget* widget) {
    if (!widget) return;
    widget->hide();
    if (!QCoreApplication::instance() || QCoreApplication::closingDown() || !InLayerCallback())
        delete widget;
    else
        widget->deleteLater();
}

// ---- Application -----------------------------------------------------------------

struct Application::Data {
    QEventLoop* mainLoop = nullptr;
    bool quitRequested = false;
    int waitCount = 0;
    Font appFont;
    bool appFontSet = false;
    Window* appWindow = nullptr;
    std::shared_ptr<Window*> appWindowAlive;
    MenuBar* appMenu = nullptr;
    Help defaultHelp;
    Help* help = nullptr;
    uint16_t helpMode = 0;
    bool balloonHelp = true;
    bool menuAccel = true;
    String appName;
    std::vector<uint64_t> accelSeq;
    std::vector<std::shared_ptr<Window*>> accelOwner;
    uint64_t nextSeq = 0;
};

Application::Application() : data_(new Data) {
    data_->help = &data_->defaultHelp;
    g_app = this;
}

Application::~Application() {
    if (g_app == this) g_app = nullptr;
    delete data_;
}

Application* GetpApp() { return g_app; }

void Application::InitToolkit() {
    if (QCoreApplication::instance()) return;
    auto* app = new LayerApplication(g_argc, g_argv);
    app->setQuitOnLastWindowClosed(false);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
    InstallBitmapDecoder();
    InstallSystemColors();
    InstallSystemClipboard();
    if (g_app && g_app->data_->appFontSet) {
        QApplication::setFont(ToQFont(g_app->data_->appFont));
        OutputDevice::SetApplicationFont(g_app->data_->appFont);
    } else {
        OutputDevice::SetApplicationFont(FromQFont(QApplication::font()));
    }
    InstallAppFontCell();
}

int Application::Start(int argc, char** argv) {
    static std::vector<std::string> storage;
    storage.assign(argv, argv + std::max(argc, 0));
    if (storage.empty()) storage.push_back("zub");
    g_argc = 1;
    static std::string arg0;
    arg0 = storage[0];
    g_argv[0] = arg0.data();
    InitToolkit();
    // At most 40 entries; the 40th keeps the rest, joined with blanks.
    constexpr size_t kMaxArgs = 40;
    if (storage.size() > kMaxArgs) {
        std::string rest = storage[kMaxArgs - 1];
        for (size_t i = kMaxArgs; i < storage.size(); ++i) rest += " " + storage[i];
        storage.resize(kMaxArgs);
        storage[kMaxArgs - 1] = rest;
    }
    static std::vector<char*> args;
    args.clear();
    for (std::string& s : storage) args.push_back(s.data());
    args.push_back(nullptr);
    if (!g_app) return 1;
    g_app->Main(static_cast<int>(storage.size()), args.data());
    return 0;
}

bool Application::QueryExit() { return true; }
void Application::SysChange(uint16_t) {}
void Application::AppEvent(const String&) {}
void Application::UserEvent(uint32_t, void*) {}
void Application::ActivateExtHelp() {}
void Application::DeactivateExtHelp() {}
void Application::Main(int, char*[]) { Execute(); }

String Application::GetExceptionText(short kind) {
    switch (kind) {
    case EXC_RSCNOTLOADED: return "Resource not loaded. Check if ZUB is installed properly.";
    case EXC_SYSOBJNOTCREATED: return "System object not created. Check your system resources.";
    case EXC_SYSTEM: return "System error. Unexpected error condition.";
    default: return "User exception. ZUB has been terminated externally.";
    }
}

void Application::Exception(short kind) { Abort(GetExceptionText(kind)); }

void Application::SetAbortHandler(std::function<void(const String&)> handler) { g_abortHandler = std::move(handler); }

void Application::SetRunHoldHandler(RunHoldHandlers handlers) { g_runHold = std::move(handlers); }

void Application::Abort(const String& text) {
    if (g_abortHandler) {
        g_abortHandler(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.ToUtf8().c_str());
    std::fflush(stderr);
    const QString platform = QGuiApplication::platformName();
    if (QCoreApplication::instance() && platform != QLatin1String("offscreen") &&
        platform != QLatin1String("minimal") && !ScriptedResponder::IsActive())
        QMessageBox::critical(nullptr, ToQString(data_->appName), ToQString(text));
    std::_Exit(EXIT_FAILURE);
}

void Application::Execute() {
    InitToolkit();
    if (data_->quitRequested) {
        data_->quitRequested = false;
        return;
    }
    QEventLoop loop;
    QEventLoop* outer = data_->mainLoop;
    data_->mainLoop = &loop;
    loop.exec();
    data_->mainLoop = outer;
    data_->quitRequested = false;
}

void Application::Quit() {
    data_->quitRequested = true;
    if (data_->mainLoop) data_->mainLoop->exit(0);
}

bool Application::IsInExecute() const { return data_->mainLoop != nullptr; }
bool Application::IsQuitRequested() const { return data_->quitRequested; }

void Application::Reschedule() {
    if (g_paintDepth > 0 || !QCoreApplication::instance()) return;
    // Events of other windows come through while the step runs: the step
    // holds them from here until its handler returns, unless it holds already.
    if (g_runHold.hold && !(g_runHold.held && g_runHold.held()))
        g_rescheduleHolds.push_back(RescheduleHold{HandlerDepth(), g_runHold.hold()});
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    Timer::ProcessDue();
    // Outside any handler the hold ends with the pass.
    if (!g_rescheduleHolds.empty()) ReleaseRescheduleHolds(HandlerDepth() == 0);
}

void Application::PostUserEvent(uint32_t event, void* data) {
    InitToolkit();
    QCoreApplication::postEvent(Dispatcher(), new UserQEvent(event, data));
}

void Application::Wait(bool on) {
    if (on) {
        if (data_->waitCount++ == 0 && QCoreApplication::instance())
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else if (data_->waitCount > 0) {
        if (--data_->waitCount == 0 && QCoreApplication::instance()) QApplication::restoreOverrideCursor();
    }
}

bool Application::IsWait() const { return data_->waitCount > 0; }

void Application::ChangeAppFont(const Font& font) {
    data_->appFont = font;
    data_->appFontSet = true;
    OutputDevice::SetApplicationFont(font);
    if (QCoreApplication::instance()) {
        QApplication::setFont(ToQFont(font));
        InstallAppFontCell();
    }
}

const Font& Application::GetAppFont() const { return data_->appFont; }

Window* Application::GetAppWindow() const {
    return data_->appWindowAlive && *data_->appWindowAlive ? data_->appWindow : nullptr;
}

void Application::SetAppWindow(Window* window) {
    if (Window* old = GetAppWindow(); old && old != window) ShowAppMenuBar(old, nullptr);
    if (window) ShowAppMenuBar(window, data_->appMenu);
    data_->appWindow = window;
    data_->appWindowAlive = window ? WindowAccess::Impl(window).alive : nullptr;
}

Window* Application::GetActiveWindow() const { return GetActiveMdiWindow(); }
Window* Application::GetFocusWindow() const { return ::GetFocusWindow(); }

MenuBar* Application::GetAppMenu() const { return data_->appMenu; }

MenuBar* Application::ChangeAppMenu(MenuBar* menu) {
    MenuBar* old = data_->appMenu;
    data_->appMenu = menu;
    if (Window* w = GetAppWindow()) ShowAppMenuBar(w, menu);
    return old;
}

void Application::InsertAccel(Accelerator* accel, uint16_t) {
    if (!accel) return;
    RemoveAccel(accel);
    accels_.push_back(accel);
    data_->accelSeq.push_back(++data_->nextSeq);
    data_->accelOwner.push_back(ActivatingWindow());
}

void Application::RemoveAccel(Accelerator* accel) {
    for (size_t i = 0; i < accels_.size(); ++i)
        if (accels_[i] == accel) {
            accels_.erase(accels_.begin() + long(i));
            data_->accelSeq.erase(data_->accelSeq.begin() + long(i));
            data_->accelOwner.erase(data_->accelOwner.begin() + long(i));
            return;
        }
}

uint64_t AccelSequence(const Accelerator* accel) {
    if (!g_app) return 0;
    const auto& list = g_app->GetAccelerators();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == accel) return g_app->data_->accelSeq[i];
    return 0;
}

std::shared_ptr<Window*> AccelOwner(const Accelerator* accel) {
    if (!g_app) return nullptr;
    const auto& list = g_app->GetAccelerators();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == accel) return g_app->data_->accelOwner[i];
    return nullptr;
}

uint64_t CurrentAccelSequence() { return g_app ? g_app->data_->nextSeq : 0; }

void SetAccelKeyClaim(Window* window, const Link& link) {
    if (!window) return;
    std::erase_if(g_keyClaims, [&](const KeyClaim& claim) { return !*claim.window || *claim.window == window; });
    if (link.IsSet()) g_keyClaims.push_back({WindowAccess::Impl(window).alive, link});
}

void Application::DisableMenuAccel() { data_->menuAccel = false; }
void Application::EnableMenuAccel() { data_->menuAccel = true; }
bool Application::IsMenuAccelEnabled() const { return data_->menuAccel; }

Help* Application::ChangeHelp(Help* help) {
    Help* old = data_->help;
    data_->help = help ? help : &data_->defaultHelp;
    return old;
}

Help* Application::GetHelp() const { return data_->help; }
void Application::EnableHelp(uint16_t mode) { data_->helpMode = mode; }
uint16_t Application::GetHelpMode() const { return data_->helpMode; }
void Application::EnableBalloonHelp(bool on) { data_->balloonHelp = on; }
bool Application::IsBalloonHelpEnabled() const { return data_->balloonHelp; }
void Application::SetAppName(const String& name) { data_->appName = name; }
const String& Application::GetAppName() const { return data_->appName; }

void Application::WindowDestroyed(Window* window) {
    if (data_->appWindow == window) {
        ShowAppMenuBar(window, nullptr);   // the menu bar outlives its window
        data_->appWindow = nullptr;
        data_->appWindowAlive = nullptr;
    }
}

// ---- MDIApplication --------------------------------------------------------------

namespace {
std::vector<QMdiSubWindow*> VisibleChildren(QMdiArea* area, bool includeMinimized) {
    std::vector<QMdiSubWindow*> list;
    if (!area) return list;
    for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder))
        if (s->isVisible() && GetMdiWindow(s) && (includeMinimized || !s->isMinimized())) list.push_back(s);
    return list;
}
}  // namespace

MDIWindow* MDIApplication::GetActiveWindow() const { return GetActiveMdiWindow(); }

uint16_t MDIApplication::GetVisibleWindowCount() const {
    return static_cast<uint16_t>(VisibleChildren(GetAppMdiArea(false), true).size());
}

MDIWindow* MDIApplication::GetMDIWindow(uint16_t index) const {
    QMdiArea* area = GetAppMdiArea(false);
    if (!area) return nullptr;
    uint16_t i = 0;
    for (QMdiSubWindow* s : area->subWindowList(QMdiArea::ActivationHistoryOrder))
        if (s->isVisible() && GetMdiWindow(s) && i++ == index) return GetMdiWindow(s);
    return nullptr;
}

void MDIApplication::ActivateNextWindow() {
    if (QMdiArea* area = GetAppMdiArea(false)) area->activateNextSubWindow();
}

namespace {

// The contents follow the frame's new size at once: the frame's layout places
// them now, and they are painted anew.
void SettleSubWindow(QMdiSubWindow* sub) {
    if (QLayout* layout = sub->layout()) {
        layout->invalidate();
        layout->activate();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    sub->update();
    for (QWidget* child : sub->findChildren<QWidget*>()) child->update();
}

// The windows in the order they are arranged: the active one last (on top).
std::vector<QMdiSubWindow*> ArrangeOrder(QMdiArea* area) {
    std::vector<QMdiSubWindow*> list = VisibleChildren(area, false);
    QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
    const auto it = std::find(list.begin(), list.end(), active);
    if (it != list.end()) std::rotate(it, it + 1, list.end());
    return list;
}

}  // namespace

void MDIApplication::Cascade() {
    QMdiArea* area = GetAppMdiArea(false);
    const std::vector<QMdiSubWindow*> list = ArrangeOrder(area);
    if (list.empty()) return;
    QMdiSubWindow* active = area->activeSubWindow();
    // Each window a title bar lower and further right than the one before,
    // all of a size that leaves room to work: at least two thirds of the
    // area; when the steps reach the area's edge they start again at the top.
    const QSize s = area->viewport()->size();
    const int n = int(list.size());
    const int step = std::max(16, list.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, list.front()) + 4);
    const int w = std::min(s.width(), std::max(s.width() * 2 / 3, s.width() - step * (n - 1)));
    const int h = std::min(s.height(), std::max(s.height() * 2 / 3, s.height() - step * (n - 1)));
    const int fit = std::max(1, std::min((s.width() - w) / step, (s.height() - h) / step) + 1);
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = list[size_t(i)];
        sub->showNormal();
        const int k = i % fit;
        const int x = std::min(k * step + (i / fit) * (step / 2), s.width() - w);
        sub->setGeometry(x, k * step, w, h);
        sub->raise();
        SettleSubWindow(sub);
    }
    if (active) area->setActiveSubWindow(active);
}

void MDIApplication::Tile() {
    QMdiArea* area = GetAppMdiArea(false);
    const std::vector<QMdiSubWindow*> list = ArrangeOrder(area);
    if (list.empty()) return;
    // A grid of about as many columns as rows; the last row's windows share
    // its whole width.
    const QSize s = area->viewport()->size();
    const int n = int(list.size());
    int columns = 1;
    while (columns * columns < n) ++columns;
    const int rows = (n + columns - 1) / columns;
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = list[size_t(i)];
        const int row = i / columns;
        const int inRow = row == rows - 1 ? n - row * columns : columns;
        const int column = i - row * columns;
        const int left = s.width() * column / inRow, right = s.width() * (column + 1) / inRow;
        const int top = s.height() * row / rows, bottom = s.height() * (row + 1) / rows;
        sub->showNormal();
        sub->setGeometry(left, top, right - left, bottom - top);
        SettleSubWindow(sub);
    }
}

void MDIApplication::Horizontal() {
    QMdiArea* area = GetAppMdiArea(false);
    auto list = VisibleChildren(area, false);
    if (list.empty()) return;
    const QSize s = area->viewport()->size();
    const int n = int(list.size());
    for (int i = 0; i < n; ++i) {
        list[size_t(i)]->showNormal();
        const int top = s.height() * i / n;
        list[size_t(i)]->setGeometry(0, top, s.width(), s.height() * (i + 1) / n - top);
        SettleSubWindow(list[size_t(i)]);
    }
}

void MDIApplication::Vertical() {
    QMdiArea* area = GetAppMdiArea(false);
    auto list = VisibleChildren(area, false);
    if (list.empty()) return;
    const QSize s = area->viewport()->size();
    const int n = int(list.size());
    for (int i = 0; i < n; ++i) {
        list[size_t(i)]->showNormal();
        const int left = s.width() * i / n;
        list[size_t(i)]->setGeometry(left, 0, s.width() * (i + 1) / n - left, s.height());
        SettleSubWindow(list[size_t(i)]);
    }
}

void MDIApplication::Arrange() {
    QMdiArea* area = GetAppMdiArea(false);
    if (!area) return;
    const QSize s = area->viewport()->size();
    int x = 0;
    int bottom = s.height();   // of the row being filled
    int rowHeight = 0;
    for (QMdiSubWindow* sub : VisibleChildren(area, true)) {
        if (!sub->isMinimized()) continue;
        const QSize m = sub->size();
        if (x > 0 && x + m.width() > s.width()) {   // row full: the next one above it
            x = 0;
            bottom -= rowHeight;
            rowHeight = 0;
        }
        sub->move(x, bottom - m.height());
        x += m.width();
        rowHeight = std::max(rowHeight, m.height());
    }
}

bool MDIApplication::CloseAll() {
    QMdiArea* area = GetAppMdiArea(false);
    std::vector<std::shared_ptr<Window*>> children;
    for (QMdiSubWindow* s : VisibleChildren(area, true))
        children.push_back(WindowAccess::Impl(GetMdiWindow(s)).alive);
    for (auto& alive : children) {
        if (!*alive) continue;
        auto* w = static_cast<MDIWindow*>(*alive);
        CallbackScope scope;
        if (!w->Close()) return false;
    }
    return VisibleChildren(GetAppMdiArea(false), true).empty();
}
