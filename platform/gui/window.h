// Windows: the program object of every window, frame and control. The widget that shows
// a window on the screen belongs to the layer; program code sees only these classes.
//
// Input reaches the virtual operations below. A window may delete itself inside any of
// them; the layer touches nothing of it afterwards.
//
// Every window is an OutputDevice. A drawing window keeps a retained image of its output
// area: drawing calls paint into it at any time, inside or outside Paint (exclusive-or
// and inversion included), and the widget only shows the image; what is drawn outside
// Paint shows after the next pass of the event loop. Invalidate marks an area whose
// Paint runs into the image (erased with the background brush first, clipped to the
// area); Update runs it at once. Resizing keeps the overlapping content and paints the
// new area. The window's map mode starts as pixels; Paint and Invalidate take logical
// rectangles.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gui/event.h"
#include "platform/tools/geometry.h"
#include "platform/tools/output_device.h"
#include "platform/tools/link.h"
#include "platform/tools/pointer.h"
#include "platform/tools/string.h"

class Cursor;
class ResId;
struct WindowImpl;
struct WindowAccess;

using WinBits = uint32_t;

// Window style bits.
inline constexpr WinBits WB_BORDER = 0x0001;
inline constexpr WinBits WB_CLIPCHILDREN = 0x0002;   // a child that draws
inline constexpr WinBits WB_MOVEABLE = 0x0004;
inline constexpr WinBits WB_SYSMENU = 0x0010;
inline constexpr WinBits WB_CLOSEABLE = 0x0020;
inline constexpr WinBits WB_MINABLE = 0x0040;
inline constexpr WinBits WB_MAXABLE = 0x0080;
inline constexpr WinBits WB_SIZEABLE = 0x0100;
inline constexpr WinBits WB_APP = 0x0400;
inline constexpr WinBits WB_STDWORK = WB_MOVEABLE | WB_SYSMENU | WB_CLOSEABLE | WB_MINABLE | WB_MAXABLE | WB_SIZEABLE;

// Control style bits (meaning per control kind).
inline constexpr WinBits WB_PASSWORD = 0x0040;     // Edit
inline constexpr WinBits WB_READONLY = 0x0080;     // Edit, MultiLineEdit
inline constexpr WinBits WB_SORT = 0x0100;         // ListBox, MultiListBox, ComboBox
inline constexpr WinBits WB_DEFBUTTON = 0x0200;    // PushButton
inline constexpr WinBits WB_DROPDOWN = 0x0400;     // ComboBox: a list without an edit field
inline constexpr WinBits WB_HORZ = 0x1000;         // ScrollBar
inline constexpr WinBits WB_VERT = 0x2000;         // ScrollBar
inline constexpr WinBits WB_DRAG = 0x4000;         // ScrollBar: the thumb can be dragged
inline constexpr WinBits WB_CHECKED = 0x8000;      // CheckBox, RadioButton: starts checked
inline constexpr WinBits WB_NOLABEL = 0x10000;     // FixedText: "~" and "&" are shown as they are

enum class WindowType : uint16_t {
    Window, WorkWindow, MDIWindow, FloatingWindow, ModalDialog, ModelessDialog, FileDialog,
    Control, FixedText, GroupBox, FixedBitmap, PushButton, OKButton, CancelButton, HelpButton,
    MenuButton, CheckBox, TriStateBox, RadioButton, Edit, MultiLineEdit, SpinField, NumericField,
    SpinButton, ListBox, MultiListBox, ComboBox, ScrollBar,
    ToolBox, StatusBar, Splitter,
};

// The kind name of a window type, as in the object names of resource controls ("Edit").
const char* GetWindowTypeName(WindowType type);

class Window : public OutputDevice {
public:
    // A plain child window that draws itself (or a top-level window when parent is null).
    explicit Window(Window* parent, WinBits style = 0);
    // A drawing child window from the parent's dialog resource ("Window_<id>").
    Window(Window* parent, const ResId& resId);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowType GetType() const;
    WinBits GetStyle() const;
    Window* GetParent() const;
    uint16_t GetResId() const;   // 0 for a window not built from a resource

