// The application object and its event loop.
//
// One object derived from Application exists per program (usually static). The
// program's main calls Application::Start, which makes the toolkit and calls Main with
// the argument list. Everything then runs in callbacks of the event loop: window
// virtuals, handler links, timers and user events. User events reach UserEvent at any
// loop depth, nested modal loops included.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gui/event.h"
#include "platform/tools/font.h"
#include "platform/tools/string.h"

class Window;
class MDIWindow;
class Accelerator;
class MenuBar;
class PopupMenu;
class Dialog;

// Kinds of Application::Exception.
inline constexpr short EXC_RSCNOTLOADED = 0x100;
inline constexpr short EXC_SYSOBJNOTCREATED = 0x200;
inline constexpr short EXC_SYSTEM = 0x300;
inline constexpr short EXC_USER = 0x400;

// Help ids with a meaning of their own.
inline constexpr uint32_t HELP_INDEX = 1;
inline constexpr uint32_t HELP_HELPONHELP = 0xFFFFFFFE;

// The help system the application shows help with. The base remembers the requests.
class Help {
public:
    virtual ~Help() = default;
    virtual bool Start(uint32_t helpId);
    uint32_t GetLastHelpId() const { return last_; }
    uint32_t GetRequestCount() const { return count_; }

private:
    uint32_t last_ = 0;
    uint32_t count_ = 0;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Start-up: makes the toolkit, then calls Main of the application object with the
    // program path and the arguments. At most 40 entries reach Main; the 40th holds the
    // remaining arguments joined by blanks. Returns the program's exit code.
    static int Start(int argc, char** argv);
    // Makes the toolkit when there is none yet (tests, tools).
    static void InitToolkit();

    // Virtual operations in the library's order.
    virtual bool QueryExit();                       // asked before the application ends
    virtual void SysChange(uint16_t what);
    virtual void AppEvent(const String& event);
    virtual void UserEvent(uint32_t event, void* data);
    virtual void ActivateExtHelp();
    virtual void DeactivateExtHelp();
    virtual void Main(int argc, char* argv[]);      // the base runs Execute
    // A failure of the library: ends the program with the text of the kind.
    virtual void Exception(short kind);

    // Runs the event loop until Quit.
    void Execute();
    void Quit();
    bool IsInExecute() const;
    bool IsQuitRequested() const;
    // One pass over the pending events (input, paint, timers, user events). Does
    // nothing inside a Paint.
    void Reschedule();

    void PostUserEvent(uint32_t event, void* data = nullptr);

    // Ends the program after showing the text (stderr, and a box on a real screen).
    void Abort(const String& text);
    // The text Exception shows for a kind.
    static String GetExceptionText(short kind);

    // Wait state: the wait pointer on every window. Nested: on n times needs off n times.
    void Wait(bool on);
    bool IsWait() const;

    void ChangeAppFont(const Font& font);
    const Font& GetAppFont() const;

    Window* GetAppWindow() const;
    void SetAppWindow(Window* window);
    // The active MDI child, or null.
    Window* GetActiveWindow() const;
    // The program window that has the keyboard focus, or null.
    Window* GetFocusWindow() const;

    MenuBar* GetAppMenu() const;
    MenuBar* ChangeAppMenu(MenuBar* menu);   // returns the previous menu bar

    // Application accelerators: the most recently inserted is asked first. One
    // inserted by a window's Activate is that window's: it gets only the keys
    // typed in it (a document window's also those of the rest of its frame
    // window while it is the active one).
    void InsertAccel(Accelerator* accel, uint16_t type = 0);
    void RemoveAccel(Accelerator* accel);
    const std::vector<Accelerator*>& GetAccelerators() const { return accels_; }
    void DisableMenuAccel();
    void EnableMenuAccel();
    bool IsMenuAccelEnabled() const;

    Help* ChangeHelp(Help* help);   // returns the previous help object (the default if none)
    Help* GetHelp() const;
    void EnableHelp(uint16_t mode);
    uint16_t GetHelpMode() const;
    void EnableBalloonHelp(bool on);
    bool IsBalloonHelpEnabled() const;

    void SetAppName(const String& name);
    const String& GetAppName() const;

    // Tests: replaces the ending of the program by Abort (the handler gets the text).
    static void SetAbortHandler(std::function<void(const String&)> handler);

    // A step that lets events through while it runs (every modal loop, and a
    // Reschedule outside any such step) takes a hold through these handlers,
    // so that the program keeps its other windows from changing what the step
    // works on. `held` tells whether the program holds already. A Reschedule's
    // hold lasts until the event handler that called it returns.
    struct RunHoldHandlers {
        std::function<uint64_t()> hold;
        std::function<void(uint64_t)> release;
        std::function<bool()> held;
    };
    static void SetRunHoldHandler(RunHoldHandlers handlers);

    // Layer internal: a window is going away.
    void WindowDestroyed(Window* window);

private:
    friend uint64_t AccelSequence(const Accelerator* accel);
    friend uint64_t CurrentAccelSequence();
    friend std::shared_ptr<Window*> AccelOwner(const Accelerator* accel);
    struct Data;
    Data* data_;
    std::vector<Accelerator*> accels_;
};

class MDIApplication : public Application {
public:
    MDIWindow* GetActiveWindow() const;
    uint16_t GetVisibleWindowCount() const;
    MDIWindow* GetMDIWindow(uint16_t index) const;   // visible children in activation order
    void ActivateNextWindow();
    void Cascade();
    void Tile();
    void Horizontal();   // children stacked, each the full width
    void Vertical();     // children side by side, each the full height
    void Arrange();      // minimised children in a row along the bottom
    // Asks every child's Close; true when none is left visible.
    bool CloseAll();
    // The popup that lists the MDI windows at its end whenever it opens (null: none).
    // Returns the previous one.
    PopupMenu* ChangeMDIMenu(PopupMenu* popup);
    PopupMenu* GetMDIMenu() const;
};

// The application object, or null before it exists.
Application* GetpApp();
