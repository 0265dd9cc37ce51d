/*
 * Lists the modeless dialogs from construction to destruction, so that a bare pointer can be
 * tested against the list before use. Holds disable the listed dialogs during a run; they stack,
 * and a released hold hands its dialogs to the next newer one, if any. Closing hides a dialog and
 * posts a user event, whose handler deletes the window, or keeps it back until the window's own
 * modal runs are over.
 */
#include "gui/modeless_dialog.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "gui/center_window.h"
#include "gui/dialog_base.h"
#include "platform/gui/application.h"
#include "platform/tools/resmgr.h"
#include "services/busy_indicator.h"
#include "services/modal_tracker.h"

namespace {

std::vector<ModelessDialogBase*>& OpenDialogs() {
    static std::vector<ModelessDialogBase*> list;
    return list;
}

ModelessDialogBase* g_current = nullptr;

// Pending deletes held back while the window's modal run is on the stack.
std::unordered_set<const Window*>& HeldDeletes() {
    static std::unordered_set<const Window*> held;
    return held;
}

std::unordered_set<const Window*>& PendingDeletes() {
    static std::unordered_set<const Window*> pending;
    return pending;
}

Window* ApplicationWindow() { return GetpApp() ? GetpApp()->GetAppWindow() : nullptr; }

}  // namespace

ModelessDialogBase::ModelessDialogBase(Window*, const ResId& resId) : ModelessDialog(ApplicationWindow(), resId) {
    Register();
}

ModelessDialogBase::ModelessDialogBase(Window*, WinBits style) : ModelessDialog(ApplicationWindow(), style) { Register(); }

void ModelessDialogBase::Register() {
    InstallModelessDialogHold();
    // Read before g_current is set below, or the dialog would become its own predecessor.
    previous_ = g_current;
    // GetModelStamp is pure virtual here and cannot be called while the base is being constructed.
    // Starting at 0 makes a positive model stamp trigger a fill on the first Activate.
    fillStamp_ = 0;
    CenterWindow(this);
    OpenDialogs().push_back(this);
    g_current = this;
}

ModelessDialogBase::~ModelessDialogBase() {
    auto& list = OpenDialogs();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    CancelDeferredDelete(this);
    // No dialog is current now, not even previous_, until an Activate or a new dialog sets one.
    // previous_ may be long deleted, so its address is looked up in the list before it is used.
    if (g_current == this) g_current = nullptr;
    if (previous_ && IsModelessDialogOpen(previous_)) previous_->GrabFocus();
}

void ModelessDialogBase::Activate() {
    g_current = this;
    // Nothing here stores the new stamp: with a fill stamp of 3 and a model stamp of 5,
    // activations keep refilling until StoreModelStamp records the 5.
    if (GetModelStamp() > fillStamp_) Refresh();
}

void ModelessDialogBase::Deactivate() {}

bool ModelessDialogBase::Close() {
    Hide();
    PostDeferredDelete(this);
    return true;
}

void ModelessDialogBase::Refresh() {}

const std::vector<ModelessDialogBase*>& GetModelessDialogs() { return OpenDialogs(); }

bool IsModelessDialogOpen(const ModelessDialogBase* dialog) {
    const auto& list = OpenDialogs();
    return std::find(list.begin(), list.end(), dialog) != list.end();
}

namespace {

struct HoldLevel {
    uint64_t token;
    std::vector<ModelessDialogBase*> dialogs;   // disabled by this hold
};

std::vector<HoldLevel>& HoldLevels() {
    static std::vector<HoldLevel> levels;
    return levels;
}

}  // namespace

uint64_t HoldModelessDialogs() {
    static uint64_t lastToken = 0;
    HoldLevel level{++lastToken, {}};
    for (ModelessDialogBase* dialog : OpenDialogs()) {
        // A dialog that is already disabled, by an older hold or for another reason, is not
        // recorded, so that this hold does not give back what it did not take.
        if (!dialog->IsEnabled()) continue;
        dialog->Disable();
        level.dialogs.push_back(dialog);
    }
    HoldLevels().push_back(std::move(level));
    return lastToken;
}