    // Virtual operations, called by the layer for input and state changes. The bases
    // do nothing, except KeyInput (passes the key on, see below) and RequestHelp (starts
    // help for the help id, or passes the request to the parent).
    Size GetOutputSizePixel() const override;
    virtual void MouseMove(const MouseEvent& event);
    virtual void MouseButtonDown(const MouseEvent& event);
    virtual void MouseButtonUp(const MouseEvent& event);
    // A key no accelerator and no dialog took. The base hands it to a control's own
    // handling, and from any other window to the parent.
    virtual void KeyInput(const KeyEvent& event);
    virtual void Paint(const Rectangle& rect);
    virtual void Resize();
    virtual void Move();
    virtual void GetFocus();
    virtual void LoseFocus();
    virtual void RequestHelp(const HelpEvent& event);
    virtual bool Drop(const DropEvent& event);
    virtual bool QueryDrop(DropEvent& event);

    void Show(bool visible = true);
    void Hide() { Show(false); }
    bool IsVisible() const;     // the window's own flag
    void Enable(bool enable = true);
    void Disable() { Enable(false); }
    bool IsEnabled() const;     // the window's own flag

    // Title of a frame or dialog, caption of a control ("~" marks the mnemonic).
    virtual void SetText(const String& text);
    virtual String GetText() const;

    void ToTop();
    void GrabFocus();
    bool HasFocus() const;

    // Position: screen pixels for top-level windows, the parent's output pixels for
    // children (MDI children: the MDI client area). Size: the whole window.
    void ChangePosPixel(const Point& pos);
    void SetPosPixel(const Point& pos) { ChangePosPixel(pos); }
    Point GetPosPixel() const;
    void ChangeSizePixel(const Size& size);
    void SetSizePixel(const Size& size) { ChangeSizePixel(size); }
    Size GetSizePixel() const;
    void SetPosSizePixel(const Point& pos, const Size& size);
    // Size of the output area (a dialog's inner size).
    void ChangeOutputSizePixel(const Size& size);
    void SetOutputSizePixel(const Size& size) { ChangeOutputSizePixel(size); }

    Point OutputToScreenPixel(const Point& pos) const;
    Point ScreenToOutputPixel(const Point& pos) const;

    void ChangeHelpId(uint32_t helpId);
    uint32_t GetHelpId() const;
    // Help text: the quick help shown for the window (its tool tip).
    void ChangeHelpText(const String& text);
    String GetHelpText() const;

    // With updates off nothing is painted; switching them on again repaints what was
    // invalidated meanwhile. Returns the previous mode.
    bool ChangeUpdateMode(bool on);
    bool IsUpdateMode() const;
    void Invalidate();
    void Invalidate(const Rectangle& rect);
    void Validate();
    // Paints what is invalidated now.
    void Update();

    void CaptureMouse();
    void ReleaseMouse();
    bool IsMouseCaptured() const;

    Pointer ChangePointer(const Pointer& pointer);   // returns the previous pointer
    void SetPointer(const Pointer& pointer) { ChangePointer(pointer); }
    const Pointer& GetPointer() const;

    bool EnableDrop(bool enable = true);   // returns the previous state
    bool IsDropEnabled() const;
    // Drags the DragServer's contents from this window until they are dropped (see
    // dragdrop.h); the pointers show a move and a copy, `options` are the DRAG_*
    // actions allowed. Returns the action taken (DROP_NONE, DROP_MOVE, DROP_COPY).
    uint16_t ExecuteDrag(const Pointer& movePointer, const Pointer& copyPointer, uint16_t options = DRAG_ALL);
    uint16_t ExecuteDrag(uint16_t options = DRAG_ALL);   // pointer styles 6 and 7

    // Renders the window as it would show on the screen into a PNG file.
    bool SaveScreenshot(const String& path) const;

    // The brush that fills what is repainted and new area after a resize (default: the
    // window background colour; an empty brush leaves the image as it is). Returns the
    // previous brush.
    Brush ChangeBackgroundBrush(const Brush& brush);
    const Brush& GetBackgroundBrush() const;

    // Moves the pixels of the output area (or of `rect`) by dx, dy logical units and
    // invalidates the part uncovered; invalidated area inside moves along.
    void Scroll(long dx, long dy);
    void Scroll(long dx, long dy, const Rectangle& rect);

