#include "gui/dialog_base.h"

#include <vector>

#include "gui/center_window.h"
#include "platform/gui/application.h"
#include "platform/tools/resmgr.h"
#include "services/modal_tracker.h"

namespace {
std::vector<ModalDialog*> g_running;
}

DialogBase::DialogBase(Window* parent, const ResId& resId) : ModalDialog(parent, resId) { CenterWindow(this); }

DialogBase::DialogBase(Window* parent, WinBits style) : ModalDialog(parent, style) { CenterWindow(this); }

DialogBase::~DialogBase() = default;

short RunModal(ModalDialog* dialog) {
    if (!dialog) return 0;
    Application* app = GetpApp();
    Window* main = app ? app->GetAppWindow() : nullptr;
    Window* active = app ? app->GetActiveWindow() : nullptr;
    Window* parent = dialog->GetParent();

    const bool needsDisabling = !((active && parent == active) || (main && parent == main));
    bool disabled = false;
    bool focusHeld = false;
    if (needsDisabling && main && main->IsEnabled()) {
        focusHeld = (active && active->HasFocus()) || main->HasFocus();
        main->Disable();
        disabled = true;
    }

    ModalDialogTracker& tracker = GetModalDialogTracker();
    tracker.Enter(dialog);
    g_running.push_back(dialog);
    short result = 0;
    {
        // The run belongs to the dialog's parent; when that goes, the dialog is ended.
        ModalRunScope run(dialog->GetParent(), [dialog] { dialog->EndDialog(0); });
        result = dialog->Execute();   // the dialog may be gone afterwards
    }
    g_running.pop_back();
    tracker.Leave(dialog);

    if (disabled) {
        // Either window may have been destroyed while the dialog ran; only live ones are touched.
        Window* mainNow = app->GetAppWindow();
        if (mainNow == main) {
            main->Enable();
            if (focusHeld) {
                main->GrabFocus();
                if (active && app->GetActiveWindow() == active) active->GrabFocus();
            }
        }
    }
    return result;
}

ModalDialog* GetInnermostModalDialog() { return g_running.empty() ? nullptr : g_running.back(); }
