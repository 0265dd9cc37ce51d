// The program's modal dialogs: DialogBase, the base of every modal dialog
// (through its layout class), and RunModal, which runs every one of them.
#pragma once

#include "platform/gui/dialog.h"

class ResId;

class DialogBase : public ModalDialog {
public:
    // Built from the dialog resource under the parent (which may be none), then centred.
    DialogBase(Window* parent, const ResId& resId);
    // A dialog without a resource.
    DialogBase(Window* parent, WinBits style);
    ~DialogBase() override;
};

// Runs the dialog modally and returns its end code. The application window is
// disabled meanwhile unless the dialog's parent is the application window or
// the active MDI window; when the focus was there before, it is given back.
// The modal-dialog tracker counts the dialog while it runs.
short RunModal(ModalDialog* dialog);

// The innermost dialog running through RunModal, or none.
ModalDialog* GetInnermostModalDialog();
