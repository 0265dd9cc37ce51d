#include "gui/modeless_dialog.h"

#include <algorithm>
#include <unordered_set>

#include "gui/center_window.h"
#include "platform/gui/application.h"
#include "platform/tools/resmgr.h"

namespace {

std::vector<ModelessDialogBase*>& OpenDialogs() {
    static std::vector<ModelessDialogBase*> list;
    return list;
}

ModelessDialogBase* g_current = nullptr;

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
    previous_ = g_current;
    fillStamp_ = 0;
    CenterWindow(this);
    OpenDialogs().push_back(this);
    g_current = this;
}

ModelessDialogBase::~ModelessDialogBase() {
    auto& list = OpenDialogs();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    CancelDeferredDelete(this);
    if (g_current == this) g_current = nullptr;
    if (previous_ && IsModelessDialogOpen(previous_)) previous_->GrabFocus();
}

void ModelessDialogBase::Activate() {
    g_current = this;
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

void DeleteModelessDialogs() {
    while (!OpenDialogs().empty()) delete OpenDialogs().back();
}

void PostDeferredDelete(Window* window) {
    if (!window) return;
    PendingDeletes().insert(window);
    if (Application* app = GetpApp()) app->PostUserEvent(UserEventDeferredDelete, window);
}

void CancelDeferredDelete(Window* window) { PendingDeletes().erase(window); }

bool IsDeferredDeletePending(const Window* window) { return PendingDeletes().count(window) != 0; }

bool HandleDeferredDelete(void* eventData) {
    auto* window = static_cast<Window*>(eventData);
    if (!window || PendingDeletes().erase(window) == 0) return false;   // deleted meanwhile, or twice posted
    delete window;
    return true;
}