// Holds may end in any order; an unknown token is ignored. Example: hold 1 disables A and B, C
// opens, hold 2 disables C. Releasing 1 first moves A and B into level 2, still disabled;
// releasing 2 then enables those of the three that are still open.
void ReleaseModelessDialogs(uint64_t token) {
    auto& levels = HoldLevels();
    auto it = std::find_if(levels.begin(), levels.end(), [token](const HoldLevel& l) { return l.token == token; });
    if (it == levels.end()) return;
    std::vector<ModelessDialogBase*> dialogs = std::move(it->dialogs);
    it = levels.erase(it);
    if (it != levels.end()) {
        // A newer hold is in force: it gives them back.
        it->dialogs.insert(it->dialogs.end(), dialogs.begin(), dialogs.end());
        return;
    }
    for (ModelessDialogBase* dialog : dialogs)
        if (IsModelessDialogOpen(dialog)) dialog->Enable();
}

void ReleaseForModalDialog(ModelessDialogBase* dialog) {
    if (!dialog || !GetInnermostModalDialog() || GetBusyIndicator().IsBusy()) return;
    bool held = false;
    // The dialog also leaves the levels, so their later release does not touch it. It is enabled
    // only if a hold had disabled it.
    for (HoldLevel& level : HoldLevels()) {
        auto& list = level.dialogs;
        const auto it = std::remove(list.begin(), list.end(), dialog);
        held = held || it != list.end();
        list.erase(it, list.end());
    }
    if (held) dialog->Enable();
}

void InstallModelessDialogHold() {
    SetRunHoldHandlers(HoldModelessDialogs, ReleaseModelessDialogs);
    Application::RunHoldHandlers handlers;
    handlers.hold = BeginRunHold;
    handlers.release = EndRunHold;
    handlers.held = IsRunHeld;
    Application::SetRunHoldHandler(std::move(handlers));
}

// The destructor takes the dialog out of the list, which is what ends this loop; the newest goes
// first.
void DeleteModelessDialogs() {
    while (!OpenDialogs().empty()) delete OpenDialogs().back();
}

void PostDeferredDelete(Window* window) {
    if (!window) return;
    PendingDeletes().insert(window);
    if (Application* app = GetpApp()) app->PostUserEvent(UserEventDeferredDelete, window);
}

// A later window can get the same address, and an entry left behind would let an old event delete
// it.
void CancelDeferredDelete(Window* window) {
    PendingDeletes().erase(window);
    HeldDeletes().erase(window);
}

bool IsDeferredDeletePending(const Window* window) { return PendingDeletes().count(window) != 0; }

bool HandleDeferredDelete(void* eventData) {
    auto* window = static_cast<Window*>(eventData);
    if (!window || !PendingDeletes().count(window)) return false;   // deleted meanwhile, or twice posted
    // A window whose modal dialog or box is still on the stack goes only after
    // it: ResumeDeferredDeletes posts the delete again when a run ends.
    if (RunsModal(window)) {
        // The window stays in PendingDeletes too, otherwise the event posted again later would be
        // ignored.
        HeldDeletes().insert(window);
        GetModalDialogTracker().SetRunOverHandler(ResumeDeferredDeletes);
        return false;
    }
    HeldDeletes().erase(window);
    PendingDeletes().erase(window);
    delete window;
    return true;
}

namespace {

// The first modal run of the window or of one of its child windows.
size_t FirstRunOf(const Window* window) {
    // Walking up from the owner makes a run started by a child control count for its dialog. The
    // number of runs as result means none was found.
    const std::vector<ModalRun>& runs = GetModalDialogTracker().GetRuns();
    for (size_t i = 0; i < runs.size(); ++i) {
        for (const Window* w = runs[i].owner; w; w = w->GetParent())
            if (w == window) return i;
    }
    return runs.size();
}

}  // namespace

void ResumeDeferredDeletes() {
    // Collected first, since erasing from the set inside a loop over it would invalidate the
    // loop's iterator.
    std::vector<const Window*> ready;
    for (const Window* window : HeldDeletes())
        if (!RunsModal(window)) ready.push_back(window);
    for (const Window* window : ready) {
        HeldDeletes().erase(window);
        if (!PendingDeletes().count(window)) continue;   // deleted meanwhile
        if (Application* app = GetpApp()) app->PostUserEvent(UserEventDeferredDelete, const_cast<Window*>(window));
    }
}

bool RunsModal(const Window* window) {
    return window && FirstRunOf(window) < GetModalDialogTracker().GetRuns().size();
}

void EndModalRunsOf(const Window* window) {
    const size_t first = FirstRunOf(window);
    if (first < GetModalDialogTracker().GetRuns().size()) GetModalDialogTracker().EndRunsFrom(first);
}
