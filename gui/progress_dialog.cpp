/*
 * Shows a running operation's texts and turns both the Cancel button and the close box into an
 * abort request to a busy indicator.
 */
#include "gui/progress_dialog.h"

#include "gui/dialog_layout.h"
#include "services/busy_indicator.h"

ProgressDialogLayout::ProgressDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText589(this, ResId(589)),
      fixedText590(this, ResId(590)),
      cancelButton2(this, ResId(2)),
      groupBox511(this, ResId(511)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}

ProgressDialog::ProgressDialog(Window* parent, BusyIndicator* indicator)
    : ProgressDialogLayout(parent, ResId(ResourceId, RSC_MODELESSDIALOG), true), indicator_(indicator) {
    cancelButton2.ChangeClickHdl(Link(this, &ProgressDialog::CancelHdl));
}

// Returning false refuses the close, so the box stays up while the operation winds down.
bool ProgressDialog::Close() {
    CancelHdl(&cancelButton2);
    return false;
}

// The qualified call bypasses the override above, which would just request another abort.
void ProgressDialog::Dismiss() { ModelessDialogBase::Close(); }

long ProgressDialog::CancelHdl(Button*) {
    BusyIndicator& busy = indicator_ ? *indicator_ : GetBusyIndicator();
    if (busy.CanAbort()) busy.Abort();
    return 1;
}
