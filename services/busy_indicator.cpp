/*
 * Tracks a busy phase and a count of wait requests, and passes the visible effects to the hooks
 * when they are set. Begin takes a run hold, raises the wait count, holds the windows, then opens
 * a progress box or writes the title to the status bar; End releases the hold and clears the
 * phase's state. In between, the text setters format into one shared buffer and send the result to
 * the progress box if it is open, otherwise to the status bar.
 */
#include "services/busy_indicator.h"

#include <cstdio>

#include "platform/tools/pointer.h"
#include "services/modal_tracker.h"
#include "services/text_loader.h"

BusyIndicator::~BusyIndicator() {
    if (busy_) End();
    if (waiting_) EndWait();
}

void BusyIndicator::Show(const String& text) {
    statusLine_ = text;
    if (hooks_) hooks_->ShowStatusText(text);
}

void BusyIndicator::FormatStatus(const char* format, va_list args) {
    // Text over 199 characters is cut and still gets its NUL.
    std::vsnprintf(status_, sizeof status_, format, args);
}

// A Begin inside a phase without a progress box keeps the first hold token, since hold_ has room
// for just one to release.
void BusyIndicator::Begin(Window* window, const char* title, bool showProgress, uint8_t* abortFlag) {
    if (progressOpen_) End();
    title_ = String(title);
    // The modeless dialogs wait while the phase runs; its progress box, opened
    // below, stays usable.
    if (!busy_) hold_ = BeginRunHold();
    busy_ = true;
    BeginWait();
    // Both members are set before the box opens, because CanAbort reads them to decide whether it
    // gets a cancel button.
    showProgress_ = showProgress;
    abortFlag_ = abortFlag;
    if (abortFlag_) *abortFlag_ = 0;
    window_ = window;
    if (hooks_) hooks_->HoldWindows(window_);
    if (showProgress_) {
        progressOpen_ = true;
        statusLine_ = String();
        if (hooks_) {
            hooks_->OpenProgressBox(title_, CanAbort());
            hooks_->SetProgressTitle(title_);
            hooks_->SetProgressStatus(String());
        }
    } else {
        Show(title_);
    }
}

void BusyIndicator::SetStatusText(const char* format, ...) {
    if (format) {
        va_list args;
        va_start(args, format);
        FormatStatus(format, args);
        va_end(args);
    }
    // A null format empties the box's line, while the status bar falls back to the title alone.
    if (progressOpen_) {
        statusLine_ = format ? String(status_) : String();
        if (hooks_) hooks_->SetProgressStatus(statusLine_);
    } else if (!format) {
        Show(title_);
    } else {
        Show(title_ + "   " + String(status_));
    }
}

void BusyIndicator::SetTitleText(const char* format, ...) {
    if (format) {
        va_list args;
        va_start(args, format);
        FormatStatus(format, args);
        va_end(args);
    }
    if (progressOpen_) {
        if (hooks_) hooks_->SetProgressTitle(format ? String(status_) : String());
    } else if (!format) {
        Show(title_);
    } else {
        title_ = String(status_);
        Show(title_);
    }
}

void BusyIndicator::Reschedule() {
    if (busy_ && hooks_) hooks_->Reschedule();
}

void BusyIndicator::End() {
    if (busy_ && hooks_) hooks_->ReleaseWindows(window_);
    window_ = nullptr;
    if (progressOpen_) {
        progressOpen_ = false;
        if (hooks_) hooks_->CloseProgressBox();
    }
    // "Ready" needs the text libraries, which exist only beside the window layer.
    Show(hooks_ ? LoadResString(2082) : String());
    EndWait();
    // This must come before busy_ is cleared, or the hold would stay in force.
    if (busy_) EndRunHold(hold_);
    hold_ = 0;
    busy_ = false;
    showProgress_ = false;
    abortFlag_ = nullptr;
    title_ = String();
}

void BusyIndicator::BeginWait() {
    if (waitNesting_ == 0) {
        waiting_ = true;
        if (hooks_) hooks_->SetWaitState(true);
    }
    ++waitNesting_;
}

void BusyIndicator::EndWait() {
    // A surplus EndWait is ignored; the unsigned count would otherwise wrap.
    if (waitNesting_ == 0) return;
    if (--waitNesting_ == 0) {
        waiting_ = false;
        if (hooks_) hooks_->SetWaitState(false);
    }
}

// Saves the current wait state on a stack, so suspensions can nest, and leaves waitNesting_ alone.
void BusyIndicator::SuspendWait() {
    savedWaits_.push_back(hooks_ ? hooks_->GetWaitState() : waiting_);
    if (hooks_) hooks_->SetWaitState(false);
}

void BusyIndicator::ResumeWait() {
    if (savedWaits_.empty()) return;
    bool saved = savedWaits_.back();
    savedWaits_.pop_back();
    if (hooks_) hooks_->SetWaitState(saved);
}

void BusyIndicator::SetPointer(const Pointer& pointer) {
    pointerStyle_ = pointer.GetStyle();
    if (hooks_) hooks_->SetPointer(pointer);
}

void BusyIndicator::ResetPointer() { SetPointer(Pointer(POINTER_ARROW)); }

Pointer BusyIndicator::GetPointer() const { return Pointer(static_cast<PointerStyle>(pointerStyle_)); }

void BusyIndicator::Abort() {
    // The flag is the caller's byte and must stay valid until End drops the pointer.
    if (CanAbort()) *abortFlag_ = 1;
}

BusyIndicator& GetBusyIndicator() {
    static BusyIndicator indicator;
    return indicator;
}
