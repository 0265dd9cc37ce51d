#include "services/modal_tracker.h"

#include "foundation/consistency.h"

void ModalDialogTracker::Enter(Window* dialog) {
    if (nesting_ == 0) {
        active_ = true;
        outermost_.Clear();
        outermost_.Append(dialog);
    }
    ++nesting_;
}

void ModalDialogTracker::Leave(Window* dialog) {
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
    runs_.push_back(ModalRun{owner, std::move(end)});
}

void ModalDialogTracker::EndRun() {
    if (!runs_.empty()) runs_.pop_back();
    if (runOver_) runOver_();
}

void ModalDialogTracker::EndRunsFrom(size_t index) {
    // Copies: ending a run may start or finish others.
    std::vector<std::function<void()>> ends;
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
