/*
 * Ties a child window's life to its tab in the frame and its size to the user settings. The
 * constructors add the tab, text and activation changes update it, and the destructor removes it
 * unless the frame has detached itself first. Sizes flow in through InitSize and RestoreSize and
 * out through Resize and SaveSize. Nothing is written until InitSize has run, so a window class
 * calls it once its own construction is done.
 */
#include "gui/mdi_window_base.h"

#include <algorithm>

#include "gui/main_work_window.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/application.h"
#include "platform/tools/config.h"
#include "platform/tools/resmgr.h"
#include "services/text_loader.h"

namespace {

MainWorkWindow* ApplicationFrame() {
    Application* app = GetpApp();
    return app ? dynamic_cast<MainWorkWindow*>(app->GetAppWindow()) : nullptr;
}

// Joins the window kind and a suffix from the resources: kind "Foo" with TextWidth gives "FooDX".
String SizeKey(const char* kind, long suffixText) { return String(kind) + LoadResString(suffixText); }

constexpr long TextGroup = 2046;   // "MDIWinSizes"
constexpr long TextWidth = 2047;   // "DX"
constexpr long TextHeight = 2048;  // "DY"

}  // namespace

MdiWindowBase::MdiWindowBase(Config* settings)
    : MDIWindow(ApplicationFrame(), WinBits(0x0104)), frame_(ApplicationFrame()), settings_(settings) {
    if (frame_) frame_->AddWindowTab(this);
}

MdiWindowBase::MdiWindowBase(MainWorkWindow* frame, Config* settings, WinBits style)
    : MDIWindow(frame, style), frame_(frame), settings_(settings) {
    if (frame_) frame_->AddWindowTab(this);
}

MdiWindowBase::MdiWindowBase(Window* parent, MainWorkWindow* frame, Config* settings, WinBits style)
    : MDIWindow(parent, style), frame_(frame), settings_(settings) {
    if (frame_) frame_->AddWindowTab(this);
}

MdiWindowBase::MdiWindowBase(MainWorkWindow* frame, Config* settings, const ResId& resId)
    : MDIWindow(frame, resId), frame_(frame), settings_(settings) {
    if (frame_) frame_->AddWindowTab(this);
}

MdiWindowBase::~MdiWindowBase() {
    // Close may have posted a delete for this window; left pending, it would reach an object that
    // is already gone.
    CancelDeferredDelete(this);
    if (frame_) frame_->RemoveWindowTab(this);
}

void MdiWindowBase::SetText(const String& text) {
    MDIWindow::SetText(text);
    if (frame_) frame_->RenameWindowTab(this);
}

void MdiWindowBase::Activate() {
    MDIWindow::Activate();
    if (frame_) frame_->SelectWindowTab(this);
}

void MdiWindowBase::Deactivate() {
    MDIWindow::Deactivate();
    if (frame_) frame_->DeselectWindowTab(this);
}

bool MdiWindowBase::Close() {
    const bool closed = MDIWindow::Close();
    // Deferred because callers up the stack may still be using this window when Close returns.
    PostDeferredDelete(this);
    return closed;
}

void MdiWindowBase::Resize() { SaveSize(); }

ObjectBase* MdiWindowBase::GetObjectBase() { return nullptr; }

void MdiWindowBase::RememberSize() { rememberedSize_ = GetSizePixel(); }

void MdiWindowBase::RecallSize() { SetSizePixel(rememberedSize_); }

void MdiWindowBase::InitSize(const char* kind) {
    sizeTracking_ = true;
    // SetSizePixel can lead to Resize and so to SaveSize; the flag keeps the restored size from
    // being written straight back.
    restoringSize_ = true;
    RestoreSize(kind ? kind : GetKindName());
    restoringSize_ = false;
    // Becomes the baseline for SaveSize, so a later resize report with the same size writes
    // nothing.
    savedSize_ = GetSizePixel();
    RememberSize();
}

void MdiWindowBase::RestoreSize(const char* kind) {
    if (!settings_ || !kind) return;
    settings_->SetGroup(LoadResString(TextGroup));
    const String width = settings_->ReadKey(SizeKey(kind, TextWidth), String());
    const String height = settings_->ReadKey(SizeKey(kind, TextHeight), String());
    // Both halves are needed; with one missing, the window keeps its present size.
    if (width.IsEmpty() || height.IsEmpty()) return;
    // 16-bit sizes: an out-of-range value is clamped, never wrapped.
    SetSizePixel(Size(std::clamp<long>(width.ToLong(), 0, 32767), std::clamp<long>(height.ToLong(), 0, 32767)));
}

void MdiWindowBase::SaveSize() {
    // Tested before GetKindName, which is pure virtual here, so a resize during base construction
    // returns without calling it.
    if (!sizeTracking_ || restoringSize_ || !settings_) return;
    settings_->SetGroup(LoadResString(TextGroup));
    const char* kind = GetKindName();
    // A minimized window's size says nothing about its normal size and is not stored.
    if (!kind || IsMinimized()) return;
    const Size size = GetSizePixel();
    // The toolkit reports a resize when a hidden window is first shown; only a
    // real change of the size is written.
    if (size == savedSize_) return;
    savedSize_ = size;
    const String widthKey = SizeKey(kind, TextWidth);
    const String heightKey = SizeKey(kind, TextHeight);
    // Keys that already hold this size stay as they are written.
    const String width = settings_->ReadKey(widthKey);
    const String height = settings_->ReadKey(heightKey);
    if (!width.IsEmpty() && !height.IsEmpty() && width.ToLong() == size.Width() && height.ToLong() == size.Height())
        return;
    settings_->WriteKey(widthKey, String(long(size.Width())));
    settings_->WriteKey(heightKey, String(long(size.Height())));
}
