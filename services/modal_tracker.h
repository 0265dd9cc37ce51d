// The record of modal dialogs running inside each other. RunModal enters and
// leaves around every modal execution; code that runs a file dialog or another
// modal loop of its own does the same, so that the automatic save waits while
// any of them runs. Every level entered and every run holds the modeless
// dialogs (see RunHold).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/ptr_list.h"

class Window;

// While a step runs that lets the user act elsewhere (a modal dialog, a
// question, a busy phase that processes events), the window layer holds what
// could change the model under the step: its modeless dialogs. A hold is a
// token; each hold gives back, when released, what it took. Without handlers
// (no window layer) holding does nothing.
using RunHoldToken = uint64_t;
void SetRunHoldHandlers(std::function<RunHoldToken()> hold, std::function<void(RunHoldToken)> release);
RunHoldToken BeginRunHold();
void EndRunHold(RunHoldToken token);
// Whether a hold is in force.
bool IsRunHeld();

// A hold for the lifetime of a scope.
class RunHold {
public:
    RunHold() : token_(BeginRunHold()) {}
    ~RunHold() { EndRunHold(token_); }
    RunHold(const RunHold&) = delete;
    RunHold& operator=(const RunHold&) = delete;

private:
    RunHoldToken token_;
};

// A modal dialog or message box that runs: the window it belongs to (the
// dialog's or box's parent) and how it is ended before its user ends it.
struct ModalRun {
    Window* owner = nullptr;
    std::function<void()> end;
    RunHoldToken hold = 0;
};

class ModalDialogTracker {
public:
    ModalDialogTracker() = default;
    ModalDialogTracker(const ModalDialogTracker&) = delete;
    ModalDialogTracker& operator=(const ModalDialogTracker&) = delete;

    void Enter(Window* dialog);
    // Leaving the outermost level with another dialog than the one that
    // entered it is an internal consistency failure and ends the program.
    void Leave(Window* dialog);

    bool IsActive() const { return active_; }
    uint32_t GetNesting() const { return nesting_; }
    // The dialog that opened the current nesting, or none.
    Window* GetOutermost() const;

    // The modal runs in progress, the innermost last.
    void BeginRun(Window* owner, std::function<void()> end);
    void EndRun();
    const std::vector<ModalRun>& GetRuns() const { return runs_; }
    // Ends the run at that place and every run inside it (innermost first).
    void EndRunsFrom(size_t index);
    // Called each time a run is over (the window layer resumes the deletes
    // it held back while the run was on the stack).
    void SetRunOverHandler(std::function<void()> handler) { runOver_ = std::move(handler); }

private:
    std::vector<ModalRun> runs_;
    std::function<void()> runOver_;
    bool active_ = false;
    uint32_t nesting_ = 0;
    PtrList outermost_;   // at most one entry
    std::vector<RunHoldToken> levelHolds_;   // one per level entered
};

// The application's single tracker.
ModalDialogTracker& GetModalDialogTracker();

// A level of the tracker for the lifetime of a scope: left on every way out.
class ModalLevel {
public:
    explicit ModalLevel(Window* dialog) : dialog_(dialog) { GetModalDialogTracker().Enter(dialog); }
    ~ModalLevel() { GetModalDialogTracker().Leave(dialog_); }
    ModalLevel(const ModalLevel&) = delete;
    ModalLevel& operator=(const ModalLevel&) = delete;

private:
    Window* dialog_;
};

// A modal run for the lifetime of a scope.
class ModalRunScope {
public:
    ModalRunScope(Window* owner, std::function<void()> end) { GetModalDialogTracker().BeginRun(owner, std::move(end)); }
    ~ModalRunScope() { GetModalDialogTracker().EndRun(); }
    ModalRunScope(const ModalRunScope&) = delete;
    ModalRunScope& operator=(const ModalRunScope&) = delete;
};
