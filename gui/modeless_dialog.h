// The base of the modeless dialogs, and the deferred deletion of windows that
// close themselves (the application's user event 2).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/dialog.h"
#include "services/modal_tracker.h"

class ResId;

class ModelessDialogBase : public ModelessDialog {
public:
    // Built from the dialog resource. The parent argument is not used: the
    // parent is always the application window. The dialog is centred, listed
    // and made the current modeless dialog; it is not shown.
    ModelessDialogBase(Window* parent, const ResId& resId);
    // A dialog without a resource.
    ModelessDialogBase(Window* parent, WinBits style);
    // Unlists the dialog; when the modeless dialog that was current at its
    // construction is still open, that one gets the focus.
    ~ModelessDialogBase() override;

    // Makes this the current modeless dialog and refills it when the model it
    // shows changed since the last fill.
    void Activate() override;
    void Deactivate() override;
    // Hides the dialog and has it deleted later (user event 2).
    bool Close() override;

    // Fills the controls from the model; nothing in the base.
    virtual void Refresh();
    // The change stamp of the model element the dialog edits.
    virtual int32_t GetModelStamp() = 0;

    // Remembers the model stamp of the current fill.
    void StoreModelStamp() { fillStamp_ = GetModelStamp(); }
    int32_t GetFillStamp() const { return fillStamp_; }
    ModelessDialogBase* GetPrevious() const { return previous_; }

private:
    void Register();

    ModelessDialogBase* previous_ = nullptr;
    int32_t fillStamp_ = 0;
};

// The open modeless dialogs, in the order of construction.
const std::vector<ModelessDialogBase*>& GetModelessDialogs();

// The run holds (services/modal_tracker.h) of the window layer: a hold
// disables every open modeless dialog that is enabled (a running step may hold
// pointers into the model, which those dialogs could delete); its release
// enables those of them still open, unless a newer hold is still in force,
// which then takes them over. Dialogs opened during a hold (a progress box)
// stay usable.
uint64_t HoldModelessDialogs();
void ReleaseModelessDialogs(uint64_t token);
// A modeless dialog that a running modal dialog opens or brings forward (the
// modules list of "Edit container class") is usable while that dialog is up:
// the holds in force give it back at once. Inside a busy phase it stays held.
void ReleaseForModalDialog(ModelessDialogBase* dialog);
// Makes them the run holds of the services and of the platform's own loops;
// the window services install them, and so does the first modeless dialog.
void InstallModelessDialogHold();

// A run hold for the lifetime of a scope, for steps that walk the model
// across several modal runs or busy phases.
using ModelessDialogsHeld = RunHold;
bool IsModelessDialogOpen(const ModelessDialogBase* dialog);
// Deletes every modeless dialog still open (at program end, while the settings
// files are still open).
void DeleteModelessDialogs();

// Deferred deletion. A window that closes itself posts user event 2 with
// PostDeferredDelete; the application's user-event handler passes the event's
// argument to HandleDeferredDelete, which deletes the window unless it was
// deleted meanwhile. A window deleted directly while a deletion is pending
// calls CancelDeferredDelete in its destructor (ModelessDialogBase does).
inline constexpr uint32_t UserEventDeferredDelete = 2;
void PostDeferredDelete(Window* window);
void CancelDeferredDelete(Window* window);
bool IsDeferredDeletePending(const Window* window);
// Returns true when it deleted the window. A window that still runs a modal
// dialog or message box is deleted later, after that run.
bool HandleDeferredDelete(void* eventData);

// Whether a modal dialog or message box of the window (or of one of its child
// windows) runs; EndModalRunsOf ends them and every run started inside them.
bool RunsModal(const Window* window);
void EndModalRunsOf(const Window* window);
// Posts again the deletes held back for windows whose modal runs have ended
// (called each time a modal run is over).
void ResumeDeferredDeletes();
