// Layer-internal state of a Window and the hooks between the layer's files.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/gui/qt_bridge.h"
#include "platform/gui/window.h"

class QMdiArea;
class QPaintEvent;
class QMdiSubWindow;
class Dialog;
class MDIWindow;

struct WindowImpl {
    Window* owner = nullptr;
    Window* parent = nullptr;
    WindowType type = WindowType::Window;
    WinBits style = 0;
    uint16_t resId = 0;
    const char* kindName = nullptr;   // the program's class of a control, where set
    QPointer<QWidget> frame;    // outermost widget
    QPointer<QWidget> client;   // output area
    bool ownerDrawn = false;    // paint, mouse and keys go to the program
    bool ownsWidget = true;
    std::shared_ptr<Window*> alive;   // cleared when the window is destroyed
    uint32_t helpId = 0;
    QRegion pending;            // invalidated, not painted yet
    Pointer pointer;
    bool dropEnabled = false;
    bool captured = false;
    std::vector<Window*> children;
    QImage backing;             // retained image of a drawing window (window_drawing.cpp)
    Brush background = Brush(Color(COL_WINDOW));
    bool inPaint = false;       // the layer's Paint pass runs: the caller shows the image
    Cursor* cursor = nullptr;   // the text caret shown in the window
    QPointer<QMdiArea> mdiArea; // the MDI area of an application window
    QPointer<QWidget> transientFor;
    bool appearing = false;     // a top-level window shown and not yet painted on the screen
    QPointer<QWidget> focusWhenDisabled;   // a top-level window's focus, given back when enabled again
};

struct WindowAccess {
    static WindowImpl& Impl(const Window* w) { return *w->impl_; }
    // Makes the widgets the window's own: maps them to the window and routes their events.
    static void Attach(Window* w, QWidget* frame, QWidget* client, bool ownerDrawn);
    // The widget "<Kind>_<id>" in the dialog resource of `parent` (or of its dialog).
    static QWidget* FindResourceWidget(const Window* parent, WindowType type, uint16_t id);
    // The parent widget children of `parent` are created in (its output area).
    static QWidget* ChildParentWidget(const Window* parent);
    // The top-level widget of the window's frame.
    static QWidget* TopLevelWidget(const Window* w);
    // Puts a new widget in place of the window's widget (same name, geometry, layout
    // slot, tab position, help text, state) and makes it the window's own.
    static void Replace(Window* w, QWidget* replacement, bool ownerDrawn);
    // The widget of a control as the Qt class it must be: the widget it has, or a new
    // one made by `make` (in place of a widget of the wrong class, or when the
    // resource lacked the control).
    template <class W, class Make>
    static W* Ensure(Window* w, Make make) {
        if (auto* have = qobject_cast<W*>(Impl(w).frame.data())) return have;
        W* made = make(ChildParentWidget(Impl(w).parent));
        if (Impl(w).frame)
            Replace(w, made, false);
        else
            Attach(w, made, made, false);
        return made;
    }
    // Reports a resource that cannot be loaded (Application::Exception 0x100).
    static void ResourceMissing(WindowType type, uint16_t id);

    // Drawing (window_drawing.cpp). The retained image at the output area's size, made
    // or resized on demand (new area filled with the background and, in a drawing
    // window, invalidated); null while the output area has no size.
    static QImage* Backing(Window* w);
    // Runs Paint for the invalidated area into the image. False when the window was
    // deleted inside Paint.
    static bool PaintPending(Window* w);
    // The paint event of a drawing window's output area: pending Paint, then the image
    // and the caret are shown.
    static void OnPaintEvent(Window* w, QPaintEvent* event);
    // An area of the image changed: shown after the next pass of the event loop.
    static void ShowChanged(Window* w, const QRect& area);
    // The caret's area in pixels (empty when none is showing).
    static QRect CaretRect(const Window* w);
    static void SetCursorWindow(Cursor* cursor, Window* w);
};

// True while a program Paint runs (Reschedule does nothing then).
extern int g_paintDepth;

// Whether the program holds a run in force (a question, a modal dialog, a busy
// phase, a modal loop of the layer: Application::SetRunHoldHandler).
bool IsRunInForce();
// The frame of the innermost modal dialog whose loop runs, or null.
QWidget* GetRunningModalFrame();
// The control that has the keyboard: the focus widget, or, while the active
// window is disabled, the control it gives the focus back to when enabled.
QWidget* KeyboardHolder();

class Accelerator;
// Insertion number of an accelerator in the application (0 when not inserted), and
// the number of the last insertion.
uint64_t AccelSequence(const Accelerator* accel);
uint64_t CurrentAccelSequence();
// The window whose activation inserted the accelerator (its keys are that window's),
// null for an application-wide one; the pointer is cleared when the window goes.
std::shared_ptr<Window*> AccelOwner(const Accelerator* accel);
// The window whose Activate runs (the innermost), null outside any activation.
std::shared_ptr<Window*> ActivatingWindow();
// While a modal dialog runs: the insertion number at its creation (accelerators
// inserted before it do not see its keys); otherwise 0.
uint64_t DialogAccelBase(Dialog* dialog);

// Dialog key handling, called by the key routing for a key in a dialog. Returns true
// when the dialog took the key.
bool HandleDialogKey(Dialog* dialog, QWidget* focus, const KeyEvent& key);
// The dialog whose window holds the widget, or null.
Dialog* FindDialog(const QWidget* widget);

// Key handed to Window::KeyInput that no window used (the base KeyInput sets it).
bool WindowKeyInputUnused();
void ResetWindowKeyInputUnused();

// The active MDI child, or null.
MDIWindow* GetActiveMdiWindow();
// The MDI area of a WorkWindow (made on first use when `create`), or null.
QMdiArea* GetMdiAreaOf(Window* frameWindow, bool create);

// The MDI area of the application window (made on first use), or null.
QMdiArea* GetAppMdiArea(bool create);
// The MDI child shown by a sub-window.
MDIWindow* GetMdiWindow(QMdiSubWindow* sub);