    // The text caret shown in this window (not owned), or null. Returns the previous one.
    Cursor* ChangeCursor(Cursor* cursor);
    Cursor* GetCursor() const;

protected:
    // For the derived classes of the layer: a window of the given type whose widget the
    // derived constructor attaches.
    Window(WindowType type, Window* parent, WinBits style);
    // A control of the given type found by kind and id in the parent's dialog resource.
    Window(WindowType type, Window* parent, const ResId& resId);

    // Drawing into the retained image.
    void DevDrawLine(const Point& from, const Point& to, const DeviceState& state) override;
    void DevDrawRect(const Rectangle& rect, const DeviceState& state) override;
    void DevDrawEllipse(const Rectangle& rect, const DeviceState& state) override;
    void DevDrawPolygon(const std::vector<Point>& points, const DeviceState& state) override;
    void DevDrawText(const Point& pos, const String& text, const DeviceState& state) override;
    void DevDrawBitmap(const Rectangle& dest, const Bitmap& bitmap, const DeviceState& state) override;
    void DevDrawPixel(const Point& pos, const Color& color, const DeviceState& state) override;
    void DevInvert(const Rectangle& rect, const DeviceState& state) override;
    Size DevGetTextSize(const String& text, const DeviceState& state) const override;
    FontMetric DevGetFontMetric(const DeviceState& state) const override;
    Bitmap DevGetBitmap(const Rectangle& rect) const override;
    Size DevGetResolution() const override;

private:
    friend struct WindowAccess;
    std::unique_ptr<WindowImpl> impl_;
};

// A top-level frame or dialog: activation and the close request.
class SysWin : public Window {
public:
    // Activation of the window (for MDI children: becoming the active child).
    virtual void Activate();
    virtual void Deactivate();
    // The user asked to close the window. The base hides it and returns true (the
    // application window: asks the application's QueryExit and quits).
    virtual bool Close();

protected:
    SysWin(WindowType type, Window* parent, WinBits style) : Window(type, parent, style) {}
    SysWin(WindowType type, Window* parent, const ResId& resId) : Window(type, parent, resId) {}
};

// A top-level frame window (the application window): menu bar, an output area and,
// for an MDI application, the area its MDI children live in.
class WorkWindow : public SysWin {
public:
    explicit WorkWindow(Window* parent, WinBits style = WB_STDWORK);

    void Maximize();
    void Minimize();
    void Restore();
    bool IsMaximized() const;
    bool IsMinimized() const;

protected:
    WorkWindow(WindowType type, Window* parent, WinBits style) : SysWin(type, parent, style) {}
};

// A child of the application window's MDI area.
class MDIWindow : public SysWin {
public:
    MDIWindow(Window* parent, WinBits style = WB_STDWORK);
    // From a window resource: a form whose top widget is a plain widget. Its title
    // becomes the window's text, its size the size of the output area, its property
    // "style" the style bits (WB_STDWORK without it) and "helpId" the help id; the
    // window's controls find their widgets in it by kind and id. Cancel and help
    // buttons without a click handler close the window and start its help.
    MDIWindow(Window* parent, const ResId& resId);

    bool IsMDIActivate() const;
    void Maximize();
    void Minimize();
    void Restore();
    bool IsMaximized() const;
    bool IsMinimized() const;
};

// A small top-level tool window.
class FloatingWindow : public SysWin {
public:
    FloatingWindow(Window* parent, WinBits style = WB_MOVEABLE | WB_CLOSEABLE);
};

// A child window that the program draws itself, built in code or from a dialog
// resource ("Control_<id>").
class Control : public Window {
public:
    Control(Window* parent, WinBits style = 0);
    Control(Window* parent, const ResId& resId);

protected:
    Control(WindowType type, Window* parent, WinBits style) : Window(type, parent, style) {}
    Control(WindowType type, Window* parent, const ResId& resId) : Window(type, parent, resId) {}
};

// The program window that has the keyboard focus, or null.
Window* GetFocusWindow();

// The class a control stands for in a dialog layout where that is not the
// platform's own (an object list box over a list box, an editor button over a
// push button), as that class sets it; otherwise the name of the window's type.
// The name must outlive the window (a literal).
void SetControlKindName(Window* control, const char* kind);
const char* GetControlKindName(const Window* control);

// A control that answers the Return key itself (a list with a Return handler)
// gets it in a dialog; otherwise the dialog's default button does.
void SetControlTakesReturn(Window* control, bool on);
bool DoesControlTakeReturn(const Window* control);
