// The record of modal dialogs running inside each other. RunModal enters and
// leaves around every modal execution; code that runs a file dialog or another
// modal loop of its own does the same, so that the automatic save waits while
// any of them runs.
#pragma once

#include <cstdint>

#include "foundation/ptr_list.h"

class Window;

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

private:
    bool active_ = false;
    uint32_t nesting_ = 0;
    PtrList outermost_;   // at most one entry
};

// The application's single tracker.
ModalDialogTracker& GetModalDialogTracker();
