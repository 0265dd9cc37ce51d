/*
 * Counts run holds and records nested modal levels and runs. Enter and BeginRun each take a hold
 * and store its token; Leave and EndRun release the latest one of their own stack. EndRunsFrom
 * only asks runs to end, and their entries go when EndRun is called.
 */
#include "services/modal_tracker.h"

#include "foundation/consistency.h"

namespace {

struct RunHoldHandlers {
    std::function<RunHoldToken()> hold;
    std::function<void(RunHoldToken)> release;
    uint32_t count = 0;   // holds in force
};

RunHoldHandlers& Holds() {
    static RunHoldHandlers handlers;
    return handlers;
}

}  // namespace

void SetRunHoldHandlers(std::function<RunHoldToken()> hold, std::function<void(RunHoldToken)> release) {
    Holds().hold = std::move(hold);
    Holds().release = std::move(release);
}

RunHoldToken BeginRunHold() {
    // Counted before the handler is called, so IsRunHeld is already true inside it.
    ++Holds().count;
    return Holds().hold ? Holds().hold() : 0;
}

void EndRunHold(RunHoldToken token) {
    if (Holds().count > 0) --Holds().count;
    // Token 0 is what BeginRunHold returns without a handler, so there is nothing to give back.
    if (token && Holds().release) Holds().release(token);
}

bool IsRunHeld() { return Holds().count > 0; }

void ModalDialogTracker::Enter(Window* dialog) {
    if (nesting_ == 0) {
        active_ = true;
        outermost_.Clear();
        outermost_.Append(dialog);
    }
    ++nesting_;
    levelHolds_.push_back(BeginRunHold());
}

void ModalDialogTracker::Leave(Window* dialog) {
    if (!levelHolds_.empty()) {
        EndRunHold(levelHolds_.back());
        levelHolds_.pop_back();
    }
    // Inner levels just count down; the dialog passed in is compared for the outermost level
    // alone.
    if (nesting_ > 1) {
        --nesting_;
        return;
    }
    // The outermost level (or a Leave without an Enter): it must be the dialog recorded.
    ZUB_CHECK(outermost_.Count() == 1 && outermost_.GetObject(0) == dialog, "ZUB2ED", 391);
    nesting_ = 0;
    active_ = false;
    outermost_.Clear();
}

void ModalDialogTracker::BeginRun(Window* owner, std::function<void()> end) {
    runs_.push_back(ModalRun{owner, std::move(end), BeginRunHold()});
}

void ModalDialogTracker::EndRun() {
    if (!runs_.empty()) {
        // The token is copied out first because pop_back destroys the entry, and the release
        // handler then finds the run already gone.
        const RunHoldToken hold = runs_.back().hold;
        runs_.pop_back();
        EndRunHold(hold);
    }
    if (runOver_) runOver_();
}

void ModalDialogTracker::EndRunsFrom(size_t index) {
    // Copies: ending a run may start or finish others.
    std::vector<std::function<void()>> ends;
    // With three runs and index 1, the end functions of runs 2 and 1 are called in that order and
    // run 0 goes on.
    for (size_t i = runs_.size(); i > index; --i) ends.push_back(runs_[i - 1].end);
    for (const auto& end : ends)
        if (end) end();
}

Window* ModalDialogTracker::GetOutermost() const {
    return outermost_.Count() ? static_cast<Window*>(outermost_.GetObject(0)) : nullptr;
}

ModalDialogTracker& GetModalDialogTracker() {
    static ModalDialogTracker tracker;
    return tracker;
}
