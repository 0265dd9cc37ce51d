// The application's busy indicator: busy phases of long operations (a
// disabled window, the wait pointer, a title and status line in the status bar
// or a progress box, an abort flag) and the nested wait pointer.
//
// The effects on the screen go through BusyIndicatorHooks, which the window
// layer installs; without hooks the indicator only keeps its state.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/tools/string.h"

class Pointer;   // platform/gui/pointer.h
class Window;

class BusyIndicatorHooks {
public:
    virtual ~BusyIndicatorHooks() = default;
    virtual void SetWaitState(bool on) = 0;                  // the wait pointer
    virtual bool GetWaitState() const = 0;
    virtual void EnableWindow(Window* window, bool enable) = 0;
    // The windows a busy phase keeps from the user while it runs, and their
    // release at its end: here the window its caller names (none: nothing).
    virtual void HoldWindows(Window* named) {
        if (named) EnableWindow(named, false);
    }
    virtual void ReleaseWindows(Window* named) {
        if (named) EnableWindow(named, true);
    }
    virtual void ShowStatusText(const String& text) = 0;     // the main window's status bar
    virtual void OpenProgressBox(const String& title, bool showCancel) = 0;
    virtual void SetProgressTitle(const String& text) = 0;
    virtual void SetProgressStatus(const String& text) = 0;
    virtual void CloseProgressBox() = 0;
    virtual void Reschedule() = 0;                           // process pending events
    // The pointer of the application window and of the active MDI window.
    virtual void SetPointer(const Pointer& pointer) { (void)pointer; }
};

class BusyIndicator {
public:
    static constexpr size_t StatusBufferSize = 200;         // 199 characters and the NUL

    BusyIndicator() = default;
    ~BusyIndicator();
    BusyIndicator(const BusyIndicator&) = delete;
    BusyIndicator& operator=(const BusyIndicator&) = delete;

    void SetHooks(BusyIndicatorHooks* hooks) { hooks_ = hooks; }
    BusyIndicatorHooks* GetHooks() const { return hooks_; }

    void Begin(Window* window, const char* title, bool showProgress = false, uint8_t* abortFlag = nullptr);
    void Begin(Window* window, const String& title, bool showProgress = false, uint8_t* abortFlag = nullptr) {
        Begin(window, title.GetStr(), showProgress, abortFlag);
    }
    void SetStatusText(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void SetTitleText(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Reschedule();
    void End();

    bool IsBusy() const { return busy_; }
    bool IsWaiting() const { return waiting_; }
    void BeginWait();
    void EndWait();
    void SuspendWait();
    void ResumeWait();

    bool CanAbort() const { return showProgress_ && abortFlag_ != nullptr; }
    void Abort();

    // Remembers the pointer and sets it on the application window and the active
    // MDI window; ResetPointer does the same with the arrow.
    void SetPointer(const Pointer& pointer);
    void ResetPointer();
    Pointer GetPointer() const;

    // State for the window layer and for tests.
    bool HasProgressBox() const { return progressOpen_; }
    Window* GetDisabledWindow() const { return window_; }
    const String& GetTitle() const { return title_; }
    // The line last shown: in the status bar, or the progress box's second line.
    const String& GetStatusLine() const { return statusLine_; }
    uint32_t GetWaitNesting() const { return waitNesting_; }

private:
    void Show(const String& text);
    void FormatStatus(const char* format, va_list args);

    BusyIndicatorHooks* hooks_ = nullptr;
    Window* window_ = nullptr;
    bool progressOpen_ = false;
    bool showProgress_ = false;
    uint8_t* abortFlag_ = nullptr;
    char status_[StatusBufferSize] = {};
    String title_;
    String statusLine_;
    uint32_t waitNesting_ = 0;
    bool busy_ = false;
    uint64_t hold_ = 0;   // the run hold of the phase
    bool waiting_ = false;
    std::vector<bool> savedWaits_;
    uint16_t pointerStyle_ = 0;   // the arrow
};

// The application's single indicator.
BusyIndicator& GetBusyIndicator();

// A busy phase of the application's indicator for the lifetime of a scope:
// ended on every way out (End ends it earlier). `start` false makes a scope
// that starts nothing (a step that runs inside a phase of its caller).
class BusyPhase {
public:
    BusyPhase(Window* window, const String& title, bool showProgress = false, uint8_t* abortFlag = nullptr,
              bool start = true)
        : on_(start) {
        if (on_) GetBusyIndicator().Begin(window, title, showProgress, abortFlag);
    }
    ~BusyPhase() { End(); }
    BusyPhase(const BusyPhase&) = delete;
    BusyPhase& operator=(const BusyPhase&) = delete;

    void End() {
        if (!on_) return;
        on_ = false;
        GetBusyIndicator().End();
    }

private:
    bool on_;
};
